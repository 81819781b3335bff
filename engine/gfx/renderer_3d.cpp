/*
 * Draws the node tree through a camera, into the frame or into a texture. Each view takes the same
 * path: gather collects the items, finish adds those that depend on the camera, sort_frame culls
 * them into casters, opaque and see-through lists and merges small opaque meshes into batches, and
 * render draws shadows, world, sky and a final full-screen pass. The order matters, because the
 * lists and batches hold indices into the collector's items and are good only until the next
 * gather. GPU copies are made on demand, stamped with the frame counter, and dropped by evict once
 * unused for a while.
 */
#include "engine/gfx/renderer_3d.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "base/log.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/frame_probe.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/gfx/render_list.hpp"
#include "engine/gfx/render_programs.hpp"
#include "engine/gfx/scene_shaders.hpp"
#include "engine/gfx/world_environment.hpp"

namespace eng {

using namespace detail;

namespace {

// Light is added up in linear values, so sRGB colours are converted before they reach a uniform.
// Alpha is dropped; callers that need it pass it on themselves.
Vec3 linear(Color c) { return {srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b)}; }

// The frame block, as std140 lays it out.
struct FrameBlock {
    // Only Mat4 and Vec4 members are used, since std140 packs those without padding and the struct
    // can then be copied into the uniform buffer byte for byte. The order must match the Frame
    // block of the shaders. Spare w parts carry scalars, such as the time in camera.w and the
    // shadow switch in light_dir.w.
    Mat4 view, view_projection, inv_view, shadow_matrix;
    Vec4 camera, light_dir, light_color, ambient_up, ambient_side, ambient_down;
    Vec4 sky_top, sky_horizon, ground_horizon, ground_bottom, fog, shadow;
};

// The sky's colour in the unit direction d. The angle from straight up picks the sky half or the
// ground half; c is 0 at the horizon and 1 at the pole. The curve sits in a w part and must be
// above 0, as it is divided by: with a curve of 0.5, halfway up gives c = 0.5 and a blend of 1 -
// 0.5 * 0.5 = 0.75 toward the top colour.
Vec3 sky_at(const FrameBlock& f, Vec3 d) {
    auto mix = [](Vec4 a, Vec4 b, float t) { return Vec3{a.x, a.y, a.z} * (1 - t) + Vec3{b.x, b.y, b.z} * t; };
    const float v = std::acos(std::clamp(d.y, -1.0f, 1.0f));
    if (v < kPi * 0.5f) {
        const float c = 1 - v / (kPi * 0.5f);
        return mix(f.sky_horizon, f.sky_top, std::clamp(1 - std::pow(1 - c, 1 / f.sky_top.w), 0.0f, 1.0f));
    }
    const float c = (v - kPi * 0.5f) / (kPi * 0.5f);
    return mix(f.ground_horizon, f.ground_bottom, std::clamp(1 - std::pow(1 - c, 1 / f.sky_horizon.w), 0.0f, 1.0f));
}

// The light a matte surface facing `n` gets from the whole sky: the sky's
// radiance over the hemisphere, weighted by the cosine (and divided by pi).
Vec3 irradiance(const FrameBlock& f, Vec3 n) {
    // 48 x 24 = 1152 directions are sampled per call and fill_block needs three calls, so the
    // result is kept until the sky changes.
    constexpr int kTheta = 48, kPhi = 24;
    Vec3 sum{};
    float weight = 0;
    for (int i = 0; i < kTheta; ++i) {
        const float theta = kPi * (float(i) + 0.5f) / kTheta;
        for (int j = 0; j < kPhi; ++j) {
            const float phi = 2 * kPi * (float(j) + 0.5f) / kPhi;
            const Vec3 d{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            const float c = dot(d, n);
            // Equal steps in angle crowd together near the poles; the sine gives each direction
            // the weight of the area it covers.
            const float w = std::sin(theta);
            if (c > 0) sum += sky_at(f, d) * (c * w);
            weight += w;
        }
    }
    // Over the whole sphere sum(w) is 4 pi; a uniform sky of 1 must give 1.
    return weight > 0 ? sum * (4.0f / weight) : Vec3{};
}

// Compares the fields the ambient light is made from. A new field that changes the sky's colours
// must be added here, or the old ambient light stays; fog and exposure are left out, so they can
// change without a new integration.
bool same_sky(const Environment& a, const Environment& b) {
    return a.sky_top == b.sky_top && a.sky_horizon == b.sky_horizon && a.ground_horizon == b.ground_horizon &&
           a.ground_bottom == b.ground_bottom && a.sky_curve == b.sky_curve && a.ground_curve == b.ground_curve &&
           a.sky_energy == b.sky_energy && a.ambient_energy == b.ambient_energy;
}

struct Plane {
    Vec3 n;
    float d;
};

// The six planes of a view volume, facing inward.
void frustum_planes(const Mat4& vp, Plane out[6]) {
    const float* m = vp.m;
    // The matrix is stored by columns, so the parts of one row lie 4 apart.
    auto row = [&](int r) { return Vec4{m[r], m[4 + r], m[8 + r], m[12 + r]}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside while -w <= x <= w in clip space, and likewise for y and z, so each plane
    // is the w row plus or minus another row. The four sides come first, then near and far; beside
    // relies on that order.
    const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float l = length(Vec3{p[i].x, p[i].y, p[i].z});
        out[i] = {Vec3{p[i].x, p[i].y, p[i].z} / l, p[i].w / l};
    }
}

// Out of the shadow map's sides: casters above the box still shade it, so
// only the sides cut.
bool beside(const Plane light_planes[6], const Aabb& box) {
    if (box.empty()) return false;
    const Vec3 c = box.center(), h = box.size() * 0.5f;
    for (int p = 0; p < 4; ++p) {
        const Vec3 n = light_planes[p].n;
        // How far the box reaches along the normal from its centre. A cube of side 1 against the
        // normal (1, 0, 0) gives r = 0.5: with its centre 0.4 behind the plane it still reaches
        // in, at 0.6 behind it is cut.
        const float r = h.x * std::abs(n.x) + h.y * std::abs(n.y) + h.z * std::abs(n.z);
        if (dot(n, c) + light_planes[p].d < -r) return true;
    }
    return false;
}

// True only when the whole box lies behind a single plane. A box just past a corner of the volume
// may fail that for each plane and be drawn for nothing, but one that reaches into the volume is
// not dropped. Empty bounds count as inside.
bool outside(const Plane planes[6], const Aabb& box) {
    if (box.empty()) return false;
    const Vec3 c = box.center(), h = box.size() * 0.5f;
    for (int i = 0; i < 6; ++i) {
        const Vec3 n = planes[i].n;
        const float r = h.x * std::abs(n.x) + h.y * std::abs(n.y) + h.z * std::abs(n.z);
        if (dot(n, c) + planes[i].d < -r) return true;
    }
    return false;
}

// Made on first use and shared by all draws whose own material has no usable program.
const std::shared_ptr<StandardMaterial>& magenta() {
    static const std::shared_ptr<StandardMaterial> m = [] {
        auto s = std::make_shared<StandardMaterial>();
        s->albedo = Color::hex("#FF00FF");
        return s;
    }();
    return m;
}

// An off-screen target: colour and depth textures in one framebuffer, and,
// with multisampling, renderbuffers the world is drawn into and resolved
// from into the textures.
struct Target {
    // A name of 0 means the object does not exist. The ms_ group is filled only with
    // multisampling, and ms_fbo alone decides where draws go and whether resolve has work to do.
    GLuint fbo = 0, color = 0, depth = 0;
    GLuint ms_fbo = 0, ms_color = 0, ms_depth = 0;
    int w = 0, h = 0, samples = 0;

    // GL ignores the name 0 in these calls, so a target that was never filled can be released too.
    // The names are zeroed so that a second release does no harm and ensure sees that it must
    // start again.
    void release() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
        glDeleteTextures(1, &depth);
        glDeleteFramebuffers(1, &ms_fbo);
        glDeleteRenderbuffers(1, &ms_color);
        glDeleteRenderbuffers(1, &ms_depth);
        fbo = color = depth = ms_fbo = ms_color = ms_depth = 0;
        w = h = samples = 0;
    }
    GLuint draw_fbo() const { return ms_fbo ? ms_fbo : fbo; }
    // Depth is copied along with colour because the final pass reads both textures. It has to run
    // after the last draw into the target and before either texture is sampled. A blit that
    // includes depth must use GL_NEAREST.
    void resolve() const {
        if (!ms_fbo) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, ms_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Makes the target fit the size and sample count, and returns at once when it already does.
    // The format is not part of that check, so it must stay the same for the target's whole life,
    // as Gpu::color_format does once the GPU is started.
    void ensure(int width, int height, GLenum format, int want_samples) {
        if (fbo && w == width && h == height && samples == want_samples) return;
        release();
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        // glTexStorage2D fixes the size for good, which is why a change of size goes through
        // release and new textures.
        glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            base::erro("gfx", "the 3D target is incomplete");
        if (want_samples > 1) {
            glGenRenderbuffers(1, &ms_color);
            glBindRenderbuffer(GL_RENDERBUFFER, ms_color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, want_samples, format, width, height);
            glGenRenderbuffers(1, &ms_depth);
            glBindRenderbuffer(GL_RENDERBUFFER, ms_depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, want_samples, GL_DEPTH_COMPONENT24, width, height);
            glGenFramebuffers(1, &ms_fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, ms_fbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ms_color);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, ms_depth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                // Drawn without multisampling rather than not at all.
                glDeleteFramebuffers(1, &ms_fbo);
                glDeleteRenderbuffers(1, &ms_color);
                glDeleteRenderbuffers(1, &ms_depth);
                ms_fbo = ms_color = ms_depth = 0;
            }
        }
        w = width;
        h = height;
        // The count asked for is stored even if multisampling was given up above, so the next
        // frame does not rebuild the target just to try again.
        samples = want_samples;
    }
};

// Folds a value into a running hash. The order of calls matters here, unlike in params_hash, which
// adds up finished hashes. Overflow wraps, as unsigned arithmetic does.
uint64_t mix(uint64_t h, uint64_t v) { return (h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2))) * 0x100000001b3ull; }

