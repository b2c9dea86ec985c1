// Shared by the runner's tests: a scratch directory per test, an application that launches a
// scene the test builds, and runs of the `puppy` program with its output captured.
#pragma once

#include "engine/application.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "runner/directories.h"
#include "runner/options.h"
#include "runner/runner.h"
#include "tests/runner/demo_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace runnertest {

// The runner's own fresh temporary directory, with paths inside it at hand.
class ScratchDirectory : public runner::TemporaryDirectory {
public:
    std::filesystem::path operator/(const std::string& name) const { return std::filesystem::path(path()) / name; }
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);

// A screen a test builds: a class name of its own, things done on entering and at given times,
// and every touch it hears written down with the frame that delivered it.
class TestScreen : public engine::Layer {
public:
    static TestScreen* create(const char* name);
    const char* typeName() const override { return name_; }
    void onEnter() override;

    // Runs FN once after SECONDS of game time.
    void at(float seconds, std::function<void()> fn);
    // Claims every touch and notes "FRAME PHASE ID (X, Y)" for each phase it hears.
    void recordTouches();
    engine::Sprite* add(const char* picture, float x, float y, int z = 0);

    std::function<void(TestScreen*)> entered;
    std::vector<std::string> touches;

private:
    const char* name_ = "";
    int timers_ = 0;
};

engine::Scene* sceneWith(engine::Node* screen);

// Launches the scene MAKE builds; its background and foreground handlers stop and start the frames.
class SceneApplication : public engine::Application {
public:
    explicit SceneApplication(std::function<engine::Scene*()> make) : make_(std::move(make)) {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::function<engine::Scene*()> make_;
};

runner::ApplicationFactory launching(std::function<engine::Scene*()> make);

// A Runner over a scratch directory: shots in shots/, data in data/, no Java unless asked, and
// the demo screen in place of the game unless a test names its own.
class RunnerTest : public ::testing::Test {
protected:
    runner::Options options() const;
    // Writes TEXT as the script and plays it to the end; the exit code.
    int runScript(const std::string& text, runner::Options options, runner::ApplicationFactory app = demoApplication());
    int runScript(const std::string& text) { return runScript(text, options()); }
    // The runner, prepared (the test asserts it was) but not yet booted.
    runner::Runner& makeRunner(runner::Options options, runner::ApplicationFactory app = demoApplication());

    std::filesystem::path shots() const { return dir_ / "shots"; }
    std::filesystem::path data() const { return dir_ / "data"; }
    std::filesystem::path tracePath() const { return dir_ / "trace.jsonl"; }

    ScratchDirectory dir_;
    std::ostringstream messages_;
    std::ostringstream summary_;
    std::unique_ptr<runner::Runner> runner_;
};

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built `puppy` with ARGS (no shell involved), ENV added to this process's environment.
ProcessResult runPuppy(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

}  // namespace runnertest
