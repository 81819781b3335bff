/*
 * Feeds synthetic interleaved stereo buffers through the limiter in place and inspects the samples
 * that come back. The first test hunts for a peak above the ceiling, the second for changes to
 * quiet material, and the third follows the gain over time. Output lags input by latency_frames,
 * so comparisons shift by that many frames.
 */
#include "engine/audio/limiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/pcg32.hpp"

TEST(Limiter, NeverPassesTheCeilingOverManySignals) {
    // A ceiling of -1 dB is 10^(-1/20), about 0.891 in linear terms.
    const float teto = std::pow(10.0f, -1.0f / 20.0f);
    for (uint64_t semente = 1; semente <= 40; ++semente) {
        base::Pcg32 g(semente);
        eng::Limiter lim({.ceiling_db = -1.0f, .release_s = 0.05f}, 48000);
        std::vector<float> buf(2 * 4800);
        // Bursts of noise and clicks at random levels up to +20 dB over full scale.
        for (size_t i = 0; i < buf.size(); ++i) {
            // The index counts samples, not frames: 480 samples are 240 stereo frames, or 5 ms,
            // and every third such block is loud.
            const float nivel = (i / 480) % 3 == 0 ? 10.0f * static_cast<float>(g.real()) : 0.3f;
            buf[i] = nivel * static_cast<float>(2.0 * g.real() - 1.0);
            if (g.range(0, 500) == 0) buf[i] = 10.0f;
        }
        lim.process(buf.data(), static_cast<int>(buf.size() / 2));
        float pico = 0;
        for (float v : buf) pico = std::max(pico, std::fabs(v));
        ASSERT_LE(pico, teto) << "seed " << semente;
    }
}

TEST(Limiter, QuietSignalPassesUnchangedAfterTheDelay) {
    eng::Limiter lim({.ceiling_db = -1.0f}, 48000);
    const int atraso = lim.latency_frames();
    EXPECT_EQ(atraso, 95);
    std::vector<float> entrada(2 * 2000), buf;
    // The peak of 0.8 stays under the 0.891 ceiling, so the gain has no cause to move.
    for (size_t i = 0; i < entrada.size(); ++i) entrada[i] = 0.8f * std::sin(static_cast<float>(i) * 0.01f);
    buf = entrada;
    // In odd-sized pieces, as a device pulls.
    for (int at = 0, n = 0; at < 2000; at += n) {
        n = std::min(333, 2000 - at);
        lim.process(buf.data() + 2 * at, n);
    }
    for (int i = 0; i < atraso; ++i) EXPECT_EQ(buf[2 * static_cast<size_t>(i)], 0.0f);
    for (size_t i = 2 * static_cast<size_t>(atraso); i < buf.size(); ++i)
        ASSERT_FLOAT_EQ(buf[i], entrada[i - 2 * static_cast<size_t>(atraso)]) << i;
}

TEST(Limiter, GainComesBackOverTheRelease) {
    eng::Limiter lim({.ceiling_db = -1.0f, .release_s = 0.1f}, 48000);
    std::vector<float> buf(2 * 48000, 0.5f);
    std::fill(buf.begin(), buf.begin() + 2 * 100, 4.0f);  // a short loud click, then a steady half
    lim.process(buf.data(), 48000);
    auto nivel = [&](double s) { return buf[2 * static_cast<size_t>(s * 48000)]; };
    // Bringing 4.0 down to 0.891 takes a gain near 0.22, which leaves the 0.5 signal near 0.11
    // before the release lifts it.
    EXPECT_LT(nivel(0.01), 0.2f) << "held down right after the click";
    EXPECT_GT(nivel(0.1), 0.25f);
    EXPECT_NEAR(nivel(0.9), 0.5f, 0.001f) << "back to unity";
    const float pre = std::pow(10.0f, 6.0f / 20.0f);
    eng::Limiter com_ganho({.ceiling_db = 0.0f, .pregain_db = 6.0f}, 48000);
    std::vector<float> baixo(2 * 500, 0.25f);
    com_ganho.process(baixo.data(), 500);
    // 6 dB is a factor of about 1.995, so 0.25 becomes about 0.499, below the 0 dB ceiling.
    EXPECT_NEAR(baixo.back(), 0.25f * pre, 1e-4f);
}
