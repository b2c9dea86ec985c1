// The activity kit on a small screen of its own: what each verb promises the activities that
// build on it, at the edges the bath's walk does not reach (a cancelled drag, a null bar, a
// hint with and without its lead pause, a bar that leaves while full).
#include "activities/common/activity_screen.h"
#include "activities/common/offscreen_top_bar.h"
#include "activities/common/opacity_state.h"
#include "activities/common/scene_hint_hand.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/tool_progress_bar.h"
#include "activities/common/tool_return.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/event_dispatcher.h"
#include "engine/layer.h"
#include "engine/progress_timer.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A screen with the members the kit binds to: touch handlers, a key handler, a hint, a lock.
class KitScreen : public Layer {
public:
    // The result is autoreleased, so a scene has to take hold of it before the frame ends. SetUp
    // does that at once, and screen_ is a plain pointer that relies on that scene.
    static KitScreen* create() { return createAutoreleased<KitScreen>(); }
    // Returning true claims the touch, which is what lets the later moved and ended calls reach
    // this screen.
    bool onTouchBegan(Touch*, Event*) {
        events.push_back("began");
        return true;
    }
    void onTouchMoved(Touch*, Event*) { events.push_back("moved"); }
    void onTouchEnded(Touch*, Event*) { events.push_back("ended"); }
    void onKeyReleased(KeyCode, Event*) { events.push_back("key"); }
    void callhandpointer(float) { events.push_back("hint"); }
    // Records no event. The tests see that it ran by touchLock falling from its starting 1 to 0.
    void touch_manage(float) { touchLock = 0; }
    const char* typeName() const override { return "KitScreen"; }

    std::vector<std::string> events;
    Sprite* handPointer = nullptr;
    Vec2 handStart, handEnd;
    int touchLock = 1;
    int flag = 1;
};

class KitTest : public EngineTest {
protected:
    // The globals are reset before the screen is built, so that no test starts from values an
    // earlier one left. The step runs a frame after runScene, so each test body begins with the
    // scene already on the director.
    void SetUp() override {
        EngineTest::SetUp();
        resetGameGlobals();
        screen_ = KitScreen::create();
        runScene(kit::sceneHolding(screen_));
        step();
    }
    // Counts exact file names over the whole log, so a test clears AudioLog just before the step
    // it measures. Otherwise earlier plays would be added in.
    static int plays(const std::string& file) {
        int n = 0;
        for (const AudioCall& c : AudioLog::entries())
            if (c.operation == "play" && c.file == file) ++n;
        return n;
    }
    KitScreen* screen_ = nullptr;
};

TEST_F(KitTest, ACancelledTouchEndsLikeALiftedFingerAndTheBackKeyReachesTheScreen) {
    kit::listenForTouches(screen_, true, true);
    touchDown(100, 100);
    touchMove(110, 100);
    touchCancel(110, 100);
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, true, scene());
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, false, scene());
    // Five inputs give four events: the cancel arrives as "ended", and the key's press adds
    // nothing while its release adds "key".
    EXPECT_EQ(screen_->events, (std::vector<std::string>{"began", "moved", "ended", "key"}));
}

TEST_F(KitTest, WithoutKeysTheBackKeyIsNotHeard) {
    kit::listenForTouches(screen_, false, false);
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, false, scene());
    EXPECT_TRUE(screen_->events.empty());
}

TEST_F(KitTest, ASceneHoldsItsLayerAndAFailedLayerLeavesItEmpty) {
    Scene* empty = kit::sceneHolding(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    // This is the scene SetUp made through the same verb, so it shows the filled case beside the
    // empty one.
    EXPECT_EQ(scene()->getChildren().front(), screen_);
}

struct HintCase {
    const char* name;
    float leadPause;
    float cycle;  // the sum of the loop's steps: the hand stands at its start again, shown
};

class HintLoopTest : public KitTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintLoopTest, TheHandLoopsBetweenItsTwoPointsAndASecondCallRestartsIt) {
    const HintCase c = GetParam();
    Sprite* hand = kit::addSceneHintHand(screen_);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getRotation(), 90);
    EXPECT_EQ(hand->getLocalZOrder(), 50);
    const Vec2 from{600, 700}, to{150, 150};
    kit::runHintLoop(hand, from, to, c.leadPause);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), from);
    // The move takes one second after the lead pause, so the hand is at its far point at 1.0
    // second for "bath" and at 1.5 for "clothes".
    advance(c.leadPause + 1);
    EXPECT_EQ(hand->getPosition(), to) << c.name;
    advance(0.5);
    EXPECT_FALSE(hand->isVisible()) << c.name;
    // 1.5 is the one-second move plus the half second just advanced. Both cases have 1.1 seconds
    // left: 2.6 - 0 - 1.5 for "bath" and 3.1 - 0.5 - 1.5 for "clothes". This lands on the end of
    // the cycle, with the hand back at its start.
    advance(c.cycle - c.leadPause - 1.5);
    EXPECT_NEAR(hand->getPositionX(), from.x, 0.01) << c.name;
    EXPECT_NEAR(hand->getPositionY(), from.y, 0.01) << c.name;
    step();
    // With a lead pause the hand is still waiting at its start one frame into the next cycle, so a
    // changed position can be expected only without one.
    if (c.leadPause == 0) {
        EXPECT_NE(hand->getPosition(), from) << c.name << ": the next cycle's move has begun";
    }
    EXPECT_TRUE(hand->isVisible()) << c.name;

    // The points are swapped and the hand's first loop is still running, so a count of one shows
    // that the new loop replaced the old one instead of joining it.
    kit::runHintLoop(hand, to, from, c.leadPause);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u) << "one loop, not two";
    kit::hideHint(hand);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

