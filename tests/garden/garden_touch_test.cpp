// Touch-began and touch-ended: the pick table row by row, the release table with its returns,
// thumbs, unlock and hints, and the fingers the Parts leave open (a second finger, a cancel,
// a poo picked while the last one still drops).
#include "tests/garden/garden_fixture.h"
#include "tests/garden/garden_player.h"

#include "activities/common/opacity_state.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"
#include "services/coin_panal.h"

using namespace engine;

namespace {

using G = PuppyMessyGardenView;
using NodeOf = Node* (*)(G*);

// One row per touch that the garden accepts. The new step is the old one plus one, except for the
// clean house, where one touch passes through two rows and ends at 47.
struct Pick {
    const char* name;
    int step;
    NodeOf target;
    int newStep;
    const char* sound;
    const char* loop;  // the tool's looping sound, started paused; null for none
};

// The release tests read this table as well: pickOf looks up by step and new step what has to be
// touched to hold a tool, so a changed row affects both suites.
const Pick kPicks[] = {
    {"garbage", 1, [](G* g) -> Node* { return g->garbage[1]; }, 2, "button_touch.mp3", nullptr},
    {"pooTap", 3, [](G* g) -> Node* { return g->poo[1]; }, 4, "button_touch.mp3", nullptr},
    {"poo", 5, [](G* g) -> Node* { return g->zoomPoo[1]; }, 6, "button_touch.mp3", nullptr},
    {"broom", 8, [](G* g) -> Node* { return g->broom; }, 9, "pick_up_tool.mp3", "Pembo_broom1.mp3"},
    {"dustpan", 11, [](G* g) -> Node* { return g->dustpan; }, 12, "pick_up_tool.mp3", nullptr},
    {"foldedBag", 14, [](G* g) -> Node* { return g->garbageBagFolded; }, 15, "pick_up_tool.mp3", nullptr},
    {"brokenPotTap", 17, [](G* g) -> Node* { return g->brokenPotFull; }, 18, "button_touch.mp3", nullptr},
    {"potPiece", 19, [](G* g) -> Node* { return g->brokenPot; }, 20, "button_touch.mp3", nullptr},
    {"broomAgain", 21, [](G* g) -> Node* { return g->broom; }, 22, "pick_up_tool.mp3", "Pembo_broom1.mp3"},
    {"dustpanAgain", 24, [](G* g) -> Node* { return g->dustpan; }, 25, "pick_up_tool.mp3", nullptr},
    {"shovel", 27, [](G* g) -> Node* { return g->shovel; }, 28, "pick_up_tool.mp3", nullptr},
    {"seeds", 30, [](G* g) -> Node* { return g->seedsThumb; }, 31, "pick_up_tool.mp3", nullptr},
    {"waterCan", 32, [](G* g) -> Node* { return g->waterCanThumb; }, 33, "pick_up_tool.mp3", nullptr},
    {"sun", 34, [](G* g) -> Node* { return g->sunThumb; }, 35, "pick_up_tool.mp3", "Sleeping_Music.mp3"},
    {"houseTap", 37, [](G* g) -> Node* { return g->house; }, 38, "button_touch.mp3", nullptr},
    {"webBroom", 38, [](G* g) -> Node* { return g->webBroomThumb; }, 39, "pick_up_tool.mp3", "Pembo_broom1.mp3"},
    {"brush", 40, [](G* g) -> Node* { return g->brushThumb; }, 41, "pick_up_tool.mp3", "rubbing_soap.mp3"},
    {"shower", 42, [](G* g) -> Node* { return g->showerThumb; }, 43, "pick_up_tool.mp3", "spa_shower.mp3"},
    // The same touch then meets row 46: the old roof lies under the tapped house and is picked.
    {"cleanHouseTap", 45, [](G* g) -> Node* { return g->houseClean; }, 47, "button_touch.mp3", nullptr},
    {"oldRoof", 46, [](G* g) -> Node* { return g->brokenRoof; }, 47, "pick_up_tool.mp3", nullptr},
    {"newRoof", 48, [](G* g) -> Node* { return g->roofThumb; }, 49, "pick_up_tool.mp3", nullptr},
    {"drill", 50, [](G* g) -> Node* { return g->drillThumb; }, 51, "pick_up_tool.mp3", nullptr},
    {"hammer", 52, [](G* g) -> Node* { return g->hammerThumb; }, 53, "pick_up_tool.mp3", nullptr},
};

class GardenPickTest : public GardenAtStepTest, public ::testing::WithParamInterface<Pick> {};

}  // namespace

