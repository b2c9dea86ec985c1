// `include FILE`: the included file's commands stand in the include's place, its path is taken
// from the including script's folder, and a missing file or an include loop is a bad script whose
// message names the file and the line.
#include "runner/script.h"
#include "tests/runner/runner_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using runnertest::writeFile;

namespace {

// Gives each test a scratch folder: write fills it with scripts, making parent folders as needed,
// and load reads one by its name relative to that folder.
class IncludeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()) << dir_.error(); }
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((dir_ / name).parent_path());
        writeFile(dir_ / name, text);
    }
    runner::Script load(const std::string& name) { return runner::loadScript((dir_ / name).string()); }
    static std::vector<std::string> places(const runner::Script& s) {
        std::vector<std::string> out;
        for (const auto& c : s.commands) out.push_back(c.place() + " " + c.source);
        return out;
    }
    runnertest::ScratchDirectory dir_;
};

TEST_F(IncludeTest, TheIncludedCommandsStandInItsPlaceEachNamingItsOwnFileAndLine) {
    write("walks/start.txt", "wait 1\ninclude deeper/menu.txt\nwait 2\n");
    write("walks/deeper/menu.txt", "# the menu\ntap 656 327\n");
    write("top.txt", "expect screen Main_Screen\ninclude walks/start.txt\ninclude walks/deeper/menu.txt\nshot end\n");
    const runner::Script s = load("top.txt");
    ASSERT_FALSE(s.error) << s.error->describe();
    EXPECT_EQ(places(s), (std::vector<std::string>{
                             "line 1 expect screen Main_Screen",
                             "line 1 of walks/start.txt wait 1",
                             "line 2 of walks/deeper/menu.txt tap 656 327",
                             "line 3 of walks/start.txt wait 2",
                             "line 2 of walks/deeper/menu.txt tap 656 327",
                             "line 4 shot end",
                         }));
    // Index 1 is the wait 1 of walks/start.txt: one second is 60 frames.
    EXPECT_EQ(s.commands[1].frames, 60);
}

struct BadInclude {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name, text; the first is played
    std::string error;                                      // the start of the message
};

class BadIncludeTest : public IncludeTest, public ::testing::WithParamInterface<BadInclude> {};

TEST_P(BadIncludeTest, IsABadScriptThatNamesTheFileAndTheLine) {
    const BadInclude& c = GetParam();
    for (const auto& [name, text] : c.files) write(name, text);
    const runner::Script s = load(c.files.front().first);
    ASSERT_TRUE(s.error) << c.name;
    // Commands read before the bad line are dropped too, such as the wait 1 ahead of include
    // nowhere.txt.
    EXPECT_TRUE(s.commands.empty()) << c.name << ": nothing is played";
    // With position 0, rfind can match only at the start, so this is a prefix test and the rest of
    // the message is left open.
    EXPECT_EQ(s.error->describe().rfind(c.error, 0), 0u) << c.name << ": " << s.error->describe();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadIncludeTest,
    ::testing::Values(
        BadInclude{"missing", {{"top.txt", "wait 1\ninclude nowhere.txt\n"}},
                   "line 2: include: cannot read \"nowhere.txt\": "},
        BadInclude{"missing_below", {{"top.txt", "include a.txt\n"}, {"a.txt", "wait 1\n\ninclude b.txt\n"}},
                   "line 3 of a.txt: include: cannot read \"b.txt\": "},
        BadInclude{"itself", {{"top.txt", "wait 1\ninclude top.txt\n"}},
                   "line 2: include: \"top.txt\" is already being included (an include loop)"},
        BadInclude{"loop", {{"top.txt", "include a.txt\n"}, {"a.txt", "include sub/b.txt\n"}, {"sub/b.txt", "include ../a.txt\n"}},
                   "line 1 of sub/b.txt: include: \"../a.txt\" is already being included (an include loop)"},
        BadInclude{"bad_line_inside", {{"top.txt", "include a.txt\n"}, {"a.txt", "wait 1\ntap 10\n"}},
                   "line 2 of a.txt: tap: missing Y"},
        BadInclude{"a_folder", {{"top.txt", "include sub\n"}, {"sub/a.txt", "wait 1\n"}},
                   "line 1: include: cannot read \"sub\""},
        BadInclude{"no_file", {{"top.txt", "include\n"}}, "line 1: include: missing FILE"},
        BadInclude{"extra_word", {{"top.txt", "include a.txt b.txt\n"}, {"a.txt", "wait 1\n"}},
                   "line 1: include: extra argument \"b.txt\""}),
    [](const ::testing::TestParamInfo<BadInclude>& info) { return info.param.name; });

TEST_F(IncludeTest, AScriptWithoutAFileIncludesFromTheFolderItIsGiven) {
    write("walk.txt", "wait 1\n");
    // The text has no path of its own, so the folder is passed in; the command records its file
    // relative to that folder.
    const runner::Script s = runner::parseScript("include walk.txt\n", dir_.path());
    ASSERT_FALSE(s.error) << s.error->describe();
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].file, "walk.txt");
}

class IncludeRunTest : public runnertest::RunnerTest {};

// The second line of walk.txt fails, so the run ends before shot after, and the failure picture is
// named from the file and the line: failed-walk-2.png.
TEST_F(IncludeRunTest, AFailedLineOfAnIncludedFileNamesItAndItsShotToo) {
    writeFile(dir_ / "walk.txt", "wait 0.1\nexpect screen bath_view\n");
    EXPECT_EQ(runScript("include walk.txt\nshot after\n"), runner::exitFailed) << messages_.str();
    EXPECT_NE(messages_.str().find("puppy: line 2 of walk.txt (expect screen bath_view): the running screen is DemoScreen"),
              std::string::npos)
        << messages_.str();
    EXPECT_TRUE(fs::exists(shots() / "failed-walk-2.png"));
    EXPECT_FALSE(fs::exists(shots() / "after.png"));
}

TEST_F(IncludeRunTest, AMissingIncludeIsABadScriptAndPlaysNothing) {
    // The include is resolved while the script is read, so the result is exitBadInput, not the
    // exitFailed of a line that fails in play.
    EXPECT_EQ(runScript("wait 1\ninclude nowhere.txt\n"), runner::exitBadInput);
    EXPECT_NE(messages_.str().find("script.txt: line 2: include: cannot read \"nowhere.txt\""), std::string::npos)
        << messages_.str();
}

}  // namespace

namespace {

// Every activity's script includes the shared walk; a bad path in any of them shows here, not
// only when someone plays it.
TEST(Scripts, EveryScriptOfTheRunnerReadsWithItsIncludes) {
    int read = 0;
    for (const auto& entry : fs::directory_iterator(PUPPY_SOURCE_DIR "/runner/scripts")) {
        if (entry.path().extension() != ".txt") continue;
        const runner::Script s = runner::loadScript(entry.path().string());
        // The streamed text is evaluated only on failure, so the error is not dereferenced when
        // there is none.
        EXPECT_FALSE(s.error) << entry.path().filename() << ": " << s.error->describe();
        ++read;
    }
    // Keeps the test from passing on a folder with hardly a script in it.
    EXPECT_GE(read, 3);
}

}  // namespace
