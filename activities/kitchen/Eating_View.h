// Activity 2, the kitchen: six dishes asked in random order, each prepared by dragging its
// items and tools and fed to the puppy, all through one touch-state machine.
#pragma once

#include "engine/animation.h"
#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/ui_widget.h"
#include "services/VelmoraRewardListener.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystemQuad;
class ProgressTimer;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace engine

// The fields stay public so that tests and the automated player can wait on the screen's own
// state, lock and counters. Tables are addressed 1..n; entry 0 is never used.
class Eating_View : public engine::Layer, public VelmoraRewardListener {
public:
    static engine::Scene* createScene();
    bool init() override;
    ~Eating_View() override = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void onRewardAdLoaded() override;
    void onRewardAdFailedToLoad() override;
    void onUserEarnedReward() override;

    // The dish order and the staging of every dish.
    void EatingItem_Random(float dt);
    void touchmanage(float dt);
    void ToolCome(float dt);
    void ToolOut(float dt);

    // Moods, bursts, the end of the activity and the hint hand.
    void DogAnimation(int mood);
    void ToolCompleteParticle(engine::Vec2 point, float scale, float delay, const std::string& file);
    void ViewCompleteParticle(float dt);
    void OneWayHand(int variant);
    void OneWayHandMove(engine::Vec2 from, engine::Vec2 to, int unused, float delay, float scale, int times);
    void HandTapEffect(engine::Vec2 point, float delay, float scale, int times, int unused);
    void Popup_Open(float dt);

    void Tap_Sound();
    void HideOneWayHand();
    static void Intersects_Sound();
    void menuCloseCallback(engine::Ref* sender);
    void OnButtonClickVideoAd(engine::Ref* sender, engine::ui::TouchEventType type);

    const char* typeName() const override { return "Eating_View"; }

    int touchEndCount = 0;
    int touchState = 0;
    int touchLock = 1;
    int loopSoundId = 0;
    int praiseNumber = 0;
    engine::Vec2 heldItemHome{0, 0};
    engine::Sprite* handPointer = nullptr;
    engine::Sprite* mouthTarget = nullptr;
    engine::Sprite* toolHitBox = nullptr;
    int pickedItem = 0;
    int itemIndex = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* tableTop = nullptr;
    std::array<engine::Sprite*, 7> dishButtons{};
    engine::Sprite* thinkBubble = nullptr;
    engine::Sprite* servingPlate = nullptr;
    engine::Sprite* servingPlateShadow = nullptr;
    std::array<engine::Sprite*, 6> cookieThumbs{};
    std::array<engine::Sprite*, 6> cookieUses{};
    std::array<engine::Sprite*, 6> pastryThumbs{};
    std::array<engine::Sprite*, 6> pastryUses{};
    engine::Sprite* bowlBack = nullptr;
    engine::Sprite* bowlShadow = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::Sprite* bowlPowder = nullptr;
    engine::Sprite* flavourPanel = nullptr;
    std::array<engine::Sprite*, 6> flavourThumbs{};
    engine::Sprite* flavourMilkThumb = nullptr;
    std::array<engine::Sprite*, 6> bowlFillLayers{};
    engine::Sprite* flavourPowderBowl = nullptr;
    engine::Sprite* milkPowderPack = nullptr;
    engine::Sprite* milkPowderLid = nullptr;
    engine::Sprite* spoon = nullptr;
    engine::Sprite* spoonMixing = nullptr;
    engine::Sprite* waterJugShadow = nullptr;
    engine::Sprite* waterJug = nullptr;
    engine::Sprite* waterJugPour = nullptr;
    engine::Sprite* doneButton = nullptr;
    engine::Sprite* milkInBowl = nullptr;
    // Retained while in use: each new frame animation replaces (and releases) the last.
    engine::RefPtr<engine::Animation> frameAnimation;
    engine::RefPtr<engine::Animate> frameAnimate;
    int bowlFlavour = 0;
    int placedCount = 0;
    engine::Sprite* burgerPlateShadow = nullptr;
    engine::Sprite* burgerPlate = nullptr;
    engine::Sprite* burgerTrayShadow = nullptr;
    engine::Sprite* burgerTray = nullptr;
    engine::Sprite* burgerStack = nullptr;
    std::array<engine::Sprite*, 13> burgerLayers{};
    std::array<engine::Sprite*, 14> burgerThumbs{};
    std::array<engine::Sprite*, 14> burgerHeld{};
    engine::Sprite* skewer = nullptr;
    std::array<engine::Sprite*, 10> skewerShows{};
    std::array<engine::Sprite*, 28> barbequePieces{};
    std::array<engine::Sprite*, 10> skewerSticks{};
    engine::Sprite* bluePlate = nullptr;
    engine::Sprite* stove2 = nullptr;
    engine::Sprite* stove1 = nullptr;
    int skewerSlot = 0;
    engine::Sprite* knife = nullptr;
    std::array<engine::Sprite*, 3> eggs{};
    engine::Sprite* eggCut = nullptr;
    engine::Sprite* sandwichBase = nullptr;
    std::array<engine::Sprite*, 13> sandwichHeld{};
    std::array<engine::Sprite*, 13> sandwichThumbs{};
    std::array<engine::Sprite*, 13> sandwichLayers{};
    engine::Sprite* cheeseGrater = nullptr;
    engine::ParticleSystemQuad* burgerMayoPour = nullptr;
    engine::ParticleSystemQuad* burgerTandooriPour = nullptr;
    engine::ParticleSystemQuad* sandwichMayoPour = nullptr;
    engine::ParticleSystemQuad* sandwichTandooriPour = nullptr;
    engine::ParticleSystemQuad* sandwichKetchupPour = nullptr;
    engine::ParticleSystemQuad* cheeseParticle = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::SkeletonAnimation* puppy = nullptr;
    engine::ParticleSystemQuad* completeParticle = nullptr;
    engine::ParticleSystemQuad* toolParticle = nullptr;
    engine::ParticleSystemQuad* flourParticle = nullptr;
    engine::ParticleSystemQuad* steamParticle = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    int toolComeStep = 0;
    int toolOutStep = 0;
    int currentDish = 0;
    int mixAnimationStarted = 0;
    int dishesStarted = 0;
    engine::Layer* popupLayer = nullptr;
    engine::Sprite* popupPicture = nullptr;
    engine::ui::Button* popupDim = nullptr;
    engine::ui::Button* watchButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    int popupButtonTag = 0;
    std::array<engine::Sprite*, 6> flavourLocks{};
    // A flavour chosen and not yet poured: its flavour milk leaves with the panel.
    bool flavourChosenUnpoured = false;

private:
    // The build, table by table, in drawing order.
    void buildPuppy();
    void buildCookies();
    void buildMilk();
    void buildPastries();
    void buildBurger();
    void buildBarbeque();
    void buildSandwich();
    void buildFlavourLocks();
    void buildUnlockPopup();
    void preloadSounds();

