// Grooming tasks 1 to 8: the moves that count on each tool's targets, and the end of each task
// with the hand-over that frees the next tool two seconds later.
#include "activities/grooming/Puppy_care_view.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/tool_return.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

#include <string>

using namespace engine;
using kit::boxesOverlap;
using kit::pause;
using kit::play;

namespace {

// A single point in the teeth close-up: brushing counts while the brush tip's box covers it.
constexpr Vec2 kMouth{464, 351};

// The tool in hand follows the finger and shows; its work counts only once its close-up is open.
bool follows(Sprite* tool, Vec2 at, const Node* closeUp) {
    tool->setPosition(at);
    tool->setVisible(true);
    // The comparison is exact, so a close-up's opening zoom has to end at a scale of 1 and nothing
    // else.
    return closeUp->getScale() == 1.f;
}

// Six squash steps of 0.1 s, as the cream is rubbed in.
FiniteTimeAction* squash() {
    return Sequence::create(ScaleTo::create(0.1f, 0.8f, 1), ScaleTo::create(0.1f, 1, 0.8f), ScaleTo::create(0.1f, 1, 1),
                            ScaleTo::create(0.1f, 1.1f, 0.9f), ScaleTo::create(0.1f, 0.9f, 1),
                            ScaleTo::create(0.1f, 1, 1));
}

}  // namespace

// --- Task 1: nails -------------------------------------------------------------------------

bool Puppy_care_view::cutterMoved() {
    // While the close-up is still zooming, the cutter follows the finger but the nails aren't
    // tested. The return value is true only when this move started a cut.
    if (!follows(cutter_closed, touch_point, nail_popup)) return false;
    cutter_tip->setPosition(cutter_closed->getPosition() - Vec2{100, 100});
    for (loop_index = 1; loop_index <= 8; ++loop_index) {
        // Opacity 255 means uncut. cutNail lowers it to 254 at once, so the same nail can't be cut
        // twice.
        if (boxesOverlap(cutter_tip, nails[loop_index]) && nails[loop_index]->getOpacity() == 255) {
            cutNail(loop_index);
            return true;
        }
    }
    return false;
}

// The cut is a one-second blink: the closed cutter shows for half a second, the open one for the
// next half. The texture is then changed and the nail counted as finished. The tables give the
// cutter's place and the clipping's start for each nail; for nail 1 these are (767, 435) and (697,
// 338).
void Puppy_care_view::cutNail(int k) {
    constexpr Vec2 snap[9] = {{}, {767, 435}, {706, 435}, {658, 462}, {557, 415},
                              {484, 426}, {369, 434}, {301, 453}, {236, 454}};
    constexpr Vec2 clip[9] = {{}, {697, 338}, {628, 350}, {579, 364}, {475, 325},
                              {403, 323}, {289, 333}, {229, 350}, {161, 365}};
    // Leaves the cutting state before any delayed call is queued; start_nail brings back 1 when
    // the blink is over.
    nail_state = 2;
    ++nails_cut_count;
    current_nail = k;
    // The closed cutter's call must come first in the frame the blink ends, so that after the
    // eighth nail end_nail has the last word on nail_state.
    cutter_closed->runAction(Sequence::create(pause(0.5f), Hide::create(), pause(0.5f), Show::create(),
                                              kit::call([this] { start_nail(); })));
    cutter_open->runAction(Sequence::create(pause(0.5f), Show::create(), pause(0.5f), Hide::create(),
                                            kit::call([this] { all_sd(1); }),
                                            kit::call([this] { texture_change(); }),
                                            kit::call([this] { end_nail(); })));
    scheduleOnce(&Puppy_care_view::random, 3);
    cutter_closed->setPosition(snap[k]);
    cutter_open->setPosition(snap[k]);
    falling_clip->setPosition(clip[k]);
    falling_clip->setVisible(true);
    const bool meows = k == 1 || k == 5;
    kit::later(this, 0.2f, [this, meows] {
        falling_nail_method();
        if (meows) all_sd(4);
    });
    nails[k]->setOpacity(254);
}

