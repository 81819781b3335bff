/*
 * Measures the per-frame CPU cost of particles and of camera-facing sprites on a device with no GL
 * attached. Both benchmarks fill the tree of a World and then time its frame(), which steps the
 * tree by a sixtieth of a second and has the renderer draw the result. The step comes first so
 * that the renderer sees the state of that same frame. Nodes, textures and meshes are made before
 * the timed loop.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/particles_3d.hpp"
#include "engine/gfx/primitives.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/sprite_3d.hpp"

namespace {

using namespace eng;

struct World {
    World() {
        auto* camera = tree.root().add<Camera3D>("Camera");
        camera->set_transform(Transform3D::looking_at({0, 8, 9}, {0, 0, 0}));
        // The camera is chosen before any frame is drawn; frame() names none and leaves it to the
        // renderer to find it through the tree.
        camera->make_current();
    }
    // One frame: the per-frame work, then the renderer gathering, batching
    // and sorting what it would draw (on the null device: no GPU time).
    void frame() {
        tree.step(1.0 / 60.0);
        renderer.draw(tree.root(), {.viewport = {0, 0, 1280, 720}});
    }
    // The renderer is built from the device, so device has to stay declared before it.
    SceneTree tree;
    Device device;
    Renderer3D renderer{device};
};

// Additive blending with a billboard makes each particle a glow that faces the camera.
// vertex_color_as_albedo lets a colour given per vertex or instance tint the quad, which the
// emitters' colour ramp relies on. The one mesh is shared by all emitters of a run.
std::shared_ptr<Mesh3D> glow_quad() {
    auto m = std::make_shared<StandardMaterial>();
    m->state.blend = BlendMode::Additive;
    m->state.billboard = BillboardMode::On;
    m->vertex_color_as_albedo = true;
    return std::make_shared<Mesh3D>(quad_mesh(0.16f, 0.16f), m);
}

// 1,000 live particles of continuous emitters (sparks with damping, gravity,
// a colour ramp and a scale curve) simulated and submitted each frame, as
// one emitter or spread over twenty.
void Particles1000(benchmark::State& state) {
    World w;
    const int emitters = int(state.range(0));
    auto ramp = std::make_shared<ColorRamp>(
        ColorRamp{{0, colors::white}, {0.35f, Color::hex("#ffb347")}, {1, Color::hex("#ffb347").with_alpha(0)}});
    auto curve = std::make_shared<Curve>(Curve{{0, 0.3f}, {0.2f, 1}, {1, 0}});
    auto quad = glow_quad();
    for (int i = 0; i < emitters; ++i) {
        // The total stays at 1,000 whatever the split: one emitter gets 1,000 particles, twenty
        // get 50 each. The division is an integer one, so an argument that does not divide 1,000
        // would leave fewer particles than the item rate below counts.
        auto* p = w.tree.root().add<Particles3D>("Faiscas", ParticleParams{.amount = 1000 / emitters,
                                                                           .lifetime = 0.9f,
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
                                                                           .scale_curve = curve,
                                                                           .color_ramp = ramp});
        p->set_mesh(quad);
        // Five emitters to a row: with twenty, i = 19 stands at x = 4 - 2 = 2 and z = 3 - 2 = 1.
        p->set_position({float(i % 5) - 2, 0, float(i / 5) - 2});
        p->restart();
    }
    // Sixty steps make one second, longer than the 0.9-second lifetime, so the timed frames start
    // in the steady state where particles die and are born again. A longer lifetime needs more of
    // these frames.
    for (int i = 0; i < 60; ++i) w.frame();  // every emitter's pool full
    for (auto _ : state) w.frame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Particles1000)->Arg(1)->Arg(20);

// Two hundred camera-facing icons batched, sorted and laid out each frame.
void Sprites200(benchmark::State& state) {
    World w;
    // One texture serves all 200 sprites, which is what gives the renderer the chance to batch
    // them.
    const Texture icon = w.device.create_texture(Image::blank(96, 96));
    for (int i = 0; i < 200; ++i) {
        auto* s = w.tree.root().add<Sprite3D>("Icone");
        s->set_texture(icon, {96, 96});
        // 96 pixels at 0.0036 make an icon about 0.35 units wide, a little more than the 0.3
        // spacing below, so neighbours overlap.
        s->set_pixel_size(0.0036f);
        s->set_depth_test(false);
        // Priorities 0, 1 and 2 are interleaved in tree order, so the sort has real work:
        // neighbours in the tree belong to different groups.
        s->set_render_priority(i % 3);
        s->set_position({float(i % 20) * 0.3f - 3, 0.5f, float(i / 20) * 0.3f - 1.5f});
    }
    for (auto _ : state) w.frame();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(Sprites200);

}  // namespace