// A hash of a set of parameter values that does not depend on their order.
uint64_t params_hash(const ParamSet* p) {
    if (!p) return 0;
    uint64_t sum = 0;
    for (const auto& [id, v] : p->items()) {
        // The index of the variant's type goes in as well, so an int 0 and a float 0, whose bytes
        // are equal, start from different hashes.
        uint64_t h = mix(id, v.index());
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, TextureRef>) {
                    // Textures count by identity, not by pixels: the handle's slot and generation,
                    // then the address of the CPU image.
                    h = mix(h, (uint64_t(x.texture.slot) << 32) | x.texture.generation);
                    h = mix(h, reinterpret_cast<uintptr_t>(x.image.get()));
                } else {
                    unsigned char bytes[sizeof(T)];
                    std::memcpy(bytes, &x, sizeof(T));
                    for (unsigned char c : bytes) h = mix(h, c);
                }
            },
            v);
        sum += h;
    }
    return sum;
}

// The exact check behind params_hash, since different sets can share a hash. Null and an empty set
// are equal. With equal sizes it is enough to find each entry of a in b; past the size checks
// neither pointer can be null.
bool same_params(const ParamSet* a, const ParamSet* b) {
    if (a == b) return true;
    const size_t na = a ? a->size() : 0, nb = b ? b->size() : 0;
    if (na != nb) return false;
    if (na == 0) return true;
    for (const auto& [id, v] : a->items()) {
        const ParamValue* w = b->get(id);
        if (!w || !(*w == v)) return false;
    }
    return true;
}

// Parts worth merging: small opaque meshes drawn whole, one at a time.
constexpr size_t kMergedPartVertices = 6000;
bool mergeable(const RenderItem& it, const Material& m) {
    // Instanced items have their own way of being drawn, and a part of a surface's index range
    // could not be told apart once whole surfaces are joined.
    if (it.multimesh || it.first_index || it.index_count) return false;
    // See-through surfaces have to be drawn one by one in depth order, which a single merged draw
    // cannot do.
    if (m.state.see_through() || m.state.billboard != BillboardMode::Off) return false;
    const MeshArrays& a = it.mesh->surface(it.surface).arrays;
    return a.vertex_count() > 0 && a.vertex_count() <= kMergedPartVertices;
}

// The triangles one draw of an item gives.
int triangles_of(const RenderItem& it) {
    // A surface part of 36 indices is 12 triangles; drawn for 10 instances it counts as 120.
    const size_t per = it.index_count ? it.index_count / 3 : it.mesh->surface(it.surface).arrays.triangle_count();
    return int(per * (it.multimesh ? it.multimesh->instance_count() : 1));
}

constexpr int kInstancesPerRow = 256;
// Compared in evict, which looks only at every 60th frame, so the real delay is somewhat longer.
constexpr uint64_t kKeepUnused = 120;  // frames a GPU copy outlives its last draw

}  // namespace

struct Renderer3D::Impl {
    Device& device;
    RenderCollector collector;
    RenderCollector hidden;  // what hidden nodes would draw, for their materials
    // Counts views and not screen refreshes: draw and render_to_texture each add one before they
    // gather. It is therefore at least 1 while drawing, and a stamp of 0 can mean not yet written.
    uint64_t frame = 0;

    struct Drawn {
        // Index into the collector's items. For a batch it is the first part, whose parameters and
        // ambient light setting hold for the other parts too.
        uint32_t item;
        const Material* material;
        float depth;
        int priority;
        int batch = -1;  // drawn as that batch of the frame
    };
    std::vector<Drawn> opaque, see_through, casters;

    // Opaque surfaces of one material with the same parameter values are
    // drawn at once: their meshes merged into one whose vertices carry the
    // row of their part, and each part's transform in that row, written
    // every frame (the parts keep moving on their own). The merged mesh is
    // made again only when the set of parts changes; a part out of view (or
    // out of the shadow map's sides) folds to a point in its row, so that a
    // moving camera never changes the set.
    struct Batch {
        const Material* material;
        const ParamSet* params;
        // At first the hash the parts were grouped by, then replaced by the key under which the
        // merged mesh is kept.
        uint64_t key;
        std::vector<uint32_t> items;  // into the collector's, in merged order
        // One flag per entry of items: in the camera's view, and casting into the shadow map.
        std::vector<char> shown, casts;
        // Count only the shown or casting parts, although the merged mesh is submitted whole.
        int triangles = 0, shadow_triangles = 0;
    };
    std::vector<Batch> batches;
    std::vector<uint32_t> batchable;
    uint64_t view_salt = 0;  // the root drawn, so each view keeps its own merged meshes
    bool merging = true;
    struct Merged {
        Mesh mesh;
        std::vector<uint64_t> parts;  // mesh id, surface and version of each part, packed
        detail::FloatRows rows, shadow_rows;
        // The frame in which each texture was last written; 0 forces a new write.
        uint64_t rows_frame = 0, shadow_rows_frame = 0;
        // Working space for the row values, kept so that its memory is used again.
        std::vector<float> data;
        int triangles = 0;
        uint64_t used = 0;
    };
    std::unordered_map<uint64_t, Merged> merged;

    struct Gpu {
        ProgramCache programs;
        GLuint ubo = 0, empty_vao = 0;
        GLuint sky = 0, post = 0;
        GLint sky_tan = -1;
        GLint post_rect = -1, post_dof = -1, post_clip = -1, post_texel = -1, post_tone = -1, post_adjust = -1;
        GLuint shadow_fbo = 0, shadow_map = 0;
        Target screen, image;
        GLenum color_format = GL_SRGB8_ALPHA8;
        int max_samples = 0;  // for that format
        Texture white;

        // Deletes raw GL names, so the context must still be current. The white texture is missing
        // here because the device made it; the destructor of Impl gives it back.
        ~Gpu() {
            glDeleteBuffers(1, &ubo);
            glDeleteVertexArrays(1, &empty_vao);
            glDeleteProgram(sky);
            glDeleteProgram(post);
            glDeleteFramebuffers(1, &shadow_fbo);
            glDeleteTextures(1, &shadow_map);
            screen.release();
            image.release();
        }
    };
    std::unique_ptr<Gpu> gpu;

