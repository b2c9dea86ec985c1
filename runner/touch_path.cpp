/*
 * Works out each touch of a gesture from its index and a few stored numbers instead of keeping a
 * list. The static makers set the shape, the size and the fields that shape needs; operator[]
 * switches on the shape and leaves the moves to move(), which takes their frame from moveFrame.
 * touchPath picks the maker for a parsed command.
 */
#include "runner/touch_path.h"

#include "runner/script.h"

#include <algorithm>
#include <cmath>

namespace runner {
namespace {

// Rounds k * span / moves up: 3 moves over 10 frames fall at 4, 7 and 10. MOVES must be above
// zero. 64 bits are needed, as the product of two large ints would overflow an int.
std::int64_t moveFrame(std::int64_t k, int moves, std::optional<int> spanFrames) {
    const std::int64_t span = spanFrames.value_or(moves);
    return (k * span + moves - 1) / moves;
}

}  // namespace

TouchPath TouchPath::single(TouchPhase phase, int id, engine::Vec2 point) {
    TouchPath p;
    p.shape_ = Shape::Single;
    p.size_ = 1;
    p.phase_ = phase;
    p.id_ = id;
    p.from_ = point;
    return p;
}

// Starts from a single down, then widens it to two events: down at frame 0, up at frame 1.
TouchPath TouchPath::tap(engine::Vec2 point) {
    TouchPath p = single(TouchPhase::Began, 0, point);
    p.shape_ = Shape::Tap;
    p.size_ = 2;
    return p;
}

// Leaves size_ at 0, so drag and rub must each set it.
TouchPath TouchPath::moving(Shape shape, engine::Vec2 from, int moves, std::optional<int> spanFrames, int id) {
    TouchPath p;
    p.shape_ = shape;
    p.id_ = id;
    p.from_ = from;
    p.moves_ = moves;
    p.spanFrames_ = spanFrames;
    return p;
}

TouchPath TouchPath::drag(engine::Vec2 from, engine::Vec2 to, int moves, std::optional<int> spanFrames, int id) {
    TouchPath p = moving(Shape::Drag, from, moves, spanFrames, id);
    p.to_ = to;
    // Widened before the addition, as the largest int plus 2 would overflow.
    p.size_ = std::int64_t(moves) + 2;  // the down, the moves, the up
    return p;
}

// Only moves, with no down or up of its own; zero moves make an empty path.
TouchPath TouchPath::rub(engine::Vec2 centre, int moves, std::optional<int> spanFrames, int id) {
    TouchPath p = moving(Shape::Rub, centre, moves, spanFrames, id);
    p.size_ = moves;
    return p;
}

TouchEvent TouchPath::move(std::int64_t k) const {
    if (shape_ == Shape::Rub) {
        // Odd moves go right: around x 100 they run 101, 99, 101.
        const engine::Vec2 p(from_.x + (k % 2 == 1 ? 1.f : -1.f), from_.y);
        // The anchor is one frame before the command, hence the minus 1. A span of 0 would give
        // -1, so it is held at 0.
        return {std::max<std::int64_t>(0, moveFrame(k, moves_, spanFrames_) - 1), TouchPhase::Moved, id_, p};
    }
    // At the last move t is exactly 1, and lerp then returns the end point itself.
    const double t = double(k) / moves_;
    const engine::Vec2 p(float(std::lerp(double(from_.x), double(to_.x), t)),
                         float(std::lerp(double(from_.y), double(to_.y), t)));
    // A span of 0 gives frame 0 for each move; the lower limit puts them at 1, after the down.
    return {std::max<std::int64_t>(1, moveFrame(k, moves_, spanFrames_)), TouchPhase::Moved, id_, p};
}

TouchEvent TouchPath::operator[](std::int64_t i) const {
    switch (shape_) {
        case Shape::Single: return {0, phase_, id_, from_};
        case Shape::Tap: return {i, i == 0 ? TouchPhase::Began : TouchPhase::Ended, 0, from_};
        // Moves count from 1 but a rub's events from 0. In a drag the down takes index 0, so there
        // index and move number agree.
        case Shape::Rub: return move(i + 1);
        case Shape::Drag:
            if (i == 0) return {0, TouchPhase::Began, id_, from_};
            if (i <= moves_) return move(i);
            // One frame after the last move, or after the down when there is none.
            return {moves_ > 0 ? move(moves_).frame + 1 : 1, TouchPhase::Ended, id_, to_};
    }
    return {};
}

TouchPath tapPath(engine::Vec2 point) { return TouchPath::tap(point); }

TouchPath dragPath(engine::Vec2 from, engine::Vec2 to, int moves, std::optional<int> spanFrames, int id) {
    return TouchPath::drag(from, to, moves, spanFrames, id);
}

TouchPath rubPath(engine::Vec2 centre, int moves, std::optional<int> spanFrames, int id) {
    return TouchPath::rub(centre, moves, spanFrames, id);
}

TouchPath touchPath(const Command& c) {
    switch (c.kind) {
        case CommandKind::Tap: return tapPath(c.point);
        case CommandKind::Down: return TouchPath::single(TouchPhase::Began, c.id, c.point);
        case CommandKind::Move: return TouchPath::single(TouchPhase::Moved, c.id, c.point);
        case CommandKind::Up: return TouchPath::single(TouchPhase::Ended, c.id, c.point);
        case CommandKind::Cancel: return TouchPath::single(TouchPhase::Cancelled, c.id, c.point);
        // A drag line has no id, so the default touch 0 is used.
        case CommandKind::Drag: return dragPath(c.point, c.to, c.count, c.spanFrames);
        case CommandKind::Rub: return rubPath(c.point, c.count, c.spanFrames, c.id);
        default: return {};
    }
}

// Rounds moves / span up: 10 moves over 4 frames fall 2, 3, 2 and 3 to a frame, so the answer is
// 3.
std::int64_t movesInBusiestFrame(int moves, std::optional<int> spanFrames) {
    if (moves <= 0) return 0;
    const std::int64_t span = spanFrames.value_or(moves);
    // With no frames to spread over, all the moves share one.
    if (span <= 0) return moves;
    return (std::int64_t(moves) + span - 1) / span;
}

}  // namespace runner
