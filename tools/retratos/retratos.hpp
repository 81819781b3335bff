#pragma once
#include <string>
#include <vector>

#include "../pele/canvas.hpp"

namespace retratos {

constexpr int LADO = 256;  // pixels of every portrait

struct Retrato {
    std::string modelo;  // the model's file name: "guerreiro"
    pele::Canvas canvas;
};

// The portrait of every piece class, by model file name, always drawn the
// same way: a cartoon bust or building with dark outlines on a round-cornered
// badge in the class's colour.
std::vector<Retrato> todos();

}  // namespace retratos
