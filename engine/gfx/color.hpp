#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

// A colour as designers write it: sRGB-encoded channels in [0, 1] with
// straight alpha (#808080 is 0.502). Channels may go above 1 to brighten
// what they tint (a glow drawn at 1.6). The canvas turns colours linear
// before blending, so blending happens in linear light.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#RGB", "#RRGGBB" or "#RRGGBBAA" (the "#" is optional); nullopt otherwise.
    static std::optional<Color> parse(std::string_view hex);
    // As parse, with opaque magenta for a malformed text, for literals in code.
    static Color hex(std::string_view hex);

    constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color transparent{0, 0, 0, 0};
}  // namespace colors

// The sRGB transfer curve, extended past 1 with the same power law.
float srgb_to_linear(float encoded);
float linear_to_srgb(float linear);

// IEEE half floats, as vertex colours travel to the GPU.
uint16_t half_from_float(float f);
float float_from_half(uint16_t h);

}  // namespace eng
