// The tools' looping sounds: started paused when the tool is picked, so that nothing buzzes
// until the tool works; a move that misses the target leaves it paused, a counted one resumes it.
#include "tests/bath/bath_fixture.h"

#include <algorithm>

using namespace engine;

namespace {

using Step = BathTest::Step;

struct ToolLoop {
    const char* name;
    Step step;
    const char* file;
};

// Shower and rinse share one sound file, so the test finds its loop by id and checks the file name
// afterwards.
const ToolLoop kLoops[] = {
    {"comb", Step::Comb, "brush_comb_hair1.mp3"},
    {"trimmer", Step::Trimmer, "Trimmer.mp3"},
    {"brushing", Step::Brushing, "shampoo.mp3"},
    {"shower", Step::Shower, "shower_new_1.mp3"},
    {"towel", Step::Towel, "towel_use.mp3"},
    {"soap", Step::Soap, "rubbing_soap.mp3"},
    {"rinse", Step::Rinse, "shower_new_1.mp3"},
    {"dryer", Step::Dryer, "dryer.mp3"},
};

class BathLoopTest : public BathTest, public ::testing::WithParamInterface<ToolLoop> {};

}  // namespace

TEST_P(BathLoopTest, PausedAtThePickPlayingFromTheFirstCountedMove) {
    const ToolLoop& l = GetParam();
    const Tool& tool = BathTest::tool(l.step);
    openBath();
    playUpTo(l.step);
    // Drops the sounds of the steps played so far, leaving those from the pick on.
    AudioLog::clear();
    pick(tool);
    bath_view* b = bath();
    // Read after the pick, which is what starts the loop.
    const int id = bathLoopId(b, l.step);
    const auto& calls = AudioLog::entries();
    const auto started = std::find_if(calls.begin(), calls.end(), [id](const AudioCall& c) {
        return c.player == AudioPlayer::Engine && c.operation == "play" && c.id == id;
    });
    ASSERT_NE(started, calls.end()) << l.name;
    EXPECT_EQ(started->file, l.file);
    EXPECT_TRUE(started->loop);
    EXPECT_EQ(started->volume, 1.f);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Paused) << "silent in hand";
    // A spot away from the tool's target: the tool is in hand and moves, but its loop must not
    // resume.
    move({650, 900});
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Paused) << "a move off the target counts nothing";
    // One move on the target is enough to resume the loop.
    rubTimes(tool.workAt(*this, bath()), 1);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
}

// Makes one test per row, named after it; GoogleTest needs these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tools, BathLoopTest, ::testing::ValuesIn(kLoops),
                         [](const auto& info) { return std::string(info.param.name); });
