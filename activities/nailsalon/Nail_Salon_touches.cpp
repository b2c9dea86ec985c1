// The nail salon's touch frame and its seven care stages: tweezers, cotton, spray, tissue,
// strips on and off, cutter and file, with the early release of every care tool.
#include "activities/nailsalon/Nail_Salon.h"

#include "activities/common/action_cooldown.h"
#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/tool_progress_bar.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "app/GameGlobals.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/Hand_Indication.h"

#include <cmath>

using namespace engine;
using kit::boxContains;
using kit::boxesOverlap;
using kit::call;
using kit::pause;
using kit::play;

namespace {

// Lets moveSpray see whether the spray animation is already running, and lets it be stopped
// without touching the tool's other actions.
constexpr int kSprayAnimationTag = 77;

// View coordinates have y pointing down, so they are first turned into GL coordinates and then
// into the layer's own space, where the sprites' positions can be compared with them.
Vec2 layerPoint(const Node* layer, Vec2 viewPoint) {
    return layer->convertToNodeSpace(Director::getInstance()->convertToGL(viewPoint));
}

// The rub and file sounds take an opacity 4 down per counted move: 255, 251, 247 ...
void rubDown(Sprite* target) {
    // The cast drops the fraction: 255 - 3.92 = 251.08 becomes 251. Callers stop at 44 or below,
    // so the value cannot go under zero; from 255 that takes 53 moves and ends at 43.
    target->setOpacity(static_cast<std::uint8_t>(static_cast<int>(target->getOpacity() - 3.92f)));
}

}  // namespace

void Nail_Salon::hideHand() {
    if (Hand_Nail_Salon) Hand_Nail_Salon->HideHand();
}

// Returns true even while locked, so the touch stays claimed and its move and end events still
// arrive. StepState is read anew at each check, so a change made by one step is seen by those
// after it. A picked polish or bracelet ends the handling early, before the page buttons can react
// to the same touch.
bool Nail_Salon::onTouchBegan(Touch* touch, Event*) {
    touchPoint = layerPoint(this, touch->getLocationInView());
    if (TouchLock != 0) return true;
    if (StepState == 1 || StepState == 3 || StepState == 5 || StepState == 7 || StepState == 91) pickCareTool();
    if (StepState == 93) tapStripOff();
    if (StepState == 9 || StepState == 101) {
        pickCareTool();
    } else if (StepState == 11) {
        if (pickPolish()) return true;
    }
    pressPageButton(polishNext, polishPage, 1, &Nail_Salon::NextBtnCall);
    pressPageButton(polishPrev, polishPage, -1, &Nail_Salon::NextBtnCall);
    tapPolishDone();
    if (StepState == 14 && pickBracelet()) return true;
    pressPageButton(braceletNext, braceletPage, 1, &Nail_Salon::NextBtnCall_2);
    pressPageButton(braceletPrev, braceletPage, -1, &Nail_Salon::NextBtnCall_2);
    tapBraceletDone();
    if (StepState == 17) pickGem();
    pressPageButton(gemNext, gemPage, 1, &Nail_Salon::NextBtnCall_3);
    pressPageButton(gemPrev, gemPage, -1, &Nail_Salon::NextBtnCall_3);
    tapGemDone();
    return true;
}

// StepState alone decides which tool follows the finger. TouchLock is not consulted, because
// picking a tool sets it. In state 1000, used while a tool acts or flies home by itself, no case
// matches and the drag is ignored.
void Nail_Salon::onTouchMoved(Touch* touch, Event*) {
    touchPoint = layerPoint(this, touch->getLocationInView());
    // Both ends of the latest finger movement are kept, refreshed before the polish step runs.
    paintPoint = touchPoint;
    paintPrevPoint = layerPoint(this, touch->getPreviousLocationInView());
    switch (StepState) {
        case 2: moveTweezers(); break;
        case 4: moveCotton(); break;
        case 6: moveSpray(); break;
        case 8: moveTissue(); break;
        case 10: moveCutter(); break;
        case 12: NailPolishMethod(); break;
        case 15: moveBracelet(); break;
        case 18: moveGem(); break;
        case 92: moveStrip(); break;
        case 102: moveFile(); break;
        default: break;
    }
}

