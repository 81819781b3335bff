/*
 * Converts between world points and screen points for a perspective camera, and tracks which
 * camera is current through one shared pointer. Camera3D's own project and ray hand its view and
 * viewport to project_point and screen_ray, which also work on a stored view. A RenderCollector
 * notes the cameras passed to it until clear() drops its pointers.
 */
#include "engine/gfx/camera_3d.hpp"

#include "engine/gfx/render_list.hpp"

namespace eng {

namespace {
const Camera3D* g_current = nullptr;  // main thread only
}

bool Ray3D::hit_plane_y(float height, Vec3& out) const {
    // A nearly level ray would divide by almost zero. out stays untouched whenever the answer is
    // false.
    if (std::abs(direction.y) < 1e-8f) return false;
    const float t = (height - origin.y) / direction.y;
    if (t < 0) return false;
    out = origin + direction * t;
    return true;
}

Camera3D::~Camera3D() {
    if (g_current == this) g_current = nullptr;
}

void Camera3D::make_current() { g_current = this; }
bool Camera3D::is_current() const { return g_current == this; }
void Camera3D::clear_current() {
    if (g_current == this) g_current = nullptr;
}

void Camera3D::set_viewport_size(Vec2 size) {
    if (size == viewport_) return;
    viewport_ = size;
    viewport_resized.emit();
}

Vec2 project_point(const CameraView& view, Vec2 viewport, Vec3 world) {
    // In the camera's frame, then onto the image plane at distance 1.
    const Vec3 local = view.eye().inverse().apply(world);
    const float depth = -local.z;
    const float t = std::tan(radians(view.fov) * 0.5f);
    const float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1;
    // A point in the camera's own plane has no projection, so the viewport's centre stands in.
    if (std::abs(depth) < 1e-12f || t <= 0) return {viewport.x * 0.5f, viewport.y * 0.5f};
    // With fov 90 and a 200x100 viewport, local (1, 0, -1) gives nx = 1 / (1 * 1 * 2) = 0.5, so x
    // = 150.
    const float nx = local.x / (depth * t * aspect), ny = local.y / (depth * t);
    return {(nx + 1) * 0.5f * viewport.x, (1 - ny) * 0.5f * viewport.y};
}

Ray3D screen_ray(const CameraView& view, Vec2 viewport, Vec2 screen) {
    const float t = std::tan(radians(view.fov) * 0.5f);
    const float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1;
    const float nx = viewport.x > 0 ? screen.x / viewport.x * 2 - 1 : 0;
    const float ny = viewport.y > 0 ? 1 - screen.y / viewport.y * 2 : 0;
    const Vec3 local{nx * t * aspect, ny * t, -1};
    const Transform3D eye = view.eye();
    return {eye.origin, normalized(eye.basis.apply(local))};
}

Vec2 Camera3D::project(Vec3 world) const { return project_point(view(), viewport_, world); }

bool Camera3D::is_behind(Vec3 world) const {
    const Transform3D& g = global_transform();
    // Only the sign matters, so the basis may keep its scale.
    return dot(world - g.origin, -g.basis.z) < 0;
}

Ray3D Camera3D::ray(Vec2 screen) const { return screen_ray(view(), viewport_, screen); }

void Camera3D::collect_render(RenderCollector& out) const { out.add_camera(*this); }

void RenderCollector::add_camera(const Camera3D& camera) {
    if (!first_camera_) first_camera_ = &camera;
    if (camera.is_current()) current_ = &camera;
}

void RenderCollector::clear() {
    billboards_.clear();
    dependents_.clear();
    items_.clear();
    first_camera_ = current_ = nullptr;
    light_ = nullptr;
    environment_ = nullptr;
}

}  // namespace eng
