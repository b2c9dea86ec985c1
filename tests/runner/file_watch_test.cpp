/*
 * Checks a watcher that is asked, look by look, which files were finished since the previous look.
 * Each takeWritten empties the list, so the expectations depend on the order of the writes and
 * looks between them.
 */
#include "runner/file_watch.h"

#include "tests/runner/runner_fixture.h"

#include <cstdio>

namespace {

using runnertest::ScratchDirectory;
using runnertest::writeFile;
using Files = std::vector<std::string>;

TEST(FileWatch, ReportsEachFinishedFileOnceWhateverWayItWasWritten) {
    ScratchDirectory dir;
    // The second argument lists names to leave out: UserDefault.json is written below and is
    // missing from the result.
    runner::FileWatch watch(dir.path(), {"UserDefault.json"});
    ASSERT_EQ(watch.error(), "");
    EXPECT_EQ(watch.takeWritten(), Files{});

    writeFile(dir / "b.txt", "in place");
    writeFile(dir / ".a.png.tmp", "x");
    std::rename((dir / ".a.png.tmp").c_str(), (dir / "a.png").c_str());
    writeFile(dir / "UserDefault.json", "{}");
    EXPECT_EQ(watch.takeWritten(), (Files{"a.png", "b.txt"})) << "sorted, the renamed temporary under its final name";
    EXPECT_EQ(watch.takeWritten(), Files{});

    // A directory made and filled between two looks: its files are found, and later ones too.
    std::filesystem::create_directories(dir / "album" / "2024");
    // These files may exist before the watcher knows their directory, so it has to search a new
    // directory as well as watch it. Paths come back relative to the watched root.
    writeFile(dir / "album" / "2024" / "1.png", "x");
    writeFile(dir / "album" / "cover.png", "x");
    EXPECT_EQ(watch.takeWritten(), (Files{"album/2024/1.png", "album/cover.png"}));
    writeFile(dir / "album" / "2024" / "2.png", "x");
    // Reported earlier already, but a new write makes the file count again.
    writeFile(dir / "b.txt", "again");
    EXPECT_EQ(watch.takeWritten(), (Files{"album/2024/2.png", "b.txt"}));

    writeFile(dir / "gone.txt", "x");
    std::remove((dir / "gone.txt").c_str());
    EXPECT_EQ(watch.takeWritten(), Files{}) << "a file removed again before the look";
}

TEST(FileWatch, AMissingDirectoryIsAnErrorNotACrash) {
    runner::FileWatch watch("/nonexistent/puppy-data", {});
    EXPECT_NE(watch.error(), "");
    // A watcher that failed to start can still be asked and reports nothing.
    EXPECT_EQ(watch.takeWritten(), Files{});
}

}  // namespace
