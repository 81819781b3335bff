#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/geometry.hpp"

namespace eng {

// Triangles covering a simple polygon (convex or concave, either winding),
// as indices into `points`, by ear clipping. Fewer than three points, or a
// polygon with no area, give no triangles.
void triangulate(std::span<const Vec2> points, std::vector<uint32_t>& out);

// Twice the signed area: positive when the points turn clockwise on screen
// (y down).
float signed_area2(std::span<const Vec2> points);

}  // namespace eng
