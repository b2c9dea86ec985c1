// Each primitive inverse-maps the pixel centres of its clipped bounding box
// into the shape's local space; per row the covered span is solved from the
// local rectangle's edges, so the inner loop only samples and blends.
#include "engine/canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Inner loops move pixels as one 32-bit word: byte-wise Color4B copies make
// the compiler split every store and spill the channels.
static_assert(std::endian::native == std::endian::little, "packed pixels keep alpha in the top byte");
using Pixel = uint32_t;

inline Pixel pack(Color4B c) { return c.r | (c.g << 8) | (c.b << 16) | (static_cast<Pixel>(c.a) << 24); }
inline int channel(Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xff); }
inline int alphaOf(Pixel p) { return static_cast<int>(p >> 24); }
inline Pixel load(const Color4B* p) {
    Pixel v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store(Color4B* p, Pixel v) { std::memcpy(static_cast<void*>(p), &v, sizeof v); }

// x / 255 rounded to nearest, exact for x in 0..255*255.
inline int div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Over a translucent pixel (render textures) each colour is weighed by its
// share of the resulting straight alpha. Rare, so kept out of the loops.
[[gnu::noinline]] void blendOverTranslucent(Color4B* dst, Pixel s, Pixel d) {
    const int sa = alphaOf(s), da = alphaOf(d), inv = 255 - sa;
    const int ws = sa * 255, wd = da * inv, total = ws + wd;
    Pixel out = static_cast<Pixel>((total + 127) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= static_cast<Pixel>((channel(s, shift) * ws + channel(d, shift) * wd + total / 2) / total) << shift;
    store(dst, out);
}

[[gnu::always_inline]] inline void blend(Color4B* dst, Pixel s) {
    const Pixel sa = s >> 24;
    if (sa == 255) {
        store(dst, s);
        return;
    }
    if (sa == 0) return;
    const Pixel d = load(dst);
    if (d >> 24 != 255) {
        blendOverTranslucent(dst, s, d);
        return;
    }
    // Red and blue share one multiply in two 16-bit lanes; the rounded
    // division by 255 stays exact per lane.
    const Pixel inv = 255 - sa;
    Pixel rb = (s & 0xff00ffu) * sa + (d & 0xff00ffu) * inv + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    Pixel g = ((s >> 8) & 0xffu) * sa + ((d >> 8) & 0xffu) * inv + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xffu;
    store(dst, rb | g << 8 | 0xff000000u);
}

// Four source pixels of any alpha. Over four opaque target pixels, the usual case on the
// screen, they blend in 16-bit lanes, a channel a lane: every product and sum of blend's
// formula fits a lane, so each lane gives what blend gives (an alpha of 255 keeps the source,
// 0 the target). Otherwise, or without SSE2, one by one.
inline void blendFour(Color4B* dst, Pixel p0, Pixel p1, Pixel p2, Pixel p3) {
#if defined(__SSE2__)
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(d, alphaBytes), alphaBytes)) == 0xffff) {
        const __m128i src = _mm_set_epi32(static_cast<int>(p3), static_cast<int>(p2), static_cast<int>(p1),
                                          static_cast<int>(p0));
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
        auto over = [&](__m128i s16, __m128i d16) {
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
            __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a))), half);
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        const __m128i lo = over(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = over(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_packus_epi16(lo, hi), alphaBytes));
        return;
    }
#endif
    blend(dst, p0);
    blend(dst + 1, p1);
    blend(dst + 2, p2);
    blend(dst + 3, p3);
}

inline Pixel fade(Pixel c, uint8_t opacity) {
    return (c & 0x00ffffffu) | static_cast<Pixel>(div255(alphaOf(c) * opacity)) << 24;
}

[[gnu::always_inline]] inline Pixel modulate(Pixel c, uint8_t opacity, Color3B tint) {
    return static_cast<Pixel>(div255(channel(c, 0) * tint.r)) | static_cast<Pixel>(div255(channel(c, 8) * tint.g)) << 8 |
           static_cast<Pixel>(div255(channel(c, 16) * tint.b)) << 16 |
           static_cast<Pixel>(div255(alphaOf(c) * opacity)) << 24;
}

