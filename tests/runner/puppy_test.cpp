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

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Puppy, TheTourPlaysTheSameTraceAndShotsTwiceAndEndsWithItsSummary) {
    ScratchDirectory dir;
    std::string firstTrace;
    for (const char* run : {"a", "b"}) {
        const fs::path shots = dir / (std::string(run) + "-shots");
        const fs::path trace = dir / (std::string(run) + ".jsonl");
        const auto r = runPuppy({"--script", tour, "--shots", shots.string(), "--trace", trace.string(), "--seed", "3"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "puppy: 193 frames, 3.217 s of game time, 1 screen seen (DemoScreen), 3 shots written\n");
    }
    EXPECT_EQ(readFile(dir / "a.jsonl"), readFile(dir / "b.jsonl"));
    EXPECT_NE(readFile(dir / "a.jsonl").find(R"("kind":"java")"), std::string::npos) << "the Java half took part";
    const auto shots = filesIn(dir / "a-shots");
    ASSERT_EQ(shots, filesIn(dir / "b-shots"));
    ASSERT_EQ(shots.size(), 4u);
    for (const auto& name : shots)
        EXPECT_EQ(readFile(dir / "a-shots" / name), readFile(dir / "b-shots" / name)) << name;
    const auto size = engine::readPngSize((dir / "a-shots" / "01-launch.png").string());
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, engine::Size(768, 1024));
}

TEST(Puppy, BadInputExitsTwoWithNothingPlayed) {
    ScratchDirectory dir;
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
    };
    for (const Case& c : cases) {
        const auto r = runPuppy(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message << r.err;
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
    ScratchDirectory dir;
    writeFile(dir / "script.txt", "# looks for a picture the demo does not show\nwait 0.5\ntapnode bath_tub.png\nshot after\n");
    const auto r = runPuppy({"--script", (dir / "script.txt").string(), "--shots", (dir / "shots").string(), "--no-java"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("puppy: line 3 (tapnode bath_tub.png): no visible node shows \"bath_tub.png\""),
              std::string::npos)
        << r.err;
    EXPECT_EQ(filesIn(dir / "shots"), std::vector<fs::path>{"failed-3.png"});
}

TEST(Puppy, AJvmThatCannotStartIsAWarningAndTheGameRunsWithoutJava) {
    ScratchDirectory dir;
    const fs::path trace = dir / "trace.jsonl";
    const auto r = runPuppy({"--seconds", "0.5", "--shots", (dir / "shots").string(), "--trace", trace.string()},
                            {"JAVA_TOOL_OPTIONS=-XX:+NoSuchOptionAnywhere"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("puppy: warning: no JVM could be started; the game runs without the Java half"),
              std::string::npos)
        << r.err;
    EXPECT_NE(readFile(trace).find(R"("method":"bannerHeight","signature":"()Ljava/lang/String;","arguments":[],"answer":null)"),
              std::string::npos);
    EXPECT_NE(readFile(trace).find(R"("message":"banner height 0")"), std::string::npos);
}

TEST(Puppy, AKeptDataDirectoryKeepsSettingsBetweenRuns) {
    ScratchDirectory dir;
    writeFile(dir / "tap.txt", "tapnode PLaymsvuz.png\nwait 0.1\n");
    writeFile(dir / "check.txt", "expect setting demo_taps 1\n");
    const std::vector<std::string> common = {"--shots", (dir / "shots").string(), "--data", (dir / "data").string(),
                                             "--no-java"};
    auto args = [&](const char* script) {
        std::vector<std::string> a = {"--script", (dir / script).string()};
        a.insert(a.end(), common.begin(), common.end());
        return a;
    };
    ASSERT_EQ(runPuppy(args("tap.txt")).exitCode, 0);
    EXPECT_EQ(runPuppy(args("check.txt")).exitCode, 0);
    EXPECT_EQ(runPuppy({"--script", (dir / "check.txt").string(), "--shots", (dir / "shots").string(), "--no-java"}).exitCode, 1)
        << "without --data every run starts from a fresh directory";
}

}  // namespace
