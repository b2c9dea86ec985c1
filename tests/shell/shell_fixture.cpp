/*
 * Sets up the world the shell tests run in and turns its recorded effects into values they can
 * compare. Setup starts the Java half and fixes the frame size, tests then put up a screen and
 * send touches, and the Java and audio logs tell what the screen did. Both logs keep growing until
 * they are cleared, so a count covers the time since the last clear.
 */
#include "tests/shell/shell_fixture.h"

#include "engine/audio.h"
#include "engine/ref.h"
#include "shell/ActivitySwitch.h"
#include "tests/support/java_half.h"

#include <sstream>

engine::Scene* StandInActivity::createScene(int n) {
    auto* scene = engine::Scene::create();
    auto* layer = engine::createAutoreleased<StandInActivity>();
    layer->number = n;
    layer->name = "stand_in_" + std::to_string(n);
    scene->addChild(layer);
    return scene;
}

void ShellTest::SetUp() {
    ActivityTest::SetUp();
    ASSERT_TRUE(testsupport::JavaHalf::start());
    testsupport::JavaHalf::reset();
    // The frame and the globals must agree, because expected ad positions such as (0,1920) are in
    // pixels of this size.
    view()->setFrameSize(1080, 1920);
    ResolutionSize = {1080, 1920};
    Device_Resosultion_Height = 1920;
}

void ShellTest::show(engine::Scene* s) {
    if (!scene()) {
        runScene(s);
        return;
    }
    director()->replaceAllScenes(s);
    // The replacement shows only after a frame; without this step a caller would still find the
    // old screen.
    step();
}

void ShellTest::TearDown() {
    EXPECT_TRUE(testsupport::JavaHalf::noPendingException());
    ActivityTest::TearDown();
}

int ShellTest::framesUntilScreen(const std::string& screen, int limit) {
    for (int frames = 0; frames <= limit; ++frames) {
        // Looks before stepping, so a screen that is already running answers 0.
        if (screenName() == screen) return frames;
        step();
    }
    return -1;
}

void ShellTest::expectTapAnswers(const std::function<void()>& open, const std::vector<TapAnswer>& cases) {
    for (const TapAnswer& c : cases) {
        open();
        const std::string screen = screenName();
        // Cleared after open() so that calls and sounds from building the screen never count as
        // the tap's answer.
        clearJavaLog();
        engine::AudioLog::clear();
        tap(c.at.x, c.at.y);
        EXPECT_EQ(javaLog(), c.java) << c.name;
        std::vector<std::string> sounds;
        for (const auto& call : engine::AudioLog::entries())
            if (call.operation == "play") sounds.push_back(call.file);
        EXPECT_EQ(sounds, c.sounds) << c.name;
        // A second is enough for a delayed switch such as the menu's 0.6 s one to show up as a
        // changed screen.
        advance(1);
        EXPECT_EQ(screenName(), screen) << c.name;
    }
}

void ShellTest::standInAllActivities() {
    // Each factory keeps its own copy of n, because it is called long after the loop has ended.
    for (int n = 1; n <= 10; ++n) setActivityFactoryForTests(n, [n] { return StandInActivity::createScene(n); });
}

std::string ShellTest::javaLog() { return testsupport::JavaHalf::log(); }

void ShellTest::clearJavaLog() { testsupport::JavaHalf::clearLog(); }

int ShellTest::javaCalls(const std::string& call) {
    std::istringstream in(javaLog());
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line == call) ++count;
    return count;
}

int ShellTest::playsOf(const std::string& file) {
    int count = 0;
    for (const auto& c : engine::AudioLog::entries())
        if (c.operation == "play" && c.file == file) ++count;
    return count;
}

void ShellTest::setIconAdAnswer(const std::string& answer) {
    testsupport::JavaHalf::setText("com/sdk/velmora/VelmoraBridge", "setIconAnswer", answer);
}

void ShellTest::reportRewards(const std::string& events) {
    // A failed assertion returns from here, and then no frame is run.
    ASSERT_EQ(testsupport::JavaHalf::fireRewards({events}), "");
    step();
}
