/*
 * Draws with Canvas into small images in memory and checks the pixels that come out. The first
 * tests work out by hand where pixels land and how they blend, and how masks, clips and render
 * targets limit them. The later ones make the same calls twice, with the fast paths on and off,
 * and demand identical pixels, so a change to one path has to be matched in the other. Masks and
 * clips stay in force until popped, except that a pushed render target sets them aside.
 */
#include "engine/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Canvas;
using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Rect;
using engine::Transform;

constexpr Color4B kBackground{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};

// The six numbers are the matrix a, b, c, d and then the offset. In a product the right-hand
// transform acts first: translate(100, 100) * scale(2, 3) scales about the origin and then moves,
// so the picture's corner lands on (100, 100), not on (200, 300).
Transform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
Transform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

// Every texel of a 4 x 2 picture has its own colour: red from the column, green from the row (y up).
Color4B texelColour(int x, int yUp) {
    // No texel can be mistaken for the black background, since red and green start at 10 and blue
    // is 7. Texel (3, 1) is {130, 110, 7, 255}.
    return {static_cast<uint8_t>(10 + 40 * x), static_cast<uint8_t>(10 + 100 * yUp), 7, 255};
}

Image labelledPicture() {
    Image img(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) img.atUp(x, y) = texelColour(x, y);
    return img;
}

// Compares all four channels, so a pixel whose alpha alone has changed is counted as well.
int countNot(const Image& img, Color4B c) {
    int n = 0;
    for (const Color4B& p : img.pixels) n += !(p == c);
    return n;
}

// Each case combines two checks. The probes tell which texel shows at chosen pixels and just
// outside the edges, and the area catches stray or missing pixels that no probe looks at.
TEST(Canvas, TransformedPictureLandsWhereTheTransformSays) {
    struct Probe {
        int x, y;                            // design pixel, y up
        std::optional<std::pair<int, int>> texel;  // expected texel, or background
    };
    struct Case {
        const char* name;
        Transform xf;
        int area;
        std::vector<Probe> probes;
    };
    // In the scale case texel (3, 1) covers x 106 to 107 and y 103 to 105, so pixel (107, 105) is
    // its last one, and the whole picture takes 8 x 6 = 48 pixels. Quarter turns and flips must
    // land on whole pixels too, without a row lost or doubled at the edge.
    const std::vector<Case> cases = {
        {"translate", translate(10, 20), 8,
         {{10, 20, {{0, 0}}}, {13, 20, {{3, 0}}}, {10, 21, {{0, 1}}}, {13, 21, {{3, 1}}},
          {9, 20, {}}, {14, 20, {}}, {10, 19, {}}, {10, 22, {}}}},
        {"scale", translate(100, 100) * scale(2, 3), 48,
         {{100, 100, {{0, 0}}}, {101, 102, {{0, 0}}}, {107, 105, {{3, 1}}}, {102, 103, {{1, 1}}},
          {108, 100, {}}, {100, 106, {}}, {99, 100, {}}}},
        {"rotate 90 anticlockwise", translate(50, 50) * Transform{0, 1, -1, 0, 0, 0}, 8,
         {{49, 50, {{0, 0}}}, {48, 50, {{0, 1}}}, {49, 53, {{3, 0}}}, {48, 53, {{3, 1}}},
          {50, 50, {}}, {47, 50, {}}, {49, 54, {}}, {49, 49, {}}}},
        {"flip x", translate(30, 0) * scale(-1, 1), 8,
         {{29, 0, {{0, 0}}}, {26, 0, {{3, 0}}}, {26, 1, {{3, 1}}}, {30, 0, {}}, {25, 0, {}}}},
        {"flip y", translate(0, 40) * scale(1, -1), 8,
         {{0, 39, {{0, 0}}}, {0, 38, {{0, 1}}}, {3, 38, {{3, 1}}}, {0, 40, {}}, {0, 37, {}}}},
        {"half off the left edge", translate(-2, 0), 4, {{0, 0, {{2, 0}}}, {1, 1, {{3, 1}}}, {2, 0, {}}}},
    };
    const Image pic = labelledPicture();
    for (const Case& c : cases) {
        Image screen(128, 128, kBackground);
        Canvas canvas(screen);
        canvas.drawImage(pic, c.xf);
        EXPECT_EQ(countNot(screen, kBackground), c.area) << c.name;
        for (const Probe& p : c.probes) {
            Color4B want = p.texel ? texelColour(p.texel->first, p.texel->second) : kBackground;
            EXPECT_EQ(screen.atUp(p.x, p.y), want) << c.name << " at " << p.x << "," << p.y;
        }
    }
}