// The last argument turns each case's name into the test's suffix. GoogleTest accepts only
// letters, digits and underscores there, and the names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Loops, HintLoopTest,
                         ::testing::Values(HintCase{"bath", 0, 2.6f}, HintCase{"clothes", 0.5f, 3.1f}),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return info.param.name; });

TEST_F(KitTest, SentBackSoundsHomeRepointsTheHintAndUnlocksAfterTheFlight) {
    screen_->handPointer = kit::addSceneHintHand(screen_);
    kit::runHintLoop(screen_->handPointer, {1, 1}, {2, 2});
    // The wiring has to reach the screen's own handStart and handEnd, not copies: the points given
    // to sentBack are read back from the screen below.
    const kit::ReturnWiring<KitScreen> back{screen_, screen_->handPointer, screen_->handStart, screen_->handEnd,
                                            &KitScreen::callhandpointer, &KitScreen::touch_manage};
    AudioLog::clear();
    kit::sentBack(back, screen_->flag, 0, {600, 400}, {300, 500});
    EXPECT_EQ(screen_->flag, 0);
    EXPECT_FALSE(screen_->handPointer->isVisible());
    EXPECT_EQ(plays("return_tool.mp3"), 1);
    EXPECT_EQ(screen_->handStart, (Vec2{600, 400}));
    EXPECT_EQ(screen_->handEnd, (Vec2{300, 500}));
    // Two separate moments are told apart here. The hint has been called by 0.5 second, while the
    // lock is still 1 and opens within the next 0.1.
    advance(0.5);
    EXPECT_EQ(screen_->events, std::vector<std::string>{"hint"});
    EXPECT_EQ(screen_->touchLock, 1) << "still flying home";
    advance(0.1);
    EXPECT_EQ(screen_->touchLock, 0);

    screen_->events.clear();
    screen_->flag = 3;
    kit::sentBack(back, screen_->flag, 2, {1, 1}, {2, 2}, false);
    // A full second is twice the time the hint needed above, so an empty event list means that it
    // was not called, not that it is late.
    advance(1);
    EXPECT_EQ(screen_->flag, 2);
    EXPECT_TRUE(screen_->events.empty()) << "the hint stays hidden";
}

TEST_F(KitTest, AToolGoesHomeHidesAndItsPanelShowsHalfwayThroughTheFlight) {
    Sprite* panel = kit::addHiddenAt(screen_, "comb_panel.png", {674, 419});
    Sprite* tool = kit::addSpriteAt(screen_, "comb.png", {300, 500});
    kit::goHome(tool, panel->getPosition(), panel);
    advance(0.5);
    EXPECT_TRUE(panel->isVisible());
    // The panel is checked at 0.5 second, but the tool only one frame later, when it has both
    // reached the panel's position and hidden itself.
    step();
    EXPECT_EQ(tool->getPosition(), panel->getPosition());
    EXPECT_FALSE(tool->isVisible());
}

TEST_F(KitTest, TheBarComesFillsWithinItsRangeAndLeavesEmptied) {
    Sprite* back = nullptr;
    ProgressTimer* bar = nullptr;
    kit::addToolProgressBar(screen_, {"back.png", {-65.2f, 680.6f}, 10, "top.png", {8.4f, 1.8f}, {0.1f, 0}}, back, bar);
    ASSERT_EQ(bar->getParent(), back);
    EXPECT_TRUE(kit::barEmpty(bar));
    AudioLog::clear();
    kit::barComes(back, 0.5f, 1, {34.8f, 680.6f}, "panel_come.mp3");
    // barComes was given a 0.5 second wait and a one-second move. The extra frame takes the
    // sequence past the wait into the move, where the sound is played, and the second advanced
    // after that brings the bar to its place.
    advance(0.5);
    step();
    EXPECT_EQ(plays("panel_come.mp3"), 1) << "as the move starts";
    advance(1);
    EXPECT_EQ(back->getPosition(), (Vec2{34.8f, 680.6f}));
    // 300 steps of 0.4 add up to 120, so the bar has to stop at 100 by itself for the next check
    // to hold.
    for (int i = 0; i < 300; ++i) kit::addToBar(bar, 0.4f);
    EXPECT_EQ(bar->getPercentage(), 100.f);
    kit::barLeaves(back, bar, 1, {-100, 680.6f});
    // The move out takes one second, but the bar is emptied only between 1.4 and 1.5 seconds.
    // Emptying it sooner would show the player a full bar dropping to nothing.
    advance(1.4);
    EXPECT_EQ(bar->getPercentage(), 100.f) << "full until it is out of sight";
    advance(0.1);
    EXPECT_TRUE(kit::barEmpty(bar));
}

