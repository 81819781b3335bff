// The four computer levels, weakest first.
#include "game/regras/ia_duelo.hpp"

// Sets the time, depth and noise of each level: the first two blur card values by up to 80 and 25,
// the last two play without noise.
const std::array<NivelIA, 4> IADuelo::NIVEIS{{
    {.nome = "menu.nivel_0", .ms = 300, .prof = 1, .folga = 80.0},
    {.nome = "menu.nivel_1", .ms = 700, .prof = 2, .folga = 25.0},
    {.nome = "menu.nivel_2", .ms = 1500, .prof = PROF_MAX, .folga = 0.0},
    {.nome = "menu.nivel_3",
     .ms = 4000,
     .prof = PROF_MAX,
     .folga = 0.0,
     .feixe = 2,
     .carta_ms = 2000,
     .deck_forte = true,
     .vida = 3,
     .cartas = 1},
}};

// An index outside the table gives the default level.
const NivelIA& IADuelo::nivel(int i) {
    return i >= 0 && i < static_cast<int>(NIVEIS.size()) ? NIVEIS[static_cast<size_t>(i)]
                                                        : NIVEIS[static_cast<size_t>(NIVEL_PADRAO)];
}
