#pragma once
#include "base/sinal.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/gfx/node_3d.hpp"

namespace eng {

// Blur of what lies beyond `distance` along the line of sight, reaching its
// full `amount` over `transition` more units.
struct DepthOfField {
    bool far_enabled = false;
    float far_distance = 10;
    float far_transition = 5;
    float amount = 0.1f;
};

// A perspective view as a plain value: what the renderer draws from. A
// copy of a camera's view can be drawn again later (into an image).
struct CameraView {
    Transform3D transform;  // the camera's global transform; it looks down its -z
    float fov = 75;         // vertical, in degrees
    float near = 0.05f;
    float far = 4000;
    DepthOfField dof;

    // The transform without scale: a scaled camera node still sees true.
    Transform3D eye() const { return {transform.basis.orthonormalized(), transform.origin}; }
    Mat4 view_matrix() const { return Mat4::from(eye().inverse()); }
    Mat4 projection(float aspect) const { return Mat4::perspective(fov, aspect, near, far); }
};

struct Ray3D {
    Vec3 origin;
    Vec3 direction;  // unit length
    // Where the ray meets the plane y = height, if it does in front of its origin.
    bool hit_plane_y(float height, Vec3& out) const;
};

// The perspective camera. Screen points are in interface units from the top
// left of the viewport the camera draws into; the renderer tells the camera
// that viewport's size each frame, and tests set it directly.
class Camera3D : public Node3D {
public:
    using Node3D::Node3D;
    ~Camera3D() override;

    float fov() const { return fov_; }
    void set_fov(float degrees) { fov_ = degrees; }
    float near() const { return near_; }
    void set_near(float n) { near_ = n; }
    float far() const { return far_; }
    void set_far(float f) { far_ = f; }
    DepthOfField& dof() { return dof_; }
    const DepthOfField& dof() const { return dof_; }

    // The camera the renderer draws from (else the first one it finds).
    void make_current();
    bool is_current() const;
    void clear_current();

    Vec2 viewport_size() const { return viewport_; }
    void set_viewport_size(Vec2 size);  // emits viewport_resized when it changed
    base::Signal<> viewport_resized;

    // The screen point of a world point (also behind the camera, mirrored:
    // check is_behind first when it matters).
    Vec2 project(Vec3 world) const;
    bool is_behind(Vec3 world) const;
    // The ray from the camera through a screen point.
    Ray3D ray(Vec2 screen) const;
    Vec3 ray_origin(Vec2 screen) const { return ray(screen).origin; }
    Vec3 ray_direction(Vec2 screen) const { return ray(screen).direction; }

    CameraView view() const { return {global_transform(), fov_, near_, far_, dof_}; }

    void collect_render(RenderCollector& out) const override;

private:
    float fov_ = 75;
    float near_ = 0.05f;
    float far_ = 4000;
    DepthOfField dof_;
    Vec2 viewport_{1, 1};
};

// The same for a camera view given as a value.
Vec2 project_point(const CameraView& view, Vec2 viewport, Vec3 world);
Ray3D screen_ray(const CameraView& view, Vec2 viewport, Vec2 screen);

}  // namespace eng
