// The older puppy picker: four puppies drop onto a two-by-two board, puppies 2 to 4 may be
// locked behind a rewarded video, and an open puppy leads to the older activity grid. Nothing
// in the game opens it.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ui_widget.h"
#include "services/VelmoraRewardListener.h"

#include <array>

namespace engine {
class ParticleSystemQuad;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

class CharacterSelection : public engine::Layer, public VelmoraRewardListener {
public:
    static engine::Scene* createScene();
    static CharacterSelection* create();
    bool init() override;
    const char* typeName() const override { return "CharacterSelection"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;
    void OnButtonClickVideoAd(engine::Ref* sender, engine::ui::TouchEventType type);

    // Members nothing calls.
    static void Tap_Sound();
    void Change_Scene();
    void menuCloseCallback(engine::Ref* sender);

    engine::Vec2 touchLocation;
    int puppiesReady = 0;
    int pendingPuppy = 0;
    engine::Sprite* youtubeButton = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* iconAdFrame = nullptr;
    engine::Sprite* doneButton = nullptr;
    // Entry n for puppy n; entry 0 is never used.
    std::array<engine::Sprite*, 5> puppies{};
    std::array<engine::Vec2, 5> puppySpots{};
    engine::ParticleSystemQuad* chooseParticle = nullptr;
    std::array<engine::Sprite*, 5> lockBadges{};
    engine::Layer* popupLayer = nullptr;
    engine::Sprite* popupPicture = nullptr;
    engine::ui::Button* popupDim = nullptr;
    engine::ui::Button* watchButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    int lastButtonTag = 0;

private:
    void buildPuppies();
    void buildUnlockPopup();
    void pickPuppy(int n);
};
