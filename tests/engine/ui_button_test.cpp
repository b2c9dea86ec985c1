// Buttons under a finger: which phases they report, which touches they take from the nodes
// behind, and where they cannot be hit at all.
#include "engine/ui_button.h"
#include "tests/engine/widget_stage.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;
using engine::ui::Button;
using engine::ui::TouchEventType;

namespace {

// Puts one button over a layer that counts the touches it hears, moves fingers about, and checks
// what the button reports and what gets past it. phaseName and record turn the reported phases
// into words in heard, so a sequence reads "began moved ended". build makes the stage, the layer
// and the button and runs the scene; a test then alters the button and sends its touches. heard
// and layerTouches go on adding up until they are cleared, so some checks cover several taps.
const char* phaseName(TouchEventType t) {
    switch (t) {
        case TouchEventType::Began: return "began";
        case TouchEventType::Moved: return "moved";
        case TouchEventType::Ended: return "ended";
        case TouchEventType::Cancelled: return "cancelled";
    }
    // Reached just for a value outside the four phases; without it the function would end without
    // returning a string.
    return "?";
}

class ButtonTest : public EngineTest {
protected:
    // These two point into the stage of the latest build and are replaced by the next one.
    Scene* stage = nullptr;
    Layer* layer = nullptr;
    std::string heard;
    int layerTouches = 0;

    // A 100 x 100 button (a picture the catalogue does not know) centred on (200, 200),
    // over a layer whose own swallowing listener counts what reaches it.
    Button* build(bool withCallback = true) {
        // Each case of a table starts on a fresh stage.
        restartDirector();
        layerTouches = 0;
        heard.clear();
        stage = Scene::create();
        layer = countingLayer(layerTouches);
        stage->addChild(layer);
        Button* b = Button::create("test_button.png");
        b->setPosition(200, 200);
        // Without the callback the button has no listener, for tests that install their own or
        // want none.
        if (withCallback) b->addTouchEventListener([this](Ref*, TouchEventType t) { record(t); });
        // Added beneath the layer, the button is drawn in front of it and so is asked first.
        layer->addChild(b);
        runScene(stage);
        return b;
    }

    void record(TouchEventType t) {
        if (!heard.empty()) heard += ' ';
        heard += phaseName(t);
    }
};

TEST_F(ButtonTest, EndedOnlyWhenReleasedInsideTheBox) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        const char* expected;
        bool highlightedBeforeRelease;
    };
    // The box spans 150 to 250 on both axes, so x 300 and x 400 are outside, while the corner
    // (250, 150) still counts as inside.
    const Case cases[] = {
        {"tap inside", {}, {200, 200}, "began ended", true},
        {"released outside without a move", {}, {400, 200}, "began cancelled", true},
        {"moved out and released outside", {{300, 200}}, {300, 200}, "began moved cancelled", false},
        {"moved out and back in", {{300, 200}, {210, 190}}, {210, 190}, "began moved moved ended", true},
        {"released on the box's edge", {}, {250, 150}, "began ended", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Button* b = build();
        heard.clear();
        touchDown(200, 200);
        for (Vec2 m : c.moves) touchMove(m.x, m.y);
        // The highlight follows the last move, not the release: it goes off when the finger leaves
        // the box and comes back when it returns.
        EXPECT_EQ(b->isHighlighted(), c.highlightedBeforeRelease);
        touchUp(c.release.x, c.release.y);
        EXPECT_EQ(heard, c.expected);
        EXPECT_FALSE(b->isHighlighted());
        // The button keeps the touch even while the finger is outside its box, so the layer gets
        // none of it.
        EXPECT_EQ(layerTouches, 0);
    }
    // Pins the number behind the name, so that reordering the phases fails here.
    EXPECT_EQ(static_cast<int>(TouchEventType::Ended), 2);
}

