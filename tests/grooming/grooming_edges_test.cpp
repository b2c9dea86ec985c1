// The grooming's edges: picks too early, releases during a blink, re-picks, the bandage's
// arrow, the play button's wait, the bowl's band, the pieces, and the mended faults (the bowls
// before the feeding, a late catch, the hair brush with no drops left).
#include "tests/grooming/grooming_fixture.h"

#include "engine/director.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

using namespace engine;
using P = Puppy_care_view;

namespace {

int appPraiseVoices() {
    int n = 0;
    for (const char* f : {"amazing_app.mp3", "awesome_app.mp3", "cool_app.mp3", "excellent_app.mp3", "great_app.mp3",
                          "perfect_app.mp3", "well_done_app.mp3"})
        n += GroomingTest::plays(f);
    return n;
}

}  // namespace

TEST_F(GroomingTest, ACutterPickedBeforeTheTaskIsEnabledOpensNoCloseUpAndCutsNothing) {
    P* g = openGrooming(1);
    advance(3.5);
    down(centreOf(g->thumb_cutter));
    EXPECT_EQ(g->nail_state, 1);
    advance(1);
    for (int k = 1; k <= 8; ++k) g->nails[k]->setVisible(true);
    Vec2 at = fingerFor(g->nails[4], {-100, -100});
    move(at);
    EXPECT_EQ(g->cutter_closed->getPosition(), g->convertToNodeSpace(at)) << "it follows the finger";
    EXPECT_EQ(g->nails_cut_count, 0);
    EXPECT_EQ(g->nail_popup->getScale(), 0.f);
    up(at);
    advance(0.5);
    EXPECT_EQ(g->cutter_closed->getPosition(), (Vec2{73, 737}));
    ASSERT_EQ(g->nail_enable, 1);
    down(centreOf(g->thumb_cutter));
    EXPECT_EQ(g->nail_popup_done, 1) << "the first pick after the task is enabled opens it";
}

// A cutter let go during its blink comes back in hand with no finger down; the next moving
// touch carries it and its lift sends it home, so the task can always be finished.
TEST_F(GroomingTest, ACutterLetGoDuringItsBlinkComesBackInHandAndTheNextTouchCarriesIt) {
    P* g = openGrooming(1);
    ASSERT_TRUE(waitFor([g] { return g->nail_enable == 1; }, "nail_enable"));
    down(centreOf(g->thumb_cutter));
    ASSERT_TRUE(waitFor([g] { return g->nail_popup->getScale() == 1.f; }, "the close-up"));
    Vec2 at = fingerFor(g->nails[2], {-100, -100});
    move(at);
    ASSERT_EQ(g->nail_state, 2);
    up(at);
    EXPECT_EQ(g->nail_state, 2) << "a blinking cutter is not returned";
    advance(1);
    EXPECT_EQ(g->nail_state, 1);
    // Nail 1 has been cut (254) and is never cut again; nail 3 takes the next move.
    down({600, 200}, 1);
    move(fingerFor(g->nails[2], {-100, -100}), 1);
    EXPECT_EQ(g->nails_cut_count, 1);
    move(fingerFor(g->nails[3], {-100, -100}), 1);
    EXPECT_EQ(g->nails_cut_count, 2);
    EXPECT_EQ(g->current_nail, 3);
    advance(1);
    up({600, 200}, 1);
    EXPECT_EQ(g->nail_state, 0);
    advance(0.5);
    EXPECT_EQ(g->cutter_closed->getPosition(), (Vec2{73, 737}));
    EXPECT_FALSE(g->cutter_closed->isVisible());
}

TEST_F(GroomingTest, NailsMarkedCutOrDoneAreNeverCutAgain) {
    P* g = openGrooming(1);
    ASSERT_TRUE(waitFor([g] { return g->nail_enable == 1; }, "nail_enable"));
    down(centreOf(g->thumb_cutter));
    ASSERT_TRUE(waitFor([g] { return g->nail_popup->getScale() == 1.f; }, "the close-up"));
    for (int opacity : {254, 250}) {
        g->nails[5]->setOpacity(static_cast<std::uint8_t>(opacity));
        move(fingerFor(g->nails[5], {-100, -100}));
        EXPECT_EQ(g->nail_state, 1) << opacity;
        EXPECT_EQ(g->nails_cut_count, 0) << opacity;
    }
}