TEST(Canvas, FractionalRotationCoversTheTransformedArea) {
    Image screen(200, 200, kBackground);
    Canvas canvas(screen);
    Image pic(40, 20, kRed);
    float r = 0.5f;  // radians
    Transform rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    canvas.drawImage(pic, translate(100, 100) * rot);
    // Rotation keeps the area of 40 x 20 = 800. The margin of 40 allows for the stepped edges,
    // where a pixel is either in or out.
    EXPECT_NEAR(countNot(screen, kBackground), 800, 40);
    // Turned back by 0.5 radians, (15, 12) becomes about (18.9, 3.3), inside the 40 x 20 picture.
    EXPECT_EQ(screen.atUp(100 + 15, 100 + 12), kRed);  // well inside the rotated box
    // Turned back, (38, 2) becomes about (34.3, -16.5), below the picture. This pixel would be red
    // if the rotation were ignored.
    EXPECT_EQ(screen.atUp(100 + 38, 100 + 2), kBackground);  // inside the unrotated box only
}

TEST(Canvas, OpacityTintAndAlphaBlendSourceOver) {
    struct Case {
        const char* name;
        Color4B dst, src;
        uint8_t opacity;
        Color3B tint;
        Color4B want;
    };
    // Results are rounded and colours are stored without being multiplied by alpha. In the last
    // case the alpha is 128 + 128 * 127 / 255, about 192. Red is 255 * 128 / 191.75, about 170,
    // and blue takes the remaining share, 85.
    const Case cases[] = {
        {"opaque texel replaces", {1, 2, 3, 255}, {9, 8, 7, 255}, 255, Color3B::white(), {9, 8, 7, 255}},
        {"transparent texel leaves", {1, 2, 3, 255}, {9, 8, 7, 0}, 255, Color3B::white(), {1, 2, 3, 255}},
        {"half opacity", {0, 0, 255, 255}, {255, 0, 0, 255}, 128, Color3B::white(), {128, 0, 127, 255}},
        {"texel alpha", {0, 0, 0, 255}, {255, 255, 255, 64}, 255, Color3B::white(), {64, 64, 64, 255}},
        {"opacity times texel alpha", {0, 0, 0, 255}, {255, 255, 255, 128}, 128, Color3B::white(), {64, 64, 64, 255}},
        {"tint multiplies", {5, 5, 5, 255}, {200, 100, 50, 255}, 255, {128, 255, 0}, {100, 100, 0, 255}},
        {"zero opacity", {1, 2, 3, 255}, {9, 8, 7, 255}, 0, Color3B::white(), {1, 2, 3, 255}},
        {"onto transparent keeps the source", {0, 0, 0, 0}, {200, 100, 50, 128}, 255, Color3B::white(),
         {200, 100, 50, 128}},
        {"onto translucent", {0, 0, 255, 128}, {255, 0, 0, 128}, 255, Color3B::white(), {170, 0, 85, 192}},
    };
    for (const Case& c : cases) {
        Image screen(1, 1, c.dst);
        Image pic(1, 1, c.src);
        Canvas canvas(screen);
        canvas.drawImage(pic, Transform::identity(), c.opacity, c.tint);
        EXPECT_EQ(screen.at(0, 0), c.want) << c.name;
    }
}

