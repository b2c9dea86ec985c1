// A child with a tablet in the grooming: random taps, drags with up to three fingers, fingers
// left down and lifted elsewhere, cancels and bursts of moves, mixed with spells of good play so
// that every task sees them. Each frame checks what must always hold; afterwards the automated
// player takes over from wherever the grooming stands and finishes it.
#include "tests/grooming/grooming_fixture.h"
#include "tests/support/child_monkey.h"

#include "activities/common/opacity_state.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <cmath>
#include <sstream>

using namespace engine;
using P = Puppy_care_view;

namespace {

constexpr Vec2 kTopBarButtons[4] = {{52, 972}, {152, 972}, {252, 972}, {352, 972}};
// The longest hand-over that holds the lock is the cream's 2.5 s; a lock still on well after
// that with no finger down would never let go.
constexpr int kLockFrames = 4 * 60;

struct Row {
    unsigned seed;
    int chaosFrom;  // the task the player has reached before the child starts
    int frames;     // frames of chaos before the player takes over
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed; }
};

// The task the grooming waits on, read from its own fields: 1 nails .. 10 bowls, 11 Next.
int currentTask(const P* g) {
    if (g->nail_state != 4) return 1;
    if (g->bud_state != 2) return 2;
    if (g->spray_state != 10) return 3;
    if (g->trimmer_state != 2) return 4;
    if (g->tooth_brush_state != 2) return 5;
    if (g->cream_state == 0 && g->hair_feed_state != 2) return 6;
    if (g->cream_state != 3) return 7;
    if (g->bandage_state != 5) return 8;
    if (g->hair_feed_state == 2 || g->hair_feed_state == 3) return 9;
    if (g->hair_feed_state != 7) return 10;
    return 11;
}

// The tool states move forward, or from in hand back to free; "not yet" (5) comes before free.
const std::vector<FlagRule<P>>& flagRules() {
    static const std::vector<FlagRule<P>> rules = {
        {"nail_state", [](P* g) -> int& { return g->nail_state; }, {{1, 0}, {2, 1}}},
        {"bud_state", [](P* g) -> int& { return g->bud_state; }, {{5, 0}, {1, 0}}},
        {"spray_state", [](P* g) -> int& { return g->spray_state; }, {{2, 1}}},
        {"trimmer_state", [](P* g) -> int& { return g->trimmer_state; }, {{5, 0}, {1, 0}}},
        {"tooth_brush_state", [](P* g) -> int& { return g->tooth_brush_state; }, {{5, 0}, {1, 0}}},
        {"hair_feed_state", [](P* g) -> int& { return g->hair_feed_state; }, {{5, 0}, {1, 0}, {6, 5}},
         // Back from 5 only to start the hair brushing, and the bowls only after the feeding.
         [](const P* g, int from, int) { return from != 5 || g->tooth_brush_state == 2; }},
        {"cream_state", [](P* g) -> int& { return g->cream_state; }, {{2, 1}}},
        {"bandage_state", [](P* g) -> int& { return g->bandage_state; }, {{2, 1}}},
    };
    return rules;
}

// Where a tool lies once it is free and has stopped: at its return spot, hidden, or still where
// the scene parked it before its first pick.
struct Rest {
    const char* tool;
    int (*state)(const P*);
    int free;
    Sprite* (*node)(const P*);
    Vec2 (*spot)(const P*);
    Vec2 parked;
};

const std::vector<Rest>& rests() {
    static const std::vector<Rest> all = {
        {"cutter", [](const P* g) { return g->nail_state; }, 0, [](const P* g) { return g->cutter_closed; },
         [](const P*) { return Vec2{73, 737}; }, P::kAside},
        {"ear bud", [](const P* g) { return g->bud_state; }, 0, [](const P* g) { return g->ear_bud; },
         [](const P*) { return Vec2{70, 591}; }, P::kAside},
        {"trimmer", [](const P* g) { return g->trimmer_state; }, 0, [](const P* g) { return g->trimmer; },
         [](const P*) { return Vec2{75, 469}; }, P::kAside},
        {"tooth brush", [](const P* g) { return g->tooth_brush_state; }, 0, [](const P* g) { return g->tooth_brush; },
         [](const P*) { return Vec2{70, 669}; }, P::kAside},
        {"hair brush", [](const P* g) { return g->hair_feed_state; }, 0, [](const P* g) { return g->hair_brush; },
         [](const P*) { return Vec2{70, 485}; }, P::kAside},
        {"spray", [](const P* g) { return g->spray_state; }, 1, [](const P* g) { return g->spray_tool; },
         [](const P* g) { return g->thumb_spray->getPosition(); }, ParkSpot},
        {"cream", [](const P* g) { return g->cream_state; }, 1, [](const P* g) { return g->cream_tool; },
         [](const P* g) { return g->thumb_cream->getPosition(); }, ParkSpot},
        {"bandage", [](const P* g) { return g->bandage_state; }, 1, [](const P* g) { return g->bandage_tool; },
         [](const P* g) { return g->thumb_bandage->getPosition(); }, ParkSpot},
    };
    return all;
}

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