// Every channel value times one factor, rounded as div255 rounds: a faded or tinted picture
// looks its texels up instead of dividing four times a pixel.
class Scaled {
public:
    explicit Scaled(uint8_t factor) {
        for (int c = 0; c < 256; ++c) values_[c] = static_cast<uint8_t>(div255(c * factor));
    }
    uint8_t operator[](Pixel c) const { return values_[c]; }

private:
    uint8_t values_[256];
};

constexpr double kFar = 1e9;

// NaN (an overflowed bounding box) goes to lo, which leaves the box empty.
inline int clampToInt(double v, int lo, int hi) {
    if (!(v >= lo)) return lo;
    return v >= hi ? hi : static_cast<int>(v);
}

// Narrows [k0, k1] to the steps k where lo <= f0 + df * k < hi; rdf is 1 / df.
inline void narrowSpan(double f0, double df, double rdf, double lo, double hi, int& k0, int& k1) {
    if (df == 0) {
        if (!(f0 >= lo && f0 < hi)) k1 = k0 - 1;
        return;
    }
    double a = std::clamp((lo - f0) * rdf, -kFar, kFar);
    double b = std::clamp((hi - f0) * rdf, -kFar, kFar);
    double kmin = df > 0 ? std::ceil(a) : std::floor(b) + 1;
    double kmax = df > 0 ? std::ceil(b) - 1 : std::floor(a);
    k0 = std::max(k0, static_cast<int>(kmin));
    k1 = std::min(k1, static_cast<int>(kmax));
}

// 32.32 fixed point: stepping by integer adds keeps the inner loops free of
// float conversions; the clamp keeps absurd coordinates defined.
inline int64_t toFixed(double v) {
    double x = std::clamp(v * 4294967296.0, -4e18, 4e18);
    return static_cast<int64_t>(x < 0 ? x - 0.5 : x + 0.5);
}
inline int wholePart(int64_t f) { return static_cast<int>(f >> 32); }

bool finite(const Transform& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}

// One row's run of covered pixels, as handed from the span walk to a primitive.
struct RowSpan {
    Color4B* out;            // the target's row
    const uint8_t* mask;     // the active mask's row, or null
    uint8_t* building;       // the row of the mask being built, or null
    int threshold;           // alpha a pixel must exceed to enter the mask being built
    int x0, x1;              // inclusive
    double u, v, du, dv;     // local coordinates at x0's centre and their step per pixel
    int64_t fu, fv, fdu, fdv;  // the same in fixed point
    bool fast;               // blends may go four at a time (see Canvas::setFastPathsForTests)
};

// Writes pixelAt(k) for the k-th pixel of the span into the target or the mask being built.
template <class PixelAt>
inline void emit(const RowSpan& s, const PixelAt pixelAt) {
    const int n = s.x1 - s.x0;
    if (s.building) {
        uint8_t* out = s.building + s.x0;
        const uint8_t* m = s.mask ? s.mask + s.x0 : nullptr;
        for (int k = 0; k <= n; ++k)
            if ((!m || m[k]) && alphaOf(pixelAt(k)) > s.threshold) out[k] = 1;
    } else if (s.mask) {
        Color4B* out = s.out + s.x0;
        const uint8_t* m = s.mask + s.x0;
        for (int k = 0; k <= n; ++k)
            if (m[k]) blend(out + k, pixelAt(k));
    } else {
        // Four at a time: in pictures most runs are wholly opaque or wholly
        // clear, and one test per group keeps the branches predictable.
        Color4B* out = s.out + s.x0;
        int k = 0;
        for (; k + 3 <= n; k += 4) {
            const Pixel p0 = pixelAt(k), p1 = pixelAt(k + 1), p2 = pixelAt(k + 2), p3 = pixelAt(k + 3);
            if ((p0 & p1 & p2 & p3) >> 24 == 0xff) {
                store(out + k, p0);
                store(out + k + 1, p1);
                store(out + k + 2, p2);
                store(out + k + 3, p3);
            } else if (((p0 | p1 | p2 | p3) >> 24) == 0) {
            } else if (s.fast) {
                blendFour(out + k, p0, p1, p2, p3);
            } else {
                blend(out + k, p0);
                blend(out + k + 1, p1);
                blend(out + k + 2, p2);
                blend(out + k + 3, p3);
            }
        }
        for (; k <= n; ++k) blend(out + k, pixelAt(k));
    }
}

