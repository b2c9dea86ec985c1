// How widgets and text look: scroll views clip to their view, buttons show the picture of their
// state, progress bars show their part, labels carry shadow, outline and alignment, and
// skeletons stand as named boxes.
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/placeholder.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "tests/render/scene_helpers.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

using namespace engine;
using namespace render_test;

namespace {

// The pixel box (y up, inclusive) of every pixel that matches.
struct PixelBox {
    // The minimums start above any coordinate used here and the maximums below, so the first match
    // replaces all four. With no match they keep these values and the count stays 0, which is why
    // some tests assert the count before they use the edges.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    int count = 0;
};

// The whole image is scanned, so stray pixels far from the expected place widen the box and are
// noticed.
PixelBox boxOf(const Image& img, const std::function<bool(Color4B)>& match) {
    PixelBox b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (match(img.atUp(x, y))) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
                ++b.count;
            }
    return b;
}

// The pictures are 40 x 40, so one centred at 300 covers 280..319.
class WidgetRenderTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        writeColourPictures(40);
    }
};

TEST_F(WidgetRenderTest, ScrollViewDrawsItsChildrenOnlyInsideTheView) {
    Node* holder = Node::create();
    holder->setScale(2);  // the view then covers 200..599 x 200..399
    layer->addChild(holder);
    ui::ScrollView* view = ui::ScrollView::create();
    view->setDirection(ui::ScrollDirection::Vertical);
    view->setAnchorPoint({0, 0});
    view->setPosition(100, 100);
    view->setContentSize({200, 100});
    // A container of 400 in a view of 100 opens with its lower edge at 100 - 400 = -300. A child's
    // y in the view is therefore its own y minus 300.
    view->setInnerContainerSize({200, 400});  // opens at its top: inner y from -300
    holder->addChild(view);
    // Each picture becomes 80 x 80 on screen through the holder's scale. A child at view position
    // (x, y) starts at twice (100 + x, 100 + y).
    auto red = [&](float x, float y) {
        Sprite* s = Sprite::create("red.png");
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        view->addChild(s);
    };
    // On screen this one covers 240..319 x 260..339, wholly inside the view.
    red(20, 330);   // view y 30..69
    // It would reach from 360 to 439 on screen, so everything from row 400 up must be cut.
    red(20, 380);   // view y 80..119: cut at the top
    red(20, 200);   // below the view (on screen at y 0..79)
    // It would cover x 140..219 and y 280..359 on screen, so only its columns from 200 on may
    // show.
    red(-30, 340);  // sticks out on the left
    const Rect world = view->viewRectInWorld();
    // The rectangle is in world units with the holder's scale applied. It is asserted because the
    // edge probes below rest on it.
    ASSERT_EQ(world, Rect(200, 200, 400, 200));

    Image img = rendered();
    EXPECT_EQ(img.atUp(250, 300), kRed);
    EXPECT_EQ(img.atUp(250, 399), kRed) << "the top row of the view";
    EXPECT_EQ(img.atUp(250, 400), kBlack) << "cut above the view";
    EXPECT_EQ(img.atUp(200, 300), kRed) << "the left column of the view";
    EXPECT_EQ(img.atUp(199, 300), kBlack) << "cut left of the view";
    // Row 260 is the bottom of the first sprite. If the low one were drawn, the lowest red row
    // would be 0.
    EXPECT_EQ(boxOf(img, [](Color4B c) { return c == kRed; }).y0, 260) << "the low sprite is not drawn";

    // The low sprite moves to view y 200 - 180 = 20, on screen 240..319, while the others start at
    // 150 or more in a view only 100 high. Row 330 is then empty, and so is row 50, where the low
    // sprite would have been before the scroll.
    view->setInnerContainerPosition({0, -180});  // the low one comes into view, the others leave
    img = rendered();
    EXPECT_EQ(img.atUp(250, 250), kRed);
    EXPECT_EQ(img.atUp(250, 330), kBlack);
    EXPECT_EQ(img.atUp(250, 50), kBlack);
}

