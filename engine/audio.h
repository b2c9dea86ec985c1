// Silent audio: the audio engine and the simple effect player keep ids, loops, pauses and
// durations exactly as the game expects, and log every call, but play nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AudioPlayer { Engine, Effects };
enum class AudioState { None, Playing, Paused };  // None: the id names no sound (any more)

// One call to either player. For the effect player `volume` is the gain.
struct AudioCall {
    AudioPlayer player = AudioPlayer::Engine;
    std::string operation;  // play, pause, resume, stop, pauseAll, resumeAll, stopAll, preload, isLoop
    std::string file;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    int id = 0;
    // play: the new id (or the failure id); isLoop and preload: 1 or 0;
    // the others: how many sounds the call changed.
    int result = 0;
};

struct LiveSound {
    int id = 0;
    std::string file;
    bool loop = false;
    AudioState state = AudioState::None;
};

// The duration of a sound in seconds, or nullopt when there is no such sound. Both players
// ask it; an empty function restores the default (every non-empty name lasts 1 s).
using SoundLookup = std::function<std::optional<double>(const std::string& file)>;
void setSoundLookup(SoundLookup lookup);

// Advances both players by one frame's time: a non-looping sound ends when its elapsed
// playing time reaches its duration; a paused sound does not advance.
void updateAudio(double dt);

// Forgets every sound and the log and starts ids at 1 again; the lookup and the log's
// listener stay as wired.
void resetAudio();

class AudioLog {
public:
    static const std::vector<AudioCall>& entries();
    static void clear();
    static void setListener(std::function<void(const AudioCall&)> listener);
};

class AudioEngine {
public:
    static constexpr int invalidId = -1;

    // An id from 1, never reused in a run; invalidId for an empty or unknown file name.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    // Of an ended or unknown id these do nothing.
    static void pause(int id);
    static void resume(int id);
    static void stop(int id);
    static void pauseAll();
    static void resumeAll();  // every paused sound, however it was paused
    static void stopAll();    // paused sounds too
    static bool isLoop(int id);  // a paused looping sound still loops
    static AudioState getState(int id);
    static void preload(const std::string& file);

    static std::vector<LiveSound> sounds();  // playing and paused, by id
};

// Kept apart from the audio engine: its all-operations never reach these effects, and no
// scene change stops them.
class EffectPlayer {
public:
    static constexpr int invalidId = 0;

    static EffectPlayer* getInstance();

    // An id from 1, never reused in a run; invalidId for an empty or unknown file name.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& file);

    std::vector<LiveSound> effects() const;  // playing and paused, by id
    AudioState getState(int id) const;
};

}  // namespace engine