// Stopping the cutter's actions also drops whatever was queued on it. This must happen before
// end_nail queues the closing sequence on the same sprite, or all_part(1) would be lost after the
// eighth nail.
void Puppy_care_view::start_nail() {
    cutter_closed->stopAllActions();
    cutter_closed->setPosition(kAside);
    nail_state = 1;
}

void Puppy_care_view::texture_change() { nails[current_nail]->setTexture("nail_" + std::to_string(current_nail) + "_cut.png"); }

// The clipping is seen to fall once, although the action repeats. The target is a fixed point 30
// below the start, so later rounds begin at the target and stay hidden until the next cut shows
// the sprite again. For nail 1 it falls from 338 to 308. The old loop must be stopped first, or it
// would keep pulling towards the previous nail's target.
void Puppy_care_view::falling_nail_method() {
    falling_clip->stopAllActions();
    const Vec2 from = falling_clip->getPosition();
    falling_clip->runAction(
        RepeatForever::create(Sequence::create(MoveTo::create(0.7f, {from.x, from.y - 30}), Hide::create())));
}

// Starts the hand-over to the ears. Nothing changes hands for two seconds; then the nail close-up
// shrinks, the nails are parked, and ear_enable and bud_state are set for the next tool.
void Puppy_care_view::end_nail() {
    if (nails_cut_count != 8) return;
    nail_state = 4;
    nails_cut_count = 9;
    cutter_closed->runAction(Sequence::create(kit::call([this] { all_part(1); }), pause(2), Hide::create(),
                                              Place::create(kAside)));
    fadeThumbs(thumb_cutter, thumb_bud);
    kit::later(this, 2, [this] { bud_state = 0; });
    kit::later(this, 2, [this] { ear_enable = 1; });
    nail_popup->runAction(Sequence::create(
        pause(2), Spawn::create(ScaleTo::create(0.7f, 0), kit::call([this] { all_sd(5); })),
        kit::call([this] { all_sd(4); })));
    for (int n = 1; n <= 8; ++n) {
        nails[n]->setOpacity(250);
        nails[n]->runAction(Sequence::create(pause(2), Hide::create(), Place::create(kAside)));
    }
    kit::later(this, 2, [this] { anim_change(1); });
    hintOut(2, hint_nail);
    hintIn(2, hint_ear);
}

// --- Task 2: ears --------------------------------------------------------------------------

void Puppy_care_view::budMoved() {
    if (!follows(ear_bud, touch_point, ear_popup)) return;
    ear_bud_tip->setPosition(ear_bud->getPosition() + Vec2{30, -50});
    // The faint sprite is kept one step below the dark one. The guard on the faint sprite ends the
    // work early enough that neither value can pass 0 and wrap: from 6 and 5 a step leaves 5 and
    // 4, and the next touch is refused. The sound resumes even on an ear that is already clean.
    auto clean = [this](Sprite* dark, Sprite* faint) {
        if (!boxesOverlap(ear_bud_tip, dark) && !boxesOverlap(ear_bud_tip, faint)) return;
        AudioEngine::resume(bud_sound_id);
        if (faint->getOpacity() < 5) return;
        kit::shiftOpacity(dark, -1);
        faint->setOpacity(static_cast<std::uint8_t>(dark->getOpacity() - 1));
        // An ear that starts at 255 allows about 250 steps, which is 50 percent of the bar. One
        // ear alone can't reach the 95 that ends the task.
        addToBar(0.2);
    };
    clean(ear_dirt_left, ear_dirt_left_faint);
    clean(ear_dirt_right, ear_dirt_right_faint);
    // The flag makes this fire once, as the opacities stay low on every later move.
    if (left_ear_done == 0 && ear_dirt_left->getOpacity() <= 5 && ear_dirt_left_faint->getOpacity() <= 5) {
        left_ear_done = 1;
        all_part(9);
        scheduleOnce(&Puppy_care_view::random, 0.5f);
    }
    if (right_ear_done == 0 && ear_dirt_right->getOpacity() <= 5 && ear_dirt_right_faint->getOpacity() <= 5) {
        right_ear_done = 1;
        all_part(10);
        scheduleOnce(&Puppy_care_view::random, 0.5f);
    }
    // The task ends on the bar and not on the two ear flags, so traces of dirt may be left;
    // earsDone clears them.
    if (progress_bar->getPercentage() >= 95) earsDone();
}

