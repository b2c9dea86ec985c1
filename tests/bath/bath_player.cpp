/*
 * Plays the bath's steps by sending touches to the running game and reading the view's flags and
 * opacities to tell when a step has ended. playBath gets from the icon to the bath, hands a record
 * to playSteps and finishes with Next; playSteps pairs each step with its method and walks the
 * wanted range. Order matters: brushing, for one, rubs only while shampooFlag is 5, so the steps
 * before it must have been played.
 */
#include "tests/bath/bath_player.h"

#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/coin_panal.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_list.h"

using namespace engine;

// Does nothing when the activity list is not on screen, which lets playBath start with the bath
// already running.
void BathPlayer::tapBathIcon() {
    if (!game_.screen<LevelScreenScroll>()) return;
    testsupport::tapActivityIcon(game_, 1);
    EXPECT_EQ(LEVELNO, 1);
}

void BathPlayer::playToys() {
    bath_view* b = bath();
    for (int n = 1; n <= 5; ++n) {
        // A toy already in the tub has opacity 254 and is skipped, so after one of the five is
        // placed the other four are still dragged.
        if (b->panelToys[n]->getOpacity() != 255) continue;
        if (!game_.waitFor([&] { return b->toysFlag == 0 && b->touchLock == 0 && ActivityTest::idle(b->panelToys[n]); },
                           "toy " + std::to_string(n)))
            return;
        game_.down(ActivityTest::centreOf(b->panelToys[n]));
        game_.move(ActivityTest::centreOf(b->tub));
        game_.up(ActivityTest::centreOf(b->tub));
        EXPECT_EQ(b->panelToys[n]->getOpacity(), 254) << "toy " << n << " in the tub";
    }
    game_.waitFor([b] { return b->toysFlag == 4; }, "the toy panel to leave");
}

void BathPlayer::playBrushToHead() { EXPECT_EQ(playTool(tool(Step::BrushToHead)), 1); }

void BathPlayer::playBottle() { EXPECT_EQ(playTool(tool(Step::Bottle)), 1); }

int BathPlayer::playBrushing() {
    bath_view* b = bath();
    pick(tool(Step::Brushing));
    int total = 0;
    // Bubbles are rubbed in index order, each until its opacity is 255. The flag is tested before
    // each one so that none is rubbed after the step has ended.
    for (int k = 1; k <= 14 && b->shampooFlag == 5; ++k) {
        Sprite* bubble = b->shampooBubbles[k];
        const int moves =
            game_.rubUntil(game_.fingerFor(bubble, {-50, 0}), [bubble] { return bubble->getOpacity() == 255; });
        if (moves < 0) return -1;
        total += moves;
    }
    game_.up(ActivityTest::centreOf(b->brush));
    return b->shampooFlag == 6 ? total : -1;
}

void BathPlayer::playPipeFirstUse() {
    bath_view* b = bath();
    EXPECT_EQ(playTool(tool(Step::Pipe)), 1);
    // The board opens with touchLock at 1 and answers no tap until it is 0, so playPuzzle must not
    // start earlier.
    game_.waitFor([b] { return b->touchLock == 0; }, "the puzzle to take taps");
}

void BathPlayer::playPuzzle() {
    bath_view* b = bath();
    for (auto* tiles : {&b->puzzleBackTiles, &b->puzzleFrontTiles}) {
        for (int k = 1; k <= 18; ++k) {
            Sprite* tile = (*tiles)[k];
            // 254 marks a broken tile, 253 a mended one. The opacity is read in turn, not
            // collected beforehand, because one tap can mend a back and a front tile where they
            // overlap.
            if (tile->getOpacity() != 254) continue;
            // pipeFlag is 3 while the board answers a tap, and a tap made then is not taken.
            if (!game_.waitFor([b] { return b->pipeFlag == 2; }, "the puzzle to answer")) return;
            game_.tapAt(ActivityTest::centreOf(tile));
            EXPECT_EQ(tile->getOpacity(), 253) << "tile " << k;
        }
    }
    if (!game_.waitFor([b] { return b->pipeFlag == 2 && b->puzzleDoneButton->isVisible(); }, "the done button")) return;
    game_.tapAt(ActivityTest::centreOf(b->puzzleDoneButton));
    EXPECT_EQ(b->showerFlag, 0);
}

