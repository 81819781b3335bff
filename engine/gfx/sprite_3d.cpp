/*
 * Adds the node's picture as one rectangle to the frame's billboard batch, unless it has no
 * texture, no area or no opacity.
 */
#include "engine/gfx/sprite_3d.hpp"

#include "engine/gfx/render_list.hpp"

namespace eng {

void Sprite3D::collect_render(RenderCollector& out) const {
    if (!texture_ || size_.x <= 0 || size_.y <= 0 || color_.a <= 0) return;
    BillboardBatch& batch = out.billboards();
    batch.begin({.transform = global_transform(),
                 .pixel_size = pixel_size_,
                 .billboard = billboard_,
                 .depth_test = depth_test_});
    // In pixels around the node: a 96 by 96 picture starts at -48, -48.
    batch.add({.rect = {-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y},
               .color = color_,
               .texture = texture_,
               .priority = priority_});
}

}  // namespace eng