// The ear close-up is left open, because the germs are sprayed in it; germsDone closes it. The
// spray is freed after two seconds, together with touch_lock.
void Puppy_care_view::earsDone() {
    bud_state = 2;
    play("cat-sd.mp3");
    barLeaves();
    all_part(8);
    anim_change(2);
    scheduleOnce(&Puppy_care_view::random, 0.5f);
    AudioEngine::stop(bud_sound_id);
    progress_bar->setPercentage(100);
    for (Sprite* dirt : {ear_dirt_left, ear_dirt_left_faint, ear_dirt_right, ear_dirt_right_faint}) dirt->setOpacity(0);
    ear_bud->runAction(Sequence::create(pause(0.5f), Hide::create(), MoveTo::create(0.5f, kAside)));
    fadeThumbs(thumb_bud, thumb_spray);
    kit::later(this, 2, [this] { touch_lock = 0; });
    kit::later(this, 2, [this] { spray_state = 1; });
    hintIn(2.1f, hint_germs);
    hintOut(2.1f, hint_ear);
}

// --- Task 3: germs -------------------------------------------------------------------------

void Puppy_care_view::sprayMoved() {
    spray_tool->setPosition(touch_point);
    spray_tip->setPosition(spray_tool->getPosition() + Vec2{80, 80});
    for (loop_index = 1; loop_index <= 3; ++loop_index) {
        Sprite* germ = germs[loop_index];
        // Several germs can be hit in one move. The tag test leaves out those already gone.
        if (!boxesOverlap(spray_tip, germ) || germ->getTag() != -1) continue;
        spray_particle->setVisible(true);
        // The spray's sound restarts at most once per 0.84 s, however fast the spray moves.
        if (background->getNumberOfRunningActions() == 0) {
            background->runAction(pause(0.84f));
            spray_sound_id = AudioEngine::play2d("cleaningSpray.mp3");
        }
        kit::shiftOpacity(germ, -1);
        // The test is for one exact value, so the opacity has to fall by 1 at a time. A germ that
        // starts at 255 disappears on its seventh touch.
        if (germ->getOpacity() == 248) {
            play("germs_out_1.mp3");
            ++germs_out;
            germ->setVisible(false);
            germ->setPosition(kAside);
            germ->setTag(0);
        }
    }
    // Tested after the loop, so the end of the task doesn't run while germs are still being gone
    // through.
    if (germs_out == 3) germsDone();
}

// Sends the spray home, closes the ear close-up after two seconds and frees the trimmer at the
// same moment. touch_lock stays at 10 through the ends of trimming and teeth; hairDone sets it to
// 0.
void Puppy_care_view::germsDone() {
    spray_particle->setVisible(false);
    spray_state = 10;
    germs_out = 4;
    touch_lock = 10;
    AudioEngine::stop(spray_sound_id);
    kit::goHome(spray_tool, tool_home, nullptr);
    thumb_spray->setOpacity(150);
    thumb_spray->runAction(Sequence::create(pause(0.5f), Show::create(), pause(1.5f), FadeTo::create(0.1f, 100)));
    ear_popup->runAction(Sequence::create(
        pause(2), Spawn::create(kit::call([this] { all_sd(3); }), ScaleTo::create(0.7f, 0))));
    thumb_trimmer->runAction(Sequence::create(pause(2), FadeTo::create(0.1f, 255)));
    kit::later(this, 2, [this] { trimmer_state = 0; });
    kit::later(this, 2, [this] { trim_enable = 1; });
    hintIn(2.1f, hint_trim);
    hintOut(2.1f, hint_germs);
    // The tip is parked after the task because the cream and the bandage use the same sprite
    // later.
    spray_tip->runAction(Sequence::create(pause(2.1f), Place::create(kAside)));
}

