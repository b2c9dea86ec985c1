// Shapes are only recorded here; the renderer draws them in the node's space.
#include "engine/draw_node.h"

#include <algorithm>

namespace engine {

namespace {

// Screens pass colours as raw 0-255 components in the 0-1 floats; each component is clamped
// to 1, so such a colour draws as its saturated reading (255, 255, 255, 255 is opaque white).
Color4F clamped(const Color4F& c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)};
}

}  // namespace

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

bool DrawNode::init() { return Node::init(); }

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    shapes_.push_back({Shape::Kind::Dot, center, radius, clamped(color)});
}

void DrawNode::drawPoint(const Vec2& center, float pointSize, const Color4F& color) {
    shapes_.push_back({Shape::Kind::Square, center, pointSize, clamped(color)});
}

}  // namespace engine
