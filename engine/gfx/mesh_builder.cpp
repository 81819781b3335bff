/*
 * Gathers transformed shapes and loose vertices into one indexed set of arrays, then derives
 * normals on request. The add calls append to the shared arrays_, giving each vertex an entry in
 * every array, so one index fits them all. build() works on a copy and hands it to
 * smooth_normals() or flat_normals(), which also serve arrays made elsewhere. Both read triangles
 * through index_at() and index_count(), so indexed and plain vertex lists take the same path.
 */
#include "engine/gfx/mesh_builder.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {

namespace {

Vec4 channels(Color c) { return {c.r, c.g, c.b, c.a}; }

// Without indices, vertex i is its own index, so corners 3, 4 and 5 form the second triangle.
uint32_t index_at(const MeshArrays& m, size_t i) { return m.indices.empty() ? uint32_t(i) : m.indices[i]; }
size_t index_count(const MeshArrays& m) { return m.indices.empty() ? m.positions.size() : m.indices.size(); }

// Positions that differ by float noise count as one.
struct PositionKey {
    int64_t x, y, z;
    friend bool operator==(const PositionKey&, const PositionKey&) = default;
};
struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        uint64_t h = uint64_t(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= uint64_t(k.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        h ^= uint64_t(k.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
        return size_t(h);
    }
};
// Coordinates are rounded to steps of 0.00001: 0.123456 and 0.123459 both become 12346 and so
// share a key. The product is taken in double to keep large coordinates from losing more digits.
PositionKey key_of(Vec3 p) {
    constexpr float q = 1e5f;
    return {std::llround(double(p.x) * q), std::llround(double(p.y) * q), std::llround(double(p.z) * q)};
}

}  // namespace

MeshBuilder& MeshBuilder::add(const MeshArrays& shape, const Transform3D& place, std::optional<Color> color) {
    MeshArrays& a = arrays_;
    // Must be read before any vertex is appended: it is the offset that turns the shape's own
    // indices into indices of the merged arrays.
    const uint32_t first = uint32_t(a.positions.size());
    const size_t n = shape.positions.size();
    // Normals go through the inverse transpose, so a squashed sphere still shades right.
    const Basis normal_basis = place.basis.inverse().transposed();
    for (size_t i = 0; i < n; ++i) {
        a.positions.push_back(place.apply(shape.positions[i]));
        // Missing normals, colours and UVs are filled in here, because a skipped entry would shift
        // the data of every vertex added later.
        Vec3 nr = i < shape.normals.size() ? shape.normals[i] : Vec3{0, 1, 0};
        a.normals.push_back(normalized(normal_basis.apply(nr)));
        a.colors.push_back(color ? channels(*color) : i < shape.colors.size() ? shape.colors[i] : Vec4{1, 1, 1, 1});
        for (const auto* src : {&shape.uvs, &shape.uvs2}) {
            auto& dst = src == &shape.uvs ? a.uvs : a.uvs2;
            dst.push_back(2 * i + 1 < src->size() ? (*src)[2 * i] : 0.0f);
            dst.push_back(2 * i + 1 < src->size() ? (*src)[2 * i + 1] : 0.0f);
        }
    }
    // A mirroring transform turns the winding inside out.
    const bool mirrored = place.basis.determinant() < 0;
    const size_t count = index_count(shape) / 3 * 3;
    for (size_t i = 0; i < count; i += 3) {
        uint32_t i0 = index_at(shape, i), i1 = index_at(shape, i + 1), i2 = index_at(shape, i + 2);
        // Checked against the shape's own count before the offset is added. With first = 0, n = 8
        // and index 9, the sum could later land on a vertex of the next shape and pass as valid.
        if (i0 >= n || i1 >= n || i2 >= n) continue;
        if (mirrored) std::swap(i1, i2);
        a.indices.insert(a.indices.end(), {first + i0, first + i1, first + i2});
    }
    return *this;
}

uint32_t MeshBuilder::add_vertex(const Vertex& v) {
    MeshArrays& a = arrays_;
    a.positions.push_back(v.position);
    a.normals.push_back(v.normal ? normalized(*v.normal) : Vec3{0, 1, 0});
    a.colors.push_back(channels(v.color));
    a.uvs.insert(a.uvs.end(), {v.u, v.v});
    a.uvs2.insert(a.uvs2.end(), {v.u2, v.v2});
    return uint32_t(a.positions.size() - 1);
}

MeshBuilder& MeshBuilder::add_triangle(uint32_t a, uint32_t b, uint32_t c) {
    arrays_.indices.insert(arrays_.indices.end(), {a, b, c});
    return *this;
}

// Corners 0, 1, 2, 3 become 0 1 2 and 0 2 3, sharing the diagonal from a to c. The indices are
// stored unchecked here.
MeshBuilder& MeshBuilder::add_quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    arrays_.indices.insert(arrays_.indices.end(), {a, b, c, a, c, d});
    return *this;
}

