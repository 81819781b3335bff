#pragma once
#include <optional>

#include "engine/gfx/color.hpp"
#include "engine/gfx/mesh_3d.hpp"

namespace eng {

// Merges shapes and loose triangles into one surface:
//
//   MeshBuilder b;
//   b.add(box_mesh({5.04f, 0.2f, 11.04f}), Transform3D::translation({0, -0.32f, 0}), Color::hex("#3a3f47"));
//   b.add(cylinder_mesh({...}), place, colors::white);
//   MeshArrays merged = b.build(MeshBuilder::Normals::Smooth);
//
// Colours are stored as their channels read, with no conversion: a material
// that takes vertex colours as sRGB decodes them itself.
class MeshBuilder {
public:
    enum class Normals : uint8_t {
        Keep,    // as given (shapes bring theirs; loose vertices without one point up)
        Smooth,  // from the faces, averaged over every vertex at the same position
        Flat,    // from the faces, every triangle with its own three vertices
    };

    // A shape moved by `place` (its normals turned with it); with a colour,
    // every vertex takes it, else the shape's own colours (white without).
    MeshBuilder& add(const MeshArrays& shape, const Transform3D& place = {}, std::optional<Color> color = {});

    // Loose geometry. A vertex answers its index; uv2 carries whatever the
    // shader wants per vertex (a cell's coordinates).
    struct Vertex {
        Vec3 position;
        Color color = colors::white;
        float u = 0, v = 0;
        float u2 = 0, v2 = 0;
        std::optional<Vec3> normal;
    };
    uint32_t add_vertex(const Vertex& v);
    MeshBuilder& add_triangle(uint32_t a, uint32_t b, uint32_t c);  // counter-clockwise from the front
    MeshBuilder& add_quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);  // a-b-c and a-c-d
    MeshBuilder& add_triangle(Vec3 a, Vec3 b, Vec3 c, Color color = colors::white);
    MeshBuilder& add_quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color = colors::white);

    size_t vertex_count() const { return arrays_.positions.size(); }
    MeshArrays build(Normals normals = Normals::Keep) const;
    void clear() { arrays_ = {}; }

private:
    MeshArrays arrays_;  // always with every array filled
};

// Normals from the faces, averaged (each face weighted by its angle at the
// vertex) over the vertices that share a position; the vertices stay.
void smooth_normals(MeshArrays& m);
// Every triangle gets its own vertices and its face's normal; no indices remain.
void flat_normals(MeshArrays& m);

}  // namespace eng
