// The few timed actions the activities chain over and over, spelled once: eased moves, pauses,
// calls and sound cues inside sequences, fire-and-forget sounds, and a tool's paused loop.
#pragma once

#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/node.h"

#include <functional>
#include <utility>

namespace kit {

// A move to `to` in `seconds` with back-in-out easing: how tools, panels and bars slide unless
// a step says otherwise.
inline engine::ActionInterval* easedMove(float seconds, engine::Vec2 to) {
    return engine::EaseBackInOut::create(engine::MoveTo::create(seconds, to));
}

// A pause inside a sequence.
inline engine::FiniteTimeAction* pause(float seconds) { return engine::DelayTime::create(seconds); }

// A call inside a sequence; it runs when the sequence reaches it (at the earliest in the frame
// after the sequence starts).
inline engine::FiniteTimeAction* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }

// Plays `file` when the sequence reaches it, as "a sound plays as the move starts" says. The
// file name must outlive the action: the screens pass string literals.
inline engine::FiniteTimeAction* soundCue(const char* file) {
    return call([file] { engine::AudioEngine::play2d(file); });
}

// A fire-and-forget sound at volume 1.
inline void play(const char* file) { engine::AudioEngine::play2d(file); }

// A tool's looping sound, started when the tool is picked and paused at once; the first counted
// move resumes it. Answers the audio id the screen keeps (-1 for an unknown file).
inline int startPausedLoop(const char* file) {
    const int id = engine::AudioEngine::play2d(file, true, 1.0f);
    engine::AudioEngine::pause(id);
    return id;
}

// Runs fn `seconds` from now as an action on `node`, so it freezes with the node's scene and
// dies with the node.
inline void later(engine::Node* node, float seconds, std::function<void()> fn) {
    node->runAction(engine::Sequence::create(pause(seconds), call(std::move(fn))));
}

}  // namespace kit
