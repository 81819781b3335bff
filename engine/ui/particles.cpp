/*
 * Simulates and draws bursts of short-lived particles. Each emit adds particles to one shared list
 * and turns processing on; on_process ages, moves and removes them, and turns processing off once
 * the list is empty. A negative age means not yet born: such a particle is in the list but is
 * neither moved, drawn nor counted as alive.
 */
#include "engine/ui/particles.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

Particles::Particles(ParticleBurst burst, std::string name) : Control(std::move(name)), burst_(std::move(burst)) {
    set_mouse_filter(MouseFilter::Ignore);
    set_process(false);
}

float Particles::draw_range(ParticleRange r) {
    // Equal bounds use no random number, and reversed bounds are put in order.
    return r.min == r.max ? r.min : float(rng_.real_range(std::min(r.min, r.max), std::max(r.min, r.max)));
}

void Particles::emit(Vec2 at) {
    const ParticleBurst& b = burst_;
    // The span over which births are spread. A longest lifetime of 2, explosiveness 0.5 and amount
    // 4 give a span of 1 and ages 0, -0.25, -0.5 and -0.75; explosiveness 1 starts all at once.
    const float births = std::max(b.lifetime.min, b.lifetime.max) * (1 - std::clamp(b.explosiveness, 0.0f, 1.0f));
    for (int i = 0; i < b.amount; ++i) {
        Particle p;
        p.pos = {at.x + (b.extent.x > 0 ? draw_range({-b.extent.x, b.extent.x}) : 0),
                 at.y + (b.extent.y > 0 ? draw_range({-b.extent.y, b.extent.y}) : 0)};
        const float dir = b.direction + (b.spread > 0 ? draw_range({-b.spread, b.spread}) : 0);
        const float speed = draw_range(b.speed);
        p.vel = {std::cos(dir) * speed, std::sin(dir) * speed};
        // The floor keeps life above zero, as draw divides by it.
        p.life = std::max(0.01f, draw_range(b.lifetime));
        p.angle = draw_range(b.angle);
        p.spin = draw_range(b.spin);
        p.scale = draw_range(b.scale);
        p.damping = std::max(0.0f, draw_range(b.damping));
        p.age = -births * float(i) / float(b.amount);
        live_.push_back(p);
    }
    if (!live_.empty()) set_process(true);
}

int Particles::alive() const {
    return int(std::count_if(live_.begin(), live_.end(), [](const Particle& p) { return p.age >= 0; }));
}

void Particles::on_process(double dt) {
    for (Particle& p : live_) {
        // One born inside this step moves for the rest of it.
        const float t = p.age >= 0 ? float(dt) : std::min(float(dt), p.age + float(dt));
        // With dt 0.1, an age of -0.04 gives t = 0.06. For one still unborn t is negative, and the
        // next line skips it before t is used.
        p.age += float(dt);
        if (p.age < 0) continue;
        p.vel = p.vel + burst_.gravity * t;
        if (p.damping > 0) {
            const float s = length(p.vel);
            // Damping lowers speed, not direction: speed 10, damping 4 and t 0.5 leave 8. The
            // clamp stops it at zero instead of reversing it.
            if (s > 0) p.vel = p.vel * (std::max(0.0f, s - p.damping * t) / s);
        }
        p.pos = p.pos + p.vel * t;
        p.angle += p.spin * t;
    }
    const size_t before = live_.size();
    std::erase_if(live_, [](const Particle& p) { return p.age >= p.life; });
    if (live_.empty()) {
        // Processing stops before the signal, so a handler that emits a new burst during the call
        // leaves it on.
        set_process(false);
        if (before > 0) finished.emit();
    }
}

Color Particles::color_at(float t) const {
    const auto& stops = burst_.ramp.stops;
    if (stops.empty()) return colors::white;
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= stops.front().offset) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].offset) {
            const GradientStop& a = stops[i - 1];
            const GradientStop& b = stops[i];
            // Between stops at 0.2 and 0.6, t = 0.3 gives w = 0.25. The search takes the first
            // stop at or past t, so stops must be in ascending order.
            const float w = b.offset > a.offset ? (t - a.offset) / (b.offset - a.offset) : 1;
            return {a.color.r + (b.color.r - a.color.r) * w, a.color.g + (b.color.g - a.color.g) * w,
                    a.color.b + (b.color.b - a.color.b) * w, a.color.a + (b.color.a - a.color.a) * w};
        }
    }
    return stops.back().color;
}

void Particles::draw(Canvas& canvas) {
    const Color tint = draw_modulate();
    for (const Particle& p : live_) {
        if (p.age < 0) continue;
        const float k = p.age / p.life;
        // The size runs linearly to scale_end over the life: size 8, scale 1 and scale_end 0 give
        // 4 at half life.
        const float s = burst_.size * p.scale * (1 + (burst_.scale_end - 1) * k);
        if (s <= 0) continue;
        const Color c = color_at(k) * tint;
        const Rect r{-s * 0.5f, -s * 0.5f, s, s};
        // The rectangle is centred on the origin, so rotating first and then translating spins it
        // about its own centre.
        canvas.push_transform(Transform2D::translation(p.pos) * Transform2D::rotation(p.angle));
        if (burst_.texture)
            canvas.image(r, burst_.texture, c);
        else
            canvas.box(r, {.fill = c, .radius = CornerRadii::all(s * 0.5f)});
        canvas.pop_transform();
    }
}

}  // namespace eng
