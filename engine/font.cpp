// FreeType faces owned through RAII, hinted 8-bit glyphs cached per (size, code point).
#include "engine/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace engine {

// Owns the library and the face opened from it. Copying is deleted because two owners would
// release the same handles twice.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        // The face goes first, since closing the library also frees the faces still open in it.
        // Either may be null when loading stopped halfway.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i] and advances i; malformed input yields U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 && b0 < 0xF5 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
    if (extra < 0) return kReplacement;
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so E2 followed by 'A' gives one
        // replacement and then the 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    // Overlong two-byte forms need no test here, as the lead bytes C0 and C1 were refused above.
    // Surrogates are not characters in UTF-8.
    bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

// FreeType measures in 64ths of a pixel; this rounds up, so 64 gives 1 and 65 gives 2.
int ceil26_6(long v) { return static_cast<int>((v + 63) >> 6); }

}  // namespace

std::string defaultFontPath(FontStyle style) {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    switch (style) {
        case FontStyle::Bold: return dir + "DejaVuSans-Bold.ttf";
        case FontStyle::Italic: return dir + "DejaVuSans-Oblique.ttf";
        case FontStyle::BoldItalic: return dir + "DejaVuSans-BoldOblique.ttf";
        case FontStyle::Regular: break;
    }
    return dir + "DejaVuSans.ttf";
}

// On an early return the unique_ptr destroys the Face, which releases whatever had been opened by
// then.
std::unique_ptr<Font> Font::load(const std::string& path) {
    if (path.empty()) return nullptr;
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) return nullptr;
    if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
        return nullptr;
    }
    // Fonts made of fixed bitmaps are refused, because layOut asks for arbitrary pixel sizes.
    if (!FT_IS_SCALABLE(face->face)) return nullptr;
    return std::unique_ptr<Font>(new Font(std::move(face), path));
}

// Null when the fallback does not load either, so callers still have to check.
std::unique_ptr<Font> Font::open(const std::string& gameFontPath, FontStyle style) {
    if (auto font = load(gameFontPath)) return font;
    return load(defaultFontPath(style));
}

Font::Font(std::unique_ptr<Face> face, std::string path) : face_(std::move(face)), path_(std::move(path)) {}

Font::~Font() = default;

// Renders at whatever size the face is set to, so layOut must have set pixelSize first. The
// reference stays good as the cache grows, because unordered_map does not move its elements;
// Placed relies on that.
const Font::Glyph& Font::glyph(char32_t codepoint, int pixelSize) {
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph g;
    FT_Face f = face_->face;
    // A failed load leaves the glyph blank with no advance, and that is cached too, so it is not
    // tried again.
    if (FT_Load_Char(f, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
        const FT_Bitmap& bm = f->glyph->bitmap;
        g.left = f->glyph->bitmap_left;
        g.top = f->glyph->bitmap_top;
        g.advance = f->glyph->advance.x;
        // A positive pitch means rows stored from the top down, the order copied below. A space
        // has no pixels and keeps just its advance.
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.pitch > 0) {
            g.bitmap = Coverage(static_cast<int>(bm.width), static_cast<int>(bm.rows));
            for (int r = 0; r < g.bitmap.height; ++r)
                std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch, g.bitmap.width,
                            &g.bitmap.at(0, r));
        }
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
}

// Shared by measure and render, so both see the same lines and metrics. A size that is not
// positive or that FreeType refuses gives no lines and zero metrics; empty text gives one empty
// line with a full line's height.
std::vector<Font::Line> Font::layOut(std::string_view text, int pixelSize, TextMetrics& m) {
    m = {};
    std::vector<Line> lines;
    if (pixelSize <= 0) return lines;
    FT_Face f = face_->face;
    // The size is state of the face, so it is set again just when it differs from the last one.
    if (currentSize_ != pixelSize) {
        if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return lines;
        currentSize_ = pixelSize;
    }
    m.ascent = ceil26_6(f->size->metrics.ascender);
    // FreeType gives the descender as a negative number below the baseline, hence the sign change.
    m.descent = ceil26_6(-f->size->metrics.descender);
    // Some fonts state a height smaller than ascent plus descent; the larger value keeps lines
    // from overlapping.
    m.lineHeight = std::max(ceil26_6(f->size->metrics.height), m.ascent + m.descent);

    lines.emplace_back();
    // Kept in 64ths of a pixel, so rounding a glyph's position does not add up along the line.
    long pen = 0;
    auto finishLine = [&] {
        Line& line = lines.back();
        line.width = std::max(line.width, ceil26_6(pen));
        m.width = std::max(m.width, line.width);
    };
    // No step here: nextCodepoint consumes at least one byte per call, so the loop ends even on
    // malformed text.
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = nextCodepoint(text, i);
        if (cp == '\n') {
            finishLine();
            lines.emplace_back();
            pen = 0;
            continue;
        }
        const Glyph& g = glyph(cp, pixelSize);
        // Rounds to the nearest pixel: a pen at 100, about 1.56 pixels, gives x = 2.
        int x = static_cast<int>((pen + 32) >> 6);
        lines.back().glyphs.push_back({&g, x});
        // Ink that overhangs the advance (italics) still counts as width.
        if (!g.bitmap.empty()) lines.back().width = std::max(lines.back().width, x + g.left + g.bitmap.width);
        pen += g.advance;
    }
    finishLine();
    m.lineCount = static_cast<int>(lines.size());
    // With ascent 19, descent 5 and line height 24, two lines take 19 + 5 + 24 = 48 pixels.
    m.height = m.ascent + m.descent + (m.lineCount - 1) * m.lineHeight;
    return lines;
}

