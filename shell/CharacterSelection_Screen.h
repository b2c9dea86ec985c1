// The puppy picker: four puppies, the first always free, the others behind lock badges while
// the ad SDK offers rewarded videos; one watched video unlocks the tapped puppy for good.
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
}
}  // namespace engine

class CharacterSelection_Screen : public engine::Layer, public VelmoraRewardListener {
public:
    static engine::Scene* createScene();
    static CharacterSelection_Screen* create();
    CharacterSelection_Screen() = default;
    ~CharacterSelection_Screen() override = default;

    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override;

    void OnButtonClick_CS(engine::Ref* sender, engine::ui::TouchEventType type);
    void OnButtonClickVideoAd(engine::Ref* sender, engine::ui::TouchEventType type);
    void UIBtnRandomScale(float dt);

    // The stored key of puppy n's unlock; the value 1 means unlocked.
    static std::string unlockKey(int puppy);

    const char* typeName() const override { return "CharacterSelection_Screen"; }

    engine::Vec2 touchLocation;
    engine::Sprite* background = nullptr;  // also carries the 1 s cooldown of the buttons
    engine::Sprite* youtubeButton = nullptr;
    engine::Sprite* iconAdFrame = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* popupFrame = nullptr;
    std::array<engine::Vec2, 4> puppySlots{};
    std::array<engine::ui::Button*, 4> puppyButtons{};  // entry n-1 is puppy n
    bool selectionBusy = false;
    std::array<engine::Sprite*, 5> lockBadges{};  // by puppy number 1..4; entry 0 unused
    engine::Layer* popupLayer = nullptr;
    engine::Sprite* popupPicture = nullptr;
    engine::ui::Button* popupDim = nullptr;
    engine::ui::Button* watchButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    int popupButtonTag = 0;  // 1 watch, 2 close

private:
    void closePopup();
};
