// Activity 9, the washroom: stand the fallen shelf up and put its items back, turn off the
// dripping tap, mop, flush the toilet, wash the puppy's hands at the basin and bathe it.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"

#include <array>
#include <string>

namespace engine {
class ParticleSystemQuad;
class ProgressTimer;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

// Two counters drive the chain: `touchState` gates the touch handlers and `toolStep` tells the
// scheduled ToolCome and ToolBack what to bring or close. The fields stay public so that tests
// and the automated player can wait on them. Tables are addressed 1..n; entry 0 is never used.
class Toilet_View : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Toilet_View* create();
    ~Toilet_View() override;
    bool init() override;
    const char* typeName() const override { return "Toilet_View"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void Hide_All_Slot();
    void Show_Character_Body_Slot();

    // The step driver.
    void standFallenAction(float dt);
    void ToolCome(float dt);
    void ToolBack(float dt);
    void TouchManage(float dt);
    void DropAction(float dt);
    void ProgressPanel_Come(float dt);
    void ProgressPanel_Go(float dt);
    void ViewCompleteParticle(float dt);
    void TapEffectVarn(engine::Vec2 position, float delay, float scale, int repeat, int rotation);
    void HideHandVarn();
    void Tap_SoundToilet();
    void GenralParticleLarge(engine::Vec2 position);
    void GenralParticleSmall(engine::Vec2 position);
    void HalfScreenParticle(engine::Vec2 position);
    void RoundParticle(engine::Vec2 position);

    int touchState = 0;
    int toolStep = 0;
    int touchLock = 0;
    int dropCounter = 0;
    int doneCount = 0;
    int selectedItem = 0;
    int tissueState = 0;
    int bottleState = 0;
    unsigned loopSoundId = 0;
    engine::Vec2 toolHome;
    engine::Vec2 touchPoint;
    engine::Vec2 basinTouchPoint;

    // The room.
    engine::Sprite* background = nullptr;
    engine::Sprite* tapOnOff = nullptr;
    engine::Sprite* bathtub = nullptr;
    engine::Sprite* basin = nullptr;
    std::array<engine::Sprite*, 3> puddles{};
    std::array<engine::Sprite*, 3> tapDrips{};
    engine::Sprite* toilet = nullptr;
    engine::SkeletonAnimation* walkingPuppy = nullptr;
    engine::Sprite* smallStand = nullptr;
    std::array<engine::Sprite*, 4> standTools{};
    engine::Sprite* pourTarget = nullptr;
    engine::Sprite* soundGuard = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    std::array<engine::Sprite*, 7> fallenItems{};

    // The stand pop-up.
    engine::Layer* standLayer = nullptr;
    engine::Sprite* bigStand = nullptr;
    std::array<engine::Sprite*, 7> itemShadows{};
    std::array<engine::Sprite*, 7> itemThumbs{};
    std::array<engine::Sprite*, 7> itemPictures{};
    engine::Sprite* mop = nullptr;

    // The toilet close-up.
    engine::Layer* toiletLayer = nullptr;
    engine::Sprite* toiletZoom = nullptr;
    engine::Sprite* flushButton = nullptr;
    engine::ParticleSystemQuad* poopParticle = nullptr;
    engine::SkeletonAnimation* toiletPuppy = nullptr;
    engine::SkeletonAnimation* finalPuppy = nullptr;

    // The basin close-up.
    engine::Layer* basinLayer = nullptr;
    engine::Sprite* basinZoom = nullptr;
    engine::Sprite* basinTap = nullptr;
    engine::Sprite* basinTapHandle = nullptr;
    std::array<engine::Sprite*, 3> hands{};
    static constexpr int kHandBubbles = 13;
    std::array<std::array<engine::Sprite*, kHandBubbles + 1>, 3> handBubbles{};
    engine::Sprite* soapStand = nullptr;
    engine::Sprite* soap = nullptr;
    engine::ParticleSystemQuad* soapBubbles = nullptr;
    engine::ParticleSystemQuad* tapWater = nullptr;

    // The bath close-up.
    engine::Layer* bathLayer = nullptr;
    engine::Sprite* bathBackground = nullptr;
    engine::Sprite* tubBack = nullptr;
    engine::SkeletonAnimation* tubPuppy = nullptr;
    static constexpr int kTubBubbles = 35;
    std::array<engine::Sprite*, kTubBubbles + 1> tubBubbles{};
    engine::Sprite* hairShampoo = nullptr;
    engine::ParticleSystemQuad* waterSideParticle = nullptr;
    engine::ParticleSystemQuad* foamParticle = nullptr;
    engine::Sprite* tubFront = nullptr;
    engine::Sprite* showerHandle = nullptr;
    engine::Sprite* curtain = nullptr;

    // The bath trays.
    engine::Sprite* toolPlate = nullptr;
    engine::Sprite* soapThumb = nullptr;
    engine::Sprite* soapInHand = nullptr;
    engine::ParticleSystemQuad* soapInHandBubbles = nullptr;
    engine::Sprite* shampooThumb = nullptr;
    engine::Sprite* shampooInHand = nullptr;
    engine::ParticleSystemQuad* sprayParticle = nullptr;
    engine::Sprite* spongeThumb = nullptr;
    engine::Sprite* spongeInHand = nullptr;
    engine::ParticleSystemQuad* spongeBubbles = nullptr;

    engine::Sprite* tapHint = nullptr;
    static constexpr int kWaterDrops = 16;
    std::array<engine::Sprite*, kWaterDrops + 1> waterDrops{};

    // The tissue and bubble-bottle trays.
    engine::Sprite* tissueThumb = nullptr;
    engine::Sprite* tissuePlate = nullptr;
    engine::Sprite* tissueInHand = nullptr;
    engine::Sprite* bottleThumb = nullptr;
    engine::Sprite* bottleInHand = nullptr;
    engine::ParticleSystemQuad* pourParticle = nullptr;

    // The last burst of each particle function.
    engine::ParticleSystemQuad* largeBurst = nullptr;
    engine::ParticleSystemQuad* smallBurst = nullptr;
    engine::ParticleSystemQuad* halfBurst = nullptr;
    engine::ParticleSystemQuad* shineBurst = nullptr;
    engine::ParticleSystemQuad* endBurst = nullptr;

private:
    void buildRoom();
    void buildStandPopup();
    void buildToiletCloseUp();
    void buildBasinCloseUp();
    void buildBathCloseUp();
    void buildBathTrays();
    void buildDrops();
    void buildExtraTrays();
    engine::SkeletonAnimation* puppySkeleton() const;

    // The tap preamble: the next state, the lock, the click and both hints hidden.
    void tapPreamble(int nextState);
    void burstAndPraise(engine::Vec2 at);
    void hideHints();
    void praise();
    // Starts a tool sound unless soundGuard still runs the previous one's length.
    void guardedSound(const char* file, float length);
    void stopToolSound();
    // The tool glides home in 0.5 s with the return sound; `thenHide` hides it on arrival.
    void flyHome(engine::Node* tool, engine::Vec2 home, bool thenHide);
    void setStateAfter(float seconds, int state);
    // A node's rectangle in this layer's space: centred on its world position, its content size.
    engine::Rect rectInLayer(const engine::Node* node, engine::Size size) const;
    engine::Rect rectInLayer(const engine::Node* node) const;
    engine::ParticleSystemQuad* burst(const char* file, float duration, const char* sound, engine::Vec2 at);
    static void playEffect(const char* file);

    // The touch handlers' states.
    bool touchBeganRoom();
    bool touchBeganBath();
    bool touchBeganTrays();
    bool movedRoom();
    bool movedBath();
    bool movedTrays();
    bool endedRoom();
    bool endedBath();
    bool endedTrays();
    void itemMoved();
    void mopMoved();
    void soapMoved();
    void tissueMoved();
    void bottleMoved();
    void tubSoapMoved();
    void shampooMoved();
    void spongeMoved();
    void showerOn(int running, int next, bool fadeFoam);
};
