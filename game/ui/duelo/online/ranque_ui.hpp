#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "engine/gfx/canvas_frame.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/geometry.hpp"

namespace base {
class Armazem;
}  // namespace base
namespace eng {
class Control;
class HBox;
class ImageRect;
}  // namespace eng

// The ranked payload of the server ("ranque" and "pontos" messages) and a
// player's season reward, as they came: every field may be missing.
using DadosRanque = base::Json;
using Recompensa = base::Json;

// The vocabulary of the ranked ladder and the small widgets every screen uses
// to show it: the eight tiers with their colours and emblems, tier and
// division names, placement dots and series boxes, LP texts, the season line,
// the reward's frame, seal and title, the sentence of each ranked event, the
// victory celebration, and the rule that opens ranked play on this device.
// Static and stateless: the ladder is the server's, the only value kept is
// the count of wins against the computer in the options file.
//
//   fila->add_child(RanqueUI::emblema_rect(d.value("elo", 0), 110));
//   nome->set_text(RanqueUI::nome(d));
//   RanqueUI::moldura(*painel, Rede::no()->recompensa);
//
// Operations taking a tier index clamp it to 0..7.
class RanqueUI {
public:
    static constexpr std::array<std::string_view, 8> ELOS = {"ferro",   "bronze",   "prata",  "ouro",
                                                             "platina", "diamante", "mestre", "lenda"};
    static constexpr std::array<eng::Color, 8> CORES = {
        eng::Color::rgba8(0x9a, 0xa4, 0xb0), eng::Color::rgba8(0xe0, 0x98, 0x5a), eng::Color::rgba8(0xdf, 0xe6, 0xef),
        eng::Color::rgba8(0xff, 0xd2, 0x3f), eng::Color::rgba8(0x7f, 0xe3, 0xe5), eng::Color::rgba8(0x6a, 0xa8, 0xff),
        eng::Color::rgba8(0xb9, 0x8a, 0xff), eng::Color::rgba8(0xff, 0x7a, 0x4a)};
    static constexpr std::array<std::string_view, 3> DIVISOES = {"III", "II", "I"};  // lowest first
    static constexpr std::string_view EMBLEMAS = "assets/ui/emblemas/";              // <tier id>.png

    static constexpr int CLASSIF = 5;          // placement matches of a new player
    static constexpr int RECLASS = 3;          // re-placement matches
    static constexpr int OURO_ELO = 3;         // first tier whose reward frame is heavier
    static constexpr int LENDA_PARTIDAS = 20;  // matches quoted by the texts about reaching lenda
    static constexpr int VITORIAS_LIBERA = 3;  // wins against the computer that open ranked play
    static constexpr int NIVEL_LIBERA = 1;     // lowest computer level whose wins count
    static constexpr int POS_MESTRE = 18;      // ladder positions from here have no divisions
    static constexpr std::string_view OPCOES = "opcoes.cfg";
    static constexpr eng::Color VERDE = eng::Color::rgba8(0x5e, 0xe3, 0x8a);
    static constexpr eng::Color VERMELHO = eng::Color::rgba8(0xff, 0x6b, 0x6b);
    static constexpr eng::Color OURO = eng::Color::rgba8(0xff, 0xd2, 0x3f);
    static constexpr eng::Color AZUL_CLARO = eng::Color::rgba8(0x9f, 0xe0, 0xff);

    // Where the options file lives (the user data folder); also hands the
    // match controller its win counter. Unset, the count reads 0 and is not
    // written.
    static void configurar(base::Armazem* usuario);
    static base::Armazem* usuario();  // the user data folder set there, for the online screens

    // Tiers.
    static int elo_valido(int elo);               // clamped to 0..7
    static int elo_de(const base::Json& r);       // r's "elo" read in range, then clamped; 0 when unreadable
    static std::string caminho_emblema(int elo);  // the packaged file
    static eng::Texture emblema(int elo);         // empty when the picture is missing
    static eng::Color cor(int elo);
    static std::string_view id_elo(int elo);

    // A payload, or a tier record {nome, elo, classif} of a match start.
    static bool classificando(const base::Json& d);
    static std::string nome(const base::Json& d);
    static std::string nome_elo(std::string_view nome_servidor, int elo);
    static std::string nome_bioma(std::string_view bioma);

    // The win count and the rule that opens ranked play.
    static int vitorias_ia();
    static void somar_vitoria_ia(int nivel);
    static void definir_vitorias_ia(int n);  // the tester panel's unlock (3) and lock (0)
    static bool liberada();

    static std::string texto_evento(const base::Json& d);
    static std::string texto_lp(int lp);

    // Widgets, the caller's to place. Images and icons are transparent to touches.
    static std::unique_ptr<eng::ImageRect> emblema_rect(int elo, float lado);
    static std::unique_ptr<eng::ImageRect> icone_rect(std::string_view icone, float lado, eng::Color cor);
    static std::unique_ptr<eng::HBox> caixas_serie(std::string_view serie);
    static std::unique_ptr<eng::HBox> pontos_classif(const base::Json& d);
    static std::unique_ptr<eng::HBox> bolinhas(int cheias, int total);

    // Seasons and rewards.
    static bool tem_recompensa(const base::Json& r);
    static std::string texto_temporada(const base::Json& temporada);
    static std::string nome_temporada(const base::Json& temporada);
    static void moldura(eng::Control& painel, const base::Json& recompensa);
    static void selo_moldura(eng::Control& alvo, const base::Json& recompensa, float lado = 56);
    static std::unique_ptr<eng::HBox> titulo_rotulo(const base::Json& recompensa, int tamanho = 24,
                                                    bool participacao = true);
    static std::string titulo(const base::Json& recompensa);

    // The victory celebration over `pai`, centred at `centro` (the parent's
    // units); it removes itself when done (about 2.55 s).
    static void festa_vitoria(eng::Control& pai, int elo, eng::Vec2 centro);
    static constexpr double DURACAO_FESTA = 2.55;

    // The box of a reward frame, for tests and for panels that want it
    // elsewhere; empty (nullptr) without a reward.
    struct Moldura {
        eng::Color fundo, borda;
        float raio = 24, largura_borda = 0, brilho = 0;
    };
    static Moldura medidas_moldura(const base::Json& recompensa);
};
