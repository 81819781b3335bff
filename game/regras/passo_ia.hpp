#pragma once
#include <string>

#include "game/regras/casa.hpp"

// One step of the computer's plan, as EstadoDuelo::aplicar_jogada applies it.
// A field the step does not use keeps its default.
struct PassoIA {
    std::string acao;  // "mover", "agir", "nao_atacar", "quebrar", "construir", "barreira", "enraizar"
    int id = -1;       // the acting piece
    Casa casa = SEM_CASA;
    Casa casa2 = SEM_CASA;  // the barrier's second cell
    int alvo_id = -1;

    bool operator==(const PassoIA&) const = default;
};
