/*
 * Plays the colouring book through touches alone, as a child would, and checks the results as it
 * goes. playColouring runs the whole path: enter the page list, open the first unlocked page,
 * paint the strokes, compare the canvas if asked, and tap Next. The steps are also usable alone,
 * provided that the screen they need is running. Each step waits for scrolling or animation to
 * settle before it touches something, since a target's position is read just before the tap.
 */
#include "tests/colouring/colouring_player.h"

#include "activities/colouring/ColorPage.h"
#include "activities/colouring/ColorPageScroll.h"
#include "app/GameGlobals.h"
#include "engine/image.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "services/coin_panal.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace colouring {

namespace {

// Moves in equal steps, the last of which lands exactly on the end point before the finger lifts.
void dragOnWindow(ActivityTest& game, Vec2 from, Vec2 to, int moves) {
    game.down(from);
    for (int i = 1; i <= moves; ++i) game.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    game.up(to);
}

// The eraser paints with colour 14 of the table, so erased places are expected to be opaque in
// that colour, not transparent.
Color4B expectedColour(const ColorPage* p, int pencil) {
    const Color3B c = p->colourTable[static_cast<std::size_t>(pencil == kEraser ? 14 : pencil)];
    return {c.r, c.g, c.b, 255};
}

}  // namespace

// Four level strokes 120 apart, one for each brush choice, then an eraser stroke going down at x
// 380 across the first of them at y 820. The list is built once, so the returned reference stays
// valid.
const std::vector<Stroke>& defaultStrokes() {
    static const std::vector<Stroke> strokes = {{1, kDefaultBrush, {200, 820}, {560, 820}},
                                                {3, 1, {200, 700}, {560, 700}},
                                                {9, 2, {200, 580}, {560, 580}},
                                                {5, 3, {200, 460}, {560, 460}},
                                                {kEraser, kDefaultBrush, {380, 900}, {380, 740}}};
    return strokes;
}

// One button away from its place is enough to make this false, so a bar still gliding back does
// not count.
bool barInPlace(const coin_panal* bar) {
    return bar->levelButton->getPosition() == Vec2{52, 972} && bar->moreGamesButton->getPosition() == Vec2{152, 972} &&
           bar->playButton->getPosition() == Vec2{52, 872} && bar->youtubeButton->getPosition() == Vec2{52, 772} &&
           bar->nextButton->getPosition() == Vec2{713, 972};
}

void enterColouring(ActivityTest& game) {
    // Taps the icon only from the level screen; when the page list is already coming, only the
    // wait remains.
    if (game.screen<LevelScreenScroll>()) testsupport::tapActivityIcon(game, 4);
    game.waitFor([&game] { return game.screen<ColorPageScroll>() != nullptr; }, "the page list");
}

int openFirstOpenPage(ActivityTest& game) {
    ColorPageScroll* list = game.screen<ColorPageScroll>();
    // ASSERT cannot be used in a function that returns a value, so failures are recorded with
    // EXPECT and the function returns 0, which is no page number.
    EXPECT_NE(list, nullptr) << "the page list is not running";
    if (!list) return 0;
    ui::ScrollView* pages = list->pageList;
    if (!game.waitFor([pages] { return ActivityTest::idle(pages) && !pages->isAutoScrolling(); }, "the list's top"))
        return 0;
    const Rect view = pages->viewRectInWorld();
    for (int n = 1; n <= 15; ++n) {
        const Vec2 at = ActivityTest::centreOf(list->pageButtons[n]);
        // Only a button whose centre lies in the visible part can be tapped, and a page with a
        // visible lock badge would not open directly.
        if (!view.containsPoint(at) || list->lockBadges[n]->isVisible()) continue;
        game.tapAt(at);
        // The page number must be set by the tap itself, before the painting screen appears.
        EXPECT_EQ(select_scatch, n);
        game.waitFor([&game] { return game.screen<ColorPage>() != nullptr; }, "the painting screen", 2);
        return n;
    }
    ADD_FAILURE() << "no open page in view";
    return 0;
}

