// The decoration: the side panel with its two pages for the wall frame, the carpet and the
// house colour, the done board that closes each stage, and the painting through the stencil.
#include "activities/roomdecor/Room_Decoration_view.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/scene_hint_hand.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#include <array>
#include <cmath>
#include <string>

using namespace engine;
using kit::boxContains;
using kit::boxesOverlap;
using kit::easedMove;
using kit::pause;
using kit::play;

namespace {

// Leads the player through frames, carpets and house colours by advancing StepState: 4 opens the
// frames (5), 6 the carpets (7), 8 the brushes (9), and 10 means a brush is in the hand.
// decorationTouched turns a press into opening, choosing or closing; a choice flies a preview to
// its target and leaves the real texture to a timer. TouchLock is set while things move, and
// touch_manage clears it shortly after they land. The done board's opacity doubles as a stage
// mark, stepping from 255 down to 250. Painting draws into a stencil and counts check points until
// enough are covered.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Entry 0 is an empty filler, so a brush number from 1 to 10 indexes its colour directly.
constexpr std::array<Color3B, 11> kHouseColours = {{{},
                                                     {0, 115, 175},
                                                     {189, 33, 148},
                                                     {155, 39, 175},
                                                     {0, 181, 177},
                                                     {182, 164, 65},
                                                     {231, 223, 88},
                                                     {89, 178, 177},
                                                     {145, 52, 168},
                                                     {198, 68, 183},
                                                     {73, 160, 221}}};

// The 0 before %d is literal: k 3 gives house_color_03.png and k 10 gives house_color_010.png.
std::string housePicture(int k) { return numbered("house_color_0%d.png", k); }

constexpr Vec2 kPanelIn{679.2f, 445.3f};
// The height matches kPanelIn, so the panel slides level; Next_Move uses the same point before a
// page turn.
constexpr Vec2 kPanelOut{1500, 445.3f};

// A chosen item's burst: endless, it flies from the item to where the item goes and hides.
void flyingBurst(Node* screen, Vec2 from, Vec2 to) {
    ParticleSystemQuad* p = ParticleSystemQuad::create("doneParticles.plist");
    p->setDuration(ParticleSystemQuad::kDurationInfinity);
    p->setPosition(from);
    screen->addChild(p, 10);
    p->runAction(Sequence::create(MoveTo::create(0.7f, to), Hide::create(), nullptr));
}

// A closing panel takes its arrows along, with any show still pending: the frame panel takes
// no lock while it opens, so its board can be tapped before the down arrow's 1.2 s are up, and
// that arrow would then come up with no panel open.
void hideArrows(Sprite* down, Sprite* up) {
    for (Sprite* arrow : {down, up}) {
        arrow->stopAllActions();
        arrow->setVisible(false);
    }
}

void turnOver(Sprite* item) {
    // RotateTo takes absolute angles, so the second half brings the item back to 0 and the next
    // turn starts face on.
    item->runAction(Sequence::create(RotateTo::create(0.5f, Vec3{0, 180, 0}), RotateTo::create(0.5f, Vec3{0, 0, 0}), nullptr));
}

}  // namespace

// Returns whether the press was used. A branch returns as soon as it acts, because openPanel and
// the close methods change StepState at once and the same press would otherwise be tested against
// the next state too.
bool Room_Decoration_view::decorationTouched(Vec2 p) {
    if (StepState == 4 && boxContains(wallFrame, p)) {
        openPanel(Panel::Frames);
        return true;
    }
    if (StepState == 6 && boxContains(dirtyCarpet, p)) {
        openPanel(Panel::Carpets);
        return true;
    }
    if (StepState == 5) {
        // All ten frames are tested although a page shows five; Next_Move sends the others to x
        // 1500, away from the open panel at x 679.2.
        for (int k = 1; k <= 10; ++k) {
            if (!boxContains(panelFrames[k], p)) continue;
            kit::hideHint(handPointer);
            play("starTouch.mp3");
            // lockedItemTapped has already opened the unlock popup when it returns true, so the
            // frame is chosen only on false.
            if (!lockedItemTapped(Panel::Frames, k)) chooseFrame(k);
            return true;
        }
        if (doneBoard->isVisible() && boxContains(doneBoard, p)) {
            closeFramePanel();
            return true;
        }
    }
    if (StepState == 7) {
        for (int k = 1; k <= 10; ++k) {
            if (!boxContains(panelCarpets[k], p)) continue;
            play("starTouch.mp3");
            if (!lockedItemTapped(Panel::Carpets, k)) chooseCarpet(k);
            return true;
        }
        // 253 is the value chooseCarpet gives the board, so a press counts here only once a carpet
        // has been chosen.
        if (doneBoard->isVisible() && doneBoard->getOpacity() == 253 && boxContains(doneBoard, p)) {
            closeCarpetPanel();
            return true;
        }
    }
    if (StepState == 9) {
        for (int j = 1; j <= 10; ++j) {
            if (!boxContains(panelBrushes[j], p)) continue;
            play("button_touch.mp3");
            if (!lockedItemTapped(Panel::Brushes, j)) takeBrush(j);
            return true;
        }
        // 251 is set in paint when the brush reaches the house, so this stage cannot be closed
        // before that.
        if (doneBoard->isVisible() && doneBoard->getOpacity() == 251 && boxContains(doneBoard, p)) {
            closeColourPanel();
            return true;
        }
    }
    if (StepState == 8 && boxContains(background, p)) {
        openPanel(Panel::Brushes);
        return true;
    }
    return false;
}

