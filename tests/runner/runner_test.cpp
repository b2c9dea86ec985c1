/*
 * Plays scripts through a Runner inside the test process and checks what comes out: exit codes,
 * messages, shots, the trace and the number of frames. A test either hands a whole script to
 * runScript or, to look in between, calls makeRunner and then boot, play or stepFrame, and finish.
 * Game time advances by frames of 1/60 s, so "wait 1" is 60 frames and times can be pinned
 * exactly. Director, UserDefault and the other engine singletons are shared by all runs in the
 * process, which is why some tests play twice to show that a new run starts afresh.
 */
#include "runner/runner.h"

#include "app/GameGlobals.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/png_io.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/view.h"
#include "runner/node_finder.h"
#include "runner/scene_dump.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/faulty_file_ops.h"
#include "tests/support/java_half.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::Director;
using runnertest::readFile;
using runnertest::RunnerTest;

using runnertest::sceneWith;
using runnertest::TestScreen;

runner::Command commandOf(const std::string& line) {
    const runner::Script script = runner::parseScript(line);
    EXPECT_FALSE(script.error) << line;
    return script.commands.at(0);
}

// The newline that ends the text adds no empty element, so back() is the last line written.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(RunnerTest, ABadScriptPlaysNothingAndNamesTheLine) {
    runner::Options o = options();
    o.trace = tracePath().string();
    EXPECT_EQ(runScript("wait 1\ntap 10\nshot never\n", o), runner::exitBadInput);
    EXPECT_NE(messages_.str().find("script.txt: line 2: tap: missing Y (nothing was played)"), std::string::npos)
        << messages_.str();
    EXPECT_FALSE(fs::exists(tracePath()));
    EXPECT_FALSE(fs::exists(shots() / "never.png"));
    EXPECT_EQ(Director::getInstance()->getFrameCount(), 0u);
    EXPECT_EQ(summary_.str(), "");
}

// Follows each touch to its frame. A tap queues its press, steps one frame and queues its release,
// which the next frame delivers: frames 1 and 2. The wait of 0.1 s is 6 frames, 2 to 7, so both
// fingers that follow go down in frame 8. The drag from (200, 300) to (600, 700) in 3 moves
// advances by 133.3 each way per frame, and its release arrives in frame 12.
TEST_F(RunnerTest, NodeCommandsTouchTheChosenNodesCentreFrameByFrame) {
    // Set when the application launches, inside runScript, and read afterwards for the recorded
    // touches.
    TestScreen* screen = nullptr;
    const auto app = runnertest::launching([&] {
        screen = TestScreen::create("touch_screen");
        screen->recordTouches();
        screen->add("target.png", 200, 300);
        // The higher z order would make this copy the first choice if the finder did not pass over
        // nodes outside the window.
        screen->add("target.png", -3000, 300, 5);  // a parked copy drawn in front
        return sceneWith(screen);
    });
    // The offset 5 -5 moves the tap from the centre to (205, 295). The single number after
    // downnode picks finger 2, while the drag uses finger 0, so the two presses in frame 8 can be
    // told apart.
    ASSERT_EQ(runScript("tapnode target.png 5 -5\nwait 0.1\ndownnode target.png 2\ndragnode target.png 600 700 3\n",
                        options(), app),
              runner::exitPlayed)
        << messages_.str();
    // The last line's last touch is delivered by one more frame after the script.
    const std::vector<std::string> expected = {
        "1 began 0 (205.0, 295.0)",   "2 ended 0 (205.0, 295.0)",   "8 began 2 (200.0, 300.0)",
        "8 began 0 (200.0, 300.0)",   "9 moved 0 (333.3, 433.3)",   "10 moved 0 (466.7, 566.7)",
        "11 moved 0 (600.0, 700.0)",  "12 ended 0 (600.0, 700.0)",
    };
    EXPECT_EQ(screen->touches, expected);
    EXPECT_EQ(runner_->frame(), 12);
}

