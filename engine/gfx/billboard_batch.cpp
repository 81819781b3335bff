/*
 * Gathers textured quads under items, then turns them into one mesh and a short list of draws.
 * begin() opens an item and add() files quads under it in groups of equal priority. build() sorts
 * the groups for the camera, writes their corners and merges neighbours into runs, each submitted
 * as a range of the shared index buffer. The submitted items point into this object's mesh,
 * materials and parameters, so it must outlive their use, and another build() rewrites what they
 * refer to.
 */
#include "engine/gfx/billboard_batch.hpp"

#include <algorithm>

#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/render_list.hpp"

namespace eng {

namespace {

// Glyph pages hold coverage in red, pictures colour: every vertex says
// which (UV2.x) and both are sampled, so one draw serves labels and icons.
constexpr const char* kShader = R"(
render_mode unshaded, blend_mix, cull_disabled, depth_draw_never;
uniform sampler2D glyphs;
uniform sampler2D picture;
void fragment() {
    vec4 p = texture(picture, UV);
    float g = texture(glyphs, UV).r;
    vec4 t = mix(vec4(1.0, 1.0, 1.0, g), p, UV2.x);
    ALBEDO = COLOR.rgb * t.rgb;
    ALPHA = COLOR.a * t.a;
}
)";

const ParamId kGlyphs = param_id("glyphs");
const ParamId kPicture = param_id("picture");

}  // namespace

// The mesh starts with one empty surface, which build() refills. The two materials differ only in
// the depth test.
BillboardBatch::BillboardBatch() : mesh_(std::make_shared<Mesh3D>(MeshArrays{})) {
    tested_ = std::make_shared<ShaderMaterial>(SurfaceShader::parse(kShader, "billboards"));
    untested_ = tested_->duplicate();
    untested_->state.depth_test = false;
}

BillboardBatch::~BillboardBatch() = default;

void BillboardBatch::begin(const Item& item) {
    items_.push_back(item);
}

void BillboardBatch::add(const BillboardQuad& quad) {
    // A quad added before any begin() has no item to belong to and is dropped.
    if (items_.empty()) return;
    const uint32_t item = uint32_t(items_.size() - 1);
    // Only neighbours share a group: priorities 0, 0, 1 within an item make two groups, but 0, 1,
    // 0 make three.
    if (groups_.empty() || groups_.back().item != item || groups_.back().priority != quad.priority)
        groups_.push_back({item, uint32_t(quads_.size()), 0, quad.priority, 0});
    ++groups_.back().count;
    quads_.push_back(quad);
}

// Drops only the gathered input. The mesh, runs and parameters of the last build() stay, since
// render items may still point at them.
void BillboardBatch::clear() {
    items_.clear();
    quads_.clear();
    groups_.clear();
}

