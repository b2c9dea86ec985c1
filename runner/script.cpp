/*
 * Turns script text into one flat list of commands, or into a single error and no commands. Each
 * line is cut into words; an `include` line sends the reader into the named file, which appends to
 * the same Script, and other lines go to parseLine, which finds the command in a table and lets
 * its parser take arguments from an Args in order. Whatever is wrong with a line is thrown as a
 * BadLine and caught in Reader::read, which adds the line number and file. The first bad line ends
 * the whole read, however deep in includes it stands.
 */
#include "runner/script.h"

#include "runner/game_time.h"
#include "runner/numbers.h"
#include "runner/touch_path.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace runner {
namespace {

namespace fs = std::filesystem;

// Thrown while one line is parsed. It has no position, because the helpers that throw it don't
// know theirs; Reader::read adds that.
struct BadLine {
    std::string message;
};

// A carriage return counts as a blank, so a stray one inside a line never sticks to a word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string inQuotes(const std::string& word) { return "\"" + word + "\""; }

// Quotes are dropped from the words, so `tapnode "a b.png" 0 10 # x` gives tapnode, a b.png, 0 and
// 10. A pair of empty quotes gives an empty word, which is why Args::name tests for one.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
        } else if (line[i] == '#') {
            // The word loop below also stops at `#`, so a comment needs no blank before it: `wait
            // 1#x` reads as wait and 1.
            break;
        } else if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw BadLine{"a quote is not closed"};
            // A quoted part must be the whole word: `"a"b` is refused rather than read as two
            // words. A comment may follow the quote directly.
            if (close + 1 < line.size() && !isBlank(line[close + 1]) && line[close + 1] != '#')
                throw BadLine{"a closing quote is followed by " + inQuotes(std::string(1, line[close + 1]))};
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

    // Changes the prefix of later messages; `expect` uses it once its kind is known.
    void setCommand(std::string command) { command_ = std::move(command); }
    std::size_t left() const { return words_.size() - next_; }

    // Being noreturn, it lets the callers below read `*v` straight after their test without an
    // else.
    [[noreturn]] void fail(const std::string& what) const { throw BadLine{command_ + ": " + what}; }

    // The reference points into words_, which does not change after construction, so it holds
    // while the Args lives. WHAT is the argument's name for the message.
    const std::string& word(const std::string& what) {
        if (next_ == words_.size()) fail("missing " + what);
        return words_[next_++];
    }

    double decimal(const std::string& what) {
        const std::string& w = word(what);
        const auto v = parseDecimal(w);
        if (!v) fail(what + " " + inQuotes(w) + " is not a number");
        return *v;
    }

    // The range is tested on the wide value before it is narrowed, so LO must not be below
    // INT_MIN. TOOLOW finishes the sentence: N of -1 gives "N -1 is negative".
    int integer(const std::string& what, long long lo, const std::string& tooLow) {
        const std::string& w = word(what);
        const auto v = parseInteger(w);
        if (!v) fail(what + " " + inQuotes(w) + " is not a whole number");
        if (*v < lo) fail(what + " " + w + " " + tooLow);
        if (*v > INT_MAX) fail(what + " " + w + " is too large");
        return int(*v);
    }

    int count() { return integer("N", 0, "is negative"); }
    int anyInteger(const std::string& what) { return integer(what, INT_MIN, "is too small"); }

    int id() {
        const std::string& w = word("ID");
        const auto v = parseInteger(w);
        if (!v || *v < 0 || *v > INT_MAX) fail("ID " + inQuotes(w) + " is not a touch id (a whole number from 0)");
        return int(*v);
    }

    // Reads seconds but returns frames, the unit Command keeps for both `wait` and the span of a
    // gesture.
    int seconds() {
        const std::string& w = word("S");
        const auto v = parseDecimal(w);
        if (!v) fail("S " + inQuotes(w) + " is not a number");
        if (*v < 0) fail("S " + w + " is negative");
        const auto frames = framesForSeconds(*v);
        if (!frames) fail("S " + w + " is too long");
        return *frames;
    }

    // A point a finger can touch: inside the window, edges included.
    engine::Vec2 point(const std::string& xName, const std::string& yName, float margin = 0) {
        // The two are read in this order, x first, because each call takes the next word.
        const double x = decimal(xName), y = decimal(yName);
        if (x < margin || x > windowWidth - margin || y < 0 || y > windowHeight)
            fail("(" + words_[next_ - 2] + ", " + words_[next_ - 1] + ") is outside the 768 x 1024 window" +
                 (margin > 0 ? " once it moves one unit either side" : ""));
        return {float(x), float(y)};
    }

    // No window test here: an offset is a distance, not a place, and may be negative.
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
        // The length 2 keeps the zero byte in the set; without it the string would end after the
        // slash and a name holding a zero byte would pass.
        if (w == "." || w == ".." || w.find_first_of(std::string("/\0", 2)) != std::string::npos)
            fail(what + " " + inQuotes(w) + " is not a plain file name");
        return w;
    }

    // Runs after a command's parser, so the parsers need not look for leftovers: `tap 1 2 3` fails
    // here on "3".
    void end() const {
        if (left() > 0) fail("extra argument " + inQuotes(words_[next_]));
    }

