// The kitchen's build: every dish waits out of sight, the flavour badges, the puppy and its
// slot log, the preloads, the first moments' lock and what draws above the top bar.
#include "tests/kitchen/kitchen_fixture.h"

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "services/coin_panal.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// Out of the child's sight: hidden (itself or a parent), at scale 0 (itself or a parent), or
// with its box wholly outside the design space.
bool outOfSight(const Node* n) {
    // Climbs from the node to its ancestors and stops before the root, which has no parent and
    // isn't tested. One hidden ancestor, or one scaled to 0 on either axis, hides the whole branch
    // below it.
    for (const Node* p = n; p && p->getParent(); p = p->getParent()) {
        if (!p->isVisible() || p->getScaleX() == 0 || p->getScaleY() == 0) return true;
    }
    // A bounding box is given in the parent's coordinates, so the parent converts it, not the
    // node. The node must therefore have a parent.
    const Vec2 lo = n->getParent()->convertToWorldSpace({n->getBoundingBox().getMinX(), n->getBoundingBox().getMinY()});
    const Vec2 hi = n->getParent()->convertToWorldSpace({n->getBoundingBox().getMaxX(), n->getBoundingBox().getMaxY()});
    // A box that only partly overlaps the 768 by 1024 area still counts as seen. One that starts
    // at x 2000 doesn't overlap it and is out of sight.
    return !Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}.intersectsRect(Rect{0, 0, 768, 1024});
}

// The nodes are fetched through a function since they exist only once a kitchen is open. A plain
// function pointer is enough because the lambdas capture nothing.
struct DishTable {
    const char* name;
    std::vector<Node*> (*nodes)(Eating_View*);
};

// The kitchen's tables count from 1, so slot 0 is left out: an array of N gives N - 1 nodes. N is
// deduced, and a table that grows is covered without a change here.
template <std::size_t N>
void addAll(std::vector<Node*>& out, const std::array<Sprite*, N>& table) {
    for (std::size_t i = 1; i < N; ++i) out.push_back(table[i]);
}

// A node used by several dishes is listed once, under one of them: servingPlate stands under the
// cookies though the pastries use it too, and burgerTray under the burger though the sandwich's
// eggs come with it. A new node must be added here or the out of sight test won't look at it.
const DishTable kTables[] = {
    {"A cookies", [](Eating_View* k) {
         std::vector<Node*> v{k->servingPlate, k->servingPlateShadow};
         addAll(v, k->cookieThumbs);
         addAll(v, k->cookieUses);
         return v;
     }},
    {"B milk", [](Eating_View* k) {
         std::vector<Node*> v{k->bowlBack, k->bowlShadow, k->bowlFront, k->bowlPowder, k->flavourPanel,
                              k->flavourMilkThumb, k->flavourPowderBowl, k->milkPowderPack, k->milkPowderLid,
                              k->spoon, k->spoonMixing, k->waterJugShadow, k->waterJug, k->waterJugPour,
                              k->doneButton, k->milkInBowl, k->flourParticle};
         addAll(v, k->flavourThumbs);
         addAll(v, k->bowlFillLayers);
         addAll(v, k->flavourLocks);
         return v;
     }},
    {"C pastries", [](Eating_View* k) {
         std::vector<Node*> v;
         addAll(v, k->pastryThumbs);
         addAll(v, k->pastryUses);
         return v;
     }},
    {"D burger", [](Eating_View* k) {
         std::vector<Node*> v{k->burgerPlateShadow, k->burgerPlate, k->burgerTrayShadow, k->burgerTray, k->burgerStack};
         addAll(v, k->burgerThumbs);
         addAll(v, k->burgerHeld);
         addAll(v, k->burgerLayers);
         return v;
     }},
    {"E barbeque", [](Eating_View* k) {
         std::vector<Node*> v{k->stove1, k->stove2, k->skewer, k->bluePlate, k->steamParticle};
         addAll(v, k->barbequePieces);
         addAll(v, k->skewerSticks);
         addAll(v, k->skewerShows);
         return v;
     }},
    {"F sandwich", [](Eating_View* k) {
         std::vector<Node*> v{k->sandwichBase, k->cheeseGrater, k->cheeseParticle, k->eggs[1], k->eggs[2], k->eggCut,
                              k->knife};
         addAll(v, k->sandwichLayers);
         addAll(v, k->sandwichThumbs);
         addAll(v, k->sandwichHeld);
         return v;
     }},
};

}  // namespace

