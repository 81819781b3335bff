// The 3D renderer on whatever GL ES 3 the machine has (Mesa's software GL
// with SDL's offscreen driver in CI): a small lit world, checked by its
// pixels and saved for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "comum/janela_gl.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/gfx/primitives.hpp"
#include "engine/gfx/render_programs.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/window.hpp"
#include "engine/gfx/world_environment.hpp"
#include "log_capture.hpp"

namespace {

using namespace eng;

// Draws small scenes through the 3D renderer into a real GL frame, reads the pixels back as bytes
// and checks them where the camera projects chosen world points. A fixture owns the renderer and
// the scene root, and its helper lays out sky, sun, camera, ground and one box for the tests to
// alter. A frame has to be drawn before a world point is looked up, because the drawing gives the
// camera the viewport it projects with. Most checks compare two pixels or two frames, so they ask
// for a direction and a margin and not an exact colour. Two later tests look at shader compilation
// and at what is drawn when a shader is broken.
struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class Render3D : public comum::ComJanelaGl {
protected:
    static constexpr int kW = 360, kH = 640;

    // The base has to run first because it provides gpu_. A skip raised there returns from the
    // base's function alone, so it is asked for again here; otherwise a renderer would be built on
    // a machine that gave no GL. Skipped tests leave renderer_ null.
    void SetUp() override {
        comum::ComJanelaGl::SetUp();
        if (IsSkipped()) return;
        renderer_ = std::make_unique<Renderer3D>(gpu_);
    }

    // The arena's light and environment over a ground plane, seen as the arena camera sees the board.
    void build_world() {
        // The helper adds the sky and sun to root_ and hands back pointers to them. The tests keep
        // these in env_ and sun_ and change the environment between frames.
        const comum::CeuESol mundo = comum::ceu_e_sol(root_);
        Environment& e = mundo.ambiente->environment;
        e.saturation = 1.22f;
        e.contrast = 1.08f;
        e.fog_color = Color::hex("#a9d4f0");
        // This sets the colour and density alone. A test that wants to see fog also turns on the
        // fog flag.
        e.fog_density = 0.0012f;
        env_ = mundo.ambiente;
        sun_ = mundo.sol;

        camera_ = root_.add<Camera3D>("Camera");
        camera_->set_fov(28);
        const float a = radians(56);
        // The camera stands 14 units from the origin, 56 degrees above the ground: about (0, 11.6,
        // 7.8). It looks down and toward -z, so a smaller z is farther away and higher in the
        // picture.
        camera_->set_transform(Transform3D::looking_at({0, 14 * std::sin(a), 14 * std::cos(a)}, {0, 0, 0}));
        camera_->make_current();

        auto grass = std::make_shared<StandardMaterial>();
        grass->albedo = Color::hex("#4f8a4a");
        ground_ = root_.add<MeshInstance3D>("Chao", std::make_shared<Mesh3D>(plane_mesh(14, 18), grass));

        auto stone = std::make_shared<StandardMaterial>();
        stone->albedo = Color::hex("#c9b28a");
        stone->roughness = 0.6f;
        box_ = root_.add<MeshInstance3D>("Caixa", std::make_shared<Mesh3D>(box_mesh({1, 1, 1}), stone));
        // Half the box's height, so it stands on the ground at y 0 and its top is at y 1. The
        // points sampled below count on both.
        box_->set_position({0, 0.5f, 0});
    }

    // Draws the current scene once at the fixture's size and returns its pixels. They are read
    // between the draw and end_frame, while the frame is still open. A failed read gives an empty
    // image.
    Image frame(Color clear = colors::black) {
        gpu_.begin_frame(kW, kH, clear);
        // Time is held at 0, so two frames differ only by what the test changed in the scene.
        renderer_->draw(root_, {.time = 0});
        auto img = gpu_.read_pixels();
        gpu_.end_frame();
        return img ? std::move(*img) : Image{};
    }

    // Reads one pixel, with y counted from the top row. A point outside the image fails the test
    // through EXPECT, since ASSERT cannot be used in a function that returns a value. The
    // impossible colour it then returns keeps the read inside the buffer and stands out in later
    // messages.
    static Rgb at(const Image& img, Vec2 p) {
        const int x = int(p.x), y = int(p.y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < img.width && y < img.height) << x << ", " << y;
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {-1000, -1000, -1000};
        const uint8_t* px = img.at(x, y);
        return {px[0], px[1], px[2]};
    }
    // Projects with the viewport of the camera's latest draw, in that viewport's units. This fits
    // images from frame(), where the viewport is the whole image and a unit is a pixel. A draw
    // into part of the frame needs the conversion done by hand.
    Rgb at_world(const Image& img, Vec3 w) const { return at(img, camera_->project(w)); }

    static void save(const Image& img, const std::string& name) {
        comum::gravar(img, name);
    }

    std::unique_ptr<Renderer3D> renderer_;
    // Declared after renderer_, so it is destroyed before it: the nodes and their meshes go while
    // the renderer still exists.
    Node root_{"Mundo"};
    // These point to nodes held under root_. They stay null until build_world() runs, so a test
    // calls it before touching them.
    WorldEnvironment* env_ = nullptr;
    DirectionalLight3D* sun_ = nullptr;
    Camera3D* camera_ = nullptr;
    MeshInstance3D* ground_ = nullptr;
    MeshInstance3D* box_ = nullptr;
};

TEST_F(Render3D, BoxCastsItsShadowOnTheGround) {
    build_world();
    Image img = frame();
    ASSERT_FALSE(img.empty());
    save(img, "render_3d_sombra.png");
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
    // Drawing is what gives the camera its viewport, which at_world() depends on.
    EXPECT_EQ(camera_->viewport_size(), (Vec2{kW, kH}));

    // Beside the box, where the light travels (+x, -z), the ground is in shadow.
    const Rgb shaded = at_world(img, {0.75f, 0, -0.9f});
    // On the box's other side, toward the light, so the box's shadow cannot reach it.
    const Rgb lit = at_world(img, {-1.0f, 0, 1.5f});
    // Whole-number form of "less than 80% as bright": if the lit ground sums to 300, the shaded
    // ground must stay under 240.
    EXPECT_LT(shaded.sum() * 10, lit.sum() * 8) << shaded.sum() << " vs " << lit.sum();
    // The box's top faces the sun more than its side facing +z.
    EXPECT_GT(at_world(img, {0, 1, 0}).sum(), at_world(img, {0, 0.5f, 0.5f}).sum());
}

TEST_F(Render3D, FogExposureAndColourAdjustmentChangePixels) {
    build_world();
    // Off for both frames, so the fog alone accounts for the difference between them.
    env_->environment.adjustments = false;
    // Both points are bare ground clear of the box. With the camera near (0, 11.6, 7.8), the far
    // one is about 16.9 units away and the near one about 12.7.
    const Vec3 far{0, 0, -4.5f}, near{-0.8f, 0, 2.8f};
    const Image plain = frame();
    env_->environment.fog = true;
    env_->environment.fog_density = 0.08f;
    const Image fogged = frame();
    save(fogged, "render_3d_nevoa.png");
    // Farther ground goes further toward the fog's light blue.
    const Rgb a = at_world(plain, far), b = at_world(fogged, far);
    EXPECT_GT(b.b, a.b + 30);
    EXPECT_GT(b.r, a.r + 30);
    // Compares how much blue each point gained, not how blue it is, so the ground's own shading
    // drops out.
    EXPECT_GT(b.b - a.b, at_world(fogged, near).b - at_world(plain, near).b);

    // Fog goes off again, so the following frames can be compared with the plain one.
    env_->environment.fog = false;
    env_->environment.adjustments = true;
    env_->environment.saturation = 0;
    const Rgb grey = at_world(frame(), near);
    // With no saturation the three channels must meet, whatever the contrast still does to them.
    // The margin of 2 leaves room for rounding.
    EXPECT_NEAR(grey.r, grey.g, 2);
    EXPECT_NEAR(grey.g, grey.b, 2);
    env_->environment.saturation = 1.5f;
    const Rgb vivid = at_world(frame(), near), normal = at_world(plain, near);
    // On green ground, more saturation widens the gap between green and red. The reference is the
    // plain frame, drawn with the adjustments off.
    EXPECT_GT(vivid.g - vivid.r, normal.g - normal.r);
    // Back to neutral, so the darker result below comes from the brightness and not from the
    // saturation.
    env_->environment.saturation = 1;
    env_->environment.brightness = 0.5f;
    // Half brightness should land near half the value. The limit of 0.6 leaves room for the
    // contrast, which is still applied.
    EXPECT_LT(at_world(frame(), near).g, normal.g * 0.6);
    // Exposure is not one of the adjustments: it has to act with them switched off, and the halved
    // brightness must no longer count.
    env_->environment.adjustments = false;
    env_->environment.exposure = 2;
    EXPECT_GT(at_world(frame(), near).g, normal.g + 40);
}

TEST_F(Render3D, AnImageOfTheWorldIsWhatTheScreenShows) {
    build_world();
    // The ground at the origin is 14 units from the camera, past the 12 where the far blur begins.
    // The blur therefore takes part in both pictures, and the comparison covers it too.
    camera_->dof() = {.far_enabled = true, .far_distance = 12, .far_transition = 3, .amount = 0.15f};
    const Image screen = frame();
    // Taken by value after the screen was drawn, so the texture is rendered from the same view.
    const CameraView copy = camera_->view();
    Texture image = renderer_->render_to_texture(root_, copy, kW, kH);
    ASSERT_TRUE(gpu_.is_render_texture(image));
    auto pixels = gpu_.read_texture(image);
    ASSERT_TRUE(pixels);
    save(*pixels, "render_3d_imagem.png");
    // Equal sizes are required before the loop, which uses one index for both pixel buffers.
    ASSERT_EQ(pixels->width, screen.width);
    ASSERT_EQ(pixels->height, screen.height);
    // The largest difference in any one channel. A mean would hide a small region that came out
    // wrong.
    int worst = 0;
    for (size_t i = 0; i < screen.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(screen.pixels[i]) - int(pixels->pixels[i])));
    EXPECT_LE(worst, 1);
    // The interface draws it like any picture.
    Canvas canvas(gpu_);
    gpu_.begin_frame(kW, kH, colors::black);
    // One unit per pixel and a rectangle as large as the frame, so the picture is neither
    // stretched nor shrunk on its way to the screen.
    canvas.begin({float(kW), float(kH)}, 1);
    canvas.image({0, 0, float(kW), float(kH)}, image);
    canvas.submit();
    auto shown = gpu_.read_pixels();
    gpu_.end_frame();
    ASSERT_TRUE(shown);
    worst = 0;
    for (size_t i = 0; i < screen.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(screen.pixels[i]) - int(shown->pixels[i])));
    // One step more than above, because the picture has gone through a second draw and may be
    // rounded again.
    EXPECT_LE(worst, 2);
    // Drawn again into the same texture: the handle is kept.
    EXPECT_EQ(renderer_->render_to_texture(root_, copy, kW, kH, image), image);
    // A texture of another size cannot be reused, so passing the old one at half size must yield a
    // different handle.
    EXPECT_NE(renderer_->render_to_texture(root_, copy, kW / 2, kH / 2, image), image);
}

