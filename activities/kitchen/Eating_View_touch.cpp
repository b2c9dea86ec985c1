// The kitchen's touch-state machine: the order of a touch's steps, the mechanics every dish's
// states share (pick, drag, drop, the flight home, the tool-sound throttle), the dish choice,
// and the cookies and pastries.
#include "activities/kitchen/Eating_View.h"

#include "activities/common/action_cooldown.h"
#include "activities/common/box_hit.h"
#include "activities/kitchen/kitchen_moves.h"
#include "engine/sprite.h"
#include "engine/touch.h"

using namespace engine;
using namespace kitchen;
using kit::boxContains;
using kit::boxesOverlap;

namespace {

// Turns touches into picks, drags and drops according to touchState, and holds the helpers that
// move an item between its resting sprite and the one in hand. A touch first meets the done
// button, then touchLock, then the handler for the current state. A pick raises the state and
// locks further picks; reaching the target during the drag, or lifting the finger early, brings
// the state back. pickedItem and heldItemHome carry the held piece from one callback to the next,
// so a drag or release relies on a pick before it.
constexpr Vec2 kMouth{313, 493};
// Cookies, pastries and burger ingredients are held this far above the finger.
constexpr float kLift = 50;

}  // namespace

bool Eating_View::onTouchBegan(Touch* touch, Event*) {
    // Tested in the layer's own space, so a pick lands on what the child sees while the banner
    // squeeze shrinks the layer.
    const Vec2 p = convertTouchToNodeSpace(touch);
    // Tested before the lock, so the button answers even while picks are refused.
    if (doneButton->isVisible() && boxContains(doneButton, p)) {
        play("appreciation_sound_3.mp3");
        doneButton->stopAllActions();
        doneButton->setVisible(false);
        Tap_Sound();
        requestToolOut(4, 0.1f);
        touchState = 10;
    }
    // Returning true still claims the touch, so its moves and its end are delivered; those
    // callbacks go by touchState alone and do not test the lock.
    if (touchLock != 0) return true;
    // Each dish's states lie in one range, so dish by dish is rising state number.
    if (touchState == 0) pickAskedDish(p);
    // These are separate tests, so a state set by an earlier one is seen by the later ones in the
    // same touch: choosing dish 1 sets state 1, and this line then tests the same point.
    if (touchState == 1) pickPlatePiece(p, false);
    milkBegan(p);
    if (touchState == 16) pickPlatePiece(p, true);
    burgerBegan(p);
    barbequeBegan(p);
    sandwichBegan(p);
    return true;
}

void Eating_View::onTouchMoved(Touch* touch, Event*) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    if (touchState == 2) dragPlatePiece(p, false);
    milkMoved(p);
    if (touchState == 17) dragPlatePiece(p, true);
    burgerMoved(p);
    barbequeMoved(p);
    sandwichMoved(p);
}

void Eating_View::onTouchEnded(Touch*, Event*) {
    ++touchEndCount;
    // A piece that reached the mouth has already put the state back to 1 during the drag, so only
    // an early release gets through here.
    if (touchState == 2) releasePlatePiece(false);
    milkEnded();
    if (touchState == 17) releasePlatePiece(true);
    burgerEnded();
    barbequeEnded();
    sandwichEnded();
}

void Eating_View::layerPop(Node* layer) {
    layer->runAction(Sequence::create(
        pause(0.5f), Show::create(),
        Spawn::create(EaseBackOut::create(ScaleTo::create(0.5f, 1)), JumpBy::create(0.5f, {0, 0}, 10, 1),
                      Sequence::create(RotateTo::create(0.3f, 5), RotateTo::create(0.4f, -3), RotateTo::create(0.2f, 0)),
                      kit::soundCue("Panel Entry.mp3"))));
}

// Reads heldItemHome as the sequence is built, so takeInHand must have run before. The bottle
// zigzags for 2.5 seconds, turns, goes home and then leaves to the right, about 4.6 seconds in
// all.
void Eating_View::zigzagPour(Sprite* bottle) {
    bottle->setPosition(283, 372);
    bottle->runAction(Sequence::create(
        MoveTo::create(0.5f, {379, 364}), MoveTo::create(0.5f, {274, 388}), MoveTo::create(0.5f, {402, 389}),
        MoveTo::create(0.5f, {281, 443}), MoveTo::create(0.5f, {414, 449}), RotateTo::create(0.5f, 140),
        MoveTo::create(0.5f, heldItemHome), pause(0.1f), kit::soundCue("MacroTool_Come.mp3"), slide(kRight)));
}

// The two fields hold on to the latest animation only. The next call replaces both, so run the
// returned action before asking for another.
Animate* Eating_View::newFrameAnimate(const std::vector<std::string>& frames, float perFrame) {
    frameAnimation = Animation::create(frames, perFrame);
    frameAnimate = Animate::create(frameAnimation.get());
    return frameAnimate.get();
}

// A sprite still in motion is refused, as is one whose in-hand partner is still flying home, since
// that flight would pull against the new drag. inHand may be null, candidate may not.
bool Eating_View::pickable(const Node* candidate, const Node* inHand, Vec2 point) {
    return boxContains(candidate, point) && !candidate->isMoving() && !(inHand && inHand->isMoving());
}

void Eating_View::takeInHand(Sprite* resting, Sprite* inHand) {
    Tap_Sound();
    heldItemHome = resting->getPosition();
    // When one sprite serves as both, it must stay visible; only its home is noted.
    if (inHand == resting) return;
    resting->setVisible(false);
    inHand->setPosition(heldItemHome);
    inHand->setVisible(true);
}

