/*
 * Runs the runner for tests in two ways: inside this process, over a scene the test builds, and as
 * a child process whose output is captured. In the first way, launching wraps a scene builder in a
 * factory, and the SceneApplication it makes calls the builder only at launch. RunnerTest holds
 * one Runner at a time; it stays alive after a run, so tests can still ask it for its frame count.
 * The message and summary streams outlive each Runner and gather text until the test clears them.
 */
#include "tests/runner/runner_fixture.h"

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace runnertest {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing two missing files succeeds.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the file is complete on return. The
// parent directory must exist already.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Keeps the pointer and not a copy of the text, so the name must outlive the screen; the tests
// pass string literals.
TestScreen* TestScreen::create(const char* name) {
    auto* screen = engine::createAutoreleased<TestScreen>();
    screen->name_ = name;
    return screen;
}

void TestScreen::onEnter() {
    Layer::onEnter();
    if (entered) entered(this);
}

// The counter gives each timer its own key, at0, at1 and so on, which keeps several timers on one
// screen apart.
void TestScreen::at(float seconds, std::function<void()> fn) {
    scheduleOnce([fn](float) { fn(); }, "at" + std::to_string(timers_++), seconds);
}

// Each line starts with the Director's frame count at delivery, as in "1 began 0 (205.0, 295.0)"
// for finger 0 in frame 1.
void TestScreen::recordTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    const auto note = [this](const char* phase, engine::Touch* t) {
        char line[96];
        std::snprintf(line, sizeof line, "%llu %s %d (%.1f, %.1f)",
                      static_cast<unsigned long long>(engine::Director::getInstance()->getFrameCount()), phase,
                      t->getId(), t->getLocation().x, t->getLocation().y);
        touches.push_back(line);
    };
    listener->onTouchBegan = [note](engine::Touch* t, engine::Event*) {
        note("began", t);
        // Claiming the touch here is what lets the moved and ended phases reach this listener.
        return true;
    };
    listener->onTouchMoved = [note](engine::Touch* t, engine::Event*) { note("moved", t); };
    listener->onTouchEnded = [note](engine::Touch* t, engine::Event*) { note("ended", t); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

engine::Sprite* TestScreen::add(const char* picture, float x, float y, int z) {
    auto* s = engine::Sprite::create(picture);
    s->setPosition(x, y);
    addChild(s, z);
    return s;
}

engine::Scene* sceneWith(engine::Node* screen) {
    auto* scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}

// The builder runs on every launch, so booting a runner twice gives a fresh scene each time.
bool SceneApplication::applicationDidFinishLaunching() {
    engine::Director::getInstance()->runWithScene(make_());
    return true;
}

void SceneApplication::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void SceneApplication::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }

runner::ApplicationFactory launching(std::function<engine::Scene*()> make) {
    return [make] { return std::make_shared<SceneApplication>(make); };
}

runner::Options RunnerTest::options() const {
    runner::Options o;
    o.shots = shots().string();
    o.data = data().string();
    o.java = false;
    return o;
}

runner::Runner& RunnerTest::makeRunner(runner::Options options, runner::ApplicationFactory app) {
    // Destroys the old Runner first. With the assignment alone the new one would be constructed
    // while the old still lived, and both work on the same Director singleton.
    runner_.reset();
    runner_ = std::make_unique<runner::Runner>(std::move(options), messages_, summary_, std::move(app));
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. A failed
    // preparation is reported and the test goes on.
    EXPECT_TRUE(runner_->prepare()) << messages_.str();
    return *runner_;
}

// Replaces any script named in the options. Unlike makeRunner, it leaves preparing, booting and
// finishing to run().
int RunnerTest::runScript(const std::string& text, runner::Options options, runner::ApplicationFactory app) {
    const fs::path script = dir_ / "script.txt";
    writeFile(script, text);
    options.script = script.string();
    runner_.reset();
    runner_ = std::make_unique<runner::Runner>(std::move(options), messages_, summary_, std::move(app));
    return runner_->run();
}

ProcessResult runPuppy(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    // Output goes to files, so a talkative child cannot stall on a full pipe while this process
    // waits for it.
    ScratchDirectory capture;
    const std::string outPath = (capture / "out").string(), errPath = (capture / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    const std::string program = PUPPY_BINARY_DIR "/runner/puppy";
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into words, which must not change from here until the spawn.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // ENV goes in front of the inherited entries, so a lookup that scans from the start finds its
    // value when a name occurs twice.
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    ProcessResult result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself. The exit code then keeps its initial -1.
    if (spawned != 0) {
        result.err = "cannot start " + program;
        return result;
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is taken up again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal gives -1, which cannot be confused with an exit code.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

}  // namespace runnertest