std::string at(Vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

class GroomingMonkeyTest : public GroomingTest, public ::testing::WithParamInterface<Row> {
protected:
    bool inGrooming() const { return g() != nullptr; }

    Vec2 somewhere() {
        const int kind = child_.pick(20);
        if (kind < 11) return aimed() + Vec2{child_.within(-30, 30), child_.within(-30, 30)};
        if (kind < 18) return {child_.within(0, 768), child_.within(0, 1024)};
        return {child_.within(-500, 1300), child_.within(-500, 1300)};
    }

    // What the grooming offers now: the task's thumbnail, where its tool works, its targets.
    Vec2 aimed() {
        if (child_.chance(0.03)) return kTopBarButtons[child_.pick(4)];
        P* s = g();
        if (!s) return {384, 512};
        auto any = [this](std::initializer_list<Vec2> spots) { return *(spots.begin() + child_.pick(int(spots.size()))); };
        switch (currentTask(s)) {
            case 1:
                return any({centreOf(s->thumb_cutter), fingerFor(s->nails[1 + child_.pick(8)], {-100, -100}),
                            onWindow({73, 737})});
            case 2:
                return any({centreOf(s->thumb_bud), fingerFor(s->ear_dirt_left, {30, -50}),
                            fingerFor(s->ear_dirt_right, {30, -50})});
            case 3: return any({centreOf(s->thumb_spray), fingerFor(s->germs[1 + child_.pick(3)], {80, 80})});
            case 4: return any({centreOf(s->thumb_trimmer), fingerFor(s->trim_hairs[1 + child_.pick(6)], {120, 70})});
            case 5: return any({centreOf(s->thumb_tooth_brush), onWindow(Vec2{464, 351} - Vec2{-120, 30})});
            case 6: return any({centreOf(s->thumb_hair_brush), fingerFor(s->brush_hairs[1 + child_.pick(11)], {-30, -30})});
            case 7: return any({centreOf(s->thumb_cream), fingerFor(s->wound_drop, {-80, 0}), centreOf(s->bowl_2)});
            case 8: return any({centreOf(s->thumb_bandage), centreOf(s->wound_drop), centreOf(s->bandage_on)});
            case 9: return any({centreOf(s->feed_play_button), {child_.within(0, 768), 560}});
            case 10: return any({centreOf(s->bowl_2), centreOf(s->bowl_target)});
            default: return {452, 972};
        }
    }

    void check(const std::string& where) {
        P* s = g();
        if (!s) {
            flags_.forget();
            return;
        }
        const std::string fault = flags_.check(s);
        ASSERT_EQ(fault, "") << "at " << where;
        ASSERT_TRUE(s->hair_feed_state != 6 || s->bandage_state == 5) << "the bowls before the feeding at " << where;
        if (touching()) {
            locks_.reset();
            looseCutter_ = false;
            return;
        }
        // A cutter let go during its blink comes back in hand by itself; any other tool in hand
        // with no finger down would follow no finger.
        if (s->nail_state == 2) looseCutter_ = true;
        ASSERT_TRUE(s->nail_state != 1 || looseCutter_) << "the cutter follows no finger at " << where;
        for (int state : {s->bud_state, s->trimmer_state, s->tooth_brush_state, s->hair_feed_state})
            ASSERT_NE(state, 1) << "a tool follows no finger at " << where;
        for (int state : {s->spray_state, s->cream_state, s->bandage_state})
            ASSERT_NE(state, 2) << "a panel tool follows no finger at " << where;
        ASSERT_NE(s->hair_feed_state, 6) << "the bowls follow no finger at " << where;
        // 10 waits through three tasks for the hair brush, and 1 holds for good after the bandage.
        const bool holding = s->touch_lock != 0 && s->touch_lock != 10 && s->bandage_state != 5;
        ASSERT_TRUE(locks_.tick(holding)) << "touch_lock " << s->touch_lock << " never lets go at " << where;
        for (const Rest& r : rests()) {
            Sprite* tool = r.node(s);
            if (r.state(s) != r.free || !idle(tool)) continue;
            const Vec2 p = tool->getPosition();
            ASSERT_TRUE(near(p, r.parked) || (near(p, r.spot(s)) && !tool->isVisible()))
                << r.tool << " at " << at(p) << ", " << where;
        }
    }

    void settle() {
        // The global outlives the grooming's screen: once Next has replaced it, no bar is there.
        child_.settle([this] { return inGrooming(); }, [this] { return inGrooming() ? Puppycare_Coin : nullptr; });
    }

    ChildMonkey child_{*this, 3};
    StepFlagWatch<P> flags_{flagRules()};
    LockWatch locks_{kLockFrames};
    bool looseCutter_ = false;
};

}  // namespace

TEST_P(GroomingMonkeyTest, AChildWithATabletCanStillFinishTheGrooming) {
    const Row row = GetParam();
    child_.seed(row.seed);
    child_.watch(row.seed, [this](const std::string& where) { check(where); });
    openGrooming(1 + static_cast<int>(row.seed % 4));
    playUpTo(row.chaosFrom);
    ASSERT_FALSE(HasFailure());

    const bool played = child_.playSpells(
        monkeyFrames(row.frames), [this] { return inGrooming(); }, [this] { return somewhere(); },
        [this] {
            if (!inGrooming()) return;
            settle();
            if (P* s = g()) playGroomingUpTo(*this, currentTask(s) + 1);
        });
    ASSERT_TRUE(played);

    for (int guard = 0; guard < 5 && inGrooming() && !HasFailure(); ++guard) {
        settle();
        if (inGrooming()) playGrooming(*this);
    }
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 8);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GroomingMonkeyTest,
                         ::testing::Values(Row{1, 1, 3000}, Row{2, 1, 3000}, Row{3, 2, 3000}, Row{4, 3, 3000},
                                           Row{5, 4, 3000}, Row{6, 5, 3000}, Row{7, 6, 3000}, Row{8, 7, 3000},
                                           Row{9, 9, 3000}, Row{10, 10, 2000}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });
