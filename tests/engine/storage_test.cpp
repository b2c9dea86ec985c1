/*
 * Checks how UserDefault keeps integers and bools: what a set reads back at once, when it reaches
 * the JSON file, and what a later launch finds there. Every fixture test works in a directory of
 * its own, and nextLaunch() drops the state in memory so that the following reads depend on the
 * disk. The failure tests damage the file by hand or install a FaultyFileOps, then compare the
 * file's bytes, the names left in the directory and the log lines tagged "storage". Two tests
 * fork, because process ids and competing writers need real processes.
 */
#include "engine/storage.h"

#include "engine/log.h"
#include "tests/support/faulty_file_ops.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::UserDefault;

// A path that cannot be opened yields an empty string instead of an error, so a missing file and
// an empty one look the same here. Tests that need the difference ask fs::exists as well.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is closed and its bytes are on their way to the file system
// before the function returns. Streaming a std::string writes its full length, including embedded
// NUL bytes, which the damaged-file cases rely on.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// The last argument turns exceptions off: malformed text comes back as a discarded value whose
// is_object() is false, so a broken file fails an expectation instead of aborting the test with a
// throw.
nlohmann::json parsedFile(const fs::path& p) { return nlohmann::json::parse(readFile(p), nullptr, false); }

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep test binaries running in parallel out of
        // each other's directories.
        dir_ = fs::temp_directory_path() /
               ("storage_" + std::to_string(::getpid()) + "_" + info->name());
        // An earlier run that died before TearDown may have left a directory under a reused
        // process id; its files would otherwise be loaded as saved settings.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        UserDefault::setStorageDirectory(dir_.string());
        // A listener may hold references to the locals of the test that set it, as the change
        // listener test's does. It has to be gone before this test's first set.
        UserDefault::getInstance()->setChangeListener(nullptr);
    }
    void TearDown() override {
        // With no directory there is nowhere to write, so the settings are detached before their
        // directory is deleted.
        UserDefault::setStorageDirectory("");
        fs::remove_all(dir_);
    }
    // What the next run of the game would read.
    static UserDefault* nextLaunch() {
        // Pending changes that were never written are lost here, just as in a crash. Some tests go
        // on using a pointer they took before this call, so they depend on reset() leaving that
        // object usable.
        UserDefault::reset();
        return UserDefault::getInstance();
    }
    fs::path file() const { return dir_ / "UserDefault.json"; }
    // Directory iteration has no specified order, so the names are sorted to be comparable with a
    // literal list. Any leftover temporary or damaged copy shows up as an extra name.
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(StorageTest, IntsAndBoolsReadBackAtOnceAcrossBothKinds) {
    struct Case {
        const char* name;
        std::function<void(UserDefault*)> write;
        int asInt;
        bool asBool;
    };
    // A key has one value whichever kind set it: a nonzero integer reads as true, and a bool reads
    // as 1 or 0. In "int then bool" the 7 is replaced by false, so the integer getter must answer
    // 0 and not the older 7.
    const Case cases[] = {
        {"int 5", [](UserDefault* s) { s->setIntegerForKey("k", 5); }, 5, true},
        {"int 1", [](UserDefault* s) { s->setIntegerForKey("k", 1); }, 1, true},
        {"int -3", [](UserDefault* s) { s->setIntegerForKey("k", -3); }, -3, true},
        {"int 0", [](UserDefault* s) { s->setIntegerForKey("k", 0); }, 0, false},
        {"bool true", [](UserDefault* s) { s->setBoolForKey("k", true); }, 1, true},
        {"bool false", [](UserDefault* s) { s->setBoolForKey("k", false); }, 0, false},
        {"int then bool", [](UserDefault* s) { s->setIntegerForKey("k", 7); s->setBoolForKey("k", false); }, 0, false},
        {"bool then int", [](UserDefault* s) { s->setBoolForKey("k", true); s->setIntegerForKey("k", 42); }, 42, true},
    };
    for (const auto& c : cases) {
        UserDefault::setStorageDirectory(dir_.string());
        // With the previous case's file gone, the checks after the reload can only be met by what
        // this case writes.
        fs::remove(file());
        auto* s = UserDefault::getInstance();
        c.write(s);
        EXPECT_EQ(s->getIntegerForKey("k"), c.asInt) << c.name;
        EXPECT_EQ(s->getBoolForKey("k"), c.asBool) << c.name;
        ASSERT_TRUE(s->writeIfChanged()) << c.name;
        // The same two answers are asked for again from the file, since a value may be stored
        // there as a JSON number or as a JSON bool and both getters must cope with either.
        EXPECT_EQ(nextLaunch()->getIntegerForKey("k"), c.asInt) << c.name << " after reload";
        EXPECT_EQ(UserDefault::getInstance()->getBoolForKey("k"), c.asBool) << c.name << " after reload";
    }
}