TEST_F(ButtonTest, WhichTouchesReachTheLayerBehind) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // on the button they are given.
        void (*setUp)(Button*);
        bool withCallback;
        Vec2 at;
        bool layerHears;
        const char* buttonHears;
    };
    const Case cases[] = {
        {"a button without callback still takes its touch", [](Button*) {}, false, {200, 200}, false, ""},
        {"a transparent button takes it", [](Button* b) { b->setOpacity(0); }, true, {200, 200}, false,
         "began ended"},
        {"a miss goes behind", [](Button*) {}, true, {300, 300}, true, ""},
        {"a disabled button takes nothing", [](Button* b) { b->setEnabled(false); }, true, {200, 200}, true, ""},
        {"touch switched off", [](Button* b) { b->setTouchEnabled(false); }, true, {200, 200}, true, ""},
        {"a hidden button takes nothing", [](Button* b) { b->setVisible(false); }, true, {200, 200}, true, ""},
        {"under a hidden parent neither", [](Button* b) { b->getParent()->setVisible(false); }, true, {200, 200},
         true, ""},
        {"parked far away it still hits there", [](Button* b) { b->setPosition(10000, 10000); }, true,
         {10000, 10000}, false, "began ended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Button* b = build(c.withCallback);
        // Runs once the scene is shown, so each change must take effect on a live button.
        c.setUp(b);
        heard.clear();
        layerTouches = 0;
        tap(c.at.x, c.at.y);
        // The layer hears a tap exactly when the button does not take it. Opacity 0 leaves the
        // button in play, while hiding it takes it out; the layer's own listener hears even when
        // the layer is hidden.
        EXPECT_EQ(layerTouches, c.layerHears ? 1 : 0);
        EXPECT_EQ(heard, c.buttonHears);
    }
}

TEST_F(ButtonTest, NoHitUnderAZeroScaleAncestorNorAtANanPoint) {
    Button* b = build();
    Layer* popup = Layer::create();
    // Leaving the layer drops the layer's reference; this one keeps the button alive until the
    // pop-up holds it.
    b->retain();
    b->removeFromParent();
    popup->addChild(b);
    b->release();
    // A zero scale has no inverse, so a screen point cannot be brought back into the button's own
    // space.
    popup->setScale(0.f);
    layer->addChild(popup);
    const float nan = std::numeric_limits<float>::quiet_NaN();

    for (Vec2 at : {Vec2{0, 0}, Vec2{200, 200}, Vec2{384, 512}}) {
        EXPECT_FALSE(b->hitTest(at));
        layerTouches = 0;
        tap(at.x, at.y);
        EXPECT_EQ(layerTouches, 1);
    }
    EXPECT_EQ(heard, "");
    // Ordered comparisons with NaN are false, so a box test that merely looks for points outside
    // would let this one in.
    EXPECT_FALSE(b->hitTest({nan, nan}));

    // The pop-up scaled in takes its touches again.
    popup->setScale(1.f);
    EXPECT_FALSE(b->hitTest({nan, 200}));
    tap(200, 200);
    EXPECT_EQ(heard, "began ended");

    // One flat axis is enough to rule out a hit, though the height is unchanged.
    b->setScale(0.f, 1.f);
    EXPECT_FALSE(b->hitTest({200, 200}));
}

TEST_F(ButtonTest, ZoomOnPressIsDrawnOnlyAndLeavesTheBoxAlone) {
    Button* b = build();
    const Rect box = b->getBoundingBox();
    touchDown(200, 200);
    EXPECT_FLOAT_EQ(b->pressedZoom(), 1.1f);
    EXPECT_EQ(b->getBoundingBox(), box);
    EXPECT_EQ(b->getScale(), 1.f);
    // Inside the zoomed picture but outside the button's own box.
    touchUp(253, 200);
    // Zoomed by 1.1 the picture reaches 200 + 55 = 255, but the box ends at 250, so a release at
    // 253 is outside.
    EXPECT_EQ(heard, "began cancelled");
    EXPECT_FLOAT_EQ(b->pressedZoom(), 1.f);

    b->setZoomScale(0.f);
    touchDown(200, 200);
    // A zoom scale of 0 gives a factor of 1, not 0: the pressed button keeps its size.
    EXPECT_FLOAT_EQ(b->pressedZoom(), 1.f);
    touchUp(200, 200);
}

