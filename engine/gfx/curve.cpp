/*
 * Keeps points sorted by offset as they are added, in whatever order they come, so that sampling
 * can find the segment around t by a linear search.
 */
#include "engine/gfx/curve.hpp"

#include <algorithm>

namespace eng {

Curve::Curve(std::initializer_list<Point> points) {
    for (const Point& p : points) add_point(p.offset, p.value);
}

void Curve::add_point(float offset, float value) {
    auto at =
        std::upper_bound(points_.begin(), points_.end(), offset, [](float o, const Point& p) { return o < p.offset; });
    points_.insert(at, {offset, value});
}

float Curve::sample(float t) const {
    if (points_.empty()) return 1;
    size_t k = 0;
    while (k < points_.size() && points_[k].offset < t) ++k;
    if (k == 0) return points_.front().value;
    if (k == points_.size()) return points_.back().value;
    // With points (0, 0.3) and (0.2, 1), t = 0.1 gives f = 0.5 and the value 0.65.
    const Point &a = points_[k - 1], &b = points_[k];
    const float span = b.offset - a.offset;
    const float f = span > 0 ? (t - a.offset) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

}  // namespace eng