// C++ may evaluate the three add_vertex() calls in any order. The winding still holds because each
// call answers its own index, but do not count on the order in which the vertices are stored.
MeshBuilder& MeshBuilder::add_triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    const Vec3 n = normalized(cross(b - a, c - a));
    return add_triangle(add_vertex({.position = a, .color = color, .normal = n}),
                        add_vertex({.position = b, .color = color, .normal = n}),
                        add_vertex({.position = c, .color = color, .normal = n}));
}

MeshBuilder& MeshBuilder::add_quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    // The sum of both triangles' cross products weights each by its area, so a bent quad gets one
    // normal between its halves, and one collapsed half does not spoil it.
    const Vec3 n = normalized(cross(b - a, c - a) + cross(c - a, d - a));
    return add_quad(add_vertex({.position = a, .color = color, .u = 0, .v = 1, .normal = n}),
                    add_vertex({.position = b, .color = color, .u = 1, .v = 1, .normal = n}),
                    add_vertex({.position = c, .color = color, .u = 1, .v = 0, .normal = n}),
                    add_vertex({.position = d, .color = color, .u = 0, .v = 0, .normal = n}));
}

MeshArrays MeshBuilder::build(Normals normals) const {
    // The builder's arrays stay untouched, so build() can be called again with another mode or
    // after more geometry was added.
    MeshArrays m = arrays_;
    if (normals == Normals::Smooth) smooth_normals(m);
    else if (normals == Normals::Flat) flat_normals(m);
    return m;
}

void smooth_normals(MeshArrays& m) {
    const size_t n = m.positions.size();
    std::unordered_map<PositionKey, uint32_t, PositionHash> groups;
    groups.reserve(n);
    std::vector<uint32_t> group_of(n);
    // The next group number is the map's size before insertion, and a known position answers its
    // old number: positions A, B, A give groups 0, 1, 0.
    for (size_t i = 0; i < n; ++i) group_of[i] = groups.emplace(key_of(m.positions[i]), uint32_t(groups.size())).first->second;
    std::vector<Vec3> sums(groups.size());
    const size_t count = index_count(m) / 3 * 3;
    for (size_t i = 0; i < count; i += 3) {
        const uint32_t a = index_at(m, i), b = index_at(m, i + 1), c = index_at(m, i + 2);
        if (a >= n || b >= n || c >= n) continue;
        // Each face counts by its angle at the vertex, so how a face was cut
        // into triangles does not matter.
        const Vec3 face = normalized(cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]));
        const uint32_t corner[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            const Vec3 p = m.positions[corner[k]];
            const Vec3 e1 = normalized(m.positions[corner[(k + 1) % 3]] - p);
            const Vec3 e2 = normalized(m.positions[corner[(k + 2) % 3]] - p);
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN and would spoil the sum of the whole group.
            const float angle = std::acos(std::clamp(dot(e1, e2), -1.0f, 1.0f));
            sums[group_of[corner[k]]] += face * angle;
        }
    }
    m.normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vec3 s = normalized(sums[group_of[i]]);
        // A vertex that no triangle uses, or whose faces cancel out, has no direction of its own
        // and points up.
        m.normals[i] = length(s) > 0 ? s : Vec3{0, 1, 0};
    }
}

void flat_normals(MeshArrays& m) {
    // The copy is needed because m is emptied and refilled from it. A quad of 4 vertices and 6
    // indices comes out as 6 vertices.
    const MeshArrays src = m;
    const size_t n = src.positions.size();
    m = {};
    const size_t count = index_count(src) / 3 * 3;
    auto copy = [&](uint32_t v, Vec3 normal) {
        m.positions.push_back(src.positions[v]);
        m.normals.push_back(normal);
        // An array that was empty stays empty, leaving its default to to_mesh_data(); one that is
        // merely too short is padded so that it stays in step with the positions.
        if (!src.colors.empty()) m.colors.push_back(v < src.colors.size() ? src.colors[v] : Vec4{1, 1, 1, 1});
        for (const auto* from : {&src.uvs, &src.uvs2}) {
            auto& to = from == &src.uvs ? m.uvs : m.uvs2;
            if (from->empty()) continue;
            to.push_back(2 * v + 1 < from->size() ? (*from)[2 * v] : 0.0f);
            to.push_back(2 * v + 1 < from->size() ? (*from)[2 * v + 1] : 0.0f);
        }
    };
    for (size_t i = 0; i < count; i += 3) {
        const uint32_t a = index_at(src, i), b = index_at(src, i + 1), c = index_at(src, i + 2);
        if (a >= n || b >= n || c >= n) continue;
        Vec3 face = normalized(cross(src.positions[b] - src.positions[a], src.positions[c] - src.positions[a]));
        // A triangle without area has no normal, so it takes the upward default instead of a zero
        // vector.
        if (length(face) == 0) face = {0, 1, 0};
        for (uint32_t v : {a, b, c}) copy(v, face);
    }
}

}  // namespace eng
