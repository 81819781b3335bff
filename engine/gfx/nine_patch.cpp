/*
 * Cuts a rectangle into a 3x3 grid of quads with matching texture coordinates. Each axis is split
 * on its own into four edges, after an optional common scale has been worked out, and the grid
 * pairs the edges up.
 */
#include "engine/gfx/nine_patch.hpp"

#include <algorithm>

namespace eng {

namespace {

// Edges along one axis: positions in units and in texture coordinates.
void split(float pos, float len, float tex, float a, float b, float scale, float out[4], float uv[4]) {
    // The first border has precedence, so the two never cross: on a 10 pixel texture, 8 and 5
    // become 8 and 2.
    a = std::clamp(a, 0.0f, tex);
    b = std::clamp(b, 0.0f, tex - a);
    float da = a * scale, db = b * scale;
    // With borders of 16 and 16 at scale 1 and a length of 24, k is 0.75 and both become 12. The
    // middle has no width left, while the texture coordinates still span the full borders.
    if (da + db > len && da + db > 0) {
        float k = len / (da + db);
        da *= k;
        db *= k;
    }
    out[0] = pos;
    out[1] = pos + da;
    out[2] = pos + len - db;
    out[3] = pos + len;
    uv[0] = 0;
    uv[1] = a / tex;
    uv[2] = (tex - b) / tex;
    uv[3] = 1;
}

}  // namespace

std::vector<NinePatchQuad> nine_patch_quads(const Rect& dest, int texture_w, int texture_h, const NinePatch& np) {
    std::vector<NinePatchQuad> quads;
    if (texture_w <= 0 || texture_h <= 0 || dest.empty()) return quads;
    float scale = np.scale > 0 ? np.scale : 1.0f;
    if (np.keep_middle > 0) {
        // The size each axis needs at full scale: its borders and the kept middle.
        const float f = std::min(np.keep_middle, 1.0f);
        const float need_w = (np.left + np.right + f * std::max(0.0f, float(texture_w) - np.left - np.right)) * scale;
        const float need_h = (np.top + np.bottom + f * std::max(0.0f, float(texture_h) - np.top - np.bottom)) * scale;
        // Starting at 1 means this only ever shrinks. A 64 pixel texture with borders of 16 and
        // half its middle kept needs 48; at a width of 24, k is 0.5, leaving borders of 8 and a
        // middle of 8.
        float k = 1;
        if (need_w > 0) k = std::min(k, dest.w / need_w);
        if (need_h > 0) k = std::min(k, dest.h / need_h);
        scale *= k;
    }
    float xs[4], us[4], ys[4], vs[4];
    split(dest.x, dest.w, float(texture_w), np.left, np.right, scale, xs, us);
    split(dest.y, dest.h, float(texture_h), np.top, np.bottom, scale, ys, vs);
    quads.reserve(9);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !np.draw_center) continue;
            Rect r{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (r.empty()) continue;
            quads.push_back({r, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}});
        }
    }
    return quads;
}

}  // namespace eng
