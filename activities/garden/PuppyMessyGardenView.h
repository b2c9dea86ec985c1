// Activity 3, the garden: one screen that builds every node of its thirty stages at entry and
// then runs them as one chain, from the garbage on the lawn to the decorated dog house.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "services/VelmoraRewardListener.h"

#include <array>
#include <string>

namespace engine {
class FiniteTimeAction;
class ParticleSystemQuad;
class ProgressTimer;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
namespace ui {
class Button;
enum class TouchEventType;
}
}  // namespace engine

// The fields stay public so that tests and the automated player can wait on the screen's own
// step, lock and counters. Tables are addressed 1..n; entry 0 is never used.
class PuppyMessyGardenView : public engine::Layer, public VelmoraRewardListener {
public:
    template <std::size_t N>
    using Sprites = std::array<engine::Sprite*, N + 1>;

    static engine::Scene* createScene();
    static PuppyMessyGardenView* create();

    ~PuppyMessyGardenView() override;
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;

    const char* typeName() const override { return "PuppyMessyGardenView"; }

    void ToolCome(int n);
    void Show_Dustbin_Particle_Hint();
    void Dog_Idel_Sound();
    void ToolOut(int k);
    void touchmanage(float dt);
    void progressbar_Come(float dt);
    void progressbar_go(float dt);
    void drillsound(float dt);
    void hammersound(float dt);

    // The decoration.
    void nextmove();
    // `strip` is the open category's table: strip[1] is item 1.
    void Call_Next_Prev_Action(Sprites<10>& strip);
    void Open_Change_Thumb();
    void doneshow();
    void OnButtonClickVideoAd(engine::Ref* sender, engine::ui::TouchEventType type);
    // The thumbnail table of a category 1..6, null for any other number.
    Sprites<10>* stripOf(int c);

    // State, all 0 at entry.
    engine::Vec2 touchPoint;
    int step = 0;
    int touchLock = 0;
    int heldIndex = 0;
    int toolSoundId = 0;
    engine::Vec2 toolHome;
    int boxState = 0;
    int chosenItem = 0;
    int doorChosen = 0;
    int wallChosen = 0;
    int roofChosen = 0;
    int flowerChosen = 0;
    int stripPage = 0;
    int category = 0;
    int popupButtonTag = 0;
    int garbageCount = 0;
    int pooCount = 0;
    int sweptCount = 0;
    int pieceCount = 0;
    int shovelCount = 0;
    int hitCount = 0;
    // The last picture name built from a numbered format.
    std::string nameString;

    // Overview garden.
    engine::Sprite* gardenBg = nullptr;
    engine::Sprite* brokenPotFull = nullptr;
    engine::Sprite* newPotPlaced = nullptr;
    engine::Sprite* house = nullptr;
    engine::Sprite* overviewWall = nullptr;
    engine::Sprite* overviewDoor = nullptr;
    engine::Sprite* overviewMainDoor = nullptr;
    engine::Sprite* overviewRoof = nullptr;
    engine::Sprite* overviewFlower = nullptr;
    engine::Sprite* overviewPot = nullptr;
    engine::Sprite* potRight = nullptr;
    engine::Sprite* potMiddle = nullptr;
    Sprites<4> poo{};
    Sprites<6> leaf{};
    engine::Sprite* boxDecoOverview = nullptr;
    engine::Sprite* garbageBagBack = nullptr;
    engine::Sprite* bagGarbage = nullptr;
    Sprites<7> garbage{};
    std::array<engine::ParticleSystemQuad*, 8> garbageParticle{};
    engine::Sprite* carriedPoo = nullptr;
    engine::Sprite* garbageBag = nullptr;

    // Close-up 1: poos and leaves.
    engine::Layer* zoomLayer1 = nullptr;
    engine::Sprite* zoomBg1 = nullptr;
    Sprites<4> zoomPoo{};
    Sprites<7> zoomLeaf{};

    // Close-up 2: the broken pot; its three pieces also as one table.
    engine::Layer* zoomLayer2 = nullptr;
    engine::Sprite* zoomBg2 = nullptr;
    engine::Sprite* mudSpread = nullptr;
    engine::Sprite* brokenPot = nullptr;
    engine::Sprite* brokenPotPlant = nullptr;
    engine::Sprite* potPiece1 = nullptr;
    engine::Sprite* potPiece2 = nullptr;
    Sprites<3> potPieces{};

