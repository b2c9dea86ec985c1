/*
 * Checks the helpers that prepare or test a directory and the class that owns a temporary one. The
 * helpers report through a string: empty means success, anything else is an error opening with the
 * option the user typed. The fixture gives each test an empty root to work in.
 */
#include "runner/directories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Directories : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. An id can come round
        // again, so leftovers under the same name are cleared first.
        root_ = fs::temp_directory_path() / ("runner_dirs_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(Directories, AMissingDirectoryIsMadeWithItsParentsAndLeftEmpty) {
    const fs::path dir = root_ / "a" / "b";
    EXPECT_EQ(runner::prepareWritableDirectory(dir.string(), "--shots"), "");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(Directories, AnUnwritablePlaceGivesAnErrorNamingTheOptionAndTheDirectory) {
    const fs::path file = root_ / "file";
    std::ofstream(file) << "x";
    // A regular file stands where the directory, or its parent, would have to be, so creation
    // fails whatever rights the user running the test has.
    for (const fs::path& dir : {file, file / "sub"}) {
        const std::string error = runner::prepareWritableDirectory(dir.string(), "--data");
        // The text is compared up to the colon; the reason after it is left open.
        EXPECT_TRUE(error.starts_with("--data: cannot write to " + dir.string() + ": ")) << error;
    }
    EXPECT_EQ(runner::prepareWritableDirectory("", "--shots"), "--shots: the directory name is empty");
}

TEST_F(Directories, CheckDirectoryTellsADirectoryFromAnythingElse) {
    EXPECT_EQ(runner::checkDirectory(root_.string(), "--assets"), "");
    const std::string missing = (root_ / "none").string();
    EXPECT_EQ(runner::checkDirectory(missing, "--assets"), "--assets: " + missing + " is not a directory");
}

TEST(TemporaryDirectory, IsFreshForEachRunAndGoesWithEverythingInIt) {
    std::string kept;
    {
        runner::TemporaryDirectory a, b;
        ASSERT_EQ(a.error(), "");
        ASSERT_FALSE(a.path().empty());
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(fs::is_empty(a.path()));
        fs::create_directories(fs::path(a.path()) / "sub");
        // A file inside a subdirectory makes the removal recursive: deleting an empty directory
        // would not be enough to pass.
        std::ofstream(fs::path(a.path()) / "sub" / "UserDefault.json") << "{}";
        // Copied out because both objects, and a's path with them, are gone after the block.
        kept = a.path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