TEST_F(Render3D, TheSkyFillsWhatNothingCovers) {
    build_world();
    // At height 1 and looking level, the camera has the horizon on the middle row, 320. The box's
    // top is also at y 1 and reaches no higher, so row 280 shows sky just above the horizon and
    // row 2 the sky near its top.
    camera_->set_transform(Transform3D::looking_at({0, 1, 12}, {0, 1, 0}));
    const Image img = frame();
    save(img, "render_3d_ceu.png");
    const Rgb top = at(img, {kW / 2.0f, 2}), horizon = at(img, {kW / 2.0f, kH / 2.0f - 40});
    EXPECT_GT(top.b, top.r + 60);     // the deep blue above
    EXPECT_GT(horizon.sum(), top.sum());  // paler at the horizon
}

TEST_F(Render3D, InstancesTakeTheirOwnPlaceAndColour) {
    build_world();
    auto mat = std::make_shared<StandardMaterial>();
    // The instance colours arrive as vertex colour, so this must be on for them to show. Unshaded
    // then keeps sun and shadow from altering them.
    mat->vertex_color_as_albedo = true;
    mat->state.unshaded = true;
    auto mm = std::make_shared<MultiMesh>(std::make_shared<Mesh3D>(box_mesh({0.6f, 0.6f, 0.6f}), mat), 3);
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        // Centres at x -1.5, 0 and 1.5, in front of the large box. At y 0.3 these 0.6 cubes rest
        // on the ground with their tops at 0.6, the height sampled below.
        mm->set_transform(size_t(i), Transform3D::translation({float(i) * 1.5f - 1.5f, 0.3f, 2.5f}));
        mm->set_color(size_t(i), colours[i]);
    }
    root_.add<MultiMeshInstance3D>("Tufos", mm);
    const Image img = frame();
    save(img, "render_3d_instancias.png");
    const Rgb r = at_world(img, {-1.5f, 0.6f, 2.5f}), g = at_world(img, {0, 0.6f, 2.5f}), b = at_world(img, {1.5f, 0.6f, 2.5f});
    // Pure colours were given. The limits of 200 and 40 leave room for the colour adjustments,
    // which stay on in this test.
    EXPECT_GT(r.r, 200);
    EXPECT_LT(r.g, 40);
    EXPECT_GT(g.g, 200);
    EXPECT_LT(g.b, 40);
    EXPECT_GT(b.b, 200);
    EXPECT_LT(b.r, 40);
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
}

