// Activity 4's first screen, the colouring page list: fifteen pages in a vertical scrolling
// list, locked pages behind a rewarded video, and a tap on an open page opens the painting.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ui_widget.h"
#include "services/VelmoraRewardListener.h"

#include <array>
#include <string>

namespace engine {
class Event;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
class ScrollView;
enum class ScrollEventType;
}  // namespace ui
}  // namespace engine

// The fields stay public so that tests and the automated player can read the list and the
// locks. Tables are addressed by page number 1..15; entry 0 is never used.
class ColorPageScroll : public engine::Layer, public VelmoraRewardListener {
public:
    static engine::Scene* createScene();
    static ColorPageScroll* create();
    bool init() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override;

    void color_testScroll(engine::Ref* sender, engine::ui::ScrollEventType type);
    void OnButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void OnButtonClickVideoAd(engine::Ref* sender, engine::ui::TouchEventType type);
    void UIBtnRandomScale(float dt);

    // "Zub_SUBLEVEL%d": the page's count of watched videos, read as a bool (non-zero: open).
    static std::string unlockKey(int page);

    const char* typeName() const override { return "ColorPageScroll"; }

    engine::Vec2 touchPoint;
    engine::Sprite* listBackground = nullptr;
    engine::Sprite* listBoard = nullptr;
    engine::Sprite* moreGamesIcon = nullptr;
    engine::Sprite* adFrame = nullptr;
    engine::Sprite* youtubeIcon = nullptr;
    engine::Sprite* scrollThumb = nullptr;
    engine::Sprite* scrollTrack = nullptr;
    engine::ui::ScrollView* pageList = nullptr;
    std::array<engine::ui::Button*, 16> pageButtons{};
    std::array<engine::Vec2, 16> pagePositions{};
    bool pageTapBusy = false;
    std::array<engine::Sprite*, 16> lockBadges{};
    engine::Layer* unlockPopupLayer = nullptr;
    engine::Sprite* unlockPopupPicture = nullptr;
    engine::ui::Button* dimButton = nullptr;
    engine::ui::Button* watchButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    int popupButtonTag = 0;

private:
    void openPainting();
};
