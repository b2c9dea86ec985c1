// The nail salon's stage machine: ToolCome arms a stage (its thumbs or panel slide in, the step
// takes its pick value, the drag hint starts), ToolOut sends a tray away, ToolEnd celebrates a
// finished target and ViewCompleteParticle ends the activity.
#include "activities/nailsalon/Nail_Salon.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/opacity_state.h"
#include "activities/common/picture_names.h"
#include "app/GameGlobals.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "services/Hand_Indication.h"
#include "services/coin_panal.h"

#include <string>
#include <vector>

using namespace engine;
using kit::call;
using kit::numbered;

namespace {

// Arrow and slot share one coordinate space; the arrow sits at its slot's centre or a few units
// off it, such as (287, 885) against (281, 885).
struct SlotPlace {
    Vec2 arrow;
    float arrowScale;
    Vec2 slot;
    float slotScale;
};

// The gem slots of bracelets 1..10: the family of the slot pictures and each slot's arrow and place.
struct BraceletSlots {
    // A format pattern with a single %d, filled with the slot number counted from 1.
    const char* family;
    std::vector<SlotPlace> slots;
};

// The table is indexed by the bracelet number itself, so entry 0 is just a filler. A number
// outside 1..10 gets the empty layout, which gives the caller zero slots instead of a read past
// the array. Both objects are static, so the returned reference outlives the call.
const BraceletSlots& braceletSlots(int bracelet) {
    static const BraceletSlots table[11] = {
        {"", {}},
        {"green_gold_dimond_%d.png", {{{388, 894}, 0.6f, {388, 899}, 0.8f}}},
        {"red_gold_dimond_%d.png", {{{287, 885}, 0.6f, {281, 885}, 0.8f}, {{483, 886}, 0.6f, {477, 886}, 0.8f}}},
        {"pink_gold_dimond_%d.png",
         {{{230, 880}, 0.4f, {224, 880}, 0.8f},
          {{291, 894}, 0.4f, {285, 894}, 0.8f},
          {{471, 848}, 0.4f, {465, 848}, 0.8f},
          {{535, 860}, 0.4f, {529, 860}, 0.8f}}},
        {"green_silver_dimond_%d.png", {{{337, 880}, 0.6f, {331, 880}, 0.8f}, {{424, 879}, 0.5f, {418, 879}, 0.6f}}},
        {"sky_blue_silver_dimond_%d.png", {{{387, 900}, 0.5f, {381, 900}, 0.6f}}},
        {"sky_blue_silver_dimond_%d.png",
         {{{216, 869}, 0.4f, {210, 869}, 0.6f},
          {{281, 888}, 0.4f, {275, 888}, 0.6f},
          {{478, 877}, 0.4f, {472, 877}, 0.6f},
          {{545, 860}, 0.4f, {539, 860}, 0.6f},
          {{378, 811}, 0.6f, {383, 811}, 0.8f}}},
        {"sky_blue_silver_dimond_%d.png",
         {{{225, 891}, 0.4f, {225, 891}, 0.8f},
          {{285, 898}, 0.4f, {285, 898}, 0.8f},
          {{389, 901}, 0.7f, {389, 901}, 1.0f},
          {{484, 899}, 0.4f, {484, 899}, 0.8f},
          {{543, 895}, 0.4f, {543, 895}, 0.8f}}},
        {"sky_blue_silver_dimond_%d.png", {{{337, 883}, 0.6f, {337, 883}, 0.8f}}},
        {"sky_blue_silver_dimond_%d.png",
         {{{265, 877}, 0.4f, {265, 877}, 0.4f},
          {{385, 878}, 0.6f, {385, 878}, 0.7f},
          {{499, 876}, 0.4f, {499, 876}, 0.4f}}},
        {"sky_blue_silver_dimond_%d.png",
         {{{287, 887}, 0.4f, {287, 887}, 0.8f},
          {{383, 961}, 0.4f, {383, 961}, 0.8f},
          {{483, 888}, 0.4f, {483, 888}, 0.8f},
          {{386, 817}, 0.4f, {386, 817}, 0.8f},
          {{385, 888}, 0.7f, {385, 888}, 1.0f}}},
    };
    static const BraceletSlots none{"", {}};
    return bracelet >= 1 && bracelet <= 10 ? table[bracelet] : none;
}

}  // namespace

// The move is relative: the node rises 1000 units in one second from wherever it stands, so it
// must be parked 1000 below its resting place and slid in once. When several nodes arrive
// together, one of them gets withSound so the cue is not doubled. The optional action starts after
// the slide has ended.
void Nail_Salon::slideIn(Node* node, bool withSound, FiniteTimeAction* after) {
    FiniteTimeAction* move = EaseBackInOut::create(MoveBy::create(1, {0, 1000}));
    FiniteTimeAction* spawn = withSound ? Spawn::create(move, kit::soundCue("MacroTool_Come.mp3")) : Spawn::create(move);
    node->runAction(after ? Sequence::create(spawn, after) : Sequence::create(spawn));
}

