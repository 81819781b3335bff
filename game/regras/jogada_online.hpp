#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/regras/ajustes.hpp"
#include "game/regras/estado_duelo.hpp"

namespace base {
using Json = nlohmann::ordered_json;
}

// A move as it travels: {"k": kind, and exactly the fields of its kind}.
using Jogada = base::Json;
// One recorded move of a match: {"j", "de", "srv", "v", "h"}.
using RegistroJogada = base::Json;
// What rebuilds a duel: {"balanco", "decks", "formas", "semente", "jogadas"}.
using RegistroPartida = base::Json;

// The one form of every human move, offline and online: its shape test, its
// application to a duel with the check of whose turn it is, the turn mark and
// the state hash both clients compare after every online move, and the
// rebuilding of a duel from a match record. The hash is part of the wire
// protocol: its canonical text never changes without a new VERSAO.
class JogadaOnline {
public:
    static constexpr int VERSAO = 24;
    static constexpr int MAX_ID_CARTA = DadosDuelo::MAX_ID_CARTA;
    static constexpr int MIN_CAMPO = -1;
    static constexpr int MAX_CAMPO = 9999;
    static constexpr int MAX_FORMA = 10;  // longer formations from outside count as ""

    // The fields of each kind, "k" aside.
    struct Tipo {
        std::string_view k;
        std::array<std::string_view, 5> campos;
        int n;
    };
    static constexpr std::array<Tipo, 11> CAMPOS{{
        {"carta", {"id"}, 1},
        {"alvo", {"p"}, 1},
        {"casa", {"x", "y"}, 2},
        {"mover", {"p", "x", "y"}, 3},
        {"agir", {"p", "q"}, 2},
        {"quebrar", {"p", "x", "y"}, 3},
        {"construir", {"p", "x", "y"}, 3},
        {"barreira", {"p", "x", "y", "x2", "y2"}, 5},
        {"enraizar", {"p"}, 1},
        {"nao_atacar", {}, 0},
        {"passar", {}, 0},
    }};
    // The kinds only the game server makes; they carry no fields.
    static constexpr std::array<std::string_view, 2> JOGADAS_SALA{"tempo", "desistir"};

    // An integer, or a finite real without a fraction; never a boolean.
    static bool inteiro(const base::Json& v);
    static bool forma_ok(const Jogada& j, bool servidor = false);

    // Applies a move for side `de` (-1: offline, no side check); true when it
    // took effect. A refused move leaves the state untouched.
    static bool aplicar(EstadoDuelo& e, const Jogada& j, int de = -1, bool servidor = false);

    // The side to move, or -1 once the duel has ended.
    static int marca_vez(const EstadoDuelo& e);
    static uint32_t hash_estado(const EstadoDuelo& e);
    // The text hash_estado hashes, for telling where two clients differ.
    static std::string texto_canonico(const EstadoDuelo& e);

    // The entries of a list that are one-letter texts of a deck class, in order.
    static std::string deck(const base::Json& lista);
    static std::array<std::string, 2> formas_rede(const base::Json& v);

    // A duel between two people as online play sets it up: every biome, no
    // previous one, sudden death from MORTE_SUBITA. Without a snapshot it is
    // played under the tables in force.
    static EstadoDuelo novo_estado(std::string_view deck0, std::string_view deck1, int64_t semente,
                                   const std::array<std::string, 2>& formas = {},
                                   std::shared_ptr<const Ajustes> ajustes = nullptr);

    // Rebuilds a duel from a match record. Its balance becomes the one in
    // force (the match is played under it), so it never runs while a search does.
    static EstadoDuelo estado_de(const RegistroPartida& r);
};
