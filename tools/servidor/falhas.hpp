#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

// Faults the local server can put on a match's relay of moves, to try the
// clients' lockstep and reconnection: a player's move on its way to the
// opponent lost, sent twice, held back, swapped with the next one or sent
// with a wrong hash; the receiver's connection dropped in its place; or the
// match's resends refused for a while. Each relayed move draws at most one
// fault, by the rates of its match (or of the whole server).
//
//   servidor --falhas perder=0.05,hash=0.02,atraso=1.5
//   {"t": "falhas", "taxas": {"trocar": 0.1}, "partida": true}
//   {"t": "falhas", "forcar": ["hash", "recusar"]}
struct Falhas {
    enum Tipo { perder, duplicar, atrasar, trocar, hash, cair, recusar, N };
    static constexpr std::array<std::string_view, N> NOMES{"perder", "duplicar", "atrasar", "trocar",
                                                           "hash",   "cair",     "recusar"};
    static std::optional<Tipo> tipo(std::string_view nome);

    struct Taxas {
        std::array<double, N> p{};  // chance per relayed move, by kind
        double atraso = 1.0;        // seconds a held move waits (delay, and swap without a next move)
        double recusa = 8.0;        // seconds the match's resends are refused
        bool alguma() const;
        base::Json json() const;
    };
    // "perder=0.05,hash=0.02,atraso=1.5"; nothing on a bad text.
    static std::optional<Taxas> ler(std::string_view texto);
    // The fields of a control message's "taxas" over `base`; false on a bad value.
    static bool ler(const base::Json& j, Taxas& base);
};

// What a match keeps of its faults: its own rates (none: the server's), the
// faults forced on its next relayed moves, the moves held back per receiving
// side and the end of a refusal of resends.
struct FalhasPartida {
    struct Retida {
        base::Json msg;
        double quando = 0;
        bool trocar = false;  // goes out right after the next move, or when its time comes
    };
    std::optional<Falhas::Taxas> taxas;
    std::array<std::deque<Falhas::Tipo>, 2> forcadas;  // by receiving side
    std::array<std::deque<Retida>, 2> retidas;         // by receiving side
    double recusa_ate = -1;
};