// The three cases miss for different reasons but give the same message: the picture is nowhere,
// its node is hidden, or the offset of 2000 puts the point beyond the 1024 high window.
TEST_F(RunnerTest, ANodeCommandWithoutATouchableNodeFailsWithAScreenshot) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"tapnode nope.png", "no such picture"},
        {"dragnode watch_btn.png 10 10 2", "only a hidden one"},
        {"downnode PLaymsvuz.png 0 2000", "the offset leaves the window"},
    };
    for (const Case& c : cases) {
        messages_.str("");
        fs::remove_all(shots());
        EXPECT_EQ(runScript(std::string("wait 0.1\n") + c.line + "\nshot after\n"), runner::exitFailed) << c.why;
        EXPECT_NE(messages_.str().find(std::string("puppy: line 2 (") + c.line + "): no visible node shows"),
                  std::string::npos)
            << c.why << ": " << messages_.str();
        const auto size = engine::readPngSize((shots() / "failed-2.png").string());
        // Stops the test before the size is read from an empty result.
        ASSERT_TRUE(size) << c.why;
        EXPECT_EQ(*size, engine::Size(768, 1024)) << c.why;
        EXPECT_FALSE(fs::exists(shots() / "after.png")) << c.why << ": nothing after the failure is played";
    }
}

// Covers both kinds of expectation. The form of the expected value decides how a setting is read:
// after one tap, demo_taps matches both 1 and true. The cases share one data directory, yet each
// tapped one reads 1, so the count does not carry over from run to run.
TEST_F(RunnerTest, ExpectPassesOrFailsNamingTheLineAndWhatItFound) {
    struct Case {
        std::string script;
        int code;
        std::string message;  // part of what is written on failure
    };
    const std::string tapped = "tapnode PLaymsvuz.png\nwait 0.1\n";
    const Case cases[] = {
        {"expect screen DemoScreen\n", runner::exitPlayed, ""},
        {"wait 0.1\nexpect screen bath_view\n", runner::exitFailed,
         "line 2 (expect screen bath_view): the running screen is DemoScreen"},
        {"expect setting demo_taps 0\nexpect setting demo_rewarded false\n", runner::exitPlayed, ""},
        {tapped + "expect setting demo_taps 1\n", runner::exitPlayed, ""},
        {tapped + "expect setting demo_taps 2\n", runner::exitFailed,
         "line 3 (expect setting demo_taps 2): the setting \"demo_taps\" reads 1"},
        {tapped + "expect setting demo_taps true\n", runner::exitPlayed, ""},
        {"expect setting demo_rewarded true\n", runner::exitFailed, "the setting \"demo_rewarded\" reads false"},
    };
    for (const Case& c : cases) {
        messages_.str("");
        fs::remove_all(shots());
        EXPECT_EQ(runScript(c.script), c.code) << c.script << messages_.str();
        // A case that passes writes no failure message and no failure picture, so there is nothing
        // more to look for.
        if (c.code == runner::exitPlayed) continue;
        EXPECT_NE(messages_.str().find(c.message), std::string::npos) << c.script << messages_.str();
        // The failing expectation is the last line in each of these scripts, so counting the
        // newlines gives its number: a script of three lines must leave failed-3.png.
        const int line = int(std::count(c.script.begin(), c.script.end(), '\n'));
        EXPECT_TRUE(fs::exists(shots() / ("failed-" + std::to_string(line) + ".png"))) << c.script;
    }
}

// Drives the runner by hand, because a whole script gives no chance to look between the moment
// Java reports the reward and the frame that hands it to the game.
TEST_F(RunnerTest, ARewardReachesTheGameOnTheNextFrame) {
    runner::Options o = options();
    o.java = true;
    runner::Runner& r = makeRunner(o);
    r.boot();
    // Without this stop, a machine whose JVM does not start would fail on the later checks and
    // hide the cause.
    ASSERT_TRUE(r.javaHalf()) << messages_.str();
    r.play(commandOf("wait 0.5"));
    auto* scene = Director::getInstance()->getRunningScene();
    // Playing this command steps no frame, so the game has not yet acted on the report when the
    // next lines look.
    EXPECT_EQ(r.play(commandOf("reward loaded")), runner::exitPlayed);
    EXPECT_FALSE(LockManage) << "reported from a Java thread, acted on at the next frame start";
    EXPECT_FALSE(runner::findTouchTarget(scene, "watch_btn.png", {}));
    // One frame is enough: LockManage turns true and the watch button becomes a touch target.
    r.stepFrame();
    EXPECT_TRUE(LockManage);
    EXPECT_TRUE(runner::findTouchTarget(scene, "watch_btn.png", {})) << "the demo screen heard it";
    EXPECT_EQ(messages_.str(), "");
}

