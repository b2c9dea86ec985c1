// The puppy's moods, the bursts of a finished step, the hint gestures and the activity's end.
#include "tests/kitchen/kitchen_fixture.h"

#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <algorithm>

using namespace engine;

namespace {

// One row: the mood passed to DogAnimation, the animation expected on track 0, and the alpha
// expected in each of four face slots. The animation also becomes the case's name in gtest, so it
// has to be unique and made of letters, digits or underscores.
struct MoodCase {
    int mood;
    const char* animation;
    float normal, happy, sad, eyeblink;
};

class KitchenMoodTest : public KitchenTest, public ::testing::WithParamInterface<MoodCase> {};

}  // namespace

TEST_P(KitchenMoodTest, EachMoodSetsItsAnimationAndFaceSlots) {
    const MoodCase m = GetParam();
    Eating_View* k = openKitchen();
    // Cleared after the opening, so that the count at the end sees just the sounds DogAnimation
    // makes.
    AudioLog::clear();
    k->DogAnimation(m.mood);
    EXPECT_EQ(k->puppy->getCurrent(0)->animation, m.animation);
    EXPECT_TRUE(k->puppy->getCurrent(0)->loop);
    EXPECT_EQ(k->puppy->findSlot("Normal")->color.a, m.normal);
    EXPECT_EQ(k->puppy->findSlot("Happy")->color.a, m.happy);
    EXPECT_EQ(k->puppy->findSlot("Sad")->color.a, m.sad);
    EXPECT_EQ(k->puppy->findSlot("Eyeblink")->color.a, m.eyeblink);
    EXPECT_EQ(plays("Sad.mp3"), m.mood == 3 ? 1 : 0);
}

// Mood 3 expects the Sad slot alone at 1, and mood 4 expects Happy and Eyeblink without Normal.
// Mood 2 expects all four slots at 1.
INSTANTIATE_TEST_SUITE_P(Moods, KitchenMoodTest,
                         ::testing::Values(MoodCase{1, "animation", 1, 0, 0, 1}, MoodCase{2, "eating", 1, 1, 1, 1},
                                           MoodCase{3, "sad", 0, 0, 1, 0}, MoodCase{4, "smilly", 0, 1, 0, 1}),
                         [](const ::testing::TestParamInfo<MoodCase>& info) { return info.param.animation; });

TEST_F(KitchenTest, AMoodOutsideTheTableChangesNothing) {
    Eating_View* k = openKitchen();
    // Starting from mood 2 makes a silent fallback visible: a value outside 1 to 4 that chose the
    // idle "animation" would change the name compared below. 0 and 5 sit right at the table's two
    // edges.
    k->DogAnimation(2);
    for (int mood : {0, 5, -1}) {
        k->DogAnimation(mood);
        EXPECT_EQ(k->puppy->getCurrent(0)->animation, "eating") << mood;
    }
}

TEST_F(KitchenTest, ABurstWithNoDelayActsOnTheNextUpdate) {
    Eating_View* k = openKitchen();
    advance(0.5);
    // One number is drawn from 1 to 10 and serves twice: a 7 picks both magical_sound_7 and
    // appreciation_sound_7.
    Random::script(1, 10, {7});
    AudioLog::clear();
    k->ToolCompleteParticle({316, 500}, 1, 0, "ToolEndParticle_3.plist");
    ParticleSystemQuad* burst = k->toolParticle;
    ASSERT_NE(burst, nullptr);
    // Even a delay of 0 does not start the system inside the call. It is built dark and starts
    // with the next frame, hence the step below.
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getGlobalZOrder(), 2);
    EXPECT_EQ(burst->getParent(), k);
    EXPECT_EQ(k->praiseNumber, 7);
    step();
    EXPECT_TRUE(burst->isActive());
    EXPECT_EQ(plays("tool_complete.mp3"), 1);
    EXPECT_EQ(plays("magical_sound_7.mp3"), 1);
    EXPECT_EQ(plays("appreciation_sound_7.mp3"), 1);
}

