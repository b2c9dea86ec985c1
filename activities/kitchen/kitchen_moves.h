// The kitchen's timed moves: slides of 1000 units that add up when two run on one node, the
// wobble after them, jumps, flights home and sounds inside sequences.
#pragma once

#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "shell/ButtonAttention.h"

#include <functional>
#include <string>

namespace kitchen {

inline constexpr engine::Vec2 kLeft{-1000, 0};
inline constexpr engine::Vec2 kRight{1000, 0};
inline constexpr engine::Vec2 kUp{0, 1000};
inline constexpr engine::Vec2 kDown{0, -1000};
// Where the hint hand waits while it shows nothing.
inline constexpr engine::Vec2 kParkSpot{10000, 10000};

// A relative move so that a slide started while another still runs carries the node on by
// the sum of both.
inline engine::ActionInterval* slide(engine::Vec2 by) {
    return engine::EaseBackInOut::create(engine::MoveBy::create(1, by));
}

inline engine::FiniteTimeAction* slideWobble(engine::Vec2 by) { return engine::Sequence::create(slide(by), jellyScaleSequence()); }

inline engine::FiniteTimeAction* pause(float seconds) { return engine::DelayTime::create(seconds); }

inline engine::FiniteTimeAction* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }

inline void play(const std::string& file) { engine::AudioEngine::play2d(file); }

inline engine::FiniteTimeAction* sound(const char* file) {
    return call([file] { play(file); });
}

// The drop of an item on its target: one jump of height 100.
inline engine::FiniteTimeAction* hop(float seconds, engine::Vec2 to) { return engine::JumpTo::create(seconds, to, 100, 1); }

inline engine::ActionInterval* flight(engine::Vec2 home) {
    return engine::EaseBackOut::create(engine::MoveTo::create(0.5f, home));
}

// The hint gestures repeat "−1 times": the count read as unsigned, in effect for ever.
inline constexpr unsigned kForever = static_cast<unsigned>(-1);

}  // namespace kitchen
