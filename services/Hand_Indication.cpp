// The hint layer: every hint is one sequence run on a parked picture, which it parks again.
#include "services/Hand_Indication.h"

#include "activities/common/opacity_state.h"
#include "activities/common/praise_voice.h"
#include "activities/common/screen_scene.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/scene.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// Taken from the table itself, so the wrap in Appriciation follows its size.
constexpr int kPraiseCount = static_cast<int>(kit::PraiseVoices.size());

// -1 from the activities becomes the engine's "for ever" count.
FiniteTimeAction* repeated(std::vector<FiniteTimeAction*> steps, int repeat) {
    // The cast turns -1 into 4294967295 rounds, so the steps that follow in an outer sequence,
    // such as the last fade and the parking, are not reached in practice. Such a hint has to be
    // ended by its hide method.
    return Repeat::create(Sequence::create(steps), static_cast<unsigned>(repeat));
}

// A move of zero duration, so that parking can be the last step of a sequence.
FiniteTimeAction* toParkSpot() { return MoveTo::create(0.f, ParkSpot); }

// The jump "in place" of the arrows: no displacement, height 10, one jump.
FiniteTimeAction* hop(float seconds) { return JumpBy::create(seconds, Vec2{0.f, 0.f}, 10.f, 1); }

// Gives null for slot 0, negative indexes and anything past the table. The 16 slots of hintArrows
// accept 1 to 15, and callers do nothing on null.
template <std::size_t N>
Sprite* entry(const std::array<Sprite*, N>& table, int index) {
    if (index < 1 || index >= static_cast<int>(N)) return nullptr;
    return table[static_cast<std::size_t>(index)];
}

// Limits a count to the last valid index: 50 becomes 20 for the circles. Zero or less passes
// through, and the loops that use it then do not run.
template <std::size_t N>
int clampedCount(const std::array<Sprite*, N>&, int n) {
    return std::min(n, static_cast<int>(N) - 1);
}

// Leaves opacity and running actions alone, so the caller's sequence decides when the picture
// appears.
void place(Sprite* s, Vec2 pos, int rotation, float scale) {
    s->setPosition(pos);
    s->setRotation(static_cast<float>(rotation));
    s->setScale(scale);
}

// Stopping the actions is what ends an endless hint; a sequence left running would go on moving
// and fading the picture. The picture stays visible in the engine's sense and is unseen only
// through its opacity.
void parkFaded(Sprite* s) {
    s->stopAllActions();
    s->setOpacity(0);
    s->setPosition(ParkSpot);
}

// The counterpart for pictures that Show and Hide control: it clears visibility and leaves opacity
// as it was.
void parkHidden(Sprite* s) {
    s->stopAllActions();
    s->setVisible(false);
    s->setPosition(ParkSpot);
}

// Adds a picture to the layer at the park spot. The caller still has to make it transparent or
// invisible.
Sprite* stockPicture(Node* layer, const char* picture, float scale) {
    Sprite* s = Sprite::create(picture);
    s->setScale(scale);
    layer->addChild(s);
    s->setPosition(ParkSpot);
    return s;
}

}  // namespace

Hand_Indication* Hand_Indication::create() { return createAutoreleased<Hand_Indication>(); }

Scene* Hand_Indication::createScene() { return kit::sceneHolding(create()); }

Hand_Indication::~Hand_Indication() = default;

bool Hand_Indication::init() {
    if (!Layer::init()) return false;

    // Never meant to be seen: it is scaled to nothing and only carries the delay action that
    // Appriciation uses as a clock.
    praiseTimer = Sprite::create("hand.png");
    praiseTimer->setScale(0.f);
    addChild(praiseTimer);

    // Counts from 1 to match the activities' numbers; the tables have one extra slot, so the last
    // index fits.
    for (int i = 1; i <= kCircles; ++i) {
        Sprite* s = stockPicture(this, "vaj_circle.png", 0.f);
        s->setOpacity(0);
        hintCircles[static_cast<std::size_t>(i)] = s;
    }
    for (int i = 1; i <= kGardenHands; ++i) {
        Sprite* s = stockPicture(this, "hand.png", 0.f);
        s->setOpacity(0);
        gardenHintHands[static_cast<std::size_t>(i)] = s;
    }

    hintArrow = stockPicture(this, "arrow.png", 1.f);
    hintArrow->setVisible(false);
    hintArrow->setRotation(90.f);
    hintArrow->setAnchorPoint(Vec2{0.5f, 0.9f});
    for (int i = 1; i <= kArrows; ++i) {
        Sprite* s = stockPicture(this, "arrow.png", 1.f);
        s->setVisible(false);
        s->setRotation(90.f);
        s->setAnchorPoint(Vec2{0.5f, 0.f});
        hintArrows[static_cast<std::size_t>(i)] = s;
    }

    // Goes through the addresses of the two members, so one body creates and assigns both hands.
    for (Sprite** hand : {&hintHand, &secondHintHand}) {
        *hand = Sprite::create("hand.png");
        (*hand)->setScale(0.f, 0.f);
        addChild(*hand);
        (*hand)->setAnchorPoint(Vec2{0.5f, 0.9f});
        (*hand)->setPosition(ParkSpot);
        (*hand)->setOpacity(0);
    }
    return true;
}

