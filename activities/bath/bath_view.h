// Activity 1, the bath: toys, comb, trimmer, shampoo, the pipe and its repair puzzle, shower,
// towel, soap, rinse and dryer, then a fade into the clothes step.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"

#include <array>

namespace engine {
// Forward declarations are enough because the class holds and passes these types as pointers. Code
// that uses their members has to include the engine headers.
class ParticleSystemQuad;
class ProgressTimer;
class Ref;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

// The fields stay public so that tests and the automated player can wait on the screen's own
// step flags, counters and lock. Tables are addressed 1..n; entry 0 is never used.
class bath_view : public engine::Layer {
public:
    static engine::Scene* createScene();
    static bath_view* create();
    bool init() override;
    ~bath_view() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // The float is the elapsed time the scheduler passes in. Keep it in the signature even where
    // it goes unused, as schedule and scheduleOnce need this shape.
    void callhandpointer(float dt);
    void toy_panel_come(float dt);
    void touch_manage(float dt);
    void random_sound(float dt);
    void appreciate_sound(float dt);
    void toy_panel_go(float dt);
    void class_change(float dt);
    void puzzel_popup_open(float dt);
    void puzzel_done_show(float dt);
    void setParticlesPos(float x, float y);
    void menuCloseCallback(engine::Ref* sender);

    const char* typeName() const override { return "bath_view"; }