// Polish brush, bracelet and gem have releases of their own; the rest goes to releaseTool, which
// returns at once unless a care tool is in hand.
void Nail_Salon::onTouchEnded(Touch* touch, Event*) {
    touchPoint = layerPoint(this, touch->getLocationInView());
    switch (StepState) {
        case 12: releaseBrush(); break;
        case 15: releaseBracelet(); break;
        case 18: releaseGem(); break;
        default: releaseTool(); break;
    }
}

// Looks for the row whose pick value equals StepState and whose thumb is under the finger. On a
// hit the thumb goes blank, StepState moves on by one (5 to 6, 91 to 92) and the lock closes, so a
// second touch cannot pick anything while the tool is held.
bool Nail_Salon::pickCareTool() {
    struct Pick {
        int pickValue;
        Sprite* thumb;
        Sprite* tool;
        Sprite* secondTool;
        bool withBar;
    };
    // stageCounter 0..3 selects strip 1..4. Outside that range the pointer is null and the strip
    // row is skipped below, which also avoids reading past the strips.
    Sprite* strip = stageCounter >= 0 && stageCounter < 4 ? bandageStrips[stageCounter + 1] : nullptr;
    const Pick picks[] = {
        {1, tweezerThumb, tweezerUse1, tweezerUse2, false}, {3, cottonThumb, cottonTool, nullptr, true},
        {5, sprayThumb, sprayTool, nullptr, true},          {7, tissueThumb, tissueTool, nullptr, true},
        {91, bandageThumb, strip, nullptr, false},          {9, cutterThumb, cutterTool, nullptr, false},
        {101, shaperThumb, shaperTool, nullptr, true},
    };
    for (const Pick& p : picks) {
        if (p.pickValue != StepState || !boxContains(p.thumb, touchPoint) || !p.tool) continue;
        p.thumb->setTexture("blank_thumb_mirsa.png");
        StepState = p.pickValue == 91 ? 92 : p.pickValue == 101 ? 102 : p.pickValue + 1;
        TouchLock = 1;
        play("touch_.mp3");
        hideHand();
        // After a clip that is not the last, moveCutter reopens the step at 0.5 seconds while the
        // flight home lasts until 1.0. Without the stop, its queued Hide would make the cutter
        // vanish in the player's hand.
        if (p.tool == cutterTool) {
            // A cutter picked while it still flies home from the last clip stays in the hand.
            cutterTool->stopAllActions();
            cutterTool->setTexture("Nail_Cuttar_Use1_mirsa.png");
        }
        p.tool->setVisible(true);
        if (p.secondTool) p.secondTool->setVisible(true);
        if (p.withBar) progressBack->setVisible(true);
        return true;
    }
    return false;
}

