// The scene stack, the fade, releasing replaced scenes, and the fixed order inside a frame.
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/action_manager.h"
#include "engine/event_dispatcher.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/progress_timer.h"
#include "engine/scheduler.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/tasks.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "tests/engine/widget_stage.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class DirectorTest : public EngineTest {};

// A scene that reports its own end.
class Watched : public Scene {
public:
    // The flag belongs to the caller and must outlive the scene, which writes to it when
    // destroyed. The scene itself is autoreleased, so it dies at the next drain unless something
    // has taken hold of it.
    static Watched* create(bool* gone) {
        auto* s = createAutoreleased<Watched>();
        s->gone_ = gone;
        return s;
    }
    // Runs when the last reference goes, so the flag proves the scene was freed and not merely
    // taken off the stack.
    ~Watched() override {
        if (gone_) *gone_ = true;
    }

private:
    bool* gone_ = nullptr;
};

// Replace, push and pop only note the wish; the scene stays current until the step has run. Code
// after such a call still sees the old scene.
TEST_F(DirectorTest, SceneChangesTakeEffectAtTheEndOfTheFrame) {
    Scene* a = Scene::create();
    runScene(a);
    EXPECT_EQ(scene(), a);
    EXPECT_TRUE(a->isRunning());

    Scene* b = Scene::create();
    director()->replaceScene(b);
    EXPECT_EQ(scene(), a);
    step();
    EXPECT_EQ(scene(), b);

    Scene* c = Scene::create();
    director()->pushScene(c);
    EXPECT_EQ(scene(), b);
    step();
    EXPECT_EQ(scene(), c);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_TRUE(b->isPaused());
    EXPECT_TRUE(b->isRunning()) << "a covered scene stays on the stack";

    director()->popScene();
    EXPECT_EQ(scene(), c);
    step();
    EXPECT_EQ(scene(), b);
    EXPECT_FALSE(b->isPaused());
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

// The timer ticks once a frame and the move makes one unit a frame, so both count the frames the
// covered scene really ran.
TEST_F(DirectorTest, ACoveredSceneFreezesItsTimersAndActionsAndResumesOnPop) {
    Scene* under = Scene::create();
    Node* n = Node::create();
    under->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(MoveBy::create(1.f, {60, 0}));
    runScene(under);
    step(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);

    director()->pushScene(Scene::create());
    // Of these 30 frames the first still runs the lower scene, as the push is made at its end. The
    // other 29 add nothing, so both counts go from 10 to 11.
    step(30);
    EXPECT_EQ(ticks, 11) << "the frame of the push still runs the scene beneath";
    EXPECT_FLOAT_EQ(n->getPositionX(), 11);
    EXPECT_TRUE(n->isPausedInTree());
    // The action is kept, merely frozen, which is why the move can go on from 11 after the pop.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    director()->popScene();
    // The first of the five frames makes the pop, so four are left for the lower scene: 11 + 4 =
    // 15.
    step(5);
    EXPECT_FALSE(n->isPausedInTree());
    EXPECT_EQ(ticks, 15) << "the frame of the pop itself still belongs to the cover";
    EXPECT_FLOAT_EQ(n->getPositionX(), 15);
}

// A node knows its scene from when it entered it: moved to the scene on top it runs on, and
// cut loose from a destroyed parent it hangs under no scene, paused by none.
TEST_F(DirectorTest, ANodeIsPausedByTheSceneItHangsUnderNow) {
    Scene* under = Scene::create();
    Node* n = Node::create();
    under->addChild(n);
    runScene(under);
    Scene* top = Scene::create();
    director()->pushScene(top);
    step(1);
    ASSERT_TRUE(n->isPausedInTree());

    // The pool was drained by the step, so the parent holds the last reference. Without this one,
    // removing the node would destroy it before it could be added to the other scene.
    RefPtr<Node> held(n);
    n->removeFromParent();
    top->addChild(n);
    EXPECT_FALSE(n->isPausedInTree()) << "moved onto the running scene";

    // A paused scene destroyed under a node still running (as a test's teardown can) leaves the
    // node under no scene, not pointing at the freed one.
    RefPtr<Scene> gone(Scene::create());
    RefPtr<Node> child(Node::create());
    gone->addChild(child.get());
    gone->setPaused(true);
    // Entered by hand, never through the director, so no scene change will make the child leave
    // it.
    gone->onEnter();
    ASSERT_TRUE(child->isPausedInTree());
    step(1);  // the pool lets go of both
    // Drops the last reference to the scene while the child is held on its own. The child was
    // never told to exit, so it still counts as running, but its link to the paused scene must be
    // gone.
    gone = RefPtr<Scene>();
    EXPECT_TRUE(child->isRunning());
    EXPECT_FALSE(child->isPausedInTree());
}

// With nothing beneath it, the pop ends the whole run: the callback fires once, the scene is freed
// and no scene is current.
TEST_F(DirectorTest, PoppingTheOnlySceneEndsTheRun) {
    bool gone = false;
    int ended = 0;
    director()->setEndCallback([&] { ++ended; });
    runScene(Watched::create(&gone));
    director()->popScene();
    step();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene(), nullptr);
    const auto frames = director()->getFrameCount();
    // Further calls of the loop do nothing after the end, so the frame count stands still.
    step(3);
    EXPECT_EQ(director()->getFrameCount(), frames);
}

