// Placeholder colours come from FNV-1a and integer HSV so they never depend on
// the platform's floating point or hash functions.
#include "engine/placeholder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr int kNamePixelSize = 11;

uint8_t scale(uint8_t c, int num) { return static_cast<uint8_t>((c * num + 127) / 255); }

Color4B shade(Color3B c, int num, Color3B tint, uint8_t opacity) {
    return {scale(scale(c.r, num), tint.r), scale(scale(c.g, num), tint.g), scale(scale(c.b, num), tint.b), opacity};
}

}  // namespace

Color3B placeholderColor(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    int hue = static_cast<int>(h % 360);
    int sat = 45 + static_cast<int>((h >> 9) % 21);    // percent
    int val = 72 + static_cast<int>((h >> 17) % 14);   // percent
    int v = val * 255 / 100;
    int chroma = v * sat / 100;
    int x = chroma * (60 - std::abs(hue % 120 - 60)) / 60;
    int m = v - chroma;
    int r = 0, g = 0, b = 0;
    switch (hue / 60) {
        case 0: r = chroma; g = x; break;
        case 1: r = x; g = chroma; break;
        case 2: g = chroma; b = x; break;
        case 3: g = x; b = chroma; break;
        case 4: r = x; b = chroma; break;
        default: r = chroma; b = x; break;
    }
    return {static_cast<uint8_t>(r + m), static_cast<uint8_t>(g + m), static_cast<uint8_t>(b + m)};
}

void drawPlaceholder(Canvas& canvas, std::string_view name, const Rect& local, const Transform& xf, uint8_t opacity,
                     Color3B tint, Font* font) {
    Color3B base = placeholderColor(name);
    canvas.drawBox(local, xf, shade(base, 255, tint, opacity), shade(base, 150, tint, opacity), 1.f);
    if (!font || name.empty()) return;

    // The text keeps its pixel size whatever the box's scale: measure the box
    // in target units and undo the scale (and any mirror) for the text.
    float sx = std::hypot(xf.a, xf.b), sy = std::hypot(xf.c, xf.d);
    float innerW = local.size.width * sx - 4, innerH = local.size.height * sy - 4;
    TextMetrics m = font->measure(name, kNamePixelSize);
    if (m.width <= 0 || innerW < 1 || innerH < m.height) return;
    TextLayout layout;
    // Cut to the inner width; with the height checked above the text then
    // lies inside the box in the box's own axes, so no mask is needed.
    if (m.width > innerW) layout.box = Size(std::floor(innerW), 0);
    TextBitmap text = font->render(name, kNamePixelSize, layout);

    float mirror = xf.determinant() < 0 ? -1.f : 1.f;
    Transform upright{mirror / sx, 0, 0, 1 / sy, local.getMidX(), local.getMidY()};
    Transform toBox{1, 0, 0, 1, -text.coverage.width / 2.f, -text.coverage.height / 2.f};
    Transform t = xf * upright * toBox;
    // Whole-unit placement keeps upright text on texel centres, so it stays crisp.
    t.tx = std::round(t.tx);
    t.ty = std::round(t.ty);
    canvas.drawCoverage(text.coverage, t, shade(base, 60, tint, opacity));
}

}  // namespace engine
