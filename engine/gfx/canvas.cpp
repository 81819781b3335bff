/*
 * Records 2D items as vertices and indices, merges neighbouring items into draws, and hands the
 * result to the device. begin() must come first: it resets the frame and puts down the identity
 * transform that the drawing methods read. Shapes are culled against the clip or viewport where
 * they have a cheap bound, then go through add(), which joins the current layer's last draw or
 * opens a new one. The layers share one vertex array but keep their own indices and draws, which
 * frame() joins in z order for submit(). Gradient ramps and the vertex storage outlive the frame.
 */
#include "engine/gfx/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/gfx/fonts.hpp"
#include "engine/gfx/tessellate.hpp"

namespace eng {

namespace {

using Vec4 = std::array<float, 4>;

constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
constexpr int kRampWidth = 256, kRampRows = 256;

// Answers linear light premultiplied by alpha, so scaling all four channels fades a colour evenly.
// Only alpha is clamped here.
Vec4 linear(Color c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {srgb_to_linear(c.r) * a, srgb_to_linear(c.g) * a, srgb_to_linear(c.b) * a, a};
}

// Radii that fit the box: adjacent corners never overlap.
Vec4 fit_radii(const CornerRadii& r, float w, float h) {
    // Negative radii count as square corners. One factor shrinks all four, so their proportions
    // hold: radii of 30 on a 100x40 box need 60 of a 40 side, giving f = 2/3 and radii of 20.
    Vec4 v{std::max(r.top_left, 0.0f), std::max(r.top_right, 0.0f), std::max(r.bottom_right, 0.0f),
           std::max(r.bottom_left, 0.0f)};
    float f = 1;
    auto limit = [&](float side, float a, float b) {
        // The second test keeps a zero sum out of the division.
        if (a + b > side && a + b > 0) f = std::min(f, side / (a + b));
    };
    limit(w, v[0], v[1]);
    limit(w, v[3], v[2]);
    limit(h, v[0], v[3]);
    limit(h, v[1], v[2]);
    for (float& x : v) x *= f;
    return v;
}

// Covers the stops but not from and to, because a ramp row holds colours only. Gradients that
// differ just in direction share a row.
uint64_t hash_gradient(const Gradient& g) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (const GradientStop& s : g.stops) {
        mix(s.offset);
        mix(s.color.r);
        mix(s.color.g);
        mix(s.color.b);
        mix(s.color.a);
    }
    return h;
}

// An empty handle agrees with anything, so a draw without a glyph page or ramp can still take one
// on from a later item.
bool compatible(Texture a, Texture b) { return !a || !b || a == b; }

}  // namespace

// What one item passes on to its vertices and shape record: color, source and kind end up on the
// vertices, while color2, shape, radius and border go into the record.
struct Canvas::Common {
    Vec4 color{};
    Vec4 color2{};
    Vec4 shape{};  // half size and blur of the shape
    Vec4 radius{};
    Vec4 border{};
    CanvasSource source = CanvasSource::None;
    CanvasShape kind = CanvasShape::None;
};

namespace {

std::array<uint16_t, 4> half4(const Vec4& v) {
    return {half_from_float(v[0]), half_from_float(v[1]), half_from_float(v[2]), half_from_float(v[3])};
}

}  // namespace

uint32_t Canvas::item_info(const Common& c, int image_slot, const Rect& r) {
    // Image slots are coded as consecutive sources starting at CanvasSource::Image, so slot 2
    // becomes Image + 2.
    const int source = c.source == CanvasSource::Image ? int(CanvasSource::Image) + std::max(image_slot, 0)
                                                       : int(c.source);
    // Items without a shape need no record unless a custom shader is in force.
    if (c.kind == CanvasShape::None && shader_stack_.empty()) return canvas_info(source, c.kind);
    CanvasShapeRecord rec{c.color2, c.shape, c.radius, c.border};
    // The record then carries the quad's half size: an 80x40 item stores {40, 20, 0, 0}.
    if (c.kind == CanvasShape::None) rec.shape = {r.w * 0.5f, r.h * 0.5f, 0, 0};
    shapes_.push_back(rec);
    return canvas_info(source, c.kind, uint32_t(shapes_.size() - 1));
}

