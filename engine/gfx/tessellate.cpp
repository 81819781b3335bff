/*
 * Cuts a polygon into triangles by taking one convex corner at a time off a working list of
 * indices. The sign of signed_area2 picks the order that list is filled in, so the corner tests
 * handle a single winding. Triangles are appended to the caller's vector, which is not cleared
 * first.
 */
#include "engine/gfx/tessellate.hpp"

#include <cmath>

namespace eng {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Points on an edge count as inside, so a corner touching the candidate triangle blocks it.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

float signed_area2(std::span<const Vec2> pts) {
    float area = 0;
    // With no points j wraps around, but the loop body never runs and the sum stays 0.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
    return area;
}

void triangulate(std::span<const Vec2> pts, std::vector<uint32_t>& out) {
    const size_t n = pts.size();
    if (n < 3) return;
    const float area = signed_area2(pts);
    // Written as a negated comparison so that a NaN area is refused along with zero.
    if (!(std::fabs(area) > 0)) return;
    // Work in clockwise order (y down), where ears have a positive cross.
    std::vector<uint32_t> v(n);
    // Four points with a negative area are listed as 3, 2, 1, 0.
    for (size_t i = 0; i < n; ++i) v[i] = uint32_t(area > 0 ? i : n - 1 - i);
    size_t guard = 2 * n * n;  // a self-crossing polygon must still end
    while (v.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < v.size(); ++i) {
            const size_t m = v.size();
            uint32_t ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (cross(a, b, c) <= 0) continue;  // reflex or flat
            bool ear = true;
            for (uint32_t k : v) {
                if (k == ia || k == ib || k == ic) continue;
                if (inside_triangle(pts[k], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            v.erase(v.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only flat or crossing corners left: drop one and go on.
            v.erase(v.begin());
        }
    }
    if (v.size() == 3 && cross(pts[v[0]], pts[v[1]], pts[v[2]]) > 0) out.insert(out.end(), {v[0], v[1], v[2]});
}

}  // namespace eng
