#include "engine/action_instant.h"
#include "engine/audio.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/storage.h"
#include "engine/tasks.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>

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

// A sound known to neither the asset files nor the catalogue plays nothing on either player,
// and its name is logged the first time only; a catalogued sound without a file plays silently.
TEST_F(FrameServicesTest, AnUnknownSoundIsLoggedOncePerNameWhicheverPlayerAsks) {
    runScene(Scene::create());
    auto* effects = EffectPlayer::getInstance();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AudioEngine::play2d("no such sound.mp3", true), AudioEngine::invalidId);
        EXPECT_EQ(effects->playEffect("no such sound.mp3"), EffectPlayer::invalidId);
        EXPECT_GT(AudioEngine::play2d("tapbutton.mp3"), 0);
        step();
    }
    EXPECT_EQ(Log::instance().count("audio", "missing sound no such sound.mp3, not played"), 1u);
    EXPECT_EQ(effects->playEffect("other sound.mp3"), EffectPlayer::invalidId);
    EXPECT_EQ(Log::instance().count("audio", "missing sound other sound.mp3, not played"), 1u);
    const auto& lines = Log::instance().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.tag == "audio"; }), 2)
        << "nothing about the catalogued sound";
}

// Whatever part of a frame sets a value without a flush, the next launch reads it, also when
// that frame ends the run.
TEST_F(FrameServicesTest, SettingsMadeInAnyPartOfAFrameReachTheNextLaunchTheLastFrameIncluded) {
    Scene* s = Scene::create();
    auto* store = UserDefault::getInstance();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [store](Touch*, Event*) {
        store->setIntegerForKey("LevelPlay1", 4);
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, s);
    runScene(s);
    struct Case {
        const char* where;
        const char* key;
        std::function<void()> set;  // asks for the value to be set in the next frame
    };
    const Case cases[] = {
        {"a touch", "LevelPlay1", [this] { view()->touchBegan(0, {5, 5}); }},
        {"a posted task", "Item_Unlock_2",
         [store] { TaskQueue::instance().post([store] { store->setBoolForKey("Item_Unlock_2", true); }); }},
        {"an action", "character_unlock_3",
         [s, store] { s->runAction(CallFunc::create([store] { store->setIntegerForKey("character_unlock_3", 1); })); }},
        {"a timer", "FirstTimeRateUs",
         [s, store] { s->scheduleOnce([store](float) { store->setBoolForKey("FirstTimeRateUs", true); }, "rate", 0.f); }},
        {"the timer that pops the only scene", "TotalGameCoin", [s, store] {
             s->scheduleOnce(
                 [store](float) {
                     store->setIntegerForKey("TotalGameCoin", 120);
                     Director::getInstance()->popScene();
                 },
                 "close", 0.f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        c.set();
        EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey(c.key)) << "not before the frame";
        step();
        UserDefault::reset();
        EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(c.key));
    }
    EXPECT_TRUE(director()->hasEnded());
}
