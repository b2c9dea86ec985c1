// What stray fingers must not break on the page list: taps while it glides, a second finger on
// another page, a drag across the pages, the pop-up's buttons hammered, a cancelled touch and
// touches far off the window. Afterwards at most one painting screen has opened, for the page
// tapped first, and the book can still be played to its end.
#include "tests/colouring/colouring_fixture.h"

#include "services/Velmora.h"

#include <functional>

using namespace engine;

namespace {

struct BadTouch {
    const char* name;
    bool lockManage;
    std::function<void(ColouringTest&, ColorPageScroll*)> gesture;
    int opened;  // the page whose painting screen must be open afterwards, 0 for none
    friend void PrintTo(const BadTouch& b, std::ostream* os) { *os << b.name; }
};

Vec2 at(const Node* n) { return ActivityTest::centreOf(n); }

std::vector<BadTouch> cases() {
    return {
        {"TapsWhileTheListGlides", false,
         [](ColouringTest& t, ColorPageScroll* l) {
             t.advance(0.5);
             t.tapAt(at(l->pageButtons[13]));
             t.tapAt(at(l->pageButtons[11]));
         },
         13},
        {"ASecondFingerOnAnotherPage", false,
         [](ColouringTest& t, ColorPageScroll* l) {
             t.advance(1.5);
             t.down(at(l->pageButtons[1]), 0);
             t.down(at(l->pageButtons[2]), 1);
             t.up(at(l->pageButtons[2]), 1);
             t.up(at(l->pageButtons[1]), 0);
         },
         2},
        {"ADragAcrossThePagesOpensNone", false,
         [](ColouringTest& t, ColorPageScroll* l) {
             t.advance(1.5);
             const Vec2 from = at(l->pageButtons[3]);
             t.down(from);
             for (int k = 1; k <= 20; ++k) t.move(from + Vec2{0, 8.f * static_cast<float>(k)});
             t.up(from + Vec2{0, 160});
         },
         0},
        {"APopupHammeredRegistersOnce", true,
         [](ColouringTest& t, ColorPageScroll* l) {
             t.advance(1.5);
             t.tapAt(at(l->pageButtons[3]));
             t.advance(0.4);
             for (int k = 0; k < 6; ++k) {
                 t.tapAt(at(l->watchButton));
                 t.tapAt(at(l->closeButton));
             }
             EXPECT_EQ(velmoraRewardListener, l) << "the first release was watch";
         },
         0},
        {"ACancelledTouchOnAPageOpensNone", false,
         [](ColouringTest& t, ColorPageScroll* l) {
             t.advance(1.5);
             t.down(at(l->pageButtons[4]));
             t.touchCancel(at(l->pageButtons[4]).x, at(l->pageButtons[4]).y);
         },
         0},
        {"TouchesFarOffTheWindow", false,
         [](ColouringTest& t, ColorPageScroll*) {
             t.advance(1.5);
             t.down({-400, 2000});
             t.move({1200, -300});
             t.up({5000, 5000});
             t.tapAt({-1, -1});
         },
         0},
    };
}

class PageListBadInputTest : public ColouringTest, public ::testing::WithParamInterface<BadTouch> {};

}  // namespace

TEST_P(PageListBadInputTest, AtMostOnePageOpensAndTheBookGoesOn) {
    const BadTouch& c = GetParam();
    LockManage = c.lockManage;
    ColorPageScroll* l = openList();
    c.gesture(*this, l);
    advance(1.2);
    if (c.opened != 0) {
        ASSERT_NE(painting(), nullptr);
        EXPECT_EQ(select_scatch, c.opened);
        EXPECT_EQ(painting()->pageBase->getPictureName(), ColorPage::pagePicture('d', c.opened));
    } else {
        ASSERT_NE(list(), nullptr) << "no page opened";
        EXPECT_FALSE(l->pageTapBusy);
        EXPECT_NE(l->dimButton->getPosition(), (Vec2{384, 512})) << "the pop-up has closed";
        l->pageList->jumpToTop();
        ASSERT_NE(colouring::openFirstOpenPage(*this), 0);
    }
    colouring::finishPainting(*this, {{2, colouring::kDefaultBrush, {200, 600}, {500, 600}}}, false);
}

INSTANTIATE_TEST_SUITE_P(Table, PageListBadInputTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BadTouch>& info) { return info.param.name; });
