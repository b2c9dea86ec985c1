/*
 * Runs the two audio players against simulated time: no sound is heard, and a sound ends when
 * enough frames have been fed in. What both players share is written once against a table of
 * functions and run for each; a second fixture covers what belongs to one player or to how they
 * stay apart. The players, the log, the listener and the duration lookup are global, so both
 * fixtures reset them before each test.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::AudioLog;
using engine::AudioPlayer;
using engine::AudioState;
using engine::EffectPlayer;

// At this step one second is 60 updates, and the expected frame counts below all follow from it.
constexpr double frame = 1.0 / 60.0;

// Restores the default durations and removes the listener before the reset, so nothing an earlier
// test installed takes part in the next one.
void freshAudio() {
    engine::setSoundLookup(nullptr);
    AudioLog::setListener(nullptr);
    engine::resetAudio();
}

void advanceFrames(int n) {
    for (int i = 0; i < n; ++i) engine::updateAudio(frame);
}

// The operations both players share, so one table of behaviour runs on each.
struct Player {
    const char* name;
    AudioPlayer kind;
    // What play returns when it starts nothing. The tests compare with this field instead of a
    // number, so each player may have its own value.
    int invalidId;
    std::function<int(const std::string&, bool)> play;
    std::function<void(int)> pause, resume, stop;
    std::function<void()> pauseAll, resumeAll, stopAll;
    std::function<AudioState(int)> state;
    std::function<std::vector<engine::LiveSound>()> list;
};

// The engine's functions are static, so they go into the table directly; play2d needs a wrapper
// because it takes more arguments than the table passes.
Player enginePlayer() {
    return {"engine", AudioPlayer::Engine, AudioEngine::invalidId,
            [](const std::string& f, bool loop) { return AudioEngine::play2d(f, loop); },
            AudioEngine::pause, AudioEngine::resume, AudioEngine::stop,
            AudioEngine::pauseAll, AudioEngine::resumeAll, AudioEngine::stopAll,
            AudioEngine::getState, AudioEngine::sounds};
}

// The pointer is captured when the test parameters are built, before any test body runs. Resetting
// the audio must therefore keep this same instance and only empty it.
Player effectPlayer() {
    auto* e = EffectPlayer::getInstance();
    return {"effects", AudioPlayer::Effects, EffectPlayer::invalidId,
            [e](const std::string& f, bool loop) { return e->playEffect(f, loop); },
            [e](int id) { e->pauseEffect(id); }, [e](int id) { e->resumeEffect(id); },
            [e](int id) { e->stopEffect(id); }, [e] { e->pauseAllEffects(); }, [e] { e->resumeAllEffects(); },
            [e] { e->stopAllEffects(); }, [e](int id) { return e->getState(id); }, [e] { return e->effects(); }};
}

class AudioTest : public ::testing::TestWithParam<Player> {
protected:
    void SetUp() override { freshAudio(); }
};

// An id kept by the game after its sound is gone must not come to name a newer sound. So neither
// stopping, ending nor stopAll winds the counter back, and the next play after 1 and 2 gets 3.
TEST_P(AudioTest, IdsStartAtOneAndAreNeverReused) {
    const Player& p = GetParam();
    const int a = p.play("button_touch.mp3", false);
    const int b = p.play("shower (1).mp3", true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    p.stop(b);
    advanceFrames(61);  // a has ended
    p.stopAll();
    EXPECT_EQ(p.play("button_touch.mp3", false), 3);
    EXPECT_EQ(p.play("", false), p.invalidId);  // a failed play takes no id
    EXPECT_EQ(p.play("button_touch.mp3", false), 4);
}

TEST_P(AudioTest, EmptyOrUnknownNamePlaysNothing) {
    const Player& p = GetParam();
    // The lookup answers with a duration, or with nullopt for a file that doesn't exist; that is
    // what makes a play fail here.
    engine::setSoundLookup([](const std::string& f) -> std::optional<double> {
        if (f == "hammer 5.mp3") return 0.4;
        return std::nullopt;
    });
    EXPECT_EQ(p.play("", false), p.invalidId);
    EXPECT_EQ(p.play("missing.mp3", true), p.invalidId);
    EXPECT_TRUE(p.list().empty());
    // The first success still gets id 1, so the two failures before it used none.
    EXPECT_EQ(p.play("hammer 5.mp3", false), 1);
    EXPECT_EQ(p.state(p.invalidId), AudioState::None);
}

// Tries ids that were never given out and ids whose sound has ended or been stopped. Two looping
// sounds, one playing and one paused, act as witnesses that a bad id changes nobody else's state.
TEST_P(AudioTest, OperationsOnIdsThatNameNoSoundDoNothing) {
    const Player& p = GetParam();
    const int ended = p.play("drop.mp3", false);
    const int stopped = p.play("drop.mp3", true);
    p.stop(stopped);
    advanceFrames(60);
    ASSERT_EQ(p.state(ended), AudioState::None);
    const int playing = p.play("2_shower.mp3", true);
    const int paused = p.play("mop.mp3", true);
    p.pause(paused);

    const std::map<std::string, std::function<void(int)>> ops = {
        {"pause", p.pause}, {"resume", p.resume}, {"stop", p.stop}};
    for (int id : {0, -1, 99, ended, stopped}) {
        for (const auto& [op, fn] : ops) {
            fn(id);
            EXPECT_EQ(p.state(id), AudioState::None) << op << " " << id;
            EXPECT_EQ(p.state(playing), AudioState::Playing) << op << " " << id;
            EXPECT_EQ(p.state(paused), AudioState::Paused) << op << " " << id;
            // A call that found nothing to act on is still logged, with result 0; pausing a live
            // sound logs 1.
            EXPECT_EQ(AudioLog::entries().back().result, 0) << op << " " << id;
        }
    }
}

TEST_P(AudioTest, ResumeAllResumesSoundsPausedAloneAndStopAllTakesPausedOnes) {
    const Player& p = GetParam();
    const int music = p.play("new_bg_sound.mp3", true);
    const int tool = p.play("shower (1).mp3", true);
    const int other = p.play("tap_water_sound.mp3", true);
    // Paused by itself before pauseAll. The engine keeps no memory of who paused a sound, so
    // resumeAll starts this one too.
    p.pause(music);
    EXPECT_EQ(p.state(music), AudioState::Paused);
    EXPECT_EQ(p.state(tool), AudioState::Playing);
    p.pauseAll();
    p.resume(other);
    p.resumeAll();
    for (int id : {music, tool, other}) EXPECT_EQ(p.state(id), AudioState::Playing) << id;

    // One sound is paused again, so stopAll meets both states and has to take both.
    p.pause(music);
    p.stopAll();
    EXPECT_TRUE(p.list().empty());
    for (int id : {music, tool, other}) EXPECT_EQ(p.state(id), AudioState::None) << id;
}

TEST_P(AudioTest, NonLoopingSoundEndsAfterItsDurationAndPausedTimeDoesNotCount) {
    const Player& p = GetParam();
    engine::setSoundLookup([](const std::string& f) -> std::optional<double> {
        // Half a second is 30 frames and a tenth is 6, for looping and one-shot sounds alike.
        return f == "long.mp3" ? 0.5 : 0.1;
    });
    const int half = p.play("long.mp3", false);
    const int tenth = p.play("short.mp3", false);
    const int loop = p.play("short.mp3", true);
    advanceFrames(5);
    EXPECT_EQ(p.state(tenth), AudioState::Playing);
    advanceFrames(1);  // 0.1 s is exactly 6 frames
    EXPECT_EQ(p.state(tenth), AudioState::None);

    p.pause(half);  // after 6 of its 30 frames
    // Far more than the 24 frames the sound has left, so it would have ended if paused time
    // counted. After the resume it plays for 23 more and ends on the 24th.
    advanceFrames(100);
    p.resume(half);
    advanceFrames(23);
    EXPECT_EQ(p.state(half), AudioState::Playing);
    advanceFrames(1);
    EXPECT_EQ(p.state(half), AudioState::None);
    // Ten seconds are a hundred times the loop's duration, so its length never ends it.
    advanceFrames(600);
    EXPECT_EQ(p.state(loop), AudioState::Playing);
}

// No lookup is set here, so the one-second default applies: still playing after 59 frames, gone
// after 60.
TEST_P(AudioTest, DefaultLookupKnowsEveryNameForOneSecond) {
    const Player& p = GetParam();
    const int id = p.play("HO_Coin Collect.mp3", false);
    advanceFrames(59);
    EXPECT_EQ(p.state(id), AudioState::Playing);
    advanceFrames(1);
    EXPECT_EQ(p.state(id), AudioState::None);
}

TEST_P(AudioTest, LogNamesThePlayerAndKeepsFileNamesVerbatim) {
    const Player& p = GetParam();
    std::vector<AudioCall> heard;
    // The listener gets every entry as it is logged, so it hears the same three calls the log
    // holds.
    AudioLog::setListener([&](const AudioCall& c) { heard.push_back(c); });
    const int id = p.play("open_the_popup 2.mp3", true);
    p.pause(id);
    p.stopAll();
    const auto& log = AudioLog::entries();
    ASSERT_EQ(log.size(), 3u);
    for (const auto& c : log) EXPECT_EQ(c.player, p.kind) << c.operation;
    EXPECT_EQ(log[0].operation, "play");
    EXPECT_EQ(log[0].file, "open_the_popup 2.mp3");
    EXPECT_TRUE(log[0].loop);
    EXPECT_EQ(log[0].result, id);
    EXPECT_EQ(log[1].operation, "pause");
    EXPECT_EQ(log[1].id, id);
    EXPECT_EQ(log[1].result, 1);
    EXPECT_EQ(log[2].operation, "stopAll");
    EXPECT_EQ(log[2].result, 1);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].operation, "stopAll");
    // Clearing empties the log without touching ids or sounds, unlike a full reset.
    AudioLog::clear();
    EXPECT_TRUE(AudioLog::entries().empty());
}

// The table's name becomes part of each test's name. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(BothPlayers, AudioTest, ::testing::Values(enginePlayer(), effectPlayer()),
                         [](const auto& info) { return std::string(info.param.name); });

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { freshAudio(); }
};

TEST_F(AudioEngineTest, IsLoopHoldsForPlayingAndPausedLoopsOnly) {
    const int loop = AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
    const int pausedLoop = AudioEngine::play2d("Panel Entry.mp3", true);
    const int once = AudioEngine::play2d("button_touch.mp3");
    const int stoppedLoop = AudioEngine::play2d("tool_comes in-1.mp3", true);
    AudioEngine::pause(pausedLoop);
    AudioEngine::stop(stoppedLoop);
    const int endedOnce = AudioEngine::play2d("drop.mp3");
    AudioEngine::pauseAll();
    // Of all the sounds only this one runs on, so the 60 frames end it. The other one-shot stays
    // paused and live, and is still no loop.
    AudioEngine::resume(endedOnce);
    advanceFrames(60);

    const std::pair<int, bool> cases[] = {{loop, true}, {pausedLoop, true}, {once, false},
                                          {stoppedLoop, false}, {endedOnce, false},
                                          {0, false}, {-1, false}, {1000, false}};
    for (auto [id, expected] : cases) EXPECT_EQ(AudioEngine::isLoop(id), expected) << "id " << id;
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::Paused);
    // Asking for the state adds no log entry, so the last one still comes from the isLoop calls
    // above.
    EXPECT_EQ(AudioLog::entries().back().operation, "isLoop");
}

TEST_F(AudioEngineTest, EffectPlayerIsApartFromTheEnginesAllOperations) {
    auto* fx = EffectPlayer::getInstance();
    const int music = AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
    const int shower = fx->playEffect("2_shower.mp3", true);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(shower, 1);  // each player counts its own ids

    AudioEngine::pauseAll();
    EXPECT_EQ(fx->getState(shower), AudioState::Playing);
    AudioEngine::stopAll();
    EXPECT_EQ(fx->getState(shower), AudioState::Playing);
    // The engine's own sound 1 is already stopped. A shared table of ids would make this call stop
    // the shower instead.
    AudioEngine::stop(shower);  // the same number names another player's sound
    EXPECT_EQ(fx->getState(shower), AudioState::Playing);

    // Now the other direction: a new engine sound has to survive the effect player's pause and
    // stop of everything.
    const int again = AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
    fx->pauseAllEffects();
    fx->stopAllEffects();
    EXPECT_EQ(AudioEngine::getState(again), AudioState::Playing);
    EXPECT_TRUE(fx->effects().empty());
}

TEST_F(AudioEngineTest, CallsRecordTheirArgumentsAndTheTestViewListsFileNames) {
    auto* fx = EffectPlayer::getInstance();
    AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
    // The arguments after the loop flag are pitch, pan and volume in that order; three different
    // values show a swap.
    fx->playEffect("button_tap.mp3", false, 1.5f, -0.5f, 0.75f);
    AudioEngine::preload("hammer 5.mp3");
    fx->preloadEffect("");

    const auto& log = AudioLog::entries();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_FLOAT_EQ(log[0].volume, 0.2f);
    EXPECT_EQ(log[1].player, AudioPlayer::Effects);
    EXPECT_FLOAT_EQ(log[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(log[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(log[1].volume, 0.75f);
    EXPECT_EQ(log[2].operation, "preload");
    EXPECT_EQ(log[2].result, 1);
    EXPECT_EQ(log[3].result, 0);
    // Preloading is logged but starts nothing, so each player lists just the one file it played.
    EXPECT_TRUE(AudioEngine::sounds().size() == 1 && AudioEngine::sounds()[0].file == "new_bg_sound.mp3");
    EXPECT_TRUE(fx->effects().size() == 1 && fx->effects()[0].file == "button_tap.mp3");
}

TEST_F(AudioEngineTest, ResetForgetsSoundsAndRestartsIds) {
    AudioEngine::play2d("a.mp3", true);
    EffectPlayer::getInstance()->playEffect("b.mp3", true);
    // Unlike stopAll, which lets the count go on, a reset also starts the ids again at 1.
    engine::resetAudio();
    EXPECT_TRUE(AudioEngine::sounds().empty());
    EXPECT_TRUE(EffectPlayer::getInstance()->effects().empty());
    EXPECT_TRUE(AudioLog::entries().empty());
    EXPECT_EQ(AudioEngine::play2d("a.mp3"), 1);
}

}  // namespace
