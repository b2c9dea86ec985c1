// The painting screen: its build, pencils, brushes, the eraser and reset, the stamping of each
// move, the clipping under the outline, and the top bar leaving while a finger paints.
#include "tests/colouring/colouring_fixture.h"
#include "tests/support/banner_squeeze.h"

#include "engine/analytics.h"
#include "engine/clipping_node.h"
#include "engine/render.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

using namespace engine;

TEST_F(ColouringTest, BuildsThePageWithItsBarInPlaceAndThePalette) {
    ColorPage* p = openPainting(12);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Analytics::calls().back(), (AnalyticsCall{"screen", "ColorPageViewScreen", "ColorPageViewScreenScreen"}));
    EXPECT_TRUE(colouring::barInPlace(ColorPage_Coin));
    // The names put a fixed 0 before the number and do not pad to a width: page 7 gives _07, page
    // 12 gives _012 and pencil 10 gives _010.
    EXPECT_EQ(p->pageBase->getPictureName(), "Zub_colorfill_d_012.png");
    EXPECT_EQ(p->pageMiddle->getPictureName(), "Zub_colorfill_m_012.png");
    EXPECT_EQ(p->pageOutline->getPictureName(), "Zub_colorfill_f_012.png");
    EXPECT_EQ(ColorPage::pagePicture('d', 7), "Zub_colorfill_d_07.png");
    EXPECT_EQ(p->pencilButtons[10]->getNormalPictureName(), "Zub_color_pencil_010.png");
    // The stencil is both the clip's stencil and a child of the page, placed behind its other
    // content by z-order -1.
    EXPECT_EQ(p->pageClip->getStencil(), p->pageStencil);
    EXPECT_EQ(p->pageStencil->getParent(), p);
    EXPECT_EQ(p->pageStencil->getLocalZOrder(), -1);
    EXPECT_EQ(p->canvas->pixelsWide(), 521);
    EXPECT_EQ(p->canvas->pixelsHigh(), 693);
    const Rect box = p->canvas->getBoundingBox();
    // With 521 x 693 pixels from (120, 270), the canvas reaches to about (641, 963) in layer
    // points. The stroke positions in the tests below rely on this.
    EXPECT_NEAR(box.getMinX(), 120, 0.11);
    EXPECT_NEAR(box.getMinY(), 270, 0.11);
    // Colour 0 means that nothing is chosen yet, and brush size 0 is the default brush.
    EXPECT_EQ(p->selectedColour, 0);
    EXPECT_EQ(p->brushSize, 0);
    EXPECT_TRUE(p->pencilsEnabled);
    EXPECT_EQ(p->paletteList->getScrolledPercentHorizontal(), 100.f) << "the pencils wait at the right end";
    // The palette also glides after a delay: it still stands at the right end at 0.5 s and has
    // reached the left end by 2.55 s.
    advance(0.5);
    EXPECT_EQ(p->paletteList->getScrolledPercentHorizontal(), 100.f);
    advance(2.05);
    EXPECT_EQ(p->paletteList->getScrolledPercentHorizontal(), 0.f);
    EXPECT_NEAR(centreOf(p->pencilButtons[1]).x, 220.85f, 0.01f) << "pencil 1 at the left end";
    // Pencils 1 to 6 are in view at rest and 7 is not, so a higher pencil has to be dragged into
    // view before it can be touched.
    EXPECT_TRUE(p->paletteList->viewRectInWorld().containsPoint(centreOf(p->pencilButtons[6])));
    EXPECT_FALSE(p->paletteList->viewRectInWorld().containsPoint(centreOf(p->pencilButtons[7])));
}

