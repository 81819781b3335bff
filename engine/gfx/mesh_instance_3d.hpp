#pragma once
#include <memory>
#include <vector>

#include "engine/gfx/geometry_instance_3d.hpp"
#include "engine/gfx/mesh_3d.hpp"

namespace eng {

// A mesh placed in the world. Each surface draws with, in this order of
// precedence: the node's material override, the node's material for that
// surface, the mesh's own, the default material.
class MeshInstance3D : public GeometryInstance3D {
public:
    MeshInstance3D() = default;
    explicit MeshInstance3D(std::string name, std::shared_ptr<Mesh3D> mesh = nullptr)
        : GeometryInstance3D(std::move(name)), mesh_(std::move(mesh)) {}

    const std::shared_ptr<Mesh3D>& mesh() const { return mesh_; }
    void set_mesh(std::shared_ptr<Mesh3D> mesh) { mesh_ = std::move(mesh); }

    void set_surface_material(size_t surface, std::shared_ptr<Material> m);
    std::shared_ptr<Material> surface_material(size_t surface) const;
    // The material a surface is drawn with (never null).
    const Material* active_material(size_t surface) const;

    Aabb bounds() const { return mesh_ ? mesh_->bounds() : Aabb{}; }  // local

    void collect_render(RenderCollector& out) const override;

private:
    std::shared_ptr<Mesh3D> mesh_;
    std::vector<std::shared_ptr<Material>> surface_materials_;
};

}  // namespace eng
