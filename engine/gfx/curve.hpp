#pragma once
#include <initializer_list>
#include <vector>

namespace eng {

// A number along 0..1 through points joined by straight lines, flat before
// the first point and after the last: a particle's size over its life.
// Immutable once shared (std::shared_ptr<const Curve>).
//
//   Curve tamanho{{0, 0.3f}, {0.2f, 1}, {1, 0}};
class Curve {
public:
    struct Point {
        float offset = 0;
        float value = 0;
    };

    Curve() = default;
    Curve(std::initializer_list<Point> points);

    void add_point(float offset, float value);  // kept in order; after equal offsets
    const std::vector<Point>& points() const { return points_; }
    bool empty() const { return points_.empty(); }

    // 1 without points, so an empty curve leaves what it scales unchanged.
    float sample(float t) const;

private:
    std::vector<Point> points_;
};

}  // namespace eng