    // Potting and planting.
    engine::Sprite* newPot = nullptr;
    engine::Sprite* potMud1 = nullptr;
    engine::Sprite* plant = nullptr;
    engine::Sprite* potMud2 = nullptr;
    engine::Layer* mudTrolleyLayer = nullptr;
    engine::Sprite* mudTrolley = nullptr;
    engine::Sprite* shovel = nullptr;
    engine::Sprite* shovelMud = nullptr;
    engine::ParticleSystemQuad* shovelDust = nullptr;
    engine::Sprite* trolleyMud = nullptr;
    engine::Sprite* seedsThumb = nullptr;
    engine::Sprite* seedsPacket = nullptr;
    Sprites<4> seed{};
    engine::Sprite* waterCanThumb = nullptr;
    engine::Sprite* waterCan = nullptr;
    engine::ParticleSystemQuad* waterParticle = nullptr;
    engine::Sprite* sunThumb = nullptr;
    engine::Sprite* sun = nullptr;
    engine::Sprite* sunRays = nullptr;

    // Garden tools.
    engine::Sprite* dustbin = nullptr;
    engine::Sprite* dustbinLid = nullptr;
    engine::Sprite* dustbinUp = nullptr;
    engine::Sprite* dustpan = nullptr;
    engine::Sprite* dustpanGarbage = nullptr;
    engine::Sprite* dustpanLeaves = nullptr;
    engine::Sprite* dumpedGarbage = nullptr;
    engine::Sprite* broom = nullptr;
    engine::Sprite* garbageBagFolded = nullptr;

    // House close-up.
    engine::Layer* houseLayer = nullptr;
    engine::Sprite* houseBg = nullptr;
    engine::Sprite* houseClean = nullptr;
    engine::Sprite* cracks = nullptr;
    Sprites<3> houseDust{};
    Sprites<4> cobweb{};
    Sprites<20> bubble{};
    engine::Sprite* houseWall = nullptr;
    engine::Sprite* houseDoor = nullptr;
    engine::Sprite* houseMainDoor = nullptr;
    engine::Sprite* houseRoof = nullptr;
    engine::Sprite* houseFlower = nullptr;
    engine::Sprite* housePot = nullptr;

    // Roof close-up.
    engine::Layer* roofLayer = nullptr;
    engine::Sprite* roofDim = nullptr;
    engine::Sprite* roofPopup = nullptr;
    engine::Sprite* roofHome = nullptr;
    engine::Sprite* brokenRoof = nullptr;
    engine::Sprite* newRoof = nullptr;
    Sprites<8> hole{};
    Sprites<8> nail{};
    // Where the nails land; they wait 1000 above.
    static constexpr std::array<engine::Vec2, 9> kNailPlaces = {{{},
                                                                 {310.27f, 677.8f},
                                                                 {275.46f, 650.17f},
                                                                 {242.69f, 626.37f},
                                                                 {208.9f, 601.04f},
                                                                 {285.7f, 548.08f},
                                                                 {315.39f, 581.09f},
                                                                 {343.04f, 617.93f},
                                                                 {385.02f, 653.24f}}};
    Sprites<8> nailHead{};
    engine::ParticleSystemQuad* roofSparkle = nullptr;

    // Roof tools.
    engine::Sprite* drillThumb = nullptr;
    engine::Sprite* drill = nullptr;
    engine::Sprite* hammerThumb = nullptr;
    engine::Sprite* hammer = nullptr;
    engine::Sprite* roofThumb = nullptr;

    // House tools.
    engine::Sprite* webBroomThumb = nullptr;
    engine::Sprite* webBroom = nullptr;
    engine::ParticleSystemQuad* webBroomDust = nullptr;
    engine::Sprite* brushThumb = nullptr;
    engine::Sprite* brush = nullptr;
    engine::Sprite* showerThumb = nullptr;
    engine::Sprite* shower = nullptr;
    engine::ParticleSystemQuad* showerParticle = nullptr;

