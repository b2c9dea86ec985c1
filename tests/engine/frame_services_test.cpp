#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/storage.h"
#include "tests/support/engine_fixture.h"

#include <filesystem>

using namespace engine;

class FrameServicesTest : public EngineTest {};

TEST_F(FrameServicesTest, ASettingWrittenWithoutFlushIsOnDiskWhenTheFrameEnds) {
    runScene(Scene::create());
    step();
    UserDefault::getInstance()->setBoolForKey("FirstTimeRateUs", true);
    EXPECT_TRUE(UserDefault::getInstance()->hasUnsavedChanges());
    step();
    EXPECT_FALSE(UserDefault::getInstance()->hasUnsavedChanges());
    // The next launch reads it back from the file.
    UserDefault::reset();
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("FirstTimeRateUs"));
}

TEST_F(FrameServicesTest, SoundsEndAfterTheirCatalogueDurationOnTheFrameClock) {
    runScene(Scene::create());
    // "tapbutton.mp3" is a short effect in the catalogue; unknown names play nothing.
    int id = AudioEngine::play2d("tapbutton.mp3");
    ASSERT_GT(id, 0);
    EXPECT_EQ(AudioEngine::play2d("no such sound.mp3"), AudioEngine::invalidId);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    advance(5.0);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::None);
}
