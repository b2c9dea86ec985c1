// The early releases as a table: every tool let go before its task is over flies back to its
// return spot with "tool_fly_back.mp3", its state falls back to free, the work done so far is
// kept, and the panel tools free the touch lock 0.6 s later. A cancelled touch does the same.
#include "tests/grooming/grooming_fixture.h"

#include "engine/progress_timer.h"
#include "engine/sprite.h"

#include <cmath>

using namespace engine;
using P = Puppy_care_view;

namespace {

// One tool's row. Pointers to members let a single test body read a different sprite and state
// field for each tool, and the plain function pointers take lambdas without captures.
struct Release {
    const char* tool;
    // The task's number, given to playUpTo so that the tasks before it are done and this one is
    // still open.
    int task;
    Sprite* P::*thumb;
    int P::*state;
    // The state's value in hand and at rest. Spray, cream and bandage go between 2 and 1, the bowl
    // between 6 and 5, the others between 1 and 0.
    int held, free;
    void (*work)(GroomingTest&);  // a little work that does not end the task
    // Reads the work done as one number, compared exactly before the release and after the flight.
    float (*progress)(const P*);
    // The node that flies home. For most rows it is a separate tool sprite; for the bowls it is
    // the pressed node itself.
    Sprite* P::*moved;
    // A function rather than a fixed point, because spray, cream and bandage return to wherever
    // their thumbnail stands.
    Vec2 (*spot)(const P*);
    // True for spray, cream and bandage, whose release holds touch_lock while they fly.
    bool panelTool;
    // Whether the tool is invisible once home. The bowl is the one that stays in view.
    bool hides;
};

// A row together with the way the touch ends. GoogleTest uses PrintTo to show the parameter, for
// example "cream cancelled".
struct Case {
    Release row;
    bool cancelled;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.row.tool << (c.cancelled ? " cancelled" : ""); }
};

class GroomingReleaseTest : public GroomingTest, public ::testing::WithParamInterface<Case> {};

float bar(const P* g) { return g->progress_bar->getPercentage(); }

// Sends moves one unit right and left of the point in turn, starting on the right: 3 moves at x
// 200 arrive at 201, 199 and 201.
void rub(GroomingTest& t, Vec2 at, int moves) {
    for (int n = 0; n < moves; ++n) t.move({at.x + ((n % 2) ? -1.f : 1.f), at.y});
}

void waitForCloseUp(GroomingTest& t, Sprite* frame) {
    t.waitFor([frame] { return frame->getScale() == 1.f; }, "the close-up");
}