// Of the four waits only the first and the last run frames, which makes 120. The game clock stands
// still in between, so pausing and resuming the music carry the same time of 1.000, and tapnode
// neither fails the script nor counts as a tap.
TEST_F(RunnerTest, NoFrameRunsInTheBackgroundAndNoTouchReachesIt) {
    runner::Options o = options();
    o.trace = tracePath().string();
    ASSERT_EQ(runScript("wait 1\nbackground\nwait 5\ntapnode PLaymsvuz.png\nwait 1\nforeground\nwait 1\n", o),
              runner::exitPlayed)
        << messages_.str();
    EXPECT_EQ(runner_->frame(), 120);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("demo_taps"), 0);
    const std::string trace = readFile(tracePath());
    EXPECT_NE(trace.find(R"({"t":1.000,"kind":"audio","player":"engine","operation":"pauseAll","ids":[1]})"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"({"t":1.000,"kind":"audio","player":"engine","operation":"resumeAll","ids":[1]})"),
              std::string::npos)
        << trace;
}

TEST_F(RunnerTest, AGameThatEndsItsRunStopsItWithAnEndLineAndNamesTheLinesNotPlayed) {
    const auto app = runnertest::launching([] {
        auto* screen = TestScreen::create("last_screen");
        screen->at(0.5f, [] { Director::getInstance()->popScene(); });
        return sceneWith(screen);
    });
    runner::Options o = options();
    o.trace = tracePath().string();
    EXPECT_EQ(runScript("wait 1\nshot a  # never taken\nwait 1\n", o, app), runner::exitPlayed);
    EXPECT_EQ(messages_.str(), "puppy: the game ended its run at 0.500 s, during line 1; lines not played:\n"
                               "  line 2: shot a  # never taken\n"
                               "  line 3: wait 1\n");
    EXPECT_EQ(runner_->frame(), 30);
    EXPECT_EQ(lines(readFile(tracePath())).back(), R"({"t":0.500,"kind":"end"})");
    EXPECT_FALSE(fs::exists(shots() / "a.png"));
}

// The limit is given in frames, so 60 is one second. With a limit the run lasts exactly that long,
// whether the script is longer (wait 10 stops at 60) or shorter (wait 1 plays on to 120). Without
// one it ends with the script, and without either it lasts 30 s, or 1800 frames.
TEST_F(RunnerTest, SecondsCutTheScriptShortOrPlayOnAfterIt) {
    struct Case {
        const char* script;  // null: no script
        std::optional<int> secondsFrames;
        std::int64_t frames;
    };
    // The tap takes 2 frames, since one more is added after the script to deliver the release. The
    // rub whose last number is 0 steps no frame itself, so that extra frame is the only one. The
    // number 2147483647 is the largest 32-bit int.
    const Case cases[] = {
        {"wait 10\nshot late\n", 60, 60},
        {"wait 1\n", 120, 120},
        {"wait 1\n", std::nullopt, 60},
        {"tap 1 1\n", std::nullopt, 2},
        // The longest gestures a line can ask for stop with the clock, their moves made as played.
        {"drag 1 1 700 700 2147483647\n", 60, 60},
        {"down 5 5\nrub 5 5 2147483647\n", 60, 60},
        {"down 5 5\nrub 5 5 2147483647 35791394\n", 60, 60},
        {"down 5 5\nrub 5 5 1000 0\nup 5 5\n", std::nullopt, 1},
        {nullptr, std::nullopt, 30 * 60},
        {nullptr, 90, 90},
    };
    for (const Case& c : cases) {
        runner::Options o = options();
        o.secondsFrames = c.secondsFrames;
        int code = 0;
        if (c.script) {
            code = runScript(c.script, o);
        } else {
            // runScript always sets a script, so the case without one builds its Runner directly.
            runner_ = std::make_unique<runner::Runner>(o, messages_, summary_, runnertest::demoApplication());
            code = runner_->run();
        }
        EXPECT_EQ(code, runner::exitPlayed) << (c.script ? c.script : "no script");
        EXPECT_EQ(runner_->frame(), c.frames) << (c.script ? c.script : "no script");
    }
    // One check after the loop is enough, because the cases share the shots directory and it is
    // not cleared between them.
    EXPECT_FALSE(fs::exists(shots() / "late.png"));
}

