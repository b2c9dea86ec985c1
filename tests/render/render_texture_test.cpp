// Render textures: drawing with the visited node's own transform, clearing, saving into the
// writable directory and loading the saved file back fresh, and showing one as a node.
#include "engine/clipping_node.h"
#include "engine/draw_node.h"
#include "engine/files.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/textures.h"
#include "tests/render/scene_helpers.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace engine;
using namespace render_test;

namespace {

// Transparent black marks untouched texture pixels. It differs from kBlack, whose alpha is 255.
constexpr Color4B kClear{0, 0, 0, 0};

class RenderTextureTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // A 4 x 4 picture drawn at its natural size paints exactly 16 pixels, the number that the
        // counts below look for.
        writeColourPictures(4);
    }
    void TearDown() override {
        // The switch is static and would outlast a test that stops early at a failed assertion,
        // making saves in later tests fail too.
        RenderTexture::failSavesForTests(false);
        EngineTest::TearDown();
    }

    // The sprite is left without a parent. The caller either visits it directly or adds it to a
    // node that will hold it.
    static Sprite* corner(const std::string& picture, float x, float y) {
        Sprite* s = Sprite::create(picture);
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        return s;
    }

    // With kClear this counts the painted pixels, which shows stray or repeated drawing anywhere
    // in the texture and not only at a few probes.
    static int countNot(const Image& img, Color4B c) {
        return static_cast<int>(std::count_if(img.pixels.begin(), img.pixels.end(), [&](Color4B p) { return !(p == c); }));
    }
};

TEST_F(RenderTextureTest, VisitDrawsWithTheNodesOwnTransformOnly) {
    struct Case {
        const char* name;
        std::function<Node*(RenderTextureTest&)> make;
    } cases[] = {
        {"never in the scene graph", [](RenderTextureTest&) { return corner("red.png", 10, 10); }},
        {"under a moved and scaled parent",
         [](RenderTextureTest& t) {
             // If the parent's transform were applied, the sprite would start at 300 + 2 * 10 =
             // 320, far outside the 64 x 32 texture.
             Node* parent = Node::create();
             parent->setPosition(300, 300);
             parent->setScale(2);
             t.layer->addChild(parent);
             Sprite* s = corner("red.png", 10, 10);
             parent->addChild(s);
             return s;
         }},
        {"a holder whose child sits at its origin",
         [](RenderTextureTest& t) {
             // The visited node's own position does count: the holder at (10, 10) moves its child
             // from (0, 0) to the same pixels as in the other cases.
             Node* holder = Node::create();
             holder->setPosition(10, 10);
             holder->addChild(corner("red.png", 0, 0));
             t.layer->addChild(holder);
             return holder;
         }},
    };
    for (const Case& c : cases) {
        RenderTexture* rt = RenderTexture::create(64, 32);
        Node* node = c.make(*this);
        rt->begin();
        rt->visit(node);
        rt->end();
        const Image& img = rt->image();
        // Pixels 10 and 13 are the first and last of the sprite in both directions.
        EXPECT_EQ(img.atUp(10, 10), kRed) << c.name;
        EXPECT_EQ(img.atUp(13, 13), kRed) << c.name;
        // The count also fixes the scale, since a doubled sprite would paint 64 pixels.
        EXPECT_EQ(countNot(img, kClear), 16) << c.name << ": one unit per texel from the lower-left corner";
    }
}

TEST_F(RenderTextureTest, OnlyBetweenBeginAndEndAndNeverTheHidden) {
    RenderTexture* rt = RenderTexture::create(32, 32);
    Sprite* s = corner("red.png", 0, 0);
    rt->visit(s);
    EXPECT_EQ(countNot(rt->image(), kClear), 0) << "before begin";
    rt->begin();
    // The node is hidden for the first visit inside the pair and shown for the second, so only
    // that second visit may leave paint.
    s->setVisible(false);
    rt->visit(s);
    s->setVisible(true);
    // The hidden child lies at 10..13, inside the texture, where it would add 16 pixels to the
    // count if it were drawn.
    Sprite* hiddenChild = corner("green.png", 10, 0);
    hiddenChild->setVisible(false);
    s->addChild(hiddenChild);
    rt->visit(s);
    rt->end();
    rt->visit(corner("green.png", 20, 20));
    EXPECT_EQ(countNot(rt->image(), kClear), 16) << "only the shown sprite, once";

    // Clearing works outside a begin and end pair as well.
    rt->clear(0, 0, 0, 0);
    EXPECT_EQ(countNot(rt->image(), kClear), 0);
    // The components run from 0 to 1, and the far corner (31, 31) shows that the whole texture was
    // filled.
    rt->beginWithClear(0, 0, 1, 1);
    rt->end();
    EXPECT_EQ(rt->image().atUp(31, 31), kBlue);
}

