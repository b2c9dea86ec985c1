// The bath screen as it is built, its first seconds, and its shared timed functions.
#include "tests/bath/bath_fixture.h"

#include "engine/analytics.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"
#include "shell/ActivitySwitch.h"

using namespace engine;

namespace {

// One row of expectations per puppy. When ownColour is false, colour is ignored and the start
// colour stored in the particle file itself is expected instead.
struct PuppyPictures {
    int puppy;
    const char* combHair;
    const char* trimHair;
    bool ownColour;
    Color3B colour;
};

class BathPuppyTest : public BathTest, public ::testing::WithParamInterface<PuppyPictures> {};

// Counts direct children only, so a particle system nested under another node, such as a tool
// panel, does not show up in the number.
int particleChildren(const Node* n) {
    int count = 0;
    for (const Node* c : n->getChildren())
        if (dynamic_cast<const ParticleSystemQuad*>(c)) ++count;
    return count;
}

}  // namespace

// The file's colour is read from a particle system of the test's own, so puppy 1 is compared with
// the file and not with a copied number. Byte colours are divided by 255 to match the float
// colour, so puppy 2's red of 79 becomes about 0.31. The end colour is checked only for puppies
// with a colour of their own.
TEST_P(BathPuppyTest, EachPuppyHasItsOwnHairAndCutHairColour) {
    const PuppyPictures& p = GetParam();
    const Color4F fileColour = ParticleSystemQuad::create("hairCuttingBrownDark.plist")->getStartColor();
    bath_view* b = openBath(p.puppy);
    EXPECT_EQ(b->combHair->getPictureName(), p.combHair);
    EXPECT_EQ(b->trimHair->getPictureName(), p.trimHair);
    const Color4F want = p.ownColour ? Color4F{p.colour.r / 255.f, p.colour.g / 255.f, p.colour.b / 255.f, 1.f} : fileColour;
    EXPECT_EQ(b->hairParticle->getStartColor(), want);
    if (p.ownColour) {
        EXPECT_EQ(b->hairParticle->getEndColor(), want);
    }
}

INSTANTIATE_TEST_SUITE_P(Puppies, BathPuppyTest,
                         ::testing::Values(PuppyPictures{1, "comb_hair.png", "hair.png", false, {}},
                                           PuppyPictures{2, "comb_hair_2.png", "hair_2.png", true, {79, 81, 90}},
                                           PuppyPictures{3, "comb_hair_3.png", "hair_3.png", true, {255, 255, 255}},
                                           PuppyPictures{4, "comb_hair_4.png", "hair_4.png", true, {204, 175, 142}}),
                         [](const auto& info) { return "puppy" + std::to_string(info.param.puppy); });

TEST_F(BathTest, TheSwitchOpensTheBathForActivityOne) {
    runScene(Scene::create());
    LEVELNO = 1;
    EXPECT_TRUE(OpenLevel());
    step();
    ASSERT_NE(bath(), nullptr);
    EXPECT_STREQ(bath()->typeName(), "bath_view");
}