int BathPlayer::playShower() {
    bath_view* b = bath();
    pick(tool(Step::Shower));
    int total = 0;
    for (int k = 1; k <= 14 && b->showerFlag == 1; ++k) {
        Sprite* bubble = b->shampooBubbles[k];
        const int moves =
            game_.rubUntil(game_.fingerFor(bubble, kBathSpray), [bubble] { return bubble->getOpacity() == 0; });
        if (moves < 0) return -1;
        total += moves;
    }
    game_.up(ActivityTest::anchorOf(b->showerPipe));
    return b->showerFlag == 3 ? total : -1;
}

void BathPlayer::waitForClothes() {
    game_.waitFor([this] { return cloth() && !game_.director()->isInTransition(); }, "the clothes step", 10);
}

void BathPlayer::playClothes() {
    bath_view_cloth* c = cloth();
    if (!c) return;
    if (!game_.waitFor([c] { return c->touchLock == 0 && c->clothFlag == 0 && ActivityTest::idle(c->towelCloth); },
                       "the towel"))
        return;
    game_.down(ActivityTest::centreOf(c->towelCloth));
    const Rect box = c->puppySkeleton->getBoundingBox();
    const Vec2 onPuppy = game_.onWindow({box.getMidX(), box.getMidY()});
    game_.move(onPuppy);
    // The move onto the puppy is enough to set the flag to 2, before the finger lifts.
    EXPECT_EQ(c->clothFlag, 2);
    game_.up(onPuppy);
}

void BathPlayer::tapNext() {
    ASSERT_NE(PuppyBathCloth_Coin, nullptr);
    Sprite* next = PuppyBathCloth_Coin->nextButton;
    for (int attempt = 0; attempt < 5 && game_.screenName() == "bath_view_cloth"; ++attempt) {
        if (!game_.waitFor([next] { return next->getPosition() == Vec2{452, 972} && ActivityTest::idle(next); },
                           "the Next button"))
            return;
        game_.tapAt(ActivityTest::centreOf(next));
        // An idle button on the same screen means the tap may not have counted, so the loop tries
        // again, five times at most. The screen name is tested first, so the button is not read
        // once the clothes screen has gone.
        game_.waitFor([this, next] { return game_.screenName() != "bath_view_cloth" || ActivityTest::idle(next); },
                      "the Next tap", 2);
    }
}

void BathPlayer::playSteps(Step from, Step to, BathPlay* record) {
    BathPlay ignored;
    // Without a record the counts go into a local, so the lambdas can write through r either way.
    // They refer to locals, so walk must not outlive this call.
    BathPlay& r = record ? *record : ignored;
    const std::vector<WalkStep<Step>> walk = {
        {Step::Toys, [this] { playToys(); }},
        {Step::Comb, [this, &r] { r.comb = playComb(); }},
        {Step::Trimmer, [this, &r] { r.trimmer = playTrimmer(); }},
        {Step::BrushToHead, [this] { playBrushToHead(); }},
        {Step::Bottle, [this] { playBottle(); }},
        {Step::Brushing, [this, &r] { r.brushing = playBrushing(); }},
        {Step::Pipe, [this] { playPipeFirstUse(); }},
        {Step::Puzzle, [this] { playPuzzle(); }},
        {Step::Shower, [this, &r] { r.shower = playShower(); }},
        {Step::Towel, [this, &r] { r.towel = playTowel(); }},
        {Step::Soap, [this, &r] { r.soap = playSoap(); }},
        {Step::Rinse, [this, &r] { r.rinse = playRinse(); }},
        {Step::Dryer, [this, &r] { r.dryer = playDryer(); }},
        {Step::Clothes, [this] {
             waitForClothes();
             playClothes();
         }},
    };
    walkSteps(walk, from, to);
}

BathPlay playBath(ActivityTest& game) {
    BathPlayer player(game);
    BathPlay record;
    player.tapBathIcon();
    if (!game.waitFor([&] { return player.bath() != nullptr; }, "the bath")) return record;
    player.playSteps(BathStep::Toys, BathStep::Next, &record);
    player.tapNext();
    game.waitFor([&] { return game.screenName() == "loading_screen_complete"; }, "the between-activities screen");
    return record;
}