// The two tweezer sprites move as one tool, and the shared hit box is set beside them, 85 to the
// left and 10 up. The first untaken shard it meets is carried off by timed actions; after the
// fourth, ToolCome(2) starts the cotton stage.
void Nail_Salon::moveTweezers() {
    tweezerUse1->setPosition(touchPoint);
    tweezerUse2->setPosition(touchPoint);
    toolHitBox->setVisible(false);
    toolHitBox->setScale(1);
    toolHitBox->setPosition(tweezerUse2->getPositionX() - 85, tweezerUse2->getPositionY() + 10);
    for (int k = 1; k <= 4; ++k) {
        // An opacity of 255 on the hit box means the shard is still in the paw; the change to
        // Picked below keeps it from counting twice.
        if (!boxesOverlap(shardHitBoxes[k], toolHitBox) || shardHitBoxes[k]->getOpacity() != 255) continue;
        ++stageCounter;
        // In state 1000 neither a drag nor a release has any effect, so the player cannot disturb
        // the trip to the bin. The callbacks below lead out of it.
        StepState = 1000;
        shardHitBoxes[k]->setOpacity(OpacityState::Picked);
        toolSoundId = AudioEngine::play2d("pain_sound_1.mp3");
        background->runAction(Sequence::create(pause(1), kit::soundCue("button_touch_Wood.mp3")));
        const Vec2 bin{615, 524};
        // These moves last 0.5 + 0.5 + 0.5 = 1.5 seconds. The trips home below run alongside them
        // on the same sprites, so their opening pause of 1.5 has to match or the two would pull
        // against each other.
        for (Sprite* half : {tweezerUse1, tweezerUse2})
            half->runAction(Sequence::create(MoveTo::create(0.5f, bin), pause(0.5f), MoveTo::create(0.5f, bin)));
        // The shard stops 68 units left of the tweezers' position, waits half a second and then
        // drops below the screen.
        glassShards[k]->runAction(
            Sequence::create(MoveTo::create(0.5f, {547, 539}), pause(0.5f), MoveTo::create(0.5f, {547, -509})));
        if (stageCounter < 4) {
            tweezerUse1->runAction(Sequence::create(pause(1.5f), MoveTo::create(0.5f, {180, 100}), Hide::create()));
            // One half alone carries the callback, so the thumb, lock and state are restored once,
            // two seconds after the catch.
            tweezerUse2->runAction(Sequence::create(pause(1.5f), MoveTo::create(0.5f, {180, 100}), Hide::create(), call([this] {
                                                        tweezerThumb->setTexture("Tweezer_Thumb_mirsa.png");
                                                        TouchLock = 0;
                                                        StepState = 1;
                                                    })));
            ToolEnd(shardHitBoxes[k]->getPosition());
        } else {
            // The last shard keeps the lock shut; ToolCome(2) opens it and takes stageCounter from
            // 100 back to 0.
            TouchLock = 1;
            stageCounter = 100;
            StepState = 1000;
            tweezerUse2->runAction(Sequence::create(pause(1.5f), MoveTo::create(0.5f, {121, 100}), Hide::create()));
            tweezerUse1->runAction(Sequence::create(pause(1.5f), MoveTo::create(0.5f, {121, 100}), Hide::create(), call([this] {
                                                        tweezerThumb->setTexture("Tweezer_Thumb_mirsa.png");
                                                        ToolCome(2);
                                                    })));
        }
        return;
    }
}

// Each move event wears down one blood spot at most, the first in the array that overlaps the
// enlarged hit box. A spot counts as done at opacity 44 or below, is then cleared to 0, and the
// cotton has to be picked up again for the next one.
void Nail_Salon::moveCotton() {
    cottonTool->setPosition(touchPoint);
    toolHitBox->setScale(2);
    toolHitBox->setPosition(cottonTool->getPositionX() - 85, cottonTool->getPositionY() - 90);
    for (int k = 1; k <= 4; ++k) {
        Sprite* spot = bloodSpots[k];
        if (!boxesOverlap(spot, toolHitBox) || spot->getOpacity() <= 44) continue;
        // The cooldown keeps a quick run of move events from starting the rub sound over and over.
        if (kit::ActionCooldown(background, 0.63f)) toolSoundId = AudioEngine::play2d("DT_cotton_rub.mp3");
        rubDown(spot);
        cottonStain->runAction(Sequence::create(pause(0.6f), Show::create()));
        // Four spots of 53 moves each, starting from 255, add 212 x 0.4081, about 86.5, so the bar
        // is set to 100 by hand at the end.
        kit::addToBar(progressBar, 0.4081f);
        if (spot->getOpacity() > 44) return;
        ++stageCounter;
        StepState = 1000;
        stopToolSound();
        spot->setOpacity(0);
        ToolEnd(spot->getPosition());
        // Builds a new sequence at each call, since one action object cannot serve two runs.
        auto goHome = [this] {
            return Sequence::create(MoveTo::create(0.3f, {370, 100}), Hide::create(),
                                    call([this] { cottonThumb->setTexture("Cotton_Thumb_mirsa.png"); }));
        };
        cottonTool->runAction(goHome());
        if (stageCounter < 4) {
            // The flight home takes 0.3 seconds, so by 0.5 the cotton is hidden and its thumb is
            // back before it can be picked again.
            kit::later(this, 0.5f, [this] {
                StepState = 3;
                TouchLock = 0;
            });
        } else {
            progressBar->setPercentage(100);
            progressBack->setVisible(false);
            cottonTool->runAction(goHome());
            kit::later(this, 1.5f, [this] { ToolCome(3); });
        }
        return;
    }
}

