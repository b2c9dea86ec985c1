// The three touch handlers as a frame (the off-screen top-bar copies, the touch lock, the order
// of tests) and the cleaning: trash into the dustbin, then brush, spider tool, broom and mop.
#include "activities/roomdecor/Room_Decoration_view.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/offscreen_top_bar.h"
#include "activities/common/opacity_state.h"
#include "activities/common/scene_hint_hand.h"
#include "activities/common/tool_progress_bar.h"
#include "activities/common/tool_return.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "services/coin_panal.h"
#include "shell/loading_screen_complete.h"

#include <array>
#include <cmath>

using namespace engine;
using kit::boxContains;
using kit::boxesOverlap;
using kit::easedMove;
using kit::pause;
using kit::play;

namespace {

// One cleaning tool's constants.
struct CleaningTool {
    // StepState holds this value while the tool waits to be picked and the next one while it is
    // held. pickTool goes from the first to the second, releaseTool goes back.
    int ready;
    int inHand;
    Vec2 home;
    Vec2 parked;  // where it waits after its step
    // Added to the finger's point to place the hit box: with the mop's {-50, -60} a finger at
    // {300, 400} cleans around {250, 340}.
    Vec2 hitOffset;
    const char* loop;
    // Percent added to the bar for each move event and each piece under the hit box.
    float barStep;
    // How many pieces the tool has to clean; it bounds moveTool's loop and is the count that ends
    // the step.
    int targets;
};

// The position in this table is the tool's number throughout the file: toolSprite and the switches
// rely on it, and endToolStep takes the following entry as the next tool. Reordering it means
// changing those too.
constexpr std::array<CleaningTool, 4> kTools = {{
    {0, 1, Room_Decoration_view::kBrushHome, {98.4f, -403.55f}, {-10, 0}, "salting.mp3", 0.2f, 2},
    {2, 3, Room_Decoration_view::kSpiderToolHome, {152.4f, -426.08f}, {-20, 30}, "towel_use.mp3", 0.12f, 6},
    {100, 101, Room_Decoration_view::kBroomHome, {88, -296}, {1, -50}, "Pembo_broom1.mp3", 0.41f, 1},
    {102, 103, Room_Decoration_view::kMopHome, {147.46f, -348.01f}, {-50, -60}, "Mop_clean.mp3", 0.4f, 2},
}};

// The tool whose ready or in-hand value `step` is; -1 for none.
int toolAt(int step) {
    // The eight values are all different, so at most one tool matches. Steps such as 50 or 4 match
    // none, which keeps the tool functions idle outside the cleaning.
    for (int i = 0; i < 4; ++i)
        if (kTools[static_cast<std::size_t>(i)].ready == step || kTools[static_cast<std::size_t>(i)].inHand == step) return i;
    return -1;
}

// Where a piece is set the moment it touches the bin, up and to the right of it, before it drops
// in.
constexpr Vec2 kBinDrop{187.2f, 182.08f};

// Four beats of 0.2 s, 0.8 s in all, stretch the bin to 1.2 of its height and tilt it 2 degrees
// each way. The targets are absolute and the last beat returns to scale 1 and angle 0, so repeated
// wobbles do not add up.
void binWobble(Node* bin) {
    bin->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.2f, 1, 1.1f), RotateTo::create(0.2f, -2)),
        Spawn::create(ScaleTo::create(0.2f, 1, 1.2f), RotateTo::create(0.2f, 0)),
        Spawn::create(ScaleTo::create(0.2f, 1, 1.1f), RotateTo::create(0.2f, 2)),
        Spawn::create(ScaleTo::create(0.2f, 1, 1.0f), RotateTo::create(0.2f, 0)), nullptr));
}

ParticleSystemQuad* burstAt(Node* screen, const char* file, Vec2 at, float scale, float duration, int z) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(file);
    p->setPosition(at);
    p->setScale(scale);
    // A duration of 0 keeps the one from the plist, as the spiders' burst does.
    if (duration > 0) p->setDuration(duration);
    screen->addChild(p, z);
    return p;
}

}  // namespace