Canvas::Canvas(Device& device) : device_(device) {}

Canvas::~Canvas() { device_.destroy(ramps_); }

void Canvas::begin(Vec2 size, float pixel_ratio, double time) {
    size_ = size;
    pixel_ratio_ = pixel_ratio > 0 ? pixel_ratio : 1;
    time_ = time;
    stats_ = {};
    // Only the count is reset. The old vertices stay in the array, so whoever calls add() must
    // write every vertex it gets.
    vertex_count_ = 0;
    shapes_.clear();
    // Layers survive between frames with their storage; only their contents go.
    for (Layer& l : layers_) {
        l.indices.clear();
        l.draws.clear();
    }
    if (layers_.empty()) layers_.push_back({});
    set_layer(0);
    clips_.clear();
    clip_stack_.clear();
    // This identity entry stays at the bottom of the stack, so transforms_.back() is valid for the
    // whole frame.
    transforms_.assign(1, Transform2D{});
    shaders_.clear();
    shader_stack_.clear();
}

// Finds the layer by binary search or inserts it in z order. An insertion moves the layers behind
// it and may reallocate the array, so the place is kept as an index and worked out anew on every
// call.
void Canvas::set_layer(int z) {
    auto it = std::lower_bound(layers_.begin(), layers_.end(), z, [](const Layer& l, int v) { return l.z < v; });
    if (it == layers_.end() || it->z != z) {
        Layer l;
        l.z = z;
        it = layers_.insert(it, std::move(l));
    }
    layer_z_ = z;
    layer_index_ = size_t(it - layers_.begin());
}

Canvas::Layer& Canvas::current_layer() { return layers_[layer_index_]; }

