/*
 * Checks that gestures become the right touch events, frame by frame. Small paths are copied whole
 * through size() and operator[] and compared, while the longest ones are probed at single indexes.
 * Move k of N over S frames lands on frame S*k/N, rounded up; a drag counts from its down on frame
 * 0, and a rub, having no down, sits one frame earlier. Script lines go through the parser first,
 * which ties written commands to the same events.
 */
#include "runner/touch_path.h"

#include "runner/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

using engine::Vec2;
using runner::TouchEvent;
using runner::TouchPhase;

constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto E = TouchPhase::Ended;
constexpr auto C = TouchPhase::Cancelled;

std::vector<TouchEvent> all(const runner::TouchPath& path) {
    std::vector<TouchEvent> out;
    for (std::int64_t i = 0; i < path.size(); ++i) out.push_back(path[i]);
    return out;
}

std::vector<int> frames(const runner::TouchPath& path) {
    std::vector<int> out;
    // Narrowing the frame to int is fine for the short gestures listed through this helper.
    for (const auto& e : all(path)) out.push_back(int(e.frame));
    return out;
}

std::vector<TouchPhase> phases(const runner::TouchPath& path) {
    std::vector<TouchPhase> out;
    for (const auto& e : all(path)) out.push_back(e.phase);
    return out;
}

TEST(TouchPath, TapIsDownThenUpOneFrameLaterAtThePoint) {
    EXPECT_EQ(all(runner::tapPath({10, 20})),
              (std::vector<TouchEvent>{{0, B, 0, {10, 20}}, {1, E, 0, {10, 20}}}));
}

TEST(TouchPath, DragMovesAlongTheLineAndEndsOnItsTarget) {
    // Three moves cut the line into steps of (10, 20), so the last move is already on the target
    // and the up repeats that point a frame later.
    EXPECT_EQ(all(runner::dragPath({0, 0}, {30, 60}, 3, std::nullopt, 2)),
              (std::vector<TouchEvent>{{0, B, 2, {0, 0}},
                                       {1, M, 2, {10, 20}},
                                       {2, M, 2, {20, 40}},
                                       {3, M, 2, {30, 60}},
                                       {4, E, 2, {30, 60}}}));
    // An awkward line still lands exactly on its end.
    const auto odd = runner::dragPath({0.1f, 700.3f}, {767.9f, 0.7f}, 7, std::nullopt);
    // Index 0 is the down, so index 7 is the last of the seven moves and index 8 is the up.
    EXPECT_EQ(odd[7].point, Vec2(767.9f, 0.7f));
    EXPECT_EQ(odd[odd.size() - 1].point, Vec2(767.9f, 0.7f));
}

TEST(TouchPath, DragFramesWithAndWithoutSeconds) {
    struct Case {
        int moves;
        std::optional<int> span;
        std::vector<int> frames;  // down, moves..., up
    };
    // Spans are in frames here. For 3 moves over 7, the values 7/3, 14/3 and 7 round up to 3, 5
    // and 7, and the up follows on 8.
    const Case cases[] = {
        {3, std::nullopt, {0, 1, 2, 3, 4}},
        {3, 3, {0, 1, 2, 3, 4}},                // S = N frames is the default
        {3, 6, {0, 2, 4, 6, 7}},                // the last move S seconds after the down
        {3, 60, {0, 20, 40, 60, 61}},
        {4, 2, {0, 1, 1, 2, 2, 3}},             // more moves than frames share frames
        {3, 7, {0, 3, 5, 7, 8}},                // uneven spacing never runs early
        {2, 0, {0, 1, 1, 2}},                   // S = 0: never in the down's own frame
        {0, std::nullopt, {0, 1}},              // no moves: down and up
        {0, 30, {0, 1}},
    };
    for (const auto& c : cases) {
        const auto events = runner::dragPath({100, 100}, {200, 100}, c.moves, c.span);
        // A span of -1 in the message means that none was given.
        EXPECT_EQ(frames(events), c.frames) << c.moves << " moves over " << c.span.value_or(-1);
        std::vector<TouchPhase> expected{B};
        expected.insert(expected.end(), c.moves, M);
        expected.push_back(E);
        EXPECT_EQ(phases(events), expected) << c.moves;
    }
}

