/*
 * Chooses the material for each surface of a placed mesh and submits one render entry per surface.
 * Entries carry plain pointers to the mesh and material, so they take no share in ownership.
 */
#include "engine/gfx/mesh_instance_3d.hpp"

#include "engine/gfx/render_list.hpp"

namespace eng {

void MeshInstance3D::set_surface_material(size_t surface, std::shared_ptr<Material> m) {
    // Grows the list on demand; the slots skipped in between stay null, which active_material()
    // takes as no choice and passes on to the mesh's own material.
    if (surface >= surface_materials_.size()) surface_materials_.resize(surface + 1);
    surface_materials_[surface] = std::move(m);
}

std::shared_ptr<Material> MeshInstance3D::surface_material(size_t surface) const {
    return surface < surface_materials_.size() ? surface_materials_[surface] : nullptr;
}

const Material* MeshInstance3D::active_material(size_t surface) const {
    if (material_override()) return material_override().get();
    if (surface < surface_materials_.size() && surface_materials_[surface]) return surface_materials_[surface].get();
    if (mesh_ && surface < mesh_->surface_count() && mesh_->surface(surface).material)
        return mesh_->surface(surface).material.get();
    return default_material().get();
}

void MeshInstance3D::collect_render(RenderCollector& out) const {
    if (!mesh_ || mesh_->surface_count() == 0) return;
    const Transform3D& world = global_transform();
    // The box covers the whole mesh and is shared by all its surfaces, so it is worked out once,
    // outside the loop.
    const Aabb box = mesh_->bounds().transformed(world);
    for (size_t i = 0; i < mesh_->surface_count(); ++i)
        out.add({.mesh = mesh_.get(),
                 .surface = uint32_t(i),
                 .material = active_material(i),
                 .transform = world,
                 .params = params_or_null(),
                 .priority = render_priority(),
                 .cast_shadow = cast_shadow(),
                 .global_illumination = global_illumination(),
                 .bounds = box});
}

}  // namespace eng