// The first burst is due at 1.0 s and the second, asked for at 0.5 s, at 1.5 s. What happens at
// each due time uses toolParticle and praiseNumber as they are then, not as they were at the call,
// so the second call's values serve both.
TEST_F(KitchenTest, TwoBurstsWithinOneDelayBothActOnTheSecond) {
    Eating_View* k = openKitchen();
    advance(0.5);
    Random::script(1, 10, {2, 9});
    AudioLog::clear();
    k->ToolCompleteParticle({100, 100}, 1, 1, "ToolEndParticle_3.plist");
    // Kept here because the next call overwrites toolParticle. The pointer stays usable, since the
    // first system remains a child of the layer.
    ParticleSystemQuad* first = k->toolParticle;
    advance(0.5);
    k->ToolCompleteParticle({200, 200}, 1, 1, "ToolEndParticle_3.plist");
    ParticleSystemQuad* second = k->toolParticle;
    // Now 1.05 s after the first call: the first delay has run out, the second has not.
    advance(0.55);
    EXPECT_FALSE(first->isActive()) << "the first system stays dark";
    EXPECT_TRUE(second->isActive());
    EXPECT_EQ(plays("tool_complete.mp3"), 1);
    EXPECT_EQ(plays("magical_sound_9.mp3"), 1) << "the first burst's praise reads the second number";
    EXPECT_EQ(plays("magical_sound_2.mp3"), 0);
    // At 1.55 s the second delay has run out too, so each count goes from 1 to 2, with the number
    // 9 both times.
    advance(0.5);
    EXPECT_EQ(plays("tool_complete.mp3"), 2);
    EXPECT_EQ(plays("magical_sound_9.mp3"), 2);
    EXPECT_EQ(plays("appreciation_sound_9.mp3"), 2);
    EXPECT_EQ(first->getParent(), k) << "systems stay in the layer";
}

namespace {

// For a tap, `to` is unused and `scale` is the upper end of the pulse; for a drag, the scale stays
// fixed. Variant 1 ignores `from` as well, because its place is worked out from the asked dish's
// button.
struct HintCase {
    int variant;
    bool tap;
    Vec2 from, to;
    float scale;
};

class KitchenHintTest : public KitchenTest, public ::testing::WithParamInterface<HintCase> {};

}  // namespace

