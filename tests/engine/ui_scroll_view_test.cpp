// Scroll views under a finger and on the frame clock: container sizes and positions,
// percentages, glides, drags that cancel a button, bounce, and clipping of hits.
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "tests/engine/widget_stage.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using engine::ui::Button;
using engine::ui::ScrollDirection;
using engine::ui::ScrollEventType;
using engine::ui::ScrollView;
using engine::ui::TouchEventType;

namespace {

// Drags, taps and glides scroll views in a shown scene and checks the container's position, the
// events and what the buttons inside hear. makeList and makeStrip build a vertical and a
// horizontal view, addButton puts a recording button into one, and show places the view over a
// counting layer and runs the scene. Scroll events and button phases gather in two lists that
// tests count or compare whole. The vertical container stands at y -940 when its top shows and at
// 0 when its bottom does, and many of the expected numbers start from there.
class ScrollViewTest : public EngineTest {
protected:
    Layer* layer = nullptr;
    std::vector<ScrollEventType> events;
    std::vector<TouchEventType> buttonEvents;
    int layerTouches = 0;

    // The activity list's shape: centred on (378, 419), view 632 x 815, container 384 x 1755,
    // so the view covers x 62..694 and y 11.5..826.5 on the screen.
    ScrollView* makeList(bool bounce = true) {
        ScrollView* list = ScrollView::create();
        list->setDirection(ScrollDirection::Vertical);
        list->setPosition(378, 419);
        list->setAnchorPoint({0.5f, 0.5f});
        list->setContentSize({632, 815});
        // The width asked for is less than the view's and is raised to 632, so the list scrolls on
        // its height alone, over 1755 - 815 = 940 units.
        list->setInnerContainerSize({384, 1755});
        list->setBounceEnabled(bounce);
        list->setScrollBarEnabled(false);
        // Attached after the sizes are set, so the placement they cause is not in events. Tests
        // that count container moves rely on this.
        list->addEventListener([this](Ref*, ScrollEventType e) { events.push_back(e); });
        return list;
    }

    // The icon strip's shape: centred on (384, 120), view 768 x 250, container 2500 x 220.
    ScrollView* makeStrip() {
        ScrollView* strip = ScrollView::create();
        strip->setDirection(ScrollDirection::Horizontal);
        strip->setPosition(384, 120);
        strip->setAnchorPoint({0.5f, 0.5f});
        strip->setContentSize({768, 250});
        strip->setInnerContainerSize({2500, 220});
        strip->setBounceEnabled(true);
        strip->addEventListener([this](Ref*, ScrollEventType e) { events.push_back(e); });
        return strip;
    }

    // The position is in the container's space, not on the screen, because the view hands its
    // children to the container.
    Button* addButton(ScrollView* view, Vec2 at) {
        Button* b = Button::create("test_icon.png");  // 100 x 100
        b->setPosition(at.x, at.y);
        b->addTouchEventListener([this](Ref*, TouchEventType t) { buttonEvents.push_back(t); });
        view->addChild(b);
        return b;
    }

    void show(ScrollView* view) {
        Scene* s = Scene::create();
        layer = countingLayer(layerTouches);
        s->addChild(layer);
        layer->addChild(view);
        runScene(s);
    }

    // The library counts in a signed type; the result is never negative, so the change to an
    // unsigned one loses nothing.
    std::size_t count(ScrollEventType e) const { return std::count(events.begin(), events.end(), e); }
};

TEST_F(ScrollViewTest, TheContainerIsRaisedToTheViewAndOpensOnItsTopLeft) {
    struct Case {
        Size view, inner, expected;
    };
    const Case cases[] = {
        {{632, 815}, {384, 1755}, {632, 1755}},
        {{768, 250}, {2500, 220}, {2500, 250}},
        {{553, 264}, {1105, 84}, {1105, 264}},
        {{632, 845}, {700, 900}, {700, 900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inner.width << " x " << c.inner.height);
        ScrollView* v = ScrollView::create();
        v->setContentSize(c.view);
        v->setInnerContainerSize(c.inner);
        // Each side is the larger of the view's and the one asked for: a height of 84 in a view
        // 264 high becomes 264, while 700 x 900 stays as it is.
        EXPECT_EQ(v->getInnerContainerSize(), c.expected);
        // Lines the container's top up with the view's: 815 - 1755 = -940 for the first case, 845
        // - 900 = -55 for the last.
        EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0.f, c.view.height - c.expected.height));
        // In the second and third cases the heights are equal and there is nothing to scroll, so
        // the percentage must be 0 and not the result of dividing by zero.
        EXPECT_FLOAT_EQ(v->getScrolledPercentVertical(), 0.f);
    }
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainer) {
    ScrollView* list = makeList();
    Button* b = addButton(list, {192, 1600});
    EXPECT_EQ(b->getParent(), list->getInnerContainer());
    EXPECT_EQ(list->getChildrenCount(), 1u);
    Node* tagged = Node::create();
    // The form with order and tag must reach the container as well, so the tag is looked up there.
    list->addChild(tagged, 3, 42);
    EXPECT_EQ(list->getInnerContainer()->getChildByTag(42), tagged);
}

