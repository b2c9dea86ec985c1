#include "runner/touch_path.h"

#include "runner/script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace runner {
namespace {

int moveFrame(int k, int moves, std::optional<int> spanFrames) {
    const std::int64_t span = spanFrames.value_or(moves);
    return int((k * span + moves - 1) / moves);
}

}  // namespace

std::vector<TouchEvent> tapPath(engine::Vec2 point) {
    return {{0, TouchPhase::Began, 0, point}, {1, TouchPhase::Ended, 0, point}};
}

std::vector<TouchEvent> dragPath(engine::Vec2 from, engine::Vec2 to, int moves, std::optional<int> spanFrames,
                                 int id) {
    std::vector<TouchEvent> events{{0, TouchPhase::Began, id, from}};
    for (int k = 1; k <= moves; ++k) {
        const double t = double(k) / moves;
        const engine::Vec2 p(float(std::lerp(double(from.x), double(to.x), t)),
                             float(std::lerp(double(from.y), double(to.y), t)));
        events.push_back({std::max(1, moveFrame(k, moves, spanFrames)), TouchPhase::Moved, id, p});
    }
    events.push_back({events.back().frame + 1, TouchPhase::Ended, id, to});
    return events;
}

std::vector<TouchEvent> rubPath(engine::Vec2 centre, int moves, std::optional<int> spanFrames, int id) {
    std::vector<TouchEvent> events;
    for (int k = 1; k <= moves; ++k) {
        const engine::Vec2 p(centre.x + (k % 2 == 1 ? 1.f : -1.f), centre.y);
        events.push_back({std::max(0, moveFrame(k, moves, spanFrames) - 1), TouchPhase::Moved, id, p});
    }
    return events;
}

std::vector<TouchEvent> touchPath(const Command& c) {
    const auto single = [&c](TouchPhase phase) { return std::vector<TouchEvent>{{0, phase, c.id, c.point}}; };
    switch (c.kind) {
        case CommandKind::Tap: return tapPath(c.point);
        case CommandKind::Down: return single(TouchPhase::Began);
        case CommandKind::Move: return single(TouchPhase::Moved);
        case CommandKind::Up: return single(TouchPhase::Ended);
        case CommandKind::Cancel: return single(TouchPhase::Cancelled);
        case CommandKind::Drag: return dragPath(c.point, c.to, c.count, c.spanFrames);
        case CommandKind::Rub: return rubPath(c.point, c.count, c.spanFrames, c.id);
        default: return {};
    }
}

}  // namespace runner