void BillboardBatch::build(const CameraView& view, RenderCollector& out) {
    runs_.clear();
    anchors_.clear();
    if (quads_.empty()) return;
    const Transform3D eye = view.eye();
    const Vec3 right = eye.basis.x, up = eye.basis.y, forward = -eye.basis.z;
    // Depth is measured along the view direction, not as straight distance, so it is negative
    // behind the camera.
    for (Group& g : groups_) g.depth = dot(items_[g.item].transform.origin - eye.origin, forward);
    order_.resize(groups_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Sorting whole groups, and stably, keeps quads in the order they were added where priority
    // and depth are equal.
    std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const Group &x = groups_[a], &y = groups_[b];
        if (x.priority != y.priority) return x.priority < y.priority;
        return x.depth > y.depth;
    });

    MeshArrays& m = *mesh_->edit(0);
    m.positions.clear();
    m.normals.clear();
    m.colors.clear();
    m.uvs.clear();
    m.uvs2.clear();
    m.indices.clear();
    // Runs without the depth test are anchored just in front of the camera,
    // so among see-through surfaces of their priority they come last: over
    // everything, as they are meant to be.
    const Vec3 in_front = eye.origin + forward * std::max(view.near * 2, 0.1f);
    for (uint32_t gi : order_) {
        const Group& g = groups_[gi];
        // The test uses the item's origin, so a group is kept or skipped whole.
        if (g.depth < view.near) continue;  // behind the camera
        const Item& it = items_[g.item];
        Vec3 ax, ay;
        if (it.billboard) {
            const Vec3 s = it.transform.basis.scale();
            // abs() keeps a negative scale from mirroring the quad. At scale 2 and 0.005 units per
            // pixel, a rect 100 pixels wide spans 1 world unit.
            ax = right * (std::abs(s.x) * it.pixel_size);
            ay = up * (std::abs(s.y) * it.pixel_size);
        } else {
            ax = it.transform.basis.x * it.pixel_size;
            ay = it.transform.basis.y * it.pixel_size;
        }
        for (uint32_t q = g.first; q < g.first + g.count; ++q) {
            const BillboardQuad& quad = quads_[q];
            Run* run = runs_.empty() ? nullptr : &runs_.back();
            // A run has one glyph slot and one picture slot, and an empty slot takes any texture.
            // Page A, picture P, page A share a run; page B then needs a new one. Only the last
            // run is tried, because joining an earlier one would break the sorted order.
            const bool fits = run && run->priority == g.priority && run->depth_test == it.depth_test &&
                              (quad.coverage ? (!run->glyphs || run->glyphs == quad.texture)
                                             : (!run->picture || run->picture == quad.texture));
            if (!fits) {
                runs_.push_back(
                    {.first_index = uint32_t(m.indices.size()), .priority = g.priority, .depth_test = it.depth_test});
                // anchors_ grows in step with runs_, so both share an index. The first item of a
                // depth-tested run sets the anchor for all that join it.
                anchors_.push_back(it.depth_test ? it.transform.origin : in_front);
                run = &runs_.back();
            }
            (quad.coverage ? run->glyphs : run->picture) = quad.texture;
            // Corners are stored relative to the run's anchor, and the render item's translation
            // adds it back. With the anchor at x = 100, a later item at x = 103 gets a base of 3.
            const Vec3 base = it.transform.origin - anchors_.back();
            const Rect& r = quad.rect;
            // Rect y grows downwards while ay points up, hence the minus. The corners run top
            // left, top right, bottom right, bottom left.
            const Vec3 corners[4] = {base + ax * r.x - ay * r.y, base + ax * r.right() - ay * r.y,
                                     base + ax * r.right() - ay * r.bottom(), base + ax * r.x - ay * r.bottom()};
            const Vec4 c{srgb_to_linear(quad.color.r), srgb_to_linear(quad.color.g), srgb_to_linear(quad.color.b),
                         quad.color.a};
            const float u[4] = {quad.uv.x, quad.uv.right(), quad.uv.right(), quad.uv.x};
            const float v[4] = {quad.uv.y, quad.uv.y, quad.uv.bottom(), quad.uv.bottom()};
            const uint32_t first = uint32_t(m.positions.size());
            for (int k = 0; k < 4; ++k) {
                m.positions.push_back(corners[k]);
                m.colors.push_back(c);
                m.uvs.insert(m.uvs.end(), {u[k], v[k]});
                m.uvs2.insert(m.uvs2.end(), {quad.coverage ? 0.0f : 1.0f, 0.0f});
            }
            // Two triangles share the diagonal from corner 0 to corner 2; the second quad in the
            // buffer gets 4, 5, 6, 4, 6, 7.
            m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            run->index_count += 6;
        }
    }

    // Sized in full before the loop, because each render item takes the address of its entry and
    // growing the vector later could move them.
    params_.resize(runs_.size());
    for (size_t i = 0; i < runs_.size(); ++i) {
        const Run& r = runs_[i];
        // A run may lack one of the textures; UV2.x gives that sample no weight in the shader.
        params_[i].set(kGlyphs, TextureRef(r.glyphs));
        params_[i].set(kPicture, TextureRef(r.picture));
        out.add({.mesh = mesh_.get(),
                 .surface = 0,
                 .material = r.depth_test ? tested_.get() : untested_.get(),
                 .transform = Transform3D::translation(anchors_[i]),
                 .params = &params_[i],
                 .priority = r.priority,
                 .cast_shadow = false,
                 .first_index = r.first_index,
                 .index_count = r.index_count});
    }
}

}  // namespace eng
