// A child with a tablet in the colouring book: random taps and drags with up to three fingers
// between spells of good play, each seed starting its chaos at another point (the list still
// scrolling, the pop-up open, the palette gliding, mid-stroke with each brush, the eraser,
// reset). Every frame checks what must always hold; afterwards the player finishes the book.
#include "tests/colouring/colouring_fixture.h"

#include "engine/director.h"
#include "services/coin_panal.h"
#include "services/Velmora.h"
#include "tests/support/child_monkey.h"

#include <array>

using namespace engine;

namespace {

// The places where playTo stops good play and the random input takes over.
enum class Start { ListScrolling, PopupOpen, PaletteGliding, MidStroke, Eraser, Reset };

// One run of the test: the seed for the random input, the starting point and the number of random
// frames.
struct Row {
    unsigned seed;
    Start start;
    int brush;  // the brush chosen before a stroke starts (0: the default)
    int frames;
    // GoogleTest finds this function by its name and uses it to print the parameter, so a failure
    // message names the seed to replay.
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed; }
};

class ColouringMonkeyTest : public ColouringTest, public ::testing::WithParamInterface<Row> {
protected:
    bool inBook() const { return list() != nullptr || painting() != nullptr; }

    // Picks where the next touch goes, weighted towards what does something on the current screen.
    // On the list, 6 of 10 touches aim at a page; on the painting screen, 6 of 20 go to the paper,
    // 4 to pencils, 5 to the top bar and the rest to brushes, eraser, reset and brush panel.
    Vec2 aimed() {
        if (ColorPageScroll* l = list()) {
            const int kind = child_.pick(10);
            if (kind < 6) return centreOf(l->pageButtons[1 + child_.pick(15)]);
            if (kind < 8) return centreOf(child_.chance(0.5) ? l->watchButton : l->closeButton);
            return centreOf(child_.chance(0.5) ? l->youtubeIcon : l->moreGamesIcon);
        }
        ColorPage* p = painting();
        if (!p) return {384, 512};
        const int kind = child_.pick(20);
        // These ranges stay on the canvas, which is 521 by 693 and starts at (120, 270). The
        // values are layer coordinates, so onWindow has to convert them.
        if (kind < 6) return onWindow({child_.within(120, 640), child_.within(270, 960)});
        if (kind < 10) return centreOf(p->pencilButtons[1 + child_.pick(12)]);
        if (kind < 12) return centreOf(p->brushButtons[1 + child_.pick(3)]);
        if (kind < 14) return centreOf(child_.chance(0.5) ? p->eraserIcon : p->resetIcon);
        if (kind < 15) return centreOf(p->brushPanel);
        coin_panal* bar = ColorPage_Coin;
        // Next is among the targets, so random play can finish the activity by itself.
        Sprite* buttons[] = {bar->levelButton, bar->moreGamesButton, bar->playButton, bar->youtubeButton,
                             bar->nextButton};
        return centreOf(buttons[child_.pick(5)]);
    }

    void check(const std::string& where) {
        // Zero means that no page has been chosen yet; any other value has to be one of the
        // fifteen pages.
        if (select_scatch != 0) {
            ASSERT_GE(select_scatch, 1) << where;
            ASSERT_LE(select_scatch, 15) << where;
        }
        for (int n = 1; n <= 15; ++n) {
            const int now = stored(n);
            ASSERT_GE(now, counts_[n]) << "the count of page " << n << " went down at " << where;
            // The stored count becomes the new lower limit, so a drop is noticed at the very next
            // check.
            counts_[n] = now;
        }
        ColorPage* p = painting();
        if (!p) return;
        // Only the address is compared. The old pointer may refer to a screen that is gone and
        // must not be dereferenced.
        if (p != lastPainting_) {
            ++paintings_;
            lastPainting_ = p;
        }
        ASSERT_LE(paintings_, 1) << "the list opened a second painting screen at " << where;
        // A painting finger sends the bar away and lifting it brings the bar back, so its place
        // can be judged only while nothing touches the screen.
        if (!touching()) {
            ASSERT_TRUE(colouring::barInPlace(ColorPage_Coin)) << "the top bar is away with no finger down at " << where;
        }
        // Colour 0 means no pencil yet. Touches on the paper must then leave no stamps, and the
        // marker keeps opacity 255, which the first painting move would lower to 254.
        if (p->selectedColour == 0) {
            ASSERT_TRUE(p->stampSprites.empty()) << "paint before a pencil at " << where;
            ASSERT_EQ(p->paintingMarker->getOpacity(), 255) << where;
        }
    }