// Undoes slideIn's offset exactly, so a node that came in goes back to its parking place.
void Nail_Salon::slideOut(Node* node, bool withSound) {
    FiniteTimeAction* move = EaseBackInOut::create(MoveBy::create(1, {0, -1000}));
    node->runAction(withSound ? Spawn::create(move, kit::soundCue("MacroTool_Come.mp3")) : Spawn::create(move));
}

void Nail_Salon::dragHint(Vec2 from, Vec2 to, float delay) {
    if (Hand_Nail_Salon) Hand_Nail_Salon->OneWayMove(from, to, 0, delay, 1, -1);
}

// Arming sets StepState to the stage's pick value: n = 1, 2, 3, 4, 91, 5, 101, 6, 7, 8 gives 1, 3,
// 5, 7, 91, 9, 101, 11, 14, 17. A care tool in hand is its pick value plus one. The float is
// compared exactly, which works for whole numbers; an n with no branch changes nothing.
void Nail_Salon::ToolCome(float n) {
    Hand_Indication* hints = Hand_Nail_Salon;
    if (n == 1) {
        StepState = 1;
        TouchLock = 0;
        stageCounter = 0;
        slideIn(tweezerThumb, true);
        slideIn(cottonThumb, false);
        slideIn(sprayThumb, false);
        dragHint({209, 70}, {483, 494});
    } else if (n == 2) {
        StepState = 3;
        TouchLock = 0;
        // The tweezers stage leaves stageCounter at 100, so it has to be zeroed before the four
        // spots are counted.
        stageCounter = 0;
        progressBar->setPercentage(0);
        dragHint({392, 80}, {483, 494});
    } else if (n == 3) {
        StepState = 5;
        TouchLock = 0;
        progressBar->setPercentage(0);
        dragHint({599, 82}, {419, 589});
    } else if (n == 4) {
        StepState = 7;
        TouchLock = 0;
        progressBar->setPercentage(0);
        slideIn(tissueThumb, true);
        slideIn(bandageThumb, false);
        dragHint({311, 68}, {389, 621});
    } else if (n == 91) {
        // TouchLock is not cleared here: moveTissue gets to this call after 0.5 seconds and its
        // own touch_manage timer opens the lock at 0.7. Resetting stageCounter to 0 is what makes
        // strip 1 the next one to be picked.
        StepState = 91;
        stageCounter = 0;
        const Vec2 cut = pawCuts[1]->getPosition();
        if (hints) hints->Arrow1Indi({cut.x, cut.y + 90}, 0, 0.5f, -1);
        dragHint({507, 93}, {632, 736}, 0);
    } else if (n == 5) {
        // The lock stays shut here too. tapStripOff calls this at 2 seconds, the tray needs one
        // more to arrive, and the timer set there opens the lock at 3.2.
        StepState = 9;
        stageCounter = 0;
        slideIn(cutterThumb, true);
        slideIn(shaperThumb, false);
        dragHint({311, 68}, {560, 330});
    } else if (n == 101) {
        StepState = 101;
        stageCounter = 0;
        progressBar->setPercentage(0);
        // Each arrow carries its nail's number, so moveFile can hide the arrow of a finished nail
        // and leave the others.
        for (int k = 1; k <= 4; ++k) {
            const Vec2 nail = smallNails[k]->getPosition();
            if (hints) hints->Arrow2Indi({nail.x, nail.y + 30}, 0, 0.5f, -1, k);
        }
        dragHint({507, 93}, {540, 301}, 0.7f);
    } else if (n == 6) {
        StepState = 11;
        TouchLock = 0;
        stageCounter = 0;
        // Polishing works on a different picture of the paw: everything the cutter and file stages
        // showed is hidden before the base and the nail outlines appear.
        paw->setVisible(false);
        for (int k = 1; k <= 4; ++k) {
            bigNails[k]->setVisible(false);
            smallNails[k]->setVisible(false);
            nailRoughEdges[k]->setVisible(false);
        }
        whiteFlash->runAction(ScaleTo::create(0.3f, 0));
        pawBase->setVisible(true);
        // The pointer is copied so the callback needs no access to the object. The next button
        // appears once the panel's one-second slide is over.
        Sprite* next = polishNext;
        slideIn(polishPanel, true, call([next] { next->setVisible(true); }));
        for (int k = 1; k <= 4; ++k) nailOutline[k]->setVisible(true);
        for (int i = 1; i <= 5; ++i) slideIn(polishThumbs[i], false);
        for (int i = 3; i <= 5; ++i) slideIn(polishBadges[i], false);
        dragHint({299, 80}, {305, 342});
    } else if (n == 7) {
        StepState = 14;
        TouchLock = 0;
        Sprite* next = braceletNext;
        slideIn(braceletPanel, true, call([next] { next->setVisible(true); }));
        slideIn(braceletThumbs[1], false);
        slideIn(braceletThumbs[2], false);
        dragHint({274, 70}, {397, 909});
    } else if (n == 8) {
        StepState = 17;
        TouchLock = 0;
        gemsPlaced = 0;
        dragHint({274, 70}, {397, 909});
        slideIn(gemPanel, true);
        for (int g = 1; g <= 5; ++g) {
            // Bracelets up to 5 get the first set of thumb pictures, 6 and above the second; the
            // thumbs are reused, so the picture is set at each arming.
            gemThumbs[g]->setTexture(numbered(chosenBracelet < 6 ? "dimond_thume%d_mirsa.png" : "Silverdimond_thume%d_mirsa.png", g));
            slideIn(gemThumbs[g], false);
        }
        layOutGemSlots();
    }
}

