#pragma once
#include <memory>

#include "base/sinal.hpp"
#include "engine/gfx/geometry_instance_3d.hpp"
#include "engine/gfx/mesh_3d.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/gfx/particle_system.hpp"

namespace eng {

// A particle emitter in the scene: a ParticleSystem stepped in the node's
// per-frame work and drawn in one call, each particle an instance of the
// mesh. A quad under a billboard material (additive sparks, alpha smoke)
// faces the camera at the particle's size; a small mesh (a debris cube)
// also tumbles by the particle's spin. Instances carry the particle's
// colour (sRGB with straight alpha: a material takes it as vertex colour).
//
//   auto* p = add<Particles3D>("Faiscas", ParticleParams{.amount = 16, .one_shot = true, ...});
//   p->set_mesh(quad_brilho);        // a quad whose material glows and faces the camera
//   p->set_free_when_finished(true);
//   p->restart();
//
// Nothing runs until restart() or set_emitting(true). Each emitter seeds
// itself from a shared random source unless given a seed.
class Particles3D : public GeometryInstance3D {
public:
    explicit Particles3D(std::string name = "Particles3D", ParticleParams params = {});

    ParticleParams& params() { return system_.params(); }  // change before restart
    const ParticleSystem& system() const { return system_; }
    void set_seed(uint64_t seed) { system_.set_seed(seed); }
    // Restarts the shared source, so the emitters made from now on draw the
    // same seeds again (pictures compared pixel by pixel).
    static void seed_shared(uint64_t seed);

    const std::shared_ptr<Mesh3D>& mesh() const { return mesh_; }
    void set_mesh(std::shared_ptr<Mesh3D> mesh);

    void restart();
    void set_emitting(bool on);
    bool emitting() const { return system_.emitting(); }
    // Frees the node once it has finished.
    void set_free_when_finished(bool on) { free_when_finished_ = on; }

    // Lets a trail go: moves the emitter under `keeper` where it stands,
    // stops its births and frees it once its last particle is gone, so what
    // is in the air fades out instead of vanishing with its carrier.
    void release(Node& keeper);

    // Emitted once when the emitter has stopped and its last particle died.
    base::Signal<> finished;

    // Steps the simulation and refreshes the instances (the per-frame work
    // calls it; tests and benchmarks may too).
    void advance(double dt);
    void collect_render(RenderCollector& out) const override;

protected:
    void on_process(double dt) override { advance(dt); }

private:
    void refresh();

    ParticleSystem system_;
    std::shared_ptr<Mesh3D> mesh_;
    MultiMesh instances_;
    float mesh_radius_ = 0;  // of the mesh's box, for the bounds
    Aabb bounds_;            // of the particles, in their space
    bool free_when_finished_ = false;
    bool finished_sent_ = false;
};

}  // namespace eng
