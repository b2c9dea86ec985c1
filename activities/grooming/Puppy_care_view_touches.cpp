// The grooming's three touch handlers as a frame: the order of their tests, the picks with the
// close-up each task opens once, and the early release that sends every tool in hand home.
#include "activities/grooming/Puppy_care_view.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/tool_return.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/Velmora.h"
#include "shell/Exit_PopUp_Ad_View.h"
#include "shell/GamePlayScreenScroll.h"

using namespace engine;
using kit::boxContains;
using kit::pause;
using kit::play;

// Turns a touch into tool handling: a press that hits a resting tool raises its state, moves go to
// the handler that state selects, and a release lowers the state again and sends the tool home.
// The cutter, bud, trimmer, tooth brush and hair brush rest at 0 and are held at 1. The three
// panel tools rest at 1, are held at 2, and share touch_lock and tool_home. hair_feed_state covers
// both the hair brush and the later bowl steps, so its values decide which of those may react.
bool Puppy_care_view::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    if (boxContains(offscreen_play, p) && offscreen_play->getNumberOfRunningActions() == 0) {
        play("button_touch.mp3");
        AudioEngine::pauseAll();
        Director::getInstance()->pushScene(GamePlayScreenScroll::createScene());
        return true;
    }
    // The bowls wait for the end of the feeding game: hair_feed_state also reads 5 from the
    // start, and the hidden bowl would otherwise run the whole ending before the first task.
    if (hair_feed_state == 5 && bandage_state == 5 && boxContains(bowl_2, p)) {
        // State 6 means the bowls are in hand: onTouchMoved then calls bowlsCarried, and
        // onTouchEnded puts the state back to 5, so a bowl let go early can be taken again.
        hair_feed_state = 6;
        pointing_hand->stopAllActions();
        pointing_hand->setVisible(false);
        play("button_touch.mp3");
    }
    if (boxContains(offscreen_more, p)) {
        play("button_touch.mp3");
        Velmora::showMoreApps();
    }
    if (boxContains(offscreen_level, p)) Director::getInstance()->pushScene(Exit_PopUp_Ad_View::scene());

    // These five picks look only at their own state and never at touch_lock, because they stand
    // before the lock test. State 0 is needed, so a tool already in hand is not picked twice.
    if (nail_state == 0 && (boxContains(thumb_cutter, p) || boxContains(cutter_closed, p))) pickCutter();
    if (bud_state == 0 && boxContains(thumb_bud, p)) pickBud();
    if (trimmer_state == 0 && (boxContains(thumb_trimmer, p) || boxContains(trimmer, p))) pickTrimmer();
    if (tooth_brush_state == 0 && boxContains(thumb_tooth_brush, p)) pickToothBrush();
    if (hair_feed_state == 0 && (boxContains(thumb_hair_brush, p) || boxContains(hair_brush, p))) pickHairBrush();

    // The scale must be exactly 1, so a tap while the pop-up is still growing or shrinking does
    // not start the game.
    if (feed_popup->getScale() == 1.f && hair_feed_state == 2 && boxContains(feed_play_button, p)) pressPlay();

    // From here on a non-zero touch_lock refuses the pick. That keeps one panel tool at a time in
    // play, which the single tool_home depends on.
    if (touch_lock != 0) return true;
    // The else chain lets one touch pick one panel tool at most, even where thumbs overlap. State
    // 1 means the tool is waiting on the panel.
    if (spray_state == 1 && boxContains(thumb_spray, p)) pickPanelTool(thumb_spray, spray_tool, spray_state);
    else if (cream_state == 1 && boxContains(thumb_cream, p)) pickPanelTool(thumb_cream, cream_tool, cream_state);
    else if (bandage_state == 1 && boxContains(thumb_bandage, p)) pickPanelTool(thumb_bandage, bandage_tool, bandage_state);
    else if (bandage_state == 4 && boxContains(bandage_on, p)) tapBandageOff();
    return true;
}

