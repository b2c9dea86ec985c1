// The colouring book played as a child plays it, callable from any test: from the running page
// list through the first open page, strokes with pencils, brush sizes and the eraser, to Next.
#pragma once

#include "activities/colouring/ColorPage.h"
#include "activities/colouring/ColorPageScroll.h"
#include "app/GameGlobals.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "services/coin_panal.h"
#include "tests/support/activity_drive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace colouring {

using Drive = testsupport::ActivityDrive;

constexpr int kEraser = 0;
constexpr int kDefaultBrush = 0;

// One stroke across the page, in the painting layer's own coordinates.
struct Stroke {
    int pencil;  // 1..12, or kEraser
    int brush;   // 1..3, or kDefaultBrush to keep what is chosen (the default brush at first)
    engine::Vec2 from;
    engine::Vec2 to;
};

// Three pencils, one of them beyond the palette's first view; each brush size and the default
// brush; the eraser last, across the first stroke.
inline const std::vector<Stroke>& defaultStrokes() {
    static const std::vector<Stroke> strokes = {{1, kDefaultBrush, {200, 820}, {560, 820}},
                                                {3, 1, {200, 700}, {560, 700}},
                                                {9, 2, {200, 580}, {560, 580}},
                                                {5, 3, {200, 460}, {560, 460}},
                                                {kEraser, kDefaultBrush, {380, 900}, {380, 740}}};
    return strokes;
}

inline ColorPage* painting() { return Drive::screen<ColorPage>(); }

// The five top-bar buttons stand where the painting screen laid them out.
inline bool barInPlace(const coin_panal* bar) {
    return bar->levelButton->getPosition() == engine::Vec2{52, 972} &&
           bar->moreGamesButton->getPosition() == engine::Vec2{152, 972} &&
           bar->playButton->getPosition() == engine::Vec2{52, 872} &&
           bar->youtubeButton->getPosition() == engine::Vec2{52, 772} &&
           bar->nextButton->getPosition() == engine::Vec2{713, 972};
}

// Waits for the list at its top, then taps the first page in view that shows no badge.
inline int openFirstOpenPage() {
    ColorPageScroll* list = Drive::screen<ColorPageScroll>();
    EXPECT_NE(list, nullptr) << "the page list is not running";
    if (!list) return 0;
    engine::ui::ScrollView* pages = list->pageList;
    if (!Drive::waitFor([pages] { return Drive::idle(pages) && !pages->isAutoScrolling(); }, "the list's top"))
        return 0;
    const engine::Rect view = pages->viewRectInWorld();
    for (int n = 1; n <= 15; ++n) {
        const engine::Vec2 at = Drive::centreOf(list->pageButtons[n]);
        if (!view.containsPoint(at) || list->lockBadges[n]->isVisible()) continue;
        Drive::tap(at);
        EXPECT_EQ(select_scatch, n);
        Drive::waitFor([] { return painting() != nullptr; }, "the painting screen", 2);
        return n;
    }
    ADD_FAILURE() << "no open page in view";
    return 0;
}

// Brings the pencil into the palette's view with a drag above the pencils, then touches it.
inline void choosePencil(ColorPage* p, int pencil) {
    engine::ui::ScrollView* palette = p->paletteList;
    const engine::Rect view = palette->viewRectInWorld();
    const engine::Vec2 at = Drive::centreOf(p->pencilButtons[pencil]);
    if (!view.containsPoint(at)) {
        const float y = Drive::onWindow({398.4f, 230}).y;
        const float shift = at.x - (view.getMinX() + view.getMaxX()) / 2;
        Drive::drag({600, y}, {600 - shift, y}, 20);
    }
    Drive::tap(Drive::centreOf(p->pencilButtons[pencil]));
    EXPECT_EQ(p->selectedColour, pencil);
}

// Paints one stroke a move a frame; the bar leaves with the first painting move and comes back
// at the lift.
inline void paint(const Stroke& s) {
    ColorPage* p = painting();
    ASSERT_NE(p, nullptr);
    if (s.pencil == kEraser) {
        Drive::tap(Drive::centreOf(p->eraserIcon));
        EXPECT_EQ(p->selectedColour, 14);
    } else {
        choosePencil(p, s.pencil);
    }
    if (s.brush != kDefaultBrush) {
        // The brush buttons share the paint sound's cooldown: wait it out first.
        engine::Node* cooldown = p->paintBackground;
        ASSERT_TRUE(Drive::waitFor([cooldown] { return Drive::idle(cooldown); }, "the paint sound's cooldown"));
        Drive::tap(Drive::centreOf(p->brushButtons[s.brush]));
        EXPECT_EQ(p->brushSize, s.brush);
    }
    const int moves = static_cast<int>(std::ceil((s.to - s.from).length() / 6));
    Drive::down(Drive::onWindow(s.from));
    EXPECT_TRUE(barInPlace(ColorPage_Coin)) << "the bar stays until the first painting move";
    for (int i = 1; i <= moves; ++i) {
        Drive::move(Drive::onWindow(s.from + (s.to - s.from) * (static_cast<float>(i) / static_cast<float>(moves))));
        if (i == 1) {
            EXPECT_EQ(ColorPage_Coin->nextButton->getPosition(), (engine::Vec2{10000, 10000})) << "the bar left";
            EXPECT_EQ(p->paintingMarker->getOpacity(), 254);
        }
    }
    Drive::up(Drive::onWindow(s.to));
    EXPECT_TRUE(barInPlace(ColorPage_Coin)) << "the bar came back at the lift";
}

