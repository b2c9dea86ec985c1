// The screens' hit tests: bounding boxes in the parent's space, whether the node shows or not
// and whatever its opacity, so parked and hidden nodes still hit (the screens rely on it).
#pragma once

#include "engine/geometry.h"
#include "engine/node.h"

namespace kit {

// True when the node's box contains the point (edges included). A null node hits nothing.
inline bool boxContains(const engine::Node* node, engine::Vec2 point) {
    return node && node->getBoundingBox().containsPoint(point);
}

// True when the two boxes overlap or touch. A null node overlaps nothing.
inline bool boxesOverlap(const engine::Node* a, const engine::Node* b) {
    return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

}  // namespace kit
