#pragma once
#include <vector>

#include "base/pcg32.hpp"
#include "engine/ui/control.hpp"

namespace eng {

struct ParticleRange {
    float min = 0, max = 0;
};

// One burst: every value drawn per particle from its range.
struct ParticleBurst {
    int amount = 16;
    ParticleRange lifetime{0.6f, 1.0f};  // seconds
    ParticleRange speed{80, 160};        // units per second
    float direction = -1.5707963f;       // radians; 0 points right, -pi/2 up
    float spread = 3.1415927f;           // half the cone, radians
    Vec2 gravity{0, 300};                // units per second squared
    ParticleRange damping{0, 0};         // units per second squared taken off the speed
    ParticleRange spin{0, 0};            // radians per second
    ParticleRange angle{0, 0};           // starting rotation
    ParticleRange scale{1, 1};
    float scale_end = 1;  // scale multiplier reached at the end of life
    float size = 8;       // units, before scale
    Vec2 extent{};        // half size of the box particles start in
    Gradient ramp{};      // colour over life; white when empty
    Texture texture{};    // none: round dots
    // How the births crowd into the start of the burst: 1 releases them all
    // at once, 0 spreads them evenly over the longest lifetime.
    float explosiveness = 1;
};

// CPU particles: bursts emitted from a point of the control, moved each
// frame by speed, gravity and damping, turned by spin and coloured along the
// ramp. Particle k of a burst of n is born k / n of the way into the
// burst's spread of births. Each burst uses the control's own seeded
// generator, so tests see the same particles every time. Ignores pointer
// input; `finished` comes when the last particle dies.
class Particles : public Control {
public:
    explicit Particles(ParticleBurst burst = {}, std::string name = "Particles");
    void set_burst(ParticleBurst burst) { burst_ = std::move(burst); }
    const ParticleBurst& burst() const { return burst_; }
    void set_seed(uint64_t seed) { rng_.set_seed(seed); }
    void emit(Vec2 at);  // in local units
    void emit() { emit({size().x * 0.5f, size().y * 0.5f}); }
    int alive() const;  // born and not yet dead

    struct Particle {
        Vec2 pos, vel;
        float age = 0;  // below 0 while waiting to be born
        float life = 1, angle = 0, spin = 0, scale = 1, damping = 0;
    };
    const std::vector<Particle>& particles() const { return live_; }
    Color color_at(float t) const;  // the ramp at a fraction of life

    base::Signal<> finished;

protected:
    void on_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    float draw_range(ParticleRange r);
    ParticleBurst burst_;
    base::Pcg32 rng_{1};
    std::vector<Particle> live_;
};

}  // namespace eng
