// The renderer on the null device: what it gathers, culls and would draw.
#include "engine/gfx/renderer_3d.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/gfx/primitives.hpp"

namespace {

using namespace eng;

class Renderer3DHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        camera_ = tree_.root().add<Camera3D>("Camera");
        camera_->set_transform(Transform3D::looking_at({0, 10, 10}, {0, 0, 0}));
        camera_->set_fov(40);
        camera_->make_current();
        sun_ = tree_.root().add<DirectionalLight3D>("Sol");
        sun_->set_rotation_degrees({-52, -32, 0});
        sun_->set_shadow(true);
        box_ = std::make_shared<Mesh3D>(box_mesh());
        device_.begin_frame(720, 1280, colors::black);
    }
    // A box of a look of its own, so that it is drawn by itself.
    MeshInstance3D* add_box(Node& parent, Vec3 at) {
        auto* m = parent.add<MeshInstance3D>("Caixa", box_);
        m->set_material_override(std::make_shared<StandardMaterial>());
        m->set_position(at);
        return m;
    }
    const Renderer3D::Stats& draw() {
        renderer_.draw(tree_.root(), {.pixel_ratio = 2});
        return renderer_.stats();
    }

    SceneTree tree_;
    Device device_;
    Renderer3D renderer_{device_};
    Camera3D* camera_ = nullptr;
    DirectionalLight3D* sun_ = nullptr;
    std::shared_ptr<Mesh3D> box_;
};

TEST_F(Renderer3DHeadless, DrawsWhatTheCameraSeesAndCastsWhatTheShadowBoxHolds) {
    add_box(tree_.root(), {0, 0.5f, 0});
    add_box(tree_.root(), {1, 0.5f, 2});
    add_box(tree_.root(), {0, 0.5f, 40});        // behind the camera
    add_box(tree_.root(), {60, 0.5f, 0});        // far to the side, outside the shadow box too
    auto* quiet = add_box(tree_.root(), {-1, 0.5f, 0});
    quiet->set_cast_shadow(false);
    const auto& s = draw();
    EXPECT_EQ(s.items, 5);
    EXPECT_EQ(s.draws, 3);
    EXPECT_EQ(s.culled, 2);
    EXPECT_EQ(s.shadow_draws, 2);
    // Switched at run time.
    quiet->set_cast_shadow(true);
    EXPECT_EQ(draw().shadow_draws, 3);
    sun_->set_shadow(false);
    EXPECT_EQ(draw().shadow_draws, 0);
    // The camera learnt its viewport in interface units.
    EXPECT_EQ(camera_->viewport_size(), (Vec2{360, 640}));
}

TEST_F(Renderer3DHeadless, SurfacesOfOneLookAreDrawnAtOnce) {
    auto look = std::make_shared<StandardMaterial>();
    auto shared_box = [&](Vec3 at, float tint) {
        auto* m = tree_.root().add<MeshInstance3D>("Parte", std::make_shared<Mesh3D>(box_mesh()));
        m->set_material_override(look);
        if (tint > 0) m->set_instance_param("tinta", tint);
        m->set_position(at);
        return m;
    };
    auto* near = shared_box({0, 0.5f, 0}, 0);
    shared_box({1, 0.5f, 2}, 0);
    shared_box({0, 0.5f, 40}, 0);  // behind the camera, out of the shadow box
    shared_box({60, 0.5f, 0}, 0);  // far to the side
    shared_box({-1, 0.5f, 0}, 0.5f);
    shared_box({-2, 0.5f, 0}, 0.5f)->set_cast_shadow(false);
    const auto& s = draw();
    EXPECT_EQ(s.items, 6);
    // One draw for the plain ones and one for the tinted pair, in both passes.
    EXPECT_EQ(s.draws, 2);
    EXPECT_EQ(s.shadow_draws, 2);
    EXPECT_EQ(s.culled, 2);
    EXPECT_EQ(s.triangles, 4 * 12);
    EXPECT_EQ(s.shadow_triangles, 3 * 12);
    // Moving a part keeps it in its draw; leaving the view drops it from the count.
    near->set_position({0, 0.5f, 80});
    EXPECT_EQ(draw().draws, 2);
    EXPECT_EQ(draw().triangles, 3 * 12);
    EXPECT_EQ(draw().culled, 3);
}

TEST_F(Renderer3DHeadless, HiddenSubtreesAndTheSwitchDrawNothing) {
    auto* group = tree_.root().add<Node3D>("Pecas");
    auto* plain = group->add<Node>("Solto");
    for (int i = 0; i < 4; ++i) add_box(*plain, {float(i) - 2, 0.5f, 0});
    EXPECT_EQ(draw().draws, 4);
    group->hide();
    EXPECT_EQ(draw().items, 0);
    group->show();
    renderer_.set_enabled(false);
    EXPECT_EQ(draw().items, 0);
    renderer_.set_enabled(true);
    group->set_position({0, 0, 60});  // the whole group moves out of view
    EXPECT_EQ(draw().draws, 0);
}

TEST_F(Renderer3DHeadless, MultiMeshesAreOneDrawCulledByAllTheirInstances) {
    auto mm = std::make_shared<MultiMesh>(box_, 50);
    for (size_t i = 0; i < 50; ++i) mm->set_transform(i, Transform3D::translation({float(i) * 0.2f - 5, 0, 0}));
    auto* node = tree_.root().add<MultiMeshInstance3D>("Tufos", mm);
    EXPECT_EQ(draw().draws, 1);
    node->set_position({0, 0, 80});
    EXPECT_EQ(draw().draws, 0);
    node->set_position({0, 0, 0});
    mm->set_instance_count(0);
    EXPECT_EQ(draw().items, 0);
}

TEST_F(Renderer3DHeadless, TheMostRecentCurrentCameraWins) {
    add_box(tree_.root(), {0, 0.5f, 0});
    auto* other = tree_.root().add<Camera3D>("Outra");
    other->set_transform(Transform3D::looking_at({0, 10, -10}, {0, 0, 0}));
    draw();
    EXPECT_EQ(other->viewport_size(), (Vec2{1, 1}));  // not drawn from: never told
    other->make_current();
    draw();
    EXPECT_EQ(other->viewport_size(), (Vec2{360, 640}));
    // A viewport of part of the frame.
    renderer_.draw(tree_.root(), {.viewport = {0, 100, 720, 600}, .pixel_ratio = 2});
    EXPECT_EQ(other->viewport_size(), (Vec2{360, 300}));
}

TEST_F(Renderer3DHeadless, ImagesOfTheWorldExistWithoutAGpu) {
    add_box(tree_.root(), {0, 0.5f, 0});
    Texture t = renderer_.render_to_texture(tree_.root(), camera_->view(), 256, 128);
    ASSERT_TRUE(device_.is_valid(t));
    EXPECT_TRUE(device_.is_render_texture(t));
    EXPECT_EQ(device_.texture_image(t)->width, 256);
    EXPECT_FALSE(device_.read_texture(t));
    EXPECT_EQ(renderer_.render_to_texture(tree_.root(), camera_->view(), 256, 128, t), t);
    EXPECT_EQ(camera_->viewport_size(), (Vec2{1, 1}));  // the scene's camera was not touched
}

}  // namespace
