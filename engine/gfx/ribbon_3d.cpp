/*
 * Turns polylines into strips that face the camera. While a frame is gathered the node only queues
 * itself; once a view is known, build_for_view() refills the node's one mesh and adds it to the
 * render list. Each build therefore replaces the vertices made for the view before.
 */
#include "engine/gfx/ribbon_3d.hpp"

#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/material.hpp"

namespace eng {

void append_ribbon(MeshArrays& out, std::span<const Vec3> points, float width, Color color, Vec3 eye) {
    // With no points, size() - 1 below would wrap around to a huge count.
    if (points.size() < 2) return;
    const Vec4 centre{color.r, color.g, color.b, color.a}, edge{color.r, color.g, color.b, 0};
    const float half = width * 0.5f;
    const float last = float(points.size() - 1);
    auto side = [&](Vec3 along, Vec3 at) {
        Vec3 s = normalized(cross(along, eye - at));
        return s * half;
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i], b = points[i + 1];
        const Vec3 along = b - a;
        // Coinciding neighbours give no direction to widen across, so their segment is left out.
        if (length(along) <= 0) continue;
        const Vec3 sa = side(along, a), sb = side(along, b);
        // u goes by point index, not by distance: with 4 points, segment 1 runs from 1/3 to 2/3
        // however long it is.
        const float ua = float(i) / last, ub = float(i + 1) / last;
        // Indices start after what the arrays already hold, so many lines can share one surface.
        const uint32_t first = uint32_t(out.positions.size());
        // The middle line, then each side's edge.
        const Vec3 pos[6] = {a, b, a + sa, b + sb, a - sa, b - sb};
        const Vec4 col[6] = {centre, centre, edge, edge, edge, edge};
        const float uv[12] = {ua, 0.5f, ub, 0.5f, ua, 0, ub, 0, ua, 1, ub, 1};
        for (int k = 0; k < 6; ++k) {
            out.positions.push_back(pos[k]);
            out.colors.push_back(col[k]);
            out.uvs.insert(out.uvs.end(), {uv[2 * k], uv[2 * k + 1]});
        }
        out.indices.insert(out.indices.end(), {first, first + 2, first + 3, first, first + 3, first + 1, first,
                                               first + 1, first + 5, first, first + 5, first + 4});
    }
}

Ribbon3D::Ribbon3D(std::string name) : GeometryInstance3D(std::move(name)), mesh_(std::make_shared<Mesh3D>()) {
    // build_for_view() edits surface 0, so an empty one has to exist from the start.
    mesh_->add_surface({});
    set_cast_shadow(false);
}

void Ribbon3D::add_line(std::vector<Vec3> points, float width, Color color) {
    lines_.push_back({std::move(points), width, color});
}

void Ribbon3D::collect_render(RenderCollector& out) const {
    if (!lines_.empty()) out.add_view_dependent(*this);
}

void Ribbon3D::build_for_view(const CameraView& view, RenderCollector& out) const {
    const Transform3D& world = global_transform();
    // The points are in the node's frame, so the eye is brought there before the sideways
    // directions are worked out.
    const Vec3 eye = world.inverse().apply(view.eye().origin);
    MeshArrays& m = *mesh_->edit(0);
    m.positions.clear();
    m.colors.clear();
    m.uvs.clear();
    m.indices.clear();
    for (const Line& l : lines_) append_ribbon(m, l.points, l.width, l.color, eye);
    // Lines of fewer than two distinct points leave no triangles, and then no entry is added.
    if (m.indices.empty()) return;
    const Material* material = material_override() ? material_override().get() : default_material().get();
    out.add({.mesh = mesh_.get(),
             .material = material,
             .transform = world,
             .params = params_or_null(),
             .priority = render_priority(),
             .cast_shadow = cast_shadow(),
             .global_illumination = global_illumination(),
             .bounds = m.bounds().transformed(world)});
}

}  // namespace eng