TEST_F(ScrollViewTest, ScrolledPercentagesForContainerPositions) {
    struct Case {
        bool vertical;
        float position;
        float percent;
    };
    // The list scrolls over 940 units (1755 - 815), the strip over 1732 (2500 - 768).
    const Case cases[] = {
        {true, -940, 0},   {true, 0, 100},   {true, -470, 50},  {true, -705, 25},
        {true, 47, 105},   {true, -987, -5}, {false, 0, 0},     {false, -1732, 100},
        {false, -433, 25}, {false, 86.6f, -5}, {false, -1818.6f, 105},
    };
    // Neither view is put in a scene: positions and percentages hold without a frame being run.
    ScrollView* list = makeList();
    ScrollView* strip = makeStrip();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ") << c.position);
        if (c.vertical) {
            // Vertical percentages count from the top, so -705 gives (940 - 705) / 940 = 25 %. A
            // position past an end is kept, not clamped: 47 gives 987 / 940 = 105 %.
            list->setInnerContainerPosition({0, c.position});
            EXPECT_NEAR(list->getScrolledPercentVertical(), c.percent, 1e-3);
        } else {
            // Horizontal percentages count from the left end at 0: -433 gives 433 / 1732 = 25 %,
            // and 86.6 to the right of it gives -5 %.
            strip->setInnerContainerPosition({c.position, 0});
            EXPECT_NEAR(strip->getScrolledPercentHorizontal(), c.percent, 1e-3);
        }
    }
}

TEST_F(ScrollViewTest, OpensAtTheBottomAndGlidesToTheTopOnItsFrame) {
    ScrollView* list = makeList();
    // A container y of 0 puts its bottom at the view's bottom, which is 100 %.
    list->setInnerContainerPosition({0, 0});
    list->runAction(Sequence::create(DelayTime::create(0.3f),
                                     CallFunc::create([list] { list->scrollToTop(1.f, false); })));
    show(list);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100.f);

    step(18);  // the delay ends and the glide is asked
    EXPECT_TRUE(list->isAutoScrolling());
    // The glide was asked for in the frame just run, and its first movement comes with the next
    // one.
    EXPECT_EQ(list->getInnerContainerPosition().y, 0.f);
    step(30);
    // Half of the glide's 60 frames cover half of the 940 units.
    EXPECT_NEAR(list->getInnerContainerPosition().y, -470.f, 1e-3);
    step(29);
    // One frame short of the end, neither the position nor the end event may be there yet.
    EXPECT_GT(list->getInnerContainerPosition().y, -940.f);
    EXPECT_EQ(count(ScrollEventType::AutoscrollEnded), 0u);
    step();  // 1.3 s after the build
    EXPECT_EQ(list->getInnerContainerPosition().y, -940.f);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_EQ(count(ScrollEventType::ScrollToTop), 1u);
    EXPECT_EQ(count(ScrollEventType::AutoscrollEnded), 1u);
    // One event for each of the 60 glide frames, the last included.
    EXPECT_EQ(count(ScrollEventType::Scrolling), 60u);
    EXPECT_EQ(count(ScrollEventType::ContainerMoved), 61u);  // the opening placement too
    // The end of the glide is reported after the arrival at the top, so a listener hears it last.
    EXPECT_EQ(events.back(), ScrollEventType::AutoscrollEnded);

    step(30);
    EXPECT_EQ(list->getInnerContainerPosition().y, -940.f);
    // A finished glide stops reporting; another half second adds no event.
    EXPECT_EQ(count(ScrollEventType::Scrolling), 60u);
}

TEST_F(ScrollViewTest, JumpsToTheRightEndAtOnceAndGlidesBackLeft) {
    ScrollView* strip = makeStrip();
    show(strip);
    strip->jumpToRight();
    // No step has run since the jump, so the new position must be in place when the call returns.
    EXPECT_EQ(strip->getInnerContainerPosition(), Vec2(-1732.f, 0.f));
    EXPECT_FLOAT_EQ(strip->getScrolledPercentHorizontal(), 100.f);

    strip->scrollToLeft(2.f, false);
    advance(1.0);
    // One of the two seconds has passed: -1732 + 866 = -866.
    EXPECT_NEAR(strip->getInnerContainerPosition().x, -866.f, 1e-3);
    // A jump while gliding ends the glide there.
    strip->jumpToRight();
    EXPECT_FALSE(strip->isAutoScrolling());
    // Longer than the second the glide had left, so a glide still running would have carried the
    // strip to the left end by now.
    advance(1.5);
    EXPECT_EQ(strip->getInnerContainerPosition().x, -1732.f);
    // The interrupted glide reports its end once; the first jump, with no glide under way, reports
    // none.
    EXPECT_EQ(count(ScrollEventType::AutoscrollEnded), 1u);
}

TEST_F(ScrollViewTest, APencilStopsTheGlideOnItsBegan) {
    ScrollView* strip = makeStrip();
    Button* pencil = addButton(strip, {1700, 125});
    pencil->addTouchEventListener([strip](Ref*, TouchEventType t) {
        if (t == TouchEventType::Began) strip->stopAutoScroll();
    });
    show(strip);
    strip->jumpToRight();
    strip->scrollToLeft(2.f, false);
    advance(0.5);
    // A quarter of the two seconds has passed, so this is about -1732 + 433 = -1299, and the
    // pencil shows near screen x 1700 - 1299 = 401.
    const float x = strip->getInnerContainerPosition().x;
    // The pencil sits at 1700 in the container; find it on the screen.
    const Vec2 at = pencil->convertToWorldSpaceAR({0, 0});
    ASSERT_TRUE(pencil->hitTest(at));
    touchDown(at.x, at.y);
    EXPECT_FALSE(strip->isAutoScrolling());
    // The finger rests for half a second, in which a glide still running would have moved the
    // strip.
    step(30);
    touchUp(at.x, at.y);
    EXPECT_EQ(strip->getInnerContainerPosition().x, x);
}

TEST_F(ScrollViewTest, ADragOfMoreThanTenUnitsCancelsTheButtonUnderTheFinger) {
    ScrollView* list = makeList();
    // At x 192, y 1600 in the container: on the screen (254, 1600 - 940 + 11.5) = (254, 671.5).
    Button* icon = addButton(list, {192, 1600});
    show(list);
    const float y0 = list->getInnerContainerPosition().y;

    touchDown(254, 671.5f);
    touchMove(254, 661.5f);  // exactly 10: not yet a scroll
    EXPECT_EQ(list->getInnerContainerPosition().y, y0);
    EXPECT_TRUE(icon->isHighlighted());
    touchMove(254, 660.f);  // 11.5 down, past the top end: half of it shows while held
    // The container would follow the finger by 11.5, but it is already at its top end, so it goes
    // half as far, 5.75.
    EXPECT_EQ(list->getInnerContainerPosition().y, y0 - 5.75f);
    touchMove(254, 771.5f);  // drag up by 100 from the touch-down point
    // Measured from the touch-down point: 771.5 - 671.5 = 100. Adding up from the overshot
    // position would give another result.
    EXPECT_EQ(list->getInnerContainerPosition().y, y0 + 100.f);
    touchUp(254, 771.5f);

    const std::vector<TouchEventType> expected = {TouchEventType::Began, TouchEventType::Moved,
                                                  TouchEventType::Cancelled};
    // The move of exactly 10 still goes to the button; the next one starts the scroll and cancels
    // it, and the third is not reported to it.
    EXPECT_EQ(buttonEvents, expected);
    EXPECT_EQ(count(ScrollEventType::ScrollingBegan), 1u);
    EXPECT_EQ(count(ScrollEventType::ScrollingEnded), 1u);
    EXPECT_EQ(layerTouches, 0);

    // No inertia after the release.
    step(60);
    EXPECT_EQ(list->getInnerContainerPosition().y, y0 + 100.f);
}

TEST_F(ScrollViewTest, AWiggleOfTenUnitsStillTapsTheButton) {
    ScrollView* list = makeList();
    addButton(list, {192, 1600});
    show(list);
    touchDown(254, 671.5f);
    touchMove(254, 681.5f);
    // This lies 20 below the previous point but just 10 from the touch-down on either axis, so the
    // distance travelled in total does not count.
    touchMove(264, 661.5f);
    touchUp(254, 671.5f);
    const std::vector<TouchEventType> expected = {TouchEventType::Began, TouchEventType::Moved,
                                                  TouchEventType::Moved, TouchEventType::Ended};
    EXPECT_EQ(buttonEvents, expected);
    EXPECT_EQ(list->getInnerContainerPosition().y, -940.f);
    EXPECT_EQ(count(ScrollEventType::ScrollingBegan), 0u);
}

