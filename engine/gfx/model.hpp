#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_3d.hpp"
#include "engine/gfx/node_3d.hpp"

namespace base {
class Fonte;
}

namespace eng {

// A glTF model on the CPU: its node tree with names and transforms, its
// meshes (one surface per primitive) with standard materials made from the
// file's (base colour factor and texture, metallic and roughness, alpha
// mode, double-sided, emissive, vertex colours). Pictures are decoded when
// the model is read; nothing touches a GPU, so models load on any thread.
// Immutable once made: instances share its meshes and materials.
class Model {
public:
    struct Part {
        std::string name;
        Transform3D transform;
        int mesh = -1;  // index into meshes, or none
        std::vector<int> children;
    };

    const std::string& path() const { return path_; }
    const std::vector<Part>& parts() const { return parts_; }
    const std::vector<int>& roots() const { return roots_; }
    const std::vector<std::shared_ptr<Mesh3D>>& meshes() const { return meshes_; }
    bool has_base_color_texture() const { return has_texture_; }

    // A new subtree: a Node3D named after the file (without folder and
    // extension) holding the model's root parts; a part with a mesh is a
    // MeshInstance3D, the others plain Node3Ds, each with the part's name.
    std::unique_ptr<Node3D> instantiate() const;

    // Reads a .glb or .gltf from the packaged files; files it names (buffers,
    // pictures) are looked up beside it and must stay inside the packaged
    // tree. Nullptr, with the reason in `error`, when it cannot be read.
    static std::shared_ptr<const Model> load(const base::Fonte& files, std::string_view path,
                                             std::string* error = nullptr);

private:
    friend struct ModelReader;
    std::string path_;
    std::vector<Part> parts_;
    std::vector<int> roots_;
    std::vector<std::shared_ptr<Mesh3D>> meshes_;
    bool has_texture_ = false;
};

}  // namespace eng
