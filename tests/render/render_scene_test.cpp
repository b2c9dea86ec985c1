// The scene renderer: draw order, visibility, opacity and tint, pictures and placeholders,
// flips, shapes, the fade, screenshots and determinism.
#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/placeholder.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "tests/render/scene_helpers.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using namespace engine;
using namespace render_test;

namespace {

// The helper and the inherited layer are public because the case tables hold lambdas that take a
// RenderTest&, and a test body, being a derived class, may not reach protected members through a
// base reference.
class RenderTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // At 40 x 40 a picture placed at (100, 100) covers 100..139 both ways, so the tests can
        // work out by hand which pixels lie inside and which are the first ones outside.
        writeColourPictures(40);
    }

public:
    // A picture placed by its lower-left corner.
    Sprite* box(const std::string& picture, float x, float y, Node* parent = nullptr, int z = 0) {
        // With a parent given, x and y count from that parent's lower-left corner; without one the
        // sprite goes straight onto the layer. The parent takes the sprite here, and the returned
        // pointer is for further set-up only.
        Sprite* s = Sprite::create(picture);
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        (parent ? parent : layer)->addChild(s, z);
        return s;
    }
};

// The tolerance is inclusive and holds for each channel separately, alpha included. The channels
// are widened to int before the subtraction, so 0 against 1 gives a distance of 1 and does not
// wrap round.
bool near(Color4B a, Color4B b, int tolerance = 1) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

std::string str(Color4B c) {
    // The longest text, "(255,255,255,255)", needs 17 characters and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return text;
}

TEST_F(RenderTest, DrawOrderFollowsLocalZArrivalAndGlobalZ) {
    // The build function gets the fixture as an argument, so that the table can stay a constant
    // list of captureless lambdas.
    struct Case {
        const char* name;
        std::function<void(RenderTest&)> build;
        Color4B atProbe;  // at (110, 110)
    };
    // In each case the pictures lie exactly on top of each other at 100..139, so the probe reads
    // whichever was drawn last. A child at (0, 0) of a parent at (100, 100) covers the same square
    // as its parent.
    const Case cases[] = {
        {"a child of negative z is behind its parent",
         [](RenderTest& t) { t.box("green.png", 0, 0, t.box("red.png", 100, 100), -1); }, kRed},
        {"a child of z 0 is over its parent",
         [](RenderTest& t) { t.box("green.png", 0, 0, t.box("red.png", 100, 100)); }, kGreen},
        {"equal z: the later sibling is on top",
         [](RenderTest& t) {
             t.box("red.png", 100, 100);
             t.box("green.png", 100, 100);
         },
         kGreen},
        {"a higher z wins over arrival",
         [](RenderTest& t) {
             t.box("red.png", 100, 100, nullptr, 1);
             t.box("green.png", 100, 100);
         },
         kRed},
        {"a re-ordered node goes after its new equal-z siblings",
         [](RenderTest& t) {
             // Red arrives first but at z 1. Dropping it to 0 must count as a new arrival behind
             // green; if it kept its first arrival number, green would cover it.
             Sprite* red = t.box("red.png", 100, 100, nullptr, 1);
             t.box("green.png", 100, 100);
             red->setLocalZOrder(0);
         },
         kRed},
        {"global z lifts a node out of an earlier subtree",
         [](RenderTest& t) {
             // Without the global z, blue would be drawn with its parent red and then be covered
             // by green, which arrives later.
             Sprite* red = t.box("red.png", 100, 100);
             t.box("blue.png", 0, 0, red)->setGlobalZOrder(1);
             t.box("green.png", 100, 100);
         },
         kBlue},
        {"negative global z puts a later node under everything",
         [](RenderTest& t) {
             t.box("red.png", 100, 100);
             // By arrival alone green would be on top, so red at the probe can only come from the
             // negative global z.
             t.box("green.png", 100, 100)->setGlobalZOrder(-1);
         },
         kRed},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty layer, otherwise the pictures of the case before would
        // take part in the order.
        layer->removeAllChildren();
        c.build(*this);
        EXPECT_EQ(rendered().atUp(110, 110), c.atProbe) << c.name;
    }
}

