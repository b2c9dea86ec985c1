// The touch script: one command a line, parsed whole before anything is played, so a bad
// line anywhere stops the run before its first frame.
//
// Words are separated by blanks; `#` outside double quotes starts a comment. Any word may be
// written in double quotes, and a word with blanks or `#` in it must be: a picture, a shot or
// dump name, a screen class or a setting key (tapnode "open_the_popup 2.png" 0 10). There are
// no escapes inside quotes. Numbers are decimal; coordinates, offsets and seconds may have a
// fraction, counts, ids and random values are whole.
#pragma once

#include "engine/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

inline constexpr float windowWidth = 768;
inline constexpr float windowHeight = 1024;

enum class CommandKind {
    Wait, Tap, Down, Move, Up, Cancel, Drag, Rub, TapNode, DragNode, DownNode,
    Random, Shot, Dump, ExpectScreen, ExpectSetting, Reward, Background, Foreground,
};

enum class RewardEvent { Loaded, Failed, Earned };

struct SettingValue {
    bool isBool = false;
    int number = 0;  // a bool is 0 or 1
    bool operator==(const SettingValue&) const = default;
};

// One flat record for every kind; each kind uses the fields its comment names. An `include`
// leaves no command of its own: the included file's commands stand in its place.
struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;        // 1-based, in `file`
    std::string file;    // the included file the line is in, relative to the played script's folder; "" for that script
    std::string source;  // the line as written
    int frames = 0;                  // wait
    engine::Vec2 point;              // tap, down, move, up, cancel, rub; drag's start
    engine::Vec2 to;                 // drag's end, dragnode's target
    engine::Vec2 offset;             // tapnode, downnode
    int id = 0;                      // down, move, up, cancel, rub, downnode
    int count = 0;                   // drag, rub, dragnode
    std::optional<int> spanFrames;   // drag, rub, dragnode: S in frames; empty: one move a frame
    std::string name;                // the picture, the shot or dump name, the screen class, the key
    int lo = 0, hi = 0;              // random
    std::vector<int> values;         // random
    SettingValue expected;           // expect setting
    RewardEvent reward = RewardEvent::Loaded;

    // Where the line stands, for messages: "line 3", or "line 3 of walk.txt" in an included file.
    std::string place() const;
};

struct ScriptError {
    int line = 0;      // 0 when the script could not be read at all
    std::string file;  // as Command::file
    std::string message;
    std::string describe() const;  // "line 3: tap: missing Y", "line 3 of walk.txt: tap: missing Y"
};

struct Script {
    std::vector<Command> commands;
    std::optional<ScriptError> error;  // when set, commands is empty
};

// `include FILE` reads FILE relative to `folder` (the including script's folder; the current
// directory when empty) and plays its commands in the include's place; a file that cannot be
// read, or that is already being included further up (a loop), is a bad line of the includer.
Script parseScript(std::string_view text, const std::string& folder = "");
Script loadScript(const std::string& path);

}  // namespace runner
