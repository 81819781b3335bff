#pragma once
// The curves the gesture poses are written in; k is a gesture's progress,
// going linearly from 0 to 1 over its length.
#include <initializer_list>

namespace gestos_curvas {

float S01(float f);                  // smoothstep of f clamped to [0, 1]
float S(float k, float a, float b);  // smoothstep of k from a to b
float E(float k, float a, float b);  // rises by a, holds, falls after b
float B(float u);                    // a bell over [0, 1]
float P(float k, float a, float w);  // a bell from a lasting w, else 0

// Keyframes: the first value up to its time, smoothstep between keys, the
// last value after the last key.
struct Chave {
    float t, y;
};
float K(float k, std::initializer_list<Chave> chaves);

}  // namespace gestos_curvas
