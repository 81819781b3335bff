/*
 * Keeps all instances in one flat float array and passes that array's owner to the renderer, one
 * entry per mesh surface. Each instance takes 20 floats: a 3x4 transform by rows, then the colour
 * at offset 12 and the custom numbers at offset 16. Setters raise the version to mark the data as
 * changed, and those that move or add instances also drop the cached box, which is measured again
 * when next asked for.
 */
#include "engine/gfx/multi_mesh.hpp"

#include "engine/gfx/render_list.hpp"

namespace eng {

MultiMesh::MultiMesh(std::shared_ptr<Mesh3D> mesh, size_t count) : mesh_(std::move(mesh)), id_(next_resource_id()) {
    set_instance_count(count);
}

void MultiMesh::set_mesh(std::shared_ptr<Mesh3D> mesh) {
    mesh_ = std::move(mesh);
    bounds_.reset();
}

void MultiMesh::set_instance_count(size_t count) {
    const size_t old = instance_count();
    data_.resize(count * kFloats);
    // Growing gives new instances an identity transform and white; the zeros of resize alone would
    // collapse them to a point. Shrinking skips the loop and keeps the first instances as they
    // were.
    for (size_t i = old; i < count; ++i) {
        float* d = data_.data() + i * kFloats;
        const float init[kFloats] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0};
        std::copy(std::begin(init), std::end(init), d);
    }
    changed();
}

void MultiMesh::set_transform(size_t i, const Transform3D& t) {
    if (i >= instance_count()) return;
    float* d = data_.data() + i * kFloats;
    const Basis& b = t.basis;
    // The basis vectors are columns, so each row takes one component of x, y and z, then the
    // origin's. An origin of (5, 6, 7) lands in floats 3, 7 and 11, where transform reads it back.
    const float rows[12] = {b.x.x, b.y.x, b.z.x, t.origin.x, b.x.y, b.y.y, b.z.y, t.origin.y,
                            b.x.z, b.y.z, b.z.z, t.origin.z};
    std::copy(std::begin(rows), std::end(rows), d);
    changed();
}

Transform3D MultiMesh::transform(size_t i) const {
    if (i >= instance_count()) return {};
    const float* d = data_.data() + i * kFloats;
    return {{{d[0], d[4], d[8]}, {d[1], d[5], d[9]}, {d[2], d[6], d[10]}}, {d[3], d[7], d[11]}};
}

void MultiMesh::set_color(size_t i, Color c) {
    if (i >= instance_count()) return;
    // For instance 2 the colour starts at float 2 * 20 + 12 = 52.
    float* d = data_.data() + i * kFloats + 12;
    d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
    // Colour cannot move the box, so only the version changes and the cached bounds stay.
    ++version_;
}

Color MultiMesh::color(size_t i) const {
    if (i >= instance_count()) return {};
    const float* d = data_.data() + i * kFloats + 12;
    return {d[0], d[1], d[2], d[3]};
}

void MultiMesh::set_custom(size_t i, Vec4 v) {
    if (i >= instance_count()) return;
    float* d = data_.data() + i * kFloats + 16;
    d[0] = v.x, d[1] = v.y, d[2] = v.z, d[3] = v.w;
    ++version_;
}

Vec4 MultiMesh::custom(size_t i) const {
    if (i >= instance_count()) return {};
    const float* d = data_.data() + i * kFloats + 16;
    return {d[0], d[1], d[2], d[3]};
}

Aabb MultiMesh::bounds() const {
    if (custom_bounds_) return *custom_bounds_;
    if (!mesh_) return {};
    // The mesh is shared and can change without this object being told, so the cache is checked
    // against both its address and its version.
    if (!bounds_ || bounds_mesh_ != mesh_.get() || bounds_mesh_version_ != mesh_->version()) {
        const Aabb local = mesh_->bounds();
        Aabb box;
        for (size_t i = 0; i < instance_count(); ++i) box.merge(local.transformed(transform(i)));
        bounds_ = box;
        bounds_mesh_ = mesh_.get();
        bounds_mesh_version_ = mesh_->version();
    }
    return *bounds_;
}

void MultiMeshInstance3D::collect_render(RenderCollector& out) const {
    if (!multimesh_ || multimesh_->instance_count() == 0) return;
    const Mesh3D* mesh = multimesh_->mesh().get();
    if (!mesh) return;
    const Transform3D& world = global_transform();
    // The multimesh box is in the node's space; every surface gets this same world box, which
    // covers all instances.
    const Aabb box = multimesh_->bounds().transformed(world);
    for (size_t i = 0; i < mesh->surface_count(); ++i) {
        // The node's override wins over the surface's own material, and the default fills in when
        // neither is set.
        const Material* m = material_override() ? material_override().get()
                            : mesh->surface(i).material ? mesh->surface(i).material.get()
                                                         : default_material().get();
        out.add({.mesh = mesh,
                 .surface = uint32_t(i),
                 .material = m,
                 .transform = world,
                 .multimesh = multimesh_.get(),
                 .params = params_or_null(),
                 .priority = render_priority(),
                 .cast_shadow = cast_shadow(),
                 .global_illumination = global_illumination(),
                 .bounds = box});
    }
}

}  // namespace eng
