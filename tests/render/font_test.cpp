/*
 * Exercises font opening, measuring, rendering, alignment and outline growth through the coverage
 * maps the engine returns. Rendered text is mostly judged by the bounding box and count of its
 * inked pixels, not by stored pictures. Most tests get a font from dejaVu, render a string and
 * pass the coverage to inkOf. The DejaVu faces must be installed under the path named in the first
 * test, since the fallback is expected to find them there. Tests share no state, as each opens its
 * own font.
 */
#include "engine/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using engine::Coverage;
using engine::Font;
using engine::FontStyle;
using engine::HAlign;
using engine::TextLayout;
using engine::VAlign;

// Inclusive pixel bounds of the inked area, with rows counted downward from the top. Blank
// coverage leaves the bounds at -1 and the count at 0.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1, count = 0;
};

Ink inkOf(const Coverage& c) {
    Ink ink;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.at(x, y) > 0) {
                // The first inked pixel replaces the -1 bounds with its own position, because
                // std::min would otherwise keep left and top at -1 for good. The assignment also
                // sets the count back to 1, so that pixel is counted once.
                if (ink.count++ == 0) ink = {x, x, y, y, 1};
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// An empty path makes Font::open pick the fallback face for the style. The check is an EXPECT
// because gtest's ASSERT macros can't be used in a function that returns a value.
std::unique_ptr<Font> dejaVu(FontStyle style = FontStyle::Regular) {
    auto font = Font::open("", style);
    EXPECT_TRUE(font);
    return font;
}

TEST(Font, FallsBackToTheDejaVuFaceOfTheStyle) {
    struct Case {
        FontStyle style;
        const char* file;
    };
    for (auto [style, file] : {Case{FontStyle::Regular, "DejaVuSans.ttf"}, Case{FontStyle::Bold, "DejaVuSans-Bold.ttf"},
                               Case{FontStyle::Italic, "DejaVuSans-Oblique.ttf"},
                               Case{FontStyle::BoldItalic, "DejaVuSans-BoldOblique.ttf"}}) {
        auto font = Font::open("fonts/missing-game-font.ttf", style);
        ASSERT_TRUE(font) << file;
        EXPECT_EQ(font->path(), "/usr/share/fonts/truetype/dejavu/" + std::string(file));
    }
    // The bold file is opened with the Regular style on purpose: an existing path wins over the
    // style.
    auto game = Font::open(engine::defaultFontPath(FontStyle::Bold), FontStyle::Regular);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->path(), engine::defaultFontPath(FontStyle::Bold)) << "a font file that exists is used as given";

    std::string notAFont = ::testing::TempDir() + "not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. Unlike open, load reports failure instead of falling back.
    std::ofstream(notAFont) << "plain text";
    EXPECT_FALSE(Font::load(notAFont));
    EXPECT_FALSE(Font::load(""));
}

TEST(Font, TextHasPlausibleMetricsAndInk) {
    auto font = dejaVu();
    auto text = font->render("Hello", 20);
    const auto& m = text.metrics;
    // Ranges are used instead of exact sizes, so small differences in glyph rasterising don't fail
    // the test.
    EXPECT_GT(m.width, 40);
    EXPECT_LT(m.width, 70);
    EXPECT_GE(m.ascent, 15);
    EXPECT_GE(m.descent, 3);
    EXPECT_EQ(m.lineCount, 1);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_EQ(text.coverage.width, m.width);
    EXPECT_EQ(text.coverage.height, m.height);
    Ink ink = inkOf(text.coverage);
    EXPECT_GT(ink.count, 100);
    EXPECT_LE(ink.left, 3);
    EXPECT_GE(ink.right, m.width - 4);
    // "Hello" has no descender: its ink ends at the baseline.
    EXPECT_LE(ink.bottom, m.ascent);
    EXPECT_GE(ink.top, m.ascent - 16);

    // Layout code can rely on measure alone only if it agrees with what render produces.
    auto measured = font->measure("Hello", 20);
    EXPECT_EQ(measured.width, m.width);
    EXPECT_EQ(measured.height, m.height);
    // Doubling the size should about double the width; the slack of 4 pixels allows for rounding.
    EXPECT_GT(font->render("Hello", 40).metrics.width, 2 * m.width - 4);
    EXPECT_GT(dejaVu(FontStyle::Bold)->measure("Hello", 20).width, m.width);
}

TEST(Font, EmptyTextDrawsNothing) {
    auto font = dejaVu();
    auto bare = font->render("", 20);
    EXPECT_EQ(bare.metrics.width, 0);
    EXPECT_TRUE(bare.coverage.empty());
    // With a box the coverage takes the box's size even without text, while without one it is
    // empty.
    TextLayout boxed;
    boxed.box = {50, 30};
    auto inBox = font->render("", 20, boxed);
    EXPECT_EQ(inBox.coverage.width, 50);
    EXPECT_EQ(inBox.coverage.height, 30);
    EXPECT_EQ(inkOf(inBox.coverage).count, 0);
    EXPECT_TRUE(font->render("abc", 0).coverage.empty());
}

