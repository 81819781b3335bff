#pragma once
#include <vector>

#include "engine/gfx/billboard_batch.hpp"
#include "engine/gfx/math3d.hpp"
#include "engine/gfx/shader_params.hpp"

namespace eng {

class Camera3D;
struct CameraView;
class RenderCollector;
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
    bool global_illumination = true;  // lit by the sky's ambient light
    Aabb bounds;  // in world space, for culling and sorting; empty: always drawn
    uint32_t first_index = 0, index_count = 0;  // a part of the surface's triangles; 0: all of them
};

// A node whose geometry depends on where the camera stands (a ribbon turned
// toward it): it asks from collect_render to be called back, and the
// renderer calls it once the frame's camera is known.
class ViewDependent {
public:
    virtual ~ViewDependent() = default;
    virtual void build_for_view(const CameraView& view, RenderCollector& out) const = 0;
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

    // Labels and sprites go into the frame's one batch; nodes that depend
    // on the camera ask to be called back.
    BillboardBatch& billboards() { return billboards_; }
    void add_view_dependent(const ViewDependent& node) { dependents_.push_back(&node); }
    // The renderer calls it once it knows the camera, before sorting: the
    // batch and the view-dependent nodes add their items.
    void finish(const CameraView& view) {
        billboards_.build(view, *this);
        for (const ViewDependent* d : dependents_) d->build_for_view(view, *this);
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
    BillboardBatch billboards_;
    std::vector<const ViewDependent*> dependents_;
};

}  // namespace eng