// One colour over a whole run: what emit does pixel by pixel with a constant, with the
// colour's share of each blend worked out once.
inline void fillSpan(const RowSpan& s, Pixel p) {
    if (s.x0 > s.x1) return;
    if (s.building || s.mask) {
        emit(s, [p](int) { return p; });
        return;
    }
    const Pixel sa = p >> 24;
    if (sa == 0) return;
    Color4B* out = s.out + s.x0;
    const int count = s.x1 - s.x0 + 1;
    if (sa == 255) {
        for (int k = 0; k < count; ++k) store(out + k, p);
        return;
    }
    const Pixel inv = 255 - sa;
    const Pixel rbSource = (p & 0xff00ffu) * sa + 0x800080u, gSource = ((p >> 8) & 0xffu) * sa + 0x80u;
    int k = 0;
#if defined(__SSE2__)
    if (s.fast) {
        // Four opaque target pixels at a time, in the lanes blendFour uses, with the source's
        // share (its channels times its alpha, plus the rounding half) worked out once.
        const __m128i zero = _mm_setzero_si128(), alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
        const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(p)), zero);
        const __m128i share = _mm_add_epi16(_mm_mullo_epi16(source, _mm_set1_epi16(static_cast<short>(sa))),
                                            _mm_set1_epi16(128));
        const __m128i keep = _mm_set1_epi16(static_cast<short>(inv));
        auto over = [&](__m128i d16) {
            const __m128i t = _mm_add_epi16(share, _mm_mullo_epi16(d16, keep));
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        for (; k + 4 <= count; k += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + k));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(d, alphaBytes), alphaBytes)) != 0xffff) break;
            const __m128i lo = over(_mm_unpacklo_epi8(d, zero)), hi = over(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_or_si128(_mm_packus_epi16(lo, hi), alphaBytes));
        }
    }
#endif
    for (; k < count; ++k) {
        const Pixel d = load(out + k);
        if (d >> 24 != 255) {
            blendOverTranslucent(out + k, p, d);
            continue;
        }
        Pixel rb = rbSource + (d & 0xff00ffu) * inv;
        rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
        Pixel g = gSource + ((d >> 8) & 0xffu) * inv;
        g = ((g + (g >> 8)) >> 8) & 0xffu;
        store(out + k, rb | g << 8 | 0xff000000u);
    }
}

// The part [k0, k1] of a span, in the span's own steps.
inline RowSpan part(const RowSpan& s, int k0, int k1) {
    RowSpan run = s;
    run.x0 = s.x0 + k0;
    run.x1 = s.x0 + k1;
    return run;
}

// a / b rounded down, for b > 0.
inline int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

// The steps k of [0, n] where lo <= f0 + k * df < hi, solved in exact integers rather than
// tested step by step; empty when k0 > k1. Divisions only, so no product can overflow.
inline void stepsInside(int64_t f0, int64_t df, int64_t lo, int64_t hi, int n, int& k0, int& k1) {
    k0 = 0;
    k1 = n;
    if (df == 0) {
        if (!(f0 >= lo && f0 < hi)) k1 = -1;
        return;
    }
    // f0 + k * df >= lo and f0 + k * df <= hi - 1, as bounds on k.
    int64_t first, last;
    if (df > 0) {
        first = -floorDiv(f0 - lo, df);  // ceil((lo - f0) / df)
        last = floorDiv(hi - 1 - f0, df);
    } else {
        first = -floorDiv(hi - 1 - f0, -df);  // ceil((f0 - (hi - 1)) / -df)
        last = floorDiv(f0 - lo, -df);
    }
    if (first > k0) k0 = first > n ? n + 1 : static_cast<int>(first);
    if (last < k1) k1 = last < -1 ? -1 : static_cast<int>(last);
}

// Nearest-texel sampling of a w x h texture (rows top first) along a span;
// fetch turns a texel index into a colour.
// Texels drawn as they are, four at a time: groups wholly opaque are copied, wholly clear ones
// passed over, the rest blended; what emit does with them, without addressing each texel.
inline void copySpan(const RowSpan& s, const Color4B* from) {
    Color4B* out = s.out + s.x0;
    const int count = s.x1 - s.x0 + 1;
    int k = 0;
#if defined(__SSE2__)
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u)), zero = _mm_setzero_si128();
    for (; k + 4 <= count; k += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
        const __m128i alpha = _mm_and_si128(texels, alphaBytes);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, alphaBytes)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), texels);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, zero)) != 0xffff) {
            blendFour(out + k, load(from + k), load(from + k + 1), load(from + k + 2), load(from + k + 3));
        }
    }
#endif
    for (; k < count; ++k) blend(out + k, load(from + k));
}

// `plain` is the texels themselves when fetch hands them over unchanged, else null.
template <class Fetch>
inline void texelSpan(const RowSpan& s, int w, int h, const Fetch& fetch, const Color4B* plain = nullptr) {
    const int64_t fu = s.fu, fdu = s.fdu, fv = s.fv, fdv = s.fdv;
    const int n = s.x1 - s.x0;
    // Coordinates move linearly along the span, so when both ends land on
    // the texture every texel between does too and the clamps can go.
    const int c0 = wholePart(fu), c1 = wholePart(fu + n * fdu);
    const int r0 = wholePart(fv), r1 = wholePart(fv + n * fdv);
    const bool inside = std::min(c0, c1) >= 0 && std::max(c0, c1) < w && std::min(r0, r1) >= 0 && std::max(r0, r1) < h;
    if (!inside) {
        auto column = [=](int64_t f) { return std::clamp(wholePart(f), 0, w - 1); };
        auto rowStart = [=](int64_t f) { return (h - 1 - std::clamp(wholePart(f), 0, h - 1)) * w; };
        emit(s, [=](int k) { return fetch(rowStart(fv + k * fdv) + column(fu + k * fdu)); });
    } else if (fdv != 0) {
        const int top = h - 1;
        emit(s, [=](int k) { return fetch((top - wholePart(fv + k * fdv)) * w + wholePart(fu + k * fdu)); });
    } else if (fdu == int64_t{1} << 32) {
        // Unscaled and unflipped: consecutive texels, no per-pixel addressing.
        const int first = (h - 1 - r0) * w + c0;
        if (plain && s.fast && !s.mask && !s.building) copySpan(s, plain + first);
        else emit(s, [=](int k) { return fetch(first + k); });
    } else {
        const int base = (h - 1 - r0) * w;
        emit(s, [=](int k) { return fetch(base + wholePart(fu + k * fdu)); });
    }
}

}  // namespace

Canvas::Canvas(Image& target) { states_.emplace_back(&target); }

void Canvas::clear(Color4B color) { target().fill(color); }