void Eating_View::flyHome(Sprite* inHand, Sprite* resting, bool withSound, std::function<void()> onArrival) {
    if (withSound) play("tool_back_to_place.mp3");
    const bool standIn = resting && resting != inHand;
    // A separate in-hand sprite hides on landing while the resting one shows after the same 0.5
    // seconds, so the swap goes unseen. With resting null or the same sprite, the item itself
    // flies back and stays visible.
    if (standIn) {
        inHand->runAction(Sequence::create(flight(heldItemHome), Hide::create(), call(std::move(onArrival))));
        resting->runAction(Sequence::create(pause(0.5f), Show::create()));
    } else {
        inHand->runAction(Sequence::create(flight(heldItemHome), call(std::move(onArrival))));
    }
}

void Eating_View::throttledSound(const char* file, float seconds) {
    if (!kit::ActionCooldown(background, seconds)) return;
    loopSoundId = AudioEngine::play2d(file);
}

void Eating_View::endDishAfter(float seconds) {
    if (dishesStarted <= 5)
        scheduleOnce(&Eating_View::EatingItem_Random, seconds);
    else if (dishesStarted == 6)
        scheduleOnce(&Eating_View::ViewCompleteParticle, seconds);
    // None of the dish or plate tests here matches 1000, so they ignore touches until the next
    // draw sets state 0.
    touchState = 1000;
}

void Eating_View::pickAskedDish(Vec2 p) {
    if (currentDish < 1 || currentDish > 6 || !boxContains(dishButtons[currentDish], p)) return;
    struct Start {
        int state, firstStep;
    };
    // Indexed by dish number, with entry 0 unused. Dish 3, for example, opens state 16 and asks
    // for ToolCome step 6.
    static constexpr Start starts[7] = {{}, {1, 1}, {3, 2}, {16, 6}, {18, 7}, {24, 10}, {32, 14}};
    touchLock = 1;
    thinkBubble->stopAllActions();
    thinkBubble->setScale(0);
    Sprite* button = dishButtons[currentDish];
    button->stopAllActions();
    button->runAction(jellyScaleSequence());
    requestToolOut(2, 0.5f);
    Tap_Sound();
    touchState = starts[currentDish].state;
    // The buttons start to leave at 0.5 seconds and are gone at 1.5, just before the first tools
    // come.
    requestToolCome(starts[currentDish].firstStep, 1.6f);
}

// Cookies (states 1 and 2) and pastries (16 and 17) differ only in their sprites, their
// states, the mood after a piece and the mood of an early release.
void Eating_View::pickPlatePiece(Vec2 p, bool pastries) {
    auto& thumbs = pastries ? pastryThumbs : cookieThumbs;
    auto& uses = pastries ? pastryUses : cookieUses;
    for (int k = 1; k <= 5; ++k) {
        // An eaten piece carries tag 100 and is skipped, so its hidden thumb cannot be picked
        // again.
        if (thumbs[k]->getTag() != -1 || !pickable(thumbs[k], uses[k], p)) continue;
        touchState = pastries ? 17 : 2;
        touchLock = 1;
        mouthTarget->setPosition(kMouth);
        pickedItem = k;
        takeInHand(thumbs[k], uses[k]);
        uses[k]->setLocalZOrder(1);
        return;
    }
}

void Eating_View::dragPlatePiece(Vec2 p, bool pastries) {
    if (pickedItem < 1 || pickedItem > 5) return;
    Sprite* piece = (pastries ? pastryUses : cookieUses)[pickedItem];
    piece->setPosition(p.x, p.y + kLift);
    if (!boxesOverlap(piece, mouthTarget)) return;

    Intersects_Sound();
    (pastries ? pastryThumbs : cookieThumbs)[pickedItem]->setTag(100);
    const int afterMeal = pastries ? 4 : 1;
    runAction(Sequence::create(pause(0.5f), call([this] {
                                   DogAnimation(2);
                                   loopSoundId = AudioEngine::play2d("eating.mp3", true);
                               }),
                               pause(0.8f), call([this, afterMeal] { DogAnimation(afterMeal); })));
    piece->runAction(hop(0.5f, mouthTarget->getPosition()));
    // The chewing sound loops, so it has to be stopped by hand. That happens at 0.5 + 0.8 = 1.3
    // seconds, as the piece vanishes and the mood changes, and before touches reopen at 1.5.
    piece->runAction(Sequence::create(pause(0.5f), ScaleTo::create(0.8f, 0),
                                      call([this] { AudioEngine::stop(loopSoundId); })));
    touchState = pastries ? 16 : 1;
    ++itemIndex;
    ToolCompleteParticle({316, 500}, 1, 1, "ToolEndParticle_3.plist");
    // itemIndex counts eaten pieces from 0. The fifth sends the plate away and leaves the lock
    // closed until the next dish is drawn.
    if (itemIndex <= 4) {
        later(1.4f, [this] { OneWayHand(2); });
        scheduleOnce(&Eating_View::touchmanage, 1.5f);
    } else {
        itemIndex = 0;
        requestToolOut(1, 0);
        touchState = 1000;
    }
}

void Eating_View::releasePlatePiece(bool pastries) {
    if (pickedItem < 1 || pickedItem > 5) return;
    if (!pastries) DogAnimation(3);
    Sprite* piece = (pastries ? pastryUses : cookieUses)[pickedItem];
    piece->setLocalZOrder(0);
    // The lock opens on arrival, not on release, so no other piece is picked while this one is in
    // the air.
    flyHome(piece, (pastries ? pastryThumbs : cookieThumbs)[pickedItem], true, [this] {
        touchLock = 0;
        OneWayHand(2);
    });
    touchState = pastries ? 16 : 1;
}
