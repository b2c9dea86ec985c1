// The dentist as it stands when built: the waiting view, the top bar in its column, the close-up
// present but out of sight, and the first half second in which no tap is taken.
#include "tests/dentist/dentist_fixture.h"

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"
#include "shell/ActivitySwitch.h"

using namespace engine;

// Builds the dentist afresh for each test and compares its nodes with fixed positions, pictures
// and flags, mostly before any touch has been made. Time moves only when a test advances the
// virtual clock, so a check straight after opening sees the state as built and a later one sees
// what the first half second has changed. The tap tests then show that the touch lock and the
// puppy's box together decide whether step goes from 0 to 1. The last test goes through the
// activity switch instead and looks only at the type of layer it gets.
TEST_F(DentistTest, OpensOnTheWaitingViewWithItsTopBarInTheLeftColumn) {
    Dentist_dorvel* d = openDentist(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Analytics::screens().back().screenName, "DentistViewScreen");
    EXPECT_EQ(d->touchLock, 1);
    EXPECT_EQ(d->step, 0);
    EXPECT_EQ(d->puppyNumber, 2);
    EXPECT_EQ(d->zoomEyeRest, (Vec2{387, 685}));
    ASSERT_NE(coin_Dentist, nullptr);
    EXPECT_EQ(coin_Dentist->getParent(), d);
    EXPECT_EQ(coin_Dentist->levelButton->getPosition(), (Vec2{52, 972}));
    EXPECT_EQ(coin_Dentist->moreGamesButton->getPosition(), (Vec2{52, 882}));
    EXPECT_EQ(coin_Dentist->playButton->getPosition(), (Vec2{52, 792}));
    EXPECT_EQ(coin_Dentist->youtubeButton->getPosition(), (Vec2{52, 702}));
    // Far below the screen, so Next cannot be touched until something moves it up.
    EXPECT_EQ(coin_Dentist->nextButton->getPosition(), (Vec2{152, -9720}));
    EXPECT_EQ(d->normalPuppy->getFile(), "yoq_kitty_2.json");
    EXPECT_EQ(d->zoomPuppy->getFile(), "quilmar_kitty_02.json");
    EXPECT_EQ(d->normalPuppy->getCurrent(1)->animation, "normal");
    EXPECT_TRUE(d->normalPuppy->getCurrent(1)->loop);
    EXPECT_EQ(d->zoomPuppy->getCurrent(1)->animation, "sad");
    EXPECT_FALSE(d->zoomPuppy->getCurrent(1)->loop);
    EXPECT_EQ(d->openMouth->getPictureName(), "Open_mouth_kitty_2_Zub.png");
    EXPECT_EQ(d->normalEyeBall->getPictureName(), "iball_kitty_2_Zub.png");
}

TEST_F(DentistTest, NothingOfTheCloseUpShowsBeforeThePuppyIsTapped) {
    Dentist_dorvel* d = openDentist();
    EXPECT_FALSE(d->zoomLayer->isVisible());
    // The mouth is kept out of sight by a scale of 0, so its visible flag alone would not tell
    // whether it shows.
    EXPECT_EQ(d->mouthLayer->getScale(), 0.f);
    for (Node* tray : {static_cast<Node*>(d->trayLayerA), static_cast<Node*>(d->trayLayerB), static_cast<Node*>(d->trayLayerC)})
        EXPECT_EQ(tray->getPosition(), (Vec2{1200, 0}));
    // The pipe is parked at another height too: y 241 here against 271 at its rest point, while
    // the sucker keeps 311 and only changes x.
    EXPECT_EQ(d->waterPipe->getPosition(), (Vec2{-500, 241}));
    EXPECT_EQ(d->waterSucker->getPosition(), (Vec2{1300, 311}));
    EXPECT_EQ(d->wasteTray->getPosition(), (Vec2{-300, 166}));
    // The back and frame wait 500 above their working height of 964. The timer already stands
    // there and is unseen only because it is at 0 percent.
    EXPECT_EQ(d->progressBack->getPositionY(), 1464.f);
    EXPECT_EQ(d->progressFrame->getPositionY(), 1464.f);
    EXPECT_EQ(d->progressTimer->getPosition(), (Vec2{392, 964}));
    EXPECT_EQ(d->progressTimer->getPercentage(), 0.f);
    std::vector<Node*> hidden = {d->tweezersOpen, d->tweezersClosed, d->freshenerTool, d->tongueCleanerTool,
                                 d->drillTool, d->scalerTool, d->toothbrushTool, d->hammerTool, d->rollerTool,
                                 d->toolTip, d->indicationArrow, d->headAnim, d->headInjury, d->sceneHintHand,
                                 d->normalEyeWhite, d->zoomEyeWhite};
    // These arrays are used from index 1 up to the count, so a loop starting at 0 would read an
    // entry that stands for no target.
    for (int i = 1; i <= 4; ++i) hidden.insert(hidden.end(), {d->foodBits[i], d->foodHitBoxes[i], d->foodArrows[i]});
    for (int i = 1; i <= 6; ++i) hidden.push_back(d->cavityArrows[i]);
    for (int i = 1; i <= 3; ++i) hidden.insert(hidden.end(), {d->toothShadows[i], d->newTeeth[i], d->badToothMarks[i]});
    for (Node* n : hidden) EXPECT_FALSE(n->isVisible()) << n->typeName() << " at " << n->getPositionX();
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(d->bubbles[i]->getOpacity(), 0) << "bubble " << i;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(d->shinyTeeth[i]->getOpacity(), 0) << "shine " << i;
    // The bits are hidden twice, by flag and by scale, so showing one takes both a visible flag
    // and a scale above 0.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(d->foodBits[i]->getScale(), 0.f) << "bit " << i;
    for (ParticleSystemQuad* p : {d->drillParticle, d->scalerYellowParticle, d->scalerGreenParticle, d->toothBreakParticle,
                                  d->starTeethParticle, d->toolEndBurstA, d->toolEndBurstB})
        EXPECT_FALSE(p->isActive()) << p->getFile();
    for (ParticleSystemQuad* p : {d->freshenerSpray, d->pipeWater, d->rollerParticle}) EXPECT_FALSE(p->isVisible()) << p->getFile();
}

