/*
 * Plays seeded random touches against a running activity while a frame-end hook checks the game's
 * invariants. Chaos comes in spells: after each turn the monkey stops on a test failure and leaves
 * any screen pushed over the activity, so play goes on where home() holds. The finger table has to
 * agree with what the view was told, which is why touches go through the three finger helpers.
 * Callers supply the aim, the home test and the top bar, since these depend on the activity.
 */
#include "tests/support/child_monkey.h"

#include "app/GameGlobals.h"
#include "engine/director.h"
#include "services/VelmoraRewardListener.h"
#include "services/coin_panal.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

using namespace engine;

// The environment variable can lengthen or shorten a run without a rebuild.
int monkeyFrames(int usual) {
    const char* given = std::getenv("PUPPY_MONKEY_FRAMES");
    if (!given || !*given) return usual;
    char* end = nullptr;
    const long frames = std::strtol(given, &end, 10);
    // The whole text must be one positive number: "500" gives 500, while "500x", "0" and "-3" fall
    // back to the usual count.
    return *end == '\0' && frames > 0 && frames <= INT_MAX ? static_cast<int>(frames) : usual;
}

ChildMonkey::ChildMonkey(ActivityTest& game, int fingers) : game_(game), fingerCount_(fingers) {}

int ChildMonkey::freeFinger() {
    std::vector<int> free;
    for (int id = 0; id < fingerCount_; ++id)
        if (!finger(id).down) free.push_back(id);
    return free.empty() ? -1 : free[static_cast<std::size_t>(pick(static_cast<int>(free.size())))];
}

int ChildMonkey::downFinger() {
    std::vector<int> down;
    for (int id = 0; id < fingerCount_; ++id)
        if (finger(id).down) down.push_back(id);
    return down.empty() ? -1 : down[static_cast<std::size_t>(pick(static_cast<int>(down.size())))];
}

void ChildMonkey::fingerDown(int id, Vec2 p) {
    // Only the landing point is held to the window, so (-200, 500) becomes (0, 500); moves and
    // lifts may still go outside. The table keeps the clamped point.
    if (downsOnWindow_) p = {std::clamp(p.x, 0.f, 768.f), std::clamp(p.y, 0.f, 1024.f)};
    game_.view()->touchBegan(id, p);
    finger(id) = {true, p};
}

void ChildMonkey::fingerMove(int id, Vec2 p) {
    game_.view()->touchMoved(id, p);
    finger(id).at = p;
}

void ChildMonkey::fingerUp(int id, Vec2 p, bool cancel) {
    if (cancel) game_.view()->touchCancelled(id, p);
    else game_.view()->touchEnded(id, p);
    finger(id).down = false;
}

void ChildMonkey::chaosFrame(const std::function<Vec2()>& somewhere) {
    // Running totals out of 100: 30 idle, 15 one finger down, 5 two down, 25 moves, 13 lifts, 3
    // cancels and 9 taps. Idle turns still run the frame at the end, so the game gets time to act
    // between touches.
    const int roll = pick(100);
    if (roll < 30) {
    } else if (roll < 45) {
        const int id = freeFinger();
        if (id >= 0) {
            const Vec2 p = somewhere();
            fingerDown(id, p);
            if (chance(0.3)) fingerUp(id, p);
        }
    } else if (roll < 50) {
        for (int k = 0; k < 2; ++k)
            if (const int id = freeFinger(); id >= 0) fingerDown(id, somewhere());
    } else if (roll < 75) {
        const int id = downFinger();
        if (id >= 0) {
            const int moves = chance(0.3) ? 2 + pick(40) : 1;
            const Vec2 goal = chance(0.5) ? somewhere() : finger(id).at;
            for (int k = 0; k < moves; ++k) fingerMove(id, goal + Vec2{within(-4, 4), within(-4, 4)});
        }
    } else if (roll < 88) {
        if (const int id = downFinger(); id >= 0) fingerUp(id, chance(0.5) ? somewhere() : finger(id).at);
    } else if (roll < 91) {
        if (const int id = downFinger(); id >= 0) fingerUp(id, finger(id).at, true);
    } else {
        // A tap one frame long.
        if (const int id = freeFinger(); id >= 0) {
            const Vec2 p = somewhere();
            fingerDown(id, p);
            frame();
            fingerUp(id, p);
        }
    }
    frame();
}

// Jumps to whichever corner is farther across: a finger at x 100 goes to (767, 1023), one at x 500
// to (0, 0). It runs a frame of its own only when a finger moved.
void ChildMonkey::maybeCornerToCorner(double p) {
    if (!chance(p)) return;
    const int id = downFinger();
    if (id < 0) return;
    fingerMove(id, finger(id).at.x < 384 ? Vec2{767, 1023} : Vec2{0, 0});
    frame();
}

// The listener is null when no reward is awaited, so it is tested first.
void ChildMonkey::maybeReward(double p) {
    if (velmoraRewardListener && chance(p)) velmoraRewardListener->onUserEarnedReward();
}