TEST(Font, AlignmentShiftsTheInkWithinTheBox) {
    auto font = dejaVu();
    const int boxW = 200, boxH = 60;
    auto m = font->measure("Puppy", 16);
    struct Case {
        HAlign h;
        VAlign v;
        int dx, dy;  // shift of the ink from the top-left placement
    };
    // Offsets come from the measured text size, not the ink, and halves are cut by integer
    // division: a width of 45 would give (200 - 45) / 2 = 77.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 0, 0},
        {HAlign::Center, VAlign::Top, (boxW - m.width) / 2, 0},
        {HAlign::Right, VAlign::Top, boxW - m.width, 0},
        {HAlign::Left, VAlign::Center, 0, (boxH - m.height) / 2},
        {HAlign::Right, VAlign::Bottom, boxW - m.width, boxH - m.height},
    };
    TextLayout base;
    base.box = {boxW, boxH};
    // Rendered with the layout's default alignment, which the first case then has to match when it
    // asks for left and top.
    Ink origin = inkOf(font->render("Puppy", 16, base).coverage);
    for (const Case& c : cases) {
        TextLayout layout = base;
        layout.hAlign = c.h;
        layout.vAlign = c.v;
        auto text = font->render("Puppy", 16, layout);
        EXPECT_EQ(text.coverage.width, boxW);
        EXPECT_EQ(text.coverage.height, boxH);
        Ink ink = inkOf(text.coverage);
        // An equal count shows that the text moved by whole pixels and lost nothing at the box's
        // edges.
        EXPECT_EQ(ink.count, origin.count);
        EXPECT_EQ(ink.left, origin.left + c.dx) << int(c.h) << "," << int(c.v);
        EXPECT_EQ(ink.top, origin.top + c.dy) << int(c.h) << "," << int(c.v);
    }
}

TEST(Font, LinesStackAndAlignEachOnItsOwn) {
    auto font = dejaVu();
    auto one = font->measure("ab", 14);
    auto two = font->render("a\nabab", 14, {HAlign::Right, VAlign::Top, {}});
    EXPECT_EQ(two.metrics.lineCount, 2);
    // The second line adds one line height, not another full ascent plus descent. With a height of
    // 18 and a line height of 17, two lines give 35.
    EXPECT_EQ(two.metrics.height, one.height + one.lineHeight);
    EXPECT_GT(two.metrics.width, one.width);
    // Right-aligned, the short first line's ink starts far from the left edge.
    Coverage firstLine(two.coverage.width, one.ascent + one.descent);
    // Values are stored row by row and both maps have the same width, so copying the leading
    // values yields exactly the top rows.
    std::copy_n(two.coverage.values.begin(), firstLine.values.size(), firstLine.values.begin());
    EXPECT_GT(inkOf(firstLine).left, two.metrics.width / 2);
}

TEST(Font, RenderingIsDeterministic) {
    // Mixes ASCII with multi-byte UTF-8 sequences and a final byte that is never valid in UTF-8,
    // so malformed input must render repeatably too.
    const char* text = "Bath time! \xc3\xa9t\xc3\xa9 \xe2\x98\x85 \xff";
    auto a = Font::open("", FontStyle::Regular)->render(text, 18);
    auto b = Font::open("", FontStyle::Regular)->render(text, 18);
    auto again = Font::open("", FontStyle::Regular);
    // Rendering other text first must leave nothing in the font object that changes the next
    // result.
    again->render("something else first", 18);
    auto c = again->render(text, 18);
    EXPECT_GT(inkOf(a.coverage).count, 0);
    EXPECT_EQ(a.coverage.values, b.coverage.values);
    EXPECT_EQ(a.coverage.values, c.coverage.values);
}

TEST(Font, DilateGrowsCoverageByTheRadiusAllRound) {
    Coverage dot(1, 1);
    dot.at(0, 0) = 200;
    // Radius 2 adds two pixels on each side, 1 + 2 * 2 = 5, and moves the dot to (2, 2). Pixel (0,
    // 2) is exactly 2 away and keeps the full 200, while the corner is about 2.83 away and stays
    // 0.
    Coverage grown = engine::dilate(dot, 2);
    EXPECT_EQ(grown.width, 5);
    EXPECT_EQ(grown.height, 5);
    EXPECT_EQ(grown.at(2, 2), 200);
    EXPECT_EQ(grown.at(0, 2), 200);
    EXPECT_EQ(grown.at(1, 1), 200);
    EXPECT_EQ(grown.at(0, 0), 0) << "a disc, not a square";

    auto font = dejaVu();
    auto text = font->render("Hi", 20);
    Coverage outline = engine::dilate(text.coverage, 3);
    EXPECT_EQ(outline.width, text.coverage.width + 6);
    EXPECT_GT(inkOf(outline).count, inkOf(text.coverage).count);
    // Everything inked before is still inked at its shifted place.
    for (int y = 0; y < text.coverage.height; ++y)
        for (int x = 0; x < text.coverage.width; ++x)
            EXPECT_GE(outline.at(x + 3, y + 3), text.coverage.at(x, y));
}

}  // namespace
