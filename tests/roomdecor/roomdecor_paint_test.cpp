// The house painted through the stencil: a brush taken again keeps its trail and its count and
// another colour starts afresh; 40 check points complete the house in the move that reaches
// them, and the rest of that touch paints nothing.
#include "tests/roomdecor/roomdecor_fixture.h"

#include "activities/common/opacity_state.h"
#include "engine/audio.h"
#include "engine/draw_node.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <cmath>
#include <vector>

using namespace engine;
using R = Room_Decoration_view;

namespace {

const Vec2 kLevelButtonHome{52, 972};

std::vector<std::uint8_t> checkPointOpacities(const R* room) {
    std::vector<std::uint8_t> out;
    for (int i = 1; i <= 50; ++i) out.push_back(room->paintCheckPoints[static_cast<std::size_t>(i)]->getOpacity());
    return out;
}

class RoomPaintTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        openRoom();
        openPanelOf(RoomPhase::Colour);
    }
    // Waits for brush j at rest in its slot with the lock free and puts a finger on it.
    void takeBrush(int j) {
        R* room = r();
        Sprite* brush = room->panelBrushes[static_cast<std::size_t>(j)];
        ASSERT_TRUE(atState(9, "the colour panel"));
        ASSERT_TRUE(settled(brush, "brush " + std::to_string(j)));
        down(centreOf(brush));
        ASSERT_EQ(room->StepState, 10);
        ASSERT_EQ(room->colourIndex, j);
    }
};

}  // namespace

TEST_F(RoomPaintTest, TheSameBrushAgainKeepsTheTrailAnotherColourClearsIt) {
    R* room = r();
    takeBrush(1);
    EXPECT_EQ(PuppyRoomDecoration_Coin->levelButton->getPosition(), ParkSpot) << "the top bar is parked while painting";
    const Vec2 at = paintUntil([room] { return room->paintHits >= 5; });
    up(at);
    ASSERT_EQ(room->StepState, 9);
    EXPECT_EQ(PuppyRoomDecoration_Coin->levelButton->getPosition(), kLevelButtonHome);
    const int hits = room->paintHits;
    const std::size_t trail = room->houseStencil->shapes().size();
    const auto painted = checkPointOpacities(room);
    ASSERT_GE(hits, 5);
    ASSERT_GT(trail, 0u);

    takeBrush(1);
    EXPECT_EQ(room->paintHits, hits);
    EXPECT_EQ(room->houseStencil->shapes().size(), trail);
    EXPECT_EQ(checkPointOpacities(room), painted);
    up(centreOf(room->panelBrushes[1]));

    takeBrush(2);
    EXPECT_EQ(room->paintHits, 0);
    EXPECT_TRUE(room->houseStencil->shapes().empty());
    EXPECT_EQ(checkPointOpacities(room), std::vector<std::uint8_t>(50, OpacityState::Free));
    EXPECT_EQ(room->lastColourIndex, 2);
    move(fingerFor(room->paintCheckPoints[1], {-10, 55}));
    EXPECT_EQ(room->houseReveal->getPictureName(), "house_color_02.png");
    EXPECT_GE(room->paintHits, 1) << "counting afresh";
}

TEST_F(RoomPaintTest, FortyCheckPointsCompleteTheHouseAndTheRestOfThatTouchPaintsNothing) {
    R* room = r();
    takeBrush(1);
    AudioLog::clear();
    Vec2 previous = centreOf(room->panelBrushes[1]), at = previous;
    for (int i = 1; i <= 50 && room->paintHits < 40; ++i) {
        if (room->paintCheckPoints[static_cast<std::size_t>(i)]->getOpacity() != OpacityState::Free) continue;
        previous = at;
        at = fingerFor(room->paintCheckPoints[static_cast<std::size_t>(i)], {-10, 55});
        move(at);
        if (room->paintHits < 40) {
            EXPECT_EQ(room->StepState, 10) << "still painting after " << room->paintHits;
        }
    }
    ASSERT_GE(room->paintHits, 41) << "counted past 40 in the completing move";
    EXPECT_EQ(room->StepState, 9) << "completed in that move";
    EXPECT_TRUE(room->houseFull->isVisible());
    EXPECT_EQ(room->houseFull->getPictureName(), "house_color_01.png");
    EXPECT_EQ(plays("return_tool.mp3"), 1);
    EXPECT_EQ(room->panelBrushes[1]->getScale(), 0.6f);
    EXPECT_EQ(PuppyRoomDecoration_Coin->levelButton->getPosition(), kLevelButtonHome);
    // The stencil was cleared at the 40th point; the rest of that move drew its trail afresh.
    const float d = std::hypot(at.x - previous.x, at.y - previous.y);
    EXPECT_EQ(room->houseStencil->shapes().size(), 2u * static_cast<std::size_t>(std::ceil(d)));

    int unpainted = 0;
    for (std::uint8_t o : checkPointOpacities(room)) unpainted += o == OpacityState::Free;
    ASSERT_GT(unpainted, 0) << "some of the house was never touched";
    const int hits = room->paintHits;
    const std::size_t trail = room->houseStencil->shapes().size();
    const auto opacities = checkPointOpacities(room);
    for (int i = 1; i <= 50; ++i) {
        if (room->paintCheckPoints[static_cast<std::size_t>(i)]->getOpacity() != OpacityState::Free) continue;
        at = fingerFor(room->paintCheckPoints[static_cast<std::size_t>(i)], {-10, 55});
        move(at);
    }
    EXPECT_EQ(room->paintHits, hits);
    EXPECT_EQ(room->houseStencil->shapes().size(), trail);
    EXPECT_EQ(checkPointOpacities(room), opacities);
    ASSERT_TRUE(waitFor([room] { return idle(room->panelBrushes[1]); }, "the brush home", 2));
    EXPECT_EQ(room->panelBrushes[1]->getPosition(), room->brushHome) << "the brush flew home, not after the finger";
    up(at);
    EXPECT_EQ(plays("return_tool.mp3"), 1) << "the lift returns nothing more";
    EXPECT_EQ(room->StepState, 9);
    EXPECT_TRUE(waitFor([room] { return room->TouchLock == 0; }, "the lock 0.6 s after the completion", 0.5));
}

// While the brush is held the top bar's buttons wait at the park spot, so a second finger on
// the bar opens nothing; like every finger the room claims, its lift returns the held brush,
// and so does a touch the system cancels.
TEST_F(RoomPaintTest, TheTopBarIsParkedWhileTheBrushIsHeldAndAnyEndOfATouchReturnsIt) {
    R* room = r();
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "second finger on the top bar");
        takeBrush(1);
        const Vec2 at = paintUntil([room] { return room->paintHits >= 2; });
        const int hits = room->paintHits;
        AudioLog::clear();
        if (cancel) {
            touchCancel(at.x, at.y);
        } else {
            down(kLevelButtonHome, 1);
            up(kLevelButtonHome, 1);
            ASSERT_FALSE(pushedOver()) << "no exit pop-up";
        }
        EXPECT_EQ(room->StepState, 9);
        EXPECT_EQ(plays("return_tool.mp3"), 1);
        EXPECT_EQ(room->paintHits, hits) << "the painting stays";
        EXPECT_EQ(PuppyRoomDecoration_Coin->levelButton->getPosition(), kLevelButtonHome);
        if (!cancel) up(at);
        EXPECT_EQ(room->StepState, 9);
    }
}
