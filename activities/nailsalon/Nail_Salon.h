// Activity 8, the nail salon: first aid on the puppy's paw (shards, blood, spray, tissue,
// strips), nail clipping and filing, nail painting with a snapshot file, a bracelet and its gems.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/ui_widget.h"
#include "services/VelmoraRewardListener.h"

#include <array>
#include <string>

namespace engine {
class ClippingNode;
class DrawNode;
class FiniteTimeAction;
class ParticleSystemQuad;
class ProgressTimer;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

// One StepState drives the stages (pick value, then the in-hand value); the fields stay public
// so that tests and the automated player can wait on them. Tables are addressed 1..n; entry 0
// is never used.
class Nail_Salon : public engine::Layer, public VelmoraRewardListener {
public:
    ~Nail_Salon() override;
    static engine::Scene* createScene();
    static Nail_Salon* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;

    const char* typeName() const override { return "Nail_Salon"; }

    // The stage machine.
    void ToolCome(float n);
    void ToolOut(float n);
    void ToolEnd(engine::Vec2 point);
    void ViewCompleteParticle(float dt);
    void touch_manage(float dt);

    void OnButtonClickVideoAd(engine::Ref* sender, engine::ui::TouchEventType type);

    // Painting and the snapshot.
    void NailPolishMethod();
    void NailColourSet(float dt);
    void Visit_Nail();
    void Set_Draw_Pic(float dt);

    // Panel paging.
    void NextBtnCall();
    void NextBtnCall_2();
    void NextBtnCall_3();

    // Kept with its name; nothing calls it.
    void Tap_Sound();

    // The one name of the snapshot file, in the writable directory.
    static constexpr const char* kSnapshotName = "Belsa1.png";

    int StepState = 0;
    int TouchLock = 0;
    int stageCounter = 0;
    int puppyNumber = 0;
    int chosenPolish = 0;
    int chosenBracelet = 0;
    int chosenGem = 0;
    int polishPage = 0;
    int braceletPage = 0;
    int gemPage = 0;
    int doneStage = 0;
    std::array<int, 5> nailColour{};
    int gemSlotsNeeded = 0;
    int gemsPlaced = 0;
    std::array<int, 8> slotTag{};
    bool unlockForPolish = false;
    int popupTag = 0;
    int toolSoundId = 0;
    engine::Vec2 touchPoint;
    engine::Vec2 paintPoint;
    engine::Vec2 paintPrevPoint;
    engine::Vec2 toolHome;
    std::array<engine::Vec2, 5> nailCentres{};
    std::string snapshotPath;
    engine::RefPtr<engine::RenderTexture> snapshotTexture;
    // True only while the file at snapshotPath is the one this scene's last capture wrote, so a
    // failed save never brings back a picture left by an earlier visit.
    bool snapshotSaved = false;
    // Set while the finger that tapped a locked polish is down: its moves paint nothing.
    bool lockedPolishInHand = false;