// --- Task 4: extra hair --------------------------------------------------------------------

void Puppy_care_view::trimmerMoved() {
    if (!follows(trimmer, touch_point, trim_popup)) return;
    trimmer_tip->setPosition(trimmer->getPosition() + Vec2{120, 70});
    auto allFaded = [this] {
        for (int n = 1; n <= 6; ++n)
            if (trim_hairs[n]->getOpacity() != 0) return false;
        return true;
    };
    for (loop_index = 1; loop_index <= 6; ++loop_index) {
        Sprite* hair = trim_hairs[loop_index];
        if (boxesOverlap(trimmer_tip, hair) && hair->getOpacity() == 255) {
            trim_particle->setVisible(true);
            // Six hairs give 99.6 percent, so the bar can't show the end of this task; the hairs'
            // opacity decides, and trimDone sets the bar to 100.
            addToBar(16.6);
            AudioEngine::resume(trimmer_sound_id);
            hair->runAction(Sequence::create(pause(0.5f), FadeTo::create(2, 0)));
            // Takes the hair out of the 255 state at once. Without this, every move during the
            // half-second pause would count it again.
            hair->setOpacity(254);
            if (loop_index % 2 == 1) play("cat-sd.mp3");
            scheduleOnce(&Puppy_care_view::random, 0.5f);
        }
        if (allFaded()) {
            trimDone();
            // Leaving here keeps trimDone from running again for the remaining hairs in the same
            // loop.
            return;
        }
    }
}

// Ends the trimming and also changes the tool panel. The close-up shrinks from 1.5 s, the panel
// returns from 1.7 s, and the tooth brush is freed at 2 s.
void Puppy_care_view::trimDone() {
    trimmer_state = 2;
    progress_bar->setPercentage(100);
    trim_particle->setVisible(false);
    fadeThumbs(thumb_trimmer, thumb_tooth_brush);
    kit::later(this, 2, [this] { tooth_brush_state = 0; });
    kit::later(this, 2, [this] { teeth_enable = 1; });
    barLeaves();
    play("cat-sd.mp3");
    all_part(8);
    anim_change(3);
    scheduleOnce(&Puppy_care_view::random, 0.5f);
    AudioEngine::stop(trimmer_sound_id);
    trimmer->stopAllActions();
    const Vec2 at = trimmer->getPosition();
    // The target is worked out from where the trimmer was let go, so it slides 1200 to the right
    // at the same height.
    trimmer->runAction(Sequence::create(pause(0.5f), MoveTo::create(0.5f, {at.x + 1200, at.y})));
    trim_popup->runAction(Sequence::create(
        pause(1.5f), Spawn::create(ScaleTo::create(0.7f, 0), kit::call([this] { all_sd(5); }))));
    for (int n = 1; n <= 6; ++n)
        trim_hairs[n]->runAction(Sequence::create(pause(1.5f), Hide::create(), Place::create(kAside)));
    hintIn(2.6f, hint_teeth);
    hintOut(2.6f, hint_trim, false);

    // The panel turns to its second page; the first page's thumbnails are gone for good.
    kit::later(this, 1, [this] {
        tool_panel->setPosition(-200, 479);
        for (Sprite* thumb : {thumb_cutter, thumb_bud, thumb_spray, thumb_trimmer}) thumb->setPosition(ParkSpot);
    });
    // The move starts 1.7 s in, after the call above has put the panel off the left edge at 1 s.
    // If it started earlier, that jump would cut into the slide.
    tool_panel->runAction(Sequence::create(pause(1), pause(0.7f), MoveTo::create(0.7f, {71, 479})));
    thumb_hair_brush->setOpacity(100);
    thumb_cream->setOpacity(100);
    thumb_bandage->setOpacity(100);
    // The starts are 0.4 s apart, so the four thumbnails arrive one after another, the first while
    // the panel is still sliding.
    flyIn(thumb_tooth_brush, 1.9f, {70, 669});
    flyIn(thumb_hair_brush, 2.3f, {70, 531});
    flyIn(thumb_cream, 2.7f, {70, 425});
    flyIn(thumb_bandage, 3.1f, {70, 299});
}

