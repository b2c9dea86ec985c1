// The ToolReturn: a tool let go before its step is over flies home with the return sound, the
// step falls back to its pick value, the hint comes back and the touch lock holds while it flies.
#pragma once

#include "activities/common/scene_hint_hand.h"
#include "engine/geometry.h"

namespace engine {
class Sprite;
}

namespace kit {

// A tool goes home: it moves in 0.5 s (back-in-out) to `home` and then hides; `panel`, when
// given, shows again 0.5 s after the move starts, so the tool seems to lie back on it.
void goHome(engine::Sprite* tool, engine::Vec2 home, engine::Sprite* panel);

// "return_tool.mp3", the sound of a tool flying home.
void returnSound();

// What a screen's hint and lock are made of, bound to its own members for sentBack.
template <class Screen>
struct ReturnWiring {
    Screen* screen;
    engine::Sprite* hand;
    engine::Vec2& handStart;
    engine::Vec2& handEnd;
    void (Screen::*hintLoop)(float);
    void (Screen::*unlock)(float);
};

// The common part of every early release (the bath's sentBack), in this order: the hint hides,
// "return_tool.mp3" plays, the hint's ends become `from` and `to`, the hint loop is scheduled
// once after 0.5 s when `restartHint` holds, and the screen's unlock function once after 0.6 s,
// so no new pick lands while the tool is still on its way. Then the step flag drops back to
// `pickValue`. The caller moves the tool itself (goHome, or a move that keeps it shown) and
// stops its loop and particle.
template <class Screen>
void sentBack(const ReturnWiring<Screen>& w, int& stepFlag, int pickValue, engine::Vec2 from, engine::Vec2 to,
              bool restartHint = true) {
    hideHint(w.hand);
    returnSound();
    w.handStart = from;
    w.handEnd = to;
    if (restartHint) w.screen->scheduleOnce(w.hintLoop, 0.5f);
    w.screen->scheduleOnce(w.unlock, 0.6f);
    stepFlag = pickValue;
}

}  // namespace kit