void choosePencil(ActivityTest& game, ColorPage* p, int pencil) {
    ui::ScrollView* palette = p->paletteList;
    const Rect view = palette->viewRectInWorld();
    const Vec2 at = ActivityTest::centreOf(p->pencilButtons[pencil]);
    if (!view.containsPoint(at)) {
        // Above the pencils, so that the drag scrolls the palette without touching one.
        const float y = game.onWindow({398.4f, 230}).y;
        // The distance from the palette's centre to the pencil. With the centre at 400 and the
        // pencil at 700, the shift is 300 and the finger drags from 600 to 300, pulling the pencil
        // to the middle.
        const float shift = at.x - (view.getMinX() + view.getMaxX()) / 2;
        dragOnWindow(game, {600, y}, {600 - shift, y}, 20);
    }
    // The centre is read again because the drag has moved the pencil away from the earlier point.
    game.tapAt(ActivityTest::centreOf(p->pencilButtons[pencil]));
    EXPECT_EQ(p->selectedColour, pencil);
}

// Chooses the pencil or eraser, then the brush, then draws, checking the top bar at each stage.
// The bar must stay when the finger lands, leave at the first move and return when the finger
// lifts.
void paint(ActivityTest& game, const Stroke& s) {
    ColorPage* p = game.screen<ColorPage>();
    ASSERT_NE(p, nullptr);
    if (s.pencil == kEraser) {
        game.tapAt(ActivityTest::centreOf(p->eraserIcon));
        EXPECT_EQ(p->selectedColour, 14);
    } else {
        choosePencil(game, p, s.pencil);
    }
    // The default brush means that no button is tapped, so the brush in use stays. The eraser
    // stroke of defaultStrokes therefore follows with brush 3 still chosen.
    if (s.brush != kDefaultBrush) {
        // The brush buttons share the paint sound's cooldown: wait it out first.
        Node* cooldown = p->paintBackground;
        ASSERT_TRUE(game.waitFor([cooldown] { return ActivityTest::idle(cooldown); }, "the paint sound's cooldown"));
        game.tapAt(ActivityTest::centreOf(p->brushButtons[s.brush]));
        EXPECT_EQ(p->brushSize, s.brush);
    }
    // Steps of at most 6 units: a stroke of 360 takes 60 moves, and the eraser's 160 takes 27,
    // rounded up.
    const int moves = static_cast<int>(std::ceil((s.to - s.from).length() / 6));
    game.down(game.onWindow(s.from));
    EXPECT_TRUE(barInPlace(ColorPage_Coin)) << "the bar stays until the first painting move";
    for (int i = 1; i <= moves; ++i) {
        game.move(game.onWindow(s.from + (s.to - s.from) * (static_cast<float>(i) / static_cast<float>(moves))));
        if (i == 1) {
            EXPECT_EQ(ColorPage_Coin->nextButton->getPosition(), (Vec2{10000, 10000})) << "the bar left";
            EXPECT_EQ(p->paintingMarker->getOpacity(), 254);
        }
    }
    game.up(game.onWindow(s.to));
    EXPECT_TRUE(barInPlace(ColorPage_Coin)) << "the bar came back at the lift";
}

// Converts a layer point to a canvas texel by taking off the canvas corner (120, 270): layer (200,
// 820) is texel (80, 550), counted upwards from the bottom.
Color4B texelAt(const ColorPage* p, Vec2 layerPoint) {
    const Image& image = p->canvas->image();
    const int x = static_cast<int>(std::floor(layerPoint.x - 120));
    const int y = static_cast<int>(std::floor(layerPoint.y - 270));
    return image.atUp(x, y);
}

