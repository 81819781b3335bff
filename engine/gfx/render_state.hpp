#pragma once
#include <cstdint>

namespace eng {

enum class BlendMode : uint8_t {
    Opaque,
    Alpha,     // mixed over what is behind by its alpha, drawn after the opaque world
    Additive,  // added to what is behind (glows, sparks)
};

enum class CullMode : uint8_t { Back, Front, None };

enum class BillboardMode : uint8_t {
    Off,
    On,      // turned to face the camera, keeping its scale
    FixedY,  // turned about its vertical only (a standing sprite)
};

// How a material's surfaces are drawn. Alpha and additive materials, and any
// drawn without the depth test, go in the see-through pass: sorted by
// render priority (higher on top), then back to front.
struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    BillboardMode billboard = BillboardMode::Off;
    bool depth_test = true;
    bool depth_write = true;
    bool unshaded = false;  // no lighting, shadows or ambient: the colour as given, plus emission
    int render_priority = 0;

    bool see_through() const { return blend != BlendMode::Opaque || !depth_test; }
};

}  // namespace eng
