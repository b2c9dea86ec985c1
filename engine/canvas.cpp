// Each primitive inverse-maps the pixel centres of its clipped bounding box
// into the shape's local space; per row the covered span is solved from the
// local rectangle's edges, so the inner loop only samples and blends.
#include "engine/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// x / 255 rounded to nearest, exact for x in 0..255*255.
inline int div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline void blend(Color4B& d, Color4B s) {
    if (s.a == 255) {
        d = s;
        return;
    }
    if (s.a == 0) return;
    int inv = 255 - s.a;
    if (d.a == 255) {
        d.r = static_cast<uint8_t>(div255(s.r * s.a + d.r * inv));
        d.g = static_cast<uint8_t>(div255(s.g * s.a + d.g * inv));
        d.b = static_cast<uint8_t>(div255(s.b * s.a + d.b * inv));
        return;
    }
    // Straight alpha over a translucent pixel (render textures): weigh both
    // colours by their share of the resulting alpha.
    int ws = s.a * 255, wd = d.a * inv, total = ws + wd;
    d.r = static_cast<uint8_t>((s.r * ws + d.r * wd + total / 2) / total);
    d.g = static_cast<uint8_t>((s.g * ws + d.g * wd + total / 2) / total);
    d.b = static_cast<uint8_t>((s.b * ws + d.b * wd + total / 2) / total);
    d.a = static_cast<uint8_t>((total + 127) / 255);
}

inline Color4B modulate(Color4B c, uint8_t opacity, Color3B tint) {
    return {static_cast<uint8_t>(div255(c.r * tint.r)), static_cast<uint8_t>(div255(c.g * tint.g)),
            static_cast<uint8_t>(div255(c.b * tint.b)), static_cast<uint8_t>(div255(c.a * opacity))};
}

constexpr double kFar = 1e9;

inline int clampToInt(double v, int lo, int hi) {
    return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

// Narrows [k0, k1] to the steps k where lo <= f0 + df * k < hi.
inline void narrowSpan(double f0, double df, double lo, double hi, int& k0, int& k1) {
    if (df == 0) {
        if (!(f0 >= lo && f0 < hi)) k1 = k0 - 1;
        return;
    }
    double a = std::clamp((lo - f0) / df, -kFar, kFar);
    double b = std::clamp((hi - f0) / df, -kFar, kFar);
    double kmin = df > 0 ? std::ceil(a) : std::floor(b) + 1;
    double kmax = df > 0 ? std::ceil(b) - 1 : std::floor(a);
    k0 = std::max(k0, static_cast<int>(kmin));
    k1 = std::min(k1, static_cast<int>(kmax));
}

bool finite(const Transform& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}

struct TexelAt {
    const Color4B* pixels;
    int width, height;
    Color4B operator()(float u, float v) const {
        int x = std::clamp(static_cast<int>(u), 0, width - 1);
        int y = height - 1 - std::clamp(static_cast<int>(v), 0, height - 1);
        return pixels[y * width + x];
    }
};

struct TintedTexelAt {
    TexelAt texel;
    uint8_t opacity;
    Color3B tint;
    Color4B operator()(float u, float v) const { return modulate(texel(u, v), opacity, tint); }
};

}  // namespace

Canvas::Canvas(Image& target) { states_.emplace_back(&target); }

void Canvas::clear(Color4B color) { target().fill(color); }

template <class Sampler>
void Canvas::raster(const Rect& local, const Transform& xf, const Sampler& sample) {
    State& st = states_.back();
    Image& img = *st.image;
    if (img.empty() || !(local.size.width > 0 && local.size.height > 0)) return;
    if (!finite(xf) || !xf.invertible()) return;
    const int W = img.width, H = img.height;

    Rect bb = xf.applyToRect(local);
    PixelBox box{clampToInt(std::ceil(bb.getMinX() - 0.5), 0, W), clampToInt(std::ceil(H - 0.5 - bb.getMaxY()), 0, H),
                 clampToInt(std::floor(bb.getMaxX() - 0.5), -1, W - 1),
                 clampToInt(std::floor(H - 0.5 - bb.getMinY()), -1, H - 1)};
    if (!st.clips.empty()) {
        const PixelBox& c = st.clips.back();
        box = {std::max(box.x0, c.x0), std::max(box.y0, c.y0), std::min(box.x1, c.x1), std::min(box.y1, c.y1)};
    }
    if (box.empty()) return;

    const Transform inv = xf.inverse();
    const double lu0 = local.getMinX(), lu1 = local.getMaxX(), lv0 = local.getMinY(), lv1 = local.getMaxY();
    const Coverage* mask = st.masks.empty() ? nullptr : &st.masks.back();
    Coverage* building = st.building;
    const int threshold = st.buildThreshold;

    for (int j = box.y0; j <= box.y1; ++j) {
        const double px = box.x0 + 0.5, py = H - j - 0.5;
        const double u0 = inv.a * px + inv.c * py + inv.tx;
        const double v0 = inv.b * px + inv.d * py + inv.ty;
        int k0 = 0, k1 = box.x1 - box.x0;
        narrowSpan(u0, inv.a, lu0, lu1, k0, k1);
        narrowSpan(v0, inv.b, lv0, lv1, k0, k1);
        if (k0 > k1) continue;

        const float du = inv.a, dv = inv.b;
        float u = static_cast<float>(u0 + inv.a * k0), v = static_cast<float>(v0 + inv.b * k0);
        const int x0 = box.x0 + k0, x1 = box.x0 + k1;
        const uint8_t* m = mask ? &mask->values[static_cast<std::size_t>(j) * W] : nullptr;
        if (building) {
            uint8_t* out = &building->values[static_cast<std::size_t>(j) * W];
            for (int x = x0; x <= x1; ++x, u += du, v += dv)
                if ((!m || m[x]) && sample(u, v).a > threshold) out[x] = 1;
        } else if (m) {
            Color4B* out = img.row(j);
            for (int x = x0; x <= x1; ++x, u += du, v += dv)
                if (m[x]) blend(out[x], sample(u, v));
        } else {
            Color4B* out = img.row(j);
            for (int x = x0; x <= x1; ++x, u += du, v += dv) blend(out[x], sample(u, v));
        }
    }
}

