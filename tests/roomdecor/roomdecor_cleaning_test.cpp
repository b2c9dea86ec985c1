// The room's cleaning as tables: each tool's pick, counted moves and bar, each step's end and
// what comes after it, each early release (also by a cancelled touch); the trash into the
// dustbin; and the cleaning's bad input (touches while locked, a second finger, releases
// anywhere, the top bar while a tool is held).
#include "tests/roomdecor/roomdecor_fixture.h"

#include "activities/common/opacity_state.h"
#include "activities/common/praise_voice.h"
#include "engine/audio.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"
#include "shell/Exit_PopUp_Ad_View.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using R = Room_Decoration_view;

namespace {

// One cleaning tool as the Parts give it.
struct Tool {
    // Also becomes part of the generated test's name, so it may hold only letters, digits and
    // underscores and must differ from tool to tool.
    const char* name;
    RoomPhase phase;
    // StepState while the tool waits to be picked. Taking it in hand raises the state by one, as 2
    // becomes 3 for the spider tool, and an early release puts it back to this value.
    int ready;
    int inHand;
    // A pointer to the member and not to a sprite, because these tables are built before any room
    // exists. The tests read it from the current room with s->*tool.sprite.
    Sprite* R::*sprite;
    Vec2 home;
    Vec2 parked;  // where it goes after its step
    // How far the hit box lies from the tool's own position. Tests pass it to fingerFor to get a
    // finger position at which the box, and not the tool's middle, meets the target.
    Vec2 hitOffset;
    // Called with an opened room to fetch its sprites in cleaning order. The lambdas below capture
    // nothing, which is what lets them be stored as a plain function pointer.
    std::vector<Sprite*> (*targets)(R*);
    // The brush and the broom both count in dustCleaned. The spider tool's end has to reset it, or
    // the broom would start from the 3 that the brush leaves behind.
    int R::*counter;
    const char* loop;
    int firstOpacity;  // a target's opacity after its first counted move
    // What one counted move adds to the bar, in percent, over the whole step. The sum needn't be
    // 100: the brush's 490 moves give 98 and the broom's 245 would give 100.45. The end of the
    // step shows exactly 100 in both cases.
    float barStep;
    // Fewer moves than fading to 0 in equal steps would take: from 255, steps of 1 need 255 moves,
    // yet 245 finish a dust piece. The last counted move drops the faint remainder to 0 at once.
    int movesPerTarget;
    ParticleSystemQuad* R::*particle;  // shown while it works; null for none
    // Googletest finds this by argument lookup and prints the tool's name in its reports instead
    // of the raw bytes of the struct.
    friend void PrintTo(const Tool& t, std::ostream* os) { *os << t.name; }
};

// Takes dust pieces 2 and 3 and leaves piece 1 to the broom. The parked place is slightly lower
// than where the room is built with it, y -403.55 against -401.75, so the two values aren't
// interchangeable.
const Tool kBrush{"brush", RoomPhase::Brush, 0, 1, &R::dustBrush, R::kBrushHome, {98.4f, -403.55f}, {-10, 0},
                  [](R* s) { return std::vector<Sprite*>{s->dustPieces[2], s->dustPieces[3]}; }, &R::dustCleaned,
                  "salting.mp3", 254, 0.2f, 245, &R::brushParticle};
// The one tool whose pick parks the top bar. The tests recognise it by its inHand value of 3, so
// renumbering that state means changing those comparisons too.
const Tool kSpiderTool{"spiderTool", RoomPhase::SpiderTool, 2, 3, &R::spiderTool, R::kSpiderToolHome, {152.4f, -426.08f},
                       {-20, 30},
                       [](R* s) {
                           return std::vector<Sprite*>{s->spiders[1], s->spiders[2], s->spiders[3],
                                                       s->spiders[4], s->spiders[5], s->spiders[6]};
                       },
                       &R::spidersCleaned, "towel_use.mp3", 253, 0.12f, 123, nullptr};
// Has a single target, so in the tool test its first target is also the last, and the checks
// between two targets don't run for it.
const Tool kBroom{"broom", RoomPhase::Broom, 100, 101, &R::broom, R::kBroomHome, {88, -296}, {1, -50},
                  [](R* s) { return std::vector<Sprite*>{s->dustPieces[1]}; }, &R::dustCleaned, "Pembo_broom1.mp3", 254,
                  0.41f, 245, &R::broomParticle};
const Tool kMop{"mop", RoomPhase::Mop, 102, 103, &R::mop, R::kMopHome, {147.46f, -348.01f}, {-50, -60},
                [](R* s) { return std::vector<Sprite*>{s->puddles[1], s->puddles[2]}; }, &R::puddlesCleaned,
                "Mop_clean.mp3", 253, 0.4f, 123, nullptr};
// In the order of play. The entries are copies, so these four constants must be defined above this
// line in the same file.
const Tool kTools[] = {kBrush, kSpiderTool, kBroom, kMop};

// In the same order as topBarButtons, so index i names the same button in both. The values serve
// as expected places and as points to touch.
constexpr Vec2 kTopBar[4] = {{52, 972}, {152, 972}, {252, 972}, {352, 972}};

// Compares each axis on its own and strictly, so the tolerance is a square around b and not a
// circle. The narrow default absorbs the rounding left by actions and coordinate changes.
bool near(Vec2 a, Vec2 b, float within = 0.01f) { return std::abs(a.x - b.x) < within && std::abs(a.y - b.y) < within; }

// True when p lies on the segment from a to b (within a unit), as the hint hand does on its way.
bool onSegment(Vec2 p, Vec2 a, Vec2 b) {
    // Projects p onto the line, holds the result between the two ends and measures the distance to
    // that nearest point. From (0, 0) to (10, 0), the point (4, 0.5) gives t 0.4 and passes, while
    // (12, 0) is held at (10, 0) and fails by 2. The ends must differ, since equal ones divide by
    // zero; the mop's row has equal ends and takes the other branch.
    const Vec2 ab = b - a;
    const float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.f, 1.f);
    return near(p, {a.x + ab.x * t, a.y + ab.y * t}, 1);
}

std::string str(Vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// Read from the current top bar at each call, so the pointers aren't kept across rooms. Next is
// left out because it is parked in every case and has no place in kTopBar.
std::vector<Sprite*> topBarButtons() {
    coin_panal* bar = PuppyRoomDecoration_Coin;
    return {bar->levelButton, bar->moreGamesButton, bar->playButton, bar->youtubeButton};
}

AudioState stateOf(int id) { return AudioEngine::getState(id); }

// Looks only among the sounds still alive. An id that has ended gives "", which can't equal a
// tool's loop name, so a loop that never started fails the comparison.
std::string fileOf(int id) {
    for (const LiveSound& s : AudioEngine::sounds())
        if (s.id == id) return s.file;
    return "";
}

// The room at a tool's step with the tool home and free to pick, as the player leaves it.
class CleaningTest : public RoomTest {
protected:
    // Opens a fresh room and plays to the tool's phase. The failure of the wait is not fatal here,
    // since a method that returns a value can't use the ASSERT macros.
    R* reach(const Tool& tool) {
        openRoom();
        playUpTo(tool.phase);
        R* s = r();
        Sprite* sprite = s->*tool.sprite;
        // The state alone isn't enough: it changes to the next tool's number the moment a step
        // ends, while the lock is still set and the tool still parked. Being idle isn't enough
        // either, as a parked tool is idle too. Only all four together mean that a touch will pick
        // it.
        EXPECT_TRUE(waitFor([&] { return s->StepState == tool.ready && s->TouchLock == 0 && idle(sprite) && near(sprite->getPosition(), tool.home); },
                            std::string(tool.name) + " home and free"));
        return s;
    }

    // Seconds of game time since `from`.
    double since(double from) const { return director()->getTotalTime() - from; }
    // Steps on to `seconds` after `from`.
    void until(double from, double seconds) { advance(seconds - since(from)); }

    // Touches are given in window coordinates and sprites are placed in the room's own, so a
    // finger must pass through here before it is compared with a sprite.
    Vec2 inLayer(Vec2 window) const { return r()->convertToNodeSpace(window); }

    // Rubs `target` with the held tool until it is cleaned: the counted moves, the first included.
    int clean(const Tool& tool, Sprite* target) {
        // Rubs at one finger position until the target's opacity is 0. The limit of 400 lies well
        // above the 245 moves of the slowest target.
        return rubUntil(fingerFor(target, tool.hitOffset), [target] { return target->getOpacity() == 0; }, 400);
    }

    // Picks the tool and cleans every target; the finger stays down where it last moved.
    Vec2 cleanAll(const Tool& tool) {
        // Leaves the finger down on purpose: the step ends during the last counted move, and
        // callers want to see what a lift does after that. They must lift it themselves. The tool
        // is picked once and stays in hand from target to target.
        R* s = r();
        down(centreOf(s->*tool.sprite));
        Vec2 at;
        for (Sprite* target : tool.targets(s)) {
            clean(tool, target);
            at = fingerFor(target, tool.hitOffset);
        }
        return at;
    }

    // The layer's bursts from `file`, in the order they came.
    std::vector<ParticleSystemQuad*> bursts(const char* file) const {
        std::vector<ParticleSystemQuad*> found;
        for (Node* child : r()->getChildren())
            if (auto* p = dynamic_cast<ParticleSystemQuad*>(child); p && p->getFile() == file) found.push_back(p);
        // Children may be kept in drawing order, and the bursts differ in z. Sorting by arrival
        // makes back() the newest burst, which the tool test relies on.
        std::sort(found.begin(), found.end(),
                  [](const Node* a, const Node* b) { return a->getOrderOfArrival() < b->getOrderOfArrival(); });
        return found;
    }

    // Binning trash item i as a child does: down on it, one move onto the bin, lift.
    void bin(int i) {
        R* s = r();
        Sprite* item = s->trashItems[static_cast<std::size_t>(i)];
        // After a binning the next pick is refused until carriedState is 0 again, so calls in a
        // row must wait here or the touch would take nothing.
        ASSERT_TRUE(waitFor([s, item] { return s->carriedState == 0 && idle(item); }, "trash " + std::to_string(i) + " free"));
        down(centreOf(item));
        const Vec2 binAt = centreOf(s->dustbinFront);
        move(binAt);
        up(binAt);
        // A fatal failure leaves only this helper. The calling test is marked as failed but goes
        // on with its next line.
        ASSERT_EQ(item->getOpacity(), OpacityState::Used) << "trash " << i << " binned";
    }
};

// --- the per-tool table ------------------------------------------------------------------------

class ToolTest : public CleaningTest, public ::testing::WithParamInterface<Tool> {};

TEST_P(ToolTest, ItsPickLoopsItsSoundPausedAndEveryTargetTakesItsMovesAndItsBarSteps) {
    const Tool& tool = GetParam();
    R* s = reach(tool);
    Sprite* sprite = s->*tool.sprite;
    // The way to this step has already made this sound, so the test compares with a count taken
    // just before the pick rather than with 1.
    const int pickSounds = plays("button_touch.mp3");
    down(centreOf(sprite));
    EXPECT_EQ(s->StepState, tool.inHand);
    EXPECT_EQ(s->TouchLock, 1);
    EXPECT_FALSE(s->handPointer->isVisible());
    EXPECT_EQ(plays("button_touch.mp3"), pickSounds + 1);
    EXPECT_EQ(fileOf(s->loopSoundId), tool.loop);
    EXPECT_TRUE(AudioEngine::isLoop(s->loopSoundId));
    EXPECT_EQ(stateOf(s->loopSoundId), AudioState::Paused) << "silent until a move counts";
    // Compares two yes-or-no values: the button is parked and the tool is the spider tool, or
    // neither. The same line thus proves that the other three tools leave the bar alone.
    for (Sprite* b : topBarButtons())
        EXPECT_EQ(b->getPosition() == ParkSpot, tool.inHand == 3) << "the top bar is parked for the spider tool only";

    // Runs on across the targets because the bar belongs to the whole step. For the brush, the
    // first move on the second piece is number 246, so the bar must read 49.2.
    int counted = 0;
    int k = 0;
    for (Sprite* target : tool.targets(s)) {
        SCOPED_TRACE(::testing::Message() << tool.name << " target " << ++k);
        const Vec2 at = fingerFor(target, tool.hitOffset);
        move(at);
        ++counted;
        EXPECT_TRUE(near(sprite->getPosition(), inLayer(at))) << "the tool follows the finger";
        EXPECT_TRUE(near(s->toolHitBox->getPosition(), inLayer(at) + tool.hitOffset)) << str(s->toolHitBox->getPosition());
        EXPECT_EQ(target->getOpacity(), tool.firstOpacity);
        EXPECT_NEAR(s->progressBar->getPercentage(), tool.barStep * static_cast<float>(counted), 0.01f);
        EXPECT_EQ(stateOf(s->loopSoundId), AudioState::Playing);
        if (tool.particle) {
            EXPECT_TRUE((s->*tool.particle)->isVisible());
        }
        // The last target is handled apart: its final move also ends the step, which stops the
        // loop and sets the bar to 100, so the checks below for a finished target wouldn't hold.
        if (k == static_cast<int>(tool.targets(s).size())) {
            // The last target ends the step, which the step-end table follows.
            EXPECT_EQ(1 + clean(tool, target), tool.movesPerTarget);
            EXPECT_EQ(s->*tool.counter, k + 1) << "raised once more so the end runs once";
            break;
        }
        const int coloured = plays("coloring_selected.mp3");
        // Earlier bursts may still be on the layer, so only the growth by one is checked.
        const std::size_t burstsBefore = bursts("Back_Level_Button.plist").size();
        // The single move above has already counted once, so clean returns one fewer: 244 for a
        // dust piece, plus 1 makes 245.
        EXPECT_EQ(1 + clean(tool, target), tool.movesPerTarget);
        counted += tool.movesPerTarget - 1;
        // The tolerance is wider than for a single move because the bar is summed in hundreds of
        // small float steps. After five spiders 615 moves at 0.12 make 73.8.
        EXPECT_NEAR(s->progressBar->getPercentage(), std::min(100.f, tool.barStep * static_cast<float>(counted)), 0.05f);
        EXPECT_EQ(s->*tool.counter, k);
        EXPECT_EQ(stateOf(s->loopSoundId), AudioState::Paused) << "a finished target pauses the loop";
        EXPECT_EQ(plays("coloring_selected.mp3"), coloured + 1);
        // Fatal because back() on an empty list would be undefined.
        ASSERT_EQ(bursts("Back_Level_Button.plist").size(), burstsBefore + 1);
        const ParticleSystemQuad* burst = bursts("Back_Level_Button.plist").back();
        EXPECT_EQ(burst->getPosition(), target->getPosition());
        EXPECT_FLOAT_EQ(burst->getScale(), tool.inHand == 3 ? 0.5f : 1.f);
        EXPECT_EQ(burst->getLocalZOrder(), tool.inHand == 3 ? 0 : 10);
        // Counted right after the cleaning, before the short delay, so that the voice belonging to
        // this target is the one that makes the difference.
        const int voices = praiseVoices();
        advance(0.1);
        EXPECT_EQ(praiseVoices(), voices + 1) << "a praise voice 0.1 s after a finished target";
        // lastPraise counts from 1 while the list of voices counts from 0. The check keeps the
        // index below from going under the start of the list.
        ASSERT_GE(s->lastPraise, 1);
        EXPECT_EQ(played().back(), kit::PraiseVoices[static_cast<std::size_t>(s->lastPraise - 1)]);

        // A cleaned target takes nothing more: no bar, no sound.
        const float bar = s->progressBar->getPercentage();
        // The finger is still over the finished target. This move must not be counted, so the
        // counter in the test isn't raised either and the next target's sum stays right.
        move(at);
        EXPECT_EQ(s->progressBar->getPercentage(), bar);
        EXPECT_EQ(stateOf(s->loopSoundId), AudioState::Paused);
        EXPECT_EQ(target->getOpacity(), 0);
    }
    EXPECT_NE(s->StepState, tool.inHand) << "the step ended with its last target";
}

INSTANTIATE_TEST_SUITE_P(Cleaning, ToolTest, ::testing::ValuesIn(kTools),
                         [](const ::testing::TestParamInfo<Tool>& info) { return std::string(info.param.name); });

// --- the step-end table ------------------------------------------------------------------------

struct StepEnd {
    // Points to one of the constants above instead of copying it, so the expected end always
    // belongs to the same tool data as the cleaning.
    const Tool* tool;
    Vec2 hintFrom;
    Vec2 hintTo;
    double hintAfter;  // -1: the hand wiggles at the wall frame instead
    Sprite* R::*next;  // null: no tool comes
    Vec2 nextHome;
    // Seconds from the end of the step until TouchLock is 0. The test looks 0.05 s before and
    // after it, so a change of the room's delay must be repeated here.
    double unlockAfter;
    int newState;
    friend void PrintTo(const StepEnd& e, std::ostream* os) { *os << e.tool->name; }
};

// The lock and the arrival of the next tool are separate times. After the spider tool the lock
// lets go at 1.6 s, though the broom is only checked to be at rest at 2.05 s. The mop has no
// following tool, so its next is null and its hint stands at one point outside the screen.
const StepEnd kStepEnds[] = {
    {&kBrush, {74.4f, 73.01f}, {465.6f, 796.84f}, 3, &R::spiderTool, R::kSpiderToolHome, 3.1, 2},
    {&kSpiderTool, {74.4f, 73.01f}, {465.6f, 168}, 2, &R::broom, R::kBroomHome, 1.6, 100},
    {&kBroom, {76.8f, 67.61f}, {606, 316}, 3, &R::mop, R::kMopHome, 3.1, 102},
    {&kMop, {2000, 2000}, {2000, 2000}, -1, nullptr, {}, 1.6, 4},
};

class StepEndTest : public CleaningTest, public ::testing::WithParamInterface<StepEnd> {};

// Cleans the whole step, checks what must change at once, then walks a list of timed checks. The
// tool's return, the bar, the next tool, the lock and the hint run side by side, so each has its
// own entries.
TEST_P(StepEndTest, TheStepEndsOnceAndTheNextToolTheBarTheLockAndTheHintComeAtTheirTimes) {
    const StepEnd& end = GetParam();
    const Tool& tool = *end.tool;
    R* s = reach(tool);
    Sprite* sprite = s->*tool.sprite;
    const Vec2 at = cleanAll(tool);
    // Taken directly after the move that ended the step; all times in the list count from here.
    // The sounds are counted here too, since earlier steps have already played some of them.
    const double t0 = director()->getTotalTime();
    const int flyBack = plays("tool_fly_back.mp3");
    const int comes = plays("panel_come.mp3");
    const int returns = plays("return_tool.mp3");

    EXPECT_EQ(s->StepState, end.newState);
    EXPECT_EQ(s->*tool.counter, static_cast<int>(tool.targets(s).size()) + 1) << "raised once more so the end runs once";
    // Needed because the brush's step left dustCleaned at 3, its two pieces and the extra one. The
    // broom's single piece is counted from 0 again.
    if (tool.inHand == 3) {
        EXPECT_EQ(s->dustCleaned, 0) << "reset to count the broom's floor dust";
        for (int i = 0; i < 4; ++i) EXPECT_EQ(topBarButtons()[static_cast<std::size_t>(i)]->getPosition(), kTopBar[i]);
    }
    if (tool.inHand == 101) {
        EXPECT_FALSE(s->broomParticle->isVisible());
    }
    EXPECT_EQ(s->TouchLock, 1) << "held through the chain";
    EXPECT_EQ(stateOf(s->loopSoundId), AudioState::None) << "the loop stops";
    // Exact on purpose: the moves alone would leave the mop at 98.4 and the spider tool at 88.56,
    // so the end must set the bar itself.
    EXPECT_EQ(s->progressBar->getPercentage(), 100.f);
    EXPECT_FALSE(s->handPointer->isVisible());
    EXPECT_EQ(s->hintFrom, end.hintFrom);
    EXPECT_EQ(s->hintTo, end.hintTo);

    // The finger lifted after the end finds the next step and does nothing.
    up(at);
    EXPECT_EQ(s->StepState, end.newState);
    EXPECT_EQ(plays("return_tool.mp3"), returns);

    // What must hold at each moment after the end, checked in the order of time.
    std::vector<std::pair<double, std::function<void()>>> timeline = {
        {0.95, [&] {
             EXPECT_EQ(s->progressBack->getPosition(), Vec2(38.4f, 649.01f)) << "the bar waits 1 s";
             EXPECT_EQ(plays("tool_fly_back.mp3"), flyBack);
         }},
        {1.55, [&] {
             EXPECT_TRUE(near(s->progressBack->getPosition(), {-100, 649.01f})) << str(s->progressBack->getPosition());
             EXPECT_EQ(s->progressBar->getPercentage(), 0.f) << "emptied out of sight";
             EXPECT_EQ(plays("tool_fly_back.mp3"), flyBack + 1);
             EXPECT_TRUE(near(sprite->getPosition(), tool.parked)) << "home, a pause, then parked: " << str(sprite->getPosition());
             EXPECT_TRUE(idle(sprite));
         }},
        {2.05, [&] {
             // The return leaves only this check, and the rest of the list still runs. It also
             // keeps the null member pointer from being used for the mop.
             if (!end.next) {
                 EXPECT_EQ(plays("panel_come.mp3"), comes) << "no tool comes after the mop";
                 return;
             }
             Sprite* next = s->*end.next;
             EXPECT_TRUE(near(next->getPosition(), end.nextHome)) << str(next->getPosition());
             EXPECT_TRUE(idle(next));
             EXPECT_EQ(plays("panel_come.mp3"), comes + 1);
         }},
        {end.unlockAfter - 0.05, [&] { EXPECT_EQ(s->TouchLock, 1) << "just before the unlock"; }},
        {end.unlockAfter + 0.05, [&] { EXPECT_EQ(s->TouchLock, 0) << "just after the unlock"; }},
        {3.3, [&] {
             EXPECT_EQ(s->progressBack->getPosition(), end.next ? Vec2(38.4f, 649.01f) : Vec2(-100, 649.01f))
                 << "the bar comes back for the next tool, and stays out after the mop";
         }},
    };
    // The mop's hand wiggles by the wall frame, which the next tap opens.
    const double hintAt = end.hintAfter > 0 ? end.hintAfter : 1.5;
    timeline.push_back({hintAt - 0.05, [&] { EXPECT_FALSE(s->handPointer->isVisible()) << "just before the hint"; }});
    timeline.push_back({hintAt + 0.05, [&] {
                            EXPECT_TRUE(s->handPointer->isVisible()) << "just after the hint";
                            if (end.hintAfter > 0) {
                                EXPECT_TRUE(onSegment(s->handPointer->getPosition(), end.hintFrom, end.hintTo))
                                    << "on its way from hintFrom to hintTo: " << str(s->handPointer->getPosition());
                            } else {
                                // The wiggle moves sideways only: the height is exact and x stays
                                // within a band of about 10 units. The exact phase of the swing
                                // isn't checked.
                                EXPECT_FLOAT_EQ(s->handPointer->getPositionY(), 624.68f);
                                EXPECT_GE(s->handPointer->getPositionX(), 219.9f);
                                EXPECT_LE(s->handPointer->getPositionX(), 230.5f);
                            }
                        }});
    // Time can only run forward, so the entries must be in order before the walk. Their order
    // differs by tool: the mop's hint at 1.45 s comes before the 1.55 s check, the brush's at 2.95
    // s long after it. Entries of equal time keep the order in which they were added.
    std::stable_sort(timeline.begin(), timeline.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [t, check] : timeline) {
        SCOPED_TRACE(::testing::Message() << t << " s after the end");
        // Goes to a time measured from the end, not from the previous entry, so small overshoots
        // don't add up along the list.
        until(t0, t);
        check();
    }
}

INSTANTIATE_TEST_SUITE_P(Cleaning, StepEndTest, ::testing::ValuesIn(kStepEnds),
                         [](const ::testing::TestParamInfo<StepEnd>& info) { return std::string(info.param.tool->name); });

// --- the release table -------------------------------------------------------------------------

struct Release {
    const Tool* tool;
    Vec2 hintFrom;
    Vec2 hintTo;
    bool hintOnlyUntouched;  // the hint returns only while the bar is still at 0
    bool cancelled;          // the system takes the touch away instead of a lift
    friend void PrintTo(const Release& r, std::ostream* os) { *os << r.tool->name << (r.cancelled ? " cancelled" : " lifted"); }
};

// Every tool appears twice, once lifted and once cancelled, with the same expectations: losing the
// touch must count as letting go. The hint points are those set by the step before, so the broom's
// pair equals the spider tool's row in kStepEnds.
const Release kReleases[] = {
    {&kBrush, {76.8f, 67.61f}, {177.6f, 667.04f}, true, false},
    {&kSpiderTool, {74.4f, 73.01f}, {465.6f, 796.84f}, true, false},
    {&kBroom, {74.4f, 73.01f}, {465.6f, 168}, false, false},
    {&kMop, {76.8f, 67.61f}, {606, 316}, false, false},
    {&kBrush, {76.8f, 67.61f}, {177.6f, 667.04f}, true, true},
    {&kSpiderTool, {74.4f, 73.01f}, {465.6f, 796.84f}, true, true},
    {&kBroom, {74.4f, 73.01f}, {465.6f, 168}, false, true},
    {&kMop, {76.8f, 67.61f}, {606, 316}, false, true},
};

class ReleaseTest : public CleaningTest, public ::testing::WithParamInterface<Release> {
protected:
    // Lets go of the tool at `p`, by a lift or by a cancel, and checks the return's common part.
    void letGo(Vec2 p) {
        const Release& rel = GetParam();
        const Tool& tool = *rel.tool;
        R* s = r();
        const int returns = plays("return_tool.mp3");
        // The id is kept before the release, so that the loop that was running is the one asked
        // about, whatever the room's field holds afterwards.
        const int loop = s->loopSoundId;
        if (rel.cancelled)
            touchCancel(p.x, p.y);
        else
            up(p);
        const double t0 = director()->getTotalTime();
        EXPECT_EQ(s->StepState, tool.ready);
        EXPECT_EQ(plays("return_tool.mp3"), returns + 1);
        EXPECT_EQ(stateOf(loop), AudioState::None) << "the loop stops";
        EXPECT_FALSE(s->handPointer->isVisible());
        EXPECT_EQ(s->hintFrom, rel.hintFrom);
        EXPECT_EQ(s->hintTo, rel.hintTo);
        if (tool.particle) {
            EXPECT_FALSE((s->*tool.particle)->isVisible());
        }
        // Holds for all tools: the spider tool must bring the bar back, and the others must not
        // have moved it.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(topBarButtons()[static_cast<std::size_t>(i)]->getPosition(), kTopBar[i]);
        // Two looks around the unlock at about 0.6 s. At 0.55 s the tool is already home but can't
        // be picked, and at 0.65 s it can.
        until(t0, 0.55);
        EXPECT_EQ(s->TouchLock, 1) << "no pick while the tool flies home";
        EXPECT_TRUE(near((s->*tool.sprite)->getPosition(), tool.home)) << str((s->*tool.sprite)->getPosition());
        until(t0, 0.65);
        EXPECT_EQ(s->TouchLock, 0);
    }
};

// Picks the tool three times: once without work, once with 20 counted moves and once to finish the
// first target. Together they show that a release loses neither the target's opacity nor the bar.
TEST_P(ReleaseTest, AnEarlyReleaseSendsTheToolHomeKeepsTheWorkAndRestartsTheHintWhereThePartSays) {
    const Release& rel = GetParam();
    const Tool& tool = *rel.tool;
    R* s = reach(tool);
    Sprite* sprite = s->*tool.sprite;
    Sprite* first = tool.targets(s).front();
    // A spot off to the lower right, away from the targets. The move there must not count as work,
    // or the hint would stay away for the brush and the spider tool.
    const Vec2 far{740, 20};

    // Picked and let go far away before any work: the hint comes back, for every tool.
    down(centreOf(sprite));
    move(far);
    letGo(far);
    EXPECT_TRUE(s->handPointer->isVisible()) << "nothing done yet: the hint is back";

    // Some work, then let go over the top bar: the work stays.
    down(centreOf(sprite));
    EXPECT_EQ(s->StepState, tool.inHand);
    const Vec2 at = fingerFor(first, tool.hitOffset);
    rubTimes(at, 20);
    const std::uint8_t opacity = first->getOpacity();
    const float bar = s->progressBar->getPercentage();
    // Makes sure that the 20 moves did something. Without it the comparisons after the release
    // would also pass if nothing had ever been cleaned.
    ASSERT_LT(opacity, 255);
    ASSERT_GT(bar, 0.f);
    // This is the place of playButton, so the lift ends over a button that was not pressed there.
    letGo({252, 972});
    EXPECT_EQ(first->getOpacity(), opacity);
    EXPECT_EQ(s->progressBar->getPercentage(), bar);
    EXPECT_EQ(s->*tool.counter, 0);
    EXPECT_EQ(s->handPointer->isVisible(), !rel.hintOnlyUntouched)
        << (rel.hintOnlyUntouched ? "no hint once work is done" : "the hint always comes back");
    // Looks again after a second, so that a hint that is only late isn't taken for one that stays
    // away.
    advance(1);
    EXPECT_EQ(s->handPointer->isVisible(), !rel.hintOnlyUntouched);

    // Picked again, the target goes on from where it was.
    down(centreOf(sprite));
    EXPECT_EQ(s->StepState, tool.inHand);
    // The remaining moves prove that the work was kept and not merely shown: 225 for a dust piece,
    // 103 for a spider or a puddle.
    EXPECT_EQ(clean(tool, first), tool.movesPerTarget - 20);
    up(at);
}

INSTANTIATE_TEST_SUITE_P(Cleaning, ReleaseTest, ::testing::ValuesIn(kReleases),
                         [](const ::testing::TestParamInfo<Release>& info) {
                             // The ending is needed because each tool is in the table twice and
                             // generated test names must be unique.
                             return std::string(info.param.tool->name) + (info.param.cancelled ? "_cancelled" : "_lifted");
                         });

// --- the trash -------------------------------------------------------------------------------

TEST_F(CleaningTest, OneItemIsCarriedAtATimeAndTheNextOnlyOnce0_8sAfterABinning) {
    R* s = openRoom();
    Sprite* first = s->trashItems[1];
    Sprite* second = s->trashItems[2];
    down(centreOf(first));
    EXPECT_EQ(s->carriedState, 1);
    EXPECT_EQ(s->carriedIndex, 1);
    // The place the item was picked from, here that of trash 1 in the build table. A release away
    // from the bin sends it back there.
    EXPECT_EQ(s->carriedHome, Vec2(708, 206));
    EXPECT_EQ(first->getOpacity(), OpacityState::Picked);
    EXPECT_EQ(s->TouchLock, 0) << "the trash sets no lock";
    down(centreOf(second), 1);
    EXPECT_EQ(s->carriedIndex, 1) << "a second item is not taken";
    EXPECT_EQ(second->getOpacity(), OpacityState::Free);

    const Vec2 binAt = centreOf(s->dustbinFront);
    move(binAt);
    up(binAt);
    // The second finger carries nothing, so its lift comes after the binning and must not disturb
    // the count or the state.
    up(centreOf(second), 1);
    const double t0 = director()->getTotalTime();
    EXPECT_EQ(first->getOpacity(), OpacityState::Used);
    EXPECT_EQ(s->binnedCount, 1);
    EXPECT_EQ(s->carriedState, 2);
    EXPECT_EQ(first->getLocalZOrder(), s->dustbinFront->getLocalZOrder() - 1) << "it falls in behind the front";
    EXPECT_EQ(plays("item_dust.mp3"), 1);

    until(t0, 0.75);
    tapAt(centreOf(second));
    EXPECT_EQ(second->getOpacity(), OpacityState::Free) << "too soon after the binning";
    until(t0, 0.85);
    EXPECT_EQ(s->carriedState, 0);
    EXPECT_FALSE(first->isVisible()) << "gone into the bin";
    down(centreOf(second));
    EXPECT_EQ(s->carriedIndex, 2);
    EXPECT_EQ(second->getOpacity(), OpacityState::Picked);
    up(centreOf(second));
    EXPECT_EQ(second->getOpacity(), OpacityState::Free);
}

TEST_F(CleaningTest, TheDustbinGoesAndTheBrushComesOnlyAfterTheNinthItem) {
    R* s = openRoom();
    // Read from the room before anything moves and then used as the reference, for both parts of
    // the bin and for the 500 units they go down.
    const Vec2 binHome = s->dustbinFront->getPosition();
    for (int i = 1; i <= 8; ++i) {
        bin(i);
        // Longer than the 1.5 s after which the ninth item sets off the change, so a count that
        // was one too low would show up here.
        advance(1.6);
        ASSERT_EQ(s->StepState, 50) << "after item " << i;
        EXPECT_EQ(s->binnedCount, i);
        EXPECT_EQ(s->dustbinFront->getPosition(), binHome);
        EXPECT_EQ(s->dustbinBack->getPosition(), binHome);
        EXPECT_EQ(s->dustBrush->getPosition(), Vec2(98.4f, -401.75f)) << "the brush stays parked";
    }
    bin(9);
    // The bin's exit starts at 1.5 s. One second later both parts are 500 lower, and at 3.55 s the
    // brush, the bar and the hint are all in place.
    const double t0 = director()->getTotalTime();
    until(t0, 1.45);
    EXPECT_EQ(s->StepState, 50);
    EXPECT_EQ(s->binnedCount, 9);
    until(t0, 1.55);
    EXPECT_EQ(s->StepState, 0);
    EXPECT_EQ(s->binnedCount, 10) << "so it never acts again";
    EXPECT_EQ(s->carriedState, 4) << "no trash can be picked any more";
    EXPECT_FALSE(s->isScheduled(&R::dustbin_go));
    EXPECT_EQ(s->hintFrom, Vec2(76.8f, 67.61f));
    EXPECT_EQ(s->hintTo, Vec2(177.6f, 667.04f));
    until(t0, 2.55);
    EXPECT_TRUE(near(s->dustbinBack->getPosition(), binHome - Vec2(0, 500)));
    EXPECT_TRUE(near(s->dustbinFront->getPosition(), binHome - Vec2(0, 500)));
    until(t0, 3.55);
    EXPECT_TRUE(near(s->dustBrush->getPosition(), R::kBrushHome)) << str(s->dustBrush->getPosition());
    EXPECT_TRUE(near(s->progressBack->getPosition(), {38.4f, 649.01f}));
    EXPECT_TRUE(s->handPointer->isVisible()) << "the hint points at the brush 2 s after the bin goes";

    // Calls the timer's method by hand. With the count already at 10 instead of 9 it must do
    // nothing, and the 1.1 s that follow are long enough for a second slide to show.
    s->dustbin_go(0);
    EXPECT_EQ(s->binnedCount, 10);
    advance(1.1);
    EXPECT_TRUE(idle(s->dustbinFront)) << "a later call moves nothing";
    EXPECT_TRUE(near(s->dustbinFront->getPosition(), binHome - Vec2(0, 500)));
}

class TrashReleaseTest : public CleaningTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter chooses how the touch ends: true takes it away as the system would, false
    // lifts it. The rest of the test is the same for both.
    void letGo(Vec2 p) {
        if (GetParam())
            touchCancel(p.x, p.y);
        else
            up(p);
    }
};

TEST_P(TrashReleaseTest, AnItemLetGoAwayFromTheBinGoesBackWhereItWasPicked) {
    R* s = openRoom();
    Sprite* item = s->trashItems[3];
    const Vec2 home = item->getPosition();
    down(centreOf(item));
    // Far points, one of them near the top edge, show that the item follows anywhere. Its z is 1
    // the whole way, between the bin's back at 0 and its front at 2.
    for (Vec2 p : {Vec2{400, 600}, Vec2{700, 900}, Vec2{20, 1000}}) {
        move(p);
        EXPECT_TRUE(near(item->getPosition(), inLayer(p)));
        EXPECT_EQ(item->getLocalZOrder(), s->dustbinBack->getLocalZOrder() + 1) << "carried behind the bin's front";
    }
    const int returns = plays("return_tool.mp3");
    letGo({20, 1000});
    const double t0 = director()->getTotalTime();
    EXPECT_EQ(s->carriedState, 0);
    EXPECT_EQ(item->getOpacity(), OpacityState::Free);
    EXPECT_EQ(item->getLocalZOrder(), 0);
    EXPECT_EQ(plays("return_tool.mp3"), returns + 1);
    EXPECT_TRUE(s->isScheduled(&R::table_object_scalling));
    until(t0, 0.55);
    EXPECT_TRUE(near(item->getPosition(), home)) << str(item->getPosition());
    EXPECT_TRUE(s->handPointer->isVisible()) << "nothing binned yet: the hint comes back";
    EXPECT_EQ(s->hintFrom, Vec2(518.4f, 239.77f));

    // Once something is in the bin the hint stays away.
    bin(1);
    ASSERT_TRUE(waitFor([s] { return s->carriedState == 0; }, "the next pick"));
    down(centreOf(item));
    move({600, 700});
    letGo({600, 700});
    advance(1.5);
    EXPECT_FALSE(s->handPointer->isVisible());
    EXPECT_TRUE(near(item->getPosition(), home));
}

