// A frame of the 3D world as a duel shows it: 300 mesh instances (pieces
// and props sharing one shader material, each with its own parameters)
// and 300 instances of multi-meshes (tufts, trees, rocks), with a tenth of
// the pieces moving every frame. Measured on the CPU: gathering, culling,
// sorting and handing the frame to the device.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/node.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/gfx/primitives.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/window.hpp"
#include "engine/gfx/world_environment.hpp"

namespace {

using namespace eng;

// The vertex alpha is a mask for the side's colour: alpha 1 keeps the vertex colour, alpha 0 gives
// time_cor, and 0.25 gives three quarters of time_cor. cinza then blends towards grey, and flash
// is added last, so it brightens a greyed piece as well. The uniforms are set by name through
// set_instance_param, so a renamed uniform must be renamed there too.
const char* kPiece = R"(
uniform vec4 time_cor : color = vec4(0.2, 0.5, 1.0, 1.0);
uniform float flash = 0.0;
uniform float cinza = 0.0;
void fragment() {
    vec3 c = mix(COLOR.rgb, time_cor.rgb, 1.0 - COLOR.a);
    ALBEDO = mix(c, vec3(dot(c, vec3(0.33))), cinza) + vec3(flash);
}
)";

// Builds a fixed scene under a plain Node with no SceneTree: the renderer is given the root
// directly, and the only thing that changes between frames is what animate() does.
struct World {
    World() {
        auto* env = root.add<WorldEnvironment>("Ambiente");
        env->environment.fog = true;
        env->environment.adjustments = true;
        auto* sun = root.add<DirectionalLight3D>("Sol");
        sun->set_rotation_degrees({-52, -32, 0});
        sun->set_shadow(true);
        camera = root.add<Camera3D>("Camera");
        camera->set_fov(28);
        camera->set_transform(Transform3D::looking_at({0, 11.6f, 7.8f}, {0, 0, 0}));
        camera->make_current();

        // One material serves the pieces and the surroundings, so differences between pieces come
        // from instance parameters and not from separate materials.
        material = std::make_shared<ShaderMaterial>(SurfaceShader::parse(kPiece, "peca"));
        // Five piece shapes, merged from a few solids each like the placeholders.
        for (int k = 0; k < 5; ++k) {
            MeshBuilder b;
            b.add(cylinder_mesh({.top_radius = 0.34f, .bottom_radius = 0.38f, .height = 0.08f, .segments = 16}),
                  Transform3D::translation({0, 0.04f, 0}));
            // The body grows with k and the head rises with it: for k = 0 the height is 0.42 and
            // the head sits at 0.7, for k = 4 they are 0.82 and 1.1. This gives five distinct
            // meshes.
            b.add(cylinder_mesh({.top_radius = 0.14f, .bottom_radius = 0.24f, .height = 0.42f + 0.1f * float(k),
                                 .segments = 10}),
                  Transform3D::translation({0, 0.3f, 0}));
            // The alpha of 1 makes the shader's 1 - COLOR.a zero, so the head keeps this colour on
            // both sides.
            b.add(sphere_mesh({.radius = 0.15f, .height = 0.3f, .segments = 12, .rings = 6}),
                  Transform3D::translation({0, 0.7f + 0.1f * float(k), 0}), Color{0.96f, 0.8f, 0.63f, 1});
            meshes.push_back(std::make_shared<Mesh3D>(b.build(), material));
        }
        auto* pieces = root.add<Node3D>("Pecas");
        for (int i = 0; i < 300; ++i) {
            auto* view = pieces->add<Node3D>("Peca" + std::to_string(i));
            // Fifteen columns by twenty rows: the last piece, i = 299, stands at x = 14 * 0.34 -
            // 2.4 = 2.36 and z = 19 * 0.57 - 5.4 = 5.43.
            view->set_position({float(i % 15) * 0.34f - 2.4f, 0, float(i / 15) * 0.57f - 5.4f});  // on the board
            // The five shapes take turns, so each is used by 60 pieces, scattered in tree order
            // rather than grouped. animate() relies on this body being the view's first child.
            auto* body = view->add<MeshInstance3D>("Corpo", meshes[size_t(i % 5)]);
            body->set_scale({1.15f, 1.15f, 1.15f});
            body->set_instance_param("time_cor", Color::hex(i % 2 ? "#3a8dff" : "#e5484d"));
            body->set_instance_param("cinza", 0.0f);
            // A plain pointer into the tree; root owns the node, so views are good only as long as
            // the pieces stay in the tree.
            views.push_back(view);
        }
        // Six layers of fifty, like the surroundings.
        auto* around = root.add<Node3D>("Entorno");
        for (int layer = 0; layer < 6; ++layer) {
            // Odd layers are cones and even ones spheres, each with a mesh of its own, so no two
            // layers share a multi-mesh.
            auto mesh = std::make_shared<Mesh3D>(layer % 2 ? cone_mesh(0.3f, 1.2f, 6) : sphere_mesh({.segments = 7, .rings = 4}),
                                                 material);
            auto mm = std::make_shared<MultiMesh>(mesh, 50);
            for (size_t i = 0; i < 50; ++i) {
                const float x = float(i % 10) * 1.3f - 6.5f, z = float(layer) * 3 - 8.5f + float(i / 10) * 0.5f;
                mm->set_transform(i, Transform3D::translation({x, 0, z}));
            }
            // Only layers 0 to 2 cast shadows, 150 of the 300 instances, so the shadow pass draws
            // less than the main one.
            around->add<MultiMeshInstance3D>("Camada" + std::to_string(layer), mm)->set_cast_shadow(layer < 3);
        }
    }

