#pragma once
#include <memory>
#include <string_view>

#include "engine/gfx/canvas_frame.hpp"
#include "engine/gfx/color.hpp"
#include "engine/ui/style_box.hpp"

namespace eng {
class Control;
class PanelContainer;
}  // namespace eng
class PalcoRanque;

// The visual pieces of the ranked screens: the emblem stage with its halo
// and turning rays, the lights that follow stages from a background layer,
// the pop-in of a stage, the moving shine, the pulsing halo behind a button,
// tinted boxes and panels, pills and a bouncing arrow. Static and stateless;
// every looping animation starts when its widget is first placed and belongs
// to the widget it moves.
//
//   auto* luzes = tela->add<eng::Control>("Luzes");          // behind the content
//   auto* heroi = coluna->add_child(RanqueFX::palco(RanqueUI::emblema(e), 200, RanqueUI::cor(e), {}, 0.3f, -1, luzes));
//   // each frame: RanqueFX::seguir_luzes(*luzes);
class RanqueFX {
public:
    static constexpr std::string_view SHADER = "assets/shaders/ui_reflexo.glsl";
    static constexpr std::string_view RAIOS = "assets/ui/pele/raios.png";
    static constexpr std::string_view BRILHO = "assets/ui/pele/brilho.png";

    static std::unique_ptr<PalcoRanque> palco(eng::Texture imagem, float lado, eng::Color cor,
                                              eng::Color tinta = eng::colors::white, float alfa_raios = 0.2f,
                                              float altura = -1, eng::Control* luzes = nullptr);
    static void seguir_luzes(eng::Control& luzes);
    static void estourar(PalcoRanque& palco);

    static void reflexo(eng::Control& c, float forca = 0.4f, float periodo = 3.2f, float atraso = 0.0f);
    static void halo_botao(eng::Control& botao, eng::Color cor, eng::Vec2 margem = {70, 46});

    static eng::StyleRef caixa(eng::Color cor, float mistura = 0.16f, float raio = 22, float borda = 3,
                               float brilho = 0);
    static std::unique_ptr<eng::PanelContainer> painel(eng::Color cor, float mistura = 0.16f, float raio = 22,
                                                       float borda = 3, float brilho = 0);
    static std::unique_ptr<eng::Control> pilula(std::string_view texto, eng::Color cor, int tamanho = 26,
                                                std::string_view icone = {}, eng::Color cor_texto = eng::colors::white);
    static std::unique_ptr<eng::Control> seta_pulando(eng::Color cor, float lado = 44);
};