    // Good play up to the row's starting point.
    void playTo(const Row& row) {
        // Set before the list is created, so the scene has it from its first frame; the tap on
        // page 3 below then leads to the pop-up.
        if (row.start == Start::PopupOpen) LockManage = true;
        ColorPageScroll* l = openList();
        if (row.start == Start::ListScrolling) return;
        waitForListTop();
        if (row.start == Start::PopupOpen) {
            tapNode(l->pageButtons[3]);
            return;
        }
        tapNode(l->pageButtons[2]);
        ASSERT_TRUE(waitFor([this] { return painting() != nullptr; }, "the painting screen", 1));
        if (row.start == Start::PaletteGliding) return;
        ColorPage* p = painting();
        waitForPalette();
        if (row.start == Start::Reset) {
            // Paints first so that the reset has something to clear.
            colouring::paint(*this, {4, colouring::kDefaultBrush, {200, 600}, {500, 600}});
            tapNode(p->resetIcon);
            return;
        }
        colouring::choosePencil(*this, p, 6);
        if (row.brush != 0) {
            // Brush buttons do not respond during the paint sound's cooldown, so the tap waits for
            // its end.
            waitFor([p] { return idle(p->paintBackground); }, "the cooldown");
            tapNode(p->brushButtons[row.brush]);
        }
        if (row.start == Start::Eraser) tapNode(p->eraserIcon);
        // The finger goes down at x 300, moves ten steps of 5 to x 350 and is not lifted. The
        // random play thus begins in the middle of a stroke, with the eraser as well.
        child_.fingerDown(0, onWindow({300, 600}));
        child_.frame();
        for (int k = 1; k <= 10; ++k) {
            child_.fingerMove(0, onWindow({300.f + 5.f * static_cast<float>(k), 600}));
            child_.frame();
        }
    }

    // From wherever the book stands: the pop-up closed, a page opened, a painting and Next.
    void finish() {
        if (ColorPageScroll* l = list()) {
            // The dimming button sits at the screen's centre only while the pop-up is shown, so
            // its position tells whether there is something to close.
            if (l->dimButton->getPosition() == Vec2{384, 512}) {
                ASSERT_TRUE(waitFor([l] { return idle(l->listBackground) && idle(l->unlockPopupLayer); }, "the pop-up"));
                tapNode(l->closeButton);
                advance(0.4);
            }
            // When a page tap is already being carried out, the painting screen is on its way and
            // a second tap is not needed.
            if (!l->pageTapBusy) {
                ASSERT_NE(colouring::openFirstOpenPage(*this), 0);
            }
        }
        ASSERT_TRUE(waitFor([this] { return painting() != nullptr || screenName() == "loading_screen_complete"; },
                            "the painting screen", 2));
        // Texels are not compared, because the random strokes have left paint in unknown places.
        if (painting()) colouring::finishPainting(*this, colouring::defaultStrokes(), false);
    }

    ChildMonkey child_{*this, 3};
    // Indexed by page number 1 to 15; element 0 is unused.
    std::array<int, 16> counts_{};
    int paintings_ = 0;
    ColorPage* lastPainting_ = nullptr;
};

}  // namespace

TEST_P(ColouringMonkeyTest, AChildWithATabletCanStillPaintAndGoOn) {
    const Row row = GetParam();
    child_.seed(row.seed);
    child_.watch(row.seed, [this](const std::string& where) { check(where); });
    playTo(row);
    // An ASSERT inside playTo ends only that function, so the test has to look for failures
    // itself.
    ASSERT_FALSE(HasFailure());

    int chaos = 0;
    while (chaos < monkeyFrames(row.frames) && inBook()) {
        // A spell returns the frames it used, so the last one may go past the limit. The callbacks
        // supply the target, whether to continue, and the top bar when there is one.
        chaos += child_.chaosSpell([this] { return aimed(); }, [this] { return inBook(); },
                                   [this] { return painting() ? ColorPage_Coin : nullptr; });
        if (HasFailure()) return;
    }
    if (screenName() == "loading_screen_complete") return;  // a tap landed on Next: the end
    ASSERT_TRUE(inBook()) << "the colouring book gave way to " << screenName();
    finish();
    EXPECT_EQ(screenName(), "loading_screen_complete");
    // openList set LEVELNO to 4, and finishing the activity moves it on by one.
    EXPECT_EQ(LEVELNO, 5);
}

// The four MidStroke rows cover the default brush and brushes 1 to 3. The pop-up start appears
// twice, the second time with the longest run.
INSTANTIATE_TEST_SUITE_P(Seeds, ColouringMonkeyTest,
                         ::testing::Values(Row{1, Start::ListScrolling, 0, 2000}, Row{2, Start::PopupOpen, 0, 2500},
                                           Row{3, Start::PaletteGliding, 0, 2500}, Row{4, Start::MidStroke, 0, 2500},
                                           Row{5, Start::MidStroke, 1, 2500}, Row{6, Start::MidStroke, 2, 2500},
                                           Row{7, Start::MidStroke, 3, 2500}, Row{8, Start::Eraser, 3, 2500},
                                           Row{9, Start::Reset, 0, 2500}, Row{10, Start::PopupOpen, 0, 4000}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });
