#include "tests/support/script_play.h"

#include "runner/directories.h"
#include "runner/options.h"
#include "runner/runner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

ScriptPlay playRunnerScript(const std::string& name) {
    ScriptPlay play;
    runner::TemporaryDirectory dir;
    if (dir.path().empty()) {
        play.messages = dir.error();
        return play;
    }
    runner::Options options;
    options.script = std::string(PUPPY_SOURCE_DIR "/runner/scripts/") + name;
    options.shots = (fs::path(dir.path()) / "shots").string();
    options.trace = (fs::path(dir.path()) / "trace.jsonl").string();
    std::ostringstream messages, summary;
    {
        runner::Runner run(options, messages, summary);
        play.exitCode = run.run();
    }
    play.messages = messages.str();
    play.summary = summary.str();
    std::ifstream whole(options.trace);
    play.trace.assign(std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>());
    std::istringstream lines(play.trace);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find(R"("kind":"scene","class":")");
        if (at == std::string::npos) continue;
        const auto from = at + 24;
        play.screens.push_back(line.substr(from, line.find('"', from) - from));
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(options.shots, ec)) play.shots.push_back(entry.path().filename().string());
    std::sort(play.shots.begin(), play.shots.end());
    return play;
}
