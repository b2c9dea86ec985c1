// The ToolProgressBar: a back sprite holding a bar-type progress timer that fills by a fixed
// amount per counted move; it slides in for a step, and leaves and empties after it.
#pragma once

#include "engine/geometry.h"

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace kit {

// How a screen's bar looks: the back picture at its first (mostly parked) place and z, and the
// bar picture inside it at `barAt` with `barAnchor`. The bar fills from the bottom upwards
// (midpoint (1, 0), change rate (0, 1)) and starts at 0.
struct ToolProgressBarLook {
    const char* backPicture;
    engine::Vec2 backAt;
    int z;
    const char* barPicture;
    engine::Vec2 barAt;
    engine::Vec2 barAnchor;
};

// Builds the pair into the screen's two fields: the back a child of `screen`, the bar a child
// of the back at the same z.
void addToolProgressBar(engine::Node* screen, const ToolProgressBarLook& look, engine::Sprite*& back,
                        engine::ProgressTimer*& bar);

// The bar comes: after `after` seconds the back moves in `seconds` (back-in-out) to `place`;
// `sound`, when given, plays as the move starts.
void barComes(engine::Sprite* back, float after, float seconds, engine::Vec2 place, const char* sound = nullptr);

// The bar leaves: after `after` seconds the back moves in 0.5 s (back-in-out) to `away`, and
// the bar is emptied when it arrives, so the next step starts from 0 out of sight.
void barLeaves(engine::Sprite* back, engine::ProgressTimer* bar, float after, engine::Vec2 away);

// Adds `percent` to the bar's percentage, which the timer keeps within 0..100.
void addToBar(engine::ProgressTimer* bar, float percent);

// True while nothing has been added since the bar was last emptied.
bool barEmpty(const engine::ProgressTimer* bar);

}  // namespace kit