// Each path returns true, because a refused touch would get no move or end events. The branches
// are tried in a fixed order and the first that takes the touch ends the search, so one finger
// starts one thing.
bool Room_Decoration_view::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    touchPoint = p;
    if (boxContains(offscreenPlay, p) && offscreenPlay->getNumberOfRunningActions() == 0) {
        kit::offscreenTopBarTouched(p, offscreenPlay, nullptr, nullptr);
        return true;
    }
    // The hidden Next copy is never shown, so this cannot act; it would restart the round.
    if (boxContains(offscreenNext, p) && offscreenNext->getOpacity() == 255 && offscreenNext->isVisible()) {
        play("button_touch.mp3");
        LEVELNO = 1;
        Director::getInstance()->replaceScene(loading_screen_complete::createScene());
        offscreenNext->setOpacity(254);
    }
    // Stands before the lock test, so the top-bar copies are tested even while the scene is
    // locked.
    kit::offscreenTopBarTouched(p, nullptr, offscreenMore, offscreenLevel);
    // The lock stops new picks but not a drag in progress: the move and end handlers do not look
    // at it, and a held tool has set it itself.
    if (TouchLock != 0) return true;
    if (pickTrash(p)) return true;
    if (pickTool(p)) return true;
    if (decorationTouched(p)) return true;
    if (repairTouched(p)) return true;
    pagingTouched(p);
    return true;
}

void Room_Decoration_view::onTouchMoved(Touch* touch, Event*) {
    const Vec2 p = convertTouchToNodeSpace(touch);
    touchPoint = p;
    // Each helper checks its own state first, so calling them in a row is harmless. When moveTool
    // finishes a step, StepState becomes 2, 100, 102 or 4, none of which the tests below accept.
    dragTrash(p);
    moveTool(p);
    if (StepState == 10 && colourIndex >= 1) paint(touch, p);
    if (StepState == 11) dragPlank(p);
    if (StepState == 14) dragBolt(p);
    if (StepState == 17) dragHammer(p);
}

void Room_Decoration_view::onTouchEnded(Touch* touch, Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    releaseTrash();
    releaseTool();
    if (StepState == 10 && colourIndex >= 1) releaseBrush();
    if (StepState == 11 && plankIndex >= 1) releasePlank();
    if (StepState == 14) releaseBolt();
    if (StepState == 17) releaseHammer();
}

// --- trash -------------------------------------------------------------------------------------

bool Room_Decoration_view::pickTrash(Vec2 p) {
    for (int i = 1; i <= 9; ++i) {
        // One piece at a time: state 1 is a piece in hand, 2 a piece still falling into the bin.
        if (carriedState != 0) return false;
        Sprite* item = trashItems[i];
        // A piece's opacity doubles as its state. Used pieces fail this test, so what is in the
        // bin cannot be picked again; where pieces overlap, the lowest number wins.
        if (!boxContains(item, p) || item->getOpacity() != OpacityState::Free) continue;
        play("button_touch.mp3");
        kit::hideHint(handPointer);
        unschedule(&Room_Decoration_view::table_object_scalling);
        // Stops what may still be running on these pieces and restores their size, so that none is
        // left half scaled.
        for (int k = 1; k <= 6; ++k) {
            trashItems[k]->stopAllActions();
            trashItems[k]->setScale(1);
        }
        carriedIndex = i;
        // releaseTrash glides the piece back to this point.
        carriedHome = item->getPosition();
        item->setOpacity(OpacityState::Picked);
        binWobble(dustbinFront);
        binWobble(dustbinBack);
        carriedState = 1;
        return true;
    }
    return false;
}

void Room_Decoration_view::dragTrash(Vec2 p) {
    if (carriedState != 1 || carriedIndex < 1 || carriedIndex > 9) return;
    Sprite* item = trashItems[carriedIndex];
    if (item->getOpacity() != OpacityState::Picked) return;
    item->setPosition(p);
    // Above the bin's back but still below its front, which has order 2.
    item->setLocalZOrder(dustbinBack->getLocalZOrder() + 1);
    // Touching the bin is enough; the piece drops while the finger is still down.
    if (!boxesOverlap(item, dustbinFront)) return;
    ++binnedCount;
    scheduleOnce(&Room_Decoration_view::table_object_scalling, 3);
    play("item_dust.mp3");
    item->setLocalZOrder(dustbinFront->getLocalZOrder() - 1);
    item->setPosition(kBinDrop);
    // The piece already stands at the jump's target, so the jump adds just an arc 200 high while
    // the move carries it into the bin. Turning and shrinking take the same 0.6 s, and the piece
    // hides after them.
    item->runAction(Sequence::create(Spawn::create(JumpTo::create(0.6f, kBinDrop, 200, 1), RotateBy::create(0.6f, 360),
                                                   MoveTo::create(0.6f, {100.8f, 57.69f}), ScaleTo::create(0.6f, 0), nullptr),
                                     Hide::create(), nullptr));
    burstAt(this, "clean.plist", item->getPosition(), 1, 0.5f, 0);
    binWobble(dustbinFront);
    binWobble(dustbinBack);
    item->setOpacity(OpacityState::Used);
    scheduleOnce(&Room_Decoration_view::touch_manage, 1.0f);
    scheduleOnce(&Room_Decoration_view::appreciate_sound, 0.8f);
    // The next pick waits 0.8 s, longer than the 0.6 s fall. Otherwise pickTrash, which stops the
    // actions of pieces 1 to 6, could freeze a piece on its way down.
    kit::later(this, 0.8f, [this] { carriedState = 0; });
    scheduleOnce(&Room_Decoration_view::dustbin_go, 1.5f);
    // Leaving state 1 makes the coming finger lift pass releaseTrash by, which would send the
    // piece home again.
    carriedState = 2;
}