// Each round shows the hand, moves it for 1 s, fades it for 0.5 s and puts it back at the start
// while it is transparent, so the jump back is not seen. With a delay of 2 and 3 rounds, the hand
// is parked after 2 + 3 * 1.5 = 6.5 s.
void Hand_Indication::oneWay(Sprite* hand, Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat,
                             std::uint8_t opacity) {
    place(hand, from, rotation, scale);
    hand->runAction(Sequence::create(DelayTime::create(delay),
                                     repeated({FadeTo::create(0.f, opacity), MoveTo::create(1.0f, to),
                                               FadeTo::create(0.5f, 0), MoveTo::create(0.f, from)},
                                              repeat),
                                     FadeTo::create(0.f, 0), toParkSpot()));
}

void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
    oneWay(hintHand, from, to, rotation, delay, scale, repeat, 255);
}

// Clears both hands, because the hints are divided between them and a caller need not know which
// one is in use.
void Hand_Indication::HideHand() {
    parkFaded(hintHand);
    parkFaded(secondHintHand);
}

void Hand_Indication::Arrow1Indi(Vec2 pos, float delay, float scale, int repeat) {
    hintArrow->setScale(scale);
    hintArrow->setPosition(pos);
    // The arrow stays hidden through the delay, then hops once every 0.4 s: 5 rounds take 2 s
    // before it is hidden and parked.
    hintArrow->runAction(Sequence::create(DelayTime::create(delay), Show::create(), repeated({hop(0.4f)}, repeat),
                                          Hide::create(), toParkSpot()));
}

void Hand_Indication::HideArrow1() { parkHidden(hintArrow); }

void Hand_Indication::Arrow2Indi(Vec2 pos, float delay, float scale, int repeat, int index) {
    Sprite* arrow = entry(hintArrows, index);
    if (!arrow) return;
    // HideArrow2 parks an arrow by opacity and HideAllArrow2 by visibility, so both must be
    // restored: opacity here, visibility by the Show step.
    arrow->setOpacity(255);
    arrow->setScale(scale);
    arrow->setPosition(pos);
    arrow->runAction(Sequence::create(DelayTime::create(delay), Show::create(), repeated({hop(0.7f)}, repeat),
                                      Hide::create(), toParkSpot()));
}

void Hand_Indication::HideArrow2(int index) {
    if (Sprite* arrow = entry(hintArrows, index)) parkFaded(arrow);
}

// Here n is the highest index to hide, not an index of its own: 3 parks arrows 1, 2 and 3, and 20
// is cut to 15.
void Hand_Indication::HideAllArrow2(int n) {
    for (int i = 1; i <= clampedCount(hintArrows, n); ++i) parkHidden(hintArrows[static_cast<std::size_t>(i)]);
}

// The unnamed last argument has no effect. A round is one full turn in 5 s, and as RotateBy is
// relative, repeated rounds join into a steady spin.
void Hand_Indication::Round1Indi1(Vec2 pos, float delay, float scale, int repeat, int index, int) {
    Sprite* ring = entry(hintCircles, index);
    if (!ring) return;
    ring->setScale(scale);
    ring->setPosition(pos);
    ring->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.1f, 255),
                                     repeated({RotateBy::create(5.0f, 360.f)}, repeat), FadeTo::create(0.f, 0),
                                     toParkSpot()));
}

void Hand_Indication::HideRound1(int index) {
    if (Sprite* ring = entry(hintCircles, index)) parkFaded(ring);
}

// Gives null if the field is empty or its system has left the layer. The search through the
// children has to come before the first use of the pointer.
ParticleSystemQuad* Hand_Indication::restartLatest(BurstField field) {
    ParticleSystemQuad* latest = this->*field;
    if (!latest) return nullptr;
    // Compared by address only: a system taken out of the layer may already be freed.
    const auto& kids = getChildren();
    if (std::find(kids.begin(), kids.end(), static_cast<Node*>(latest)) == kids.end()) return nullptr;
    latest->resetSystem();
    return latest;
}

