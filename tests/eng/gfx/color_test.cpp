/*
 * Checks colour parsing, the sRGB curve and half-float packing, mostly as round trips: a value
 * goes out and back and has to land where it began. The loops run over the 8-bit levels, so a slip
 * at a single level shows.
 */
#include "engine/gfx/color.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Color;

TEST(Color, ParsesHexForms) {
    EXPECT_EQ(Color::parse("#3A8DFF"), Color::rgba8(0x3A, 0x8D, 0xFF));
    EXPECT_EQ(Color::parse("3a8dff"), Color::rgba8(0x3A, 0x8D, 0xFF));
    EXPECT_EQ(Color::parse("#fff"), Color::rgba8(255, 255, 255));
    EXPECT_EQ(Color::parse("#00000080"), Color::rgba8(0, 0, 0, 128));
    // Refused are 0, 2, 5, 7 and 9 digits, and six letters past F.
    for (const char* bad : {"", "#", "#12", "#12345", "#GGGGGG", "#1234567", "#123456789"})
        EXPECT_FALSE(Color::parse(bad)) << bad;
    EXPECT_EQ(Color::hex("nada"), (Color{1, 0, 1, 1}));
}

TEST(Color, EveryEightBitValueSurvivesTheTripToLinear) {
    for (int v = 0; v < 256; ++v) {
        float back = eng::linear_to_srgb(eng::srgb_to_linear(v / 255.0f));
        EXPECT_EQ(std::lround(back * 255), v);
    }
    EXPECT_NEAR(eng::srgb_to_linear(128 / 255.0f), 0.21586f, 1e-5);
    // Above 1 the curve goes on rising.
    EXPECT_GT(eng::srgb_to_linear(1.5f), eng::srgb_to_linear(1.0f));
    EXPECT_NEAR(eng::srgb_to_linear(1.5f), std::pow(1.555f / 1.055f, 2.4f), 1e-5);
}

TEST(Color, HalfFloatsKeepWhatColoursNeed) {
    const float exact[] = {0.0f, 1.0f, -2.0f, 0.5f, 65504.0f, 6.103515625e-05f, 5.9604645e-08f};
    for (float f : exact) EXPECT_EQ(eng::float_from_half(eng::half_from_float(f)), f) << f;
    EXPECT_EQ(eng::half_from_float(1e9f), 0x7BFF);  // the largest half, not infinity
    for (int v = 1; v < 256; ++v) {
        float lin = eng::srgb_to_linear(v / 255.0f);
        // A half carries 11 significant bits, so the allowed error grows with the value. Zero is
        // left out because its tolerance would be nil.
        EXPECT_NEAR(eng::float_from_half(eng::half_from_float(lin)), lin, lin / 1024) << v;
    }
}

}  // namespace