    int pipeSentBack = 0;
    // The hint hand's current route, read by callhandpointer and changed through pointHint as the
    // steps go by.
    engine::Vec2 handStart;
    engine::Vec2 handEnd;
    engine::Sprite* handPointer = nullptr;
    // The point that puzzleTap and repairFirstBroken test against, so it has to be up to date
    // before they are called.
    engine::Vec2 touchLocation;
    engine::Vec2 toolHome;
    engine::Sprite* background = nullptr;
    engine::Sprite* offscreenPlayButton = nullptr;
    engine::Sprite* tub = nullptr;
    engine::Sprite* tubFrontWater = nullptr;
    engine::SkeletonAnimation* puppySkeleton = nullptr;
    engine::Sprite* offscreenLevelButton = nullptr;
    engine::Sprite* offscreenMoreGamesButton = nullptr;
    engine::Sprite* toolHitBox = nullptr;
    engine::Sprite* toyPanel = nullptr;
    // Slots 1 to 5 hold the toys. Slot 0 stays null, so a loop that starts at 0 would dereference
    // a null pointer.
    std::array<engine::Sprite*, 6> panelToys{};
    std::array<engine::Sprite*, 6> tubToys{};
    std::array<engine::Sprite*, 6> toyFrontWater{};
    // 50 until toy_panel_come sets it to 0, then 4 once toy_panel_go has sent the panel away.
    int toysFlag = 50;
    // 5 lets toy_panel_go proceed. It then writes 6, which marks the step as finished and is not a
    // sixth toy.
    int toysPlaced = 0;
    int heldToyIndex = 0;
    engine::Sprite* combHand = nullptr;
    engine::Sprite* combPanel = nullptr;
    engine::Sprite* comb = nullptr;
    engine::Sprite* combHair = nullptr;
    // One flag covers both the comb and the trimmer. It leaves 50 for 0 in toy_panel_go.
    int combTrimmerFlag = 50;
    int combSoundId = 0;
    int trimmerSoundId = 0;
    engine::Sprite* trimmerPanel = nullptr;
    engine::Sprite* trimmer = nullptr;
    engine::Sprite* trimHair = nullptr;
    engine::ParticleSystemQuad* hairParticle = nullptr;
    engine::Sprite* shampooDropBrush = nullptr;
    engine::Sprite* brush = nullptr;
    // 14 bubbles in slots 1 to 14, with slot 0 null.
    std::array<engine::Sprite*, 15> shampooBubbles{};
    int shampooFlag = 50;
    int bubblesGrown = 0;
    int brushSoundId = 0;
    engine::ParticleSystemQuad* brushParticle = nullptr;
    engine::Sprite* shampooBottle = nullptr;
    engine::Sprite* shampooBottleInHand = nullptr;
    engine::Sprite* shampooDrop = nullptr;
    engine::Sprite* shampooBody = nullptr;
    engine::Sprite* showerPipe = nullptr;
    engine::Sprite* bodyWater = nullptr;
    // 2 means the puzzle takes taps. 3 means it doesn't, either for the short wait after a tap,
    // which reopenPuzzleAfter ends, or for good after puzzleDone.
    int pipeFlag = 50;
    int showerSoundId = 0;
    int bubblesWashed = 0;
    int showerFlag = 50;
    engine::ParticleSystemQuad* showerParticle = nullptr;
    engine::Sprite* puzzleBackdrop = nullptr;
    engine::Sprite* puzzlePopup = nullptr;
    engine::Sprite* puzzleRetryButton = nullptr;
    // Hidden until five tiles are mended. An opacity of 254 marks it as already pressed.
    engine::Sprite* puzzleDoneButton = nullptr;
    // Tiles 1 to 18 with slot 0 null. Front and back tiles with the same index share a cell, and a
    // tile's opacity records whether it is whole, broken or repaired.
    std::array<engine::Sprite*, 19> puzzleFrontTiles{};
    std::array<engine::Sprite*, 19> puzzleBackTiles{};
    engine::Sprite* pipeStartPiece = nullptr;
    engine::Sprite* pipeEndPiece = nullptr;
    engine::Sprite* towelPanel = nullptr;
    engine::Sprite* towel = nullptr;
    int towelFlag = 0;
    int towelSoundId = 0;
    engine::Sprite* soap = nullptr;
    engine::Sprite* bodySoap = nullptr;
    int soapFlag = 50;
    int soapSoundId = 0;
    engine::ParticleSystemQuad* soapParticle = nullptr;
    engine::Sprite* dryerPanel = nullptr;
    engine::Sprite* dryer = nullptr;
    int dryerFlag = 50;
    int dryerSoundId = 0;
    engine::ParticleSystemQuad* dryerParticle = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Sprite* pipeOpener = nullptr;
    engine::Layer* puzzleLayer = nullptr;
    // Counts mended tiles from 0 to 5 and becomes 6 once the Done button is showing. Retry sets it
    // back to 0.
    int brokenFound = 0;
    // 1 while touches are locked, 0 after touch_manage. It starts at 1 so that the opening slide
    // can finish.
    int touchLock = 1;

private:
    // init calls the builders once, in this order. They store pointers in the fields above, and
    // the timed steps use those without null checks.
    void buildToys();
    void buildCombAndTrimmer();
    void buildShampoo();
    void buildShower();
    void buildPuzzle();
    void buildTowelSoapDryer();

    // Tool steps.
    void pickTools();
    void dragTools();
    void releaseTool();
    void toyLands();
    void combEnd();
    void trimmerEnd();
    void brushPlaced();
    void shampooPoured();
    void brushingEnd();
    void pipeFirstContact();
    void showerEnd();
    void towelEnd();
    void soapEnd();
    void rinseEnd();
    void dryerEnd();

    // Puzzle taps (while pipeFlag is 2).
    void puzzleTap();
    // Mends at most one tile per call and returns whether it did. The caller uses the result to
    // tell a right tap from a wrong one.
    bool repairFirstBroken(std::array<engine::Sprite*, 19>& tiles, const char* repairedPicture);
    void breakTiles();
    void puzzleRetry();
    void puzzleDone();
    void reopenPuzzleAfter(float seconds);

    // The common gestures of the steps.
    void hideHint();
    void pointHint(engine::Vec2 from, engine::Vec2 to, float after);
    // For this and the helpers below, after is a wait in seconds before the movement or burst
    // starts, so a step can queue several at once.
    void trayLeaves(float after);
    void trayReturns(float after);
    void barLeaves(float after);
    void barReturns(float after, engine::Vec2 place);
    void burstAfter(float after, float x, float y);
};
