#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/gfx/render_state.hpp"
#include "engine/gfx/shader_params.hpp"
#include "engine/gfx/surface_shader.hpp"

namespace eng {

// How a surface is drawn: a CPU object shared by every mesh that uses it.
// The renderer compiles what a material needs when it is prepared
// (Renderer3D::prepare) or, at the latest, the first time it is drawn.
class Material {
public:
    enum class Kind : uint8_t { Standard, Shader };
    virtual ~Material() = default;
    Material& operator=(const Material&) = delete;

    virtual Kind kind() const = 0;
    uint64_t id() const { return id_; }

    RenderState state;

protected:
    Material();
    Material(const Material& other);  // a copy is a new material, with its own id

private:
    uint64_t id_;
};

// The built-in lit material. Colours are sRGB as designers pick them; the
// albedo is multiplied by the texture (sRGB) and, when asked, by the vertex
// colour.
class StandardMaterial final : public Material {
public:
    StandardMaterial() = default;
    Kind kind() const override { return Kind::Standard; }
    std::shared_ptr<StandardMaterial> duplicate() const;

    Color albedo = colors::white;
    TextureRef albedo_texture;
    bool vertex_color_as_albedo = false;
    bool vertex_color_is_srgb = false;  // decode the vertex colours before use
    float alpha_cut = 0;                // above 0: pixels under this alpha are dropped (cut-outs)
    float roughness = 1;
    float metallic = 0;
    float specular = 0.5f;
    Color emission = colors::black;
    float emission_energy = 1;
    float rim = 0;  // light around the silhouette, toward the light's colour
    float rim_tint = 0.5f;
};

// A material drawn by a surface shader, with values for its uniforms. A
// uniform without a value takes the shader's default; each mesh instance
// may override any of them (GeometryInstance3D::set_instance_param), so one
// material serves many pieces.
class ShaderMaterial final : public Material {
public:
    explicit ShaderMaterial(std::shared_ptr<const SurfaceShader> shader);
    Kind kind() const override { return Kind::Shader; }
    // A new material with the same shader, state and values (its own to animate).
    std::shared_ptr<ShaderMaterial> duplicate() const;

    const std::shared_ptr<const SurfaceShader>& shader() const { return shader_; }
    void set(std::string_view name, ParamValue value) { params_.set(name, std::move(value)); }
    // The value set, else the shader's default, else nullptr for a name it lacks.
    const ParamValue* get(std::string_view name) const;
    float get_float(std::string_view name, float fallback = 0) const { return param_float(get(name), fallback); }
    const ParamSet& params() const { return params_; }

private:
    std::shared_ptr<const SurfaceShader> shader_;
    ParamSet params_;
};

// The material of surfaces that have none: plain white, lit.
const std::shared_ptr<StandardMaterial>& default_material();

}  // namespace eng
