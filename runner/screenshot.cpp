#include "runner/screenshot.h"

#include "engine/image.h"
#include "engine/png_io.h"
#include "runner/script.h"

namespace runner {

// The software renderer is not in the engine yet: until it is, a shot is a plain dark picture of
// the window's size, so every consumer of shots already gets a valid file of the right shape.
bool writeScreenshot(const std::string& path) {
    const engine::Image frame(int(windowWidth), int(windowHeight), {32, 32, 32, 255});
    return engine::writePng(path, frame, 1);
}

}  // namespace runner