// Long rows go through grouped and single-pixel paths; each pixel must come
// out as if it had been drawn alone.
TEST(Canvas, EveryPixelOfARowBlendsAsIfDrawnAlone) {
    // The 17 pixels make a group of four opaque ones, a group of four clear ones, two mixed groups
    // and a single pixel left over, so that each way through a row is taken.
    const uint8_t alphas[] = {255, 255, 255, 255, 0, 0, 0, 0, 255, 128, 0, 255, 1, 254, 255, 255, 77};
    const int n = static_cast<int>(std::size(alphas));
    Image pic(n, 1);
    for (int x = 0; x < n; ++x) pic.at(x, 0) = {static_cast<uint8_t>(x * 15), 200, static_cast<uint8_t>(255 - x), alphas[x]};
    const Color4B dst{30, 60, 90, 255};
    struct Case {
        const char* name;
        Transform xf;
        uint8_t opacity;
        Color3B tint;
    };
    const Case cases[] = {
        {"plain", translate(0, 0), 255, Color3B::white()},
        {"faded", translate(0, 0), 200, Color3B::white()},
        {"tinted", translate(0, 0), 255, {100, 150, 200}},
        {"mirrored", translate(static_cast<float>(n), 0) * scale(-1, 1), 255, Color3B::white()},
    };
    for (const Case& c : cases) {
        Image row(n, 1, dst);
        Canvas canvas(row);
        canvas.drawImage(pic, c.xf, c.opacity, c.tint);
        for (int x = 0; x < n; ++x) {
            // In the mirrored case pixel 0 shows the last texel, 16, so the comparison has to
            // count from the other end.
            int texel = c.xf.a < 0 ? n - 1 - x : x;
            Image one(1, 1, dst);
            Canvas single(one);
            // A one-pixel picture on a one-pixel target cannot be grouped with neighbours, which
            // makes it the reference for the same pixel of the row.
            single.drawImage(Image(1, 1, pic.at(texel, 0)), Transform::identity(), c.opacity, c.tint);
            EXPECT_EQ(row.at(x, 0), one.at(0, 0)) << c.name << " pixel " << x;
        }
    }
}

TEST(Canvas, PartOfAPictureDrawsInItsOwnPlace) {
    Image screen(20, 4, kBackground);
    Canvas canvas(screen);
    Image bar(10, 2, kRed);
    // The part keeps its offset inside the picture instead of moving to the origin: its columns 3
    // to 6, shifted by 5, land on 8 to 11. Four columns by two rows give the 8 pixels counted
    // below.
    canvas.drawImagePart(bar, Rect(3, 0, 4, 2), translate(5, 1));
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(screen.atUp(x, 1) == kRed, x >= 8 && x < 12) << x;
    EXPECT_EQ(countNot(screen, kBackground), 8);
}

TEST(Canvas, BoxOutlineStaysOneUnitWideUnderScale) {
    for (float s : {1.f, 2.f, 3.5f}) {
        Image screen(64, 64, kBackground);
        Canvas canvas(screen);
        Color4B fill{0, 200, 0, 255}, line{0, 0, 200, 255};
        canvas.drawBox(Rect(0, 0, 10, 10), translate(4, 4) * scale(s, s), fill, line);
        // The last pixel inside the box: 13 at scale 1, 23 at scale 2 and 38 at scale 3.5.
        int edge = 4 + static_cast<int>(10 * s) - 1;
        for (auto [x, y] : {std::pair{4, 8}, {edge, 8}, {8, 4}, {8, edge}})
            EXPECT_EQ(screen.atUp(x, y), line) << s << " at " << x << "," << y;
        // One pixel further in must already be fill. An outline that grew with the scale would
        // still cover these pixels at 2 and 3.5.
        for (auto [x, y] : {std::pair{5, 8}, {edge - 1, 8}, {8, 5}, {8, edge - 1}})
            EXPECT_EQ(screen.atUp(x, y), fill) << s << " at " << x << "," << y;
    }
}

