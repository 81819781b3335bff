#pragma once
#include <algorithm>

#include "engine/gfx/color.hpp"

// Colour steps the ranked widgets share: towards white or black by a
// fraction, and a blend of two colours. Alpha is kept.
namespace ranque_cores {

inline eng::Color clarear(eng::Color c, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

inline eng::Color escurecer(eng::Color c, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a};
}

inline eng::Color misturar(eng::Color a, eng::Color b, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

inline constexpr eng::Color FUNDO{0.06f, 0.09f, 0.16f, 1.0f};  // the dark base boxes are blended from

}  // namespace ranque_cores
