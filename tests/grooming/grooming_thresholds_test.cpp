// The counted moves of each task as a table: how many moves (or hits) one pick takes and the
// value that ends the task, played from the moment the task is free.
#include "tests/grooming/grooming_fixture.h"

#include "engine/progress_timer.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

// One row of the table. A work function that can't pick up its tool returns -1, which no expected
// value equals, so the row fails instead of passing on an unplayed task.
struct Counted {
    const char* task;
    int before;  // the player plays the tasks before this one
    // Plays the task through the fixture and returns its count. It is a plain function pointer, so
    // the fixture helpers it calls have to be public.
    int (*work)(GroomingTest&);
    int expected;
    // GoogleTest finds this by argument-dependent lookup and prints the task's name for a failing
    // row instead of the struct's bytes.
    friend void PrintTo(const Counted& c, std::ostream* os) { *os << c.task; }
};

class GroomingThresholdsTest : public GroomingTest, public ::testing::WithParamInterface<Counted> {};

// Only the panel tools wait for the touch lock.
bool pick(GroomingTest& t, int& state, int free, Sprite* thumb, bool panelTool = false) {
    // state is a reference, so each poll reads the scene's current value; a copy would never
    // change and the wait would time out.
    if (!t.waitFor([&] { return state == free && (!panelTool || t.g()->touch_lock == 0); }, "the tool to be free"))
        return false;
    t.down(t.centreOf(thumb));
    return true;
}

int nails(GroomingTest& t) {
    Puppy_care_view* g = t.g();
    t.waitFor([g] { return g->nail_enable == 1; }, "nail_enable");
    if (!pick(t, g->nail_state, 0, g->thumb_cutter)) return -1;
    t.waitFor([g] { return g->nail_popup->getScale() == 1.f; }, "the nail close-up");
    int moves = 0;
    for (int k = 1; k <= 8; ++k) {
        // The next nail waits for state 1, so that each move meets one nail and moves stays equal
        // to the nails cut.
        t.waitFor([g] { return g->nail_state == 1; }, "the cutter back in hand");
        Vec2 at = t.fingerFor(g->nails[k], {-100, -100});
        // Only x is capped: a finger position of 790 would become 767, with y unchanged.
        at.x = std::min(at.x, 767.f);
        t.move(at);
        ++moves;
        EXPECT_EQ(g->nails[k]->getOpacity(), 254) << "nail " << k;
        EXPECT_EQ(g->nails_cut_count, k);
    }
    t.waitFor([g] { return g->nail_state == 4; }, "nail_state 4", 2);
    // The eighth move leaves the count at 8; the ninth step comes during the wait for state 4,
    // without a move.
    EXPECT_EQ(g->nails_cut_count, 9);
    return moves;
}

int ears(GroomingTest& t) {
    Puppy_care_view* g = t.g();
    if (!pick(t, g->bud_state, 0, g->thumb_bud)) return -1;
    t.waitFor([g] { return g->ear_popup->getScale() == 1.f && g->ear_dirt_left->getScale() == 1.f; }, "the ear close-up");
    // The left ear takes 250 moves and half the bar; the right one ends the task after the other
    // 226, which makes the table's 476.
    const int left = t.rubUntil(t.fingerFor(g->ear_dirt_left, {30, -50}), [g] { return g->left_ear_done == 1; });
    EXPECT_EQ(left, 250) << "one ear";
    EXPECT_NEAR(g->progress_bar->getPercentage(), 50.f, 0.001f);
    EXPECT_EQ(g->ear_dirt_left_faint->getOpacity(), 4);
    // The condition is never met, so rubUntil spends its three moves and returns -1; the bar must
    // not have moved after them.
    EXPECT_EQ(t.rubUntil(t.fingerFor(g->ear_dirt_left, {30, -50}), [] { return false; }, 3), -1);
    EXPECT_NEAR(g->progress_bar->getPercentage(), 50.f, 0.001f) << "a clean ear counts no more";
    const int right = t.rubUntil(t.fingerFor(g->ear_dirt_right, {30, -50}), [g] { return g->bud_state == 2; });
    EXPECT_EQ(g->progress_bar->getPercentage(), 100.f);
    return left + right;
}

int germs(GroomingTest& t) {
    Puppy_care_view* g = t.g();
    if (!pick(t, g->spray_state, 1, g->thumb_spray, true)) return -1;
    int moves = 0;
    for (int n = 1; n <= 3; ++n) {
        Sprite* germ = g->germs[n];
        // A germ is finished when its tag drops to 0. The limit of 20 ends the rub if that never
        // happens, and the -1 then fails the check below.
        const int m = t.rubUntil(t.fingerFor(germ, {80, 80}), [germ] { return germ->getTag() == 0; }, 20);
        EXPECT_EQ(m, 7) << "germ " << n;
        moves += m;
    }
    EXPECT_EQ(g->spray_state, 10);
    return moves;
}