TEST(Canvas, DotsAreDiscsAndSquaresAreRects) {
    Image screen(40, 40, kBackground);
    Canvas canvas(screen);
    canvas.drawDot({10, 10}, 3, Transform::identity(), kRed);
    EXPECT_EQ(screen.atUp(10, 10), kRed);
    EXPECT_EQ(screen.atUp(7, 9), kRed);
    // The centre of pixel (12, 11) lies about 2.9 from (10, 10), just within the radius of 3. The
    // centre of (12, 12) lies about 3.5 away, so that pixel stays background.
    EXPECT_EQ(screen.atUp(12, 11), kRed);
    EXPECT_EQ(screen.atUp(12, 12), kBackground);
    EXPECT_EQ(screen.atUp(13, 13), kBackground);
    EXPECT_NEAR(countNot(screen, kBackground), 3.14159 * 9, 4);

    Image squares(40, 40, kBackground);
    Canvas sq(squares);
    // The rectangle ends at 21, which is exclusive: it covers pixels 19 and 20 each way, four in
    // all.
    sq.fillRect(Rect(19, 19, 2, 2), Transform::identity(), kRed);
    EXPECT_EQ(countNot(squares, kBackground), 4);
    EXPECT_EQ(squares.atUp(20, 20), kRed);
}

TEST(Canvas, DegenerateTransformsAndEmptySourcesDrawNothing) {
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        const char* name;
        Transform xf;
        int area;
    };
    // An offset of 1e30 does not fit in an int, and converting it, an infinity or a NaN to one is
    // undefined in C++. Limits must therefore be applied while the values are still floating
    // point. The last case shows that size alone is no reason to skip a picture: it starts at (-1,
    // -1) and covers all 16 x 16 = 256 pixels.
    const Case cases[] = {
        {"zero x scale", scale(0, 1), 0},
        {"zero y scale", scale(1, 0), 0},
        {"NaN matrix", Transform{nan, 0, 0, 1, 0, 0}, 0},
        {"NaN offset", translate(nan, 0), 0},
        {"infinite offset", translate(inf, 0), 0},
        {"far away", translate(1e30f, 0), 0},
        {"huge scale covers the screen", Transform{1e15f, 0, 0, 1e15f, -1, -1}, 256},
    };
    Image pic(4, 4, kRed);
    for (const Case& c : cases) {
        Image screen(16, 16, kBackground);
        Canvas canvas(screen);
        canvas.drawImage(pic, c.xf);
        EXPECT_EQ(countNot(screen, kBackground), c.area) << c.name;
    }
    // Sources with nothing in them: an empty picture, an empty coverage, a rectangle of zero width
    // and a dot of radius 0. All four share one screen, which must stay untouched.
    Image screen(16, 16, kBackground);
    Canvas canvas(screen);
    canvas.drawImage(Image(), Transform::identity());
    canvas.drawCoverage(engine::Coverage(), Transform::identity(), kRed);
    canvas.fillRect(Rect(0, 0, 0, 5), Transform::identity(), kRed);
    canvas.drawDot({5, 5}, 0, Transform::identity(), kRed);
    EXPECT_EQ(countNot(screen, kBackground), 0);
}

TEST(Canvas, MaskCountsWhereTheStencilAlphaExceedsTheThreshold) {
    // A 4 x 1 stencil with alphas 0, 100, 200, 255.
    Image stencil(4, 1);
    const uint8_t alphas[] = {0, 100, 200, 255};
    for (int x = 0; x < 4; ++x) stencil.at(x, 0) = {9, 9, 9, alphas[x]};
    struct Case {
        float threshold;
        std::vector<bool> drawn;
    };
    // A pixel passes when its alpha divided by 255 is strictly above the threshold. At 0.5 alpha
    // 100 (0.39) fails and 200 (0.78) passes; at 1 even 255 fails. At -1 alpha 0 passes as well,
    // which leaves the drawn shape alone to decide.
    const Case cases[] = {
        {-1.f, {true, true, true, true}},
        {0.f, {false, true, true, true}},
        {0.5f, {false, false, true, true}},
        {0.99f, {false, false, false, true}},
        {1.f, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        Image screen(6, 3, kBackground);
        Canvas canvas(screen);
        // What the callback draws goes into the mask and not onto the screen. The offset (1, 1)
        // leaves free pixels all round the stencil to show that nothing passes there, even at
        // threshold -1.
        canvas.pushMask(c.threshold, [&] { canvas.drawImage(stencil, translate(1, 1)); });
        EXPECT_EQ(countNot(screen, kBackground), 0) << "the stencil itself is not drawn";
        canvas.fillRect(Rect(0, 0, 6, 3), Transform::identity(), kRed);
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 3; ++y) {
                // The tests on x come first so that drawn is indexed only from 0 to 3.
                bool want = y == 1 && x >= 1 && x <= 4 && c.drawn[x - 1];
                EXPECT_EQ(screen.atUp(x, y) == kRed, want) << c.threshold << " at " << x << "," << y;
            }
        canvas.popMask();
        canvas.fillRect(Rect(0, 0, 6, 3), Transform::identity(), kRed);
        EXPECT_EQ(countNot(screen, kRed), 0) << "popping lifts the mask";
    }
}