TEST_F(Render3D, OneShaderMaterialServesPiecesOfEveryColour) {
    build_world();
    auto shader = SurfaceShader::parse(R"(
render_mode unshaded;
uniform vec4 time_cor : color = vec4(1.0, 1.0, 1.0, 1.0);
uniform float flash = 0.0;
void fragment() { ALBEDO = time_cor.rgb + vec3(flash); }
)",
                                       "peca");
    ASSERT_TRUE(shader->ok()) << shader->error();
    auto shared = std::make_shared<ShaderMaterial>(shader);
    // The same material object goes on all three pieces. Their colours are set on the instances,
    // so one piece's value must not leak into another's.
    box_->set_material_override(shared);
    box_->set_instance_param("time_cor", Color::hex("#3a8dff"));
    auto* red = root_.add<MeshInstance3D>("Vermelha", box_->mesh());
    red->set_position({0, 0.5f, 2.2f});
    red->set_material_override(shared);
    red->set_instance_param("time_cor", Color::hex("#e5484d"));
    auto* plain = root_.add<MeshInstance3D>("Branca", box_->mesh());
    plain->set_position({0, 0.5f, -2.2f});
    // No colour is set on this piece, so it shows the shader's default, white.
    plain->set_material_override(shared);
    const Image img = frame();
    save(img, "render_3d_parametros.png");
    // Unshaded, so the colours come back as given (through the colour adjustment).
    const Rgb blue = at_world(img, {0, 1, 0}), r = at_world(img, {0, 1, 2.2f}), w = at_world(img, {0, 1, -2.2f});
    EXPECT_GT(blue.b, blue.r + 100);
    EXPECT_GT(r.r, r.b + 100);
    // At least 240 on average over the three channels, which is close to full white.
    EXPECT_GT(w.sum(), 3 * 240);
    // A tweened flash on one piece only.
    red->set_instance_param("flash", 1.0f);
    const Image flashed = frame();
    EXPECT_GT(at_world(flashed, {0, 1, 2.2f}).sum(), 3 * 240);
    EXPECT_LT(at_world(flashed, {0, 1, 0}).r, 120);
}

