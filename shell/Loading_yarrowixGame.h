// The first scene of every run: a skeleton intro over the title, a bar that fills one percent
// at a time (fast once an interstitial is ready), then the hand-over by the host's start mode.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"

namespace engine {
class Event;
class Label;
class ProgressTimer;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
enum class KeyCode;
}  // namespace engine

class Loading_yarrowixGame : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Loading_yarrowixGame* create();

    ~Loading_yarrowixGame() override;
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void spineCall(float dt);
    void OpenLevel(float dt);
    void progress_done(float dt);
    void AdLoad(float dt);

    const char* typeName() const override { return "Loading_yarrowixGame"; }

    int laughSoundId = 0;
    engine::Vec2 touchLocation;
    int progressPercent = 0;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Sprite* barBack = nullptr;
    engine::SkeletonAnimation* pigSkeleton = nullptr;
    engine::SkeletonAnimation* blinkSkeleton = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* titleDirtSprite = nullptr;
    engine::Label* percentLabel = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;

private:
    void pigJump();
    void pigSettle();
    void handOver();
};
