// Surface shaders read without a GPU: uniforms, defaults, render modes; and
// the materials and instances that carry their values.
#include "engine/gfx/surface_shader.hpp"

#include <gtest/gtest.h>

#include "base/arquivos.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "log_capture.hpp"

namespace {

using namespace eng;

// Source for several tests, which rely on its layout: lines count from 1 at the opening comment,
// putting luma on 15 and fragment() on 23. Adding a line or a uniform moves the numbers checked
// below.
const char* kPeca = R"(// the shared piece look
#define ESCURO 0.3
uniform vec4 time_cor : color = vec4(0.2, 0.4, 1.0, 1.0);
uniform vec3 brilho_cor : color;
uniform float flash = 0.0;
uniform float cinza = 0.0; /* grey-out */
uniform int modo = 2;
uniform bool ligado = true;
uniform vec2 escala = vec2(1.5);
uniform sampler2D ruido;
varying float altura;
flat varying int lado;

const float K = 0.5;
float luma(vec3 c) { return dot(c, vec3(0.3, 0.6, 0.1)); }
struct Par { float a; float b; };

void vertex() {
    altura = VERTEX.y;
    lado = 1;
}

void fragment() {
    vec3 c = mix(COLOR.rgb, time_cor.rgb, COLOR.a);
    ALBEDO = mix(c, vec3(luma(c)), cinza) + vec3(flash);
    EMISSION = brilho_cor * K * ESCURO;
}
)";

TEST(SurfaceShader, ReadsUniformsWithDefaultsAndHints) {
    auto s = SurfaceShader::parse(kPeca, "peca");
    // Stops with the parser's message, because the checks below look into the results.
    ASSERT_TRUE(s->ok()) << s->error();
    ASSERT_EQ(s->uniforms().size(), 8u);
    const auto* cor = s->uniform("time_cor");
    ASSERT_TRUE(cor);
    EXPECT_TRUE(cor->color);
    // std::get throws when the value holds another type, so this checks the type of the default as
    // well as its numbers.
    EXPECT_EQ(std::get<Vec4>(cor->value), (Vec4{0.2f, 0.4f, 1.0f, 1.0f}));
    EXPECT_TRUE(s->uniform("brilho_cor")->color);
    // Declared without a default, so it reads as a zero vector.
    EXPECT_EQ(std::get<Vec3>(s->uniform("brilho_cor")->value), (Vec3{}));
    EXPECT_FALSE(s->uniform("flash")->color);
    EXPECT_EQ(std::get<int>(s->uniform("modo")->value), 2);
    EXPECT_EQ(std::get<bool>(s->uniform("ligado")->value), true);
    // One number in the constructor fills both components.
    EXPECT_EQ(std::get<Vec2>(s->uniform("escala")->value), (Vec2{1.5f, 1.5f}));
    EXPECT_EQ(s->uniform("ruido")->type, SurfaceShader::Type::Sampler2D);
    EXPECT_EQ(s->uniform("nada"), nullptr);

    ASSERT_EQ(s->varyings().size(), 2u);
    // Varyings keep the order of their declarations; the second is lado.
    EXPECT_TRUE(s->varyings()[1].flat);
    EXPECT_TRUE(s->has_vertex());
    EXPECT_NE(s->vertex_code().text.find("altura = VERTEX.y"), std::string::npos);
    EXPECT_EQ(s->fragment_code().line, 23);  // the body starts on the line of its brace
    ASSERT_EQ(s->shared_code().size(), 4u);  // the define, the constant, the helper, the struct
    // Pieces come in source order, and a define's text ends without its line break.
    EXPECT_EQ(s->shared_code()[0].text, "#define ESCURO 0.3");
    EXPECT_EQ(s->shared_code()[2].line, 15);
    // No ALPHA and no blend mode: opaque.
    EXPECT_EQ(s->render_state().blend, BlendMode::Opaque);
}

TEST(SurfaceShader, RenderModesAndAlphaSetTheState) {
    // ALPHA is written here too, but the blend mode that was asked for wins over the plain alpha
    // blending it would bring.
    auto add = SurfaceShader::parse("render_mode blend_add, unshaded, cull_disabled, depth_draw_never;\n"
                                    "void fragment() { ALBEDO = vec3(1.0); ALPHA = 0.5; }");
    ASSERT_TRUE(add->ok()) << add->error();
    const RenderState& st = add->render_state();
    EXPECT_EQ(st.blend, BlendMode::Additive);
    EXPECT_TRUE(st.unshaded);
    EXPECT_EQ(st.cull, CullMode::None);
    EXPECT_FALSE(st.depth_write);
    EXPECT_TRUE(st.see_through());

    // With no render mode at all, writing ALPHA is enough to turn blending on.
    auto mix = SurfaceShader::parse("void fragment() { ALPHA = 0.5; }");
    EXPECT_EQ(mix->render_state().blend, BlendMode::Alpha);
    auto labels = SurfaceShader::parse("render_mode depth_test_disabled, billboard;\nvoid fragment() {}");
    EXPECT_FALSE(labels->render_state().depth_test);
    EXPECT_EQ(labels->render_state().billboard, BillboardMode::On);
    EXPECT_FALSE(labels->has_vertex());
}

