// Touch dispatch: who is asked first, claims, swallowing, pauses and cancellation.
#include "engine/event_dispatcher.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Sends fingers through a running scene and checks who hears which phase, and in what order. The
// listeners built by listen share one list, calls, and add "name:phase" to it as each phase
// reaches them; onNode ties such a listener to a node, and joined turns the list into a string and
// empties it. A test sets up nodes and listeners, runs the scene, sends touches and compares the
// string. Tests that need more than phase names, such as positions or ids, set their own
// callbacks. Where a touch goes straight to the view, a step has to follow before the result is
// checked.
class TouchDispatchTest : public EngineTest {
protected:
    std::vector<std::string> calls;

    // A listener that records every phase it hears as "<name>:<phase>".
    EventListenerTouchOneByOne* listen(const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The callbacks run long after listen has returned, so name and claim are captured by
        // value; references to the parameters would dangle.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + ":began");
            // The returned value decides whether this listener claims the touch: after false it
            // hears no move, end or cancel of it.
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + ":cancelled"); };
        return l;
    }

    // By default a listener claims without swallowing, so it does not hide the touch from the
    // nodes behind it.
    void onNode(Node* n, const std::string& name, bool claim = true, bool swallow = false) {
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listen(name, claim, swallow), n);
    }

    // Emptying the list means that a check sees just the calls since the previous one. Call it
    // once per check, as a second call returns an empty string.
    std::string joined() {
        std::string out;
        for (auto& c : calls) out += (out.empty() ? "" : " ") + c;
        calls.clear();
        return out;
    }
};

// Describes the front listener alone; the one behind it claims and does not swallow in each case.
// The expected text fixes the order as well as the set of calls.
struct PriorityCase {
    const char* what;
    bool frontClaims, frontSwallows;
    const char* expected;
};

TEST_F(TouchDispatchTest, TheFrontMostListenerIsAskedFirstAndSwallowingStopsTheTouch) {
    const PriorityCase cases[] = {
        {"non-swallowing claim passes the touch on", true, false,
         "bar:began screen:began bar:ended screen:ended"},
        {"swallowing claim keeps it", true, true, "bar:began bar:ended"},
        {"a refusal passes it on even when swallowing", false, true, "bar:began screen:began screen:ended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A reset per case keeps listeners and scenes of the case before from adding calls to this
        // one. The view is set again before the scene runs.
        director()->resetForTests();
        director()->setOpenGLView(GLView::create("Fenwyth"));
        Scene* s = Scene::create();
        Layer* screen = Layer::create();
        Layer* bar = Layer::create();
        s->addChild(screen, 0);
        s->addChild(bar, 50);
        onNode(screen, "screen");
        onNode(bar, "bar", c.frontClaims, c.frontSwallows);
        runScene(s);
        // In the third case bar returns false, so its swallow flag has no effect: screen is asked
        // too, claims, and is the one to hear the end.
        tap(100, 100);
        EXPECT_EQ(joined(), c.expected);
    }
}

TEST_F(TouchDispatchTest, OrderFollowsDrawOrderWithFixedPrioritiesAround) {
    Scene* s = Scene::create();
    Layer* layer = Layer::create();
    Sprite* behind = Sprite::create("particle.png");
    Sprite* child = Sprite::create("button.png");
    Sprite* early = Sprite::create("over.png");
    s->addChild(layer);
    layer->addChild(early, 1);
    layer->addChild(child, 2);
    // A negative order draws this child beneath its own parent, so it is asked after layer, while
    // child with order 2 is asked before layer.
    layer->addChild(behind, -1);
    // The global order outranks the local one: early has local order 1 against child's 2, yet it
    // is asked first of the nodes.
    early->setGlobalZOrder(5);
    onNode(layer, "layer");
    onNode(child, "child");
    onNode(behind, "behind");
    onNode(early, "global");
    auto* d = director()->getEventDispatcher();
    // Registered as 1, -2, -1 to show that the number and not the order of registration decides.
    // Negative priorities come before the nodes, lowest first, and positive ones after them. These
    // three refuse the touch, so it passes on.
    d->addEventListenerWithFixedPriority(listen("fixed+1", false, false), 1);
    d->addEventListenerWithFixedPriority(listen("fixed-2", false, false), -2);
    d->addEventListenerWithFixedPriority(listen("fixed-1", false, false), -1);
    runScene(s);
    touchDown(10, 10);
    EXPECT_EQ(joined(),
              "fixed-2:began fixed-1:began global:began child:began layer:began behind:began fixed+1:began");
}

TEST_F(TouchDispatchTest, OnlyClaimersHearMovesAndEveryMoveIsDelivered) {
    Scene* s = Scene::create();
    Layer* refuser = Layer::create();
    Layer* claimer = Layer::create();
    s->addChild(claimer, 0);
    s->addChild(refuser, 1);
    onNode(refuser, "refuser", false);
    std::vector<Vec2> seen;
    auto* l = listen("claimer", true, false);
    // Replaces the recorder that listen installed, so moves go to seen and no "claimer:moved"
    // appears in the joined text.
    l->onTouchMoved = [&](Touch* t, Event* e) {
        EXPECT_EQ(e->getCurrentTarget(), claimer);
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getLocation());
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, claimer);
    runScene(s);
    touchDown(10, 20);
    view()->touchMoved(0, {30, 40});
    view()->touchMoved(0, {30, 40});  // zero length, still delivered
    // Both moves were sent before this one step, so seen also proves that they are not merged into
    // the last.
    step();
    touchUp(30, 40);
    EXPECT_EQ(joined(), "refuser:began claimer:began claimer:ended");
    // Two moves with two points each make four entries. The check stops the test on failure,
    // because the lines below would read past the end.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], Vec2(10, 20));
    EXPECT_EQ(seen[1], Vec2(30, 40));
    EXPECT_EQ(seen[2], Vec2(30, 40));
    EXPECT_EQ(seen[3], Vec2(30, 40));
}

