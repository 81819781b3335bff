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
