// Pixel buffers of the software renderer: straight-alpha RGBA8 pictures and 8-bit coverage maps.
#pragma once

#include "engine/geometry.h"

#include <cstdint>
#include <vector>

namespace engine {

static_assert(sizeof(Color4B) == 4, "pixels are handed to libpng as packed RGBA bytes");

// Rows are stored top row first, as in a PNG file, so a screenshot needs no
// flipping; design space is y up, so row = height - 1 - y (see atUp).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color4B> pixels;

    Image() = default;
    Image(int w, int h, Color4B fill = {0, 0, 0, 0});

    bool empty() const { return width <= 0 || height <= 0; }
    Color4B& at(int x, int row) { return pixels[static_cast<std::size_t>(row) * width + x]; }
    const Color4B& at(int x, int row) const { return pixels[static_cast<std::size_t>(row) * width + x]; }
    // The texel at column x, counted from the bottom row (y up).
    Color4B& atUp(int x, int y) { return at(x, height - 1 - y); }
    const Color4B& atUp(int x, int y) const { return at(x, height - 1 - y); }
    Color4B* row(int r) { return pixels.data() + static_cast<std::size_t>(r) * width; }
    const Color4B* row(int r) const { return pixels.data() + static_cast<std::size_t>(r) * width; }
    void fill(Color4B c);
};

// One coverage value (0 = none, 255 = full) per pixel, rows top first like Image.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;

    Coverage() = default;
    Coverage(int w, int h);

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t& at(int x, int row) { return values[static_cast<std::size_t>(row) * width + x]; }
    uint8_t at(int x, int row) const { return values[static_cast<std::size_t>(row) * width + x]; }
};

}  // namespace engine
