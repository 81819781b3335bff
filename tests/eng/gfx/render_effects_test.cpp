// The effects on the real renderer (Mesa's software GL with SDL's offscreen
// driver in CI): labels and an icon over a lit box, a burst of glowing
// sparks, tumbling debris and a lightning ribbon, checked by their pixels and
// saved for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/arquivos.hpp"
#include "comum/janela_gl.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/label_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/particles_3d.hpp"
#include "engine/gfx/primitives.hpp"
#include "engine/gfx/procedural_textures.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/ribbon_3d.hpp"
#include "engine/gfx/sprite_3d.hpp"
#include "engine/gfx/window.hpp"
#include "engine/gfx/world_environment.hpp"

namespace {

using namespace eng;

// Places labels, an icon, particles and a ribbon around a lit box, steps the particles by hand,
// draws one frame and checks small squares of its pixels. The squares are centred where the camera
// projects world points, so a frame must be drawn before they are measured. Some checks count
// pixels near an expected colour. Others compare brightness with a second frame that has the
// glowing parts hidden.
class RenderEffects : public comum::ComJanelaGl {
protected:
    static constexpr int kW = 640, kH = 360;

    // The loaders and the renderer all need gpu_, which the base sets up. If the base skipped the
    // test they stay null, so the skip is checked before any is made.
    void SetUp() override {
        comum::ComJanelaGl::SetUp();
        if (IsSkipped()) return;
        renderer_ = std::make_unique<Renderer3D>(gpu_);
        fonts_ = std::make_unique<Fonts>(gpu_, files_);
        images_ = std::make_unique<Images>(gpu_, files_);
        textures_ = std::make_unique<ProceduralTextures>(gpu_);
    }

    void build_world() {
        auto* env = root_.add<WorldEnvironment>("Ambiente");
        env->environment.sky_top = Color::hex("#2f6fb3");
        // The sky and the ground half share one horizon colour, so no seam shows where they meet.
        env->environment.sky_horizon = env->environment.ground_horizon = Color::hex("#a9d4f0");
        env->environment.ambient_energy = 0.65f;
        auto* sun = root_.add<DirectionalLight3D>("Sol");
        sun->set_rotation_degrees({-52, -32, 0});
        sun->set_energy(1.45f);
        sun->set_shadow(true);
        camera_ = root_.add<Camera3D>("Camera");
        camera_->set_fov(40);
        // Low and in front, looking toward -z. Things behind the box can be hidden by it, which
        // the two "88" labels rely on.
        camera_->set_transform(Transform3D::looking_at({0, 2.6f, 6.5f}, {0, 0.9f, 0}));
        camera_->make_current();
        auto grass = std::make_shared<StandardMaterial>();
        grass->albedo = Color::hex("#4f8a4a");
        root_.add<MeshInstance3D>("Chao", std::make_shared<Mesh3D>(plane_mesh(14, 18), grass));
        auto stone = std::make_shared<StandardMaterial>();
        stone->albedo = Color::hex("#c9b28a");
        box_ = root_.add<MeshInstance3D>("Caixa", std::make_shared<Mesh3D>(box_mesh({1.2f, 1.2f, 1.2f}), stone));
        box_->set_position({0, 0.6f, 0});
    }

    // Adds a label under root_, which keeps it; the returned pointer is for further changes. With
    // depth_test false the text also shows through whatever stands in front of it.
    Label3D* label(const std::string& text, Vec3 at, Color color, bool depth_test) {
        // Two files make up one font, the second adding the extended Latin letters.
        const Font titulo = fonts_->load({.files = {"assets/ui/fontes/LilitaOne-Regular.latin.woff2",
                                                    "assets/ui/fontes/LilitaOne-Regular.latin-ext.woff2"}});
        auto* l = root_.add<Label3D>("Rotulo");
        l->set_font(*fonts_, titulo);
        l->set_font_size(64);
        // World units per font pixel: at size 64 the text is about 0.38 units high.
        l->set_pixel_size(0.006f);
        l->set_outline(16, Color::hex("#140a04"));
        l->set_color(color);
        l->set_depth_test(depth_test);
        l->set_render_priority(5, 4);
        l->set_text(text);
        l->set_position(at);
        return l;
    }

    // A glow material as the effects use it: unshaded, vertex colour, additive, facing the camera.
    std::shared_ptr<StandardMaterial> glow() {
        auto m = std::make_shared<StandardMaterial>();
        m->state.blend = BlendMode::Additive;
        m->state.billboard = BillboardMode::On;
        m->state.unshaded = true;
        // Glows overlap, and one that wrote depth could hide those drawn after it. Without the
        // write they all add up, whatever their order.
        m->state.depth_write = false;
        m->state.cull = CullMode::None;
        m->vertex_color_as_albedo = true;
        m->vertex_color_is_srgb = true;
        // White fading to nothing at the rim, so the square quad looks round and its tint comes
        // from the vertex colour.
        m->albedo_texture = textures_->radial_gradient(32, {{0, colors::white}, {1, colors::white.with_alpha(0)}});
        return m;
    }

