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

// Whether a written picture must reach the disk before it takes its name. Game files (a saved
// render texture) are synced; a screenshot or dump needs only the atomic rename: after a crash
// it is either the old picture or the new one, and the run that made it is gone anyway.
enum class PngDurability { Synced, RenameOnly };

// A PNG written in two steps, so that a caller can learn at once whether the file can be made
// and leave the encoding to another thread: the constructor makes a hidden temporary file next
// to `path`; commit() encodes the image into it and renames it over `path`, so a reader never
// sees a half-written picture. A file never committed, or whose commit failed, leaves no
// temporary behind.
class PngFile {
public:
    explicit PngFile(const std::string& path);
    PngFile(PngFile&& other) noexcept;
    PngFile& operator=(PngFile&&) = delete;
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;
    ~PngFile();

    // False when the temporary file could not be made (no such directory, not writable).
    bool opened() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    // False when the image is empty, the encoder fails (zlibLevel is 0..9), the disk is full
    // or the rename fails; once only.
    bool commit(const Image& image, int zlibLevel, PngDurability durability = PngDurability::Synced);

private:
    void discard();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
};

// Both steps at once: false (leaving no temporary behind) when the directory is not
// writable, the image is empty or the encoder fails. zlibLevel is 0..9.
bool writePng(const std::string& path, const Image& image, int zlibLevel = 6,
              PngDurability durability = PngDurability::Synced);

}  // namespace engine
