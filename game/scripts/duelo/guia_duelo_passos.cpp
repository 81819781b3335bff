// The lessons' steps: what the guide panel says and what each step lets through.
#include <algorithm>

#include "game/scripts/duelo/guia_duelo.hpp"

namespace {
using A = GuiaDuelo::Alvo;
}

// Rows are filled by position, so a row that needs a late field writes out the ones before it:
// "atacar" gives SEM_CASA and A::nada just to reach `filtrado`. A::casa takes its cell from the
// next column, while the other targets follow a piece. In "mover" the ring sits on (2,4), the
// player's G is the acting piece, the cell need not be empty and the highlights are cut down. The
// card rows stop after the text and so have no ring. The size is part of the type: a new row needs
// a new count here and in the header, and a count too large would leave rows with empty keys.
const std::array<GuiaDuelo::Passo, 34> GuiaDuelo::PASSOS{{
    {"carta1", "layers", "partida.guia_carta1"},
    {"sel_mover", "hand", "partida.guia_sel_mover", A::meu_g},
    {"mover", "footprints", "partida.guia_mover", A::casa, CASA_MOVER, A::meu_g, false, true},
    {"carta2", "layers", "partida.guia_carta2"},
    {"carta_volta", "rewind", "partida.guia_carta_volta"},
    {"sel_mover2", "hand", "partida.guia_sel_mover2", A::meu_g},
    {"mover2", "footprints", "partida.guia_mover2", A::casa, CASA_ATAQUE, A::meu_g, false, true},
    {"atacar", "swords", "partida.guia_atacar", A::inim_g, SEM_CASA, A::nada, false, true},
    {"carta_gelo", "snowflake", "partida.guia_carta_gelo"},
    {"alvo_gelo", "snowflake", "partida.guia_alvo_gelo", A::arqueiro, SEM_CASA, A::nada, false, true},
    {"sel_ariete", "hammer", "partida.guia_sel_ariete", A::ariete},
    {"quebrar", "pickaxe", "partida.guia_quebrar", A::casa, PEDRA_R, A::ariete, true, true},
    {"carta_vendaval", "wind", "partida.guia_carta_vendaval"},
    {"alvo_vendaval", "wind", "partida.guia_alvo_vendaval", A::inim_g2, SEM_CASA, A::nada, false, true},
    {"sel_mover5", "hand", "partida.guia_sel_mover5", A::meu_g},
    {"mover5", "footprints", "partida.guia_mover5", A::casa, CASA_VENDAVAL, A::meu_g, false, true},
    {"carta_raizes", "sprout", "partida.guia_carta_raizes"},
    {"alvo_raizes", "sprout", "partida.guia_alvo_raizes", A::inim_g2, SEM_CASA, A::nada, false, true},
    {"sel_mover6", "hand", "partida.guia_sel_mover6", A::meu_g},
    {"mover6", "footprints", "partida.guia_mover6", A::casa, CASA_RAIZES, A::meu_g, false, true},
    {"carta_golem", "mountain", "partida.guia_carta_golem"},
    {"casa_golem", "mountain", "partida.guia_casa_golem", A::casa, PEDRA_GOLEM, A::nada, true, true},
    {"sel_golem", "hand", "partida.guia_sel_golem", A::golem},
    {"botao_barreira", "brick-wall", "partida.guia_botao_barreira", A::golem},
    {"barreira", "brick-wall", "partida.guia_barreira", A::casa, CASA_BARREIRA, A::golem, true, true},
    {"carta_fim", "move", "partida.guia_carta_fim"},
    {"alvo_tele", "move", "partida.guia_alvo_tele", A::ariete, SEM_CASA, A::nada, false, true},
    {"casa_tele", "move", "partida.guia_casa_tele", A::casa, CASA_TELE, A::nada, true, true},
    {"sel_ariete2", "hand", "partida.guia_sel_ariete2", A::ariete},
    {"mover3", "footprints", "partida.guia_mover3", A::casa, CASA_PERTO, A::ariete, false, true},
    {"carta_ultima", "layers", "partida.guia_carta_ultima"},
    {"sel_ariete3", "hand", "partida.guia_sel_ariete3", A::ariete},
    {"mover4", "footprints", "partida.guia_mover4", A::casa, CASA_TORRE, A::ariete, false, true},
    {"atacar_torre", "castle", "partida.guia_atacar_torre", A::torre, SEM_CASA, A::nada, false, true},
}};

// A linear search that returns the first row with the key, so keys have to stay unique. The
// pointer leads into the static table and stays valid for the whole run. An unknown key gives
// null, and so do "" (no step) and the "-" that _passo starts with, because no row uses them;
// callers have to test the result.
const GuiaDuelo::Passo* GuiaDuelo::passo_de(std::string_view chave) {
    auto it = std::find_if(PASSOS.begin(), PASSOS.end(), [chave](const Passo& p) { return p.chave == chave; });
    return it == PASSOS.end() ? nullptr : &*it;
}