TEST(Canvas, NestedMasksIntersectAndShapesBuildThem) {
    Image screen(20, 20, kBackground);
    Canvas canvas(screen);
    // The outer mask keeps x 0 to 9 and the inner disc about x 6 to 13, so at y 10 only x 6 to 9
    // can be painted while both are pushed.
    canvas.pushMask(0, [&] { canvas.fillRect(Rect(0, 0, 10, 20), Transform::identity(), kRed); });
    canvas.pushMask(0, [&] { canvas.drawDot({10, 10}, 4, Transform::identity(), kRed); });
    canvas.fillRect(Rect(0, 0, 20, 20), Transform::identity(), kRed);
    EXPECT_EQ(screen.atUp(8, 10), kRed);
    EXPECT_EQ(screen.atUp(11, 10), kBackground) << "outside the outer mask";
    EXPECT_EQ(screen.atUp(2, 10), kBackground) << "outside the inner mask";
    // Takes off the inner mask only. The outer one goes on limiting the next fill, so (2, 10)
    // turns red and (11, 10) does not.
    canvas.popMask();
    canvas.fillRect(Rect(0, 0, 20, 20), Transform::identity(), kRed);
    EXPECT_EQ(screen.atUp(2, 10), kRed);
    EXPECT_EQ(screen.atUp(11, 10), kBackground);
}

TEST(Canvas, WholeShapeMaskOfADotIsTheDiscNotItsSquare) {
    Image screen(20, 20, kBackground);
    Canvas canvas(screen);
    // At threshold -1 alpha no longer holds anything back, so the mask must record which pixels
    // the dot really covers. Recording its bounding square would let the corners through.
    canvas.pushMask(-1, [&] { canvas.drawDot({10, 10}, 5, Transform::identity(), kRed); });
    canvas.fillRect(Rect(0, 0, 20, 20), Transform::identity(), kRed);
    EXPECT_EQ(screen.atUp(10, 10), kRed);
    EXPECT_EQ(screen.atUp(5, 10), kRed) << "the disc's left edge";
    EXPECT_EQ(screen.atUp(5, 5), kBackground) << "the square's corner is outside the disc";
    EXPECT_EQ(screen.atUp(14, 14), kBackground);
    EXPECT_NEAR(countNot(screen, kBackground), 3.14159 * 25, 6);
}

// The first clip keeps x 2 to 7 and y 3 to 7, and the second narrows that to x 4 to 7. A clip can
// only shrink the area: the larger second rectangle does not widen the first.
TEST(Canvas, ClipRectanglesIntersectAndPop) {
    Image screen(12, 12, kBackground);
    Canvas canvas(screen);
    canvas.pushClipRect(Rect(2, 3, 6, 5));
    canvas.pushClipRect(Rect(4, 0, 20, 20));
    canvas.fillRect(Rect(0, 0, 12, 12), Transform::identity(), kRed);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 12; ++y)
            EXPECT_EQ(screen.atUp(x, y) == kRed, x >= 4 && x < 8 && y >= 3 && y < 8) << x << "," << y;
    canvas.popClipRect();
    canvas.fillRect(Rect(0, 0, 12, 12), Transform::identity(), kRed);
    // With the inner clip gone, the first one's 6 x 5 = 30 pixels are red, including those painted
    // before.
    EXPECT_EQ(countNot(screen, kRed), 144 - 30);
    canvas.popClipRect();
    canvas.fillRect(Rect(0, 0, 12, 12), Transform::identity(), kRed);
    EXPECT_EQ(countNot(screen, kRed), 0);
}

