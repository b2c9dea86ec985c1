#include "runner/game_time.h"

#include <cmath>
#include <limits>

namespace runner {

std::optional<int> framesForSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
    const double frames = std::round(seconds * framesPerSecond);
    if (frames > std::numeric_limits<int>::max()) return std::nullopt;
    return int(frames);
}

std::string formatGameTime(std::int64_t frame) {
    // frame * 1000 / 60 never ends in exactly half a millisecond, so rounding is never a tie.
    const std::int64_t ms = (frame * 50 + 1) / 3;
    std::string fraction = std::to_string(ms % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(ms / 1000) + "." + fraction;
}

}  // namespace runner
