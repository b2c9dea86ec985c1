// The pipe-repair puzzle inside the bath screen: five broken tiles to tap, a retry that breaks
// them again, and a done button that closes the board and brings the shower.
#include "activities/bath/bath_view.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/opacity_state.h"
#include "activities/common/tool_progress_bar.h"

#include "engine/sprite.h"

using namespace engine;
using kit::boxContains;
using kit::pause;
using kit::play;

namespace {

// Tiles: whole, broken (a target) and repaired (used), as opacity.
constexpr std::uint8_t kWhole = OpacityState::Free;
// Opacity doubles as the tile's state and is compared for exact equality, so a fade on a tile
// would make it lose its state.
constexpr std::uint8_t kBroken = OpacityState::Picked;
constexpr std::uint8_t kRepaired = OpacityState::Used;
constexpr Vec2 kWiggleAt{350.4f, 346.1f};

// The hint hand rocks beside the board while the child looks for broken tiles.
void startWiggle(Sprite* hand, float showAfter) {
    // Clears the earlier hint loop first, since two loops would both try to set the hand's
    // position.
    hand->stopAllActions();
    hand->setVisible(false);
    hand->setPosition(kWiggleAt);
    hand->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(0.5f, {338.4f, 346.1f}), MoveTo::create(0.5f, kWiggleAt))));
    // Runs beside the rocking as a separate action, because an endless repeat can't be a step in a
    // sequence.
    hand->runAction(Sequence::create(pause(showAfter), Show::create()));
}

}  // namespace

// Brings the board to full size in 1 s and unlocks touches at 1.1 s, when the tiles have reached
// the places where they are tested.
void bath_view::puzzel_popup_open(float) {
    startWiggle(handPointer, 1);
    play("panel_come.mp3");
    puzzleBackdrop->setVisible(true);
    puzzleBackdrop->setPosition(384, 512);
    puzzlePopup->runAction(ScaleTo::create(1, 0.97f));
    puzzleLayer->runAction(ScaleTo::create(1, 1));
    scheduleOnce(&bath_view::touch_manage, 1.1f);
}

// Polled every 0.1 s after a repair. Five is the three front and two back tiles that breakTiles
// breaks, so the two must change together.
void bath_view::puzzel_done_show(float) {
    if (brokenFound != 5) return;
    brokenFound = 6;
    puzzleDoneButton->setVisible(true);
    puzzleRetryButton->setVisible(false);
    unschedule(&bath_view::puzzel_done_show);
}

void bath_view::puzzleTap() {
    // Both passes run: one tap inside a broken back tile and a broken front tile mends both.
    const bool backRepaired = repairFirstBroken(puzzleBackTiles, "puzzle_object_04.png");
    const bool frontRepaired = repairFirstBroken(puzzleFrontTiles, "puzzle_object_01.png");
    if (!backRepaired && !frontRepaired) {
        for (int k = 1; k <= 18; ++k) {
            Sprite* back = puzzleBackTiles[k];
            Sprite* front = puzzleFrontTiles[k];
            const bool hit = boxContains(back, touchLocation) || boxContains(front, touchLocation);
            // A miss counts when the tapped cell still has a whole tile. In cell 2, once the front
            // tile is mended, the back one is still whole, so another tap there brings a "no"
            // voice.
            if (!hit || (back->getOpacity() != kWhole && front->getOpacity() != kWhole)) continue;
            scheduleOnce(&bath_view::random_sound, 0.1f);
            reopenPuzzleAfter(0.3f);
            // Shuts out taps until the timer above sets pipeFlag back to 2, so quick tapping can't
            // pile up voices.
            pipeFlag = 3;
            break;
        }
    }
    // Visibility has to be checked because Retry and Done lie on the same spot and the box alone
    // can't tell them apart.
    if (boxContains(puzzleRetryButton, touchLocation) && puzzleRetryButton->isVisible()) puzzleRetry();
    if (boxContains(puzzleDoneButton, touchLocation) && puzzleDoneButton->isVisible() &&
        puzzleDoneButton->getOpacity() == 255)
        puzzleDone();
}

// Takes the lowest-numbered broken tile under the finger and stops there, so one pass adds at most
// 1 to brokenFound.
bool bath_view::repairFirstBroken(std::array<Sprite*, 19>& tiles, const char* repairedPicture) {
    for (int k = 1; k <= 18; ++k) {
        Sprite* tile = tiles[k];
        if (!boxContains(tile, touchLocation) || tile->getOpacity() != kBroken) continue;
        play("button_touch.mp3");
        hideHint();
        tile->setTexture(repairedPicture);
        ++brokenFound;
        schedule(&bath_view::puzzel_done_show, 0.1f);
        setParticlesPos(tile->getPositionX(), tile->getPositionY());
        // Marking the tile as repaired keeps a second tap from counting it again.
        tile->setOpacity(kRepaired);
        reopenPuzzleAfter(0.5f);
        pipeFlag = 3;
        return true;
    }
    return false;
}

// Touches just these five tiles, since repairs change no others. This lets Retry use the same code
// as the first build.
void bath_view::breakTiles() {
    for (int k : {2, 8, 16}) {
        puzzleFrontTiles[k]->setTexture("puzzle_object_02.png");
        puzzleFrontTiles[k]->setOpacity(kBroken);
    }
    for (int k : {1, 11}) {
        puzzleBackTiles[k]->setTexture("puzzle_object_03.png");
        puzzleBackTiles[k]->setOpacity(kBroken);
    }
}

void bath_view::puzzleRetry() {
    startWiggle(handPointer, 0.3f);
    // Stops the poll left over from earlier repairs. The next repair starts it again.
    unschedule(&bath_view::puzzel_done_show);
    brokenFound = 0;
    play("button_touch.mp3");
    breakTiles();
    reopenPuzzleAfter(0.3f);
    pipeFlag = 3;
}

void bath_view::puzzleDone() {
    hideHint();
    // The 2.5 s wait equals the progress bar's 1.5 s delay plus its 1 s slide, so the hint starts
    // once the bar is in place.
    pointHint({625.2f, 330.8f}, {313.2f, 581.4f}, 2.5f);
    puzzleDoneButton->stopAllActions();
    puzzleDoneButton->setScale(1);
    unschedule(&bath_view::puzzel_done_show);
    play("panel_come.mp3");
    // 254 looks the same as 255 but fails the test in puzzleTap, so a second tap while the board
    // shrinks does nothing.
    puzzleDoneButton->setOpacity(254);
    puzzleBackdrop->setVisible(false);
    puzzleBackdrop->setPosition(2000, 2000);
    puzzlePopup->runAction(ScaleTo::create(1, 0));
    puzzleLayer->runAction(ScaleTo::create(1, 0));
    kit::barComes(progressBack, 1.5f, 1, {34.8f, 680.6f}, "panel_come.mp3");
    showerFlag = 0;
    // No reopening is scheduled here, so this press leaves the puzzle closed to taps.
    pipeFlag = 3;
}

// Returns at once. Callers set pipeFlag to 3 after this call, and the delayed write of 2 still
// comes last.
void bath_view::reopenPuzzleAfter(float seconds) {
    kit::later(this, seconds, [this] { pipeFlag = 2; });
}
