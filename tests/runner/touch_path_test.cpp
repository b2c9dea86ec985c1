#include "runner/touch_path.h"

#include "runner/script.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using runner::TouchEvent;
using runner::TouchPhase;

constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto E = TouchPhase::Ended;
constexpr auto C = TouchPhase::Cancelled;

std::vector<int> frames(const std::vector<TouchEvent>& events) {
    std::vector<int> out;
    for (const auto& e : events) out.push_back(e.frame);
    return out;
}

std::vector<TouchPhase> phases(const std::vector<TouchEvent>& events) {
    std::vector<TouchPhase> out;
    for (const auto& e : events) out.push_back(e.phase);
    return out;
}

TEST(TouchPath, TapIsDownThenUpOneFrameLaterAtThePoint) {
    EXPECT_EQ(runner::tapPath({10, 20}),
              (std::vector<TouchEvent>{{0, B, 0, {10, 20}}, {1, E, 0, {10, 20}}}));
}

TEST(TouchPath, DragMovesAlongTheLineAndEndsOnItsTarget) {
    EXPECT_EQ(runner::dragPath({0, 0}, {30, 60}, 3, std::nullopt, 2),
              (std::vector<TouchEvent>{{0, B, 2, {0, 0}},
                                       {1, M, 2, {10, 20}},
                                       {2, M, 2, {20, 40}},
                                       {3, M, 2, {30, 60}},
                                       {4, E, 2, {30, 60}}}));
    // An awkward line still lands exactly on its end.
    const auto odd = runner::dragPath({0.1f, 700.3f}, {767.9f, 0.7f}, 7, std::nullopt);
    EXPECT_EQ(odd[7].point, Vec2(767.9f, 0.7f));
    EXPECT_EQ(odd.back().point, Vec2(767.9f, 0.7f));
}

TEST(TouchPath, DragFramesWithAndWithoutSeconds) {
    struct Case {
        int moves;
        std::optional<int> span;
        std::vector<int> frames;  // down, moves..., up
    };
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
        EXPECT_EQ(frames(events), c.frames) << c.moves << " moves over " << c.span.value_or(-1);
        std::vector<TouchPhase> expected{B};
        expected.insert(expected.end(), c.moves, M);
        expected.push_back(E);
        EXPECT_EQ(phases(events), expected) << c.moves;
    }
}

TEST(TouchPath, RubAlternatesOneUnitEitherSideWithoutADownOrUp) {
    EXPECT_EQ(runner::rubPath({100, 200}, 4, std::nullopt, 1),
              (std::vector<TouchEvent>{{0, M, 1, {101, 200}},
                                       {1, M, 1, {99, 200}},
                                       {2, M, 1, {101, 200}},
                                       {3, M, 1, {99, 200}}}));
    struct Case {
        int moves;
        std::optional<int> span;
        std::vector<int> frames;
    };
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
        EXPECT_EQ(runner::touchPath(script.commands.at(0)), c.events) << c.line;
    }
}

}  // namespace
