// The older colouring-page picker, built and tested but opened by nothing: fifteen pages in
// three columns, all but pages 1 and 6 behind a rewarded video, the same unlock keys as the
// live page list, and the painting screen opened at a tap on an open page.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ui_button.h"
#include "services/VelmoraRewardListener.h"

#include <array>

namespace engine {
class EventListenerTouchOneByOne;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class ColorPageSelection : public engine::Layer, public VelmoraRewardListener {
public:
    static constexpr int kPages = 15;

    static engine::Scene* createScene();
    static ColorPageSelection* create();
    ~ColorPageSelection() override;
    bool init() override;
    const char* typeName() const override { return "ColorPageSelection"; }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override;

    void ToolCome(int n);
    void touch_manage(float dt);
    void OnButtonClickVideoAd(engine::Ref* sender, engine::ui::TouchEventType type);
    // Plays the button sound; nothing calls it.
    void Tap_Sound();

    // Tables are addressed by page number 1..15; entry 0 is never used.
    engine::Sprite* background = nullptr;
    std::array<engine::Vec2, kPages + 1> pageSpots{};
    std::array<engine::Sprite*, kPages + 1> pages{};
    std::array<engine::Sprite*, kPages + 1> lockBadges{};
    engine::Layer* popupLayer = nullptr;
    engine::Sprite* popupPicture = nullptr;
    engine::ui::Button* popupDim = nullptr;
    engine::ui::Button* watchButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    int lastButtonTag = 0;
    int pageChosen = 0;
    int touchLock = 0;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;

private:
    void openPage();
};
