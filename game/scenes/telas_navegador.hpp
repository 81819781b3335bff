#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "engine/core/task.hpp"
#include "engine/gfx/canvas_frame.hpp"
#include "engine/gfx/color.hpp"

namespace eng {
class Control;
class ImageRect;
class Node;
}  // namespace eng

class Navegador;
class Partida;

// What the navigator asks of the screens and services that other parts of
// the game build: the deck builder, the collection, the shop, the lobby, the
// account panel, the nickname notice, the connection node and the wallet.
// Each of them fills its entries once it exists (see Navegador::servicos);
// an empty entry leaves that road off and the navigator answers as if the
// player were signed out, the shop closed and the stored deck the balanced
// default.
//
// A screen factory makes its screen as a child of the navigator on its
// drawing level, connects the screen's signals to the navigator's public
// operations (the table in navegador.hpp says which) and returns it.
struct TelasNavegador {
    // Screens.
    std::function<eng::Control*(Navegador&)> montador;                        // MontarDeck
    std::function<eng::Control*(Navegador&)> arsenal;                         // Arsenal
    std::function<eng::Control*(Navegador&)> loja;                            // TelaLoja
    std::function<eng::Control*(Navegador&)> lobby;                           // LobbyOnline
    std::function<eng::Control*(Navegador&, std::string_view motivo)> conta;  // PainelConta
    std::function<eng::Control*(Navegador&, std::string_view antigo, std::string_view novo)>
        aviso_nick;  // PainelAvisoNick

    // What the navigator calls on them.
    std::function<void(eng::Control& montador, std::string_view texto)> avisar;     // MontarDeck::avisar
    std::function<void(eng::Control& tela, char k)> abrir_ficha;                    // MontarDeck / Arsenal::abrir_ficha
    std::function<void(eng::Control& arsenal)> atualizar_arsenal;                   // Arsenal::atualizar
    std::function<base::Json(eng::Control& loja)> estado_loja;                      // TelaLoja::estado_volta
    std::function<void(eng::Control& loja, const base::Json& est)> restaurar_loja;  // TelaLoja::restaurar
    std::function<bool()> loja_visivel;                                             // TelaLoja::visivel
    std::function<void(eng::Control& lobby)> retomar_busca;                         // LobbyOnline::retomar_busca
    std::function<void(eng::Control& lobby)> procurar_ranqueada;                    // LobbyOnline::procurar_ranqueada
    std::function<eng::Task<>(eng::Control& lobby, const base::Json& inicio)> mostrar_vs;  // LobbyOnline::mostrar_vs

    // The stored decks and the wallet.
    std::function<std::string()> deck_ativo;  // MontarDeck::carregar as a list of class letters
    std::function<std::string(std::string_view deck)> formacao_para_jogar;  // MontarDeck::formacao_para_jogar
    std::function<std::string(std::string_view deck)> bloqueadas;           // Cash::bloqueadas
    std::function<std::string(std::string_view bloq)> aviso_bloqueadas;     // MontarDeck::aviso_bloqueadas

    std::function<int()> podem_liberar;                                   // Cash::podem_liberar
    std::function<void(eng::ImageRect& retrato, char k)> marcar_retrato;  // Cash::marcar_retrato
    std::function<std::string(int64_t n)> cash;                           // FichaClasse::cash

    // The ranked vocabulary and the lobby's pictures.
    std::function<std::optional<eng::Color>(const base::Json& recompensa)> cor_recompensa;  // RanqueUI: tier colour
    std::function<eng::Texture(std::string_view avatar)> textura_avatar;  // LobbyOnline::textura_avatar

    // The shop node "Loja": calls `f` on each of its `mudou` while the returned connection lives.
    std::function<base::Connection(std::function<void()> f)> ouvir_loja;

    // The connection node "Rede" and the services around it.
    std::function<void(Navegador&)> ligar_rede;  // Rede::no, and its inicio, aviso_nick and balanco to the navigator
    // The connection's jogada, relogio, oponente, conexao, erro and pontos to
    // an online match's controller, for as long as the controller lives.
    std::function<void(Partida&)> ligar_partida;
    std::function<void()> usar_balanco;  // Rede::usar_balanco
    std::function<bool()> logado;
    std::function<std::string()> nick;
    std::function<bool()> busca_pendente;
    std::function<bool()> em_sala;
    std::function<bool()> ranqueada_atual;
    std::function<void()> sair;
    std::function<void()> pedir_revanche;
    std::function<base::Json()> aviso_nick_pendente;  // {"antigo", "novo"} or empty
    std::function<std::string()> avatar;
    std::function<base::Json()> recompensa;  // the account's ranked reward, {"elo": tier} or empty
    std::function<bool()> da_equipe;
    std::function<void()> iniciar_aparelho;  // Aparelho::iniciar
    std::function<void()> enviar_partidas;   // FluxoPartidas::enviar

    static TelasNavegador& atuais() {
        static TelasNavegador t;
        return t;
    }
};
