/*
 * Runs ParticleSystem directly, without nodes or drawing, and checks births, motion, shapes and
 * colours. A test builds a system from parameters and, in some cases, a seed, calls restart(),
 * then advances it with step() and reads the particle pool. Steps are usually a sixtieth of a
 * second, so 60 of them make one second and the expected values can be worked out by hand. A step
 * of zero length serves to look at particles as they are born.
 */
#include "engine/gfx/particle_system.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace eng;

constexpr double kDt = 1.0 / 60.0;

// Births fill the part of a lifetime that explosiveness leaves over: 0.25 * 0.9 = 0.225 seconds.
// At 30 steps, or 0.5 seconds, all 24 are born and none has reached 0.9, which is why the seed
// test can expect 24.
ParticleParams sparks() {
    return {.amount = 24,
            .lifetime = 0.9f,
            .one_shot = true,
            .explosiveness = 0.75f,
            .shape = EmissionShape::Sphere,
            .radius = 0.3f,
            .spread = 35,
            .speed_min = 0.72f,
            .speed_max = 1.6f,
            .gravity = {0, 1.5f, 0},
            .damping_min = 0.5f,
            .damping_max = 1.5f,
            .scale_min = 0.6f,
            .scale_max = 1.3f};
}

// Advances s itself, so a second call goes on from where the first stopped unless restart() comes
// between. Dead slots in the pool are skipped.
std::vector<Vec3> positions_after(ParticleSystem& s, int steps, const Transform3D& at = {}) {
    for (int i = 0; i < steps; ++i) s.step(kDt, at);
    std::vector<Vec3> out;
    for (const Particle& p : s.particles())
        if (p.alive) out.push_back(p.position);
    return out;
}

TEST(ParticleSystem, SameSeedSameParticles) {
    const Transform3D at = Transform3D::translation({1, 0.5f, -2});
    ParticleSystem a(sparks(), 77), b(sparks(), 77), c(sparks(), 78);
    a.restart();
    b.restart();
    c.restart();
    const auto pa = positions_after(a, 30, at), pb = positions_after(b, 30, at), pc = positions_after(c, 30, at);
    ASSERT_EQ(pa.size(), 24u);
    // Exact equality is meant: the same seed and the same steps must give the same floats.
    EXPECT_EQ(pa, pb);
    EXPECT_NE(pa, pc);
    // Restarting with the seed again replays the same run.
    a.set_seed(77);
    // The seed has to be set before the restart, as the restart begins the run that uses it.
    a.restart();
    EXPECT_EQ(positions_after(a, 30, at), pb);
}

TEST(ParticleSystem, MovesUnderGravityAndDamping) {
    // Straight up at 2 units/s, gravity 1 down, no damping: y = 2t - t^2/2.
    ParticleSystem s({.amount = 1,
                      .lifetime = 5,
                      .one_shot = true,
                      .explosiveness = 1,
                      .spread = 0,
                      .speed_min = 2,
                      .speed_max = 2,
                      .gravity = {0, -1, 0}});
    s.restart();
    const auto p = positions_after(s, 60);
    ASSERT_EQ(p.size(), 1u);
    // After one second y is 2 - 0.5 = 1.5. The tolerance leaves room for the error of moving in
    // steps instead of along the exact curve.
    EXPECT_NEAR(p[0].y, 2 * 1.0 - 0.5, 0.02);
    EXPECT_NEAR(p[0].x, 0, 1e-5);

    // Damping 4 stops a particle thrown at 2 units/s after half a second,
    // 2 * 0.5 / 2 = 0.5 away.
    ParticleSystem d({.amount = 1,
                      .lifetime = 5,
                      .one_shot = true,
                      .explosiveness = 1,
                      .direction = {1, 0, 0},
                      .spread = 0,
                      .speed_min = 2,
                      .speed_max = 2,
                      .gravity = {},
                      .damping_min = 4,
                      .damping_max = 4});
    d.restart();
    // 90 steps are 1.5 seconds, well past the stop at 0.5. The position must hold from then on,
    // and the velocity must be exactly zero: damping may not push the particle backwards.
    const auto q = positions_after(d, 90);
    EXPECT_NEAR(q[0].x, 0.5, 0.03);
    EXPECT_EQ(d.particles()[0].velocity, Vec3{});
}

