#pragma once
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/gfx/color.hpp"

namespace eng {

struct GradientStop {
    float offset = 0;  // 0..1 along the gradient
    Color color;
};

// The colour at t of stops sorted by offset: the end colours beyond the
// ends, else mixed between the two stops around t in premultiplied sRGB,
// so a stop toward transparent fades without darkening. Transparent for no
// stops.
Color sample_stops(std::span<const GradientStop> sorted, float t);

// Colours along 0..1, as a particle's colour over its life or the rim of a
// radial picture: two or three stops usually. Immutable once shared
// (std::shared_ptr<const ColorRamp>), so one ramp serves every emitter.
//
//   ColorRamp ramp{{0, claro}, {0.35f, cor}, {1, cor.with_alpha(0)}};
class ColorRamp {
public:
    ColorRamp() = default;
    ColorRamp(std::initializer_list<GradientStop> stops);
    explicit ColorRamp(std::vector<GradientStop> stops);

    void add_stop(float offset, Color color);  // kept in order; after equal offsets
    const std::vector<GradientStop>& stops() const { return stops_; }
    bool empty() const { return stops_.empty(); }

    // White without stops, so an empty ramp leaves what it tints unchanged.
    Color sample(float t) const { return stops_.empty() ? colors::white : sample_stops(stops_, t); }

private:
    std::vector<GradientStop> stops_;
};

}  // namespace eng