TEST_F(WidgetRenderTest, ButtonShowsThePictureOfItsState) {
    ui::Button* button = ui::Button::create("red.png", "green.png", "blue.png");
    button->setPosition(300, 300);  // 280..319
    layer->addChild(button);
    EXPECT_EQ(rendered().atUp(300, 300), kRed);
    // The touch goes through the fixture to the button's centre, and each state is rendered afresh
    // because the picture is chosen from the state at drawing time.
    touchDown(300, 300);
    EXPECT_EQ(rendered().atUp(300, 300), kGreen) << "held";
    touchUp(300, 300);
    EXPECT_EQ(rendered().atUp(300, 300), kRed);
    button->setEnabled(false);
    EXPECT_EQ(rendered().atUp(300, 300), kBlue) << "disabled";

    ui::Button* plain = ui::Button::create("red.png");
    plain->setPosition(500, 300);  // 480..519, grown about its centre while held
    layer->addChild(plain);
    // Pixel 520 is the first one right of the resting button, so red there while held can only
    // come from the growth.
    EXPECT_EQ(rendered().atUp(520, 300), kBlack);
    touchDown(500, 300);
    // One frame is kept for all three probes. The left edge moves out from 480 to 478, which is
    // why 477 is still black.
    Image held = rendered();
    EXPECT_EQ(held.atUp(520, 300), kRed) << "no pressed picture: it grows by the zoom";
    EXPECT_EQ(held.atUp(478, 300), kRed);
    EXPECT_EQ(held.atUp(477, 300), kBlack);
    touchUp(500, 300);

    ui::Button* blank = ui::Button::create("", "", "");
    blank->setPosition(100, 100);
    layer->addChild(blank);
    EXPECT_EQ(rendered().atUp(100, 100), kBlack) << "no picture, nothing drawn";
}

TEST_F(WidgetRenderTest, ProgressBarShowsTheVisiblePartOfItsPicture) {
    struct Case {
        // The midpoint names the side from which the bar fills and the rate picks the axis:
        // midpoint x 1 with rate {1, 0} fills leftwards from the right edge.
        const char* name;
        Vec2 midpoint, rate;
        float percent;
        int x0, x1, y0, y1;  // the part shown, in design pixels (the bar covers 280..319 both ways)
    } cases[] = {
        {"left to right, half", {0, 0.5f}, {1, 0}, 50, 280, 299, 280, 319},
        {"right to left, a quarter", {1, 0}, {1, 0}, 25, 310, 319, 280, 319},
        {"bottom up, three quarters", {0.5f, 0}, {0, 1}, 75, 280, 319, 280, 309},
        {"full", {0, 0.5f}, {1, 0}, 100, 280, 319, 280, 319},
    };
    // The shown length is the percentage of 40 pixels: 50 gives 20 columns, 280..299; 25 from the
    // right gives 10, 310..319; 75 upwards gives 30 rows, 280..309.
    for (const Case& c : cases) {
        layer->removeAllChildren();
        ProgressTimer* bar = ProgressTimer::create(Sprite::create("red.png"));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        bar->setPosition(300, 300);
        layer->addChild(bar);
        const PixelBox shown = boxOf(rendered(), [](Color4B p) { return p == kRed; });
        EXPECT_EQ(shown.x0, c.x0) << c.name;
        EXPECT_EQ(shown.x1, c.x1) << c.name;
        EXPECT_EQ(shown.y0, c.y0) << c.name;
        EXPECT_EQ(shown.y1, c.y1) << c.name;
        // A count equal to the box's area means the part is a solid rectangle without holes.
        EXPECT_EQ(shown.count, (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1)) << c.name;
    }

    layer->removeAllChildren();
    // A bar made from an absent picture is 100 wide, so 30 percent from x 100 ends at column 129.
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("no_such_bar.png"));  // 100 x 100
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    layer->addChild(bar);
    const Color3B c = placeholderColor("no_such_bar.png");
    // Matching everything that is not black takes in the outline too, whose colour differs from
    // the fill.
    const PixelBox shown = boxOf(rendered(), [&](Color4B p) { return !(p == kBlack); });
    EXPECT_EQ(shown.x0, 100);
    EXPECT_EQ(shown.x1, 129) << "a placeholder bar shows its part too";
    EXPECT_EQ(rendered().atUp(110, 110), (Color4B{c.r, c.g, c.b, 255}));
}

class LabelRenderTest : public WidgetRenderTest {
protected:
    // Grey differs from the white, black, red and blue inks used below, so both dark and light
    // text can be told from the background.
    static constexpr Color4B kGrey{128, 128, 128, 255};