    // GPU copies of CPU resources, by id, dropped some frames after their last use.
    struct MeshKey {
        uint64_t id;
        uint32_t surface;
        friend bool operator==(const MeshKey&, const MeshKey&) = default;
    };
    struct MeshKeyHash {
        size_t operator()(const MeshKey& k) const { return size_t(k.id * 31 + k.surface); }
    };
    struct MeshEntry {
        Mesh mesh;
        uint32_t version = 0;
        uint64_t used = 0;
    };
    struct ImageEntry {
        Texture tex;
        uint32_t version = 0;
        uint64_t used = 0;
    };
    struct InstanceEntry {
        detail::FloatRows rows;
        uint32_t version = 0;
        uint64_t used = 0;
    };
    std::unordered_map<MeshKey, MeshEntry, MeshKeyHash> meshes;
    std::unordered_map<uint64_t, ImageEntry> images;
    std::unordered_map<uint64_t, InstanceEntry> instances;

    // Kept between frames because its ambient values are worked out again only when the sky
    // changes; the other fields are refreshed by fill_block.
    FrameBlock block{};
    Environment ambient_for{};  // the environment the ambient light was integrated for
    bool ambient_valid = false;
    std::unordered_set<uint64_t> prepared;  // materials whose variants were all compiled
    double last_time = 0;

    explicit Impl(Device& d) : device(d) {}
    // What the device made goes back to the device. Raw texture names are deleted only if the GPU
    // was started, as none exist otherwise. The gpu member is destroyed after this body, so the
    // white texture has to be given back here, while it can still be reached.
    ~Impl() {
        for (auto& [k, e] : meshes) device.destroy(e.mesh);
        for (auto& [k, e] : images) device.destroy(e.tex);
        for (auto& [k, e] : merged) device.destroy(e.mesh);
        if (gpu) {
            for (auto& [k, e] : instances) glDeleteTextures(1, &e.rows.tex);
            for (auto& [k, e] : merged) {
                glDeleteTextures(1, &e.rows.tex);
                glDeleteTextures(1, &e.shadow_rows.tex);
            }
            device.destroy(gpu->white);
        }
    }

    bool start_gpu();
    void gather(Node& root, bool with_hidden = false);
    void sort_frame(const CameraView& view, float aspect);
    void fill_block(const CameraView& view, float aspect, double time);
    bool shadow_volume(const DirectionalLight3D& light, Mat4& matrix, float& texel_world, float& depth_range) const;
    void render(const CameraView& view, Target& target, GLuint out_fbo, int out_x, int out_y, int out_w, int out_h,
                bool top_first, double time, Renderer3D::Stats& stats);
    void draw_item(const RenderItem& item, const Material* material, bool shadow, Renderer3D::Stats& stats,
                   const Batch* batch = nullptr);
    void make_batches(bool light_ok, const Plane planes[6], const Plane light_planes[6], const Transform3D& eye);
    Merged& merged_for(const Batch& b);
    int triangles_of(const Drawn& d, bool shadow) const {
        if (d.batch < 0) return eng::triangles_of(collector.items()[d.item]);
        const Batch& b = batches[size_t(d.batch)];
        return shadow ? b.shadow_triangles : b.triangles;
    }
    GLuint rows_for(const Batch& b, Merged& m, bool shadow);
    void bind_texture(int unit, const TextureRef& ref);
    Mesh mesh_for(const Mesh3D& mesh, uint32_t surface);
    GLuint instances_for(const MultiMesh& mm);
    void evict();
};

// Makes the GL objects that live as long as the renderer. The work is done on a local Gpu, moved
// into the member at the very end: after a failure the objects made so far are deleted with it,
// gpu stays null and the next view tries again.
bool Renderer3D::Impl::start_gpu() {
    auto g = std::make_unique<Gpu>();
    std::string log;
    const std::string head = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    g->sky = link_program(head + shaders::kFrameBlock + shaders::kSkyVertex,
                          head + shaders::kFrameBlock + shaders::kSkyFragment, log);
    if (!g->sky) {
        base::erro("gfx", "sky shader: " + log);
        return false;
    }
    g->post = link_program(shaders::kPostVertex, shaders::kPostFragment, log);
    if (!g->post) {
        base::erro("gfx", "post shader: " + log);
        return false;
    }
    // Binding point 0 is where render attaches the uniform buffer and where ProgramCache points
    // its programs, so the three must agree.
    glUniformBlockBinding(g->sky, glGetUniformBlockIndex(g->sky, "Frame"), 0);
    g->sky_tan = glGetUniformLocation(g->sky, "u_tan_half");
    glUseProgram(g->post);
    // Sampler units are set once and stay with the program; render has to bind the colour texture
    // to unit 0 and the depth texture to unit 1.
    glUniform1i(glGetUniformLocation(g->post, "u_color"), 0);
    glUniform1i(glGetUniformLocation(g->post, "u_depth"), 1);
    g->post_rect = glGetUniformLocation(g->post, "u_rect");
    g->post_dof = glGetUniformLocation(g->post, "u_dof");
    g->post_clip = glGetUniformLocation(g->post, "u_clip");
    g->post_texel = glGetUniformLocation(g->post, "u_texel");
    g->post_tone = glGetUniformLocation(g->post, "u_tone");
    g->post_adjust = glGetUniformLocation(g->post, "u_adjust");

    glGenBuffers(1, &g->ubo);
    glBindBuffer(GL_UNIFORM_BUFFER, g->ubo);
    // Reserves the space only; render fills it for each view.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    // Holds no attributes. It serves the sky and the final pass, which draw one triangle without a
    // vertex buffer.
    glGenVertexArrays(1, &g->empty_vao);

    glGenTextures(1, &g->shadow_map);
    glBindTexture(GL_TEXTURE_2D, g->shadow_map);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups compare a reference depth with the stored one and filter the results, which softens
    // the edge. It is also what makes linear filtering legal here: in ES 3.0 a depth texture
    // without the compare mode may only be read with nearest filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &g->shadow_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g->shadow_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g->shadow_map, 0);
    const GLenum none = GL_NONE;
    // This framebuffer has depth and no colour, so drawing and reading of colour are both turned
    // off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        base::erro("gfx", "the shadow map is incomplete");
        return false;
    }
    // Light above 1 survives until the exposure when the GPU can draw into half floats.
    if (epoxy_has_gl_extension("GL_EXT_color_buffer_float") || epoxy_has_gl_extension("GL_EXT_color_buffer_half_float"))
        g->color_format = GL_RGBA16F;
    // Stays 0 if the GPU reports no multisampling for the format; targets are then made with their
    // plain textures only.
    GLint count = 0;
    glGetInternalformativ(GL_RENDERBUFFER, g->color_format, GL_NUM_SAMPLE_COUNTS, 1, &count);
    if (count > 0) {
        std::vector<GLint> counts(static_cast<size_t>(count));
        glGetInternalformativ(GL_RENDERBUFFER, g->color_format, GL_SAMPLES, count, counts.data());
        g->max_samples = *std::max_element(counts.begin(), counts.end());
    }

    Image white = Image::blank(1, 1);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    g->white = device.create_texture(std::move(white));
    gpu = std::move(g);
    return true;
}

void Renderer3D::Impl::gather(Node& root, bool with_hidden) {
    view_salt = reinterpret_cast<uintptr_t>(&root);
    collector.clear();
    hidden.clear();
    // Hidden subtrees are walked now and then only for their materials: a
    // hidden holder keeps its material's programs ready for when it shows.
    struct Walk {
        RenderCollector& out;
        RenderCollector* hidden;
        void operator()(Node& n, bool shown) {
            if (auto* n3 = dynamic_cast<Node3D*>(&n)) {
                // Once false, shown stays false for the whole subtree, so a visible child of a
                // hidden parent is not drawn. Nodes of other kinds pass the value on unchanged.
                shown = shown && n3->visible();
                if (shown) n3->collect_render(out);
                else if (hidden) n3->collect_render(*hidden);
                else return;
            }
            for (size_t i = 0; i < n.child_count(); ++i) (*this)(*n.child(i), shown);
        }
    };
    Walk{collector, with_hidden ? &hidden : nullptr}(root, true);
}

