#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/material.hpp"
#include "engine/gfx/node_3d.hpp"
#include "engine/gfx/shader_params.hpp"

namespace eng {

// What every drawn node has: whether it casts a shadow (switchable at any
// time), a render priority added to its materials', a material that
// replaces all of its own, and per-instance shader parameters, which
// override the material's values for this node only. Tweens animate them:
//
//   t->method<float>([p](float v) { p->set_instance_param("flash", v); }, 1.0f, 0.0f, 0.3);
class GeometryInstance3D : public Node3D {
public:
    using Node3D::Node3D;

    bool cast_shadow() const { return cast_shadow_; }
    void set_cast_shadow(bool on) { cast_shadow_ = on; }
    // Whether the sky's light (ambient light and the sky seen in the surface) reaches it.
    bool global_illumination() const { return global_illumination_; }
    void set_global_illumination(bool on) { global_illumination_ = on; }
    int render_priority() const { return priority_; }
    void set_render_priority(int p) { priority_ = p; }

    const std::shared_ptr<Material>& material_override() const { return override_; }
    void set_material_override(std::shared_ptr<Material> m) { override_ = std::move(m); }

    void set_instance_param(std::string_view name, ParamValue value) { params_.set(name, std::move(value)); }
    const ParamValue* instance_param(std::string_view name) const { return params_.get(name); }
    void clear_instance_param(std::string_view name) { params_.erase(name); }
    const ParamSet& instance_params() const { return params_; }

protected:
    const ParamSet* params_or_null() const { return params_.empty() ? nullptr : &params_; }

private:
    std::shared_ptr<Material> override_;
    ParamSet params_;
    int priority_ = 0;
    bool cast_shadow_ = true;
    bool global_illumination_ = true;
};

}  // namespace eng
