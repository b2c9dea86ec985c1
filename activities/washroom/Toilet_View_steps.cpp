// The washroom's step driver: what each step brings (ToolCome) and takes away (ToolBack), the
// fallen stand, the splashes, the progress panel, the hints, the bursts and the end.
#include "activities/washroom/Toilet_View.h"

#include "activities/common/action_cooldown.h"
#include "activities/common/action_shorthands.h"
#include "activities/common/opacity_state.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"
#include "services/coin_panal.h"

using namespace engine;
using kit::easedMove;

namespace {

// Drives the washroom from one number, toolStep. A touch handler sets it and schedules ToolCome,
// which slides tools in and points the hints, or ToolBack, which clears the finished step away and
// usually schedules ToolCome a second later. Two values are shared with the touch handlers:
// touchState says what may be touched, and touchLock holds new touches off until TouchManage sets
// it to 0. Slides last 1 second and their unlocks come after 1.1, so a tool has come to rest
// before it can be grabbed.
constexpr Vec2 kPlateIn{168, 101};
constexpr Vec2 kPlateOut{-300, 101};

// The move is relative, so an entry of +500 has to be matched by one exit of -500, or the node
// does not return to its starting place.
ActionInterval* easedBy(float seconds, Vec2 by) { return EaseBackInOut::create(MoveBy::create(seconds, by)); }

}  // namespace

// Upright tools 1 to 3 tip over onto the places of fallenItems 4 to 6 in 0.5 s. They hide at the
// moment all six fallen items show, so the swap looks like one motion.
void Toilet_View::standFallenAction(float) {
    for (int k = 1; k <= 3; ++k)
        standTools[k]->runAction(Sequence::create(
            Spawn::create(RotateTo::create(0.5f, -73), MoveTo::create(0.5f, fallenItems[k + 3]->getPosition())),
            Hide::create()));
    for (int k = 1; k <= 6; ++k) fallenItems[k]->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
    toolStep = 1;
    // Called directly because step 1 has its own wait: touchState becomes 1 a second later, well
    // after the 0.5 s fall.
    ToolCome(0);
}

