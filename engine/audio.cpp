/*
 * Simulates playback as bookkeeping: two separate Voices, one per player, hold the live sounds,
 * and a sound stays live until it is stopped, runs out or is dropped by resetAudio. A logged
 * player call first acts on its Voices, then passes the outcome to record, which appends it to the
 * shared log and tells the listener, so the listener sees the state after the change. The getState
 * calls and the sound lists bypass the log. Playing time moves only through updateAudio.
 */
#include "engine/audio.h"

#include <map>

namespace engine {
namespace {

// Frame times are sums of 1/60; a millionth of a second absorbs their rounding.
constexpr double timeTolerance = 1e-6;

// The elapsed time grows only while a non-looping sound plays; for a looping sound it stays 0.
struct Voice {
    std::string file;
    bool loop = false;
    double duration = 0;
    double elapsed = 0;
    bool paused = false;
};

// The live sounds of one player and its id counter.
class Voices {
public:
    // The counter is not wound back when sounds end, so an old id cannot come to name a newer
    // sound. A negative duration becomes 0, and such a sound, unless looping or paused, ends at
    // the next advance.
    int start(const std::string& file, bool loop, double duration) {
        const int id = nextId_++;
        live_[id] = Voice{file, loop, duration > 0 ? duration : 0};
        return id;
    }
    const Voice* find(int id) const {
        auto it = live_.find(id);
        return it == live_.end() ? nullptr : &it->second;
    }
    // Returns 1 only for a real change: pausing a playing sound gives 1, while pausing it again or
    // naming an unknown id gives 0. Callers log this number as the result.
    int setPaused(int id, bool paused) {
        auto it = live_.find(id);
        if (it == live_.end() || it->second.paused == paused) return 0;
        it->second.paused = paused;
        return 1;
    }
    int stop(int id) { return int(live_.erase(id)); }
    int setAllPaused(bool paused) {
        int changed = 0;
        // setPaused looks the id up again but neither adds nor removes entries, so this loop over
        // the map stays valid.
        for (auto& [id, v] : live_) changed += setPaused(id, paused);
        return changed;
    }
    int stopAll() {
        const int n = int(live_.size());
        live_.clear();
        return n;
    }
    void advance(double dt) {
        for (auto it = live_.begin(); it != live_.end();) {
            Voice& v = it->second;
            if (v.paused || v.loop) {
                ++it;
                continue;
            }
            v.elapsed += dt;
            // If sixty steps of 1/60 sum to 0.9999999, a 1 s sound still ends on the sixtieth
            // step, not one frame later.
            if (v.elapsed >= v.duration - timeTolerance)
                it = live_.erase(it);
            else
                ++it;
        }
    }
    AudioState state(int id) const {
        const Voice* v = find(id);
        return !v ? AudioState::None : v->paused ? AudioState::Paused : AudioState::Playing;
    }
    std::vector<LiveSound> list() const {
        std::vector<LiveSound> out;
        for (const auto& [id, v] : live_) out.push_back({id, v.file, v.loop, state(id)});
        return out;
    }

private:
    std::map<int, Voice> live_;
    int nextId_ = 1;
};

struct AudioSystem {
    Voices engine;
    Voices effects;
    std::vector<AudioCall> log;
    std::function<void(const AudioCall&)> listener;
    SoundLookup lookup;
};

AudioSystem& audio() {
    static AudioSystem s;
    return s;
}

// An empty name is turned down before the lookup is asked, so a lookup never receives one.
std::optional<double> duration(const std::string& file) {
    if (file.empty()) return std::nullopt;
    const auto& lookup = audio().lookup;
    return lookup ? lookup(file) : std::optional<double>(1.0);
}

int record(AudioCall call) {
    auto& s = audio();
    s.log.push_back(call);
    if (s.listener) s.listener(s.log.back());
    return call.result;
}

AudioCall call(AudioPlayer player, const char* op, int id, int result) {
    AudioCall c;
    c.player = player;
    c.operation = op;
    c.id = id;
    c.result = result;
    return c;
}

AudioCall engineCall(const char* op, int id, int result) { return call(AudioPlayer::Engine, op, id, result); }
AudioCall effectCall(const char* op, int id, int result) { return call(AudioPlayer::Effects, op, id, result); }

// The duration serves only as a test that the sound exists; no voice is started and no id is used
// up.
void recordPreload(AudioPlayer player, const std::string& file) {
    AudioCall c = call(player, "preload", 0, duration(file) ? 1 : 0);
    c.file = file;
    record(c);
}

// The first known file gets 1 as both id and result. An unknown file gets the player's own failure
// id in both, -1 for the engine or 0 for effects, and leaves the id counter untouched.
int play(Voices& voices, AudioCall call, int invalidId) {
    const auto d = duration(call.file);
    call.result = d ? voices.start(call.file, call.loop, *d) : invalidId;
    call.id = call.result;
    return record(call);
}

}  // namespace

void setSoundLookup(SoundLookup lookup) { audio().lookup = std::move(lookup); }

void updateAudio(double dt) {
    audio().engine.advance(dt);
    audio().effects.advance(dt);
}

void resetAudio() {
    auto& s = audio();
    // Replacing the whole Voices also resets its id counter, which stopAll leaves running.
    s.engine = Voices{};
    s.effects = Voices{};
    s.log.clear();
}

const std::vector<AudioCall>& AudioLog::entries() { return audio().log; }
void AudioLog::clear() { audio().log.clear(); }
void AudioLog::setListener(std::function<void(const AudioCall&)> listener) { audio().listener = std::move(listener); }

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    AudioCall c = engineCall("play", 0, 0);
    c.file = file;
    c.loop = loop;
    c.volume = volume;
    return play(audio().engine, c, invalidId);
}

