/*
 * Tests the pictures computed on the CPU, which are tiling noise, normal maps and radial
 * gradients, and the cache that hands them out as textures. Seams are judged by comparison:
 * steps() measures how much neighbouring pixels differ inside a picture and across its opposite
 * edges, and the edges may not be worse than the inside. The noise descriptions in kNoises are
 * shared, and the later tests for seeds and normal maps reuse one of them by index.
 */
#include "engine/gfx/procedural_textures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "base/pcg32.hpp"

namespace {

using namespace eng;

// Reads the first channel only, which stands for the brightness of a noise picture.
int grey(const Image& img, int x, int y) {
    return img.at(x, y)[0];
}

// The largest step between neighbouring pixels inside the picture, and the
// largest across each pair of opposite edges.
struct Steps {
    int inner = 0, across_x = 0, across_y = 0;
};
// Compares each pixel with its right and lower neighbour, then the first column with the last and
// the first row with the last, which are the pairs that touch when the picture is tiled.
Steps steps(const Image& img, int channel = 0) {
    Steps s;
    const int w = img.width, h = img.height;
    auto v = [&](int x, int y) { return int(img.at(x, y)[channel]); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x + 1 < w) s.inner = std::max(s.inner, std::abs(v(x + 1, y) - v(x, y)));
            if (y + 1 < h) s.inner = std::max(s.inner, std::abs(v(x, y + 1) - v(x, y)));
        }
    for (int y = 0; y < h; ++y) s.across_x = std::max(s.across_x, std::abs(v(0, y) - v(w - 1, y)));
    for (int x = 0; x < w; ++x) s.across_y = std::max(s.across_y, std::abs(v(x, 0) - v(x, h - 1)));
    return s;
}

// Two of the sizes are not square, so mixing up width and height shows. Entry 1 must stay 256 x
// 256, because the normal map test passes that size along with its values.
const NoiseDesc kNoises[] = {
    {.kind = NoiseKind::Perlin, .width = 256, .height = 256, .frequency = 0.012f, .octaves = 3},
    {.kind = NoiseKind::Simplex, .width = 256, .height = 256, .frequency = 0.02f, .octaves = 3},
    {.kind = NoiseKind::Perlin, .width = 96, .height = 40, .frequency = 0.05f, .octaves = 5, .seed = 9},
    {.kind = NoiseKind::Simplex, .width = 70, .height = 128, .frequency = 0.033f, .octaves = 2, .seed = 4},
};

TEST(Noise, RepeatsAcrossBothSidesWithoutASeam) {
    base::Pcg32 rng(3);
    for (const NoiseDesc& d : kNoises) {
        SCOPED_TRACE(testing::Message() << "kind " << int(d.kind) << ", " << d.width << "x" << d.height);
        const Noise n(d);
        for (int i = 0; i < 200; ++i) {
            // The points reach beyond the picture on both sides, so the repeat is also tested for
            // negative coordinates and past the far edge.
            const float x = float(rng.real_range(-50, 300)), y = float(rng.real_range(-50, 300));
            const float v = n.sample(x, y);
            EXPECT_NEAR(n.sample(x + float(d.width), y), v, 2e-4f);
            EXPECT_NEAR(n.sample(x, y - float(d.height)), v, 2e-4f);
        }
        const Image img = n.image();
        ASSERT_EQ(img.width, d.width);
        ASSERT_EQ(img.height, d.height);
        // Left meets right and top meets bottom as smoothly as any two
        // neighbours inside do.
        const Steps s = steps(img);
        EXPECT_LE(s.across_x, s.inner);
        EXPECT_LE(s.across_y, s.inner);
        // Stretched to the whole range, and not flat.
        int lo = 255, hi = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) lo = std::min(lo, grey(img, x, y)), hi = std::max(hi, grey(img, x, y));
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 255);
        EXPECT_GT(s.inner, 0);
    }
}

TEST(Noise, SeedPicksThePattern) {
    NoiseDesc d = kNoises[1];
    // Works on a copy and changes it step by step: the seed first, then the kind with the new seed
    // still set. Both results are compared with the first picture.
    d.width = d.height = 64;
    const Image a = Noise(d).image();
    EXPECT_EQ(Noise(d).image().pixels, a.pixels);
    d.seed = 1;
    EXPECT_NE(Noise(d).image().pixels, a.pixels);
    d.kind = NoiseKind::Perlin;
    EXPECT_NE(Noise(d).image().pixels, a.pixels);
}

