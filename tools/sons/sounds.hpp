#pragma once
#include <vector>

#include "synth.hpp"

namespace sons {

// One effect of the game's vocabulary and the recipe that makes it.
struct Effect {
    const char* name;
    Buffer (*make)();
};

// The 24 effects, in the order they are written.
const std::vector<Effect>& effects();
// Effects peak at -1 dBFS, unless their loudest 50 ms would pass this level.
constexpr float LOUDEST_DB = -9.0f;

// Fades the ends and normalises an effect to its final level.
Buffer finish_effect(Buffer b);

// The two loops; each one repeats seamlessly over its whole length.
Buffer music();
Buffer ambience();

}  // namespace sons
