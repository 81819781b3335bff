#pragma once
#include <array>
#include <string_view>

#include "base/json.hpp"

// Records of the play protocol. Messages travel as JSON objects with a text
// field "t" naming their kind; the records keep the message as it came and
// their readers take fields through the typed getters of base/json.

// The server's "inicio": starts a match, or resumes one after a "voltar".
// Fields: token, voce (0 or 1), ranq, nicks[2], avatares[2], nome, aviso,
// elos[2], enfeites[2], skins[2], relogio, balanco, decks[2], semente,
// formas[2], jogadas (the recorded moves {"j", "de", "srv"}).
using Inicio = base::Json;

// The turn clock: vez (-1 none), resta (seconds of the turn), reserva[2]
// (each side's reserve), corre (running). The "relogio" message, and the
// field of the same name of Inicio.
using Relogio = base::Json;

// The account's deck set {"ativo", "slots": five entries, null or {"nome", "deck", "pos"}}.
using ConjuntoDecks = base::Json;

// The 14 avatar names a player may wear, in the lobby's order; each is the
// model name of its portrait.
inline constexpr std::array<std::string_view, 14> AVATARES{"guerreiro", "arqueiro", "cavaleiro", "mago",     "lanceiro",
                                                           "clerigo",   "barbaro",  "assassino", "paladino", "monge",
                                                           "valquiria", "principe", "dragao",    "ariete"};

inline bool avatar_valido(std::string_view nome) {
    for (std::string_view a : AVATARES)
        if (a == nome) return true;
    return false;
}