TEST_F(RenderTest, HiddenNodeHidesItsWholeSubtree) {
    Sprite* parent = box("red.png", 100, 100);
    // The child covers 150..189 and the parent 100..139, so they don't overlap and each can be
    // probed by itself.
    Sprite* child = box("green.png", 50, 0, parent);  // at (150, 100)
    parent->setVisible(false);
    Image img = rendered();
    EXPECT_EQ(img.atUp(110, 110), kBlack);
    EXPECT_EQ(img.atUp(160, 110), kBlack) << "a visible child of a hidden parent";
    // The other way round, a hidden child must leave its visible parent alone.
    parent->setVisible(true);
    child->setVisible(false);
    img = rendered();
    EXPECT_EQ(img.atUp(110, 110), kRed);
    EXPECT_EQ(img.atUp(160, 110), kBlack);
}

TEST_F(RenderTest, OpacityAndTintArePerNode) {
    struct Case {
        const char* name;
        uint8_t opacity;
        Color3B tint;
        uint8_t parentOpacity;
        Color3B parentTint;
        Color4B expected;
    } cases[] = {
        {"plain", 255, Color3B::white(), 255, Color3B::white(), kWhite},
        {"half opacity over black", 128, Color3B::white(), 255, Color3B::white(), {128, 128, 128, 255}},
        {"tint multiplies", 255, {255, 0, 128}, 255, Color3B::white(), {255, 0, 128, 255}},
        {"tint and opacity", 128, {0, 255, 0}, 255, Color3B::white(), {0, 128, 0, 255}},
        {"opacity 0 draws nothing", 0, Color3B::white(), 255, Color3B::white(), kBlack},
        {"a parent's opacity is not cascaded", 255, Color3B::white(), 0, Color3B::white(), kWhite},
        {"a parent's colour is not cascaded", 255, Color3B::white(), 255, {0, 0, 0}, kWhite},
    };
    // Over opaque black the expected channel is 255 * tint / 255 * opacity / 255: green 255 at
    // opacity 128 gives 128, while red and blue are tinted to 0. The result's alpha stays 255
    // because the background is opaque.
    for (const Case& c : cases) {
        layer->removeAllChildren();
        Sprite* parent = box("white.png", 300, 300);
        // The parent's values are set even when plain, and the last two cases make it fully
        // transparent or black: if either were passed down, the white child would turn black.
        parent->setOpacity(c.parentOpacity);
        parent->setColor(c.parentTint);
        Sprite* s = box("white.png", 100, -200, parent);  // at (400, 100), clear of the parent
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        Color4B got = rendered().atUp(410, 110);
        // One step of difference is allowed for rounding in the blend.
        EXPECT_TRUE(near(got, c.expected)) << c.name << ": " << str(got);
    }
}

TEST_F(RenderTest, AbsentPictureIsAPlaceholderBoxOfItsSize) {
    Sprite* s = box("nowhere_to_be_found.png", 200, 300);
    // The size is asserted first because the edge probes below depend on it: from (200, 300) the
    // box covers 200..299 x 300..399.
    ASSERT_EQ(s->getContentSize(), Size(100, 100));
    Image img = rendered();
    const Color3B c = placeholderColor("nowhere_to_be_found.png");
    // These two probes sit three pixels in from opposite corners, inside the outline.
    EXPECT_EQ(img.atUp(203, 303), (Color4B{c.r, c.g, c.b, 255})) << "filled with the name's colour";
    EXPECT_EQ(img.atUp(296, 396), (Color4B{c.r, c.g, c.b, 255}));
    // The outline's exact colour is left open: it only has to differ from both the fill and the
    // background.
    EXPECT_NE(img.atUp(200, 350), (Color4B{c.r, c.g, c.b, 255})) << "outlined";
    EXPECT_NE(img.atUp(200, 350), kBlack);
    // The last three probes are the first pixels outside the left, right and top edges.
    EXPECT_EQ(img.atUp(199, 350), kBlack);
    EXPECT_EQ(img.atUp(300, 350), kBlack);
    EXPECT_EQ(img.atUp(250, 400), kBlack);
}

