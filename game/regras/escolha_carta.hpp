#pragma once
#include <string_view>

#include "game/regras/casa.hpp"

// The card the computer plays, with its target piece and cell.
struct EscolhaCarta {
    std::string_view carta;  // card id; "" when the hand is empty
    int alvo_id = -1;
    Casa casa = SEM_CASA;

    bool operator==(const EscolhaCarta&) const = default;
};

// One possible play of the hand and what it is worth to the computer.
struct CartaCandidata {
    double v = 0.0;
    std::string_view carta;
    int alvo_id = -1;
    Casa casa = SEM_CASA;
};