int trim(GroomingTest& t) {
    Puppy_care_view* g = t.g();
    if (!pick(t, g->trimmer_state, 0, g->thumb_trimmer)) return -1;
    t.waitFor([g] { return g->trim_popup->getScale() == 1.f; }, "the trim close-up");
    // Neighbouring hairs can fall to one move; each is cut once.
    int moves = 0;
    for (int n = 1; n <= 6; ++n) {
        // A hair that an earlier move has already cut stands at 254 and is skipped, so moves may
        // end below 6.
        if (g->trim_hairs[n]->getOpacity() != 255) continue;
        t.move(t.fingerFor(g->trim_hairs[n], {120, 70}));
        EXPECT_EQ(g->trim_hairs[n]->getOpacity(), 254) << "hair " << n;
        ++moves;
    }
    // The result counts the hairs marked 254 and not the moves, and it has to be taken before the
    // long rub below, while that mark still stands.
    int cut = 0;
    for (int n = 1; n <= 6; ++n) cut += g->trim_hairs[n]->getOpacity() == 254;
    EXPECT_LE(moves, 6);
    EXPECT_NEAR(g->progress_bar->getPercentage(), 99.6f, 0.001f);
    const Vec2 at = t.fingerFor(g->trim_hairs[6], {120, 70});
    // The task must outlast 149 rubs at the last hair and then end within 30 more, so by the 179th
    // at the latest.
    EXPECT_EQ(t.rubUntil(at, [g] { return g->trimmer_state == 2; }, 149), -1) << "the hairs are still fading";
    EXPECT_GE(t.rubUntil(at, [g] { return g->trimmer_state == 2; }, 30), 0);
    return cut;
}

int teeth(GroomingTest& t) {
    Puppy_care_view* g = t.g();
    // Besides its state, the brush's thumb must be idle before the finger goes down, which pick
    // does not check.
    if (!t.waitFor([g] { return g->tooth_brush_state == 0 && GroomingTest::idle(g->thumb_tooth_brush); }, "the tooth brush"))
        return -1;
    t.down(t.centreOf(g->thumb_tooth_brush));
    // Subtracting the offset puts the finger at (584, 321) in scene coordinates, which onWindow
    // then converts.
    const int moves = t.rubUntil(t.onWindow(Vec2{464, 351} - Vec2{-120, 30}), [g] { return g->tooth_brush_state == 2; });
    EXPECT_EQ(g->dirty_mouth->getOpacity(), 0);
    return moves;
}

int hair(GroomingTest& t) {
    Puppy_care_view* g = t.g();
    if (!pick(t, g->hair_feed_state, 0, g->thumb_hair_brush)) return -1;
    t.waitFor([g] { return g->hair_popup->getScale() == 1.f; }, "the hair close-up");
    for (int n = 1; n <= 11 && g->hair_feed_state == 1; ++n) {
        Sprite* hairN = g->brush_hairs[n];
        // Leaving state 1 also ends the rub, since the task can finish before this hair has faded
        // below 11.
        t.rubUntil(t.fingerFor(hairN, {-30, -30}), [g, hairN] { return hairN->getOpacity() < 11 || g->hair_feed_state != 1; });
    }
    EXPECT_EQ(g->hair_feed_state, 2);
    // The rubs' own results are dropped; the scene's counter is what the table compares with 475.
    return g->brush_moves;
}

int catches(GroomingTest& t) {
    Puppy_care_view* g = t.g();
    t.waitFor([g] { return g->feed_popup->getScale() == 1.f; }, "the feeding close-up");
    t.tapAt(t.centreOf(g->feed_play_button));
    EXPECT_EQ(g->hair_feed_state, 3);
    int caught = 0;
    float lastBar = 0;
    t.down(t.onWindow({384, 560}));
    // The limit of 3600 rounds keeps a game that never fills its bar from hanging the test.
    for (int f = 0; f < 60 * 60 && g->hair_feed_state == 3; ++f) {
        // Following the lowest item still above y 100 goes for the one that will leave the
        // reachable range first; with none in range the finger returns to x 384.
        Node* lowest = nullptr;
        for (Node* c : g->getChildren())
            if (c->getTag() > 100000 && c->getOpacity() >= 252 && c->getOpacity() <= 254 && c->getPositionY() > 100 &&
                (!lowest || c->getPositionY() < lowest->getPositionY()))
                lowest = c;
        t.move({lowest ? lowest->getPositionX() : 384.f, t.onWindow({384, 560}).y});
        // A change of the bar is taken as a catch, so two catches within one move would count as
        // one. Twenty changes fill it to 100, an average of 5 each.
        if (g->progress_bar->getPercentage() != lastBar) {
            ++caught;
            lastBar = g->progress_bar->getPercentage();
        }
    }
    EXPECT_EQ(g->progress_bar->getPercentage(), 100.f);
    EXPECT_EQ(g->hair_feed_state, 4);
    return caught;
}

}  // namespace

TEST_P(GroomingThresholdsTest, OnePickTakesTheCountedMovesThatEndTheTask) {
    const Counted& c = GetParam();
    openGrooming(2);
    playUpTo(c.before);
    EXPECT_EQ(c.work(*this), c.expected) << c.task;
}

// The last argument makes each task the test's name suffix, so task names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tasks, GroomingThresholdsTest,
                         ::testing::Values(Counted{"nails_one_move_each", 1, nails, 8},
                                           Counted{"ears_476_moves", 2, ears, 476},
                                           Counted{"germs_seven_each", 3, germs, 21},
                                           Counted{"trim_each_hair_cut_once", 4, trim, 6},
                                           Counted{"teeth_201_hits", 5, teeth, 201},
                                           Counted{"hair_475_hits", 6, hair, 475},
                                           Counted{"feeding_20_catches", 9, catches, 20}),
                         [](const auto& info) { return std::string(info.param.task); });
