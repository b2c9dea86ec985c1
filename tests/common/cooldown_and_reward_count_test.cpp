// Two small kit verbs at their edges: the ActionCooldown shared by two guarded things on one
// node, and the reward count that never wraps nor stays negative.
#include "activities/common/action_cooldown.h"
#include "activities/common/reward_count.h"
#include "engine/action_interval.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "tests/support/engine_fixture.h"

#include <climits>

using namespace engine;

class CooldownTest : public EngineTest {};

TEST_F(CooldownTest, OneNodeAcceptsOneThingPerCooldownWhateverActionItRuns) {
    Scene* s = Scene::create();
    Sprite* node = Sprite::create("bglsvuz.png");
    s->addChild(node);
    runScene(s);
    step();
    EXPECT_TRUE(kit::ActionCooldown(node, 0.5f));
    EXPECT_FALSE(kit::ActionCooldown(node, 1.0f)) << "the delay just started counts as running";
    // The refused call must leave the running delay alone. Had its 1.0 second started, the node
    // would still be busy after this 0.5 second and the next call would fail.
    advance(0.5);
    EXPECT_TRUE(kit::ActionCooldown(node, 1.0f));
    advance(0.9);
    EXPECT_FALSE(kit::ActionCooldown(node, 0.1f));
    // 0.9 + 0.2 passes the 1.0 second delay, so the node is idle again and the move started next
    // is the sole cause of the refusal.
    advance(0.2);
    node->runAction(MoveBy::create(0.3f, {10, 0}));
    EXPECT_FALSE(kit::ActionCooldown(node, 0.1f)) << "any running action holds the cooldown";
    EXPECT_FALSE(kit::ActionCooldown(nullptr, 0.1f));
}

TEST(RewardCount, AddsOneWithoutWrappingAndANegativeCountBecomesOne) {
    // Adding one is not enough below zero: -1 would give 0 and INT_MIN would stay negative, yet
    // both must give 1.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {41, 42}, {INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX},
                                         {-1, 1}, {INT_MIN, 1}};
    for (auto [before, after] : cases) EXPECT_EQ(kit::oneMoreRewardedVideo(before), after) << before;
}