TEST_F(ButtonTest, PicturesShownAndAnEmptyNormalPicture) {
    Button* b = build();
    b->loadTextures("test_button.png", "test_button_down.png", "test_button_off.png");
    EXPECT_EQ(b->currentTexture()->getName(), "test_button.png");
    touchDown(200, 200);
    EXPECT_EQ(b->currentTexture()->getName(), "test_button_down.png");
    EXPECT_FLOAT_EQ(b->pressedZoom(), 1.f);  // the pressed picture shows instead
    touchUp(200, 200);
    b->setEnabled(false);
    EXPECT_EQ(b->currentTexture()->getName(), "test_button_off.png");

    b->setEnabled(true);
    // Empty names for the pressed and disabled pictures make the button fall back to the normal
    // one in both states.
    b->loadTextures("test_button.png", "", "");
    touchDown(200, 200);
    EXPECT_EQ(b->currentTexture()->getName(), "test_button.png");
    touchUp(200, 200);
    b->setEnabled(false);
    EXPECT_EQ(b->currentTexture()->getName(), "test_button.png");

    Button* empty = Button::create("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size());
    EXPECT_EQ(empty->currentTexture(), nullptr);
    empty->setPosition(600, 600);
    layer->addChild(empty);
    // Nothing is expected of these taps except that they run through with no picture and a size of
    // zero.
    tap(600, 600);
    tap(620, 600);
}

TEST_F(ButtonTest, ACallbackMayRemoveItsOwnButton) {
    Button* b = build(false);
    b->addTouchEventListener([this, b](Ref* sender, TouchEventType t) {
        EXPECT_EQ(sender, b);
        record(t);
        // The button goes while its own callback is running; the frames after the tap must cope
        // with its absence.
        if (t == TouchEventType::Ended) b->removeFromParent();
    });
    tap(200, 200);
    step(2);
    EXPECT_EQ(heard, "began ended");
    EXPECT_TRUE(layer->getChildren().empty());
    tap(200, 200);
    EXPECT_EQ(layerTouches, 1);

    // Taken away on its began and brought back, it takes the next touch as before.
    RefPtr<Button> back(Button::create("test_button.png"));
    back->setPosition(200, 200);
    // Captures a raw pointer, because a counted one kept in the button's own callback would make
    // the button hold itself alive.
    back->addTouchEventListener([this, raw = back.get()](Ref*, TouchEventType t) {
        record(t);
        if (t == TouchEventType::Began) raw->removeFromParentAndCleanup(false);
    });
    heard.clear();
    layer->addChild(back.get());
    tap(200, 200);
    // Removed on its began, the button hears no end for that touch.
    EXPECT_EQ(heard, "began");
    layer->addChild(back.get());
    tap(200, 200);
    EXPECT_EQ(heard, "began began");
    // Still the 1 from the earlier tap: the button took both later touches although it left the
    // layer during each.
    EXPECT_EQ(layerTouches, 1);
}

TEST_F(ButtonTest, ACoveredSceneCancelsTheHeldButton) {
    Button* b = build();
    touchDown(200, 200);
    director()->pushScene(Scene::create());
    step();
    EXPECT_EQ(heard, "began cancelled");
    EXPECT_FALSE(b->isHighlighted());
    // The cancel already closed this touch, so lifting the finger reports nothing more.
    touchUp(200, 200);
    EXPECT_EQ(heard, "began cancelled");
}

TEST_F(ButtonTest, ASecondFingerOnAHeldButtonIsTakenAndIgnored) {
    build();
    touchDown(200, 200, 0);
    touchDown(210, 210, 1);
    touchUp(210, 210, 1);
    // The second finger is swallowed, so the layer misses it, yet neither its press nor its
    // release is reported. The button's end waits for the first finger.
    EXPECT_EQ(layerTouches, 0);
    EXPECT_EQ(heard, "began");
    touchUp(200, 200, 0);
    EXPECT_EQ(heard, "began ended");
}

}  // namespace
