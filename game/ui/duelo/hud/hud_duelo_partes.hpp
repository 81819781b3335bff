#pragma once
// The controls of the HUD and the small helpers its source files share.
// Private to game/ui/duelo/hud_duelo*.cpp.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/tween.hpp"
#include "engine/gfx/color.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rich_text.hpp"
#include "game/comum/registros_partida.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"

class BotaoToque;
class MargemSegura;
class MiniTabuleiro;

namespace hud {

inline constexpr eng::Color AZUL_VEU{0.02f, 0.03f, 0.08f, 1};
inline constexpr eng::Color VERDE = eng::Color::rgba8(0x7D, 0xFF, 0xA0);
inline constexpr eng::Color VERMELHO = eng::Color::rgba8(0xFF, 0x8A, 0x8A);
inline constexpr eng::Color ROSA = eng::Color::rgba8(0xFF, 0xB3, 0xC2);
inline constexpr eng::Color VERDE_BIOMA = eng::Color::rgba8(0x7C, 0xFC, 0x7C);
inline constexpr eng::Color VERMELHO_LOG = eng::Color::rgba8(0xFF, 0x7B, 0x7B);
inline constexpr eng::Color VERDE_LOG = eng::Color::rgba8(0x7D, 0xFF, 0x9B);
inline constexpr eng::Color LARANJA = eng::Color::rgba8(0xFF, 0x8A, 0x3D);
inline constexpr eng::Color VERDE_OK = eng::Color::rgba8(0x6D, 0xFF, 0xA0);
inline constexpr eng::Color CINZA_LOG = eng::Color::rgba8(0xE8, 0xF0, 0xF7);

// Towards white by `f` (0 keeps the colour, 1 is white).
eng::Color clarear(eng::Color c, float f);
// An icon picture of `lado` x `lado`, aspect kept, centred in its row,
// tinted as the style kit tints it, letting touches through.
std::unique_ptr<eng::ImageRect> icone(std::string_view nome, float lado, eng::Color cor = eng::colors::white);
void pintar_icone(eng::ImageRect& img, std::string_view nome, eng::Color cor);
// Brings the layout up to date before sizes are read (a wait of one frame
// may end before the interface has laid out what changed).
void assentar(const eng::Control& c);
// Keeps the pivot at the centre across resizes.
void pivo_centro(eng::Control& c);
// A pop: scale to `pico` over `subida`, back to 1 over `descida`.
std::shared_ptr<eng::Tween> pulsar(eng::Control& c, float pico, double subida, double descida,
                                   eng::Trans volta = eng::Trans::Elastic, eng::Ease ease = eng::Ease::Out);
// Tweens of scale, opacity and position, the shapes the HUD uses most.
void escala(eng::Tween& t, eng::Control& c, eng::Vec2 alvo, double seg);
void opacidade(eng::Tween& t, eng::Control& c, float alvo, double seg);
void posicao(eng::Tween& t, eng::Control& c, eng::Vec2 alvo, double seg);
// Code points of a UTF-8 text.
size_t letras(std::string_view s);
std::string maiusculas(std::string_view s);
std::string hex(eng::Color c);
// The translated text of a key, or the text itself.
std::string traduzir(const eng::Control& c, std::string_view texto);
// A release of a touch or the left mouse button.
bool soltou(const eng::InputEvent& e);

}  // namespace hud

struct HudDuelo::Partes {
    MargemSegura* margem = nullptr;
    eng::VBox* coluna = nullptr;
    eng::Control* meio = nullptr;
    eng::VBox* base = nullptr;

    // Top bar.
    std::array<eng::PanelContainer*, 2> pilula_torre{};
    std::array<eng::Label*, 2> vida{};
    std::array<eng::ImageRect*, 2> icone_estado{};
    eng::PanelContainer* pilula_vez = nullptr;
    eng::ImageRect* icone_vez = nullptr;
    eng::Label* texto_vez = nullptr;
    std::array<eng::ColorRect*, 3> pontos{};
    eng::HBox* caixa_relogio = nullptr;
    eng::ImageRect* ampulheta = nullptr;
    eng::Label* texto_relogio = nullptr;
    BotaoToque* botao_bioma = nullptr;
    BotaoToque* botao_historico = nullptr;  // team accounts only
    BotaoToque* botao_som = nullptr;
    BotaoToque* botao_ajuda = nullptr;
    BotaoToque* botao_casa = nullptr;
    eng::PanelContainer* detalhe_bioma = nullptr;
    eng::RichText* texto_detalhe = nullptr;
    std::shared_ptr<eng::Tween> fade_detalhe;

    // Piece panel.
    eng::PanelContainer* info = nullptr;
    eng::ImageRect* retrato = nullptr;
    eng::Label* titulo_info = nullptr;
    BotaoToque* botao_info = nullptr;
    eng::FlowContainer* atributos = nullptr;
    eng::Label* dica = nullptr;
    eng::Label* descricao = nullptr;
    MiniTabuleiro* mini = nullptr;
    std::shared_ptr<eng::Tween> fade_info;

    // Log (team accounts only).
    eng::PanelContainer* pilula_log = nullptr;
    eng::VBox* ticker = nullptr;
    std::vector<EntradaHistorico> historico;
    eng::NodeRef<eng::Control> folha;  // the history sheet
    eng::NodeRef<eng::VBox> lista_historico;
    BotaoToque* botao_resumo = nullptr;

    // Labels whose text is composed, with the way to compose it again after a
    // language change (the cash rows).
    std::vector<std::pair<eng::NodeRef<eng::Label>, std::function<std::string()>>> compostos;

    // Base.
    eng::PanelContainer* guia = nullptr;  // built on the first guia()
    eng::ImageRect* icone_guia = nullptr;
    eng::Label* texto_guia = nullptr;
    BotaoToque* botao_pular_guia = nullptr;
    std::shared_ptr<eng::Tween> pop_guia;
    eng::PanelContainer* pilula_msg = nullptr;
    eng::Label* msg = nullptr;
    eng::Control* area_mao = nullptr;
    eng::HBox* fila_botoes = nullptr;
    BotaoToque* botao_passar = nullptr;
    BotaoToque* botao_poder = nullptr;

    // Over everything.
    eng::Control* camada_banner = nullptr;
    eng::PanelContainer* coach = nullptr;
    eng::Label* texto_coach = nullptr;
    BotaoToque* botao_coach = nullptr;
    eng::NodeRef<eng::Control> toast;

    // The biome notice.
    eng::NodeRef<eng::Control> aviso;
    eng::NodeRef<eng::Control> veu_aviso;
    eng::NodeRef<eng::Control> painel_aviso;
    eng::NodeRef<eng::Control> barra_aviso;

    // Confirmations and the end.
    eng::NodeRef<eng::Control> modal_desistir;
    eng::NodeRef<eng::Control> fim;
    eng::NodeRef<eng::VBox> fim_coluna;
    eng::NodeRef<eng::Label> fim_sub;
    eng::NodeRef<BotaoToque> fim_botao;
    eng::NodeRef<BotaoToque> fim_menu;
    eng::NodeRef<eng::ImageRect> fim_icone;
    eng::NodeRef<eng::ImageRect> fim_raios;
    eng::NodeRef<eng::Control> fim_ranque;
    eng::NodeRef<eng::Control> fim_cash;
};
