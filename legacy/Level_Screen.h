// The older activity grid: ten pulsing activity frames on one page; a tap on frame n opens
// activity n at once. Only the older puppy picker opens it, and nothing opens that.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"

#include <array>

namespace engine {
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class Level_Screen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Level_Screen* create();
    bool init() override;
    const char* typeName() const override { return "Level_Screen"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // Opens the activity LEVELNO names, after the advertising calls.
    void To_Level();

    engine::Vec2 touchLocation;
    engine::Sprite* youtubeButton = nullptr;
    engine::Sprite* parkedFrame = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* background = nullptr;
    // Entry n for activity n; entry 0 is never used.
    std::array<engine::Sprite*, 11> activityFrames{};
};