// There is room for one pending change, and a later call takes the place of an earlier one. The
// scene of the dropped call was never shown and must be freed too.
TEST_F(DirectorTest, TwoChangesInOneFrameMakeTheLastAndReleaseTheOther) {
    runScene(Scene::create());
    bool firstGone = false, secondGone = false;
    director()->replaceScene(Watched::create(&firstGone));
    director()->pushScene(Watched::create(&secondGone));
    step();
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    // The push went on top of the first scene. Had the replace been made as well, the count would
    // be the same, which is why the flags are checked.
    EXPECT_EQ(director()->getSceneCount(), 2u);

    director()->replaceScene(Scene::create());
    director()->popScene();
    step();
    EXPECT_TRUE(secondGone) << "the pop was made, not the replace";
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

// Builds a stack of three, one push per frame because a second push in the same frame would
// displace the first. Covered scenes must be freed as well as the visible one.
TEST_F(DirectorTest, ReplaceAllLeavesOneSceneAndReleasesTheOld) {
    bool g1 = false, g2 = false, g3 = false;
    runScene(Watched::create(&g1));
    director()->pushScene(Watched::create(&g2));
    step();
    director()->pushScene(Watched::create(&g3));
    step();
    ASSERT_EQ(director()->getSceneCount(), 3u);
    Scene* menu = Scene::create();
    director()->replaceAllScenes(menu);
    step();
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(scene(), menu);
    EXPECT_FALSE(menu->isPaused());
    EXPECT_TRUE(g1 && g2 && g3);
}

TEST_F(DirectorTest, AReplacedSceneIsReleasedWhole) {
    runScene(Scene::create());
    // Lets the pool drain, so the count taken next holds only objects that something owns.
    step();
    const auto before = Ref::liveCount();
    Scene* s = Scene::create();
    for (int i = 0; i < 50; ++i) {
        Sprite* sp = Sprite::create("piece.png");
        // Never ends by itself, so the sprite's action is still held when the scene leaves and
        // only the cleanup can free it.
        sp->runAction(RepeatForever::create(MoveBy::create(1.f, {1, 0})));
        s->addChild(sp);
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(),
                                                                                sp);
    }
    director()->replaceScene(s);
    step();
    // Makes sure the sprites and their actions are really alive; otherwise the comparison below
    // could pass without testing anything.
    EXPECT_GT(Ref::liveCount(), before + 50);
    Scene* next = Scene::create();
    director()->replaceScene(next);
    step();
    // Left over: the new scene in place of the first one, and the texture cached for "piece.png".
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 0u);
}

// A screen as the game builds one: nested layers, widgets, a skeleton, a bar, and callbacks
// that hold their own node, so only the scene's cleanup can break the cycles.
Scene* busyScreen() {
    Scene* s = Scene::create();
    Layer* layer = Layer::create();
    s->addChild(layer);
    for (int i = 0; i < 20; ++i) {
        Sprite* sp = Sprite::create("piece.png");
        sp->addChild(Sprite::create("piece_shadow.png"), -1);
        // This counted reference goes into the action, the timer and the listener, which live as
        // long as the node does. Unless cleanup drops all three, the sprite keeps itself alive.
        RefPtr<Node> self(sp);
        sp->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {1, 0}), CallFunc::create([self] { self->setVisible(true); }))));
        sp->schedule([self](float) { self->setOpacity(200); }, "blink", 0.1f);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [self](Touch*, Event*) { return self->isVisible(); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, sp);
        layer->addChild(sp);
    }
    ui::Button* button = ui::Button::create("test_button.png", "test_button_down.png", "");
    // Captures a plain pointer: the button stores this callback itself, so a counted reference
    // isn't needed for it to stay valid.
    button->addTouchEventListener([button](Ref*, ui::TouchEventType) { button->setVisible(true); });
    layer->addChild(button);
    ui::ScrollView* list = ui::ScrollView::create();
    list->setContentSize({300, 300});
    list->setInnerContainerSize({300, 900});
    list->addChild(ui::Button::create("test_icon.png"));
    list->addEventListener([list](Ref*, ui::ScrollEventType) { list->setVisible(true); });
    layer->addChild(list);
    layer->addChild(Label::createWithTTF("Loading... 0 %", "arial.ttf", 30));
    SkeletonAnimation* dog = SkeletonAnimation::createWithJsonFile("Pig_Dirt.json", "Pig_Dirt.atlas");
    dog->setAnimation(0, "Normal", true);
    layer->addChild(dog);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("test_bar.png"));
    // Five seconds are 300 frames, more than the 151 of the longest case below, so the bar is
    // still filling when the scene leaves.
    bar->runAction(ProgressTo::create(5.f, 100));
    layer->addChild(bar);
    return s;
}

