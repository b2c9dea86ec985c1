// The older start screen, built and tested but opened by nothing: a title that flips, a bar
// that fills two per cent every 0.1 s under a small animation, and Play, which opens the menu.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"

namespace engine {
class Event;
class Label;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class loading_screen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static loading_screen* create();
    ~loading_screen() override;
    bool init() override;
    const char* typeName() const override { return "loading_screen"; }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void progressbar_fill_start(float dt);
    void progress_done(float dt);
    // Ends the run; nothing calls it.
    void menuCloseCallback(engine::Ref* sender);

    engine::Label* percentLabel = nullptr;
    int animationStarted = 0;
    engine::Sprite* title = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Vec2 touchLocation;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* barBack = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Sprite* loadingAnimation = nullptr;
};