TEST_F(Render3D, SeeThroughSurfacesBlendAndLabelsShowOverEverything) {
    build_world();
    auto glass = std::make_shared<StandardMaterial>();
    glass->albedo = Color{1, 0, 0, 0.5f};
    glass->state.blend = BlendMode::Alpha;
    glass->state.unshaded = true;
    glass->state.billboard = BillboardMode::On;
    auto* pane = root_.add<MeshInstance3D>("Vidro", std::make_shared<Mesh3D>(quad_mesh(0.6f, 0.6f), glass));
    // Seen from the camera, what lies behind this point is the box's top near its front edge, at
    // about z 0.46. The pane therefore blends with the box and not with the ground.
    pane->set_position({0, 1.2f, 0.6f});  // in front of the box's top edge
    auto label = std::make_shared<StandardMaterial>();
    label->albedo = Color{0, 1, 0, 1};
    label->state.blend = BlendMode::Additive;
    label->state.depth_test = false;
    label->state.unshaded = true;
    label->state.billboard = BillboardMode::On;
    label->state.render_priority = 3;
    auto* tag = root_.add<MeshInstance3D>("Rotulo", std::make_shared<Mesh3D>(quad_mesh(0.3f, 0.3f), label));
    // The line of sight from the camera to this point crosses the box's top at about z -0.1, so
    // with a depth test the box would cover it.
    tag->set_position({0.1f, 0.2f, -0.7f});  // hidden behind the box, yet drawn over it
    // The same scene without the two quads, as a reference. It is drawn before the full frame, so
    // the pixels and counts checked at the end belong to the full one.
    const Image without = [&] {
        pane->hide();
        tag->hide();
        Image i = frame();
        pane->show();
        tag->show();
        return i;
    }();
    const Image img = frame();
    save(img, "render_3d_transparencia.png");
    const Rgb before = at_world(without, {0, 1.2f, 0.6f}), after = at_world(img, {0, 1.2f, 0.6f});
    EXPECT_GT(after.r, before.r - 5);
    EXPECT_LT(after.g, before.g - 40);  // half covered by red
    EXPECT_GT(after.g, 20);             // and half still the box
    const Rgb over = at_world(img, {0.1f, 0.2f, -0.7f}), under = at_world(without, {0.1f, 0.2f, -0.7f});
    EXPECT_LT(under.g, 230);  // the box's top
    EXPECT_GE(over.g, 250);   // with green added over it
    // Ground, box, pane and label. The reference frame's draws are not included, so the count
    // covers the last draw alone.
    EXPECT_EQ(renderer_->stats().draws, 4);
}

