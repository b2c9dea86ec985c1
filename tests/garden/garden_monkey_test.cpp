// A child with a tablet in the garden: random taps and drags with up to three fingers, fingers
// left down and lifted elsewhere, cancels, moves far off the window and bursts of moves, between
// spells of good play, each row starting its chaos at another stage. Every frame checks what
// must always hold; then the automated player takes over from wherever the garden stands.
#include "tests/garden/garden_fixture.h"
#include "tests/garden/garden_player.h"
#include "tests/support/child_monkey.h"

#include "engine/director.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/ui_button.h"
#include "services/coin_panal.h"

#include <cmath>
#include <set>

using namespace engine;

namespace {

using G = PuppyMessyGardenView;

// The garden's longest lock runs from the drill's hit through the nail flight to the hammer's
// unlock, about 19 s; one still on well after that with no finger down would never let go.
constexpr int kLockFrames = 21 * 60;

// The held values of the release table: none of them may outlast the finger.
const std::set<int> kHeld = {53, 51, 49, 47, 43, 41, 39, 35, 33, 31, 28, 25, 22, 20, 15, 12, 9, 6, 2};

struct Row {
    unsigned seed;
    int chaosAt;  // the step the good play reaches before the child starts
    int frames;   // frames of chaos before the player takes over
    bool lockManage;
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed << " from step " << r.chaosAt; }
};

// Where the tools of the stages rest while they wait to be picked. The brush and shower thumbs
// are left out: picked mid-slide they go home to where they were picked (kept as the Parts give it).
// A tap on the clean house also picks the old roof under the same finger (rows 45 and 46 of the
// pick table both match that touch); its release frees the lock before the roof stage's own
// unlock, so the new-roof thumb may still wait at its parking place with the lock free.
struct Rest {
    int step;
    Node* (*tool)(G*);
    Vec2 place;
    Vec2 parked;
};
const std::vector<Rest>& rests() {
    static const std::vector<Rest> all = {
        {8, [](G* g) -> Node* { return g->broom; }, {630, 226}, {630, 226}},
        {21, [](G* g) -> Node* { return g->broom; }, {630, 226}, {630, 226}},
        {11, [](G* g) -> Node* { return g->dustpan; }, {154, 631}, {154, 631}},
        {24, [](G* g) -> Node* { return g->dustpan; }, {105, 781}, {105, 781}},
        {14, [](G* g) -> Node* { return g->garbageBagFolded; }, {176, 157}, {176, 157}},
        {27, [](G* g) -> Node* { return g->shovel; }, {524, 432}, {524, 432}},
        {30, [](G* g) -> Node* { return g->seedsThumb; }, {607, 127}, {607, 127}},
        {32, [](G* g) -> Node* { return g->waterCanThumb; }, {590, 115}, {590, 115}},
        {34, [](G* g) -> Node* { return g->sunThumb; }, {590, 115}, {590, 115}},
        {48, [](G* g) -> Node* { return g->roofThumb; }, {568, 129}, {1068, 129}},
        {50, [](G* g) -> Node* { return g->drillThumb; }, {604, 107}, {604, 107}},
        {52, [](G* g) -> Node* { return g->hammerThumb; }, {604, 107}, {604, 107}},
    };
    return all;
}

// Steps may fall from a held value back to its pick value, and the loop stages and the shovel's
// first hit go back to their pick value; ToolOut(4) writes 15 over 16.
std::vector<FlagRule<G>> flagRules() {
    std::vector<std::pair<int, int>> falls;
    for (int held : kHeld) falls.push_back({held, held - 1});
    // 50 is the drill's pick value, which the watch ranks as "not yet": the new roof reaches it.
    for (auto fall : {std::pair{3, 1}, {7, 5}, {21, 19}, {29, 27}, {16, 15}, {49, 50}}) falls.push_back(fall);
    return {{"step", [](G* g) -> int& { return g->step; }, falls}};
}

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

class GardenMonkeyTest : public GardenTest, public ::testing::WithParamInterface<Row> {
protected:
    Vec2 somewhere() {
        const int kind = child_.pick(20);
        if (kind < 11) return aimed() + Vec2{child_.within(-30, 30), child_.within(-30, 30)};
        if (kind < 17) return {child_.within(0, 768), child_.within(0, 1024)};
        return {child_.within(-500, 1300), child_.within(-500, 1300)};
    }

