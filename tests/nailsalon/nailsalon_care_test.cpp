// The care stages: how many counted moves each target takes and what the bar shows, and the
// early release of every care tool, by a lifted finger or a cancelled touch alike.
#include "tests/nailsalon/nailsalon_fixture.h"

#include "engine/audio.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"

using namespace engine;
using S = Nail_Salon;

namespace {

// Waits for a stage's pick, then puts a finger down on its thumb.

struct RubRow {
    // Printed when a case fails and also used as the suffix of the test's name, so it must be
    // unique in the table.
    const char* name;
    int stage;  // the player's stage
    // The StepState at which the stage waits for its tool to be picked up.
    int pickValue;
    // A function and not a sprite, because the table is built before any salon exists; the test
    // calls it with the screen it has opened.
    Sprite* (*thumb)(S*);
    Vec2 (*at)(const NailSalonTest&, S*);
    int moves;   // counted moves to finish the first target
    float bar;   // the bar after it
    const char* sound;
    friend void PrintTo(const RubRow& r, std::ostream* os) { *os << r.name; }
};

class NailSalonRubTest : public NailSalonTest, public ::testing::WithParamInterface<RubRow> {};

}  // namespace

TEST_P(NailSalonRubTest, TakesItsCountOfMovesAndRaisesTheBar) {
    const RubRow row = GetParam();
    S* s = openSalon();
    playUpTo(row.stage);
    AudioLog::clear();
    ASSERT_TRUE(pickThumb(row.pickValue, row.thumb(s)));
    // The state with the tool in hand is remembered, and the rubbing stops as soon as StepState
    // leaves it, which marks the first target as finished.
    const int inHand = s->StepState;
    const int moves = rubUntil(row.at(*this, s), [s, inHand] { return s->StepState != inHand; });
    EXPECT_EQ(moves, row.moves);
    EXPECT_NEAR(s->progressBar->getPercentage(), row.bar, 0.05f);
    EXPECT_GE(plays(row.sound), 1);
    // Integer division allows one play for each full 35 moves plus the first: 53 moves give at
    // most 2 plays, 244 give 7 and 250 give 8.
    EXPECT_LE(plays(row.sound), moves / 35 + 1) << "the sound's cooldown holds it back";
}

// The counts are exact, so a change to a target's wear or to the bar's share per target shows up
// here. Cotton and file finish one target of several and reach 21.63, tissue fills the bar at
// once, and spray leaves it at 0 after 250 moves.
INSTANTIATE_TEST_SUITE_P(
    Targets, NailSalonRubTest,
    ::testing::Values(
        RubRow{"cotton", 2, 3, [](S* s) { return s->cottonThumb; },
               [](const NailSalonTest& t, S* s) { return t.fingerFor(s->bloodSpots[1], {-85, -90}); }, 53, 21.63f,
               "DT_cotton_rub.mp3"},
        RubRow{"spray", 3, 5, [](S* s) { return s->sprayThumb; },
               [](const NailSalonTest& t, S*) { return t.onWindow({392, 660}); }, 250, 0, "cleaningSpray2.mp3"},
        RubRow{"tissue", 4, 7, [](S* s) { return s->tissueThumb; },
               [](const NailSalonTest&, S* s) { return ActivityTest::centreOf(s->dust); }, 244, 100, "DT_cotton_rub.mp3"},
        RubRow{"file", 7, 101, [](S* s) { return s->shaperThumb; },
               [](const NailSalonTest& t, S* s) { return t.fingerFor(s->nailRoughEdges[1], {-70, 20}); }, 53, 21.63f,
               "DT_cotton_rub.mp3"}),
    [](const ::testing::TestParamInfo<RubRow>& info) { return std::string(info.param.name); });

TEST_F(NailSalonTest, AShardTakesOnePullAndTheFourthBringsNoBurst) {
    S* s = openSalon();
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(pickThumb(1, s->tweezerThumb));
        // Counted after the pick, so that the pick's own sounds stay out of the difference taken
        // below.
        const std::size_t sounds = played().size();
        move(fingerFor(s->shardHitBoxes[k], {-85, 10}));
        EXPECT_EQ(s->shardHitBoxes[k]->getOpacity(), 254) << "shard " << k;
        // The pull itself ends the tool's turn, while the finger is still down. That is why the
        // release that follows finds nothing to do.
        EXPECT_EQ(s->StepState, 1000);
        up(fingerFor(s->shardHitBoxes[k], {-85, 10}));
        EXPECT_EQ(s->StepState, 1000) << "a release after the pull changes nothing";
        // The burst plays two sounds at once: an appreciation and a magical one.
        const std::size_t after = played().size();
        // Shards 1 to 3 add 1 + 2 = 3 sounds and the fourth adds 1. The log is not cleared between
        // shards, so the difference is what counts.
        EXPECT_EQ(after - sounds, k < 4 ? 3u : 1u) << "shard " << k << ": the pain sound, and the burst's two but on the fourth";
    }
    EXPECT_TRUE(waitFor([s] { return s->StepState == 3; }, "the cotton", 2.1));
}