TEST_F(Render3D, AViewportInPartOfTheFrameAtAScaledResolution) {
    build_world();
    renderer_->set_resolution_scale(0.5f);
    // A clear colour that the scene does not contain, so untouched pixels outside the band are
    // easy to tell.
    gpu_.begin_frame(kW, kH, Color::hex("#FF00FF"));
    // The viewport is given in pixels and the ratio is 2, so the 360 by 320 band measures 180 by
    // 160 units for the camera. The half resolution set above must not change that size.
    renderer_->draw(root_, {.viewport = {0, 160, float(kW), 320}, .pixel_ratio = 2});
    auto img = gpu_.read_pixels();
    gpu_.end_frame();
    ASSERT_TRUE(img);
    save(*img, "render_3d_recorte.png");
    EXPECT_EQ(camera_->viewport_size(), (Vec2{kW / 2.0f, 160}));
    // The band begins at row 160: row 100 is above it and row 200 inside.
    const Rgb outside = at(*img, {10, 100}), inside = at(*img, {10, 200});
    EXPECT_EQ(outside.r, 255);
    EXPECT_EQ(outside.g, 0);
    EXPECT_LT(inside.r, 200);
    EXPECT_GT(inside.g, 100);
    // The box sits at the middle of the band, where the camera now projects it (in units).
    const Vec2 c = camera_->project({0, 0.5f, 0});
    // From units to pixels: times 2, then down by the band's top. The point the camera looks at
    // projects to (90, 80) and so lands on pixel (180, 320), the middle of the band.
    const Rgb box = at(*img, {c.x * 2, 160 + c.y * 2});
    EXPECT_GT(box.r, 150);
}

// A bevelled block of the board: a top, four sloping bevels and four sides.
void cell_block(MeshBuilder& b, Vec3 c, Color top, Color side) {
    // Half-widths of the block's edge and of its flat top, then the heights of its top and bottom.
    // The bevel goes 0.06 outward and 0.03 down. On cells one unit apart, a width of 0.93 leaves a
    // gap of 0.07.
    const float m = 0.465f, in = 0.405f, t = c.y, low = -0.22f;
    auto v = [&](float x, float y, float z, Color col) { return b.add_vertex({.position = {c.x + x, y, c.z + z}, .color = col}); };
    const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
    // The outer edge is stored twice, at the same positions but in two colours. A vertex has one
    // colour, so sharing it would smear the top's colour down the sides.
    uint32_t inner[4], outer[4], base[4], outer_side[4];
    for (int k = 0; k < 4; ++k) {
        inner[k] = v(sx[k] * in, t, sz[k] * in, top);
        outer[k] = v(sx[k] * m, t - 0.03f, sz[k] * m, top);
        outer_side[k] = v(sx[k] * m, t - 0.03f, sz[k] * m, side);
        base[k] = v(sx[k] * m, low, sz[k] * m, side);
    }
    // The corners run in reverse here, which makes this face wind anticlockwise seen from above.
    // The bevels and sides below wind the same way seen from outside, so all of them face outward.
    b.add_quad(inner[3], inner[2], inner[1], inner[0]);
    for (int k = 0; k < 4; ++k) {
        // Wraps around, so the fourth side joins corner 3 to corner 0.
        const int n = (k + 1) % 4;
        b.add_quad(inner[k], inner[n], outer[n], outer[k]);
        b.add_quad(outer_side[k], outer_side[n], base[n], base[k]);
    }
}