// Puts the busy screen over a plain scene, runs it for half a second and takes it away in four
// ways. The live object count has to come back to what it was, whichever way is used.
TEST_F(DirectorTest, AReplacedSceneIsReleasedWholeHoweverItLeaves) {
    struct Case {
        const char* how;
        std::function<void(Director*, Scene* next)> leave;
        // One frame makes the change itself. The fade needs 120 more for its two seconds, and
        // frees the old scene only when they are over.
        int framesAfter;
        int belowScenesLeft;  // of the one scene under the busy one
    };
    const Case cases[] = {
        {"replaced", [](Director* d, Scene* next) { d->replaceScene(next); }, 1, 1},
        {"faded out", [](Director* d, Scene* next) { d->replaceScene(TransitionFade::create(2.f, next)); }, 121, 1},
        {"replaced with the stack", [](Director* d, Scene* next) { d->replaceAllScenes(next); }, 1, 0},
        {"popped", [](Director* d, Scene*) { d->popScene(); }, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Starts each case from an empty director, so leftovers of one way of leaving aren't
        // counted in the next.
        restartDirector();
        runScene(Scene::create());
        step();
        // Held here in all cases, even the pop that doesn't use it, so it is part of the count
        // before and after.
        RefPtr<Scene> next(Scene::create());
        // Pictures stay cached by name after the scene goes; load them before counting.
        for (const char* picture : {"piece.png", "piece_shadow.png", "test_button.png", "test_button_down.png",
                                    "test_icon.png", "test_bar.png"})
            TextureCache::getInstance()->addImage(picture);
        const auto before = Ref::liveCount();

        director()->pushScene(busyScreen());
        step(30);
        ASSERT_GT(Ref::liveCount(), before + 60);
        c.leave(director(), next.get());
        step(c.framesAfter);
        EXPECT_FALSE(director()->isInTransition());
        // The count before includes the scene beneath. It is gone after replacing the whole stack,
        // giving one less; in the other cases the term is -1 + 1 and the count is unchanged.
        EXPECT_EQ(Ref::liveCount(), before - 1 + c.belowScenesLeft);
        // The object count alone would miss an entry left behind in these lists, so they have to
        // be empty too.
        EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
        EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 0u);
    }
}

TEST_F(DirectorTest, TheFadeRunsTheIncomingSceneAtOnceAndFreezesTheOutgoing) {
    bool oldGone = false;
    Scene* old = Watched::create(&oldGone);
    std::vector<std::string> calls;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { calls.push_back("old"); return true; };
    l->onTouchCancelled = [&](Touch*, Event*) { calls.push_back("old cancelled"); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, old);
    runScene(old);
    // The finger stays down, so the old scene owns a touch when the fade begins. The change must
    // cancel it, or the scene would wait for an end that never comes.
    touchDown(5, 5);

    Scene* next = Scene::create();
    auto* nl = EventListenerTouchOneByOne::create();
    nl->onTouchBegan = [&](Touch*, Event*) { calls.push_back("new"); return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(nl, next);
    int ticks = 0;
    director()->getScheduler()->schedule([&](float) { ++ticks; }, next, "tick", 0, kRepeatForever, 0);
    director()->replaceScene(TransitionFade::create(2.f, next));
    step();
    EXPECT_EQ(scene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(director()->getFadingOutScene(), old);
    EXPECT_TRUE(old->isPaused());
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "old cancelled"}));

    step(60);
    EXPECT_FLOAT_EQ(director()->getTransitionProgress(), 0.5f);
    // The frame that made the change ran none of the new scene's timers, because it entered at the
    // end of that frame. So 61 frames give 60 ticks.
    EXPECT_EQ(ticks, 60) << "the incoming scene's timers run from the start of the fade";
    tap(5, 5);
    EXPECT_EQ(calls.size(), 2u) << "no touch during the fade";
    // The fade lasts 120 frames: 60 before the tap, two taken by the tap, these 57 and the single
    // step below. Up to the last of them the old scene must stay alive to be drawn.
    step(57);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_FALSE(oldGone);
    step();
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_TRUE(oldGone) << "released when the two seconds are over";
    tap(5, 5);
    EXPECT_EQ(calls.back(), "new");
}

