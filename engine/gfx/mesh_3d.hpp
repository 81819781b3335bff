#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/math3d.hpp"
#include "engine/gfx/mesh_data.hpp"

namespace eng {

class Material;

// The vertex arrays of one surface. Every array but positions may be empty:
// normals then point up, colours are white, UVs are zero. Colours are plain
// floats as the shader reads them (no sRGB decoding). Indices list
// triangles; without them the vertices are taken three by three.
struct MeshArrays {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colors;
    std::vector<float> uvs;   // two per vertex
    std::vector<float> uvs2;  // two per vertex
    std::vector<uint32_t> indices;

    size_t vertex_count() const { return positions.size(); }
    size_t triangle_count() const { return (indices.empty() ? positions.size() : indices.size()) / 3; }
    Aabb bounds() const;
    // Interleaved for the device: position, normal, colour, uv, uv2 at
    // locations 0 to 4, missing arrays filled with their defaults.
    MeshData to_mesh_data() const;
};

// A mesh as a shared CPU resource: one or more surfaces, each with its own
// arrays and material. The renderer uploads each surface the first time it
// draws it and again after edit(); the mesh never touches the GPU itself,
// so it can be made, shared and dropped on any device or on none.
class Mesh3D {
public:
    struct Surface {
        MeshArrays arrays;
        std::shared_ptr<Material> material;  // none: the default material
        std::string name;
    };

    Mesh3D();
    explicit Mesh3D(MeshArrays arrays, std::shared_ptr<Material> material = nullptr);
    Mesh3D(const Mesh3D&) = delete;
    Mesh3D& operator=(const Mesh3D&) = delete;

    size_t surface_count() const { return surfaces_.size(); }
    const Surface& surface(size_t i) const { return surfaces_[i]; }
    void add_surface(MeshArrays arrays, std::shared_ptr<Material> material = nullptr, std::string name = {});
    void set_material(size_t surface, std::shared_ptr<Material> material);
    // Changes the arrays of a surface; it is uploaded again at the next draw.
    MeshArrays* edit(size_t surface);

    // The box around every surface, unless one was set: a mesh whose shader
    // moves its vertices (falling snow) gives its real extent here.
    Aabb bounds() const;
    void set_custom_bounds(std::optional<Aabb> box) { custom_bounds_ = box; }

    uint64_t id() const { return id_; }            // unique for the run
    uint32_t version() const { return version_; }  // bumped by every change of the arrays

private:
    std::vector<Surface> surfaces_;
    std::optional<Aabb> custom_bounds_;
    mutable std::optional<Aabb> bounds_;
    uint64_t id_;
    uint32_t version_ = 1;
};

uint64_t next_resource_id();  // ids shared by every kind of CPU resource

}  // namespace eng
