// What the tweens do to a node: position actions add up, rotate-to takes the short way,
// scale-to and fade-to land exactly, start values are taken when an action starts.
#include "tests/engine/easings.h"
#include "tests/engine/timing_test.h"

#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/scene.h"

#include <algorithm>

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {

using ActionTweenTest = TimingTest;

// The tolerance of a thousandth absorbs the float error of summing many per-frame steps; name
// tells which case or moment failed.
void expectNear(Vec2 got, Vec2 want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << name;
    EXPECT_NEAR(got.y, want.y, 1e-3) << name;
}

// Starts all of a case's actions on one node before any frame runs, so they overlap from the first
// frame. An absolute move acts here as a displacement fixed at its start, so it adds to whatever
// else moves the node.
TEST_F(ActionTweenTest, PositionActionsRunningAtOnceAddUp) {
    struct Case {
        const char* name;
        Vec2 start;
        std::function<void(Node*)> run;
        Vec2 end;
    };
    const Case cases[] = {
        {"two slides by -1000 bring the node back 2000", {500, 300},
         [](Node* n) {
             // Both slides overlap for the first half second: 500 - 1000 - 1000 = -1500. If the
             // later one replaced the earlier, or wrote an absolute position, the node would end
             // at -500.
             n->runAction(MoveBy::create(1.f, {-1000, 0}));
             n->runAction(MoveBy::create(0.5f, {-1000, 0}));
         },
         {-1500, 300}},
        {"a jump in place plus a move lands on the move's target", {100, 100},
         [](Node* n) {
             // The jump's net displacement is zero, so the sum of both actions is the move alone
             // and its absolute target still holds.
             n->runAction(JumpBy::create(1.f, {0, 0}, 80.f, 2));
             n->runAction(MoveTo::create(1.f, {300, 400}));
         },
         {300, 400}},
        {"a jump to J plus a move to J - (0, 50) from P ends at the sum of both", {100, 100},
         [](Node* n) {
             // From (100, 100) the jump contributes (10, 0) and the move (10, -50), which gives
             // (120, 50). Neither absolute target is reached, since both were turned into
             // differences from the same start.
             n->runAction(JumpTo::create(0.5f, {110, 100}, 40.f, 1));
             n->runAction(MoveTo::create(0.5f, {110, 50}));
         },
         {120, 50}},
        {"a move after a placement starts from the placement", {0, 0},
         [](Node* n) { n->runAction(Sequence::create(Place::create({40, 40}), MoveBy::create(0.5f, {10, 0}))); },
         {50, 40}},
    };
    for (const Case& c : cases) {
        auto node = runningNode();
        node->setPosition(c.start);
        c.run(node.get());
        // 90 frames are 1.5 seconds, longer than the longest action here, so the extra frames also
        // show that nothing drifts after the end.
        step(90);
        expectNear(node->getPosition(), c.end, c.name);
        EXPECT_FALSE(node->isMoving()) << c.name;
    }
}

// The move covers 60 units in 60 frames, one a frame. It must add its step to the position it
// finds; writing start plus progress would throw away the position set from outside.
TEST_F(ActionTweenTest, DirectSetDuringAMoveIsCarriedAlong) {
    auto node = runningNode();
    node->runAction(MoveBy::create(1.f, {60, 0}));
    step(30);
    // At x = 30 the node is put at 130. The 15 frames that follow bring 145 and the last 15 bring
    // 160, while y stays at the 50 set here because the move has no vertical part.
    node->setPosition(node->getPositionX() + 100, 50);
    step(15);
    expectNear(node->getPosition(), {145, 50}, "mid-way");
    step(15);
    expectNear(node->getPosition(), {160, 50}, "end");
}

// Compares with EXPECT_EQ, without tolerance. Starting from 0.1 and 0.3, which floats can't hold
// exactly, start plus difference may miss the target by a rounding error, so a lone action has to
// end on the target value itself.
TEST_F(ActionTweenTest, MoveToAndJumpToLandExactlyWhenAlone) {
    auto node = runningNode();
    node->setPosition(0.1f, 0.3f);
    node->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.4f, {123.45f, -67.89f})),
                                     DelayTime::create(0.1f), JumpTo::create(0.3f, {768.3f, 1024.7f}, 30.f, 3)));
    // 24 frames are the 0.4 seconds of the eased move. The second 24 cover the delay of 0.1 and
    // the jump of 0.3 seconds.
    step(24);
    EXPECT_EQ(node->getPosition(), (Vec2{123.45f, -67.89f}));
    step(24);
    EXPECT_EQ(node->getPosition(), (Vec2{768.3f, 1024.7f}));
}