// The panel slides for 0.5 s, while its items wait 0.5 s and then travel 0.5 s, so they are in
// place at 1.0 s. Touches are released at 1.1 s and the down arrow follows at 1.2 s.
void Room_Decoration_view::openPanel(Panel panel) {
    kit::hideHint(handPointer);
    play("button_touch.mp3");
    decorPanel->runAction(Spawn::create(easedMove(0.5f, kPanelIn), kit::soundCue("panel_come.mp3")));
    showPage(panel, 1);
    panelDownArrow->runAction(Sequence::create(pause(1.2f), Show::create(), nullptr));
    scheduleOnce(&Room_Decoration_view::touch_manage, 1.1f);
    // The state changes at once, not when the panel has arrived, so a further press on the same
    // target cannot open the panel a second time.
    switch (panel) {
        case Panel::Frames: StepState = 5; break;
        case Panel::Carpets: StepState = 7; TouchLock = 1; break;
        case Panel::Brushes: StepState = 9; TouchLock = 1; break;
    }
}

// Sends five consecutive items to the slots. With first 6, slot 3 takes item 6 + 3 - 1 = 8. first
// must not exceed 6, as 7 would ask for item 11 in slot 5.
void Room_Decoration_view::showPage(Panel panel, int first) {
    auto& items = itemsOf(panel);
    for (int slot = 1; slot <= 5; ++slot) {
        Sprite* item = items[static_cast<std::size_t>(first + slot - 1)];
        const Vec2 to = kSlots[static_cast<std::size_t>(slot)];
        // The first slot alone carries the sound, so a page of five plays it once.
        if (slot == 1)
            item->runAction(Sequence::create(pause(0.5f), Spawn::create(easedMove(0.5f, to), kit::soundCue("panel_come.mp3")),
                                             nullptr));
        else
            item->runAction(Sequence::create(pause(0.5f), easedMove(0.5f, to), nullptr));
    }
}

// Turns the page: down brings items 6 to 10, up brings 1 to 5. An arrow counts only while visible,
// and a press that hits both is taken as down.
bool Room_Decoration_view::pagingTouched(Vec2 p) {
    const bool down = panelDownArrow->isVisible() && boxContains(panelDownArrow, p);
    const bool up = !down && panelUpArrow->isVisible() && boxContains(panelUpArrow, p);
    if (!down && !up) return false;
    play("button_touch.mp3");
    TouchLock = 1;
    // This has to come before the moves: it hides both arrows and jumps the panel and items to x
    // 1500, where the slide below begins.
    Next_Move();
    (down ? panelUpArrow : panelDownArrow)->runAction(Sequence::create(pause(1), Show::create(), nullptr));
    scheduleOnce(&Room_Decoration_view::touch_manage, 1.2f);
    Panel panel;
    // The press counts as used even if panelAt finds no panel for the state; nothing slides back
    // in then.
    if (!panelAt(StepState, panel)) return true;
    decorPanel->runAction(Spawn::create(easedMove(0.5f, kPanelIn), kit::soundCue("panel_come.mp3")));
    showPage(panel, down ? 6 : 1);
    return true;
}

// Callers pass the stage mark as opacity: 254 for frames, 253 for carpets, 251 for painting. The
// steps are too small to see, but comparing against the previous mark lets each stage raise the
// board once.
void Room_Decoration_view::showDoneBoard(int opacity) {
    doneBoard->setVisible(true);
    doneBoard->runAction(ScaleTo::create(1, 1.0f));
    // The endless pulse waits for the 1 s growth to finish, since two scale actions running
    // together would work against each other.
    kit::later(this, 1, [this] {
        doneBoard->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.0f), ScaleTo::create(0.5f, 0.9f))));
    });
    doneBoard->setOpacity(static_cast<std::uint8_t>(opacity));
}

