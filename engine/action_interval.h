// Tweens over a duration: move, jump, scale, rotate, fade, tint and delay.
#pragma once

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/node.h"

#include <cstdint>

namespace engine {

// Moves and jumps. Those running at once on one node add up: each remembers where it last put
// the node and carries any change made since (another action's step, a direct set) into its
// own path, so two slides by -1000 take a node 2000 back and a jump in place plus a move lands
// on the move's target.
class PositionAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool movesTarget() const override { return true; }

protected:
    // Relative when !absolute; an absolute end is taken against the start position.
    PositionAction(float duration, Vec2 offset, bool absolute, float height, unsigned jumps);

private:
    Vec2 pathAt(float t) const;

    Vec2 offset_;
    bool absolute_ = false;
    float height_ = 0.f;
    unsigned jumps_ = 0;
    Vec2 start_;
    Vec2 delta_;
    Vec2 carried_;
    Vec2 last_;
};

class MoveBy : public PositionAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : PositionAction(duration, delta, false, 0.f, 0) {}
};

class MoveTo : public PositionAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo(float duration, const Vec2& position) : PositionAction(duration, position, true, 0.f, 0) {}
};

// A jump "in place" is a JumpBy of (0, 0).
class JumpBy : public PositionAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy(float duration, const Vec2& delta, float height, int jumps);
};

class JumpTo : public PositionAction {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo(float duration, const Vec2& position, float height, int jumps);
};

// Lands exactly on the target scale at the end, whatever easing wraps it.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1.f, startY_ = 1.f;
    float endX_ = 1.f, endY_ = 1.f;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy(float duration, float scaleX, float scaleY) : ScaleTo(duration, scaleX, scaleY), byX_(scaleX), byY_(scaleY) {}
    void startWithTarget(Node* target) override;

private:
    float byX_, byY_;
};

// Turns by an angle (the z part alone for the 2-D form, every axis for the 3-axis form).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, const Vec3& degrees);
    RotateBy(float duration, const Vec3& degrees, bool threeAxes)
        : ActionInterval(duration), angles_(degrees), threeAxes_(threeAxes) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec3 angles_;
    bool threeAxes_;
    Vec3 start_;
    Vec3 turn_;
};

// Takes the short way: the start angle is reduced into (-360, 360) and the turn corrected once
// by 360 when it exceeds 180 either way, so a repeated rotate-to 720 is one full turn each time.
// The 3-axis form applies the same rule to each axis.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    static RotateTo* create(float duration, const Vec3& degrees);
    RotateTo(float duration, const Vec3& degrees, bool threeAxes) : RotateBy(duration, degrees, threeAxes) {}
    void startWithTarget(Node* target) override;
};

// Starts from the opacity the node has when it starts and lands exactly on the target.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t from_ = 255;
    std::uint8_t to_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), to_(color) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B from_;
    Color3B to_;
};

// Each channel moves by its delta, held inside 0..255.
class TintBy : public TintTo {
public:
    static TintBy* create(float duration, short dr, short dg, short db);
    TintBy(float duration, short dr, short dg, short db)
        : TintTo(duration, Color3B{}), dr_(dr), dg_(dg), db_(db) {}
    void startWithTarget(Node* target) override;

private:
    short dr_, dg_, db_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
};

}  // namespace engine
