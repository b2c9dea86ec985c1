// The washroom's road as tables: each tool let go early (lifted or cancelled) falls back to its
// pick state and lets the lock go; the counts each rubbing step takes; and the mended faults:
// the wall tap refused while items are still unplaced, and no shower left looping after the
// washroom is gone.
#include "tests/washroom/washroom_fixture.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/support/banner_squeeze.h"

using namespace engine;

namespace {

struct Release {
    const char* tool;
    int step;        // the player's step at which the tool waits
    int Toilet_View::*flag;
    int pick;
    int held;
    Sprite* Toilet_View::*node;  // where the finger picks it
    bool cancelled;
    Sprite* Toilet_View::*before;  // the tap that brings the tool, when its step starts with one
    friend void PrintTo(const Release& r, std::ostream* os) { *os << r.tool; }
};

class WashroomReleaseTest : public WashroomTest, public ::testing::WithParamInterface<Release> {};

}  // namespace

TEST_P(WashroomReleaseTest, ALetGoToolFallsBackToItsPickAndTheLockLetsGo) {
    const Release r = GetParam();
    Toilet_View* v = openWashroom();
    playUpTo(r.step);
    if (r.before) tapAt(centreOf(v->*r.before));
    ASSERT_TRUE(waitFor([&] { return v->*r.flag == r.pick && v->touchLock == 0 && idle(v->*r.node); }, r.tool));
    const Vec2 at = centreOf(v->*r.node);
    down(at);
    ASSERT_EQ(v->*r.flag, r.held);
    move(at + Vec2{0, 3});
    if (r.cancelled)
        cancel(at);
    else
        up(at);
    EXPECT_EQ(v->*r.flag, r.pick);
    advance(0.7);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_TRUE(playWashroom(*this)) << "the washroom can still be finished";
}