// Pins the complete trace, so the order of lines within a frame counts as well as their content.
// The scene line follows the events that entering the scene caused, both at the start and after
// the replacement at 1.0 s.
TEST_F(RunnerTest, TheTraceShowsEveryKindOfEventAtItsFrame) {
    const auto app = runnertest::launching([] {
        auto* screen = TestScreen::create("trace_screen");
        screen->entered = [](TestScreen* s) {
            engine::Analytics::setCurrentScreen("Trace", "trace_screen");
            engine::AudioEngine::play2d("new_bg_sound.mp3", true, 0.5f);
            engine::AudioEngine::play2d("popup_open.mp3");
            engine::EffectPlayer::getInstance()->playEffect("touch_.mp3");
            // A missing sound gives two lines, first the log and then the sound with id -1. It
            // uses up no number of its own.
            engine::AudioEngine::play2d("no_such_sound.mp3");
            s->at(0.1f, [] {
                // Pausing sound 1 alone first shows that pauseAll names only what it changed: ids
                // [2] there, then [1,2] for resumeAll.
                engine::AudioEngine::pause(1);
                engine::AudioEngine::pauseAll();
                engine::AudioEngine::resumeAll();
                engine::log("trace", "mid point");
                engine::UserDefault::getInstance()->setIntegerForKey("coins", 3);
                engine::UserDefault::getInstance()->setBoolForKey("sound", false);
                const fs::path data = engine::FileUtils::getInstance().getWritablePath();
                fs::create_directories(data / "album");
                engine::RenderTexture::create(4, 4)->saveToFile("album/1.png");
                // Written without the engine, yet it gets a file line too: the trace notices files
                // in the data directory however they were made.
                std::ofstream(data / "note.txt") << "note";
            });
            s->at(1.0f, [] {
                // Only the looping music is left to stop. The popup sound and the effect have
                // played out by then, which is why the trace shows ids [1] here and an empty list
                // for the effects player.
                engine::AudioEngine::stopAll();
                engine::EffectPlayer::getInstance()->stopAllEffects();
                // These options leave Java out, so the call appears in the trace with a null
                // answer.
                Velmora::isIconADLoaded();
                Director::getInstance()->replaceScene(sceneWith(TestScreen::create("next_screen")));
            });
        };
        return sceneWith(screen);
    });
    runner::Options o = options();
    o.trace = tracePath().string();
    ASSERT_EQ(runScript("wait 1.5\n", o, app), runner::exitPlayed) << messages_.str();
    EXPECT_EQ(readFile(tracePath()),
              R"({"t":0.000,"kind":"analytics","name":"Trace","class":"trace_screen"}
{"t":0.000,"kind":"sound","player":"engine","file":"new_bg_sound.mp3","loop":true,"volume":0.5,"id":1}
{"t":0.000,"kind":"sound","player":"engine","file":"popup_open.mp3","loop":false,"volume":1.0,"id":2}
{"t":0.000,"kind":"sound","player":"effects","file":"touch_.mp3","loop":false,"volume":1.0,"id":1}
{"t":0.000,"kind":"log","tag":"audio","message":"missing sound no_such_sound.mp3, not played"}
{"t":0.000,"kind":"sound","player":"engine","file":"no_such_sound.mp3","loop":false,"volume":1.0,"id":-1}
{"t":0.000,"kind":"scene","class":"trace_screen"}
{"t":0.100,"kind":"audio","player":"engine","operation":"pause","ids":[1]}
{"t":0.100,"kind":"audio","player":"engine","operation":"pauseAll","ids":[2]}
{"t":0.100,"kind":"audio","player":"engine","operation":"resumeAll","ids":[1,2]}
{"t":0.100,"kind":"log","tag":"trace","message":"mid point"}
{"t":0.100,"kind":"setting","key":"coins","value":3}
{"t":0.100,"kind":"setting","key":"sound","value":false}
{"t":0.100,"kind":"log","tag":"file","message":"wrote album/1.png"}
{"t":0.100,"kind":"file","path":"album/1.png"}
{"t":0.100,"kind":"file","path":"note.txt"}
{"t":1.000,"kind":"audio","player":"engine","operation":"stopAll","ids":[1]}
{"t":1.000,"kind":"audio","player":"effects","operation":"stopAll","ids":[]}
{"t":1.000,"kind":"java","class":"com/sdk/velmora/VelmoraBridge","method":"isIconLoaded","signature":"()Ljava/lang/String;","arguments":[],"answer":null}
{"t":1.000,"kind":"scene","class":"next_screen"}
)");
    // 1.5 s at 60 frames a second makes the 90 frames. Screens are listed in the order they were
    // seen.
    EXPECT_EQ(summary_.str(), "puppy: 90 frames, 1.500 s of game time, 2 screens seen (trace_screen, next_screen), "
                              "0 shots written\n");
}