// The target is a fixed box near the middle of the screen, enlarged eight times, and the whole
// spray sprite is tested against it. Every counted move makes the wet film one step more opaque,
// until 250 ends the stage.
void Nail_Salon::moveSpray() {
    sprayTool->setPosition(touchPoint);
    toolHitBox->setPosition(392, 660);
    toolHitBox->setVisible(false);
    toolHitBox->setScale(8);
    if (!boxesOverlap(sprayTool, toolHitBox) || wetFilm->getOpacity() > 249) return;
    if (kit::ActionCooldown(background, 0.84f)) toolSoundId = AudioEngine::play2d("cleaningSpray2.mp3");
    sprayParticle->setVisible(true);
    // One animation at a time: a fresh one per move would pile up for as long as the spray works.
    if (!sprayTool->getActionByTag(kSprayAnimationTag)) {
        Action* spraying = RepeatForever::create(
            Animate::create(Animation::create({"Water_Spray_Use1_mirsa.png", "Water_Spray_Use2_mirsa.png"}, 0.3f)));
        spraying->setTag(kSprayAnimationTag);
        sprayTool->runAction(spraying);
    }
    kit::shiftOpacity(wetFilm, 1);
    // From an empty film, 250 moves of 0.39 bring the bar to 97.5, close to full when the film is
    // done.
    kit::addToBar(progressBar, 0.39f);
    if (wetFilm->getOpacity() < 250) return;
    StepState = 1000;
    wetFilm->setOpacity(255);
    sprayParticle->setVisible(false);
    stopToolSound();
    ToolEnd({384, 512});
    progressBar->setPercentage(0);
    progressBack->setVisible(false);
    // The animation repeats forever, so it has to be ended before the tool flies home.
    stopSprayAnimation();
    sprayTool->runAction(Sequence::create(MoveTo::create(0.5f, {560, 100}), Hide::create(), call([this] {
                                              sprayThumb->setTexture("Water_Spray_Thumb_mirsa.png");
                                              // The first tray starts to leave before the next one
                                              // comes in; ToolCome(4) then frees the lock.
                                              ToolOut(1);
                                              ToolCome(4);
                                          })));
}

// Here the bar decides the end, not the opacity: from 0 it passes 95 on move 244 (244 x 0.39 =
// 95.16). Film and dust may still be faintly visible at that point, so both are set to 0.
void Nail_Salon::moveTissue() {
    tissueTool->setPosition(touchPoint);
    if (!boxesOverlap(tissueTool, dust) || progressBar->getPercentage() > 95) return;
    if (kit::ActionCooldown(background, 0.63f)) toolSoundId = AudioEngine::play2d("DT_cotton_rub.mp3");
    kit::shiftOpacity(wetFilm, -1);
    kit::shiftOpacity(dust, -1);
    kit::addToBar(progressBar, 0.39f);
    if (progressBar->getPercentage() < 95) return;
    // The strip stage is entered at once, but the lock from the pick is still closed. ToolCome(91)
    // resets stageCounter at 0.5 seconds and the timer below opens the lock at 0.7, so no strip
    // can be picked before the counter is right.
    StepState = 91;
    wetFilm->setOpacity(0);
    dust->setOpacity(0);
    progressBar->setPercentage(100);
    progressBack->setVisible(false);
    stopToolSound();
    ToolEnd({384, 512});
    tissueTool->runAction(Sequence::create(MoveTo::create(0.5f, {278, 100}), Hide::create(), call([this] {
                                               tissueThumb->setTexture("Tissue_Thumb_mirsa.png");
                                               ToolCome(91);
                                           })));
    scheduleOnce(&Nail_Salon::touch_manage, 0.7f);
}

