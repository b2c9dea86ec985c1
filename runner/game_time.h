// Game time on the virtual clock as the runner reads and writes it: whole frames of 1/60 s.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace runner {

inline constexpr int framesPerSecond = 60;

// S seconds as the nearest whole number of frames (a half frame rounds up). Nullopt when S
// is negative, not finite, or longer than a frame count the runner can hold.
std::optional<int> framesForSeconds(double seconds);

// The frame's time in seconds with three decimals ("1.017"). Three are enough to tell any
// two frames apart, and integer arithmetic gives the same bytes on every machine.
std::string formatGameTime(std::int64_t frame);  // frame >= 0

}  // namespace runner
