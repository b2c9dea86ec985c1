// An activity's runner script played by the runner itself with its default options (the Java
// half, a 96 px banner on a 1080 x 1920 frame), shots and trace in a temporary directory.
#pragma once

#include <string>
#include <vector>

struct ScriptPlay {
    int exitCode = -1;
    std::string messages;  // what the runner reported on its error stream
    std::string summary;   // its closing lines ("... N shots written")
    std::string trace;     // the whole trace
    std::vector<std::string> screens;  // the classes of the trace's scene lines, in order
    std::vector<std::string> shots;    // the files written to the shots directory, sorted
};

// Plays runner/scripts/<name> of the source tree.
ScriptPlay playRunnerScript(const std::string& name);
