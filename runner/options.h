// The runner's command line: every option with its default, and the exit codes it promises.
#pragma once

#include "runner/game_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runner {

inline constexpr int exitPlayed = 0;    // the script ran out, --seconds cut it short, or the game ended
// An expect failed, a node command found no node, or a shot, dump, the trace or the stored
// settings could not be written.
inline constexpr int exitFailed = 1;
inline constexpr int exitBadInput = 2;  // a bad command line or script: nothing was played

std::string defaultAssetsDirectory();  // the repository's assets/

struct Options {
    std::string script;              // empty: no script, the game just runs
    std::optional<int> secondsFrames;  // --seconds in whole frames; empty: until the script ends, else 30 s
    std::string shots = "out/shots";
    std::string trace;               // empty: no trace
    std::string assets = defaultAssetsDirectory();
    std::string data;                // empty: a fresh temporary directory
    int startMode = 0;
    int banner = 96;
    bool iconAd = false;
    std::uint32_t seed = 1;
    int frameWidth = 1080;
    int frameHeight = 1920;
    bool java = true;
    bool help = false;
};

inline constexpr int defaultFramesWithoutScript = 30 * framesPerSecond;

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good; names the option otherwise
};

// args are the words after the program's name.
ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace runner