template <class SpanFn>
void Canvas::forEachSpan(const Rect& local, const Transform& xf, const SpanFn& fn) {
    State& st = states_.back();
    Image& img = *st.image;
    if (img.empty() || !(local.size.width > 0 && local.size.height > 0)) return;
    if (!finite(xf) || !xf.invertible()) return;
    const int W = img.width, H = img.height;

    Rect bb = xf.applyToRect(local);
    PixelBox box{clampToInt(std::ceil(bb.getMinX() - 0.5), 0, W), clampToInt(std::ceil(H - 0.5 - bb.getMaxY()), 0, H),
                 clampToInt(std::floor(bb.getMaxX() - 0.5), -1, W - 1),
                 clampToInt(std::floor(H - 0.5 - bb.getMinY()), -1, H - 1)};
    if (!st.clips.empty()) box = box & st.clips.back();
    if (box.empty()) return;

    const Transform inv = xf.inverse();
    const double lu0 = local.getMinX(), lu1 = local.getMaxX(), lv0 = local.getMinY(), lv1 = local.getMaxY();
    const Coverage* mask = st.masks.empty() ? nullptr : &st.masks.back();
    const double du = inv.a, dv = inv.b;
    const double rdu = du != 0 ? 1 / du : 0, rdv = dv != 0 ? 1 / dv : 0;
    const int64_t fdu = toFixed(du), fdv = toFixed(dv);
    for (int j = box.y0; j <= box.y1; ++j) {
        const double px = box.x0 + 0.5, py = H - j - 0.5;
        const double u0 = inv.a * px + inv.c * py + inv.tx;
        const double v0 = inv.b * px + inv.d * py + inv.ty;
        int k0 = 0, k1 = box.x1 - box.x0;
        narrowSpan(u0, du, rdu, lu0, lu1, k0, k1);
        narrowSpan(v0, dv, rdv, lv0, lv1, k0, k1);
        if (k0 > k1) continue;
        const std::size_t rowStart = static_cast<std::size_t>(j) * W;
        const double u = u0 + du * k0, v = v0 + dv * k0;
        fn(RowSpan{img.row(j), mask ? &mask->values[rowStart] : nullptr,
                   st.building ? &st.building->values[rowStart] : nullptr, st.buildThreshold, box.x0 + k0,
                   box.x0 + k1, u, v, du, dv, toFixed(u), toFixed(v), fdu, fdv, fastPaths_});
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
    const Color4B* texels = image.pixels.data();
    const int w = image.width, h = image.height;
    if (opacity == 255 && tint == Color3B::white()) {
        forEachSpan(Rect(x0, y0, x1 - x0, y1 - y0), xf, [=](const RowSpan& s) {
            texelSpan(s, w, h, [texels](int i) { return load(texels + i); }, texels);
        });
    } else if (fastPaths_ && tint == Color3B::white()) {
        const Scaled alpha(opacity);
        forEachSpan(Rect(x0, y0, x1 - x0, y1 - y0), xf, [=, &alpha](const RowSpan& s) {
            texelSpan(s, w, h, [=, &alpha](int i) {
                const Pixel c = load(texels + i);
                return (c & 0x00ffffffu) | static_cast<Pixel>(alpha[c >> 24]) << 24;
            });
        });
    } else if (fastPaths_) {
        const Scaled r(tint.r), g(tint.g), b(tint.b), alpha(opacity);
        forEachSpan(Rect(x0, y0, x1 - x0, y1 - y0), xf, [=, &r, &g, &b, &alpha](const RowSpan& s) {
            texelSpan(s, w, h, [=, &r, &g, &b, &alpha](int i) {
                const Pixel c = load(texels + i);
                return static_cast<Pixel>(r[c & 0xffu]) | static_cast<Pixel>(g[(c >> 8) & 0xffu]) << 8 |
                       static_cast<Pixel>(b[(c >> 16) & 0xffu]) << 16 | static_cast<Pixel>(alpha[c >> 24]) << 24;
            });
        });
    } else if (tint == Color3B::white()) {
        forEachSpan(Rect(x0, y0, x1 - x0, y1 - y0), xf, [=](const RowSpan& s) {
            texelSpan(s, w, h, [=](int i) { return fade(load(texels + i), opacity); });
        });
    } else {
        forEachSpan(Rect(x0, y0, x1 - x0, y1 - y0), xf, [=](const RowSpan& s) {
            texelSpan(s, w, h, [=](int i) { return modulate(load(texels + i), opacity, tint); });
        });
    }
}

void Canvas::fillRect(const Rect& local, const Transform& xf, Color4B color) {
    const Pixel p = pack(color);
    if (fastPaths_) forEachSpan(local, xf, [p](const RowSpan& s) { fillSpan(s, p); });
    else forEachSpan(local, xf, [p](const RowSpan& s) { emit(s, [p](int) { return p; }); });
}

void Canvas::drawBox(const Rect& local, const Transform& xf, Color4B fill, Color4B outline, float outlineWidth) {
    double det = std::fabs(static_cast<double>(xf.determinant()));
    if (!(det > 0)) return;
    // The outline's width in local units along each axis: the distance in the
    // target between a pair of opposite edges is the local extent times |det|
    // over the length of the other axis' image.
    double bu = outlineWidth * std::hypot(xf.c, xf.d) / det;
    double bv = outlineWidth * std::hypot(xf.a, xf.b) / det;
    const int64_t u0 = toFixed(local.getMinX() + bu), u1 = toFixed(local.getMaxX() - bu);
    const int64_t v0 = toFixed(local.getMinY() + bv), v1 = toFixed(local.getMaxY() - bv);
    const Pixel inner = pack(fill), edge = pack(outline);
    const bool fast = fastPaths_;
    forEachSpan(local, xf, [=](const RowSpan& s) {
        const int64_t fu = s.fu, fdu = s.fdu, fv = s.fv, fdv = s.fdv;
        if (fast && fdv == 0) {
            // A row that keeps one v (any box not turned) is outline, inside, outline: three
            // runs of one colour each, cut where the per-pixel test below would switch.
            const int n = s.x1 - s.x0;
            int k0 = 0, k1 = -1;
            if (fv >= v0 && fv < v1) stepsInside(fu, fdu, u0, u1, n, k0, k1);
            if (k0 > k1) {
                fillSpan(s, edge);
                return;
            }
            fillSpan(part(s, 0, k0 - 1), edge);
            fillSpan(part(s, k0, k1), inner);
            fillSpan(part(s, k1 + 1, n), edge);
            return;
        }
        emit(s, [=](int k) {
            int64_t u = fu + k * fdu, v = fv + k * fdv;
            return u < u0 || u >= u1 || v < v0 || v >= v1 ? edge : inner;
        });
    });
}

void Canvas::drawCoverage(const Coverage& coverage, const Transform& xf, Color4B color) {
    if (coverage.empty()) return;
    const int w = coverage.width, h = coverage.height;
    const uint8_t* values = coverage.values.data();
    const Pixel rgb = pack(color) & 0x00ffffffu;
    const int alpha = color.a;
    forEachSpan(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), xf, [=](const RowSpan& s) {
        texelSpan(s, w, h, [=](int i) { return rgb | static_cast<Pixel>(div255(values[i] * alpha)) << 24; });
    });
}

