// The panel locks and the reward, and the painting's trail through the stencil.
#include "tests/roomdecor/roomdecor_fixture.h"

#include "engine/draw_node.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "services/Velmora.h"
#include "tests/support/banner_squeeze.h"

#include <cmath>
#include <set>
#include <string>

using namespace engine;
using R = Room_Decoration_view;

TEST_F(RoomTest, BadgesShowOnItemsThreeToTenOnlyWhileAVideoIsReadyAndThePanelsKeyIsNotStored) {
    // The keys are never cleared, so each case adds one to those stored before it.
    std::set<std::string> keys;
    for (bool lockManage : {true, false}) {
        // Once CarpetKey is added, keys holds FrameKey and CarpetKey, so with LockManage true only
        // the brushes still show badges, on items 3 to 10.
        for (const char* stored : {"", "FrameKey", "CarpetKey", "RollerKey"}) {
            SCOPED_TRACE(::testing::Message() << "LockManage " << lockManage << ", stored up to " << stored);
            LockManage = lockManage;
            if (*stored) {
                UserDefault::getInstance()->setBoolForKey(stored, true);
                keys.insert(stored);
            }
            // A new room is built for each case after the flag and the key are set, and its badges
            // are read straight after creation, with no scene running.
            R* room = R::create();
            ASSERT_NE(room, nullptr);
            for (R::Panel panel : {R::Panel::Frames, R::Panel::Carpets, R::Panel::Brushes})
                for (int i = 1; i <= 10; ++i)
                    EXPECT_EQ(room->locksOf(panel)[static_cast<std::size_t>(i)]->isVisible(),
                              lockManage && i >= 3 && !keys.count(R::keyOf(panel)))
                        << R::keyOf(panel) << " item " << i;
        }
    }
}

TEST_F(RoomTest, ALockedFrameOpensThePopUpAndTheRewardOpensOnlyTheFramePanel) {
    LockManage = true;
    openRoom();
    playUpTo(RoomPhase::Frame);
    R* room = r();
    ASSERT_TRUE(waitFor([room] { return room->StepState == 4 && room->TouchLock == 0; }, "the wall frame"));
    tapAt(centreOf(room->wallFrame));
    // Item 3 is the first one that needs the key, and the tap below has to wait until it has
    // stopped moving and the lock is free.
    ASSERT_TRUE(waitFor([room] { return room->TouchLock == 0 && idle(room->panelFrames[3]); }, "the frames"));
    tapAt(centreOf(room->panelFrames[3]));
    EXPECT_EQ(room->frameNumber, 0) << "a locked frame is not applied";
    advance(1);
    EXPECT_EQ(room->popupLayer->getScale(), 1.f);
    EXPECT_EQ(room->popupLayer->getPosition(), Vec2(0, 0));

    // Registered by hand so that the null check further down shows the reward itself taking the
    // listener away.
    Velmora::setVelmoraRewardListener(room);
    room->onUserEarnedReward();
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("FrameKey"));
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("CarpetKey"));
    EXPECT_EQ(velmoraRewardListener, nullptr) << "the listener is removed";
    // Only the frame badges go. Carpets and brushes have keys of their own, so their items 3 to 10
    // stay locked in the same room.
    for (int i = 3; i <= 10; ++i) {
        EXPECT_FALSE(room->frameLocks[static_cast<std::size_t>(i)]->isVisible()) << i;
        EXPECT_TRUE(room->carpetLocks[static_cast<std::size_t>(i)]->isVisible()) << i;
        EXPECT_TRUE(room->colourLocks[static_cast<std::size_t>(i)]->isVisible()) << i;
    }
}

TEST_F(RoomTest, ARewardOutsideAnOpenPanelStoresNothing) {
    LockManage = true;
    openRoom();
    R* room = r();
    // The stages with an open panel, 5, 7 and 9, are left out on purpose. 4, 6 and 8 are the same
    // panels still closed, and 10 is a brush already in hand.
    for (int state : {50, 0, 4, 6, 8, 10, 13, 19}) {
        room->StepState = state;
        room->onUserEarnedReward();
    }
    for (const char* key : {"FrameKey", "CarpetKey", "RollerKey"})
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(key)) << key;
    EXPECT_TRUE(room->frameLocks[3]->isVisible());
}

namespace {

// Brush 1 in hand over the house, as after its pick.
void holdBrush(R* room) {
    // The fields are set directly, so the painting tests need neither play through the earlier
    // phases nor open the colour panel.
    room->StepState = 10;
    // Both indices name the same brush, as when it is taken again; a pick of a different colour
    // would clear the trail.
    room->colourIndex = room->lastColourIndex = 1;
    room->TouchLock = 1;
}

}  // namespace

TEST_F(RoomTest, AZeroLengthMoveDrawsNothingAndAFastOneTwoPointsPerUnit) {
    openRoom();
    R* room = r();
    holdBrush(room);
    down({300, 640});
    // The move ends where the finger went down, so its length is 0 and no step is drawn.
    move({300, 640});
    EXPECT_EQ(room->houseStencil->shapes().size(), 0u);
    // The move is 100 units long and each unit gets a pair of points, which makes 200 shapes, the
    // 60 first in each pair and the 15 second.
    move({400, 640});
    ASSERT_EQ(room->houseStencil->shapes().size(), 200u) << "a point of 60 and one of 15 per unit";
    EXPECT_EQ(room->houseStencil->shapes()[0].size, 60.f);
    EXPECT_EQ(room->houseStencil->shapes()[1].size, 15.f);
    up({400, 640});
}

// Under the banner squeeze the trail lies by the finger in the layer's space, as every hit test
// does: the touch's layer point + (10, 30), back along the move to the previous layer point.
TEST_F(RoomTest, UnderTheBannerSqueezeTheTrailFollowsTheFingerInTheLayersSpace) {
    ASSERT_TRUE(testsupport::squeezeBanner("96"));
    openRoom();
    advance(1.1);
    R* room = r();
    // Without a real squeeze, layer and window points would not differ in scale, and the checks
    // below could not tell which space the trail uses.
    ASSERT_LT(room->getScaleY(), 1.f);
    holdBrush(room);
    const Vec2 from{300, 600}, to{340, 610};
    down(from);
    move(to);
    // Both ends are converted before measuring, since the trail's length and its number of points
    // are counted in layer units, not window units.
    const Vec2 c = room->convertToNodeSpace(to);
    const Vec2 p = room->convertToNodeSpace(from);
    const auto& shapes = room->houseStencil->shapes();
    ASSERT_FALSE(shapes.empty());
    const float d = std::hypot(p.x - c.x, p.y - c.y);
    // A started unit counts as a whole one: a distance of 41.2 gives 42 steps and so 84 shapes.
    EXPECT_EQ(shapes.size(), 2u * static_cast<std::size_t>(std::ceil(d)));
    EXPECT_NEAR(shapes[0].center.x, c.x + 10, 0.01f);
    EXPECT_NEAR(shapes[0].center.y, c.y + 30, 0.01f);
    const Vec2 last = shapes.back().center;
    // Steps count from 0 at the finger, so the last is ceil(d) - 1. For a distance of 41.2 that is
    // 41 / 41.2, about 0.995 of the way back, just short of the previous point.
    const float t = static_cast<float>(std::ceil(d) - 1) / d;
    EXPECT_NEAR(last.x, c.x + 10 + (p.x - c.x) * t, 0.01f);
    EXPECT_NEAR(last.y, c.y + 30 + (p.y - c.y) * t, 0.01f);
    up(to);
}