void Nail_Salon::layOutGemSlots() {
    // Opacity serves as a flag here: 255 marks a slot whose arrow should be shown.
    for (int k = 1; k <= 7; ++k)
        if (gemSlots[k]->getOpacity() == 255) gemSlotArrows[k]->setVisible(true);
    // Scales go back to their defaults first, because the loop below touches just the slots this
    // bracelet uses.
    for (int k = 1; k <= 5; ++k) gemSlots[k]->setScale(1);
    for (int k = 1; k <= 7; ++k) gemSlotArrows[k]->setScale(0.4f);
    const BraceletSlots& layout = braceletSlots(chosenBracelet);
    // Bracelet 2, for example, gives 2 here, so slots 1 and 2 take red_gold_dimond_1.png and
    // red_gold_dimond_2.png at scale 0.8. An unknown bracelet gives 0 and the loop below does not
    // run.
    gemSlotsNeeded = static_cast<int>(layout.slots.size());
    for (int k = 1; k <= gemSlotsNeeded; ++k) {
        // The sprite arrays count from 1, the layout vector from 0.
        const SlotPlace& place = layout.slots[k - 1];
        gemSlotArrows[k]->setPosition(place.arrow);
        gemSlotArrows[k]->setScale(place.arrowScale);
        gemSlots[k]->setPosition(place.slot);
        gemSlots[k]->setTexture(numbered(layout.family, k));
        gemSlots[k]->setScale(place.slotScale);
    }
}

// The n here numbers the trays, not the stages of ToolCome: 1 leaves after the spray, 2 after the
// strips have been peeled off, 3 after the file. Tray 3 also takes the paw and its short nails off
// the screen.
void Nail_Salon::ToolOut(float n) {
    if (n == 1) {
        slideOut(tweezerThumb, true);
        slideOut(cottonThumb, false);
        slideOut(sprayThumb, false);
    } else if (n == 2) {
        slideOut(tissueThumb, true);
        slideOut(bandageThumb, false);
    } else if (n == 3) {
        slideOut(shaperThumb, true);
        slideOut(cutterThumb, false);
        paw->setVisible(false);
        for (int k = 1; k <= 4; ++k) smallNails[k]->setVisible(false);
    }
}

// The same b picks both the particle and the magical sound, so the two come as a matched pair,
// while the praise in a is drawn separately. toolEndParticle refers to the latest burst alone;
// earlier ones remain children of the layer.
void Nail_Salon::ToolEnd(Vec2 point) {
    const int a = Random::randomInt(1, 11);
    const int b = Random::randomInt(1, 10);
    toolEndParticle = ParticleSystemQuad::create(numbered("ToolEndParticle_%d.plist", b));
    toolEndParticle->setPosition(point);
    toolEndParticle->setScale(1);
    addChild(toolEndParticle, 10);
    kit::play(numbered("appreciation_sound_%d.mp3", a).c_str());
    kit::play(numbered("magical_sound_%d.mp3", b).c_str());
}

void Nail_Salon::ViewCompleteParticle(float) {
    struct Finale {
        const char* file;
        Vec2 at;
        float duration;
    };
    // The middle effect has no end and keeps running behind the next button; the other two emit
    // for 5 seconds.
    constexpr Finale finale[3] = {{"okicon.plist", {493, 320}, 5},
                                  {"effect_juqing01_star01.plist", {512, 512}, ParticleSystemQuad::kDurationInfinity},
                                  {"effect_juqing03_star01.plist", {377, 427}, 5}};
    for (int i = 0; i < 3; ++i) {
        finaleParticles[i] = ParticleSystemQuad::create(finale[i].file);
        finaleParticles[i]->setPosition(finale[i].at);
        finaleParticles[i]->setScale(1);
        finaleParticles[i]->setDuration(finale[i].duration);
        addChild(finaleParticles[i], 10);
    }
    kit::play("Claping.mp3");
    kit::play("cheer.mp3");
    NextButtonReveal(coin_Nail_Salon, {252, 972});
}

// Meant for scheduleOnce, hence the unused float. It opens the lock whatever value it holds, so a
// caller must pick a delay that ends after its animations.
void Nail_Salon::touch_manage(float) { TouchLock = 0; }