TEST_F(RenderTextureTest, CapturedLayerKeepsItsClipsAndPaintAccumulates) {
    // A nail's paint: dots masked by a stencil inside the captured layer.
    DrawNode* dots = DrawNode::create();
    // The radius of 5 lets green through around (20, 20). The probe at (27, 20) is 7 away, so it
    // must stay transparent although the green layer itself covers the whole screen.
    dots->drawDot({20, 20}, 5, {1, 1, 1, 1});
    ClippingNode* clip = ClippingNode::create(dots);
    clip->addChild(LayerColor::create({0, 255, 0, 255}));
    layer->addChild(clip);
    RenderTexture* rt = RenderTexture::create(768, 1024);
    rt->begin();
    // The layer sits at the origin and the texture has the screen's size, so scene coordinates and
    // texture coordinates agree.
    rt->visit(layer);
    rt->visit(corner("red.png", 40, 40));
    rt->end();
    EXPECT_EQ(rt->image().atUp(20, 20), kGreen);
    EXPECT_EQ(rt->image().atUp(27, 20), kClear);
    EXPECT_EQ(rt->image().atUp(41, 41), kRed) << "a second visit adds to the first";
}

TEST_F(RenderTextureTest, SavedFileLoadsFreshAfterTheCacheIsEmptiedEveryTime) {
    const std::string name = "snapshot.png";
    RenderTexture* rt = RenderTexture::create(40, 20);
    // Being a child of the layer keeps the texture alive through both rounds.
    layer->addChild(rt);
    rt->setPosition(-1000, -1000);  // off screen: only the reloaded sprite shows

    struct Round {
        const char* picture;
        Color4B colour;
    } rounds[] = {{"red.png", kRed}, {"green.png", kGreen}};
    Sprite* previous = nullptr;
    for (const Round& r : rounds) {
        rt->beginWithClear(0, 0, 0, 0);
        Sprite* paint = corner(r.picture, 0, 0);
        // Scaling 4 x 4 by 10 and 5 gives 40 x 20.
        paint->setScale(10, 5);  // the whole texture
        rt->visit(paint);
        rt->end();
        // The log is emptied before each save, so the count of one below belongs to this round
        // alone.
        Log::instance().clear();
        ASSERT_TRUE(rt->saveToFile(name)) << r.picture;
        EXPECT_EQ(Log::instance().count("file", "wrote " + writableDir() + name), 1u) << r.picture;

        // The cache is emptied after the save and before the load. Both rounds use the same file
        // name, so a picture still cached from the first round would hide the new green pixels.
        TextureCache::getInstance()->removeAllTextures();
        ASSERT_TRUE(FileUtils::getInstance().isFileExist(writableDir() + name));
        Sprite* shown = Sprite::create(writableDir() + name);
        EXPECT_EQ(shown->getContentSize(), Size(40, 20)) << r.picture << ": the file's own size";
        shown->setPosition(100, 100);
        layer->addChild(shown);
        Image img = rendered();
        EXPECT_EQ(img.atUp(100, 100), r.colour) << r.picture << ": the new pixels, not a cached picture";
        // Only the second round gets here with a sprite. It was made from the red file in the
        // first round and must stay red although the file now holds green.
        if (previous) {
            EXPECT_EQ(img.atUp(300, 300), kRed) << "a sprite that still holds the old picture keeps showing it";
        }
        shown->removeFromParent();
        // This sprite is made while the file still has this round's picture, and it stays on the
        // layer while the next round overwrites the file and empties the cache.
        previous = Sprite::create(writableDir() + name);
        previous->setPosition(300, 300);
        layer->addChild(previous);
    }
}

