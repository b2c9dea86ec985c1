// The decoration panels: opening, paging and parking of the three panels, the done board's
// opacity through the three stages and which panel each board tap may close, the refusals of
// hidden arrows and parked items, a locked item whose key is already stored, and the "010"
// names of the tenth items.
#include "tests/roomdecor/roomdecor_fixture.h"

#include "engine/audio.h"
#include "engine/draw_node.h"
#include "engine/sprite.h"
#include "engine/storage.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using R = Room_Decoration_view;

namespace {

// Where the five items of a page that is not shown wait, all at one point. A closed panel is
// parked differently: the done board test expects x 1500 with each item at the height of its own
// slot, so this constant does not fit there.
const Vec2 kParked{1500, 438.08f};

// One row per panel. The state before the opening tap is not stored, because it is open - 1: the
// frame panel opens into 5, so its opener waits in state 4.
struct PanelCase {
    const char* name;
    RoomPhase stage;
    R::Panel panel;
    int open;        // StepState while the panel is open
    int lockOnOpen;  // TouchLock right after the opening tap
    // googletest finds this overload by argument-dependent lookup and prints the name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }
};

// The window point that opens the stage's panel.
Vec2 openerOf(const RoomTest& t, R* room, R::Panel panel) {
    // Frames and carpets are opened by tapping the object they replace, wherever it stands at that
    // moment. The brush panel has no such object here, so a fixed point is converted by onWindow.
    switch (panel) {
        case R::Panel::Frames: return ActivityTest::centreOf(room->wallFrame);
        case R::Panel::Carpets: return ActivityTest::centreOf(room->dirtyCarpet);
        default: return t.onWindow({400, 600});
    }
}

class RoomPanelTest : public RoomTest, public ::testing::WithParamInterface<PanelCase> {};

}  // namespace

// The steps share one running clock, so an added or changed advance shifts each later check
// against the arrow and lock times.
TEST_P(RoomPanelTest, OpensPagesAndKeepsTheOtherPanelsParked) {
    const PanelCase c = GetParam();
    openRoom();
    playUpTo(c.stage);
    R* room = r();
    ASSERT_TRUE(atState(c.open - 1, "the opener"));
    // Items are addressed from 1 to 10: page one is 1 to 5 and page two is 6 to 10.
    auto& items = room->itemsOf(c.panel);
    // Compares only x, so it holds at whatever height the other panels' items are parked.
    auto othersParked = [room, &c] {
        for (R::Panel other : {R::Panel::Frames, R::Panel::Carpets, R::Panel::Brushes})
            if (other != c.panel)
                for (int k = 1; k <= 10; ++k)
                    if (room->itemsOf(other)[static_cast<std::size_t>(k)]->getPositionX() != 1500) return false;
        return true;
    };
    // The argument is the page's first item: with first = 6, slot 1 must hold item 6 and slot 5
    // item 10. The comparison is exact, so it is true only once the slide has ended.
    auto pageAtSlots = [&items](int first) {
        for (int slot = 1; slot <= 5; ++slot)
            if (items[static_cast<std::size_t>(first + slot - 1)]->getPosition() != R::kSlots[static_cast<std::size_t>(slot)])
                return false;
        return true;
    };
    auto pageParked = [&items](int first) {
        for (int k = first; k < first + 5; ++k)
            if (items[static_cast<std::size_t>(k)]->getPosition() != kParked) return false;
        return true;
    };

    // The state and the lock are read before time advances. The carpet and brush lock is gone
    // again at 1.25 s, so a later reading could not tell the panels apart.
    tapAt(openerOf(*this, room, c.panel));
    EXPECT_EQ(room->StepState, c.open);
    EXPECT_EQ(room->TouchLock, c.lockOnOpen);
    advance(1.0);
    EXPECT_TRUE(pageAtSlots(1)) << "items 1 to 5 at the slots within 1 s";
    EXPECT_TRUE(pageParked(6));
    EXPECT_EQ(room->decorPanel->getPosition(), Vec2(679.2f, 445.3f));
    EXPECT_FALSE(room->panelDownArrow->isVisible()) << "the down arrow comes at 1.2 s";
    // Brings the clock to 1.25 s after the tap, just past the 1.2 s at which the down arrow
    // appears.
    advance(0.25);
    EXPECT_TRUE(room->panelDownArrow->isVisible());
    EXPECT_FALSE(room->panelUpArrow->isVisible());
    EXPECT_EQ(room->TouchLock, 0);

    tapAt(centreOf(room->panelDownArrow));
    EXPECT_EQ(room->StepState, c.open) << "paging changes no step";
    EXPECT_EQ(room->TouchLock, 1);
    EXPECT_TRUE(pageParked(1)) << "the shown page leaves at once";
    EXPECT_FALSE(room->panelDownArrow->isVisible());
    EXPECT_FALSE(room->panelUpArrow->isVisible());
    // Lands between 1 s, when the up arrow appears, and 1.2 s, when the lock ends. Only in this
    // gap can a visible arrow be tapped while it must still refuse.
    advance(1.05);
    ASSERT_TRUE(room->panelUpArrow->isVisible()) << "the other arrow after 1 s";
    ASSERT_EQ(room->TouchLock, 1);
    // An accepted tap would park the shown page at once, as the down arrow did above, so finding
    // page two still at its slots proves the refusal.
    tapAt(centreOf(room->panelUpArrow));
    EXPECT_TRUE(pageAtSlots(6)) << "a tap during the 1.2 s lock pages nothing";
    ASSERT_TRUE(settled(items[6], "page 2"));
    EXPECT_TRUE(pageAtSlots(6));
    EXPECT_TRUE(pageParked(1));

    // The same arrow that refused during the lock now turns the page back, and the two arrows
    // swap.
    tapAt(centreOf(room->panelUpArrow));
    ASSERT_TRUE(settled(items[1], "page 1 again"));
    EXPECT_TRUE(pageAtSlots(1));
    EXPECT_TRUE(pageParked(6));
    EXPECT_TRUE(room->panelDownArrow->isVisible());
    EXPECT_FALSE(room->panelUpArrow->isVisible());
    EXPECT_TRUE(othersParked());
}

