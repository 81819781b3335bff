#pragma once
// What the piece view's two source files share: class letters they test
// and the small tween helpers for its nodes.
#include "engine/gfx/math3d.hpp"

namespace eng {
class Node3D;
class Tween;
}  // namespace eng

namespace peca_interno {

inline constexpr char TITAN = 'Y';
inline constexpr char ARIETE = 'R';

// `alvo` moved by whole turns to within half a turn of `atual` (turns take the short way).
float perto_de(float alvo, float atual);
eng::Vec3 horizontal(eng::Vec3 v);

// Tween items over a node's scale, position and height (from where it stands when the step begins).
void escala(eng::Tween& t, eng::Node3D* n, eng::Vec3 s, double dur);
void posicao(eng::Tween& t, eng::Node3D* n, eng::Vec3 p, double dur);
void altura(eng::Tween& t, eng::Node3D* n, float y, double dur);

}  // namespace peca_interno
