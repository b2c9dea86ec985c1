#include "tests/support/child_monkey.h"

#include <algorithm>

#include "engine/director.h"
#include "services/coin_panal.h"

#include <climits>
#include <cstdlib>

using namespace engine;

int monkeyFrames(int usual) {
    const char* given = std::getenv("PUPPY_MONKEY_FRAMES");
    if (!given || !*given) return usual;
    char* end = nullptr;
    const long frames = std::strtol(given, &end, 10);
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

void ChildMonkey::leavePushedScreens(const std::function<bool()>& home) {
    for (int tries = 0; tries < 20 && !home() && game_.screenName() != "loading_screen_complete"; ++tries) {
        liftAll();
        const std::string name = game_.screenName();
        if (name == "Exit_PopUp_Ad_View") {
            // No acts on touch began.
            game_.touchDown(396.147f, 304.123f);
            game_.touchUp(396.147f, 304.123f);
        } else if (name == "GamePlayScreenScroll") {
            game_.tap(711, 738);
        } else {
            ADD_FAILURE() << "the activity gave way to " << name;
            return;
        }
        game_.step();
    }
}

void ChildMonkey::settle(const std::function<bool()>& home, const std::function<coin_panal*()>& bar) {
    liftAll();
    for (int f = 0; f < 60; ++f) {
        if (game_.pushedOver()) leavePushedScreens(home);
        coin_panal* b = bar();
        if (b && ActivityTest::idle(b->levelButton) && ActivityTest::idle(b->playButton) &&
            !game_.director()->hasPendingSceneChange())
            break;
        frame();
    }
    if (game_.pushedOver()) leavePushedScreens(home);
}