// Strips go on in a fixed order: with stageCounter at 0, strip 1 is in hand and cut 1 alone
// accepts it. On contact the strip leaves the finger and jumps into place by itself, and the state
// returns to picking.
void Nail_Salon::moveStrip() {
    const int c = stageCounter;
    if (c < 0 || c > 3) return;
    Sprite* strip = bandageStrips[c + 1];
    Sprite* cut = pawCuts[c + 1];
    strip->setPosition(touchPoint);
    toolHitBox->setPosition(touchPoint);
    toolHitBox->setScale(2);
    if (!boxesOverlap(toolHitBox, cut)) return;
    StepState = 91;
    // Any value but 0 blocks new touches. The jump lasts one second and the timer below reopens
    // the lock at 1.2.
    TouchLock = 2;
    if (Hand_Nail_Salon) Hand_Nail_Salon->HideArrow1();
    stageCounter = c + 1;
    play("popup_open.mp3");
    // Parks the shared hit box far from the paw so it overlaps nothing until a tool places it
    // again.
    toolHitBox->setPosition(2000, 2000);
    strip->runAction(Spawn::create(JumpTo::create(1, cut->getPosition(), 100, 1), RotateBy::create(1, -360)));
    if (c + 1 < 4 && Hand_Nail_Salon) {
        const Vec2 next = pawCuts[c + 2]->getPosition();
        Hand_Nail_Salon->Arrow1Indi({next.x, next.y + 90}, 1.2f, 0.5f, -1);
    }
    // Timed to the end of the jump, so the cut disappears just as the strip covers it.
    kit::later(this, 1, [this, cut] {
        cut->setVisible(false);
        bandageThumb->setTexture("bannded_Thumb_mirsa.png");
        play("bandaid.mp3");
        ToolEnd(cut->getPosition());
    });
    scheduleOnce(&Nail_Salon::touch_manage, 1.2f);
    if (c + 1 < 4) return;
    // With 9 in stageCounter, tapStripOff refuses every strip. The lock opens at 1.2 seconds, but
    // peeling starts at 2, when the second callback has set the arrows and put the counter back to
    // 0.
    stageCounter = 9;
    StepState = 93;
    runAction(Sequence::create(pause(1), call([this] {
                                   for (int k = 1; k <= 4; ++k) {
                                       bandageStrips[k]->setVisible(true);
                                       pawCuts[k]->setVisible(false);
                                   }
                                   TouchLock = 1;
                                   if (Hand_Nail_Salon) Hand_Nail_Salon->HideArrow1();
                               }),
                               pause(1), call([this] {
                                   for (int k = 1; k <= 4; ++k) {
                                       const Vec2 wound = pawCuts[k]->getPosition();
                                       if (Hand_Nail_Salon) Hand_Nail_Salon->Arrow2Indi({wound.x, wound.y + 90}, 0, 0.5f, -1, k);
                                   }
                                   stageCounter = 0;
                               })));
}

