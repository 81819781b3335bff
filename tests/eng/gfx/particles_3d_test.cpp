// Emitters and ribbons as scene nodes, without a GPU.
#include "engine/gfx/particles_3d.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/primitives.hpp"
#include "engine/gfx/render_list.hpp"
#include "engine/gfx/ribbon_3d.hpp"

namespace {

using namespace eng;

constexpr double kDt = 1.0 / 60.0;

// Every call builds a new mesh, which the emitter shares ownership of.
std::shared_ptr<Mesh3D> quad() {
    return std::make_shared<Mesh3D>(quad_mesh(0.2f, 0.2f));
}

TEST(Particles3D, FinishesOnceAndFreesItself) {
    SceneTree tree;
    auto* burst = tree.root().add<Particles3D>(
        "Faiscas",
        ParticleParams{
            .amount = 12, .lifetime = 0.5f, .one_shot = true, .explosiveness = 1, .speed_min = 1, .speed_max = 2});
    burst->set_mesh(quad());
    burst->set_free_when_finished(true);
    // The node frees itself later, so the raw pointer burst goes stale; ref turns false at that
    // moment and is what the test may still ask.
    NodeRef<Particles3D> ref(*burst);
    int finished = 0;
    burst->finished.connect([&] { ++finished; });
    tree.step(kDt);  // not started: nothing happens
    EXPECT_EQ(burst->system().alive_count(), 0u);
    burst->restart();
    tree.step(kDt);
    EXPECT_EQ(burst->system().alive_count(), 12u);

    RenderCollector out;
    burst->collect_render(out);
    // The whole burst is one render item with an instance per living particle, not twelve items.
    ASSERT_EQ(out.items().size(), 1u);
    const RenderItem& it = out.items()[0];
    ASSERT_NE(it.multimesh, nullptr);
    EXPECT_EQ(it.multimesh->instance_count(), 12u);
    EXPECT_EQ(it.transform, Transform3D{});  // world particles carry their own place
    // World particles leave the node behind, so the bounds have to come from the particles
    // themselves.
    for (const Particle& p : burst->system().particles()) EXPECT_TRUE(it.bounds.contains(p.position));

    // With all births at the start, the burst ends after one lifetime of 0.5 seconds; the 2
    // seconds are only a limit. The signal must have come once by then, before the node is gone.
    EXPECT_TRUE(tree.run_until([&] { return !ref; }, 2.0));
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(tree.time(), 0.5, 0.05);
}

TEST(Particles3D, ReleasedTrailStaysAndFades) {
    SceneTree tree;
    auto* library = tree.root().add<Node3D>("Efeitos");
    auto* ball = library->add<Node3D>("Bola");
    // The trail is a child of the ball and would be freed with it, which is what release() has to
    // prevent.
    auto* trail = ball->add<Particles3D>("Rastro", ParticleParams{.amount = 14, .lifetime = 0.25f, .gravity = {}});
    trail->set_mesh(quad());
    trail->restart();
    NodeRef<Particles3D> ref(*trail);
    for (int i = 0; i < 30; ++i) {
        // The ball moves 0.1 per step and ends at x = 2.9. A life of 0.25 seconds is 15 steps, so
        // the oldest living particles were born about 1.5 behind it.
        ball->set_position({float(i) * 0.1f, 1, 0});
        tree.step(kDt);
    }
    // Born along the way: the trail lies behind the ball.
    float lo = 1e9f;
    for (const Particle& p : trail->system().particles())
        if (p.alive) lo = std::min(lo, p.position.x);
    EXPECT_LT(lo, 2.5f);

    const Vec3 where = trail->global_position();
    // release() must come before the ball is freed: it moves the trail under library, keeps its
    // place and stops the emission. queue_free() then takes effect during the next step.
    trail->release(*library);
    ball->queue_free();
    tree.step(kDt);
    // Ends the test if the trail went with the ball, since the lines below use the raw pointer.
    ASSERT_TRUE(ref);
    EXPECT_EQ(trail->parent(), library);
    EXPECT_EQ(trail->global_position(), where);
    EXPECT_FALSE(trail->emitting());
    EXPECT_GT(trail->system().alive_count(), 0u);
    // No births follow, so the last particle dies within 0.25 seconds and the emitter then removes
    // itself, without a call to set_free_when_finished() here.
    EXPECT_TRUE(tree.run_until([&] { return !ref; }, 0.3));
}

TEST(Particles3D, LocalParticlesMoveWithTheNode) {
    SceneTree tree;
    auto* ring = tree.root().add<Particles3D>("Chamas", ParticleParams{.amount = 18,
                                                                       .lifetime = 1.1f,
                                                                       .local_coords = true,
                                                                       .shape = EmissionShape::Ring,
                                                                       .radius = 0.32f,
                                                                       .inner_radius = 0.18f,
                                                                       .gravity = {0, 0.6f, 0}});
    ring->set_mesh(quad());
    ring->restart();
    ring->set_position({0, 2, 0});
    tree.step(0.5);
    RenderCollector out;
    ring->collect_render(out);
    ASSERT_EQ(out.items().size(), 1u);
    // Local particles are stored around the node, so the item carries the node's transform, while
    // the bounds must already be in world space: their centre lies near y = 2, not near 0.
    EXPECT_EQ(out.items()[0].transform.origin, (Vec3{0, 2, 0}));
    EXPECT_GT(out.items()[0].bounds.center().y, 1.9f);
}

TEST(Ribbon, StripTurnsToTheEyeAndFadesToItsEdges) {
    MeshArrays m;
    const Vec3 line[] = {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}};
    const Color cor = Color::hex("#9fd8ff").with_alpha(0.3f);
    append_ribbon(m, line, 0.7f, cor, {0, 2, 10});
    // Two segments make 12 vertices, which are not shared between segments, and 24 indices, or
    // four triangles per segment. Across the width lie an edge, the middle and the other edge.
    ASSERT_EQ(m.positions.size(), 12u);  // six per segment
    EXPECT_EQ(m.indices.size(), 24u);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i];
        EXPECT_NEAR(p.z, 0, 1e-6f);  // widened square to the eye, which looks down -z
        const bool middle = std::abs(p.x) < 1e-6f;
        // The width of 0.7 puts the edges 0.35 from the line. Alpha is full in the middle and zero
        // at both edges, while the colour itself stays the same, so only the opacity fades.
        EXPECT_NEAR(std::abs(p.x), middle ? 0 : 0.35f, 1e-5f);
        EXPECT_NEAR(m.colors[i].w, middle ? 0.3f : 0.0f, 1e-6f);
        EXPECT_NEAR(m.colors[i].x, cor.r, 1e-6f);
    }
    // A single point or a zero-length segment draws nothing.
    MeshArrays none;
    const Vec3 dot[] = {{1, 1, 1}, {1, 1, 1}};
    // The span passes just the first point; the next call passes both, which coincide and give no
    // direction to widen across.
    append_ribbon(none, std::span(dot, 1), 1, cor, {0, 0, 5});
    append_ribbon(none, dot, 1, cor, {0, 0, 5});
    EXPECT_TRUE(none.positions.empty());
}

TEST(Ribbon, RebuiltForEachView) {
    SceneTree tree;
    auto* bolt = tree.root().add<Ribbon3D>("Raio");
    bolt->add_line({{0, 7, 0}, {0.3f, 3, 0.1f}, {0, 0.05f, 0}}, 0.18f, colors::white);
    // The two eyes stand a quarter turn apart around the bolt, so a strip kept from the first view
    // would be seen almost edge-on in the second and fail the check.
    for (Vec3 eye : {Vec3{0, 3, 10}, Vec3{10, 3, 0}}) {
        RenderCollector out;
        bolt->collect_render(out);
        // The camera is known only here, after collecting, so the mesh has to be read after
        // finish().
        out.finish({.transform = Transform3D::looking_at(eye, {0, 3, 0})});
        ASSERT_EQ(out.items().size(), 1u);
        const MeshArrays& m = out.items()[0].mesh->surface(0).arrays;
        // Each edge lies square to the direction toward the eye.
        const Vec3 side = m.positions[2] - m.positions[0];
        EXPECT_NEAR(dot(normalized(side), normalized(eye - m.positions[0])), 0, 1e-4f) << eye.x;
        EXPECT_FALSE(out.items()[0].cast_shadow);
    }
}

}  // namespace