const Release kReleases[] = {
    {"cutter", 1, &P::thumb_cutter, &P::nail_state, 1, 0,
     [](GroomingTest& t) { waitForCloseUp(t, t.g()->nail_popup); t.move({400, 600}); },
     [](const P* g) { return float(g->nails_cut_count); }, &P::cutter_closed, [](const P*) { return Vec2{73, 737}; },
     false, true},
    {"ear bud", 2, &P::thumb_bud, &P::bud_state, 1, 0,
     [](GroomingTest& t) {
         waitForCloseUp(t, t.g()->ear_popup);
         t.advance(0.1);
         rub(t, t.fingerFor(t.g()->ear_dirt_left, {30, -50}), 10);
     },
     bar, &P::ear_bud, [](const P*) { return Vec2{70, 591}; }, false, true},
    {"spray", 3, &P::thumb_spray, &P::spray_state, 2, 1,
     [](GroomingTest& t) { rub(t, t.fingerFor(t.g()->germs[1], {80, 80}), 3); },
     [](const P* g) { return float(g->germs[1]->getOpacity()); }, &P::spray_tool,
     [](const P* g) { return g->thumb_spray->getPosition(); }, true, true},
    {"trimmer", 4, &P::thumb_trimmer, &P::trimmer_state, 1, 0,
     [](GroomingTest& t) { waitForCloseUp(t, t.g()->trim_popup); t.move(t.fingerFor(t.g()->trim_hairs[1], {120, 70})); },
     bar, &P::trimmer, [](const P*) { return Vec2{75, 469}; }, false, true},
    {"tooth brush", 5, &P::thumb_tooth_brush, &P::tooth_brush_state, 1, 0,
     [](GroomingTest& t) { rub(t, t.onWindow(Vec2{464, 351} - Vec2{-120, 30}), 10); },
     [](const P* g) { return float(g->dirty_mouth->getOpacity()); }, &P::tooth_brush,
     [](const P*) { return Vec2{70, 669}; }, false, true},
    {"hair brush", 6, &P::thumb_hair_brush, &P::hair_feed_state, 1, 0,
     [](GroomingTest& t) {
         waitForCloseUp(t, t.g()->hair_popup);
         rub(t, t.fingerFor(t.g()->brush_hairs[7], {-30, -30}), 10);
     },
     [](const P* g) { return float(g->brush_moves); }, &P::hair_brush, [](const P*) { return Vec2{70, 485}; }, false,
     true},
    {"cream", 7, &P::thumb_cream, &P::cream_state, 2, 1, [](GroomingTest& t) { t.move({600, 800}); },
     [](const P* g) { return float(g->wound_drop->getOpacity()); }, &P::cream_tool,
     [](const P* g) { return g->thumb_cream->getPosition(); }, true, true},
    {"bandage", 8, &P::thumb_bandage, &P::bandage_state, 2, 1, [](GroomingTest& t) { t.move({600, 800}); },
     [](const P* g) { return float(g->bandage_on->isVisible()); }, &P::bandage_tool,
     [](const P* g) { return g->thumb_bandage->getPosition(); }, true, true},
    {"bowls", 10, &P::bowl_2, &P::hair_feed_state, 6, 5, [](GroomingTest& t) { t.move({600, 300}); },
     [](const P* g) { return float(g->hair_feed_state == 7); }, &P::bowl_2, [](const P*) { return Vec2{416.7f, 107.2f}; },
     false, false},
};

// Nine rows with two endings each make 18 cases, lifted before cancelled for every tool.
std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Release& r : kReleases)
        for (bool cancelled : {false, true}) all.push_back({r, cancelled});
    return all;
}

}  // namespace

