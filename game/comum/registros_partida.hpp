#pragma once
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "engine/gfx/color.hpp"
#include "game/regras/linha_log.hpp"

// The records the match controller hands the duel HUD. They hold ready
// texts or text keys (the HUD's labels translate keys) and never a pointer
// into the duel state, so the HUD may keep them as long as it likes.

// One card of the hand, for HudDuelo::mostrar_mao, in hand order.
struct ItemMao {
    std::string id;     // card id, answered by carta_escolhida
    std::string nome;   // the card's name as a text key
    std::string desc;   // its description, translated, balance values filled in
    std::string icone;  // medallion icon; "sparkles" for a card without one
    int restam = 0;     // copies left in the stock of the side to move; -1 for the emergency card
    std::string alvo;   // translated short target text, "" when the card names none

    bool operator==(const ItemMao&) const = default;
};

// One line of the match history, for HudDuelo::registrar, made from one
// entry of the rules' log.
struct EntradaHistorico {
    std::string texto;
    FrasesLog frases;        // texto's keys and values, to write it again; empty when texto stands
    int time = 0;            // the entry's side
    std::string tipo;        // the entry's kind ("mover", "ataque", ...)
    std::string quem;        // display name (or its text key) of that side
    int rodada = 0;          // the entry's half-turn
    int dono_turno = 0;      // the side whose half-turn it is: (rodada + 1) % 2
    std::string quem_turno;  // display name of that side

    bool operator==(const EntradaHistorico&) const = default;
};

// A main tower's state as the HUD and the piece panel show it; one of the
// names below. The controller decides in this order: no living tower, no
// living character, damaged, awake, else sleeping.
using EstadoTorre = std::string;
namespace estado_torre {
inline constexpr std::string_view NENHUM = "";
inline constexpr std::string_view SOZINHA = "sozinha";
inline constexpr std::string_view DANIFICADA = "danificada";
inline constexpr std::string_view ACORDADA = "acordada";
inline constexpr std::string_view DORMINDO = "dormindo";
}  // namespace estado_torre

// The piece panel, for HudDuelo::info_peca.
struct InfoPeca {
    std::string titulo;     // translated: "Your warrior", "Enemy archer", "Ana's mage"
    eng::Color cor;         // the owner's team colour
    char classe = 0;        // class letter
    int hp = 0, mx = 0;     // life and maximum life
    int sh = 0;             // shield
    int ab = 0;             // attack bonus
    std::string estado;     // a tower's EstadoTorre, "obra" for a construction under works, else ""
    std::string dica;       // translated hint, "" for none
    std::string descricao;  // the class description, translated

    bool operator==(const InfoPeca&) const = default;
};

// The state of the end panel's cash box, for HudDuelo::fim_cash with the
// gain (a Ganho record, empty when none) and the wallet balance.
using EstadoCash = std::string;
namespace estado_cash {
inline constexpr std::string_view NENHUM = "";                // before the end, or no cash expected
inline constexpr std::string_view GANHO = "ganho";            // the server's gain for this match arrived
inline constexpr std::string_view SEM_CONTA = "sem_conta";    // not signed in: nothing is granted
inline constexpr std::string_view CONFERINDO = "conferindo";  // waiting for the server
inline constexpr std::string_view GUARDADO = "guardado";      // no answer in time: the wallet keeps the result
inline constexpr std::string_view JA_PAGO = "ja_pago";        // the tutorial reward had already been paid
}  // namespace estado_cash

// Records of the server that pass through the controller as they came: a
// cash gain {"origem", "total", "linhas", "cheio"} and the ranked points of
// a match {"elo", "lp_partida", "evento", "lp", "serie"}.
using Ganho = base::Json;
using DadosRanque = base::Json;