INSTANTIATE_TEST_SUITE_P(Trash, TrashReleaseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "cancelled" : "lifted"; });

// The first pulse comes from the timer 3 s after a binning; the later ones are added by calling
// the method directly. Each pulse is one running action, so the number of actions on a still item
// is the number of pulses.
TEST_F(CleaningTest, EachTableObjectScallingAddsAPulseToTheFreeItemsUntilTheNextPick) {
    R* s = openRoom();
    auto pulses = [s](int i) { return s->trashItems[static_cast<std::size_t>(i)]->getNumberOfRunningActions(); };
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(pulses(i), 0u) << "nothing pulses before the first binning";
    // A poop item is binned so that all six numbered items stay free and can be counted.
    bin(7);
    const double t0 = director()->getTotalTime();
    until(t0, 2.95);
    EXPECT_EQ(pulses(1), 0u);
    until(t0, 3.05);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(pulses(i), 1u) << "item " << i;
    for (int i = 8; i <= 9; ++i) EXPECT_EQ(pulses(i), 0u) << "the poop never pulses";
    until(t0, 3.5);
    EXPECT_NEAR(s->trashItems[1]->getScale(), 0.9f, 0.02f);

    s->table_object_scalling(0);
    s->table_object_scalling(0);
    // One from the timer and two from the calls make 3: a call adds to the running pulses and
    // doesn't replace them.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(pulses(i), 3u) << "the pulses stack, item " << i;

    // Picking item 8 leaves items 1 to 6 untouched, so their pulses can only have ended because of
    // the pick. Their scale must be exactly 1 again, not stuck in the middle of a pulse.
    down(centreOf(s->trashItems[8]));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(pulses(i), 0u) << "a pick stops them, item " << i;
        EXPECT_EQ(s->trashItems[static_cast<std::size_t>(i)]->getScale(), 1.f);
    }
    // The release starts the next pulse 3 s later, one again.
    up(centreOf(s->trashItems[8]));
    const double t1 = director()->getTotalTime();
    until(t1, 3.05);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(pulses(i), 1u) << "after the release, item " << i;
}