int ChildMonkey::chaosSpell(const std::function<Vec2()>& aimed, const std::function<bool()>& home,
                            const std::function<coin_panal*()>& bar) {
    // A spell is 30 to 329 turns. The result counts turns, not frames, as one turn can run
    // several.
    const int spell = 30 + pick(300);
    int played = 0;
    for (; played < spell && home(); ++played) {
        chaosFrame([this, &aimed] { return somewhere(aimed); });
        maybeCornerToCorner();
        maybeReward();
        // Returns without settling, leaving the screen and fingers as they were at the failure.
        if (::testing::Test::HasFailure()) return played;
        if (game_.pushedOver()) settle(home, bar);
    }
    settle(home, bar);
    return played;
}

void ChildMonkey::frame() {
    game_.step();
    ++frames_;
}

void ChildMonkey::liftAll() {
    bool any = false;
    for (int id = 0; id < fingerCount_; ++id)
        if (finger(id).down) {
            fingerUp(id, finger(id).at);
            any = true;
        }
    if (any) frame();
}

// The hook holds `this`, so the monkey must outlive the frames run after this call. The check is
// moved into the hook, which keeps it alive once this method returns.
void ChildMonkey::watch(unsigned seed, std::function<void(const std::string& where)> check) {
    game_.director()->addFrameEndHook([this, seed, check = std::move(check)] {
        ++watched_;
        // Later frames stay silent after a failure, so the first report names the frame where
        // things went wrong; the count goes on regardless.
        if (::testing::Test::HasFailure()) return;
        const std::string where = "frame " + std::to_string(watched_) + " of seed " + std::to_string(seed);
        // A failed ASSERT leaves only this lambda, and so skips the activity's own check for that
        // frame.
        ASSERT_LE(game_.director()->getSceneCount(), 2u) << where;
        ASSERT_GE(LEVELNO, 1) << where;
        ASSERT_LE(LEVELNO, 10) << where;
        check(where);
    });
}

Vec2 ChildMonkey::somewhere(const std::function<Vec2()>& aimed) {
    const int kind = pick(20);
    if (kind < 10) {
        // The jitter is drawn before the aim, in one fixed order, so a seed plays alike with
        // every compiler.
        const Vec2 jitter{within(-30, 30), within(-30, 30)};
        return aimed() + jitter;
    }
    if (kind < 17) return {within(0, 768), within(0, 1024)};
    return {within(-500, 1300), within(-500, 1300)};
}

// False means a test failure. True covers both a spent frame budget and an activity that is no
// longer home, so callers who care must ask home() themselves. The budget is read between spells,
// and the last one may overrun it.
bool ChildMonkey::playSpells(int chaosFrames, const std::function<bool()>& home, const std::function<Vec2()>& somewhere,
                             const std::function<void()>& goodSpell) {
    while (frames() < chaosFrames && home()) {
        const int spell = 30 + pick(300);
        for (int f = 0; f < spell && home(); ++f) {
            chaosFrame(somewhere);
            if (::testing::Test::HasFailure()) return false;
            if (game_.pushedOver()) leavePushedScreens(home);
        }
        // About three spells in five are followed by purposeful play, which takes the activity to
        // states that random touches seldom reach.
        if (chance(0.6)) {
            goodSpell();
            if (::testing::Test::HasFailure()) return false;
        }
    }
    return true;
}

void ChildMonkey::leavePushedScreens(const std::function<bool()>& home) {
    // Each turn tries to close one screen, and 20 turns bound the loop if a button does not
    // answer. The loading screen ends it too, since that has no button to press here.
    for (int tries = 0; tries < 20 && !home() && game_.screenName() != "loading_screen_complete"; ++tries) {
        // Fingers held since the activity would otherwise still be down while the button is
        // pressed.
        liftAll();
        const std::string name = game_.screenName();
        if (name == "Exit_PopUp_Ad_View") {
            // No acts on touch began.
            game_.touchDown(396.147f, 304.123f);
            game_.touchUp(396.147f, 304.123f);
        } else if (name == "GamePlayScreenScroll") {
            game_.tap(711, 738);
        } else {
            // Any other screen, including none at all (an empty name), counts as a failure.
            ADD_FAILURE() << "the activity gave way to " << name;
            return;
        }
        game_.step();
    }
}

// Brings the activity to rest: no fingers down, no pushed screen, the bar's buttons still and no
// scene change pending. It waits at most 60 frames and reports nothing if they run out.
void ChildMonkey::settle(const std::function<bool()>& home, const std::function<coin_panal*()>& bar) {
    liftAll();
    for (int f = 0; f < 60; ++f) {
        if (game_.pushedOver()) leavePushedScreens(home);
        // The bar is asked for afresh each time, because the running screen may have changed since
        // the last frame; null means keep waiting.
        coin_panal* b = bar();
        if (b && ActivityTest::idle(b->levelButton) && ActivityTest::idle(b->playButton) &&
            !game_.director()->hasPendingSceneChange())
            break;
        frame();
    }
    // The loop's last frame may itself have pushed a screen.
    if (game_.pushedOver()) leavePushedScreens(home);
}