TEST_F(Render3D, AnArenaLikeWorldForTheEye) {
    build_world();
    // This scene brings its own ground and blocks. Nothing later in the test goes through box_ or
    // ground_.
    root_.remove_child(*box_);
    root_.remove_child(*ground_);
    const float a = radians(56);
    camera_->set_transform(Transform3D::looking_at({0, 22 * std::sin(a), 22 * std::cos(a)}, {0, 0, 0.4f}));
    camera_->dof() = {.far_enabled = true, .far_distance = 25, .far_transition = 5, .amount = 0.15f};
    env_->environment.fog = true;
    // Opened by hand because frame() is fixed at the fixture's size. This picture is twice as
    // large each way, and the drawing comes after the whole scene is built.
    gpu_.begin_frame(720, 1280, colors::black);

    auto ground = std::make_shared<StandardMaterial>();
    ground->albedo = Color::hex("#3e7339");
    auto* chao = root_.add<MeshInstance3D>("Chao", std::make_shared<Mesh3D>(plane_mesh(40, 50), ground));
    // Below the blocks' bottoms at -0.22, and inside the frame's bed, which spans -0.42 to -0.22.
    // The bed's top meets the blocks, so the ground does not show in the gaps between cells.
    chao->set_position({0, -0.34f, 0});
    chao->set_cast_shadow(false);

    auto cells = std::make_shared<StandardMaterial>();
    cells->vertex_color_as_albedo = true;
    cells->vertex_color_is_srgb = true;
    cells->roughness = 0.9f;
    MeshBuilder board;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 5; ++x) {
            // Two water cells in the middle row. Their tops sink to -0.17 and their outer edges to
            // -0.20, still just above the common bottom of -0.22.
            const bool water = (x == 1 || x == 3) && y == 5;
            const Color top = water ? Color::hex("#2a6fb0") : ((x + y) % 2 ? Color::hex("#6fb35a") : Color::hex("#5fa24d"));
            cell_block(board, {float(x) - 2, water ? -0.17f : 0.0f, float(y) - 5}, top, Color::hex("#5c4029"));
        }
    root_.add<MeshInstance3D>("Casas", std::make_shared<Mesh3D>(board.build(MeshBuilder::Normals::Smooth), cells));

    auto gold = std::make_shared<StandardMaterial>();
    gold->vertex_color_as_albedo = true;
    gold->vertex_color_is_srgb = true;
    gold->roughness = 0.42f;
    gold->metallic = 0.35f;
    gold->specular = 0.7f;
    MeshBuilder frame_b;
    frame_b.add(box_mesh({5.04f, 0.2f, 11.04f}), Transform3D::translation({0, -0.32f, 0}), Color::hex("#3a3f47"));
    for (float sgn : {-1.0f, 1.0f}) {
        frame_b.add(box_mesh({0.28f, 0.42f, 11.66f}), Transform3D::translation({sgn * 2.69f, -0.13f, 0}), Color::hex("#b9832a"));
        // The end rails reach x 2.55, where the side rails begin, and the side rails run to z
        // 5.83, the end rails' outer face. The four meet at the corners without overlapping.
        frame_b.add(box_mesh({5.1f, 0.42f, 0.28f}), Transform3D::translation({0, -0.13f, sgn * 5.69f}), Color::hex("#b9832a"));
    }
    root_.add<MeshInstance3D>("Moldura", std::make_shared<Mesh3D>(frame_b.build(MeshBuilder::Normals::Smooth), gold));

    // Placeholder pieces: disc, body and head, white below and skin-toned above.
    auto piece_shader = SurfaceShader::parse(R"(
uniform vec4 time_cor : color = vec4(1.0);
void fragment() {
    ALBEDO = mix(time_cor.rgb, COLOR.rgb, COLOR.a);
    ROUGHNESS = 0.55;
    RIM = 0.3;
}
)",
                                             "peca");
    // The vertex alpha picks the colour: 0 takes the instance's time_cor and 1 keeps the vertex's
    // own. One mesh can thus have a body in the team's colour and a head that never changes.
    auto piece_mat = std::make_shared<ShaderMaterial>(piece_shader);
    MeshBuilder pb;
    // The parts are stacked with no gap: the disc fills y 0 to 0.08, the body 0.08 to 0.5 and the
    // head 0.5 to 0.8.
    pb.add(cylinder_mesh({.top_radius = 0.34f, .bottom_radius = 0.38f, .height = 0.08f, .segments = 16}),
           Transform3D::translation({0, 0.04f, 0}), Color{1, 1, 1, 0});
    pb.add(cylinder_mesh({.top_radius = 0.14f, .bottom_radius = 0.24f, .height = 0.42f, .segments = 10}),
           Transform3D::translation({0, 0.29f, 0}), Color{1, 1, 1, 0});
    pb.add(sphere_mesh({.radius = 0.15f, .height = 0.3f, .segments = 12, .rings = 6}),
           Transform3D::translation({0, 0.65f, 0}), Color{0.96f, 0.8f, 0.63f, 1});
    auto piece_mesh = std::make_shared<Mesh3D>(pb.build(MeshBuilder::Normals::Smooth), piece_mat);
    const int places[][2] = {{0, 10}, {2, 9}, {4, 10}, {1, 1}, {3, 0}, {2, 4}, {2, 6}};
    for (int i = 0; i < 7; ++i) {
        auto* p = root_.add<MeshInstance3D>("Peca" + std::to_string(i), piece_mesh);
        p->set_position({float(places[i][0]) - 2, 0, float(places[i][1]) - 5});
        p->set_scale({1.15f, 1.15f, 1.15f});
        // The second number is the row. Rows above 5 are blue and the others red, which gives four
        // blue pieces and three red.
        p->set_instance_param("time_cor", Color::hex(places[i][1] > 5 ? "#3a8dff" : "#e5484d"));
    }
    // Stones and trees as multi-meshes, a thin slab lying on a cell.
    auto rock = std::make_shared<StandardMaterial>();
    rock->albedo = Color::hex("#8a9099");
    auto rocks = std::make_shared<MultiMesh>(std::make_shared<Mesh3D>(sphere_mesh({.radius = 0.4f, .height = 0.55f, .segments = 7, .rings = 4}), rock), 2);
    rocks->set_transform(0, Transform3D::translation({-1, 0.18f, -2}));
    rocks->set_transform(1, Transform3D::translation({1, 0.18f, 2}));
    root_.add<MultiMeshInstance3D>("Pedras", rocks);
    auto leaves = std::make_shared<StandardMaterial>();
    leaves->albedo = Color::hex("#2d6a30");
    auto trees = std::make_shared<MultiMesh>(std::make_shared<Mesh3D>(cone_mesh(0.5f, 1.6f, 7), leaves), 8);
    // Odd trees go right and even ones left, 3.6 to 4.4 units out and so beyond the frame's edge
    // at 2.83. A height of 0.46 puts the foot of a 1.6 cone on the ground at -0.34.
    for (size_t i = 0; i < 8; ++i)
        trees->set_transform(i, Transform3D::translation({(i % 2 ? 1.0f : -1.0f) * (3.6f + 0.4f * float(i % 3)), 0.46f,
                                                          float(i) * 2.3f - 8}));
    root_.add<MultiMeshInstance3D>("Arvores", trees);
    auto slab = std::make_shared<StandardMaterial>();
    slab->albedo = Color::hex("#d8d0c0");
    root_.add<MeshInstance3D>("Laje", std::make_shared<Mesh3D>(box_mesh({0.6f, 0.02f, 0.6f}), slab))->set_position({1, 0.01f, -3});

    renderer_->draw(root_, {.time = 0});
    auto img = gpu_.read_pixels();
    gpu_.end_frame();
    ASSERT_TRUE(img);
    save(*img, "render_3d_arena.png");
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
    EXPECT_GT(renderer_->stats().shadow_draws, 5);
}

