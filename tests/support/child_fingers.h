// A child with a tablet, for monkey tests: up to three fingers that tap, drag, stay down and
// lift elsewhere, get cancelled, wander far off the window (corner to corner too) and burst
// into many moves, all drawn from one seeded generator so that a seed replays exactly.
#pragma once

#include "engine/geometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>

namespace testsupport {

class ChildFingers {
public:
    // Where a finger aimed at the screen's offer goes: the screen's own choice of point.
    using Aim = std::function<engine::Vec2()>;

    explicit ChildFingers(unsigned seed) { rng_.seed(seed); }

    // Straight from the generator's own output, which the standard fixes, so that a seed plays
    // the same gestures with every standard library.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    double unit() { return static_cast<double>(rng_()) / 4294967296.0; }
    bool chance(double p) { return unit() < p; }
    float within(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(unit()); }

    // Mostly near what the screen offers now, else anywhere on the window, else far outside it.
    engine::Vec2 somewhere(const Aim& aimed);
    // Queues what the child does in one frame, then runs that frame.
    void chaosFrame(const Aim& aimed);
    // Lifts every finger still down where it is (and runs the frame that delivers it).
    void liftAll();
    bool anyDown() const;

    // Leaves a screen the top bar pushed through its own button (the exit pop-up's No, the
    // picker's Close); false when the running screen is neither.
    static bool leavePushedScreen();

private:
    struct Finger {
        bool down = false;
        engine::Vec2 at;
    };
    int freeFinger();
    int downFinger();
    void fingerDown(int id, engine::Vec2 p);
    void fingerMove(int id, engine::Vec2 p);
    void fingerUp(int id, engine::Vec2 p, bool cancel = false);

    std::mt19937 rng_;
    std::array<Finger, 3> fingers_{};
};

}  // namespace testsupport
