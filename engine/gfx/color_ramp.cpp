/*
 * Samples gradients and keeps the stops of a ramp ordered by offset, the order that the linear
 * search in sample_stops depends on.
 */
#include "engine/gfx/color_ramp.hpp"

#include <algorithm>

namespace eng {

Color sample_stops(std::span<const GradientStop> sorted, float t) {
    if (sorted.empty()) return colors::transparent;
    size_t k = 0;
    while (k < sorted.size() && sorted[k].offset < t) ++k;
    if (k == 0) return sorted.front().color;
    if (k == sorted.size()) return sorted.back().color;
    const GradientStop &a = sorted[k - 1], &b = sorted[k];
    const float span = b.offset - a.offset;
    const float f = span > 0 ? (t - a.offset) / span : 1.0f;
    const float alpha = a.color.a + (b.color.a - a.color.a) * f;
    auto ch = [&](float ca, float cb) {
        // Mixing premultiplied keeps the hue: halfway from opaque red to transparent black, p is
        // 0.5 and alpha 0.5, so red stays 1.
        float p = ca * a.color.a + (cb * b.color.a - ca * a.color.a) * f;
        return alpha > 0 ? p / alpha : ca + (cb - ca) * f;  // where it vanishes, the colour is still kept
    };
    return {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b), alpha};
}

ColorRamp::ColorRamp(std::initializer_list<GradientStop> stops) : ColorRamp(std::vector<GradientStop>(stops)) {}

ColorRamp::ColorRamp(std::vector<GradientStop> stops) : stops_(std::move(stops)) {
    // A stable sort keeps stops of equal offset in the order given, so two at one offset make a
    // hard step from the first colour to the second.
    std::stable_sort(stops_.begin(), stops_.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
}

void ColorRamp::add_stop(float offset, Color color) {
    auto at = std::upper_bound(stops_.begin(), stops_.end(), offset,
                               [](float o, const GradientStop& s) { return o < s.offset; });
    stops_.insert(at, {offset, color});
}

}  // namespace eng