TEST_P(KitchenHintTest, EachVariantShowsItsGesture) {
    const HintCase h = GetParam();
    // Dish 4 is the one asked, which is why variant 1 is expected at dishButtons[4].
    scriptDraws({4});
    Eating_View* k = openKitchen();
    advance(0.5);
    // Gestures add up instead of replacing each other, so a hint that is already running has to go
    // first or it would disturb the positions measured below.
    k->HideOneWayHand();
    k->OneWayHand(h.variant);
    const Vec2 from = h.variant == 1 ? k->dishButtons[4]->getPosition() + Vec2{30, -10} : h.from;
    EXPECT_EQ(k->handPointer->getPosition(), from);
    step();
    EXPECT_EQ(k->handPointer->getOpacity(), 255);
    if (h.tap) {
        // Both start outside the expected scales, so the first sample replaces them.
        float low = 10, high = -10;
        advance(0.6);
        // 40 frames last about 0.67 s, a little more than one 0.6 s pulse, so both extremes are
        // met: 0.6 and 0.7 for variant 1, 0.9 and 1 for variant 3.
        for (int f = 0; f < 40; ++f) {
            step();
            low = std::min(low, k->handPointer->getScale());
            high = std::max(high, k->handPointer->getScale());
        }
        EXPECT_NEAR(low, h.scale - 0.1f, 1e-4) << "the 0.6 s pulse";
        EXPECT_NEAR(high, h.scale, 1e-4);
        EXPECT_EQ(k->handPointer->getPosition(), from);
    } else {
        EXPECT_EQ(k->handPointer->getScale(), h.scale);
        // One frame has already run, so this ends exactly 1 s into the stroke, when the hand is at
        // its far end.
        advance(1.0 - 1.0 / 60);
        EXPECT_NEAR(k->handPointer->getPositionX(), h.to.x, 0.01);
        EXPECT_NEAR(k->handPointer->getPositionY(), h.to.y, 0.01);
        advance(0.5);
        EXPECT_LT(k->handPointer->getPosition().distance(from), 0.01) << "back at its start for the next stroke";
        // Had the repeat run out, the hand would be parked at 10000, 10000, where hiding puts it.
        advance(20);
        EXPECT_NE(k->handPointer->getPosition(), (Vec2{10000, 10000})) << "a count of -1 never ends";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, KitchenHintTest,
    ::testing::Values(HintCase{1, true, {}, {}, 0.7f}, HintCase{2, false, {412, 239}, {345, 459}, 1},
                      HintCase{3, true, {610, 308}, {}, 1}, HintCase{4, false, {657, 151}, {613, 343}, 1},
                      HintCase{5, false, {620, 355}, {331, 301}, 1}, HintCase{6, false, {651, 263}, {327, 302}, 1},
                      HintCase{7, false, {602, 245}, {339, 303}, 1}, HintCase{8, false, {614, 160}, {240, 235}, 1},
                      HintCase{9, false, {243, 263}, {317, 483}, 1}, HintCase{10, false, {644, 201}, {305, 222}, 1},
                      HintCase{11, false, {358, 269}, {673, 161}, 1}, HintCase{12, false, {567, 160}, {350, 289}, 1},
                      HintCase{13, false, {353, 293}, {319, 499}, 1}, HintCase{14, false, {641, 188}, {232, 240}, 1},
                      HintCase{15, false, {265, 222}, {341, 487}, 1}, HintCase{16, false, {337, 291}, {305, 492}, 1}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return "variant" + std::to_string(info.param.variant); });

TEST_F(KitchenTest, HintsOutsideTheTableDoNothingAndGesturesStack) {
    Eating_View* k = openKitchen();
    advance(0.5);
    k->HideOneWayHand();
    // 0 and 17 are the neighbours of the valid range 1 to 16.
    for (int variant : {0, 17, -1}) {
        k->OneWayHand(variant);
        EXPECT_EQ(k->handPointer->getNumberOfRunningActions(), 0u) << variant;
    }
    k->currentDish = 0;
    k->OneWayHand(1);
    EXPECT_EQ(k->handPointer->getNumberOfRunningActions(), 0u) << "no dish asked: no button to tap";
    // Two drags run side by side on the one hand, which is why a hint has to be hidden before the
    // next is shown.
    k->OneWayHand(2);
    k->OneWayHand(8);
    EXPECT_EQ(k->handPointer->getNumberOfRunningActions(), 2u) << "a second gesture adds to the first";
    // A tap's sound call also hides the hint: it stops both gestures, parks the hand off the
    // screen and makes it transparent.
    k->Tap_Sound();
    EXPECT_EQ(k->handPointer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(k->handPointer->getPosition(), (Vec2{10000, 10000}));
    EXPECT_EQ(k->handPointer->getOpacity(), 0);
}

TEST_F(KitchenTest, TheActivitysEndRevealsNextWithItsSparkle) {
    Eating_View* k = openKitchen();
    advance(0.5);
    AudioLog::clear();
    // The puppy is made sad first, so that the idle animation found below must come from
    // ViewCompleteParticle.
    k->DogAnimation(3);
    k->ViewCompleteParticle(0);
    ASSERT_NE(k->completeParticle, nullptr);
    EXPECT_EQ(k->completeParticle->getLocalZOrder(), 101);
    EXPECT_EQ(k->completeParticle->getPosition(), (Vec2{441, 1002}));
    EXPECT_EQ(k->completeParticle->getDuration(), 2);
    EXPECT_EQ(plays("cheer.mp3"), 1);
    EXPECT_EQ(plays("Claping.mp3"), 1);
    EXPECT_EQ(k->puppy->getCurrent(0)->animation, "animation");
    advance(1);
    EXPECT_EQ(coinpanel_Eating_view->nextButton->getPosition(), (Vec2{452, 972}));
    // An elapsed time near 0 shows a restart. Without the second one, the sparkle would read about
    // 1 s at the last check.
    ParticleSystemQuad* sparkle = coinpanel_Eating_view->nextParticle;
    const double restarted = sparkle->getElapsed();
    EXPECT_LT(restarted, 0.05);
    advance(1);
    EXPECT_LT(sparkle->getElapsed(), 0.05) << "restarted again a second later";
}
