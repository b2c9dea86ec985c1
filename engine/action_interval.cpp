// Tweens compute in 32-bit floats, as the node stores them, and set their exact end at t = 1.
#include "engine/action_interval.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Moves, jumps, scales, turns, fades and tints a node over time. startWithTarget() reads the
// node's current values, and update(t) then works out each frame from those rather than from the
// frame before, so rounding does not pile up. Position is the exception in one respect: it also
// takes in what others did to the node in between. ScaleBy and TintBy start through their To form
// and RotateTo starts through RotateBy; each then derives its end or its turn from the start just
// read, so the base call has to come first.
PositionAction::PositionAction(float duration, Vec2 offset, bool absolute, float height, unsigned jumps)
    : ActionInterval(duration), offset_(offset), absolute_(absolute), height_(height), jumps_(jumps) {}

void PositionAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = last_ = target->getPosition();
    // An absolute target becomes a distance here: from x = 100 to x = 250 the delta is 150.
    delta_ = absolute_ ? offset_ - start_ : offset_;
    // A repeated action starts again on the same object, so the shift gathered in the last pass
    // has to be dropped.
    carried_ = {};
}

Vec2 PositionAction::pathAt(float t) const {
    // Only the very end lands exactly on the target: an eased move may overshoot (t > 1)
    // on its way there.
    if (t == 1.f) return absolute_ ? offset_ : start_ + delta_;
    Vec2 p = start_ + delta_ * t;
    if (jumps_ > 0) {
        // Each jump gets its own phase from 0 to 1, and 4 * phase * (1 - phase) peaks at 1
        // halfway. With two jumps, t = 0.25 gives phase 0.5 and the full height, and t = 0.5 is
        // back on the ground.
        const float phase = std::fmod(t * static_cast<float>(jumps_), 1.f);
        p.y += height_ * 4.f * phase * (1.f - phase);
    }
    return p;
}

void PositionAction::update(float t) {
    // last_ is what this action wrote itself, so any difference was made by someone else and is
    // kept for the rest of the run. If it wrote x = 120 and finds 130, all its later positions
    // shift by 10. This lets two moves on one node add up, and an absolute move then ends at its
    // target plus that shift.
    carried_ += target_->getPosition() - last_;
    last_ = pathAt(t) + carried_;
    target_->setPosition(last_);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return makeAutoreleased<MoveBy>(duration, delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return makeAutoreleased<MoveTo>(duration, position);
}

// Negative counts become zero before the cast, as -1 would turn into a huge unsigned number; with
// zero jumps the path is a straight move.
JumpBy::JumpBy(float duration, const Vec2& delta, float height, int jumps)
    : PositionAction(duration, delta, false, height, static_cast<unsigned>(std::max(jumps, 0))) {}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return makeAutoreleased<JumpBy>(duration, delta, height, jumps);
}

JumpTo::JumpTo(float duration, const Vec2& position, float height, int jumps)
    : PositionAction(duration, position, true, height, static_cast<unsigned>(std::max(jumps, 0))) {}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return makeAutoreleased<JumpTo>(duration, position, height, jumps);
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (t >= 1.f) target_->setScale(endX_, endY_);
    else target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end is worked out at every start, so repeats compound: a factor of 2 from scale 1 ends
    // at 2, then at 4.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

namespace {

// One axis of a rotate-to: start reduced into (-360, 360), the turn corrected once.
void shortTurn(float current, float target, float& start, float& turn) {
    // current is taken by value because RotateTo passes the same field as start. From 350 to 10
    // the turn of -340 becomes 20, so the node ends at 370, the same heading as 10.
    start = std::fmod(current, 360.f);
    turn = target - start;
    if (turn > 180.f) turn -= 360.f;
    else if (turn < -180.f) turn += 360.f;
}

}  // namespace

RotateBy* RotateBy::create(float duration, float degrees) {
    return makeAutoreleased<RotateBy>(duration, Vec3{0.f, 0.f, degrees}, false);
}

RotateBy* RotateBy::create(float duration, const Vec3& degrees) {
    return makeAutoreleased<RotateBy>(duration, degrees, true);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = threeAxes_ ? target->getRotation3D() : Vec3{0.f, 0.f, target->getRotation()};
    // turn_ is a copy because RotateTo overwrites it, while angles_ must keep the target for the
    // next start.
    turn_ = angles_;
}

void RotateBy::update(float t) {
    if (!threeAxes_) {
        target_->setRotation(start_.z + turn_.z * t);
        return;
    }
    target_->setRotation3D({start_.x + turn_.x * t, start_.y + turn_.y * t, start_.z + turn_.z * t});
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAutoreleased<RotateTo>(duration, Vec3{0.f, 0.f, degrees}, false);
}

RotateTo* RotateTo::create(float duration, const Vec3& degrees) {
    return makeAutoreleased<RotateTo>(duration, degrees, true);
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    shortTurn(start_.x, angles_.x, start_.x, turn_.x);
    shortTurn(start_.y, angles_.y, start_.y, turn_.y);
    shortTurn(start_.z, angles_.z, start_.z, turn_.z);
}

namespace {

std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    if (t >= 1.f) return to;
    // Fading from 254 to 0, t = 0.001 gives 253.746, which rounds back to 254.
    const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // Rounded, so a fade that has only just begun still reads its start value (screens use
    // opacities such as 254 as state); back and elastic easings overshoot, hence the clamp.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
}

}  // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return makeAutoreleased<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) { target_->setOpacity(mix(from_, to_, t)); }

FadeIn* FadeIn::create(float duration) { return makeAutoreleased<FadeIn>(duration); }

FadeOut* FadeOut::create(float duration) { return makeAutoreleased<FadeOut>(duration); }

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return makeAutoreleased<TintTo>(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor({mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)});
}

TintBy* TintBy::create(float duration, short dr, short dg, short db) {
    return makeAutoreleased<TintBy>(duration, dr, dg, db);
}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    // The sum is an int and is clamped before it is narrowed: 250 + 20 stops at 255 instead of
    // wrapping to 14.
    auto moved = [](std::uint8_t c, short d) { return static_cast<std::uint8_t>(std::clamp(c + d, 0, 255)); };
    to_ = {moved(from_.r, dr_), moved(from_.g, dg_), moved(from_.b, db_)};
}

DelayTime* DelayTime::create(float duration) { return makeAutoreleased<DelayTime>(duration); }

}  // namespace engine