// One shader that uses many features at once: several uniform types, samplers, a smooth and a flat
// varying, a struct and a helper function. Terms multiplied by 0.0 name a built-in without
// changing the result, so its declaration gets compiled too.
const char* kWave = R"(
render_mode cull_disabled;
#define FORCA 0.5
uniform vec4 cor : color = vec4(1.0, 0.5, 0.0, 1.0);
uniform float altura = 0.0;
uniform int modo = 1;
uniform bool ligado = true;
uniform vec2 escala = vec2(1.0);
uniform sampler2D mapa;
uniform sampler2D estado;
varying float subida;
flat varying int lado;
struct Onda { float fase; float forca; };
float onda(Onda o, float x) { return sin(x * 3.0 + o.fase) * o.forca; }
void vertex() {
    VERTEX.y += altura * onda(Onda(TIME, FORCA), VERTEX.x) + INSTANCE_CUSTOM.y;
    subida = VERTEX.y + UV2.x;
    lado = INSTANCE_ID + modo;
}
void fragment() {
    vec4 s = texelFetch(estado, ivec2(UV2), 0);
    ALBEDO = cor.rgb * texture(mapa, UV * escala).rgb * COLOR.rgb + vec3(subida * 0.0) + s.rgb * float(lado);
    EMISSION = vec3(INSTANCE_CUSTOM.x) + WORLD_POSITION * 0.0 + MODEL_ORIGIN * 0.0 + VIEW * 0.0;
    if (ligado && FRONT_FACING) ROUGHNESS = 0.5;
    NORMAL = normalize(NORMAL + CAMERA_POSITION * 0.0);
    ALPHA = COLOR.a * FRAGCOORD.z;
}
)";