// Fills the three lists that render walks. Items that can be merged are set aside for make_batches
// and the rest are culled here, against the camera for drawing and against the light's sides for
// shadows. It needs the collector complete, with finish already called.
void Renderer3D::Impl::sort_frame(const CameraView& view, float aspect) {
    opaque.clear();
    see_through.clear();
    casters.clear();
    const Mat4 vp = view.projection(aspect) * view.view_matrix();
    Plane planes[6];
    frustum_planes(vp, planes);
    const Transform3D eye = view.eye();
    const Vec3 forward = -eye.basis.z;
    const DirectionalLight3D* light = collector.light();
    const bool shadows = light && light->shadow() && light->is_visible_in_tree();
    Mat4 light_matrix;
    Plane light_planes[6];
    float texel = 0, range = 0;
    // When this is false light_planes holds no values, so each use of the planes must first check
    // light_ok.
    const bool light_ok = shadows && shadow_volume(*light, light_matrix, texel, range);
    if (light_ok) frustum_planes(light_matrix, light_planes);

    const auto& items = collector.items();
    batchable.clear();
    for (uint32_t i = 0; i < items.size(); ++i) {
        const RenderItem& it = items[i];
        if (!it.mesh || it.surface >= it.mesh->surface_count()) continue;
        const Material* m = it.material ? it.material : default_material().get();
        if (merging && mergeable(it, *m)) {
            // Set aside before any culling, so that the set of parts in a batch does not depend on
            // where the camera looks.
            batchable.push_back(i);
            continue;
        }
        const int priority = m->state.render_priority + it.priority;
        // Tested before the camera's cull, since an object out of view can still throw its shadow
        // into it.
        if (light_ok && it.cast_shadow && !m->state.see_through() && !beside(light_planes, it.bounds))
            casters.push_back({i, m, 0, priority});
        if (outside(planes, it.bounds)) continue;
        const Vec3 centre = it.bounds.empty() ? it.transform.origin : it.bounds.center();
        // Distance along the view direction, not to the eye: a centre 3 to the right and 4 ahead
        // has depth 4, not 5.
        const float depth = dot(centre - eye.origin, forward);
        (m->state.see_through() ? see_through : opaque).push_back({i, m, depth, priority});
    }
    make_batches(light_ok, planes, light_planes, eye);
    // Opaque: by material to save state changes, then near first; see-through:
    // by priority, then far first.
    std::sort(opaque.begin(), opaque.end(), [](const Drawn& a, const Drawn& b) {
        if (a.material != b.material) return a.material->id() < b.material->id();
        return a.depth < b.depth;
    });
    // A stable sort keeps items of equal priority and depth in the order they were gathered, so
    // overlapping ones do not trade places from frame to frame.
    std::stable_sort(see_through.begin(), see_through.end(), [](const Drawn& a, const Drawn& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.depth > b.depth;
    });
    std::sort(casters.begin(), casters.end(),
              [](const Drawn& a, const Drawn& b) { return a.material->id() < b.material->id(); });
}

// Groups the items set aside by sort_frame and adds each group to the opaque and caster lists,
// either as a batch or, when an item has no partner, as a plain draw. Sorting by hash brings
// likely partners together, and an exact comparison then decides. It has to run before those lists
// are sorted, as it appends to them.
void Renderer3D::Impl::make_batches(bool light_ok, const Plane planes[6], const Plane light_planes[6],
                                     const Transform3D& eye) {
    batches.clear();
    const auto& items = collector.items();
    auto material_of = [&](uint32_t i) { return items[i].material ? items[i].material : default_material().get(); };
    std::vector<std::pair<uint64_t, uint32_t>> keyed;  // (material and values, item)
    keyed.reserve(batchable.size());
    for (uint32_t i : batchable)
        keyed.push_back({mix(mix(mix(view_salt, material_of(i)->id()), items[i].global_illumination),
                             params_hash(items[i].params)),
                         i});
    // Equal keys keep their gathering order, so an unchanged scene gives the same order of parts
    // each frame and merged_for can keep its mesh.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const Vec3 forward = -eye.basis.z;
    auto depth_of = [&](const RenderItem& it) {
        const Vec3 centre = it.bounds.empty() ? it.transform.origin : it.bounds.center();
        return dot(centre - eye.origin, forward);
    };
    // Different groups can share a hash and lie mixed in one run of equal keys; the marks keep an
    // item from being placed twice while the run is walked again for the next group.
    std::vector<char> taken(keyed.size(), 0);
    for (size_t a = 0; a < keyed.size(); ++a) {
        if (taken[a]) continue;
        const uint32_t first = keyed[a].second;
        const Material* m = material_of(first);
        Batch b{m, items[first].params, keyed[a].first, {first}};
        for (size_t c = a + 1; c < keyed.size() && keyed[c].first == keyed[a].first; ++c)
            if (!taken[c] && material_of(keyed[c].second) == m &&
                items[keyed[c].second].global_illumination == items[first].global_illumination &&
                same_params(items[keyed[c].second].params, b.params)) {
                b.items.push_back(keyed[c].second);
                taken[c] = 1;
            }
        // The merged mesh is kept by who leads the batch rather than by the
        // values, so a value in a tween does not make a new mesh every frame.
        b.key = mix(mix(mix(view_salt, m->id()), reinterpret_cast<uintptr_t>(b.params)), items[first].mesh->id());
        const int priority = m->state.render_priority;
        if (b.items.size() == 1) {
            // Alone: drawn as it is, culled like any other.
            const RenderItem& it = items[first];
            if (light_ok && it.cast_shadow && !beside(light_planes, it.bounds))
                casters.push_back({first, m, 0, priority});
            if (!outside(planes, it.bounds)) opaque.push_back({first, m, depth_of(it), priority});
            continue;
        }
        // Keys stay apart within a frame, so each batch keeps its merged mesh.
        for (const Batch& o : batches)
            if (o.key == b.key) b.key = mix(b.key, batches.size());
        float depth = 0;
        bool shown = false, casts = false;
        for (uint32_t i : b.items) {
            const RenderItem& it = items[i];
            // Being out of view only clears a flag. The part stays in the batch, so its row number
            // and the merged mesh stay as they are.
            const bool in_view = !outside(planes, it.bounds);
            const bool casting = light_ok && it.cast_shadow && !beside(light_planes, it.bounds);
            b.shown.push_back(in_view);
            b.casts.push_back(casting);
            if (in_view) {
                // The batch sorts by its nearest visible part; the first one found replaces the
                // starting 0, which would otherwise win over parts ahead of the camera.
                depth = shown ? std::min(depth, depth_of(it)) : depth_of(it);
                b.triangles += eng::triangles_of(it);
            }
            if (casting) b.shadow_triangles += eng::triangles_of(it);
            shown = shown || in_view;
            casts = casts || casting;
        }
        // Taken before the push, so it names the slot the batch is about to fill. The batch is
        // moved from right after, which is why the lines below use only locals.
        const int index = int(batches.size());
        batches.push_back(std::move(b));
        if (shown) opaque.push_back({first, m, depth, priority, index});
        if (casts) casters.push_back({first, m, 0, priority, index});
    }
}

// Gives the merged mesh of a batch and builds it again when the parts differ from last time in
// content or order. Transforms are not stored in the vertices, so parts that merely move cost
// nothing here.
Renderer3D::Impl::Merged& Renderer3D::Impl::merged_for(const Batch& b) {
    Merged& g = merged[b.key];
    g.used = frame;
    const auto& items = collector.items();
    std::vector<uint64_t> parts;
    parts.reserve(b.items.size());
    for (uint32_t i : b.items) {
        const RenderItem& it = items[i];
        // The version is folded in so that an edit to a source mesh forces a rebuild as well.
        parts.push_back(mix(mix(it.mesh->id(), it.surface), it.mesh->version()));
    }
    if (g.mesh && parts == g.parts) return g;
    g.parts = std::move(parts);
    // Each part's vertices as the mesh gives them, and the part's row.
    constexpr uint32_t kPartStride = 60;
    MeshData d;
    // Each vertex is the source vertex plus a 4-byte float for its row, so the parts have to come
    // with 56-byte vertices: 56 + 4 = 60. The count in base divides by this stride and would be
    // wrong for any other size.
    d.stride = kPartStride;
    g.triangles = 0;
    for (size_t k = 0; k < b.items.size(); ++k) {
        const RenderItem& it = items[b.items[k]];
        const MeshData part = it.mesh->surface(it.surface).arrays.to_mesh_data();
        if (d.layout.empty()) {
            // The first part's layout stands for them all; the row number is added behind it as
            // attribute 5.
            d.layout = part.layout;
            d.layout.push_back({.location = 5, .components = 1, .offset = uint16_t(part.stride)});
        }
        // Moves a part's indices past the vertices already there: after a first part of 24
        // vertices, index 0 of the second becomes 24.
        const uint32_t base = uint32_t(d.vertices.size() / kPartStride), n = part.vertex_count();
        const float row = float(k);
        for (uint32_t v = 0; v < n; ++v) {
            const uint8_t* src = part.vertices.data() + size_t(v) * part.stride;
            d.vertices.insert(d.vertices.end(), src, src + part.stride);
            const auto* r = reinterpret_cast<const uint8_t*>(&row);
            d.vertices.insert(d.vertices.end(), r, r + sizeof row);
        }
        // Parts without indices get them here, three vertices to a triangle; of 7 vertices the
        // last is left out.
        if (part.indices.empty())
            for (uint32_t v = 0; v + 2 < n; v += 3) d.indices.insert(d.indices.end(), {base + v, base + v + 1, base + v + 2});
        else
            for (uint32_t x : part.indices) d.indices.push_back(base + x);
    }
    g.triangles = int(d.indices.size() / 3);
    // An existing mesh has its contents replaced, so the handle stored here stays the same.
    if (!g.mesh) g.mesh = device.create_mesh(std::move(d));
    else if (MeshData* e = device.edit_mesh(g.mesh)) *e = std::move(d);
    // Row k may now belong to another part, so both textures must be written again, even if that
    // was already done in this frame.
    g.rows_frame = g.shadow_rows_frame = 0;
    return g;
}

