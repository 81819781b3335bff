#pragma once
#include <cstdint>
#include <vector>

#include "game/regras/passo_ia.hpp"

// A plan of the computer with what it cost to find.
struct InfoPlano {
    std::vector<PassoIA> jogadas;
    int profundidade = 0;  // depth of the iteration the plan comes from; 0 when nothing was searched
    int64_t nos = 0;       // nodes counted
    int64_t ms = 0;        // from the call to the answer
    double valor = 0.0;    // the plan's value for the side to move
};