    // Decoration: tabs, strips of ten per category (1 wall, 2 roof, 3 door, 4 flower, 5 planter
    // pot, 6 box), their badges, the strip controls and the unlock pop-up.
    std::array<engine::Vec2, 16> stripSlot{};
    Sprites<4> categoryTab{};
    Sprites<10> wallThumb{};
    Sprites<10> roofThumbItem{};
    Sprites<10> doorThumb{};
    Sprites<10> flowerThumb{};
    Sprites<10> potThumb{};
    Sprites<10> boxThumb{};
    std::array<Sprites<10>, 7> lockBadge{};
    engine::Sprite* nextPageArrow = nullptr;
    engine::Sprite* prevPageArrow = nullptr;
    engine::Sprite* decorDoneButton = nullptr;
    engine::Sprite* houseItemDone = nullptr;
    engine::Sprite* potDone = nullptr;
    engine::Sprite* boxDone = nullptr;
    engine::Sprite* stripPanel = nullptr;
    engine::Layer* unlockPopup = nullptr;
    engine::ui::Button* unlockDim = nullptr;
    engine::Sprite* unlockPicture = nullptr;
    engine::ui::Button* unlockWatchButton = nullptr;
    engine::ui::Button* unlockCloseButton = nullptr;

    // Frame-level nodes.
    engine::SkeletonAnimation* puppy = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Sprite* toolHitBox = nullptr;
    engine::Sprite* bagDropZone = nullptr;
    engine::Sprite* potSoilZone = nullptr;
    engine::ParticleSystemQuad* fullScreenParticle = nullptr;
    engine::Sprite* offLevelButton = nullptr;
    engine::Sprite* offMoreButton = nullptr;
    engine::Sprite* offNextButton = nullptr;
    engine::Sprite* offPlayButton = nullptr;
    engine::Sprite* adFrame = nullptr;

private:
    void buildOverview();
    void buildCloseUp1();
    void buildCloseUp2();
    void buildPotting();
    void buildHouseCloseUp();
    void buildDecorationStrips();
    void buildRoofCloseUp();
    void buildDustbin();
    void buildRoofTools();
    void buildSweepingTools();
    void buildHouseTools();
    void buildBoxStrip();
    void buildPuppy();
    void buildProgressBar();
    void buildUnlockPopup();
    void buildOffscreenTopBar();
    void badgesAtEntry();

    // Pulsing: a scale to 0.9 in 0.5 s and back to 1 in 0.5 s, forever.
    static engine::FiniteTimeAction* pulse();
    // The ten strip places in pages of four, all at height y.
    void setStripSlots(float y);

    // Picks, taps and releases (the touch handlers' common actions).
    bool offscreenCopiesTouched();
    void toolPick(engine::Node* target, int heldStep);
    void itemPick(engine::Sprite* item, int index, int heldStep);
    void tapTo(int nextStep);
    void zoomOpen(engine::Node* layer);
    void pausedLoop(const char* file);
    void bagWobble();
    // The sprite glides home, then runs `end` (may be null); a use sprite's thumb shows 0.5 s later.
    void toolReturn(engine::Sprite* sprite, engine::FiniteTimeAction* end, engine::Sprite* thumb = nullptr);
    void returnHint(engine::Vec2 from, engine::Vec2 to, float delay = 0.5f);
    void stopToolSound();
    void decorationTouched();

    // Tool use.
    void dropAnimation(engine::Sprite* item, engine::Vec2 p, engine::Vec2 j, float depth);
    void burst(engine::Vec2 at, float scale, float delay, const char* file);
    void sweep(engine::Sprite* tool, engine::Sprite* const* targets, int count, engine::Vec2 point, bool leaves);
    void moveClearsCobweb();
    void moveRaisesBubbles();
    void moveWashes();
    // A house target's rectangle in the screen's space: its content size centred on its position,
    // through the world.
    engine::Rect houseRect(const engine::Node* target) const;
    void finishHouseStep(int nextStep, const char* burstFile, engine::Vec2 burstAt, int toolOut);
    // Item i of a strip with its category row 1..6; true when the item was applied.
    bool itemTap(engine::Sprite* item, int i, int row);
    void openUnlockPopup();
    // Page 0 again, the arrows' opacities of page 0, both arrows parked below the screen.
    void parkArrows();
    // The end of sowing and watering: the sound, the thumb's return and the ending at 4 s.
    void pourEnds(engine::Sprite* thumb, int toolOut);

    // The pieces every stage is made of.
    const std::string& numbered(const char* format, int n);
    void hand(engine::Vec2 from, engine::Vec2 to);
    void arrow(engine::Vec2 point, float delay = 1);
    void unlockAfter(float seconds = 1);
    void nailFlight();
    void tabsArrive();
    void potStripArrives();
    void finale();
    void decorateOverview();
};
