// The pipe-repair puzzle: repairs, wrong taps, retry and done, tapped at the tiles' live places.
#include "tests/bath/bath_fixture.h"

#include "engine/director.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

// Starts each test on an open board that takes taps, with an empty audio log, so a test's sound
// counts leave out the steps played to get here.
class BathPuzzleTest : public BathTest {
protected:
    void SetUp() override {
        BathTest::SetUp();
        openBath();
        playUpTo(Step::Puzzle);
        // A tap is answered only with pipeFlag at 2 and touchLock at 0; without both, every test
        // below would fail for the wrong reason.
        ASSERT_EQ(bath()->pipeFlag, 2);
        ASSERT_EQ(bath()->touchLock, 0);
        b = bath();
        AudioLog::clear();
    }
    void tapTile(Sprite* tile) { tapAt(centreOf(tile)); }
    void tapAt(Vec2 p) { tap(p.x, p.y); }
    // The taps are answered again once pipeFlag is back at 2.
    void waitForBoard() { waitFor([this] { return b->pipeFlag == 2; }, "the board"); }
    // Waits before each tap but not after the last, so it returns while the fifth repair is still
    // being answered. A caller that taps next must wait itself.
    void repairAll() {
        for (Sprite* tile : broken()) {
            waitForBoard();
            tapTile(tile);
        }
    }
    // The same five places TheBoardStartsWithFiveBrokenTiles checks: 1 and 11 at the back, 2, 8
    // and 16 in front. Both tile arrays are read from index 1.
    std::vector<Sprite*> broken() const {
        return {b->puzzleBackTiles[1], b->puzzleFrontTiles[2], b->puzzleFrontTiles[8], b->puzzleBackTiles[11],
                b->puzzleFrontTiles[16]};
    }

    bath_view* b = nullptr;
};

}  // namespace

TEST_F(BathPuzzleTest, TheBoardStartsWithFiveBrokenTiles) {
    for (int k = 1; k <= 18; ++k) {
        // Back and front are separate tiles at the same k: at k = 2 the back one is whole (255)
        // and the front one broken (254).
        const bool backBroken = k == 1 || k == 11;
        const bool frontBroken = k == 2 || k == 8 || k == 16;
        EXPECT_EQ(b->puzzleBackTiles[k]->getOpacity(), backBroken ? 254 : 255) << "back " << k;
        EXPECT_EQ(b->puzzleBackTiles[k]->getPictureName(), backBroken ? "puzzle_object_03.png" : "puzzle_object_04.png");
        EXPECT_EQ(b->puzzleFrontTiles[k]->getOpacity(), frontBroken ? 254 : 255) << "front " << k;
        EXPECT_EQ(b->puzzleFrontTiles[k]->getPictureName(), frontBroken ? "puzzle_object_02.png" : "puzzle_object_01.png");
    }
    EXPECT_TRUE(b->puzzleRetryButton->isVisible());
    EXPECT_FALSE(b->puzzleDoneButton->isVisible());
    EXPECT_EQ(b->puzzleLayer->getScale(), 1.f);
    EXPECT_TRUE(b->puzzleBackdrop->isVisible());
}

TEST_F(BathPuzzleTest, ARepairUnderAWholeFrontTileGetsPraiseAndNeverANo) {
    Sprite* back1 = b->puzzleBackTiles[1];
    ASSERT_EQ(b->puzzleFrontTiles[1]->getOpacity(), 255) << "a whole front tile is drawn over it";
    tapTile(back1);
    EXPECT_EQ(back1->getOpacity(), 253);
    EXPECT_EQ(back1->getPictureName(), "puzzle_object_04.png");
    EXPECT_EQ(b->brokenFound, 1);
    EXPECT_EQ(plays("Change_Sound.mp3"), 1);
    EXPECT_EQ(b->pipeFlag, 3);
    // The two advances bracket the end of the answer: still held after 0.45 s, free again after
    // 0.55 s.
    advance(0.45);
    EXPECT_EQ(b->pipeFlag, 3) << "the answer holds the board";
    advance(0.1);
    EXPECT_EQ(b->pipeFlag, 2);
    EXPECT_EQ(noVoices(), 0);
    EXPECT_EQ(praiseVoices(), 1);
}