// The preview flies for 0.7 s, grows for 0.4 s more and hides at 1.1 s, the moment
// default_Frame_Texture puts the same picture on the wall. That timer reads frameNumber, which
// must not change before then; the lock lasts until 1.2 s.
void Room_Decoration_view::chooseFrame(int k) {
    frameNumber = k;
    Sprite* item = panelFrames[static_cast<std::size_t>(k)];
    flyingBurst(this, item->getPosition(), wallFrame->getPosition());
    framePreview->setPosition(item->getPosition());
    framePreview->setVisible(true);
    // The previous flight ended at scale 1, so without this a repeated choice would not grow out
    // of the item.
    framePreview->setScale(0);
    framePreview->setLocalZOrder(2);
    framePreview->setTexture(numbered("clean_use_frame_0%d.png", k));
    turnOver(item);
    framePreview->runAction(Sequence::create(Spawn::create(MoveTo::create(0.7f, wallFrame->getPosition()), ScaleTo::create(0.7f, 0.4f)),
                                             ScaleTo::create(0.4f, 1.0f), Hide::create(), nullptr));
    scheduleOnce(&Room_Decoration_view::touch_manage, 1.2f);
    scheduleOnce(&Room_Decoration_view::default_Frame_Texture, 1.1f);
    scheduleOnce(&Room_Decoration_view::appreciate_sound, 1.0f);
    // 255 means no frame has been chosen yet; later choices find 254 and leave the pulsing board
    // alone.
    if (doneBoard->getOpacity() == 255) showDoneBoard(254);
    TouchLock = 1;
}

// A shorter flight than a frame's: the preview stops at scale 0.4 and hides at 0.7 s, when
// default_carpet_Texture shows the new carpet, and the lock goes at 0.8 s. floorCarpet can be the
// target even while hidden, since a hidden node keeps its position.
void Room_Decoration_view::chooseCarpet(int k) {
    carpetNumber = k;
    Sprite* item = panelCarpets[static_cast<std::size_t>(k)];
    flyingBurst(this, item->getPosition(), floorCarpet->getPosition());
    carpetPreview->setPosition(item->getPosition());
    carpetPreview->setVisible(true);
    carpetPreview->setScale(0);
    carpetPreview->setLocalZOrder(2);
    carpetPreview->setTexture(numbered("carpet_use_0%d.png", k));
    turnOver(item);
    carpetPreview->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.7f, floorCarpet->getPosition()), ScaleTo::create(0.7f, 0.4f)), Hide::create(), nullptr));
    scheduleOnce(&Room_Decoration_view::touch_manage, 0.8f);
    scheduleOnce(&Room_Decoration_view::default_carpet_Texture, 0.7f);
    scheduleOnce(&Room_Decoration_view::appreciate_sound, 0.6f);
    // 254 is what the frame stage left behind; closeFramePanel hides the board without altering
    // its opacity.
    if (doneBoard->getOpacity() == 254) showDoneBoard(253);
    TouchLock = 1;
}

void Room_Decoration_view::closeFramePanel() {
    kit::hideHint(handPointer);
    handPointer->setPosition(127.2f, 118.08f);
    handPointer->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, {117, 118.08f}), MoveTo::create(0.5f, {127.2f, 118.08f}), nullptr)));
    // The sway above repeats forever, so nothing could follow it in one sequence; the delayed Show
    // therefore runs beside it as its own action.
    handPointer->runAction(Sequence::create(pause(0.5f), Show::create(), nullptr));
    play("button_touch.mp3");
    // The endless pulse must stop first, or it would keep scaling the board against the shrink.
    doneBoard->stopAllActions();
    doneBoard->runAction(ScaleTo::create(0.5f, 0));
    decorPanel->runAction(Spawn::create(easedMove(0.5f, kPanelOut), kit::soundCue("tool_fly_back.mp3")));
    // (k - 1) % 5 + 1 turns an item into its slot: item 7 gives 6 % 5 + 1 = 2, so it leaves at the
    // height of slot 2.
    for (int k = 1; k <= 10; ++k)
        panelFrames[static_cast<std::size_t>(k)]->runAction(
            easedMove(0.5f, {1500, kSlots[static_cast<std::size_t>((k - 1) % 5 + 1)].y}));
    // The board vanishes at once; the shrink runs on unseen and leaves scale 0, from which
    // showDoneBoard grows it next time.
    doneBoard->setVisible(false);
    hideArrows(panelDownArrow, panelUpArrow);
    StepState = 6;
    TouchLock = 1;
    scheduleOnce(&Room_Decoration_view::touch_manage, 0.6f);
}