void Canvas::drawImage(const Image& image, const Transform& xf, uint8_t opacity, Color3B tint) {
    drawImagePart(image, Rect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height)), xf,
                  opacity, tint);
}

void Canvas::drawImagePart(const Image& image, const Rect& part, const Transform& xf, uint8_t opacity,
                           Color3B tint) {
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) return;
    float x0 = std::max(part.getMinX(), 0.f), y0 = std::max(part.getMinY(), 0.f);
    float x1 = std::min(part.getMaxX(), static_cast<float>(image.width));
    float y1 = std::min(part.getMaxY(), static_cast<float>(image.height));
    Rect clipped(x0, y0, x1 - x0, y1 - y0);
    TexelAt texel{image.pixels.data(), image.width, image.height};
    if (opacity == 255 && tint == Color3B::white())
        raster(clipped, xf, texel);
    else
        raster(clipped, xf, TintedTexelAt{texel, opacity, tint});
}

void Canvas::fillRect(const Rect& local, const Transform& xf, Color4B color) {
    raster(local, xf, [color](float, float) { return color; });
}

void Canvas::drawBox(const Rect& local, const Transform& xf, Color4B fill, Color4B outline, float outlineWidth) {
    float det = std::fabs(xf.determinant());
    if (!(det > 0)) return;
    // The outline's width in local units along each axis: the distance in the
    // target between the opposite edges is the local extent times |det| over
    // the length of the other axis' image.
    float bu = outlineWidth * std::hypot(xf.c, xf.d) / det;
    float bv = outlineWidth * std::hypot(xf.a, xf.b) / det;
    float u0 = local.getMinX() + bu, u1 = local.getMaxX() - bu;
    float v0 = local.getMinY() + bv, v1 = local.getMaxY() - bv;
    raster(local, xf, [=](float u, float v) { return u < u0 || u >= u1 || v < v0 || v >= v1 ? outline : fill; });
}

void Canvas::drawCoverage(const Coverage& coverage, const Transform& xf, Color4B color) {
    if (coverage.empty()) return;
    const int w = coverage.width, h = coverage.height;
    const uint8_t* values = coverage.values.data();
    raster(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), xf, [=](float u, float v) {
        int x = std::clamp(static_cast<int>(u), 0, w - 1);
        int y = h - 1 - std::clamp(static_cast<int>(v), 0, h - 1);
        return Color4B{color.r, color.g, color.b, static_cast<uint8_t>(div255(values[y * w + x] * color.a))};
    });
}

void Canvas::drawDot(Vec2 centre, float radius, const Transform& xf, Color4B color) {
    if (!(radius > 0)) return;
    const float r2 = radius * radius;
    const Color4B none{0, 0, 0, 0};
    raster(Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius), xf, [=](float u, float v) {
        float dx = u - centre.x, dy = v - centre.y;
        return dx * dx + dy * dy <= r2 ? color : none;
    });
}

void Canvas::pushMask(float alphaThreshold, const std::function<void()>& drawStencil) {
    Coverage mask(width(), height());
    // By index: the stencil may push targets and so move the states around.
    const std::size_t self = states_.size() - 1;
    Coverage* outerBuilding = std::exchange(states_[self].building, &mask);
    int threshold = alphaThreshold >= 1 ? 255 : alphaThreshold >= 0 ? static_cast<int>(alphaThreshold * 255) : -1;
    int outerThreshold = std::exchange(states_[self].buildThreshold, threshold);
    if (drawStencil) drawStencil();
    if (states_.size() <= self) return;  // the stencil popped the target the mask was for
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(self) + 1, states_.end());
    states_[self].building = outerBuilding;
    states_[self].buildThreshold = outerThreshold;
    states_[self].masks.push_back(std::move(mask));
}

void Canvas::popMask() {
    if (!states_.back().masks.empty()) states_.back().masks.pop_back();
}

void Canvas::pushClipRect(const Rect& r) {
    State& st = states_.back();
    const int W = width(), H = height();
    PixelBox box{clampToInt(std::ceil(r.getMinX() - 0.5), 0, W), clampToInt(std::floor(H - 0.5 - r.getMaxY()) + 1, 0, H),
                 clampToInt(std::ceil(r.getMaxX() - 0.5) - 1, -1, W - 1),
                 clampToInt(std::floor(H - 0.5 - r.getMinY()), -1, H - 1)};
    if (!st.clips.empty()) {
        const PixelBox& c = st.clips.back();
        box = {std::max(box.x0, c.x0), std::max(box.y0, c.y0), std::min(box.x1, c.x1), std::min(box.y1, c.y1)};
    }
    st.clips.push_back(box);
}

void Canvas::popClipRect() {
    if (!states_.back().clips.empty()) states_.back().clips.pop_back();
}

void Canvas::pushTarget(Image& image) { states_.emplace_back(&image); }

void Canvas::popTarget() {
    if (states_.size() > 1) states_.pop_back();
}

}  // namespace engine