TEST_F(TouchDispatchTest, TouchesAreDeliveredOneByOneWithTheirIds) {
    Scene* s = Scene::create();
    std::vector<int> ids;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) { ids.push_back(t->getId()); return true; };
    // The end is stored as the negated id, so one list shows phase and finger together. That needs
    // ids other than 0, since -0 equals 0.
    l->onTouchEnded = [&](Touch* t, Event*) { ids.push_back(-t->getId()); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, s);
    runScene(s);
    view()->touchBegan(1, {10, 10});
    view()->touchBegan(2, {50, 50});
    view()->touchEnded(1, {10, 10});
    view()->touchEnded(2, {50, 50});
    step();
    EXPECT_EQ(ids, (std::vector<int>{1, 2, -1, -2}));
}

TEST_F(TouchDispatchTest, ListenersOfNodesOutsideTheRunningSceneHearNothing) {
    Scene* s = Scene::create();
    Node* detached = Node::create();
    // No parent holds this node, so the test keeps its own reference across the frames that run,
    // and gives it back at the end.
    detached->retain();
    Node* hidden = Node::create();
    hidden->setVisible(false);
    s->addChild(hidden);
    onNode(detached, "detached");
    onNode(hidden, "hidden");
    runScene(s);
    tap(5, 5);
    EXPECT_EQ(joined(), "hidden:began hidden:ended") << "a hidden node's listener still hears";
    detached->release();
}

TEST_F(TouchDispatchTest, ListenersMayBeAddedAndRemovedDuringDispatch) {
    Scene* s = Scene::create();
    Layer* front = Layer::create();
    Layer* back = Layer::create();
    s->addChild(back, 0);
    s->addChild(front, 1);
    auto* d = director()->getEventDispatcher();
    auto* backListener = listen("back", true, false);
    auto* frontListener = listen("front", true, false);
    // Removes both listeners and adds a third in the middle of a dispatch. The callback still
    // reads its captures after removing its own listener, so that listener must outlive the call.
    frontListener->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("front:began");
        d->removeEventListener(backListener);
        d->removeEventListener(frontListener);
        d->addEventListenerWithSceneGraphPriority(listen("late", true, false), back);
        return true;
    };
    d->addEventListenerWithSceneGraphPriority(backListener, back);
    d->addEventListenerWithSceneGraphPriority(frontListener, front);
    runScene(s);
    tap(5, 5);
    // The back listener goes before its turn, the front one gets no end although it claimed, and
    // the late one does not hear the touch during which it was added.
    EXPECT_EQ(joined(), "front:began");
    tap(5, 5);
    EXPECT_EQ(joined(), "late:began late:ended");
}

