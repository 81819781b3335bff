/*
 * Parses hex colours, converts channels between sRGB and linear light, and packs floats into half
 * floats and back. The forward curve reads a shared table inside [0, 1] and computes the power law
 * above it, while the inverse is computed each time.
 */
#include "engine/gfx/color.hpp"

#include <array>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

float exact_to_linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The canvas converts two colours per item, so the curve is a table with
// linear steps between entries; the 8-bit values land on entries exactly.
constexpr int kSteps = 1020;  // a multiple of 255
// Built on the first call and shared afterwards; the extra entry holds the value at exactly 1.
const std::array<float, kSteps + 1>& table() {
    static const auto t = [] {
        std::array<float, kSteps + 1> v{};
        for (int i = 0; i <= kSteps; ++i) v[i] = exact_to_linear(float(i) / kSteps);
        return v;
    }();
    return t;
}

}  // namespace

std::optional<Color> Color::parse(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // This check also bounds the writes to v, which has room for eight digits.
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    int v[8];
    for (size_t i = 0; i < hex.size(); ++i) {
        v[i] = hex_digit(hex[i]);
        if (v[i] < 0) return std::nullopt;
    }
    // Times 17 repeats the digit, as in #F80: 15 * 17 = 255 and 8 * 17 = 136, the same as #FF8800.
    if (hex.size() == 3) return rgba8(v[0] * 17, v[1] * 17, v[2] * 17);
    int a = hex.size() == 8 ? v[6] * 16 + v[7] : 255;
    return rgba8(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], a);
}

Color Color::hex(std::string_view hex) { return parse(hex).value_or(Color{1, 0, 1, 1}); }

float srgb_to_linear(float c) {
    if (c <= 0) return 0;
    if (c >= 1) return c == 1 ? 1 : exact_to_linear(c);
    float f = c * kSteps;
    int i = int(f);
    float t = f - float(i);
    const auto& v = table();
    // With c below 1, i is at most 1019, so i + 1 stays within the table.
    return v[i] + (v[i + 1] - v[i]) * t;
}

float linear_to_srgb(float l) {
    if (l <= 0) return 0;
    return l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
}

uint16_t half_from_float(float f) {
    uint32_t x;
    std::memcpy(&x, &f, 4);
    const uint32_t sign = (x >> 16) & 0x8000;
    // Moves the exponent from bias 127 to bias 15: 1.0f has 127 stored, gives 15 here and ends as
    // 0x3C00.
    const int32_t exp = int32_t((x >> 23) & 0xFF) - 127 + 15;
    uint32_t mant = x & 0x7FFFFF;
    if (((x >> 23) & 0xFF) == 0xFF) return uint16_t(sign | (mant ? 0x7E00 : 0x7C00));
    if (exp >= 31) return uint16_t(sign | 0x7BFF);  // the largest half, never infinity
    if (exp <= 0) {
        if (exp < -10) return uint16_t(sign);
        // Too small for a normal half: the implicit leading bit is made explicit and shifted down.
        // 2^-15 has exp 0, so 0x800000 >> 14 gives 0x200, a subnormal.
        mant |= 0x800000;
        const uint32_t shift = uint32_t(14 - exp);
        uint32_t h = mant >> shift;
        if ((mant >> (shift - 1)) & 1) ++h;
        return uint16_t(sign | h);
    }
    uint32_t h = sign | (uint32_t(exp) << 10) | (mant >> 13);
    if (mant & 0x1000) ++h;  // rounding may carry into the exponent, as it should
    return uint16_t(h);
}

float float_from_half(uint16_t h) {
    const uint32_t sign = uint32_t(h & 0x8000) << 16;
    uint32_t exp = (h >> 10) & 0x1F, mant = h & 0x3FF;
    uint32_t x;
    if (exp == 0) {
        if (mant == 0) {
            x = sign;
        } else {
            // A subnormal half is a normal float, so shift until the leading bit reaches 0x400.
            // The smallest, mant 1, takes ten shifts and leaves e = 9, giving exponent 103, which
            // is 2^-24.
            int e = -1;
            do {
                ++e;
                mant <<= 1;
            } while (!(mant & 0x400));
            x = sign | (uint32_t(127 - 15 - e) << 23) | ((mant & 0x3FF) << 13);
        }
    } else if (exp == 31) {
        x = sign | 0x7F800000 | (mant << 13);
    } else {
        x = sign | ((exp + 127 - 15) << 23) | (mant << 13);
    }
    float f;
    std::memcpy(&f, &x, 4);
    return f;
}

}  // namespace eng
