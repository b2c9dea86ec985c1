// Finding the node a `tapnode`, `dragnode` or `downnode` line means: the frontmost one a finger
// could touch that shows the picture.
#pragma once

#include "engine/geometry.h"

#include <optional>
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace runner {

// A sprite's current picture or a button's normal one; empty for a node that shows none.
std::string shownPicture(const engine::Node* node);

struct TouchTarget {
    engine::Node* node = nullptr;
    engine::Vec2 point;  // the centre moved by the offset, in window coordinates
};

// The frontmost node in draw order that shows PICTURE, is visible with all its ancestors, has
// no zero scale on the way up, and whose centre moved by OFFSET lies inside the window and
// inside every scroll view that clips it.
// Parked copies far off the window are passed over for the one a player sees.
std::optional<TouchTarget> findTouchTarget(engine::Scene* scene, const std::string& picture, engine::Vec2 offset);

}  // namespace runner