void Toilet_View::ToolCome(float) {
    // The listed steps slide nothing in, so they stay silent. A new step gets the sound unless it
    // is added here.
    switch (toolStep) {
    case 1: case 4: case 5: case 6: case 7: case 10: case 13: case 14: break;
    default: runAction(Sequence::create(DelayTime::create(0.6f), kit::call([] { playEffect("plate_Come.mp3"); })));
    }
    Hand_Indication* hint = Hand_Indication_Toilet_View;
    auto pointHint = [hint](Vec2 from, Vec2 to, float delay) {
        if (hint) hint->OneWayMove(from, to, 140, delay, 1, -1);
    };
    auto unlockAfter = [this](float seconds) { scheduleOnce(&Toilet_View::TouchManage, seconds); };
    switch (toolStep) {
    case 1:
        kit::later(this, 1, [this] {
            TapEffectVarn({355, 69}, 0, 1, -1, 140);
            touchState = 1;
        });
        break;
    // No state is set here: itemMoved already left touchState at 7, and the wall tap answers to 7
    // together with toolStep 2. Only the lock still holds it back.
    case 2:
        TapEffectVarn(tapOnOff->getPosition() + Vec2{55, -55}, 1, 1, -1, 140);
        unlockAfter(1.1f);
        break;
    case 3:
        mop->runAction(easedMove(1, {85, 314}));
        pointHint(mop->getPosition() + Vec2{80, 0}, puddles[1]->getPosition() + Vec2{0, -50}, 1);
        setStateAfter(1.1f, 9);
        unlockAfter(1.1f);
        break;
    // mopMoved has already set touchState to 11, the state in which the toilet can be tapped, so
    // only the hint and the unlock remain.
    case 4:
        TapEffectVarn(toilet->getPosition() + Vec2{30, 30}, 1, 1, -1, 140);
        unlockAfter(1.1f);
        break;
    case 5:
        TapEffectVarn(flushButton->getPosition() + Vec2{60, -200}, 1, 1, -1, 140);
        poopParticle->setVisible(false);
        setStateAfter(1.1f, 13);
        unlockAfter(1.1f);
        break;
    case 6:
        TapEffectVarn({430, 550}, 1, 1, -1, 140);
        setStateAfter(1.1f, 15);
        unlockAfter(1.1f);
        break;
    // ToolCome runs here 0.5 s after the basin is tapped, just as its layer finishes growing, so
    // 0.6 s more is enough before the soap can be taken.
    case 7:
        pointHint(soap->getPosition() + Vec2{30, -30}, hands[1]->getPosition() + Vec2{30, 0}, 0.5f);
        setStateAfter(0.6f, 17);
        unlockAfter(0.6f);
        break;
    case 8:
        TapEffectVarn({746, 469}, 0.3f, 1, -1, 140);
        unlockAfter(0.4f);
        break;
    case 9:
        toolPlate->runAction(easedMove(1, kPlateIn));
        soapThumb->runAction(easedMove(1, {168, 108}));
        pointHint({204, 49}, {433, 716}, 1);
        setStateAfter(1.1f, 24);
        unlockAfter(1.1f);
        break;
    case 10:
    case 13:
        TapEffectVarn(showerHandle->getPosition() + Vec2{60, -50}, 0.5f, 1, -1, 140);
        unlockAfter(0.6f);
        break;
    case 11:
        toolPlate->runAction(easedMove(1, kPlateIn));
        shampooThumb->runAction(easedMove(1, {171, 172}));
        pointHint({154, 29}, {446, 745}, 1);
        setStateAfter(1.1f, 30);
        unlockAfter(1.1f);
        break;
    case 12:
        toolPlate->runAction(easedMove(1, kPlateIn));
        spongeThumb->runAction(easedMove(1, {162, 93}));
        pointHint({184, 29}, {446, 745}, 1);
        unlockAfter(1.1f);
        break;
    case 14:
        scheduleOnce(&Toilet_View::ViewCompleteParticle, 0.5f);
        break;
    case 20:
        // tissueMoved finishes when doneCount equals kWaterDrops exactly, so the count has to
        // start from 0.
        doneCount = 0;
        // The tissue has its own state beside touchState. It turns to 1 only when the slide ends,
        // so a touch on the moving tissue is not taken.
        tissueThumb->runAction(Sequence::create(easedBy(1, {500, 0}), kit::call([this] { tissueState = 1; })));
        pointHint({139, 96}, waterDrops[1]->getPosition(), 1);
        unlockAfter(1.1f);
        break;
    case 21:
        toolPlate->runAction(easedMove(1, kPlateIn));
        bottleThumb->runAction(easedMove(1, {169, 177}));
        pointHint({164, 49}, {202, 498}, 1);
        kit::later(this, 1.1f, [this] { bottleState = 1; });
        unlockAfter(1.1f);
        break;
    default:
        break;
    }
}

void Toilet_View::ToolBack(float) {
    if (toolStep != 6 && toolStep != 8)
        runAction(Sequence::create(DelayTime::create(0.4f), kit::call([] { playEffect("plate_Come.mp3"); })));
    auto close = [](Layer* layer) {
        layer->runAction(ScaleTo::create(0.5f, 0));
        playEffect("pop_up_close.mp3");
    };
    // toolStep is left as it is, so ToolBack and the ToolCome that follows run with the same
    // number: ToolBack clears step n, then ToolCome brings what comes next under n.
    auto next = [this] { scheduleOnce(&Toilet_View::ToolCome, 1); };
    switch (toolStep) {
    case 2: {
        // Indexed by tool number from 1, so entry 0 is only a filler.
        constexpr Vec2 standing[4] = {{}, {400, 92}, {474, 192}, {331, 177}};
        for (int k = 1; k <= 6; ++k) fallenItems[k]->setPosition(ParkSpot);
        for (int k = 1; k <= 3; ++k) {
            standTools[k]->setVisible(true);
            standTools[k]->setRotation(0);
            standTools[k]->setPosition(standing[k]);
        }
        close(standLayer);
        next();
        break;
    }
    case 4:
        mop->runAction(easedMove(1, {-150, 314}));
        ProgressPanel_Go(0);
        next();
        break;
    case 6: close(toiletLayer); next(); break;
    case 8: close(basinLayer); next(); break;
    case 10:
        toolPlate->runAction(easedMove(1, kPlateOut));
        soapThumb->runAction(easedMove(1, kPlateOut));
        ProgressPanel_Go(0);
        next();
        break;
    case 12:
        toolPlate->runAction(easedMove(1, kPlateOut));
        shampooThumb->runAction(easedMove(1, {-300, 172}));
        next();
        break;
    case 13:
        toolPlate->runAction(easedMove(1, kPlateOut));
        spongeThumb->runAction(easedMove(1, {-300, 93}));
        ProgressPanel_Go(0);
        next();
        break;
    case 14: close(bathLayer); next(); break;
    case 20:
        // Drying leaves in two passes: this one removes the tissue and the panel, then ToolBack
        // runs again as step 8 to close the basin and go on to ToolCome.
        toolStep = 8;
        tissueThumb->runAction(easedBy(1, {-500, 0}));
        ProgressPanel_Go(0);
        scheduleOnce(&Toilet_View::ToolBack, 1.4f);
        break;
    case 21:
        touchState = 23;
        toolStep = 9;
        bottleThumb->runAction(easedBy(1, {-500, 0}));
        toolPlate->runAction(easedBy(1, {-500, 0}));
        // The plate needs 1 second to leave and step 9 brings it back in, so the wait of 1.4 s
        // keeps the two moves from running on it together.
        scheduleOnce(&Toilet_View::ToolCome, 1.4f);
        break;
    default:
        break;
    }
}

