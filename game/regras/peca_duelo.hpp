#pragma once
#include <string>

#include "game/regras/casa.hpp"

// One piece of a duel. The fields keep the order in which the state hash
// writes them; a new piece is as below until the state fills it in.
struct PecaDuelo {
    int id = 0;               // from 1 in creation order, never reused
    char t = 0;               // class letter
    int o = 0;                // owner side
    int x = 0;                // column
    int y = 0;                // row
    int hp = 0;               // life; 0 or less is dead
    int sh = 0;               // shield, spent before life
    int ab = 0;               // attack bonus
    int congelada = 0;        // frozen while above 0
    int mx = 0;               // maximum life
    int hv = 1;               // 1 when it did not move in its owner's previous turn
    int mvd = 0;              // 1 once it moved in its owner's current turn
    bool acordada = false;    // main tower: it was hit and shoots
    bool danificada = false;  // main tower: it fell below half life and shoots no more
    int fe = 1;               // a monk's faith
    int presa = 0;            // rooted while above 0
    int protegida = 0;        // enemies cannot target it
    int maldicao = 0;         // curse ticks left
    int obra = 0;             // construction turns left
    int criador = -1;         // id of the builder or golem that made it
    int recarga = 0;          // a guardian's cool-down

    bool viva() const { return hp > 0; }
    Casa casa() const { return {x, y}; }
    PecaDuelo clonar() const { return *this; }
    // Takes every field but the id.
    void copiar_de(const PecaDuelo& q) {
        int meu = id;
        *this = q;
        id = meu;
    }
    std::string texto() const;  // "G#3(o0 2,9 hp6/6)", for diagnostics

    bool operator==(const PecaDuelo&) const = default;
};