namespace {

// The carpets' and brushes' leaving: the panel after 0.5 s with the fly-back sound, every item
// after 0.5 s to x 1500 at its slot's height, items 1 and 6 with the panel sound.
void panelLeaves(Sprite* panel, std::array<Sprite*, 11>& items, const std::array<Vec2, 6>& slots) {
    panel->runAction(Sequence::create(pause(0.5f), Spawn::create(easedMove(0.5f, kPanelOut), kit::soundCue("tool_fly_back.mp3")),
                                      nullptr));
    for (int k = 1; k <= 10; ++k) {
        const Vec2 to{1500, slots[static_cast<std::size_t>((k - 1) % 5 + 1)].y};
        FiniteTimeAction* move = easedMove(0.5f, to);
        if (k == 1 || k == 6) move = Spawn::create(move, kit::soundCue("panel_come.mp3"));
        items[static_cast<std::size_t>(k)]->runAction(Sequence::create(pause(0.5f), move, nullptr));
    }
}

}  // namespace

// Unlike the frames, the panel and items wait 0.5 s before leaving, so they are out at 1.0 s and
// the lock is held until 1.2 s.
void Room_Decoration_view::closeCarpetPanel() {
    kit::hideHint(handPointer);
    handPointer->setPosition(140.4f, 487.66f);
    handPointer->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, {130, 487.66f}), MoveTo::create(0.5f, {140.4f, 487.66f}), nullptr)));
    handPointer->runAction(Sequence::create(pause(1), Show::create(), nullptr));
    // paint looks for 252 before it raises the board for the colour stage.
    doneBoard->setOpacity(252);
    play("button_touch.mp3");
    doneBoard->stopAllActions();
    doneBoard->runAction(ScaleTo::create(0.5f, 0));
    panelLeaves(decorPanel, panelCarpets, kSlots);
    doneBoard->setVisible(false);
    hideArrows(panelDownArrow, panelUpArrow);
    StepState = 8;
    TouchLock = 1;
    scheduleOnce(&Room_Decoration_view::touch_manage, 1.2f);
}

// Hands over to the mouse-hole repair. The first plank waits 1 s and slides for 1 s, so the lock
// stays on until 2.2 s.
void Room_Decoration_view::closeColourPanel() {
    kit::hideHint(handPointer);
    kit::pointHint(this, &Room_Decoration_view::callhandpointer, hintFrom, hintTo, {597.6f, 206.42f}, {233, 371}, 2);
    // None of the tests that raise the board looks for 250, so it stays down after this.
    doneBoard->setOpacity(250);
    play("button_touch.mp3");
    doneBoard->stopAllActions();
    doneBoard->runAction(ScaleTo::create(0.5f, 0));
    panelLeaves(decorPanel, panelBrushes, kSlots);
    doneBoard->setVisible(false);
    hideArrows(panelDownArrow, panelUpArrow);
    planks[1]->runAction(
        Sequence::create(pause(1), Spawn::create(easedMove(1, {645.6f, 222.65f}), kit::soundCue("panel_come.mp3")), nullptr));
    // State 10 has two meanings: with colourIndex 1 to 10 a brush is in the hand, with 0 the
    // planks are waiting. repairTouched relies on the 0, so the index is cleared together with the
    // state change.
    colourIndex = 0;
    StepState = 10;
    TouchLock = 1;
    scheduleOnce(&Room_Decoration_view::touch_manage, 2.2f);
}

// --- painting ----------------------------------------------------------------------------------

void Room_Decoration_view::takeBrush(int j) {
    // Both ways out of painting, completeHouse and releaseBrush, undo this with
    // restoreTopBarButtons.
    parkTopBarButtons();
    // The loop starts paused and is resumed by paint once the brush is over the house; the stored
    // id is what stops it later.
    loopSoundId = kit::startPausedLoop("paint_sound.mp3");
    Sprite* brush = panelBrushes[static_cast<std::size_t>(j)];
    // Read before any drag moves the brush, because it is the point the brush returns to.
    brushHome = brush->getPosition();
    colourIndex = j;
    // The same brush taken again continues with its painted area and its count, and a finished
    // house keeps a count above 40, so it is not completed twice. Another colour starts over with
    // an empty stencil, 0 hits and fifty free points.
    if (j != lastColourIndex) {
        houseStencil->clear();
        paintHits = 0;
        for (int i = 1; i <= 50; ++i) paintCheckPoints[static_cast<std::size_t>(i)]->setOpacity(OpacityState::Free);
    }
    lastColourIndex = j;
    brush->setScale(1);
    // No unlock timer is set here: the lock holds through the whole drag and ends 0.6 s after the
    // brush is sent home.
    TouchLock = 1;
    StepState = 10;
}