TEST_F(StorageTest, MissingKeysAnswerTheGivenDefault) {
    auto* s = UserDefault::getInstance();
    EXPECT_EQ(s->getIntegerForKey("LevelPlay3"), 0);
    EXPECT_EQ(s->getIntegerForKey("LevelPlay3", 9), 9);
    EXPECT_FALSE(s->getBoolForKey("FirstTimeRateUs"));
    EXPECT_TRUE(s->getBoolForKey("FirstTimeRateUs", true));
    EXPECT_FALSE(fs::exists(file()));  // reading writes nothing
}

TEST_F(StorageTest, ChangeWithoutFlushReachesTheNextLaunchOnlyThroughTheFrameEndWrite) {
    auto* s = UserDefault::getInstance();
    s->setBoolForKey("FirstTimeRateUs", true);
    EXPECT_TRUE(s->hasUnsavedChanges());
    EXPECT_FALSE(nextLaunch()->getBoolForKey("FirstTimeRateUs"));  // a crash before the frame ended

    // The first set was dropped together with the unsaved state, so it is repeated. This time the
    // frame-end write carries both keys to disk in one go.
    s->setBoolForKey("FirstTimeRateUs", true);
    s->setIntegerForKey("LevelPlay2", 3);
    ASSERT_TRUE(s->writeIfChanged());
    EXPECT_FALSE(s->hasUnsavedChanges());
    auto* next = nextLaunch();
    EXPECT_TRUE(next->getBoolForKey("FirstTimeRateUs"));
    EXPECT_EQ(next->getIntegerForKey("LevelPlay2"), 3);
}

TEST_F(StorageTest, FlushWritesAtOnce) {
    UserDefault::getInstance()->setIntegerForKey("TotalGameCoin", 120);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    // Looks at the file and not at the instance, which would answer 120 from memory even if
    // nothing had been written.
    EXPECT_EQ(parsedFile(file())["TotalGameCoin"], 120);
}

TEST_F(StorageTest, KeysAreArbitraryTextAndOnlyRealChangesAreWritten) {
    // These keys need JSON escaping (quote, backslash), look like a format string (%d) or hold
    // UTF-8 bytes beyond ASCII. All must come back as the same key.
    const std::vector<std::string> keys = {"Zub_SUBLEVEL%d", "character_unlock_1", "a key with blanks (1)",
                                           "quote\"back\\slash", "", "\xC3\xA9t\xC3\xA9"};
    auto* s = UserDefault::getInstance();
    // Values start at 1, so a lost key, which answers 0, cannot pass for a stored one, and two
    // keys mixed up show different numbers.
    for (std::size_t i = 0; i < keys.size(); ++i) s->setIntegerForKey(keys[i], int(i) + 1);
    ASSERT_TRUE(s->writeIfChanged());
    // Index 0 was stored as 0 + 1 = 1, so this set changes nothing and must not cause another
    // write at the frame end.
    s->setIntegerForKey(keys[0], 1);  // the value it already has
    EXPECT_FALSE(s->hasUnsavedChanges());
    auto* next = nextLaunch();
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(next->getIntegerForKey(keys[i]), int(i) + 1) << keys[i];
}

// Unlike the unsaved state, the listener is told about a set that changes nothing: LevelPlay1 is
// set to 4 twice and reported twice. Bools arrive as "true" and "false", not as 1 and 0.
TEST_F(StorageTest, ChangeListenerSeesEverySetWithItsValueAsText) {
    std::vector<std::pair<std::string, std::string>> seen;
    auto* s = UserDefault::getInstance();
    s->setChangeListener([&](const std::string& k, const std::string& v) { seen.emplace_back(k, v); });
    s->setIntegerForKey("LevelPlay1", 4);
    s->setBoolForKey("Item_Unlock_2", true);
    s->setBoolForKey("Item_Unlock_3", false);
    s->setIntegerForKey("LevelPlay1", 4);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"LevelPlay1", "4"}, {"Item_Unlock_2", "true"}, {"Item_Unlock_3", "false"}, {"LevelPlay1", "4"}};
    EXPECT_EQ(seen, expected);
}

