// Activity 5, the dentist: a waiting view with the puppy, then a close-up of the open mouth in
// which the tools come in a fixed order, from the tweezers to the second rinse, and Next.
#pragma once

#include "engine/animation.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"

#include <array>
#include <functional>

namespace engine {
class Event;
class Node;
class ParticleSystemQuad;
class ProgressTimer;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

// The fields stay public so that tests and the automated player can wait on the screen's own
// step, sub-state, counters and lock. Families are addressed 1..n; entry 0 is never used.
class Dentist_dorvel : public engine::Layer {
public:
    static engine::Scene* createScene();
    bool init() override;
    ~Dentist_dorvel() override;
    const char* typeName() const override { return "Dentist_dorvel"; }

    // True comes back on every path, even for a locked or missed touch. A touch that picked
    // nothing is harmless later, because the move and release code look at step and rinseSubState,
    // not at whether the touch hit something.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Only 1..14 do anything; every caller passes a whole number.
    void tool_come(int k);
    // Timer target that releaseTool and tool_come schedule through their unlockAfter lambdas, with
    // delays chosen to outlast the glides that must finish before the next pick.
    void touchMethod(float dt);
    // Takes the destination first and the origin second, the reverse of hintFrom, and both are
    // plain points, so a swapped call still compiles.
    void handOneway(engine::Vec2 target, engine::Vec2 start);
    void Hand_Stop();
    void ArrowIndication_Method(engine::Vec2 point);
    void Arrow_Stop();
    void HandIndication_Arr(float dt);
    void catSound();
    void painSound();
    void appriciationSound();
    void PopupSound(float dt);
    void tool_come_sound(float dt);
    void toolEndParticle(engine::Vec2 point);
    void fullScreenPartical(engine::Vec2 point);

    // While this is nonzero onTouchBegan picks nothing. Moves and releases ignore it, which they
    // must, since commonPick sets it to 1 for the very touch that then drags the tool.
    int touchLock = 0;
    // 0 waits for a touch on the puppy. From 1 to 24 an odd value waits for a pick and the even
    // value after it means that tool is in hand: 5 waits for the freshener, 6 holds it, and
    // letting go returns to 5.
    int step = 0;
    int puppyNumber = 0;
    // Loop counter shared by zoomIntoMouth and HandIndication_Arr, so after a loop it holds one
    // past the last entry (5 or 7) and is no index to rely on.
    int loopIndex = 0;
    // Entry in hand: the food bit at step 4, the new tooth at step 22. It has to stay unchanged
    // until the release, which uses it to send the right sprite back.
    int hitIndex = 0;
    // At 0 the tweezers hint may still be shown; any other value suppresses it.
    int doneCount = 0;
    // Same wait-and-hold scheme as step, for the rinse: 1 waits for the pipe, 2 holds it, 3 waits
    // for the sucker, 4 holds it. Releases change this and leave step alone.
    int rinseSubState = 0;
    int rinsePass = 0;
    // 0 makes the next slideProgressBarIn empty the bar and bring it in; nonzero keeps the
    // progress already earned.
    int progressBarShown = 0;
    // Handle of the latest sound started by playWithCooldown, kept so that stopToolSound can cut
    // it off.
    int toolSoundId = 0;
    // Centre from which moveEye measures its offset, and the place to which arrivals 2 to 13
    // return the eyeball.
    engine::Vec2 zoomEyeRest;
    // Where both tweezers sprites and the held bit glide when they are let go at step 4.
    engine::Vec2 tweezersPickPoint;
    // Latest touch in this layer's own coordinates, refreshed by all three touch callbacks before
    // anything reads it.
    engine::Vec2 touchPoint;
    // The animations are held by owning references, unlike the raw node pointers below, which do
    // not keep their nodes alive.
    engine::RefPtr<engine::Animation> headAnimation;
    engine::RefPtr<engine::Animation> drillAnimation;
    engine::RefPtr<engine::Animation> badToothAnimation;
    engine::RefPtr<engine::Animation> rollerAnimation;

    // Waiting view.
    engine::Sprite* normalBackground = nullptr;
    engine::SkeletonAnimation* normalPuppy = nullptr;
    engine::Sprite* normalEyeWhite = nullptr;
    engine::Sprite* normalEyeBall = nullptr;

    // Close-up background and eyes.
    engine::Layer* zoomLayer = nullptr;
    engine::Sprite* zoomEyeWhite = nullptr;
    engine::Sprite* zoomEyeBall = nullptr;
    engine::SkeletonAnimation* zoomPuppy = nullptr;

    // The mouth and everything on the teeth.
    engine::Layer* mouthLayer = nullptr;
    engine::Sprite* openMouth = nullptr;
    engine::Sprite* mouthWater = nullptr;
    engine::Sprite* teeth = nullptr;
    std::array<engine::Sprite*, 4> shinyTeeth{};
    std::array<engine::Sprite*, 4> badToothMarks{};
    std::array<engine::Sprite*, 4> badTeeth{};
    engine::Sprite* toothbrushDirt = nullptr;
    std::array<engine::Sprite*, 7> cavities{};
    engine::Sprite* tongueDirt = nullptr;
    engine::Sprite* greenBreath = nullptr;
    std::array<engine::Sprite*, 5> tartar{};

