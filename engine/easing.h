// The easing curves, one table indexed by kind. Every curve maps 0 to exactly 0 and 1 to
// exactly 1, so an eased action still lands on its target.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace engine {

enum class Easing { Linear, BackIn, BackOut, BackInOut, ElasticOut, ElasticInOut, BounceOut };

inline constexpr float kDefaultElasticPeriod = 0.3f;

// The standard curves: back overshoots by 1.70158 (times 1.525 in-out), elastic decays by
// 2^(-10t), bounce falls in four parabolas. In the header so that an eased action's every
// frame inlines its curve.
namespace curves {

inline constexpr float kBack = 1.70158f;
inline constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

inline float linear(float t, float) { return t; }

inline float backIn(float t, float) { return t * t * ((kBack + 1.f) * t - kBack); }

inline float backOut(float t, float) {
    t -= 1.f;
    return t * t * ((kBack + 1.f) * t + kBack) + 1.f;
}

inline float backInOut(float t, float) {
    constexpr float s = kBack * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

// exp2f(x) is powf(2, x) to the last bit for every float x in [-10, 10] (checked over all of
// them), at a fraction of powf's cost; tests/engine/easing_test.cpp holds it to that.
inline float elasticOut(float t, float period) {
    const float s = period / 4.f;
    return std::exp2(-10.f * t) * std::sin((t - s) * kTwoPi / period) + 1.f;
}

inline float elasticInOut(float t, float period) {
    const float s = period / 4.f;
    t = t * 2.f - 1.f;
    const float wave = std::sin((t - s) * kTwoPi / period);
    if (t < 0.f) return -0.5f * std::exp2(10.f * t) * wave;
    return std::exp2(-10.f * t) * wave * 0.5f + 1.f;
}

inline float bounceOut(float t, float) {
    constexpr float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) { t -= 1.5f / 2.75f; return k * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return k * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

using Curve = float (*)(float t, float param);
inline constexpr std::array<Curve, 7> kTable = {linear, backIn, backOut, backInOut, elasticOut, elasticInOut, bounceOut};

inline float bend(Easing curve, float t, float param) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return kTable[static_cast<std::size_t>(curve)](t, param);
}

}  // namespace curves

// param is the period of the elastic curves; the others ignore it.
float ease(Easing curve, float t, float param = kDefaultElasticPeriod);

// The same, with the kind fixed when compiled: the table entry is then a known function,
// and the compiler inlines it.
template <Easing Curve>
inline float ease(float t, float param = kDefaultElasticPeriod) {
    return curves::bend(Curve, t, param);
}

}  // namespace engine