// A damaged file: the defaults are used, the file is moved aside intact, and the next write
// replaces it whole.
TEST_F(StorageTest, DamagedFileGivesDefaultsIsKeptAsideAndIsReplacedWhole) {
    const std::string whole = "{\n \"LevelPlay1\": 4,\n \"FirstTimeRateUs\": true\n}\n";
    struct Case { const char* name; std::string content; };
    // The truncated case keeps the first 23 of 47 characters, which still contain the complete
    // entry LevelPlay1: 4, yet 0 is expected: nothing is salvaged from a damaged file. The
    // integers lie just outside 32 bits; 4294967296 cut down to 32 bits would be 0 and look like a
    // default. Strings with a NUL inside are given an explicit length, since a plain literal would
    // end at it.
    const Case cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 11)},
        {"not an object", "[1, 2, 3]"},
        {"a text value", "{\"LevelPlay1\": \"four\"}"},
        {"a fractional value", "{\"LevelPlay1\": 4.5}"},
        {"an int out of range", "{\"LevelPlay1\": 4294967296}"},
        {"a negative int out of range", "{\"LevelPlay1\": -2147483649}"},
        {"valid json, a NUL and garbage", whole + std::string("\0garbage", 8)},
        {"valid json and a second object", whole + whole},
        {"valid json and text after it", whole + "x"},
    };
    for (const auto& c : cases) {
        // An aside file left by the previous case would push this one to a numbered name and break
        // the path expected below.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeFile(file(), c.content);
        auto* s = nextLaunch();
        EXPECT_EQ(s->getIntegerForKey("LevelPlay1"), 0) << c.name;
        EXPECT_FALSE(s->getBoolForKey("FirstTimeRateUs")) << c.name;
        // The move must keep the bytes exactly, so that the player's data can still be examined,
        // and must free the original name for the next write.
        const fs::path aside = dir_ / "UserDefault.json.damaged";
        EXPECT_EQ(s->damagedFileMovedTo(), aside.string()) << c.name;
        EXPECT_EQ(readFile(aside), c.content) << c.name;
        EXPECT_FALSE(fs::exists(file())) << c.name;

        s->setIntegerForKey("LevelPlay2", 1);
        ASSERT_TRUE(s->writeIfChanged()) << c.name;
        // Compares the whole document, so a key carried over from the damaged file would fail as
        // surely as a missing LevelPlay2.
        EXPECT_EQ(parsedFile(file()), nlohmann::json({{"LevelPlay2", 1}})) << c.name;
        EXPECT_EQ(nextLaunch()->getIntegerForKey("LevelPlay2"), 1) << c.name;
    }
}

// The counterpart to the trailing-text cases: blanks, tabs and line ends around a JSON value are
// legal, so a check for leftovers after the object must let them through.
TEST_F(StorageTest, WhitespaceAroundTheObjectIsNoDamage) {
    writeFile(file(), " \n\t{\"LevelPlay1\": 4}\r\n\n  ");
    auto* s = nextLaunch();
    EXPECT_EQ(s->getIntegerForKey("LevelPlay1"), 4);
    EXPECT_EQ(s->damagedFileMovedTo(), "");
}

TEST_F(StorageTest, UnreadableFileGivesDefaultsAndIsMovedAside) {
    // Tests run as root, so permissions cannot make a file unreadable; a directory can.
    fs::create_directories(file());
    // The entry inside shows that the directory was moved with its contents and not deleted or
    // replaced by an empty one.
    writeFile(file() / "inside", "kept");
    auto* s = nextLaunch();
    EXPECT_EQ(s->getIntegerForKey("LevelPlay1", 7), 7);
    EXPECT_EQ(readFile(dir_ / "UserDefault.json.damaged" / "inside"), "kept");
    s->setIntegerForKey("LevelPlay1", 2);
    ASSERT_TRUE(s->writeIfChanged());
    EXPECT_EQ(nextLaunch()->getIntegerForKey("LevelPlay1"), 2);
}