private:
    std::string command_;
    std::vector<std::string> words_;
    // Index of the first word not yet taken. It stops at words_.size(), since word() fails there,
    // so left() cannot wrap below zero.
    std::size_t next_ = 0;
};

using Parser = std::function<void(Args&, Command&)>;

// Every move of one frame is queued before that frame runs; beyond this many a line would only
// fill the memory, as no finger moves a thousand times in a sixtieth of a second.
constexpr std::int64_t maxMovesPerFrame = 1000;

// Needs count and spanFrames already set. 5000 moves over 2 frames put 2500 in one frame and are
// refused; with no span there is one move a frame, so any count passes.
void checkMovesPerFrame(Args& a, const Command& c) {
    const std::int64_t busiest = movesInBusiestFrame(c.count, c.spanFrames);
    if (busiest > maxMovesPerFrame)
        a.fail(std::to_string(c.count) + " moves over " + std::to_string(c.spanFrames.value_or(c.count)) +
               " frames put " + std::to_string(busiest) + " in one frame (at most " +
               std::to_string(maxMovesPerFrame) + ")");
}

// Shared by down, move, up and cancel. Without an ID the command keeps touch 0, the id that taps
// also use.
void singleTouch(Args& a, Command& c) {
    c.point = a.point("X", "Y");
    if (a.left() > 0) c.id = a.id();
}

// Replaces the kind parseLine took from the table. The prefix is widened before further arguments
// are read, so a missing one is reported under "expect screen" or "expect setting".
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
            // Kept apart from a plain number: `true` is {true, 1} and `1` is {false, 1}, which
            // compare unequal.
            c.expected = {true, value == "true"};
        } else {
            const auto n = parseInteger(value);
            if (!n || *n < INT_MIN || *n > INT_MAX) a.fail("VALUE " + inQuotes(value) + " is not an int or true/false");
            c.expected = {false, int(*n)};
        }
    } else {
        a.fail("unknown kind " + inQuotes(kind) + " (screen or setting)");
    }
}

// Built once, on the first call. Each entry pairs the kind that parseLine stores with the parser
// that fills the other fields; the parsers take words in the order the script writes them.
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
             // Comes after the optional S, since the same count can be fine over many frames and
             // too dense over few.
             checkMovesPerFrame(a, c);
         }}},
        {"rub", {K::Rub, [](Args& a, Command& c) {
             c.point = a.point("X", "Y", 1);
             c.count = a.count();
             if (a.left() > 0) c.spanFrames = a.seconds();
             // The id follows S, so it can be given only together with S: in `rub 100 200 10 3`
             // the 3 is seconds.
             if (a.left() > 0) c.id = a.id();
             checkMovesPerFrame(a, c);
         }}},
        {"tapnode", {K::TapNode, [](Args& a, Command& c) {
             c.name = a.name("PICTURE");
             // Any word after the picture starts an offset, so a single one fails with "missing
             // DY".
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
             // `downnode a.png 5` is touch 5 with no offset, `downnode a.png 5 6` is offset (5, 6)
             // with touch 0, and a third number after those is the id.
             if (a.left() > 0) c.id = a.id();
         }}},
        {"random", {K::Random, [](Args& a, Command& c) {
             c.lo = a.anyInteger("LO");
             c.hi = a.anyInteger("HI");
             // Equal bounds are allowed and leave one possible value.
             if (c.lo > c.hi) a.fail("LO " + std::to_string(c.lo) + " is greater than HI " + std::to_string(c.hi));
             // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + std::string.
             std::string range = "[";
             range += std::to_string(c.lo) + ", " + std::to_string(c.hi) + "]";
             // The body runs before the test, so a line with no values fails with "missing V"
             // instead of giving an empty list.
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
             else a.fail(inQuotes(w) + " is not loaded, failed or earned");
         }}},
        {"background", {K::Background, [](Args&, Command&) {}}},
        {"foreground", {K::Foreground, [](Args&, Command&) {}}},
    };
    return table;
}

// The file an `include` line names.
std::string includedFile(std::vector<std::string> words) {
    // Drops the word `include` itself, so the caller must pass a line that has at least that word.
    words.erase(words.begin());
    Args args("include", std::move(words));
    std::string file = args.name("FILE");
    args.end();
    return file;
}

// Gives nothing for a line that is blank or only a comment. Command::file is left empty here;
// Reader::read fills it in.
std::optional<Command> parseLine(std::vector<std::string> words, std::string_view line, int number) {
    if (words.empty()) return std::nullopt;
    const auto parser = parsers().find(words[0]);
    if (parser == parsers().end()) throw BadLine{"unknown command " + inQuotes(words[0])};
    Command c;
    // Set before the parser runs, because `expect` overwrites it with the kind it finds.
    c.kind = parser->second.first;
    c.line = number;
    c.source = std::string(line);
    // Copied before the erase, which shifts the arguments into its place.
    const std::string name = words[0];
    words.erase(words.begin());
    Args args(name, std::move(words));
    parser->second.second(args, c);
    args.end();
    return c;
}