TEST_F(ScrollViewTest, ChildrenAreHitOnlyInsideTheView) {
    ScrollView* list = makeList();
    // The container's top-left shows: y 0 of the container lies at 11.5 - 940 on the screen.
    Button* below = addButton(list, {192, 800});   // screen y -128.5: under the view
    Button* edge = addButton(list, {192, 960});    // screen y -18.5 .. 81.5, across the view's bottom
    show(list);
    struct Case {
        const char* what;
        Vec2 at;
        bool layerHears;
        std::size_t edgeEvents;
    };
    // The view's bottom is at 11.5 and the button across it reaches down to -18.5, so y 1.5 is on
    // the button but outside the view. The x of 254 is 62 + 192.
    const Case cases[] = {
        {"the part of a button below the view", {254, 1.5f}, true, 0},
        {"the part inside", {254, 30}, false, 2},
        {"a button wholly outside", {254, -128.5f}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        buttonEvents.clear();
        layerTouches = 0;
        tap(c.at.x, c.at.y);
        EXPECT_EQ(layerTouches, c.layerHears ? 1 : 0);
        // Both buttons record into the same list, so a 0 clears the one below as well; 2 is a
        // began and an ended.
        EXPECT_EQ(buttonEvents.size(), c.edgeEvents);
    }
    // The clipping is part of hitTest itself, not just of the way touches are delivered.
    EXPECT_FALSE(below->hitTest({254, -128.5f}));
    EXPECT_TRUE(edge->hitTest({254, 30}));

    // Scrolled into the view it is hit.
    list->setInnerContainerPosition({0, 0});
    // With the container at 0 the button's centre is at 800 + 11.5 = 811.5, under the view's top
    // at 826.5.
    EXPECT_TRUE(below->hitTest({254, 811.5f}));
}

TEST_F(ScrollViewTest, BounceOvershootsWhileHeldAndSpringsBackOnRelease) {
    struct Case {
        const char* what;
        bool bounce;
        float dragTo;  // finger y after coming down at 400: 100 down, past the top end
        float heldAt;  // container y while held
    };
    const Case cases[] = {
        {"bounce on: half the finger's travel past the end", true, 300, -990},
        {"bounce off: clamped at the end", false, 300, -940},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restartDirector();
        // Restarting the director does not touch this list, and the bounce count below must cover
        // one case.
        events.clear();
        ScrollView* list = makeList(c.bounce);
        show(list);
        touchDown(400, 400);
        // Goes up first, so the scroll is under way before the finger turns and passes the end.
        touchMove(400, 450);
        touchMove(400, c.dragTo);
        // The finger ends 100 below where it came down. With bounce half of that shows, -940 - 50
        // = -990; without, the container stays at -940.
        EXPECT_EQ(list->getInnerContainerPosition().y, c.heldAt);
        if (c.bounce) {
            EXPECT_LT(list->getScrolledPercentVertical(), 0.f);
        }
        touchUp(400, c.dragTo);  // the spring back takes 0.2 s from this frame on
        // 0.2 s are 12 frames. The release ran the first and these ten bring it to 11, so the
        // container is still short of the end.
        step(10);
        if (c.bounce) {
            EXPECT_LT(list->getInnerContainerPosition().y, -940.f);
        }
        step();
        EXPECT_EQ(list->getInnerContainerPosition().y, -940.f);
        // Without bounce the container never left its end, so there is nothing to spring back from
        // and no event.
        EXPECT_EQ(count(ScrollEventType::BounceTop), c.bounce ? 1u : 0u);
        EXPECT_FALSE(list->isAutoScrolling());
    }
}

TEST_F(ScrollViewTest, ARemovedButtonDoesNotLeaveTheListHeld) {
    ScrollView* list = makeList(false);
    Button* icon = addButton(list, {192, 1600});
    show(list);
    touchDown(254, 671.5f);
    // The button goes while the finger is still on it, so the release that follows has no button
    // to reach. The list must not go on waiting for that touch.
    icon->removeFromParent();
    touchUp(254, 671.5f);
    drag({400, 400}, {400, 300}, 5);
    EXPECT_EQ(list->getInnerContainerPosition().y, -940.f);  // the top end stays in view
    drag({400, 300}, {400, 400}, 5);
    // The full 100 units upward: had the list still counted the first finger as down, this drag
    // would not have moved it so.
    EXPECT_EQ(list->getInnerContainerPosition().y, -840.f);
}

}  // namespace