TEST_F(KitTest, OpacityWrapsAsTheGamesIntArithmeticDoes) {
    Sprite* hair = kit::addSpriteAt(screen_, "hair.png", {0, 0});
    hair->setOpacity(1);
    // Opacity is kept modulo 256: 1 - 2 is -1, which becomes 255, and then 255 + 3 is 258, which
    // becomes 2. Clamping would give 0 and 3 instead.
    kit::shiftOpacity(hair, -2);
    EXPECT_EQ(hair->getOpacity(), 255);
    kit::shiftOpacity(hair, 3);
    EXPECT_EQ(hair->getOpacity(), 2);
    EXPECT_EQ(OpacityState::Free - OpacityState::Picked, 1);
    EXPECT_EQ(ParkSpot, (Vec2{10000, 10000}));
}

struct OpenCase {
    const char* name;
    kit::TopBarLayout layout;
};

class OpenScreenTest : public KitTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenScreenTest, TheScreenNamesItselfDropsTheListenerAndLaysItsOwnBar) {
    const OpenCase c = GetParam();
    // Cleared so that the single entry expected below can come only from this open.
    Analytics::reset();
    coin_panal* bar = reinterpret_cast<coin_panal*>(screen_);  // a stale value the open must overwrite
    kit::openActivityScreen(screen_, c.name, bar, c.layout);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), screen_);
    EXPECT_EQ(bar->getLocalZOrder(), c.layout.z);
    EXPECT_EQ(bar->levelButton->getPosition(), c.layout.level);
    EXPECT_EQ(bar->moreGamesButton->getPosition(), c.layout.moreGames);
    EXPECT_EQ(bar->playButton->getPosition(), c.layout.play);
    EXPECT_EQ(bar->youtubeButton->getPosition(), c.layout.youtube);
    EXPECT_EQ(bar->nextButton->getPosition(), c.layout.next);
    ASSERT_EQ(Analytics::screens().size(), 1u);
    EXPECT_EQ(Analytics::screens()[0].screenName, c.name);
    EXPECT_EQ(Analytics::screens()[0].screenClass, c.name);
}

// The cases cover a layout left wholly at its defaults, one with its positions and z written out,
// and one that sets z alone and keeps the default positions.
INSTANTIATE_TEST_SUITE_P(Layouts, OpenScreenTest,
                         ::testing::Values(OpenCase{"BathViewScreen", {}},
                                           OpenCase{"PuppyMessyGardenViewScreen",
                                                    {{712, 970}, {609, 970}, {506, 970}, {406, 970}, {295, -9700}, 10}},
                                           OpenCase{"EatingViewScreen", {.z = 50}}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST_F(KitTest, TheTopBarCopiesAnswerOnlyAPointOutThere) {
    Sprite *level = nullptr, *more = nullptr, *play = nullptr;
    // The position given is that of the level copy. The other two follow at steps of 120 along x:
    // 63000, 63120, 63240.
    kit::addOffscreenTopBarRow(screen_, {63000, 940}, level, more, play);
    EXPECT_EQ(level->getPosition(), (Vec2{63000, 940}));
    EXPECT_EQ(more->getPosition(), (Vec2{63120, 940}));
    EXPECT_EQ(play->getPosition(), (Vec2{63240, 940}));
    AudioLog::clear();
    EXPECT_FALSE(kit::offscreenTopBarTouched({384, 512}, play, more, level));
    EXPECT_EQ(plays("button_touch.mp3"), 0);
    // False does not mean that nothing was hit: the level copy answers false as well, yet it
    // pushes a scene, which the count shows after a frame. Only the play copy is seen to answer
    // true.
    EXPECT_FALSE(kit::offscreenTopBarTouched(level->getPosition(), play, more, level));
    step();
    EXPECT_EQ(director()->getSceneCount(), 2u) << "the exit pop-up is pushed";
    EXPECT_TRUE(kit::offscreenTopBarTouched(play->getPosition(), play, more, level));
    // The log was cleared before the first touch, so a pauseAll anywhere in it comes from these
    // three calls.
    bool pausedAll = false;
    for (const AudioCall& c : AudioLog::entries()) pausedAll = pausedAll || c.operation == "pauseAll";
    EXPECT_TRUE(pausedAll);
}

}  // namespace
