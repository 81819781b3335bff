// Camera projection and picking, in interface units, without a GPU.
#include "engine/gfx/camera_3d.hpp"

#include <gtest/gtest.h>

#include "base/pcg32.hpp"

namespace {

using namespace eng;

// The arena's view: 28 degrees, 14 units away, 56 degrees above the board.
void arena_view(Camera3D& cam, Vec2 viewport) {
    cam.set_fov(28);
    const float a = radians(56);
    // The camera sits about 11.6 up (14 * sin 56°) and 7.8 back (14 * cos 56°), which keeps it 14
    // units from the origin it looks at.
    cam.set_transform(Transform3D::looking_at({0, 14 * std::sin(a), 14 * std::cos(a)}, {0, 0, 0}));
    cam.set_viewport_size(viewport);
}

// Takes away the part of d that runs along the ray and measures what is left, the perpendicular.
// This holds only for a direction of length 1, which is why the test checks the length first.
float distance_to_ray(const Ray3D& r, Vec3 p) {
    const Vec3 d = p - r.origin;
    return length(d - r.direction * dot(d, r.direction));
}

TEST(Camera3D, ProjectAndRayAgreeEverywhereOnScreen) {
    for (Vec2 vp : {Vec2{720, 1280}, Vec2{1280, 720}, Vec2{360, 640}}) {
        Camera3D cam;
        arena_view(cam, vp);
        // The fixed seed repeats the same 300 points on every run and for each viewport, so a
        // failure can be reproduced.
        base::Pcg32 rng(3);
        for (int i = 0; i < 300; ++i) {
            const Vec3 p{float(rng.real() * 8 - 4), float(rng.real() * 2), float(rng.real() * 14 - 7)};
            ASSERT_FALSE(cam.is_behind(p));
            const Vec2 s = cam.project(p);
            const Ray3D ray = cam.ray(s);
            EXPECT_NEAR(length(ray.direction), 1, 1e-5f);
            EXPECT_LT(distance_to_ray(ray, p), 1e-3f) << p.x << " " << p.y << " " << p.z;
            // And back: the screen point of a point on the ray is the same.
            const Vec2 again = cam.project(ray.origin + ray.direction * 3.0f);
            EXPECT_NEAR(again.x, s.x, 1e-2f);
            EXPECT_NEAR(again.y, s.y, 1e-2f);
        }
    }
}

TEST(Camera3D, TheCentreOfTheScreenLooksAtTheAimAndYGrowsDownwards) {
    Camera3D cam;
    arena_view(cam, {720, 1280});
    const Vec2 c = cam.project({0, 0, 0});
    EXPECT_NEAR(c.x, 360, 1e-3f);
    EXPECT_NEAR(c.y, 640, 1e-3f);
    // The far rows of the board are higher on screen; +x is to the right.
    EXPECT_LT(cam.project({0, 0, -5}).y, cam.project({0, 0, 5}).y);
    EXPECT_GT(cam.project({2, 0, 0}).x, 360);
    // The vertical field of view spans the viewport's height.
    Camera3D level;
    level.set_fov(90);
    level.set_viewport_size({100, 200});
    // At 90 degrees the half height seen at distance 1 is tan 45° = 1, so y = 1 lands on the top
    // edge. The viewport is half as wide as it is high, so x = 0.5 lands on the right edge, at
    // 100.
    EXPECT_NEAR(level.project({0, 1, -1}).y, 0, 1e-3f);
    EXPECT_NEAR(level.project({0.5f, 0, -1}).x, 100, 1e-3f);
    EXPECT_TRUE(level.is_behind({0, 0, 1}));
}

TEST(Camera3D, PickingTheGroundFindsEveryCellCentre) {
    Camera3D cam;
    arena_view(cam, {720, 1280});
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 5; ++x) {
            // The cells are one unit apart and centred on the origin: x runs from -2 to 2 and z
            // from -5 to 5.
            const Vec3 centre{float(x) - 2, 0, float(y) - 5};
            Vec3 hit;
            ASSERT_TRUE(cam.ray(cam.project(centre)).hit_plane_y(0, hit));
            EXPECT_NEAR(hit.x, centre.x, 1e-3f);
            EXPECT_NEAR(hit.z, centre.z, 1e-3f);
        }
}

TEST(Camera3D, RaysAlongOrAwayFromTheGroundDoNotHitIt) {
    Camera3D cam;
    cam.set_viewport_size({200, 100});
    // The camera is one unit above the ground and not turned, so it looks along -z and the ray
    // through the middle of the screen is parallel to the ground.
    cam.set_position({0, 1, 0});
    Vec3 hit;
    EXPECT_FALSE(cam.ray({100, 50}).hit_plane_y(0, hit));  // level with the ground
    EXPECT_FALSE(cam.ray({100, 0}).hit_plane_y(0, hit));   // upwards
    EXPECT_TRUE(cam.ray({100, 100}).hit_plane_y(0, hit));
    EXPECT_LT(hit.z, 0);
}

TEST(Camera3D, ScaledCameraNodesStillSeeTrue) {
    Camera3D plain, scaled;
    arena_view(plain, {720, 1280});
    arena_view(scaled, {720, 1280});
    // Set after arena_view, whose set_transform would replace the scale. The scale of the node
    // must not reach the projection.
    scaled.set_scale({2, 2, 2});
    const Vec2 a = plain.project({1, 0.5f, 2}), b = scaled.project({1, 0.5f, 2});
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(Camera3D, TellsWhenItsViewportChangesSize) {
    Camera3D cam;
    int told = 0;
    auto c = cam.viewport_resized.connect([&] { ++told; });
    cam.set_viewport_size({720, 1280});
    // The same size again must stay silent, so three calls tell twice.
    cam.set_viewport_size({720, 1280});
    cam.set_viewport_size({1280, 720});
    EXPECT_EQ(told, 2);
}

TEST(Camera3D, OnlyOneCameraIsCurrent) {
    // On the heap so that it can be destroyed in mid-test while b lives on.
    auto a = std::make_unique<Camera3D>();
    Camera3D b;
    a->make_current();
    EXPECT_TRUE(a->is_current());
    b.make_current();
    EXPECT_FALSE(a->is_current());
    EXPECT_TRUE(b.is_current());
    // With b out of the way first, the last check also shows that destroying a does not make b
    // current again.
    b.clear_current();
    a->make_current();
    a.reset();  // a freed camera is nobody's current one
    EXPECT_FALSE(b.is_current());
}

}  // namespace