TEST(ParticleSystem, BirthsFollowExplosivenessAndCycles) {
    struct Case {
        // Births are spread over (1 - explosiveness) * lifetime. At 0 that is a birth every 0.1
        // seconds, so 30 steps see those at 0 to 0.4, and the one due at 0.5 is not yet counted.
        // At 0.5 the spacing is 0.05, and 17 steps reach 0.283, between the births at 0.25 and
        // 0.3.
        float explosiveness;
        int steps;
        size_t alive;
    } cases[] = {
        {1, 1, 10},     // all at once
        {0, 1, 1},      // the first of ten spread over a second
        {0, 30, 5},     // half way through the cycle
        {0.5f, 17, 6},  // ten over half a second: births at 0, 0.05, ..., 0.25
    };
    for (const Case& k : cases) {
        ParticleSystem s({.amount = 10, .lifetime = 1, .one_shot = true, .explosiveness = k.explosiveness});
        s.restart();
        for (int i = 0; i < k.steps; ++i) s.step(kDt);
        EXPECT_EQ(s.alive_count(), k.alive) << "explosiveness " << k.explosiveness << ", " << k.steps << " steps";
    }

    // A one-shot burst ends when its last particle dies; a continuous one
    // keeps its pool full until it is told to stop.
    ParticleSystem once({.amount = 10, .lifetime = 1, .one_shot = true, .explosiveness = 0.5f});
    once.restart();
    // The last of ten births comes at 0.45 and lives one second, which gives 1.45. The limit of
    // 1000 steps keeps a system that never finishes from hanging the test.
    int steps = 0;
    while (!once.is_finished() && steps < 1000) once.step(kDt), ++steps;
    EXPECT_NEAR(steps * kDt, 1.45, 0.02);

    ParticleSystem always({.amount = 10, .lifetime = 0.5f});
    always.restart();
    // 300 steps are five seconds, ten lifetimes, so every slot has been reused many times. One
    // slot may be between a death and the next birth when the count is read, hence at least 9.
    for (int i = 0; i < 300; ++i) {
        always.step(kDt);
        ASSERT_LE(always.alive_count(), 10u);
    }
    EXPECT_GE(always.alive_count(), 9u);
    EXPECT_FALSE(always.is_finished());
    always.set_emitting(false);
    always.step(kDt);
    // Turning emission off lets the living particles run out; the system is finished only when the
    // last one is gone.
    EXPECT_FALSE(always.is_finished());
    for (int i = 0; i < 30; ++i) always.step(kDt);  // within one lifetime
    EXPECT_TRUE(always.is_finished());
    // A long stall does not replay every missed birth.
    always.set_emitting(true);
    always.step(1000.0);
    EXPECT_LE(always.alive_count(), 10u);
}

TEST(ParticleSystem, EmissionShapes) {
    struct Case {
        const char* name;
        ParticleParams params;
        float min_radius, max_radius, max_height;  // from the axis (y) and along it
    } cases[] = {
        {"point", {.shape = EmissionShape::Point}, 0, 0, 0},
        {"sphere", {.shape = EmissionShape::Sphere, .radius = 0.5f}, 0, 0.5f, 0.5f},
        {"ring",
         {.shape = EmissionShape::Ring, .radius = 0.32f, .inner_radius = 0.18f, .ring_height = 0.02f},
         0.18f,
         0.32f,
         0.01f},
    };
    for (Case& k : cases) {
        k.params.amount = 400;
        k.params.one_shot = true;
        k.params.explosiveness = 1;
        // Without gravity the one step does not pull particles away from where they were born, so
        // positions can be held against the shape.
        k.params.gravity = {};
        ParticleSystem s(k.params, 5);
        s.restart();
        s.step(kDt);
        float lo = 1e9f, hi = 0, top = 0;
        for (const Particle& p : s.particles()) {
            // Distance from the y axis, not from the centre. For the ring it must lie between the
            // two radii, while the height reaches half of ring_height to either side: 0.02 / 2 =
            // 0.01.
            const float r = std::hypot(p.position.x, p.position.z);
            lo = std::min(lo, r), hi = std::max(hi, r), top = std::max(top, std::abs(p.position.y));
        }
        EXPECT_GE(lo, k.min_radius - 1e-4f) << k.name;
        EXPECT_LE(hi, k.max_radius + 1e-4f) << k.name;
        EXPECT_LE(top, k.max_height + 1e-4f) << k.name;
        // The point has radius 0, and a strict comparison with 0 could not pass.
        if (k.max_radius > 0) {
            EXPECT_GT(hi, k.max_radius * 0.95f) << k.name;  // fills out to the edge
        }
    }
    ParticleSystem skin({.amount = 200,
                         .one_shot = true,
                         .explosiveness = 1,
                         .shape = EmissionShape::SphereSurface,
                         .radius = 0.7f,
                         .gravity = {}});
    skin.restart();
    // Even a step of zero length makes the births that are due at the start, so the whole burst
    // can be measured before it moves.
    skin.step(0);
    for (const Particle& p : skin.particles()) EXPECT_NEAR(length(p.position), 0.7f, 1e-4f);
}

TEST(ParticleSystem, DirectionsStayInTheSpreadAndFlatten) {
    struct Case {
        const char* name;
        Vec3 direction;
        float spread, flatness;
        // Flatness cuts the elevation, not the angle around y: a spread of 180 could rise to 90
        // degrees, and 0.9 leaves a tenth of that, 9.
        float max_angle;      // from the direction, degrees
        float max_elevation;  // above or below the xz plane, degrees
    } cases[] = {
        {"cone up", {0, 1, 0}, 35, 0, 35, 90},
        {"narrow sideways", {1, 0, 0}, 10, 0, 10, 10},
        {"flat ring of dust", {1, 0, 0}, 180, 0.9f, 180, 9},
        {"flat", {0, 0, 1}, 60, 1, 60, 0},
    };
    for (const Case& k : cases) {
        ParticleSystem s({.amount = 500,
                          .one_shot = true,
                          .explosiveness = 1,
                          .direction = k.direction,
                          .spread = k.spread,
                          .flatness = k.flatness,
                          .speed_min = 1,
                          .speed_max = 1,
                          .gravity = {}},
                         11);
        s.restart();
        s.step(0);
        float widest = 0;
        for (const Particle& p : s.particles()) {
            const Vec3 v = p.velocity;
            ASSERT_NEAR(length(v), 1, 1e-4f) << k.name;
            // Rounding can take the dot product slightly past 1, where acos returns NaN and the
            // comparison would fail; the clamp prevents it. The speed is 1, so v.y alone gives the
            // sine of the elevation.
            const float angle = degrees(std::acos(std::clamp(dot(v, normalized(k.direction)), -1.0f, 1.0f)));
            EXPECT_LE(angle, k.max_angle + 0.05f) << k.name;
            EXPECT_LE(std::abs(degrees(std::asin(std::clamp(v.y, -1.0f, 1.0f)))), k.max_elevation + 0.05f) << k.name;
            widest = std::max(widest, angle);
        }
        EXPECT_GT(widest, k.max_angle * 0.8f) << k.name;  // uses the whole cone
    }
}

TEST(ParticleSystem, WorldParticlesStayBehindLocalOnesFollow) {
    for (bool local : {false, true}) {
        ParticleSystem s(
            {.amount = 4, .lifetime = 2, .one_shot = true, .explosiveness = 1, .local_coords = local, .gravity = {}});
        s.restart();
        s.step(kDt, Transform3D::translation({1, 0, 0}));
        s.step(kDt, Transform3D::translation({5, 0, 0}));
        // The emitter has moved from x = 1 to x = 5 since the birth. A world particle must not
        // follow, and a local one must not store either place.
        const Vec3 p = s.particles()[0].position;
        // A world particle stays where it was born; a local one keeps its
        // place in the emitter's frame (the drawing moves it with the node).
        const Vec3 expected = local ? Vec3{} : Vec3{1, 0, 0};
        EXPECT_EQ(p, expected) << "local " << local;
    }
    // Gravity pulls down the world even in a turned emitter's frame.
    ParticleSystem turned({.amount = 1,
                           .lifetime = 2,
                           .one_shot = true,
                           .explosiveness = 1,
                           .local_coords = true,
                           .gravity = {0, -2, 0}});
    turned.restart();
    const Transform3D upside_down{Basis::from_axis_angle({1, 0, 0}, kPi), {}};
    for (int i = 0; i < 30; ++i) turned.step(kDt, upside_down);
    // Half a turn about x points the emitter's y axis down, so the world's pull appears as +2
    // along it. From rest, 0.5 seconds give 2 * 0.25 / 2 = 0.25.
    EXPECT_GT(turned.particles()[0].position.y, 0.2f);
}

TEST(ParticleSystem, ColourAndScaleOverLife) {
    auto ramp = std::make_shared<ColorRamp>(ColorRamp{{0, colors::white}, {1, colors::white.with_alpha(0)}});
    auto curve = std::make_shared<Curve>(Curve{{0, 0.3f}, {0.2f, 1}, {1, 0}});
    const Color a = Color::hex("#7d6650"), b = Color::hex("#4a3a2c");
    ParticleSystem s({.amount = 50,
                      .lifetime = 1,
                      .one_shot = true,
                      .explosiveness = 1,
                      .gravity = {},
                      .scale_min = 2,
                      .scale_max = 2,
                      .scale_curve = curve,
                      .color = a,
                      .color_to = b,
                      .color_ramp = ramp},
                     3);
    s.restart();
    // 30 steps are half of the one-second life, so curve and ramp are both read at 0.5.
    for (int i = 0; i < 30; ++i) s.step(kDt);
    bool varied = false;
    for (const Particle& p : s.particles()) {
        ASSERT_TRUE(p.alive);
        EXPECT_NEAR(p.scale, 2 * curve->sample(0.5f), 1e-3f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
        // The ramp stays white and changes only alpha, so red comes from the mix of color and
        // color_to alone and must lie between the two.
        EXPECT_GE(p.color.r, std::min(a.r, b.r) - 1e-6f);
        EXPECT_LE(p.color.r, std::max(a.r, b.r) + 1e-6f);
        // Each particle takes its own mix, so at least one has to differ visibly from the first.
        varied |= std::abs(p.color.r - s.particles()[0].color.r) > 0.02f;
    }
    EXPECT_TRUE(varied);
}

}  // namespace