// Clips are kept in canvas space as upright rectangles, so under a rotation the bounding box of
// the turned rectangle is what clips.
void Canvas::push_clip(const Rect& r) {
    const Transform2D& t = transforms_.back();
    Vec2 p[4] = {t.apply({r.x, r.y}), t.apply({r.right(), r.y}), t.apply({r.right(), r.bottom()}),
                 t.apply({r.x, r.bottom()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    Rect box{x0, y0, x1 - x0, y1 - y0};
    if (!clip_stack_.empty()) box = box.intersection(clips_[size_t(clip_stack_.back())]);
    // Rectangles are appended and stay until begin(), even after pop_clip(), because recorded
    // draws refer to them by index.
    clips_.push_back(box);
    clip_stack_.push_back(int(clips_.size() - 1));
}

void Canvas::pop_clip() {
    if (!clip_stack_.empty()) clip_stack_.pop_back();
}

// Each entry holds the full product with its parents, so drawing reads just the top one and
// popping restores the parent without an inverse.
void Canvas::push_transform(const Transform2D& t) { transforms_.push_back(transforms_.back() * t); }

void Canvas::pop_transform() {
    if (transforms_.size() > 1) transforms_.pop_back();
}

// Every push makes a new entry, and draws are matched by its index. Pushing the same shader twice
// therefore starts a new draw; keep one push around items that should merge.
void Canvas::push_shader(CanvasShader shader, std::vector<ShaderUniform> uniforms) {
    shaders_.push_back({shader, std::move(uniforms)});
    shader_stack_.push_back(int(shaders_.size() - 1));
}

void Canvas::pop_shader() {
    if (!shader_stack_.empty()) shader_stack_.pop_back();
}

float Canvas::pixel_size() const {
    const Transform2D& t = transforms_.back();
    if (t.is_translation()) return 1.0f / pixel_ratio_;
    float s = t.scale();
    // At ratio 2 and scale 4 a pixel is 1 / 8 = 0.125 units. A scale near zero is taken as 1 so
    // that the result stays finite.
    return 1.0f / (pixel_ratio_ * (s > 1e-6f ? s : 1.0f));
}

// Compares the item's transformed bounds with the clip in force, or with the viewport when there
// is none. Both sides are in canvas space, and merely touching an edge counts as outside.
bool Canvas::culled(const Rect& r) const {
    const Transform2D& t = transforms_.back();
    const Rect view = clip_stack_.empty() ? Rect{0, 0, size_.x, size_.y} : clips_[size_t(clip_stack_.back())];
    if (t.is_translation()) {
        const float x0 = r.x + t.tx, y0 = r.y + t.ty;
        return x0 + r.w <= view.x || y0 + r.h <= view.y || x0 >= view.right() || y0 >= view.bottom();
    }
    Vec2 p[4] = {t.apply({r.x, r.y}), t.apply({r.right(), r.y}), t.apply({r.right(), r.bottom()}),
                 t.apply({r.x, r.bottom()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return x1 <= view.x || y1 <= view.y || x0 >= view.right() || y0 >= view.bottom();
}

// The returned pointer holds only until the next add(), which may reallocate the vertices. Just
// the layer's last draw is considered for merging, since joining an earlier one would change the
// painting order.
CanvasVertex* Canvas::add(const Key& key, uint32_t count, std::span<const uint32_t> local, int* image_slot) {
    Layer& layer = current_layer();
    const int clip = clip_stack_.empty() ? -1 : clip_stack_.back();
    const int shader = shader_stack_.empty() ? -1 : shader_stack_.back();
    CanvasDraw* d = layer.draws.empty() ? nullptr : &layer.draws.back();
    // Clips are compared by value as well as by index, so popping a clip and pushing an equal one
    // does not split the draw.
    bool fits = d && d->shader == shader && compatible(d->glyphs, key.glyphs) && compatible(d->ramp, key.ramp) &&
                (d->clip == clip || (d->clip >= 0 && clip >= 0 && clips_[size_t(d->clip)] == clips_[size_t(clip)]));
    // A custom shader sees one picture, as TEXTURE.
    const int slots = shader >= 0 ? 1 : kCanvasImageSlots;
    int slot = -1;
    // Takes the first slot that already holds this picture or is still empty. Slots fill from the
    // front, so an empty one means the picture is not bound further on. With all slots taken by
    // others, a new draw is needed.
    if (fits && key.image) {
        for (int i = 0; i < slots && slot < 0; ++i)
            if (d->images[size_t(i)] == key.image || !d->images[size_t(i)]) slot = i;
        fits = slot >= 0;
    }
    if (!fits) {
        // The first index counts from the start of this layer's list; frame() shifts it to its
        // place in the merged list.
        layer.draws.push_back({uint32_t(layer.indices.size()), 0, {}, {}, {}, clip, shader});
        d = &layer.draws.back();
        slot = key.image ? 0 : -1;
    }
    if (slot >= 0) d->images[size_t(slot)] = key.image;
    if (key.glyphs) d->glyphs = key.glyphs;
    if (key.ramp) d->ramp = key.ramp;
    if (image_slot) *image_slot = slot;
    // The array only grows, so frames after the first write in place.
    const uint32_t base = uint32_t(vertex_count_);
    vertex_count_ += count;
    if (vertex_count_ > vertices_.size()) vertices_.resize(std::max(vertex_count_, vertices_.size() * 2));
    // Local indices become positions in the shared vertex array: a quad added at base 8 stores 8,
    // 9, 10, 8, 10, 11.
    for (uint32_t i : local) layer.indices.push_back(base + i);
    d->count += uint32_t(local.size());
    return vertices_.data() + base;
}

void Canvas::add_quad(const Key& key, const Rect& r, const Rect& uv, const Common& c) {
    int slot = -1;
    // The vertices are reserved before item_info runs, because the image slot is known only once a
    // draw has been chosen.
    CanvasVertex* v = add(key, 4, kQuad, &slot);
    const uint32_t info = item_info(c, slot, r);
    const auto color = half4(c.color);
    const Transform2D& t = transforms_.back();
    const Vec2 corner[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
    const Vec2 tex[4] = {{uv.x, uv.y}, {uv.right(), uv.y}, {uv.right(), uv.bottom()}, {uv.x, uv.bottom()}};
    const Vec2 centre = r.center();
    for (int i = 0; i < 4; ++i) {
        v[i].pos = t.apply(corner[i]);
        v[i].uv = tex[i];
        // Measured from the centre and left untransformed, in the same units as the half sizes and
        // radii of the shape record, so a turned or scaled item keeps its shape.
        v[i].local = corner[i] - centre;
        v[i].color = color;
        v[i].info = info;
    }
}

void Canvas::rect(const Rect& r, Color color) { box(r, {.fill = color}); }

void Canvas::box(const Rect& r, const BoxStyle& s) {
    if (r.empty()) return;
    const float px = pixel_size();
    const BoxShadow& sh = s.shadow;
    // A shadow and its box count as one item, whichever of the two is actually drawn.
    bool counted = false;
    if (sh.color.a > 0) {
        // The spread grows box and radii together: a 100x50 box with radius 8 and spread 4 casts a
        // 108x58 shadow with radius 12. A negative spread can leave nothing, which the empty test
        // below catches.
        Rect sr{r.x + sh.offset.x - sh.spread, r.y + sh.offset.y - sh.spread, r.w + 2 * sh.spread,
                r.h + 2 * sh.spread};
        const float blur = std::max(sh.blur, 0.0f);
        if (!sr.empty() && !culled(sr.grown(blur + px))) {
            Common c;
            c.color = linear(sh.color);
            CornerRadii rr{s.radius.top_left + sh.spread, s.radius.top_right + sh.spread,
                           s.radius.bottom_right + sh.spread, s.radius.bottom_left + sh.spread};
            c.radius = fit_radii(rr, sr.w, sr.h);
            // The shadow's box is the unexpanded one; the quad covers the blur.
            Rect q = sr.grown(blur + px);
            c.shape = {sr.w * 0.5f, sr.h * 0.5f, blur, 0};
            c.kind = CanvasShape::Shadow;
            add_quad({}, q, {0, 0, 1, 1}, c);
            ++stats_.items;
            counted = true;
        }
    }
    const bool has_border = s.border_color.a > 0 &&
                            (s.border.left > 0 || s.border.top > 0 || s.border.right > 0 || s.border.bottom > 0);
    // A box with just a shadow ends here, with the shadow already recorded. A transparent fill
    // alone is no reason to stop, as the border may still show.
    if (s.fill.a <= 0 && !has_border) return;
    // The extra pixel leaves room for the soft edge, while the shape below keeps the true size of
    // r.
    Rect q = r.grown(px);
    if (culled(q)) return;
    if (!counted) ++stats_.items;
    Common c;
    c.color = linear(s.fill);
    c.radius = fit_radii(s.radius, r.w, r.h);
    c.shape = {r.w * 0.5f, r.h * 0.5f, 0, 0};
    c.kind = CanvasShape::Box;
    if (has_border) {
        c.color2 = linear(s.border_color);
        c.border = {std::max(s.border.left, 0.0f), std::max(s.border.top, 0.0f), std::max(s.border.right, 0.0f),
                    std::max(s.border.bottom, 0.0f)};
    }
    add_quad({}, q, {0, 0, 1, 1}, c);
}

// Answers the shared ramp texture and sets v to the row of this gradient, painting the row the
// first time its stops are seen.
Texture Canvas::ramp_row(const Gradient& g, float& v) {
    if (!ramps_ || !device_.is_valid(ramps_)) {
        ramps_ = device_.create_texture(Image::blank(kRampWidth, kRampRows));
        // A new texture is blank, so rows remembered from an earlier one no longer hold.
        ramp_rows_.clear();
    }
    const uint64_t key = hash_gradient(g);
    auto it = ramp_rows_.find(key);
    if (it == ramp_rows_.end()) {
        if (ramp_rows_.size() >= size_t(kRampRows)) ramp_rows_.clear();
        const int row = int(ramp_rows_.size());
        it = ramp_rows_.emplace(key, row).first;
        std::vector<GradientStop> stops = g.stops;
        // Sampling gets the stops in ascending order. The stable sort keeps stops with equal
        // offsets in the order given, so a hard colour change runs the intended way.
        std::stable_sort(stops.begin(), stops.end(),
                         [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
        Image* img = device_.edit_texture(ramps_, row, row + 1);
        for (int x = 0; x < kRampWidth; ++x) {
            // The first texel is exactly t = 0 and the last exactly t = 1; ramp_u in gradient()
            // relies on this spacing.
            const float t = float(x) / float(kRampWidth - 1);
            const Color c = sample_stops(stops, t);
            uint8_t* p = img->at(x, row);
            p[0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = uint8_t(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    }
    // Aims at the middle of the row so that filtering does not mix in its neighbours: row 3 gives
    // 3.5 / 256.
    v = (float(it->second) + 0.5f) / float(kRampRows);
    return ramps_;
}

void Canvas::gradient(const Rect& r, const Gradient& g, const CornerRadii& radius) {
    if (r.empty() || g.stops.empty()) return;
    const float px = pixel_size();
    Rect q = r.grown(px);
    if (culled(q)) return;
    float v = 0;
    Texture ramp = ramp_row(g, v);
    // The ramp coordinate is affine in position, so per-vertex values are exact.
    const Vec2 dir = g.to - g.from;
    // Equal from and to points would give a zero length; the floor keeps the division finite.
    const float len2 = std::max(dot(dir, dir), 1e-12f);
    auto ramp_u = [&](Vec2 p) {
        // Fractions are taken of r and not of the grown quad, so the added pixel does not shift
        // the colours.
        Vec2 f{(p.x - r.x) / r.w, (p.y - r.y) / r.h};
        float t = dot(f - g.from, dir) / len2;
        // Maps t to texel centres: t = 0 becomes 0.5 / 256 and t = 1 becomes 255.5 / 256.
        return (t * float(kRampWidth - 1) + 0.5f) / float(kRampWidth);
    };
    Common c;
    c.color = linear(colors::white);
    c.radius = fit_radii(radius, r.w, r.h);
    c.shape = {r.w * 0.5f, r.h * 0.5f, 0, 0};
    c.source = CanvasSource::Ramp;
    c.kind = CanvasShape::Box;
    // The quad is written by hand because add_quad spreads an upright uv rectangle, while a
    // slanted gradient needs its own u at each corner.
    CanvasVertex* vx = add({.ramp = ramp}, 4, kQuad);
    const uint32_t info = item_info(c, -1, r);
    const auto color = half4(c.color);
    const Transform2D& t = transforms_.back();
    const Vec2 corner[4] = {{q.x, q.y}, {q.right(), q.y}, {q.right(), q.bottom()}, {q.x, q.bottom()}};
    for (int i = 0; i < 4; ++i) {
        vx[i].pos = t.apply(corner[i]);
        vx[i].uv = {ramp_u(corner[i]), v};
        vx[i].local = corner[i] - r.center();
        vx[i].color = color;
        vx[i].info = info;
    }
    ++stats_.items;
}

void Canvas::image(const Rect& r, Texture tex, Color tint, const Rect& uv) {
    if (r.empty() || culled(r) || !device_.is_valid(tex)) return;
    Common c;
    c.color = linear(tint);
    c.shape = {r.w * 0.5f, r.h * 0.5f, 0, 0};
    c.source = CanvasSource::Image;
    add_quad({.image = tex}, r, uv, c);
    ++stats_.items;
}

void Canvas::nine_patch(const Rect& r, Texture tex, const NinePatch& np, Color tint) {
    const Image* img = device_.texture_image(tex);
    // The picture's pixel size is needed to place the cuts, so a texture without an image draws
    // nothing. All the patches together count as one item.
    if (!img || r.empty() || culled(r)) return;
    Common c;
    c.color = linear(tint);
    c.shape = {r.w * 0.5f, r.h * 0.5f, 0, 0};
    c.source = CanvasSource::Image;
    ++stats_.items;
    for (const NinePatchQuad& q : nine_patch_quads(r, img->width, img->height, np)) add_quad({.image = tex}, q.rect, q.uv, c);
}

void Canvas::polygon(std::span<const Vec2> points, Color color) {
    const size_t n = points.size();
    if (n < 3) return;
    const Transform2D& t = transforms_.back();
    std::vector<Vec2>& p = scratch_points_;
    p.resize(n);
    // The points are transformed before the edge is built, so the fringe stays one physical pixel
    // wide at any scale.
    for (size_t i = 0; i < n; ++i) p[i] = t.apply(points[i]);
    std::vector<uint32_t>& tri = scratch_indices_;
    tri.clear();
    triangulate(p, tri);
    if (tri.empty()) return;
    const float fringe = 1.0f / pixel_ratio_;
    const float sign = signed_area2(p) > 0 ? 1.0f : -1.0f;  // outward normals point left of clockwise edges
    // Inner ring (full colour, pulled in by half a pixel) and outer ring
    // (transparent, pushed out by half a pixel): the edge fades over a pixel.
    std::vector<uint32_t> local(tri.size() + n * 6);
    std::copy(tri.begin(), tri.end(), local.begin());
    // Vertices 0 to n-1 are the inner ring, which the triangles use, and n to 2n-1 the outer. Each
    // edge adds two triangles between them; for a square the last edge joins 3 and 0 to 7 and 4.
    size_t k = tri.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t j = uint32_t((i + 1) % n);
        const uint32_t a = uint32_t(i);
        local[k++] = a, local[k++] = j, local[k++] = uint32_t(n) + j;
        local[k++] = a, local[k++] = uint32_t(n) + j, local[k++] = uint32_t(n) + a;
    }
    CanvasVertex* v = add({}, uint32_t(2 * n), local);
    const auto col = half4(linear(color));
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        Vec2 e0 = cur - prev, e1 = next - cur;
        float l0 = std::max(length(e0), 1e-6f), l1 = std::max(length(e1), 1e-6f);
        Vec2 n0{e0.y / l0 * sign, -e0.x / l0 * sign}, n1{e1.y / l1 * sign, -e1.x / l1 * sign};
        Vec2 m = n0 + n1;
        float d2 = dot(m, m);
        // With unit normals, m * 2 / d2 lies exactly one unit from both edges: at a right angle d2
        // = 2 and the length is 1.41. The floor of 0.25 caps the length at 4 on sharp corners, and
        // normals that cancel out fall back to the first.
        Vec2 miter = d2 > 1e-6f ? m * (2.0f / std::max(d2, 0.25f)) : n0;
        Vec2 off = miter * (fringe * 0.5f);
        v[i] = {};
        v[i].pos = cur - off;
        v[i].color = col;
        v[n + i] = {};
        v[n + i].pos = cur + off;
    }
    ++stats_.items;
}

void Canvas::polyline(std::span<const Vec2> points, float width, Color color, bool closed) {
    const size_t n = points.size();
    if (n < 2 || width <= 0) return;
    const Transform2D& t = transforms_.back();
    std::vector<Vec2>& p = scratch_points_;
    p.resize(n);
    for (size_t i = 0; i < n; ++i) p[i] = t.apply(points[i]);
    const float fringe = 1.0f / pixel_ratio_;
    // The width is scaled along with the points, while the fringe stays in physical pixels.
    const float w = width * t.scale();
    // Lines thinner than a pixel keep a pixel of width and fade instead.
    const float core = std::max(w - fringe, 0.0f) * 0.5f;
    Vec4 lin = linear(color);
    // The colour is premultiplied, so all four channels shrink together: half a pixel of width
    // draws at half strength.
    if (w < fringe)
        for (float& ch : lin) ch *= w / fringe;
    const auto col = half4(lin);
    const size_t segments = closed ? n : n - 1;
    std::vector<uint32_t>& local = scratch_indices_;
    local.clear();
    for (size_t s = 0; s < segments; ++s) {
        // Each point owns four vertices across the line, and each segment joins two such rows with
        // three lanes: fade, core, fade. The modulo leads a closed line's last segment back to the
        // first point.
        const uint32_t a = uint32_t(s * 4), b = uint32_t(((s + 1) % n) * 4);
        for (uint32_t lane = 0; lane < 3; ++lane) {
            local.insert(local.end(), {a + lane, b + lane, b + lane + 1, a + lane, b + lane + 1, a + lane + 1});
        }
    }
    CanvasVertex* v = add({}, uint32_t(4 * n), local);
    for (size_t i = 0; i < n; ++i) {
        const bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
        Vec2 cur = p[i];
        Vec2 nrm{};
        auto normal = [](Vec2 a, Vec2 b) {
            Vec2 d = b - a;
            float l = length(d);
            // Repeated points have no direction and give a zero normal instead of a division by
            // zero.
            return l > 1e-6f ? Vec2{-d.y / l, d.x / l} : Vec2{};
        };
        Vec2 n0 = has_prev ? normal(p[(i + n - 1) % n], cur) : Vec2{};
        Vec2 n1 = has_next ? normal(cur, p[(i + 1) % n]) : Vec2{};
        // An open end has one segment only and borrows its normal, which makes the cap square to
        // the line.
        if (!has_prev) n0 = n1;
        if (!has_next) n1 = n0;
        Vec2 m = n0 + n1;
        float d2 = dot(m, m);
        // Miter, limited so sharp turns do not spike.
        nrm = d2 > 1e-6f ? m * (2.0f / std::max(d2, 0.5f)) : n0;
        // At ratio 1 a line of width 3 has core 1, so the offsets are 2, 1, -1 and -2. The fade is
        // halfway at 1.5, which is the true edge. The two outer vertices keep the empty colour.
        const float offs[4] = {core + fringe, core, -core, -core - fringe};
        for (int k = 0; k < 4; ++k) {
            CanvasVertex& x = v[i * 4 + size_t(k)];
            x = {};
            x.pos = cur + nrm * offs[k];
            if (k == 1 || k == 2) x.color = col;
        }
    }
    ++stats_.items;
}

void Canvas::text(const TextLayout& layout, Vec2 at, const TextStyle& style) {
    Fonts* fonts = layout.fonts;
    if (!fonts || layout.glyphs.empty() || layout.font_size <= 0) return;
    // Outline, shadow and overhanging letters can reach past the layout's box, so the cull test
    // allows for all three.
    const float grow = style.outline + std::max(std::fabs(style.shadow_offset.x), std::fabs(style.shadow_offset.y));
    if (culled(Rect{at.x, at.y, layout.size.x, layout.size.y}.grown(grow + layout.font_size * 0.5f))) return;
    const Transform2D& t = transforms_.back();
    const bool snap = t.is_translation();
    const float k = pixel_ratio_;
    // Sizes are rounded to quarters of a physical pixel, so near-equal sizes share glyph images:
    // size 16 at ratio 2 asks for 128. A visible outline gets at least one quarter.
    const int size_q = int(std::lround(layout.font_size * k * 4));
    const int outline_q = style.outline > 0 ? std::max(1, int(std::lround(style.outline * k * 4))) : 0;
    if (size_q <= 0) return;
    ++stats_.items;

    // Glyph images of the layout at this size, looked up once and kept on
    // the layout until the size or the atlas changes.
    auto images = [&](int oq) -> const std::vector<const GlyphImage*>& {
        // Plain and outlined glyphs are kept apart, so drawing both in one call does not make them
        // evict each other.
        TextLayout::DrawnGlyphs& d = layout.drawn[oq > 0 ? 1 : 0];
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (d.size_q == size_q && d.outline_q == oq && d.generation == fonts->generation() &&
                d.images.size() == layout.glyphs.size())
                break;
            const uint64_t generation = fonts->generation();
            d.images.resize(layout.glyphs.size());
            for (size_t i = 0; i < layout.glyphs.size(); ++i) {
                const PositionedGlyph& g = layout.glyphs[i];
                d.images[i] = fonts->glyph(layout.font, g.face, g.glyph, size_q, oq);
            }
            // Emptying the atlas midway leaves earlier pointers dead: look up again.
            d.size_q = size_q;
            d.outline_q = oq;
            // A generation that changed during the loop is stored as 0, so that the next attempt
            // does not take the list for current.
            d.generation = generation == fonts->generation() ? generation : 0;
        }
        return d.images;
    };

    auto pass = [&](int oq, Color color, Vec2 offset) {
        if (color.a <= 0) return;
        const std::vector<const GlyphImage*>& imgs = images(oq);
        Common c;
        c.color = linear(color);
        c.source = CanvasSource::Glyphs;
        const auto col = half4(c.color);
        const uint32_t info = canvas_info(int(CanvasSource::Glyphs), CanvasShape::None);
        for (size_t i = 0; i < imgs.size(); ++i) {
            const GlyphImage* gi = imgs[i];
            if (!gi || !gi->page) continue;
            const PositionedGlyph& g = layout.glyphs[i];
            const Vec2 pen{at.x + g.x + offset.x, at.y + g.y + offset.y};
            const Rect uv{gi->u0, gi->v0, gi->u1 - gi->u0, gi->v1 - gi->v0};
            // Under rotation or scaling whole pixels mean nothing, and a custom shader needs the
            // shape record that add_quad makes. Both cases take the general path.
            if (!snap || !shader_stack_.empty()) {
                Rect r{pen.x + float(gi->left) / k, pen.y - float(gi->top) / k, float(gi->width) / k,
                       float(gi->height) / k};
                add_quad({.glyphs = gi->page}, r, uv, c);
                continue;
            }
            // Whole pixels keep the glyph images sharp.
            const float x0 = (std::floor((pen.x + t.tx) * k + 0.5f) + float(gi->left)) / k;
            // The pen is rounded first and the glyph's offset added after: y 10.3 at ratio 2
            // becomes 20.6, then 21, and a top of 8 gives 13 / 2 = 6.5. The translation is already
            // included, so the vertices below skip the transform.
            const float y0 = (std::floor((pen.y + t.ty) * k + 0.5f) - float(gi->top)) / k;
            const float x1 = x0 + float(gi->width) / k, y1 = y0 + float(gi->height) / k;
            const Vec2 half{(x1 - x0) * 0.5f, (y1 - y0) * 0.5f};
            CanvasVertex* v = add({.glyphs = gi->page}, 4, kQuad);
            v[0] = {{x0, y0}, {uv.x, uv.y}, {-half.x, -half.y}, col, info};
            v[1] = {{x1, y0}, {uv.right(), uv.y}, {half.x, -half.y}, col, info};
            v[2] = {{x1, y1}, {uv.right(), uv.bottom()}, {half.x, half.y}, col, info};
            v[3] = {{x0, y1}, {uv.x, uv.bottom()}, {-half.x, half.y}, col, info};
        }
    };
    // Painted from back to front: shadow, outline, then the letters. The shadow uses the outlined
    // images when there is an outline.
    pass(outline_q, style.shadow_color, style.shadow_offset);
    pass(outline_q, outline_q > 0 ? style.outline_color : colors::transparent, {});
    pass(0, style.color, {});
}

CanvasFrame Canvas::frame() {
    frame_indices_.clear();
    frame_draws_.clear();
    for (const Layer& l : layers_) {
        const uint32_t offset = uint32_t(frame_indices_.size());
        frame_indices_.insert(frame_indices_.end(), l.indices.begin(), l.indices.end());
        // Works on a copy, so the layer's own draw keeps its offset and frame() can be called
        // again. If the layers before hold 12 indices, a draw starting at 6 moves to 18. The
        // indices themselves need no change, as all layers share the vertices.
        for (CanvasDraw d : l.draws) {
            if (d.count == 0) continue;
            d.first += offset;
            frame_draws_.push_back(d);
        }
    }
    return {size_, pixel_ratio_, time_, std::span(vertices_).first(vertex_count_), frame_indices_, shapes_, frame_draws_, clips_, shaders_};
}

const CanvasStats& Canvas::submit() {
    CanvasFrame f = frame();
    device_.draw_canvas(f);
    // Draws, vertices and indices are counted from the merged frame; items were counted while
    // recording.
    stats_.draws = int(f.draws.size());
    stats_.vertices = f.vertices.size();
    stats_.indices = f.indices.size();
    return stats_;
}

}  // namespace eng
