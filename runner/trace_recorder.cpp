/*
 * Connects the engine's callbacks to the trace for the lifetime of one object. Events arrive in
 * two ways: listeners report audio, Java calls, analytics, settings and log lines as they happen,
 * while afterFrame polls the running scene and the written files. Calls into the trace are made
 * under one mutex, so lines from different threads do not mix. The sound snapshots are renewed
 * after each traced audio call and each traced frame, because an all-sounds operation names no ids
 * and they have to be found by comparison.
 */
#include "runner/trace_recorder.h"

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/storage.h"
#include "runner/java_stand_ins.h"
#include "runner/screen_class.h"

#include <algorithm>

namespace runner {
namespace {

// Maps each live sound's id to whether it is paused; an id missing from the map is no longer live.
std::map<int, bool> pausedById(const std::vector<engine::LiveSound>& sounds) {
    std::map<int, bool> out;
    for (const auto& s : sounds) out[s.id] = s.state == engine::AudioState::Paused;
    return out;
}

// The ids an all-sounds operation changed, from the live sounds before it and after it.
std::vector<int> changedIds(const std::string& operation, const std::map<int, bool>& before,
                            const std::map<int, bool>& after) {
    std::vector<int> ids;
    for (const auto& [id, wasPaused] : before) {
        const auto now = after.find(id);
        // With 1 playing and 2 paused before, pauseAll yields only 1, resumeAll only 2, and
        // stopAll both once they are gone. The map's order makes the ids ascend.
        const bool changed = operation == "stopAll"     ? now == after.end()
                             : operation == "pauseAll"  ? !wasPaused && now != after.end() && now->second
                                                        : wasPaused && now != after.end() && !now->second;
        if (changed) ids.push_back(id);
    }
    return ids;
}

Trace::Value traced(const engine::JavaValue& v) {
    // Widened because the trace's variant holds 64-bit integers and no plain int.
    if (auto* n = std::get_if<int>(&v)) return std::int64_t(*n);
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::get<std::string>(v);
}

}  // namespace

// The callbacks capture this, so the object must stay at one address and the destructor has to
// unhook them.
TraceRecorder::TraceRecorder(Trace& trace) : trace_(trace) {
    engine::AudioLog::setListener([this](const engine::AudioCall& call) { onAudio(call); });
    engine::Jni::setCallLog([this](const engine::JavaCall& call) { onJava(call); });
    engine::Analytics::setListener([this](const engine::AnalyticsCall& call) {
        // Only screen reports become lines; other analytics operations are dropped.
        if (call.operation != "screen" || !trace_.enabled()) return;
        const std::lock_guard lock(mutex_);
        trace_.analytics(call.screenName, call.screenClass);
    });
    engine::UserDefault::getInstance()->setChangeListener([this](const std::string& key, const std::string& value) {
        if (!trace_.enabled()) return;
        const std::lock_guard lock(mutex_);
        // Settings arrive as text: true and false pick the bool overload, and anything else must
        // start with a number that fits an int, or stoi throws.
        if (value == "true" || value == "false") trace_.setting(key, value == "true");
        else trace_.setting(key, std::stoi(value));
    });
    logSink_ = engine::Log::instance().addSink([this](const engine::LogLine& line) {
        if (!trace_.enabled()) return;
        std::string text = line.text;
        // An empty prefix would be found at every position and erase nothing, so the loop would
        // never end.
        if (!dataPrefix_.empty())
            for (auto at = text.find(dataPrefix_); at != std::string::npos; at = text.find(dataPrefix_, at))
                text.erase(at, dataPrefix_.size());
        const std::lock_guard lock(mutex_);
        trace_.log(line.tag, text);
    });
}

TraceRecorder::~TraceRecorder() {
    engine::AudioLog::setListener(nullptr);
    engine::Jni::setCallLog(nullptr);
    engine::Analytics::setListener(nullptr);
    engine::UserDefault::getInstance()->setChangeListener(nullptr);
    engine::Log::instance().removeSink(logSink_);
}

void TraceRecorder::setFrame(std::int64_t frame) {
    const std::lock_guard lock(mutex_);
    trace_.setFrame(frame);
}

void TraceRecorder::refreshSounds() {
    enginePaused_ = pausedById(engine::AudioEngine::sounds());
    effectsPaused_ = pausedById(engine::EffectPlayer::getInstance()->effects());
}

void TraceRecorder::onAudio(const engine::AudioCall& call) {
    if (!trace_.enabled()) return;
    const bool engineCall = call.player == engine::AudioPlayer::Engine;
    const std::string player = engineCall ? "engine" : "effects";
    const std::string& op = call.operation;
    {
        const std::lock_guard lock(mutex_);
        if (op == "play") {
            trace_.sound(player, call.file, call.loop, call.volume, call.result);
        } else if (op == "pause" || op == "resume" || op == "stop") {
            trace_.audio(player, op, {call.id});
        } else if (op == "pauseAll" || op == "resumeAll" || op == "stopAll") {
            // The snapshot still holds the state before this operation, while the players are
            // asked for the state now. The refresh at the end of this method must therefore come
            // after the comparison.
            const auto& before = engineCall ? enginePaused_ : effectsPaused_;
            const auto after = pausedById(engineCall ? engine::AudioEngine::sounds()
                                                     : engine::EffectPlayer::getInstance()->effects());
            trace_.audio(player, op, changedIds(op, before, after));
        }
    }
    refreshSounds();
}

void TraceRecorder::onJava(const engine::JavaCall& call) {
    if (JavaStandIns::inOwnCall()) return;
    // Set before the enabled check, so takeJavaCalled works with tracing off too.
    javaCalled_ = true;
    if (!trace_.enabled()) return;
    std::vector<Trace::Value> arguments;
    for (const auto& a : call.arguments) arguments.push_back(traced(a));
    // A call without an answer becomes monostate, which is written as null.
    const Trace::Value answer = call.answer ? traced(*call.answer) : Trace::Value{};
    const std::lock_guard lock(mutex_);
    trace_.java(call.className, call.method, call.signature, arguments, answer);
}

void TraceRecorder::afterFrame() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const std::string screen = screenClassOf(scene);
    {
        const std::lock_guard lock(mutex_);
        // A screen replaced by a fresh one of its own class is a new screen too. The last scene
        // seen is still alive whenever a new one is made, so no new one can share its address.
        if (scene != scene_ || screen != screen_) {
            scene_ = scene;
            screen_ = screen;
            // An empty class writes no line but is still remembered, so returning to the earlier
            // screen counts as a change and is traced again.
            if (!screen.empty()) {
                trace_.scene(screen);
                if (std::find(seen_.begin(), seen_.end(), screen) == seen_.end()) seen_.push_back(screen);
            }
        }
        // Checked only here so that currentScreen and screensSeen stay up to date while tracing is
        // off.
        if (!trace_.enabled()) return;
        if (files_)
            for (const std::string& path : files_->takeWritten()) trace_.file(path);
    }
    // Sounds that ran out during the frame are no longer live.
    refreshSounds();
}

void TraceRecorder::end() {
    const std::lock_guard lock(mutex_);
    trace_.end();
}

bool TraceRecorder::flush() {
    const std::lock_guard lock(mutex_);
    return trace_.flush();
}

}  // namespace runner