// Every pencil and the eraser paint their colour of the table; reset takes it all away.
TEST_F(ColouringTest, EachPencilPaintsItsColourAndResetClearsTheCanvas) {
    useExactPictures();
    // Indexed by colour slot. Slots 0 and 13 belong to no pencil, and slot 14 is the eraser's
    // white.
    const Color3B want[15] = {{},           {104, 192, 254}, {239, 54, 137}, {40, 73, 219}, {4, 160, 31},
                              {209, 246, 43}, {255, 66, 29},  {134, 65, 255}, {211, 26, 26}, {255, 241, 12},
                              {40, 38, 48},  {145, 52, 7},   {241, 101, 30}, {},            {255, 255, 255}};
    ColorPage* p = openPainting(1);
    waitForPalette();
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}) {
        // Each colour gets its own row, 45 units from the next, from y 345 for colour 1 to 930 for
        // the eraser, all within the canvas.
        const float y = 300.f + 45.f * static_cast<float>(k);
        colouring::paint(*this, {k == 14 ? colouring::kEraser : k, colouring::kDefaultBrush, {300, y}, {500, y}});
        const Color4B got = colouring::texelAt(p, {400, y});
        EXPECT_EQ((Color3B{got.r, got.g, got.b}), want[k]) << "colour " << k;
        // The eraser is held to the same rule as the pencils: it lays down opaque white and does
        // not make the canvas transparent.
        EXPECT_EQ(got.a, 255) << k;
    }
    for (int unused : {0, 13, 15, 19}) EXPECT_EQ(p->colourTable[static_cast<std::size_t>(unused)], (Color3B{0, 0, 0}));
    tapNode(p->resetIcon);
    // One sound for each of the 13 choices, twelve pencils and the eraser, and one for the reset.
    EXPECT_EQ(plays("starTouch.mp3"), 13 + 1);
    // Reset leaves alpha 0, so the canvas is empty again and not painted white as the eraser would
    // leave it.
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(colouring::texelAt(p, {400, 300.f + 45.f * static_cast<float>(k)}).a, 0);
}

namespace {

// Length of a single horizontal move and the stamps it must give. A move of exactly 1 gives none
// while 1.5 gives one, so a move has to be longer than one unit before it stamps; 10.7 gives ten.
struct MoveCase {
    float length;
    int stamps;
};

class StampTest : public ColouringTest, public ::testing::WithParamInterface<MoveCase> {};

}  // namespace

// A move stamps one brush per whole unit it covers, from the current point back toward the
// previous one (which gets none), shifted into the canvas's own space.
TEST_P(StampTest, AMoveStampsOneBrushPerWholeUnit) {
    const MoveCase c = GetParam();
    ColorPage* p = paintingWithPencil(2);
    const Vec2 from{300, 600};
    const Vec2 to = from + Vec2{c.length, 0};
    down(from);
    move(to);
    // The marker's opacity serves as a flag: 254 while a finger paints, 255 at rest.
    EXPECT_EQ(p->paintingMarker->getOpacity(), 254) << "even a move that draws nothing sends the bar away";
    // The bar's buttons are not hidden but parked far off the screen; the lift puts them back.
    EXPECT_EQ(ColorPage_Coin->levelButton->getPosition(), (Vec2{10000, 10000}));
    ASSERT_EQ(p->stampSprites.size(), static_cast<std::size_t>(c.stamps));
    for (int j = 0; j < c.stamps; ++j) {
        // For the 10.7 move from x 300, stamp 0 lies at the finger, 310.7 - 120 = 190.7 in canvas
        // space, and stamp 9 at 301.7 - 120 = 181.7. The start itself, 180, gets no stamp. The y
        // is 600 - 270 = 330 throughout.
        const Vec2 at = to + (from - to) * (static_cast<float>(j) / c.length) + Vec2{-120, -270};
        EXPECT_NEAR(p->stampSprites[static_cast<std::size_t>(j)]->getPositionX(), at.x, 1e-3) << j;
        EXPECT_NEAR(p->stampSprites[static_cast<std::size_t>(j)]->getPositionY(), at.y, 1e-3) << j;
        const float scale = p->stampSprites[static_cast<std::size_t>(j)]->getScale();
        // The scale is checked only against its range, 0.25 to 1.23, because no exact value is
        // expected for a stamp; the 1e-5 allows for float rounding.
        EXPECT_GE(scale, 0.25f);
        EXPECT_LE(scale, 1.23f + 1e-5f);
        EXPECT_EQ(p->stampSprites[static_cast<std::size_t>(j)]->getPictureName(), "fin_new_Brush1an.png");
    }
    up(to);
    EXPECT_TRUE(colouring::barInPlace(ColorPage_Coin));
}

