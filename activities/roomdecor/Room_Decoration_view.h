// Activity 10, room decoration: the dog house's room cleaned (trash, wall dust, spiders, floor
// dust, puddles), decorated from a side panel (wall frame, carpet, the house painted through a
// stencil) and the mouse hole nailed shut with two planks, four bolts and a hammer.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ui_widget.h"
#include "services/VelmoraRewardListener.h"

#include <array>

namespace engine {
class ClippingNode;
class DrawNode;
class ParticleSystemQuad;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

// One step counter drives the whole chain (StepState, values in the build file). The fields stay
// public so that tests and the automated player can wait on them. Tables are addressed 1..n;
// entry 0 is never used.
class Room_Decoration_view : public engine::Layer, public VelmoraRewardListener {
public:
    static engine::Scene* createScene();
    static Room_Decoration_view* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // Ends the director; nothing calls it.
    void menuCloseCallback(engine::Ref* sender);

    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;

    const char* typeName() const override { return "Room_Decoration_view"; }

    // Timed members.
    void touch_manage(float dt);
    void callhandpointer(float dt);
    void appreciate_sound(float dt);
    void dustbin_go(float dt);
    void table_object_scalling(float dt);
    void Next_Move();
    void default_Frame_Texture(float dt);
    void default_carpet_Texture(float dt);
    void end_particle(float dt);
    void OnButtonClickVideoAd(engine::Ref* sender, engine::ui::TouchEventType type);

    // The three decoration panels, in the order of their StepState (5, 7, 9).
    enum class Panel { Frames, Carpets, Brushes };
    // The panel open at `step` (5, 7, 9); false for any other step.
    static bool panelAt(int step, Panel& panel);
    std::array<engine::Sprite*, 11>& itemsOf(Panel panel);
    std::array<engine::Sprite*, 11>& locksOf(Panel panel);
    static const char* keyOf(Panel panel);

    // Counters and flags.
    int StepState = 50;
    int TouchLock = 0;
    int carriedState = 0;
    int carriedIndex = 0;
    engine::Vec2 carriedHome;
    int binnedCount = 0;
    int dustCleaned = 0;
    int spidersCleaned = 0;
    int puddlesCleaned = 0;
    int loopSoundId = 0;
    int frameNumber = 0;
    int carpetNumber = 0;
    int colourIndex = 0;
    int lastColourIndex = 0;
    int paintHits = 0;
    engine::Vec2 brushHome;
    int plankIndex = 0;
    int planksPlaced = 0;
    int boltsPlaced = 0;
    int boltsHammered = 0;
    engine::Vec2 plankHome;
    int popupTag = 0;
    int lastPraise = 0;
    engine::Vec2 hintFrom;
    engine::Vec2 hintTo;
    engine::Vec2 touchPoint;

