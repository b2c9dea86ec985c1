// The washroom's build and its step driver, as tables: the puppy's files, the slot log, what
// nothing may do before the first step, the tray sound of ToolBack, the splashes' 16 runs and the
// progress panel's guard.
#include "tests/washroom/washroom_fixture.h"

#include "activities/common/opacity_state.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

// Counts plays since the log was last cleared. Preloads of the same file and calls on other
// players are left out, so a test must clear the log where its own count begins.
int effectPlays(const std::string& file) {
    int n = 0;
    for (const AudioCall& c : AudioLog::entries())
        n += c.player == AudioPlayer::Effects && c.operation == "play" && c.file == file;
    return n;
}

bool preloaded(const std::string& file) {
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Effects && c.operation == "preload" && c.file == file) return true;
    return false;
}

// One row pairs the puppy number given to openWashroom with the skeleton file and first hand
// picture it must lead to.
struct Puppy {
    int which;
    const char* skeleton;
    const char* hand1;
};

class WashroomPuppyTest : public WashroomTest, public ::testing::WithParamInterface<Puppy> {};

}  // namespace

TEST_P(WashroomPuppyTest, TheThreeVisibleSkeletonsAndTheHandsFollowThePuppy) {
    const Puppy p = GetParam();
    Toilet_View* v = openWashroom(p.which);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(WhichCharacter, p.which);
    for (const SkeletonAnimation* s : {v->toiletPuppy, v->finalPuppy, v->tubPuppy})
        EXPECT_EQ(s->getFile(), p.skeleton);
    EXPECT_EQ(v->walkingPuppy->getFile(), "petCareSpine_Varn.json") << "the walking puppy is the same for all";
    EXPECT_EQ(v->hands[1]->getPictureName(), p.hand1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPuppy, WashroomPuppyTest,
    ::testing::Values(Puppy{1, "petCareSpine_Varn.json", "1_hand_1_toiletViewVarn.png"},
                      Puppy{2, "pet_care_spine_2.json", "2_hand_1_toiletViewVarn.png"},
                      Puppy{3, "pet_care_spine_3.json", "3_hand_1_toiletViewVarn.png"},
                      Puppy{4, "pet_care_spine_4.json", "4_hand_1_toiletViewVarn.png"},
                      Puppy{5, "pet_care_spine_5.json", "5_hand_1_toiletViewVarn.png"}),
    [](const ::testing::TestParamInfo<Puppy>& info) { return "puppy" + std::to_string(info.param.which); });

TEST_F(WashroomTest, TheBuildLogsTheSlotsHidesTheWalkerAndPreloadsTheEffects) {
    // Cleared before the build, because the counts below are exact: a line left by an earlier
    // washroom would turn an expected 1 into 2.
    Log::instance().clear();
    Toilet_View* v = openWashroom(2);
    const std::vector<std::string> slots = v->walkingPuppy->slotNames();
    // With no slots the loop below would pass without having checked anything.
    ASSERT_FALSE(slots.empty());
    for (const std::string& slot : slots) {
        EXPECT_EQ(Log::instance().count("Toilet_View", "slipCharacter->findSlot(\"" + slot + "\")->color.a=0;"), 1u);
        EXPECT_EQ(v->walkingPuppy->findSlot(slot)->color.a, 0.f) << slot;
        EXPECT_EQ(Log::instance().count("Toilet_View", "toiletCharacter->findSlot(\"" + slot + "\")->color.a=0;"), 1u);
        EXPECT_NE(v->toiletPuppy->findSlot(slot)->color.a, 0.f) << "the toilet puppy's slots are only logged";
    }
    for (const char* animation : {"animation", "Walk", "sad", "smilly"})
        EXPECT_EQ(Log::instance().count("Toilet_View", std::string("animation name ") + animation), 2u) << animation;
    for (const char* effect : {"2_shower.mp3", "snd_Soap_Rub.mp3", "tap_water_sound.mp3", "TV_water_throw.mp3",
                               "ToiletFlush.mp3", "drop.mp3"})
        EXPECT_TRUE(preloaded(effect)) << effect;
    for (Layer* layer : {v->standLayer, v->toiletLayer, v->basinLayer, v->bathLayer}) {
        EXPECT_EQ(layer->getScale(), 0.f);
        EXPECT_EQ(layer->getPosition(), ParkSpot);
    }
}

TEST_F(WashroomTest, NothingAnswersATouchBeforeTheFirstStepIsArmed) {
    Toilet_View* v = openWashroom();
    // 0.9 s falls just short of the 1 s arming and the 0.2 s further down goes past it. The same
    // tap on the same node is then answered, which shows that the first was refused for its time
    // and not for its aim.
    advance(0.9);
    tapAt(centreOf(v->smallStand));
    EXPECT_EQ(v->touchState, 0);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(v->toolStep, 1);
    advance(0.2);
    EXPECT_EQ(v->touchState, 1) << "armed 1 s after the stand fell";
    tapAt(centreOf(v->smallStand));
    EXPECT_EQ(v->touchState, 2);
}

TEST_F(WashroomTest, TheSplashesStartOnceASecondSixteenTimesWhateverThePlayerDoes) {
    Toilet_View* v = openWashroom();
    for (int second = 1; second <= 20; ++second) {
        advance(1);
        tapAt({384, 512});
        // The counter follows the seconds and then stays put: 10 at 10 s, 16 at 16 s and still 16
        // at 20 s, with a tap in each second to show that touches do not disturb it.
        EXPECT_EQ(v->dropCounter, std::min(second, 16)) << "at " << second << " s";
    }
    // Exactly one action each: none would mean a splash never started, two that it was started
    // twice.
    for (int k = 1; k <= Toilet_View::kWaterDrops; ++k)
        EXPECT_EQ(v->waterDrops[k]->getNumberOfRunningActions(), 1) << "drop " << k;
}

TEST_F(WashroomTest, ToolBackPlaysTheTraySoundExceptWhenItClosesTheToiletOrTheBasin) {
    Toilet_View* v = openWashroom();
    advance(1.2);
    // Sets toolStep by hand and calls ToolBack directly, so each step is tried without playing up
    // to it. The checks at 0.35 s and 0.45 s stand on either side of the sound's 0.4 s delay.
    for (int step : {2, 4, 6, 8, 10, 12, 13, 14, 20, 21, 30}) {
        AudioLog::clear();
        v->toolStep = step;
        v->ToolBack(0);
        advance(0.35);
        EXPECT_EQ(effectPlays("plate_Come.mp3"), 0) << "step " << step << " before 0.4 s";
        advance(0.1);
        // The condition groups as (step == 6 || step == 8) ? 0 : 1, so those two steps must stay
        // silent and the other nine must sound once.
        EXPECT_EQ(effectPlays("plate_Come.mp3"), step == 6 || step == 8 ? 0 : 1) << "step " << step;
        // Drops whatever this step still has scheduled, so that it cannot play into the next
        // step's count.
        v->unscheduleAllCallbacks();
    }
}

TEST_F(WashroomTest, StepTwentyEndsInTwoToolBacksOneAndAHalfSecondsApart) {
    Toilet_View* v = openWashroom();
    advance(1.2);
    v->toolStep = 20;
    // The basin is opened by hand because the build leaves its scale at 0, and the last check
    // would then hold without anything having closed it.
    v->basinLayer->setPosition(0, 0);
    v->basinLayer->setScale(1);
    v->ToolBack(0);
    EXPECT_EQ(v->toolStep, 8);
    // The basin is looked at 1.35 s and 1.95 s after the call, on either side of the second run at
    // 1.5 s. The later look leaves 0.45 s for the closing.
    advance(1.35);
    EXPECT_EQ(v->basinLayer->getScale(), 1.f);
    advance(0.1);
    advance(0.5);
    EXPECT_EQ(v->basinLayer->getScale(), 0.f) << "the second run closes the basin as step 8";
}

TEST_F(WashroomTest, TheProgressPanelComesAndGoesOnceWhateverTheCalls) {
    Toilet_View* v = openWashroom();
    v->ProgressPanel_Go(0);
    EXPECT_EQ(v->progressBack->getNumberOfRunningActions(), 0) << "out already";
    v->ProgressPanel_Come(0);
    // Called again while the panel is still on its way in. It travels 215 units, from x -162 to
    // 53, and a repeated call must not change where it lands.
    v->ProgressPanel_Come(0);
    advance(0.4);
    EXPECT_EQ(v->progressBack->getPosition(), (Vec2{53, 626}));
    // Given a value other than 0 so that the reset on the way out can be seen.
    v->progressBar->setPercentage(40);
    v->ProgressPanel_Go(0);
    v->ProgressPanel_Go(0);
    advance(1.1);
    EXPECT_EQ(v->progressBack->getPosition(), (Vec2{-162, 626}));
    EXPECT_EQ(v->progressBar->getPercentage(), 0.f);
}
