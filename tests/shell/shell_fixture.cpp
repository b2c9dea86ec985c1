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
    EngineTest::SetUp();
    ASSERT_TRUE(testsupport::JavaHalf::start());
    testsupport::JavaHalf::reset();
    resetGameGlobals();
    resetActivityFactoriesForTests();
}

void ShellTest::TearDown() {
    resetActivityFactoriesForTests();
    EXPECT_TRUE(testsupport::JavaHalf::noPendingException());
    EngineTest::TearDown();
}

void ShellTest::standInAllActivities() {
    for (int n = 1; n <= 10; ++n) setActivityFactoryForTests(n, [n] { return StandInActivity::createScene(n); });
}

std::string ShellTest::runningScreen() const {
    engine::Layer* layer = screenLayerOf(scene());
    return layer ? layer->typeName() : "";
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
