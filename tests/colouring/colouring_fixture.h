// The colouring book under test: a fresh game state, the page list or a painting screen opened
// straight away, and a small asset folder of exact pictures (white brushes, a stencil with a
// transparent part) laid over the catalogue when a test needs exact colours.
#pragma once

#include "activities/colouring/ColorPage.h"
#include "activities/colouring/ColorPageScroll.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/png_io.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/ActivitySwitch.h"
#include "tests/colouring/colouring_player.h"
#include "tests/support/activity_fixture.h"

#include <filesystem>
#include <string>

class ColouringTest : public ActivityTest {
protected:
    ColorPageScroll* openList() {
        LEVELNO = 4;
        runScene(ColorPageScroll::createScene());
        return list();
    }
    ColorPage* openPainting(int page = 1) {
        LEVELNO = 4;
        select_scatch = page;
        runScene(ColorPage::createScene());
        return painting();
    }
    ColorPageScroll* list() const { return screen<ColorPageScroll>(); }
    ColorPage* painting() const { return screen<ColorPage>(); }
    void tapNode(const engine::Node* node) { tapAt(centreOf(node)); }
    void waitForListTop() {
        engine::ui::ScrollView* pages = list()->pageList;
        waitFor([pages] { return idle(pages) && !pages->isAutoScrolling(); }, "the list's top");
    }
    void waitForPalette() {
        engine::ui::ScrollView* palette = painting()->paletteList;
        waitFor([palette] { return idle(palette) && !palette->isAutoScrolling(); }, "the palette");
    }

    // Pictures written into a folder searched before the repository's assets: every brush a
    // white square of its catalogue size; page 1's base and stencil picture opaque except for
    // its left quarter (layer x 120 to 250), which is fully transparent; and page 1's outline
    // a black frame around a transparent inside.
    void useExactPictures() {
        namespace fs = std::filesystem;
        const std::string dir = writableDir() + "exact-assets/";
        fs::create_directories(dir);
        const struct {
            const char* name;
            int side;
        } brushes[] = {{"Zub_Brush_point_1_.png", 16},
                       {"Zub_Brush_point_2_.png", 28},
                       {"Zub_Brush_point_3_.png", 40},
                       {"fin_new_Brush1an.png", 24}};
        for (const auto& b : brushes)
            ASSERT_TRUE(engine::writePng(dir + b.name, engine::Image(b.side, b.side, {255, 255, 255, 255})));
        engine::Image stencil(521, 693, {200, 200, 200, 255});
        for (int row = 0; row < stencil.height; ++row)
            for (int x = 0; x < 130; ++x) stencil.at(x, row) = {0, 0, 0, 0};
        ASSERT_TRUE(engine::writePng(dir + "Zub_colorfill_d_01.png", stencil));
        // The outline: a black frame 4 texels wide around a transparent inside.
        engine::Image outline(521, 693, {0, 0, 0, 0});
        for (int row = 0; row < outline.height; ++row)
            for (int x = 0; x < outline.width; ++x)
                if (x < 4 || x >= outline.width - 4 || row < 4 || row >= outline.height - 4)
                    outline.at(x, row) = {0, 0, 0, 255};
        ASSERT_TRUE(engine::writePng(dir + "Zub_colorfill_f_01.png", outline));
        engine::FileUtils::getInstance().setSearchPaths({dir, PUPPY_SOURCE_DIR "/assets"});
    }

    // A painting screen for page 1 with the palette at rest and pencil k chosen as a child does.
    ColorPage* paintingWithPencil(int pencil) {
        ColorPage* p = openPainting(1);
        waitForPalette();
        colouring::choosePencil(*this, p, pencil);
        return p;
    }
    static int stored(int page) {
        return engine::UserDefault::getInstance()->getIntegerForKey(ColorPageScroll::unlockKey(page));
    }
    static void store(int page, int value) {
        engine::UserDefault::getInstance()->setIntegerForKey(ColorPageScroll::unlockKey(page), value);
    }
};
