#include <gtest/gtest.h>

#include "engine/gfx/color_ramp.hpp"
#include "engine/gfx/curve.hpp"

namespace {

using namespace eng;

TEST(Curve, SamplesLinearlyBetweenPointsAndFlatBeyond) {
    // Given out of order: the curve keeps its points sorted.
    const Curve c{{1, 0}, {0, 0.3f}, {0.2f, 1}};
    struct Case {
        float t, value;
    } cases[] = {{-1, 0.3f}, {0, 0.3f}, {0.1f, 0.65f}, {0.2f, 1}, {0.6f, 0.5f}, {1, 0}, {7, 0}};
    for (const Case& k : cases) EXPECT_NEAR(c.sample(k.t), k.value, 1e-6f) << "t = " << k.t;

    EXPECT_EQ(Curve{}.sample(0.4f), 1);  // no points: scales nothing
    const Curve one{{0.5f, 2}};
    EXPECT_EQ(one.sample(0), 2);
    EXPECT_EQ(one.sample(1), 2);
    // A step: two points at one offset jump there, the later one holding after.
    const Curve step{{0, 0}, {0.5f, 0}, {0.5f, 1}, {1, 1}};
    EXPECT_EQ(step.sample(0.49f), 0);
    EXPECT_EQ(step.sample(0.51f), 1);
}

TEST(ColorRamp, MixesStopsPremultipliedSoFadesKeepTheirColour) {
    const Color cor = Color::hex("#ff8040");
    const ColorRamp ramp{{0, colors::white}, {0.35f, cor}, {1, cor.with_alpha(0)}};
    struct Case {
        float t;
        Color expected;
    } cases[] = {
        {-1, colors::white},
        {0, colors::white},
        {0.175f, {1, (1 + cor.g) / 2, (1 + cor.b) / 2, 1}},
        {0.35f, cor},
        {0.675f, cor.with_alpha(0.5f)},
        {2, cor.with_alpha(0)},
    };
    for (const Case& k : cases) {
        const Color c = ramp.sample(k.t);
        EXPECT_NEAR(c.r, k.expected.r, 1e-5f) << "t = " << k.t;
        EXPECT_NEAR(c.g, k.expected.g, 1e-5f) << "t = " << k.t;
        EXPECT_NEAR(c.b, k.expected.b, 1e-5f) << "t = " << k.t;
        EXPECT_NEAR(c.a, k.expected.a, 1e-5f) << "t = " << k.t;
    }

    // Toward a stop given as transparent black, the colour does not darken.
    const ColorRamp smoke{{0, colors::transparent}, {0.15f, cor}, {1, colors::transparent}};
    const Color mid = smoke.sample(0.6f);
    EXPECT_NEAR(mid.r, cor.r, 1e-5f);
    EXPECT_NEAR(mid.g, cor.g, 1e-5f);
    EXPECT_GT(mid.a, 0.4f);
    EXPECT_LT(mid.a, 0.6f);

    EXPECT_EQ(ColorRamp{}.sample(0.5f), colors::white);  // no stops: tints nothing
    ColorRamp built;
    built.add_stop(1, colors::black);
    built.add_stop(0, colors::white);
    EXPECT_NEAR(built.sample(0.25f).r, 0.75f, 1e-6f);
}

}  // namespace
