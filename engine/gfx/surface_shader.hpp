#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/render_state.hpp"
#include "engine/gfx/shader_params.hpp"

namespace base {
class Fonte;
}

namespace eng {

// A material's own GLSL ES 3.00 code. The engine wraps it with lighting,
// shadows, fog, instancing and billboards; the code only says what the
// surface looks like:
//
//   render_mode blend_add, unshaded;                 // optional
//   uniform vec4 cor : color = vec4(1.0, 0.5, 0.2, 1.0);
//   uniform float flash = 0.0;
//   uniform sampler2D estado;
//   varying float altura;
//   void vertex() { VERTEX.y += sin(TIME) * 0.1; altura = VERTEX.y; }   // optional
//   void fragment() { ALBEDO = cor.rgb; EMISSION = vec3(flash); ALPHA = cor.a; }
//
// vertex() may read and change VERTEX, NORMAL (model space), COLOR, UV, UV2
// and read INSTANCE_CUSTOM, INSTANCE_ID, MODEL_MATRIX, VIEW_MATRIX,
// CAMERA_POSITION and TIME. fragment() sets ALBEDO (linear), ALPHA,
// EMISSION, and may set ROUGHNESS, METALLIC, SPECULAR, RIM, RIM_TINT and
// NORMAL (world space); it reads UV, UV2, COLOR (vertex colour times the
// instance colour), INSTANCE_CUSTOM, WORLD_POSITION, MODEL_ORIGIN, VIEW
// (toward the camera), CAMERA_POSITION, TIME, FRAGCOORD and FRONT_FACING.
// Code outside the two functions (constants, helpers, #define lines) goes
// into both stages. Uniforms are single values (no arrays).
//
// A uniform marked `: color` takes colours as sRGB. Defaults are plain
// literals; without one a value is zero. Render modes: unshaded, blend_mix,
// blend_add, cull_back, cull_front, cull_disabled, depth_draw_never,
// depth_test_disabled, billboard, billboard_y, and shadow_discard (the
// shadow pass runs fragment() too, so what it discards casts no shadow).
// Code that writes ALPHA and names no blend mode is mixed by its alpha.
class SurfaceShader {
public:
    enum class Type : uint8_t { Float, Int, Bool, Vec2, Vec3, Vec4, Sampler2D };
    struct Uniform {
        std::string name;
        ParamId id = 0;
        Type type = Type::Float;
        bool color = false;  // values are sRGB
        ParamValue value;    // the default
    };
    struct Varying {
        std::string type, name;
        bool flat = false;
    };
    struct Code {
        int line = 1;  // where it starts in the file, for the compiler's messages
        std::string text;
    };

    // Parses the code; on failure ok() is false and error() says why.
    static std::shared_ptr<SurfaceShader> parse(std::string_view source, std::string name = {});
    // A stand-in for a file that is missing: materials with it draw magenta.
    static std::shared_ptr<SurfaceShader> missing(std::string name);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }

    const std::vector<Uniform>& uniforms() const { return uniforms_; }
    const Uniform* uniform(ParamId id) const;
    const Uniform* uniform(std::string_view name) const { return uniform(param_id(name)); }
    const std::vector<Varying>& varyings() const { return varyings_; }
    const RenderState& render_state() const { return state_; }
    const std::vector<Code>& shared_code() const { return shared_; }
    const Code& vertex_code() const { return vertex_; }  // the body of vertex(), empty without one
    const Code& fragment_code() const { return fragment_; }
    bool has_vertex() const { return has_vertex_; }
    bool shadow_discard() const { return shadow_discard_; }

private:
    SurfaceShader();
    bool parse_uniform(std::string_view decl);
    bool fail(int line, std::string message);

    std::string name_;
    std::string error_;
    uint64_t id_;
    std::vector<Uniform> uniforms_;
    std::vector<Varying> varyings_;
    std::vector<Code> shared_;
    Code vertex_, fragment_;
    bool has_vertex_ = false;
    bool shadow_discard_ = false;
    RenderState state_;
};

// Surface shaders read from the packaged files, cached by path for the run.
// A missing file or code that does not parse gives a stand-in (materials
// with it draw in magenta) and one warning per path.
class SurfaceShaders {
public:
    explicit SurfaceShaders(const base::Fonte& files) : files_(files) {}
    std::shared_ptr<const SurfaceShader> get(std::string_view path);
    size_t cached() const { return cache_.size(); }

private:
    const base::Fonte& files_;
    std::unordered_map<std::string, std::shared_ptr<const SurfaceShader>> cache_;
};

}  // namespace eng