// A re-picked trimmer starts its bar again; the hairs already cut stay cut. Two hairs cut in one
// move schedule one praise voice.
TEST_F(GroomingTest, ARepickedTrimmerEmptiesTheBarButKeepsTheHairsCut) {
    P* g = openGrooming(3);
    playUpTo(4);
    ASSERT_TRUE(waitFor([g] { return g->trimmer_state == 0; }, "the trimmer"));
    down(centreOf(g->thumb_trimmer));
    ASSERT_TRUE(waitFor([g] { return g->trim_popup->getScale() == 1.f; }, "the close-up"));
    AudioLog::clear();
    move(fingerFor(g->trim_hairs[3], {120, 70}));
    EXPECT_EQ(g->trim_hairs[3]->getOpacity(), 254);
    EXPECT_EQ(g->trim_hairs[4]->getOpacity(), 254) << "its neighbour falls to the same move";
    EXPECT_NEAR(g->progress_bar->getPercentage(), 33.2f, 0.001f);
    advance(0.6);
    EXPECT_EQ(appPraiseVoices(), 1);
    up({600, 300});
    ASSERT_TRUE(waitFor([g] { return idle(g->trimmer); }, "the trimmer home"));
    down(centreOf(g->thumb_trimmer));
    EXPECT_EQ(g->progress_bar->getPercentage(), 0.f);
    move(fingerFor(g->trim_hairs[3], {120, 70}));
    EXPECT_EQ(g->progress_bar->getPercentage(), 0.f) << "a cut hair is not cut again";
    EXPECT_LT(g->trim_hairs[3]->getOpacity(), 254);
}

// Re-picked, the tooth brush starts its bar again while the paste bubbles keep growing; a bubble
// past 255 starts again at 0 and the task still ends.
TEST_F(GroomingTest, APasteBubbleWrapsAfterARepickAndTheTeethStillGetClean) {
    P* g = openGrooming(2);
    playUpTo(5);
    ASSERT_TRUE(waitFor([g] { return g->tooth_brush_state == 0 && idle(g->thumb_tooth_brush); }, "the tooth brush"));
    const Vec2 at = onWindow(Vec2{464, 351} - Vec2{-120, 30});
    down(centreOf(g->thumb_tooth_brush));
    EXPECT_EQ(rubUntil(at, [] { return false; }, 150), -1);
    EXPECT_EQ(g->paste_bubbles[1]->getOpacity(), 150);
    up(at);
    ASSERT_TRUE(waitFor([g] { return idle(g->tooth_brush); }, "the brush home"));
    down(centreOf(g->thumb_tooth_brush));
    EXPECT_EQ(g->progress_bar->getPercentage(), 0.f);
    EXPECT_EQ(rubUntil(at, [g] { return g->paste_bubbles[1]->getOpacity() == 255; }), 105);
    move(at);
    EXPECT_EQ(g->paste_bubbles[1]->getOpacity(), 0) << "8 bits wrap";
    EXPECT_EQ(g->tooth_brush_state, 1);
    EXPECT_EQ(rubUntil(at, [g] { return g->tooth_brush_state == 2; }), 84);
}

TEST_F(GroomingTest, TheBandageComesOffOnlyOnceItsArrowShows) {
    P* g = openGrooming(1);
    playUpTo(8);
    ASSERT_TRUE(waitFor([g] { return g->bandage_state == 1 && g->touch_lock == 0; }, "the bandage"));
    down(centreOf(g->thumb_bandage));
    move(fingerFor(g->wound_drop, {0, 0}));
    up(fingerFor(g->wound_drop, {0, 0}));
    ASSERT_EQ(g->bandage_state, 3);
    advance(1.05);
    ASSERT_TRUE(g->bandage_on->isVisible());
    tapAt(centreOf(g->bandage_on));
    EXPECT_EQ(g->bandage_state, 3) << "no arrow yet";
    advance(0.2);
    EXPECT_TRUE(g->bandage_arrow->isVisible());
    AudioLog::clear();
    tapAt(centreOf(g->bandage_on));
    EXPECT_EQ(g->bandage_state, 5);
    EXPECT_EQ(plays("tool_pick_up.mp3"), 1);
    tapAt(centreOf(g->bandage_on));
    EXPECT_EQ(plays("tool_pick_up.mp3"), 1) << "a second tap does nothing";
    advance(1.1);
    EXPECT_EQ(plays("bandageout.mp3"), 1);
}

