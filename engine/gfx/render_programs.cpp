/*
 * Turns a material and the way it is drawn into a linked GL program, and keeps the result for
 * later draws. variant_bits reduces the material to a set of flags, the source functions turn
 * those flags into #define lines ahead of the shared GLSL and the material's own code, and
 * ProgramCache links the two stages on first need. A key that failed is remembered too, so a
 * broken shader costs one attempt per variant. ProgramCache needs a current GL context, and build
 * leaves the new program in use.
 */
#include "engine/gfx/render_programs.hpp"

#include <epoxy/gl.h>

#include "base/log.hpp"
#include "engine/gfx/scene_shaders.hpp"

namespace eng::detail {

namespace {

std::string defines(uint32_t bits) {
    static const std::pair<uint32_t, const char*> kNames[] = {
        {kInstanced, "INSTANCED"},         {kShadowPass, "SHADOW"},        {kBillboardOn, "BILLBOARD_ON"},
        {kBillboardY, "BILLBOARD_Y"},      {kUnshaded, "UNSHADED"},        {kAdditive, "ADDITIVE"},
        {kAlbedoTexture, "ALBEDO_TEXTURE"}, {kVertexColor, "VERTEX_COLOR"}, {kVertexColorSrgb, "VERTEX_COLOR_SRGB"},
        {kAlphaCut, "ALPHA_CUT"},          {kPalette, "PALETTE"}};
    // GLSL wants #version ahead of everything else, so callers must put this string first.
    std::string out = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    for (const auto& [bit, name] : kNames)
        if (bits & bit) out += std::string("#define ") + name + "\n";
    return out;
}

const char* glsl_type(SurfaceShader::Type t) {
    switch (t) {
        case SurfaceShader::Type::Float: return "float";
        case SurfaceShader::Type::Int: return "int";
        case SurfaceShader::Type::Bool: return "bool";
        case SurfaceShader::Type::Vec2: return "vec2";
        case SurfaceShader::Type::Vec3: return "vec3";
        case SurfaceShader::Type::Vec4: return "vec4";
        case SurfaceShader::Type::Sampler2D: return "sampler2D";
    }
    return "float";
}

// The shader's declarations and shared code for one stage; #line keeps the
// compiler's messages on the file's own lines.
std::string user_code(const SurfaceShader& s, bool vertex_stage) {
    std::string out;
    for (const SurfaceShader::Uniform& u : s.uniforms())
        out += std::string("uniform ") + glsl_type(u.type) + " " + u.name + ";\n";
    // The same varying is an output of the vertex stage and an input of the fragment stage; type
    // and name must agree in both for the program to link.
    for (const SurfaceShader::Varying& v : s.varyings())
        out += std::string(v.flat ? "flat " : "") + (vertex_stage ? "out " : "in ") + v.type + " " + v.name + ";\n";
    for (const SurfaceShader::Code& c : s.shared_code()) out += "#line " + std::to_string(c.line) + "\n" + c.text + "\n";
    const SurfaceShader::Code& body = vertex_stage ? s.vertex_code() : s.fragment_code();
    // The body becomes a function of its own, defined even when the shader leaves it out, so code
    // that calls it still compiles.
    out += std::string("void ") + (vertex_stage ? "vertex" : "fragment") + "() {\n";
    if (!body.text.empty()) out += "#line " + std::to_string(body.line) + "\n" + body.text + "\n";
    out += "}\n";
    return out;
}

}  // namespace

std::string vertex_source(const SurfaceShader* shader, uint32_t bits) {
    std::string src = defines(bits) + shaders::kFrameBlock + shaders::kVertexHead;
    if (shader) {
        src += user_code(*shader, true);
    } else {
        src += "void vertex() {}\n";
    }
    // Line numbers from 10000 on mark compiler messages that come from the shared main code and
    // not from the material's own lines; the fragment stage uses 20000.
    src += "#line 10000\n";
    return src + shaders::kVertexMain;
}

std::string fragment_source(const SurfaceShader* shader, uint32_t bits) {
    if (bits & kShadowPass) {
        // A shadow map stores depth only, so without a discard the fragment stage has nothing to
        // compute.
        if (!shader || !shader->shadow_discard()) return "#version 300 es\nprecision highp float;\nvoid main() {}\n";
        std::string src = defines(bits) + shaders::kFrameBlock + shaders::kFragmentHead + user_code(*shader, false);
        return src + "#line 20000\n" + shaders::kShadowDiscardMain;
    }
    std::string src = defines(bits) + shaders::kFrameBlock + shaders::kFragmentHead;
    src += shader ? user_code(*shader, false) : std::string(shaders::kStandardSurface);
    src += "#line 20000\n";
    return src + shaders::kFragmentMain;
}


uint32_t variant_bits(const Material& m, bool instanced, bool shadow, bool palette) {
    // An instanced standard material with an albedo texture gives 1 | 64 = 65 in the main pass but
    // 1 | 2 = 3 in the shadow pass, so materials that differ only in colour share a shadow
    // program.
    uint32_t bits = (instanced ? kInstanced : 0u) | (shadow ? kShadowPass : 0u) | (palette ? kPalette : 0u);
    const RenderState& st = m.state;
    if (st.billboard == BillboardMode::On) bits |= kBillboardOn;
    if (st.billboard == BillboardMode::FixedY) bits |= kBillboardY;
    if (shadow) return bits;  // the shadow pass only places vertices
    if (st.unshaded) bits |= kUnshaded;
    if (st.blend == BlendMode::Additive) bits |= kAdditive;
    if (m.kind() == Material::Kind::Standard) {
        const auto& s = static_cast<const StandardMaterial&>(m);
        if (s.albedo_texture) bits |= kAlbedoTexture;
        if (s.vertex_color_as_albedo) bits |= kVertexColor | (s.vertex_color_is_srgb ? kVertexColorSrgb : 0u);
        if (s.alpha_cut > 0) bits |= kAlphaCut;
    }
    return bits;
}

ProgramCache::~ProgramCache() {
    for (auto& [key, p] : programs_) glDeleteProgram(p.name);
}

Program* ProgramCache::get(const Material& m, bool instanced, bool shadow, bool palette) {
    const SurfaceShader* shader = nullptr;
    if (m.kind() == Material::Kind::Shader) {
        shader = static_cast<const ShaderMaterial&>(m).shader().get();
        if (!shader || !shader->ok()) return nullptr;
    }
    // The standard material's shadow pass is shared by every shader
    // without vertex code: only their vertices' places matter there.
    // Those that discard in the shadow pass too need their own.
    uint64_t id = shader && (!shadow || shader->has_vertex() || shader->shadow_discard()) ? shader->id() : 0;
    const Key key{id, variant_bits(m, instanced, shadow, palette)};
    auto it = programs_.find(key);
    // The pointer stays valid while the map grows, since unordered_map does not move its elements
    // and nothing here erases them.
    if (it != programs_.end()) return &it->second;
    if (broken_.count(key)) return nullptr;
    return build(key, id ? shader : nullptr);
}

Program* ProgramCache::standard(uint32_t bits) {
    const Key key{0, bits};
    auto it = programs_.find(key);
    if (it != programs_.end()) return &it->second;
    if (broken_.count(key)) return nullptr;
    return build(key, nullptr);
}

Program* ProgramCache::build(const Key& key, const SurfaceShader* shader) {
    std::string log;
    const GLuint name = link_program(vertex_source(shader, key.bits), fragment_source(shader, key.bits), log);
    if (!name) {
        // Remembered so that later draws return at once instead of compiling again. The warning
        // goes by shader, so several broken variants of one shader log once.
        broken_.insert(key);
        ++failed_;
        if (warned_.insert(key.shader).second)
            base::aviso("gfx", "shader " + (shader ? shader->name() : std::string("standard")) +
                                   " does not compile, drawn in magenta: " + log);
        return nullptr;
    }
    ++compiled_;
    Program p;
    p.name = name;
    // glUniform calls write to the program in use, so it must be current before the sampler units
    // and u_gi are set.
    glUseProgram(name);
    const GLuint block = glGetUniformBlockIndex(name, "Frame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(name, block, 0);
    auto unit = [&](const char* sampler, int u) {
        const GLint at = glGetUniformLocation(name, sampler);
        if (at >= 0) glUniform1i(at, u);
    };
    unit("u_shadow_map", kShadowUnit);
    unit("u_instances", kInstanceUnit);
    p.model = glGetUniformLocation(name, "u_model");
    p.normal_matrix = glGetUniformLocation(name, "u_normal_matrix");
    p.gi = glGetUniformLocation(name, "u_gi");
    // Matches Program::gi_on, which starts true; draws then send the value only when it changes.
    if (p.gi >= 0) glUniform1f(p.gi, 1.0f);
    if (!shader) {
        p.albedo = glGetUniformLocation(name, "u_albedo");
        p.surface = glGetUniformLocation(name, "u_surface");
        p.emission = glGetUniformLocation(name, "u_emission");
        p.rim = glGetUniformLocation(name, "u_rim");
        unit("u_albedo_texture", kFirstMaterialUnit);
    } else {
        // Units are handed out in declaration order from 2, so up to 12 samplers take units 2 to
        // 13; one beyond that gets no entry in params.
        int next_unit = kFirstMaterialUnit;
        for (const SurfaceShader::Uniform& u : shader->uniforms()) {
            // Uniforms the compiler dropped as unused have no location.
            const GLint at = glGetUniformLocation(name, u.name.c_str());
            if (at < 0) continue;
            ProgramParam pp{u.id, at, u.type, u.color, -1, u.value};
            if (u.type == SurfaceShader::Type::Sampler2D) {
                if (next_unit >= kFirstMaterialUnit + kMaxMaterialTextures) continue;
                pp.unit = next_unit++;
                glUniform1i(at, pp.unit);
            }
            p.params.push_back(std::move(pp));
        }
    }
    return &programs_.emplace(key, std::move(p)).first->second;
}

}  // namespace eng::detail