// brokenFound counts tiles, not taps. The tap's x of 178 lies inside the overlap, 2.2 past the
// front tile's left edge and 2.8 short of the back tile's right edge.
TEST_F(BathPuzzleTest, OneTapInsideABrokenBackAndABrokenFrontTileMendsBoth) {
    // Back tile 1 reaches x 180.8 and the wider front tile 2 starts at 175.8.
    tapAt(onWindow({178, 575.1f}));
    EXPECT_EQ(b->puzzleBackTiles[1]->getOpacity(), 253);
    EXPECT_EQ(b->puzzleFrontTiles[2]->getOpacity(), 253);
    EXPECT_EQ(b->brokenFound, 2);
}

TEST_F(BathPuzzleTest, AWholePlaceSaysNoLaterAndHoldsTheBoardForAThirdOfASecond) {
    tapTile(b->puzzleFrontTiles[3]);
    EXPECT_EQ(b->pipeFlag, 3);
    EXPECT_EQ(noVoices(), 0);
    advance(0.1);
    EXPECT_EQ(noVoices(), 1);
    // A broken tile is tapped on purpose: had the board taken the tap, its opacity would have
    // dropped to 253.
    tapTile(b->puzzleFrontTiles[2]);
    EXPECT_EQ(b->puzzleFrontTiles[2]->getOpacity(), 254) << "a tap during the answer is not taken";
    advance(0.15);
    EXPECT_EQ(b->pipeFlag, 2);
    EXPECT_EQ(plays("Change_Sound.mp3"), 0);
    EXPECT_TRUE(b->handPointer->isVisible()) << "the wiggle goes on";
}

TEST_F(BathPuzzleTest, ARepairedTileTappedAgainAnswersAsAWholePlace) {
    tapTile(b->puzzleBackTiles[1]);
    waitForBoard();
    tapTile(b->puzzleBackTiles[1]);
    // A mended tile must not be counted twice, or the board could reach five with a broken tile
    // left.
    EXPECT_EQ(b->brokenFound, 1);
    advance(0.1);
    EXPECT_EQ(noVoices(), 1);
}

TEST_F(BathPuzzleTest, TheFifthRepairSwapsRetryForDoneWithinATenthOfASecond) {
    repairAll();
    EXPECT_EQ(b->brokenFound, 5);
    advance(0.1);
    // Six is not another repair: the count moves past five when the done button is shown, and
    // puzzel_done_show is no longer scheduled.
    EXPECT_EQ(b->brokenFound, 6);
    EXPECT_TRUE(b->puzzleDoneButton->isVisible());
    EXPECT_FALSE(b->puzzleRetryButton->isVisible());
    EXPECT_FALSE(b->isScheduled(&bath_view::puzzel_done_show));
}

TEST_F(BathPuzzleTest, RetryBreaksTheFiveAgainAndRestartsTheWiggle) {
    tapTile(b->puzzleBackTiles[1]);
    waitForBoard();
    tapTile(b->puzzleFrontTiles[8]);
    waitForBoard();
    EXPECT_FALSE(b->handPointer->isVisible()) << "a repair ends the wiggle";
    // Two of the five are mended by now, one at the back and one in front, so retry has to restore
    // both kinds of picture.
    tapTile(b->puzzleRetryButton);
    EXPECT_EQ(b->brokenFound, 0);
    EXPECT_FALSE(b->isScheduled(&bath_view::puzzel_done_show));
    for (Sprite* tile : broken()) EXPECT_EQ(tile->getOpacity(), 254);
    EXPECT_EQ(b->puzzleBackTiles[1]->getPictureName(), "puzzle_object_03.png");
    EXPECT_EQ(b->puzzleFrontTiles[8]->getPictureName(), "puzzle_object_02.png");
    EXPECT_FALSE(b->handPointer->isVisible());
    advance(0.3);
    EXPECT_TRUE(b->handPointer->isVisible());
    EXPECT_EQ(b->pipeFlag, 2);
    // All five have to be mended again from a count of 0, which also shows that done can still
    // appear after a retry.
    repairAll();
    advance(0.1);
    EXPECT_TRUE(b->puzzleDoneButton->isVisible());
}