INSTANTIATE_TEST_SUITE_P(
    Tools, WashroomReleaseTest,
    ::testing::Values(Release{"mop", 3, &Toilet_View::touchState, 9, 10, &Toilet_View::mop, false, &Toilet_View::tapOnOff},
                      Release{"soap", 5, &Toilet_View::touchState, 17, 18, &Toilet_View::soap, true, nullptr},
                      Release{"tissue", 7, &Toilet_View::tissueState, 1, 2, &Toilet_View::tissueThumb, false, nullptr},
                      Release{"bottle", 8, &Toilet_View::bottleState, 1, 2, &Toilet_View::bottleThumb, true, &Toilet_View::bathtub},
                      Release{"tub soap", 9, &Toilet_View::touchState, 24, 25, &Toilet_View::soapThumb, false, nullptr},
                      Release{"sponge", 11, &Toilet_View::touchState, 32, 33, &Toilet_View::spongeThumb, true, nullptr}),
    [](const ::testing::TestParamInfo<Release>& info) {
        std::string name = info.param.tool;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(WashroomTest, EachPuddleTakesTwoHundredFortyMovesAndTheBarStopsShortOfFull) {
    Toilet_View* v = openWashroom();
    playUpTo(3);
    tapAt(centreOf(v->tapOnOff));
    ASSERT_TRUE(waitFor([v] { return v->touchState == 9 && v->touchLock == 0 && idle(v->mop); }, "the mop"));
    down(centreOf(v->mop));
    AudioLog::clear();
    // Over the first puddle the mop covers the second too: both take their strokes together.
    const int moves = rubUntil(centreOf(v->puddles[1]), [v] { return v->touchState != 10; });
    EXPECT_EQ(moves, 240);
    EXPECT_NEAR(v->progressBar->getPercentage(), 98.4f, 0.01f);
    int mopSounds = 0;
    for (const AudioCall& c : AudioLog::entries()) mopSounds += c.operation == "play" && c.file == "mop.mp3";
    EXPECT_EQ(mopSounds, 5) << "one a frame for 4 s, but never again inside its 0.79 s";
    EXPECT_EQ(v->touchState, 11);
}

TEST_F(WashroomTest, TheSpongeTakesTwoHundredThirtyTwoMoves) {
    Toilet_View* v = openWashroom();
    playUpTo(11);
    ASSERT_TRUE(waitFor([v] { return v->touchState == 32 && v->touchLock == 0 && idle(v->spongeThumb); }, "sponge"));
    down(centreOf(v->spongeThumb));
    const int moves = rubUntil(fingerFor(v->hairShampoo, {0, 100}), [v] { return v->touchState != 33; });
    EXPECT_EQ(moves, 232);
    EXPECT_EQ(v->hairShampoo->getOpacity(), 0);
    EXPECT_EQ(v->progressBar->getPercentage(), 100.f);
}

TEST_F(WashroomTest, ASplashCountsOnceAfterEightyTwoOverlappingMoves) {
    Toilet_View* v = openWashroom();
    playUpTo(7);
    ASSERT_TRUE(waitFor([v] { return v->tissueState == 1 && v->touchLock == 0; }, "the tissue"));
    down(centreOf(v->tissueThumb));
    Sprite* drop = v->waterDrops[13];
    int moves = 0;
    while (drop->getTag() == -1 && moves < 200) {
        move(fingerFor(drop, {0, 50}) + Vec2{moves % 2 ? 1.f : -1.f, 0});
        ++moves;
    }
    EXPECT_EQ(moves, 82);
    EXPECT_EQ(drop->getTag(), 1);
    EXPECT_EQ(drop->getNumberOfRunningActions(), 0) << "a wiped splash stops bobbing";
    const int done = v->doneCount;
    rubTimes(fingerFor(drop, {0, 50}), 5);
    EXPECT_EQ(v->doneCount, done) << "counted once";
}

// Right after an item with fewer than six placed the state reads 7 for 0.4 s while the lock
// lets go at 0.3 s: the wall tap must wait for all six.
TEST_F(WashroomTest, TheWallTapWaitsForAllSixItems) {
    Toilet_View* v = openWashroom();
    playUpTo(2);
    down(centreOf(v->itemThumbs[1]));
    move(centreOf(v->itemShadows[1]));
    up(centreOf(v->itemShadows[1]));
    ASSERT_TRUE(waitFor([v] { return v->touchLock == 0; }, "the lock"));
    ASSERT_EQ(v->touchState, 7);
    tapAt(centreOf(v->tapOnOff));
    EXPECT_EQ(v->toolStep, 1);
    EXPECT_GT(v->tapDrips[1]->getNumberOfRunningActions(), 0) << "the tap still drips";
    advance(0.2);
    EXPECT_EQ(v->touchState, 5);
    EXPECT_TRUE(playWashroom(*this));
}

TEST_F(WashroomTest, AShowerRunningWhenTheWashroomGoesStopsWithIt) {
    Toilet_View* v = openWashroom();
    playUpTo(10);
    ASSERT_TRUE(waitFor([v] { return v->touchState == 26 && v->touchLock == 0; }, "the shower"));
    tapAt(centreOf(v->showerHandle));
    ASSERT_TRUE(anyEffectLooping());
    director()->replaceScene(Scene::create());
    step(2);
    EXPECT_EQ(screenLayer(), nullptr);
    EXPECT_FALSE(anyEffectLooping());
}

namespace {

class WashroomSqueezeTest : public WashroomTest, public ::testing::WithParamInterface<const char*> {};

}  // namespace

// Under the banner squeeze the layer is shorter than the window: the soap must still count on
// the bubble that lies under it, exactly as many strokes as without the squeeze.
TEST_P(WashroomSqueezeTest, TheSoapCountsOnTheBubbleUnderItWithOrWithoutTheBanner) {
    if (GetParam()) {
        ASSERT_TRUE(testsupport::squeezeBanner(GetParam()));
    }
    Toilet_View* v = openWashroom();
    playUpTo(5);
    ASSERT_TRUE(waitFor([v] { return v->touchState == 17 && v->touchLock == 0; }, "the soap"));
    if (GetParam()) {
        ASSERT_LT(v->getScaleY(), 1.f);
    }
    down(centreOf(v->soap));
    Sprite* hand = v->handBubbles[1][3];
    EXPECT_EQ(rubUntil(fingerFor(hand, {0, 100}), [hand] { return hand->getOpacity() == 255; }), 235);
    up(centreOf(v->soap));
    playUpTo(9);
    ASSERT_TRUE(waitFor([v] { return v->touchState == 24 && v->touchLock == 0 && idle(v->soapThumb); }, "tub"));
    down(centreOf(v->soapThumb));
    Sprite* tub = v->tubBubbles[3];
    EXPECT_EQ(rubUntil(fingerFor(tub, {0, 100}), [tub] { return tub->getOpacity() == 255; }), 235);
}

INSTANTIATE_TEST_SUITE_P(Banner, WashroomSqueezeTest, ::testing::Values(nullptr, "96"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param ? "squeezed" : "unsqueezed");
                         });
