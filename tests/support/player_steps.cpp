/*
 * Steps the game until a condition holds, the screen leaves or the frame budget runs out, and
 * reports the last two as test failures. Both waitFor() forms and tapNext() go through wait(),
 * which differs for them only in whether a vanished screen counts as success.
 */
#include "tests/support/player_steps.h"

#include "engine/director.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

namespace testsupport {

PlayerSteps::PlayerSteps(ActivityTest& game, std::string screen, double bound)
    : game_(game), screen_(std::move(screen)), bound_(bound) {}

bool PlayerSteps::fail(const std::string& step, const std::string& what) const {
    // fields() reads the screen, so it is asked only while the screen is alive.
    ADD_FAILURE() << step << ": " << what << " did not come within its bound (" << (alive() ? fields() : "")
                  << ") at " << engine::Director::getInstance()->getTotalTime() << " s of game time";
    return false;
}

bool PlayerSteps::waitFor(const std::function<bool()>& ready, const std::string& step, const std::string& what) const {
    return wait(ready, step, what, bound_, false);
}

bool PlayerSteps::waitFor(const std::function<bool()>& ready, const std::string& step, const std::string& what,
                          double seconds) const {
    return wait(ready, step, what, seconds, false);
}

bool PlayerSteps::tapNext(const engine::Node* button, engine::Vec2 spot) const {
    if (!button) return fail("Next", "the top bar");
    std::ostringstream where;
    where << "nextButton at (" << spot.x << ", " << spot.y << "), idle";
    for (int attempt = 0; attempt < 5 && alive(); ++attempt) {
        if (!wait([button, spot] { return button->getPosition() == spot && ActivityTest::idle(button); }, "Next",
                  where.str(), bound_, true))
            return false;
        // A screen already gone has taken its top bar with it.
        if (!alive()) break;
        game_.tapAt(ActivityTest::centreOf(button));
        // Up to 60 frames for the screen to leave before the next attempt, which waits for the
        // button to be idle at its spot again.
        for (int f = 0; f < 60 && alive(); ++f) game_.step();
    }
    return !alive() || fail("Next", "the next screen");
}

bool PlayerSteps::wait(const std::function<bool()>& ready, const std::string& step, const std::string& what,
                       double seconds, bool goneIsDone) const {
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0;; ++f) {
        // Must come before ready(), whose condition may read nodes that went with the screen.
        if (!alive()) return goneIsDone || fail(step, what + " (the " + screen_ + " is gone)");
        if (ready()) return true;
        // The condition is tested before each step and once after the last: 10 seconds allow 600
        // steps and 601 looks.
        if (f == frames) return fail(step, what);
        game_.step();
    }
}

}  // namespace testsupport