TEST_F(BathTest, BuildsWithEveryToolParkedAndEveryStepClosed) {
    bath_view* b = openBath();
    EXPECT_EQ(Analytics::screens().back(), (AnalyticsCall{"screen", "BathViewScreen", "BathViewScreen"}));
    ASSERT_NE(PuppyBath_Coin, nullptr);
    EXPECT_EQ(PuppyBath_Coin->getParent(), b);
    EXPECT_EQ(PuppyBath_Coin->getLocalZOrder(), 10);
    EXPECT_EQ(PuppyBath_Coin->levelButton->getPosition(), (Vec2{52, 972}));
    EXPECT_EQ(PuppyBath_Coin->moreGamesButton->getPosition(), (Vec2{152, 972}));
    EXPECT_EQ(PuppyBath_Coin->playButton->getPosition(), (Vec2{252, 972}));
    EXPECT_EQ(PuppyBath_Coin->youtubeButton->getPosition(), (Vec2{352, 972}));
    EXPECT_EQ(PuppyBath_Coin->nextButton->getPosition(), (Vec2{452, -9720}));

    // The lock is on as soon as the screen is built. NoTouchCountsInTheFirstSecondAndAHalf watches
    // it drop to 0.
    EXPECT_EQ(b->touchLock, 1);
    // 50 marks a step that is not open yet. Opening sets the flag to 0, as toy_panel_go does with
    // combTrimmerFlag.
    for (int flag : {b->toysFlag, b->combTrimmerFlag, b->shampooFlag, b->pipeFlag, b->showerFlag, b->soapFlag,
                     b->dryerFlag})
        EXPECT_EQ(flag, 50);
    // The towel's flag is the exception: it starts at 0 instead of 50, so its place beyond the
    // right edge at 768 is checked as well.
    EXPECT_EQ(b->towelFlag, 0);
    EXPECT_GT(b->towelPanel->getPositionX(), 768) << "the towel waits outside the screen";

    struct Parked {
        Node* node;
        Vec2 at;
    };
    // Positions are compared exactly, so a changed layout number fails here even when the node is
    // still out of sight. The progress bar's back is the one parked off the left side.
    for (const Parked& p : {Parked{b->toyPanel, {2196, 604.8f}}, Parked{b->combHand, {2170.8f, 421.0f}},
                            Parked{b->combPanel, {2174, 419}}, Parked{b->trimmerPanel, {2163, 410}},
                            Parked{b->shampooDropBrush, {2190, 457.9f}}, Parked{b->shampooBottle, {2168, 486}},
                            Parked{b->showerPipe, {2178, 377.7f}}, Parked{b->towelPanel, {2162.4f, 450.7f}},
                            Parked{b->soap, {1500, 432}}, Parked{b->dryerPanel, {2191.2f, 423.7f}},
                            Parked{b->progressBack, {-65.2f, 680.6f}}, Parked{b->puzzleBackdrop, {2000, 2000}},
                            Parked{b->offscreenLevelButton, {63000, 940}},
                            Parked{b->offscreenMoreGamesButton, {63120, 940}},
                            Parked{b->offscreenPlayButton, {63240, 940}}})
        EXPECT_EQ(p.node->getPosition(), p.at);
    EXPECT_EQ(b->showerPipe->getAnchorPoint(), (Vec2{0.1f, 0.5f}));
    EXPECT_EQ(b->puzzleLayer->getScale(), 0.f);
    EXPECT_EQ(b->puzzlePopup->getScale(), 0.f);
    EXPECT_EQ(b->progressBar->getPercentage(), 0.f);
    EXPECT_EQ(b->progressBar->getParent(), b->progressBack);
    // The bubbles are numbered 1 to 14, so index 0 is left out.
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(b->shampooBubbles[k]->getOpacity(), 0);
    EXPECT_EQ(b->bodyWater->getOpacity(), 0);
    EXPECT_EQ(b->bodySoap->getOpacity(), 0);
    for (ParticleSystemQuad* p : {b->hairParticle, b->brushParticle, b->showerParticle, b->soapParticle, b->dryerParticle}) {
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(p->getDuration(), -1.f);
    }
    EXPECT_LT(b->soapParticle->getLocalZOrder(), 0) << "the soap's bubbles rise behind it";
    EXPECT_EQ(b->puppySkeleton->getPosition(), (Vec2{384, 117.2f}));
    EXPECT_EQ(b->puppySkeleton->getTimeScale(), 0.2f);
    // An assertion rather than an expectation, because the next two lines dereference the track.
    ASSERT_NE(b->puppySkeleton->getCurrent(1), nullptr);
    EXPECT_EQ(b->puppySkeleton->getCurrent(1)->animation, "Normal_animation");
    EXPECT_TRUE(b->puppySkeleton->getCurrent(1)->loop);
}

TEST_F(BathTest, WritesOneLogLineForEverySlotOfThePuppy) {
    // Cleared before the screen opens, so that only lines written while building it are counted.
    Log::instance().clear();
    bath_view* b = openBath(2);
    std::vector<std::string> lines;
    // rfind with position 0 matches only at the start of the text, which makes it a prefix test.
    // The number of such lines must equal the number of slots, while the full wording is compared
    // for the first slot alone.
    for (const LogLine& l : Log::instance().lines())
        if (l.text.rfind("Char->findSlot(", 0) == 0) lines.push_back(l.text);
    const auto slots = b->puppySkeleton->slotNames();
    ASSERT_EQ(lines.size(), slots.size());
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(lines.front(), "Char->findSlot(\"" + slots.front() + "\")->color.a=0;");
}

