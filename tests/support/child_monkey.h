// The child monkey: a child with a tablet, as seeded gestures with one to three fingers (taps,
// drags, fingers left down and lifted elsewhere, cancels, bursts of moves), and the per-frame
// watches that say what must hold whatever the child does: step flags move only forward or
// back to their pick value, and a touch lock lets go within a bound once no finger is down.
#pragma once

#include "tests/support/activity_fixture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

class coin_panal;

class ChildMonkey {
public:
    struct Finger {
        bool down = false;
        engine::Vec2 at;
    };

    // A monkey with `fingers` fingers (1 to 3, ids 0..fingers-1) on the fixture's game.
    ChildMonkey(ActivityTest& game, int fingers);

    void seed(unsigned seed) { rng_.seed(seed); }
    // A finger can only come down on the window; moves and lifts still go anywhere. Off by
    // default, so that the rows written before it play as they did.
    void keepDownsOnWindow(bool on) { downsOnWindow_ = on; }
    // Draws straight from the generator's own output, which the standard fixes, so that a seed
    // plays the same gestures with every standard library.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    double unit() { return static_cast<double>(rng_()) / 4294967296.0; }
    bool chance(double p) { return unit() < p; }
    float within(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(unit()); }

    Finger& finger(int id) { return fingers_[static_cast<std::size_t>(id)]; }
    // A finger that is up (down), drawn at random; -1 when there is none.
    int freeFinger();
    int downFinger();
    // Queue a touch for the next frame and keep the finger's state.
    void fingerDown(int id, engine::Vec2 p);
    void fingerMove(int id, engine::Vec2 p);
    void fingerUp(int id, engine::Vec2 p, bool cancel = false);

    // One frame of the child: a random gesture aimed by `somewhere` is queued, then the frame
    // runs (a one-frame tap runs two).
    void chaosFrame(const std::function<engine::Vec2()>& somewhere);
    // With chance p, a finger that is down jumps from one corner of the window to the other in a
    // single move, and the frame runs.
    void maybeCornerToCorner(double p = 0.02);
    // With chance p, the host reports a watched video to the screen registered for one.
    void maybeReward(double p = 0.02);
    // One spell of chaos, 30 to 329 frames or until `home()` no longer holds: chaos frames aimed
    // by somewhere(aimed), now and then a corner-to-corner move and a reward, pushed screens
    // left as soon as they come; then settle(). Answers the chaos frames played; stops early once
    // the running test has failed.
    int chaosSpell(const std::function<engine::Vec2()>& aimed, const std::function<bool()>& home,
                   const std::function<coin_panal*()>& bar);
    // Steps one frame and counts it.
    void frame();
    int frames() const { return frames_; }

    // Where a child's finger goes: mostly at what the screen offers now (`aimed`, give or take
    // 30 units), else anywhere on the window, else far outside it.
    engine::Vec2 somewhere(const std::function<engine::Vec2()>& aimed);
    // Spells of 30 to 329 chaos frames aimed by `somewhere`, each followed with a chance of 0.6
    // by `goodSpell` (which settles and plays on), until `chaosFrames` frames of chaos have run
    // or `home()` no longer holds; a screen pushed over the activity is left at once. False as
    // soon as the test has failed.
    bool playSpells(int chaosFrames, const std::function<bool()>& home, const std::function<engine::Vec2()>& somewhere,
                    const std::function<void()>& goodSpell);

    // From now on, at the end of every frame until the test fails: first what holds for the
    // whole game (at most two scenes, LEVELNO 1..10), then `check`, given the frame's place
    // ("frame N of seed S") for its messages.
    void watch(unsigned seed, std::function<void(const std::string& where)> check);
    // The frames watched so far.
    int framesWatched() const { return watched_; }

    // Every finger still down is lifted where it is, in one frame.
    void liftAll();
    // Leaves the exit pop-up (No) and the activity picker (Close) until `home()` holds again or
    // the between-activities screen runs; any other screen in their place is a failure.
    void leavePushedScreens(const std::function<bool()>& home);
    // Fingers up, a top-bar tap still under way (its button animating, a scene change pending)
    // has landed and no screen is pushed over the activity.
    void settle(const std::function<bool()>& home, const std::function<coin_panal*()>& bar);

private:
    ActivityTest& game_;
    int fingerCount_;
    std::mt19937 rng_;
    std::array<Finger, 3> fingers_{};
    int frames_ = 0;
    int watched_ = 0;
    bool downsOnWindow_ = false;
};

// A monkey row's frame budget: USUAL, or PUPPY_MONKEY_FRAMES when that is set to a count, for
// the long run nobody waits for in CI.
int monkeyFrames(int usual);

// A step flag of a screen and the falls it may take: from in hand back to its pick value, or
// another pair the activity's table allows. Any other change must go forward; 50 ("not yet")
// ranks before every other value. `allows`, when set, narrows the falls further.
template <class Screen>
struct FlagRule {
    const char* name;
    int& (*flag)(Screen*);
    std::vector<std::pair<int, int>> fallbacks;
    bool (*allows)(const Screen*, int from, int to) = nullptr;
};

// Watches one screen's step flags frame by frame. check() answers "" while every change was
// allowed, else what went wrong; a new screen starts the watch afresh.
template <class Screen>
class StepFlagWatch {
public:
    explicit StepFlagWatch(const std::vector<FlagRule<Screen>>& rules) : rules_(rules) {}

    std::string check(Screen* s) {
        std::vector<int> now;
        for (const auto& rule : rules_) now.push_back(rule.flag(s));
        std::string fault;
        if (s == last_) {
            for (std::size_t k = 0; k < rules_.size() && fault.empty(); ++k) {
                const int was = flags_[k];
                const int is = now[k];
                if (is == was || rank(is) > rank(was)) continue;
                bool back = false;
                for (auto [from, to] : rules_[k].fallbacks) back = back || (from == was && to == is);
                if (back && rules_[k].allows) back = rules_[k].allows(s, was, is);
                if (!back) fault = std::string(rules_[k].name) + " went from " + std::to_string(was) + " to " + std::to_string(is);
            }
        }
        last_ = s;
        flags_ = now;
        return fault;
    }
    void forget() { last_ = nullptr; }

private:
    static int rank(int flag) { return flag == 50 ? -1 : flag; }
    const std::vector<FlagRule<Screen>>& rules_;
    Screen* last_ = nullptr;
    std::vector<int> flags_;
};

// Counts the frames a lock has held with no finger down; false once it has held `bound`
// frames, which a lock that lets go never does.
class LockWatch {
public:
    explicit LockWatch(int boundFrames) : bound_(boundFrames) {}
    bool tick(bool lockedWithNoFinger) {
        frames_ = lockedWithNoFinger ? frames_ + 1 : 0;
        return frames_ < bound_;
    }
    void reset() { frames_ = 0; }

private:
    int bound_;
    int frames_ = 0;
};