void AudioEngine::pause(int id) { record(engineCall("pause", id, audio().engine.setPaused(id, true))); }
void AudioEngine::resume(int id) { record(engineCall("resume", id, audio().engine.setPaused(id, false))); }
void AudioEngine::stop(int id) { record(engineCall("stop", id, audio().engine.stop(id))); }
void AudioEngine::pauseAll() { record(engineCall("pauseAll", 0, audio().engine.setAllPaused(true))); }
void AudioEngine::resumeAll() { record(engineCall("resumeAll", 0, audio().engine.setAllPaused(false))); }
void AudioEngine::stopAll() { record(engineCall("stopAll", 0, audio().engine.stopAll())); }

bool AudioEngine::isLoop(int id) {
    const Voice* v = audio().engine.find(id);
    // An ended or unknown id is logged with result 0 and answers false.
    return record(engineCall("isLoop", id, v && v->loop)) != 0;
}

AudioState AudioEngine::getState(int id) { return audio().engine.state(id); }

void AudioEngine::preload(const std::string& file) { recordPreload(AudioPlayer::Engine, file); }

std::vector<LiveSound> AudioEngine::sounds() { return audio().engine.list(); }

EffectPlayer* EffectPlayer::getInstance() {
    static EffectPlayer player;
    return &player;
}

int EffectPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioCall c = effectCall("play", 0, 0);
    c.file = file;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.volume = gain;
    return play(audio().effects, c, invalidId);
}

void EffectPlayer::stopEffect(int id) { record(effectCall("stop", id, audio().effects.stop(id))); }
void EffectPlayer::pauseEffect(int id) { record(effectCall("pause", id, audio().effects.setPaused(id, true))); }
void EffectPlayer::resumeEffect(int id) { record(effectCall("resume", id, audio().effects.setPaused(id, false))); }
void EffectPlayer::stopAllEffects() { record(effectCall("stopAll", 0, audio().effects.stopAll())); }
void EffectPlayer::pauseAllEffects() { record(effectCall("pauseAll", 0, audio().effects.setAllPaused(true))); }
void EffectPlayer::resumeAllEffects() { record(effectCall("resumeAll", 0, audio().effects.setAllPaused(false))); }

void EffectPlayer::preloadEffect(const std::string& file) { recordPreload(AudioPlayer::Effects, file); }

std::vector<LiveSound> EffectPlayer::effects() const { return audio().effects.list(); }
AudioState EffectPlayer::getState(int id) const { return audio().effects.state(id); }

}  // namespace engine
