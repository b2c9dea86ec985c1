// The garden's stage endings: each finished stage celebrates, sends its tool and bins away
// and opens the next stage; the progress bar's slide out.
#include "activities/garden/PuppyMessyGardenView.h"

#include "activities/common/action_shorthands.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

using namespace engine;
using kit::soundCue;

namespace {

// Builds a one-second move that first pulls back a little and then speeds away. With a sound name
// the cue is spawned beside the move; with nullptr the move runs silently, for a second sprite
// that leaves together with one already making the noise.
FiniteTimeAction* awayBackIn(Vec2 to, const char* sound) {
    ActionInterval* move = EaseBackIn::create(MoveTo::create(1, to));
    return sound ? static_cast<FiniteTimeAction*>(Spawn::create(move, soundCue(sound))) : move;
}

}  // namespace

// Starts the departures of ending k and then hands over with next(after, n), where the delay is at
// least as long as the moves started beside it: in ending 4 the bins take 1 + 1 seconds and the
// layer 2 + 0.5, so stage 7 opens at 3. Endings 1, 2 and 5 loop while things remain: they put step
// back and schedule touchmanage instead of calling ToolCome.
void PuppyMessyGardenView::ToolOut(int k) {
    // The tool glides home and hides; its shelf picture shows again and leaves for its parking place.
    auto toolBack = [this](Sprite* tool, Sprite* thumb, Vec2 parking) {
        tool->runAction(Sequence::create(Spawn::create(MoveTo::create(1, toolHome), soundCue("return_tool.mp3")),
                                         Hide::create()));
        // The one-second pause equals the tool's glide, so the picture appears just as the tool
        // hides. With its own one-second exit the whole return takes 2 seconds, which is the delay
        // the callers give to next.
        thumb->runAction(Sequence::create(kit::pause(1), Show::create(), awayBackIn(parking, "tool_back_to_place.mp3")));
    };
    // The targets are worked out when this is called, not after the pause, so a lid position must
    // be set first. From x 597 the lid ends at 1097, where buildDustbin parked it.
    auto binsLeave = [this](float after) {
        dustbinLid->runAction(Sequence::create(
            kit::pause(after),
            Spawn::create(MoveTo::create(1, dustbinLid->getPosition() + Vec2{500, 0}), soundCue("tool_back_to_place.mp3"))));
        dustbin->runAction(Sequence::create(kit::pause(after), MoveTo::create(1, dustbin->getPosition() + Vec2{500, 0})));
        dustbinUp->runAction(
            Sequence::create(kit::pause(after), MoveTo::create(1, dustbinUp->getPosition() + Vec2{500, 0})));
    };
    auto closeLayer = [](Node* layer, float after) {
        layer->runAction(Sequence::create(kit::pause(after),
                                          Spawn::create(ScaleTo::create(0.5f, 0), soundCue("close_popup.mp3"))));
    };
    auto next = [this](float after, int n) { kit::later(this, after, [this, n] { ToolCome(n); }); };
    const Vec2 bagMouth = garbageBag->getPosition() + Vec2{10, 100};

    if (k == 1) {
        // There are seven pieces and the count was raised at the drop, so 6 or less means
        // something still lies in the garden.
        if (garbageCount <= 6) {
            Show_Dustbin_Particle_Hint();
            burst(bagMouth, 1, 0.5f, "okiconsnow.plist");
            step = 1;
            scheduleOnce(&PuppyMessyGardenView::touchmanage, 0);
        } else {
            burst(garbageBag->getPosition(), 1, 0.5f, "bigSparkles7.plist");
            garbageBag->runAction(
                Sequence::create(kit::pause(1.5f), awayBackIn({-324, 157}, "tool_back_to_place.mp3")));
            // The back of the bag leaves with the same pause and target as the front, so that the
            // two halves stay together.
            garbageBagBack->runAction(Sequence::create(kit::pause(1.5f), awayBackIn({-324, 157}, nullptr)));
            next(3, 2);
        }
    } else if (k == 2) {
        // The fourth one ends the stage; up to the third, step 5 lets another be picked.
        if (pooCount <= 3) {
            burst(bagMouth, 1, 0.5f, "okiconsnow.plist");
            step = 5;
            scheduleOnce(&PuppyMessyGardenView::touchmanage, 0);
        } else {
            burst(garbageBag->getPosition(), 1, 0.5f, "bigSparkles7.plist");
            next(1, 4);
        }
    } else if (k == 3) {
        dustpan->runAction(awayBackIn(dustpan->getPosition() - Vec2{500, 0}, "tool_back_to_place.mp3"));
        burst({166, 140}, 0, 0.4f, "progressDone.plist");
        // The folded bag takes the place of the open one in a single frame, and both halves of the
        // open bag jump to the left parking place without a move.
        garbageBagFolded->setPosition(176, 157);
        garbageBag->setPosition(-324, 157);
        garbageBagBack->setPosition(-324, 157);
        next(1, 6);
    } else if (k == 4) {
        dustbinLid->setPosition(597, 284);
        step = 15;
        dustbinLid->setRotation(-27);
        burst({577, 365}, 0, 1, "okiconsnow.plist");
        binsLeave(1);
        burst({384, 512}, 1, 0, "end_part.plist");
        closeLayer(zoomLayer1, 2);
        next(3, 7);
    } else if (k == 5) {
        dustbinLid->setPosition(622, 234);
        dustbinLid->setRotation(-27);
        // Three pot pieces have to reach the bin, so a count of 1 or 2 goes back to step 19.
        if (pieceCount <= 2) {
            burst({622, 210}, 1, 0.5f, "okiconsnow.plist");
            step = 19;
            scheduleOnce(&PuppyMessyGardenView::touchmanage, 0);
        } else {
            burst({602, 73}, 1, 0.5f, "bigSparkles7.plist");
            binsLeave(1.5f);
            next(3, 9);
        }
    } else if (k == 6) {
        dustbinLid->setPosition(597, 284);
        dustbinLid->setRotation(-27);
        burst({577, 365}, 0, 1, "okiconsnow.plist");
        dustpan->runAction(awayBackIn(dustpan->getPosition() + Vec2{500, 0}, "tool_back_to_place.mp3"));
        binsLeave(1);
        burst({384, 512}, 1, 0, "end_part.plist");
        next(2, 11);
    } else if (k == 7) {
        mudTrolleyLayer->runAction(awayBackIn({1000, 0}, "tool_back_to_place.mp3"));
        next(1, 12);
    } else if (k == 8) {
        seedsThumb->runAction(awayBackIn({1107, 127}, "tool_back_to_place.mp3"));
        next(1, 13);
    } else if (k == 9) {
        for (int s = 1; s <= 4; ++s) seed[s]->setVisible(false);
        waterCanThumb->runAction(awayBackIn({1090, 115}, "tool_back_to_place.mp3"));
        next(1, 14);
    } else if (k == 10) {
        zoomLayer2->runAction(Spawn::create(ScaleTo::create(0.5f, 0), soundCue("close_popup.mp3")));
        // These four are children of the garden and not of zoomLayer2, so shrinking that layer
        // does not take them along.
        for (Sprite* s : {newPot, potMud1, potMud2, plant}) s->setVisible(false);
        next(1, 15);
    } else if (k == 11) {
        toolBack(webBroom, webBroomThumb, {1095, 118});
        scheduleOnce(&PuppyMessyGardenView::progressbar_go, 1);
        next(2, 17);
    } else if (k == 12) {
        toolBack(brush, brushThumb, {1113, 119});
        scheduleOnce(&PuppyMessyGardenView::progressbar_go, 1);
        next(2, 18);
    } else if (k == 13) {
        shower->runAction(Sequence::create(Spawn::create(MoveTo::create(1, toolHome), soundCue("return_tool.mp3")),
                                           Hide::create()));
        // Not shown again: it leaves hidden, as the pick left it.
        showerThumb->runAction(Sequence::create(kit::pause(1), awayBackIn({1135, 58}, "tool_back_to_place.mp3")));
        scheduleOnce(&PuppyMessyGardenView::progressbar_go, 1);
        next(2, 19);
    } else if (k == 14) {
        dustbinLid->setPosition(597, 180);
        dustbinLid->setRotation(-27);
        burst({577, 215}, 0, 1, "okiconsnow.plist");
        binsLeave(1);
        burst({384, 512}, 1, 0, "end_part.plist");
        next(2, 21);
    } else if (k == 15) {
        // The sound repeats every second since the first hole was touched and stops only when it
        // is unscheduled here.
        unschedule(&PuppyMessyGardenView::drillsound);
        toolBack(drill, drillThumb, {1104, 107});
        next(2, 23);
    } else if (k == 16) {
        // The cracks belong to the house close-up behind the roof layer, so they must be gone
        // before closeLayer uncovers the house 2 seconds later.
        cracks->setVisible(false);
        unschedule(&PuppyMessyGardenView::hammersound);
        toolBack(hammer, hammerThumb, {1104, 107});
        burst({384, 512}, 1, 1, "end_part.plist");
        closeLayer(roofLayer, 2);
        next(3, 25);
    }
}

// Scheduled one second into the endings of the house tools. The bar is set to zero only after the
// half-second slide, so it still reads full while it leaves.
void PuppyMessyGardenView::progressbar_go(float) {
    progressBack->runAction(Spawn::create(MoveTo::create(0.5f, {-260, 504}), soundCue("tool_back_to_place.mp3")));
    ProgressTimer* bar = progressBar;
    kit::later(this, 0.5f, [bar] { bar->setPercentage(0); });
}
