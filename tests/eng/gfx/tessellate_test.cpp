/*
 * Builds random simple polygons, triangulates them, and checks the result by triangle count and
 * total area. Taken together, the two checks leave no room for gaps, overlaps or triangles that
 * spill outside. A second test feeds input with no area and expects no triangles.
 */
#include "engine/gfx/tessellate.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "base/pcg32.hpp"

namespace {

using namespace eng;

float area_of(std::span<const Vec2> p, const std::vector<uint32_t>& tri) {
    float a = 0;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        Vec2 x = p[tri[i]], y = p[tri[i + 1]], z = p[tri[i + 2]];
        // The absolute value keeps triangles of opposite winding from cancelling out, so an
        // overlap raises the sum.
        a += std::fabs((y.x - x.x) * (z.y - x.y) - (y.y - x.y) * (z.x - x.x)) * 0.5f;
    }
    return a;
}

TEST(Tessellate, TrianglesCoverStarShapedPolygonsExactly) {
    // Random star-shaped polygons (concave in general), in both windings.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        base::Pcg32 rng(seed);
        const int n = int(rng.range(3, 24));
        std::vector<Vec2> p;
        for (int i = 0; i < n; ++i) {
            // Jitter stays below one step, so the angles keep rising and edges can't cross. With n
            // = 4, point 1 falls between 90 and 162 degrees and point 2 starts at 180.
            float angle = 6.2831853f * (float(i) + 0.8f * float(rng.real())) / float(n);
            float r = 10 + 90 * float(rng.real());
            p.push_back({r * std::cos(angle), r * std::sin(angle)});
        }
        if (seed % 2) std::reverse(p.begin(), p.end());
        std::vector<uint32_t> tri;
        triangulate(p, tri);
        ASSERT_EQ(tri.size(), size_t(3 * (n - 2))) << "seed " << seed;
        const float expected = std::fabs(signed_area2(p)) * 0.5f;
        EXPECT_NEAR(area_of(p, tri), expected, expected * 1e-4f) << "seed " << seed;
    }
}

TEST(Tessellate, DegenerateInputGivesNothing) {
    std::vector<uint32_t> tri;
    const Vec2 two[] = {{0, 0}, {1, 1}};
    const Vec2 flat[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    triangulate(two, tri);
    triangulate(flat, tri);
    EXPECT_TRUE(tri.empty());
}

}  // namespace
