/*
 * Builds the vertex and index arrays of basic solids and flat sheets. Curved and subdivided shapes
 * push rows of vertices and let grid() join them, while flat-sided ones give each face its own
 * vertices so that edges stay hard. Except in the box, indices go through triangle(), which reads
 * positions and normals back to choose the winding, so vertices must be pushed before the
 * triangles that use them.
 */
#include "engine/gfx/primitives.hpp"

#include <algorithm>

namespace eng {

namespace {

// Keeps the arrays in step: vertex n owns positions[n], normals[n], uvs[2n] and uvs[2n + 1].
void push(MeshArrays& m, Vec3 p, Vec3 n, float u, float v) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(u);
    m.uvs.push_back(v);
}

// One triangle, wound so that its face agrees with its vertex normals;
// triangles of no area (at a pole or an apex) are left out.
void triangle(MeshArrays& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = m.positions[a], pb = m.positions[b], pc = m.positions[c];
    const Vec3 face = cross(pb - pa, pc - pa);
    // The cross product is twice the area long, so this drops areas below about 5e-8, small real
    // triangles included.
    if (dot(face, face) < 1e-14f) return;
    // Swapping two corners reverses the winding, which lets callers list corners in either order
    // as long as the normals are right.
    if (dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Triangles over a grid of rows x cols vertices starting at `first`.
void grid(MeshArrays& m, uint32_t first, int rows, int cols) {
    for (int j = 1; j < rows; ++j)
        for (int i = 1; i < cols; ++i) {
            // With first = 0 and 3 columns, j = 1 and i = 2 give a = 1, b = 2, c = 4, d = 5: the
            // triangles 1 4 5 and 1 5 2 share the diagonal.
            const uint32_t a = first + uint32_t((j - 1) * cols + i - 1), b = a + 1;
            const uint32_t c = first + uint32_t(j * cols + i - 1), d = c + 1;
            triangle(m, a, c, d);
            triangle(m, a, d, b);
        }
}

// A flat convex face of a solid around the origin, facing outward.
void flat_face(MeshArrays& m, std::initializer_list<Vec3> corners, std::initializer_list<float> uvs) {
    // uvs must hold two values per corner, in the corners' order, and there must be at least three
    // corners for the normal.
    const Vec3* p = corners.begin();
    const size_t n = corners.size();
    Vec3 centre{};
    for (size_t i = 0; i < n; ++i) centre += p[i];
    centre = centre / float(n);
    Vec3 normal = normalized(cross(p[1] - p[0], p[2] - p[0]));
    // The face's centre tells outside from inside only when the origin is not beyond the face, so
    // the solid has to be built around it.
    if (dot(normal, centre) < 0) normal = -normal;
    const uint32_t first = uint32_t(m.positions.size());
    const float* uv = uvs.begin();
    for (size_t i = 0; i < n; ++i) push(m, p[i], normal, uv[2 * i], uv[2 * i + 1]);
    // A fan from the first corner: four corners give 0 1 2 and 0 2 3. This covers the face exactly
    // only if it is convex.
    for (uint32_t i = 1; i + 1 < n; ++i) triangle(m, first, first + i, first + i + 1);
}

}  // namespace

MeshArrays box_mesh(Vec3 size) {
    MeshArrays m;
    const Vec3 h = size * 0.5f;
    struct Face {
        Vec3 n, u, v;
    };
    // In each row u x v equals n, which makes the corner order below counterclockwise from
    // outside. The box writes its indices directly, so a new row must keep to this.
    const Face faces[] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const Face& f : faces) {
        const uint32_t first = uint32_t(m.positions.size());
        // The products go axis by axis and pick out the half size that applies: for size {2, 4, 6}
        // the +x face has c = {1, 0, 0}, u = {0, 0, -3} and v = {0, 2, 0}.
        const Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        push(m, c - u - v, f.n, 0, 1);
        push(m, c + u - v, f.n, 1, 1);
        push(m, c + u + v, f.n, 1, 0);
        push(m, c - u + v, f.n, 0, 0);
        m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return m;
}

MeshArrays sphere_mesh(const SphereDesc& d) {
    MeshArrays m;
    const int segments = std::max(d.segments, 3), rings = std::max(d.rings, 0);
    const float r = d.radius, hh = d.height * 0.5f;
    for (int j = 0; j <= rings + 1; ++j) {
        const float v = float(j) / float(rings + 1);
        const float phi = kPi * v;
        const float w = std::sin(phi), y = hh * std::cos(phi);
        // The last column repeats the first one's positions with u = 1 instead of 0; sharing the
        // vertices would squeeze the whole texture backwards into the final strip.
        for (int i = 0; i <= segments; ++i) {
            const float u = float(i) / float(segments);
            const float theta = 2 * kPi * u;
            const Vec3 p{r * w * std::sin(theta), y, r * w * std::cos(theta)};
            // The normal of an ellipsoid: the position over the squared radii.
            Vec3 n = normalized({r > 0 ? p.x / (r * r) : 0, hh > 0 ? p.y / (hh * hh) : 0, r > 0 ? p.z / (r * r) : 0});
            // The poles get exact normals, since sin(kPi) is not quite 0 in float and a height of
            // 0 would leave no direction to normalize.
            if (j == 0) n = {0, 1, 0};
            if (j == rings + 1) n = {0, -1, 0};
            push(m, p, n, u, v);
        }
    }
    // At a pole one triangle of each cell has two corners in the same place, and triangle() drops
    // it.
    grid(m, 0, rings + 2, segments + 1);
    return m;
}

MeshArrays cylinder_mesh(const CylinderDesc& d) {
    MeshArrays m;
    const int segments = std::max(d.segments, 3), rings = std::max(d.rings, 0);
    const float hh = d.height * 0.5f;
    // The side's normal leans up as the radius shrinks toward the top: with radii 2 below and 0
    // above over a height of 4 the slope is 0.5, and {s, 0.5, c} is square to the side's line {2s,
    // -4, 2c}.
    const float slope = d.height > 0 ? (d.bottom_radius - d.top_radius) / d.height : 0;
    for (int j = 0; j <= rings + 1; ++j) {
        const float v = float(j) / float(rings + 1);
        const float radius = d.top_radius + (d.bottom_radius - d.top_radius) * v;
        const float y = hh - d.height * v;
        for (int i = 0; i <= segments; ++i) {
            const float u = float(i) / float(segments);
            const float s = std::sin(2 * kPi * u), c = std::cos(2 * kPi * u);
            push(m, {radius * s, y, radius * c}, normalized({s, slope, c}), u, v);
        }
    }
    grid(m, 0, rings + 2, segments + 1);
    // Caps push their own rim because their flat normals differ from the side's at the same
    // points.
    auto cap = [&](float y, float radius, Vec3 n) {
        const uint32_t centre = uint32_t(m.positions.size());
        push(m, {0, y, 0}, n, 0.5f, 0.5f);
        for (int i = 0; i <= segments; ++i) {
            const float s = std::sin(2 * kPi * float(i) / float(segments));
            const float c = std::cos(2 * kPi * float(i) / float(segments));
            // n.y flips v between the caps: at c = 1 the top gets v = 0 and the bottom v = 1.
            push(m, {radius * s, y, radius * c}, n, 0.5f + 0.5f * s, 0.5f - 0.5f * c * n.y);
        }
        for (int i = 0; i < segments; ++i) triangle(m, centre, centre + 1 + uint32_t(i), centre + 2 + uint32_t(i));
    };
    if (d.cap_top && d.top_radius > 0) cap(hh, d.top_radius, {0, 1, 0});
    if (d.cap_bottom && d.bottom_radius > 0) cap(-hh, d.bottom_radius, {0, -1, 0});
    return m;
}

// The top row shrinks to the apex but still has a vertex per column, so each segment keeps its own
// normal there.
MeshArrays cone_mesh(float radius, float height, int segments, bool cap) {
    return cylinder_mesh({.top_radius = 0,
                          .bottom_radius = radius,
                          .height = height,
                          .segments = segments,
                          .cap_top = false,
                          .cap_bottom = cap});
}

MeshArrays torus_mesh(const TorusDesc& d) {
    MeshArrays m;
    const int rings = std::max(d.rings, 3), sides = std::max(d.ring_segments, 3);
    // Inner 1 and outer 3 give a centre circle of radius 2 and a tube of radius 1; the abs lets
    // the two radii come in either order.
    const float centre = (d.inner_radius + d.outer_radius) * 0.5f;
    const float tube = std::abs(d.outer_radius - d.inner_radius) * 0.5f;
    for (int i = 0; i <= rings; ++i) {
        const float u = float(i) / float(rings);
        const float sa = std::sin(2 * kPi * u), ca = std::cos(2 * kPi * u);
        for (int j = 0; j <= sides; ++j) {
            const float v = float(j) / float(sides);
            const float sb = std::sin(2 * kPi * v), cb = std::cos(2 * kPi * v);
            const Vec3 n{sa * cb, sb, ca * cb};
            push(m, {sa * (centre + tube * cb), tube * sb, ca * (centre + tube * cb)}, n, u, v);
        }
    }
    grid(m, 0, rings + 1, sides + 1);
    return m;
}

MeshArrays prism_mesh(Vec3 size, float apex) {
    MeshArrays m;
    const Vec3 h = size * 0.5f;
    // Places the ridge between the left and right edges: size.x = 2 and apex 0.25 give -1 + 0.5 =
    // -0.5.
    const float ax = -h.x + std::clamp(apex, 0.0f, 1.0f) * size.x;
    const Vec3 fl{-h.x, -h.y, h.z}, fr{h.x, -h.y, h.z}, ft{ax, h.y, h.z};
    const Vec3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z}, bt{ax, h.y, -h.z};
    const float tu = std::clamp(apex, 0.0f, 1.0f);
    flat_face(m, {fl, fr, ft}, {0, 1, 1, 1, tu, 0});
    // Seen from behind, left and right trade places, so the tip's u is mirrored: 0.25 becomes
    // 0.75.
    flat_face(m, {br, bl, bt}, {0, 1, 1, 1, 1 - tu, 0});
    // At apex 1 this face passes through the origin and its centre cannot tell the outside, so the
    // corner order, counterclockwise from outside, decides; the next face does the same at apex 0.
    flat_face(m, {bl, fl, ft, bt}, {0, 1, 1, 1, 1, 0, 0, 0});
    flat_face(m, {fr, br, bt, ft}, {0, 1, 1, 1, 1, 0, 0, 0});
    flat_face(m, {bl, br, fr, fl}, {0, 0, 1, 0, 1, 1, 0, 1});
    return m;
}

MeshArrays quad_mesh(float width, float height, int subdivide_width, int subdivide_height) {
    MeshArrays m;
    // Subdivisions count the extra inner lines: 0 gives 2 columns and one cell, 1 gives 3 and two.
    // At least 2 also keeps the divisions by cols - 1 and rows - 1 valid.
    const int cols = std::max(subdivide_width, 0) + 2, rows = std::max(subdivide_height, 0) + 2;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const float u = float(i) / float(cols - 1), v = float(j) / float(rows - 1);
            // v grows downward while y grows upward, so v = 0 is the top edge.
            push(m, {(u - 0.5f) * width, (0.5f - v) * height, 0}, {0, 0, 1}, u, v);
        }
    grid(m, 0, rows, cols);
    return m;
}

MeshArrays plane_mesh(float width, float depth, int subdivide_width, int subdivide_depth) {
    MeshArrays m;
    const int cols = std::max(subdivide_width, 0) + 2, rows = std::max(subdivide_depth, 0) + 2;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const float u = float(i) / float(cols - 1), v = float(j) / float(rows - 1);
            // Lying flat, v grows with z, so v = 0 is the edge at -depth / 2.
            push(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, u, v);
        }
    grid(m, 0, rows, cols);
    return m;
}

}  // namespace eng
