#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/gfx/color.hpp"
#include "engine/gfx/geometry_instance_3d.hpp"
#include "engine/gfx/mesh_3d.hpp"

namespace eng {

// One mesh drawn many times in a single call: each instance has its own
// transform (relative to the node that draws it), colour and four custom
// numbers. The shader sees the colour multiplied into COLOR and the custom
// numbers as INSTANCE_CUSTOM, both as given (no sRGB decoding). A CPU
// resource like Mesh3D: uploaded when drawn after a change.
class MultiMesh {
public:
    explicit MultiMesh(std::shared_ptr<Mesh3D> mesh = nullptr, size_t count = 0);
    MultiMesh(const MultiMesh&) = delete;
    MultiMesh& operator=(const MultiMesh&) = delete;

    const std::shared_ptr<Mesh3D>& mesh() const { return mesh_; }
    void set_mesh(std::shared_ptr<Mesh3D> mesh);

    // New instances stand at the origin, white, with zero custom numbers.
    void set_instance_count(size_t count);
    size_t instance_count() const { return data_.size() / kFloats; }

    void set_transform(size_t i, const Transform3D& t);
    Transform3D transform(size_t i) const;
    void set_color(size_t i, Color c);
    Color color(size_t i) const;
    void set_custom(size_t i, Vec4 v);
    Vec4 custom(size_t i) const;

    // The box around every instance, unless one was set.
    Aabb bounds() const;
    void set_custom_bounds(std::optional<Aabb> box) { custom_bounds_ = box; }

    // Per instance: the transform's three rows, the colour, the custom numbers.
    static constexpr size_t kFloats = 20;
    const std::vector<float>& data() const { return data_; }
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }

private:
    void changed() {
        ++version_;
        bounds_.reset();
    }

    std::shared_ptr<Mesh3D> mesh_;
    std::vector<float> data_;
    std::optional<Aabb> custom_bounds_;
    mutable std::optional<Aabb> bounds_;
    mutable const Mesh3D* bounds_mesh_ = nullptr;  // what bounds_ was measured with
    mutable uint32_t bounds_mesh_version_ = 0;
    uint64_t id_;
    uint32_t version_ = 1;
};

// A node that draws a MultiMesh with the mesh's materials, or with its
// material override.
class MultiMeshInstance3D : public GeometryInstance3D {
public:
    MultiMeshInstance3D() = default;
    explicit MultiMeshInstance3D(std::string name, std::shared_ptr<MultiMesh> mm = nullptr)
        : GeometryInstance3D(std::move(name)), multimesh_(std::move(mm)) {}

    const std::shared_ptr<MultiMesh>& multimesh() const { return multimesh_; }
    void set_multimesh(std::shared_ptr<MultiMesh> mm) { multimesh_ = std::move(mm); }

    void collect_render(RenderCollector& out) const override;

private:
    std::shared_ptr<MultiMesh> multimesh_;
};

}  // namespace eng
