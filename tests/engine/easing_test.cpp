// The easing table against the curves written out in their textbook form: every eased step
// of every screen depends on these floats to the last bit (the pinned trace hashes do), so a
// cheaper way of computing a curve must give exactly what the plain form gives.
#include "engine/easing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

float elasticOutByPow(float t, float period) {
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kTwoPi / period) + 1.f;
}

float elasticInOutByPow(float t, float period) {
    const float s = period / 4.f;
    t = t * 2.f - 1.f;
    const float wave = std::sin((t - s) * kTwoPi / period);
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * wave;
    return std::pow(2.f, -10.f * t) * wave * 0.5f + 1.f;
}

// Every 509th float in (0, 1), so the table reaches the tiny values near 0 as densely as the
// rest, and every frame of tweens up to 3 s long at 60 frames a second.
std::vector<float> denseInputs() {
    std::vector<float> ts;
    for (std::uint32_t bits = 1; bits < std::bit_cast<std::uint32_t>(1.f); bits += 509)
        ts.push_back(std::bit_cast<float>(bits));
    for (int frames = 1; frames <= 180; ++frames)
        for (int k = 1; k < frames; ++k) ts.push_back(static_cast<float>(static_cast<double>(k) / frames));
    return ts;
}

struct PlainForm {
    const char* name;
    Easing curve;
    float (*plain)(float t, float period);
};

class EasingTest : public ::testing::TestWithParam<PlainForm> {};

TEST_P(EasingTest, GivesTheFloatsOfThePlainFormOverADenseTable) {
    const PlainForm& c = GetParam();
    static const std::vector<float> ts = denseInputs();
    for (float period : {0.3f, 0.45f, 1.f}) {
        int wrong = 0;
        for (float t : ts) {
            const float want = c.plain(t, period);
            if (std::bit_cast<std::uint32_t>(ease(c.curve, t, period)) != std::bit_cast<std::uint32_t>(want) &&
                ++wrong <= 3)
                ADD_FAILURE() << c.name << " at t = " << t << ", period " << period << ": " << ease(c.curve, t, period)
                              << " instead of " << want;
        }
        EXPECT_EQ(wrong, 0) << c.name << ", period " << period;
    }
}

INSTANTIATE_TEST_SUITE_P(Elastic, EasingTest,
                         ::testing::Values(PlainForm{"elastic out", Easing::ElasticOut, elasticOutByPow},
                                           PlainForm{"elastic in-out", Easing::ElasticInOut, elasticInOutByPow}),
                         [](const auto& info) {
                             return std::string(info.param.curve == Easing::ElasticOut ? "Out" : "InOut");
                         });

struct Kind {
    const char* name;
    Easing curve;
    float (*fixed)(float t, float period);
};

class EasingKindTest : public ::testing::TestWithParam<Kind> {};

// An eased scale-to or fade-to lands exactly on its target only because of these.
TEST_P(EasingKindTest, MapsZeroToZeroAndOneToOneAndClampsOutside) {
    const Kind& c = GetParam();
    for (float t : {0.f, -0.f, -0.5f, -1e-30f}) {
        EXPECT_EQ(ease(c.curve, t), 0.f) << c.name << " at " << t;
        EXPECT_EQ(c.fixed(t, kDefaultElasticPeriod), 0.f) << c.name << " fixed, at " << t;
    }
    for (float t : {1.f, 1.5f, 1e30f}) {
        EXPECT_EQ(ease(c.curve, t), 1.f) << c.name << " at " << t;
        EXPECT_EQ(c.fixed(t, kDefaultElasticPeriod), 1.f) << c.name << " fixed, at " << t;
    }
}

// The eased actions use the form fixed when compiled; anything else reads the table.
TEST_P(EasingKindTest, TheKindFixedWhenCompiledGivesTheTablesFloats) {
    const Kind& c = GetParam();
    for (float t : denseInputs())
        ASSERT_EQ(std::bit_cast<std::uint32_t>(c.fixed(t, 0.3f)), std::bit_cast<std::uint32_t>(ease(c.curve, t, 0.3f)))
            << c.name << " at t = " << t;
}

INSTANTIATE_TEST_SUITE_P(EveryCurve, EasingKindTest,
                         ::testing::Values(Kind{"linear", Easing::Linear, ease<Easing::Linear>},
                                           Kind{"back in", Easing::BackIn, ease<Easing::BackIn>},
                                           Kind{"back out", Easing::BackOut, ease<Easing::BackOut>},
                                           Kind{"back in-out", Easing::BackInOut, ease<Easing::BackInOut>},
                                           Kind{"elastic out", Easing::ElasticOut, ease<Easing::ElasticOut>},
                                           Kind{"elastic in-out", Easing::ElasticInOut, ease<Easing::ElasticInOut>},
                                           Kind{"bounce out", Easing::BounceOut, ease<Easing::BounceOut>}),
                         [](const auto& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                             return n;
                         });

}  // namespace