// A tap peels a strip that still has opacity 255, and the change to Used stops it from being
// peeled again. The loop does not stop at the first hit, so a tap where strips overlap can take
// more than one. The fourth one ends the stage.
void Nail_Salon::tapStripOff() {
    for (int k = 1; k <= 4; ++k) {
        Sprite* strip = bandageStrips[k];
        if (!boxContains(strip, touchPoint) || strip->getOpacity() != 255 || stageCounter > 4) continue;
        strip->setOpacity(OpacityState::Used);
        if (Hand_Nail_Salon) Hand_Nail_Salon->HideArrow2(k);
        ++stageCounter;
        play("touch_.mp3");
        play("band_aid_remove.mp3");
        strip->runAction(Spawn::create(MoveBy::create(1, {0, -1000}), RotateBy::create(1, 360)));
        if (stageCounter != 4) continue;
        // The state is already the cutter's, so the lock has to cover the change of trays: the old
        // one leaves at 1 second, ToolCome(5) runs at 2, its slide ends at 3 and touches are
        // accepted again at 3.2.
        TouchLock = 1;
        stageCounter = 9;
        StepState = 9;
        if (Hand_Nail_Salon) Hand_Nail_Salon->HideArrow2(4);
        ToolEnd({444, 512});
        runAction(Sequence::create(pause(1), call([this] { ToolOut(2); }), pause(1), call([this] { ToolCome(5); })));
        scheduleOnce(&Nail_Salon::touch_manage, 3.2f);
    }
}

// One contact cuts a nail. The rest is a timeline: the long nail gives way to the short one and
// its rough edge at 0.5 seconds, the cut piece appears at 0.6 and falls, and ToolEnd follows at
// 0.7. A hit box with opacity 255 marks a nail not yet cut.
void Nail_Salon::moveCutter() {
    cutterTool->setPosition(touchPoint);
    toolHitBox->setVisible(false);
    toolHitBox->setScale(1);
    toolHitBox->setPosition(cutterTool->getPositionX() - 85, cutterTool->getPositionY() - 40);
    for (int b = 1; b <= 4; ++b) {
        if (!boxesOverlap(nailHitBoxes[b], toolHitBox) || nailHitBoxes[b]->getOpacity() != 255) continue;
        if (kit::ActionCooldown(background, 0.34f)) toolSoundId = AudioEngine::play2d("nail_clipper.mp3");
        ++stageCounter;
        StepState = 1000;
        nailHitBoxes[b]->setOpacity(OpacityState::Picked);
        cutterTool->runAction(
            Animate::create(Animation::create({"Nail_Cuttar_Use1_mirsa.png", "Nail_Cuttar_Use2_mirsa.png"}, 0.2f)));
        bigNails[b]->runAction(Sequence::create(pause(0.5f), Hide::create()));
        smallNails[b]->runAction(Sequence::create(pause(0.5f), Show::create()));
        nailRoughEdges[b]->runAction(Sequence::create(pause(0.5f), Show::create()));
        const Vec2 piece = cutNailPieces[b]->getPosition();
        cutNailPieces[b]->runAction(
            Sequence::create(pause(0.6f), Show::create(), MoveTo::create(1, {piece.x, piece.y - 1000})));
        // The delayed call needs the nail's sprite, so the pointer is copied instead of the loop
        // index being looked up later.
        Sprite* nail = smallNails[b];
        kit::later(this, 0.7f, [this, nail] { ToolEnd(nail->getPosition()); });
        // The half-second wait leaves room for the clip, two frames of 0.2 seconds, before the
        // cutter moves away.
        auto flyHome = [this] {
            return Sequence::create(pause(0.5f), MoveTo::create(0.5f, {478, 100}), Hide::create(), call([this] {
                                        cutterThumb->setTexture("Nail_Cuttar_Thumb_mirsa.png");
                                        cutterTool->setTexture("Nail_Cuttar_Use1_mirsa.png");
                                    }));
        };
        cutterTool->runAction(flyHome());
        if (stageCounter < 4) {
            kit::later(this, 0.5f, [this] {
                StepState = 9;
                TouchLock = 0;
            });
            return;
        }
        // Moving to 101 at once shuts out the cutter. Picking it again would stop all its actions,
        // among them the queued ToolCome(101) that starts the file stage.
        StepState = 101;
        TouchLock = 1;
        stageCounter = 100;
        stopToolSound();
        // The call comes after 0.5 + 0.5 + 0.5 = 1.5 seconds and sets stageCounter back from 100
        // to 0.
        cutterTool->runAction(Sequence::create(flyHome(), pause(0.5f), call([this] { ToolCome(101); })));
        // After ToolCome(101) has armed the file: a file picked before it would be reset to its
        // pick value in hand, with the lock set and nothing left to clear it.
        scheduleOnce(&Nail_Salon::touch_manage, 1.6f);
        return;
    }
}