// The garden is played to the row's step, its target is touched once, and step, lock and sounds
// are read while the finger is still down.
TEST_P(GardenPickTest, ThePickTableRowTakesTheTouch) {
    const Pick& p = GetParam();
    G* g = playTo(p.step, p.step == 1 || p.step == 5 || p.step == 19 ? nullptr : p.target);
    ASSERT_NE(g, nullptr);
    Node* target = p.target(g);
    // The place is read before the touch, since the pick may move the node and toolHome must hold
    // where it stood.
    const Vec2 place = target->getPosition();
    down(centreOf(target));
    EXPECT_EQ(g->step, p.newStep);
    EXPECT_EQ(g->touchLock, 1);
    EXPECT_EQ(plays(p.sound), 1) << p.sound;
    // Taps that merely open something, such as the poo or the house, carry nothing and are left
    // out here. Wrapping one side in std::string makes this compare the text and not two pointers.
    if (p.sound == std::string("pick_up_tool.mp3") || p.step == 1 || p.step == 5 || p.step == 19) {
        EXPECT_EQ(g->toolHome, place);
        EXPECT_EQ(Hand_PuppyMessyGarden_View->hintHand->getOpacity(), 0) << "the hint hand hides";
    }
    if (p.loop) {
        bool pausedLoop = false;
        // The file name alone would not do: the sound must also be the one whose id the garden
        // keeps in toolSoundId, be looping, and be paused until the tool is at work.
        for (const LiveSound& s : AudioEngine::sounds())
            if (s.file == p.loop && s.id == g->toolSoundId && s.loop && s.state == AudioState::Paused) pausedLoop = true;
        EXPECT_TRUE(pausedLoop) << p.loop << " waits paused in hand";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GardenPickTest, ::testing::ValuesIn(kPicks),
                         [](const auto& info) { return std::string(info.param.name); });

// Two pieces share one spot and the first is marked as used, so the search has to go on to index
// 2. The rest checks what a garbage pick does to that piece, its marker and the bag.
TEST_F(GardenAtStepTest, TheRowsOwnActionsComeWithThePick) {
    G* g = playTo(1);
    ASSERT_NE(g, nullptr);
    // A piece already taken is passed over for the next one under the finger.
    g->garbage[1]->setOpacity(OpacityState::Used);
    g->garbage[2]->setPosition(g->garbage[1]->getPosition());
    down(centreOf(g->garbage[1]));
    EXPECT_EQ(g->heldIndex, 2);
    EXPECT_EQ(g->garbage[2]->getPictureName(), "garbagestartuse2.png");
    EXPECT_EQ(g->garbage[2]->getLocalZOrder(), 5);
    EXPECT_EQ(g->garbage[2]->getOpacity(), OpacityState::Picked);
    EXPECT_FALSE(g->garbageParticle[2]->isVisible());
    EXPECT_GT(g->garbageBag->getNumberOfRunningActions(), 0u) << "the bag wobbles";
}

namespace {

// One row per value of step that means something is in hand. A release takes the step back to held
// - 1. The node that returns can differ from the one touched: the hammer comes back, but its thumb
// was picked.
struct Release {
    const char* name;
    int held;
    NodeOf returning;
    NodeOf thumb;  // shown 0.5 s after the release; null for none
    bool hint;
    // The two ends of the hint hand's glide. Rows without a hint leave them empty, and the test
    // does not read them there.
    Vec2 from, to;
};

// The brush, the pot piece, the poo and the garbage are the rows whose release brings no hint
// back.
const Release kReleases[] = {
    {"hammer", 53, [](G* g) -> Node* { return g->hammer; }, [](G* g) -> Node* { return g->hammerThumb; }, true, {544, 147}, {316, 644}},
    {"drill", 51, [](G* g) -> Node* { return g->drill; }, [](G* g) -> Node* { return g->drillThumb; }, true, {544, 147}, {316, 644}},
    {"newRoof", 49, [](G* g) -> Node* { return g->roofThumb; }, nullptr, true, {544, 147}, {316, 644}},
    {"oldRoof", 47, [](G* g) -> Node* { return g->brokenRoof; }, nullptr, true, {347, 637}, {595, 210}},
    {"shower", 43, [](G* g) -> Node* { return g->shower; }, [](G* g) -> Node* { return g->showerThumb; }, true, {635, 102}, {437, 578}},
    {"brush", 41, [](G* g) -> Node* { return g->brush; }, [](G* g) -> Node* { return g->brushThumb; }, false, {}, {}},
    {"webBroom", 39, [](G* g) -> Node* { return g->webBroom; }, [](G* g) -> Node* { return g->webBroomThumb; }, true, {635, 102},
     {491.52f, 275.57f}},
    {"sun", 35, [](G* g) -> Node* { return g->sunThumb; }, nullptr, true, {635, 102}, {530, 863}},
    {"waterCan", 33, [](G* g) -> Node* { return g->waterCanThumb; }, nullptr, true, {635, 102}, {247, 524}},
    {"seeds", 31, [](G* g) -> Node* { return g->seedsThumb; }, nullptr, true, {635, 102}, {247, 524}},
    {"shovel", 28, [](G* g) -> Node* { return g->shovel; }, nullptr, true, {515, 346}, {247, 524}},
    {"dustpanAgain", 25, [](G* g) -> Node* { return g->dustpan; }, nullptr, true, {107, 719}, {590, 294}},
    {"broomAgain", 22, [](G* g) -> Node* { return g->broom; }, nullptr, true, {639, 143}, {418, 540}},
    {"potPiece", 20, [](G* g) -> Node* { return g->brokenPot; }, nullptr, false, {}, {}},
    {"foldedBag", 15, [](G* g) -> Node* { return g->garbageBagFolded; }, nullptr, true, {181, 211}, {605, 388}},
    {"dustpan", 12, [](G* g) -> Node* { return g->dustpan; }, nullptr, true, {99, 583}, {189, 269}},
    {"broom", 9, [](G* g) -> Node* { return g->broom; }, nullptr, true, {639, 143}, {418, 540}},
    {"poo", 6, [](G* g) -> Node* { return g->carriedPoo; }, [](G* g) -> Node* { return g->zoomPoo[1]; }, false, {}, {}},
    {"garbage", 2, [](G* g) -> Node* { return g->garbage[1]; }, nullptr, false, {}, {}},
};

class GardenReleaseTest : public GardenAtStepTest, public ::testing::WithParamInterface<Release> {};

// Where the tool of a held value is picked.
NodeOf pickOf(int held) {
    // The new step alone is not enough, since 47 stands in two rows. Asking for held - 1 as well
    // picks the old roof, from step 46, and passes over the clean house, from step 45.
    for (const Pick& p : kPicks)
        if (p.newStep == held && p.step == held - 1) return p.target;
    return nullptr;
}

}  // namespace

// The tool is picked, moved 8 units and let go. The test then follows the return on the clock:
// sound and step at once, then the thumb, the free lock and the end of the hint's glide.
TEST_P(GardenReleaseTest, AnEarlyReleaseSendsItHomeAndFreesTheLockLater) {
    const Release& r = GetParam();
    const NodeOf pickNode = pickOf(r.held);
    ASSERT_NE(pickNode, nullptr);
    // Held values 2, 6 and 20 are the loose pieces of garbage, poo and pot, for which playTo gets
    // no tool.
    G* g = playTo(r.held - 1, r.held == 2 || r.held == 6 || r.held == 20 ? nullptr : pickNode);
    ASSERT_NE(g, nullptr);
    Node* pick = pickNode(g);
    const Vec2 at = centreOf(pick);
    down(at);
    ASSERT_EQ(g->step, r.held);
    // Off target: a few units aside, then the finger lifts.
    move(at + Vec2{0, 8});
    // The pick has made sounds of its own, so the log is emptied and the count below belongs to
    // the release.
    AudioLog::clear();
    // The hint hand is hidden by hand first, so whatever it shows later was started by the
    // release.
    Hand_PuppyMessyGarden_View->HideHand();
    up(at + Vec2{0, 8});
    EXPECT_EQ(g->step, r.held - 1);
    EXPECT_EQ(g->touchLock, 1);
    EXPECT_EQ(plays("tool_back_to_place.mp3"), 1);
    if (r.hint) {
        EXPECT_EQ(hintHandAt(), r.from) << "the hint starts again from its first point";
    }
    Node* back = r.returning(g);
    // At 60 frames a second 28 frames are 0.47 s, just short of the half second after which the
    // thumb is shown.
    step(28);
    if (r.thumb) {
        EXPECT_FALSE(r.thumb(g)->isVisible() && r.thumb(g) != pick) << "the thumb waits 0.5 s";
    }
    // 28 + 34 makes 62 frames, or 1.03 s, by which time the tool is home, the thumb is shown and
    // the lock is free.
    step(34);
    EXPECT_EQ(back->getPosition(), g->toolHome);
    if (r.thumb) {
        EXPECT_TRUE(r.thumb(g)->isVisible());
    }
    EXPECT_EQ(g->touchLock, 0) << "free 0.6 s after the release";
    if (r.hint) {
        // The hint starts after 0.5 s, but after 1 s for the dustpan's second use, held value 25.
        const float delay = r.held == 25 ? 1.0f : 0.5f;
        // The glide lasts one second after the delay, and 62 frames have already passed. With a
        // delay of 0.5 s that leaves 90 - 62 = 28 frames, with 1 s it leaves 120 - 62 = 58.
        step(static_cast<int>((delay + 1) * 60) - 62);
        EXPECT_EQ(hintHandAt(), r.to) << "and glides to its second";
    } else {
        EXPECT_EQ(Hand_PuppyMessyGarden_View->hintHand->getOpacity(), 0) << "no hint restarts";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GardenReleaseTest, ::testing::ValuesIn(kReleases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two ways to miss the release table: a free lock at step 3, and a taken lock at step 4, which is
// not the value of a held tool.
TEST_F(GardenAtStepTest, ReleasesThatFindNoHeldValueChangeNothing) {
    G* g = playTo(3);
    ASSERT_NE(g, nullptr);
    // At lock 0 a lift does nothing at all.
    touchUp(100, 100);
    EXPECT_EQ(g->step, 3);
    EXPECT_EQ(g->touchLock, 0);
    EXPECT_EQ(plays("tool_back_to_place.mp3"), 0);
    // While close-up 1 opens (step 4) a release changes nothing.
    tap(centreOf(g->poo[1]).x, centreOf(g->poo[1]).y);
    EXPECT_EQ(g->step, 4);
    touchUp(300, 300);
    EXPECT_EQ(g->step, 4);
    // The lock stays taken because the close-up is still opening, and a stray lift must not free
    // it early.
    EXPECT_EQ(g->touchLock, 1);
}

// The release row of the web broom normally restarts its hint. With the four cobwebs at opacity 0
// there is nothing left to point at, yet the step still goes back to 38.
TEST_F(GardenAtStepTest, TheWebBroomWithEveryCobwebClearRestartsNoHint) {
    G* g = playTo(38);
    ASSERT_NE(g, nullptr);
    for (int k = 1; k <= 4; ++k) g->cobweb[k]->setOpacity(0);
    const Vec2 at = centreOf(g->webBroomThumb);
    down(at);
    Hand_PuppyMessyGarden_View->HideHand();
    up(at);
    EXPECT_EQ(g->step, 38);
    // Two seconds are longer than the hint's 0.5 s delay and 1 s glide together, so a restarted
    // hint would have shown by now.
    advance(2);
    EXPECT_EQ(Hand_PuppyMessyGarden_View->hintHand->getOpacity(), 0);
}

// The held tool belongs to the step and not to a particular finger, so moves and lifts of finger 1
// act on the broom that finger 0 picked up.
TEST_F(GardenAtStepTest, ASecondFingerDrivesAndReturnsTheHeldToolAndACancelSendsItHome) {
    G* g = playTo(8);
    ASSERT_NE(g, nullptr);
    down(centreOf(g->broom), 0);
    ASSERT_EQ(g->step, 9);
    // The second finger's touch-began is claimed and does nothing; its moves carry the broom.
    down({400, 600}, 1);
    move({420, 610}, 1);
    EXPECT_EQ(g->broom->getPosition(), g->convertToNodeSpace({420, 610}));
    // Its lift returns the broom while the first finger still drags.
    up({420, 610}, 1);
    EXPECT_EQ(g->step, 8);
    // Finger 0 lifts 0.3 s into the return, while the lock is still taken. Step 8 is no held
    // value, so that lift finds no row. Another 0.4 s makes 0.7 s, past the 0.6 s at which the
    // lock frees.
    advance(0.3);
    up({100, 100}, 0);
    EXPECT_EQ(g->step, 8) << "the first finger's later lift does nothing";
    advance(0.4);
    EXPECT_EQ(g->touchLock, 0);

    // A cancelled touch ends like a lift: the broom goes home and the lock frees 0.6 s later.
    down(centreOf(g->broom), 0);
    ASSERT_EQ(g->step, 9);
    // No move comes before the cancel, so the broom is sent back by the cancel itself.
    touchCancel(300, 300, 0);
    EXPECT_EQ(g->step, 8);
    advance(0.6);
    EXPECT_EQ(g->touchLock, 0);
    EXPECT_EQ(g->broom->getPosition(), (Vec2{630, 226}));
}

TEST_F(GardenAtStepTest, TheTopBarsLevelPushCancelsTheHeldToolHome) {
    G* g = playTo(11);
    ASSERT_NE(g, nullptr);
    down(centreOf(g->dustpan), 0);
    ASSERT_EQ(g->step, 12);
    // A second finger taps the level button while the first still holds the dustpan, so the push
    // happens in the middle of a drag.
    tap(centreOf(coin_PuppyMessyGarden_View->levelButton).x, centreOf(coin_PuppyMessyGarden_View->levelButton).y, 1);
    ASSERT_TRUE(waitFor([this] { return pushedOver(); }, "the exit pop-up", 2));
    EXPECT_EQ(g->step, 11) << "the pushed screen's cancel sent the dustpan home";
}

// The same carriedPoo node drops one poo and then carries the next. The old drop's actions must
// not run on into the new pick, or they could still change the node while it is in hand.
TEST_F(GardenAtStepTest, APooPickedWhileTheLastOneStillDropsStaysInHand) {
    G* g = playTo(5);
    ASSERT_NE(g, nullptr);
    down(centreOf(g->zoomPoo[1]));
    move(centreOf(g->bagDropZone));
    up(centreOf(g->bagDropZone));
    ASSERT_EQ(g->step, 7);
    // The lock frees for the next poo before the drop has finished. This gap is the moment the
    // test needs.
    ASSERT_TRUE(waitFor([g] { return g->step == 5 && g->touchLock == 0; }, "the next poo", 1));
    // If the drop were over by now the test would prove nothing, so this is asserted before poo 2
    // is picked.
    ASSERT_GT(g->carriedPoo->getNumberOfRunningActions(), 0u) << "the drop still runs";
    down(centreOf(g->zoomPoo[2]));
    ASSERT_EQ(g->step, 6);
    // The wait gives a leftover action time to show itself before visibility, scale and picture
    // are checked.
    advance(0.3);
    EXPECT_TRUE(g->carriedPoo->isVisible());
    EXPECT_FLOAT_EQ(g->carriedPoo->getScale(), 1);
    EXPECT_EQ(g->carriedPoo->getPictureName(), "Poo_2xwt.png");
}

TEST_F(GardenAtStepTest, TheOffscreenCopiesAnswerBeforeTheLockWhereverTheyStand) {
    G* g = playTo(1);
    ASSERT_NE(g, nullptr);
    // They never stand on the window in play; brought over garbage 1 they show what they would do.
    g->offPlayButton->setPosition(g->garbage[1]->getPosition());
    // With the lock taken, garbage 1 under the same point cannot answer, so the one button sound
    // comes from the play copy.
    g->touchLock = 1;
    tapAt(centreOf(g->garbage[1]));
    EXPECT_EQ(plays("button_touch.mp3"), 1);
    EXPECT_TRUE(waitFor([this] { return pushedOver(); }, "the activity picker", 1));
    EXPECT_EQ(g->step, 1) << "the play copy's answer ends the touch";
}

// Unlike the play copy, the level copy lets the touch through to the pick table, so a single touch
// makes two sounds and takes garbage 1 as well.
TEST_F(GardenAtStepTest, TheLevelCopyPushesTheExitPopupAndTheTouchGoesOn) {
    G* g = playTo(1);
    ASSERT_NE(g, nullptr);
    g->offLevelButton->setPosition(g->garbage[1]->getPosition());
    // The finger stays down, so the screen pushed later still has a touch to cancel. The pick
    // raised the step to 2 and the cancel brings it back to 1.
    down(centreOf(g->garbage[1]));
    EXPECT_EQ(plays("Tap_sound.mp3"), 1);
    EXPECT_EQ(plays("button_touch.mp3"), 1) << "the garbage under it is picked as well";
    EXPECT_EQ(g->heldIndex, 1);
    EXPECT_TRUE(waitFor([this] { return pushedOver(); }, "the exit pop-up", 1));
    EXPECT_EQ(g->step, 1) << "the push cancelled the touch, which sent the piece home";
}
