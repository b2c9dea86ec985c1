// Plain value types of the design space: points, sizes, boxes, transforms, colours.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Serves as a point and as an offset, so the difference of two points can be added to a third.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares floats exactly, so values reached by different sums may differ in the last bit, and
    // a NaN never equals itself.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Edges are inclusive: a zero-size box still contains its own corner point
// and intersects any box that touches it.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    // Sizes are meant to be zero or more: with a negative width getMaxX falls below getMinX and
    // the box contains no point.
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // Boxes that share an edge both contain the points on it, so a hit test over neighbours can
    // match twice.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two boxes are apart when one ends before the other begins on either axis. Spans 0 to 10 and
    // 10 to 20 meet, since 10 < 10 is false.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() ||
                 getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
    }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform {
    // The defaults form the identity. (a, b) is where the x axis goes, (c, d) where the y axis
    // goes.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr Transform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this * o: apply o first, then this.
    constexpr Transform operator*(const Transform& o) const {
        // The offset of o passes through this transform's axes before its own is added, so order
        // matters: scale 2 times move 5 gives tx = 10, move 5 times scale 2 gives tx = 5.
        return {a * o.a + c * o.b, b * o.a + d * o.b,
                a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // The factor by which areas grow: negative when the transform mirrors, zero when it flattens
    // the plane to a line or point.
    constexpr float determinant() const { return a * d - b * c; }
    // A singular transform has no inverse; callers must check first.
    bool invertible() const { return std::isfinite(determinant()) && std::fabs(determinant()) > 1e-12f; }
    Transform inverse() const {
        float det = determinant();
        // The identity stands in for a missing inverse, so the result alone does not tell a caller
        // that there was none.
        if (!invertible()) return identity();
        float id = 1.f / det;
        // For scale 2 with tx = 10, det is 4 and the inverse has a = 0.5 and tx = -5: 7 maps to 24
        // and back to 7.
        return {d * id, -b * id, -c * id, a * id,
                (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }

    // The axis-aligned box around the transformed corners of r.
    Rect applyToRect(const Rect& r) const;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// Defaults to opaque white, as Color4F does with 1 in place of 255.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color4F&) const = default;
};

// A rotation or mirroring can make a different corner the extreme, so four are mapped. The box may
// exceed the shape: a unit square turned by 45 degrees gets sides of about 1.41.
inline Rect Transform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        // When one operand is NaN, fmin and fmax return the other, so a single bad corner does not
        // spoil the box.
        minX = std::fmin(minX, q.x); maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y); maxY = std::fmax(maxY, q.y);
    }
    // Taken from the extremes, so the size is not negative even after mirroring.
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
