#pragma once
#include <algorithm>

#include "engine/ui/control.hpp"

// The online screens are laid out for a screen at least LARGURA wide and
// ALTURA tall; a smaller one shows them scaled down whole, as a phone shows a
// game drawn for its width. `raiz` is the screen's one content root and
// `tamanho` the size of the screen control that holds it.
namespace escala_online {

inline constexpr float LARGURA = 720, ALTURA = 1280;

inline float fator(eng::Vec2 tamanho) {
    if (tamanho.x <= 0 || tamanho.y <= 0) return 1;
    return std::min({1.0f, tamanho.x / LARGURA, tamanho.y / ALTURA});
}

inline void encaixar(eng::Control& raiz, eng::Vec2 tamanho) {
    const float s = fator(tamanho);
    raiz.set_anchors(0, 0, 0, 0);
    raiz.set_pivot({0, 0});
    raiz.set_offsets(0, 0, tamanho.x / s, tamanho.y / s);
    raiz.set_scale({s, s});
}

}  // namespace escala_online
