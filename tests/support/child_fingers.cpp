/*
 * Turns random draws into touches by up to three fingers and feeds them to the GL view. The finger
 * table records which ids are down and where, so a gesture starts only with a free finger and
 * moves or lifts only one that is down. The touch helpers only queue and record; frames are run by
 * the callers, which lets several touches share a frame.
 */
#include "tests/support/child_fingers.h"

#include "engine/director.h"
#include "engine/view.h"
#include "tests/support/activity_drive.h"

#include <vector>

using namespace engine;

namespace testsupport {

namespace {
GLView* view() { return Director::getInstance()->getOpenGLView(); }
}  // namespace

// Out of 20 draws, 10 land within 30 units of the aim, 7 anywhere on the 768 by 1024 window and 3
// in a square reaching well beyond it.
Vec2 ChildFingers::somewhere(const Aim& aimed) {
    const int kind = pick(20);
    if (kind < 10) return aimed() + Vec2{within(-30, 30), within(-30, 30)};
    if (kind < 17) return {within(0, 768), within(0, 1024)};
    return {within(-500, 1300), within(-500, 1300)};
}

// Picks evenly among the ids that are up, or gives -1 when all three are down, which callers must
// test before indexing.
int ChildFingers::freeFinger() {
    std::vector<int> free;
    for (int id = 0; id < 3; ++id)
        if (!fingers_[id].down) free.push_back(id);
    return free.empty() ? -1 : free[static_cast<std::size_t>(pick(static_cast<int>(free.size())))];
}

int ChildFingers::downFinger() {
    std::vector<int> down;
    for (int id = 0; id < 3; ++id)
        if (fingers_[id].down) down.push_back(id);
    return down.empty() ? -1 : down[static_cast<std::size_t>(pick(static_cast<int>(down.size())))];
}

void ChildFingers::fingerDown(int id, Vec2 p) {
    view()->touchBegan(id, p);
    fingers_[id] = {true, p};
}

void ChildFingers::fingerMove(int id, Vec2 p) {
    view()->touchMoved(id, p);
    fingers_[id].at = p;
}

void ChildFingers::fingerUp(int id, Vec2 p, bool cancel) {
    if (cancel) view()->touchCancelled(id, p);
    else view()->touchEnded(id, p);
    fingers_[id].down = false;
}

bool ChildFingers::anyDown() const {
    for (const Finger& f : fingers_)
        if (f.down) return true;
    return false;
}

void ChildFingers::chaosFrame(const Aim& aimed) {
    // The bounds are running totals out of 100: 30 idle, 15 one finger down, 5 two down, 23 moves,
    // 2 corner to corner, 13 lifts, 3 cancels and 9 taps. Shifting one bound changes two shares.
    const int roll = pick(100);
    if (roll < 30) {
    } else if (roll < 45) {
        const int id = freeFinger();
        if (id >= 0) {
            const Vec2 p = somewhere(aimed);
            fingerDown(id, p);
            // Down and up are queued with no frame between them, so the engine meets both in the
            // same frame.
            if (chance(0.3)) fingerUp(id, p);
        }
    } else if (roll < 50) {
        for (int k = 0; k < 2; ++k)
            if (const int id = freeFinger(); id >= 0) fingerDown(id, somewhere(aimed));
    } else if (roll < 73) {
        const int id = downFinger();
        if (id >= 0) {
            // A burst is 2 to 41 moves, all queued before the one frame at the end.
            const int moves = chance(0.3) ? 2 + pick(40) : 1;
            const Vec2 goal = chance(0.5) ? somewhere(aimed) : fingers_[id].at;
            for (int k = 0; k < moves; ++k) fingerMove(id, goal + Vec2{within(-4, 4), within(-4, 4)});
        }
    } else if (roll < 75) {
        // From one corner of the window to the other in a single move.
        const int id = downFinger();
        if (id >= 0) fingerMove(id, fingers_[id].at.x < 384 ? Vec2{767, 1023} : Vec2{0, 0});
    } else if (roll < 88) {
        if (const int id = downFinger(); id >= 0) fingerUp(id, chance(0.5) ? somewhere(aimed) : fingers_[id].at);
    } else if (roll < 91) {
        if (const int id = downFinger(); id >= 0) fingerUp(id, fingers_[id].at, true);
    } else {
        // A tap one frame long.
        if (const int id = freeFinger(); id >= 0) {
            const Vec2 p = somewhere(aimed);
            fingerDown(id, p);
            // This extra frame separates the down from the up, so this branch runs two frames in
            // all.
            ActivityDrive::step();
            fingerUp(id, p);
        }
    }
    ActivityDrive::step();
}

void ChildFingers::liftAll() {
    bool any = false;
    for (int id = 0; id < 3; ++id)
        if (fingers_[id].down) {
            fingerUp(id, fingers_[id].at);
            any = true;
        }
    // With no finger down no frame runs, so calling this again costs no game time.
    if (any) ActivityDrive::step();
}

bool ChildFingers::leavePushedScreen() {
    const std::string name = ActivityDrive::screenName();
    // The buttons are hit at fixed window points, so a change to either screen's layout must be
    // matched here.
    if (name == "Exit_PopUp_Ad_View") {
        ActivityDrive::down({396.147f, 304.123f});
        ActivityDrive::up({396.147f, 304.123f});
    } else if (name == "GamePlayScreenScroll") {
        ActivityDrive::tap({711, 738});
    } else {
        return false;
    }
    ActivityDrive::step();
    return true;
}

}  // namespace testsupport