    void SetUp() override {
        WidgetRenderTest::SetUp();
        // The backdrop is added first, so the labels, which arrive later at the same z, are drawn
        // over it.
        layer->addChild(LayerColor::create(kGrey));
    }

    // The label is centred on the screen and belongs to the layer; the pointer is returned so that
    // a test can change it between renderings.
    Label* text(const std::string& s, Color4B colour = kWhite) {
        Label* label = Label::createWithSystemFont(s, "arial.ttf", 40);
        label->setTextColor(colour);
        label->setPosition(384, 512);
        layer->addChild(label);
        return label;
    }
};

TEST_F(LabelRenderTest, TextInItsColourWithinItsBox) {
    Label* label = text("Puppy", {39, 189, 228, 255});
    const Rect box = label->getBoundingBox();
    const PixelBox ink = boxOf(rendered(), [](Color4B p) { return !(p == kGrey); });
    // An empty result would leave the box at its starting values and make the edge checks
    // meaningless, so the test stops here without enough ink.
    ASSERT_GT(ink.count, 200);
    EXPECT_GE(ink.x0, box.getMinX());
    // The box's upper limits are exclusive, as a box ending at 400 has its last pixel at 399.
    EXPECT_LT(ink.x1, box.getMaxX());
    EXPECT_GE(ink.y0, box.getMinY());
    EXPECT_LT(ink.y1, box.getMaxY());
    // Pixels on the glyph edges blend with the grey, so an exact match counts only fully covered
    // ones.
    EXPECT_GT(boxOf(rendered(), [](Color4B p) { return p == Color4B{39, 189, 228, 255}; }).count, 50)
        << "glyph interiors in the text colour";

    label->setString("");
    EXPECT_EQ(boxOf(rendered(), [](Color4B p) { return !(p == kGrey); }).count, 0) << "empty text";
    // The text is put back before the opacity is tested; otherwise the label would be blank for
    // the earlier reason.
    label->setString("Puppy");
    label->setOpacity(0);
    EXPECT_EQ(boxOf(rendered(), [](Color4B p) { return !(p == kGrey); }).count, 0) << "opacity 0";
}

TEST_F(LabelRenderTest, ShadowLiesAtItsOffsetUnderTheText) {
    Label* label = text("Puppy");
    auto white = [](Color4B p) { return p == kWhite; };
    // This frame without the shadow records where the text is fully white, for the comparison at
    // the end.
    const Image plain = rendered();
    // With y up, the offset (2, -2) puts the shadow to the right of the text and below it.
    label->enableShadow({255, 0, 0, 255}, Size(2, -2), 0);
    Image img = rendered();
    const PixelBox body = boxOf(img, white);
    // The limits are loose to take in shadow edges, yet grey fails on red and white fails on
    // green.
    const PixelBox shadow = boxOf(img, [](Color4B p) { return p.r > 200 && p.g < 80 && p.b < 80; });
    ASSERT_GT(shadow.count, 20);
    EXPECT_NEAR(shadow.x1, body.x1 + 2, 1);
    EXPECT_NEAR(shadow.y0, body.y0 - 2, 1);
    EXPECT_NEAR(shadow.x0, body.x0 + 2, 1);
    EXPECT_NEAR(shadow.y1, body.y1 - 2, 1);
    int overShadow = 0;
    // The red shadow has no green, so a shadow painted over the text would pull the green of a
    // formerly white pixel below the limit.
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        if (plain.pixels[i] == kWhite) overShadow += img.pixels[i].g > 240 ? 0 : 1;
    EXPECT_EQ(overShadow, 0) << "the text is drawn over its shadow";
}

TEST_F(LabelRenderTest, OutlineSurroundsTheTextByItsWidth) {
    Label* label = text("Puppy", {0, 0, 0, 255});
    label->enableOutline({255, 255, 255, 255}, 5);
    Image img = rendered();
    const PixelBox body = boxOf(img, [](Color4B p) { return p == Color4B{0, 0, 0, 255}; });
    const PixelBox outline = boxOf(img, [](Color4B p) { return p == kWhite; });
    ASSERT_GT(outline.count, body.count);
    // The outline must reach 5 pixels beyond the text on each side; one pixel is allowed for
    // softened edges that don't match exactly.
    EXPECT_NEAR(outline.x0, body.x0 - 5, 1);
    EXPECT_NEAR(outline.x1, body.x1 + 5, 1);
    EXPECT_NEAR(outline.y0, body.y0 - 5, 1);
    EXPECT_NEAR(outline.y1, body.y1 + 5, 1);
    // The box is read after the outline is set, since it has to grow with it.
    const Rect box = label->getBoundingBox();
    EXPECT_GE(outline.x0, box.getMinX()) << "the box makes room for the outline";
    EXPECT_LT(outline.x1, box.getMaxX());
}

