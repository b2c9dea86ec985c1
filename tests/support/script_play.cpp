/*
 * Plays a runner script in-process with its trace and screenshots sent to a temporary directory,
 * then reads both back into a ScriptRun. The expect functions play a script this way and compare
 * the outcome with what a test row states. Screens are taken from the trace in order of
 * appearance, so their sequence can be checked as well as their presence.
 */
#include "tests/support/script_play.h"

#include "runner/directories.h"
#include "runner/options.h"
#include "runner/runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testsupport {

bool ScriptRun::traceHas(const std::string& text) const {
    for (const std::string& line : trace)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

int ScriptRun::linesWith(const std::string& text) const {
    return static_cast<int>(
        std::count_if(trace.begin(), trace.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

std::string ScriptRun::traceText() const {
    std::string text;
    for (const std::string& line : trace) text += line + "\n";
    return text;
}

bool ScriptRun::wroteShot(const std::string& file) const {
    return std::find(shots.begin(), shots.end(), file) != shots.end();
}

// Takes the banner height from the runner's own default options, so a change there carries over to
// these tests.
ScriptRun playScript(const std::string& script) { return playScript(script, runner::Options{}.banner); }

ScriptRun playScript(const std::string& script, int bannerPixels) {
    ScriptRun result;
    runner::TemporaryDirectory dir;
    // Without a directory nothing is played: the exit code keeps its initial value and messages
    // tells why.
    if (dir.path().empty()) {
        result.messages = dir.error();
        return result;
    }
    runner::Options options;
    options.script = fs::path(script).is_absolute() ? script : std::string(PUPPY_SOURCE_DIR "/runner/scripts/") + script;
    options.banner = bannerPixels;
    options.shots = (fs::path(dir.path()) / "shots").string();
    options.trace = (fs::path(dir.path()) / "trace.jsonl").string();
    std::ostringstream messages, summary;
    {
        // The inner block destroys the runner before its trace is opened, so nothing it writes or
        // flushes on destruction is missed.
        runner::Runner run(options, messages, summary);
        result.exitCode = run.run();
    }
    result.messages = messages.str();
    result.summary = summary.str();
    std::ifstream trace(options.trace);
    const std::string scene = R"("kind":"scene","class":")";
    for (std::string line; std::getline(trace, line);) {
        result.trace.push_back(line);
        const auto at = line.find(scene);
        if (at == std::string::npos) continue;
        const auto from = at + scene.size();
        // Takes the text up to the next quote: a line holding "kind":"scene","class":"menu" adds
        // menu. The match depends on this exact key order and on there being no spaces.
        result.screens.push_back(line.substr(from, line.find('"', from) - from));
    }
    // With an error code, a shots directory that was never created gives an empty list instead of
    // an exception.
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(options.shots, missing))
        result.shots.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so sorting makes the list comparable between runs.
    std::sort(result.shots.begin(), result.shots.end());
    return result;
}

void expectScriptPlays(const ScriptExpectation& s) {
    const ScriptRun run = playScript(s.file);
    // Ends this function on a failed run, so the checks below do not add failures that merely
    // follow from it.
    ASSERT_EQ(run.exitCode, runner::exitPlayed) << run.messages;
    EXPECT_EQ(run.messages, "");
    EXPECT_NE(run.summary.find(s.shots), std::string::npos) << run.summary;
    EXPECT_EQ(run.screens, s.screens);
    EXPECT_TRUE(run.traceHas(s.traceLine)) << s.traceLine;
}

void expectTourPassesThrough(const std::string& screen) {
    const ScriptRun tour = playScript("tour.txt");
    ASSERT_EQ(tour.exitCode, runner::exitPlayed) << tour.messages;
    EXPECT_EQ(tour.messages, "");
    const std::vector<std::string> into{"loading_screen_complete", screen, "loading_screen_complete"};
    // The three names must stand next to each other: the screen with any other screen between it
    // and a loading screen does not match.
    EXPECT_NE(std::search(tour.screens.begin(), tour.screens.end(), into.begin(), into.end()), tour.screens.end())
        << "the tour does not pass through " << screen;
}

std::string scriptTestName(const ScriptExpectation& s) {
    std::string name = s.file;
    // Test names may hold only letters, digits and underscores, so "wash-hands.txt" becomes
    // "wash_hands". A name without a dot is kept whole.
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

}  // namespace testsupport