// --- Task 5: teeth -------------------------------------------------------------------------

void Puppy_care_view::toothBrushMoved() {
    // The teeth close-up zooms its layer, so its frame passes this test from the start.
    if (!follows(tooth_brush, touch_point, teeth_popup)) return;
    const Vec2 tip = tooth_brush->getPosition() + Vec2{-120, 30};
    teeth_particle->setPosition(tip);
    tooth_brush_tip->setPosition(tip);
    // Tests the mouth's centre point against the tip's box, where the other tools test two boxes.
    if (kit::boxContains(tooth_brush_tip, kMouth)) {
        AudioEngine::resume(teeth_sound_id);
        // Int arithmetic on 8-bit opacity: the mouth stops at 0, a bubble past 255 wraps to 0.
        dirty_mouth->setOpacity(static_cast<std::uint8_t>(static_cast<int>(dirty_mouth->getOpacity() - 0.9)));
        addToBar(0.5);
        for (int n = 1; n <= 2; ++n)
            paste_bubbles[n]->setOpacity(static_cast<std::uint8_t>(static_cast<int>(paste_bubbles[n]->getOpacity() + 1.9)));
    }
    // Both limits are needed. From 255 the mouth takes 201 steps to reach 54, while an empty bar
    // is at 95 after 190. If the bar is emptied part way, the mouth is ahead and the bar decides.
    if (dirty_mouth->getOpacity() <= 54 && progress_bar->getPercentage() >= 95) teethDone();
}

// Hands over to the hair brush after two seconds. The two paste bubbles and the dirt are made
// invisible at once, so only the clean mouth is seen while the close-up shrinks.
void Puppy_care_view::teethDone() {
    tooth_brush_state = 2;
    teeth_particle->setPosition(kAside);
    teeth_particle->setVisible(false);
    AudioEngine::stop(teeth_sound_id);
    for (Sprite* s : {paste_bubbles[1], paste_bubbles[2], dirty_mouth}) s->setOpacity(0);
    progress_bar->setPercentage(100);
    fadeThumbs(thumb_tooth_brush, thumb_hair_brush);
    kit::later(this, 2, [this] { hair_feed_state = 0; });
    kit::later(this, 2, [this] { hair_enable = 1; });
    barLeaves();
    all_part(8);
    anim_change(4);
    scheduleOnce(&Puppy_care_view::random, 0.5f);
    tooth_brush->stopAllActions();
    const Vec2 at = tooth_brush->getPosition();
    tooth_brush->runAction(Sequence::create(pause(0.5f), MoveTo::create(0.5f, {at.x + 1200, at.y})));
    teeth_popup->runAction(Sequence::create(
        pause(1.5f), Spawn::create(ScaleTo::create(0.7f, 0), kit::call([this] { all_sd(5); }))));
    // The clean mouth shrinks with the same delay and time as the close-up, so the two close
    // together.
    clean_mouth->runAction(Sequence::create(pause(1.5f), ScaleTo::create(0.7f, 0)));
    hintOut(2.1f, hint_teeth);
    hintIn(2.6f, hint_hair);
}

// --- Task 6: hair brushing -----------------------------------------------------------------