// Writes each part's transform into its row, at most once per frame and pass unless the texture or
// the mesh was made anew. The camera and the light hide different parts, so each has a texture of
// its own.
GLuint Renderer3D::Impl::rows_for(const Batch& b, Merged& g, bool shadow) {
    detail::FloatRows& rows = shadow ? g.shadow_rows : g.rows;
    uint64_t& written = shadow ? g.shadow_rows_frame : g.rows_frame;
    const size_t n = b.items.size();
    constexpr int kTexels = 5;
    glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
    const bool fresh = detail::reserve_float_rows(rows, n, kInstancesPerRow, kTexels);
    if (fresh || written != frame) {
        const auto& items = collector.items();
        // 20 floats per part are 5 texels of 4. A part left at zero has all its vertices in one
        // place, and triangles without area draw nothing.
        g.data.assign(n * 20, 0.0f);
        for (size_t k = 0; k < n; ++k) {
            const RenderItem& it = items[b.items[k]];
            float* d = g.data.data() + k * 20;
            if (shadow ? b.casts[k] : b.shown[k]) {
                const Basis& m = it.transform.basis;
                const Vec3& o = it.transform.origin;
                // The basis vectors are columns, turned here into the three rows of a 3 x 4 matrix
                // with the origin last. A plain move by (5, 0, 0) is written as 1 0 0 5, 0 1 0 0,
                // 0 0 1 0.
                const float r[12] = {m.x.x, m.y.x, m.z.x, o.x, m.x.y, m.y.y, m.z.y, o.y, m.x.z, m.y.z, m.z.z, o.z};
                std::copy(std::begin(r), std::end(r), d);
            }
            // The fourth texel is all ones and the fifth stays zero, which makes an entry as large
            // as one of MultiMesh's.
            d[12] = d[13] = d[14] = d[15] = 1;
        }
        detail::upload_float_rows(g.data.data(), n, kInstancesPerRow, kTexels);
        written = frame;
    }
    return rows.tex;
}

// Fits an orthographic view around the light's shadow box. False means no shadows: the box is
// empty or the light has no direction. Both sort_frame, for culling, and fill_block, for shading,
// call it and must get the same matrix.
bool Renderer3D::Impl::shadow_volume(const DirectionalLight3D& light, Mat4& matrix, float& texel_world,
                                     float& depth_range) const {
    const Aabb& box = light.shadow_box();
    if (box.empty()) return false;
    const Vec3 dir = light.direction();
    if (length(dir) == 0) return false;
    // The up vector must not run along the light's direction, or no basis could be built; within
    // about 8 degrees of vertical, z takes over from y.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Transform3D eye{Basis::looking_at(dir, up), box.center()};
    const Transform3D to_light = eye.inverse();
    Aabb ls;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose low or high on each axis: i = 5 is high x, low y, high z.
        const Vec3 corner{(i & 1) ? box.hi.x : box.lo.x, (i & 2) ? box.hi.y : box.lo.y, (i & 4) ? box.hi.z : box.lo.z};
        ls.add(to_light.apply(corner));
    }
    // The near plane is pulled toward the light, so tall casters are caught.
    const float near = -ls.hi.z - 20, far = -ls.lo.z + 0.5f;
    // The light looks down its negative z, so distances are negated z values. A box from z = -5 to
    // 5 in light space gives near = -5 - 20 = -25 and far = 5.5, a depth range of 30.5. A negative
    // near is allowed in an orthographic view.
    matrix = Mat4::orthographic(ls.lo.x, ls.hi.x, ls.lo.y, ls.hi.y, near, far) * Mat4::from(to_light);
    // The longer side sets the texel size, so offsets made from it are large enough on both axes.
    texel_world = std::max(ls.hi.x - ls.lo.x, ls.hi.y - ls.lo.y) / float(kShadowSize);
    depth_range = far - near;
    return true;
}

// Fills the uniform block for one view from the camera, the environment and the light. A tree
// without an environment node gets the default one, and one without a visible light gets no direct
// light.
void Renderer3D::Impl::fill_block(const CameraView& view, float aspect, double time) {
    FrameBlock& b = block;
    const Mat4 v = view.view_matrix();
    b.view = v;
    b.view_projection = view.projection(aspect) * v;
    b.inv_view = Mat4::from(view.eye());
    const Vec3 cam = view.eye().origin;
    b.camera = {cam.x, cam.y, cam.z, float(time)};

    static const Environment kDefaults;
    const WorldEnvironment* node = collector.environment();
    const Environment& env = node ? node->environment : kDefaults;
    auto put = [](Vec4& out, Color c, float k, float w) {
        const Vec3 l = linear(c) * k;
        out = {l.x, l.y, l.z, w};
    };
    // The floor of 0.001 keeps a curve of 0 from being divided by in sky_at. The ground's curve
    // travels in sky_horizon.w below.
    put(b.sky_top, env.sky_top, env.sky_energy, std::max(env.sky_curve, 1e-3f));
    put(b.sky_horizon, env.sky_horizon, env.sky_energy, std::max(env.ground_curve, 1e-3f));
    put(b.ground_horizon, env.ground_horizon, env.sky_energy, 0);
    put(b.ground_bottom, env.ground_bottom, env.sky_energy, 0);
    // irradiance reads the sky colours from the block, so they have to be written before this
    // point.
    if (!ambient_valid || !same_sky(ambient_for, env)) {
        const float k = env.ambient_energy;
        const Vec3 up = irradiance(b, {0, 1, 0}) * k, side = irradiance(b, {1, 0, 0}) * k;
        const Vec3 down = irradiance(b, {0, -1, 0}) * k;
        b.ambient_up = {up.x, up.y, up.z, 0};
        b.ambient_side = {side.x, side.y, side.z, 0};
        b.ambient_down = {down.x, down.y, down.z, 0};
        ambient_for = env;
        ambient_valid = true;
    }
    const Vec3 fog = linear(env.fog_color);
    b.fog = {fog.x, fog.y, fog.z, env.fog ? std::max(env.fog_density, 0.0f) : 0.0f};

    const DirectionalLight3D* light = collector.light();
    // What a view without a visible light keeps: black light from straight above, and a w of 0,
    // which makes render skip the casters.
    b.light_dir = {0, 1, 0, 0};
    b.light_color = {};
    b.shadow = {};
    if (light && light->is_visible_in_tree()) {
        const Vec3 to_light = -light->direction();
        const Vec3 c = linear(light->color()) * light->energy();
        b.light_color = {c.x, c.y, c.z, 0};
        // The range starts at 1 so that the division below is valid when no shadow volume is made.
        float texel = 0, range = 1;
        const bool shadows = light->shadow() && shadow_volume(*light, b.shadow_matrix, texel, range);
        b.light_dir = {to_light.x, to_light.y, to_light.z, shadows ? 1.0f : 0.0f};
        // In order: one texel in texture coordinates, the blur, one and a half texels in world
        // units, and half a texel as a fraction of the depth range. With a texel of 0.02 and a
        // range of 40 the last two are 0.03 and 0.00025.
        b.shadow = {1.0f / float(kShadowSize), light->shadow_blur(), texel * 1.5f, texel * 0.5f / range};
    }
}

