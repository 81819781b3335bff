#pragma once
#include <vector>

#include "engine/gfx/math3d.hpp"
#include "engine/gfx/shader_params.hpp"

namespace eng {

class Camera3D;
class DirectionalLight3D;
class Material;
class Mesh3D;
class MultiMesh;
class WorldEnvironment;

// One surface to draw this frame. Pointers stay valid for the frame only:
// the node that adds an item owns what it points at.
struct RenderItem {
    const Mesh3D* mesh = nullptr;
    uint32_t surface = 0;
    const Material* material = nullptr;  // nullptr: the default material
    Transform3D transform;               // model to world
    const MultiMesh* multimesh = nullptr;  // drawn once per instance, with the instances' transforms
    const ParamSet* params = nullptr;      // per-instance shader parameters
    int priority = 0;                      // added to the material's render priority
    bool cast_shadow = true;
    Aabb bounds;  // in world space, for culling and sorting; empty: always drawn
};

// What the renderer gathers from the tree each frame. Nodes add to it from
// Node3D::collect_render; a node type of its own (labels, particles) adds
// items for meshes it rebuilds each frame the same way.
class RenderCollector {
public:
    void add(const RenderItem& item) { items_.push_back(item); }
    void add_camera(const Camera3D& camera);
    void add_light(const DirectionalLight3D& light) {
        if (!light_) light_ = &light;
    }
    void add_environment(const WorldEnvironment& env) {
        if (!environment_) environment_ = &env;
    }

    const std::vector<RenderItem>& items() const { return items_; }
    const Camera3D* camera() const { return current_ ? current_ : first_camera_; }
    const DirectionalLight3D* light() const { return light_; }
    const WorldEnvironment* environment() const { return environment_; }
    void clear();

private:
    std::vector<RenderItem> items_;  // kept between frames, so no frame allocates
    const Camera3D* first_camera_ = nullptr;
    const Camera3D* current_ = nullptr;
    const DirectionalLight3D* light_ = nullptr;
    const WorldEnvironment* environment_ = nullptr;
};

}  // namespace eng
