#pragma once
#include <functional>

#include "engine/gfx/geometry.hpp"

namespace eng {
class Control;
}

// A card of a scrolling list that answers a touch. The card owns its press,
// so it gets the release too, while the list still takes a drag away from it
// (the card then gets a Cancel and no release); the pictures, texts and
// boxes inside it leave the touch to the card, and buttons inside keep their
// own. Every card of the shop, the deck builder and the collection is one.
//
//   CartaoTocavel::ligar(*painel, [this, k](bool soltou, eng::Vec2 p) { _tocar_cartao(k, soltou, p); });
struct CartaoTocavel {
    // `toque` gets the press (false) and the release (true), in global units.
    static void ligar(eng::Control& cartao, std::function<void(bool soltou, eng::Vec2 global)> toque);
    // The controls under `c` that would keep a touch from the card holding
    // them leave it; for contents built after `ligar`.
    static void soltar(eng::Control& c);
};