TEST_F(GroomingTest, ThePlayButtonWaitsForTheFeedingCloseUp) {
    P* g = openGrooming(4);
    playUpTo(9);
    // The player's bandage tap lies a frame back; the close-up is at scale 1 3.2 s after it.
    advance(3.05);
    ASSERT_EQ(g->feed_play_button->getPosition(), (Vec2{369, 384}));
    ASSERT_LT(g->feed_popup->getScale(), 1.f);
    tapAt(centreOf(g->feed_play_button));
    EXPECT_EQ(g->hair_feed_state, 2);
    ASSERT_TRUE(waitFor([g] { return g->feed_popup->getScale() == 1.f; }, "the close-up", 1));
    tapAt(centreOf(g->feed_play_button));
    EXPECT_EQ(g->hair_feed_state, 3);
    EXPECT_EQ(g->bowl_back->getPosition(), (Vec2{316, 168}));
    EXPECT_TRUE(g->isScheduled(&P::run_time_generator));
}

namespace {

class GroomingFeedingTest : public GroomingTest {
protected:
    P* startCatching() {
        P* s = openGrooming(1);
        playUpTo(9);
        waitFor([s] { return s->feed_popup->getScale() == 1.f; }, "the close-up");
        tapAt(centreOf(s->feed_play_button));
        return s;
    }
    Node* piece(int n) const { return g()->getChildByTag(100000 + n); }
};

}  // namespace

TEST_F(GroomingFeedingTest, TheBowlKeepsToItsBand) {
    P* s = startCatching();
    struct Case {
        float finger, bowl;
    };
    down({384, 560});
    for (const Case& c : {Case{136.9f, 139.9993f}, Case{137, 137}, Case{139.99f, 139.99f}, Case{630.999f, 630.999f},
                          Case{631, 628.999f}, Case{50, 139.9993f}, Case{767, 628.999f}}) {
        move({c.finger, 560});
        EXPECT_EQ(s->bowl_back->getPositionX(), c.bowl) << c.finger;
        EXPECT_EQ(s->bowl_back->getPositionY(), 168.f) << c.finger;
    }
}

TEST_F(GroomingFeedingTest, TwoPiecesInTheBowlAreCaughtNewestFirstOneAFrame) {
    P* s = startCatching();
    ASSERT_TRUE(waitFor([this] { return piece(2) != nullptr; }, "two pieces"));
    for (int n : {1, 2}) piece(n)->setPosition(s->bowl_back->getPosition() + Vec2{0, 60});
    step();
    EXPECT_EQ(piece(2)->getOpacity(), 250);
    EXPECT_NE(piece(1)->getOpacity(), 250);
    step();
    EXPECT_EQ(piece(1)->getOpacity(), 250);
    EXPECT_EQ(s->progress_bar->getPercentage(), 10.f);
}

TEST_F(GroomingFeedingTest, AMissedPieceStaysWhereItFell) {
    P* s = startCatching();
    Random::script(30, 750, {740});
    down({384, 560});
    move({140, 560});
    ASSERT_TRUE(waitFor([this] { return piece(1) != nullptr; }, "the first piece"));
    advance(2.1);
    EXPECT_EQ(piece(1)->getPosition(), (Vec2{740, -500}));
    EXPECT_GE(piece(1)->getOpacity(), 252);
    EXPECT_EQ(piece(1)->getParent(), s);
}

// Before the feeding game the hidden bowls wait: hair_feed_state reads 5 from the start, and a
// drag of the hidden bowl to the puppy would otherwise run the whole ending before task 1.
TEST_F(GroomingTest, TheHiddenBowlsDoNothingBeforeTheFeeding) {
    P* g = openGrooming(1);
    step();
    AudioLog::clear();
    down(centreOf(g->bowl_2));
    move(centreOf(g->bowl_target));
    up(centreOf(g->bowl_target));
    EXPECT_EQ(g->hair_feed_state, 5);
    advance(5);
    EXPECT_EQ(plays("eating.mp3"), 0);
    EXPECT_EQ(Puppycare_Coin->nextButton->getPosition(), (Vec2{452, -9720}));
}

