/*
 * Pins the command line: the defaults, the field each option sets, the error for each kind of
 * mistake and the usage text. parseOptions takes the arguments without a program name and returns
 * options together with an error, which is empty on success. The accepted and rejected command
 * lines are tables run through one loop each, so a new option or mistake takes one more row.
 */
#include "runner/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using runner::Options;
using runner::parseOptions;

TEST(Options, DefaultsAreTheDocumentedOnes) {
    const auto parsed = parseOptions({});
    ASSERT_EQ(parsed.error, "");
    const Options& o = parsed.options;
    EXPECT_EQ(o.script, "");
    // Empty, not zero: the next test has "--seconds 0" set it to 0, so a caller can tell "not
    // given" from "no time at all".
    EXPECT_FALSE(o.secondsFrames);
    // At 60 frames to the second this is 30 seconds.
    EXPECT_EQ(runner::defaultFramesWithoutScript, 1800);
    EXPECT_EQ(o.shots, "out/shots");
    EXPECT_EQ(o.trace, "");
    // The end alone is compared, so the directory in front of it may differ between machines.
    EXPECT_TRUE(o.assets.ends_with("/assets")) << o.assets;
    EXPECT_EQ(o.data, "");
    EXPECT_EQ(o.startMode, 0);
    EXPECT_EQ(o.banner, 96);
    EXPECT_FALSE(o.iconAd);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.frameWidth, 1080);
    EXPECT_EQ(o.frameHeight, 1920);
    EXPECT_TRUE(o.java);
    EXPECT_FALSE(o.help);
}

TEST(Options, EveryOptionSetsItsField) {
    struct Case {
        std::vector<std::string> args;
        // A check on the parsed options instead of an expected value, since the fields differ in
        // type and some rows look at two of them.
        std::function<bool(const Options&)> holds;
    };
    // Seconds are stored as frames, so 2.5 becomes 150. When an option is repeated the last one
    // wins, as the row with "yes" and then "no" shows. 4294967295 is the largest 32-bit seed and
    // must not wrap or be refused.
    const Case cases[] = {
        {{"--script", "a b.txt"}, [](auto& o) { return o.script == "a b.txt"; }},
        {{"--seconds", "2.5"}, [](auto& o) { return o.secondsFrames == 150; }},
        {{"--seconds", "0"}, [](auto& o) { return o.secondsFrames == 0; }},
        {{"--seconds", "0.1"}, [](auto& o) { return o.secondsFrames == 6; }},
        {{"--shots", "s"}, [](auto& o) { return o.shots == "s"; }},
        {{"--trace", "t.jsonl"}, [](auto& o) { return o.trace == "t.jsonl"; }},
        {{"--assets", "/a"}, [](auto& o) { return o.assets == "/a"; }},
        {{"--data", "d"}, [](auto& o) { return o.data == "d"; }},
        {{"--start-mode", "-3"}, [](auto& o) { return o.startMode == -3; }},
        {{"--banner", "0"}, [](auto& o) { return o.banner == 0; }},
        {{"--icon-ad", "yes"}, [](auto& o) { return o.iconAd; }},
        {{"--icon-ad", "yes", "--icon-ad", "no"}, [](auto& o) { return !o.iconAd; }},
        {{"--seed", "4294967295"}, [](auto& o) { return o.seed == 4294967295u; }},
        {{"--frame", "768x1024"}, [](auto& o) { return o.frameWidth == 768 && o.frameHeight == 1024; }},
        {{"--no-java"}, [](auto& o) { return !o.java; }},
        {{"--help"}, [](auto& o) { return o.help; }},
        {{"-h"}, [](auto& o) { return o.help; }},
        // A value is taken as written even when it looks like an option.
        {{"--script", "--seed"}, [](auto& o) { return o.script == "--seed" && o.seed == 1; }},
    };
    for (const auto& c : cases) {
        const auto parsed = parseOptions(c.args);
        EXPECT_EQ(parsed.error, "") << c.args[0];
        // The flags stand alone in their rows, so the second argument is printed when there is
        // one.
        EXPECT_TRUE(c.holds(parsed.options)) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    }
}