std::string placeOf(int line, const std::string& file) {
    return "line " + std::to_string(line) + (file.empty() ? "" : " of " + file);
}

// Why the file cannot be read, or nothing when `text` holds it. A folder opens as a stream that
// reads empty, so it is refused by name rather than played as an empty script.
std::optional<std::string> readFile(const fs::path& path, std::string& text) {
    std::error_code ec;
    // With the error code a path that cannot be examined counts as no folder and goes on to the
    // open below, which gives the reason.
    if (fs::is_directory(path, ec)) return std::string("it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string(std::strerror(errno));
    std::ostringstream read;
    // An empty file sets the fail bit on `read`, not on `in`, so it still loads as empty text.
    read << in.rdbuf();
    if (in.bad()) return std::string("read error");
    text = read.str();
    return std::nullopt;
}

// The reader of one run: the files being included from the played script down to the one read
// now, so that a file which includes itself, at any depth, is caught before it recurses.
class Reader {
public:
    // OUT is shared by all nested reads, so included commands land in play order. It must outlive
    // the Reader.
    explicit Reader(Script& out) : out_(out) {}

    // Reads `text` of the file shown as `shown` (its commands' `file`) from `folder`; false
    // once an error is set.
    bool read(std::string_view text, const fs::path& folder, const std::string& shown) {
        int number = 0;
        // A last line without a newline ends at size(), which makes start size() + 1 and stops the
        // loop. Text that ends in a newline gives one more empty line, which yields no command.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            std::string_view line = text.substr(start, end - start);
            start = end + 1;
            ++number;
            // Keeps the carriage return of a CRLF file out of Command::source.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            try {
                std::vector<std::string> words = splitWords(line);
                if (!words.empty() && words[0] == "include") {
                    // A bad line inside the included file has already set the error with its own
                    // place, so false is only passed up. A BadLine thrown by include() itself is
                    // caught below and reported at this line.
                    if (!include(includedFile(std::move(words)), folder, shown)) return false;
                } else if (auto c = parseLine(std::move(words), line, number)) {
                    c->file = shown;
                    out_.commands.push_back(std::move(*c));
                }
            } catch (const BadLine& bad) {
                // Also drops the commands of earlier lines and of the including files, which keeps
                // the rule that a Script with an error has no commands.
                out_.commands.clear();
                out_.error = ScriptError{number, shown, bad.message};
                return false;
            }
        }
        return true;
    }

    // Marks the played script itself as open. It must come before read(), or a file that includes
    // the script back would be caught one level late.
    void enter(const fs::path& file) { open_.push_back(identity(file)); }

private:
    // Resolves links and dots so that two spellings of one file, such as `a.txt` and `./a.txt`,
    // compare equal. If that fails, the path is only tidied as text.
    static fs::path identity(const fs::path& file) {
        std::error_code ec;
        const fs::path canonical = fs::weakly_canonical(file, ec);
        return ec ? file.lexically_normal() : canonical;
    }

    // The file is opened relative to the includer's folder, while the name for messages is built
    // relative to the played script's.
    bool include(const std::string& name, const fs::path& folder, const std::string& shown) {
        const fs::path path = folder / name;
        const fs::path id = identity(path);
        // With `sub/a.txt` as the includer, `../b.txt` becomes `sub/../b.txt` and is shown as
        // `b.txt`.
        const std::string shownName = (fs::path(shown).parent_path() / name).lexically_normal().string();
        // Only files still being read are compared, so including one file twice in a row is
        // allowed.
        for (const fs::path& open : open_)
            if (open == id) throw BadLine{"include: " + inQuotes(name) + " is already being included (an include loop)"};
        std::string text;
        if (auto why = readFile(path, text)) throw BadLine{"include: cannot read " + inQuotes(name) + ": " + *why};
        // Stays on the list just while the file is read. read() turns a BadLine into false rather
        // than letting it out, so a bad line inside still reaches the pop.
        open_.push_back(id);
        const bool ok = read(text, path.parent_path(), shownName);
        open_.pop_back();
        return ok;
    }

    Script& out_;
    // Identities, not paths as written, outermost first.
    std::vector<fs::path> open_;
};

}  // namespace

std::string Command::place() const { return placeOf(line, file); }

// Lines count from 1, so 0 marks an error with no line to name, and the message stands alone.
std::string ScriptError::describe() const { return line > 0 ? placeOf(line, file) + ": " + message : message; }

// Nothing is entered as open, since bare text has no file for an include to loop back to.
Script parseScript(std::string_view text, const std::string& folder) {
    Script script;
    Reader(script).read(text, folder, "");
    return script;
}

Script loadScript(const std::string& path) {
    std::string text;
    if (auto why = readFile(path, text)) return Script{{}, ScriptError{0, "", "cannot read the script " + path + ": " + *why}};
    Script script;
    Reader reader(script);
    reader.enter(path);
    reader.read(text, fs::path(path).parent_path(), "");
    return script;
}

}  // namespace runner
