#pragma once
#include "engine/gfx/color.hpp"
#include "engine/gfx/node_3d.hpp"

namespace eng {

// The look of the whole world. Colours are sRGB.
struct Environment {
    // The background: a sky fading from the horizon up to the top colour and
    // from the ground horizon down to the bottom; the curves say how fast.
    Color sky_top = Color::rgba8(98, 116, 140);
    Color sky_horizon = Color::rgba8(165, 167, 171);
    Color ground_horizon = Color::rgba8(165, 167, 171);
    Color ground_bottom = Color::rgba8(51, 43, 34);
    float sky_curve = 0.15f;
    float ground_curve = 0.02f;
    float sky_energy = 1;
    // Light from the sky on every surface, by the way it faces.
    float ambient_energy = 1;
    // Exponential distance fog; the sky is left clear.
    bool fog = false;
    Color fog_color = Color::rgba8(133, 153, 181);
    float fog_density = 0.01f;
    // Linear tone mapping, then brightness, contrast and saturation (1 is neutral).
    float exposure = 1;
    bool adjustments = false;
    float brightness = 1;
    float contrast = 1;
    float saturation = 1;
};

// The environment of the world it is part of: the renderer uses the first
// one it finds, else the defaults above. Tweens animate its fields:
//
//   t->to(env->environment, &Environment::brightness, 0.6f, 0.2);
class WorldEnvironment : public Node3D {
public:
    using Node3D::Node3D;
    Environment environment;

    void collect_render(RenderCollector& out) const override;
};

}  // namespace eng