// Taps the toy over and over while the panel slides in, then shows that the same press is accepted
// once the lock has dropped.
TEST_F(BathTest, NoTouchCountsInTheFirstSecondAndAHalf) {
    bath_view* b = openBath();
    advance(0.45);
    EXPECT_EQ(plays("panel_come.mp3"), 1) << "the toy panel starts coming at 0.4 s";
    // The loop ends only because pressing and releasing move the director's clock on. The toy's
    // centre is read again on each pass since the panel is still travelling.
    while (director()->getTotalTime() < 1.45) {
        const Vec2 toy = centreOf(b->panelToys[1]);
        down(toy);
        // 1 is the value of a toy in hand. The check leaves open which other value the flag has.
        EXPECT_NE(b->toysFlag, 1) << "at " << director()->getTotalTime();
        up(toy);
    }
    // The panel has come 1500 to the left of its parked place, from 2196 to 696.
    EXPECT_EQ(b->toyPanel->getPosition(), (Vec2{696.0f, 604.8f}));
    EXPECT_TRUE(b->handPointer->isVisible()) << "the hint starts at 1.4 s";
    advance(0.1);
    EXPECT_EQ(b->touchLock, 0);
    down(centreOf(b->panelToys[1]));
    EXPECT_EQ(b->toysFlag, 1);
}

TEST_F(BathTest, TheToyPanelLeavesOnlyAfterTheFifthToyAndOnlyOnce) {
    bath_view* b = openBath();
    // The count is set by hand, so the function is tried at its limit without dragging toys. At 4
    // nothing moves. At 5 the toys are closed with flag 4, the comb opens with flag 0 and the
    // count reads 6, after which another call stays silent.
    b->toysPlaced = 4;
    b->toy_panel_go(0);
    EXPECT_EQ(b->toysFlag, 50);
    EXPECT_TRUE(idle(b->toyPanel));
    b->toysPlaced = 5;
    b->toy_panel_go(0);
    EXPECT_EQ(b->toysPlaced, 6);
    EXPECT_EQ(b->toysFlag, 4);
    EXPECT_EQ(b->combTrimmerFlag, 0);
    EXPECT_EQ(plays("tool_fly_back.mp3"), 1);
    b->toy_panel_go(0);
    EXPECT_EQ(plays("tool_fly_back.mp3"), 1);
}

// Calling the hint again half a second into its loop must put the hand back at its start with one
// action running. Two loops on the same node would fight over its position.
TEST_F(BathTest, ASecondHintCallRestartsTheOneLoop) {
    bath_view* b = openBath();
    b->callhandpointer(0);
    advance(0.5);
    b->callhandpointer(0);
    EXPECT_EQ(b->handPointer->getPosition(), b->handStart);
    EXPECT_EQ(b->handPointer->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(b->handPointer->isVisible());
}

// Both bursts are made before any time passes. The change sound plays for each, but the praise is
// delayed: it is absent after 0.15 s and heard once by 0.25 s.
TEST_F(BathTest, EveryBurstLeavesItsFinishedParticlesAndPraisesOnce) {
    bath_view* b = openBath();
    const int before = particleChildren(b);
    b->setParticlesPos(100, 200);
    b->setParticlesPos(300, 400);
    EXPECT_EQ(particleChildren(b), before + 2);
    EXPECT_EQ(plays("Change_Sound.mp3"), 2);
    advance(0.15);
    EXPECT_EQ(praiseVoices(), 0);
    advance(0.1);
    EXPECT_EQ(praiseVoices(), 1) << "two bursts in one frame praise once";
    advance(2);
    EXPECT_EQ(particleChildren(b), before + 2) << "finished bursts stay on the screen";
}

TEST_F(BathTest, TheScreensOwnTopBarCopiesAnswerOnlyFarOutsideTheWindow) {
    openBath();
    // Two seconds are enough for the opening touch lock to be gone, as the earlier test shows, so
    // the taps are not swallowed by it.
    advance(2);
    AudioLog::clear();
    tap(63000, 940);
    EXPECT_EQ(plays("button_touch.mp3"), 1);
    step();
    EXPECT_EQ(screenName(), "Exit_PopUp_Ad_View");
    // Returns to the bath, so that the second tap reaches the bath's play button and not the
    // popup.
    director()->popScene();
    step();
    tap(63240, 940);
    step();
    EXPECT_EQ(screenName(), "GamePlayScreenScroll");
}