// A disk that fills up mid-run: the game plays on, the trace shows what it set, and the run
// ends with exit 1 naming the settings that never reached the file. A disk that clears in time
// loses nothing.
TEST_F(RunnerTest, SettingsThatCouldNotBeWrittenFailTheRunNamingTheKeys) {
    const auto app = runnertest::launching([] {
        auto* screen = TestScreen::create("settings_screen");
        screen->entered = [](TestScreen* s) {
            s->at(0.1f, [] { engine::UserDefault::getInstance()->setIntegerForKey("LevelPlay2", 1); });
            s->at(0.2f, [] { engine::UserDefault::getInstance()->setIntegerForKey("LevelPlay2", 2); });
            s->at(0.3f, [] { engine::UserDefault::getInstance()->setBoolForKey("FirstTimeRateUs", true); });
        };
        return sceneWith(screen);
    });
    // The first pass keeps failing to the end. In the second the failures stop after a number of
    // attempts, and the values still waiting must then reach the file.
    for (const bool clears : {false, true}) {
        SCOPED_TRACE(clears ? "the disk clears" : "the disk stays full");
        // Declared before the object that installs it, so it is destroyed after that one and the
        // settings store never holds operations that are gone.
        FaultyFileOps ops;
        ScopedSettingsFileOps installed(ops);
        ops.fail(FaultyFileOps::Step::Write, ENOSPC, clears ? 10 : -1);
        messages_.str("");
        runner::Options o = options();
        o.trace = tracePath().string();
        const int code = runScript("wait 0.5\n", o, app);
        const std::string trace = readFile(tracePath());
        // The trace reports what the game set, whether or not the value reached the disk.
        EXPECT_NE(trace.find(R"("key":"LevelPlay2","value":2)"), std::string::npos) << trace;
        EXPECT_NE(trace.find("cannot write UserDefault.json (writing the temporary copy: No space left on device)"),
                  std::string::npos)
            << trace;
        if (clears) {
            EXPECT_EQ(code, runner::exitPlayed) << messages_.str();
            EXPECT_EQ(messages_.str(), "");
            // Compares parsed JSON, so spacing and key order do not matter. LevelPlay2 must hold
            // 2, the last value set, and not the 1 from the first attempt.
            EXPECT_EQ(nlohmann::json::parse(readFile(data() / "UserDefault.json")),
                      nlohmann::json({{"FirstTimeRateUs", true}, {"LevelPlay2", 2}}));
        } else {
            EXPECT_EQ(code, runner::exitFailed);
            // Each key is named once, in alphabetical order, although LevelPlay2 was set twice.
            EXPECT_EQ(messages_.str(),
                      "puppy: --data: the stored settings could not be written (writing the temporary copy: No space "
                      "left on device); not saved: FirstTimeRateUs, LevelPlay2\n");
            // Writing goes through a temporary copy, so a failed write leaves no partial file
            // under the real name.
            EXPECT_FALSE(fs::exists(data() / "UserDefault.json"));
        }
        // The next pass must start without stored settings, or its file could hold values that it
        // did not write itself.
        fs::remove_all(data());
    }
}

