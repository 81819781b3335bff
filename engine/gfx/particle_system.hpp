#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/pcg32.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/color_ramp.hpp"
#include "engine/gfx/curve.hpp"
#include "engine/gfx/math3d.hpp"

namespace eng {

enum class EmissionShape : uint8_t {
    Point,
    Sphere,         // anywhere inside a ball
    SphereSurface,  // on the ball's skin
    Ring,           // a flat band around an axis, between two radii, of some height
};

// How an emitter makes and moves its particles. Directions, shapes and the
// spread are in the emitter's frame; gravity is in the world's.
struct ParticleParams {
    int amount = 8;         // particles in one cycle, and the most alive at once
    float lifetime = 1;     // seconds: also the length of a cycle
    bool one_shot = false;  // one cycle, then the emitter stops
    // How the births of a cycle crowd into its start: 0 spreads them evenly
    // over the cycle, 0.75 fits them all into its first quarter, 1 releases
    // them all at once.
    float explosiveness = 0;
    // Where particles live: false (the default) leaves them in the world
    // where they were born, so a moving emitter leaves a trail; true keeps
    // them in the emitter's frame, moving with it.
    bool local_coords = false;

    EmissionShape shape = EmissionShape::Point;
    float radius = 1;        // sphere, and the ring's outer radius
    float inner_radius = 0;  // ring
    float ring_height = 0;   // ring, along its axis
    Vec3 ring_axis{0, 1, 0};

    Vec3 direction{0, 1, 0};
    float spread = 45;   // degrees: half the angle of the cone around direction
    float flatness = 0;  // 0..1: 1 keeps every direction in the emitter's xz plane
    float speed_min = 0, speed_max = 0;
    Vec3 gravity{0, -9.8f, 0};               // units per second squared
    float damping_min = 0, damping_max = 0;  // speed lost per second
    float spin_min = 0, spin_max = 0;        // degrees per second
    float scale_min = 1, scale_max = 1;
    std::shared_ptr<const Curve> scale_curve;  // times the scale over life; none: 1

    // Each particle starts at `color`, or at a random colour between `color`
    // and `color_to` when that is given, times the ramp over its life.
    Color color = colors::white;
    std::optional<Color> color_to;
    std::shared_ptr<const ColorRamp> color_ramp;
};

// One particle as it is drawn: where, how large, how turned and in which
// colour (sRGB with straight alpha, as designers give colours).
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Vec3 spin_axis{0, 1, 0};  // a mesh particle tumbles about it
    float angle = 0;          // radians turned so far
    float spin = 0;           // radians per second
    float age = 0, lifetime = 1;
    float damping = 0;
    float base_scale = 1;
    Color start_color;
    // Of the last step.
    float scale = 1;
    Color color;
    bool alive = false;
};

// The simulation of one emitter, on the CPU and without any node: a fixed
// pool of `amount` particles, stepped with the emitter's global transform.
// Particle k of a cycle is born at k / amount of the cycle's length
// (shrunk by the explosiveness); in a continuous emitter it is born again
// as its previous life ends, so at most `amount` live at once. Every draw
// comes from the system's own seeded generator, a fixed number per birth:
// the same seed, parameters and steps give the same particles.
class ParticleSystem {
public:
    explicit ParticleSystem(ParticleParams params = {}, uint64_t seed = 0);

    // Change before start (the pool follows `amount` at the next start).
    ParticleParams& params() { return params_; }
    const ParticleParams& params() const { return params_; }
    void set_seed(uint64_t seed) { rng_.set_seed(seed); }

    // Drops every particle and begins a cycle now.
    void restart();
    // Off: no more births, the living go on. On again: a new cycle begins now.
    void set_emitting(bool on);
    bool emitting() const { return emitting_; }

    // Moves time on by dt seconds with the emitter where `emitter` says
    // (its global transform); births inside the step happen at their own
    // moment and move for the rest of it.
    void step(double dt, const Transform3D& emitter = {});

    // Not emitting and nothing left alive, after having run.
    bool is_finished() const { return started_ && !emitting_ && alive_ == 0; }
    size_t alive_count() const { return alive_; }
    // The pool, dead particles included (check alive); positions are in the
    // world, or in the emitter's frame with local_coords.
    const std::vector<Particle>& particles() const { return pool_; }
    double time() const { return time_; }

private:
    double birth_time(int64_t cycle, int slot) const;
    void birth(Particle& p, const Transform3D& emitter, float frame_scale);
    void move(Particle& p, float dt, Vec3 gravity) const;

    ParticleParams params_;
    base::Pcg32 rng_;
    std::vector<Particle> pool_;
    double time_ = 0;
    double cycle_start_ = 0;  // when the current run of cycles began
    int64_t cycle_ = 0;
    int next_ = 0;  // next slot to be born in cycle_
    size_t alive_ = 0;
    bool emitting_ = false;
    bool started_ = false;
};

}  // namespace eng
