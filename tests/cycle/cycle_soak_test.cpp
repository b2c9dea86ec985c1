// The soak: a hundred rounds of the ten activities in one process. Opt-in, since it plays for
// a while: run it with
//   build/tests/tests_cycle --gtest_also_run_disabled_tests --gtest_filter='*Soak*'
// Every lap's first bath frame must hold what the first lap's did, the texture cache must name
// no more pictures than after the first lap, and the resident memory must not creep.
#include "tests/cycle/cycle_fixture.h"

#include "engine/audio.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/textures.h"
#include "tests/support/java_half.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

using namespace engine;

namespace {

double residentKiB() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024;
}

// The test side's logs, kept from growing with the laps so that they neither hide nor fake a
// leak (the analytics client's call list is the one left: a few entries a lap). The in-process
// JVM's garbage counts in this process's resident memory, so it is collected too.
void clearTestLogs() {
    AudioLog::clear();
    testsupport::JavaHalf::clearLog();
    Log::instance().forgetLines();
    Jni::callStaticVoid("java/lang/System", "gc", "()V");
}

}  // namespace

TEST_F(CycleTest, DISABLED_SoakOfAHundredRoundsHoldsItsCountsAndMemory) {
    Random::seed(2026);
    bootToTheBath();
    ASSERT_FALSE(HasFatalFailure());
    const EngineCounts first = counts();
    std::size_t textures = 0;
    double atLap10 = 0;
    const auto start = std::chrono::steady_clock::now();
    const double gameStart = director()->getTotalTime();
    for (int lap = 1; lap <= 100; ++lap) {
        clearTestLogs();
        screens.clear();
        ASSERT_TRUE(playRound()) << "lap " << lap;
        step();
        ASSERT_EQ(counts(), first) << "lap " << lap;
        ASSERT_EQ(leftLoops, std::vector<std::string>{}) << "lap " << lap;
        if (lap == 1) textures = TextureCache::getInstance()->textureCount();
        EXPECT_LE(TextureCache::getInstance()->textureCount(), textures) << "lap " << lap;
        if (lap == 10) atLap10 = residentKiB();
    }
    const double atLap100 = residentKiB();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double game = director()->getTotalTime() - gameStart;
    EXPECT_LE(atLap100, atLap10 * 1.05) << "resident memory after lap 100 against lap 10";
    std::printf("soak: 100 laps, %.0f s of game time in %.1f s (%.0fx), resident %.0f KiB at lap 10, %.0f KiB at lap 100\n",
                game, wall, game / wall, atLap10, atLap100);
}