// --- bad input ---------------------------------------------------------------------------------

// A touch listener behind the room: it hears only the touches the room does not claim.
class Behind {
public:
    // Answers false so that it counts the touch without claiming it. The priority of 1 puts it
    // behind the room, so its count goes up only when the room lets a touch through.
    Behind() {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->onTouchBegan = [this](Touch*, Event*) {
            ++heard_;
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, 1);
    }
    // The callback holds this object's address, so the listener has to leave the dispatcher before
    // the object is gone. Copying is ruled out for the same reason: a copy would count nothing and
    // remove the listener a second time.
    ~Behind() { Director::getInstance()->getEventDispatcher()->removeEventListener(listener_); }
    Behind(const Behind&) = delete;
    Behind& operator=(const Behind&) = delete;
    int heard() const { return heard_; }

private:
    EventListenerTouchOneByOne* listener_ = nullptr;
    int heard_ = 0;
};

TEST_F(CleaningTest, ATouchWhileTheLockIsSetIsClaimedAndMovesNothing) {
    R* s = reach(kBrush);
    Behind behind;
    // The brush's end holds the lock 3.1 s; the spider tool is home after 2 s.
    cleanAll(kBrush);
    up(centreOf(s->dustBrush));
    // The limit of 2.5 s is shorter than the 3.1 s of the lock, so the tool is surely home while
    // the lock is still set. That leaves the lock as the only thing that can refuse the touch.
    ASSERT_TRUE(waitFor([s] { return idle(s->spiderTool); }, "the spider tool home", 2.5));
    ASSERT_EQ(s->TouchLock, 1);
    const int sounds = plays("button_touch.mp3");
    const Vec2 at = centreOf(s->spiderTool);
    down(at);
    EXPECT_EQ(behind.heard(), 0) << "claimed";
    EXPECT_EQ(s->StepState, 2) << "not picked";
    move({400, 800});
    EXPECT_TRUE(near(s->spiderTool->getPosition(), R::kSpiderToolHome)) << "a locked touch drags nothing";
    up({400, 800});
    EXPECT_EQ(plays("button_touch.mp3"), sounds);

    // The same after an early release, while the tool flies home.
    ASSERT_TRUE(waitFor([s] { return s->TouchLock == 0; }, "the lock free"));
    // A pick and a release on the spot, which starts the short lock of a returning tool. The tool
    // never left its home, so the same point still hits it.
    down(at);
    up(at);
    ASSERT_EQ(s->TouchLock, 1);
    down(at);
    EXPECT_EQ(behind.heard(), 0);
    EXPECT_EQ(s->StepState, 2);
    up(at);
}

