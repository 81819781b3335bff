#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/regras/jogada_online.hpp"

// What the referee concludes about a match record. Absent entries are null
// in the JSON form; "bioma" is left out until the duel has been set up.
struct Veredito {
    int fim = -1;                 // -1 no result, 0 or 1 the winner, 2 a draw
    std::optional<int> invalida;  // position of the invalid move in "jogadas"
    std::optional<int> de;        // the side at fault
    std::string motivo;           // "", "registro", "deck", "jogada" or "marca"
    std::string por;              // the end cause of the replayed duel
    int rodada = 0;
    int jogadas = 0;  // recorded moves taken in, server moves included
    std::optional<int> hash_diverge;
    std::optional<std::string> bioma;

    bool operator==(const Veredito&) const = default;
    base::Json para_json() const;
};

// Judges a whole match record by the rules the clients played it with: the
// record's balance, decks, formations and seed, every recorded move with its
// turn mark and state hash. It judges under a snapshot of the record's
// balance of its own and leaves the tables in force alone.
class Juiz {
public:
    static Veredito julgar(const RegistroPartida& r);
};