// The catching game ends once: a piece caught after the twentieth counts for nothing, the catch
// test stops with the game, and the carried or fed bowls never start the ending again.
TEST_F(GroomingFeedingTest, ALateCatchNeverEndsTheGameASecondTime) {
    P* s = startCatching();
    AudioLog::clear();
    down({384, 560});
    for (int f = 0; f < 60 * 30 && s->progress_bar->getPercentage() < 100.f; ++f) {
        Node* lowest = nullptr;
        for (Node* c : s->getChildren())
            if (c->getTag() > 100000 && c->getOpacity() >= 252 && c->getPositionY() > 100 &&
                (!lowest || c->getPositionY() < lowest->getPositionY()))
                lowest = c;
        move({lowest ? lowest->getPositionX() : 384.f, 560});
    }
    ASSERT_EQ(s->hair_feed_state, 3) << "the twentieth catch's picture is still landing";
    Node* late = nullptr;
    for (Node* c : s->getChildren())
        if (c->getTag() > 100000 && c->getOpacity() >= 252 && c->getOpacity() <= 254) late = c;
    ASSERT_NE(late, nullptr);
    late->setPosition(s->bowl_back->getPosition());
    step();
    EXPECT_EQ(late->getOpacity(), 250) << "caught while the game still runs";
    up({384, 560});
    advance(1);
    EXPECT_EQ(s->hair_feed_state, 4);
    EXPECT_FALSE(s->isScheduled(&P::intersection_check));
    EXPECT_FALSE(s->isScheduled(&P::run_time_generator));
    advance(1.6);
    EXPECT_EQ(s->hair_feed_state, 5);
    EXPECT_EQ(plays("cheer.mp3"), 1);
    // The resume of feed_sound_id, which nothing assigns, names no sound and changes nothing.
    int resumes = 0;
    for (const AudioCall& c : AudioLog::entries())
        if (c.operation == "resume") {
            ++resumes;
            EXPECT_EQ(c.id, 0);
            EXPECT_EQ(c.result, 0);
        }
    EXPECT_EQ(resumes, 1);
    down(centreOf(s->bowl_2));
    move(centreOf(s->bowl_target));
    up(centreOf(s->bowl_target));
    ASSERT_EQ(s->hair_feed_state, 7);
    advance(5);
    EXPECT_EQ(s->hair_feed_state, 7);
    EXPECT_EQ(plays("cheer.mp3"), 1);
    EXPECT_EQ(plays("p38_jump4.mp3"), 21);
    EXPECT_EQ(Puppycare_Coin->nextButton->getPosition(), (Vec2{452, 972}));
}

// Re-picks empty the hair brush's bar while the hairs keep their opacity: once no hair has a drop
// left, the task ends as at 95 %, or it could never end.
TEST_F(GroomingTest, TheHairBrushEndsWhenNoHairHasADropLeft) {
    P* g = openGrooming(1);
    playUpTo(6);
    ASSERT_TRUE(waitFor([g] { return g->hair_feed_state == 0; }, "the hair brush"));
    down(centreOf(g->thumb_hair_brush));
    ASSERT_TRUE(waitFor([g] { return g->hair_popup->getScale() == 1.f; }, "the close-up"));
    for (int n = 1; n <= 11; ++n) g->brush_hairs[n]->setOpacity(15);
    for (int n = 1; n <= 11 && g->hair_feed_state == 1; ++n)
        rubUntil(fingerFor(g->brush_hairs[n], {-30, -30}), [g, n] { return g->brush_hairs[n]->getOpacity() < 11; }, 20);
    EXPECT_LT(g->brush_moves, 11 * 5 + 5);
    EXPECT_EQ(g->hair_feed_state, 2);
    EXPECT_EQ(g->progress_bar->getPercentage(), 100.f);
}

// Puppy numbers no live picker writes (the legacy picker leaves 0): the missing skeleton and
// pictures are passed over, and the grooming still plays to its end.
class GroomingStrayPuppyTest : public GroomingTest, public ::testing::WithParamInterface<int> {};

TEST_P(GroomingStrayPuppyTest, StillPlaysToTheEnd) {
    openGrooming(GetParam());
    EXPECT_TRUE(playGrooming(*this));
    EXPECT_EQ(screenName(), "loading_screen_complete");
}

INSTANTIATE_TEST_SUITE_P(NoPickerWrites, GroomingStrayPuppyTest, ::testing::Values(0, 5),
                         [](const auto& info) { return "puppy" + std::to_string(info.param); });