TEST_F(ActionTweenTest, JumpRisesToItsHeightMidJump) {
    auto node = runningNode();
    node->runAction(JumpBy::create(0.4f, {0, 0}, 10.f, 1));
    // 12 of 24 frames is the middle of a single jump, where it peaks. With more jumps in the same
    // time the middle could be a landing instead.
    step(12);
    EXPECT_NEAR(node->getPositionY(), 10.f, 1e-4);
    step(12);
    EXPECT_EQ(node->getPosition(), Vec2{});
}

// Runs every pair twice, once as a single angle about z and once as three axes. The table fits
// this rule: take whole turns off the start but keep its sign, then bring the difference nearer by
// at most one turn of 360.
TEST_F(ActionTweenTest, RotateToTakesTheShortWayFromTheReducedStart) {
    struct Case {
        float from, to;
        float start, turn;  // where the turn starts after reduction, and by how much it turns
    };
    // For 90 to 720 the difference is 630, less one turn 270, so a far target can still turn more
    // than half way round. 400 starts at 40 and turns -40; -350 keeps its sign and turns 350 - 360
    // = -10. A difference of exactly 180 or -180 is left as it is.
    const Case cases[] = {
        {0, 720, 0, 360},     {720, 720, 0, 360},   {360, 720, 0, 360},  {0, 180, 0, 180},
        {180, 0, 180, -180},  {90, 720, 90, 270},   {-350, 0, -350, -10}, {400, 0, 40, -40},
        {10, 200, 10, -170},  {0, 360, 0, 0},       {-90, 180, -90, -90},
    };
    for (const Case& c : cases) {
        for (bool threeAxes : {false, true}) {
            auto node = runningNode();
            // In the three-axis form z starts and ends at 5, so it must hold still while x and y
            // turn together.
            node->setRotation3D(threeAxes ? Vec3{c.from, c.from, 5.f} : Vec3{0.f, 0.f, c.from});
            node->runAction(threeAxes ? RotateTo::create(1.f, Vec3{c.to, c.to, 5.f}) : RotateTo::create(1.f, c.to));
            step(30);
            const Vec3 mid = node->getRotation3D();
            EXPECT_NEAR(mid.z, threeAxes ? 5.f : c.start + c.turn / 2, 1e-3) << c.from << " -> " << c.to;
            if (threeAxes) {
                EXPECT_NEAR(mid.x, c.start + c.turn / 2, 1e-3) << c.from << " -> " << c.to << " about x";
                EXPECT_NEAR(mid.y, c.start + c.turn / 2, 1e-3) << c.from << " -> " << c.to << " about y";
            }
            step(30);
            EXPECT_NEAR(node->getRotation3D().y, threeAxes ? c.start + c.turn : 0.f, 1e-3);
            // The end is start plus turn and isn't reduced again: 0 to 720 finishes at 360, and
            // -350 to 0 finishes at -360.
            EXPECT_NEAR(node->getRotation(), threeAxes ? 5.f : c.start + c.turn, 1e-3);
        }
    }
}

TEST_F(ActionTweenTest, RepeatedRotateTo720IsOneTurnEachTimeAndBackAndForth180TurnsHalfEachWay) {
    auto node = runningNode();
    // One turn in 180 frames is 2 degrees a frame, so 45 frames make 90 degrees. A second pass
    // turns again only because its start of 360 is reduced to 0 first.
    node->runAction(RepeatForever::create(RotateTo::create(3.f, 720.f)));
    auto flip = runningNode();
    // The way back has a difference of exactly -180, which isn't changed to +180, so the angle
    // returns through 90 instead of going on to 270.
    flip->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(1.f, Vec3{0, 180, 0}), RotateTo::create(1.f, Vec3{0, 0, 0}))));
    for (int pass = 0; pass < 3; ++pass) {
        for (float angle : {90.f, 180.f, 270.f}) {
            step(45);
            EXPECT_NEAR(node->getRotation(), angle, 1e-3) << "pass " << pass;
        }
        step(45);
        // The next pass starts in the frame this one ends, from 360 reduced to 0.
        EXPECT_NEAR(node->getRotation(), 0.f, 1e-3) << "pass " << pass;
    }
    // flip has made nine half-turns by now, and is back at 180 to turn the other way.
    for (float angle : {180.f, 90.f, 0.f, 90.f, 180.f}) {
        // The check comes before the step, so the first angle is the one left by the 540 frames
        // above. Half-turns of 60 frames then give 90 degrees per 30 frames.
        EXPECT_NEAR(flip->getRotation3D().y, angle, 1e-3) << "frame " << frame;
        step(30);
    }
}