// 0 lets onTouchBegan start something new, while moves and ends are acted on only while the lock
// is 1.
void Toilet_View::TouchManage(float) { touchLock = 0; }

// One call starts one drop, so calls spread over time stagger them: a counter of 0 starts drop 1,
// and once it reaches kWaterDrops further calls do nothing. The 30 down and the hidden 30 back up
// cancel out, so the loop does not drift.
void Toilet_View::DropAction(float) {
    const int i = dropCounter;
    ++dropCounter;
    if (i < 0 || i + 1 > kWaterDrops) return;
    waterDrops[i + 1]->runAction(RepeatForever::create(Sequence::create(
        Show::create(), MoveBy::create(3, {0, -30}), Hide::create(), MoveBy::create(0.1f, {0, 30}))));
}

// The opacity says whether the panel is in (254) or out (255), so repeated calls do nothing.
void Toilet_View::ProgressPanel_Come(float) {
    if (progressBack->getOpacity() != OpacityState::Free) return;
    progressBack->setOpacity(OpacityState::Picked);
    progressBack->runAction(easedMove(0.3f, {53, progressBack->getPosition().y}));
}

void Toilet_View::ProgressPanel_Go(float) {
    if (progressBack->getOpacity() != OpacityState::Picked) return;
    progressBack->setOpacity(OpacityState::Free);
    progressBack->runAction(easedBy(1, {-215, 0}));
    // The bar is emptied while the panel is on its way out. The next task needs it at 0, since
    // soapMoved judges its end by the percentage.
    kit::later(this, 0.5f, [this] { progressBar->setPercentage(0); });
}

void Toilet_View::ViewCompleteParticle(float) {
    endBurst = ParticleSystemQuad::create("View_End.plist");
    endBurst->setPosition(384, 512);
    endBurst->setScale(1);
    endBurst->setDuration(2);
    // One above the 100 used by burst, so the closing shower lies over any burst still showing.
    addChild(endBurst, 101);
    playEffect("cheer.mp3");
    NextButtonReveal(Coin_Panal_Toilet_View, {352, 972});
}

// A repeat of -1 becomes the largest unsigned number, which in practice pulses without end; a
// scale of 1 swings between 0.9 and 1. A pulse already running is not stopped here, so the touch
// handlers hide the hints before pointing at something new.
void Toilet_View::TapEffectVarn(Vec2 position, float delay, float scale, int repeat, int rotation) {
    tapHint->setPosition(position);
    tapHint->setOpacity(0);
    tapHint->setRotation(static_cast<float>(rotation));
    tapHint->runAction(Sequence::create(
        DelayTime::create(delay), FadeTo::create(0, 255),
        Repeat::create(Sequence::create(ScaleTo::create(0.3f, scale - 0.1f), ScaleTo::create(0.3f, scale)),
                       static_cast<unsigned>(repeat))));
}