// Acts when the finger lifts short of the bin: the piece glides home and becomes free again.
void Room_Decoration_view::releaseTrash() {
    if (carriedState != 1 || carriedIndex < 1 || carriedIndex > 9) return;
    kit::hideHint(handPointer);
    hintFrom = {518.4f, 239.77f};
    hintTo = {87.6f, 120.79f};
    // The hand returns just as long as nothing has been binned; after the first piece the gesture
    // is known.
    if (binnedCount == 0) scheduleOnce(&Room_Decoration_view::callhandpointer, 0.5f);
    play("return_tool.mp3");
    Sprite* item = trashItems[carriedIndex];
    item->runAction(easedMove(0.5f, carriedHome));
    item->setLocalZOrder(0);
    dustbinFront->setScale(1);
    dustbinBack->setScale(1);
    scheduleOnce(&Room_Decoration_view::table_object_scalling, 3);
    item->setOpacity(OpacityState::Free);
    scheduleOnce(&Room_Decoration_view::touch_manage, 0.6f);
    carriedState = 0;
}

// --- the four tools ----------------------------------------------------------------------------

namespace {

// Takes a valid tool number: -1 would fall into the default and give the mop, so callers test
// toolAt's result first.
Sprite* toolSprite(Room_Decoration_view* s, int tool) {
    switch (tool) {
        case 0: return s->dustBrush;
        case 1: return s->spiderTool;
        case 2: return s->broom;
        default: return s->mop;
    }
}

}  // namespace

// Used for the spider step, where the targets hang high: spider 3 at {370.69, 913.46} is close
// under the button that belongs at {352, 972}. Does nothing when the top bar is absent.
void Room_Decoration_view::parkTopBarButtons() {
    if (!PuppyRoomDecoration_Coin) return;
    for (Sprite* b : {PuppyRoomDecoration_Coin->levelButton, PuppyRoomDecoration_Coin->moreGamesButton,
                      PuppyRoomDecoration_Coin->playButton, PuppyRoomDecoration_Coin->youtubeButton})
        b->setPosition(ParkSpot);
}

void Room_Decoration_view::restoreTopBarButtons() {
    if (!PuppyRoomDecoration_Coin) return;
    // Fixed places, not remembered ones: if the top bar's layout changes, these four must follow.
    // Both ways out of the spider step, finishing and letting go, come through here.
    PuppyRoomDecoration_Coin->levelButton->setPosition(52, 972);
    PuppyRoomDecoration_Coin->moreGamesButton->setPosition(152, 972);
    PuppyRoomDecoration_Coin->playButton->setPosition(252, 972);
    PuppyRoomDecoration_Coin->youtubeButton->setPosition(352, 972);
}

bool Room_Decoration_view::pickTool(Vec2 p) {
    const int t = toolAt(StepState);
    if (t < 0) return false;
    const CleaningTool& tool = kTools[static_cast<std::size_t>(t)];
    Sprite* sprite = toolSprite(this, t);
    if (StepState != tool.ready || !boxContains(sprite, p)) return false;
    // The lock lets go before the next tool has finished gliding in, so it can be caught in
    // flight: the finger owns it from here, or the glide would go on adding its path to the
    // finger's and the later return, and leave the tool resting away from home.
    sprite->stopAllActions();
    kit::hideHint(handPointer);
    play("button_touch.mp3");
    // The loop starts paused; moveTool lets it sound when the tool first meets dirt.
    loopSoundId = kit::startPausedLoop(tool.loop);
    StepState = tool.inHand;
    TouchLock = 1;
    // The lock is the held tool's until its release or its step's chain lets go. An unlock
    // still pending here (the dustbin's leaves 0.1 s after the brush lands) would free it in
    // the child's hand, and the next tool could then be picked while the chain still runs.
    unschedule(&Room_Decoration_view::touch_manage);
    if (t == 1) parkTopBarButtons();
    return true;
}

