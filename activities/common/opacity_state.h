// Opacity as state: the activities mark an item's state in its sprite opacity, and parking
// moves a node out of the design space instead of removing it.
#pragma once

#include "engine/geometry.h"
#include "engine/node.h"

#include <cstdint>

// Opacities read as unsigned 0..255.
namespace OpacityState {
inline constexpr std::uint8_t Free = 255;    // free to pick
inline constexpr std::uint8_t Picked = 254;  // picked, or a target still to work on
inline constexpr std::uint8_t Used = 253;    // used up: never picked or worked again
}  // namespace OpacityState

// Where the hint layer parks its parts: far outside the 768 x 1024 design space, where no
// finger reaches, though a parked node still hit-tests.
inline constexpr engine::Vec2 ParkSpot{10000.f, 10000.f};

namespace kit {

// Changes the node's opacity by delta with the game's int arithmetic, which wraps modulo 256
// (a target faded below 0 comes back near 255); the screens' thresholds keep it in range.
inline void shiftOpacity(engine::Node* node, int delta) {
    node->setOpacity(static_cast<std::uint8_t>(node->getOpacity() + delta));
}

}  // namespace kit