    // The touch machine's shared mechanics, used by every dish's states.
    // A candidate under the point that no action is moving, nor the sprite the pick would put
    // in the hand (a slide that is still arriving, a flight home still under way).
    static bool pickable(const engine::Node* candidate, const engine::Node* inHand, engine::Vec2 point);
    // The accepted pick: hint hidden, sound, home taken; the resting sprite gives way to the
    // in-hand one when they differ.
    void takeInHand(engine::Sprite* resting, engine::Sprite* inHand);
    // ToolReturn: the in-hand sprite flies home; where it stood in for a resting sprite it
    // hides on arrival and the resting one shows 0.5 s after the release.
    void flyHome(engine::Sprite* inHand, engine::Sprite* resting, bool withSound, std::function<void()> onArrival);
    // The tool-sound throttle: plays `file` only while `background` runs nothing, then holds
    // it busy for the sound's length.
    void throttledSound(const char* file, float seconds);

    // State steps, one per pick, drag and release of the Parts' tables.
    void pickAskedDish(engine::Vec2 point);
    void pickPlatePiece(engine::Vec2 point, bool pastries);
    void dragPlatePiece(engine::Vec2 point, bool pastries);
    void releasePlatePiece(bool pastries);
    void milkBegan(engine::Vec2 point);
    void milkMoved(engine::Vec2 point);
    void milkEnded();
    void chooseFlavour(engine::Vec2 point);
    void stir(engine::Vec2 point);
    void burgerBegan(engine::Vec2 point);
    void burgerMoved(engine::Vec2 point);
    void burgerEnded();
    void barbequeBegan(engine::Vec2 point);
    void barbequeMoved(engine::Vec2 point);
    void barbequeEnded();
    void sandwichBegan(engine::Vec2 point);
    void sandwichMoved(engine::Vec2 point);
    void sandwichEnded();
    void grate();
    void pourSandwichSauce();

    // The layer pop of a burger, skewer or sandwich layer that lands.
    void layerPop(engine::Node* layer);
    // The mayonnaise bottle's zigzag over the dish and its way back out.
    void zigzagPour(engine::Sprite* bottle);
    // Plays the frames in a new retained animation; the last one made is kept until the next.
    engine::Animate* newFrameAnimate(const std::vector<std::string>& frames, float perFrame);
    void openUnlockPopup();
    void closeUnlockPopup();

    // The end of a dish eaten by dragging: the next draw, or the end of the activity.
    void endDishAfter(float seconds);
    // A closure on the layer after a delay: the Parts' "the layer waits s, then ...".
    void later(float seconds, std::function<void()> fn);
    void requestToolCome(int step, float delay);
    void requestToolOut(int step, float delay);
};
