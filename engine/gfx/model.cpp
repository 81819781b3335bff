/*
 * Loads glTF files into an immutable Model and builds node trees from it. Model::load() reads the
 * bytes through a base::Fonte, lets tinygltf parse them with callbacks bound to that same source,
 * and passes the result to ModelReader. The reader converts meshes first, then nodes, then the
 * hierarchy, because parts refer to meshes by their converted index. Anything it cannot use is
 * left out rather than failing the load. Model::instantiate() can then run many times, each call
 * making new nodes over the same shared meshes.
 */
#include "engine/gfx/model.hpp"

#include "engine/gfx/tiny_gltf_setup.hpp"

#include <algorithm>
#include <map>

#include "base/arquivos.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/frame_probe.hpp"

namespace eng {

namespace {

constexpr size_t kMaxElements = size_t(1) << 24;  // per accessor: past this a file is broken or hostile

// The path check comes first, so a refused path never reaches the source. The void pointer is the
// base::Fonte that load() put into the callbacks.
bool file_exists(const std::string& path, void* files) {
    return base::caminho_seguro(path) && static_cast<const base::Fonte*>(files)->existe(path);
}
// Paths are names inside the base::Fonte, so they pass through without any expansion.
std::string expand_path(const std::string& path, void*) { return path; }
bool read_file(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* files) {
    if (!base::caminho_seguro(path)) {
        if (err) *err += "refused path: " + path + "\n";
        return false;
    }
    auto data = static_cast<const base::Fonte*>(files)->ler(path);
    if (!data) {
        if (err) *err += "missing: " + path + "\n";
        return false;
    }
    out->assign(data->begin(), data->end());
    return true;
}
// Loading needs no output, so every write is reported as failed.
bool write_file(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Only the last dot counts: "props/crate.v2.glb" gives "crate.v2", and a name without a dot is
// kept whole.
std::string stem_of(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// glTF factors are linear while the colour built here is sRGB encoded, so the three channels are
// converted; alpha is coverage and passes unchanged. Fewer than three numbers give the fallback.
Color from_linear(const std::vector<double>& c, Color fallback) {
    if (c.size() < 3) return fallback;
    return {linear_to_srgb(float(c[0])), linear_to_srgb(float(c[1])), linear_to_srgb(float(c[2])),
            c.size() > 3 ? float(c[3]) : 1.0f};
}

}  // namespace

// Turns a parsed glTF into a Model, checking every index and range it reads.
struct ModelReader {
    // Held by reference: the parsed file and the model must both outlive the reader.
    const tinygltf::Model& g;
    Model& out;
    // The flag is part of the key because it is stored in the material: one glTF material used
    // with and without vertex colours becomes two materials.
    std::map<std::pair<int, bool>, std::shared_ptr<StandardMaterial>> materials;
    // Keyed by image and sampler, since the same image with another wrap or filter needs a texture
    // of its own.
    std::map<std::pair<int, int>, std::shared_ptr<const ImageTexture>> textures;

    // The elements of an accessor as floats, `want` per element (missing
    // components 0, a fourth one 1); normalised integers scaled to 0..1 or -1..1.
    bool floats(int index, int want, std::vector<float>& v) const {
        const unsigned char* base = nullptr;
        size_t stride = 0, count = 0;
        int comps = 0, type = 0;
        bool normalized = false;
        // On failure v is left untouched and may still hold an earlier attribute, so callers must
        // test the result before they read it.
        if (!locate(index, base, stride, count, comps, type, normalized)) return false;
        v.assign(count * size_t(want), 0.0f);
        for (size_t i = 0; i < count; ++i) {
            const unsigned char* e = base + i * stride;
            for (int c = 0; c < want; ++c) {
                float x = c == 3 ? 1.0f : 0.0f;
                if (c < comps) x = component(e, c, type, normalized);
                v[i * size_t(want) + size_t(c)] = x;
            }
        }
        return true;
    }

    bool indices(int index, std::vector<uint32_t>& v) const {
        const unsigned char* base = nullptr;
        size_t stride = 0, count = 0;
        int comps = 0, type = 0;
        bool normalized = false;
        // Indices must be scalars; a vector accessor is refused.
        if (!locate(index, base, stride, count, comps, type, normalized) || comps != 1) return false;
        v.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const unsigned char* e = base + i * stride;
            uint32_t x = 0;
            if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) x = e[0];
            else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) x = uint32_t(e[0] | (e[1] << 8));
            else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) std::memcpy(&x, e, 4);
            else return false;
            v[i] = x;
        }
        return true;
    }

    // The gate for all accessor reads: it follows accessor, buffer view and buffer, checking each
    // index, and sets base only once the whole range is known to lie inside the data. floats() and
    // indices() then read without further bounds checks.
    bool locate(int index, const unsigned char*& base, size_t& stride, size_t& count, int& comps, int& type,
                bool& normalized) const {
        if (index < 0 || size_t(index) >= g.accessors.size()) return false;
        const tinygltf::Accessor& a = g.accessors[size_t(index)];
        if (a.bufferView < 0 || size_t(a.bufferView) >= g.bufferViews.size()) return false;
        const tinygltf::BufferView& view = g.bufferViews[size_t(a.bufferView)];
        if (view.buffer < 0 || size_t(view.buffer) >= g.buffers.size()) return false;
        const std::vector<unsigned char>& data = g.buffers[size_t(view.buffer)].data;
        comps = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
        // More than four components, as in a 3x3 matrix, and unknown component types (size not
        // positive) are refused here, before the sizes are multiplied.
        if (comps <= 0 || comps > 4 || size <= 0 || a.count > kMaxElements) return false;
        const size_t element = size_t(comps) * size_t(size);
        // A stride of 0 means tightly packed: three floats per element then give 12 bytes.
        stride = view.byteStride ? view.byteStride : element;
        if (stride < element) return false;
        count = a.count;
        const size_t start = view.byteOffset + a.byteOffset;
        // Comparing with what remains, rather than adding offset and length, keeps huge values in
        // a file from wrapping around and passing. The view must fit the buffer first, then the
        // accessor must fit the view. The last element needs no padding after it: 3 elements of 12
        // bytes at stride 16 need 2 * 16 + 12 = 44 bytes, not 48.
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) return false;
        if (count > 0 && (a.byteOffset > view.byteLength ||
                          (count - 1) * stride + element > view.byteLength - a.byteOffset))
            return false;
        base = data.data() + start;
        type = a.componentType;
        normalized = a.normalized;
        return true;
    }

    static float component(const unsigned char* e, int c, int type, bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                // Copied rather than read through a float pointer, because a file does not
                // guarantee the alignment.
                std::memcpy(&f, e + c * 4, 4);
                // NaN or infinity in a position would spread into bounds and normals, so it
                // becomes 0.
                return std::isfinite(f) ? f : 0.0f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? e[c] / 255.0f : float(e[c]);
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const float x = float(int8_t(e[c]));
                // Signed bytes reach -128, and -128 / 127 is about -1.008, so the result is held
                // at -1. The 16-bit case does the same.
                return normalized ? std::max(x / 127.0f, -1.0f) : x;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                const uint16_t u = uint16_t(e[c * 2] | (e[c * 2 + 1] << 8));
                return normalized ? u / 65535.0f : float(u);
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                const float x = float(int16_t(uint16_t(e[c * 2] | (e[c * 2 + 1] << 8))));
                return normalized ? std::max(x / 32767.0f, -1.0f) : x;
            }
            default: return 0;
        }
    }

    std::shared_ptr<const ImageTexture> texture(int index) {
        if (index < 0 || size_t(index) >= g.textures.size()) return nullptr;
        const tinygltf::Texture& t = g.textures[size_t(index)];
        if (t.source < 0 || size_t(t.source) >= g.images.size()) return nullptr;
        // A reference into the map, filled at the end. An image refused below leaves it null, so a
        // later request simply tries again and is refused again.
        auto& slot = textures[{t.source, t.sampler}];
        if (slot) return slot;
        const tinygltf::Image& img = g.images[size_t(t.source)];
        if (img.width <= 0 || img.height <= 0 || img.component != 4) return nullptr;
        const size_t pixels = size_t(img.width) * size_t(img.height);
        const size_t bytes_per = img.bits == 16 ? 2 : 1;
        // The pixel loop trusts width and height, so the data must really hold that much: 2 x 2
        // pixels need 16 bytes at 8 bits per channel and 32 at 16.
        if (img.image.size() < pixels * 4 * bytes_per) return nullptr;
        Image im = Image::blank(img.width, img.height);
        for (size_t i = 0; i < pixels * 4; ++i)
            im.pixels[i] = bytes_per == 2 ? img.image[i * 2 + 1] : img.image[i];  // the high byte of 16 bits
        // Colour data, as material() asks only for base colour textures. Repeat is glTF's default
        // wrap; the sampler below changes only clamping to the edge and nearest magnification.
        TextureDesc desc{.srgb = true, .filter = Filter::Linear, .wrap = Wrap::Repeat, .mipmaps = true};
        if (t.sampler >= 0 && size_t(t.sampler) < g.samplers.size()) {
            const tinygltf::Sampler& s = g.samplers[size_t(t.sampler)];
            if (s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) desc.wrap = Wrap::Clamp;
            if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) desc.filter = Filter::Nearest;
        }
        slot = std::make_shared<ImageTexture>(std::move(im), desc);
        return slot;
    }

    std::shared_ptr<StandardMaterial> material(int index, bool vertex_colors) {
        if (index < 0 || size_t(index) >= g.materials.size()) {
            if (!vertex_colors) return nullptr;  // the default material
            // Every missing or invalid index becomes -1, so all such primitives with vertex
            // colours share one plain material.
            index = -1;
        }
        auto& slot = materials[{index, vertex_colors}];
        if (slot) return slot;
        auto m = std::make_shared<StandardMaterial>();
        m->vertex_color_as_albedo = vertex_colors;
        if (index >= 0) {
            const tinygltf::Material& src = g.materials[size_t(index)];
            const auto& pbr = src.pbrMetallicRoughness;
            m->albedo = from_linear(pbr.baseColorFactor, colors::white);
            m->metallic = float(pbr.metallicFactor);
            m->roughness = float(pbr.roughnessFactor);
            if (auto tex = texture(pbr.baseColorTexture.index)) {
                m->albedo_texture = tex;
                // Recorded on the model as well, once at least one of its materials really got a
                // texture.
                out.has_texture_ = true;
            }
            m->emission = from_linear(src.emissiveFactor, colors::black);
            // Set explicitly, so the alpha does not depend on which branch of from_linear() made
            // the colour.
            m->emission.a = 1;
            auto strength = src.extensions.find("KHR_materials_emissive_strength");
            if (strength != src.extensions.end() && strength->second.Has("emissiveStrength"))
                m->emission_energy = float(strength->second.Get("emissiveStrength").GetNumberAsDouble());
            if (src.extensions.count("KHR_materials_unlit")) m->state.unshaded = true;
            if (src.alphaMode == "BLEND") m->state.blend = BlendMode::Alpha;
            // A cutoff of 0 becomes 0.001, so a MASK material always carries a positive alpha_cut.
            if (src.alphaMode == "MASK") m->alpha_cut = std::max(float(src.alphaCutoff), 1e-3f);
            if (src.doubleSided) m->state.cull = CullMode::None;
        }
        slot = m;
        return m;
    }

    std::shared_ptr<Mesh3D> mesh(const tinygltf::Mesh& src) {
        auto mesh = std::make_shared<Mesh3D>();
        for (const tinygltf::Primitive& p : src.primitives) {
            // A mode of -1 means the file gave none, and glTF then means triangles. Lines, points,
            // strips and fans are skipped.
            if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) continue;
            auto attr = [&](const char* name) {
                auto it = p.attributes.find(name);
                return it == p.attributes.end() ? -1 : it->second;
            };
            MeshArrays a;
            std::vector<float> f;
            // The positions set the vertex count n that the other attributes must match; without
            // them there is nothing to draw. The buffer f is reused for every attribute, so its
            // values are copied out before the next read.
            if (!floats(attr("POSITION"), 3, f)) continue;
            const size_t n = f.size() / 3;
            a.positions.resize(n);
            for (size_t i = 0; i < n; ++i) a.positions[i] = {f[i * 3], f[i * 3 + 1], f[i * 3 + 2]};
            // An attribute of the wrong length is dropped whole, since its entries could not be
            // matched to vertices. For normals this leads to flat_normals() below.
            if (floats(attr("NORMAL"), 3, f) && f.size() == n * 3) {
                a.normals.resize(n);
                for (size_t i = 0; i < n; ++i) a.normals[i] = normalized({f[i * 3], f[i * 3 + 1], f[i * 3 + 2]});
            }
            if (floats(attr("TEXCOORD_0"), 2, f) && f.size() == n * 2) a.uvs = f;
            if (floats(attr("TEXCOORD_1"), 2, f) && f.size() == n * 2) a.uvs2 = f;
            const bool colors = floats(attr("COLOR_0"), 4, f) && f.size() == n * 4;
            if (colors) {
                a.colors.resize(n);
                for (size_t i = 0; i < n; ++i) a.colors[i] = {f[i * 4], f[i * 4 + 1], f[i * 4 + 2], f[i * 4 + 3]};
                // Colours brighter than glTF's range of 0 to 1: COLOR_0 times this.
                if (floats(attr("_COLOR_SCALE"), 1, f) && f.size() == n)
                    for (size_t i = 0; i < n; ++i) {
                        // A scale of 2 turns a channel of 0.5 into 1.0, while alpha is left alone.
                        // NaN has already become 0 in component(), so the clamp gets a finite
                        // number.
                        const float k = std::clamp(f[i], 0.0f, 16.0f);  // a broken file stays in bounds
                        a.colors[i].x *= k, a.colors[i].y *= k, a.colors[i].z *= k;
                    }
            }
            // A primitive whose indices cannot be read is skipped: with an empty list its vertices
            // would be taken three by three and form wrong triangles.
            if (p.indices >= 0 && !indices(p.indices, a.indices)) continue;
            // Must follow the index read, because flat_normals() uses the indices to split the
            // triangles and then leaves none.
            if (a.normals.empty()) flat_normals(a);  // as glTF asks of files without normals
            mesh->add_surface(std::move(a), material(p.material, colors), src.name);
        }
        // Null tells build() that no primitive was usable, so nodes using this mesh become plain
        // nodes.
        return mesh->surface_count() ? mesh : nullptr;
    }

    void build() {
        // Maps file meshes to converted ones, as unusable meshes leave gaps: if the second of
        // three fails, the map is 0, -1, 1.
        std::vector<int> mesh_index(g.meshes.size(), -1);
        for (size_t i = 0; i < g.meshes.size(); ++i)
            if (auto m = mesh(g.meshes[i])) {
                mesh_index[i] = int(out.meshes_.size());
                out.meshes_.push_back(std::move(m));
            }
        // One part per glTF node, in the same order, so node numbers serve directly as part
        // indices in children and roots_. Nodes outside the chosen scene keep a part that no root
        // leads to.
        out.parts_.resize(g.nodes.size());
        for (size_t i = 0; i < g.nodes.size(); ++i) {
            const tinygltf::Node& n = g.nodes[i];
            Model::Part& part = out.parts_[i];
            part.name = n.name.empty() ? "node" + std::to_string(i) : n.name;
            if (n.mesh >= 0 && size_t(n.mesh) < g.meshes.size()) part.mesh = mesh_index[size_t(n.mesh)];
            // A full matrix takes precedence over separate rotation, scale and translation. glTF
            // stores it column by column, so elements 0 to 2 are the first axis and 12 to 14 the
            // origin; the bottom row (3, 7, 11, 15) is not used.
            if (n.matrix.size() == 16) {
                const auto& m = n.matrix;
                part.transform = {{{float(m[0]), float(m[1]), float(m[2])},
                                   {float(m[4]), float(m[5]), float(m[6])},
                                   {float(m[8]), float(m[9]), float(m[10])}},
                                  {float(m[12]), float(m[13]), float(m[14])}};
            } else {
                Basis b;
                if (n.rotation.size() == 4)
                    b = Basis::from_quaternion(float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]),
                                               float(n.rotation[3]));
                // The scale acts along the node's own axes, before the rotation, which is the
                // order glTF defines; swapping them would shear a rotated node with uneven scale.
                if (n.scale.size() == 3) b = b.scaled_local({float(n.scale[0]), float(n.scale[1]), float(n.scale[2])});
                part.transform.basis = b;
                if (n.translation.size() == 3)
                    part.transform.origin = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
            }
        }
        // The roots of the scene, then their trees; a part reached twice (a
        // malformed file) keeps its first place, so the tree has no cycles.
        std::vector<int> roots;
        if (!g.scenes.empty()) {
            // A missing or invalid default scene falls back to the first one.
            const size_t s = g.defaultScene >= 0 && size_t(g.defaultScene) < g.scenes.size() ? size_t(g.defaultScene) : 0;
            roots = g.scenes[s].nodes;
        } else {
            // Without scenes, the roots are the nodes that no other node lists as a child: if node
            // 0 holds 1 and node 2 stands alone, they are 0 and 2.
            std::vector<bool> child(g.nodes.size());
            for (const auto& n : g.nodes)
                for (int c : n.children)
                    if (c >= 0 && size_t(c) < child.size()) child[size_t(c)] = true;
            for (size_t i = 0; i < g.nodes.size(); ++i)
                if (!child[i]) roots.push_back(int(i));
        }
        std::vector<bool> seen(g.nodes.size());
        std::vector<int> stack;
        for (int r : roots) {
            if (r < 0 || size_t(r) >= seen.size() || seen[size_t(r)]) continue;
            // All roots are marked before any tree is walked, so a root that is also listed as a
            // child stays a root.
            seen[size_t(r)] = true;
            out.roots_.push_back(r);
            stack.push_back(r);
        }
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            for (int c : g.nodes[size_t(at)].children) {
                if (c < 0 || size_t(c) >= seen.size() || seen[size_t(c)]) continue;
                // Marked when pushed, not when popped, so a node listed twice is pushed once. This
                // bounds the walk by the number of nodes, even when children point back to a
                // parent.
                seen[size_t(c)] = true;
                out.parts_[size_t(at)].children.push_back(c);
                stack.push_back(c);
            }
        }
    }
};

