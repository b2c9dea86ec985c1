#include "runner/script.h"

#include "runner/game_time.h"
#include "runner/numbers.h"
#include "runner/touch_path.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace runner {
namespace {

struct BadLine {
    std::string message;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string quoted(const std::string& word) { return "\"" + word + "\""; }

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
        } else if (line[i] == '#') {
            break;
        } else if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw BadLine{"a quote is not closed"};
            if (close + 1 < line.size() && !isBlank(line[close + 1]) && line[close + 1] != '#')
                throw BadLine{"a closing quote is followed by " + quoted(std::string(1, line[close + 1]))};
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#' && line[i] != '"') ++i;
            if (i < line.size() && line[i] == '"') throw BadLine{"a quote starts inside a word"};
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The words after the command's name, taken in order; every failure names the command.
class Args {
public:
    Args(std::string command, std::vector<std::string> words) : command_(std::move(command)), words_(std::move(words)) {}

    void setCommand(std::string command) { command_ = std::move(command); }
    std::size_t left() const { return words_.size() - next_; }

    [[noreturn]] void fail(const std::string& what) const { throw BadLine{command_ + ": " + what}; }

    const std::string& word(const std::string& what) {
        if (next_ == words_.size()) fail("missing " + what);
        return words_[next_++];
    }

    double decimal(const std::string& what) {
        const std::string& w = word(what);
        const auto v = parseDecimal(w);
        if (!v) fail(what + " " + quoted(w) + " is not a number");
        return *v;
    }

    int integer(const std::string& what, long long lo, const std::string& tooLow) {
        const std::string& w = word(what);
        const auto v = parseInteger(w);
        if (!v) fail(what + " " + quoted(w) + " is not a whole number");
        if (*v < lo) fail(what + " " + w + " " + tooLow);
        if (*v > INT_MAX) fail(what + " " + w + " is too large");
        return int(*v);
    }

    int count() { return integer("N", 0, "is negative"); }
    int anyInteger(const std::string& what) { return integer(what, INT_MIN, "is too small"); }

    int id() {
        const std::string& w = word("ID");
        const auto v = parseInteger(w);
        if (!v || *v < 0 || *v > INT_MAX) fail("ID " + quoted(w) + " is not a touch id (a whole number from 0)");
        return int(*v);
    }

    int seconds() {
        const std::string& w = word("S");
        const auto v = parseDecimal(w);
        if (!v) fail("S " + quoted(w) + " is not a number");
        if (*v < 0) fail("S " + w + " is negative");
        const auto frames = framesForSeconds(*v);
        if (!frames) fail("S " + w + " is too long");
        return *frames;
    }

    // A point a finger can touch: inside the window, edges included.
    engine::Vec2 point(const std::string& xName, const std::string& yName, float margin = 0) {
        const double x = decimal(xName), y = decimal(yName);
        if (x < margin || x > windowWidth - margin || y < 0 || y > windowHeight)
            fail("(" + words_[next_ - 2] + ", " + words_[next_ - 1] + ") is outside the 768 x 1024 window" +
                 (margin > 0 ? " once it moves one unit either side" : ""));
        return {float(x), float(y)};
    }

    engine::Vec2 offset() {
        const double dx = decimal("DX"), dy = decimal("DY");
        return {float(dx), float(dy)};
    }

    std::string name(const std::string& what) {
        const std::string& w = word(what);
        if (w.empty()) fail(what + " is empty");
        return w;
    }

    // Written as NAME.png or NAME.txt straight into the shots directory.
    std::string fileName(const std::string& what) {
        const std::string w = name(what);
        if (w == "." || w == ".." || w.find_first_of(std::string("/\0", 2)) != std::string::npos)
            fail(what + " " + quoted(w) + " is not a plain file name");
        return w;
    }