TEST_F(LabelRenderTest, AlignmentPlacesTheTextInItsDimensions) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // A false flag is checked as well: the ink must then keep its distance from that edge.
        bool left, right, top, bottom;  // which edges of the 400 x 200 box the ink hugs
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, true, false, true, false},
        {TextHAlignment::Right, TextVAlignment::Bottom, false, true, false, true},
        {TextHAlignment::Center, TextVAlignment::Center, false, false, false, false},
    };
    for (const Case& c : cases) {
        layer->removeAllChildren();
        // Emptying the layer removes the backdrop too, so it has to be added again before the
        // label.
        layer->addChild(LayerColor::create(kGrey));
        Label* label = Label::createWithSystemFont("Bone", "arial.ttf", 40, Size(400, 200), c.h, c.v);
        label->setPosition(384, 512);  // the box is 184..583 x 412..611
        layer->addChild(label);
        const PixelBox ink = boxOf(rendered(), [](Color4B p) { return !(p == kGrey); });
        ASSERT_GT(ink.count, 100);
        // The ink hugs a side when it begins less than 10 pixels from it. The vertical limit is
        // the wider 15.
        EXPECT_EQ(ink.x0 - 184 < 10, c.left) << ink.x0;
        EXPECT_EQ(583 - ink.x1 < 10, c.right) << ink.x1;
        EXPECT_EQ(611 - ink.y1 < 15, c.top) << ink.y1;
        EXPECT_EQ(ink.y0 - 412 < 15, c.bottom) << ink.y0;
        if (!c.left && !c.right) {
            // The middle of columns 184..583 is 383.5; the tolerance of 4 allows for uneven space
            // around the glyphs.
            EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 383.5, 4);
        }
    }
}

TEST_F(WidgetRenderTest, SkeletonIsASeeThroughBoxOfItsBoundsNamedAfterItsFileAndAnimation) {
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile("Blink_Spine.json", "Blink_Spine.atlas");
    // The box therefore covers 204..563 x 100..499, and the black probes below are the first
    // pixels beyond each side.
    skeleton->setPosition(384, 100);  // 360 x 400 with its origin at the bottom centre
    layer->addChild(skeleton);
    auto seeThrough = [](const std::string& name) {
        const Color3B c = placeholderColor(name);
        // This is alpha 200 over black with rounding: a channel of 100 becomes (20000 + 127) / 255
        // = 78, and 255 becomes 200.
        auto part = [](uint8_t v) { return static_cast<uint8_t>((v * 200 + 127) / 255); };
        return Color4B{part(c.r), part(c.g), part(c.b), 255};
    };
    Image img = rendered();
    EXPECT_TRUE(std::abs(img.atUp(210, 110).r - seeThrough("Blink_Spine.json").r) <= 1 &&
                std::abs(img.atUp(210, 110).g - seeThrough("Blink_Spine.json").g) <= 1);
    EXPECT_NE(img.atUp(205, 110), kBlack);
    EXPECT_EQ(img.atUp(203, 110), kBlack);
    EXPECT_EQ(img.atUp(564, 110), kBlack);
    EXPECT_EQ(img.atUp(384, 500), kBlack);
    EXPECT_EQ(img.atUp(384, 99), kBlack);

    // Once an animation is set, the colour comes from the file name, a space and the animation's
    // name, so the same pixel is compared with a different colour.
    skeleton->setAnimation(0, "Blink", true);
    const Color4B named = rendered().atUp(210, 110);
    EXPECT_TRUE(std::abs(named.r - seeThrough("Blink_Spine.json Blink").r) <= 1 &&
                std::abs(named.b - seeThrough("Blink_Spine.json Blink").b) <= 1);
}

}  // namespace