INSTANTIATE_TEST_SUITE_P(Lengths, StampTest,
                         ::testing::Values(MoveCase{0.5f, 0}, MoveCase{1, 0}, MoveCase{1.5f, 1}, MoveCase{10.7f, 10}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             // The length is named in tenths to keep the dot out of the test name:
                             // 1.5 becomes tenths15.
                             std::string name = "tenths";
                             name += std::to_string(static_cast<int>(info.param.length * 10));
                             return name;
                         });

TEST_F(ColouringTest, PaintShowsOnlyInsideTheStencilAndUnderTheOutline) {
    useExactPictures();
    ColorPage* p = paintingWithPencil(4);
    // Across the stencil's transparent left quarter into its opaque part, and over the frame.
    drag({140, 600}, {400, 600}, 40);
    drag({122, 500}, {122, 300}, 30);
    // The texel at x 180 is painted although the screen shows no paint there. Clipping happens
    // when the page is drawn, not when the stamps are laid down.
    ASSERT_EQ(colouring::texelAt(p, {180, 600}).g, 160) << "the canvas holds the paint everywhere";
    Image frame;
    ASSERT_TRUE(renderScene(frame));
    auto pixel = [&frame](float x, float y) {
        const Color4B c = frame.atUp(static_cast<int>(x), static_cast<int>(y));
        return Color3B{c.r, c.g, c.b};
    };
    EXPECT_EQ(pixel(320, 600), (Color3B{4, 160, 31})) << "inside the drawable area";
    // These points lie in the stencil's transparent quarter, which ends near x 120 + 521 / 4 =
    // 250, and the stroke crossed all three.
    for (float x : {150.f, 200.f, 240.f}) EXPECT_NE(pixel(x, 600), (Color3B{4, 160, 31})) << "clipped at x " << x;
    EXPECT_EQ(pixel(300, 272), (Color3B{0, 0, 0})) << "the outline's frame lies over the paint";
}

TEST_F(ColouringTest, NothingPaintsAndTheBarStaysBeforeAPencilOrTheEraser) {
    ColorPage* p = openPainting(3);
    waitForPalette();
    AudioLog::clear();
    // No colour is chosen, so the drag must leave no stamp, no sound and no change to the marker
    // or the bar.
    drag({200, 600}, {500, 600}, 30);
    EXPECT_TRUE(p->stampSprites.empty());
    EXPECT_EQ(p->paintingMarker->getOpacity(), 255);
    EXPECT_TRUE(colouring::barInPlace(ColorPage_Coin));
    EXPECT_EQ(plays("AR_color_paint.mp3"), 0);
    // A touch that begins on the eraser chooses it, and paints as soon as it moves.
    down(centreOf(p->eraserIcon));
    // Choosing the eraser sets slot 14 directly, although the player's strokes name it kEraser,
    // which is 0.
    EXPECT_EQ(p->selectedColour, 14);
    move(centreOf(p->eraserIcon) + Vec2{20, 0});
    EXPECT_EQ(p->stampSprites.size(), 20u);
    up({300, 300});
}

TEST_F(ColouringTest, APencilIsChosenWhenTouchedAndStopsTheGlide) {
    ColorPage* p = openPainting(1);
    // One second falls inside the glide, between its start after 0.5 s and its end before 2.55 s.
    advance(1.0);
    ASSERT_TRUE(p->paletteList->isAutoScrolling());
    const Vec2 at = centreOf(p->pencilButtons[8]);
    // Pencils slide through the view during the glide; the test needs number 8 to be inside it at
    // this moment, for the touch to land on it.
    ASSERT_TRUE(p->paletteList->viewRectInWorld().containsPoint(at));
    down(at);
    EXPECT_EQ(p->selectedColour, 8) << "on touch-began, before any lift";
    EXPECT_FALSE(p->paletteList->isAutoScrolling());
    EXPECT_EQ(plays("starTouch.mp3"), 1);
    up(at);
}

