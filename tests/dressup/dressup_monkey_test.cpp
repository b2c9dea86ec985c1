// A child with a tablet in the dress-up: random taps and drags with up to three fingers between
// spells of good play, each seed starting its chaos at another point. Every frame checks what
// must always hold; afterwards the player finishes the dress-up from wherever it stands.
#include "tests/dressup/dressup_fixture.h"

#include "engine/event_dispatcher.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"
#include "tests/support/child_monkey.h"

#include <array>

using namespace engine;

namespace {

// The moment at which playTo stops the good play and the chaos begins.
enum class Start { Intro, CategoryOpening, PageTurn, Flight, PopupOpen, DoneEntrance };

// The seed does three jobs: it feeds the random player, picks the puppy and names the test, so two
// rows must not share one.
struct Row {
    unsigned seed;
    Start start;
    int frames;
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed; }
};

// The longest lock of the dress-up lets go after 2 s; one held longer with no finger down
// would never let go.
constexpr int kLockFrames = 2 * 60 + 6;

class DressupMonkeyTest : public DressupTest, public ::testing::WithParamInterface<Row> {
protected:
    bool inDressup() const { return dressup() != nullptr; }

    // What the screen offers a finger now.
    Vec2 aimed() {
        PuppyDressup* d = dressup();
        if (!d) return {384, 512};
        const int kind = child_.pick(10);
        // Five spots along the top row, x from 52 to 452; the last is where Next stands once the
        // activity is done, so the chaos can leave the dress-up by itself.
        if (kind == 0) return Vec2{52.f + 100.f * static_cast<float>(child_.pick(5)), 972};
        if (kind < 3) return centreOf(d->categoryButtons[1 + child_.pick(6)]);
        if (kind < 7) {
            // currentCategory is 0 until a category opens and the thumbnails are indexed from 1,
            // so category 1 stands in. The item may lie on the page that is not showing.
            const int c = d->currentCategory ? d->currentCategory : 1;
            return centreOf(d->itemThumbs[c][1 + child_.pick(10)]);
        }
        if (kind == 7) return centreOf(child_.chance(0.5) ? d->nextPageButton : d->previousPageButton);
        if (kind == 8) return centreOf(child_.chance(0.5) ? d->watchButton : d->closeButton);
        return centreOf(d->doneButton);
    }

    // Compares with what earlier calls left in counts_, sawDone_ and lockFrames_, so it must see
    // the frames in order. The stored counts are checked even without a dress-up; the rest needs
    // its nodes.
    void check(const std::string& where) {
        for (int c = 1; c <= 6; ++c) {
            const int now = stored(c);
            ASSERT_GE(now, counts_[c]) << "the count of category " << c << " went down at " << where;
            counts_[c] = now;
        }
        PuppyDressup* d = dressup();
        if (!d) return;
        for (const char* family : {"Dress", "Belt", "Cap", "Goggles"}) {
            int worn = 0;
            for (int i = 1; i <= 10; ++i) worn += d->puppy->findSlot(PuppyDressup::slotName(family, i))->color.a == 1.f;
            ASSERT_LE(worn, 1) << family << " at " << where;
        }
        ASSERT_EQ(d->puppy->findSlot("Belt 00")->color.a, 0.f) << where;
        int carpets = 0, bowls = 0;
        for (int i = 1; i <= 10; ++i) {
            carpets += d->carpets[i]->isVisible();
            bowls += d->bowls[i]->isVisible();
        }
        ASSERT_LE(carpets, 1) << where;
        ASSERT_LE(bowls, 1) << where;
        // sawDone_ still holds the previous call's answer here, so it is updated only after the
        // comparison.
        if (sawDone_) {
            ASSERT_EQ(d->doneState, 2) << "doneState came back from 2 at " << where;
        }
        sawDone_ = d->doneState == 2;
        // Counts calls in a row with the lock held: 125 pass and the 126th fails. A touch starts
        // the count afresh, and state 2 is left out because the lock stays on after the done tap.
        if (d->touchLock != 0 && !touching() && d->doneState != 2) {
            ASSERT_LT(++lockFrames_, kLockFrames) << "the lock never lets go at " << where;
        } else {
            lockFrames_ = 0;
        }
    }

    // Good play up to the row's starting point.
    void playTo(Start start) {
        PuppyDressup* d = dressup();
        if (start == Start::Intro) return;
        waitForIntro();
        if (start == Start::CategoryOpening) {
            tapNode(d->categoryButtons[2]);
            return;
        }
        if (start == Start::PageTurn) {
            showItem(3, 1);
            tapNode(d->nextPageButton);
            return;
        }
        if (start == Start::PopupOpen) {
            // Must be set before showItem, because the badges are settled at the category tap;
            // item 4 with a stored count of 0 is then locked, and its tap opens the pop-up.
            LockManage = true;
            showItem(5, 4);
            tapNode(d->itemThumbs[5][4]);
            return;
        }
        if (start == Start::Flight) {
            showItem(4, 2);
            tapNode(d->itemThumbs[4][2]);
            return;
        }
        for (int c = 1; c <= 5; ++c) applyItem(c, 1);
        showItem(6, 1);
        tapNode(d->itemThumbs[6][1]);
        // The sixth item was tapped without waiting out its flight. The done check comes about
        // 0.84 s after that tap and the button waits another 0.5 s, so 1.2 s stops just short of
        // its entrance.
        advance(1.2);
    }

    ChildMonkey child_{*this, 3};
    std::array<int, 7> counts_{};
    int lockFrames_ = 0;
    bool sawDone_ = false;
};

}  // namespace

TEST_P(DressupMonkeyTest, AChildWithATabletCanStillFinishTheDressup) {
    const Row row = GetParam();
    child_.seed(row.seed);
    child_.watch(row.seed, [this](const std::string& where) { check(where); });
    openDressup(1 + static_cast<int>(row.seed % 4));
    playTo(row.start);
    // A failed ASSERT leaves only the helper it stands in, so the test itself has to stop here.
    ASSERT_FALSE(HasFailure());

    int chaos = 0;
    while (chaos < monkeyFrames(row.frames) && inDressup()) {
        chaos += child_.chaosSpell([this] { return aimed(); }, [this] { return inDressup(); },
                                   [this] { return inDressup() ? PuppyDessup_Coin : nullptr; });
        if (HasFailure()) return;
        if (child_.chance(0.5) && inDressup()) {
            PuppyDressup* d = dressup();
            // State 2 also ends the wait, as the lock does not come off after the done tap. This
            // waiting is not added to chaos.
            waitFor([d] { return d->touchLock == 0 || d->doneState == 2; }, "the lock", 3);
        }
    }
    if (screenName() == "loading_screen_complete") return;  // the child found Next
    ASSERT_TRUE(inDressup()) << "the dress-up gave way to " << screenName();
    for (int c = 1; c <= 6; ++c) store(c, 1);  // the player wears item 1, never locked; the rest open too
    dressup::finishDressup(*this);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DressupMonkeyTest,
                         ::testing::Values(Row{1, Start::Intro, 2000}, Row{2, Start::CategoryOpening, 2500},
                                           Row{3, Start::PageTurn, 2500}, Row{4, Start::Flight, 2500},
                                           Row{5, Start::PopupOpen, 2500}, Row{6, Start::DoneEntrance, 2500},
                                           Row{7, Start::Intro, 4000}, Row{8, Start::PopupOpen, 4000}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });
