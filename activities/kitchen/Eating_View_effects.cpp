// The puppy's moods, the bursts that celebrate a finished step, the end of the activity and
// the hint hand's gestures.
#include "activities/kitchen/Eating_View.h"

#include "activities/common/opacity_state.h"
#include "activities/kitchen/kitchen_moves.h"
#include "app/GameGlobals.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <string>

using namespace engine;
using namespace kitchen;

// Switches the puppy's looping animation and face, fires the particle bursts with their sounds,
// and drives the one hint hand. A mood number picks a row of a table: the row's animation is
// started, then its four alphas are written to the skeleton's slots. A burst keeps its particle
// system in a field so that a delayed call can restart it. The hint gestures all run as actions on
// handPointer, repeating without end when times is -1, and HideOneWayHand is what stops them and
// parks the hand.
void Eating_View::DogAnimation(int mood) {
    struct Mood {
        const char* animation;
        float normal, happy, sad, eyeblink;
    };
    // Row 0 is a blank so that moods 1 to 4 index the table directly; the range check below keeps
    // its null animation name from being used. Mood 4, for example, starts "smilly" with Happy and
    // Eyeblink at 1 and Normal and Sad at 0.
    static constexpr Mood moods[5] = {{},
                                      {"animation", 1, 0, 0, 1},
                                      {"eating", 1, 1, 1, 1},
                                      {"sad", 0, 0, 1, 0},
                                      {"smilly", 0, 1, 0, 1}};
    if (mood < 1 || mood > 4) return;
    if (mood == 3) play("Sad.mp3");
    const Mood& m = moods[mood];
    puppy->setAnimation(0, m.animation, true);
    const std::pair<const char*, float> alphas[4] = {
        {"Normal", m.normal}, {"Happy", m.happy}, {"Sad", m.sad}, {"Eyeblink", m.eyeblink}};
    // A slot the skeleton lacks is skipped, and the others still get their alpha.
    for (const auto& [slot, alpha] : alphas)
        if (SkeletonSlot* s = puppy->findSlot(slot)) s->color.a = alpha;
}

void Eating_View::ToolCompleteParticle(Vec2 point, float scale, float delay, const std::string& file) {
    toolParticle = ParticleSystemQuad::create(file);
    toolParticle->setScale(scale);
    toolParticle->setPosition(point);
    // The system is stopped as soon as it is made, so the burst waits until resetSystem starts it
    // after the delay.
    toolParticle->stopSystem();
    addChild(toolParticle);
    toolParticle->setGlobalZOrder(2);
    // Both deferred calls read the fields when they fire, so a second burst within the delay
    // takes over the first one's restart and praise.
    toolParticle->runAction(Sequence::create(pause(delay), call([this] {
                                                 toolParticle->resetSystem();
                                                 play("tool_complete.mp3");
                                             })));
    // One number names both sounds, so they stay a pair: 7 gives magical_sound_7.mp3 and
    // appreciation_sound_7.mp3.
    praiseNumber = Random::randomInt(1, 10);
    later(delay, [this] {
        play(("magical_sound_" + std::to_string(praiseNumber) + ".mp3").c_str());
        play(("appreciation_sound_" + std::to_string(praiseNumber) + ".mp3").c_str());
    });
}

void Eating_View::ViewCompleteParticle(float) {
    completeParticle = ParticleSystemQuad::create("paperparticle.plist");
    completeParticle->setPosition(441, 1002);
    completeParticle->setScale(1);
    completeParticle->setDuration(2);
    addChild(completeParticle, 101);
    play("cheer.mp3");
    play("Claping.mp3");
    DogAnimation(1);
    // Without a coin panel the Next button is not revealed, but the celebration still plays.
    if (coinpanel_Eating_view) NextButtonReveal(coinpanel_Eating_view, {452, 972});
}

void Eating_View::HandTapEffect(Vec2 point, float delay, float scale, int times, int) {
    handPointer->setPosition(point);
    handPointer->setOpacity(0);
    handPointer->runAction(Sequence::create(
        pause(delay), FadeTo::create(0, 255),
        Repeat::create(Sequence::create(ScaleTo::create(0.3f, scale - 0.1f), ScaleTo::create(0.3f, scale)),
                       static_cast<unsigned>(times))));
}

// One stroke is an instant show, a one-second move, a half-second fade and an unseen jump back to
// the start, 1.5 seconds in all. With a small times the hand ends transparent at ParkSpot; with -1
// it goes on until its actions are stopped.
void Eating_View::OneWayHandMove(Vec2 from, Vec2 to, int, float delay, float scale, int times) {
    handPointer->setPosition(from);
    handPointer->setScale(scale);
    handPointer->runAction(Sequence::create(
        pause(delay),
        Repeat::create(Sequence::create(FadeTo::create(0, 255), MoveTo::create(1, to), FadeTo::create(0.5f, 0),
                                        MoveTo::create(0, from)),
                       static_cast<unsigned>(times)),
        FadeTo::create(0, 0), MoveTo::create(0, ParkSpot)));
}

void Eating_View::OneWayHand(int variant) {
    struct Stroke {
        Vec2 from, to;
    };
    // The index is the variant itself. Rows 0, 1 and 3 are blank because 1 and 3 are taps and 0
    // shows nothing.
    static constexpr Stroke strokes[17] = {{},
                                           {},
                                           {{412, 239}, {345, 459}},
                                           {},
                                           {{657, 151}, {613, 343}},
                                           {{620, 355}, {331, 301}},
                                           {{651, 263}, {327, 302}},
                                           {{602, 245}, {339, 303}},
                                           {{614, 160}, {240, 235}},
                                           {{243, 263}, {317, 483}},
                                           {{644, 201}, {305, 222}},
                                           {{358, 269}, {673, 161}},
                                           {{567, 160}, {350, 289}},
                                           {{353, 293}, {319, 499}},
                                           {{641, 188}, {232, 240}},
                                           {{265, 222}, {341, 487}},
                                           {{337, 291}, {305, 492}}};
    if (variant == 1) {
        // The dish number is checked before it indexes dishButtons; outside 1 to 6 no hand is
        // shown.
        if (currentDish >= 1 && currentDish <= 6)
            HandTapEffect(dishButtons[currentDish]->getPosition() + Vec2{30, -10}, 0, 0.7f, -1, 0);
    } else if (variant == 3) {
        HandTapEffect({610, 308}, 0, 1, -1, 0);
    } else if (variant >= 2 && variant <= 16) {
        OneWayHandMove(strokes[variant].from, strokes[variant].to, 0, 0, 1, -1);
    }
}

void Eating_View::Popup_Open(float) {
    play("pop_up_open.mp3");
    play("oh_no.mp3");
}

void Eating_View::Tap_Sound() {
    HideOneWayHand();
    play("button_touch.mp3");
}

void Eating_View::HideOneWayHand() {
    // The actions have to stop first, since a running fade or move would overwrite the opacity and
    // position set here.
    handPointer->stopAllActions();
    handPointer->setOpacity(0);
    handPointer->setPosition(ParkSpot);
}

void Eating_View::Intersects_Sound() {
    play("bubble_pop.mp3");
    play("jumping.mp3");
}
