/*
 * Holds the CPU side of meshes: it interleaves loose vertex arrays for the device and tracks when
 * a mesh's geometry has changed. Mesh3D caches its bounds until add_surface() or edit() drops
 * them, and both raise the version that tells old geometry from new.
 */
#include "engine/gfx/mesh_3d.hpp"

#include <atomic>
#include <cstring>

namespace eng {

uint64_t next_resource_id() {
    static std::atomic<uint64_t> next{1};  // models are built on the loader thread
    return next.fetch_add(1, std::memory_order_relaxed);
}

Aabb MeshArrays::bounds() const {
    Aabb box;
    for (Vec3 p : positions) box.add(p);
    return box;
}

MeshData MeshArrays::to_mesh_data() const {
    struct Vertex {
        float position[3];
        float normal[3];
        float color[4];
        float uv[2];
        float uv2[2];
    };
    // Fourteen floats of 4 bytes make 56 with no padding, putting the attributes at offsets 0, 12,
    // 24, 40 and 48.
    static_assert(sizeof(Vertex) == 56);
    MeshData d;
    d.stride = sizeof(Vertex);
    d.layout = {{.location = 0, .components = 3, .offset = offsetof(Vertex, position)},
                {.location = 1, .components = 3, .offset = offsetof(Vertex, normal)},
                {.location = 2, .components = 4, .offset = offsetof(Vertex, color)},
                {.location = 3, .components = 2, .offset = offsetof(Vertex, uv)},
                {.location = 4, .components = 2, .offset = offsetof(Vertex, uv2)}};
    const size_t n = positions.size();
    d.vertices.resize(n * sizeof(Vertex));
    for (size_t i = 0; i < n; ++i) {
        Vertex v{};
        v.position[0] = positions[i].x, v.position[1] = positions[i].y, v.position[2] = positions[i].z;
        Vec3 nr = i < normals.size() ? normals[i] : Vec3{0, 1, 0};
        v.normal[0] = nr.x, v.normal[1] = nr.y, v.normal[2] = nr.z;
        Vec4 c = i < colors.size() ? colors[i] : Vec4{1, 1, 1, 1};
        v.color[0] = c.x, v.color[1] = c.y, v.color[2] = c.z, v.color[3] = c.w;
        if (2 * i + 1 < uvs.size()) v.uv[0] = uvs[2 * i], v.uv[1] = uvs[2 * i + 1];
        if (2 * i + 1 < uvs2.size()) v.uv2[0] = uvs2[2 * i], v.uv2[1] = uvs2[2 * i + 1];
        std::memcpy(d.vertices.data() + i * sizeof(Vertex), &v, sizeof v);
    }
    // Indices past the vertices would read outside the buffer on the GPU.
    d.indices.reserve(indices.size());
    // A trailing incomplete triple is dropped: 7 indices give two triangles and the last one is
    // ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) continue;
        d.indices.insert(d.indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    // An empty index list means drawing in vertex order, so if every triangle was refused the
    // vertices must go too, or they would be drawn as unrelated triangles.
    if (d.indices.empty() && !indices.empty()) d.vertices.clear();
    return d;
}

Mesh3D::Mesh3D() : id_(next_resource_id()) {}

Mesh3D::Mesh3D(MeshArrays arrays, std::shared_ptr<Material> material) : Mesh3D() {
    add_surface(std::move(arrays), std::move(material));
}

void Mesh3D::add_surface(MeshArrays arrays, std::shared_ptr<Material> material, std::string name) {
    surfaces_.push_back({std::move(arrays), std::move(material), std::move(name)});
    bounds_.reset();
    ++version_;
}

void Mesh3D::set_material(size_t surface, std::shared_ptr<Material> material) {
    // The version stays as it is, since the arrays do not change.
    if (surface < surfaces_.size()) surfaces_[surface].material = std::move(material);
}

// The version rises before the caller writes, so finish writing before the next draw or bounds()
// call. The pointer goes stale once add_surface() grows the vector.
MeshArrays* Mesh3D::edit(size_t surface) {
    if (surface >= surfaces_.size()) return nullptr;
    bounds_.reset();
    ++version_;
    return &surfaces_[surface].arrays;
}

Aabb Mesh3D::bounds() const {
    if (custom_bounds_) return *custom_bounds_;
    if (!bounds_) {
        Aabb box;
        for (const Surface& s : surfaces_) box.merge(s.arrays.bounds());
        bounds_ = box;
    }
    return *bounds_;
}

}  // namespace eng