TEST(NormalMap, TiltsAgainstTheSlopeAndStaysSeamless) {
    // Flat: straight out of the picture.
    Image flat = Image::blank(8, 8);
    for (size_t i = 0; i < flat.pixels.size(); ++i) flat.pixels[i] = 100;
    const Image n0 = normal_map(flat, 3.5f);
    // A normal straight out has x and y of 0, stored halfway up the byte range: 127.5 rounds to
    // 128. Its z of 1 is stored as 255.
    EXPECT_EQ(n0.at(3, 3)[0], 128);
    EXPECT_EQ(n0.at(3, 3)[1], 128);
    EXPECT_EQ(n0.at(3, 3)[2], 255);

    // Rising toward the next column tilts x back; more strength tilts more.
    std::vector<float> ramp(16 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) ramp[size_t(y * 16 + x)] = float(x) * 0.05f;
    const Image soft = normal_map(ramp, 16, 4, 1), steep = normal_map(ramp, 16, 4, 4);
    // Column 5 lies well away from the edges, where the ramp jumps from 0.75 back to 0 if the
    // picture wraps. The slope runs along x only, so the y channel stays at 128, and a stronger
    // tilt leaves less for z.
    EXPECT_LT(soft.at(5, 1)[0], 128);
    EXPECT_LT(steep.at(5, 1)[0], soft.at(5, 1)[0]);
    EXPECT_EQ(soft.at(5, 1)[1], 128);
    EXPECT_LT(steep.at(5, 1)[2], soft.at(5, 1)[2]);

    const Noise noise(kNoises[1]);
    const Image waves = normal_map(noise.values(), 256, 256, 3.5f);
    // Channels 0 and 1 hold the tilt along x and y, where a seam in the heights would show.
    for (int ch = 0; ch < 2; ++ch) {
        const Steps s = steps(waves, ch);
        EXPECT_LE(s.across_x, s.inner) << "channel " << ch;
        EXPECT_LE(s.across_y, s.inner) << "channel " << ch;
    }
    EXPECT_TRUE(normal_map(Image{}, 1).empty());
}

TEST(RadialGradient, FollowsTheRampOutward) {
    const Image img = radial_gradient(32, ColorRamp{{0, colors::white}, {1, colors::white.with_alpha(0)}});
    ASSERT_EQ(img.width, 32);
    // The pixel's middle is half a pixel off in both directions, about 0.71 of a radius of 16, so
    // alpha is near 0.956 * 255 = 244. At the side the distance is 15.5, which leaves about 8.
    EXPECT_GT(img.at(16, 16)[3], 240);  // a pixel off the exact centre
    EXPECT_EQ(img.at(0, 0)[3], 0);      // the corners lie beyond the rim
    EXPECT_LE(img.at(0, 16)[3], 10);    // the middle of a side is the rim
    EXPECT_EQ(img.at(0, 0)[0], 255);    // white even where transparent
    // Above any byte, so the first pixel passes; from there alpha may only fall toward the right
    // edge.
    int last = 256;
    for (int x = 16; x < 32; ++x) {
        EXPECT_LE(img.at(x, 16)[3], last);
        last = img.at(x, 16)[3];
    }
}

TEST(ProceduralTextures, EachIsMadeOnceAndShared) {
    Device device;
    // The device is declared first and so outlives the cache that uses it.
    ProceduralTextures textures(device);
    NoiseDesc d{.width = 32, .height = 32, .frequency = 0.1f};
    const Texture a = textures.noise(d);
    EXPECT_EQ(textures.noise(d), a);
    const Texture n = textures.noise_normal_map(d, 3.5f);
    EXPECT_NE(n, a);
    EXPECT_EQ(textures.noise_normal_map(d, 3.5f), n);
    EXPECT_NE(textures.noise_normal_map(d, 2), n);
    d.octaves = 4;
    EXPECT_NE(textures.noise(d), a);
    const ColorRamp ramp{{0, colors::white}, {1, colors::white.with_alpha(0)}};
    const Texture g = textures.radial_gradient(32, ramp);
    EXPECT_EQ(textures.radial_gradient(32, ramp), g);
    EXPECT_NE(textures.radial_gradient(16, ramp), g);
    // Two noises, two normal maps and two gradients; the repeated requests add nothing.
    EXPECT_EQ(textures.cached(), 6u);
    // Ends the test on a null picture, which the next line would dereference.
    ASSERT_NE(device.texture_image(a), nullptr);
    EXPECT_EQ(device.texture_image(a)->width, 32);
}

}  // namespace
