// Plays a runner script the way `puppy` does with its default options (the Java half, a 96 px
// banner on a 1080 x 1920 frame), into a temporary directory, and reads back what it left.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ScriptRun {
    int exitCode = -1;
    std::string messages;  // what the runner reported on standard error
    std::string summary;   // its closing line
    std::vector<std::string> screens;  // the trace's scene lines in order
    std::vector<std::string> trace;    // every trace line
    bool traceHas(const std::string& text) const;
};

// `script` is a file name under runner/scripts/, or an absolute path.
ScriptRun playScript(const std::string& script);
// The same with the banner height the ad SDK reports (0: no banner squeeze).
ScriptRun playScript(const std::string& script, int bannerPixels);

}  // namespace testsupport
