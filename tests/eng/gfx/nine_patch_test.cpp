/*
 * Checks how nine_patch_quads cuts a picture into at most nine quads: where they land in the
 * destination and which part of the picture they show. The first test runs a table of sizes and
 * borders over one picture and compares the edges of the quads with the expected grid lines. The
 * second follows the texture coordinates of one uneven cut, then covers input with no width.
 */
#include "engine/gfx/nine_patch.hpp"

#include <gtest/gtest.h>

namespace {

using namespace eng;

struct Case {
    const char* name;
    Rect dest;
    NinePatch np;
    // Positions include the offset of dest. A repeated line marks a column or row with no extent,
    // whose quads are left out: 12 wide with two borders of 10 gives 6 + 0 + 6, so 2 columns by 3
    // rows make 6 quads.
    std::vector<float> xs, ys;  // the grid lines expected, in units
    size_t quads;
};

TEST(NinePatch, BordersKeepTheirSizeAndTheMiddleStretches) {
    // A 30 x 30 picture.
    const Case cases[] = {
        {"plain", {10, 20, 100, 60}, {10, 10, 10, 10}, {10, 20, 100, 110}, {20, 30, 70, 80}, 9},
        {"uneven", {0, 0, 100, 60}, {5, 10, 15, 20}, {0, 5, 85, 100}, {0, 10, 40, 60}, 9},
        {"scaled", {0, 0, 100, 60}, {.left = 10, .top = 10, .right = 10, .bottom = 10, .scale = 2},
         {0, 20, 80, 100}, {0, 20, 40, 60}, 9},
        {"narrower than the borders", {0, 0, 12, 60}, {10, 10, 10, 10}, {0, 6, 6, 12}, {0, 10, 50, 60}, 6},
        {"no centre", {0, 0, 100, 60}, {.left = 10, .top = 10, .right = 10, .bottom = 10, .draw_center = false},
         {0, 10, 90, 100}, {0, 10, 50, 60}, 8},
        {"borders larger than the picture", {0, 0, 100, 60}, {25, 0, 25, 0}, {0, 25, 95, 100}, {0, 0, 60, 60}, 3},
        // Room for the borders and half the middle needs 25: at 20 high the
        // whole patch is drawn at 0.8, on both axes.
        {"drawn smaller to keep half the middle", {0, 0, 100, 20},
         {.left = 10, .top = 10, .right = 10, .bottom = 10, .keep_middle = 0.5f}, {0, 8, 92, 100}, {0, 8, 12, 20}, 9},
        {"room enough to keep it", {0, 0, 100, 60},
         {.left = 10, .top = 10, .right = 10, .bottom = 10, .keep_middle = 0.5f}, {0, 10, 90, 100}, {0, 10, 50, 60}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto quads = nine_patch_quads(c.dest, 30, 30, c.np);
        // A wrong count ends the test here, because front() and back() below need at least one
        // quad.
        ASSERT_EQ(quads.size(), c.quads);
        for (const NinePatchQuad& q : quads) {
            // std::find compares floats exactly, so the table must hold the very values the
            // function computes.
            EXPECT_NE(std::find(c.xs.begin(), c.xs.end(), q.rect.x), c.xs.end()) << q.rect.x;
            EXPECT_NE(std::find(c.xs.begin(), c.xs.end(), q.rect.right()), c.xs.end()) << q.rect.right();
            EXPECT_NE(std::find(c.ys.begin(), c.ys.end(), q.rect.y), c.ys.end()) << q.rect.y;
            EXPECT_NE(std::find(c.ys.begin(), c.ys.end(), q.rect.bottom()), c.ys.end()) << q.rect.bottom();
        }
        // Quads run from the top left to the bottom right, also when the centre is left out.
        EXPECT_EQ(quads.front().rect.position(), c.dest.position());
        EXPECT_EQ(quads.back().rect.right(), c.dest.right());
        EXPECT_EQ(quads.back().rect.bottom(), c.dest.bottom());
    }
}

TEST(NinePatch, TextureCoordinatesCutThePictureAtItsMargins) {
    auto quads = nine_patch_quads({0, 0, 300, 90}, 30, 60, {6, 12, 9, 15});
    ASSERT_EQ(quads.size(), 9u);
    const NinePatchQuad& corner = quads[0];
    EXPECT_EQ(corner.rect, (Rect{0, 0, 6, 12}));
    EXPECT_FLOAT_EQ(corner.uv.w, 6.0f / 30);
    EXPECT_FLOAT_EQ(corner.uv.h, 12.0f / 60);
    // With nine quads, index 4 is the centre. Its cuts are 30 - 9 = 21 across and 60 - 15 = 45
    // down, and its size is 300 - 6 - 9 = 285 by 90 - 12 - 15 = 63.
    const NinePatchQuad& middle = quads[4];
    EXPECT_FLOAT_EQ(middle.uv.x, 6.0f / 30);
    EXPECT_FLOAT_EQ(middle.uv.right(), 21.0f / 30);
    EXPECT_FLOAT_EQ(middle.uv.bottom(), 45.0f / 60);
    EXPECT_EQ(middle.rect, (Rect{6, 12, 285, 63}));
    EXPECT_FLOAT_EQ(quads[8].uv.right(), 1);
    EXPECT_FLOAT_EQ(quads[8].uv.bottom(), 1);
    EXPECT_TRUE(nine_patch_quads({0, 0, 0, 10}, 30, 30, {}).empty());
    EXPECT_TRUE(nine_patch_quads({0, 0, 10, 10}, 0, 30, {}).empty());
}

}  // namespace