TEST_F(Render3D, EveryVariantOfEveryProgramCompiles) {
    LogCapture log;
    // A cache of its own, so its failure count starts empty and covers just the variants asked for
    // here.
    detail::ProgramCache cache;
    using namespace detail;
    const uint32_t pass[] = {0, kInstanced, kShadowPass, kInstanced | kShadowPass};
    const uint32_t looks[] = {0, kBillboardOn, kBillboardY, kUnshaded, kAdditive, kAlbedoTexture, kVertexColor,
                              kVertexColor | kVertexColorSrgb, kAlphaCut,
                              kBillboardOn | kUnshaded | kAlbedoTexture | kVertexColor | kVertexColorSrgb | kAlphaCut};
    // Four passes by ten looks, 40 programs. The bits are printed on failure to tell which
    // combination broke.
    for (uint32_t p : pass)
        for (uint32_t l : looks) EXPECT_TRUE(cache.standard(p | l)) << "bits " << (p | l);

    auto wave = SurfaceShader::parse(kWave, "onda");
    ASSERT_TRUE(wave->ok()) << wave->error();
    ShaderMaterial mat(wave);
    // Three billboard modes, two blends, shaded or not, instanced or not, shadow or not: 48
    // requests for the same source.
    for (BillboardMode b : {BillboardMode::Off, BillboardMode::On, BillboardMode::FixedY})
        for (BlendMode blend : {BlendMode::Opaque, BlendMode::Additive})
            for (bool unshaded : {false, true}) {
                mat.state.billboard = b;
                mat.state.blend = blend;
                mat.state.unshaded = unshaded;
                for (bool instanced : {false, true})
                    for (bool shadow : {false, true}) EXPECT_TRUE(cache.get(mat, instanced, shadow));
            }
    EXPECT_EQ(cache.failed(), 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_TRUE(renderer_->prepare(mat));
}

TEST_F(Render3D, BrokenOrMissingShadersDrawMagentaWithOneWarning) {
    build_world();
    LogCapture log;
    // The text parses, but nada is declared nowhere, so the failure comes when the program is
    // compiled.
    auto broken = std::make_shared<ShaderMaterial>(
        SurfaceShader::parse("void fragment() { ALBEDO = nada; }", "assets/shaders/quebrado.glsl"));
    EXPECT_FALSE(renderer_->prepare(*broken));
    box_->set_material_override(broken);
    auto missing = std::make_shared<ShaderMaterial>(SurfaceShader::missing("assets/shaders/sumido.glsl"));
    auto* other = root_.add<MeshInstance3D>("Outra", box_->mesh());
    other->set_position({-1.5f, 0.5f, 2});
    other->set_material_override(missing);
    const Image img = frame();
    // A second frame, in case a failed program were tried again and warned again. The count of one
    // below covers prepare() and both frames.
    frame();
    for (Vec3 p : {Vec3{0, 1, 0}, Vec3{-1.5f, 1, 2}}) {
        const Rgb c = at_world(img, p);
        // Magenta means red and blue both well above green. This is checked on the tops of both
        // boxes.
        EXPECT_GT(c.r, c.g + 80);
        EXPECT_GT(c.b, c.g + 80);
    }
    EXPECT_EQ(log.count("quebrado.glsl"), 1);
    EXPECT_EQ(log.count("sumido.glsl"), 0);  // the shader library already warned when it found no file
}

}  // namespace
