// Numbers as scripts and the command line write them: the whole word is the number, in
// decimal, with no leading plus sign, and never infinite or NaN.
#pragma once

#include <optional>
#include <string_view>

namespace runner {

std::optional<double> parseDecimal(std::string_view word);
std::optional<long long> parseInteger(std::string_view word);

}  // namespace runner
