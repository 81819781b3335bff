// Meshes made in code: shapes, the builder, multi-meshes. No GPU involved.
#include <gtest/gtest.h>

#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/gfx/primitives.hpp"

namespace {

using namespace eng;

// One shape and the figures it has to meet. The counts are exact; the bounds are exact in height
// and an outer limit in x and z.
struct Shape {
    const char* name;
    MeshArrays mesh;
    size_t vertices, triangles;
    Aabb bounds;
    Vec3 centre_of_normals;  // normals point away from here (the tube's centre line for a torus)
};

// The counts follow from the grids. A sphere has (segments + 1) * (rings + 2) vertices, the extra
// column being the seam: 13 * 8 = 104, with 2 * 12 * 6 = 144 triangles. Each cylinder cap adds
// segments + 2 vertices, so 10 segments give 12. The cone's side has one triangle per segment, not
// two, as its top edge shrinks to a point. A torus has (8 + 1) * (4 + 1) = 45 vertices.
std::vector<Shape> shapes() {
    return {
        {"box", box_mesh({2, 3, 4}), 24, 12, {{-1, -1.5f, -2}, {1, 1.5f, 2}}, {}},
        {"sphere", sphere_mesh({.radius = 0.15f, .height = 0.3f, .segments = 12, .rings = 6}), 104, 144,
         {{-0.15f, -0.15f, -0.15f}, {0.15f, 0.15f, 0.15f}}, {}},
        {"squashed sphere", sphere_mesh({.radius = 0.4f, .height = 0.55f, .segments = 7, .rings = 4}), 48, 56,
         {{-0.4f, -0.275f, -0.4f}, {0.4f, 0.275f, 0.4f}}, {}},
        {"cylinder", cylinder_mesh({.top_radius = 0.14f, .bottom_radius = 0.24f, .height = 0.42f, .segments = 10}),
         22 + 12 + 12, 20 + 10 + 10, {{-0.24f, -0.21f, -0.24f}, {0.24f, 0.21f, 0.24f}}, {}},
        {"open tube", cylinder_mesh({.height = 2, .segments = 20, .rings = 1, .cap_top = false, .cap_bottom = false}),
         3 * 21, 2 * 20 * 2, {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}, {}},
        {"cone", cone_mesh(0.22f, 0.55f, 6), 14 + 8, 6 + 6, {{-0.22f, -0.275f, -0.22f}, {0.22f, 0.275f, 0.22f}}, {}},
        {"torus", torus_mesh({.inner_radius = 0.5f, .outer_radius = 1, .rings = 8, .ring_segments = 4}), 45, 64,
         {{-1, -0.25f, -1}, {1, 0.25f, 1}}, {}},
        {"prism", prism_mesh({1, 1, 1}), 18, 8, {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, {}},
        {"quad", quad_mesh(0.4f, 0.52f, 0, 6), 16, 14, {{-0.2f, -0.26f, 0}, {0.2f, 0.26f, 0}}, {0, 0, -1}},
        {"plane", plane_mesh(40, 50), 4, 2, {{-20, 0, -25}, {20, 0, 25}}, {0, -1, 0}},
    };
}

// Compares side by side, so a failure tells which face of the box is off.
void expect_box(const Aabb& a, const Aabb& b, const char* what) {
    EXPECT_NEAR(a.lo.x, b.lo.x, 1e-4f) << what;
    EXPECT_NEAR(a.lo.y, b.lo.y, 1e-4f) << what;
    EXPECT_NEAR(a.lo.z, b.lo.z, 1e-4f) << what;
    EXPECT_NEAR(a.hi.x, b.hi.x, 1e-4f) << what;
    EXPECT_NEAR(a.hi.y, b.hi.y, 1e-4f) << what;
    EXPECT_NEAR(a.hi.z, b.hi.z, 1e-4f) << what;
}

TEST(Primitives, CountsBoundsAndOutwardFronts) {
    for (const Shape& s : shapes()) {
        const MeshArrays& m = s.mesh;
        EXPECT_EQ(m.vertex_count(), s.vertices) << s.name;
        EXPECT_EQ(m.triangle_count(), s.triangles) << s.name;
        EXPECT_EQ(m.normals.size(), m.positions.size()) << s.name;
        EXPECT_EQ(m.uvs.size(), 2 * m.positions.size()) << s.name;
        // Round shapes fall short of their radius between segments, never past it.
        const Aabb box = m.bounds();
        EXPECT_NEAR(box.lo.y, s.bounds.lo.y, 1e-4f) << s.name;
        EXPECT_NEAR(box.hi.y, s.bounds.hi.y, 1e-4f) << s.name;
        for (int k : {0, 2}) {
            EXPECT_GE(box.lo[k], s.bounds.lo[k] - 1e-4f) << s.name;
            EXPECT_LE(box.hi[k], s.bounds.hi[k] + 1e-4f) << s.name;
            // Few segments make a narrower shape: a hexagon, like the base of the six-sided cone,
            // measures cos 30° = 0.866 of its diameter across the flats, just over this limit.
            EXPECT_GE(box.size()[k], 0.85f * s.bounds.size()[k]) << s.name;
        }
        for (size_t i = 0; i < m.vertex_count(); ++i) {
            EXPECT_NEAR(length(m.normals[i]), 1, 1e-4f) << s.name;
            // Flat shapes need a centre behind them. Measured from the origin, the quad's normals
            // would give 0 whichever way they faced; from (0, 0, -1) they give 1 when they face +z
            // and -1 when turned.
            Vec3 away = m.positions[i] - s.centre_of_normals;
            if (std::string(s.name) == "torus") {
                // The nearest point on the tube's centre line: the vertex's direction in the xz
                // plane at radius 0.75, halfway between the torus's 0.5 and 1. A torus with other
                // radii needs another figure here.
                const Vec3 ring = normalized(Vec3{m.positions[i].x, 0, m.positions[i].z}) * 0.75f;
                away = m.positions[i] - ring;
            }
            EXPECT_GE(dot(m.normals[i], away), -1e-4f) << s.name << " vertex " << i;
        }
        // Every triangle is counter-clockwise seen from the side its normals face.
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            const Vec3 face = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            // Strictly above 0, so a triangle with no area fails too: poles and the cone's tip may
            // not leave collapsed ones behind.
            EXPECT_GT(dot(face, m.normals[a] + m.normals[b] + m.normals[c]), 0) << s.name << " triangle " << t / 3;
        }
    }
}

TEST(MeshBuilder, MergesShapesPlacedAndColoured) {
    // The piece placeholder: a base disc, a body and a head.
    const Color skin{0.96f, 0.8f, 0.63f, 1};
    MeshBuilder b;
    // The parts are stacked without gaps: the disc fills 0 to 0.08, the body 0.29 ± 0.21 = 0.08 to
    // 0.5, and the head 0.65 ± 0.15 = 0.5 to 0.8. That gives the bounds checked below.
    b.add(cylinder_mesh({.top_radius = 0.34f, .bottom_radius = 0.38f, .height = 0.08f, .segments = 16}),
          Transform3D::translation({0, 0.04f, 0}), colors::white);
    b.add(cylinder_mesh({.top_radius = 0.14f, .bottom_radius = 0.24f, .height = 0.42f, .segments = 10}),
          Transform3D::translation({0, 0.29f, 0}));
    b.add(sphere_mesh({.radius = 0.15f, .height = 0.3f, .segments = 12, .rings = 6}),
          Transform3D::translation({0, 0.65f, 0}), skin);
    const MeshArrays m = b.build();
    // The disc has 34 side and 2 * 18 cap vertices, the body 46 and the head 104. Merging joins
    // none of them.
    EXPECT_EQ(m.vertex_count(), size_t(34 + 36) + 46 + 104);
    EXPECT_EQ(m.colors.size(), m.vertex_count());
    EXPECT_NEAR(m.bounds().lo.y, 0, 1e-5f);
    EXPECT_NEAR(m.bounds().hi.y, 0.8f, 1e-5f);
    // Vertices keep the order in which the shapes were added, so the last belongs to the head and
    // the first to the disc.
    EXPECT_EQ(m.colors.back().x, skin.r);    // the head took its colour as given
    EXPECT_EQ(m.colors.front().x, 1.0f);     // the disc is white
    const MeshArrays flat = b.build(MeshBuilder::Normals::Flat);
    EXPECT_TRUE(flat.indices.empty());
    // Flat normals cannot be shared between faces, so each triangle gets three vertices of its own
    // and no index list is needed.
    EXPECT_EQ(flat.vertex_count(), 3 * m.triangle_count());
}

TEST(MeshBuilder, SmoothNormalsAverageOverSharedPositions) {
    MeshBuilder b;
    b.add(box_mesh());
    const MeshArrays m = b.build(MeshBuilder::Normals::Smooth);
    // The vertices stay split, four per face; only their normals are averaged across equal
    // positions.
    EXPECT_EQ(m.vertex_count(), 24u);
    const float k = 1 / std::sqrt(3.0f);
    for (size_t i = 0; i < m.vertex_count(); ++i) {
        const Vec3 p = m.positions[i];
        // Three faces meet at each corner, so the mean of their normals points along the diagonal,
        // with each component 1/√3.
        const Vec3 want{p.x > 0 ? k : -k, p.y > 0 ? k : -k, p.z > 0 ? k : -k};
        EXPECT_NEAR(dot(m.normals[i], want), 1, 1e-4f) << i;
    }
    // Flat normals are the faces' own.
    const MeshArrays f = b.build(MeshBuilder::Normals::Flat);
    for (size_t i = 0; i < f.vertex_count(); ++i) {
        const Vec3 n = f.normals[i];
        // For a unit vector this sum is 1 only along an axis; a normal still averaged would give
        // √3, about 1.73. Building a second time also shows that build() leaves the builder's
        // contents in place.
        EXPECT_NEAR(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1, 1e-5f);
    }
}

TEST(MeshBuilder, TransformsTurnNormalsAndMirrorsKeepFrontsOutside) {
    MeshBuilder b;
    // The scale's determinant is -1 * 0.5 * 2 = -1, a mirror, which reverses the winding unless
    // the indices are turned round. The uneven scale also tilts normals that are merely carried
    // along with the positions.
    b.add(sphere_mesh({.segments = 8, .rings = 4}), {Basis::from_scale({-1, 0.5f, 2}), {3, 0, 0}});
    const MeshArrays m = b.build();
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
        const Vec3 face = cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
        EXPECT_GT(dot(face, m.normals[i0] + m.normals[i1] + m.normals[i2]), 0);
    }
    // Measured from the moved centre, (3, 0, 0).
    for (size_t i = 0; i < m.vertex_count(); ++i) EXPECT_GE(dot(m.normals[i], m.positions[i] - Vec3{3, 0, 0}), -1e-4f);
}

