// What a child's stray fingers must not break in the dress-up: taps during every lock, on
// growing thumbnails, again and again on a locked item, anywhere under the pop-up, watch and
// close together, a second finger and a cancelled touch.
#include "tests/dressup/dressup_fixture.h"

#include "engine/skeleton.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"

#include <functional>

using namespace engine;

namespace {

// Plays a table of careless gestures against the dress-up and shows that each leaves it in order.
// A row gives its lock setting, the gesture and a check of what must hold once the gesture has
// settled. The shared test then looks for items worn twice over, opens all items, closes a pop-up
// that is still up and plays the dress-up through, so a lock left behind by a gesture would show
// there even if the row's own check missed it.
struct BadInput {
    const char* name;
    bool lockManage;
    std::function<void(DressupTest&, PuppyDressup*)> gesture;
    std::function<void(PuppyDressup*)> holds;
    friend void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }
};

Vec2 centre(const Node* n) { return ActivityTest::centreOf(n); }

std::vector<BadInput> cases() {
    return {
        {"TapsDuringTheIntro", false,
         [](DressupTest& t, PuppyDressup* d) {
             // Steps of 5 taken modulo 6 visit all the buttons, in the order 1, 6, 5, 4, 3, 2 and
             // round again.
             for (int f = 0; f < 100; f += 5) t.tapAt(centre(d->categoryButtons[1 + f % 6]));
         },
         [](PuppyDressup* d) { EXPECT_EQ(d->currentCategory, 0); }},
        {"TapsWhileACategoryOpens", false,
         [](DressupTest& t, PuppyDressup* d) {
             // The intro must be over, or the tap that opens category 1 would itself be refused.
             t.waitForIntroForTest();
             t.tapAt(centre(d->categoryButtons[1]));
             for (int f = 0; f < 20; ++f) {
                 t.tapAt(centre(d->itemThumbs[1][1 + f % 5]));
                 t.tapAt(centre(d->categoryButtons[2]));
             }
         },
         [](PuppyDressup* d) {
             EXPECT_EQ(d->currentCategory, 1);
             EXPECT_EQ(d->categoryUsed[1], 0) << "no thumbnail was whole while the lock held";
         }},
        {"TapsDuringAFlightApplyItOnce", false,
         [](DressupTest& t, PuppyDressup* d) {
             t.showItemForTest(1, 3);
             // Item 3 is tapped first and then in turn with item 4, so a tap accepted in
             // mid-flight would show as Dress_04 being worn.
             for (int k = 0; k < 10; ++k) t.tapAt(centre(d->itemThumbs[1][3 + k % 2]));
         },
         [](PuppyDressup* d) {
             EXPECT_EQ(d->selectedItem, 3);
             EXPECT_EQ(d->puppy->findSlot("Dress_03")->color.a, 1.f);
             EXPECT_EQ(d->puppy->findSlot("Dress_04")->color.a, 0.f);
         }},
        {"ALockedItemAgainAndAgainWithTheDimButtonTakingEverything", true,
         [](DressupTest& t, PuppyDressup* d) {
             t.showItemForTest(2, 5);
             for (int k = 0; k < 8; ++k) t.tapAt(centre(d->itemThumbs[2][5]));
             // All six category buttons are tried; one tap getting past the pop-up would change
             // currentCategory from 2.
             for (int k = 0; k < 6; ++k) t.tapAt(centre(d->categoryButtons[1 + k]));
         },
         [](PuppyDressup* d) {
             EXPECT_EQ(d->currentCategory, 2) << "the dim button took the category taps";
             EXPECT_EQ(d->categoryUsed[2], 0);
             EXPECT_EQ(velmoraRewardListener, nullptr);
         }},
        {"WatchAndCloseWithinASecond", true,
         [](DressupTest& t, PuppyDressup* d) {
             t.showItemForTest(2, 5);
             t.tapAt(centre(d->itemThumbs[2][5]));
             t.step(40);
             t.tapAt(centre(d->closeButton));
             t.tapAt(centre(d->itemThumbs[2][5]));
             // The pop-up is opened a second time, and 40 frames are about 0.67 s at 60 a second,
             // so the watch tap falls inside the second after the close.
             t.step(40);
             t.tapAt(centre(d->watchButton));
         },
         [](PuppyDressup*) { EXPECT_EQ(velmoraRewardListener, nullptr) << "watch came within 1 s of close"; }},
        {"ASecondFingerAndACancelledTouch", false,
         [](DressupTest& t, PuppyDressup* d) {
             t.showItemForTest(4, 2);
             t.down(centre(d->itemThumbs[4][2]), 0);
             t.down(centre(d->itemThumbs[4][3]), 1);
             t.touchCancel(centre(d->itemThumbs[4][2]).x, centre(d->itemThumbs[4][2]).y, 0);
             // The second finger lifts outside the window, after the first touch was cancelled.
             // Item 2 must still be the one applied, and item 3 must not.
             t.up({900, -40}, 1);
         },
         [](PuppyDressup* d) {
             EXPECT_TRUE(d->carpets[2]->isVisible());
             EXPECT_FALSE(d->carpets[3]->isVisible());
         }},
    };
}

class DressupBadInputTest : public DressupTest, public ::testing::WithParamInterface<BadInput> {};

}  // namespace

TEST_P(DressupBadInputTest, NothingBreaksAndTheDressupCanStillBeFinished) {
    const BadInput& c = GetParam();
    // Set before the screen is built, so that it opens with the row's setting.
    LockManage = c.lockManage;
    PuppyDressup* d = openDressup(2);
    c.gesture(*this, d);
    // Gives flights and locks time to run out, so that the checks see a settled screen.
    advance(2.5);
    c.holds(d);
    for (const char* family : {"Dress", "Belt", "Cap", "Goggles"}) {
        int worn = 0;
        // Counts the fully opaque slots of one family. None is allowed as well as one, since
        // several rows put nothing on.
        for (int i = 1; i <= 10; ++i) worn += d->puppy->findSlot(PuppyDressup::slotName(family, i))->color.a == 1.f;
        EXPECT_LE(worn, 1) << family;
    }
    for (int c2 = 1; c2 <= 6; ++c2) store(c2, 1);  // every item open, so the player can finish
    if (popupOpen()) {
        // A row may have tapped a pop-up button last, so the close tap is kept a full second away
        // from it.
        advance(1);
        tapNode(d->closeButton);
    }
    advance(1.5);
    // An open pop-up would take the player's taps, so the play stops here with a clear failure
    // instead.
    ASSERT_FALSE(popupOpen());
    dressup::playDressup(*this);
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, DressupBadInputTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });
