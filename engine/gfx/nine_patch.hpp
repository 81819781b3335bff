#pragma once
#include <array>
#include <vector>

#include "engine/gfx/geometry.hpp"

namespace eng {

// Borders of a picture, in picture pixels, that keep their size when the
// picture is stretched; the middle stretches.
struct NinePatch {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool draw_center = true;
    float scale = 1;  // interface units per picture pixel
    // The share of the picture's middle (0 to 1) kept on a rectangle too
    // small for it: the whole patch is drawn smaller, on both axes alike, so
    // corners stay round and a shaded middle does not vanish between borders
    // that meet. 0 lets the borders meet (and shrink on that axis alone).
    float keep_middle = 0;
};

struct NinePatchQuad {
    Rect rect;  // interface units
    Rect uv;    // 0..1 over the picture
};

// The quads that draw a picture of texture_w x texture_h into `dest`. Where
// dest is smaller than two opposite borders, both shrink in proportion.
// Quads without area are left out.
std::vector<NinePatchQuad> nine_patch_quads(const Rect& dest, int texture_w, int texture_h, const NinePatch& np);

}  // namespace eng