// Everything is read straight after opening, with no time advanced, so this is the state before
// the first draw at 0.1 s: no dish asked, touches locked, nothing held.
TEST_F(KitchenTest, EveryDishNodeStartsOutOfSight) {
    Eating_View* k = openKitchen();
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->typeName(), "Eating_View");
    for (const DishTable& table : kTables) {
        const std::vector<Node*> nodes = table.nodes(k);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Stops the test on a null node, because outOfSight reads through the pointer.
            ASSERT_NE(nodes[i], nullptr) << table.name << " node " << i;
            EXPECT_TRUE(outOfSight(nodes[i])) << table.name << " node " << i << " " << nodes[i]->typeName();
        }
    }
    // The counter-check: the puppy must be seen, which shows that the helper doesn't simply call
    // everything hidden.
    EXPECT_FALSE(outOfSight(k->puppy));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(k->dishButtons[i]->getOpacity(), 255) << i;
    EXPECT_EQ(k->thinkBubble->getScale(), 0);
    EXPECT_EQ(k->touchLock, 1);
    EXPECT_EQ(k->touchEndCount, 1);
    EXPECT_EQ(k->touchState, 0);
    EXPECT_EQ(k->currentDish, 0);
    EXPECT_EQ(k->heldItemHome, (Vec2{0, 0}));
    // At y -9720 the button is far below the design space, where no tap can land on it.
    EXPECT_EQ(coinpanel_Eating_view->nextButton->getPosition(), (Vec2{452, -9720}));
    EXPECT_EQ(coinpanel_Eating_view->getLocalZOrder(), 50);
}

// The stored value uses -1 for a key never written, which lets a case tell "absent" from a stored
// 0. Both give the same badge.
struct BadgeCase {
    bool lockManage;
    int stored;  // -1: "item_0" absent
    bool badgesShow;
};

class KitchenBadgeTest : public KitchenTest, public ::testing::WithParamInterface<BadgeCase> {};

// The flag and the stored value are set before the kitchen opens, because the build reads them. A
// badge shows only with the flag on and the value absent or 0; 1 and 7 both hide it. The puppy
// picker is stricter and accepts only an exact 1.
TEST_P(KitchenBadgeTest, BadgesFollowTheVideoFlagAndTheStoredUnlock) {
    const BadgeCase c = GetParam();
    LockManage = c.lockManage;
    if (c.stored >= 0) UserDefault::getInstance()->setIntegerForKey("item_0", c.stored);
    Eating_View* k = openKitchen();
    // The first flavour has no lock in any case, so its badge is hidden and also parked away from
    // the panel.
    EXPECT_FALSE(k->flavourLocks[1]->isVisible());
    EXPECT_EQ(k->flavourLocks[1]->getPosition(), (Vec2{2000, 2000}));
    for (int i = 2; i <= 5; ++i) {
        EXPECT_EQ(k->flavourLocks[i]->isVisible(), c.badgesShow) << i;
        // The badge waits 1000 below its place on the panel: staging step 3 brings it from y -955
        // to y 45. Its x is copied from the thumb, so the two must line up.
        EXPECT_EQ(k->flavourLocks[i]->getPosition(), (Vec2{k->flavourThumbs[i]->getPositionX(), -955})) << i;
        // Scale 0 holds even for a badge that is visible, so the flag alone doesn't put it on the
        // screen.
        EXPECT_EQ(k->flavourLocks[i]->getScale(), 0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KitchenBadgeTest,
                         ::testing::Values(BadgeCase{false, -1, false}, BadgeCase{false, 0, false},
                                           BadgeCase{false, 3, false}, BadgeCase{true, -1, true},
                                           BadgeCase{true, 0, true}, BadgeCase{true, 1, false},
                                           BadgeCase{true, 7, false}),
                         [](const ::testing::TestParamInfo<BadgeCase>& info) {
                             // Test names may hold only letters, digits and underscores, so -1 is
                             // spelled out as "Absent".
                             return std::string(info.param.lockManage ? "videoLoaded" : "noVideo") + "_stored" +
                                    (info.param.stored < 0 ? std::string("Absent") : std::to_string(info.param.stored));
                         });

class KitchenPuppyTest : public KitchenTest, public ::testing::WithParamInterface<int> {};

// Runs once for each puppy number, which picks the skeleton file; place, speed, log and slots must
// come out the same for all four.
TEST_P(KitchenPuppyTest, BuildsThePuppysSkeletonAndLogsItsAnimationsThenSlots) {
    const int n = GetParam();
    // Cleared before opening, so the lines read below come from this build alone.
    Log::instance().clear();
    Eating_View* k = openKitchen(n);
    EXPECT_EQ(k->puppy->getFile(), "eating_view_dog_" + std::to_string(n) + ".json");
    EXPECT_EQ(k->puppy->getPosition(), (Vec2{351, 297}));
    EXPECT_FLOAT_EQ(k->puppy->getTimeScale(), 0.1f);
    // Guards the next line, which reads through the track entry.
    ASSERT_NE(k->puppy->getCurrent(0), nullptr);
    EXPECT_EQ(k->puppy->getCurrent(0)->animation, "animation");
    // Filtered by tag, so that lines logged by other parts of the game can't disturb the exact
    // comparison.
    std::vector<std::string> lines;
    for (const LogLine& l : Log::instance().lines())
        if (l.tag == "Eating_View") lines.push_back(l.text);
    // The texts are compared word for word and in order, but they don't describe the resulting
    // state: one line speaks of alpha 0 for "Normal", while the slot itself is expected to stay at
    // 1.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Character->setAnimation(0.2,animation,true);", "Character->setAnimation(0.2,eating,true);",
                         "Character->setAnimation(0.2,sad,true);", "Character->setAnimation(0.2,smilly,true);",
                         "Character->findSlot(\"Normal\")->color.a=0;", "Character->findSlot(\"Happy\")->color.a=0;",
                         "Character->findSlot(\"Sad\")->color.a=0;", "Character->findSlot(\"Eyeblink\")->color.a=0;"}));
    EXPECT_EQ(k->puppy->findSlot("Happy")->color.a, 0);
    EXPECT_EQ(k->puppy->findSlot("Sad")->color.a, 0);
    EXPECT_EQ(k->puppy->findSlot("Normal")->color.a, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, KitchenPuppyTest, ::testing::Values(1, 2, 3, 4));

