/*
 * Simulates one emitter over a fixed pool of particles. step() first moves the living, then walks
 * the slots in birth order, asking birth_time() when each is due, filling it with birth() and
 * moving it for the rest of the step. cycle_ and next_ name the slot due next, and cycle_start_ is
 * the moment birth times count from. step() does nothing until restart() has sized the pool;
 * set_emitting(true) calls it when needed.
 */
#include "engine/gfx/particle_system.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

Color mix(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

// Two unit vectors square to `n` and to each other.
void frame_around(Vec3 n, Vec3& u, Vec3& v) {
    // The helper must not be nearly parallel to n, or the cross product shrinks toward zero and
    // its direction becomes noise.
    const Vec3 helper = std::abs(n.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    u = normalized(cross(helper, n));
    v = cross(n, u);
}

Vec3 unit_from(float cos_polar, float azimuth) {
    // The max keeps a rounding error just below 0 from turning the root into NaN.
    const float s = std::sqrt(std::max(0.0f, 1 - cos_polar * cos_polar));
    return {s * std::cos(azimuth), cos_polar, s * std::sin(azimuth)};
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleParams params, uint64_t seed) : params_(std::move(params)), rng_(seed) {}

// The generator is not reseeded, so a second run goes on with new draws. An amount of 0 or less
// leaves the pool empty and emission off, which is_finished() reports as finished at once.
void ParticleSystem::restart() {
    pool_.assign(size_t(std::max(params_.amount, 0)), Particle{});
    alive_ = 0;
    time_ = 0;
    cycle_start_ = 0;
    cycle_ = 0;
    next_ = 0;
    emitting_ = !pool_.empty();
    started_ = true;
}

void ParticleSystem::set_emitting(bool on) {
    if (on == emitting_) return;
    if (!on) {
        emitting_ = false;
        return;
    }
    if (!started_ || pool_.size() != size_t(std::max(params_.amount, 0))) {
        // restart() sets the clock to 0; putting the old time back keeps time() from jumping
        // backwards.
        const double t = time_;
        restart();
        time_ = cycle_start_ = t;
        return;
    }
    emitting_ = !pool_.empty();
    cycle_start_ = time_;
    cycle_ = 0;
    next_ = 0;
}

// With a lifetime of 2, 4 slots and explosiveness 0.5 the spread is 1, so slot 3 of cycle 1 is
// born 2 + 0.75 = 2.75 seconds after the start. The pool must not be empty; step() asks only while
// emitting_, which an empty pool never sets.
double ParticleSystem::birth_time(int64_t cycle, int slot) const {
    const double life = std::max(params_.lifetime, 1e-3f);
    const double spread = life * (1 - std::clamp(double(params_.explosiveness), 0.0, 1.0));
    return cycle_start_ + double(cycle) * life + spread * double(slot) / double(pool_.size());
}

void ParticleSystem::birth(Particle& p, const Transform3D& emitter, float frame_scale) {
    const ParticleParams& k = params_;
    // Always the same draws, in the same order, whatever the options.
    const float r_shape1 = float(rng_.real()), r_shape2 = float(rng_.real()), r_shape3 = float(rng_.real());
    // Separate declarators are evaluated left to right, whereas draws written as arguments of one
    // call would have no fixed order.
    const float r_polar = float(rng_.real()), r_azimuth = float(rng_.real());
    const float r_speed = float(rng_.real()), r_damping = float(rng_.real()), r_spin = float(rng_.real());
    const float r_axis1 = float(rng_.real()), r_axis2 = float(rng_.real());
    const float r_scale = float(rng_.real()), r_color = float(rng_.real());

    Vec3 at;
    switch (k.shape) {
        case EmissionShape::Point:
            break;
        case EmissionShape::Sphere:
        case EmissionShape::SphereSurface: {
            const Vec3 d = unit_from(r_shape1 * 2 - 1, r_shape2 * 2 * kPi);
            // Volume grows with the cube of the radius, so the cube root keeps the points even: a
            // draw of 0.125 lands at half the radius, which encloses an eighth of the ball.
            const float r = k.shape == EmissionShape::Sphere ? k.radius * std::cbrt(r_shape3) : k.radius;
            at = d * r;
            break;
        }
        case EmissionShape::Ring: {
            Vec3 axis = normalized(k.ring_axis), u, v;
            if (length(axis) == 0) axis = {0, 1, 0};
            frame_around(axis, u, v);
            const float a = r_shape1 * 2 * kPi;
            const float lo = std::min(k.inner_radius, k.radius), hi = std::max(k.inner_radius, k.radius);
            const float r = std::sqrt(mix(lo * lo, hi * hi, r_shape2));  // even over the band's area
            at = (u * std::cos(a) + v * std::sin(a)) * r + axis * ((r_shape3 - 0.5f) * k.ring_height);
            break;
        }
    }

    // A direction in the cone, even over its cap, then flattened.
    Vec3 dir = normalized(k.direction);
    if (length(dir) == 0) dir = {0, 1, 0};
    const float cos_spread = std::cos(radians(std::clamp(k.spread, 0.0f, 180.0f)));
    const float azimuth = r_azimuth * 2 * kPi;
    {
        Vec3 u, v;
        frame_around(dir, u, v);
        // c.y runs along dir, so a cosine of 1 is the middle of the cone. Mixing cosines rather
        // than angles keeps the cap even: at a spread of 45 a draw of 0.5 gives 0.854, about 31
        // degrees.
        const Vec3 c = unit_from(mix(1.0f, cos_spread, r_polar), azimuth);
        dir = u * c.x + dir * c.y + v * c.z;
    }
    if (k.flatness > 0) {
        // Keep the heading, scale the climb: the elevation shrinks toward 0.
        const float flat = std::hypot(dir.x, dir.z);
        const float elevation = std::atan2(dir.y, flat) * (1 - std::min(k.flatness, 1.0f));
        // A vertical direction has no heading, and atan2(0, 0) would send every such particle
        // along +x; the azimuth draw spreads them around instead.
        const float heading = flat > 1e-6f ? std::atan2(dir.z, dir.x) : azimuth;
        dir = {std::cos(elevation) * std::cos(heading), std::sin(elevation), std::cos(elevation) * std::sin(heading)};
    }
    const float speed = mix(k.speed_min, k.speed_max, r_speed);

    p = Particle{};
    p.alive = true;
    p.lifetime = std::max(k.lifetime, 1e-3f);
    p.damping = std::max(0.0f, mix(k.damping_min, k.damping_max, r_damping));
    p.spin = radians(mix(k.spin_min, k.spin_max, r_spin));
    p.spin_axis = unit_from(r_axis1 * 2 - 1, r_axis2 * 2 * kPi);
    p.base_scale = mix(k.scale_min, k.scale_max, r_scale);
    p.start_color = k.color_to ? mix(k.color, *k.color_to, r_color) : k.color;
    if (k.local_coords) {
        p.position = at;
        p.velocity = dir * speed;
    } else {
        p.position = emitter.apply(at);
        // Orthonormalizing keeps the emitter's turn but drops its scale, so speeds stay in world
        // units; the particle's size takes the scale through frame_scale.
        p.velocity = emitter.basis.orthonormalized().apply(dir) * speed;
        p.base_scale *= frame_scale;
    }
}

void ParticleSystem::move(Particle& p, float dt, Vec3 gravity) const {
    p.age += dt;
    if (p.age >= p.lifetime) {
        p.alive = false;
        return;
    }
    p.velocity += gravity * dt;
    if (p.damping > 0) {
        // Damping removes a fixed amount of speed, not a share: speed 3 with damping 10 over 0.1 s
        // becomes 2. The max stops the particle at rest rather than reversing it.
        const float s = length(p.velocity);
        if (s > 0) p.velocity *= std::max(0.0f, s - p.damping * dt) / s;
    }
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    const float t = p.age / p.lifetime;
    p.scale = p.base_scale * (params_.scale_curve ? params_.scale_curve->sample(t) : 1.0f);
    p.color = params_.color_ramp ? p.start_color * params_.color_ramp->sample(t) : p.start_color;
}

void ParticleSystem::step(double dt, const Transform3D& emitter) {
    // The negated test also turns away NaN. A dt of 0 passes and still releases the births due
    // now.
    if (!started_ || !(dt >= 0)) return;
    const double t0 = time_, t1 = time_ + dt;
    // Gravity is the world's: in the emitter's frame it is turned (and
    // scaled) by the inverse of its transform.
    const bool turned = params_.local_coords && std::abs(emitter.basis.determinant()) > 1e-12f;
    const Vec3 gravity = turned ? emitter.basis.inverse().apply(params_.gravity) : params_.gravity;
    const Vec3 s = emitter.basis.scale();
    const float frame_scale = (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3;

    // The living move before any birth, so a newborn is not moved twice in one step.
    for (Particle& p : pool_)
        if (p.alive) move(p, float(dt), gravity);

    while (emitting_) {
        if (next_ == 0 && !params_.one_shot) {
            // After a long step, skip the cycles whose particles would all be dead by now.
            const double life = std::max(params_.lifetime, 1e-3f);
            // With a life of 1 and 10.5 seconds gone this jumps to cycle 9, the oldest that can
            // still have living particles. It runs only between cycles, so one already begun is
            // completed, and the max never goes back.
            cycle_ = std::max(cycle_, int64_t(std::floor((t1 - cycle_start_) / life)) - 1);
        }
        const double at = birth_time(cycle_, next_);
        // Birth times rise from slot to slot and cycle to cycle, so the first one still ahead ends
        // the search.
        if (at > t1) break;
        Particle& p = pool_[size_t(next_)];
        birth(p, emitter, frame_scale);
        // A birth at 1.04 in a step from 1.0 to 1.1 moves for 0.06; one overdue from before the
        // step moves for no more than dt.
        move(p, float(t1 - std::max(at, t0)), gravity);
        if (++next_ == int(pool_.size())) {
            next_ = 0;
            ++cycle_;
            if (params_.one_shot) emitting_ = false;
        }
    }
    time_ = t1;
    alive_ = size_t(std::count_if(pool_.begin(), pool_.end(), [](const Particle& p) { return p.alive; }));
}

}  // namespace eng