    void end() const {
        if (left() > 0) fail("extra argument " + quoted(words_[next_]));
    }

private:
    std::string command_;
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

using Parser = std::function<void(Args&, Command&)>;

// Every move of one frame is queued before that frame runs; beyond this many a line would only
// fill the memory, as no finger moves a thousand times in a sixtieth of a second.
constexpr std::int64_t maxMovesPerFrame = 1000;

void checkMovesPerFrame(Args& a, const Command& c) {
    const std::int64_t busiest = movesInBusiestFrame(c.count, c.spanFrames);
    if (busiest > maxMovesPerFrame)
        a.fail(std::to_string(c.count) + " moves over " + std::to_string(c.spanFrames.value_or(c.count)) +
               " frames put " + std::to_string(busiest) + " in one frame (at most " +
               std::to_string(maxMovesPerFrame) + ")");
}

void singleTouch(Args& a, Command& c) {
    c.point = a.point("X", "Y");
    if (a.left() > 0) c.id = a.id();
}

void expect(Args& a, Command& c) {
    const std::string kind = a.word("KIND (screen or setting)");
    if (kind == "screen" || kind == "setting") a.setCommand("expect " + kind);
    if (kind == "screen") {
        c.kind = CommandKind::ExpectScreen;
        c.name = a.name("CLASS");
    } else if (kind == "setting") {
        c.kind = CommandKind::ExpectSetting;
        c.name = a.name("KEY");
        const std::string& value = a.word("VALUE");
        if (value == "true" || value == "false") {
            c.expected = {true, value == "true"};
        } else {
            const auto n = parseInteger(value);
            if (!n || *n < INT_MIN || *n > INT_MAX) a.fail("VALUE " + quoted(value) + " is not an int or true/false");
            c.expected = {false, int(*n)};
        }
    } else {
        a.fail("unknown kind " + quoted(kind) + " (screen or setting)");
    }
}

const std::map<std::string, std::pair<CommandKind, Parser>>& parsers() {
    using K = CommandKind;
    static const std::map<std::string, std::pair<CommandKind, Parser>> table = {
        {"wait", {K::Wait, [](Args& a, Command& c) { c.frames = a.seconds(); }}},
        {"tap", {K::Tap, [](Args& a, Command& c) { c.point = a.point("X", "Y"); }}},
        {"down", {K::Down, singleTouch}},
        {"move", {K::Move, singleTouch}},
        {"up", {K::Up, singleTouch}},
        {"cancel", {K::Cancel, singleTouch}},
        {"drag", {K::Drag, [](Args& a, Command& c) {
             c.point = a.point("X1", "Y1");
             c.to = a.point("X2", "Y2");
             c.count = a.count();
             if (a.left() > 0) c.spanFrames = a.seconds();
             checkMovesPerFrame(a, c);
         }}},
        {"rub", {K::Rub, [](Args& a, Command& c) {
             c.point = a.point("X", "Y", 1);
             c.count = a.count();
             if (a.left() > 0) c.spanFrames = a.seconds();
             if (a.left() > 0) c.id = a.id();
             checkMovesPerFrame(a, c);
         }}},
        {"tapnode", {K::TapNode, [](Args& a, Command& c) {
             c.name = a.name("PICTURE");
             if (a.left() > 0) c.offset = a.offset();
         }}},
        {"dragnode", {K::DragNode, [](Args& a, Command& c) {
             c.name = a.name("PICTURE");
             c.to = a.point("X", "Y");
             c.count = a.count();
             if (a.left() > 0) c.spanFrames = a.seconds();
             checkMovesPerFrame(a, c);
         }}},
        {"downnode", {K::DownNode, [](Args& a, Command& c) {
             c.name = a.name("PICTURE");
             // One word after the picture can only be the id: DX and DY go together.
             if (a.left() >= 2) c.offset = a.offset();
             if (a.left() > 0) c.id = a.id();
         }}},
        {"random", {K::Random, [](Args& a, Command& c) {
             c.lo = a.anyInteger("LO");
             c.hi = a.anyInteger("HI");
             if (c.lo > c.hi) a.fail("LO " + std::to_string(c.lo) + " is greater than HI " + std::to_string(c.hi));
             // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + std::string.
             std::string range = "[";
             range += std::to_string(c.lo) + ", " + std::to_string(c.hi) + "]";
             do {
                 const int v = a.anyInteger("V");
                 if (v < c.lo || v > c.hi) a.fail("V " + std::to_string(v) + " is outside " + range);
                 c.values.push_back(v);
             } while (a.left() > 0);
         }}},
        {"shot", {K::Shot, [](Args& a, Command& c) { c.name = a.fileName("NAME"); }}},
        {"dump", {K::Dump, [](Args& a, Command& c) { c.name = a.fileName("NAME"); }}},
        {"expect", {K::ExpectScreen, expect}},  // the kind word after it decides
        {"reward", {K::Reward, [](Args& a, Command& c) {
             const std::string& w = a.word("EVENT (loaded, failed or earned)");
             if (w == "loaded") c.reward = RewardEvent::Loaded;
             else if (w == "failed") c.reward = RewardEvent::Failed;
             else if (w == "earned") c.reward = RewardEvent::Earned;
             else a.fail(quoted(w) + " is not loaded, failed or earned");
         }}},
        {"background", {K::Background, [](Args&, Command&) {}}},
        {"foreground", {K::Foreground, [](Args&, Command&) {}}},
    };
    return table;
}

std::optional<Command> parseLine(std::string_view line, int number) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty()) return std::nullopt;
    const auto parser = parsers().find(words[0]);
    if (parser == parsers().end()) throw BadLine{"unknown command " + quoted(words[0])};
    Command c;
    c.kind = parser->second.first;
    c.line = number;
    c.source = std::string(line);
    const std::string name = words[0];
    words.erase(words.begin());
    Args args(name, std::move(words));
    parser->second.second(args, c);
    args.end();
    return c;
}

}  // namespace

std::string ScriptError::describe() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

Script parseScript(std::string_view text) {
    Script script;
    int number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        try {
            if (auto c = parseLine(line, number)) script.commands.push_back(std::move(*c));
        } catch (const BadLine& bad) {
            script.commands.clear();
            script.error = ScriptError{number, bad.message};
            break;
        }
    }
    return script;
}

Script loadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Script{{}, ScriptError{0, "cannot read the script " + path + ": " + std::strerror(errno)}};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Script{{}, ScriptError{0, "cannot read the script " + path}};
    return parseScript(text.str());
}

}  // namespace runner