TEST_F(RunnerTest, ANewScreenOfTheSameClassIsANewSceneLine) {
    std::function<engine::Scene*()> make;
    // The builder refers to itself through the variable, which is why it is declared before it is
    // assigned and captured by reference. It has to stay in scope until the run is over.
    make = [&make] {
        auto* screen = TestScreen::create("again_screen");
        screen->at(0.5f, [&make] { Director::getInstance()->replaceScene(make()); });
        return sceneWith(screen);
    };
    runner::Options o = options();
    o.trace = tracePath().string();
    ASSERT_EQ(runScript("wait 1.2\n", o, runnertest::launching([&make] { return make(); })), runner::exitPlayed)
        << messages_.str();
    EXPECT_EQ(readFile(tracePath()), R"({"t":0.000,"kind":"scene","class":"again_screen"}
{"t":0.500,"kind":"scene","class":"again_screen"}
{"t":1.000,"kind":"scene","class":"again_screen"}
)");
}

TEST_F(RunnerTest, TheStandInsAnswerTheCommandLineAndTheRunnersOwnCallsStayOutOfTheTrace) {
    runner::Options o = options();
    o.java = true;
    o.startMode = 3;
    o.banner = 120;
    o.iconAd = true;
    o.trace = tracePath().string();
    runner::Runner& r = makeRunner(o);
    r.boot();
    ASSERT_TRUE(r.javaHalf()) << messages_.str();
    EXPECT_EQ(Velmora::getBannerHeight(), 120);
    EXPECT_TRUE(Velmora::isIconADLoaded());
    EXPECT_EQ(engine::Jni::callStaticInt(HostActivityClass, "isOpenFromList", "()I"), 3);
    // The stand-ins live on the game clock: an interstitial is ready from 2 s on.
    r.play(commandOf("wait 1.983"));
    EXPECT_FALSE(Velmora::isInterstitalADLoaded());
    r.stepFrame();
    EXPECT_TRUE(Velmora::isInterstitalADLoaded());
    r.play(commandOf("reward failed"));
    // This is frame 121, and 121/60 rounds to the 2.017 that the log line must carry.
    r.stepFrame();
    EXPECT_EQ(r.finish(runner::exitPlayed), runner::exitPlayed);
    const std::string trace = readFile(tracePath());
    EXPECT_NE(trace.find(R"("method":"bannerHeight","signature":"()Ljava/lang/String;","arguments":[],"answer":"120")"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"({"t":2.017,"kind":"log","tag":"demo","message":"no rewarded video"})"), std::string::npos)
        << trace;
    // The runner calls into Java itself to set the clock and the answers. Those calls must not be
    // mixed with the game's own in the trace.
    for (const char* own : {"StandIns", "setGameTime", "setStartMode", "setBannerHeight", "setIconAnswer", "fireReward"})
        EXPECT_EQ(trace.find(own), std::string::npos) << own;
}

// Three runs in one process: with Java, without, and with it again. The JVM started by the first
// run stays in the process, so leaving Java out has to mean that lookups are refused, and the
// refusal must end with the run that asked for it.
TEST_F(RunnerTest, WithoutJavaEveryLookupFailsEvenWhenTheProcessRunsAJvm) {
    runner::Options withJava = options();
    withJava.java = true;
    makeRunner(withJava).boot();
    ASSERT_TRUE(runner_->javaHalf()) << messages_.str();
    EXPECT_EQ(Velmora::getBannerHeight(), 96);

    makeRunner(options()).boot();
    // With no answer from Java the height becomes 0, while the plain call below shows the missing
    // answer itself as nullopt.
    EXPECT_EQ(Velmora::getBannerHeight(), 0);
    EXPECT_EQ(engine::Jni::callStaticInt(HostActivityClass, "isOpenFromList", "()I"), std::nullopt);
    // A reward that cannot be delivered is only a warning; the command still counts as played.
    EXPECT_EQ(runner_->play(commandOf("reward earned")), runner::exitPlayed);
    EXPECT_NE(messages_.str().find("warning: line 1: without the Java half no rewarded video is reported"),
              std::string::npos);

    makeRunner(withJava).boot();
    EXPECT_EQ(Velmora::getBannerHeight(), 96) << "the next run with Java reaches it again";
}

