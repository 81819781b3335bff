#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/arquivos.hpp"
#include "engine/gfx/canvas_frame.hpp"
#include "engine/gfx/color.hpp"
#include "engine/os/display.hpp"
#include "engine/ui/theme.hpp"

namespace eng {
class Button;
class ColorRect;
class Control;
class Fonts;
class Images;
class Label;
class Node;
}  // namespace eng

class BotaoToque;

// The look of the whole interface, as one static facade: the shared theme
// with its label, button and panel variations over nine-patch skins, the
// fonts, the icons, the colours that carry meaning, the screen metrics every
// layout uses (density, the 48 dp touch target, the safe-area margins) and the
// factories of the common widgets. Built on first use and kept for the run.
//
//   auto* titulo = caixa->add_child(Estilo::rotulo("menu.titulo", 48));
//   auto* jogar = caixa->add_child(Estilo::botao("menu.jogar", "swords", "BotaoVerde", 96, 40));
//   Estilo::caber(*jogar, 40, 26);
//
// Sizes are interface units (the window's visible area, where all layout is
// done). Metrics take the asking node and depend only on its screen.
class Estilo {
public:
    static constexpr std::string_view PELE = "assets/ui/pele/";
    static constexpr std::string_view MARGENS = "margens.json";  // in PELE
    static constexpr std::string_view ICONES = "assets/ui/icones/";
    static constexpr std::string_view ICONE_AJUDA = "circle-help";  // for a name without a picture
    static constexpr std::string_view FONTE_TITULO = "assets/ui/fontes/LilitaOne-Regular.ttf";
    static constexpr std::string_view FONTE_CORPO = "assets/ui/fontes/Nunito.ttf";
    static constexpr float PESO_CORPO = 700, PESO_CORPO_FORTE = 900;
    static constexpr int ICONE_PX = 96;  // icon pictures are drawn this many pixels wide at most

    static constexpr std::array<eng::Color, 2> COR_TIME = {eng::Color::rgba8(0x3A, 0x8D, 0xFF),
                                                           eng::Color::rgba8(0xE5, 0x48, 0x4D)};
    static constexpr std::array<eng::Color, 2> COR_TIME_ESCURA = {eng::Color::rgba8(0x1A, 0x4F, 0xA8),
                                                                  eng::Color::rgba8(0x96, 0x24, 0x2A)};
    static constexpr std::array<std::string_view, 2> PILULA_TIME = {"PilulaAzul", "PilulaVermelha"};
    static constexpr std::array<std::string_view, 2> FAIXA_TIME = {"azul", "vermelha"};
    static constexpr eng::Color COR_TEXTO = eng::Color::rgba8(0xFF, 0xFF, 0xFF);
    static constexpr eng::Color COR_CONTORNO = eng::Color::rgba8(0x1A, 0x0F, 0x05);
    static constexpr eng::Color COR_MUTED = eng::Color::rgba8(0xB9, 0xC8, 0xD6);
    static constexpr float MARGEM_BASE_MIN = 56;
    // The reference the arena camera measures the top margin against; the
    // top margin itself is never below MARGEM_CANTO.
    static constexpr float MARGEM_TOPO_MIN = 16;
    static constexpr float MARGEM_LADO_MIN = 14;
    static constexpr float MARGEM_CANTO = 26;
    static constexpr float TOQUE_DP = 48;

    // Where fonts, pictures and the packaged files come from. Set at start-up
    // (tests set their own); forgets every shared value made so far.
    static void configurar(const base::Fonte* pacote, eng::Fonts* fontes, eng::Images* imagens);
    // What configurar was given (nullptr when unset), for the 3D labels and icons.
    static const base::Fonte* pacote();
    static eng::Fonts* fontes();
    static eng::Images* imagens();
    // A canvas shader read from the packaged files, compiled once per device
    // and path; none (and one warning) when the file is missing.
    static eng::CanvasShader shader_canvas(std::string_view caminho);