TEST_F(NailSalonTest, TheStripsGoOnAndOffAndTheTwoSecondsBetweenRefuseTaps) {
    S* s = openSalon();
    playUpTo(5);
    // Each strip is a pick of its own: the thumb must be taken again for every cut, and the
    // release comes on the cut itself.
    for (int c = 1; c <= 4; ++c) {
        ASSERT_TRUE(pickThumb(91, s->bandageThumb));
        move(centreOf(s->pawCuts[c]));
        up(centreOf(s->pawCuts[c]));
    }
    EXPECT_EQ(s->StepState, 93);
    EXPECT_EQ(s->stageCounter, 9);
    step(100);
    tapAt(centreOf(s->pawCuts[1]));
    // Full opacity shows that the strip was not peeled by the early tap.
    EXPECT_EQ(s->bandageStrips[1]->getOpacity(), 255) << "refused while stageCounter is 9";
    ASSERT_TRUE(waitFor([s] { return s->stageCounter == 0 && s->TouchLock == 0; }, "the peel arrows", 1));
    for (int k = 1; k <= 4; ++k) tapAt(centreOf(s->bandageStrips[k]));
    EXPECT_EQ(s->StepState, 9);
    // StepState already holds the cutter's pick value here, but the lock is still on. The wait
    // below therefore turns on TouchLock, and testing StepState alone would pass too soon.
    EXPECT_EQ(s->TouchLock, 1);
    EXPECT_TRUE(waitFor([s] { return s->TouchLock == 0 && s->StepState == 9; }, "the cutter", 3.3));
}

namespace {

struct ReturnRow {
    const char* name;
    int stage;
    int pickValue;
    Sprite* (*thumb)(S*);
    // 1000 for most tools, an in-between state in which nothing can be picked. The strip and the
    // file go straight back to their pick value, 91 and 101.
    int atOnce;    // the StepState right after the release
    Vec2 hintFrom; // (0, 0): no hint
    bool cancel;
    friend void PrintTo(const ReturnRow& r, std::ostream* os) { *os << r.name << (r.cancel ? " cancelled" : ""); }
};

class NailSalonReturnTest : public NailSalonTest, public ::testing::WithParamInterface<ReturnRow> {};

}  // namespace

TEST_P(NailSalonReturnTest, ALetGoToolGoesHomeAndTheStageCanBePickedAgain) {
    const ReturnRow row = GetParam();
    S* s = openSalon();
    playUpTo(row.stage);
    Sprite* thumb = row.thumb(s);
    ASSERT_TRUE(pickThumb(row.pickValue, thumb));
    // While the tool is in hand its thumb shows a blank picture; the end of the test checks that
    // this is undone.
    EXPECT_EQ(thumb->getTexture()->getName(), "blank_thumb_mirsa.png");
    const Vec2 away = onWindow({384, 200});
    move(away);
    if (row.cancel)
        cancel(away);
    else
        up(away);
    EXPECT_EQ(s->StepState, row.atOnce);
    EXPECT_EQ(plays("ToolsBack.mp3"), 1);
    // A row without a hint skips the check altogether; it does not assert that the hand is absent.
    if (row.hintFrom != Vec2{}) {
        EXPECT_EQ(Hand_Nail_Salon->hintHand->getPosition(), row.hintFrom);
    }
    // For the strip and the file StepState equals the pick value from the moment of release, so it
    // is the lock that tells when the tool is home.
    EXPECT_TRUE(waitFor([s, row] { return s->StepState == row.pickValue && s->TouchLock == 0; }, "the pick again", 0.8));
    step(2);
    EXPECT_NE(thumb->getTexture()->getName(), "blank_thumb_mirsa.png") << "the thumb shows its tool again";
    // Picking the tool a second time proves that the stage is usable again, which the state values
    // alone would not.
    EXPECT_TRUE(pickThumb(row.pickValue, thumb)) << "picked again";
}

// Seven tools are let go by lifting the finger. Spray, strip and file come again with a cancelled
// touch and the same expected values, since both endings must behave alike.
INSTANTIATE_TEST_SUITE_P(
    Tools, NailSalonReturnTest,
    ::testing::Values(ReturnRow{"tweezers", 1, 1, [](S* s) { return s->tweezerThumb; }, 1000, {209, 70}, false},
                      ReturnRow{"cotton", 2, 3, [](S* s) { return s->cottonThumb; }, 1000, {392, 80}, false},
                      ReturnRow{"spray", 3, 5, [](S* s) { return s->sprayThumb; }, 1000, {599, 82}, false},
                      ReturnRow{"tissue", 4, 7, [](S* s) { return s->tissueThumb; }, 1000, {311, 68}, false},
                      ReturnRow{"strip", 5, 91, [](S* s) { return s->bandageThumb; }, 91, {}, false},
                      ReturnRow{"cutter", 6, 9, [](S* s) { return s->cutterThumb; }, 1000, {507, 93}, false},
                      ReturnRow{"file", 7, 101, [](S* s) { return s->shaperThumb; }, 101, {507, 93}, false},
                      ReturnRow{"spray", 3, 5, [](S* s) { return s->sprayThumb; }, 1000, {599, 82}, true},
                      ReturnRow{"strip", 5, 91, [](S* s) { return s->bandageThumb; }, 91, {}, true},
                      ReturnRow{"file", 7, 101, [](S* s) { return s->shaperThumb; }, 101, {507, 93}, true}),
    [](const ::testing::TestParamInfo<ReturnRow>& info) {
        // The suffix keeps the repeated tools apart, as in "spray" and "spray_cancelled";
        // GoogleTest does not accept two cases with one name.
        return std::string(info.param.name) + (info.param.cancel ? "_cancelled" : "");
    });