TEST_F(DentistTest, ArrowsStandAboveTheirTargetsAndAboveEverythingElse) {
    Dentist_dorvel* d = openDentist();
    // The expected place is worked out from the target, so a bit or cavity may be moved in the
    // layout as long as its arrow moves with it.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(d->foodArrows[i]->getPosition(), (d->foodBits[i]->getPosition() + Vec2{0, 45}));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(d->cavityArrows[i]->getPosition(), (d->cavities[i]->getPosition() + Vec2{0, 25}));
    EXPECT_EQ(d->indicationArrow->getLocalZOrder(), 200);
    EXPECT_EQ(d->sceneHintHand->getLocalZOrder(), 100);
    EXPECT_EQ(d->getChildren().back(), d->cavityArrows[6]) << "the arrows come last in the drawing order";
}

TEST_F(DentistTest, TheTapHintAndTheDogSoundComeAfterAThirdOfASecond) {
    Dentist_dorvel* d = openDentist();
    AudioLog::clear();
    // The two readings, at 0.25 s and 0.35 s, bracket the start at a third of a second.
    advance(0.25);
    EXPECT_FALSE(d->sceneHintHand->isVisible());
    EXPECT_EQ(plays("Dog_Animation_Sound_5.mp3"), 0);
    advance(0.1);
    EXPECT_TRUE(d->sceneHintHand->isVisible());
    EXPECT_EQ(d->sceneHintHand->getPosition(), (Vec2{377, 338}));
    EXPECT_EQ(plays("Dog_Animation_Sound_5.mp3"), 1);
}

TEST_F(DentistTest, ATapInTheFirstHalfSecondOrBesideThePuppyIsRefused) {
    Dentist_dorvel* d = openDentist();
    const Rect box = d->normalPuppy->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 193, 0.01);
    EXPECT_NEAR(box.getMaxY(), 679, 0.01);
    // Without this the refused tap below could simply have missed, and would say nothing about the
    // lock.
    ASSERT_TRUE(box.containsPoint({377, 338})) << "the tap hint points into the puppy";
    tap(377, 338);
    EXPECT_EQ(d->step, 0) << "still locked";
    advance(0.5);
    EXPECT_EQ(d->touchLock, 0);
    // This point is left of the box (100 against 193) and above it (800 against 679). A miss must
    // also leave the lock at 0, or the good tap that follows would be refused.
    tap(100, 800);
    tap(650, 400);
    EXPECT_EQ(d->step, 0);
    EXPECT_EQ(d->touchLock, 0);
    tap(377, 338);
    EXPECT_EQ(d->step, 1);
    EXPECT_EQ(d->touchLock, 1);
    EXPECT_TRUE(d->zoomLayer->isVisible());
    EXPECT_FALSE(d->normalPuppy->isVisible());
}

TEST_F(DentistTest, TheSwitchOpensTheDentistForActivityFive) {
    LEVELNO = 5;
    // The scene is built but not run, so the cast checks the switch's choice alone; it gives null
    // for any other kind of layer.
    Scene* s = createActivityScene(5);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(dynamic_cast<Dentist_dorvel*>(screenLayerOf(s)), nullptr);
}