TEST(TouchPath, RubAlternatesOneUnitEitherSideWithoutADownOrUp) {
    // Even indexes add one to x, odd ones take one off, and y stays.
    EXPECT_EQ(all(runner::rubPath({100, 200}, 4, std::nullopt, 1)),
              (std::vector<TouchEvent>{{0, M, 1, {101, 200}},
                                       {1, M, 1, {99, 200}},
                                       {2, M, 1, {101, 200}},
                                       {3, M, 1, {99, 200}}}));
    struct Case {
        int moves;
        std::optional<int> span;
        std::vector<int> frames;
    };
    // Six moves over 60 frames are ten apart and start on 10 - 1 = 9. A span of 0 puts them all on
    // frame 0.
    const Case cases[] = {
        {3, std::nullopt, {0, 1, 2}},
        {6, 60, {9, 19, 29, 39, 49, 59}},  // the last move S seconds after the frame before
        {4, 2, {0, 0, 1, 1}},
        {3, 0, {0, 0, 0}},
        {0, std::nullopt, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frames(runner::rubPath({50, 50}, c.moves, c.span, 0)), c.frames)
            << c.moves << " moves over " << c.span.value_or(-1);
}

TEST(TouchPath, ScriptCommandsGiveTheirOwnEvents) {
    struct Case {
        std::string line;
        std::vector<TouchEvent> events;
    };
    // Script seconds count 60 frames each: 0.05 is 3 frames, so two drag moves fall on 2 (1.5
    // rounded up) and 3; 0.5 is 30, so two rub moves fall on 14 and 29.
    const Case cases[] = {
        {"tap 5 6", {{0, B, 0, {5, 6}}, {1, E, 0, {5, 6}}}},
        {"down 5 6 2", {{0, B, 2, {5, 6}}}},
        {"move 5 6", {{0, M, 0, {5, 6}}}},
        {"up 5 6 1", {{0, E, 1, {5, 6}}}},
        {"cancel 5 6 3", {{0, C, 3, {5, 6}}}},
        {"drag 0 0 10 0 2 0.05", {{0, B, 0, {0, 0}}, {2, M, 0, {5, 0}}, {3, M, 0, {10, 0}}, {4, E, 0, {10, 0}}}},
        {"rub 10 10 2 0.5 4", {{14, M, 4, {11, 10}}, {29, M, 4, {9, 10}}}},
        {"wait 1", {}},
        {"tapnode a.png", {}},
    };
    for (const auto& c : cases) {
        const auto script = runner::parseScript(c.line);
        ASSERT_FALSE(script.error) << c.line;
        // at(0) throws if a line parsed to no command, where [0] would read past the end.
        EXPECT_EQ(all(runner::touchPath(script.commands.at(0))), c.events) << c.line;
    }
}

// The longest gestures a script can write: their events come as asked, the last ones where
// the small cases put them.
TEST(TouchPath, TheLongestGesturesAreMadeEventByEvent) {
    const int most = 2147483647;
    const auto drag = runner::dragPath({1, 1}, {700, 700}, most, std::nullopt);
    // The cast comes before the addition because 2147483647 + 2 does not fit in an int.
    EXPECT_EQ(drag.size(), std::int64_t(most) + 2);
    EXPECT_EQ(drag[1], (TouchEvent{1, M, 0, drag[1].point}));
    EXPECT_EQ(drag[most], (TouchEvent{most, M, 0, {700, 700}}));
    EXPECT_EQ(drag[std::int64_t(most) + 1], (TouchEvent{std::int64_t(most) + 1, E, 0, {700, 700}}));
    const auto rub = runner::rubPath({5, 5}, most, most, 0);
    EXPECT_EQ(rub.size(), most);
    // most - 1 is even, so this move is on the plus side, at x = 6.
    EXPECT_EQ(rub[most - 1], (TouchEvent{most - 1, M, 0, {6, 5}}));
}

TEST(TouchPath, TheBusiestFrameOfAGesture) {
    struct Case {
        int moves;
        std::optional<int> span;
        std::int64_t busiest;
    };
    const Case cases[] = {
        {0, std::nullopt, 0}, {5, std::nullopt, 1}, {3, 7, 1}, {4, 2, 2}, {100, 0, 100},
        {2147483647, 1, 2147483647}, {2147483647, 2147483647, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runner::movesInBusiestFrame(c.moves, c.span), c.busiest) << c.moves << " over " << c.span.value_or(-1);
        // Counting real events is only practical for small gestures; the larger cases rely on the
        // expected number alone.
        if (c.moves > 50) continue;
        std::map<std::int64_t, std::int64_t> perFrame;
        // A rub holds nothing but moves, so no down or up gets into the count.
        for (const auto& e : all(runner::rubPath({50, 50}, c.moves, c.span, 0))) ++perFrame[e.frame];
        std::int64_t most = 0;
        for (const auto& [frame, n] : perFrame) most = std::max(most, n);
        EXPECT_EQ(most, c.busiest) << c.moves << " over " << c.span.value_or(-1);
    }
}

}  // namespace