// The move takes ten seconds and the timer repeats, so neither would stop by itself during the
// two-second fade; standing still proves the freeze.
TEST_F(DirectorTest, TheOutgoingSceneOfAFadeRunsNoTimerNorActionWhileItShows) {
    Scene* old = Scene::create();
    Node* n = Node::create();
    old->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(MoveBy::create(10.f, {600, 0}));
    runScene(old);
    step(10);
    director()->replaceScene(TransitionFade::create(2.f, Scene::create()));
    step();
    const int ticksAtFade = ticks;
    const float xAtFade = n->getPositionX();
    // Ten frames before the call and the one in which the change is made.
    EXPECT_EQ(ticksAtFade, 11) << "the frame of the change still runs it";
    step(60);
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_EQ(director()->getFadingOutScene(), old);
    EXPECT_EQ(ticks, ticksAtFade);
    EXPECT_EQ(n->getPositionX(), xAtFade);
}

// Puts one marker into each stage of a frame, registered in a different order from the one
// expected, so the list can only come from the loop itself.
TEST_F(DirectorTest, OneFrameRunsItsStepsInTheFixedOrder) {
    std::vector<std::string> order;
    Scene* s = Scene::create();
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        order.push_back("touch");
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, s);
    runScene(s);
    step();

    // A node that says when the pool lets it go.
    struct Leaving : Node {
        std::vector<std::string>* log = nullptr;
        ~Leaving() override { log->push_back("drain"); }
    };
    // Held by the pool alone, so its destructor marks the drain. It is made after the first step,
    // whose drain would otherwise have freed it too early.
    auto* leaving = createAutoreleased<Leaving>();
    leaving->log = &order;

    struct Entering : Scene {
        std::vector<std::string>* log = nullptr;
        void onEnter() override {
            // The base class enters first, so the marker is written when the new scene has really
            // been entered.
            Scene::onEnter();
            log->push_back("scene change");
        }
    };
    auto* next = createAutoreleased<Entering>();
    next->log = &order;

    director()->getActionManager()->addAction(CallFunc::create([&] { order.push_back("action"); }), s);
    director()->getScheduler()->scheduleOnce(
        [&](float) {
            order.push_back("timer");
            // Asked for from inside the timer, yet logged as a later step: the change waits until
            // all timers of the frame are done.
            director()->replaceScene(next);
        },
        s, "once", 0);
    director()->addFrameEndHook([&] { order.push_back("hook"); });
    TaskQueue::instance().post([&] { order.push_back("task"); });
    view()->touchBegan(0, {1, 1});
    step();
    // A task posted before the frame comes ahead of touches, so what it changes is seen by
    // everything after it. The drain follows the scene change, so objects let go by the change can
    // be freed in the same frame, and the hooks see the result.
    EXPECT_EQ(order, (std::vector<std::string>{"task", "touch", "action", "timer", "scene change", "drain", "hook"}));
    EXPECT_EQ(director()->getFrameCount(), 2u);
    EXPECT_DOUBLE_EQ(director()->getTotalTime(), 2.0 / 60.0);
}

// Leaves something in every store first: two scenes, a task that hasn't run, a cached texture and
// a frame hook.
TEST_F(DirectorTest, ResetForTestsEmptiesEveryStore) {
    runScene(Scene::create());
    director()->pushScene(Scene::create());
    step();
    TaskQueue::instance().post([] {});
    Sprite::create("x.png");
    // Fails the test if it is ever called. The loop run after the reset would call it, so the hook
    // list must have been emptied.
    director()->addFrameEndHook([] { FAIL() << "hook survived the reset"; });
    director()->resetForTests();
    EXPECT_EQ(director()->getSceneCount(), 0u);
    EXPECT_EQ(director()->getFrameCount(), 0u);
    EXPECT_EQ(TaskQueue::instance().pending(), 0u);
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 0u);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
    // After a reset the same director has to be usable again: it takes a scene, runs a frame and
    // still has its window size.
    director()->runWithScene(Scene::create());
    director()->mainLoop();
    EXPECT_EQ(director()->getWinSize(), Size(768, 1024));
}

}  // namespace