void Puppy_care_view::onTouchMoved(Touch* touch, Event*) {
    // Stored in a member before anything else, since the move handlers below take no arguments.
    touch_point = convertTouchToNodeSpace(touch);
    // pickPanelTool sets the lock to 1 together with state 2; a panel tool follows the finger only
    // while both hold.
    if (touch_lock == 1) {
        if (spray_state == 2) sprayMoved();
        if (cream_state == 2) creamMoved();
        if (bandage_state == 2) bandageMoved();
    }
    if (hair_feed_state == 6) bowlsCarried();
    // A cut ends the handling of its move.
    if (nail_state == 1 && cutterMoved()) return;
    if (bud_state == 1) budMoved();
    if (trimmer_state == 1) trimmerMoved();
    if (tooth_brush_state == 1) toothBrushMoved();
    if (hair_feed_state == 1) hairBrushMoved();
    if (hair_feed_state == 3) bowlFollows();
}

void Puppy_care_view::onTouchEnded(Touch* touch, Event*) {
    touch_point = convertTouchToNodeSpace(touch);
    if (spray_state == 2) {
        // The spray is the one panel tool here with a particle and a sound of its own, so both end
        // before the shared return runs.
        spray_particle->setVisible(false);
        AudioEngine::stop(spray_sound_id);
        panelToolReturns(spray_tool, thumb_spray, spray_state);
    }
    if (cream_state == 2) panelToolReturns(cream_tool, thumb_cream, cream_state);
    if (bandage_state == 2) panelToolReturns(bandage_tool, thumb_bandage, bandage_state);
    if (hair_feed_state == 6) {
        // Back to 5, the value onTouchBegan asks for, so the carry can be tried again.
        hair_feed_state = 5;
        play("tool_fly_back.mp3");
        for (Sprite* bowl : {bowl_2, bowl_1, bowl_3}) {
            // All three bowls fly to one point. Old moves are stopped first, or they would add to
            // the new one and the bowls would miss it.
            bowl->stopAllActions();
            bowl->runAction(MoveTo::create(0.5f, {416.7f, 107.2f}));
        }
    }
    if (nail_state == 1) {
        nail_state = 0;
        ownToolReturns(cutter_closed, {73, 737});
        play("tool_fly_back.mp3");
    }
    if (bud_state == 1) {
        bud_state = 0;
        ownToolReturns(ear_bud, {70, 591});
        play("tool_fly_back.mp3");
        AudioEngine::stop(bud_sound_id);
    }
    if (trimmer_state == 1) {
        trimmer_state = 0;
        trim_particle->setVisible(false);
        ownToolReturns(trimmer, {75, 469});
        AudioEngine::stop(trimmer_sound_id);
        play("tool_fly_back.mp3");
    }
    if (tooth_brush_state == 1) {
        tooth_brush_state = 0;
        ownToolReturns(tooth_brush, {70, 669});
        AudioEngine::stop(teeth_sound_id);
        play("tool_fly_back.mp3");
        // The foam is moved to kAside and not hidden, unlike the trimmer's particle, so its
        // visible flag stays as it was.
        teeth_particle->setPosition(kAside);
    }
    if (hair_feed_state == 1) {
        hair_feed_state = 0;
        ownToolReturns(hair_brush, {70, 485});
        play("tool_fly_back.mp3");
        AudioEngine::stop(brush_sound_id);
    }
}

// A tool picked again on its way home and let go once more would add a second flight to the
// first (the engine adds up position actions) and land off its spot; the new flight replaces it.
void Puppy_care_view::ownToolReturns(Sprite* tool, Vec2 spot) {
    tool->stopAllActions();
    // Hide comes after the move, so the tool stays in view for the half second of its flight.
    tool->runAction(Sequence::create(MoveTo::create(0.5f, spot), Hide::create()));
}

// The state is passed by reference, so this one method puts spray_state, cream_state or
// bandage_state back to 1, ready for another pick. tool_home must still hold the spot saved by the
// matching pick.
void Puppy_care_view::panelToolReturns(Sprite* tool, Sprite* thumb, int& state) {
    state = 1;
    play("tool_fly_back.mp3");
    tool->stopAllActions();
    kit::goHome(tool, tool_home, thumb);
    // touch_lock is not changed here; touch_manage runs once, 0.6 seconds after the release.
    scheduleOnce(&Puppy_care_view::touch_manage, 0.6f);
}