// Brings the grooming to the tool's task, picks the tool, does a little work and ends the touch
// early. It then checks three moments: right at the release, 0.5 s later when the tool is home,
// and 0.6 s later when the lock is free.
TEST_P(GroomingReleaseTest, AToolLetGoEarlyFliesBackAndKeepsTheWorkDone) {
    const Release& r = GetParam().row;
    Puppy_care_view* g = openGrooming(2);
    playUpTo(r.task);
    // The cutter also needs nail_enable, and the panel tools an open touch lock. An idle thumbnail
    // keeps the centre used for the press from moving.
    ASSERT_TRUE(waitFor([&] { return g->*r.state == r.free && (!r.panelTool || g->touch_lock == 0) &&
                                     (r.task != 1 || g->nail_enable == 1) && idle(g->*r.thumb); },
                        r.tool));
    down(centreOf(g->*r.thumb));
    ASSERT_EQ(g->*r.state, r.held) << r.tool;
    r.work(*this);
    // Had the work finished the task, the release below would not be an early one and the rest
    // would prove nothing.
    ASSERT_EQ(g->*r.state, r.held) << r.tool << " still at work";
    const float done = r.progress(g);
    // Drops the sounds of the pick and the work, so the count of one belongs to the release.
    AudioLog::clear();
    if (GetParam().cancelled) cancel({600, 300});
    else up({600, 300});
    // The state is free again at once, before the tool has landed.
    EXPECT_EQ(g->*r.state, r.free);
    EXPECT_EQ(plays("tool_fly_back.mp3"), 1);
    if (r.panelTool) {
        EXPECT_EQ(g->touch_lock, 1) << "the lock holds while the tool flies";
    }
    // Long enough for the flight but short of the 0.6 s at which the lock opens.
    advance(0.5);
    Sprite* tool = g->*r.moved;
    const Vec2 spot = r.spot(g);
    EXPECT_NEAR(tool->getPositionX(), spot.x, 0.01f) << r.tool;
    EXPECT_NEAR(tool->getPositionY(), spot.y, 0.01f) << r.tool;
    EXPECT_EQ(tool->isVisible(), !r.hides) << r.tool;
    EXPECT_EQ(r.progress(g), done) << "the work done so far is kept";
    advance(0.1);
    EXPECT_EQ(g->touch_lock, r.panelTool ? 0 : g->touch_lock);
    if (r.panelTool) {
        EXPECT_TRUE((g->*r.thumb)->isVisible()) << "its thumbnail shows again";
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so "ear bud" becomes
// "ear_bud_lifted" or "ear_bud_cancelled".
INSTANTIATE_TEST_SUITE_P(Tools, GroomingReleaseTest, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string name = info.param.row.tool;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name + (info.param.cancelled ? "_cancelled" : "_lifted");
});

// Each tool's looping sound waits paused in hand, plays from the first move that works, and
// stops when the tool is let go.
TEST_F(GroomingTest, AToolsLoopPlaysWhileItWorksAndStopsOnRelease) {
    Puppy_care_view* g = openGrooming(1);
    playUpTo(2);
    ASSERT_TRUE(waitFor([g] { return g->bud_state == 0; }, "the ear bud"));
    down(centreOf(g->thumb_bud));
    EXPECT_EQ(AudioEngine::getState(g->bud_sound_id), AudioState::Paused);
    waitFor([g] { return g->ear_popup->getScale() == 1.f && g->ear_dirt_left->getScale() == 1.f; }, "the close-up");
    // A single move on the dirt is enough to start the loop.
    move(fingerFor(g->ear_dirt_left, {30, -50}));
    EXPECT_EQ(AudioEngine::getState(g->bud_sound_id), AudioState::Playing);
    EXPECT_TRUE(AudioEngine::isLoop(g->bud_sound_id));
    up(centreOf(g->thumb_bud));
    // Asks only that it is no longer playing, whatever other state is reported after the stop.
    EXPECT_NE(AudioEngine::getState(g->bud_sound_id), AudioState::Playing);
}

// Picked again on its way home and let go once more, a tool still lands on its spot: the second
// flight replaces the first instead of adding to it.
TEST_F(GroomingTest, AToolPickedAgainOnItsWayHomeStillLandsOnItsSpot) {
    Puppy_care_view* g = openGrooming(1);
    playUpTo(4);
    ASSERT_TRUE(waitFor([g] { return g->trimmer_state == 0; }, "the trimmer"));
    down(centreOf(g->thumb_trimmer));
    move({600, 300});
    up({600, 300});
    // The flight home takes up to 0.5 s, so at 0.2 s the trimmer is still on its way.
    advance(0.2);
    // The press goes to the thumbnail, not to the trimmer in flight.
    down(centreOf(g->thumb_trimmer));
    ASSERT_EQ(g->trimmer_state, 1);
    move({500, 200});
    up({500, 200});
    // Enough for the whole second flight, counted from the second release.
    advance(0.6);
    EXPECT_EQ(g->trimmer->getPosition(), (Vec2{75, 469}));
    EXPECT_FALSE(g->trimmer->isVisible());
}

// Every touch is the grooming's: a second finger's moves drive the tool in hand, and its lift
// sends every tool in hand home.
TEST_F(GroomingTest, ASecondFingerDrivesTheToolInHandAndItsLiftSendsItHome) {
    Puppy_care_view* g = openGrooming(1);
    playUpTo(5);
    ASSERT_TRUE(waitFor([g] { return g->tooth_brush_state == 0 && idle(g->thumb_tooth_brush); }, "the tooth brush"));
    down(centreOf(g->thumb_tooth_brush), 0);
    // Finger 1 goes down away from the thumbnail, while finger 0 still holds the brush.
    down({600, 200}, 1);
    const float before = g->progress_bar->getPercentage();
    move(onWindow(Vec2{464, 351} - Vec2{-120, 30}), 1);
    EXPECT_GT(g->progress_bar->getPercentage(), before) << "the second finger brushed";
    // Finger 0 is still down here, so the state can only have changed through finger 1.
    up({600, 200}, 1);
    EXPECT_EQ(g->tooth_brush_state, 0) << "its lift let go of the brush";
    // The first finger's own lift comes when nothing is in hand any more and must leave the state
    // at 0.
    up(centreOf(g->thumb_tooth_brush), 0);
    EXPECT_EQ(g->tooth_brush_state, 0);
}