void Puppy_care_view::hairBrushMoved() {
    if (!follows(hair_brush, touch_point, hair_popup)) return;
    hair_brush_tip->setPosition(hair_brush->getPosition() + Vec2{-30, -30});
    for (loop_index = 1; loop_index <= 11; ++loop_index) {
        Sprite* hair = brush_hairs[loop_index];
        // Hairs below 11 no longer count. As each step takes 5, the lowest value reached is 6, and
        // the opacity can't wrap below 0.
        if (boxesOverlap(hair_brush_tip, hair) && hair->getOpacity() >= 11) {
            AudioEngine::resume(brush_sound_id);
            ++brush_moves;
            // Only every fifth touch fades a hair and adds 1 to the bar, so from an empty bar
            // about 475 touches end the task. The count runs across all hairs, and the hair under
            // the brush at the fifth touch is the one that fades.
            if (brush_moves % 5 == 0) {
                kit::shiftOpacity(hair, -5);
                addToBar(1);
            }
        }
        if (progress_bar->getPercentage() >= 95) {
            hairDone();
            return;
        }
    }
    // A re-pick empties the bar while the hairs keep their opacity; once no hair has a drop
    // left, the bar could never fill again and the task would never end.
    for (int n = 1; n <= 11; ++n)
        if (brush_hairs[n]->getOpacity() >= 11) return;
    hairDone();
}

// The cream is freed at 2 s, the hairs are hidden at 2.5 s and the close-up starts to shrink at 3
// s. The hairs go first so that they don't stand in front of the shrinking frame.
void Puppy_care_view::hairDone() {
    progress_bar->setPercentage(100);
    for (int n = 1; n <= 11; ++n) brush_hairs[n]->runAction(Sequence::create(pause(2.5f), Hide::create()));
    // The brush returns to wherever its thumbnail is now, since the panel's second page has its
    // own places.
    kit::goHome(hair_brush, thumb_hair_brush->getPosition(), nullptr);
    fadeThumbs(thumb_hair_brush, thumb_cream);
    barLeaves();
    AudioEngine::stop(brush_sound_id);
    hair_feed_state = 2;
    all_part(8);
    anim_change(5);
    scheduleOnce(&Puppy_care_view::random, 0.5f);
    kit::later(this, 2, [this] { cream_state = 1; });
    kit::later(this, 2, [this] { touch_lock = 0; });
    hintOut(3, hint_hair);
    hair_popup->runAction(
        Sequence::create(pause(3), kit::call([this] { all_sd(5); }), ScaleTo::create(0.5f, 0)));
    hintIn(2.1f, hint_cream);
}

// --- Task 7: wound cream -------------------------------------------------------------------

void Puppy_care_view::creamMoved() {
    cream_tool->setPosition(touch_point);
    cream_tool->setRotation(-90);
    // The hit point lies 80 to the left of the tube, which is turned by 90 degrees while carried.
    spray_tip->setPosition(cream_tool->getPosition() + Vec2{-80, 0});
    if (boxesOverlap(spray_tip, wound_drop)) creamPlaced();
}

// The cream jumps for 1 s and is rubbed in for 1.2 s, which ends before it is sent home at 2.5 s.
// The state and the lock are set first, so the tool counts as placed during that time.
void Puppy_care_view::creamPlaced() {
    touch_lock = 2;
    cream_state = 3;
    thumb_cream->setOpacity(100);
    cream_tool->runAction(Sequence::create(
        Spawn::create(JumpTo::create(1, {444, 696}, 80, 1), kit::call([] { play("bubble_pop.mp3"); })),
        squash(), squash()));
    // Here the drop becomes visible: it fades in as the rubbing starts and is complete at 2.5 s,
    // when the shine appears on it.
    wound_drop->runAction(Sequence::create(pause(1), kit::call([] { play("rubbing_cream.mp3"); }),
                                           FadeTo::create(1.5f, 255)));
    kit::later(this, 2.5f, [this] {
        ParticleSystemQuad* shine = ParticleSystemQuad::create("shoes_particle.plist");
        shine->setPosition(wound_drop->getPosition());
        addChild(shine, 50);
    });
    kit::later(this, 2.5f, [this] {
        thumb_cream->setOpacity(100);
        kit::goHome(cream_tool, tool_home, thumb_cream);
    });
    // The bandage's state and the lock change in one call, so the bandage is never marked as ready
    // while touch_lock is still 2.
    kit::later(this, 2.5f, [this] {
        thumb_bandage->setOpacity(255);
        bandage_state = 1;
        touch_lock = 0;
    });
    hintOut(3, hint_cream);
    hintOut(3, hint_hair);
    hintOut(3, hint_teeth);
    hintIn(3, hint_bandage);
}