// Works like the cotton: each move files one rough edge, from opacity 255 down to 43 in 53 moves,
// and the file must be picked up again for the next nail. The hit box is three times its size and
// set to the left of the tool.
void Nail_Salon::moveFile() {
    shaperTool->setPosition(touchPoint);
    toolHitBox->setScale(3);
    toolHitBox->setPosition(shaperTool->getPositionX() - 70, shaperTool->getPositionY() + 20);
    for (int a = 1; a <= 4; ++a) {
        Sprite* edge = nailRoughEdges[a];
        if (!boxesOverlap(edge, toolHitBox) || edge->getOpacity() < 45) continue;
        if (kit::ActionCooldown(background, 0.63f)) toolSoundId = AudioEngine::play2d("DT_cotton_rub.mp3");
        rubDown(edge);
        kit::addToBar(progressBar, 0.4081f);
        if (edge->getOpacity() > 44) return;
        ++stageCounter;
        StepState = 1000;
        stopToolSound();
        edge->setOpacity(0);
        // Arrow and edge share a number, so just the finished nail loses its arrow.
        if (Hand_Nail_Salon) Hand_Nail_Salon->HideArrow2(a);
        ToolEnd(edge->getPosition());
        auto goHome = [this] {
            return Sequence::create(MoveTo::create(0.3f, shaperThumb->getPosition()), Hide::create(),
                                    call([this] { shaperThumb->setTexture("Shaper_Thumb_mirsa.png"); }));
        };
        shaperTool->runAction(goHome());
        if (stageCounter < 4) {
            kit::later(this, 0.5f, [this] {
                StepState = 101;
                TouchLock = 0;
            });
            return;
        }
        if (Hand_Nail_Salon) Hand_Nail_Salon->HideAllArrow2(4);
        progressBar->setPercentage(100);
        progressBack->setVisible(false);
        shaperTool->runAction(goHome());
        // The wait lets the file get home and the last ToolEnd play before the tray leaves and the
        // paw is exchanged for the polish picture.
        kit::later(this, 1.5f, [this] {
            ToolOut(3);
            whiteFlash->runAction(Sequence::create(ScaleTo::create(0.3f, 1), pause(0.5f)));
            ToolCome(6);
        });
        return;
    }
}

// Used when a tool is let go early; finished targets use stopToolSound instead. Both also drop
// whatever is still queued on the background, including delayed sound cues.
void Nail_Salon::pauseToolSound() {
    AudioEngine::pause(toolSoundId);
    background->stopAllActions();
}

void Nail_Salon::stopToolSound() {
    AudioEngine::stop(toolSoundId);
    background->stopAllActions();
}

// Stopping by tag leaves the tool's other actions alone. The animation may be halted on its second
// picture, so the first one is put back.
void Nail_Salon::stopSprayAnimation() {
    sprayTool->stopActionByTag(kSprayAnimationTag);
    sprayTool->setTexture("Water_Spray_Use1_mirsa.png");
}

