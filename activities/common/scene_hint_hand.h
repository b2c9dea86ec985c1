// The SceneHintHand: one hand sprite of the screen's own that loops between two points to show
// the next gesture, hides while a tool works and is pointed again when a step ends.
#pragma once

#include "engine/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace kit {

// The hand: "Handpuppy.png" at `at`, turned 90 degrees, hidden, a child of `screen` at z 50, so
// it is drawn over every tool.
engine::Sprite* addSceneHintHand(engine::Node* screen, engine::Vec2 at = {118.1f, 331.2f});

// The loop (the screens' callhandpointer): every action of the hand stops, the hand is placed
// at `start` and shown, then for ever: a pause of `leadPause` (none when 0), a 1 s move to
// `end`, a 0.5 s pause, hide, a 0.1 s move back to `start`, a 0.5 s pause, show, a 0.5 s
// pause. Because it first stops the hand, a second call restarts the loop rather than adding
// one. Does nothing for a null hand.
void runHintLoop(engine::Sprite* hand, engine::Vec2 start, engine::Vec2 end, float leadPause = 0);

// Hide the hint: every action of the hand stops and it hides where it is.
void hideHint(engine::Sprite* hand);

// Point the hint from `from` to `to` after `after` seconds: the screen's own two ends are set
// now and its loop function is scheduled once; scheduling it while it is pending keeps the
// pending due time (the engine's rule), so the last pointing before it fires picks the ends.
template <class Screen>
void pointHint(Screen* screen, void (Screen::*loop)(float), engine::Vec2& start, engine::Vec2& end,
               engine::Vec2 from, engine::Vec2 to, float after) {
    start = from;
    end = to;
    screen->scheduleOnce(loop, after);
}

}  // namespace kit