// C3: the brush buttons and the paint sound share one cooldown node.
TEST_F(ColouringTest, TheBrushButtonsAndThePaintSoundShareOneCooldown) {
    ColorPage* p = paintingWithPencil(1);
    down({300, 600});
    move({310, 600});
    EXPECT_EQ(plays("AR_color_paint.mp3"), 1);
    up({310, 600});
    // The paint sound has just started the cooldown, so this tap is refused. At 0.9 s the 0.86 s
    // have passed and the same tap takes effect.
    tapNode(p->brushButtons[2]);
    EXPECT_EQ(p->brushSize, 0) << "refused while the paint sound's 0.86 s run";
    advance(0.9);
    tapNode(p->brushButtons[2]);
    EXPECT_EQ(p->brushSize, 2);
    EXPECT_EQ(p->brushButtonTag, 2);
    advance(0.5);
    // Half a second after the brush tap only the sound is held back. The stroke itself is painted,
    // and already with the picture of brush 2.
    drag({300, 500}, {360, 500}, 10);
    EXPECT_EQ(plays("AR_color_paint.mp3"), 1) << "no paint sound within 1 s of the brush";
    EXPECT_EQ(p->stampSprites.front()->getPictureName(), "Zub_Brush_point_2_.png");
    // Now about 1.5 s after the brush tap, past its one-second cooldown, so the next stroke sounds
    // again.
    advance(1.0);
    drag({300, 400}, {360, 400}, 10);
    EXPECT_EQ(plays("AR_color_paint.mp3"), 2);
}

TEST_F(ColouringTest, ACancelledPaintingTouchBringsTheBarBackAsALiftDoes) {
    ColorPage* p = paintingWithPencil(6);
    down({300, 600});
    move({340, 600});
    ASSERT_EQ(p->paintingMarker->getOpacity(), 254);
    // No lift follows a cancelled touch, so the cancel itself has to restore the marker and the
    // bar.
    touchCancel(340, 600);
    EXPECT_EQ(p->paintingMarker->getOpacity(), 255);
    EXPECT_TRUE(colouring::barInPlace(ColorPage_Coin));
}

TEST_F(ColouringTest, TwoFingersPaintEachFromItsOwnPreviousPoint) {
    ColorPage* p = paintingWithPencil(7);
    down({200, 700}, 0);
    down({200, 400}, 1);
    move({205, 700}, 0);
    // stampSprites holds the stamps of the latest move only: 5 for this one, then 30 for the next,
    // not 35 together.
    ASSERT_EQ(p->stampSprites.size(), 5u);
    // Finger 1 moves 30 units from (200, 400). Measured from finger 0's point (205, 700) it would
    // be about 301 units and as many stamps.
    move({230, 400}, 1);
    ASSERT_EQ(p->stampSprites.size(), 30u) << "from finger 1's own previous point, not finger 0's";
    EXPECT_NEAR(p->stampSprites.back()->getPositionY(), 400 - 270, 1e-3);
    up({205, 700}, 0);
    EXPECT_TRUE(colouring::barInPlace(ColorPage_Coin)) << "back at the first lift";
    move({240, 400}, 1);
    // The first lift brings the bar back though finger 1 is still down; that finger's next move
    // sends it away again, and its own lift restores it.
    EXPECT_EQ(ColorPage_Coin->nextButton->getPosition(), (Vec2{10000, 10000})) << "away again at the next move";
    up({240, 400}, 1);
    EXPECT_TRUE(colouring::barInPlace(ColorPage_Coin));
}

TEST_F(ColouringTest, UnderTheBannerSqueezeThePaintLandsUnderTheFinger) {
    ASSERT_TRUE(testsupport::squeezeBanner("96"));
    useExactPictures();
    ColorPage* p = openPainting(1);
    step();
    // Makes sure that the squeeze is in force; at full scale the texel check below would prove
    // nothing about it.
    ASSERT_LT(p->getScaleY(), 1.f);
    waitForPalette();
    colouring::paint(*this, {3, colouring::kDefaultBrush, {300, 500}, {500, 500}});
    // 219 is the blue of pencil 3, (40, 73, 219). A touch not converted back through the layer's
    // scale would have painted at another height.
    EXPECT_EQ(colouring::texelAt(p, {400, 500}).b, 219) << "layer point (400, 500)";
}