// A relative turn is neither shortened nor reduced: 30 + 360 stays 390, where the absolute form
// would drop the whole turn. About y, 20 - 90 gives -70 and the other axes keep their values.
TEST_F(ActionTweenTest, RotateByTurnsRelatively) {
    auto node = runningNode();
    node->setRotation(30.f);
    node->runAction(RotateBy::create(1.f, 360.f));
    auto turned = runningNode();
    turned->setRotation3D({10, 20, 30});
    turned->runAction(RotateBy::create(1.f, Vec3{0, -90, 0}));
    step(60);
    EXPECT_NEAR(node->getRotation(), 390.f, 1e-3);
    EXPECT_EQ(turned->getRotation3D(), (Vec3{10, -70, 30}));
}

// Exact equality has to hold after any easing, even one that overshoots, so the last update must
// give the target itself and not a rounded interpolation. The odd starts of 0.123 and 17 make
// rounding errors likely to show.
TEST_F(ActionTweenTest, ScaleToAndFadeToLandExactlyOnTheirTargetWithEveryEasing) {
    const float targets[] = {1.f, 0.4f, 1.3f, 0.f};
    const float durations[] = {0.3f, 0.7f, 1.1f};
    for (const auto& [name, wrap] : everyEasing()) {
        for (float target : targets) {
            for (float duration : durations) {
                auto node = runningNode();
                node->setScale(0.123f);
                node->setOpacity(17);
                node->runAction(wrap(ScaleTo::create(duration, target)));
                node->runAction(wrap(FadeTo::create(duration, 254)));
                auto apart = runningNode();
                // Gives the two axes different targets, so a mix-up of x and y would show; with
                // equal targets it would pass.
                apart->runAction(wrap(ScaleTo::create(duration, target * 2.f, target)));
                // Rounds to 18, 42 and 66 frames. A plain cast would lose a frame if the float
                // product came out just under the whole number.
                step(static_cast<int>(std::lround(duration * 60.f)));
                // No action may be left in the very frame the duration is reached, so the values
                // below are final and not a frame early.
                EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << name << " " << duration;
                EXPECT_EQ(node->getScale(), target) << name << " to " << target << " in " << duration;
                EXPECT_EQ(node->getScaleY(), target) << name << " to " << target << " in " << duration;
                EXPECT_EQ(apart->getScaleX(), target * 2.f) << name << " to " << target << " in " << duration;
                EXPECT_EQ(apart->getScaleY(), target) << name << " to " << target << " in " << duration;
                EXPECT_EQ(node->getOpacity(), 254) << name << " in " << duration;
            }
        }
    }
}

// The factors apply to the scale at the start: 0.5 * 3 = 1.5 across and 2 * 0.5 = 1 down.
TEST_F(ActionTweenTest, ScaleByMultipliesAndFadesInAndOutReachTheEnds) {
    auto node = runningNode();
    node->setScale(0.5f, 2.f);
    node->setOpacity(100);
    node->runAction(Sequence::create(ScaleBy::create(0.5f, 3.f, 0.5f), FadeIn::create(0.2f), FadeOut::create(0.2f)));
    step(30);
    EXPECT_EQ(node->getScaleX(), 1.5f);
    EXPECT_EQ(node->getScaleY(), 1.f);
    step(12);
    EXPECT_EQ(node->getOpacity(), 255);
    step(6);
    // 6 of the 12 fade-out frames leave 127.5, and the 8-bit opacity drops the fraction.
    EXPECT_EQ(node->getOpacity(), 127);
    step(6);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTweenTest, TintToReachesItsColour) {
    auto node = runningNode();
    node->runAction(Sequence::create(TintTo::create(0.5f, 0, 0, 0), TintBy::create(0.5f, 39, 189, 300)));
    step(30);
    EXPECT_EQ(node->getColor(), Color3B::black());
    step(30);
    // The tint by 300 starts from the black reached before it. Blue stops at 255 rather than
    // wrapping to 44, unlike an opacity set by hand.
    EXPECT_EQ(node->getColor(), (Color3B{39, 189, 255}));
}