    // The particles are advanced by the test itself and the time is fixed at 0. Two calls in a row
    // thus show the same moment, which the comparison at the end needs.
    Image frame() {
        gpu_.begin_frame(kW, kH, colors::black);
        renderer_->draw(root_, {.time = 0});
        auto img = gpu_.read_pixels();
        gpu_.end_frame();
        return img ? std::move(*img) : Image{};
    }

    // Pixels in a square around a world point that are near a colour.
    int count_near(const Image& img, Vec3 world, int half, Color c, int tol = 40) const {
        // The square is 2 * half + 1 pixels wide, so a half of 12 looks at 625 pixels. The result
        // is a count and not a share, and the limits in the test depend on the half they were
        // given.
        const Vec2 s = camera_->project(world);
        int n = 0;
        for (int y = int(s.y) - half; y <= int(s.y) + half; ++y)
            for (int x = int(s.x) - half; x <= int(s.x) + half; ++x) {
                // A square that runs over the border is cut there, and one wholly outside counts
                // 0. A check that expects 0 therefore needs a point known to be in view.
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const uint8_t* p = img.at(x, y);
                // All three channels have to be close. For gold, #ffd23f or about (255, 210, 63),
                // a tolerance of 40 takes red above 215, green from 171 to 249 and blue from 24 to
                // 102.
                if (std::abs(p[0] - int(c.r * 255)) < tol && std::abs(p[1] - int(c.g * 255)) < tol &&
                    std::abs(p[2] - int(c.b * 255)) < tol)
                    ++n;
            }
        return n;
    }
    // The summed channels of a square around a world point.
    double brightness(const Image& img, Vec3 world, int half) const {
        // A total and not a mean: it grows with the square, so two results compare only for the
        // same point and half.
        const Vec2 s = camera_->project(world);
        double sum = 0;
        for (int y = int(s.y) - half; y <= int(s.y) + half; ++y)
            for (int x = int(s.x) - half; x <= int(s.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const uint8_t* p = img.at(x, y);
                sum += p[0] + p[1] + p[2];
            }
        return sum;
    }

    static void save(const Image& img, const std::string& name) {
        comum::gravar(img, name);
    }

    // Declared first because the fonts and images are built on it. Members are destroyed in
    // reverse order, so it outlives them both.
    base::PastaFonte files_{DUELO_RAIZ_GERADO};
    std::unique_ptr<Renderer3D> renderer_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Images> images_;
    std::unique_ptr<ProceduralTextures> textures_;
    // Declared after the renderer and the loaders, so the nodes are destroyed while those still
    // exist.
    Node root_{"Mundo"};
    Camera3D* camera_ = nullptr;
    MeshInstance3D* box_ = nullptr;
};

TEST_F(RenderEffects, LabelsIconAndBurstOverAMesh) {
    build_world();
    const Color gold = Color::hex("#ffd23f"), cyan = Color::hex("#40e0ff");
    // Both behind the box as the camera sees them: only the one without the
    // depth test shows through it.
    label("88", {-0.3f, 0.4f, -1.5f}, gold, false);
    // The line of sight to this label meets the box's front face at about (0.22, 0.98), well
    // inside it, so the depth test has to hide all of it.
    label("88", {0.3f, 0.4f, -1.5f}, cyan, true);
    label("5+2", {0, 1.7f, 0}, colors::white, false);
    auto* icon = root_.add<Sprite3D>("Icone");
    const Texture star = images_->get("assets/ui/icones/star.svg", 96, 96);
    icon->set_texture(star, images_->size(star));
    icon->set_pixel_size(0.006f);
    icon->set_color(Color::hex("#ff4fd8"));
    icon->set_depth_test(false);
    // Above the 5 and 4 given to the labels, so the icon comes after them in the drawing order.
    icon->set_render_priority(6);
    icon->set_position({1.6f, 1.0f, 0.5f});

    auto glow_quad = std::make_shared<Mesh3D>(quad_mesh(0.3f, 0.3f), glow());
    auto* sparks = root_.add<Particles3D>(
        "Faiscas", ParticleParams{.amount = 40,
                                  .lifetime = 0.9f,
                                  .one_shot = true,
                                  .explosiveness = 0.75f,
                                  .shape = EmissionShape::Sphere,
                                  .radius = 0.3f,
                                  .spread = 35,
                                  .speed_min = 0.7f,
                                  .speed_max = 1.6f,
                                  .gravity = {0, 1.5f, 0},
                                  .damping_min = 0.5f,
                                  .damping_max = 1.5f,
                                  .scale_min = 0.6f,
                                  .scale_max = 1.3f,
                                  .color = Color::hex("#ffb347"),
                                  .color_ramp = std::make_shared<ColorRamp>(ColorRamp{
                                      {0, colors::white}, {0.35f, colors::white}, {1, colors::white.with_alpha(0)}})});
    sparks->set_mesh(glow_quad);
    // A fixed seed gives the same burst on each run, so the pixel checks do not depend on chance.
    // It is set before restart() begins the burst.
    sparks->set_seed(12);
    sparks->set_position({-1.7f, 0.3f, 0.8f});
    sparks->restart();

    // Unlike the sparks, these cubes keep the default blending and shading, so solid lit particles
    // are drawn in the same frame as glowing ones.
    auto debris_material = std::make_shared<StandardMaterial>();
    debris_material->vertex_color_as_albedo = true;
    debris_material->vertex_color_is_srgb = true;
    auto* debris = root_.add<Particles3D>("Cubos", ParticleParams{.amount = 16,
                                                                  .lifetime = 0.9f,
                                                                  .one_shot = true,
                                                                  .explosiveness = 1,
                                                                  .spread = 80,
                                                                  .speed_min = 1.6f,
                                                                  .speed_max = 3.2f,
                                                                  .gravity = {0, -7, 0},
                                                                  .spin_min = -400,
                                                                  .spin_max = 400,
                                                                  .scale_min = 0.7f,
                                                                  .scale_max = 1.4f,
                                                                  .color = Color::hex("#7d6650"),
                                                                  .color_to = Color::hex("#e0c080")});
    debris->set_mesh(std::make_shared<Mesh3D>(box_mesh({0.12f, 0.12f, 0.12f}), debris_material));
    debris->set_seed(4);
    debris->set_position({1.4f, 0.2f, 1.6f});
    debris->restart();

    auto* bolt = root_.add<Ribbon3D>("Raio");
    auto bolt_material = std::make_shared<StandardMaterial>();
    bolt_material->state.blend = BlendMode::Additive;
    bolt_material->state.unshaded = true;
    bolt_material->state.cull = CullMode::None;
    bolt_material->state.depth_write = false;
    bolt_material->vertex_color_as_albedo = true;
    bolt->set_material_override(bolt_material);
    const std::vector<Vec3> zigzag = {
        {-2.6f, 3.2f, -1.5f}, {-2.3f, 2.4f, -1.5f}, {-2.8f, 1.6f, -1.5f}, {-2.4f, 0.8f, -1.5f}, {-2.6f, 0.05f, -1.5f}};
    // The same path is drawn twice: a wide, faint blue band and a narrow white one. Added together
    // they look like a bright core inside a halo.
    bolt->add_line(zigzag, 0.5f, Color::hex("#9fd8ff").with_alpha(0.4f));
    bolt->add_line(zigzag, 0.12f, colors::white);

    // Twelve steps of 1/60 s make 0.2 s of a 0.9 s life: the particles have spread out but are not
    // near their end.
    for (int i = 0; i < 12; ++i) {
        sparks->advance(1.0 / 60.0);
        debris->advance(1.0 / 60.0);
    }
    Image img = frame();
    ASSERT_FALSE(img.empty());
    save(img, "efeitos_3d.png");
    EXPECT_EQ(renderer_->stats().failed_programs, 0);

    EXPECT_GT(count_near(img, {-0.3f, 0.4f, -1.5f}, 12, gold), 20);  // over the box
    // Exactly none: a single cyan pixel would mean that part of the label got past the depth test.
    EXPECT_EQ(count_near(img, {0.3f, 0.4f, -1.5f}, 12, cyan), 0);    // hidden by it
    EXPECT_GT(count_near(img, {0, 1.7f, 0}, 14, colors::white), 20);
    // A wider square, to reach the outline around all the letters, and a tighter tolerance,
    // because the colour is nearly black: it takes red under 50, green under 40 and blue under 34.
    EXPECT_GT(count_near(img, {0, 1.7f, 0}, 30, Color::hex("#140a04"), 30), 20);  // the outline
    EXPECT_GT(count_near(img, {1.6f, 1.0f, 0.5f}, 12, Color::hex("#ff4fd8")), 20);

    // The sparks and the bolt brighten what lies behind them.
    sparks->hide();
    bolt->hide();
    Image without = frame();
    // Sampled at y 0.6, above the emitter's 0.3, because the sparks have been rising. They must
    // add over 10% to the square, and the bolt over 20% to its smaller one.
    EXPECT_GT(brightness(img, {-1.7f, 0.6f, 0.8f}, 30), brightness(without, {-1.7f, 0.6f, 0.8f}, 30) * 1.1);
    EXPECT_GT(brightness(img, {-2.5f, 1.6f, -1.5f}, 10), brightness(without, {-2.5f, 1.6f, -1.5f}, 10) * 1.2);
}

}  // namespace