TEST_F(RenderTest, RealPicturesShowTheirPixelsThroughTransformsAndFlips) {
    // Four columns and two rows, each texel its own colour (y up).
    Image pic(4, 2);
    // Red steps through 40, 90, 140, 190 along x and green is 60 or 160 by row, so a swapped,
    // mirrored or blurred texel gives a different colour.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            pic.atUp(x, y) = {static_cast<uint8_t>(40 + 50 * x), static_cast<uint8_t>(60 + 100 * y), 9, 255};
    writePicture(writableDir() + "pattern.png", pic);
    struct Case {
        const char* name;
        std::function<void(Sprite*)> set;
        bool mirrorX, mirrorY;
        int scale;
    } cases[] = {
        {"as it is", [](Sprite*) {}, false, false, 1},
        {"scaled 3", [](Sprite* s) { s->setScale(3); }, false, false, 3},
        {"flipped x", [](Sprite* s) { s->setFlippedX(true); }, true, false, 1},
        {"flipped y", [](Sprite* s) { s->setFlippedY(true); }, false, true, 1},
        {"turned 180 about the vertical axis", [](Sprite* s) { s->setRotation3D({0, 180, 0}); }, true, false, 1},
        {"turned 180 about the horizontal axis", [](Sprite* s) { s->setRotation3D({180, 0, 0}); }, false, true, 1},
    };
    for (const Case& c : cases) {
        layer->removeAllChildren();
        Sprite* s = Sprite::create("pattern.png");
        s->setPosition(100, 200);  // centred: its lower-left corner at (98, 199) unscaled
        layer->addChild(s);
        // The change is applied after placing the sprite and works about its centre, so the flips
        // and half turns keep the same pixel rectangle.
        c.set(s);
        Image img = rendered();
        // Half of the 4 x 2 picture is 2 x 1 texels. At scale 3 the corner is therefore (94, 197)
        // and the picture covers 94..105 x 197..202.
        const int x0 = 100 - 2 * c.scale, y0 = 200 - 1 * c.scale;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                // A mirrored axis reads the picture backwards: screen column 0 must show texel
                // column 3.
                const int tx = c.mirrorX ? 3 - x : x, ty = c.mirrorY ? 1 - y : y;
                // The probe is the lower-left pixel of each enlarged texel, at x 94, 97, 100 and
                // 103 for scale 3. Equality is exact, so no smoothing between texels is accepted.
                EXPECT_EQ(img.atUp(x0 + x * c.scale, y0 + y * c.scale), pic.atUp(tx, ty))
                    << c.name << " at texel " << x << "," << y;
            }
        // The pixels just left and right of the picture, 93 and 106 at scale 3, catch a size that
        // is off by one.
        EXPECT_EQ(img.atUp(x0 - 1, y0), kBlack) << c.name;
        EXPECT_EQ(img.atUp(x0 + 4 * c.scale, y0), kBlack) << c.name;
    }
}

TEST_F(RenderTest, ChildrenFollowTheirParentsTransform) {
    Node* holder = Node::create();
    holder->setPosition(400, 500);
    holder->setRotation(90);  // clockwise: the child's +x goes to -y
    holder->setScale(2);
    layer->addChild(holder);
    // The local corner (10, 0) is doubled to (20, 0) and turned to (0, -20), which lands at (400,
    // 480). The far corner (50, 40) becomes (80, -100), so (480, 400).
    box("red.png", 10, 0, holder);  // local (10..50, 0..40) -> x 400..480, y 480..400
    Image img = rendered();
    EXPECT_EQ(img.atUp(440, 430), kRed);
    EXPECT_EQ(img.atUp(479, 401), kRed);
    // The gap between 480 and the holder at 500 is the child's offset of 10, doubled.
    EXPECT_EQ(img.atUp(440, 490), kBlack);
    EXPECT_EQ(img.atUp(440, 390), kBlack);
    EXPECT_EQ(img.atUp(399, 430), kBlack) << "the plain node draws nothing itself";
}

TEST_F(RenderTest, LayerColourAndShapes) {
    LayerColor* tintLayer = LayerColor::create({0, 0, 255, 128}, 100, 50);
    tintLayer->setPosition(0, 0);
    layer->addChild(tintLayer);
    DrawNode* d = DrawNode::create();
    d->setPosition(300, 300);
    // The radius of 20 reaches pixel 319. The probe at (315, 315) is about 21.2 from the centre,
    // outside a disc but inside a square of the same reach.
    d->drawDot({0, 0}, 20, {1, 0, 0, 1});
    // Size 15 about (400, 300) spans 392.5 to 407.5, which fills pixels 392..406 across and
    // 292..306 up.
    d->drawPoint({100, 0}, 15, {255, 255, 255, 255});  // raw 0-255 components read as white
    layer->addChild(d);
    Image img = rendered();
    // Blue at alpha 128 over black leaves blue 128. The layer is 50 high, so row 50 is the first
    // one above it.
    EXPECT_TRUE(near(img.atUp(50, 25), {0, 0, 128, 255})) << str(img.atUp(50, 25));
    EXPECT_EQ(img.atUp(50, 50), kBlack);
    EXPECT_EQ(img.atUp(300, 300), kRed);
    EXPECT_EQ(img.atUp(319, 300), kRed);
    EXPECT_EQ(img.atUp(315, 315), kBlack) << "a dot is a disc";
    EXPECT_EQ(img.atUp(392, 292), kWhite) << "a point is a square of its size, centred";
    EXPECT_EQ(img.atUp(406, 306), kWhite);
    EXPECT_EQ(img.atUp(391, 300), kBlack);
    EXPECT_EQ(img.atUp(407, 300), kBlack);
    d->setOpacity(0);
    EXPECT_EQ(rendered().atUp(300, 300), kBlack);
    // Opacity goes back to full before the clear; otherwise the black that follows could still
    // come from the opacity.
    d->setOpacity(255);
    d->clear();
    img = rendered();
    EXPECT_EQ(img.atUp(300, 300), kBlack);
    EXPECT_EQ(img.atUp(400, 300), kBlack);
}