TEST_F(StorageTest, EarlierDamagedFilesAreNotOverwritten) {
    writeFile(file(), "first");
    // The get makes sure the first file has been loaded and moved aside before the second is put
    // in its place.
    nextLaunch()->getIntegerForKey("x");
    writeFile(file(), "second");
    auto* s = nextLaunch();
    s->getIntegerForKey("x");
    EXPECT_EQ(readFile(dir_ / "UserDefault.json.damaged"), "first");
    EXPECT_EQ(readFile(dir_ / "UserDefault.json.damaged.2"), "second");
    EXPECT_EQ(s->damagedFileMovedTo(), (dir_ / "UserDefault.json.damaged.2").string());
}

TEST_F(StorageTest, WritesLeaveOnlyTheWholeFileBehind) {
    auto* s = UserDefault::getInstance();
    for (int i = 1; i <= 20; ++i) {
        // The keys cycle through LevelPlay0 to LevelPlay4, so later rounds overwrite earlier
        // values: round 6 turns LevelPlay1 from 1 into 6. Every round changes a value and so
        // causes a real write.
        s->setIntegerForKey("LevelPlay" + std::to_string(i % 5), i);
        ASSERT_TRUE(s->writeIfChanged());
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"UserDefault.json"}) << "write " << i;
        const auto doc = parsedFile(file());
        ASSERT_TRUE(doc.is_object()) << "write " << i;
        EXPECT_EQ(doc["LevelPlay" + std::to_string(i % 5)], i);
    }
}

TEST_F(StorageTest, CrashInTheMiddleOfAWriteKeepsTheOldWholeFile) {
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("LevelPlay1", 1);
    ASSERT_TRUE(s->flush());
    const std::string before = readFile(file());

    s->setIntegerForKey("LevelPlay1", 2);
    s->setIntegerForKey("LevelPlay2", 5);
    // Makes the next write break off partway. The old file can only stay byte for byte the same if
    // new content is never written directly over it.
    s->failNextWriteAfter(7);
    EXPECT_FALSE(s->writeIfChanged());
    EXPECT_TRUE(s->lastWriteFailed());
    EXPECT_EQ(readFile(file()), before);

    auto* next = nextLaunch();  // the crashed run's changes are gone, the old file is whole
    EXPECT_EQ(next->getIntegerForKey("LevelPlay1"), 1);
    EXPECT_EQ(next->damagedFileMovedTo(), "");
    next->setIntegerForKey("LevelPlay2", 6);
    ASSERT_TRUE(next->writeIfChanged());
    // Whatever the broken write left must be gone too. LevelPlay2 is 6 and LevelPlay1 still 1, so
    // neither the 5 nor the 2 of the crashed run leaks in.
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"UserDefault.json"});
    EXPECT_EQ(parsedFile(file()), nlohmann::json({{"LevelPlay1", 1}, {"LevelPlay2", 6}}));
}

TEST_F(StorageTest, FailedWriteIsReportedKeptPendingAndRetried) {
    const fs::path later = dir_ / "not_yet_there";
    UserDefault::setStorageDirectory(later.string());
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("TotalGameCoin", 50);
    EXPECT_FALSE(s->flush());
    // No set happens between the two calls; this one fails as well because the change from the
    // failed flush is still pending. A missing directory is an error and is not created.
    EXPECT_FALSE(s->writeIfChanged());
    EXPECT_TRUE(s->lastWriteFailed());
    EXPECT_TRUE(s->hasUnsavedChanges());
    EXPECT_EQ(s->getIntegerForKey("TotalGameCoin"), 50);

    fs::create_directories(later);
    // The retry needs no new set: creating the directory is enough for the pending 50 to land.
    EXPECT_TRUE(s->writeIfChanged());
    EXPECT_FALSE(s->lastWriteFailed());
    EXPECT_EQ(parsedFile(later / "UserDefault.json")["TotalGameCoin"], 50);

    UserDefault::setStorageDirectory("");
    s->setIntegerForKey("TotalGameCoin", 51);
    EXPECT_FALSE(s->writeIfChanged());  // no directory: nowhere to write
}

