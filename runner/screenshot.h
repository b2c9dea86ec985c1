// The `shot` picture of the current frame, and the one written when a line fails.
#pragma once

#include <string>

namespace runner {

// Writes the running scene as a 768 x 1024 PNG at PATH; false when it could not be written.
bool writeScreenshot(const std::string& path);

}  // namespace runner