std::shared_ptr<const Model> Model::load(const base::Fonte& files, std::string_view path, std::string* error) {
    const StartupPart timed("models");
    auto fail = [&](std::string why) -> std::shared_ptr<const Model> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // The main path gets the same check as the files it refers to, which go through read_file().
    if (!base::caminho_seguro(path)) return fail("refused path");
    std::optional<std::string> bytes = files.ler(path);
    if (!bytes) return fail("missing");
    tinygltf::TinyGLTF loader;
    // The callback data is a plain void pointer, hence the const_cast; the callbacks turn it back
    // into a const base::Fonte and only read from it.
    tinygltf::FsCallbacks fs{&file_exists, &expand_path, &read_file, &write_file,
                             const_cast<void*>(static_cast<const void*>(&files))};
    loader.SetFsCallbacks(fs);
    tinygltf::Model g;
    std::string err, warn;
    // The folder against which tinygltf resolves external buffers and images: "props/crate.gltf"
    // gives "props", and a bare file name gives an empty string.
    const std::string dir(path.substr(0, path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/')));
    // The format is told by the four bytes that open every binary glTF, not by the file's
    // extension.
    const bool binary = bytes->size() >= 4 && bytes->compare(0, 4, "glTF") == 0;
    // The loader takes the length as unsigned, so a larger size would be cut short by the casts
    // below.
    if (bytes->size() > std::numeric_limits<unsigned>::max()) return fail("too large");
    const bool ok = binary ? loader.LoadBinaryFromMemory(&g, &err, &warn,
                                                          reinterpret_cast<const unsigned char*>(bytes->data()),
                                                          unsigned(bytes->size()), dir)
                           : loader.LoadASCIIFromString(&g, &err, &warn, bytes->data(), unsigned(bytes->size()), dir);
    // Only errors fail the load; warnings are collected but not reported.
    if (!ok) return fail(err.empty() ? "unreadable" : err);
    auto model = std::shared_ptr<Model>(new Model());
    model->path_ = std::string(path);
    // The parsed file ends with this call, so build() copies everything the model keeps.
    ModelReader{g, *model, {}, {}}.build();
    return model;
}

std::unique_ptr<Node3D> Model::instantiate() const {
    auto root = std::make_unique<Node3D>(stem_of(path_));
    struct Builder {
        const Model& m;
        void add(Node& parent, int index) {
            // The index needs no check: build() put only valid node numbers into roots_ and
            // children.
            const Part& p = m.parts_[size_t(index)];
            std::unique_ptr<Node3D> node;
            // The mesh is shared, not copied, so an edit to it shows in every instance of the
            // model.
            if (p.mesh >= 0) node = std::make_unique<MeshInstance3D>(p.name, m.meshes_[size_t(p.mesh)]);
            else node = std::make_unique<Node3D>(p.name);
            node->set_transform(p.transform);
            // The parent takes ownership, so the walk goes on with the pointer it answers; if that
            // is null, the whole branch below is left out.
            Node3D* added = static_cast<Node3D*>(parent.add_child(std::move(node)));
            if (!added) return;
            // The recursion ends because build() gave each part at most one parent and left no
            // cycles.
            for (int c : p.children) add(*added, c);
        }
    };
    for (int r : roots_) Builder{*this}.add(*root, r);
    return root;
}

}  // namespace eng