using Step = FaultyFileOps::Step;

// Counts by adding the comparison's result, 0 or 1, for each line. The log is shared by the whole
// process, so tests that compare this count clear it first.
std::size_t storageLogLines() {
    std::size_t n = 0;
    for (const auto& line : engine::Log::instance().lines()) n += line.tag == "storage";
    return n;
}

// Each step of a write failing as it does on a full disk or a broken one: the old file stays
// whole, no temporary is left, one log line names the cause however many frames retry, the
// keys not yet on disk are known, and once the fault clears the next frame end writes them.
TEST_F(StorageTest, AFailedWriteKeepsTheOldFileIsLoggedOnceAndIsRetriedUntilItLands) {
    struct Case {
        Step step;
        int error;
        const char* failure;
        bool renamed;  // the new file is in place, only its rename may not survive a power cut
    };
    // The rows follow the order of a write: create, fill, sync and close the temporary, rename it
    // over the file, then sync the directory. Each expected text is the step's phrase plus the C
    // library's message for the error, so it depends on that library's wording.
    const Case cases[] = {
        {Step::Create, ENOSPC, "creating the temporary copy: No space left on device", false},
        {Step::Create, EISDIR, "creating the temporary copy: Is a directory", false},
        {Step::Write, ENOSPC, "writing the temporary copy: No space left on device", false},
        {Step::Sync, EIO, "syncing the temporary copy: Input/output error", false},
        {Step::Close, EDQUOT, "closing the temporary copy: Disk quota exceeded", false},
        {Step::Rename, EXDEV, "renaming the temporary copy: Invalid cross-device link", false},
        {Step::SyncDirectory, EIO, "syncing the directory: Input/output error", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Log::instance().clear();
        auto* s = nextLaunch();
        s->setIntegerForKey("LevelPlay1", 1);
        // The baseline is written before the faults are installed, so there is a whole old file to
        // lose.
        ASSERT_TRUE(s->flush());
        const std::string before = readFile(file());

        FaultyFileOps ops;
        // Declared after ops and therefore destroyed before it, so the installed object does not
        // outlive its use at the end of each round.
        ScopedSettingsFileOps installed(ops);
        ops.fail(c.step, c.error);
        s->setIntegerForKey("LevelPlay2", 2);
        s->setBoolForKey("FirstTimeRateUs", true);
        // A fault set without a count lasts until heal(). Each frame tries the write afresh, hence
        // three creates, but the repeated cause adds no log lines.
        for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(s->writeIfChanged());
        EXPECT_EQ(ops.calls(Step::Create), 3);
        EXPECT_EQ(s->lastWriteFailure(), c.failure);
        // The names come back sorted, not in the order they were set. LevelPlay1 is absent because
        // the baseline already holds it, and a failed directory sync still leaves both keys
        // counted as unsaved.
        EXPECT_EQ(s->unsavedKeys(), (std::vector<std::string>{"FirstTimeRateUs", "LevelPlay2"}));
        EXPECT_EQ(storageLogLines(), 1u);
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"UserDefault.json"});
        // When only the directory sync failed, the rename has already put the new content in
        // place, so the old bytes cannot be expected.
        if (!c.renamed) {
            EXPECT_EQ(readFile(file()), before);
        }
        EXPECT_EQ(s->getIntegerForKey("LevelPlay2"), 2);

        ops.heal();
        EXPECT_TRUE(s->writeIfChanged());
        EXPECT_FALSE(s->lastWriteFailed());
        EXPECT_TRUE(s->unsavedKeys().empty());
        EXPECT_EQ(parsedFile(file()), nlohmann::json({{"FirstTimeRateUs", true}, {"LevelPlay1", 1}, {"LevelPlay2", 2}}));
        EXPECT_EQ(storageLogLines(), 1u);
    }
}