void Puppy_care_view::pickPanelTool(Sprite* thumb, Sprite* tool, int& state) {
    play("tool_pick_up.mp3");
    state = 2;
    touch_lock = 1;
    // The home spot is read from the thumb before the tool covers it, and panelToolReturns flies
    // back to it. Every panel pick overwrites it.
    tool_home = thumb->getPosition();
    thumb->setVisible(false);
    tool->setPosition(tool_home);
    tool->setVisible(true);
}

void Puppy_care_view::pickCutter() {
    nail_state = 1;
    play("tool_pick_up.mp3");
    // The state is already 1 here, so a later pick still puts the cutter in hand; only the
    // close-up is skipped. It opens once, and only while nail_enable is 1.
    if (nail_popup_done != 0 || nail_enable != 1) return;
    nail_popup_done = 1;
    openCloseUp(nail_popup);
    for (int n = 1; n <= 8; ++n) nails[n]->runAction(Sequence::create(pause(0.7f), Show::create()));
}

void Puppy_care_view::pickBud() {
    bud_state = 1;
    play("tool_pick_up.mp3");
    // Started ahead of the early return, because every pick needs a fresh sound id for
    // onTouchEnded to stop.
    bud_sound_id = kit::startPausedLoop("clean_floor.mp3");
    if (ear_popup_done != 0 || ear_enable != 1) return;
    ear_popup_done = 1;
    openCloseUp(ear_popup);
    barComes();
    for (int n = 1; n <= 3; ++n) {
        Sprite* germ = germs[n];
        // The germ grows from 0.7 to 1.4 seconds and the callback starts its endless pulse at 1.5,
        // so the two scalings do not overlap. The lambda copies the pointer, as it runs long after
        // this loop has ended.
        germ->runAction(Sequence::create(pause(0.7f), ScaleTo::create(0.7f, 1)));
        germ->runAction(Sequence::create(pause(1.5f), kit::call([germ] {
            germ->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(1, 1.3f), ScaleTo::create(1, 1))));
        })));
    }
    for (Sprite* dirt : {ear_dirt_left, ear_dirt_left_faint, ear_dirt_right, ear_dirt_right_faint})
        dirt->runAction(Sequence::create(pause(0.7f), ScaleTo::create(0.01f, 1)));
}

void Puppy_care_view::pickTrimmer() {
    trimmer_state = 1;
    // Cleared on every pick, not just the first, so trimming progress shown on the bar does not
    // carry over from an earlier hold.
    progress_bar->setPercentage(0);
    play("tool_pick_up.mp3");
    trimmer_sound_id = kit::startPausedLoop("hair_dryer_on.mp3");
    if (trim_popup_done != 0 || trim_enable != 1) return;
    trim_popup_done = 1;
    openCloseUp(trim_popup);
    barComes();
    for (int n = 1; n <= 6; ++n) trim_hairs[n]->runAction(Sequence::create(pause(0.7f), Show::create()));
}

void Puppy_care_view::pickToothBrush() {
    tooth_brush_state = 1;
    progress_bar->setPercentage(0);
    play("tool_pick_up.mp3");
    teeth_sound_id = kit::startPausedLoop("teeth_clean.mp3");
    if (teeth_popup_done != 0 || teeth_enable != 1) return;
    teeth_popup_done = 1;
    barComes();
    // The teeth have a layer of their own, moved and scaled here without openCloseUp. Inside a
    // Spawn the sound call fires at the start, not after the zoom.
    teeth_popup_layer->runAction(Spawn::create(MoveTo::create(0.7f, {0, 0}), kit::call([this] { all_sd(2); }),
                                               ScaleTo::create(0.7f, 1)));
}

void Puppy_care_view::pickHairBrush() {
    hair_feed_state = 1;
    progress_bar->setPercentage(0);
    play("tool_pick_up.mp3");
    brush_sound_id = kit::startPausedLoop("brush_brushing_hair.mp3");
    // As with the other tools, the sound and state are set by now, so a second pick brushes on
    // without opening the close-up again.
    if (hair_popup_done != 0 || hair_enable != 1) return;
    hair_popup_done = 1;
    barComes();
    openCloseUp(hair_popup);
    for (int n = 1; n <= 11; ++n) brush_hairs[n]->runAction(Sequence::create(pause(0.7f), Show::create()));
}
