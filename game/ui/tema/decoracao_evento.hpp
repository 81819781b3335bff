#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color.hpp"

class BotaoToque;
namespace base {
class Armazem;
}
namespace eng {
class Control;
class Material;
class Node;
class Node3D;
class ShaderMaterial;
}  // namespace eng

// Dressing for a seasonal event that the game server announces (to team
// accounts only, through the shop node's timed events): strings of lights on
// the buttons, lamps and a wire around the board, snow over the board and
// the main menu, snowy scenery, a hat on the menu's castle. A facade of
// static operations; the dressings are children of what they dress and each
// keeps the key it was built for, so it is rebuilt only when that changes.
//
//   DecoracaoEvento::ouvir(*this, [this] { vestir(); });   // on every change of theme
class DecoracaoEvento {
public:
    // One theme of the table.
    struct Tema {
        std::string_view id;
        std::string_view pasta;                                           // packaged folder of its files
        std::string_view botao, tabuleiro, halo, neve_tabuleiro, nevado;  // shader files in pasta
        eng::Color fio;                                                   // the board's wire
        std::array<eng::Color, 4> cores;                                  // lamp colours, in order
        std::string_view neve, gorro;                                     // pictures in pasta
        std::string_view icone, clima_sub;                                // the options sheet's switch
    };
    static const std::array<Tema, 1>& TEMAS();
    static const Tema* tema_por_id(std::string_view id);  // nullptr for an id the table lacks

    static constexpr std::string_view SONDA = "sonda/decoracao";
    static constexpr std::string_view OPCOES = "opcoes.cfg";
    static constexpr std::string_view NO_BOTAO = "LuzesEvento";
    static constexpr std::string_view NO_TABULEIRO = "LuzesEvento";
    static constexpr std::string_view NO_NEVE = "NeveEvento";
    static constexpr std::string_view NO_MENU = "DecoracaoEvento";
    static constexpr float LARGURA_MIN = 64.0f;
    static constexpr double RELOGIO_S = 15.0;
    static constexpr int NEVE_FLOCOS = 220;
    static float NEVE_BIOMA(std::string_view flora);  // 1.5 snow, 0.6 desert, 0.75 volcano, else 1
    static bool QUENTE(std::string_view flora);       // desert and volcano

    // Where the weather option is stored; forgets the kept answer.
    static void configurar(base::Armazem* usuario);

    // The active theme id, or "": the probe "sonda/decoracao", else the shop
    // node's event, when the table has it.
    static std::string tema();
    // The active theme while the weather in matches is on, else "".
    static std::string tema_tabuleiro();
    static bool clima_partida();
    static void salvar_clima_partida(bool on);
    // What the options sheet shows for the switch of the active theme: its
    // icon and sub-line key (empty without a theme).
    static std::string_view icone_clima();
    static std::string_view sub_clima();

    // Calls `c` on every change of theme while `dono` exists.
    static void ouvir(eng::Node& dono, std::function<void()> c);

    // Every touch button registers as it enters the scene and leaves as it
    // leaves, so that an event can hang its lights on it.
    static void vestir_botao(BotaoToque& b);
    static void soltar_botao(BotaoToque& b);
    // Dresses the main menu (snow behind its content, a hat on the castle
    // icon) now and again on every change.
    static void vestir_menu(eng::Control& raiz, eng::Control* castelo);
    // Lamps and wire around the board's frame, for a board of w x h cells.
    static void vestir_tabuleiro(eng::Node3D& moldura, int w, int h);
    // Snow over the board and the snowy look of its scenery roots. `nu` is
    // the scenery's bare material (the shared piece material), the one that
    // snows and comes back.
    static void vestir_neve(eng::Node3D& tab, std::span<const uint8_t> mapa, int w, int h, std::string_view flora,
                            bool lava, const std::vector<eng::Node3D*>& props,
                            const std::shared_ptr<eng::ShaderMaterial>& nu);
    // Gives or takes the snowy look under one scenery root.
    static void nevar(eng::Node3D& raiz, std::string_view flora, const std::shared_ptr<eng::ShaderMaterial>& nu);

    // The lamp points along one half-length m: a + (b - a) k / n, each also negated.
    static std::vector<float> lampadas(float m);
    // A theme's material from one of its shader files, made once for the run;
    // nullptr when the file is missing.
    static std::shared_ptr<eng::ShaderMaterial> material(const Tema& t, std::string_view arquivo);
    // Runs the change step now (the clock, the shop's signal and the option do).
    static void mudou();
    // Forgets every button, listener, material and the watch (tests).
    static void esquecer();

private:
    static void _vigiar();
    static void _vestir_botao(BotaoToque& b);
};
