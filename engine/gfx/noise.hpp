#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/gfx/image.hpp"

namespace eng {

enum class NoiseKind : uint8_t {
    Perlin,   // gradient noise on a square lattice: soft blobs with some grid feel
    Simplex,  // simplex noise: rounder, without the grid's directions
};

struct NoiseDesc {
    NoiseKind kind = NoiseKind::Perlin;
    int width = 256, height = 256;  // the picture, which repeats after these pixels
    float frequency = 0.01f;        // cycles per pixel of the first octave
    int octaves = 3;                // 1 to 16
    float lacunarity = 2;           // frequency of each octave over the one before
    float gain = 0.5f;              // amplitude of each octave over the one before
    uint32_t seed = 0;
    bool normalize = true;  // stretch the picture's values to fill 0..1

    friend bool operator==(const NoiseDesc&, const NoiseDesc&) = default;
};

// Seamless fractal noise (a sum of octaves) over a width x height picture:
// it repeats exactly every `width` pixels across and `height` down, so a
// texture made of it tiles without a seam. Perlin octaves keep a whole
// number of lattice cells across the picture (the frequency rounds to the
// nearest such); simplex octaves are read on a torus in four dimensions,
// which keeps the frequency as given.
class Noise {
public:
    explicit Noise(const NoiseDesc& desc);

    // Roughly -1..1 at a point in pixels (any real, wrapping around).
    float sample(float x, float y) const;
    // One sample per pixel at whole coordinates, rows from the top, in
    // 0..1 (stretched to fill it when the description says so).
    std::vector<float> values() const;
    // The same as grey RGBA.
    Image image() const;
    const NoiseDesc& desc() const { return desc_; }

private:
    float perlin(float x, float y, int period_x, int period_y) const;
    float simplex4(float x, float y, float z, float w) const;
    int hash(int i) const { return perm_[i & 511]; }

    NoiseDesc desc_;
    std::array<uint8_t, 512> perm_{};
    std::array<std::array<float, 4>, 16> offsets_{};  // each octave moved elsewhere in the noise
};

}  // namespace eng