TEST(Options, BadCommandLinesNameTheOptionAndWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // The beginning of the message. Some rows stop before the upper limit or the rest of the
        // sentence, which leaves that part free to change.
        std::string error;
    };
    // Text that is no number, a number out of range and an empty value each get their own message.
    // The seed is tried one step past both ends, -1 and 4294967296. "--no-java" takes no value, so
    // the "yes" after it is read as an argument of its own. In the row with "--seed 1" the good
    // option first does not hide the missing value after it.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"script.txt"}, "unexpected argument \"script.txt\""},
        {{"--script"}, "--script: missing FILE"},
        {{"--seed", "1", "--shots"}, "--shots: missing DIR"},
        {{"--seconds", "ten"}, "--seconds: \"ten\" is not a number"},
        {{"--seconds", "-1"}, "--seconds: -1 is negative"},
        {{"--seconds", "1e12"}, "--seconds: 1e12 is too long"},
        {{"--seconds", "nan"}, "--seconds: \"nan\" is not a number"},
        {{"--start-mode", "1.5"}, "--start-mode: \"1.5\" is not a whole number"},
        {{"--start-mode", "99999999999"}, "--start-mode: 99999999999 is outside"},
        {{"--banner", "-1"}, "--banner: -1 is outside [0, "},
        {{"--banner", "96px"}, "--banner: \"96px\" is not a whole number"},
        {{"--icon-ad", "true"}, "--icon-ad: \"true\" is not yes or no"},
        {{"--seed", "-1"}, "--seed: -1 is outside [0, 4294967295]"},
        {{"--seed", "4294967296"}, "--seed: 4294967296 is outside [0, 4294967295]"},
        {{"--frame", "1080"}, "--frame: \"1080\" is not WxH"},
        {{"--frame", "1080x"}, "--frame: \"1080x\" is not WxH"},
        {{"--frame", "1080X1920"}, "--frame: \"1080X1920\" is not WxH"},
        {{"--frame", "0x1920"}, "--frame: 0 is outside [1, 16384]"},
        {{"--frame", "1080x99999"}, "--frame: 99999 is outside [1, 16384]"},
        {{"--no-java", "yes"}, "unexpected argument \"yes\""},
        {{"--script", ""}, "--script: FILE is empty"},
        {{"--data", ""}, "--data: DIR is empty"},
        {{"--trace", ""}, "--trace: FILE is empty"},
        {{"--shots", ""}, "--shots: DIR is empty"},
        {{"--assets", ""}, "--assets: DIR is empty"},
        {{"--seconds", ""}, "--seconds: N is empty"},
        {{"--frame", ""}, "--frame: WxH is empty"},
    };
    for (const auto& c : cases) {
        // Only the error is looked at; what the options hold after a failure is not pinned.
        const auto error = parseOptions(c.args).error;
        EXPECT_TRUE(error.starts_with(c.error)) << "args " << c.args[0] << "...: got \"" << error << "\"";
    }
}

TEST(Options, UsageNamesEveryOption) {
    const std::string text = runner::usage();
    // Options are searched for with their value names, the same FILE, DIR, N and WxH that the
    // error messages use, so renaming one in the usage text fails here.
    for (const char* option : {"--script FILE", "--seconds N", "--shots DIR", "--trace FILE", "--assets DIR",
                               "--data DIR", "--start-mode N", "--banner PX", "--icon-ad yes|no", "--seed N",
                               "--frame WxH", "--no-java", "--help"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
    // Fragments of the failure causes the usage text has to list; the wording around them is free.
    for (const char* cause : {"an expect failed", "found no node", "a shot, dump, the trace", "stored settings"})
        EXPECT_NE(text.find(cause), std::string::npos) << cause;
}

}  // namespace
