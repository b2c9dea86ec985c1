// Progress bars: a 32-bit percentage clamped to 0..100, the part of the sprite shown, and progress-to.
#include "engine/action_composite.h"
#include "engine/progress_timer.h"
#include "tests/engine/easings.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

// Fixture for bars that are not yet in a scene. The tests that run actions add the timer to a
// scene first, and the others read it straight after setting it.
class ProgressTimerTest : public EngineTest {
protected:
    // The sprite measures 100 each way, so one percent is one unit and the expected rectangles can
    // be read as percentages.
    ProgressTimer* bar() {
        auto* timer = ProgressTimer::create(Sprite::create("test_bar.png"));  // 100 x 100
        timer->setType(ProgressTimer::Type::Bar);
        return timer;
    }
};

TEST_F(ProgressTimerTest, StepsOfPointTwoReachNinetyFiveOnThe476thStep) {
    ProgressTimer* timer = bar();
    int steps = 0;
    // In exact arithmetic 475 steps of 0.2 make 95. Rounding to float on each store leaves the
    // value just short there, so one more step is needed. The cap of 1000 ends the loop if the
    // value ever stops growing.
    while (timer->getPercentage() < 95.f && steps < 1000) {
        // As the screens write it: the sum is taken in double and stored back as float.
        timer->setPercentage(timer->getPercentage() + 0.2);
        ++steps;
    }
    EXPECT_EQ(steps, 476);
}

TEST_F(ProgressTimerTest, ThePercentageIsClamped) {
    struct Case {
        float set, read;
    };
    // The last case matters because NaN compares false with both bounds, so a clamp built on
    // comparisons could let it through. It has to read back as 0.
    const Case cases[] = {{-5, 0}, {150, 100}, {42.5f, 42.5f}, {100, 100}, {0, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    ProgressTimer* timer = bar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        timer->setPercentage(c.set);
        EXPECT_EQ(timer->getPercentage(), c.read);
    }
}

TEST_F(ProgressTimerTest, TheVisiblePartGrowsFromTheMidpoint) {
    struct Case {
        const char* what;
        Vec2 midpoint, rate;
        Rect at25;
    };
    // On an axis with rate 1 the shown length is 25 and starts at midpoint * (100 - 25): 0 for
    // midpoint 0, 37.5 for 0.5 and 75 for 1. An axis with rate 0 stays at full length and ignores
    // its midpoint, which is why 0.1 in the fifth case changes nothing.
    const Case cases[] = {
        {"left to right", {0, 0.5f}, {1, 0}, {0, 0, 25, 100}},
        {"right to left", {1, 0.5f}, {1, 0}, {75, 0, 25, 100}},
        {"up from the bottom", {1, 0}, {0, 1}, {0, 0, 100, 25}},
        {"from the bottom centre", {0.5f, 0}, {0, 1}, {0, 0, 100, 25}},
        {"low midpoint, across", {0, 0.1f}, {1, 0}, {0, 0, 25, 100}},
        {"out from the middle", {0.5f, 0.5f}, {1, 0}, {37.5f, 0, 25, 100}},
        {"both axes", {0, 1}, {1, 1}, {0, 75, 25, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressTimer* timer = bar();
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(25);
        EXPECT_EQ(timer->visibleRect(), c.at25);
        timer->setPercentage(100);
        // At 100 percent the whole sprite shows, whatever the midpoint and rate are.
        EXPECT_EQ(timer->visibleRect(), Rect(0, 0, 100, 100));
    }
    EXPECT_EQ(bar()->getContentSize(), Size(100, 100));
}

TEST_F(ProgressTimerTest, ProgressToStartsFromTheCurrentValueAndLandsExactly) {
    ProgressTimer* timer = bar();
    timer->setPercentage(40);
    Scene* s = Scene::create();
    s->addChild(timer);
    runScene(s);
    timer->runAction(ProgressTo::create(6.f, 100));
    // Set after runAction on purpose. Starting from 10, half of the six seconds gives 10 + 90 *
    // 0.5 = 55, while a start value captured at creation would give 70.
    timer->setPercentage(10);  // taken when the action first steps
    advance(3.0);
    EXPECT_NEAR(timer->getPercentage(), 55.f, 1e-3);
    advance(3.0);
    EXPECT_EQ(timer->getPercentage(), 100.f);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);

    // Twenty steps of 5 % each reach 100 exactly.
    timer->setPercentage(0);
    // All twenty sequences start together. Number k waits 0.1 * k seconds and then moves for 0.05,
    // so each move ends before the next begins. The last one ends at about 2.05 s, well inside the
    // three seconds advanced.
    for (int k = 1; k <= 20; ++k) timer->runAction(Sequence::create(DelayTime::create(0.1f * k),
                                                                    ProgressTo::create(0.05f, 5.f * k)));
    advance(3.0);
    EXPECT_EQ(timer->getPercentage(), 100.f);
}

// from + (to - from) * 1 misses the target in 32-bit floats for these pairs; the bar must not.
TEST_F(ProgressTimerTest, ProgressToLandsExactlyWithEveryEasing) {
    const std::pair<float, float> ranges[] = {{12.34f, 99.9f}, {17.1f, 3.3f}, {99.9f, 0.3f}, {47.9f, 0.1f}};
    ProgressTimer* timer = bar();
    Scene* s = Scene::create();
    s->addChild(timer);
    runScene(s);
    for (const auto& [name, wrap] : everyEasing()) {
        for (auto [from, to] : ranges) {
            SCOPED_TRACE(testing::Message() << name << " from " << from << " to " << to);
            timer->setPercentage(from);
            timer->runAction(wrap(ProgressTo::create(0.5f, to)));
            // Exactly the action's duration, so the action has to finish, be removed and leave the
            // target value all on the last frame.
            advance(0.5);
            EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(timer->getPercentage(), to);
        }
    }
}

}  // namespace
