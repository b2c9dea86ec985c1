// Hand-drawn shapes: dots (discs) and points (squares), kept as a list until cleared.
#pragma once

#include "engine/node.h"

#include <vector>

namespace engine {

class DrawNode : public Node {
public:
    struct Shape {
        enum class Kind { Dot, Square };
        Kind kind = Kind::Dot;
        Vec2 center;
        float size = 0.f;  // a dot's radius, a point's side
        Color4F color;
    };

    static DrawNode* create();
    bool init() override;

    void drawDot(const Vec2& center, float radius, const Color4F& color);
    void drawPoint(const Vec2& center, float pointSize, const Color4F& color);
    void clear() { shapes_.clear(); }
    void setLineWidth(float w) { lineWidth_ = w; }
    float getLineWidth() const { return lineWidth_; }
    const std::vector<Shape>& shapes() const { return shapes_; }

    const char* typeName() const override { return "DrawNode"; }

private:
    std::vector<Shape> shapes_;
    float lineWidth_ = 1.f;
};

}  // namespace engine
