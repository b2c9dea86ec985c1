// Construction and filling of the renderer's pixel buffers.
#include "engine/image.h"

#include <algorithm>

namespace engine {

Image::Image(int w, int h, Color4B fillColor)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * height, fillColor) {}

void Image::fill(Color4B c) { std::fill(pixels.begin(), pixels.end(), c); }

Coverage::Coverage(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), values(static_cast<std::size_t>(width) * height, 0) {}

}  // namespace engine