void Hand_Indication::placeBurst(BurstField field, Vec2 pos, float scale, const std::string& file) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(file);
    // Overwritten even when creation fails, so a pending burst then finds null and restarts
    // nothing. An earlier system stays a child of the layer, but the field no longer names it.
    this->*field = system;
    if (!system) return;
    system->setScale(scale);
    system->setPosition(pos);
    // Held still until burstCall resets it after the delay; otherwise it would start emitting as
    // soon as it is placed.
    system->stopSystem();
    addChild(system, 0);
}

// The field is read when the call fires, not when it is built. If two bursts are placed on one
// field before the first delay ends, both calls restart the second system. The sound and the
// praise follow even when there is nothing to restart.
FiniteTimeAction* Hand_Indication::burstCall(BurstField field, const char* sound) {
    return CallFunc::create([this, field, sound] {
        restartLatest(field);
        AudioEngine::play2d(sound);
        Appriciation();
    });
}

void Hand_Indication::Particle(Vec2 pos, float scale, float delay, const std::string& file) {
    placeBurst(&Hand_Indication::particleNode, pos, scale, file);
    // Runs on the layer and not on the particle system, so the delay does not depend on that
    // system staying in the layer.
    runAction(Sequence::create(DelayTime::create(delay), burstCall(&Hand_Indication::particleNode, "tool_complete.mp3")));
}

// Works as Particle does but on a field of its own, so a burst pending there is not redirected by
// this one.
void Hand_Indication::Particle1(Vec2 pos, float scale, float delay, const std::string& file) {
    placeBurst(&Hand_Indication::particle1Node, pos, scale, file);
    runAction(Sequence::create(DelayTime::create(delay), burstCall(&Hand_Indication::particle1Node, "tool_complete.mp3")));
}

void Hand_Indication::Full_Screen_Particle(Vec2 pos, float scale, float delay, const std::string& file) {
    placeBurst(&Hand_Indication::fullScreenParticleNode, pos, scale, file);
    // The cheer comes 1 s after the burst: with a delay of 0.5 they fall at 0.5 s and 1.5 s.
    runAction(Sequence::create(DelayTime::create(delay),
                               burstCall(&Hand_Indication::fullScreenParticleNode, "NB_Full_Screen.mp3"),
                               DelayTime::create(1.0f), CallFunc::create([] { AudioEngine::play2d("cheer.mp3"); })));
}

void Hand_Indication::Appriciation() {
    // Anything outside 0..9 would index past the ten voices.
    if (app_cnt >= kPraiseCount || app_cnt < 0) app_cnt = 0;
    // While the 1.6 s delay is running a voice has just been started, so this request is dropped,
    // not queued, and the counter does not move on.
    if (praiseTimer->getNumberOfRunningActions() > 0) return;
    // Raised before use, so the voice played is the one at app_cnt - 1. From 9 it goes to 10 and
    // plays the tenth voice; the next call wraps to 0, and the first voice follows.
    app_cnt = app_cnt + 1;
    praiseTimer->runAction(DelayTime::create(1.6f));
    AudioEngine::play2d(kit::PraiseVoices[static_cast<std::size_t>(app_cnt - 1)]);
}

// The fade in stands outside the repeat because the hand stays in view while it goes there and
// back, 2 s a round.
void Hand_Indication::TowWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
    place(hintHand, from, rotation, scale);
    hintHand->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.f, 255),
                                         repeated({MoveTo::create(1.0f, to), MoveTo::create(1.0f, from)}, repeat),
                                         FadeTo::create(0.f, 0), toParkSpot()));
}

void Hand_Indication::TwoMove(Vec2 p1, Vec2 p2, Vec2 p3, int rotation, float delay, float scale, int repeat) {
    place(hintHand, p1, rotation, scale);
    hintHand->runAction(Sequence::create(
        DelayTime::create(delay),
        repeated({FadeTo::create(0.f, 255), MoveTo::create(1.0f, p2), MoveTo::create(1.0f, p3), FadeTo::create(0.5f, 0),
                  MoveTo::create(0.f, p1)},
                 repeat),
        FadeTo::create(0.f, 0), toParkSpot()));
}

void Hand_Indication::Blink(Vec2 pos, int rotation, float delay, float scale, int repeat) {
    // The other hints on hintHand do not stop running actions; this one does, so it can replace a
    // hint without HideHand being called first.
    hintHand->stopAllActions();
    place(hintHand, pos, rotation, scale);
    hintHand->runAction(Sequence::create(DelayTime::create(delay),
                                         repeated({FadeTo::create(1.0f, 255), FadeTo::create(1.0f, 100)}, repeat),
                                         FadeTo::create(0.f, 0), toParkSpot()));
}