// Four failures have two distinct causes: a full disk while writing, twice, then a directory in
// the way, then the full disk again. The return of a known cause adds nothing even with another in
// between, so the count is 2 and not 3.
TEST_F(StorageTest, EveryNewCauseOfFailureIsLoggedOnceMore) {
    engine::Log::instance().clear();
    FaultyFileOps ops;
    ScopedSettingsFileOps installed(ops);
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("LevelPlay1", 1);
    ops.fail(Step::Write, ENOSPC);
    EXPECT_FALSE(s->writeIfChanged());
    EXPECT_FALSE(s->writeIfChanged());
    ops.heal();
    ops.fail(Step::Create, EISDIR);
    EXPECT_FALSE(s->writeIfChanged());
    ops.heal();
    ops.fail(Step::Write, ENOSPC);
    EXPECT_FALSE(s->writeIfChanged());
    EXPECT_EQ(storageLogLines(), 2u);
}

// Another writer's temporary, or a directory, under the name a write picks: the next name.
TEST_F(StorageTest, ATakenTemporaryNameIsPassedOver) {
    FaultyFileOps ops;
    ScopedSettingsFileOps installed(ops);
    // Only the first three creates fail, so one write call tries four names and succeeds with the
    // fourth. A name that is taken is no failure, unlike the other create errors above.
    ops.fail(Step::Create, EEXIST, 3);
    auto* s = UserDefault::getInstance();
    s->setIntegerForKey("LevelPlay1", 3);
    EXPECT_TRUE(s->writeIfChanged());
    EXPECT_EQ(ops.calls(Step::Create), 4);
    EXPECT_EQ(nextLaunch()->getIntegerForKey("LevelPlay1"), 3);
}

// What a crash in the middle of a write leaves goes at the next launch, unless a writer still
// running may own it.
TEST_F(StorageTest, TemporariesOfWritersThatAreGoneAreRemovedAtLoad) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an exited child stays as a zombie that still holds its process id.
    // Reaping it makes the id belong to no one.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string prefix = "UserDefault.json.tmp-";
    writeFile(dir_ / (prefix + std::to_string(child) + "-0"), "{\"LevelP");
    // A temporary with this process's own id can go as well: at load it is taken for a leftover of
    // an earlier run that had the same id.
    writeFile(dir_ / (prefix + std::to_string(::getpid()) + "-7"), "{");
    writeFile(dir_ / (prefix + "1-3"), "{");  // init never ends
    writeFile(dir_ / "UserDefault.json.tmp", "an older name, not ours to judge");
    nextLaunch()->getIntegerForKey("LevelPlay1");
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"UserDefault.json.tmp", prefix + "1-3"}));
}

// Two runs sharing one data directory write at once while a third process reads: no reading
// may find the file empty, partial or missing once it first exists.
TEST_F(StorageTest, ConcurrentWritersNeverShowAReaderATornFile) {
    // The file must exist before the writers start, otherwise an early read that finds nothing
    // would be counted as torn.
    UserDefault::getInstance()->setIntegerForKey("writer", 0);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    std::vector<pid_t> writers;
    for (int w = 1; w <= 2; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            UserDefault::setStorageDirectory(dir_.string());
            auto* s = UserDefault::getInstance();
            bool ok = true;
            for (int i = 0; i < 150; ++i) {
                s->setIntegerForKey("writer", w);
                s->setIntegerForKey("round" + std::to_string(w), i);
                // flush() stands first so that it runs in every round; the other way round, one
                // failure would short-circuit all later writes.
                ok = s->flush() && ok;
            }
            // The child must not return into the test framework, which would run the remaining
            // tests a second time, nor flush output buffers copied from the parent.
            _exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int reads = 0, torn = 0;
    std::string example;
    for (;;) {
        int running = 0;
        // With WNOHANG, waitpid gives 0 while the child runs, its id once when it is reaped, and
        // -1 after that. Comparing with 0 therefore counts only the writers still running.
        for (pid_t pid : writers) running += waitpid(pid, nullptr, WNOHANG) == 0;
        const auto doc = nlohmann::json::parse(readFile(file()), nullptr, false);
        ++reads;
        if (!doc.is_object() || !doc.contains("writer")) {
            ++torn;
            example = readFile(file());
        }
        // Leaving only after the read means the last one takes place when both writers have ended.
        if (running == 0) break;
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads, for example " << example;
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"UserDefault.json"});
    const auto last = parsedFile(file());
    // Each writer saves from its own memory, so the one that replaced the file last need not have
    // the other's round key. Either is enough.
    EXPECT_TRUE(last.contains("round1") || last.contains("round2"));
}

}  // namespace