TEST_F(ActionTweenTest, StartValuesAreTakenWhenTheActionStartsAfterItsDelay) {
    auto node = runningNode();
    node->setOpacity(255);
    node->runAction(Sequence::create(DelayTime::create(0.5f), FadeTo::create(0.5f, 0)));
    node->runAction(ScaleTo::create(1.f, 2.f));
    // The scaling reads its start in its first step, so it sees this 0. Had it read the scale when
    // it was run, the result after 45 frames would not be 2 * 45 / 60 = 1.5.
    node->setScale(0.f);  // after the run, before the first step
    step(10);
    // Falls inside the 30-frame delay. The fade begins after it, so 15 of its 30 frames lead from
    // 254 to 127.
    node->setOpacity(254);
    step(35);
    EXPECT_EQ(node->getOpacity(), 127) << "fades from 254, half-way";
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f) << "scales from 0";
}

// Absolute actions overwrite one another instead of adding up. While both run, the one added later
// writes last in the frame; once it has ended, nothing hides the first one's value.
TEST_F(ActionTweenTest, LaterActionWinsForAbsoluteValues) {
    auto node = runningNode();
    node->runAction(ScaleTo::create(1.f, 3.f));
    node->runAction(ScaleTo::create(0.5f, 0.5f));
    step(30);
    EXPECT_EQ(node->getScale(), 0.5f);
    step(30);
    EXPECT_EQ(node->getScale(), 3.f) << "the other one ends last";
}

// The screens step scales and opacities by hand, the sum taken in double or int and passed
// straight back: only the node's own 32-bit and 8-bit storage rounds and wraps it.
TEST_F(ActionTweenTest, ScalesAre32BitFloatsAndOpacityIsEightBits) {
    auto node = runningNode();
    const struct {
        const char* setter;
        std::function<void(Node*)> addAHundredth;
        std::function<float(Node*)> read;
    } scales[] = {
        {"setScale", [](Node* n) { n->setScale(n->getScale() + 0.01); }, [](Node* n) { return n->getScale(); }},
        {"setScaleX", [](Node* n) { n->setScaleX(n->getScaleX() + 0.01); }, [](Node* n) { return n->getScaleX(); }},
        {"setScaleY", [](Node* n) { n->setScaleY(n->getScaleY() + 0.01); }, [](Node* n) { return n->getScaleY(); }},
    };
    for (const auto& s : scales) {
        node->setScale(0.f);
        int steps = 0;
        // A hundred exact hundredths would reach 1, but rounding to 32 bits at each store leaves
        // the sum just below, so a 101st step is needed. The limit of 1000 stops the loop if a
        // setter does nothing.
        while (s.read(node.get()) < 1.f && steps < 1000) {
            s.addAHundredth(node.get());
            ++steps;
        }
        EXPECT_EQ(steps, 101) << s.setter;
    }

    const struct {
        int start, add;
        std::uint8_t stored;
    } opacities[] = {{250, 10, 4}, {255, 1, 0}, {253, -3, 250}, {3, -4, 255}};
    for (const auto& o : opacities) {
        node->setOpacity(o.start);
        // The sum is formed in int and wraps only when stored: 260 becomes 4, 256 becomes 0 and -1
        // becomes 255.
        node->setOpacity(node->getOpacity() + o.add);
        EXPECT_EQ(node->getOpacity(), o.stored) << o.start << " + " << o.add;
    }
    // Rounding down would give -1, which would be stored as 255, fully opaque instead of
    // invisible.
    node->setOpacity(int(3 - 3.92));
    EXPECT_EQ(node->getOpacity(), 0) << "-0.92 truncates toward zero";
}

}  // namespace

TEST(EasedMove, OvershootsOnTheWayAndLandsExactlyOnItsTarget) {
    using namespace engine;
    // This test has no fixture, so it empties the shared director itself, before building the
    // scene and again at the end.
    Director::getInstance()->resetForTests();
    auto* scene = Scene::create();
    auto* node = Node::create();
    scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
    node->runAction(EaseBackOut::create(MoveTo::create(0.5f, Vec2(100.f, 0.f))));
    float furthest = 0.f;
    for (int frame = 0; frame < 30; ++frame) {
        Director::getInstance()->mainLoop();
        // The overshoot exists only between start and end, so the position is sampled after each
        // of the 30 frames and the largest kept.
        furthest = std::max(furthest, node->getPositionX());
    }
    EXPECT_GT(furthest, 100.f);
    EXPECT_EQ(node->getPositionX(), 100.f);
    Director::getInstance()->resetForTests();
}