    // What the garden offers now: its tools, items, targets and controls.
    Vec2 aimed() {
        G* g = garden();
        if (!g) return {384, 512};
        if (child_.chance(0.03)) return centreOf(coin_PuppyMessyGarden_View->levelButton);
        std::vector<Node*> spots = {g->bagDropZone, g->dustbin, g->dustbinLid, g->broom, g->dustpan, g->poo[1],
                                    g->brokenPotFull, g->house, g->potSoilZone, g->seedsPacket, g->waterCan, g->sun,
                                    g->houseClean, g->brokenRoof, g->newRoof, g->hole[1], g->boxDecoOverview,
                                    g->nextPageArrow, g->prevPageArrow, g->houseItemDone, g->decorDoneButton,
                                    g->potDone, g->boxDone, g->unlockWatchButton, g->unlockCloseButton};
        for (Sprite* s : {g->garbage[1 + child_.pick(7)], g->zoomPoo[1 + child_.pick(4)], g->zoomLeaf[1 + child_.pick(7)],
                          g->potPieces[1 + child_.pick(3)], g->cobweb[1 + child_.pick(4)], g->bubble[1 + child_.pick(20)],
                          g->houseDust[1 + child_.pick(3)], g->categoryTab[1 + child_.pick(4)],
                          g->wallThumb[1 + child_.pick(10)], g->potThumb[1 + child_.pick(10)],
                          g->boxThumb[1 + child_.pick(10)], g->shovel, g->seedsThumb, g->webBroomThumb, g->brushThumb,
                          g->showerThumb, g->roofThumb, g->drillThumb, g->hammerThumb, g->garbageBagFolded})
            spots.push_back(s);
        return centreOf(spots[static_cast<std::size_t>(child_.pick(static_cast<int>(spots.size())))]);
    }

    void check(const std::string& where) {
        for (int c = 1; c <= 6; ++c) {
            const bool stored = UserDefault::getInstance()->getBoolForKey("Item_Unlock_" + std::to_string(c));
            ASSERT_TRUE(stored || !unlocked_[c]) << "Item_Unlock_" << c << " went back at " << where;
            unlocked_[c] = stored;
        }
        G* g = garden();
        if (!g) {
            flags_.forget();
            return;
        }
        if (g != last_) locks_.reset();
        last_ = g;
        ASSERT_EQ(flags_.check(g), "") << "at " << where;
        if (touching()) {
            locks_.reset();
            return;
        }
        // (ToolOut(4) writes 15 under lock 2, on which no handler acts.)
        ASSERT_FALSE(g->touchLock == 1 && kHeld.count(g->step)) << "step " << g->step << " holds a tool no finger holds, at " << where;
        ASSERT_TRUE(locks_.tick(g->touchLock != 0 && !g->puppy->isVisible())) << "the lock never lets go at " << where;
        if (g->touchLock != 0) return;
        for (const Rest& r : rests()) {
            if (r.step != g->step) continue;
            Node* tool = r.tool(g);
            if (!idle(tool)) continue;
            ASSERT_TRUE(near(tool->getPosition(), r.place) || near(tool->getPosition(), r.parked)) << "the tool of step " << r.step << " rests at ("
                                                            << tool->getPositionX() << ", " << tool->getPositionY()
                                                            << "), " << where;
        }
    }

    bool inGarden() const { return garden() != nullptr; }
    void settle() {
        // The global outlives the garden's screen: once Next has replaced it, no bar is there.
        child_.settle([this] { return inGarden(); },
                      [this] { return inGarden() ? coin_PuppyMessyGarden_View : nullptr; });
    }

    ChildMonkey child_{*this, 3};
    std::vector<FlagRule<G>> rules_ = flagRules();
    StepFlagWatch<G> flags_{rules_};
    LockWatch locks_{kLockFrames};
    G* last_ = nullptr;
    bool unlocked_[7] = {};
};

}  // namespace

TEST_P(GardenMonkeyTest, AChildWithATabletCanStillFinishTheGarden) {
    const Row row = GetParam();
    child_.seed(row.seed);
    // The parked Done buttons wait beyond the window's right edge, where no finger comes down.
    child_.keepDownsOnWindow(true);
    LockManage = row.lockManage;
    child_.watch(row.seed, [this](const std::string& where) { check(where); });
    G* g = openGarden(1 + static_cast<int>(row.seed % 4));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(playGardenUntil(*this, [&] { return g->step == row.chaosAt && g->touchLock == 0; }).stuck, "");

    while (child_.frames() < monkeyFrames(row.frames) && inGarden()) {
        const int spell = 30 + child_.pick(300);
        for (int f = 0; f < spell && inGarden(); ++f) {
            // The top bar's screens are left through their own buttons, before the child plays on them.
            if (pushedOver()) child_.leavePushedScreens([this] { return inGarden(); });
            child_.chaosFrame([this] { return somewhere(); });
            if (HasFailure()) return;
            if (pushedOver()) child_.leavePushedScreens([this] { return inGarden(); });
        }
        if (child_.chance(0.5) && inGarden()) {
            settle();
            // A spell of good play: the player goes on for a few seconds.
            const long until = child_.framesWatched() + 300;
            playGardenUntil(*this, [&] { return child_.framesWatched() >= until || !inGarden(); }, 10);
            if (HasFailure()) return;
        }
    }

    settle();
    if (inGarden()) {
        ASSERT_EQ(playGarden(*this).stuck, "");
    }
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GardenMonkeyTest,
                         ::testing::Values(Row{1, 1, 2500, false}, Row{2, 3, 2500, false}, Row{3, 8, 2500, false},
                                           Row{4, 27, 2500, false}, Row{5, 38, 3000, false}, Row{6, 40, 3000, false},
                                           Row{7, 42, 3000, false}, Row{8, 50, 2500, false}, Row{9, 54, 4000, false},
                                           Row{10, 54, 4000, true}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "seed" + std::to_string(info.param.seed) + "_step" + std::to_string(info.param.chaosAt);
                         });
