// Plays a runner script the way `puppy` does with its default options (the Java half, a 96 px
// banner on a 1080 x 1920 frame), into a temporary directory, and reads back what it left.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct ScriptRun {
    int exitCode = -1;
    std::string messages;  // what the runner reported on standard error
    std::string summary;   // its closing line
    std::vector<std::string> screens;  // the trace's scene lines in order
    std::vector<std::string> trace;    // every trace line
    std::vector<std::string> shots;    // the file names in the shots directory, sorted
    bool traceHas(const std::string& text) const;
    // How many trace lines hold `text`.
    int linesWith(const std::string& text) const;
    // The trace as the runner wrote it (every line with its newline), for a pinned hash.
    std::string traceText() const;
    bool wroteShot(const std::string& file) const;
};

// `script` is a file name under runner/scripts/, or an absolute path.
ScriptRun playScript(const std::string& script);
// The same with the banner height the ad SDK reports (0: no banner squeeze).
ScriptRun playScript(const std::string& script, int bannerPixels);

// What a script test expects of one script: it plays to its end without a message, writes the
// shots its summary names ("20 shots written"), shows the screens in order, and its trace holds
// one given line.
struct ScriptExpectation {
    const char* file;
    const char* shots;
    std::vector<std::string> screens;
    const char* traceLine;
    friend void PrintTo(const ScriptExpectation& s, std::ostream* os) { *os << s.file; }
};

// Plays the script and checks it against the expectation (failures go to the running test).
void expectScriptPlays(const ScriptExpectation& expected);

// Plays the README's tour and checks that it plays to its end and, from
// a between-activities screen, goes through `screen` and on to the next between-activities
// screen.
void expectTourPassesThrough(const std::string& screen);

// A test name from the script's file name ("dressup-lock.txt" gives "dressup_lock").
std::string scriptTestName(const ScriptExpectation& expected);

}  // namespace testsupport