void Canvas::drawDot(Vec2 centre, float radius, const Transform& xf, Color4B color) {
    if (!(radius > 0)) return;
    const double r2 = static_cast<double>(radius) * radius;
    const Pixel inside = pack(color);
    // Each row is cut to the disc rather than blending clear pixels round it: a mask that
    // counts the whole shape (a negative threshold) must take the disc, not its square.
    // A disc is convex, so the pixels inside form one run.
    forEachSpan(Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius), xf, [=](const RowSpan& s) {
        auto in = [&](int k) {
            double dx = s.u + k * s.du - centre.x, dy = s.v + k * s.dv - centre.y;
            return dx * dx + dy * dy <= r2;
        };
        int k0 = 0, k1 = s.x1 - s.x0;
        while (k0 <= k1 && !in(k0)) ++k0;
        while (k1 >= k0 && !in(k1)) --k1;
        if (k0 > k1) return;
        RowSpan run = s;
        run.x0 = s.x0 + k0;
        run.x1 = s.x0 + k1;
        emit(run, [inside](int) { return inside; });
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
    st.clips.push_back(st.clips.empty() ? box : box & st.clips.back());
}

void Canvas::popClipRect() {
    if (!states_.back().clips.empty()) states_.back().clips.pop_back();
}

void Canvas::pushTarget(Image& image) { states_.emplace_back(&image); }

void Canvas::popTarget() {
    if (states_.size() > 1) states_.pop_back();
}

}  // namespace engine
