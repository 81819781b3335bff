#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "base/json.hpp"

// The local server's ranked ladder, apart from accounts and sockets: one
// player's place (placement, tier and division, LP, series, protection,
// lenda), what one result does to it, and what a season's end leaves.
//
// Positions: tier × 3 + division step (III 0, II 1, I 2) below mestre;
// 18 is mestre, and lenda on top of it once LP reach `LENDA_LP`.
struct Ranque {
    int classif = 5;          // placement matches still to play
    int classif_vitorias = 0;
    int reclass = 0;          // re-placement matches still to play
    int pos = 0;
    int lp = 0;
    std::optional<std::string> serie;  // "V"/"D" letters of a running promotion series
    int protecao = 0;                  // losses that will not demote
    bool lenda = false;
    int vitorias = 0, derrotas = 0, seq = 0, maior_seq = 0;
    int partidas = 0;  // ranked matches this season
    int abandonos = 0;
    int64_t bloqueio_ate = 0;  // Unix time the ranked queue reopens
    base::Json historico = base::Json::array();
    base::Json estat = base::Json::object();
    base::Json recompensa;  // null until a season's end gave one

    base::Json json() const;
    static Ranque de(const base::Json& j);
};

namespace escada {

inline constexpr int CLASSIF = 5;
inline constexpr int RECLASS = 3;
inline constexpr int MESTRE = 18;
inline constexpr int LENDA_LP = 500;  // mestre LP that make a lenda
inline constexpr int LENDA_SAI = 400; // a lenda below this is mestre again
inline constexpr int LENDA_PARTIDAS = 20;
inline constexpr int HISTORICO = 20;

int elo(const Ranque& r);            // tier index 0..7
std::string nome(const Ranque& r);   // "ouro II", "mestre"; "" while placing

// One ranked match: r 1 a win, 0 a loss, 0.5 a draw. Returns the event and
// the LP change, and writes the history line and the statistics.
struct Resultado {
    std::string evento;
    int lp = 0;
};
struct Partida {
    double r = 0;
    std::string contra, bioma, deck;
};
Resultado aplicar(Ranque& r, const Partida& p);

// The end of season `numero`: the reward for it, then the soft reset.
void fim_da_temporada(Ranque& r, int numero);

}  // namespace escada
