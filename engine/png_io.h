// PNG files through libpng: pictures in any colour type read as RGBA8, screenshots written atomically.
#pragma once

#include "engine/geometry.h"
#include "engine/image.h"

#include <optional>
#include <string>

namespace engine {

// Any colour type and bit depth comes back as 8-bit straight-alpha RGBA.
// A missing, truncated or damaged file yields nullopt.
std::optional<Image> readPng(const std::string& path);

// Width and height from the file's header, without decoding the pixels.
std::optional<Size> readPngSize(const std::string& path);

// Writes to a temporary file in the same directory and renames it over `path`,
// so a reader never sees a half-written picture. Returns false (leaving no
// temporary behind) when the directory is not writable, the image is empty
// or the encoder fails. zlibLevel is 0..9.
bool writePng(const std::string& path, const Image& image, int zlibLevel = 6);

}  // namespace engine