// The two numbers are the open state and the lock straight after the tap. Frames are the exception
// with lock 0: that panel can be used while it still slides in.
INSTANTIATE_TEST_SUITE_P(Panels, RoomPanelTest,
                         ::testing::Values(PanelCase{"frames", RoomPhase::Frame, R::Panel::Frames, 5, 0},
                                           PanelCase{"carpets", RoomPhase::Carpet, R::Panel::Carpets, 7, 1},
                                           PanelCase{"brushes", RoomPhase::Colour, R::Panel::Brushes, 9, 1}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// The board's opacity records how far the three stages have come; it is shown with each
// stage's first choice and hidden by the tap that closes the stage.
TEST_F(RoomTest, TheDoneBoardsOpacityFollowsTheThreeStages) {
    openRoom();
    playUpTo(RoomPhase::Frame);
    R* room = r();
    // An ASSERT inside a lambda leaves only the lambda, not the test. The loop below therefore
    // checks HasFailure after each act.
    auto lockFree = [this, room](const std::string& what) {
        ASSERT_TRUE(waitFor([room] { return room->TouchLock == 0; }, what));
    };
    // Looks the position up when called, so an act in the table taps the item where it stands
    // then, not where it stood when the table was built.
    auto itemAt = [room](R::Panel panel, int k) { return centreOf(room->itemsOf(panel)[static_cast<std::size_t>(k)]); };
    struct Stage {
        const char* what;
        std::function<void()> act;
        int opacity;
        bool shown;
        int state;
    };
    // The rows are one continuous play and depend on their order. The opacity falls from 255 to
    // 250 in five steps: first frame 254, first carpet 253, carpet board tap 252, first paint 251,
    // brush board tap 250. A second frame and the frame board tap leave it unchanged.
    const std::vector<Stage> stages = {
        {"the start", [&] { lockFree("StepState 4"); }, 255, false, 4},
        {"frame panel opened", [&] { openPanelOf(RoomPhase::Frame); }, 255, false, 5},
        {"frame 1 chosen", [&] { tapAt(itemAt(R::Panel::Frames, 1)); }, 254, true, 5},
        {"frame 2 chosen", [&] { lockFree("frame 2"); tapAt(itemAt(R::Panel::Frames, 2)); }, 254, true, 5},
        {"board tapped", [&] { lockFree("the board"); tapAt(centreOf(room->doneBoard)); }, 254, false, 6},
        {"carpet panel opened", [&] { openPanelOf(RoomPhase::Carpet); }, 254, false, 7},
        {"carpet 1 chosen", [&] { tapAt(itemAt(R::Panel::Carpets, 1)); }, 253, true, 7},
        {"board tapped", [&] { lockFree("the board"); tapAt(centreOf(room->doneBoard)); }, 252, false, 8},
        {"colour panel opened", [&] { openPanelOf(RoomPhase::Colour); }, 252, false, 9},
        {"brush 1 moved beside the house",
         [&] {
             // The finger stays down through the next row and is lifted in the one after. Picking
             // up the brush gives state 10 but no board; that comes only when the brush is over
             // the house.
             down(itemAt(R::Panel::Brushes, 1));
             move({5, 500});
         },
         252, false, 10},
        {"brush 1 moved over the house", [&] { move(fingerFor(room->paintCheckPoints[1], {-10, 55})); }, 251, true, 10},
        {"brush 1 lifted", [&] { up(fingerFor(room->paintCheckPoints[1], {-10, 55})); }, 251, true, 9},
        {"board tapped", [&] { lockFree("the board"); tapAt(centreOf(room->doneBoard)); }, 250, false, 10},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.what);
        s.act();
        // Stops the walk after a failed act, and also after a mismatch in an earlier row, since
        // later rows would only repeat the error.
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(room->doneBoard->getOpacity(), s.opacity);
        EXPECT_EQ(room->doneBoard->isVisible(), s.shown);
        EXPECT_EQ(room->StepState, s.state);
    }
    // Closing slides the items and the panel away, so their positions are compared only once the
    // last brush and the panel are idle.
    ASSERT_TRUE(waitFor([room] { return idle(room->panelBrushes[10]) && idle(room->decorPanel); }, "the brushes parked"));
    EXPECT_EQ(room->decorPanel->getPosition(), Vec2(1500, 445.3f));
    // Maps both pages onto the five slots: item 5 gives slot 5, item 6 gives slot 1 and item 10
    // gives slot 5 again.
    for (R::Panel panel : {R::Panel::Frames, R::Panel::Carpets, R::Panel::Brushes})
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(room->itemsOf(panel)[static_cast<std::size_t>(k)]->getPosition(),
                      Vec2(1500, R::kSlots[static_cast<std::size_t>((k - 1) % 5 + 1)].y))
                << R::keyOf(panel) << " item " << k << " parked at its slot's height";
    EXPECT_EQ(room->frameNumber, 2) << "the last choice stays";
    // Closing the panel leaves no colour selected, although brush 1 has painted, while the frame
    // choice above is kept.
    EXPECT_EQ(room->colourIndex, 0);
    EXPECT_FALSE(room->houseFull->isVisible()) << "closed with the house partly painted";
    EXPECT_FALSE(room->houseStencil->shapes().empty()) << "the partial painting stays";
}

namespace {

struct BoardCase {
    const char* name;
    RoomPhase stage;
    // Set on the board by hand, in place of the value that play would have left there.
    int opacity;
    bool shown;
    int after;  // StepState after the tap
    friend void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }
};

class RoomBoardTest : public RoomTest, public ::testing::WithParamInterface<BoardCase> {};

}  // namespace