// The canvas texel under a layer point (the canvas's lower-left corner lies at (120, 270)).
inline engine::Color4B texelAt(const ColorPage* p, engine::Vec2 layerPoint) {
    const engine::Image& image = p->canvas->image();
    const int x = static_cast<int>(std::floor(layerPoint.x - 120));
    const int y = static_cast<int>(std::floor(layerPoint.y - 270));
    return image.atUp(x, y);
}

inline engine::Color4B expectedColour(const ColorPage* p, int pencil) {
    const engine::Color3B c = p->colourTable[static_cast<std::size_t>(pencil == kEraser ? 14 : pencil)];
    return {c.r, c.g, c.b, 255};
}

// With a white brush picture every stamp carries its colour exactly: the texels along each
// stroke hold its colour (where no later stroke crossed it), and the corners stay bare.
inline void expectPainting(const ColorPage* p, const std::vector<Stroke>& strokes) {
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const Stroke& s = strokes[k];
        for (int i = 2; i <= 18; ++i) {
            const engine::Vec2 at = s.from + (s.to - s.from) * (static_cast<float>(i) / 20.f);
            bool crossedLater = false;
            for (std::size_t later = k + 1; later < strokes.size(); ++later) {
                const Stroke& l = strokes[later];
                const engine::Rect band(std::min(l.from.x, l.to.x) - 40, std::min(l.from.y, l.to.y) - 40,
                                        std::abs(l.to.x - l.from.x) + 80, std::abs(l.to.y - l.from.y) + 80);
                crossedLater = crossedLater || band.containsPoint(at);
            }
            if (crossedLater) continue;
            const engine::Color4B got = texelAt(p, at);
            const engine::Color4B want = expectedColour(p, s.pencil);
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == 255)
                << "stroke " << k << " at (" << at.x << ", " << at.y << "): " << int(got.r) << " " << int(got.g)
                << " " << int(got.b) << " " << int(got.a);
        }
    }
    for (engine::Vec2 bare : {engine::Vec2{130, 280}, engine::Vec2{630, 950}, engine::Vec2{630, 280}})
        EXPECT_EQ(texelAt(p, bare).a, 0) << "no stroke passed (" << bare.x << ", " << bare.y << ")";
}

// Taps Next once it stands idle in its place; the top bar's attention loop may hold it a moment.
inline void tapNext() {
    engine::Sprite* next = ColorPage_Coin->nextButton;
    for (int attempt = 0; attempt < 5 && painting(); ++attempt) {
        if (!Drive::waitFor([next] { return Drive::idle(next); }, "Next to stand still")) return;
        Drive::tap(Drive::centreOf(next));
        Drive::waitFor([next] { return !painting() || Drive::idle(next); }, "the Next tap", 2);
    }
}

// Paints on the running painting screen and leaves through Next; LEVELNO goes up by one.
inline void finishPainting(const std::vector<Stroke>& strokes, bool checkTexels) {
    ColorPage* p = painting();
    ASSERT_NE(p, nullptr) << "the painting screen is not running";
    const int level = LEVELNO;
    engine::ui::ScrollView* palette = p->paletteList;
    ASSERT_TRUE(
        Drive::waitFor([palette] { return Drive::idle(palette) && !palette->isAutoScrolling(); }, "the palette"));
    for (const Stroke& s : strokes) {
        paint(s);
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
    if (checkTexels) expectPainting(p, strokes);
    tapNext();
    EXPECT_TRUE(Drive::waitFor([] { return Drive::screenName() == "loading_screen_complete"; },
                               "the between-activities screen"));
    EXPECT_EQ(LEVELNO, level % 10 + 1);
}

// From the running page list to the between-activities screen. The painting has no end of its
// own: with `checkTexels` (a white brush picture in the assets) the painting is checked first.
inline void playColouring(bool checkTexels = false, const std::vector<Stroke>& strokes = defaultStrokes()) {
    ASSERT_NE(openFirstOpenPage(), 0);
    finishPainting(strokes, checkTexels);
}

}  // namespace colouring
