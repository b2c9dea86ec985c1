/*
 * Pins down the runner's script language. Good lines go through a helper that parses one line and
 * hands back its single command for the row's predicate to judge. Bad lines are planted in the
 * middle of a small good script, so that the line number, the message and the dropped commands can
 * be checked together. The remaining tests cover what one line cannot show: counting across
 * comments and blank lines, stopping at the first error, and reading a script from disk.
 */
#include "runner/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

using runner::Command;
using runner::CommandKind;
using runner::parseScript;
using engine::Vec2;

// The expectations here do not stop the test, so an empty result has to be handled: a default
// Command is returned instead of indexing an empty list, and the caller's loop goes on to its next
// row.
Command only(const std::string& line) {
    const auto script = parseScript(line);
    EXPECT_FALSE(script.error) << line << ": " << script.error->describe();
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? Command{} : script.commands[0];
}

// Several rows sit on a limit. Both 0 0 and 768 1024 are inside the window, so its edges count. A
// rub moves one unit either side, so x may run from 1 to 767 and the touch still stays within 0 to
// 768. The bounds of random are inclusive and may be equal, as in 4 4 4.
TEST(Script, GoodLinesGiveTheirCommands) {
    struct Case {
        std::string line;
        CommandKind kind;
        // Looks at the fields that matter to its row; the kind and the line number are compared
        // for all rows in the loop below.
        std::function<bool(const Command&)> holds;
    };
    using K = CommandKind;
    // Seconds become frames at 60 per second, rounded to the nearest: 0.004 s is 0.24 frames and
    // gives 0, while 0.009 s is 0.54 and gives 1. A drag or rub without seconds leaves spanFrames
    // unset. After the picture, downnode reads one number as the touch id, two as the offset, and
    // three as the offset and then the id. A # inside quotes belongs to the name; outside them it
    // starts a comment, even when glued to a word.
    const Case cases[] = {
        {"wait 1", K::Wait, [](auto& c) { return c.frames == 60; }},
        {"wait 0.1", K::Wait, [](auto& c) { return c.frames == 6; }},
        {"wait 0", K::Wait, [](auto& c) { return c.frames == 0; }},
        {"wait .25", K::Wait, [](auto& c) { return c.frames == 15; }},
        {"wait 0.004", K::Wait, [](auto& c) { return c.frames == 0; }},
        {"wait 0.009", K::Wait, [](auto& c) { return c.frames == 1; }},
        {"tap 384 512", K::Tap, [](auto& c) { return c.point == Vec2(384, 512) && c.id == 0; }},
        {"tap 0 0", K::Tap, [](auto& c) { return c.point == Vec2(0, 0); }},
        {"tap 768 1024", K::Tap, [](auto& c) { return c.point == Vec2(768, 1024); }},
        {"tap 10.5 -0", K::Tap, [](auto& c) { return c.point == Vec2(10.5f, 0); }},
        {"down 1 2", K::Down, [](auto& c) { return c.point == Vec2(1, 2) && c.id == 0; }},
        {"down 1 2 3", K::Down, [](auto& c) { return c.id == 3; }},
        {"move 1 2 1", K::Move, [](auto& c) { return c.point == Vec2(1, 2) && c.id == 1; }},
        {"up 5 6", K::Up, [](auto& c) { return c.point == Vec2(5, 6); }},
        {"cancel 5 6 2", K::Cancel, [](auto& c) { return c.id == 2; }},
        {"drag 10 20 30 40 5", K::Drag,
         [](auto& c) { return c.point == Vec2(10, 20) && c.to == Vec2(30, 40) && c.count == 5 && !c.spanFrames; }},
        {"drag 10 20 30 40 5 0.5", K::Drag, [](auto& c) { return c.spanFrames == 30; }},
        {"drag 10 20 30 40 0", K::Drag, [](auto& c) { return c.count == 0; }},
        {"rub 100 200 8", K::Rub, [](auto& c) { return c.point == Vec2(100, 200) && c.count == 8 && !c.spanFrames; }},
        {"rub 1 200 8 2", K::Rub, [](auto& c) { return c.spanFrames == 120 && c.id == 0; }},
        {"rub 767 200 8 2 1", K::Rub, [](auto& c) { return c.spanFrames == 120 && c.id == 1; }},
        {"tapnode play.png", K::TapNode, [](auto& c) { return c.name == "play.png" && c.offset == Vec2(); }},
        {"tapnode play.png -10 2.5", K::TapNode, [](auto& c) { return c.offset == Vec2(-10, 2.5f); }},
        {"tapnode \"open_the_popup 2.png\" 0 10", K::TapNode,
         [](auto& c) { return c.name == "open_the_popup 2.png" && c.offset == Vec2(0, 10); }},
        {"tapnode \"odd#name.png\"", K::TapNode, [](auto& c) { return c.name == "odd#name.png"; }},
        {"dragnode soap.png 300 400 10", K::DragNode,
         [](auto& c) { return c.name == "soap.png" && c.to == Vec2(300, 400) && c.count == 10 && !c.spanFrames; }},
        {"dragnode soap.png 300 400 10 1", K::DragNode, [](auto& c) { return c.spanFrames == 60; }},
        {"downnode brush.png", K::DownNode, [](auto& c) { return c.name == "brush.png" && c.id == 0; }},
        {"downnode brush.png 2", K::DownNode, [](auto& c) { return c.id == 2 && c.offset == Vec2(); }},
        {"downnode brush.png 5 6", K::DownNode, [](auto& c) { return c.offset == Vec2(5, 6) && c.id == 0; }},
        {"downnode brush.png 5 6 1", K::DownNode, [](auto& c) { return c.offset == Vec2(5, 6) && c.id == 1; }},
        {"random 1 6 3", K::Random,
         [](auto& c) { return c.lo == 1 && c.hi == 6 && c.values == std::vector<int>{3}; }},
        {"random -2 2 -2 2 0", K::Random, [](auto& c) { return c.values == std::vector<int>{-2, 2, 0}; }},
        {"random 4 4 4", K::Random, [](auto& c) { return c.values == std::vector<int>{4}; }},
        {"shot menu", K::Shot, [](auto& c) { return c.name == "menu"; }},
        {"shot \"bath 2\"", K::Shot, [](auto& c) { return c.name == "bath 2"; }},
        {"dump tree", K::Dump, [](auto& c) { return c.name == "tree"; }},
        {"expect screen bath_view", K::ExpectScreen, [](auto& c) { return c.name == "bath_view"; }},
        {"expect setting coins 12", K::ExpectSetting,
         [](auto& c) { return c.name == "coins" && c.expected == runner::SettingValue{false, 12}; }},
        {"expect setting coins -1", K::ExpectSetting, [](auto& c) { return c.expected.number == -1; }},
        {"expect setting sound true", K::ExpectSetting,
         [](auto& c) { return c.expected == runner::SettingValue{true, 1}; }},
        {"expect setting sound false", K::ExpectSetting,
         [](auto& c) { return c.expected == runner::SettingValue{true, 0}; }},
        {"reward loaded", K::Reward, [](auto& c) { return c.reward == runner::RewardEvent::Loaded; }},
        {"reward failed", K::Reward, [](auto& c) { return c.reward == runner::RewardEvent::Failed; }},
        {"reward earned", K::Reward, [](auto& c) { return c.reward == runner::RewardEvent::Earned; }},
        {"background", K::Background, [](auto&) { return true; }},
        {"foreground", K::Foreground, [](auto&) { return true; }},
        {"  tap\t1 2   # a comment", K::Tap, [](auto& c) { return c.point == Vec2(1, 2); }},
        {"tap 1 2#glued comment", K::Tap, [](auto& c) { return c.point == Vec2(1, 2); }},
        {"tap 1 2\r", K::Tap, [](auto& c) { return c.source == "tap 1 2"; }},
    };
    for (const auto& c : cases) {
        const Command command = only(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        // Lines are counted from 1, and the helper parses a text of one line.
        EXPECT_EQ(command.line, 1) << c.line;
        EXPECT_TRUE(c.holds(command)) << c.line;
    }
}

// A message starts with the command and names the argument at fault, so arguments are told apart
// by position: an unquoted open_the_popup 2.png splits at the space and 2.png is blamed as DX.
// Likewise the lone number after a downnode picture is an ID, so 1.5 is refused there.
TEST(Script, BadLinesGiveTheLineAndWhatIsWrong) {
    struct Case {
        std::string line;
        std::string message;
    };
    // The number of moves in one frame is the count divided by the frames, rounded up: 2147483647
    // over 60 frames is 35791394.1 and so 35791395, far above the limit of 1000. That count is the
    // largest 32-bit int, so adding 59 before dividing would overflow one. Over 0 frames the moves
    // all fall in one frame, which is why 1001 is refused. A number can also be well formed and
    // still out of range, as with 1e10 seconds or a setting of 3000000000.
    const Case cases[] = {
        {"tapp 1 2", "unknown command \"tapp\""},
        {"Tap 1 2", "unknown command \"Tap\""},
        {"wait", "wait: missing S"},
        {"wait 1s", "wait: S \"1s\" is not a number"},
        {"wait -1", "wait: S -1 is negative"},
        {"wait 1e10", "wait: S 1e10 is too long"},
        {"wait inf", "wait: S \"inf\" is not a number"},
        {"wait 1 2", "wait: extra argument \"2\""},
        {"tap", "tap: missing X"},
        {"tap 1", "tap: missing Y"},
        {"tap 1 2 3", "tap: extra argument \"3\""},
        {"tap x 2", "tap: X \"x\" is not a number"},
        {"tap 1,5 2", "tap: X \"1,5\" is not a number"},
        {"tap +1 2", "tap: X \"+1\" is not a number"},
        {"tap 769 2", "tap: (769, 2) is outside the 768 x 1024 window"},
        {"tap 10 1024.5", "tap: (10, 1024.5) is outside the 768 x 1024 window"},
        {"tap -1 10", "tap: (-1, 10) is outside the 768 x 1024 window"},
        {"down 1 2 -1", "down: ID \"-1\" is not a touch id"},
        {"move 1 2 1.5", "move: ID \"1.5\" is not a touch id"},
        {"up 1 2 x", "up: ID \"x\" is not a touch id"},
        {"cancel 1 2 0 0", "cancel: extra argument \"0\""},
        {"drag 1 2 3 4", "drag: missing N"},
        {"drag 1 2 3 4 -1", "drag: N -1 is negative"},
        {"drag 1 2 3 4 2.5", "drag: N \"2.5\" is not a whole number"},
        {"drag 1 2 3 4 99999999999", "drag: N 99999999999 is too large"},
        {"drag 1 2 800 4 5", "drag: (800, 4) is outside the 768 x 1024 window"},
        {"drag 1 2 3 4 5 -0.5", "drag: S -0.5 is negative"},
        {"drag 1 2 3 4 5 1 0", "drag: extra argument \"0\""},
        {"rub 0 10 4", "rub: (0, 10) is outside the 768 x 1024 window once it moves one unit either side"},
        {"rub 768 10 4", "rub: (768, 10) is outside"},
        {"rub 10 10 -4", "rub: N -4 is negative"},
        {"rub 10 10 4 1 -1", "rub: ID \"-1\" is not a touch id"},
        {"rub 10 10 4 1 1 1", "rub: extra argument \"1\""},
        {"rub 5 5 100000000 0", "rub: 100000000 moves over 0 frames put 100000000 in one frame (at most 1000)"},
        {"drag 1 1 700 700 2147483647 1", "drag: 2147483647 moves over 60 frames put 35791395 in one frame"},
        {"dragnode a.png 1 1 1001 0", "dragnode: 1001 moves over 0 frames put 1001 in one frame"},
        {"tapnode", "tapnode: missing PICTURE"},
        {"tapnode \"\"", "tapnode: PICTURE is empty"},
        {"tapnode a.png 5", "tapnode: missing DY"},
        {"tapnode a.png 5 x", "tapnode: DY \"x\" is not a number"},
        {"tapnode a.png 1 2 3", "tapnode: extra argument \"3\""},
        {"tapnode open_the_popup 2.png", "tapnode: DX \"2.png\" is not a number"},
        {"tapnode \"open_the_popup 2.png", "a quote is not closed"},
        {"tapnode \"a\"b", "a closing quote is followed by \"b\""},
        {"tapnode a\"b\"", "a quote starts inside a word"},
        {"dragnode a.png 10 10", "dragnode: missing N"},
        {"dragnode a.png 10 2000 3", "dragnode: (10, 2000) is outside the 768 x 1024 window"},
        {"downnode a.png 1.5", "downnode: ID \"1.5\" is not a touch id"},
        {"downnode a.png 1 2 3 4", "downnode: extra argument \"4\""},
        {"random", "random: missing LO"},
        {"random 1 6", "random: missing V"},
        {"random 6 1 3", "random: LO 6 is greater than HI 1"},
        {"random 1 6 7", "random: V 7 is outside [1, 6]"},
        {"random 1 6 3 0", "random: V 0 is outside [1, 6]"},
        {"random 1 6 x", "random: V \"x\" is not a whole number"},
        {"random 1.5 6 3", "random: LO \"1.5\" is not a whole number"},
        {"shot", "shot: missing NAME"},
        {"shot a/b", "shot: NAME \"a/b\" is not a plain file name"},
        {"dump ..", "dump: NAME \"..\" is not a plain file name"},
        {"shot a b", "shot: extra argument \"b\""},
        {"expect", "expect: missing KIND"},
        {"expect scene bath_view", "expect: unknown kind \"scene\" (screen or setting)"},
        {"expect screen", "expect screen: missing CLASS"},
        {"expect screen a b", "expect screen: extra argument \"b\""},
        {"expect setting coins", "expect setting: missing VALUE"},
        {"expect setting coins yes", "expect setting: VALUE \"yes\" is not an int or true/false"},
        {"expect setting coins 1.0", "expect setting: VALUE \"1.0\" is not an int or true/false"},
        {"expect setting coins 3000000000", "expect setting: VALUE \"3000000000\" is not an int"},
        {"reward", "reward: missing EVENT"},
        {"reward shown", "reward: \"shown\" is not loaded, failed or earned"},
        {"reward earned now", "reward: extra argument \"now\""},
        {"background 1", "background: extra argument \"1\""},
        {"foreground now", "foreground: extra argument \"now\""},
    };
    for (const auto& c : cases) {
        const auto script = parseScript("wait 1\n\n" + c.line + "\ntap 1 1\n");
        // Fatal, because the next checks dereference the error; a row that parses ends the whole
        // test here.
        ASSERT_TRUE(script.error) << c.line;
        EXPECT_EQ(script.error->line, 3) << c.line;
        // The message is searched for the row's text, so a row may give just a part, as the second
        // rub row does.
        EXPECT_NE(script.error->message.find(c.message), std::string::npos)
            << c.line << ": got \"" << script.error->message << "\"";
        // The good wait 1 before the bad line must be gone too, so a script with an error leaves
        // nothing to play.
        EXPECT_TRUE(script.commands.empty()) << c.line;
    }
}

TEST(Script, LineNumbersCountEveryLineAndTheFirstErrorStopsTheParse) {
    const auto good = parseScript("# intro\n\nwait 1\r\n   \n  # indented comment\ntap 1 2 # go\nshot a");
    ASSERT_FALSE(good.error);
    ASSERT_EQ(good.commands.size(), 3u);
    EXPECT_EQ(good.commands[0].line, 3);
    EXPECT_EQ(good.commands[1].line, 6);
    // The source keeps the trailing comment, although the comment plays no part in the command.
    EXPECT_EQ(good.commands[1].source, "tap 1 2 # go");
    EXPECT_EQ(good.commands[2].line, 7);

    const auto bad = parseScript("wait 1\nbogus\ntap 5000 1\n");
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->line, 2);
    EXPECT_EQ(bad.error->describe(), "line 2: unknown command \"bogus\"");
    EXPECT_TRUE(bad.commands.empty());

    // A script without commands is valid: empty text, blank lines and comments give neither
    // commands nor an error.
    EXPECT_TRUE(parseScript("").commands.empty());
    EXPECT_FALSE(parseScript("").error);
    EXPECT_FALSE(parseScript("\n\n# only comments\n").error);
}

TEST(Script, LoadReadsAFileAndAMissingOneIsAnError) {
    // The process id keeps test processes that run at the same time from sharing one file.
    const auto path = std::filesystem::temp_directory_path() / ("script_" + std::to_string(::getpid()) + ".txt");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadScript opens it.
    std::ofstream(path) << "wait 2\ntap 3 4\n";
    const auto script = runner::loadScript(path.string());
    // Removed ahead of the assertions, so a failing one leaves no file behind, and the same path
    // can then serve as the missing script.
    std::filesystem::remove(path);
    ASSERT_FALSE(script.error);
    ASSERT_EQ(script.commands.size(), 2u);
    // Two seconds at 60 frames each.
    EXPECT_EQ(script.commands[0].frames, 120);

    const auto missing = runner::loadScript(path.string());
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->line, 0);
    // Compared as a prefix, which leaves the reason after the colon open.
    EXPECT_EQ(missing.error->describe().rfind("cannot read the script " + path.string() + ": ", 0), 0u)
        << missing.error->describe();
}

}  // namespace
