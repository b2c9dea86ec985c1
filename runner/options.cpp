/*
 * Turns the words of the command line into an Options through one table, which gives each option
 * the name of its value and a handler. parseOptions looks a word up, takes the next word as the
 * value when the rule names one, and lets the handler check and store it. A handler refuses a
 * value by throwing BadOption, which parseOptions turns into the error text. An option given twice
 * keeps the later value.
 */
#include "runner/options.h"

#include "runner/game_time.h"
#include "runner/numbers.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace runner {
namespace {

// Wider frames would overflow the pixel count of a screenshot.
constexpr int maxFrameSide = 16384;

// A type of its own, so the catch in parseOptions takes the refusals made here and lets other
// exceptions pass.
struct BadOption : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& option, const std::string& what) {
    throw BadOption(option + ": " + what);
}

std::string quoted(const std::string& word) { return "\"" + word + "\""; }

// LO and HI are themselves allowed. They must fit an int, since the result is narrowed on the
// strength of this range check alone.
int wholeNumber(const std::string& option, const std::string& word, long long lo, long long hi) {
    const auto n = parseInteger(word);
    if (!n) fail(option, quoted(word) + " is not a whole number");
    if (*n < lo || *n > hi)
        fail(option, word + " is outside [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    return int(*n);
}

using Handler = std::function<void(Options&, const std::string& option, const std::string& value)>;

struct OptionRule {
    std::string value;  // the value's name in the usage; empty for a flag
    Handler apply;
};

// Built on the first call and shared from then on; the handlers capture nothing and write only to
// the Options they are given.
const std::map<std::string, OptionRule>& optionRules() {
    static const std::map<std::string, OptionRule> table = {
        {"--script", {"FILE", [](Options& o, auto&, auto& v) { o.script = v; }}},
        {"--seconds", {"N", [](Options& o, auto& opt, auto& v) {
             const auto s = parseDecimal(v);
             if (!s) fail(opt, quoted(v) + " is not a number");
             if (*s < 0) fail(opt, v + " is negative");
             o.secondsFrames = framesForSeconds(*s);
             // An empty optional must not get through here: the runner would read it as --seconds
             // not given.
             if (!o.secondsFrames) fail(opt, v + " is too long");
         }}},
        {"--shots", {"DIR", [](Options& o, auto&, auto& v) { o.shots = v; }}},
        {"--trace", {"FILE", [](Options& o, auto&, auto& v) { o.trace = v; }}},
        {"--assets", {"DIR", [](Options& o, auto&, auto& v) { o.assets = v; }}},
        {"--data", {"DIR", [](Options& o, auto&, auto& v) { o.data = v; }}},
        {"--start-mode", {"N", [](Options& o, auto& opt, auto& v) {
             o.startMode = wholeNumber(opt, v, INT32_MIN, INT32_MAX);
         }}},
        {"--banner", {"PX", [](Options& o, auto& opt, auto& v) { o.banner = wholeNumber(opt, v, 0, INT32_MAX); }}},
        {"--icon-ad", {"yes|no", [](Options& o, auto& opt, auto& v) {
             if (v != "yes" && v != "no") fail(opt, quoted(v) + " is not yes or no");
             o.iconAd = v == "yes";
         }}},
        {"--seed", {"N", [](Options& o, auto& opt, auto& v) {
             const auto n = parseInteger(v);
             if (!n) fail(opt, quoted(v) + " is not a whole number");
             // Compared as long long before the narrowing, so 4294967296 is refused instead of
             // wrapping to 0.
             if (*n < 0 || *n > UINT32_MAX) fail(opt, v + " is outside [0, 4294967295]");
             o.seed = std::uint32_t(*n);
         }}},
        {"--frame", {"WxH", [](Options& o, auto& opt, auto& v) {
             // 1080x1920 splits at the first x; 1080x19x20 leaves 19x20, which is no number. The
             // npos test is needed because npos + 1 is 0: a plain 1080 would otherwise be read as
             // both sides.
             const auto x = v.find('x');
             if (x == std::string::npos || !parseInteger(v.substr(0, x)) || !parseInteger(v.substr(x + 1)))
                 fail(opt, quoted(v) + " is not WxH (for example 1080x1920)");
             // Both halves are known to be numbers by now, so only the range can fail: 0x1920 is
             // refused because 0 is outside [1, 16384].
             o.frameWidth = wholeNumber(opt, v.substr(0, x), 1, maxFrameSide);
             o.frameHeight = wholeNumber(opt, v.substr(x + 1), 1, maxFrameSide);
         }}},
        {"--no-java", {"", [](Options& o, auto&, auto&) { o.java = false; }}},
        {"--help", {"", [](Options& o, auto&, auto&) { o.help = true; }}},
    };
    return table;
}

}  // namespace

std::string defaultAssetsDirectory() { return PUPPY_DEFAULT_ASSETS; }

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& word = args[i] == "-h" ? "--help" : args[i];
            const auto rule = optionRules().find(word);
            // The dash decides only the wording. A word left after a flag also ends here, as in
            // --no-java yes.
            if (rule == optionRules().end())
                throw BadOption(word.starts_with("-") ? "unknown option " + quoted(word)
                                                      : "unexpected argument " + quoted(word));
            std::string value;
            if (!rule->second.value.empty()) {
                if (i + 1 == args.size()) fail(word, "missing " + rule->second.value);
                // Taken as it stands, even with a leading dash, so --start-mode -1 works.
                value = args[++i];
                // An empty value would quietly mean "not given" to some options and nonsense to others.
                if (value.empty()) fail(word, rule->second.value + " is empty");
            }
            rule->second.apply(result.options, word, value);
        }
    } catch (const BadOption& e) {
        // Options applied before the bad word stay in the result, so callers must look at error
        // first.
        result.error = e.what();
    }
    return result;
}

// The defaults are repeated by hand from Options and defaultFramesWithoutScript; a change there
// must be made here too.
std::string usage() {
    return R"(usage: puppy [options]
  --script FILE      play the touch script FILE; without it the game just runs
  --seconds N        stop after N seconds of game time (default: when the script ends, else 30)
  --shots DIR        directory for screenshots and dumps (default: out/shots)
  --trace FILE       write one JSON object a line for every event
  --assets DIR       asset directory (default: the repository's assets/)
  --data DIR         writable directory: stored settings and written files (default: a fresh
                     temporary directory; give one to keep settings between runs)
  --start-mode N     the host's start mode answered to the game (default 0)
  --banner PX        the banner height in pixels the ad SDK reports (default 96; 0 for no banner squeeze)
  --icon-ad yes|no   whether the ad SDK reports an icon advertisement ready (default no)
  --seed N           seed of the game's random source (default 1)
  --frame WxH        the device frame in pixels (default 1080x1920)
  --no-java          run without the Java half: every Java lookup fails
  --help             print this and exit
exit codes:
  0  the script ran to its end, --seconds cut it short, or the game ended its own run
  1  an expect failed; a tapnode, dragnode or downnode found no node; or a shot, dump, the trace
     or the stored settings could not be written (the message names the line or the keys lost)
  2  a bad command line or script: nothing was played
)";
}

}  // namespace runner
