// Early releases in every drag state of the milk, burger, barbeque and sandwich: the state it
// falls back to, where the item flies, the puppy's mood, the hint and the return sound.
#include "tests/kitchen/kitchen_fixture.h"

#include "engine/audio.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

using Item = const Node* (*)(const Eating_View*);

// One row is one drag to be broken off. The nodes are given as functions because the table is
// built before any kitchen exists. The two differ where the finger presses a thumb but carries
// another sprite: "bottomBun" presses burgerThumbs[1] and then checks burgerHeld[1].
struct Release {
    const char* name;
    int dish;
    int pickState;
    Item picked;    // where the finger comes down
    Item inHand;    // what flies home
    int dragState;
    int backState;
    // A zero vector is the marker for "use heldItemHome", so a row can't ask for a flight to the
    // point (0, 0) itself.
    Vec2 flightTo;  // (0, 0): the item's place at the pick
    bool sad;
    int hint;       // 0: none
    bool sound;
    // GoogleTest finds this by argument lookup and prints the row's name in failures instead of
    // its raw bytes.
    friend void PrintTo(const Release& r, std::ostream* os) { *os << r.name; }
};

// Indexed directly by the hint number, so it must be 0 to 16; the first two entries only fill the
// places below 2. Hint 7, for example, gives (602, 245).
Vec2 hintStart(int variant) {
    static const Vec2 starts[17] = {{},         {},         {412, 239}, {610, 308}, {657, 151}, {620, 355},
                                    {651, 263}, {602, 245}, {614, 160}, {243, 263}, {644, 201}, {358, 269},
                                    {567, 160}, {353, 293}, {641, 188}, {265, 222}, {337, 291}};
    return starts[variant];
}

class KitchenReleaseTest : public KitchenTest, public ::testing::WithParamInterface<Release> {};

using K = Eating_View;

// In each row dragState is pickState + 1 and backState equals pickState, so a broken drag loses
// one step and no more. Keep that when adding a row. "bowlToTheShadowsPoint" is the one row with a
// target of its own, and "bread" the one that returns without the sound.
const Release kReleases[] = {
    {"spoonToJar", 2, 4, [](const K* k) -> const Node* { return k->spoon; }, [](const K* k) -> const Node* { return k->spoon; },
     5, 4, {}, false, 4, true},
    {"filledSpoonToBowl", 2, 6, [](const K* k) -> const Node* { return k->spoon; },
     [](const K* k) -> const Node* { return k->spoon; }, 7, 6, {}, false, 5, true},
    {"jug", 2, 10, [](const K* k) -> const Node* { return k->waterJug; }, [](const K* k) -> const Node* { return k->waterJug; },
     11, 10, {}, false, 7, true},
    {"stirringSpoon", 2, 12, [](const K* k) -> const Node* { return k->spoon; },
     [](const K* k) -> const Node* { return k->spoon; }, 13, 12, {}, false, 7, true},
    {"bowlToTheShadowsPoint", 2, 14, [](const K* k) -> const Node* { return k->bowlBack; },
     [](const K* k) -> const Node* { return k->bowlBack; }, 15, 14, {339, 191}, false, 16, true},
    {"bottomBun", 4, 18, [](const K* k) -> const Node* { return k->burgerThumbs[1]; },
     [](const K* k) -> const Node* { return k->burgerHeld[1]; }, 19, 18, {}, false, 8, true},
    {"burgerToTheMouth", 4, 22, [](const K* k) -> const Node* { return k->burgerStack; },
     [](const K* k) -> const Node* { return k->burgerStack; }, 23, 22, {}, true, 0, true},
    {"barbequePiece", 5, 24, [](const K* k) -> const Node* { return k->barbequePieces[1]; },
     [](const K* k) -> const Node* { return k->skewerShows[1]; }, 25, 24, {}, false, 10, true},
    {"skewerToTheStove", 5, 26, [](const K* k) -> const Node* { return k->skewer; },
     [](const K* k) -> const Node* { return k->skewer; }, 27, 26, {}, false, 11, true},
    {"skewerOverTheFire", 5, 28, [](const K* k) -> const Node* { return k->skewer; },
     [](const K* k) -> const Node* { return k->skewer; }, 29, 28, {}, false, 12, true},
    {"skewerToTheMouth", 5, 30, [](const K* k) -> const Node* { return k->skewer; },
     [](const K* k) -> const Node* { return k->skewer; }, 31, 30, {}, true, 13, true},
    {"egg", 6, 32, [](const K* k) -> const Node* { return k->eggs[1]; }, [](const K* k) -> const Node* { return k->eggCut; },
     33, 32, {}, false, 14, true},
    {"knife", 6, 34, [](const K* k) -> const Node* { return k->knife; }, [](const K* k) -> const Node* { return k->knife; },
     35, 34, {}, false, 14, true},
    {"bread", 6, 36, [](const K* k) -> const Node* { return k->sandwichThumbs[1]; },
     [](const K* k) -> const Node* { return k->sandwichHeld[1]; }, 37, 36, {}, false, 14, false},
    {"cheeseBlock", 6, 38, [](const K* k) -> const Node* { return k->sandwichThumbs[8]; },
     [](const K* k) -> const Node* { return k->sandwichThumbs[8]; }, 39, 38, {}, false, 0, true},
    {"sandwichToTheMouth", 6, 43, [](const K* k) -> const Node* { return k->sandwichBase; },
     [](const K* k) -> const Node* { return k->sandwichBase; }, 44, 43, {}, true, 15, true},
};

}  // namespace

