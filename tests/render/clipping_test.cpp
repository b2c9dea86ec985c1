// Clipping nodes: a picture stencil under its alpha threshold, a draw-node stencil, the stencil
// drawn with the clip's transform while it also shows elsewhere, and clips inside clips.
#include "engine/clipping_node.h"
#include "engine/draw_node.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "tests/render/scene_helpers.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;

namespace {

// Fixture whose stencil picture has three alpha bands, so a single horizontal row of probes tells
// which alphas a clip lets through. The content is opaque red over black, so a red pixel means the
// mask passed there.
class ClippingTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // 30 x 10, blue: columns 0-9 clear, 10-19 at alpha 100, 20-29 opaque.
        Image stencil(30, 10);
        // Alpha depends on x alone. The middle band's 100 is about 0.39 of 255, which puts it
        // between the thresholds 0 and 0.5 used below.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 30; ++x) stencil.atUp(x, y) = {0, 0, 255, static_cast<uint8_t>(x < 10 ? 0 : x < 20 ? 100 : 255)};
        writePicture(writableDir() + "stencil.png", stencil);
    }

    // A clip at `at` whose content is a red box over the whole screen.
    ClippingNode* redClip(Node* stencil, Vec2 at = {0, 0}) {
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setPosition(at);
        clip->addChild(LayerColor::create({255, 0, 0, 255}));
        layer->addChild(clip);
        return clip;
    }

    // With the anchor at the corner, the picture covers x 100..129 and y 100..109. Probes at x
    // 105, 115 and 125 therefore fall in the clear, faint and opaque bands.
    static Sprite* stencilSprite() {
        Sprite* s = Sprite::create("stencil.png");
        s->setAnchorPoint({0, 0});
        s->setPosition(100, 100);
        return s;
    }
};

TEST_F(ClippingTest, PictureStencilCountsWhereItsAlphaExceedsTheThreshold) {
    struct Case {
        const char* name;
        float threshold;  // < 0: left at the default
        bool clear, faint, opaque;
    } cases[] = {
        {"default: the whole picture's box", -1, true, true, true},
        {"threshold 1: the whole box too", 1, true, true, true},
        {"threshold 0: any alpha", 0, false, true, true},
        {"threshold 0.5: above half", 0.5f, false, false, true},
    };
    for (const Case& c : cases) {
        // Without this, red left by the previous case's clip would still be drawn and hide a pixel
        // that should now be black.
        layer->removeAllChildren();
        ClippingNode* clip = redClip(stencilSprite());
        // The first case skips the setter, so it tests the value a new clip starts with, not one
        // passed in.
        if (c.threshold >= 0) clip->setAlphaThreshold(c.threshold);
        Image img = rendered();
        EXPECT_EQ(img.atUp(105, 105) == kRed, c.clear) << c.name;
        EXPECT_EQ(img.atUp(115, 105) == kRed, c.faint) << c.name;
        EXPECT_EQ(img.atUp(125, 105) == kRed, c.opaque) << c.name;
        // These four probes sit one pixel outside the picture on the left, right, top and bottom.
        // They must stay black at every threshold, even when the whole box counts.
        EXPECT_EQ(img.atUp(99, 105), kBlack) << c.name;
        EXPECT_EQ(img.atUp(130, 105), kBlack) << c.name;
        EXPECT_EQ(img.atUp(125, 110), kBlack) << c.name;
        EXPECT_EQ(img.atUp(125, 99), kBlack) << c.name;
    }
}

TEST_F(ClippingTest, StencilAlsoShownElsewhereIsPlacedByTheClip) {
    // As a painting page does it: the stencil is a child of the layer at z -1 as well.
    Sprite* stencil = stencilSprite();
    // The lower z draws the stencil before the clip, so clipped paint lands on top of it and blue
    // remains only where the paint is missing.
    layer->addChild(stencil, -1);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    Sprite* paint = Sprite::create();
    clip->addChild(LayerColor::create({255, 0, 0, 255}, 122, 1024));  // covers x < 122 only
    clip->addChild(paint);
    layer->addChild(clip);
    Image img = rendered();
    EXPECT_EQ(img.atUp(105, 105), kBlack) << "clear stencil, no paint";
    EXPECT_EQ(img.atUp(115, 105), kRed) << "paint over the faint stencil";
    // The mask passes at x 125, but the red box ends at 121, so the blue drawn earlier stays.
    EXPECT_EQ(img.atUp(125, 105), kBlue) << "the stencil itself shows where there is no paint";
    EXPECT_EQ(img.atUp(50, 105), kBlack) << "paint outside the stencil is clipped";

    // The mask and the paint move with the clip (paint now x < 132, mask 120..139); the
    // stencil shown in the layer stays.
    clip->setPosition(10, 0);
    img = rendered();
    // The moved mask's clear band now spans 110..119, so no paint lands here. The shown stencil's
    // blue at alpha 100 over black gives 255 * 100 / 255 = 100.
    EXPECT_EQ(img.atUp(115, 105), (Color4B{0, 0, 100, 255})) << "only the faint stencil now";
    EXPECT_EQ(img.atUp(125, 105), kRed);
    // The stencil shown in the layer ends at 129, so red here can only come from the mask's opaque
    // band, now at 130..139.
    EXPECT_EQ(img.atUp(131, 105), kRed) << "the mask reaches past the shown stencil";
    EXPECT_EQ(img.atUp(132, 105), kBlack);
}

