#pragma once
#include <array>
#include <string_view>

// One class modifier of a biome: attack bonus and life change.
struct ModClasse {
    char classe = 0;
    int ataque = 0;
    int vida = 0;
};

// Scenery colours ("#rrggbb") and the name of the scenery set around the board.
struct CoresBioma {
    std::string_view g1, g2, g3, g4;  // grass shades
    std::string_view f1, f2;          // forest shades
    std::string_view r1, r2;          // water shades
    std::string_view flora;
    // Sky horizon, sky top, sun and block earth; empty takes the arena's default.
    std::string_view ceu = {}, ceu_topo = {}, sol = {}, terra = {};
};

// One biome of the rule tables. Its texts view the static tables (or texts
// the caller keeps alive), so a copy is cheap and never allocates.
struct Bioma {
    std::string_view nome;  // the identifier: layout weights and the server key it
    std::string_view icone;
    std::array<int, 2> st{};  // least and most stone placements
    std::array<int, 2> fo{};  // least and most forest placements
    std::string_view chave;   // text key of the translated name
    std::array<ModClasse, 6> mod{};
    int n_mod = 0;
    CoresBioma cores;
    int indice = -1;

    // The modifier of a class, or nullptr when the biome names none for it.
    const ModClasse* mod_de(char classe) const {
        for (int i = 0; i < n_mod; ++i)
            if (mod[i].classe == classe) return &mod[i];
        return nullptr;
    }
};