// A board left showing with another stage's opacity closes nothing: only the frame stage
// ignores the opacity, and a hidden board is never hit.
TEST_P(RoomBoardTest, ABoardTapClosesOnlyItsOwnPanel) {
    const BoardCase c = GetParam();
    openRoom();
    openPanelOf(c.stage);
    R* room = r();
    // Kept to tell the two outcomes apart: a row whose expected state equals this one is a refused
    // tap.
    const int open = room->StepState;
    // Forces the board into the row's condition without choosing an item first. The full scale is
    // set too, so that only visibility and opacity differ between rows.
    room->doneBoard->setVisible(c.shown);
    room->doneBoard->setOpacity(static_cast<std::uint8_t>(c.opacity));
    room->doneBoard->setScale(1);
    tapAt(centreOf(room->doneBoard));
    EXPECT_EQ(room->StepState, c.after);
    if (c.after == open) {
        EXPECT_EQ(room->TouchLock, 0);
        // Picks the panel from its open state, 5 for frames, 7 for carpets and otherwise brushes,
        // and checks that its first item has not left slot 1.
        EXPECT_EQ(room->itemsOf(open == 5 ? R::Panel::Frames : open == 7 ? R::Panel::Carpets : R::Panel::Brushes)[1]->getPosition(),
                  R::kSlots[1])
            << "the panel stays";
    }
}