TextMetrics Font::measure(std::string_view text, int pixelSize) {
    TextMetrics m;
    layOut(text, pixelSize, m);
    return m;
}

TextBitmap Font::render(std::string_view text, int pixelSize, const TextLayout& layout) {
    TextBitmap out;
    std::vector<Line> lines = layOut(text, pixelSize, out.metrics);
    const TextMetrics& m = out.metrics;
    // A fractional box is rounded up, so 99.2 gives 100 columns and its last part is not lost.
    int boxW = layout.box.width > 0 ? static_cast<int>(std::ceil(layout.box.width)) : m.width;
    int boxH = layout.box.height > 0 ? static_cast<int>(std::ceil(layout.box.height)) : m.height;
    out.coverage = Coverage(boxW, boxH);
    // Without pixels to draw on, the caller still receives the metrics.
    if (out.coverage.empty()) return out;

    int top = 0;
    // Text taller than the box makes top negative, so centred text loses rows at both ends.
    if (layout.vAlign == VAlign::Center) top = (boxH - m.height) / 2;
    if (layout.vAlign == VAlign::Bottom) top = boxH - m.height;

    Coverage& cov = out.coverage;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        int left = 0;
        if (layout.hAlign == HAlign::Center) left = (boxW - line.width) / 2;
        if (layout.hAlign == HAlign::Right) left = boxW - line.width;
        // Rows count downwards from the top of the bitmap, which is why a glyph's top is
        // subtracted from the baseline below.
        int baseline = top + m.ascent + static_cast<int>(li) * m.lineHeight;
        for (const Placed& p : line.glyphs) {
            const Coverage& bm = p.glyph->bitmap;
            int gx = left + p.x + p.glyph->left;
            int gy = baseline - p.glyph->top;
            // Clips the glyph to the box: at gx = -3 the first three columns are skipped. A glyph
            // wholly outside gets an empty range and draws nothing.
            int x0 = std::max(0, -gx), x1 = std::min(bm.width, boxW - gx);
            int y0 = std::max(0, -gy), y1 = std::min(bm.height, boxH - gy);
            for (int r = y0; r < y1; ++r) {
                const uint8_t* src = &bm.values[static_cast<std::size_t>(r) * bm.width];
                uint8_t* dst = &cov.at(0, gy + r);
                // Overlapping glyphs keep the stronger coverage rather than saturating.
                for (int c = x0; c < x1; ++c) dst[gx + c] = std::max(dst[gx + c], src[c]);
            }
        }
    }
    return out;
}

// Stamps a disc at each covered pixel and keeps the strongest value where stamps overlap, so soft
// edges stay soft.
Coverage dilate(const Coverage& in, int radius) {
    if (radius <= 0) return in;
    Coverage out(in.width + 2 * radius, in.height + 2 * radius);
    // The limit radius * (radius + 1) rounds the disc outwards: radius 1 takes in the diagonals (2
    // <= 2), while radius 2 drops its corners (8 > 6).
    std::vector<std::pair<int, int>> disc;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * (radius + 1)) disc.emplace_back(dx, dy);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            uint8_t v = in.at(x, y);
            if (v == 0) continue;
            for (auto [dx, dy] : disc) {
                // Shifting by radius keeps the stamp inside the larger bitmap: x = 0 with dx =
                // -radius lands in column 0.
                uint8_t& o = out.at(x + radius + dx, y + radius + dy);
                o = std::max(o, v);
            }
        }
    return out;
}

}  // namespace engine
