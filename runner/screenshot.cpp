#include "runner/screenshot.h"

#include "engine/render.h"

namespace runner {

bool writeScreenshot(const std::string& path) { return engine::saveScreenshot(path); }

}  // namespace runner