// Carpets close only at 253 and brushes only at 251, with neighbouring values tried on both sides.
// Each hidden row uses an opacity that does close its panel when the board is visible, so the
// refusal there comes from visibility alone.
INSTANTIATE_TEST_SUITE_P(Stages, RoomBoardTest,
                         ::testing::Values(BoardCase{"frames254", RoomPhase::Frame, 254, true, 6},
                                           BoardCase{"frames251", RoomPhase::Frame, 251, true, 6},
                                           BoardCase{"framesHidden", RoomPhase::Frame, 254, false, 5},
                                           BoardCase{"carpets254", RoomPhase::Carpet, 254, true, 7},
                                           BoardCase{"carpets253", RoomPhase::Carpet, 253, true, 8},
                                           BoardCase{"carpets251", RoomPhase::Carpet, 251, true, 7},
                                           BoardCase{"carpetsHidden", RoomPhase::Carpet, 253, false, 7},
                                           BoardCase{"brushes253", RoomPhase::Colour, 253, true, 9},
                                           BoardCase{"brushes252", RoomPhase::Colour, 252, true, 9},
                                           BoardCase{"brushes251", RoomPhase::Colour, 251, true, 10},
                                           BoardCase{"brushes250", RoomPhase::Colour, 250, true, 9},
                                           BoardCase{"brushesHidden", RoomPhase::Colour, 251, false, 9}),
                         [](const ::testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

TEST_F(RoomTest, HiddenArrowsAndParkedItemsRefuseTaps) {
    openRoom();
    playUpTo(RoomPhase::Frame);
    R* room = r();
    ASSERT_TRUE(atState(4, "the wall frame"));
    // The points are taken once, while arrows and board are hidden, and reused throughout. The
    // same spot can then be tapped before, during and after the time when something there may
    // answer.
    const Vec2 downSpot = centreOf(room->panelDownArrow), upSpot = centreOf(room->panelUpArrow);
    const Vec2 slot1 = onWindow(R::kSlots[1]), slot5 = onWindow(R::kSlots[5]), board = centreOf(room->doneBoard);
    // Empties the log so that the count below covers these five taps and none of the sounds made
    // on the way to this stage.
    AudioLog::clear();
    for (Vec2 p : {downSpot, upSpot, slot1, slot5, board}) tapAt(p);
    EXPECT_EQ(room->StepState, 4) << "nothing opens but the wall frame";
    EXPECT_EQ(room->TouchLock, 0);
    EXPECT_EQ(plays("button_touch.mp3") + plays("starTouch.mp3"), 0);

    // The frame panel takes no lock while it slides in, so only the hidden arrow refuses.
    tapAt(centreOf(room->wallFrame));
    // Half a second is well short of the 1.2 s at which the down arrow appears, and the lock is
    // checked to be free so that it cannot be the cause of the refusal.
    advance(0.5);
    ASSERT_EQ(room->TouchLock, 0);
    tapAt(downSpot);
    EXPECT_EQ(room->TouchLock, 0) << "a hidden arrow pages nothing";
    ASSERT_TRUE(settled(room->panelFrames[1], "page 1"));
    EXPECT_EQ(room->panelFrames[1]->getPosition(), R::kSlots[1]);
    ASSERT_TRUE(waitFor([room] { return room->panelDownArrow->isVisible(); }, "the down arrow", 2));
    tapAt(upSpot);
    EXPECT_EQ(room->TouchLock, 0) << "the up arrow is still hidden";

    // The spot that was refused twice now turns the page, which shows that the point itself was
    // right.
    tapAt(downSpot);
    ASSERT_TRUE(settled(room->panelFrames[6], "page 2"));
    tapAt(slot1);
    EXPECT_EQ(room->frameNumber, 6) << "slot 1 holds frame 6 now; frame 1 is parked";
    ASSERT_TRUE(waitFor([room] { return room->TouchLock == 0; }, "the frame's lock"));
    tapAt(downSpot);
    EXPECT_EQ(room->TouchLock, 0) << "the down arrow hides on page 2";

    // The choice of frame 6 has brought up the board, so this point now closes the panel and moves
    // the room to state 6.
    tapAt(board);
    ASSERT_TRUE(atState(6, "the carpet's turn"));
    // The slide out must be over first, or a tap on a slot could still meet an item on its way.
    ASSERT_TRUE(waitFor([room] { return idle(room->panelFrames[1]) && idle(room->decorPanel); }, "the frames parked"));
    AudioLog::clear();
    // Repeats the five taps with the panel used and closed. The frame number must remain 6, so a
    // parked frame cannot be chosen through its old slot.
    for (Vec2 p : {downSpot, upSpot, slot1, slot5, board}) tapAt(p);
    EXPECT_EQ(room->StepState, 6);
    EXPECT_EQ(room->frameNumber, 6);
    EXPECT_EQ(room->TouchLock, 0);
    EXPECT_EQ(plays("button_touch.mp3") + plays("starTouch.mp3"), 0);
}

namespace {

struct KeyCase {
    const char* name;
    RoomPhase stage;
    R::Panel panel;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class RoomStoredKeyTest : public RoomTest, public ::testing::WithParamInterface<KeyCase> {};

}  // namespace

// A key stored while the room runs (the badges were drawn before it) is read at the tap: the
// panel's badges go and the item is applied with no pop-up.
TEST_P(RoomStoredKeyTest, ALockedItemWithItsKeyStoredIsAppliedAtOnce) {
    const KeyCase c = GetParam();
    // Set before the room opens, so that the badges are there to begin with; the check on badge 3
    // below relies on it.
    LockManage = true;
    openRoom();
    openPanelOf(c.stage);
    R* room = r();
    auto& locks = room->locksOf(c.panel);
    // Without this check the test could pass on an item that was never locked, since a hidden
    // badge is also the expected end.
    ASSERT_TRUE(locks[3]->isVisible());
    UserDefault::getInstance()->setBoolForKey(R::keyOf(c.panel), true);
    // Only presses, because a brush counts as held, state 10 with its colour index, just while the
    // finger is down. The lift follows after the checks.
    down(centreOf(room->itemsOf(c.panel)[3]));
    switch (c.panel) {
        case R::Panel::Frames: EXPECT_EQ(room->frameNumber, 3); break;
        case R::Panel::Carpets: EXPECT_EQ(room->carpetNumber, 3); break;
        case R::Panel::Brushes:
            EXPECT_EQ(room->StepState, 10);
            EXPECT_EQ(room->colourIndex, 3);
            break;
    }
    up(centreOf(room->itemsOf(c.panel)[3]));
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(locks[static_cast<std::size_t>(i)]->isVisible()) << i;
    // Each panel has its own key, so storing one must leave the badges of the other two in place.
    for (R::Panel other : {R::Panel::Frames, R::Panel::Carpets, R::Panel::Brushes})
        if (other != c.panel) {
            EXPECT_TRUE(room->locksOf(other)[3]->isVisible()) << R::keyOf(other);
        }
    // Gives a pop-up time to grow before its scale is read; a scale of 0 means that it has not
    // opened.
    advance(1);
    EXPECT_EQ(room->popupLayer->getScale(), 0.f) << "no pop-up";
}

INSTANTIATE_TEST_SUITE_P(Panels, RoomStoredKeyTest,
                         ::testing::Values(KeyCase{"frames", RoomPhase::Frame, R::Panel::Frames},
                                           KeyCase{"carpets", RoomPhase::Carpet, R::Panel::Carpets},
                                           KeyCase{"brushes", RoomPhase::Colour, R::Panel::Brushes}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The names follow "..._0%d.png", so the tenth items read "010".
TEST_F(RoomTest, TheTenthFrameCarpetAndColourUseTheir010Pictures) {
    openRoom();
    openPanelOf(RoomPhase::Frame);
    R* room = r();
    // Item 10 lies on page two, so the helper waits for the arrow and a free lock, turns the page
    // and checks that the item rests at slot 5, the last one.
    auto tenth = [this, room](R::Panel panel) {
        ASSERT_TRUE(waitFor([room] { return room->panelDownArrow->isVisible() && room->TouchLock == 0; }, "the down arrow", 2));
        tapAt(centreOf(room->panelDownArrow));
        ASSERT_TRUE(settled(room->itemsOf(panel)[10], "item 10"));
        ASSERT_EQ(room->itemsOf(panel)[10]->getPosition(), R::kSlots[5]);
    };
    tenth(R::Panel::Frames);
    tapAt(centreOf(room->panelFrames[10]));
    EXPECT_EQ(room->framePreview->getPictureName(), "clean_use_frame_010.png");
    // The preview takes the new picture at the tap, but the frame on the wall is checked only
    // after 1.15 s. The carpet below follows the same pattern with 0.75 s.
    advance(1.15);
    EXPECT_EQ(room->wallFrame->getPictureName(), "clean_use_frame_010.png");

    // The frame panel is still open with a frame chosen, and the test taps no board itself, so
    // this call has to bring the room to the carpet stage.
    openPanelOf(RoomPhase::Carpet);
    tenth(R::Panel::Carpets);
    tapAt(centreOf(room->panelCarpets[10]));
    EXPECT_EQ(room->carpetPreview->getPictureName(), "carpet_use_010.png");
    advance(0.75);
    EXPECT_EQ(room->floorCarpet->getPictureName(), "carpet_use_010.png");
    EXPECT_TRUE(room->floorCarpet->isVisible());
    EXPECT_FALSE(room->dirtyCarpet->isVisible());

    openPanelOf(RoomPhase::Colour);
    tenth(R::Panel::Brushes);
    down(centreOf(room->panelBrushes[10]));
    ASSERT_EQ(room->colourIndex, 10);
    // The stop condition is never true, so the painting runs its full course. The brush is then
    // lifted at the point where it ended, which returns the room to state 9.
    up(paintUntil([] { return false; }));
    ASSERT_EQ(room->StepState, 9) << "the house completed";
    EXPECT_EQ(room->houseReveal->getPictureName(), "house_color_010.png");
    EXPECT_EQ(room->houseFull->getPictureName(), "house_color_010.png");
}

// The frame panel takes no lock while it slides in, so a quick child has chosen a frame and
// tapped the board before the down arrow's 1.2 s have run: the closed panel leaves no arrow
// behind for the carpet's turn.
TEST_F(RoomTest, AFramePanelClosedQuicklyLeavesNoArrowBehind) {
    openRoom();
    playUpTo(RoomPhase::Frame);
    R* room = r();
    ASSERT_TRUE(atState(4, "the wall frame"));
    tapAt(centreOf(room->wallFrame));
    // Half of the arrow's 1.2 s: frame 1 can already be chosen, while the down arrow is still due.
    advance(0.6);
    tapAt(centreOf(room->panelFrames[1]));
    ASSERT_EQ(room->frameNumber, 1);
    ASSERT_TRUE(waitFor([room] { return room->TouchLock == 0; }, "the lock", 1));
    // Confirms that the board is tapped before the arrow has appeared; otherwise the case under
    // test would not arise.
    ASSERT_FALSE(room->panelDownArrow->isVisible());
    tapAt(centreOf(room->doneBoard));
    ASSERT_EQ(room->StepState, 6);
    // At least 1.6 s have now passed since the panel opened, so an arrow still scheduled for 1.2 s
    // would be showing.
    advance(1);
    EXPECT_FALSE(room->panelDownArrow->isVisible());
    EXPECT_FALSE(room->panelUpArrow->isVisible());
    ASSERT_TRUE(atState(6, "the carpet's turn"));
    tapAt(centreOf(room->panelDownArrow));
    EXPECT_EQ(room->TouchLock, 0) << "no paging with no panel open";
}