namespace {

// A rough gesture on a painting screen with its pencil chosen, and what must hold straight after
// it, before Next is tapped.
struct BadPaint {
    const char* name;
    std::function<void(ActivityTest&)> gesture;
    std::function<void(ColorPage*)> holds;
    friend void PrintTo(const BadPaint& b, std::ostream* os) { *os << b.name; }
};

std::vector<BadPaint> badPaints() {
    return {
        {"ZeroLengthMoves",
         [](ActivityTest& t) {
             t.down({300, 600});
             for (int k = 0; k < 30; ++k) t.move({300, 600});
             t.up({300, 600});
         },
         [](ColorPage* p) { EXPECT_TRUE(p->stampSprites.empty()); }},
        {"CornerToCornerInOneMove",
         [](ActivityTest& t) {
             t.down({0, 0});
             // The diagonal is sqrt(767² + 1023²), about 1278.6 units, so this single move has to
             // lay down 1278 stamps.
             t.move({767, 1023});
             t.up({767, 1023});
         },
         [](ColorPage* p) { EXPECT_EQ(p->stampSprites.size(), 1278u); }},
        {"PaintOffThePage",
         [](ActivityTest& t) {
             t.down({250, 1000});
             // y 1000 lies above the canvas's top edge near 963. The moves still make stamps,
             // though none is centred on the canvas.
             for (int x = 260; x <= 600; x += 10) t.move({static_cast<float>(x), 1000});
             t.up({600, 1000});
         },
         [](ColorPage* p) { EXPECT_FALSE(p->stampSprites.empty()); }},
        {"CancelledMidStroke",
         [](ActivityTest& t) {
             t.down({300, 600});
             t.move({350, 620});
             // The cancel comes at a point that no move reported, so ending the stroke must not
             // depend on the last painted point.
             t.touchCancel(360, 620);
         },
         [](ColorPage* p) { EXPECT_EQ(p->paintingMarker->getOpacity(), 255); }},
        {"TwoFingersLiftedApart",
         [](ActivityTest& t) {
             t.down({300, 600}, 0);
             // Touch ids 0 and 2 leave a gap, so the ids of the fingers that are down need not be
             // consecutive.
             t.down({300, 400}, 2);
             t.move({320, 600}, 0);
             t.move({320, 400}, 2);
             t.up({900, 2000}, 2);
             // The lift of finger 2 has brought the bar back; this move sends it away once more,
             // so the last lift, off the window, has to restore it.
             t.move({340, 600}, 0);
             t.up({-40, -40}, 0);
         },
         [](ColorPage*) {}},
    };
}

class BadPaintTest : public ColouringTest, public ::testing::WithParamInterface<BadPaint> {};

}  // namespace

TEST_P(BadPaintTest, TheBarComesBackAndNextStillLeads) {
    ColorPage* p = paintingWithPencil(11);
    GetParam().gesture(*this);
    GetParam().holds(p);
    // Checked before Next is tapped, since Next is one of the buttons parked off the screen during
    // a stroke.
    ASSERT_TRUE(colouring::barInPlace(ColorPage_Coin)) << "no finger is down, so the bar stands in its place";
    colouring::tapNext(*this);
    EXPECT_TRUE(waitFor([this] { return screenName() == "loading_screen_complete"; }, "the next activity"));
    EXPECT_EQ(LEVELNO, 5);
}

INSTANTIATE_TEST_SUITE_P(Table, BadPaintTest, ::testing::ValuesIn(badPaints()),
                         [](const ::testing::TestParamInfo<BadPaint>& info) { return info.param.name; });

// A page number outside 1..15 still builds: its pictures are missing, the canvas takes the
// fallback size, and painting works.
TEST_F(ColouringTest, APageNumberOutsideTheBookStillBuildsAndPaints) {
    for (int page : {0, 16, -3}) {
        ColorPage* p = openPainting(page);
        ASSERT_NE(p, nullptr) << page;
        EXPECT_EQ(p->canvas->pixelsWide(), 100) << page;
        EXPECT_EQ(p->canvas->pixelsHigh(), 100) << page;
        waitForPalette();
        colouring::choosePencil(*this, p, 1);
        drag({300, 600}, {340, 600}, 4);
        // The drag is split into four moves of 10 units, and only the last move's stamps are kept,
        // hence 10 and not 40.
        EXPECT_EQ(p->stampSprites.size(), 10u) << page;
        // Each round starts from a fresh director and view, so no scene or touch state carries
        // over to the next page number.
        director()->resetForTests();
        director()->setOpenGLView(GLView::create("Fenwyth"));
    }
}
