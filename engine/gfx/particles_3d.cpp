/*
 * Puts a ParticleSystem into the scene. advance() steps it with the node's transform, then
 * refresh() packs the living particles into instances_ and rebuilds bounds_, which
 * collect_render() hands out once per mesh surface. finished_sent_ limits the finished signal to
 * one per run, and both restart() and set_emitting(true) clear it.
 */
#include "engine/gfx/particles_3d.hpp"

#include "engine/gfx/material.hpp"
#include "engine/gfx/render_list.hpp"

namespace eng {

namespace {

// The generator is built on first use, so it is ready whichever caller comes first, even during
// static initialization.
base::Pcg32& seeds() {
    static base::Pcg32 g(base::entropy_seed());
    return g;
}

uint64_t next_seed() {
    return uint64_t(seeds().next()) << 32 | seeds().next();
}

}  // namespace

void Particles3D::seed_shared(uint64_t seed) {
    seeds().set_seed(seed);
}

Particles3D::Particles3D(std::string name, ParticleParams params)
    : GeometryInstance3D(std::move(name)), system_(std::move(params), next_seed()) {}

void Particles3D::set_mesh(std::shared_ptr<Mesh3D> mesh) {
    mesh_ = std::move(mesh);
    instances_.set_mesh(mesh_);
    const Aabb b = mesh_ ? mesh_->bounds() : Aabb{};
    // Takes the farthest reach from the mesh's origin on each axis, so a sphere of this radius
    // about the origin holds the box however a particle turns. Reaches of 1, 2 and 2 give a radius
    // of 3.
    mesh_radius_ = b.empty() ? 0 : length(max(b.hi, -b.lo));
}

void Particles3D::restart() {
    system_.restart();
    finished_sent_ = false;
}

void Particles3D::set_emitting(bool on) {
    if (on) finished_sent_ = false;
    system_.set_emitting(on);
}

void Particles3D::release(Node& keeper) {
    system_.set_emitting(false);
    if (parent() != &keeper) reparent(keeper, true);
    free_when_finished_ = true;
    // An emitter that never started would not count as finished in advance(), so it has to be
    // freed here.
    if (system_.alive_count() == 0) queue_free();  // nothing left to fade, or it never started
}

void Particles3D::advance(double dt) {
    system_.step(dt, global_transform());
    refresh();
    if (system_.is_finished() && !finished_sent_) {
        // Set before the signal, so that a listener which calls restart() leaves the flag cleared
        // and the next run can signal too.
        finished_sent_ = true;
        finished.emit();
        if (free_when_finished_) queue_free();
    }
}

void Particles3D::refresh() {
    const auto& pool = system_.particles();
    // The count comes from the step just made and matches the living in the pool, so i stays
    // within it.
    instances_.set_instance_count(system_.alive_count());
    bounds_ = {};
    size_t i = 0;
    for (const Particle& p : pool) {
        if (!p.alive) continue;
        const float s = p.scale;
        Basis b = p.spin != 0 ? Basis::from_axis_angle(p.spin_axis, p.angle) : Basis{};
        b = b.scaled_local({s, s, s});
        instances_.set_transform(i, {b, p.position});
        instances_.set_color(i, p.color);
        const Vec3 r{mesh_radius_ * s, mesh_radius_ * s, mesh_radius_ * s};
        bounds_.merge({p.position - r, p.position + r});
        ++i;
    }
}

void Particles3D::collect_render(RenderCollector& out) const {
    if (!mesh_ || instances_.instance_count() == 0) return;
    // World particles are placed by their instances alone.
    const Transform3D place = system_.params().local_coords ? global_transform() : Transform3D{};
    // bounds_ is in the particles' own space, so local particles need it carried into the world.
    const Aabb box = system_.params().local_coords ? bounds_.transformed(place) : bounds_;
    for (size_t s = 0; s < mesh_->surface_count(); ++s) {
        const Material* m = material_override()          ? material_override().get()
                            : mesh_->surface(s).material ? mesh_->surface(s).material.get()
                                                         : default_material().get();
        // The entry holds raw pointers, so the mesh, the material and instances_ must outlive its
        // use.
        out.add({.mesh = mesh_.get(),
                 .surface = uint32_t(s),
                 .material = m,
                 .transform = place,
                 .multimesh = &instances_,
                 .params = params_or_null(),
                 .priority = render_priority(),
                 .cast_shadow = cast_shadow(),
                 .global_illumination = global_illumination(),
                 .bounds = box});
    }
}

}  // namespace eng