void Room_Decoration_view::moveTool(Vec2 p) {
    const int t = toolAt(StepState);
    if (t < 0) return;
    const CleaningTool& tool = kTools[static_cast<std::size_t>(t)];
    if (StepState != tool.inHand) return;
    Sprite* sprite = toolSprite(this, t);
    // The tool's picture goes to the finger itself; the hit box alone is shifted.
    sprite->setPosition(p);
    toolHitBox->setPosition(p + tool.hitOffset);

    Sprite* const* targets = nullptr;
    int* counter = nullptr;
    switch (t) {
        // The brush takes wall dust 2 and 3, the broom floor dust 1, from the same array and with
        // the same counter. That is why endToolStep clears dustCleaned between them.
        case 0: targets = &dustPieces[2]; counter = &dustCleaned; break;
        case 1: targets = &spiders[1]; counter = &spidersCleaned; break;
        case 2: targets = &dustPieces[1]; counter = &dustCleaned; break;
        default: targets = &puddles[1]; counter = &puddlesCleaned; break;
    }
    for (int i = 0; i < tool.targets; ++i) {
        Sprite* target = targets[i];
        // Pieces count as clean at opacity 10 or less and are then set to 0, so a finished piece
        // is skipped here and counted once.
        if (!boxesOverlap(toolHitBox, target) || target->getOpacity() < 11) continue;
        if (t == 1) {
            // Truncation turns 1.3 into a full 2 per hit: 255 - 1.3 = 253.7 becomes 253. From 255
            // it takes 123 hits to reach 9, which is under the limit.
            target->setOpacity(static_cast<std::uint8_t>(std::trunc(target->getOpacity() - 1.3)));
        } else {
            if (t == 0) brushParticle->setVisible(true);
            if (t == 2) broomParticle->setVisible(true);
            kit::shiftOpacity(target, t == 3 ? -2 : -1);
        }
        // The bar is an estimate of the work: 123 hits of 0.12 make 14.76 per spider and 88.56 for
        // six. endToolStep therefore sets it to 100 at the end.
        kit::addToBar(progressBar, tool.barStep);
        AudioEngine::resume(loopSoundId);
        if (target->getOpacity() > 10) continue;
        ++*counter;
        // Silent until the tool meets the next dirty piece.
        AudioEngine::pause(loopSoundId);
        if (t == 1)
            burstAt(this, "Back_Level_Button.plist", target->getPosition(), 0.5f, 0, 0);
        else
            burstAt(this, "Back_Level_Button.plist", target->getPosition(), 1, 0.5f, 10);
        play("coloring_selected.mp3");
        scheduleOnce(&Room_Decoration_view::appreciate_sound, 0.1f);
        target->setOpacity(0);
    }
    if (*counter == tool.targets) {
        // Pushes the counter past the target, the brush's from 2 to 3, so the equality cannot hold
        // a second time and the step ends once.
        ++*counter;
        endToolStep();
    }
}

