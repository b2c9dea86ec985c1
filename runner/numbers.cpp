/*
 * Reads a whole word with std::from_chars, which ignores the locale and skips no leading spaces; a
 * word that is only partly a number gives nullopt.
 */
#include "runner/numbers.h"

#include <charconv>
#include <cmath>

namespace runner {

std::optional<double> parseDecimal(std::string_view word) {
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also accepts inf and nan, hence the isfinite test.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> parseInteger(std::string_view word) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace runner