TEST(Canvas, RenderTargetHasItsOwnOriginAndNoOuterMaskOrClip) {
    Image screen(30, 30, kBackground);
    Image texture(8, 4, {0, 0, 0, 0});
    Canvas canvas(screen);
    // Clip and mask together leave only pixel (0, 0) of the screen. If they also held inside the
    // texture, the fills at (1, 0) and (7, 3) would be lost.
    canvas.pushClipRect(Rect(0, 0, 1, 1));
    canvas.pushMask(0, [&] { canvas.fillRect(Rect(0, 0, 1, 1), Transform::identity(), kRed); });

    canvas.pushTarget(texture);
    EXPECT_EQ(canvas.width(), 8);
    EXPECT_EQ(canvas.height(), 4);
    canvas.fillRect(Rect(0, 0, 2, 1), Transform::identity(), kRed);
    canvas.fillRect(Rect(7, 3, 1, 1), Transform::identity(), {0, 255, 0, 255});
    canvas.popTarget();

    EXPECT_EQ(texture.atUp(0, 0), kRed);
    EXPECT_EQ(texture.atUp(1, 0), kRed);
    // at counts rows from the top and atUp from the bottom, so in a texture 4 high atUp(0, 0) and
    // at(0, 3) are the same texel.
    EXPECT_EQ(texture.at(0, 3), kRed) << "the lower-left texel is the last stored row";
    EXPECT_EQ(texture.atUp(7, 3), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(countNot(texture, {0, 0, 0, 0}), 3);
    EXPECT_EQ(countNot(screen, kBackground), 0) << "the screen was not touched";

    // Almost black, yet different from the background, so the one pixel that passes can be
    // counted.
    canvas.fillRect(Rect(0, 0, 30, 30), Transform::identity(), {1, 1, 1, 255});
    EXPECT_EQ(countNot(screen, kBackground), 1) << "back on the screen, its clip and mask apply again";
    canvas.popMask();
    canvas.popClipRect();

    // Drawn back as a picture, the texture shows its lower-left texel at its lower-left corner.
    canvas.clear(kBackground);
    canvas.drawImage(texture, translate(10, 10));
    EXPECT_EQ(screen.atUp(10, 10), kRed);
    EXPECT_EQ(screen.atUp(17, 13), (Color4B{0, 255, 0, 255}));
    // This texel was never painted and is still transparent, so the cleared background shows
    // through.
    EXPECT_EQ(screen.atUp(12, 10), kBackground);
}

TEST(Canvas, CoverageIsPaintedInTheColourScaledByItsValue) {
    engine::Coverage cov(2, 1);
    cov.at(0, 0) = 255;
    cov.at(1, 0) = 128;
    Image screen(2, 1, {0, 0, 0, 255});
    Canvas canvas(screen);
    // The coverage value acts as alpha: 128 of white over black gives 128 in each colour, and the
    // opaque target stays opaque.
    canvas.drawCoverage(cov, Transform::identity(), {255, 255, 255, 255});
    EXPECT_EQ(screen.at(0, 0), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(screen.at(1, 0), (Color4B{128, 128, 128, 255}));
}

}  // namespace

namespace {

// A target that is not flat, so that every blend shows: opaque stripes, or translucent ones as a
// render texture holds.
Image stripedTarget(int w, int h, bool translucent) {
    // Colours change from pixel to pixel, so a span shifted by one pixel shows up as a difference.
    // Translucent alphas run from 60 to 209, never clear and never opaque. The casts let large
    // products wrap round, which is harmless in a pattern.
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at(x, y) = {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 3), static_cast<uint8_t>((x + y) * 7),
                            static_cast<uint8_t>(translucent ? 60 + (x * 11 + y) % 150 : 255)};
    return img;
}

// "" when alike, else where and how the first pixel differs (a whole image would flood the log).
std::string firstDifference(const Image& a, const Image& b) {
    // Stops at the shorter image, so differing sizes are reported only when the shared pixels
    // agree. The row in the message counts from the top, as the pixels are stored.
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        const Color4B p = a.pixels[i], q = b.pixels[i];
        if (p == q) continue;
        char text[96];
        std::snprintf(text, sizeof text, "pixel %zu of row %zu: %d %d %d %d, not %d %d %d %d", i % a.width,
                      i / a.width, p.r, p.g, p.b, p.a, q.r, q.g, q.b, q.a);
        return text;
    }
    return a.pixels.size() == b.pixels.size() ? "" : "sizes differ";
}

