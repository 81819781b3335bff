// 3D math and Node3D transforms: no GPU involved.
#include "engine/gfx/node_3d.hpp"

#include <gtest/gtest.h>

#include "base/pcg32.hpp"
#include "engine/core/scene_tree.hpp"

namespace {

using namespace eng;

// Compares each component on its own, so tol bounds the error per axis and not the distance.
void expect_near(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Compares the three basis vectors as they are, so a difference in scale fails as much as one in
// rotation.
void expect_same(const Transform3D& a, const Transform3D& b, float tol = 1e-4f) {
    expect_near(a.basis.x, b.basis.x, tol);
    expect_near(a.basis.y, b.basis.y, tol);
    expect_near(a.basis.z, b.basis.z, tol);
    expect_near(a.origin, b.origin, tol);
}

// The x angle stays within 1.5, just short of a quarter turn (about 1.571), where Euler angles
// stop being unique. The test compares a turned point instead of the angles, as different angles
// can describe the same turn. Scales run from 0.5 to 1.5, so none is zero or negative.
TEST(Math3D, EulerAnglesComeBackFromTheirBasis) {
    base::Pcg32 rng(7);
    for (int i = 0; i < 500; ++i) {
        const Vec3 e{float(rng.real() * 3.0 - 1.5), float(rng.real() * 6.2 - 3.1), float(rng.real() * 6.2 - 3.1)};
        const Basis b = Basis::from_euler(e);
        expect_near(Basis::from_euler(b.euler()).apply({1, 2, 3}), b.apply({1, 2, 3}));
        const Vec3 s{0.5f + float(rng.real()), 0.5f + float(rng.real()), 0.5f + float(rng.real())};
        expect_near(b.scaled_local(s).scale(), s);
    }
}

// The x turn acts first: -z tilted by -52 degrees becomes (0, -0.788, -0.616). The y turn of -32
// degrees then splits the horizontal 0.616 into 0.616 * sin 32 = 0.326 and -0.616 * cos 32 =
// -0.522. The expected values are rounded to three decimals, hence the wider tolerance.
TEST(Math3D, TurnedFiftyTwoDownThenThirtyTwoAroundTheSunShinesAsTheArenaWants) {
    const Basis b = Basis::from_euler({radians(-52), radians(-32), 0});
    expect_near(-b.z, {0.326f, -0.788f, -0.522f}, 1e-3f);
}

TEST(Math3D, InversesUndoTheirTransforms) {
    base::Pcg32 rng(11);
    for (int i = 0; i < 200; ++i) {
        // The scales are at least 1, 0.3 and 2, which keeps the transform invertible.
        Transform3D t{Basis::from_euler({float(rng.real() * 3), float(rng.real() * 3), float(rng.real() * 3)})
                          .scaled_local({1 + float(rng.real()), 0.3f + float(rng.real()), 2}),
                      {float(rng.real() * 10), -3, float(rng.real())}};
        expect_same(t * t.inverse(), Transform3D{});
        const Mat4 m = Mat4::from(t);
        const Vec4 p = (m.inverse() * m).apply({1, 2, 3, 1});
        expect_near({p.x, p.y, p.z}, {1, 2, 3});
    }
    const Mat4 p = Mat4::perspective(28, 0.5625f, 0.05f, 4000);
    const Vec4 v = p.inverse().apply(p.apply({0.3f, -0.2f, -7, 1}));
    // A projection and its inverse work on homogeneous points, so the result is divided by w
    // before it is compared.
    expect_near({v.x / v.w, v.y / v.w, v.z / v.w}, {0.3f, -0.2f, -7}, 1e-3f);
}

TEST(Math3D, BoxesMovedStillHoldTheirCorners) {
    const Aabb box{{-1, 0, -2}, {1, 3, 2}};
    const Transform3D t{Basis::from_euler({0.3f, 1.1f, -0.4f}).scaled_local({2, 1, 0.5f}), {5, 1, -1}};
    const Aabb moved = box.transformed(t);
    // Rounding can put a corner just outside the moved box, so the box is grown by a small margin.
    // The test shows that the box is large enough, not that it is tight.
    const Aabb slack{moved.lo - Vec3{1e-4f, 1e-4f, 1e-4f}, moved.hi + Vec3{1e-4f, 1e-4f, 1e-4f}};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick low or high for x, y and z: i = 5 gives hi.x, lo.y, hi.z.
        const Vec3 c{(i & 1) ? box.hi.x : box.lo.x, (i & 2) ? box.hi.y : box.lo.y, (i & 4) ? box.hi.z : box.lo.z};
        const Vec3 p = t.apply(c);
        EXPECT_TRUE(slack.contains(p)) << i;
    }
    EXPECT_TRUE(Aabb{}.empty());
    // An empty box must stay empty; moving its corners as if they were real points could turn it
    // into a box that holds something.
    EXPECT_TRUE(Aabb{}.transformed(t).empty());
}

TEST(Node3D, GlobalTransformFollowsEveryAncestorThroughPlainNodes) {
    Node3D a("a");
    auto* plain = a.add<Node>("plain");
    auto* b = plain->add<Node3D>("b");
    auto* c = b->add<Node3D>("c");
    a.set_position({1, 0, 0});
    b->set_rotation_degrees({0, 90, 0});
    c->set_position({0, 0, -2});
    expect_near(c->global_position(), {-1, 0, 0});  // -z turned a quarter about y is -x
    a.set_scale({2, 2, 2});                         // the cache must notice a grandparent
    // a sits at x = 1 and now doubles what lies below it: 1 + 2 * -2 = -3. The next move of b by 1
    // in y is doubled the same way, to 2.
    expect_near(c->global_position(), {-3, 0, 0});
    b->set_position({0, 1, 0});
    expect_near(c->global_position(), {-3, 2, 0});
    // Detached, c is where its own transform says.
    auto owned = b->remove_child(*c);
    // remove_child hands over ownership, so c lives on through owned and can still be read without
    // a parent.
    expect_near(static_cast<Node3D&>(*owned).global_position(), {0, 0, -2});
}

TEST(Node3D, ReparentKeepsWhereTheNodeIsSeen) {
    Node3D world("world");
    auto* left = world.add<Node3D>("left");
    auto* right = world.add<Node3D>("right");
    left->set_position({-3, 0, 0});
    right->set_transform({Basis::from_euler({0, 1.2f, 0}).scaled_local({0.5f, 0.5f, 0.5f}), {4, 1, 2}});
    auto* piece = left->add<Node3D>("piece");
    piece->set_position({0, 0.5f, 1});
    piece->set_rotation({0, 0.3f, 0});
    const Transform3D before = piece->global_transform();
    ASSERT_TRUE(piece->reparent(*right));
    EXPECT_EQ(piece->parent(), right);
    expect_same(piece->global_transform(), before);
    // With false the local transform is kept instead, so the piece may jump; its place is then its
    // own position seen from left.
    ASSERT_TRUE(piece->reparent(*left, false));
    expect_near(piece->global_position(), left->to_global(piece->position()));
}

TEST(Node3D, ScaleAndRotationAreSetApart) {
    Node3D n;
    n.set_rotation({0.2f, -1.0f, 0.5f});
    n.set_scale({1.15f, 0.7f, 1.15f});
    // The angles can be compared directly here, because an x turn of 0.2 is far from the quarter
    // turn where they become ambiguous.
    expect_near(n.rotation(), {0.2f, -1.0f, 0.5f});
    n.set_scale({1, 1, 1});  // a tween's end: the turn is untouched
    expect_near(n.rotation(), {0.2f, -1.0f, 0.5f});
    // A whole basis decomposes into both.
    n.set_basis(Basis::from_euler({0, 0.7f, 0}).scaled_local({2, 3, 4}));
    expect_near(n.scale(), {2, 3, 4});
    expect_near(n.rotation(), {0, 0.7f, 0});
}

TEST(Node3D, LookAtTurnsMinusZTowardTheTarget) {
    Node3D parent;
    // The turned parent makes look_at convert a world direction into the parent's frame; without
    // it a mix-up of local and world space would go unnoticed.
    parent.set_rotation({0, 2.0f, 0});
    auto* eye = parent.add<Node3D>();
    eye->set_global_position({1, 2, 3});
    eye->look_at({4, 2, -1});
    // From (1, 2, 3) to (4, 2, -1) is (3, 0, -4), of length 5, so the expected direction is (0.6,
    // 0, -0.8).
    expect_near(-eye->global_transform().basis.z, normalized(Vec3{3, 0, -4}));
    expect_near(eye->global_position(), {1, 2, 3});
    const Transform3D same = eye->global_transform();
    eye->look_at({1, 2, 3});  // at itself: nothing changes
    expect_same(eye->global_transform(), same);
}

TEST(Node3D, HiddenAncestorsHideTheSubtree) {
    SceneTree tree;
    auto* a = tree.root().add<Node3D>("a");
    auto* mid = a->add<Node>("mid");
    auto* b = mid->add<Node3D>("b");
    EXPECT_TRUE(b->is_visible_in_tree());
    a->hide();
    // visible() reports the node's own flag only; is_visible_in_tree() also asks the ancestors,
    // here through a plain Node that has no flag to ask.
    EXPECT_TRUE(b->visible());
    EXPECT_FALSE(b->is_visible_in_tree());
    a->show();
    b->set_visible(false);
    EXPECT_FALSE(b->is_visible_in_tree());
    // Lookup by name reaches below the direct children and ignores visibility: b is hidden at this
    // point.
    EXPECT_EQ(tree.root().find<Node3D>("b"), b);
}

}  // namespace