// Handles a care tool let go before its target was finished. The tool flies home, its thumb
// picture returns and the stage can be picked again; opacities, bar and stageCounter are left as
// they are, so the player carries on from the same progress.
void Nail_Salon::releaseTool() {
    struct Return {
        int inHand;
        // 1000 keeps the stage shut until the tool is home and the callback sets the pick value.
        // Strip and file go straight back to 91 and 101, with the lock holding off touches
        // meanwhile.
        int fallBack;   // the StepState at once
        Sprite* tool;
        Sprite* secondTool;
        Sprite* thumb;
        const char* thumbPicture;
        int pickValue;  // 0: the lock is freed by touch_manage and the StepState is already back
        Vec2 hintFrom, hintTo;
        bool hint;
    };
    // Leaves early for every state without a care tool in hand, including 1000, so lifting the
    // finger during an automatic flight changes nothing.
    if (StepState != 2 && StepState != 4 && StepState != 6 && StepState != 8 && StepState != 92 && StepState != 10 &&
        StepState != 102)
        return;
    Sprite* strip = stageCounter >= 0 && stageCounter < 4 ? bandageStrips[stageCounter + 1] : nullptr;
    const Return returns[] = {
        {2, 1000, tweezerUse1, tweezerUse2, tweezerThumb, "Tweezer_Thumb_mirsa.png", 1, {209, 70}, {483, 494}, true},
        {4, 1000, cottonTool, nullptr, cottonThumb, "Cotton_Thumb_mirsa.png", 3, {392, 80}, {483, 494}, true},
        {6, 1000, sprayTool, nullptr, sprayThumb, "Water_Spray_Thumb_mirsa.png", 5, {599, 82}, {419, 589}, true},
        {8, 1000, tissueTool, nullptr, tissueThumb, "Tissue_Thumb_mirsa.png", 7, {311, 68}, {389, 621}, true},
        {92, 91, strip, nullptr, bandageThumb, "bannded_Thumb_mirsa.png", 0, {}, {}, false},
        {10, 1000, cutterTool, nullptr, cutterThumb, "Nail_Cuttar_Thumb_mirsa.png", 9, {507, 93}, {540, 301}, true},
        {102, 101, shaperTool, nullptr, shaperThumb, "Shaper_Thumb_mirsa.png", 0, {507, 93}, {540, 301}, true},
    };
    for (const Return& r : returns) {
        if (r.inHand != StepState) continue;
        StepState = r.fallBack;
        // For the tweezers toolSoundId is the cry from a caught shard, not a working sound, so it
        // may play out.
        if (r.inHand != 2) pauseToolSound();
        if (r.inHand == 6) {
            sprayParticle->setVisible(false);
            stopSprayAnimation();
        }
        // Both delays are longer than the 0.5 second flight home, so the lock opens after the
        // thumb picture is back.
        if (r.inHand == 92) scheduleOnce(&Nail_Salon::touch_manage, 0.7f);
        if (r.inHand == 102) scheduleOnce(&Nail_Salon::touch_manage, 0.6f);
        play("ToolsBack.mp3");
        const Vec2 home = r.inHand == 92 || r.inHand == 102 ? r.thumb->getPosition()
                          : r.inHand == 2                  ? Vec2{180, 100}
                          : r.inHand == 4                  ? Vec2{370, 100}
                          : r.inHand == 6                  ? Vec2{560, 100}
                          : r.inHand == 8                  ? Vec2{278, 100}
                                                           : Vec2{478, 100};
        // The callback runs after this function and its table are gone, so it gets copies of the
        // fields and no reference to r.
        Sprite* thumb = r.thumb;
        const char* picture = r.thumbPicture;
        const int pickValue = r.pickValue;
        // The second tweezer half just moves and hides; the first carries the callback, so the
        // state is restored once.
        if (r.secondTool) r.secondTool->runAction(Sequence::create(MoveTo::create(0.5f, home), Hide::create()));
        if (r.tool)
            r.tool->runAction(Sequence::create(MoveTo::create(0.5f, home), Hide::create(), call([this, thumb, picture, pickValue] {
                                                   thumb->setTexture(picture);
                                                   if (pickValue == 0) return;
                                                   TouchLock = 0;
                                                   StepState = pickValue;
                                               })));
        // The hint waits 0.7 seconds, until the tool has landed, and then shows the drag again.
        if (r.hint && Hand_Nail_Salon) Hand_Nail_Salon->OneWayMove(r.hintFrom, r.hintTo, 0, 0.7f, 1, -1);
        return;
    }
}
