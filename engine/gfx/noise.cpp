/*
 * Makes fractal noise that tiles. The constructor clamps the description and uses the seed to
 * shuffle perm_ and draw offsets_; after that they are only read. sample() sums octaves from
 * perlin() or simplex4(), which both pick gradients by chaining hash() lookups into perm_.
 * values() calls sample() for each pixel and maps the results to 0..1, and image() rounds those to
 * bytes.
 */
#include "engine/gfx/noise.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "base/pcg32.hpp"

namespace eng {

namespace {

constexpr float kTau = 6.28318530717958647692f;

// Goes from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells meet without
// a crease; fade(0.5) = 0.125 * (0.5 * (3 - 15) + 10) = 0.5.
float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// C++'s % keeps the sign of i, so negatives need the shift: wrap(-1, 5) gets -1, then 4. n must be
// above 0.
int wrap(int i, int n) {
    int r = i % n;
    return r < 0 ? r + n : r;
}

// Eight unit gradients around the circle.
constexpr float kGrad2[8][2] = {{1, 0},  {0.70710678f, 0.70710678f},   {0, 1},  {-0.70710678f, 0.70710678f},
                                {-1, 0}, {-0.70710678f, -0.70710678f}, {0, -1}, {0.70710678f, -0.70710678f}};

// The 32 edges of a 4D cube: one coordinate zero, the others +-1.
float grad4(int h, float x, float y, float z, float w) {
    // Bits 3 and 4 pick the coordinate left out, bits 0 to 2 the signs of the rest: h = 13 (binary
    // 01101) leaves out y and gives -x + z - w.
    h &= 31;
    const float c[4] = {x, y, z, w};
    const int zero = h >> 3;
    float sum = 0;
    int bit = 0;
    for (int k = 0; k < 4; ++k) {
        if (k == zero) continue;
        sum += (h >> bit & 1) ? -c[k] : c[k];
        ++bit;
    }
    return sum;
}

}  // namespace

Noise::Noise(const NoiseDesc& desc) : desc_(desc) {
    desc_.width = std::clamp(desc_.width, 1, 8192);
    desc_.height = std::clamp(desc_.height, 1, 8192);
    desc_.octaves = std::clamp(desc_.octaves, 1, 16);
    // Written as a negation so that NaN is caught along with zero and negatives.
    if (!(desc_.frequency > 0)) desc_.frequency = 1e-4f;
    base::Pcg32 rng(desc_.seed);
    std::array<uint8_t, 256> p;
    std::iota(p.begin(), p.end(), 0);
    for (int i = 255; i > 0; --i) std::swap(p[size_t(i)], p[size_t(rng.range(0, i))]);
    for (size_t i = 0; i < 512; ++i) perm_[i] = p[i & 255];
    // All 16 rows are drawn whatever the octave count, so adding an octave leaves the earlier ones
    // unchanged.
    for (auto& o : offsets_)
        for (float& v : o) v = float(rng.real());
}

float Noise::perlin(float x, float y, int px, int py) const {
    const float fx0 = std::floor(x), fy0 = std::floor(y);
    const float fx = x - fx0, fy = y - fy0;
    const int x0 = wrap(int(fx0), px), y0 = wrap(int(fy0), py);
    // The column past the last is column 0 again: with px = 4, x = 3.5 lies between columns 3 and
    // 0, which closes the seam.
    const int x1 = x0 + 1 == px ? 0 : x0 + 1, y1 = y0 + 1 == py ? 0 : y0 + 1;
    auto corner = [&](int i, int j, float dx, float dy) {
        const float* g = kGrad2[hash(hash(i) + j) & 7];
        return g[0] * dx + g[1] * dy;
    };
    const float u = fade(fx), v = fade(fy);
    const float a = corner(x0, y0, fx, fy) + (corner(x1, y0, fx - 1, fy) - corner(x0, y0, fx, fy)) * u;
    const float b = corner(x0, y1, fx, fy - 1) + (corner(x1, y1, fx - 1, fy - 1) - corner(x0, y1, fx, fy - 1)) * u;
    return (a + (b - a) * v) * 1.41421356f;  // unit gradients peak at 1/sqrt(2)
}

float Noise::simplex4(float x, float y, float z, float w) const {
    constexpr float F4 = 0.30901699437494745f;  // (sqrt(5) - 1) / 4
    constexpr float G4 = 0.1381966011250105f;   // (5 - sqrt(5)) / 20
    const float s = (x + y + z + w) * F4;
    const float fi = std::floor(x + s), fj = std::floor(y + s), fk = std::floor(z + s), fl = std::floor(w + s);
    const float t = (fi + fj + fk + fl) * G4;
    const float d0[4] = {x - (fi - t), y - (fj - t), z - (fk - t), w - (fl - t)};

    // Which simplex of the skewed cube: rank the coordinates.
    int rank[4] = {0, 0, 0, 0};
    // Each pair gives one point to one side, so the ranks stay a permutation of 0..3 even on ties:
    // {0.4, 0.1, 0.3, 0.2} ranks {3, 0, 2, 1}, and the corners step along x, z, w, then y.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) ++rank[d0[a] > d0[b] ? a : b];

    const int ii = int(fi) & 255, jj = int(fj) & 255, kk = int(fk) & 255, ll = int(fl) & 255;
    float total = 0;
    for (int c = 0; c < 5; ++c) {
        // Corner c steps once along each coordinate ranked at least 4 - c.
        int step[4];
        float d[4];
        for (int a = 0; a < 4; ++a) {
            step[a] = c == 0 ? 0 : (c == 4 ? 1 : int(rank[a] >= 4 - c));
            d[a] = d0[a] - float(step[a]) + float(c) * G4;
        }
        float r = 0.6f - (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
        if (r <= 0) continue;
        r *= r;
        // Each index is at most 255 + 1 + 255 = 511, the last entry of perm_.
        const int h = hash(ii + step[0] + hash(jj + step[1] + hash(kk + step[2] + hash(ll + step[3]))));
        total += r * r * grad4(h, d[0], d[1], d[2], d[3]);
    }
    return 27.0f * total;
}

float Noise::sample(float x, float y) const {
    const float w = float(desc_.width), h = float(desc_.height);
    float sum = 0, amplitude = 1, norm = 0, freq = desc_.frequency;
    for (int o = 0; o < desc_.octaves; ++o) {
        const auto& off = offsets_[size_t(o)];
        float v;
        if (desc_.kind == NoiseKind::Perlin) {
            // A whole number of cells across keeps the octave periodic.
            const int cx = std::max(1, int(std::lround(freq * w)));
            const int cy = std::max(1, int(std::lround(freq * h)));
            v = perlin(x / w * float(cx) + off[0] * float(cx), y / h * float(cy) + off[1] * float(cy), cx, cy);
        } else {
            // Around two circles whose lengths are the picture's sides in cycles.
            const float rx = freq * w / kTau, ry = freq * h / kTau;
            const float a = kTau * x / w, b = kTau * y / h;
            v = simplex4(rx * std::cos(a) + off[0] * 256, rx * std::sin(a) + off[1] * 256,
                         ry * std::cos(b) + off[2] * 256, ry * std::sin(b) + off[3] * 256);
        }
        sum += v * amplitude;
        norm += amplitude;
        amplitude *= desc_.gain;
        freq *= desc_.lacunarity;
    }
    return norm > 0 ? sum / norm : 0;
}

std::vector<float> Noise::values() const {
    const int w = desc_.width, h = desc_.height;
    std::vector<float> v(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v[size_t(y) * size_t(w) + size_t(x)] = sample(float(x), float(y));
    float lo = -1, hi = 1;
    if (desc_.normalize) {
        auto [mn, mx] = std::minmax_element(v.begin(), v.end());
        lo = *mn;
        hi = *mx;
    }
    // Without normalize, -1..1 maps to 0..1 and 0 lands on 0.5; a flat picture under normalize has
    // hi == lo and comes out all 0.
    const float scale = hi > lo ? 1.0f / (hi - lo) : 0.0f;
    for (float& x : v) x = std::clamp((x - lo) * scale, 0.0f, 1.0f);
    return v;
}

Image Noise::image() const {
    const std::vector<float> v = values();
    Image img = Image::blank(desc_.width, desc_.height);
    for (size_t i = 0; i < v.size(); ++i) {
        const auto b = uint8_t(std::lround(v[i] * 255));
        uint8_t* p = img.pixels.data() + i * 4;
        p[0] = p[1] = p[2] = b;
        p[3] = 255;
    }
    return img;
}

}  // namespace eng
