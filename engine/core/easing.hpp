#pragma once
#include <cstdint>

namespace eng {

// Transition curves and how they are applied. Every curve is a pure function
// of t in [0, 1] that answers exactly 0 at 0 and exactly 1 at 1; back,
// elastic and spring overshoot in between.
enum class Trans : uint8_t { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce, Spring };
enum class Ease : uint8_t { In, Out, InOut, OutIn };

// The eased weight of t; t is clamped to [0, 1]. InOut and OutIn give
// exactly 0.5 at 0.5.
double easing(Trans trans, Ease ease, double t);

}  // namespace eng
