// Bar progress: the visible part of the sprite grows from the midpoint along the axes whose
// change rate is 1; an axis of rate 0 always shows in full.
#include "engine/progress_timer.h"

#include <algorithm>
#include <cmath>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!init()) return false;
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size{});
    return true;
}

void ProgressTimer::setPercentage(float percent) {
    percentage_ = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
}

Rect ProgressTimer::visibleRect() const {
    const Size size = sprite_ ? sprite_->getContentSize() : getContentSize();
    if (type_ != Type::Bar) return {0.f, 0.f, size.width, size.height};
    const float alpha = percentage_ / 100.f;
    // Fraction of one axis that shows, and where it starts so that it grows from the midpoint.
    auto span = [alpha](float rate, float mid, float length, float& start, float& extent) {
        const float r = std::clamp(rate, 0.f, 1.f);
        const float m = std::clamp(mid, 0.f, 1.f);
        const float shown = 1.f - r * (1.f - alpha);
        start = m * (1.f - shown) * length;
        extent = shown * length;
    };
    Rect r;
    span(changeRate_.x, midpoint_.x, size.width, r.origin.x, r.size.width);
    span(changeRate_.y, midpoint_.y, size.height, r.origin.y, r.size.height);
    return r;
}

ProgressTo* ProgressTo::create(float duration, float percent) { return makeAutoreleased<ProgressTo>(duration, percent); }

ProgressTo::ProgressTo(float duration, float percent) : ActionInterval(duration), to_(percent) {}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    from_ = timer ? timer->getPercentage() : 0.f;
}

void ProgressTo::update(float t) {
    auto* timer = dynamic_cast<ProgressTimer*>(target_);
    if (!timer) return;
    timer->setPercentage(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