TEST(MeshBuilder, LooseTrianglesCarryTheirAttributes) {
    MeshBuilder b;
    const uint32_t a = b.add_vertex({.position = {0, 0, 0}, .color = {1, 0, 0, 1}, .u2 = 2, .v2 = 5});
    const uint32_t c = b.add_vertex({.position = {1, 0, 0}, .u2 = 2, .v2 = 5});
    const uint32_t d = b.add_vertex({.position = {0, 0, -1}, .u2 = 2, .v2 = 5});
    b.add_triangle(a, c, d);
    b.add_quad({0, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, Color{0, 1, 0, 1});
    const MeshArrays m = b.build(MeshBuilder::Normals::Smooth);
    // Three loose vertices and four from the quad; one triangle and the quad's two.
    EXPECT_EQ(m.vertex_count(), 7u);
    EXPECT_EQ(m.triangle_count(), 3u);
    // The second set of coordinates is a flat list, two floats per vertex.
    EXPECT_EQ(m.uvs2[0], 2);
    EXPECT_EQ(m.uvs2[1], 5);
    // (1, 0, 0) × (0, 0, -1) = (0, 1, 0).
    EXPECT_NEAR(m.normals[0].y, 1, 1e-5f);  // counter-clockwise from above
    EXPECT_NEAR(m.normals[4].z, 1, 1e-5f);  // the quad faces +z
    EXPECT_EQ(m.colors[5].y, 1.0f);
}

TEST(Mesh3D, UploadFormatAndBadIndices) {
    MeshArrays a = box_mesh();
    a.indices.insert(a.indices.end(), {0, 1, 99});  // past the vertices
    const MeshData d = a.to_mesh_data();
    EXPECT_EQ(d.stride, 56u);
    EXPECT_EQ(d.vertex_count(), 24u);
    // The box's own 36 indices remain: the triangle that names vertex 99 of 24 is dropped whole.
    EXPECT_EQ(d.indices.size(), 36u);
    EXPECT_EQ(d.layout.size(), 5u);

    Mesh3D mesh(box_mesh({2, 2, 2}));
    // Taken before the edit: edit() has to change the version, and bounds() has to follow the new
    // position rather than repeat the box just measured.
    const uint32_t v = mesh.version();
    expect_box(mesh.bounds(), {{-1, -1, -1}, {1, 1, 1}}, "box");
    mesh.edit(0)->positions[0] = {5, 0, 0};
    EXPECT_NE(mesh.version(), v);
    EXPECT_EQ(mesh.bounds().hi.x, 5);
    mesh.set_custom_bounds(Aabb::from_position_size({-5.5f, -0.6f, -8.5f}, {11, 5.4f, 17}));
    // Custom bounds replace the measured ones, so the vertex at x = 5 no longer counts. The far
    // corner is position plus size: -5.5 + 11 = 5.5, -0.6 + 5.4 = 4.8, -8.5 + 17 = 8.5.
    expect_box(mesh.bounds(), {{-5.5f, -0.6f, -8.5f}, {5.5f, 4.8f, 8.5f}}, "custom");
    EXPECT_EQ(mesh.edit(3), nullptr);
    EXPECT_NE(Mesh3D().id(), mesh.id());
}

TEST(MultiMesh, InstancesKeepTheirTransformColourAndCustomData) {
    auto mm = std::make_shared<MultiMesh>(std::make_shared<Mesh3D>(box_mesh()), 3);
    EXPECT_EQ(mm->instance_count(), 3u);
    EXPECT_EQ(mm->color(1), colors::white);
    const Transform3D t{Basis::from_euler({0, 0.5f, 0}).scaled_local({2, 1, 1}), {4, 0, -1}};
    mm->set_transform(1, t);
    mm->set_color(2, Color{0.2f, 0.3f, 0.4f, 0.5f});
    mm->set_custom(2, {0.5f, 0, 0, 1});
    const Transform3D back = mm->transform(1);
    EXPECT_NEAR(back.basis.x.x, t.basis.x.x, 1e-6f);
    // Beside x.x, this off-diagonal term would show rows and columns swapped in the stored form:
    // its counterpart x.z has the opposite sign.
    EXPECT_NEAR(back.basis.z.x, t.basis.z.x, 1e-6f);
    EXPECT_EQ(back.origin, t.origin);
    EXPECT_EQ(mm->color(2), (Color{0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(mm->custom(2), (Vec4{0.5f, 0, 0, 1}));
    EXPECT_GT(mm->bounds().hi.x, 4.5f);
    // Instances 0 and 2 were never placed, so they sit at the origin and the unit box's -0.5 is
    // still the lowest x.
    EXPECT_EQ(mm->bounds().lo.x, -0.5f);
    mm->set_instance_count(5);  // the first ones stay
    EXPECT_EQ(mm->transform(1).origin, t.origin);
    EXPECT_EQ(mm->transform(4).origin, (Vec3{}));
    mm->set_transform(9, t);  // past the end: ignored
    // The write at index 9 must not have grown the buffer: it still holds five instances.
    EXPECT_EQ(mm->data().size(), 5 * MultiMesh::kFloats);
}

}  // namespace