// --- Task 8: bandage -----------------------------------------------------------------------

void Puppy_care_view::bandageMoved() {
    bandage_tool->setPosition(touch_point);
    spray_tip->setPosition(touch_point);
    // The cream's drop is the target here too, so it must stay in place until the bandage is on.
    if (boxesOverlap(spray_tip, wound_drop)) bandagePlaced();
}

// The carried bandage jumps onto the spot of bandage_on and is replaced by that sprite after 1 s,
// while the drop fades away under it. At 1.2 s the state becomes 4, the lock is released and the
// arrow appears.
void Puppy_care_view::bandagePlaced() {
    bandage_state = 3;
    touch_lock = 2;
    thumb_bandage->setOpacity(100);
    bandage_tool->runAction(Sequence::create(
        Spawn::create(JumpTo::create(1, bandage_on->getPosition(), 80, 1), kit::call([] { play("bubble_pop.mp3"); })),
        Hide::create()));
    // The hint frame is gone for the rest of the scene.
    hint_frame->setPosition(ParkSpot);
    hint_bandage->setPosition(ParkSpot);
    kit::later(this, 1, [this] {
        bandage_tool->setVisible(false);
        bandage_on->setVisible(true);
        wound_drop->runAction(FadeTo::create(0.5f, 0));
    });
    kit::later(this, 1, [this] {
        ParticleSystemQuad* shine = ParticleSystemQuad::create("shoes_particle.plist");
        shine->setPosition(wound_drop->getPosition());
        addChild(shine, 50);
    });
    kit::later(this, 1.2f, [this] {
        bandage_state = 4;
        touch_lock = 0;
        bandage_arrow->setVisible(true);
    });
}

void Puppy_care_view::tapBandageOff() {
    play("tool_pick_up.mp3");
    bandage_state = 5;
    bandage_arrow->setPosition(ParkSpot);
    bandage_arrow->setVisible(false);
    touch_lock = 1;
    // The cut and the drop are moved away at once, while the bandage still covers them, so nothing
    // is left to see when it falls.
    wound_cut->setPosition(ParkSpot);
    wound_drop->setPosition(ParkSpot);
    const Vec2 at = bandage_on->getPosition();
    // The target is taken from the bandage's own position, 1000 below it, so it drops off the
    // screen with a small hop.
    bandage_on->runAction(Spawn::create(JumpTo::create(1, {at.x, at.y - 1000}, 80, 1),
                                        kit::call([] { play("bandageout.mp3"); })));
    // The panel is gone at 2.2 s, before the feeding close-up starts to open at 2.5 s.
    tool_panel->runAction(Sequence::create(pause(1.5f), kit::call([this] { all_sd(3); }),
                                           MoveTo::create(0.7f, {-200, 479})));
    struct Leave {
        Sprite* thumb;
        float seconds;
        Vec2 to;
    };
    // Each thumbnail leaves at its own height, then shrinks to nothing and is put at (74, 150),
    // where at scale 0 it can't be seen. The bandage takes 1 s and the others 0.7 s.
    for (const Leave& l : {Leave{thumb_tooth_brush, 0.7f, {-200, 729}}, Leave{thumb_hair_brush, 0.7f, {-200, 591}},
                           Leave{thumb_cream, 0.7f, {-200, 485}}, Leave{thumb_bandage, 1, {-200, 359}}})
        l.thumb->runAction(Sequence::create(pause(1.5f), MoveTo::create(l.seconds, l.to), ScaleTo::create(0.01f, 0),
                                            MoveTo::create(0.01f, {74, 150})));
    feed_popup->runAction(Sequence::create(pause(2.5f), kit::call([this] { all_sd(2); }), ScaleTo::create(0.7f, 1)));
    // The button spins in once around while the close-up is still growing, and arrives 0.2 s
    // before the close-up reaches full size.
    feed_play_button->runAction(Sequence::create(
        pause(2.5f), Spawn::create(MoveTo::create(0.5f, {369, 384}), RotateBy::create(0.5f, 360))));
}