// Handles one drag move: places the brush, counts check points, then extends the stencil. The
// guard keeps out index 0, which would select the filler colour.
void Room_Decoration_view::paint(Touch* touch, Vec2 p) {
    if (colourIndex < 1 || colourIndex > 10) return;
    const std::size_t colour = static_cast<std::size_t>(colourIndex);
    Sprite* brush = panelBrushes[colour];
    brush->setPosition(p);
    toolHitBox->setPosition(p.x - 10, p.y + 55);
    toolHitBox->setScale(1);
    if (paintHits < 40) {
        for (int i = 1; i <= 50; ++i) {
            Sprite* point = paintCheckPoints[static_cast<std::size_t>(i)];
            if (point->getOpacity() != OpacityState::Free || !boxesOverlap(point, toolHitBox)) continue;
            // Once Picked, a point no longer counts, however often the brush passes over it with
            // this colour.
            point->setOpacity(OpacityState::Picked);
            // The loop may go on after the 40th point, but completeHouse has then set the count to
            // 41, so a further point makes it 42 and the equality cannot hold again.
            if (++paintHits == 40) completeHouse();
        }
    }
    // Off the house the brush still follows the finger, but nothing is drawn and the sound is not
    // resumed.
    if (!boxesOverlap(toolHitBox, houseReveal)) return;
    if (doneBoard->getOpacity() == 252) showDoneBoard(251);
    AudioEngine::resume(loopSoundId);
    // Both ends of the move in the stencil's own space (the clip sits at the layer's origin),
    // so under the banner squeeze the trail stays by the finger as every hit test does.
    const Vec2 c = houseClip->convertToNodeSpace(touch->getLocation());
    const Vec2 prev = houseClip->convertToNodeSpace(touch->getPreviousLocation());
    // One dab per unit of distance closes the gap between two touch events. From prev (100, 100)
    // to c (103, 104), d is 5 and i runs from 0 to 4; i 1 gives t 0.2 and q (103 + 10 - 0.6, 104 +
    // 30 - 0.8) = (112.4, 133.2). With an unmoved finger d is 0 and the loop, which divides by d,
    // does not run.
    const float d = std::hypot(prev.x - c.x, prev.y - c.y);
    const Color3B rgb = kHouseColours[colour];
    const Color4F stencilColour{static_cast<float>(rgb.r), static_cast<float>(rgb.g), static_cast<float>(rgb.b), 255.f};
    for (int i = 0; static_cast<float>(i) < d; ++i) {
        const float t = static_cast<float>(i) / d;
        const Vec2 q{c.x + 10 + (prev.x - c.x) * t, c.y + 30 + (prev.y - c.y) * t};
        houseStencil->drawPoint(q, 60, Color4F{1, 1, 0, 1});
        houseReveal->setTexture(housePicture(colourIndex));
        houseStencil->drawPoint(q, 15, stencilColour);
    }
}

// Reached from paint at the 40th of 50 points. The full picture takes over from the stencilled
// one, so the stencil can be emptied. State 9 returns with the panel still open: another brush can
// be tried or the board pressed.
void Room_Decoration_view::completeHouse() {
    paintHits = 41;
    houseStencil->clear();
    houseFull->setTexture(housePicture(colourIndex));
    houseFull->setVisible(true);
    play("return_tool.mp3");
    AudioEngine::stop(loopSoundId);
    Sprite* brush = panelBrushes[static_cast<std::size_t>(colourIndex)];
    brush->setScale(0.6f);
    brush->runAction(easedMove(0.5f, brushHome));
    restoreTopBarButtons();
    scheduleOnce(&Room_Decoration_view::touch_manage, 0.6f);
    StepState = 9;
}

// Ends a stroke before the house is complete. Stencil, count and lastColourIndex stay, so the same
// brush can carry on later. colourIndex must still name the held brush, as it picks the sprite to
// send home.
void Room_Decoration_view::releaseBrush() {
    play("return_tool.mp3");
    AudioEngine::stop(loopSoundId);
    Sprite* brush = panelBrushes[static_cast<std::size_t>(colourIndex)];
    brush->setScale(0.6f);
    brush->runAction(easedMove(0.5f, brushHome));
    scheduleOnce(&Room_Decoration_view::touch_manage, 0.6f);
    StepState = 9;
    restoreTopBarButtons();
}
