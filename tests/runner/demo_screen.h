// A small screen for the runner's tests, independent of the game's own screens: the game's
// pictures, a timer, a picture that reacts to a tap, a sound, a setting, a random draw, Java
// questions and a rewarded video, so every part of the runner has something to see.
#pragma once

#include "engine/application.h"
#include "engine/layer.h"
#include "runner/runner.h"
#include "services/VelmoraRewardListener.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace runnertest {

class DemoScreen : public engine::Layer, public VelmoraRewardListener {
public:
    static engine::Scene* createScene();
    static DemoScreen* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "DemoScreen"; }

    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;

    int taps = 0;
    int seconds = 0;

private:
    void tick(float);
    void pressPlay();

    engine::Sprite* puppy_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* watch_ = nullptr;
    int music_ = 0;
};

// Launches the demo screen instead of the game.
runner::ApplicationFactory demoApplication();

class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace runnertest