TEST_F(TouchDispatchTest, ACoveredSceneHearsNothingUntilItIsUncovered) {
    Scene* under = Scene::create();
    onNode(under, "under");
    runScene(under);
    touchDown(5, 5);
    Scene* over = Scene::create();
    onNode(over, "over");
    director()->pushScene(over);
    // The pushed scene takes over in this step, not in the call to pushScene.
    step();
    EXPECT_EQ(joined(), "under:began under:cancelled") << "covering cancels the claimed touch";
    EXPECT_TRUE(under->isPaused());
    // This finger's touch was cancelled already, so its lifting adds nothing to the next check.
    touchUp(5, 5);
    tap(5, 5);
    EXPECT_EQ(joined(), "over:began over:ended");
    director()->popScene();
    step();
    EXPECT_FALSE(under->isPaused());
    tap(5, 5);
    EXPECT_EQ(joined(), "under:began under:ended");
}

TEST_F(TouchDispatchTest, ClaimedTouchesAreCancelledOnReplaceAndInTheBackground) {
    Scene* first = Scene::create();
    onNode(first, "first");
    runScene(first);
    touchDown(5, 5);
    director()->replaceScene(Scene::create());
    touchMove(6, 6);  // the old scene still hears until the end of the frame
    // The scenes have been swapped by now and the touch cancelled, so this release reaches neither
    // scene.
    touchUp(6, 6);
    EXPECT_EQ(joined(), "first:began first:moved first:cancelled");

    Scene* second = director()->getRunningScene();
    onNode(second, "second");
    touchDown(5, 5);
    director()->stopAnimation();
    // No step comes between stopAnimation and this check: the cancel has to arrive within the call
    // itself, as no later frame could deliver it.
    EXPECT_EQ(joined(), "second:began second:cancelled");
    const auto frames = director()->getFrameCount();
    step(10);
    EXPECT_EQ(director()->getFrameCount(), frames) << "no frame runs in the background";
    director()->startAnimation();
    touchUp(5, 5);
    EXPECT_EQ(joined(), "") << "the cancelled touch has no end";
}

TEST_F(TouchDispatchTest, DevicePixelsBecomeDesignUnitsWithYUp) {
    auto* v = GLView::createWithFrameSize("Fenwyth", {1080, 1920});
    director()->setOpenGLView(v);
    v->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    Scene* s = Scene::create();
    Vec2 at, inView;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        at = t->getLocation();
        inView = t->getLocationInView();
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, s);
    runScene(s);
    v->touchFromDevice(TouchPhase::Began, 0, {540, 480});
    step();
    // ExactFit scales each axis on its own. Across, 540 * 768 / 1080 = 384; down from the top, 480
    // * 1024 / 1920 = 256, which is the in-view y. Counted from the bottom, that is 1024 - 256 =
    // 768.
    EXPECT_FLOAT_EQ(at.x, 384);
    EXPECT_FLOAT_EQ(at.y, 768);
    EXPECT_FLOAT_EQ(inView.y, 256);
    EXPECT_EQ(director()->convertToGL(inView), at);
}

TEST_F(TouchDispatchTest, KeyboardListenersHearOnlyWhatTestsSend) {
    Scene* s = Scene::create();
    std::vector<KeyCode> released;
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](KeyCode key, Event*) { released.push_back(key); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, s);
    runScene(s);
    tap(5, 5);
    EXPECT_TRUE(released.empty());
    // The false marks a release, which is why onKeyReleased hears it. It runs inside the call, so
    // no step is needed.
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, false, s);
    EXPECT_EQ(released, std::vector<KeyCode>{KeyCode::Back});
}

}  // namespace