void expectPainting(const ColorPage* p, const std::vector<Stroke>& strokes) {
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const Stroke& s = strokes[k];
        // Samples the stroke from 10 to 90 percent of its length, leaving out the tips. From x 200
        // to 560 that is x 236 to 524.
        for (int i = 2; i <= 18; ++i) {
            const Vec2 at = s.from + (s.to - s.from) * (static_cast<float>(i) / 20.f);
            bool crossedLater = false;
            for (std::size_t later = k + 1; later < strokes.size(); ++later) {
                const Stroke& l = strokes[later];
                // A later stroke may have covered the point, so everything within 40 units of its
                // bounding box is skipped. The eraser at x 380 takes out x 340 to 420 on the first
                // stroke.
                const Rect band(std::min(l.from.x, l.to.x) - 40, std::min(l.from.y, l.to.y) - 40,
                                std::abs(l.to.x - l.from.x) + 80, std::abs(l.to.y - l.from.y) + 80);
                crossedLater = crossedLater || band.containsPoint(at);
            }
            if (crossedLater) continue;
            const Color4B got = texelAt(p, at);
            const Color4B want = expectedColour(p, s.pencil);
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == 255)
                << "stroke " << k << " at (" << at.x << ", " << at.y << "): " << int(got.r) << " " << int(got.g)
                << " " << int(got.b) << " " << int(got.a);
        }
    }
    // Three points near the canvas corners must still be fully transparent, so strokes passed to
    // this check have to keep away from them.
    for (Vec2 bare : {Vec2{130, 280}, Vec2{630, 950}, Vec2{630, 280}})
        EXPECT_EQ(texelAt(p, bare).a, 0) << "no stroke passed (" << bare.x << ", " << bare.y << ")";
}

void tapNext(ActivityTest& game) {
    Sprite* next = ColorPage_Coin->nextButton;
    auto painting = [&game] { return game.screen<ColorPage>() != nullptr; };
    // A tap may fail to leave the screen, so it is repeated up to five times while painting still
    // runs.
    for (int attempt = 0; attempt < 5 && painting(); ++attempt) {
        if (!game.waitFor([next] { return ActivityTest::idle(next); }, "Next to stand still")) return;
        game.tapAt(ActivityTest::centreOf(next));
        // The order of the test matters: once the painting screen has gone, the first half is true
        // and the button, which may have gone with it, is not touched.
        game.waitFor([&painting, next] { return !painting() || ActivityTest::idle(next); }, "the Next tap", 2);
    }
}

void finishPainting(ActivityTest& game, const std::vector<Stroke>& strokes, bool checkTexels) {
    ColorPage* p = game.screen<ColorPage>();
    ASSERT_NE(p, nullptr) << "the painting screen is not running";
    const int level = LEVELNO;
    ui::ScrollView* palette = p->paletteList;
    ASSERT_TRUE(game.waitFor([palette] { return ActivityTest::idle(palette) && !palette->isAutoScrolling(); },
                             "the palette"));
    for (const Stroke& s : strokes) {
        paint(game, s);
        // The EXPECT checks in paint do not stop the play, so this ends it at the first stroke
        // that went wrong.
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
    // Compared before Next is tapped, because the canvas belongs to the painting screen and leaves
    // with it.
    if (checkTexels) expectPainting(p, strokes);
    tapNext(game);
    EXPECT_TRUE(game.waitFor([&game] { return game.screenName() == "loading_screen_complete"; },
                             "the between-activities screen"));
    // Levels run from 1 to 10 and start over: 4 becomes 5, and 10 becomes 1.
    EXPECT_EQ(LEVELNO, level % 10 + 1);
}

void playColouring(ActivityTest& game, bool checkTexels, const std::vector<Stroke>& strokes) {
    enterColouring(game);
    // Zero means that no page was opened, and there would be nothing to paint on.
    ASSERT_NE(openFirstOpenPage(game), 0);
    finishPainting(game, strokes, checkTexels);
}

}  // namespace colouring
