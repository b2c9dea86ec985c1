// The picture shown is worked out from the elapsed time, so frames never drift and an endless
// animation is never expanded.
#include "engine/animation.h"

#include "engine/frame_time.h"
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

Animation* Animation::create() { return makeAutoreleased<Animation>(); }

Animation* Animation::create(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops) {
    return makeAutoreleased<Animation>(frames, delayPerUnit, loops);
}

// The loop count is unsigned, so -1 counts as 4294967295 loops and gives a huge but finite
// duration.
double Animation::getDuration() const {
    return static_cast<double>(delay_) * static_cast<double>(frames_.size()) * loops_;
}

Animate* Animate::create(Animation* animation) {
    return animation ? makeAutoreleased<Animate>(animation) : nullptr;
}

// The duration is taken once, here. Later changes to the animation's delay, loops or pictures
// leave it as it was, though update reads them afresh.
Animate::Animate(Animation* animation)
    : ActionInterval(static_cast<float>(animation->getDuration())), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    anyShown_ = false;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const std::uint64_t total = static_cast<std::uint64_t>(frames.size()) * animation_->getLoops();
    if (total == 0) return;
    const double delay = animation_->getDelayPerUnit();
    // The last picture is the default, which covers t reaching 1 and a delay of zero, where
    // dividing would fail.
    std::uint64_t index = total - 1;
    // With 3 pictures, 2 loops and a delay of 0.1, an elapsed 0.45 gives index 4, and 4 % 3 shows
    // the second picture.
    if (t < 1.f && delay > 0.0)
        index = std::min(index, static_cast<std::uint64_t>(std::floor((elapsed_ + kTimeTolerance) / delay)));
    const std::size_t frame = static_cast<std::size_t>(index % frames.size());
    if (anyShown_ && frame == shown_) return;
    anyShown_ = true;
    shown_ = frame;
    sprite_->setTexture(frames[frame]);
}

}  // namespace engine