// The dot is a disc given by its radius, while the point is a square given by its full side.
TEST_F(ClippingTest, DrawNodeStencilShowsWhereItsDotsAndPointsAre) {
    DrawNode* d = DrawNode::create();
    d->drawDot({300, 300}, 20, {1, 1, 1, 1});
    d->drawPoint({500, 500}, 15, {255, 255, 255, 255});
    ClippingNode* clip = redClip(d);
    Image img = rendered();
    EXPECT_EQ(img.atUp(300, 300), kRed);
    EXPECT_EQ(img.atUp(319, 300), kRed);
    // This pixel is 15 off on both axes, about 21.2 from the centre and so beyond the radius of
    // 20, though a square of that half-width would include it.
    EXPECT_EQ(img.atUp(315, 315), kBlack) << "a dot masks a disc, not its square";
    // A side of 15 around 500 spans 492.5 to 507.5, which covers pixels 492..506. Both corner
    // probes lie farther from the centre than 7.5, so a disc would miss them.
    EXPECT_EQ(img.atUp(492, 492), kRed);
    EXPECT_EQ(img.atUp(506, 506), kRed);
    EXPECT_EQ(img.atUp(507, 500), kBlack);
    EXPECT_EQ(img.atUp(100, 100), kBlack);
    EXPECT_EQ(img.atUp(400, 400), kBlack);

    // The clip already holds this node, so the mask has to follow the node's present drawing on
    // each render, not a copy taken at creation.
    d->drawDot({100, 100}, 5, {1, 1, 1, 1});
    EXPECT_EQ(rendered().atUp(100, 100), kRed) << "a dot added later widens the mask";
    d->clear();
    EXPECT_EQ(rendered().atUp(300, 300), kBlack) << "a cleared stencil shows nothing";
    clip->setStencil(nullptr);
    EXPECT_EQ(rendered().atUp(300, 300), kBlack) << "no stencil shows nothing";
}

TEST_F(ClippingTest, HiddenStencilShowsNothingAndHiddenClipDrawsNothing) {
    Sprite* stencil = stencilSprite();
    ClippingNode* clip = redClip(stencil);
    // Proves the probe is red to begin with; otherwise the black checks below would pass on a
    // scene that never drew.
    ASSERT_EQ(rendered().atUp(125, 105), kRed);
    stencil->setVisible(false);
    EXPECT_EQ(rendered().atUp(125, 105), kBlack);
    // The stencil is shown again so that the next black pixel can only be due to the hidden clip.
    stencil->setVisible(true);
    clip->setVisible(false);
    EXPECT_EQ(rendered().atUp(125, 105), kBlack);
}

// The two squares overlap only in about 290..350. The probe at 320 is in both, 270 is only in the
// outer one and 370 only in the inner one, so each black result tests a different clip.
TEST_F(ClippingTest, NestedClipsIntersectAndGlobalZStaysInsideTheClip) {
    DrawNode* wide = DrawNode::create();
    wide->drawPoint({300, 300}, 100, {1, 1, 1, 1});  // 250..350
    DrawNode* shifted = DrawNode::create();
    shifted->drawPoint({340, 300}, 100, {1, 1, 1, 1});  // 290..390
    ClippingNode* outer = ClippingNode::create(wide);
    ClippingNode* inner = ClippingNode::create(shifted);
    LayerColor* red = LayerColor::create({255, 0, 0, 255});
    // A global z can take a node out of its normal place in the drawing order. The red box must
    // still be cut by both stencils despite it.
    red->setGlobalZOrder(5);
    inner->addChild(red);
    outer->addChild(inner);
    layer->addChild(outer);
    Image img = rendered();
    EXPECT_EQ(img.atUp(320, 300), kRed);
    EXPECT_EQ(img.atUp(270, 300), kBlack) << "outside the inner stencil";
    EXPECT_EQ(img.atUp(370, 300), kBlack) << "outside the outer stencil";
}

}  // namespace
