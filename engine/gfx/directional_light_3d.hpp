#pragma once
#include "engine/gfx/color.hpp"
#include "engine/gfx/node_3d.hpp"

namespace eng {

// The sun: light from one direction, along the node's -z. With shadows on,
// one orthographic shadow map covers a fixed box of the world (by default
// the board and what stands around it), softened by `shadow_blur` texels.
// Hidden, it gives no light. The renderer uses the first one it finds.
class DirectionalLight3D : public Node3D {
public:
    using Node3D::Node3D;

    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    float energy() const { return energy_; }
    void set_energy(float e) { energy_ = e; }
    bool shadow() const { return shadow_; }
    void set_shadow(bool on) { shadow_ = on; }
    float shadow_blur() const { return shadow_blur_; }
    void set_shadow_blur(float texels) { shadow_blur_ = texels; }
    const Aabb& shadow_box() const { return shadow_box_; }
    void set_shadow_box(const Aabb& box) { shadow_box_ = box; }

    Vec3 direction() const { return normalized(-global_transform().basis.z); }  // where the light goes

    void collect_render(RenderCollector& out) const override;

private:
    Color color_ = colors::white;
    float energy_ = 1;
    bool shadow_ = false;
    float shadow_blur_ = 1;
    Aabb shadow_box_{{-7, -1, -9.5f}, {7, 5, 9}};
};

}  // namespace eng
