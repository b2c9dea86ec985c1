// The gesture commands as frame-by-frame touch events, computed without the engine.
//
// An event's frame counts from the start of its command: frame 0 is the next frame that runs.
// The runner queues each event for its frame and steps the frames in between; a command ends
// once its last event is queued, so that event, like a lone `down`, is delivered by the next
// frame that runs.
//
// With F frames to spread N moves over (S seconds, or N frames when S is not given), move k
// (1..N) falls ceil(k * F / N) frames after the gesture's anchor: for a drag the down (never
// in the down's own frame), for a rub the frame before the command. So without S a drag has
// its down at 0, its moves at 1..N and its up at N + 1, and a rub has its moves at 0..N-1.
#pragma once

#include "engine/geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace runner {

struct Command;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    std::int64_t frame = 0;
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    engine::Vec2 point;
    bool operator==(const TouchEvent&) const = default;
};

// A gesture's events in order, each made when it is asked for, so a gesture of two billion
// moves costs no more memory than a tap, and a run cut short never makes the rest.
class TouchPath {
public:
    TouchPath() = default;
    static TouchPath single(TouchPhase phase, int id, engine::Vec2 point);
    static TouchPath tap(engine::Vec2 point);
    static TouchPath drag(engine::Vec2 from, engine::Vec2 to, int moves, std::optional<int> spanFrames, int id);
    static TouchPath rub(engine::Vec2 centre, int moves, std::optional<int> spanFrames, int id);

    std::int64_t size() const { return size_; }
    // Event I (0 <= I < size()).
    TouchEvent operator[](std::int64_t i) const;

private:
    enum class Shape { Single, Tap, Drag, Rub };

    static TouchPath moving(Shape shape, engine::Vec2 from, int moves, std::optional<int> spanFrames, int id);
    TouchEvent move(std::int64_t k) const;  // move k of 1..moves_

    Shape shape_ = Shape::Single;
    std::int64_t size_ = 0;
    TouchPhase phase_ = TouchPhase::Began;
    int id_ = 0;
    engine::Vec2 from_, to_;
    int moves_ = 0;
    std::optional<int> spanFrames_;
};

TouchPath tapPath(engine::Vec2 point);
// The moves step along the line and the last lands on `to`, where the touch then ends.
TouchPath dragPath(engine::Vec2 from, engine::Vec2 to, int moves, std::optional<int> spanFrames, int id = 0);
// The moves go one unit right of the centre, then left, then right again, and so on.
TouchPath rubPath(engine::Vec2 centre, int moves, std::optional<int> spanFrames, int id);

// The events of tap, down, move, up, cancel, drag and rub; nothing for any other command.
TouchPath touchPath(const Command& command);

// The most moves one frame of a gesture holds (without S, one); no finger moves that often.
std::int64_t movesInBusiestFrame(int moves, std::optional<int> spanFrames);

}  // namespace runner
