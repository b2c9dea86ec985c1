// A player's finger on the window: every point is kept inside it, and the moves that must count
// are jittered one unit either side in turn, so that no two moves in a row land on one point.
#pragma once

#include "engine/geometry.h"
#include "tests/support/activity_fixture.h"

#include <algorithm>

namespace testsupport {

class ChildHand {
public:
    explicit ChildHand(ActivityTest& game) : game_(game) {}

    void down(engine::Vec2 p) { game_.down(inWindow(p)); }
    void move(engine::Vec2 p) {
        jitter_ = -jitter_;
        game_.move(inWindow({p.x + jitter_, p.y}));
    }
    void moveExactly(engine::Vec2 p) { game_.move(inWindow(p)); }
    void up(engine::Vec2 p) { game_.up(inWindow(p)); }
    void tap(engine::Vec2 p) { game_.tapAt(inWindow(p)); }

    static engine::Vec2 inWindow(engine::Vec2 p) {
        return {std::clamp(p.x, 1.f, 767.f), std::clamp(p.y, 1.f, 1023.f)};
    }

private:
    ActivityTest& game_;
    float jitter_ = 1;
};

}  // namespace testsupport