TEST(SurfaceShader, RefusesWhatItCannotRead) {
    // One mistake per entry: an unknown mode, an unsupported type, a misspelt hint, a default of
    // the wrong size, a repeated name, a colour hint on a float, a default on a sampler, an
    // unclosed body and a varying without a type.
    const char* bad[] = {
        "render_mode sparkly;\nvoid fragment() {}",
        "uniform mat4 m;\nvoid fragment() {}",
        "uniform vec4 c : colour;\nvoid fragment() {}",
        "uniform float f = vec2(1.0, 2.0);\nvoid fragment() {}",
        "uniform float f;\nuniform float f;\nvoid fragment() {}",
        "uniform float f : color;\nvoid fragment() {}",
        "uniform sampler2D t = 1.0;\nvoid fragment() {}",
        "void fragment() { ALBEDO = vec3(1.0);",
        "varying v;\nvoid fragment() {}",
    };
    for (const char* code : bad) {
        // A refused shader is still an object, with ok() false and a message, so callers test ok()
        // and not the pointer.
        auto s = SurfaceShader::parse(code);
        EXPECT_FALSE(s->ok()) << code;
        EXPECT_FALSE(s->error().empty());
    }
    EXPECT_FALSE(SurfaceShader::missing("x")->ok());
}

TEST(SurfaceShaders, AMissingFileGivesAStandInAndOneWarning) {
    PastaTemporaria dir;
    base::PastaArmazem(dir.caminho()).gravar("assets/shaders/peca.glsl", kPeca);
    base::PastaFonte files(dir.caminho());
    SurfaceShaders shaders(files);
    // Has to exist before the first get() that fails, or the warning would not be counted.
    LogCapture log;
    auto peca = shaders.get("assets/shaders/peca.glsl");
    EXPECT_TRUE(peca->ok());
    // The same path gives the same shader object, so it is shared between those who ask for it.
    EXPECT_EQ(shaders.get("assets/shaders/peca.glsl"), peca);
    auto none = shaders.get("assets/shaders/nada.glsl");
    auto again = shaders.get("assets/shaders/nada.glsl");
    EXPECT_FALSE(none->ok());
    // Failures are remembered as well, which is why the second request adds no warning.
    EXPECT_EQ(none, again);
    // A path that climbs out of the folder is answered with a failed shader and a warning of its
    // own.
    EXPECT_FALSE(shaders.get("../fora.glsl")->ok());
    EXPECT_EQ(log.count("nada.glsl"), 1);
    EXPECT_EQ(log.count("fora.glsl"), 1);
}

TEST(ShaderMaterial, ValuesFallBackToTheShaderAndInstancesOverrideThem) {
    auto shader = SurfaceShader::parse(kPeca, "peca");
    auto mat = std::make_shared<ShaderMaterial>(shader);
    // Nothing has been set on the material yet, so this is the default written in the shader.
    EXPECT_EQ(mat->get_float("flash"), 0);
    mat->set("flash", 0.7f);
    EXPECT_EQ(mat->get_float("flash"), 0.7f);
    EXPECT_EQ(std::get<Vec4>(*mat->get("time_cor")), (Vec4{0.2f, 0.4f, 1.0f, 1.0f}));
    // get() returns a pointer, null for a name the shader does not declare; test it before reading
    // through it.
    EXPECT_EQ(mat->get("nada"), nullptr);

    // A copy is a material of its own to animate.
    auto copy = mat->duplicate();
    // Changing the copy leaves the original at 0.7. The two have different ids but share one
    // shader object.
    copy->set("flash", 0.1f);
    EXPECT_EQ(mat->get_float("flash"), 0.7f);
    EXPECT_NE(copy->id(), mat->id());
    EXPECT_EQ(copy->shader(), mat->shader());

    MeshInstance3D piece("Peca12");
    piece.set_material_override(mat);
    piece.set_instance_param("time_cor", Color::hex("#3a8dff"));
    piece.set_instance_param("cinza", 0.65f);
    // Setting a name again replaces its value, so two parameters remain and not three.
    piece.set_instance_param("cinza", 0.55f);
    EXPECT_EQ(piece.instance_params().size(), 2u);
    EXPECT_EQ(param_float(piece.instance_param("cinza")), 0.55f);
    piece.clear_instance_param("cinza");
    // Null once cleared: the lookup covers the instance's own values and does not go on to the
    // material's.
    EXPECT_EQ(piece.instance_param("cinza"), nullptr);
    // The override answers for surface 0 although this instance was given no mesh.
    EXPECT_EQ(piece.active_material(0), mat.get());

    auto standard = std::make_shared<StandardMaterial>();
    standard->roughness = 0.42f;
    // Fields assigned directly on a standard material are carried over to the copy, which again
    // gets an id of its own.
    auto twin = standard->duplicate();
    EXPECT_EQ(twin->roughness, 0.42f);
    EXPECT_NE(twin->id(), standard->id());
}

}  // namespace
