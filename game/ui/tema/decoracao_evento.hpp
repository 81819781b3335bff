#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

class BotaoToque;
namespace eng {
class Node;
class Node3D;
}  // namespace eng

// Dressing for a seasonal event that the game server announces: lights on
// the buttons, the board and the main menu. No event is active yet, so every
// dressing is left undone.
class DecoracaoEvento {
public:
    // Every touch button registers as it enters the scene and leaves as it
    // leaves, so that an event can hang its lights on it.
    static void vestir_botao(BotaoToque& b);
    static void soltar_botao(BotaoToque& b);

    // Calls `c` on every change of theme while `dono` exists.
    static void ouvir(eng::Node& dono, std::function<void()> c);
    // Lamps and wire around the board's frame, for a board of w x h cells.
    static void vestir_tabuleiro(eng::Node3D& moldura, int w, int h);
    // Snow over the board and the snowy look of its scenery roots.
    static void vestir_neve(eng::Node3D& tab, std::span<const uint8_t> mapa, int w, int h, std::string_view flora,
                            bool lava, const std::vector<eng::Node3D*>& props);
    // Gives or takes the snowy look under one scenery root.
    static void nevar(eng::Node3D& raiz, std::string_view flora);
};
