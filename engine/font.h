// Label text through FreeType: a string at a pixel size becomes an alpha coverage bitmap with its metrics.
#pragma once

#include "engine/geometry.h"
#include "engine/image.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

enum class FontStyle { Regular, Bold, Italic, BoldItalic };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextLayout {
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    // A zero width or height lets the bitmap fit the text on that axis;
    // otherwise the bitmap has the box's size and text beyond it is cut off.
    Size box;
};

struct TextMetrics {
    int width = 0;       // the widest line
    int height = 0;      // ascent + descent + (lineCount - 1) * lineHeight
    int ascent = 0;
    int descent = 0;     // below the baseline, positive
    int lineHeight = 0;
    int lineCount = 0;
};

struct TextBitmap {
    Coverage coverage;
    TextMetrics metrics;
};

// The DejaVu Sans face of a style, used wherever the game ships no font file.
std::string defaultFontPath(FontStyle style);

class Font {
public:
    // Null when the file is missing or is not a font FreeType can read.
    static std::unique_ptr<Font> load(const std::string& path);
    // The game's font file when it loads, otherwise the DejaVu face of the style.
    static std::unique_ptr<Font> open(const std::string& gameFontPath, FontStyle style = FontStyle::Regular);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    const std::string& path() const { return path_; }
    // Lines are split at '\n'; text is UTF-8 (a bad byte shows as U+FFFD).
    TextMetrics measure(std::string_view text, int pixelSize);
    TextBitmap render(std::string_view text, int pixelSize, const TextLayout& layout = {});

private:
    struct Glyph {
        int left = 0;      // from the pen to the bitmap's left edge
        int top = 0;       // from the baseline up to the bitmap's top row
        long advance = 0;  // 26.6 fixed point
        Coverage bitmap;
    };
    struct Placed {
        const Glyph* glyph = nullptr;
        int x = 0;  // pen position in whole pixels
    };
    struct Line {
        std::vector<Placed> glyphs;
        int width = 0;
    };
    struct Face;

    explicit Font(std::unique_ptr<Face> face, std::string path);
    const Glyph& glyph(char32_t codepoint, int pixelSize);
    std::vector<Line> layOut(std::string_view text, int pixelSize, TextMetrics& metrics);

    std::unique_ptr<Face> face_;
    std::string path_;
    int currentSize_ = 0;
    // Keyed by pixel size and code point.
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

// Outline helper: coverage grown by `radius` pixels all round (a disc), so the
// result is 2 * radius larger on each axis and sits radius pixels further
// left and down. A shadow needs no helper: draw the same coverage again with
// the offset added to its transform.
Coverage dilate(const Coverage& coverage, int radius);

}  // namespace engine