TEST_F(RenderTest, FadeDarkensTheOutgoingSceneThenBrightensTheIncoming) {
    layer->addChild(LayerColor::create({255, 0, 0, 255}));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create({0, 255, 0, 255}));
    director()->replaceScene(TransitionFade::create(1.0f, next));
    // One step lets the replacement begin, so that the loop has a transition to follow.
    step();
    ASSERT_TRUE(director()->isInTransition());
    int seenOut = 0, seenIn = 0;
    while (director()->isInTransition()) {
        const float p = director()->getTransitionProgress();
        const Color4B got = rendered().atUp(384, 512);
        // The first half scales the red scene down and the second scales the green one up:
        // progress 0.25 gives red 128, 0.5 gives black and 0.75 gives green 128.
        const Color4B want = p < 0.5f ? Color4B{static_cast<uint8_t>(std::lround(255 * (1 - 2 * p))), 0, 0, 255}
                                      : Color4B{0, static_cast<uint8_t>(std::lround(255 * (2 * p - 1))), 0, 255};
        EXPECT_TRUE(near(got, want, 2)) << "at progress " << p << ": " << str(got) << " for " << str(want);
        (p < 0.5f ? seenOut : seenIn)++;
        // The step comes last so that the progress read above belongs to the frame just compared.
        step();
    }
    // The counts prove that both halves were really sampled; a transition that jumped to its end
    // would otherwise pass.
    EXPECT_GT(seenOut, 20);
    EXPECT_GT(seenIn, 20);
    EXPECT_EQ(rendered().atUp(384, 512), kGreen);
}

TEST_F(RenderTest, NoRunningSceneGivesABlackFrameAndFalse) {
    director()->resetForTests();
    Image img;
    // The renderer is called directly because rendered() expects success. Even on failure the
    // image must be given its full size and filled with opaque black.
    EXPECT_FALSE(renderScene(img));
    EXPECT_EQ(img.width, 768);
    EXPECT_EQ(img.height, 1024);
    EXPECT_EQ(img.atUp(384, 512), kBlack);
}

TEST_F(RenderTest, ScreenshotIsTheRenderedFrameAsPng) {
    box("red.png", 10, 10);
    box("nowhere.png", 200, 200);
    const std::string path = writableDir() + "shot.png";
    ASSERT_TRUE(saveScreenshot(path));
    auto back = readPng(path);
    // A failed read must stop the test here, since the optional is dereferenced next.
    ASSERT_TRUE(back.has_value());
    // PNG is lossless, so the bytes can be compared exactly with a fresh rendering of the
    // unchanged scene.
    EXPECT_EQ(back->pixels, rendered().pixels);
    EXPECT_FALSE(saveScreenshot(writableDir() + "no/such/dir/shot.png"));
}

TEST_F(RenderTest, SameSceneAndSeedRenderTheSameBytes) {
    auto build = [&] {
        // Seeding comes before anything is built, so both builds take their random numbers from
        // the same starting point.
        Random::seed(5);
        layer->removeAllChildren();
        box("red.png", 10, 10)->setRotation(33);
        box("nowhere.png", 200, 200)->setScale(1.5f, 0.7f);
        ParticleSystemQuad* ps = ParticleSystemQuad::create();
        ps->setPosition(400, 400);
        layer->addChild(ps);
        advance(0.3);
        return rendered().pixels;
    };
    const auto first = build();
    // No time passes between the two renderings, so a difference would mean that drawing itself
    // changes the scene or uses up random numbers.
    EXPECT_EQ(first, rendered().pixels) << "rendering again changes nothing";
    EXPECT_EQ(first, build()) << "the same build with the same seed";
}

}  // namespace
