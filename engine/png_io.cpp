// libpng reports errors by longjmp, so each setjmp lives in a small frame that
// holds only plain values set before the jump point; buffers are owned by the
// caller. Gamma chunks are ignored on purpose: pictures look as they do on the
// device, where textures are uploaded as stored (16-bit data keeps its high byte).
#include "engine/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <new>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

[[noreturn]] void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngWarning(png_structp, png_const_charp) {}

// Reads the header and sets up conversion of every colour type to RGBA8.
bool readHeader(png_structp png, png_infop info, std::FILE* fp, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, fp);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return png_get_rowbytes(png, info) == static_cast<std::size_t>(*width) * 4;
}

bool readRows(png_structp png, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

// Owns the file and libpng's read structures for the length of one read.
struct PngReader {
    std::FILE* fp = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0, height = 0;

    explicit PngReader(const std::string& path) {
        fp = std::fopen(path.c_str(), "rb");
        if (!fp) return;
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
        if (png) info = png_create_info_struct(png);
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (fp) std::fclose(fp);
    }
    bool header() { return info && readHeader(png, info, fp, &width, &height); }
};

// Whether nearly every pixel repeats its left neighbour, judged on every 16th row: flat boxes
// and text do (placeholder frames score above 0.95), pictures and gradients do not (below 0.1).
bool mostlyFlat(const Image& image) {
    std::size_t same = 0, compared = 0;
    for (int r = 0; r < image.height; r += 16) {
        const Color4B* row = image.row(r);
        for (int x = 1; x < image.width; ++x) same += row[x] == row[x - 1];
        compared += static_cast<std::size_t>(image.width - 1);
    }
    return compared > 0 && same * 10 >= compared * 9;
}

bool encode(std::FILE* fp, const Image& image, int zlibLevel, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, zlibLevel);
    if (mostlyFlat(image)) {
        // Long runs of one colour, as placeholder art draws: deflate finds them without any row
        // filter, fastest with a small match table that stays in cache (about a third less time
        // than the "up" filter, a few per cent more bytes).
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_mem_level(png, 4);
    } else {
        // Trying every filter per row costs more than it saves on mostly synthetic frames; the
        // "up" filter alone compresses pictures and gradients well, where no filter would be
        // several times slower.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<Image> readPng(const std::string& path) {
    PngReader reader(path);
    if (!reader.header()) return std::nullopt;
    std::optional<Image> out;
    std::vector<png_bytep> rows;
    try {
        out.emplace(static_cast<int>(reader.width), static_cast<int>(reader.height));
        rows.resize(reader.height);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    for (int r = 0; r < out->height; ++r) rows[r] = reinterpret_cast<png_bytep>(out->row(r));
    if (!readRows(reader.png, rows.data())) return std::nullopt;
    return out;
}

std::optional<Size> readPngSize(const std::string& path) {
    PngReader reader(path);
    if (!reader.header()) return std::nullopt;
    return Size(static_cast<float>(reader.width), static_cast<float>(reader.height));
}

PngFile::PngFile(const std::string& path) : path_(path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".tmp-XXXXXX";
    std::string tmpl = (dir / hidden).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    if (fd_ < 0) return;
    fchmod(fd_, 0644);
    temporary_ = name.data();
}

PngFile::PngFile(PngFile&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::move(other.temporary_)), fd_(std::exchange(other.fd_, -1)) {}

PngFile::~PngFile() { discard(); }

void PngFile::discard() {
    if (fd_ < 0) return;
    close(fd_);
    unlink(temporary_.c_str());
    fd_ = -1;
}

bool PngFile::commit(const Image& image, int zlibLevel, PngDurability durability) {
    if (fd_ < 0) return false;
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        discard();
        return false;
    }
    std::FILE* fp = fdopen(fd_, "wb");
    if (!fp) {
        discard();
        return false;
    }
    const int fd = std::exchange(fd_, -1);  // the stream owns it now

    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int r = 0; r < image.height; ++r)
        rows[r] = reinterpret_cast<png_bytep>(const_cast<Color4B*>(image.row(r)));

    bool ok = encode(fp, image, zlibLevel, rows.data());
    ok = std::fflush(fp) == 0 && ok;
    if (durability == PngDurability::Synced) ok = fsync(fd) == 0 && ok;
    ok = std::fclose(fp) == 0 && ok;
    if (ok) ok = std::rename(temporary_.c_str(), path_.c_str()) == 0;
    if (!ok) unlink(temporary_.c_str());
    return ok;
}

bool writePng(const std::string& path, const Image& image, int zlibLevel, PngDurability durability) {
    // An empty image makes no temporary file at all.
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return false;
    PngFile file(path);
    return file.commit(image, zlibLevel, durability);
}

}  // namespace engine