    // Touches 30 of the 300 pieces: frame 3 changes pieces 3, 13, 23 and so on to 293, and the
    // others keep their last height and flash. For piece 13 in that frame, y = 0.05 * (16 % 7) =
    // 0.1.
    void animate(int frame) {
        for (size_t i = size_t(frame % 10); i < views.size(); i += 10) {
            Vec3 p = views[i]->position();
            p.y = 0.05f * float((frame + int(i)) % 7);
            views[i]->set_position(p);
            // The cast is unchecked and holds because the constructor adds the MeshInstance3D as
            // the view's only child. Another child put before it would make this undefined
            // behaviour.
            static_cast<MeshInstance3D*>(views[i]->child(0))->set_instance_param("flash", float(frame % 5) * 0.2f);
        }
    }

    Node root{"Mundo"};
    Camera3D* camera = nullptr;
    std::shared_ptr<ShaderMaterial> material;
    std::vector<std::shared_ptr<Mesh3D>> meshes;
    std::vector<Node3D*> views;
};

void report(benchmark::State& state, const Renderer3D::Stats& s) {
    state.counters["items"] = s.items;
    state.counters["draws"] = s.draws;
    state.counters["shadow_draws"] = s.shadow_draws;
}

void BM_Scene3D_300Meshes300Instances_NullDevice(benchmark::State& state) {
    Device device;
    Renderer3D renderer(device);
    World world;
    int frame = 0;
    for (auto _ : state) {
        world.animate(frame++);
        device.begin_frame(720, 1280, colors::black);
        renderer.draw(world.root, {.pixel_ratio = 1});
        benchmark::DoNotOptimize(renderer.stats().draws);
    }
    // These are the last frame's figures, not an average over the run.
    report(state, renderer.stats());
}
BENCHMARK(BM_Scene3D_300Meshes300Instances_NullDevice)->Unit(benchmark::kMicrosecond);

// The same frame handed to GL ES (Mesa's software GL here) at a small size:
// CPU time of the main thread, the driver's calls included; the software
// rasteriser finishes outside the timing.
void BM_Scene3D_300Meshes300Instances_GlSubmit(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window;
    auto device = std::make_unique<Device>();
    if (!window.open({.width = 64, .height = 64, .resizable = false, .vsync = false}) || !device->attach_gl()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    {
        Renderer3D renderer(*device);
        World world;
        // Every piece mesh is prepared before the loop, so that this work does not fall into the
        // first timed frame.
        for (const auto& m : world.meshes) renderer.prepare(*m);
        int frame = 0;
        for (auto _ : state) {
            world.animate(frame++);
            device->begin_frame(96, 160, colors::black);
            renderer.draw(world.root, {.pixel_ratio = 1});
            // The pause leaves begin_frame, the scene changes and the draw in the measurement, and
            // keeps presenting and waiting for the rasteriser out of it.
            state.PauseTiming();
            device->end_frame();
            window.present();
            device->finish();
            state.ResumeTiming();
        }
        report(state, renderer.stats());
    }
    // The block above has already destroyed the renderer and the world, so nothing that uses the
    // device is left when it goes; the window is still open at this point.
    device.reset();
}
BENCHMARK(BM_Scene3D_300Meshes300Instances_GlSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace
