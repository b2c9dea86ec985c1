// Activity 6, the dress-up: six categories of ten items worn on the skeleton puppy's slots or
// shown beside it, with paging, per-category rewarded-video locks and a done button.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ui_widget.h"
#include "services/VelmoraRewardListener.h"

#include <array>
#include <string>

namespace engine {
class Event;
class ParticleSystemQuad;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

// The fields stay public so that tests and the automated player can wait on the screen's own
// lock, category and done state. Tables are addressed 1..n; entry 0 is never used.
class PuppyDressup : public engine::Layer, public VelmoraRewardListener {
public:
    // A new scene holding the built screen; the scene stays empty when the build fails.
    static engine::Scene* createScene();
    ~PuppyDressup() override;
    bool init() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override;

    void touchmanage(float dt);
    void Next_Move();
    void NextBtnMethod();
    void BackBtnMethod();
    void toolEndParticle(engine::Vec2 point);
    void checkdone(float dt);
    void ToolOut(int n);
    void OnButtonClickVideoAd(engine::Ref* sender, engine::ui::TouchEventType type);

    // Offered with the class; the flow uses none of them.
    void ToolCome(int n);
    void viewComplete_Particle();
    void tool_Come_Sound(float dt);
    void tool_back_place_sound(float dt);
    void PopupSound(float dt);

    // "Zub_ThumbButtons%d": the category's count of watched videos; 0 or absent keeps 3..10 locked.
    static std::string unlockKey(int category);
    // The skeleton slot that wears item 1..10 of a slot family ("Dress_01" ... "Dress_10").
    static std::string slotName(const char* family, int item);
    // The family word of a category worn on slots, null for the carpets and bowls.
    static const char* slotFamily(int category);

    const char* typeName() const override { return "PuppyDressup"; }

    int touchLock = 0;
    int currentCategory = 0;
    int selectedItem = 0;
    int panelShown = 0;
    int doneState = 0;
    std::array<int, 7> categoryUsed{};
    int puppyNumber = 0;
    engine::Vec2 touchPoint;
    std::array<engine::Vec2, 11> thumbPositions{};
    std::array<engine::Vec2, 11> badgePositions{};
    int popupButtonTag = 0;
    engine::ParticleSystemQuad* rewardParticle = nullptr;
    engine::ParticleSystemQuad* viewEndParticle = nullptr;

    engine::Sprite* background = nullptr;
    std::array<engine::Sprite*, 11> carpets{};
    engine::SkeletonAnimation* puppy = nullptr;
    std::array<engine::Sprite*, 7> categoryButtons{};
    engine::Sprite* itemPanel = nullptr;
    engine::Sprite* nextPageButton = nullptr;
    engine::Sprite* previousPageButton = nullptr;
    std::array<std::array<engine::Sprite*, 11>, 7> itemThumbs{};  // [category][item]
    std::array<engine::Sprite*, 11> bowls{};
    engine::ParticleSystemQuad* trailParticle = nullptr;
    engine::Sprite* flyingThumb = nullptr;
    std::array<engine::Sprite*, 11> lockBadges{};
    engine::ui::Button* dimButton = nullptr;
    engine::Layer* popupLayer = nullptr;
    engine::Sprite* popupPicture = nullptr;
    engine::ui::Button* watchButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    engine::Sprite* doneButton = nullptr;

private:
    void buildPuppy();
    void buildItems();
    void buildPopup();
    void flyCategoryButtons(float firstDelay, float rise);
    void categoryTap(int c);
    void popPage(int first, float firstDelay, float spacing);
    void applyItem(int c, int i);
    void wear(int c);
    void openUnlockPopup();
};
