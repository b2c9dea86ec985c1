// Construction and filling of the renderer's pixel buffers.
#include "engine/image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

Image::Image(int w, int h, Color4B fillColor)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * height, fillColor) {}

void Image::fill(Color4B c) {
    // As one 32-bit word: the compiler turns this into wide stores, where a fill of the
    // four-byte struct goes byte by byte; every shot clears a whole frame.
    std::uint32_t word;
    std::memcpy(&word, &c, sizeof word);
    Color4B* out = pixels.data();
    for (std::size_t i = 0, n = pixels.size(); i < n; ++i) std::memcpy(static_cast<void*>(out + i), &word, sizeof word);
}

Coverage::Coverage(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), values(static_cast<std::size_t>(width) * height, 0) {}

}  // namespace engine