// Turns anticlockwise for positive angles. As pi is rounded, turn(90) leaves a cosine of about
// -0.00000004 instead of 0, so the quarter turn below is not quite parallel to the axes.
Transform turn(float degrees) {
    const float r = degrees * 3.14159265f / 180.f;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

}  // namespace

struct Place {
    const char* name;
    Transform xf;
};

// Shared by the two comparisons of fast and general drawing. Flipped entries carry an offset that
// brings the shape back onto the 64 x 56 target: a box 40 wide flipped at 50.3 covers x 10.3 to
// 50.3. A new entry is picked up by both tests.
const Place kPlaces[] = {
    {"identity", translate(0, 0)},
    {"whole units", translate(7, 5)},
    {"half units", translate(6.5f, 4.5f)},
    {"fractions", translate(3.3f, 9.71f)},
    {"scaled up", translate(5.2f, 3.1f) * scale(2.5f, 1.75f)},
    {"scaled down", translate(10.4f, 8.f) * scale(0.37f, 0.61f)},
    {"flipped x", translate(50.3f, 6.f) * scale(-1.f, 1.f)},
    {"flipped y", translate(4.f, 50.6f) * scale(1.f, -1.f)},
    {"flipped both, scaled", translate(55.5f, 48.2f) * scale(-1.3f, -0.9f)},
    {"quarter turn", translate(40.f, 3.f) * turn(90)},
    {"turned", translate(30.f, 2.f) * turn(23)},
    {"far outside", translate(-900.f, 12.f)},
    {"edge of the target", translate(-10.5f, -7.25f) * scale(1.5f, 1.5f)},
    {"huge", translate(-3.f, -2.f) * scale(400.f, 300.f)},
};

// Boxes and fills of one colour take span fills; the general per-pixel path is what they must
// match, pixel for pixel, over every placing a screen can give them.
TEST(Canvas, SpanFillsGiveThePixelsOfTheGeneralPath) {
    // Besides plain and fractional boxes there are some that the outline fills completely: on the
    // box 3 wide, two outlines of 2.5 overlap, and the 1 x 1 box is smaller than one. The last box
    // starts left of and below its own origin.
    const Rect boxes[] = {Rect(0, 0, 40, 30), Rect(2.5f, 1.25f, 17.3f, 9.9f), Rect(0, 0, 1, 1), Rect(0, 0, 3, 40),
                          Rect(-4, -4, 8, 8)};
    const uint8_t opacities[] = {255, 128, 0};
    const float outlines[] = {1.f, 2.5f};
    int compared = 0;
    for (bool translucent : {false, true})
        for (bool clipped : {false, true})
            for (const Place& p : kPlaces)
                for (const Rect& box : boxes)
                    for (uint8_t opacity : opacities)
                        for (float outline : outlines) {
                            Image fast = stripedTarget(64, 56, translucent), general = fast;
                            // Both images start as the same pattern and get the same calls; only
                            // the switch for the fast paths differs. Each gets a canvas of its
                            // own, so no clip carries over into the next round.
                            for (Image* target : {&fast, &general}) {
                                Canvas canvas(*target);
                                canvas.setFastPathsForTests(target == &fast);
                                if (clipped) canvas.pushClipRect(Rect(9.5f, 7.f, 30.f, 33.3f));
                                canvas.drawBox(box, p.xf, {200, 90, 30, opacity}, {20, 40, 220, opacity}, outline);
                                // Shifted by (3, 2) in the box's own units, so at half opacity it
                                // blends over the box just drawn as well as over the stripes.
                                canvas.fillRect(box, p.xf * translate(3, 2), {90, 250, 10, opacity});
                            }
                            ++compared;
                            // Ends the test at the first difference, as one mistake could
                            // otherwise be reported for hundreds of combinations. The message
                            // names the combination to repeat.
                            ASSERT_EQ(firstDifference(fast, general), "")
                                << p.name << ", box (" << box.getMinX() << ", " << box.getMinY() << ", "
                                << box.size.width << " x " << box.size.height << "), opacity " << int(opacity)
                                << ", outline " << outline << (translucent ? ", translucent target" : "")
                                << (clipped ? ", clipped" : "");
                        }
    // Guards against a pass without work: if one of the lists were empty, no comparison would run.
    EXPECT_GT(compared, 0);
}