// Has no closing fade or parking: after the last round the hand stays in view at pos until
// HideHand. With a scale of 0.8 it pulses between 0.7 and 0.8.
void Hand_Indication::TapEffect(Vec2 pos, float delay, float scale, int repeat, int rotation) {
    hintHand->setPosition(pos);
    hintHand->setOpacity(0);
    hintHand->setRotation(static_cast<float>(rotation));
    hintHand->runAction(Sequence::create(
        DelayTime::create(delay), FadeTo::create(0.f, 255),
        repeated({ScaleTo::create(0.3f, scale - 0.1f), ScaleTo::create(0.3f, scale)}, repeat)));
}

// The unnamed scale is ignored, so the arrow keeps the one it has. It is shown at once, before the
// delay, and stays after the last hop until a hide method parks it.
void Hand_Indication::MultiTapEffect(Vec2 pos, float delay, float, int repeat, int index) {
    Sprite* arrow = entry(hintArrows, index);
    if (!arrow) return;
    arrow->setPosition(pos);
    arrow->setOpacity(255);
    arrow->setVisible(true);
    arrow->runAction(Sequence::create(DelayTime::create(delay), Show::create(), repeated({hop(0.4f)}, repeat)));
}

// Shares the index rule of the rings but uses the garden hands. A round grows the hand by 0.1 and
// shrinks it back in 0.8 s; the last argument has no effect.
void Hand_Indication::RoundGarden(Vec2 pos, float delay, float scale, int repeat, int index, int) {
    Sprite* hand = entry(gardenHintHands, index);
    if (!hand) return;
    hand->setScale(scale);
    hand->setPosition(pos);
    hand->runAction(Sequence::create(
        DelayTime::create(delay), FadeTo::create(0.1f, 255),
        repeated({ScaleTo::create(0.4f, scale + 0.1f), ScaleTo::create(0.4f, scale)}, repeat), FadeTo::create(0.f, 0),
        toParkSpot()));
}

void Hand_Indication::GardenHideRound(int index) {
    if (Sprite* hand = entry(gardenHintHands, index)) parkFaded(hand);
}

void Hand_Indication::HideAllRound1(int n) {
    for (int i = 1; i <= clampedCount(hintCircles, n); ++i) parkFaded(hintCircles[static_cast<std::size_t>(i)]);
}

// Each round first turns the hand to 0, so the given rotation lasts only until the delay ends. At
// the target it shakes 10 units right and back twice, which adds up to no displacement. A round
// takes 1 + 0.8 + 0.5 = 2.3 s.
void Hand_Indication::OneWayMove_MoveTool(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
    place(secondHintHand, from, rotation, scale);
    secondHintHand->runAction(Sequence::create(
        DelayTime::create(delay),
        repeated({RotateTo::create(0.f, 0.f), FadeTo::create(0.f, 150), MoveTo::create(1.0f, to),
                  MoveBy::create(0.2f, Vec2{10.f, 0.f}), MoveBy::create(0.2f, Vec2{-10.f, 0.f}),
                  MoveBy::create(0.2f, Vec2{10.f, 0.f}), MoveBy::create(0.2f, Vec2{-10.f, 0.f}),
                  FadeTo::create(0.5f, 0), MoveTo::create(0.f, from)},
                 repeat),
        FadeTo::create(0.f, 0), toParkSpot()));
}

// Makes the same trip as OneWayMove, but with the second hand and at opacity 150, so both can run
// at once.
void Hand_Indication::OneWayMove_Blink(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
    oneWay(secondHintHand, from, to, rotation, delay, scale, repeat, 150);
}

void Hand_Indication::OneWayMove_Rotate(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
    place(secondHintHand, from, rotation, scale);
    std::vector<FiniteTimeAction*> round{RotateTo::create(0.f, 0.f), FadeTo::create(0.f, 150), MoveTo::create(1.0f, to)};
    // Three swings of 5 degrees and back take 1.2 s and cancel out, so the fade starts with the
    // hand upright again. A whole round lasts 2.7 s.
    for (int i = 0; i < 3; ++i) {
        round.push_back(RotateBy::create(0.2f, 5.f));
        round.push_back(RotateBy::create(0.2f, -5.f));
    }
    round.push_back(FadeTo::create(0.5f, 0));
    round.push_back(MoveTo::create(0.f, from));
    secondHintHand->runAction(
        Sequence::create(DelayTime::create(delay), repeated(round, repeat), FadeTo::create(0.f, 0), toParkSpot()));
}