// A process that only draws into render textures, as a long play without screen frames does,
// must let go of the pixels of pictures that were reloaded after the cache was emptied.
TEST_F(RenderTextureTest, ReloadedSnapshotsDrawnOnlyIntoRenderTexturesKeepNoOldPixels) {
    const std::string name = "lap.png";
    RenderTexture* canvas = RenderTexture::create(40, 20);
    RenderTexture* copy = RenderTexture::create(40, 20);
    layer->addChild(canvas);
    layer->addChild(copy);
    // The first lap sets the allowance; a single picture kept per lap would already exceed it on
    // the second.
    std::size_t afterFirstLap = 0;
    for (int lap = 1; lap <= 6; ++lap) {
        // Emptying the cache makes each lap decode the saved file again under the same name.
        TextureCache::getInstance()->removeAllTextures();
        canvas->beginWithClear(0, 0, 0, 0);
        Sprite* paint = corner("red.png", 0, 0);
        paint->setScale(10, 5);
        canvas->visit(paint);
        canvas->end();
        ASSERT_TRUE(canvas->saveToFile(name)) << "lap " << lap;

        copy->beginWithClear(0, 0, 0, 0);
        Sprite* shown = corner(writableDir() + name, 0, 0);
        copy->visit(shown);
        copy->end();
        EXPECT_EQ(copy->image().atUp(5, 5), kRed) << "lap " << lap;
        // The count is taken after this step, because until then the lap's parentless sprites may
        // still hold their pictures.
        step();  // the sprites go with the frame's pool

        if (lap == 1) afterFirstLap = decodedPictureCount();
        EXPECT_LE(decodedPictureCount(), afterFirstLap) << "lap " << lap;
    }
    // Without this check, a counter that stayed at zero would satisfy every comparison above.
    EXPECT_GT(afterFirstLap, 0u);
}

TEST_F(RenderTextureTest, FailedSavesReportFalseAndCrashNothing) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->clear(1, 0, 0, 1);
    RenderTexture::failSavesForTests(true);
    Log::instance().clear();
    EXPECT_FALSE(rt->saveToFile("forced.png"));
    EXPECT_FALSE(FileUtils::getInstance().isFileExist(writableDir() + "forced.png"));
    EXPECT_EQ(Log::instance().count("file", "could not write " + writableDir() + "forced.png"), 1u);
    // The switch is turned off so that the failures below come from the path and the size
    // themselves.
    RenderTexture::failSavesForTests(false);

    EXPECT_FALSE(rt->saveToFile("no/such/dir/shot.png"));
    // A texture of no size is still created, and only its saving fails.
    RenderTexture* empty = RenderTexture::create(0, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->saveToFile("empty.png")) << "nothing to write";
    // The earlier failures must leave the texture usable, so a good name still succeeds.
    EXPECT_TRUE(rt->saveToFile("fine.png"));
}

TEST_F(RenderTextureTest, SavedWithoutAlphaIsOpaque) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    // Alpha 0.5 becomes 128 in the file, while red stays 255: the colour is stored without being
    // multiplied by alpha.
    rt->clear(1, 0, 0, 0.5f);
    ASSERT_TRUE(rt->saveToFile("alpha.png", true));
    // With false, the file gets alpha 255 and the colour is kept as it is, not darkened.
    ASSERT_TRUE(rt->saveToFile("opaque.png", false));
    EXPECT_EQ(readPng(writableDir() + "alpha.png")->atUp(0, 0), (Color4B{255, 0, 0, 128}));
    EXPECT_EQ(readPng(writableDir() + "opaque.png")->atUp(0, 0), (Color4B{255, 0, 0, 255}));
}

TEST_F(RenderTextureTest, AsANodeItIsCentredOnItsPositionAndClipsLikeASprite) {
    RenderTexture* rt = RenderTexture::create(40, 20);
    EXPECT_EQ(rt->getContentSize(), Size(40, 20));
    EXPECT_EQ(rt->getAnchorPoint(), Vec2(0.5f, 0.5f));
    rt->clear(1, 0, 0, 1);
    rt->setPosition(200, 200);  // covers 180..219 x 190..209
    DrawNode* stencil = DrawNode::create();
    // The 20-pixel square covers exactly the left half of the texture, 180..199 x 190..209.
    stencil->drawPoint({190, 200}, 20, {1, 1, 1, 1});  // 180..199
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(rt, 10);
    layer->addChild(clip);
    Image img = rendered();
    EXPECT_EQ(img.atUp(180, 190), kRed);
    EXPECT_EQ(img.atUp(199, 209), kRed);
    // Pixel 205 lies within the texture but right of the stencil, so only the clip can make it
    // black.
    EXPECT_EQ(img.atUp(205, 200), kBlack) << "clipped";
    EXPECT_EQ(img.atUp(179, 200), kBlack);

    // A plain begin keeps what is in the texture, so the red from the earlier clear must survive a
    // visit that meets the texture itself in the layer.
    rt->begin();
    rt->visit(layer);  // a texture drawn into itself is passed over
    rt->end();
    EXPECT_EQ(rt->image().atUp(0, 0), kRed);
}

}  // namespace