void Toilet_View::HideHandVarn() {
    // The actions have to stop first, or a pulse still in its delay would set the opacity back to
    // 255 after the hint was hidden.
    tapHint->stopAllActions();
    tapHint->setOpacity(0);
    tapHint->setPosition(ParkSpot);
}

void Toilet_View::Tap_SoundToilet() { playEffect("general_click.mp3"); }

// The layer holds the emitter as a child. The returned pointer only fills the caller's field,
// which the next burst of that kind overwrites.
ParticleSystemQuad* Toilet_View::burst(const char* file, float duration, const char* sound, Vec2 at) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(file);
    p->setPosition(at);
    p->setScale(1);
    p->setDuration(duration);
    addChild(p, 100);
    playEffect(sound);
    return p;
}

void Toilet_View::GenralParticleLarge(Vec2 at) { largeBurst = burst("completeParticles.plist", 0.2f, "particals_large.mp3", at); }
void Toilet_View::GenralParticleSmall(Vec2 at) { smallBurst = burst("clean.plist", 0.2f, "particle_Small.mp3", at); }
void Toilet_View::HalfScreenParticle(Vec2 at) { halfBurst = burst("progressDone.plist", 0.5f, "particle_Small.mp3", at); }
void Toilet_View::RoundParticle(Vec2 at) { shineBurst = burst("buttonShine.plist", 1.0f, "particals_large.mp3", at); }

// --- what the touch handlers share --------------------------------------------------------

void Toilet_View::hideHints() {
    // There are two separate hints, the sliding hand of the service, which may be absent, and this
    // layer's own pulsing tapHint; both have to go.
    if (Hand_Indication_Toilet_View) Hand_Indication_Toilet_View->HideHand();
    HideHandVarn();
}

// Closes the lock but does not schedule its opening, so the caller must arrange for TouchManage
// itself or through a ToolCome step that unlocks.
void Toilet_View::tapPreamble(int nextState) {
    touchState = nextState;
    touchLock = 1;
    playEffect("general_click.mp3");
    hideHints();
}

void Toilet_View::praise() {
    if (Hand_Indication_Toilet_View) Hand_Indication_Toilet_View->Appriciation();
}

void Toilet_View::burstAndPraise(Vec2 at) {
    GenralParticleLarge(at);
    praise();
}

// Called on move events, which come far faster than the clip lasts; the cooldown of one clip
// length keeps copies from piling up. Only the latest sound id is kept, in the field that the
// running tap water uses too.
void Toilet_View::guardedSound(const char* file, float length) {
    if (kit::ActionCooldown(soundGuard, length))
        loopSoundId = static_cast<unsigned>(EffectPlayer::getInstance()->playEffect(file));
}

void Toilet_View::stopToolSound() {
    // Ends the cooldown along with the sound, so the next rub can be heard at once.
    soundGuard->stopAllActions();
    EffectPlayer::getInstance()->stopEffect(static_cast<int>(loopSoundId));
}

// The flight takes 0.5 s and does not block. Pass thenHide for an in-hand copy, whose place is
// then taken by its thumb; the mop and the soap stay visible.
void Toilet_View::flyHome(Node* tool, Vec2 home, bool thenHide) {
    auto* back = Spawn::create(easedMove(0.5f, home), kit::call([] { playEffect("general_tools_back.mp3"); }));
    if (thenHide)
        tool->runAction(Sequence::create(back, Hide::create()));
    else
        tool->runAction(back);
}

// The write happens whatever touchState has become by then, so the lock or an idle state has to
// cover the wait, or a newer state would be overwritten.
void Toilet_View::setStateAfter(float seconds, int state) {
    kit::later(this, seconds, [this, state] { touchState = state; });
}

// Under the banner squeeze this layer is scaled, so every rectangle is taken in its own space,
// where the finger's point is too.
Rect Toilet_View::rectInLayer(const Node* node, Size size) const {
    const Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    const Vec2 centre = convertToNodeSpace(world);
    // The node's position is taken as the middle of the box: a centre of (300, 200) and a size of
    // 100 by 40 give a box starting at (250, 180).
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

// The content size leaves out the node's own scale; pass a size to the other overload where that
// matters.
Rect Toilet_View::rectInLayer(const Node* node) const { return rectInLayer(node, node->getContentSize()); }
