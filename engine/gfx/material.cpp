/*
 * Gives every material, copies included, its own id, and resolves shader parameters from the
 * material's values first and the shader's defaults second.
 */
#include "engine/gfx/material.hpp"

#include "engine/gfx/mesh_3d.hpp"

namespace eng {

Material::Material() : id_(next_resource_id()) {}

Material::Material(const Material& other) : state(other.state), id_(next_resource_id()) {}

std::shared_ptr<StandardMaterial> StandardMaterial::duplicate() const { return std::make_shared<StandardMaterial>(*this); }

ShaderMaterial::ShaderMaterial(std::shared_ptr<const SurfaceShader> shader) : shader_(std::move(shader)) {
    // From here on shader_ is never null, which the next line and get rely on.
    if (!shader_) shader_ = SurfaceShader::missing("");
    state = shader_->render_state();
}

// Goes through the copy constructor, so a state edited since construction is kept, not reset to
// the shader's.
std::shared_ptr<ShaderMaterial> ShaderMaterial::duplicate() const { return std::make_shared<ShaderMaterial>(*this); }

const ParamValue* ShaderMaterial::get(std::string_view name) const {
    const ParamId id = param_id(name);
    if (const ParamValue* v = params_.get(id)) return v;
    const SurfaceShader::Uniform* u = shader_->uniform(id);
    return u ? &u->value : nullptr;
}

const std::shared_ptr<StandardMaterial>& default_material() {
    // One shared object: editing it changes every surface that falls back to it.
    static const std::shared_ptr<StandardMaterial> m = std::make_shared<StandardMaterial>();
    return m;
}

}  // namespace eng