// Brings the dish to its pick state, presses the item, drags it to a point where nothing accepts
// it and lets go, then checks the fallback at once, after the flight and after a second pick.
TEST_P(KitchenReleaseTest, TheItemFliesBackAndThePickComesBack) {
    const Release& r = GetParam();
    ASSERT_TRUE(reachState(r.dish, r.pickState, r.picked)) << r.name;
    Eating_View* k = kitchen();
    k->DogAnimation(1);
    down(centreOf(r.picked(k)));
    ASSERT_EQ(k->touchState, r.dragState);
    // Read after the press and before the release: the press sets heldItemHome for this item, and
    // the wanted target must be fixed before the flight starts.
    const Vec2 home = r.flightTo == Vec2{} ? k->heldItemHome : r.flightTo;
    move(onWindow({100, 700}));
    // Cleared between the drag and the release, so the counts below hold only what the release
    // plays.
    AudioLog::clear();
    up(onWindow({100, 700}));
    // No time passes between the release and this check: the state must fall back in the touch
    // end, not when the item lands.
    EXPECT_EQ(k->touchState, r.backState);
    EXPECT_EQ(plays("tool_back_to_place.mp3"), r.sound ? 1 : 0);
    // Compared as booleans, so the rows that aren't sad also fail if the puppy turns sad.
    EXPECT_EQ(k->puppy->getCurrent(0)->animation == "sad", r.sad);
    EXPECT_EQ(plays("Sad.mp3"), r.sad ? 1 : 0);
    // Half a second must cover the whole flight and the unlock that follows it.
    advance(0.5);
    EXPECT_LT(r.inHand(k)->getPosition().distance(home), 0.01f) << "flew to " << home.x << ", " << home.y;
    EXPECT_EQ(k->touchLock, 0);
    step();
    if (r.hint) {
        EXPECT_EQ(k->handPointer->getOpacity(), 255);
        // The hand may already be on its way along the hint, hence the margin of 25 around the
        // start.
        EXPECT_LT(k->handPointer->getPosition().distance(hintStart(r.hint)), 25) << "hint " << r.hint << " starts";
    } else {
        EXPECT_EQ(k->handPointer->getOpacity(), 0) << "no hint";
    }
    // The item can be picked again.
    advance(0.1);
    // The node's centre is looked up again, so this passes only if the state, the lock and the
    // item's place have all been restored.
    down(centreOf(r.picked(k)));
    EXPECT_EQ(k->touchState, r.dragState);
}

INSTANTIATE_TEST_SUITE_P(DragStates, KitchenReleaseTest, ::testing::ValuesIn(kReleases),
                         [](const ::testing::TestParamInfo<Release>& info) { return std::string(info.param.name); });