// The dustbin's unlock falls 0.1 s after the brush lands: a child quick enough to take it then
// keeps the lock until the brush is let go, and the spider tool waits for the brush's chain.
TEST_F(CleaningTest, TheBrushTakenAsItLandsKeepsTheLockUntilItsChainLetsGo) {
    R* s = openRoom();
    playUpTo(RoomPhase::Brush);
    // Both parts are needed: the brush is also idle while it is parked below, before its flight
    // begins.
    ASSERT_TRUE(waitFor([s] { return idle(s->dustBrush) && near(s->dustBrush->getPosition(), R::kBrushHome); }, "the brush home"));
    ASSERT_TRUE(s->isScheduled(&R::touch_manage)) << "the dustbin's unlock still to come";
    down(centreOf(s->dustBrush));
    // Long enough to pass the dustbin's unlock, which would have cleared the lock under the held
    // brush.
    advance(0.5);
    EXPECT_EQ(s->TouchLock, 1) << "the brush is in hand";
    for (Sprite* patch : kBrush.targets(s)) clean(kBrush, patch);
    up(centreOf(s->dustBrush));
    ASSERT_EQ(s->StepState, 2);
    ASSERT_TRUE(waitFor([s] { return idle(s->spiderTool); }, "the spider tool home", 2.5));
    EXPECT_EQ(s->TouchLock, 1) << "held through the brush's chain";
    tapAt(centreOf(s->spiderTool));
    EXPECT_EQ(s->StepState, 2);
}