// Unlike the two processes compared in the program's own test, the second run here inherits the
// singletons and the JVM of the first. Anything left over in them, such as timers, ids or random
// state, would show as a difference.
TEST_F(RunnerTest, TheSameScriptAndSeedPlayTheSameTraceInOneProcess) {
    const std::string script = "wait 2.1\ntapnode PLaymsvuz.png\nwait 0.5\nreward loaded\nwait 0.1\nreward earned\n"
                               "background\nforeground\ntapnode PLaymsvuz.png\nwait 1\n";
    std::string first;
    for (int run = 0; run < 2; ++run) {
        runner::Options o = options();
        o.java = true;
        o.seed = 7;
        // Both runs write to the same path, so equality also shows that the second starts the file
        // anew and does not append to it.
        o.trace = tracePath().string();
        ASSERT_EQ(runScript(script, o), runner::exitPlayed) << messages_.str();
        // Ends the runner before its trace is read, and the first trace is kept in memory because
        // the second run overwrites the file.
        runner_.reset();
        if (run == 0) first = readFile(tracePath());
    }
    // Makes sure the comparison is about a trace with real content.
    EXPECT_GT(lines(first).size(), 15u);
    EXPECT_EQ(readFile(tracePath()), first);
}

// Uses the game's own application and not the demo screen. The device frame of 720 by 1280 reaches
// the launch handler, while the design resolution stays at 768 by 1024.
TEST_F(RunnerTest, TheGameBootsAsOnTheDeviceWithTheFrameOfTheCommandLine) {
    runner::Options o = options();
    o.frameWidth = 720;
    o.frameHeight = 1280;
    runner::Runner& r = makeRunner(o, runner::defaultApplication());
    r.boot();
    EXPECT_EQ(r.screenClass(), "Loading_yarrowixGame");
    EXPECT_EQ(ResolutionSize, engine::Size(720, 1280)) << "the launch handler read the device frame";
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getDesignResolutionSize(), engine::Size(768, 1024));
}

// The first run is left in an awkward state on purpose: the tap's release is still queued and the
// game is in the background. The second boot must drop both and start again at frame 0, while the
// same trace goes on.
TEST_F(RunnerTest, BootingAgainStartsAfreshAndStillTraces) {
    runner::Options o = options();
    o.trace = tracePath().string();
    runner::Runner& r = makeRunner(o);
    r.boot();
    r.play(commandOf("tapnode PLaymsvuz.png"));
    r.play(commandOf("background"));
    r.boot();
    EXPECT_FALSE(r.inBackground());
    EXPECT_EQ(r.frame(), 0);
    r.play(commandOf("wait 0.5"));
    EXPECT_EQ(r.finish(runner::exitPlayed), runner::exitPlayed);
    const auto traced = lines(readFile(tracePath()));
    EXPECT_EQ(std::count(traced.begin(), traced.end(), R"({"t":0.000,"kind":"analytics","name":"Demo","class":"DemoScreen"})"), 2)
        << "the listeners hear the second launch";
    // The scene line at time 0 is the last although half a second follows, so nothing from the
    // first run was delivered late.
    EXPECT_EQ(traced.back(), R"({"t":0.000,"kind":"scene","class":"DemoScreen"})") << "no tap reached the new run";
}

// The message holds "d/" twice over: once as plain text and once as the data directory's path.
// Only the path may be cut, so the text must come out as "kept d/ and wrote.txt".
TEST_F(RunnerTest, LogLinesLoseTheDataDirectoryAndNothingElseWhenItIsGivenRelative) {
    const auto app = runnertest::launching([] {
        auto* screen = TestScreen::create("log_screen");
        screen->entered = [](TestScreen*) {
            engine::log("note", "kept d/ and %swrote.txt", engine::FileUtils::getInstance().getWritablePath().c_str());
        };
        return sceneWith(screen);
    });
    const fs::path before = fs::current_path();
    // The relative name "d" then lies inside the scratch directory and is removed with it.
    fs::current_path(dir_.path());
    runner::Options o = options();
    o.data = "d";
    o.trace = tracePath().string();
    const int code = runScript("wait 0.1\n", o, app);
    // The current directory belongs to the whole process. It is put back before the assertion,
    // which could otherwise leave the test early with later tests still in the scratch directory.
    fs::current_path(before);
    ASSERT_EQ(code, runner::exitPlayed) << messages_.str();
    const std::string trace = readFile(tracePath());
    EXPECT_NE(trace.find(R"({"t":0.000,"kind":"log","tag":"note","message":"kept d/ and wrote.txt"})"),
              std::string::npos)
        << trace;
}

