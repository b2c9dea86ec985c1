// Shell screens under test: a fresh engine, game state and Java half per test, stand-in
// activities in the switch, and shorthands for the calls the screens make.
#pragma once

#include "app/GameGlobals.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "shell/ActivitySwitch.h"
#include "tests/support/activity_fixture.h"

#include <functional>
#include <string>
#include <vector>

// The scene an activity's factory would give, with a layer that names itself.
class StandInActivity : public engine::Layer {
public:
    static engine::Scene* createScene(int n);
    int number = 0;
    const char* typeName() const override { return name.c_str(); }

private:
    std::string name;
};

// A tap at a point and what it must do: the Java calls in order and the sounds started.
struct TapAnswer {
    const char* name;
    engine::Vec2 at;
    std::string java;
    std::vector<std::string> sounds;
};

class ShellTest : public ActivityTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the scene as the only one: at once when nothing runs, else after one frame.
    void show(engine::Scene* scene);
    // Steps until the running screen is of the class, at most limit frames; answers the frames
    // stepped, or -1 when it never came.
    int framesUntilScreen(const std::string& screen, int limit = 600);
    // For each case: a fresh screen from open, one tap, then its answer; the screen stays.
    void expectTapAnswers(const std::function<void()>& open, const std::vector<TapAnswer>& cases);
    // Activities 1..10 answered by StandInActivity.
    static void standInAllActivities();
    // Java calls recorded since the last clear, one "Class.method(args)" a line.
    static std::string javaLog();
    static void clearJavaLog();
    // How many times the line occurs in the Java log.
    static int javaCalls(const std::string& call);
    // What the ad SDK answers to "isIconLoaded".
    static void setIconAdAnswer(const std::string& answer);
    // The ad SDK reports rewarded-video events (letters L loaded, F failed, E earned) from a
    // Java thread; they take effect in the next frame, which this runs.
    void reportRewards(const std::string& events);
    // How many times file was started on either player since the test began.
    static int playsOf(const std::string& file);
};