// Order and repeats both count. The list is 4 + 10 + 10 + 15 = 39 names, not 39 different files:
// "magical_sound_10.mp3" comes once from the loop and three times more after it, and
// "water_pouring_sound.mp3" appears twice.
TEST_F(KitchenTest, PreloadsItsThirtyNineSoundsInOrder) {
    AudioLog::clear();
    openKitchen();
    std::vector<std::string> preloads;
    for (const AudioCall& c : AudioLog::entries())
        if (c.operation == "preload") preloads.push_back(c.file);
    std::vector<std::string> expected = {"water_pouring_sound.mp3", "MacroTool_Come.mp3", "woosh.mp3", "eating.mp3"};
    for (int n = 1; n <= 10; ++n) expected.push_back("appreciation_sound_" + std::to_string(n) + ".mp3");
    for (int n = 1; n <= 10; ++n) expected.push_back("magical_sound_" + std::to_string(n) + ".mp3");
    for (const char* f : {"mix.mp3", "FV_Shovel.mp3", "magical_sound_10.mp3", "magical_sound_10.mp3",
                          "magical_sound_10.mp3", "Sad.mp3", "water_pouring_sound.mp3", "drink.mp3", "stove_tolla.mp3",
                          "cheese_sd.mp3", "Dog_Animation_Sound_4.mp3", "Dog_Animation_Sound_1.mp3",
                          "Dog_Animation_Sound_2.mp3", "Dog_Animation_Sound_3.mp3", "sauce_pour.mp3"})
        expected.push_back(f);
    // Checks the expected list itself, so a slip in editing it shows up apart from a change in the
    // kitchen.
    EXPECT_EQ(expected.size(), 39u);
    EXPECT_EQ(preloads, expected);
}

TEST_F(KitchenTest, TheFirstMomentsRefuseTouchesWhileTheTopBarAnswers) {
    Eating_View* k = openKitchen();
    // At 0.2 s the draw has been made but the lock still holds, which is the gap this test needs.
    // The assert matters because currentDish is used as an index and 0 means that nothing is asked
    // yet.
    advance(0.2);
    ASSERT_GE(k->currentDish, 1);
    tapAt(centreOf(k->dishButtons[k->currentDish]));
    EXPECT_EQ(k->touchState, 0) << "the asked button is refused before 0.3 s";
    EXPECT_EQ(k->toolComeStep, 0);
    tapAt(centreOf(coinpanel_Eating_view->levelButton));
    // The tap on the bar must leave the kitchen's lock as it is; that the tap was taken shows only
    // later, in the pop-up.
    EXPECT_EQ(k->touchLock, 1) << "the bar's Level was tapped during the lock";
    waitFor([k] { return k->touchLock == 0; }, "the first unlock", 1);
    // The draw at 0.1 s plus its 0.2 s wait gives 0.3 s on the director's clock.
    EXPECT_NEAR(director()->getTotalTime(), 0.3, 1e-6) << "the first touchmanage, 0.2 s after the draw at 0.1 s";
    advance(0.6);
    EXPECT_EQ(screenName(), "Exit_PopUp_Ad_View");
}

// Compares places in the list of drawn nodes: a later place is painted over an earlier one. The
// wanted order from below is bar, flavour milk, hand.
TEST_F(KitchenTest, TheFlavourMilkAndTheHandDrawAboveTheTopBar) {
    Eating_View* k = openKitchen();
    const std::vector<Node*> order = nodesInDrawOrder(scene());
    auto at = [&](const Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    const auto bar = at(coinpanel_Eating_view->levelButton);
    EXPECT_GT(at(k->flavourMilkThumb), bar);
    EXPECT_GT(at(k->handPointer), bar);
    EXPECT_GT(at(k->handPointer), at(k->flavourMilkThumb));
}
