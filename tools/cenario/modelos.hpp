#pragma once
#include <string>
#include <vector>

#include "formas.hpp"

struct Modelo {
    std::string nome;  // file base name under assets/models/duelo/
    eng::MeshArrays malha;
};

// Every model of the board and its surroundings, in a fixed order.
std::vector<Modelo> modelos_do_cenario();