// Finds or makes the GPU copy of one surface. A changed version replaces the contents under the
// same handle, and the stamp at the end keeps evict from dropping it. The preparation of a mesh
// calls this too, even without a GPU.
Mesh Renderer3D::Impl::mesh_for(const Mesh3D& mesh, uint32_t surface) {
    MeshEntry& e = meshes[{mesh.id(), surface}];
    if (!e.mesh) {
        e.mesh = device.create_mesh(mesh.surface(surface).arrays.to_mesh_data());
        e.version = mesh.version();
    } else if (e.version != mesh.version()) {
        if (MeshData* d = device.edit_mesh(e.mesh)) *d = mesh.surface(surface).arrays.to_mesh_data();
        e.version = mesh.version();
    }
    e.used = frame;
    return e.mesh;
}

GLuint Renderer3D::Impl::instances_for(const MultiMesh& mm) {
    InstanceEntry& e = instances[mm.id()];
    e.used = frame;
    const size_t n = mm.instance_count();
    static_assert(MultiMesh::kFloats == 5 * 4);
    // New storage holds none of the data, so zeroing the version makes the comparison below upload
    // it even though the instances have not changed.
    if (detail::reserve_float_rows(e.rows, n, kInstancesPerRow, 5)) e.version = 0;
    if (e.version != mm.version()) {
        // No texture is passed, so the upload relies on the one the call above leaves bound;
        // draw_item selects the instance unit beforehand.
        detail::upload_float_rows(mm.data().data(), n, kInstancesPerRow, 5);
        e.version = mm.version();
    }
    return e.rows.tex;
}

// A texture handle wins over a CPU image. An image is uploaded when first drawn and kept by its
// id, so materials that share it share one copy; a new version replaces the pixels under the same
// handle.
void Renderer3D::Impl::bind_texture(int unit, const TextureRef& ref) {
    glActiveTexture(GL_TEXTURE0 + unit);
    GLuint name = 0;
    if (ref.texture) {
        name = device.gl_texture(ref.texture);
    } else if (ref.image) {
        ImageEntry& e = images[ref.image->id];
        if (!e.tex) {
            e.tex = device.create_texture(ref.image->image, ref.image->desc);
            e.version = ref.image->version;
        } else if (e.version != ref.image->version) {
            device.replace_texture(e.tex, ref.image->image);
            e.version = ref.image->version;
        }
        e.used = frame;
        name = device.gl_texture(e.tex);
    }
    if (!name) device.gl_texture(gpu->white);
}

