// The title menu: Play leads to the puppy picker; more games, the video channel and WhatsApp
// sharing go to the Java half; an attention loop keeps one button moving.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"

namespace engine {
class Event;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

class Main_Screen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Main_Screen* create();
    Main_Screen() = default;
    ~Main_Screen() override = default;

    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void UIBtnRandomScale(float dt);

    const char* typeName() const override { return "Main_Screen"; }

    engine::Vec2 touchLocation;
    int menuTapState = 0;  // 1 while Play and more games answer; 100 once Play was tapped
    engine::Sprite* youtubeButton = nullptr;
    engine::Sprite* whatsappButton = nullptr;
    engine::Sprite* carpetSprite = nullptr;
    engine::Sprite* iconAdFrame = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::SkeletonAnimation* puppySkeleton = nullptr;
};
