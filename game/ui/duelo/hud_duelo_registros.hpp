#pragma once
// The records the match driver hands the HUD. They belong to the match
// driver; until its header is in, the HUD keeps the same shapes here.
#if __has_include("game/scenes/duelo/registros_partida.hpp")
#include "game/scenes/duelo/registros_partida.hpp"
#else
#include <string>

#include "engine/gfx/color.hpp"

struct ItemMao {
    std::string id;
    std::string nome;
    std::string desc;
    std::string icone;
    int restam = 0;
    std::string alvo;
};

struct EntradaHistorico {
    std::string texto;
    int time = 0;
    std::string tipo;
    std::string quem;
    int rodada = 0;
    int dono_turno = 0;
    std::string quem_turno;
};

struct InfoPeca {
    std::string titulo;
    eng::Color cor;
    std::string classe;
    int hp = 0;
    int mx = 0;
    int sh = 0;
    int ab = 0;
    std::string estado;
    std::string dica;
    std::string descricao;
};
#endif
