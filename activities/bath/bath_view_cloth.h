// The bath's second screen: the clean puppy is wrapped in a towel, then the Next button comes.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"

namespace engine {
class Ref;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

// Fields stay public so that tests and the automated player can wait on the towel's state.
class bath_view_cloth : public engine::Layer {
public:
    static engine::Scene* createScene();
    static bath_view_cloth* create();
    bool init() override;
    ~bath_view_cloth() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void callhandpointer(float dt);
    void touch_manage(float dt);
    void end_particle(float dt);
    void appreciate_sound(float dt);
    void menuCloseCallback(engine::Ref* sender);

    const char* typeName() const override { return "bath_view_cloth"; }

    engine::Vec2 handStart;
    engine::Vec2 handEnd;
    engine::Sprite* handPointer = nullptr;
    engine::Vec2 touchLocation;
    engine::Sprite* background = nullptr;
    engine::Sprite* offscreenPlayButton = nullptr;
    engine::SkeletonAnimation* puppySkeleton = nullptr;
    engine::Sprite* towelCloth = nullptr;
    engine::Sprite* clothBack = nullptr;
    engine::Sprite* clothTop = nullptr;
    engine::Sprite* towelHand = nullptr;
    int clothFlag = 0;
    int touchLock = 0;
    engine::Sprite* offscreenLevelButton = nullptr;
    engine::Sprite* offscreenMoreGamesButton = nullptr;
};
