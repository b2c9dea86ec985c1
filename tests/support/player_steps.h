// What every activity's player does between its touches: waits bounded in game time that end at
// once when the screen has left, and failures that name the step, what did not come, the screen's
// own fields and the game time, so that a stalled walk says where it stood.
#pragma once

#include "tests/support/activity_fixture.h"

#include <functional>
#include <string>

namespace testsupport {

class PlayerSteps {
public:
    // `screen` names the activity in a failure ("the washroom is gone"); `bound` is the longest
    // wait, in seconds of game time, of a waitFor given none.
    PlayerSteps(ActivityTest& game, std::string screen, double bound = 10);
    virtual ~PlayerSteps() = default;
    PlayerSteps(const PlayerSteps&) = delete;
    PlayerSteps& operator=(const PlayerSteps&) = delete;

protected:
    // The player's screen is still the running one (its fields can be read).
    virtual bool alive() const = 0;
    // The screen's fields that tell where the walk stands, for a failure.
    virtual std::string fields() const = 0;

    // Adds the failure to the running test; always false.
    bool fail(const std::string& step, const std::string& what) const;
    // Frame by frame until ready() holds; ready() is asked only while the screen runs.
    bool waitFor(const std::function<bool()>& ready, const std::string& step, const std::string& what) const;
    bool waitFor(const std::function<bool()>& ready, const std::string& step, const std::string& what,
                 double seconds) const;
    // Next as a child taps it: once `button` (the top bar's, null when there is none) stands at
    // `spot` with no running action, a tap and a second for the screen to leave; again, five times
    // at most, while it stays. A screen that leaves while it waits (a tap of the child's own may
    // already be taking it away) is as good.
    bool tapNext(const engine::Node* button, engine::Vec2 spot) const;

    ActivityTest& game_;

private:
    bool wait(const std::function<bool()>& ready, const std::string& step, const std::string& what, double seconds,
              bool goneIsDone) const;

    std::string screen_;
    double bound_;
};

}  // namespace testsupport