// Inside a mask, and while a mask is being built, the span fills count the same pixels too.
TEST(Canvas, SpanFillsBuildAndRespectMasksLikeTheGeneralPath) {
    for (float threshold : {-1.f, 0.f, 0.5f}) {
        Image fast = stripedTarget(64, 56, false), general = fast;
        for (Image* target : {&fast, &general}) {
            Canvas canvas(*target);
            canvas.setFastPathsForTests(target == &fast);
            // The box has a fill of alpha 100 (0.39) and an outline of alpha 200 (0.78). At
            // thresholds -1 and 0 the whole box lets drawing through, at 0.5 only its outline
            // does.
            canvas.pushMask(threshold, [&] {
                canvas.drawBox(Rect(0, 0, 30, 20), translate(4.5f, 6.2f) * scale(1.3f, 1.f), {1, 2, 3, 100},
                               {4, 5, 6, 200});
            });
            canvas.fillRect(Rect(0, 0, 64, 56), translate(0, 0), {250, 250, 250, 255});
            // Drawn through the mask with an outline of alpha 90, so blending is compared inside
            // the mask and not just plain replacement.
            canvas.drawBox(Rect(0, 0, 20, 40), translate(10.7f, 0.4f), {0, 100, 0, 255}, {100, 0, 0, 90});
            canvas.popMask();
        }
        EXPECT_EQ(firstDifference(fast, general), "") << "threshold " << threshold;
    }
}

// Pictures with clear, soft and opaque texels, faded and tinted, blend four pixels at a time and
// look their shades up; the general path works each pixel out alone.
TEST(Canvas, PicturesGiveThePixelsOfTheGeneralPath) {
    // Every row runs from three clear texels through changing alphas to seven opaque ones. A width
    // of 23 is no multiple of four, which leaves single pixels beside the groups.
    Image picture(23, 17);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.at(x, y) = {static_cast<uint8_t>(x * 11), static_cast<uint8_t>(y * 15), static_cast<uint8_t>(x * y),
                                static_cast<uint8_t>(x < 3 ? 0 : x > 15 ? 255 : (x * 37 + y * 13) % 256)};
    // Opacity 1 leaves almost nothing of a texel, so the smallest difference in rounding between
    // the two paths would show.
    const uint8_t opacities[] = {255, 200, 1, 0};
    const Color3B tints[] = {Color3B::white(), {255, 128, 0}, {10, 20, 30}};
    for (bool translucent : {false, true})
        for (const Place& p : kPlaces)
            for (uint8_t opacity : opacities)
                for (const Color3B& tint : tints)
                    for (bool partOnly : {false, true}) {
                        Image fast = stripedTarget(64, 56, translucent), general = fast;
                        for (Image* target : {&fast, &general}) {
                            Canvas canvas(*target);
                            canvas.setFastPathsForTests(target == &fast);
                            // The part begins at 2.5 and ends at 16.5 across, cutting through
                            // texels, so both paths must also agree on which pixels belong to a
                            // texel that is only partly inside.
                            if (partOnly) canvas.drawImagePart(picture, Rect(2.5f, 3, 14, 9.5f), p.xf, opacity, tint);
                            else canvas.drawImage(picture, p.xf, opacity, tint);
                        }
                        ASSERT_EQ(firstDifference(fast, general), "")
                            << p.name << ", opacity " << int(opacity) << ", tint " << int(tint.r) << " " << int(tint.g)
                            << " " << int(tint.b) << (partOnly ? ", part" : "") << (translucent ? ", translucent target" : "");
                    }
}