    engine::Sprite* background = nullptr;
    engine::Sprite* backgroundTop = nullptr;
    engine::Sprite* pawBase = nullptr;
    std::array<engine::Sprite*, 5> bigNails{};
    std::array<engine::Sprite*, 5> nailRoughEdges{};
    std::array<engine::Sprite*, 5> smallNails{};
    engine::Sprite* paw = nullptr;
    engine::Sprite* dust = nullptr;
    std::array<engine::Sprite*, 5> pawCuts{};
    std::array<engine::Sprite*, 5> bloodSpots{};
    engine::Sprite* tweezerThumb = nullptr;
    engine::Sprite* cottonThumb = nullptr;
    engine::Sprite* sprayThumb = nullptr;
    engine::Sprite* tweezerUse2 = nullptr;
    std::array<engine::Sprite*, 5> shardHitBoxes{};
    std::array<engine::Sprite*, 5> glassShards{};
    engine::Sprite* tweezerUse1 = nullptr;
    engine::Sprite* cottonTool = nullptr;
    engine::Sprite* cottonStain = nullptr;
    engine::Sprite* wetFilm = nullptr;
    engine::Sprite* sprayTool = nullptr;
    engine::ParticleSystemQuad* sprayParticle = nullptr;
    engine::Sprite* tissueThumb = nullptr;
    engine::Sprite* tissueTool = nullptr;
    engine::Sprite* bandageThumb = nullptr;
    std::array<engine::Sprite*, 5> bandageStrips{};
    engine::Sprite* cutterThumb = nullptr;
    engine::Sprite* cutterTool = nullptr;
    engine::Sprite* shaperThumb = nullptr;
    engine::Sprite* shaperTool = nullptr;
    std::array<engine::Sprite*, 5> cutNailPieces{};
    std::array<engine::Sprite*, 5> nailHitBoxes{};
    engine::Sprite* whiteFlash = nullptr;
    std::array<engine::Sprite*, 5> nailOutline{};
    engine::Sprite* paintOverlay = nullptr;
    std::array<engine::DrawNode*, 5> nailStencil{};
    std::array<engine::ClippingNode*, 5> nailClip{};
    std::array<engine::Sprite*, 5> nailColourSprite{};
    engine::Sprite* polishPanel = nullptr;
    engine::Sprite* polishNext = nullptr;
    engine::Sprite* polishPrev = nullptr;
    std::array<engine::Sprite*, 11> polishThumbs{};
    std::array<engine::Sprite*, 11> polishBadges{};
    engine::Sprite* polishBrush = nullptr;
    engine::Sprite* braceletPanel = nullptr;
    engine::Sprite* braceletNext = nullptr;
    engine::Sprite* braceletPrev = nullptr;
    std::array<engine::Sprite*, 11> braceletThumbs{};
    std::array<engine::Sprite*, 11> braceletBadges{};
    engine::Sprite* heldBracelet = nullptr;
    engine::Sprite* gemPanel = nullptr;
    engine::Sprite* gemNext = nullptr;
    engine::Sprite* gemPrev = nullptr;
    std::array<engine::Sprite*, 8> gemSlotArrows{};
    std::array<engine::Sprite*, 6> gemThumbs{};
    std::array<engine::Sprite*, 8> gemSlots{};
    std::array<engine::Sprite*, 8> gemCopies{};
    engine::Sprite* doneButton = nullptr;
    engine::ui::Button* unlockDim = nullptr;
    engine::Layer* unlockLayer = nullptr;
    engine::Sprite* unlockPicture = nullptr;
    engine::ui::Button* unlockWatch = nullptr;
    engine::ui::Button* unlockClose = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Sprite* sceneHand = nullptr;
    engine::Sprite* toolHitBox = nullptr;
    std::array<engine::Sprite*, 13> paintProbes{};
    engine::Sprite* heldGem = nullptr;
    engine::ParticleSystemQuad* toolEndParticle = nullptr;
    std::array<engine::ParticleSystemQuad*, 3> finaleParticles{};

private:
    void buildPaw();
    void buildCareTools();
    void buildNails();
    void buildPanels();
    void buildUnlockPopup();
    void applyBadgeRule(std::array<engine::Sprite*, 11>& badges, const char* keyFormat);

    void slideIn(engine::Node* node, bool withSound, engine::FiniteTimeAction* after = nullptr);
    void slideOut(engine::Node* node, bool withSound);
    void dragHint(engine::Vec2 from, engine::Vec2 to, float delay = 1.1f);
    void layOutGemSlots();

    // The touch frame's branches.
    bool pickCareTool();
    void tapStripOff();
    bool pickPolish();
    bool pressPageButton(engine::Sprite* button, int& page, int step, void (Nail_Salon::*paging)());
    bool tapPolishDone();
    bool pickBracelet();
    bool tapBraceletDone();
    bool pickGem();
    bool tapGemDone();

    void moveTweezers();
    void moveCotton();
    void moveSpray();
    void moveTissue();
    void moveStrip();
    void moveCutter();
    void moveFile();
    void moveBracelet();
    void moveGem();

    void hideHand();
    void releaseTool();
    void releaseBrush();
    void releaseBracelet();
    void releaseGem();
    void pauseToolSound();
    void stopToolSound();
    void stopSprayAnimation();
    void finishNails();

    void openUnlockPopup();
    void closeUnlockPopup();
};
