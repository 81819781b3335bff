/*
 * Computes eased weights from a single set of ease-in shapes. easing() settles NaN and both ends,
 * then picks a mode; out() plays the same shape backwards from the far end, and the two mixed
 * modes join half-size copies of in() and out(). Nothing here keeps state.
 */
#include "engine/core/easing.hpp"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

using std::numbers::pi;

// Four parabolas of equal steepness, lifted so that neighbours meet. At t = 1 / 2.75 the first
// gives 1, and the second gives 0.25 + 0.75 = 1.
double bounce_out(double t) {
    constexpr double n = 7.5625, d = 2.75;
    auto arc = [](double u, double lift) { return n * u * u + lift; };
    if (t < 1 / d) return arc(t, 0);
    if (t < 2 / d) return arc(t - 1.5 / d, 0.75);
    if (t < 2.5 / d) return arc(t - 2.25 / d, 0.9375);
    return arc(t - 2.625 / d, 0.984375);
}

double spring_out(double t) {
    double s = 1 - t;
    return (std::sin(t * pi * (0.2 + 2.5 * t * t * t)) * std::pow(s, 2.2) + t) * (1 + 1.2 * s);
}

// 2^(10 (t - 1)), shifted and scaled to meet 0 and 1 without a jump.
double grow(double t) {
    constexpr double floor = 1.0 / 1024.0;
    return (std::exp2(10 * (t - 1)) - floor) / (1 - floor);
}

// Each curve as it eases in, for t strictly inside (0, 1).
double ease_in(Trans trans, double t) {
    switch (trans) {
        case Trans::Linear:
            return t;
        case Trans::Sine:
            return 1 - std::cos(t * pi / 2);
        case Trans::Quad:
            return t * t;
        case Trans::Cubic:
            return t * t * t;
        case Trans::Quart:
            return t * t * t * t;
        case Trans::Quint:
            return t * t * t * t * t;
        case Trans::Expo:
            return grow(t);
        case Trans::Circ:
            return 1 - std::sqrt(1 - t * t);
        case Trans::Back: {
            constexpr double s = 1.70158;
            // Negative until t is about 0.63, which is the pull back before the move.
            return t * t * ((s + 1) * t - s);
        }
        case Trans::Elastic: {
            double u = t - 1;
            // 0.075 is a quarter of the 0.3 period, so at t = 1 the sine is -1 and the curve lands
            // on 1.
            return -(grow(t) * std::sin((u - 0.075) * 2 * pi / 0.3));
        }
        case Trans::Bounce:
            return 1 - bounce_out(1 - t);
        case Trans::Spring:
            return 1 - spring_out(1 - t);
    }
    return t;
}

// The halves of in-out and out-in meet at exactly 0.5, so the ends are pinned.
double in(Trans trans, double t) {
    return t <= 0 ? 0 : t >= 1 ? 1 : ease_in(trans, t);
}
double out(Trans trans, double t) {
    return t <= 0 ? 0 : t >= 1 ? 1 : 1 - ease_in(trans, 1 - t);
}

}  // namespace

double easing(Trans trans, Ease ease, double t) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::In:
            return in(trans, t);
        case Ease::Out:
            return out(trans, t);
        case Ease::InOut:
            // Quad at t = 0.75: out() of 0.5 is 0.75, so the answer is 0.5 + 0.375 = 0.875.
            return t < 0.5 ? in(trans, 2 * t) / 2 : 0.5 + out(trans, 2 * t - 1) / 2;
        case Ease::OutIn:
            return t < 0.5 ? out(trans, 2 * t) / 2 : 0.5 + in(trans, 2 * t - 1) / 2;
    }
    return t;
}

}  // namespace eng