    // Scene, in the order init creates it.
    engine::Sprite* background = nullptr;
    engine::Sprite* houseFull = nullptr;
    engine::DrawNode* houseStencil = nullptr;
    engine::ClippingNode* houseClip = nullptr;
    engine::Sprite* houseReveal = nullptr;
    engine::Sprite* wallFrame = nullptr;
    engine::Sprite* mouseHole = nullptr;
    engine::Sprite* boltPanel = nullptr;
    std::array<engine::Sprite*, 3> puddles{};
    std::array<engine::Sprite*, 4> dustPieces{};
    std::array<engine::Sprite*, 7> spiders{};
    engine::Sprite* dirtyCarpet = nullptr;
    engine::Sprite* floorCarpet = nullptr;
    engine::Sprite* bowl = nullptr;
    engine::Sprite* dustbinBack = nullptr;
    std::array<engine::Sprite*, 10> trashItems{};
    engine::Sprite* dustbinFront = nullptr;
    engine::Sprite* dustBrush = nullptr;
    engine::ParticleSystemQuad* brushParticle = nullptr;
    engine::Sprite* spiderTool = nullptr;
    engine::Sprite* broom = nullptr;
    engine::ParticleSystemQuad* broomParticle = nullptr;
    engine::Sprite* mop = nullptr;
    engine::Sprite* decorPanel = nullptr;
    engine::Sprite* framePreview = nullptr;
    engine::Sprite* doneBoard = nullptr;
    std::array<engine::Sprite*, 11> panelFrames{};
    engine::Sprite* carpetPreview = nullptr;
    std::array<engine::Sprite*, 11> panelCarpets{};
    std::array<engine::Sprite*, 11> panelBrushes{};
    std::array<engine::Sprite*, 3> planks{};
    std::array<engine::Sprite*, 5> holeBolts{};
    std::array<engine::Sprite*, 5> boltRings{};
    engine::Sprite* loadedBolt = nullptr;
    engine::Sprite* hammerPanel = nullptr;
    engine::Sprite* hammer = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Sprite* toolHitBox = nullptr;
    engine::Sprite* panelDownArrow = nullptr;
    engine::Sprite* panelUpArrow = nullptr;
    std::array<engine::Sprite*, 11> frameLocks{};
    std::array<engine::Sprite*, 11> carpetLocks{};
    std::array<engine::Sprite*, 11> colourLocks{};
    engine::Layer* popupLayer = nullptr;
    engine::ui::Button* popupDim = nullptr;
    engine::Sprite* popupPicture = nullptr;
    engine::ui::Button* watchButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    std::array<engine::Sprite*, 52> paintCheckPoints{};
    engine::Sprite* offscreenLevel = nullptr;
    engine::Sprite* offscreenMore = nullptr;
    engine::Sprite* offscreenPlay = nullptr;
    engine::Sprite* offscreenNext = nullptr;
    engine::Sprite* handPointer = nullptr;
    engine::ParticleSystemQuad* woodParticle = nullptr;

    // The panel slots (item k and k + 5 share slot k) and the cleaning tools' homes.
    static constexpr std::array<engine::Vec2, 6> kSlots = {
        engine::Vec2{}, {688.4f, 628.28f}, {693.2f, 534.54f}, {688.4f, 438.08f}, {690.8f, 338.93f}, {690.8f, 242.48f}};
    static constexpr engine::Vec2 kBrushHome{98.4f, 98.25f};
    static constexpr engine::Vec2 kSpiderToolHome{152.4f, 73.92f};
    static constexpr engine::Vec2 kBroomHome{88, 204};
    static constexpr engine::Vec2 kMopHome{147.46f, 151.99f};

private:
    void buildRoom();
    void buildTools();
    void buildPanels();
    void buildRepair();
    void buildLockBadges();
    void buildUnlockPopup();
    void buildCheckPoints();

    // The touch handlers' branches.
    bool pickTrash(engine::Vec2 p);
    void dragTrash(engine::Vec2 p);
    void releaseTrash();
    bool pickTool(engine::Vec2 p);
    void moveTool(engine::Vec2 p);
    void releaseTool();
    void endToolStep();
    bool decorationTouched(engine::Vec2 p);
    bool pagingTouched(engine::Vec2 p);
    void openPanel(Panel panel);
    void showPage(Panel panel, int first);
    void chooseFrame(int k);
    void chooseCarpet(int k);
    void takeBrush(int j);
    void paint(engine::Touch* touch, engine::Vec2 p);
    void completeHouse();
    void releaseBrush();
    void closeFramePanel();
    void closeCarpetPanel();
    void closeColourPanel();
    void showDoneBoard(int opacity);
    bool repairTouched(engine::Vec2 p);
    void dragPlank(engine::Vec2 p);
    void releasePlank();
    void dragBolt(engine::Vec2 p);
    void releaseBolt();
    void dragHammer(engine::Vec2 p);
    void releaseHammer();
    void handWiggle(float wait);
    void slideIn(engine::Sprite* item, engine::Vec2 to);
    void stepLater(float seconds, int value);
    void parkTopBarButtons();
    void restoreTopBarButtons();
    // The lock test of a panel item: true when the pop-up opened instead of the item.
    bool lockedItemTapped(Panel panel, int item);
    void openUnlockPopup();
};