TEST_F(BathPuzzleTest, DoneClosesTheBoardOnceAndForGood) {
    repairAll();
    waitFor([this] { return b->pipeFlag == 2 && b->puzzleDoneButton->isVisible(); }, "done");
    // The sound may have played before, so the press is measured as a difference from this count.
    const int comes = plays("panel_come.mp3");
    tapTile(b->puzzleDoneButton);
    EXPECT_EQ(b->puzzleDoneButton->getOpacity(), 254);
    EXPECT_EQ(b->showerFlag, 0);
    EXPECT_EQ(b->pipeFlag, 3);
    EXPECT_EQ(b->touchLock, 0) << "the pipe can be picked at once";
    EXPECT_FALSE(b->puzzleBackdrop->isVisible());
    EXPECT_EQ(b->puzzleBackdrop->getPosition(), (Vec2{2000, 2000}));
    EXPECT_EQ(plays("panel_come.mp3"), comes + 1);
    tapTile(b->puzzleDoneButton);
    // A whole tile is tapped because a board still answering would give a no voice, which the
    // count of 0 below rules out.
    tapTile(b->puzzleFrontTiles[3]);
    advance(1);
    EXPECT_EQ(plays("panel_come.mp3"), comes + 1) << "a second press does nothing";
    EXPECT_EQ(noVoices(), 0) << "the board answers no more";
    EXPECT_EQ(b->puzzleLayer->getScale(), 0.f);
    EXPECT_EQ(b->puzzlePopup->getScale(), 0.f);
    advance(1.5);
    EXPECT_EQ(b->progressBack->getPosition(), (Vec2{34.8f, 680.6f}));
    EXPECT_TRUE(b->handPointer->isVisible()) << "the hint points at the shower";
    EXPECT_EQ(b->handStart, (Vec2{625.2f, 330.8f}));
    EXPECT_EQ(b->pipeFlag, 3);
}

TEST_F(BathPuzzleTest, ThePipePickedRightAfterDoneKeepsTheHintAway) {
    repairAll();
    waitFor([this] { return b->pipeFlag == 2 && b->puzzleDoneButton->isVisible(); }, "done");
    tapTile(b->puzzleDoneButton);
    const Tool& shower = tool(Step::Shower);
    down(shower.pickAt(*this, bath()));
    ASSERT_EQ(b->showerFlag, 1);
    // The hint shows within 2.5 s of done in the test above; 240 frames at sixty a second are 4 s,
    // well past that. The x offset alternates between 0 and 1 so that each move differs from the
    // last.
    for (int i = 0; i < 4 * 60; ++i) {
        move(shower.pickAt(*this, bath()) + Vec2{static_cast<float>(i % 2), 0});
        ASSERT_FALSE(b->handPointer->isVisible()) << "frame " << i;
    }
}

// Built on BathTest because BathPuzzleTest's SetUp waits until touchLock is 0, which is past the
// moment under test. For the same reason the pipe is played with playTool, not playPipeFirstUse.
TEST_F(BathTest, PuzzleTapsInTheFirstSecondAfterItOpensAreNotAnswered) {
    openBath();
    playUpTo(Step::Pipe);
    bath_view* b = bath();
    EXPECT_EQ(playTool(tool(Step::Pipe)), 1) << "the first touch of the foam";
    ASSERT_EQ(b->pipeFlag, 2);
    waitFor([b] { return b->puzzleLayer->getScale() == 1.f; }, "the board to open");
    EXPECT_EQ(b->touchLock, 1);
    // Read once the board is at full scale, so the same point serves for the tap under the lock
    // and the one after it.
    const Vec2 back1 = centreOf(b->puzzleBackTiles[1]);
    tap(back1.x, back1.y);
    EXPECT_EQ(b->puzzleBackTiles[1]->getOpacity(), 254);
    waitFor([b] { return b->touchLock == 0; }, "the lock");
    tap(back1.x, back1.y);
    EXPECT_EQ(b->puzzleBackTiles[1]->getOpacity(), 253);
}