// Plays 600 frames, or 10 s, with several calls in each, first untraced and then traced. The
// records kept in memory must stay short in both passes, while the trace file of the second holds
// every call.
TEST_F(RunnerTest, ALongRunKeepsNoRecordOfEveryCallTheGameMade) {
    // A screen that asks the ad SDK and the audio engine something every frame, and logs.
    const auto app = runnertest::launching([] {
        auto* screen = TestScreen::create("asking_screen");
        screen->entered = [](TestScreen* s) {
            const int music = engine::AudioEngine::play2d("new_bg_sound.mp3", true);
            // Scheduled without an interval, so it runs once in each frame; that gives the 600
            // lines counted at the end.
            s->schedule(
                [music](float) {
                    Velmora::isIconADLoaded();
                    engine::AudioEngine::isLoop(music);
                    engine::log("asking", "asked");
                    // firstMention answers true only the first time for a name. It must remember
                    // that even though the log lines themselves are cleared.
                    if (engine::Log::instance().firstMention("asking", "once")) engine::log("asking", "mentioned");
                },
                "ask");
        };
        return sceneWith(screen);
    });
    const auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    for (const bool traced : {false, true}) {
        runner::Options o = options();
        o.java = true;
        o.secondsFrames = 600;
        if (traced) o.trace = tracePath().string();
        runner::Runner& r = makeRunner(o, app);
        r.boot();
        ASSERT_TRUE(r.javaHalf()) << messages_.str();
        // No script line is played after boot, so finish itself runs the 600 frames of the limit.
        EXPECT_EQ(r.finish(runner::exitPlayed), runner::exitPlayed);
        // One entry is allowed, because a call from the last frame may still be there; 600 would
        // mean that nothing was cleared.
        EXPECT_LE(count(testsupport::JavaHalf::log(), "isIconLoaded"), 1u)
            << "the stand-ins' call log is cleared; traced: " << traced;
        EXPECT_LE(engine::AudioLog::entries().size(), 1u) << "so is the audio engine's; traced: " << traced;
        EXPECT_LE(engine::Log::instance().lines().size(), 1u) << "and the debug log's; traced: " << traced;
    }
    const std::string trace = readFile(tracePath());
    EXPECT_EQ(count(trace, R"("method":"isIconLoaded")"), 600u) << "the trace has heard every call";
    EXPECT_EQ(count(trace, R"("message":"asked")"), 600u) << "and every line";
    EXPECT_EQ(count(trace, R"("message":"mentioned")"), 1u) << "a name is still mentioned once";
}

// Pins the whole scene graph after a scripted run of the demo screen. A change of the engine's
// layout, timing, random source or the catalogue's sizes shows here first: look at the dump the
// failure prints before taking its hash as the new pin.
TEST_F(RunnerTest, TheSceneGraphAfterAScriptedRunHasAPinnedHash) {
    // The dump is taken between frames, right after the drag's fourth move. The release is still
    // queued then, so the pinned graph shows the demo screen with the finger down.
    ASSERT_EQ(runScript("wait 0.5\ntapnode PLaymsvuz.png\nwait 2.25\ndrag 10 10 700 900 4\ndump final\n"),
              runner::exitPlayed)
        << messages_.str();
    const std::string dump = readFile(shots() / "final.txt");
    // Looks for one known sprite first, so a dump that lacks it fails with a clearer reason than a
    // changed hash.
    EXPECT_NE(dump.find("    Sprite picture=\"NewKwy_Character_3.png\" pos=("), std::string::npos) << dump;
    EXPECT_EQ(runner::hashText(dump), 0x8229f997ff67651bull) << dump;
}

}  // namespace