    // Shared values; the first read of any of them builds them all.
    static const std::shared_ptr<const eng::Theme>& tema();
    static eng::Font fonte_titulo();
    static eng::Font fonte_corpo();        // weight 700
    static eng::Font fonte_corpo_forte();  // weight 900
    // The files that make a named face: the file itself when packaged, else
    // its latin and latin-ext subsets ("Nunito.ttf": Nunito.latin.woff2, Nunito.latin-ext.woff2).
    static std::vector<std::string> arquivos_fonte(std::string_view face);

    // An icon by name ("moeda" is the coin of the skins); a name without a
    // picture gives ICONE_AJUDA. Cached by name.
    static eng::Texture icone(std::string_view nome);
    static std::string caminho_icone(std::string_view nome);  // the packaged file icone() shows
    // The tint for an icon: the colour itself, but the coloured coin stays
    // white for a saturated colour and turns grey for a dull one.
    static eng::Color tinta(std::string_view nome, eng::Color cor);
    static eng::Color cor_time(int lado);

    // What the metrics are worked out from.
    struct Tela {
        eng::Vec2 visivel{720, 1280};  // the visible area, interface units
        int largura = 0, altura = 0;   // the screen, physical pixels
        float dpi = 0;
        eng::Insets area;  // covered edges of the screen, physical pixels
        bool telefone = false;
    };
    static Tela tela(const eng::Node* no);

    static float px_por_dp(const eng::Node* no);  // interface units per dp, 0.8 .. 2.6
    static float px_por_dp(const Tela& t);
    static float alvo_toque(const eng::Node* no);  // TOQUE_DP in interface units
    // Width of the controls of a row spaced `vao` apart, so that a control
    // and its gap reach the touch target.
    static float largura_toque(const eng::Node* no, float vao, float minimo = 0);
    // Safe-area insets: left, top, right, bottom. Zero unless the screen
    // reports covered edges (a phone, or a desktop faking them through the
    // probe "sonda/area_segura").
    static eng::Sides recortes(const eng::Node* no);
    static eng::Sides recortes(const Tela& t);
    static float margem_esq(const eng::Node* no);
    static float margem_topo(const eng::Node* no);
    static float margem_dir(const eng::Node* no);
    static float margem_base(const eng::Node* no);
    static eng::Sides margens(const eng::Node* no, eng::Sides minimos = {});
    static eng::Sides margens(const Tela& t, eng::Sides minimos = {});
    // Moves the edges of a control that fills its parent in by the safe margins.
    static void encaixar_seguro(eng::Control& c, eng::Sides minimos = {});

    // An outlined label (a text key or a literal) in the title font, or the
    // strong body font; contorno -1 gives an outline of max(4, tamanho / 5).
    static std::unique_ptr<eng::Label> rotulo(std::string_view texto, int tamanho = 28, eng::Color cor = COR_TEXTO,
                                              bool titulo = true, int contorno = -1);
    // The standard button: a touch button of a variation, at least `altura`
    // tall, its icon at most 1.2 x the font size wide (no icon for an empty
    // name), with the press spring.
    static std::unique_ptr<BotaoToque> botao(std::string_view texto, std::string_view icone, std::string_view variacao,
                                             float altura, int tamanho_fonte, float aperto = 0.93f);
    // The press spring: "clique" and a squeeze on press, an elastic return on release.
    static void mola(eng::Button& b, float aperto = 0.92f);
    // A colour rectangle filling `pai` that takes every tap; with alvo >= 0
    // its opacity goes there over `duracao`.
    static eng::ColorRect* veu(eng::Control& pai, eng::Color cor, float alvo = -1, double duracao = 0.25);
    // The holder of a modal dialog: fills `pai`, a veil as its first child;
    // freeing it closes veil and dialog together.
    static eng::Control* modal(eng::Control& pai, eng::Color cor, float alvo = -1, double duracao = 0.25);
    // Keeps the text of a label or a button on one line: on every resize its
    // font size goes down from `maximo` until the text fits its width (never
    // below `minimo`), and when even that is too wide the short text `curto`
    // is shown instead, fitted the same way. A control whose width follows
    // its text has the room it needs and only comes down to `maximo`; to fit
    // a text into the width a control is given, let it cut its text
    // (eng::Overrun::Clip or Ellipsis).
    static void caber(eng::Control& c, float maximo, float minimo, std::string_view curto = {});
};
