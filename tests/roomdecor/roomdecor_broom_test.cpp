// The broom picked while it is still flying in after the spider tool: whatever the finger does
// with it, it comes to rest at home, free to pick, and the room goes on.
#include "tests/roomdecor/roomdecor_fixture.h"

#include "engine/sprite.h"

using namespace engine;
using R = Room_Decoration_view;

namespace {

class BroomTest : public RoomTest {
protected:
    // Ends the spider tool's step with the finger, as its last spider going does, and lifts.
    void endSpiderStep() {
        R* s = r();
        ASSERT_TRUE(waitFor([s] { return s->StepState == 2 && s->TouchLock == 0 && idle(s->spiderTool); }, "spider tool ready"));
        const Vec2 at = centreOf(s->spiderTool);
        down(at);
        ASSERT_EQ(s->StepState, 3);
        s->spidersCleaned = 6;
        move(at + Vec2{1, 0});
        ASSERT_EQ(s->StepState, 100);
        up(at + Vec2{1, 0});
    }

    // Steps until the lock lets go, which is while the broom is still gliding in.
    void waitForUnlock() {
        R* s = r();
        ASSERT_TRUE(waitFor([s] { return s->TouchLock == 0; }, "the lock free", 5));
        ASSERT_FALSE(idle(s->broom)) << "still flying in when the lock lets go";
    }

    // Opens the room, ends the spider step and puts a finger on the broom as soon as the lock
    // lets it; answers where the finger is.
    Vec2 catchBroomInFlight() {
        openRoom();
        playUpTo(RoomPhase::SpiderTool);
        endSpiderStep();
        waitForUnlock();
        const Vec2 at = centreOf(r()->broom);
        down(at);
        EXPECT_EQ(r()->StepState, 101);
        return at;
    }

    std::string where() const {
        const Sprite* b = r()->broom;
        return "at " + std::to_string(b->getPositionX()) + ", " + std::to_string(b->getPositionY()) + " with " +
               std::to_string(b->getNumberOfRunningActions()) + " actions";
    }

    bool settled() {
        R* s = r();
        return waitFor([s] { return s->StepState == 100 && s->TouchLock == 0 && idle(s->broom); }, "the broom settled", 10) &&
               s->broom->getPosition().x == R::kBroomHome.x && s->broom->getPosition().y == R::kBroomHome.y;
    }
};

TEST_F(BroomTest, PickedInFlightDraggedAndLiftedItComesHome) {
    const Vec2 at = catchBroomInFlight();
    ASSERT_FALSE(HasFailure());
    for (int i = 1; i <= 10; ++i) {
        move(at + Vec2{0, 5.f * static_cast<float>(i)});
        step();
    }
    up(at + Vec2{0, 50});
    EXPECT_TRUE(settled()) << where();
}

TEST_F(BroomTest, TappedInFlightItComesHomeAndTheRoomGoesOn) {
    const Vec2 at = catchBroomInFlight();
    ASSERT_FALSE(HasFailure());
    up(at);
    EXPECT_TRUE(settled()) << where();
    playUpTo(RoomPhase::Frame);
    EXPECT_EQ(r()->StepState, 4);
}

}  // namespace