// Drops copies not drawn for more than 120 frames. One last used in frame 10 is 110 frames old at
// the sweep of frame 120 and stays; at frame 180 it is 170 old and goes. Drawing it again later
// just makes a new copy.
void Renderer3D::Impl::evict() {
    if (frame % 60 != 0) return;
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.used > kKeepUnused) {
            device.destroy(it->second.mesh);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = images.begin(); it != images.end();) {
        if (frame - it->second.used > kKeepUnused) {
            device.destroy(it->second.tex);
            it = images.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = merged.begin(); it != merged.end();) {
        if (frame - it->second.used > kKeepUnused) {
            device.destroy(it->second.mesh);
            glDeleteTextures(1, &it->second.rows.tex);
            glDeleteTextures(1, &it->second.shadow_rows.tex);
            it = merged.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = instances.begin(); it != instances.end();) {
        if (frame - it->second.used > kKeepUnused) {
            glDeleteTextures(1, &it->second.rows.tex);
            it = instances.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// Sets the GL state for one material. It is called ahead of each draw and covers both outcomes of
// each setting, so nothing is inherited from the material before.
void set_state(const RenderState& st, bool shadow, bool see_through) {
    if (st.cull == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(st.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    }
    // The shadow pass sets depth testing and writing for itself and has no colour to blend.
    if (shadow) return;
    if (st.depth_test) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    // See-through surfaces never write depth: what lies behind them must still show.
    glDepthMask(st.depth_write && !see_through ? GL_TRUE : GL_FALSE);
    if (st.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // The zero and one for alpha leave the target's own alpha as it was. At a source alpha of
        // 0.25, additive adds a quarter of the colour, while alpha blending takes a quarter of it
        // and three quarters of what is behind.
        if (st.blend == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
}

// Spreads a value of any kind over four floats and sends as many as the shader's type takes, so
// the kinds need not match: a Vec3 given to a vec4 gets w = 1, a float given to a vec2 gets y = 0.
void upload_param(const ProgramParam& p, const ParamValue& v) {
    using T = SurfaceShader::Type;
    float f[4] = {0, 0, 0, 1};
    if (const float* x = std::get_if<float>(&v)) f[0] = *x;
    else if (const int* i = std::get_if<int>(&v)) f[0] = float(*i);
    else if (const bool* b = std::get_if<bool>(&v)) f[0] = *b ? 1.0f : 0.0f;
    else if (const Vec2* v2 = std::get_if<Vec2>(&v)) f[0] = v2->x, f[1] = v2->y;
    else if (const Vec3* v3 = std::get_if<Vec3>(&v)) f[0] = v3->x, f[1] = v3->y, f[2] = v3->z;
    else if (const Vec4* v4 = std::get_if<Vec4>(&v)) f[0] = v4->x, f[1] = v4->y, f[2] = v4->z, f[3] = v4->w;
    else if (const Color* c = std::get_if<Color>(&v)) f[0] = c->r, f[1] = c->g, f[2] = c->b, f[3] = c->a;
    // Only the first three are colour; the fourth is alpha and stays linear.
    if (p.color)
        for (int i = 0; i < 3; ++i) f[i] = srgb_to_linear(f[i]);
    switch (p.type) {
        case T::Float: glUniform1f(p.location, f[0]); break;
        case T::Int:
        // Integers pass through a float, which holds them exactly up to 2^24.
        case T::Bool: glUniform1i(p.location, int(std::lround(f[0]))); break;
        case T::Vec2: glUniform2f(p.location, f[0], f[1]); break;
        case T::Vec3: glUniform3f(p.location, f[0], f[1], f[2]); break;
        case T::Vec4: glUniform4f(p.location, f[0], f[1], f[2], f[3]); break;
        case T::Sampler2D: break;
    }
}

}  // namespace

// Draws one item, or a whole batch whose shared values come from its first part. The caller must
// already have set the material's state and the frame block. Uniforms the program lacks have
// location -1, which GL ignores.
void Renderer3D::Impl::draw_item(const RenderItem& item, const Material* material, bool shadow,
                                 Renderer3D::Stats& stats, const Batch* batch) {
    const bool instanced = item.multimesh != nullptr, palette = batch != nullptr;
    Program* prog = gpu->programs.get(*material, instanced, shadow, palette);
    // With magenta failing as well, the item is left out of the picture and of the counts.
    if (!prog) {
        material = magenta().get();
        prog = gpu->programs.get(*material, instanced, shadow, palette);
        if (!prog) return;
    }
    glUseProgram(prog->name);
    // In a batch each part brings its transform in its row, so the model matrix stays the
    // identity.
    const Mat4 model = Mat4::from(palette ? Transform3D{} : item.transform);
    glUniformMatrix4fv(prog->model, 1, GL_FALSE, model.m);
    // A program keeps its uniform values between draws, so this one is sent only when it differs
    // from the last.
    if (prog->gi >= 0 && prog->gi_on != item.global_illumination) {
        glUniform1f(prog->gi, item.global_illumination ? 1.0f : 0.0f);
        prog->gi_on = item.global_illumination;
    }
    // Normals need the inverse transpose to stay upright on surfaces scaled unevenly: under a
    // scale of (2, 1, 1), the normal (1, 1, 0) must become (0.5, 1, 0) before it is made unit
    // length.
    if (prog->normal_matrix >= 0 && !palette) {
        const Basis n = item.transform.basis.inverse().transposed();
        const float m3[9] = {n.x.x, n.x.y, n.x.z, n.y.x, n.y.y, n.y.z, n.z.x, n.z.y, n.z.z};
        glUniformMatrix3fv(prog->normal_matrix, 1, GL_FALSE, m3);
    }
    Merged* merged_mesh = nullptr;
    if (instanced) {
        glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
        glBindTexture(GL_TEXTURE_2D, instances_for(*item.multimesh));
    } else if (palette) {
        // This has to come before rows_for, as a rebuild resets the marks that tell it whether to
        // write.
        merged_mesh = &merged_for(*batch);
        const GLuint rows = rows_for(*batch, *merged_mesh, shadow);
        glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
        glBindTexture(GL_TEXTURE_2D, rows);
    }
    // The shadow pass reads a material's values only where it discards.
    const bool with_params = !shadow || (material->kind() == Material::Kind::Shader &&
                                     static_cast<const ShaderMaterial&>(*material).shader()->shadow_discard());
    if (with_params) {
        // The frame is part of the test because a material's values may change between frames
        // under the same id. Within a frame, the same material and the same parameter set need no
        // second upload.
        const bool same = prog->last_frame == frame && prog->last_material == material->id() &&
                          prog->last_params == item.params;
        if (material->kind() == Material::Kind::Standard) {
            const auto& s = static_cast<const StandardMaterial&>(*material);
            if (!same) {
                const Vec3 a = linear(s.albedo), e = linear(s.emission) * s.emission_energy;
                glUniform4f(prog->albedo, a.x, a.y, a.z, s.albedo.a);
                glUniform4f(prog->surface, s.roughness, s.metallic, s.specular, s.alpha_cut);
                glUniform4f(prog->emission, e.x, e.y, e.z, 0);
                glUniform2f(prog->rim, s.rim, s.rim_tint);
            }
            if (s.albedo_texture) bind_texture(kFirstMaterialUnit, s.albedo_texture);
        } else {
            const auto& sm = static_cast<const ShaderMaterial&>(*material);
            // Each value is looked for in the item's own parameters, then in the material's, then
            // in the shader's default. Textures are bound on each draw, even when the rest is
            // unchanged, because all programs share the same units.
            for (const ProgramParam& p : prog->params) {
                const ParamValue* v = item.params ? item.params->get(p.id) : nullptr;
                if (!v) v = sm.params().get(p.id);
                if (!v) v = &p.fallback;
                if (p.unit >= 0) {
                    const TextureRef* t = std::get_if<TextureRef>(v);
                    bind_texture(p.unit, t ? *t : TextureRef{});
                } else if (!same) {
                    upload_param(p, *v);
                }
            }
        }
        prog->last_frame = frame;
        prog->last_material = material->id();
        prog->last_params = item.params;
    }
    ++(shadow ? stats.shadow_draws : stats.draws);
    if (merged_mesh) {
        device.draw_mesh(merged_mesh->mesh);
        (shadow ? stats.shadow_triangles : stats.triangles) += shadow ? batch->shadow_triangles : batch->triangles;
        return;
    }
    const Mesh mesh = mesh_for(*item.mesh, item.surface);
    device.draw_mesh(mesh, instanced ? int(item.multimesh->instance_count()) : 1, item.first_index, item.index_count);
    (shadow ? stats.shadow_triangles : stats.triangles) += eng::triangles_of(item);
}

// Runs the passes of one view in a fixed order: shadow map, opaque items, sky, see-through items,
// then the final pass into out_fbo. Both lists and batches must come from sort_frame for this same
// view and aspect.
void Renderer3D::Impl::render(const CameraView& view, Target& target, GLuint out_fbo, int out_x, int out_y, int out_w,
                              int out_h, bool top_first, double time, Renderer3D::Stats& stats) {
    const auto& items = collector.items();
    const float aspect = target.h > 0 ? float(target.w) / float(target.h) : 1;
    fill_block(view, aspect, time);
    glBindBuffer(GL_UNIFORM_BUFFER, gpu->ubo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &block);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, gpu->ubo);
    // Clears obey the scissor box and the write masks, so whatever was left by earlier drawing is
    // undone first.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // Shadows.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    // The shadow map may still be bound from the view before, and GL leaves reading from a texture
    // that is being drawn into undefined.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->shadow_fbo);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The map was cleared in any case, so without casters it holds the farthest depth and shades
    // nothing.
    if (block.light_dir.w > 0.5f && !casters.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, by the slope and by a constant, so that a
        // surface does not shade itself through rounding.
        glPolygonOffset(1.5f, 2.0f);
        for (const Drawn& d : casters) {
            set_state(d.material->state, true, false);
            draw_item(items[d.item], d.material, true, stats, d.batch >= 0 ? &batches[size_t(d.batch)] : nullptr);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // The world.
    glBindFramebuffer(GL_FRAMEBUFFER, target.draw_fbo());
    glViewport(0, 0, target.w, target.h);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, gpu->shadow_map);
    glDepthFunc(GL_LESS);
    for (const Drawn& d : opaque) {
        set_state(d.material->state, false, false);
        draw_item(items[d.item], d.material, false, stats, d.batch >= 0 ? &batches[size_t(d.batch)] : nullptr);
    }
    // The sky fills what is left at the far plane.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is 1, the far plane itself, so a sky drawn there would fail GL_LESS.
    // Equality lets it through where nothing else was drawn.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(gpu->sky);
    // The field of view is vertical: at 60 degrees t is about 0.577, and with an aspect of 1.5 the
    // horizontal half is about 0.866.
    const float t = std::tan(radians(view.fov) * 0.5f);
    glUniform2f(gpu->sky_tan, t * aspect, t);
    glBindVertexArray(gpu->empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    // Drawn after the sky so that there is something to blend with wherever no opaque surface lies
    // behind.
    for (const Drawn& d : see_through) {
        set_state(d.material->state, false, true);
        draw_item(items[d.item], d.material, false, stats);
    }

    target.resolve();

    // Far blur, exposure and colour, into the output.
    static const Environment kDefaults;
    const WorldEnvironment* node = collector.environment();
    const Environment& env = node ? node->environment : kDefaults;
    glBindFramebuffer(GL_FRAMEBUFFER, out_fbo);
    glViewport(out_x, out_y, out_w, out_h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glUseProgram(gpu->post);
    glActiveTexture(GL_TEXTURE0 + 1);
    glBindTexture(GL_TEXTURE_2D, target.depth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.color);
    // Textures keep their top row first, as pictures uploaded from the CPU do.
    if (top_first) glUniform4f(gpu->post_rect, 0, 1, 1, -1);
    else glUniform4f(gpu->post_rect, 0, 0, 1, 1);
    const DepthOfField& dof = view.dof;
    // Scaled by the target's height so that the blur looks alike at each resolution: an amount of
    // 0.1 is 6.4 pixels at a height of 1080 and 3.2 at 540.
    const float radius = dof.far_enabled ? std::max(dof.amount, 0.0f) * 64.0f * float(target.h) / 1080.0f : 0.0f;
    glUniform4f(gpu->post_dof, dof.far_distance, dof.far_transition, radius, 0);
    glUniform2f(gpu->post_clip, view.near, view.far);
    glUniform2f(gpu->post_texel, 1.0f / float(target.w), 1.0f / float(target.h));
    glUniform4f(gpu->post_tone, env.exposure, env.brightness, env.contrast, env.saturation);
    glUniform1i(gpu->post_adjust, env.adjustments ? 1 : 0);
    glBindVertexArray(gpu->empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    stats.post_draws += 2;  // with the sky
    stats.post_triangles += 2;
}

Renderer3D::Renderer3D(Device& device) : device_(device), impl_(std::make_unique<Impl>(device)) {}

Renderer3D::~Renderer3D() = default;

void Renderer3D::set_merging(bool on) { impl_->merging = on; }
bool Renderer3D::merging() const { return impl_->merging; }

// The scale applies to each side, so a 1920 x 1080 view is drawn at 480 x 270 at the least and
// 3840 x 2160 at the most.
void Renderer3D::set_resolution_scale(float scale) { scale_ = std::clamp(scale, 0.25f, 2.0f); }

// Compiles the variants a material may need, so that its first draw does not stall. False means
// the shader is unusable, a variant failed or the GPU could not be started; without a GPU there is
// nothing to compile and a usable material gives true.
bool Renderer3D::prepare(const Material& material) {
    if (material.kind() == Material::Kind::Shader) {
        const auto& shader = static_cast<const ShaderMaterial&>(material).shader();
        if (!shader || !shader->ok()) return false;
    }
    if (!device_.has_gpu()) return true;
    if (!impl_->gpu && !impl_->start_gpu()) return false;
    bool ok = true;
    for (bool instanced : {false, true})
        for (bool shadow : {false, true}) {
            // See-through materials are not put among the casters, so they need no shadow program.
            if (shadow && material.state.see_through()) continue;
            // The call stands before ok, so the remaining variants are still compiled after one
            // has failed.
            ok = impl_->gpu->programs.get(material, instanced, shadow) != nullptr && ok;
        }
    // The same conditions on the state as in mergeable: only such materials can be drawn as a
    // batch.
    if (!material.state.see_through() && material.state.billboard == BillboardMode::Off)
        for (bool shadow : {false, true})
            ok = impl_->gpu->programs.get(material, false, shadow, true) != nullptr && ok;
    if (!ok)
        for (bool instanced : {false, true}) impl_->gpu->programs.get(*magenta(), instanced, false);
    stats_.programs = impl_->gpu->programs.compiled();
    stats_.failed_programs = impl_->gpu->programs.failed();
    return ok;
}

// Prepares the material of each surface and uploads its vertices. A mesh without surfaces gives
// true.
bool Renderer3D::prepare(const Mesh3D& mesh) {
    bool ok = true;
    for (size_t i = 0; i < mesh.surface_count(); ++i) {
        const Material* m = mesh.surface(i).material ? mesh.surface(i).material.get() : default_material().get();
        ok = prepare(*m) && ok;
        impl_->mesh_for(mesh, uint32_t(i));
    }
    return ok;
}

void Renderer3D::prepare_visible() {
    Impl& im = *impl_;
    uint64_t last = 0;
    // The lists hold runs of one material, so remembering the last id avoids most lookups in the
    // set. A material is prepared once only; if its settings later call for another variant, that
    // one is compiled when it is first drawn.
    auto once = [&](const Material& m) {
        if (m.id() == last) return;
        last = m.id();
        if (im.prepared.insert(m.id()).second) prepare(m);
    };
    for (const auto* list : {&im.opaque, &im.see_through, &im.casters})
        for (const Impl::Drawn& d : *list) once(*d.material);
    for (const RenderItem& it : im.hidden.items()) once(it.material ? *it.material : *default_material());
}

// Draws the tree into the frame through the camera found in it. Once past the enabled check the
// counts are zeroed, so a frame without a viewport or a camera reports no draws.
void Renderer3D::draw(Node& root, const View3D& view) {
    if (!enabled_) return;
    Impl& im = *impl_;
    ++im.frame;
    const Stopwatch watch;
    stats_.items = stats_.culled = stats_.draws = stats_.shadow_draws = stats_.post_draws = 0;
    stats_.triangles = stats_.shadow_triangles = stats_.post_triangles = 0;
    stats_.gather_ms = stats_.submit_ms = 0;
    const Rect full{0, 0, float(device_.frame_width()), float(device_.frame_height())};
    const Rect vp = view.viewport.empty() ? full : view.viewport;
    if (vp.empty()) return;
    const float ratio = view.pixel_ratio > 0 ? view.pixel_ratio : 1;
    // Hidden nodes are gathered on one count in 30, the first included, and only with a GPU,
    // because they serve nothing but the compiling of programs.
    im.gather(root, device_.has_gpu() && im.frame % 30 == 1);
    if (auto* camera = const_cast<Camera3D*>(im.collector.camera())) {
        // The camera works in units and not in pixels: 2560 pixels at a ratio of 2 are 1280 units.
        const Vec2 units{vp.w / ratio, vp.h / ratio};
        if (camera->viewport_size() != units) {
            camera->set_viewport_size(units);
            im.gather(root);  // whoever heard of it may have moved things
        }
    }
    // Asked for again, because a second gather has refilled the collector.
    const Camera3D* camera = im.collector.camera();
    if (!camera) return;
    const CameraView cv = camera->view();
    im.collector.finish(cv);
    // Rounded, and at least one pixel each way, so a tiny viewport still gives a valid target and
    // aspect.
    const int tw = std::max(1, int(std::lround(vp.w * scale_))), th = std::max(1, int(std::lround(vp.h * scale_)));
    im.sort_frame(cv, float(tw) / float(th));
    stats_.items = int(im.collector.items().size());
    int shown = int(im.see_through.size());
    for (const Impl::Drawn& d : im.opaque)
        if (d.batch < 0) ++shown;
        else for (char v : im.batches[size_t(d.batch)].shown) shown += v;
    // A batch counts by its visible parts. With 10 items, two drawn alone and a batch of six
    // showing four, 6 are shown and 4 culled.
    stats_.culled = stats_.items - shown;
    stats_.gather_ms = watch.ms();
    if (!device_.has_gpu()) {
        // What a GPU would have been given.
        stats_.draws = int(im.opaque.size() + im.see_through.size());
        stats_.shadow_draws = int(im.casters.size());
        for (const auto* list : {&im.opaque, &im.see_through})
            for (const Impl::Drawn& d : *list) stats_.triangles += im.triangles_of(d, false);
        for (const Impl::Drawn& d : im.casters) stats_.shadow_triangles += im.triangles_of(d, true);
        stats_.post_draws = stats_.post_triangles = 2;
        return;
    }
    if (!im.gpu && !im.start_gpu()) return;
    prepare_visible();
    // Kept for render_to_texture, which is given no time of its own.
    im.last_time = view.time;
    im.gpu->screen.ensure(tw, th, im.gpu->color_format, std::min(msaa_, im.gpu->max_samples));
    // GL counts rows from the bottom: in a frame 1080 high, a viewport at y = 0 with a height of
    // 540 starts at 1080 - 540 = 540.
    const int y = device_.frame_height() - int(std::lround(vp.y + vp.h));
    im.render(cv, im.gpu->screen, device_.gl_frame_framebuffer(), int(std::lround(vp.x)), y, int(std::lround(vp.w)),
              int(std::lround(vp.h)), false, view.time, stats_);
    stats_.submit_ms = watch.ms() - stats_.gather_ms;
    // Depth is reckoned at 4 bytes a pixel and colour at 8 in half floats, else 4. At 1920 x 1080
    // in half floats, the textures take 24,883,200 bytes and 4 samples another 99,532,800.
    auto target_bytes = [&](const Target& t) {
        const size_t px = size_t(t.w) * size_t(t.h), color = im.gpu->color_format == GL_RGBA16F ? 8 : 4;
        return px * (color + 4) * (t.fbo ? 1 : 0) + (t.ms_fbo ? px * (color + 4) * size_t(t.samples) : 0);
    };
    stats_.target_bytes = size_t(kShadowSize) * kShadowSize * 4 + target_bytes(im.gpu->screen) +
                          target_bytes(im.gpu->image);
    stats_.programs = im.gpu->programs.compiled();
    stats_.failed_programs = im.gpu->programs.failed();
    im.evict();
    // Puts the frame back as the target, so that what is drawn next lands there.
    glBindFramebuffer(GL_FRAMEBUFFER, device_.gl_frame_framebuffer());
}

// Draws the tree through the given camera instead of the tree's own. The target is used again only
// if it is a render texture of exactly this size; otherwise a new one is made, so the caller must
// keep the returned handle.
Texture Renderer3D::render_to_texture(Node& root, const CameraView& camera, int width, int height, Texture target) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const Image* img = device_.texture_image(target);
    if (!device_.is_render_texture(target) || !img || img->width != width || img->height != height)
        target = device_.create_render_texture(width, height);
    Impl& im = *impl_;
    // A count of its own makes the rows and uniform values written for an earlier view stale, as
    // this one may show other parts.
    ++im.frame;
    im.gather(root);
    im.collector.finish(camera);
    im.sort_frame(camera, float(width) / float(height));
    // Without a usable GPU the texture is still returned, only with nothing drawn into it.
    if (!device_.has_gpu() || (!im.gpu && !im.start_gpu())) return target;
    prepare_visible();
    im.gpu->image.ensure(width, height, im.gpu->color_format, std::min(msaa_, im.gpu->max_samples));
    // Collected apart, so the draw counts of the main view stay as they were.
    Stats ignored;
    im.render(camera, im.gpu->image, device_.gl_framebuffer(target), 0, 0, width, height, true, im.last_time,
              ignored);
    im.evict();
    glBindFramebuffer(GL_FRAMEBUFFER, device_.gl_frame_framebuffer());
    return target;
}

}  // namespace eng
