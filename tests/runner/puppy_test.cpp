// The built `puppy` program end to end: its arguments, exit codes, files and messages.
#include "tests/runner/runner_fixture.h"

#include "engine/png_io.h"

namespace {

namespace fs = std::filesystem;
using runnertest::readFile;
using runnertest::runPuppy;
using runnertest::ScratchDirectory;
using runnertest::writeFile;

const std::string tour = PUPPY_SOURCE_DIR "/runner/scripts/tour.txt";

// Returns bare file names, so the listings of two different directories can be compared. They are
// sorted because directory_iterator promises no order. A directory that cannot be opened gives an
// empty list instead of an exception, so two missing directories also compare equal and a caller
// needs a check of its own that something was there.
std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

// Two separate processes play the same script with the same seed. Everything they leave behind is
// compared byte for byte: standard output, the trace and each file in the shots directory.
TEST(Puppy, TheTourPlaysTheSameTraceAndShotsTwiceAndEndsWithItsSummary) {
    ScratchDirectory dir;
    std::string firstOut;
    for (const char* run : {"a", "b"}) {
        // Each run writes under its own prefix, because both sets of files are compared after the
        // loop.
        const fs::path shots = dir / (std::string(run) + "-shots");
        const fs::path trace = dir / (std::string(run) + ".jsonl");
        const auto r = runPuppy({"--script", tour, "--shots", shots.string(), "--trace", trace.string(), "--seed", "3"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(r.out.starts_with("puppy: ") && r.out.ends_with(" shots written\n")) << r.out;
        // The first pass compares the output with itself; the comparison does its work on the
        // second pass.
        if (firstOut.empty()) firstOut = r.out;
        EXPECT_EQ(r.out, firstOut);
    }
    EXPECT_EQ(readFile(dir / "a.jsonl"), readFile(dir / "b.jsonl"));
    // Two traces that both lacked the Java calls would still be equal, so their presence is
    // checked separately.
    EXPECT_NE(readFile(dir / "a.jsonl").find(R"("kind":"java")"), std::string::npos) << "the Java half took part";
    const auto shots = filesIn(dir / "a-shots");
    // An assertion, because the loop below opens each name of the first directory in the second
    // one too.
    ASSERT_EQ(shots, filesIn(dir / "b-shots"));
    int pictures = 0;
    for (const auto& name : shots) {
        EXPECT_EQ(readFile(dir / "a-shots" / name), readFile(dir / "b-shots" / name)) << name;
        // Files other than pictures are compared above but neither measured nor counted, since the
        // summary's number is checked against the .png files alone.
        if (name.extension() != ".png") continue;
        ++pictures;
        const auto size = engine::readPngSize((dir / "a-shots" / name).string());
        ASSERT_TRUE(size) << name;
        EXPECT_EQ(*size, engine::Size(768, 1024)) << name;
    }
    // The leading comma and space pin the whole number: with 4 pictures, ", 4 shots written" is
    // not found in ", 14 shots written".
    EXPECT_NE(firstOut.find(", " + std::to_string(pictures) + " shots written"), std::string::npos) << firstOut;
    // Keeps the comparisons above from passing on an empty or nearly empty shots directory.
    EXPECT_GT(pictures, 3);
}

// Each case spoils one argument and leaves the others usable, so the message can be tied to that
// argument. Exit code 2 stands for input refused before the game starts, as opposed to 1 for a
// script that fails while playing.
TEST(Puppy, BadInputExitsTwoWithNothingPlayed) {
    ScratchDirectory dir;
    // A plain file where a directory is needed: neither a shot inside it nor a path below it, such
    // as a-file/data, can be created.
    writeFile(dir / "a-file", "x");
    writeFile(dir / "bad.txt", "wait 1\nshot first\njump 3\n");
    writeFile(dir / "good.txt", "shot first\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string shots = (dir / "shots").string();
    const Case cases[] = {
        {{"--seconds", "soon"}, "puppy: --seconds: \"soon\" is not a number"},
        {{"--bogus"}, "puppy: unknown option \"--bogus\""},
        {{"--script", (dir / "bad.txt").string(), "--shots", shots}, "bad.txt: line 3: unknown command \"jump\""},
        {{"--script", (dir / "missing.txt").string(), "--shots", shots}, "cannot read the script"},
        {{"--script", (dir / "good.txt").string(), "--shots", (dir / "a-file").string()},
         "puppy: --shots: cannot write to " + (dir / "a-file").string()},
        {{"--script", (dir / "good.txt").string(), "--shots", shots, "--data", (dir / "a-file" / "data").string()},
         "puppy: --data: cannot write to "},
        {{"--script", (dir / "good.txt").string(), "--shots", shots, "--assets", (dir / "none").string()},
         "puppy: --assets: "},
        {{"--script", (dir / "good.txt").string(), "--shots", shots, "--trace", (dir / "a-file" / "t.jsonl").string()},
         "puppy: --trace: cannot write "},
    };
    for (const Case& c : cases) {
        const auto r = runPuppy(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message << r.err;
        // Looks for a part of the text, because some messages carry the scratch directory's path,
        // which differs from run to run.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_FALSE(fs::exists(dir / "shots" / "first.png")) << c.message;
    }
}

TEST(Puppy, HelpPrintsTheUsage) {
    const auto r = runPuppy({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.starts_with("usage: puppy [options]")) << r.out;
}

TEST(Puppy, AMissingNodeExitsOneNamingTheLineWithAFailureShot) {
    // The loading scene shows no bath tub, and parks its play button far off the window at scale 0.
    for (const std::string picture : {"bath_tub.png", "account_loading_Play.png"}) {
        ScratchDirectory dir;
        writeFile(dir / "script.txt", "# a picture a finger cannot reach\nwait 0.5\ntapnode " + picture + "\nshot after\n");
        const auto r =
            runPuppy({"--script", (dir / "script.txt").string(), "--shots", (dir / "shots").string(), "--no-java"});
        EXPECT_EQ(r.exitCode, 1) << picture;
        EXPECT_NE(r.err.find("puppy: line 3 (tapnode " + picture + "): no visible node shows \"" + picture + "\""),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(filesIn(dir / "shots"), std::vector<fs::path>{"failed-3.png"}) << picture;
    }
}

// The JVM reads JAVA_TOOL_OPTIONS while it is being created and refuses an unknown -XX option, so
// this makes the start fail without touching the machine's Java installation.
TEST(Puppy, AJvmThatCannotStartIsAWarningAndTheGameRunsWithoutJava) {
    ScratchDirectory dir;
    const fs::path trace = dir / "trace.jsonl";
    const auto r = runPuppy({"--seconds", "0.5", "--shots", (dir / "shots").string(), "--trace", trace.string()},
                            {"JAVA_TOOL_OPTIONS=-XX:+NoSuchOptionAnywhere"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("puppy: warning: no JVM could be started; the game runs without the Java half"),
              std::string::npos)
        << r.err;
    // The game still makes its Java calls in such a run; the trace records each with a null
    // answer.
    EXPECT_NE(readFile(trace).find(R"("method":"isOpenFromList","signature":"()I","arguments":[],"answer":null)"),
              std::string::npos)
        << readFile(trace);
}

TEST(Puppy, AKeptDataDirectoryKeepsSettingsBetweenRuns) {
    ScratchDirectory dir;
    // The loading scene notes the first run once its bar is full.
    writeFile(dir / "first.txt", "wait 9\nexpect setting FirstTimeRateUs true\n");
    // Has no wait, so the value must already be there when the second run starts; the game gets no
    // time to set it again.
    writeFile(dir / "check.txt", "expect setting FirstTimeRateUs true\n");
    const std::vector<std::string> common = {"--shots", (dir / "shots").string(), "--data", (dir / "data").string()};
    auto args = [&](const char* script) {
        std::vector<std::string> a = {"--script", (dir / script).string()};
        a.insert(a.end(), common.begin(), common.end());
        return a;
    };
    // An assertion, because the second run proves nothing unless the first one stored the setting.
    ASSERT_EQ(runPuppy(args("first.txt")).exitCode, 0);
    EXPECT_EQ(runPuppy(args("check.txt")).exitCode, 0);
    // The counter-check: the same script without the kept directory fails its expectation, which
    // is exit code 1 and not 2, since the script itself is valid.
    EXPECT_EQ(runPuppy({"--script", (dir / "check.txt").string(), "--shots", (dir / "shots").string()}).exitCode, 1)
        << "without --data every run starts from a fresh directory";
}

}  // namespace

namespace {

// The loading scene builds its blinking skeleton from the asset directory's file at launch.
TEST(Puppy, RelativeAndAbsoluteAssetDirectoriesReadTheSameSkeletons) {
    ScratchDirectory dir;
    // Below the current directory, so the relative name has no ".." that a second lookup
    // through the asset directory could climb back out with.
    const fs::path relative = fs::path(dir.path()).filename();
    // The directory lies under the current directory, not in the scratch directory, whose last
    // path component only lends it a unique name. The child process inherits the current
    // directory, so the relative name leads it to the same place.
    const fs::path assets = fs::absolute(relative);
    fs::create_directories(assets);
    // The scratch directory does not clean up this path, so a destructor does. It also runs when
    // an assertion leaves the test early.
    struct Removed {
        fs::path path;
        ~Removed() { fs::remove_all(path); }
    } removed{assets};
    fs::copy_file(PUPPY_SOURCE_DIR "/assets/catalog", assets / "catalog");
    writeFile(assets / "Blink_Spine.json",
              R"({"skeleton": {"width": 200, "height": 300}, "animations": {"Blink": [{"time": 0.75}]}})");
    std::vector<std::string> traces;
    for (const fs::path& given : {relative, assets}) {
        // The number of traces gathered so far names the file: trace-0.jsonl for the relative run,
        // trace-1.jsonl for the absolute one.
        const fs::path trace = dir / ("trace-" + std::to_string(traces.size()) + ".jsonl");
        const auto r = runPuppy({"--seconds", "1", "--assets", given.string(), "--shots", (dir / "shots").string(),
                                 "--trace", trace.string(), "--no-java"});
        EXPECT_EQ(r.exitCode, 0) << given << r.err;
        traces.push_back(readFile(trace));
        // Equal traces alone would also come from two runs that both rejected the skeleton.
        EXPECT_EQ(traces.back().find("is damaged"), std::string::npos) << given << "\n" << traces.back();
    }
    EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace

namespace {

// A million nested arrays in place of the loading scene's skeleton, as a hostile download
// could leave it: the run goes on with the catalogue's skeleton and says so once.
TEST(Puppy, ADeeplyNestedSkeletonIsDamageNotACrash) {
    ScratchDirectory dir;
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    fs::copy_file(PUPPY_SOURCE_DIR "/assets/catalog", assets / "catalog");
    // The brackets balance, so this is well-formed JSON of two million characters; its depth is
    // the only thing wrong with it.
    writeFile(assets / "Blink_Spine.json", std::string(1000000, '[') + std::string(1000000, ']'));
    const fs::path trace = dir / "trace.jsonl";
    const auto r = runPuppy({"--seconds", "2", "--assets", assets.string(), "--shots", (dir / "shots").string(),
                             "--trace", trace.string(), "--no-java"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string text = readFile(trace);
    const std::string damaged = "Blink_Spine.json is damaged";
    const auto first = text.find(damaged);
    ASSERT_NE(first, std::string::npos) << text;
    // Searching on from one past the first hit finds a second mention, if there is one.
    EXPECT_EQ(text.find(damaged, first + 1), std::string::npos) << "logged once";
}

}  // namespace