void Room_Decoration_view::endToolStep() {
    // Must run while StepState still has the in-hand value, since the tool is looked up from it;
    // the switch below moves on to the next step.
    const int t = toolAt(StepState);
    const CleaningTool& tool = kTools[static_cast<std::size_t>(t)];
    Sprite* sprite = toolSprite(this, t);
    AudioEngine::stop(loopSoundId);
    progressBar->setPercentage(100);
    kit::barLeaves(progressBack, progressBar, 1, {-100, 649.01f});
    progressBack->runAction(Sequence::create(pause(1), kit::soundCue("tool_fly_back.mp3"), nullptr));
    // Home, a half-second rest, then off the screen: 1.5 s in all, although the finger may still
    // be down.
    sprite->runAction(Sequence::create(easedMove(0.5f, tool.home), pause(0.5f), MoveTo::create(0.5f, tool.parked), nullptr));

    // The next tool starts after 1 s and lands after 2. The mop is the last and has no successor.
    Sprite* next = t < 3 ? toolSprite(this, t + 1) : nullptr;
    if (next) {
        const Vec2 home = kTools[static_cast<std::size_t>(t + 1)].home;
        next->runAction(Sequence::create(pause(1), Spawn::create(easedMove(1, home), kit::soundCue("panel_come.mp3")), nullptr));
        kit::barComes(progressBack, 2, 1, {38.4f, 649.01f});
    }
    kit::hideHint(handPointer);
    // Each case has to schedule the unlock, because pickTool set the lock and cancelled any unlock
    // that was pending.
    switch (t) {
        case 0:
            kit::pointHint(this, &Room_Decoration_view::callhandpointer, hintFrom, hintTo, {74.4f, 73.01f},
                           {465.6f, 796.84f}, 3);
            scheduleOnce(&Room_Decoration_view::touch_manage, 3.1f);
            StepState = 2;
            break;
        case 1:
            kit::pointHint(this, &Room_Decoration_view::callhandpointer, hintFrom, hintTo, {74.4f, 73.01f}, {465.6f, 168},
                           2);
            // 1.6 s is earlier than the broom's landing at 2 s, the case in which pickTool catches
            // a tool in flight.
            scheduleOnce(&Room_Decoration_view::touch_manage, 1.6f);
            StepState = 100;
            // The brush left the counter at 3; the broom needs it to start from 0 and reach 1.
            dustCleaned = 0;
            restoreTopBarButtons();
            break;
        case 2:
            kit::pointHint(this, &Room_Decoration_view::callhandpointer, hintFrom, hintTo, {76.8f, 67.61f}, {606, 316}, 3);
            scheduleOnce(&Room_Decoration_view::touch_manage, 3.1f);
            StepState = 102;
            broomParticle->setVisible(false);
            break;
        default:
            // The hand now points at the wall frame, which the next tap opens.
            hintFrom = hintTo = {2000, 2000};
            handPointer->setPosition(230.4f, 624.68f);
            handPointer->runAction(RepeatForever::create(
                Sequence::create(MoveTo::create(0.5f, {220, 624.68f}), MoveTo::create(0.5f, {230.4f, 624.68f}), nullptr)));
            // hideHint came first, so the hand swings unseen for 1.5 s and then appears, about
            // when the lock lets go.
            handPointer->runAction(Sequence::create(pause(1.5f), Show::create(), nullptr));
            scheduleOnce(&Room_Decoration_view::touch_manage, 1.6f);
            // 4 belongs to no tool, so the tool functions return at once from here on.
            StepState = 4;
            break;
    }
}

void Room_Decoration_view::releaseTool() {
    const int t = toolAt(StepState);
    // Also covers a step finished under the finger: StepState is then already the next tool's
    // ready value, and the lift must not send the old tool home a second time.
    if (t < 0 || StepState != kTools[static_cast<std::size_t>(t)].inHand) return;
    const CleaningTool& tool = kTools[static_cast<std::size_t>(t)];
    Sprite* sprite = toolSprite(this, t);
    const kit::ReturnWiring<Room_Decoration_view> wiring{this,     handPointer, hintFrom, hintTo,
                                                          &Room_Decoration_view::callhandpointer,
                                                          &Room_Decoration_view::touch_manage};
    // An empty bar means the tool has met no dirt yet. Brush and spider tool pass this on; broom
    // and mop leave it out.
    const bool untouched = kit::barEmpty(progressBar);
    AudioEngine::stop(loopSoundId);
    switch (t) {
        case 0:
            brushParticle->setVisible(false);
            kit::sentBack(wiring, StepState, tool.ready, {76.8f, 67.61f}, {177.6f, 667.04f}, untouched);
            break;
        case 1:
            kit::sentBack(wiring, StepState, tool.ready, {74.4f, 73.01f}, {465.6f, 796.84f}, untouched);
            restoreTopBarButtons();
            break;
        case 2:
            broomParticle->setVisible(false);
            kit::sentBack(wiring, StepState, tool.ready, {74.4f, 73.01f}, {465.6f, 168});
            break;
        default: kit::sentBack(wiring, StepState, tool.ready, {76.8f, 67.61f}, {606, 316}); break;
    }
    // The pieces keep the opacity they have reached, so the next pick goes on where this one
    // stopped.
    sprite->runAction(easedMove(0.5f, tool.home));
}