    // Trays, tools, bar, hit zones, hints and particles.
    engine::Sprite* wasteTray = nullptr;
    // Tray of the first four tools: tweezers, freshener, tongue cleaner and drill. putAway rotates
    // their thumbnails among themselves.
    engine::Layer* trayLayerA = nullptr;
    engine::Sprite* tweezersClosed = nullptr;
    std::array<engine::Sprite*, 5> foodBits{};
    engine::Sprite* tweezersOpen = nullptr;
    engine::Sprite* trayA = nullptr;
    engine::Sprite* tweezersThumb = nullptr;
    engine::Sprite* freshenerThumb = nullptr;
    engine::Sprite* tongueCleanerThumb = nullptr;
    engine::Sprite* drillThumb = nullptr;
    // Tray of scaler, toothbrush, hammer and roller. It leaves after the hammer to make room for
    // the new teeth and returns for the roller.
    engine::Layer* trayLayerB = nullptr;
    engine::Sprite* trayB = nullptr;
    engine::Sprite* scalerThumb = nullptr;
    engine::Sprite* toothbrushThumb = nullptr;
    engine::Sprite* hammerThumb = nullptr;
    engine::Sprite* rollerThumb = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressTimer* progressTimer = nullptr;
    engine::Sprite* progressFrame = nullptr;
    engine::Sprite* freshenerTool = nullptr;
    engine::ParticleSystemQuad* freshenerSpray = nullptr;
    engine::Sprite* tongueCleanerTool = nullptr;
    engine::Sprite* drillTool = nullptr;
    engine::ParticleSystemQuad* drillParticle = nullptr;
    engine::Sprite* scalerTool = nullptr;
    engine::ParticleSystemQuad* scalerYellowParticle = nullptr;
    engine::ParticleSystemQuad* scalerGreenParticle = nullptr;
    std::array<engine::Sprite*, 15> bubbles{};
    engine::Sprite* toothbrushTool = nullptr;
    engine::ParticleSystemQuad* toothBreakParticle = nullptr;
    engine::Sprite* hammerTool = nullptr;
    std::array<engine::Sprite*, 4> toothShadows{};
    engine::Sprite* waterPipe = nullptr;
    engine::ParticleSystemQuad* pipeWater = nullptr;
    engine::Sprite* waterSucker = nullptr;
    engine::Sprite* rollerTool = nullptr;
    engine::ParticleSystemQuad* rollerParticle = nullptr;
    engine::ParticleSystemQuad* starTeethParticle = nullptr;
    engine::Layer* trayLayerC = nullptr;
    engine::Sprite* trayC = nullptr;
    std::array<engine::Sprite*, 4> newToothThumbs{};
    std::array<engine::Sprite*, 4> newTeeth{};
    std::array<engine::Sprite*, 5> foodHitBoxes{};
    // Doubles as the cooldown clock for tool sounds: while an action runs on it, playWithCooldown
    // stays silent. Any other action run on this sprite would mute the tools for as long as it
    // lasts.
    engine::Sprite* toolTip = nullptr;
    engine::Sprite* sceneHintHand = nullptr;
    engine::Sprite* indicationArrow = nullptr;
    std::array<engine::Sprite*, 5> foodArrows{};
    // Shared by several tools: HandIndication_Arr shows 1 to 6, while releasing the scaler hides 1
    // to 4 and releasing the roller hides 1 to 3.
    std::array<engine::Sprite*, 7> cavityArrows{};
    engine::ParticleSystemQuad* toolEndBurstB = nullptr;
    engine::ParticleSystemQuad* toolEndBurstA = nullptr;
    engine::Sprite* headAnim = nullptr;
    engine::Sprite* headInjury = nullptr;
    // The latest praise burst and the end burst, created while the treatment runs.
    engine::ParticleSystemQuad* toolEndBurst = nullptr;
    engine::ParticleSystemQuad* endParticle = nullptr;

private:
    void buildWaitingView();
    void buildMouth();
    void buildTraysAndTools();
    void buildHintsAndParticles();

    // Picks at the waiting steps (touch began), one per row of the flow.
    void zoomIntoMouth();
    void pickTweezers();
    void pickTweezersWithBit();
    void pickFreshener();
    void pickTongueCleaner();
    void pickDrill();
    void pickScaler();
    void pickToothbrush();
    void pickPipe();
    void pickSucker();
    void pickHammer();
    // onTouchBegan ignores the result and ends the touch at step 21 whether or not a tooth was
    // picked.
    bool pickNewTooth();
    void pickRoller();
    void pickRinsePipe();
    void pickRinseSucker();
    void commonPick();

    // Tool handlers (touch moved).
    void moveEye();
    void moveTweezers();
    void moveTweezersWithBit();
    void moveFreshener();
    void moveTongueCleaner();
    void moveDrill();
    void moveScaler();
    void moveToothbrush();
    void movePipe();
    void moveSucker();
    void moveRinsePipe();
    void moveRinseSucker();
    bool pipeFills(bool washesFoam);
    bool suckerEmpties(engine::Vec2 tipOffset);
    void startRinsePass(int pass, int stepValue, int arrival);
    void moveHammer();
    void moveNewTooth();
    void moveRoller();
    void strikeTooth(int tooth);
    void knockOutEnd();

    // Arrivals and the shared gestures of the flow.
    void putAway(int k);
    void slideProgressBarIn(const char* barPicture);
    void slideProgressBarOut(float delay);
    void addToBar(double percent);
    void playWithCooldown(const char* file, float seconds);
    void stopToolSound();
    void pulseForever(engine::Node* arrow);
    void hintFrom(engine::Node* start, engine::Node* target);
    void arriveTrayA();

    // Releases (touch ended).
    void releaseTool();
    // thenThumb runs once the thumbnail is back and may be empty, which several tools use to
    // return without a hint.
    void glideHome(engine::Sprite* tool, engine::Sprite* thumb, std::function<void()> thenThumb);
    void glideToRest(engine::Sprite* tool, engine::Vec2 rest, std::function<void()> hint);
};