TEST_F(CleaningTest, ASecondFingerDrivesTheCarriedTrashAndItsLiftSendsItBack) {
    R* s = openRoom();
    Sprite* item = s->trashItems[4];
    const Vec2 home = item->getPosition();
    // The first finger picks and the second takes over. The room follows whichever finger moved
    // last, and the first lift ends the carrying, so the finger that picked has no effect
    // afterwards.
    down(centreOf(item));
    down({600, 700}, 1);
    EXPECT_EQ(s->carriedIndex, 4);
    move({500, 650}, 1);
    EXPECT_TRUE(near(item->getPosition(), inLayer({500, 650}))) << "the second finger drives it";
    up({500, 650}, 1);
    EXPECT_EQ(s->carriedState, 0);
    EXPECT_EQ(plays("return_tool.mp3"), 1);
    move(centreOf(s->dustbinFront));
    up(centreOf(s->dustbinFront));
    EXPECT_EQ(s->binnedCount, 0) << "the first finger no longer carries it";
    EXPECT_EQ(plays("return_tool.mp3"), 1);
    advance(0.6);
    EXPECT_TRUE(near(item->getPosition(), home));
}

TEST_F(CleaningTest, ASecondFingerDrivesTheHeldToolAndItsLiftSendsItHome) {
    R* s = reach(kBrush);
    Behind behind;
    const int sounds = plays("button_touch.mp3");
    down(centreOf(s->dustBrush));
    down({600, 300}, 1);
    EXPECT_EQ(behind.heard(), 0) << "claimed";
    // The count is compared with the one before the pick, so a second pick by the second finger
    // would make it one too high.
    EXPECT_EQ(plays("button_touch.mp3"), sounds + 1) << "only the first finger picked";
    const Vec2 at = fingerFor(s->dustPieces[2], kBrush.hitOffset);
    move(at, 1);
    EXPECT_TRUE(near(s->dustBrush->getPosition(), inLayer(at)));
    EXPECT_EQ(s->dustPieces[2]->getOpacity(), 254) << "its moves clean";
    up(at, 1);
    EXPECT_EQ(s->StepState, 0) << "its lift returns the brush";
    EXPECT_EQ(plays("return_tool.mp3"), 1);
    move(at);
    EXPECT_EQ(s->dustPieces[2]->getOpacity(), 254) << "the first finger holds nothing now";
    up(at);
    EXPECT_EQ(plays("return_tool.mp3"), 1) << "one return";
    // Plays on to the next tool to show that the mixed touches left no state behind that blocks
    // the step.
    playUpTo(RoomPhase::SpiderTool);
    EXPECT_EQ(s->StepState, 2);
}

TEST_F(CleaningTest, ALiftOrCancelWithNothingInHandChangesNothing) {
    R* s = reach(kBrush);
    const std::size_t sounds = played().size();
    // Start and end points are paired by index. Some ends lie outside the window, such as (-50,
    // -50) and (900, 1200), and lifts and cancels take turns.
    const Vec2 spots[] = {{1, 1}, {767, 1}, {767, 800}, {400, 600}};
    const Vec2 ends[] = {{-50, -50}, {900, 1200}, {1, 1023}, {384, 512}};
    for (std::size_t i = 0; i < 4; ++i) {
        down(spots[i]);
        move(ends[i]);
        if (i % 2 == 0)
            up(ends[i]);
        else
            touchCancel(ends[i].x, ends[i].y);
    }
    EXPECT_EQ(played().size(), sounds) << "not a sound";
    EXPECT_EQ(s->StepState, 0);
    EXPECT_EQ(s->TouchLock, 0);
    EXPECT_TRUE(idle(s->dustBrush));
    EXPECT_TRUE(near(s->dustBrush->getPosition(), R::kBrushHome));
}

// While the spider tool is held the top bar's buttons are parked: a second finger on their
// places finds nothing, and its lift, as every finger's, sends the tool home.
TEST_F(CleaningTest, TheTopBarIsOutOfReachWhileTheSpiderToolIsHeld) {
    R* s = reach(kSpiderTool);
    for (Vec2 p : kTopBar) {
        SCOPED_TRACE(str(p));
        // Each round ends with a release, so the tool has to fly home and the lock has to clear
        // before the next pick.
        ASSERT_TRUE(waitFor([s] { return s->StepState == 2 && s->TouchLock == 0 && idle(s->spiderTool); }, "the spider tool"));
        down(centreOf(s->spiderTool));
        // The first finger rests on the button's usual place as well. When the second lift brings
        // the buttons back, the first is lifted right over one of them, and that must not count as
        // a press.
        move(p);
        const std::size_t sounds = played().size();
        down(p, 1);
        // Gives a screen that a button might have opened the time to appear. The same wait is
        // repeated after the loop for the last lift.
        advance(1);
        EXPECT_EQ(played().size(), sounds) << "no button answered";
        EXPECT_FALSE(pushedOver());
        EXPECT_EQ(s->StepState, 3);
        up(p, 1);
        EXPECT_EQ(s->StepState, 2);
        EXPECT_EQ(PuppyRoomDecoration_Coin->levelButton->getPosition(), kTopBar[0]) << "the buttons are back";
        up(p);
    }
    advance(1);
    EXPECT_FALSE(pushedOver());
}

struct TopBarTap {
    const char* name;
    Vec2 at;
    // Does two jobs: null says that no screen may be pushed, and any other value is the picture by
    // which the closing button is found.
    const char* closePicture;  // the pushed screen's way back; null when nothing is pushed
    friend void PrintTo(const TopBarTap& t, std::ostream* os) { *os << t.name; }
};

class TopBarTapTest : public CleaningTest, public ::testing::WithParamInterface<TopBarTap> {};

// Only the spider tool parks the top bar: with another tool in hand its buttons still answer a
// second finger, whose lift sends the tool home. A pushed screen is closed as a child closes it,
// and back in the room the step goes on from the work already done.
TEST_P(TopBarTapTest, AButtonTappedWhileTheBrushIsHeldAnswersAndTheRoomStaysPlayable) {
    const TopBarTap& tap = GetParam();
    R* s = reach(kBrush);
    down(centreOf(s->dustBrush));
    // Ten counted moves take the dust piece from 255 to 245, the value looked for after the return
    // to the room.
    rubTimes(fingerFor(s->dustPieces[2], kBrush.hitOffset), 10);
    down(tap.at, 1);
    up(tap.at, 1);
    EXPECT_EQ(s->StepState, 0) << "the second finger's lift, or the pushed picker taking the touches, sent the brush home";
    EXPECT_EQ(plays("return_tool.mp3"), 1);
    advance(1);
    EXPECT_EQ(pushedOver(), tap.closePicture != nullptr);
    if (tap.closePicture) {
        Node* close = findByPicture(tap.closePicture);
        ASSERT_NE(close, nullptr);
        tapAt(centreOf(close));
        // The pointer is compared as well, because the room must be the same one with its work
        // kept, not a newly built one.
        ASSERT_TRUE(waitFor([this, s] { return !pushedOver() && r() == s; }, "back in the room", 3));
    }
    // The first finger has been down since the pick. The brush is already home, so this late lift
    // must not send it back a second time.
    up({400, 400});
    EXPECT_EQ(plays("return_tool.mp3"), 1) << "one return";
    EXPECT_EQ(s->dustPieces[2]->getOpacity(), 245) << "the work stays";
    playUpTo(RoomPhase::SpiderTool);
    EXPECT_EQ(s->StepState, 2);
}

INSTANTIATE_TEST_SUITE_P(Cleaning, TopBarTapTest,
                         ::testing::Values(TopBarTap{"levelButton", kTopBar[0], "NewEXKwy_No.png"},
                                           TopBarTap{"moreGamesButton", kTopBar[1], nullptr},
                                           TopBarTap{"playButton", kTopBar[2], "NEWKwy_Close.png"},
                                           TopBarTap{"youtubeButton", kTopBar[3], nullptr}),
                         [](const ::testing::TestParamInfo<TopBarTap>& info) { return std::string(info.param.name); });

}  // namespace
