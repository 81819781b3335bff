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

Vec4 linear(Color c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {srgb_to_linear(c.r) * a, srgb_to_linear(c.g) * a, srgb_to_linear(c.b) * a, a};
}

// Radii that fit the box: adjacent corners never overlap.
Vec4 fit_radii(const CornerRadii& r, float w, float h) {
    Vec4 v{std::max(r.top_left, 0.0f), std::max(r.top_right, 0.0f), std::max(r.bottom_right, 0.0f),
           std::max(r.bottom_left, 0.0f)};
    float f = 1;
    auto limit = [&](float side, float a, float b) {
        if (a + b > side && a + b > 0) f = std::min(f, side / (a + b));
    };
    limit(w, v[0], v[1]);
    limit(w, v[3], v[2]);
    limit(h, v[0], v[3]);
    limit(h, v[1], v[2]);
    for (float& x : v) x *= f;
    return v;
}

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

bool compatible(Texture a, Texture b) { return !a || !b || a == b; }

}  // namespace

struct Canvas::Common {
    Vec4 color{};
    Vec4 color2{};
    Vec4 shape{};  // half size filled in by add_quad; blur and mode here
    Vec4 radius{};
    Vec4 border{};
};

Canvas::Canvas(Device& device) : device_(device) {}

Canvas::~Canvas() { device_.destroy(ramps_); }

void Canvas::begin(Vec2 size, float pixel_ratio, double time) {
    size_ = size;
    pixel_ratio_ = pixel_ratio > 0 ? pixel_ratio : 1;
    time_ = time;
    stats_ = {};
    vertices_.clear();
    for (Layer& l : layers_) {
        l.indices.clear();
        l.draws.clear();
    }
    if (layers_.empty()) layers_.push_back({});
    set_layer(0);
    clips_.clear();
    clip_stack_.clear();
    transforms_.assign(1, Transform2D{});
    shaders_.clear();
    shader_stack_.clear();
}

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
    clips_.push_back(box);
    clip_stack_.push_back(int(clips_.size() - 1));
}

void Canvas::pop_clip() {
    if (!clip_stack_.empty()) clip_stack_.pop_back();
}

void Canvas::push_transform(const Transform2D& t) { transforms_.push_back(transforms_.back() * t); }

void Canvas::pop_transform() {
    if (transforms_.size() > 1) transforms_.pop_back();
}

void Canvas::push_shader(CanvasShader shader, std::vector<ShaderUniform> uniforms) {
    shaders_.push_back({shader, std::move(uniforms)});
    shader_stack_.push_back(int(shaders_.size() - 1));
}

void Canvas::pop_shader() {
    if (!shader_stack_.empty()) shader_stack_.pop_back();
}

float Canvas::pixel_size() const {
    float s = transforms_.back().scale();
    return 1.0f / (pixel_ratio_ * (s > 1e-6f ? s : 1.0f));
}

bool Canvas::culled(const Rect& r) const {
    const Transform2D& t = transforms_.back();
    Vec2 p[4] = {t.apply({r.x, r.y}), t.apply({r.right(), r.y}), t.apply({r.right(), r.bottom()}),
                 t.apply({r.x, r.bottom()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    Rect view = clip_stack_.empty() ? Rect{0, 0, size_.x, size_.y} : clips_[size_t(clip_stack_.back())];
    return x1 <= view.x || y1 <= view.y || x0 >= view.right() || y0 >= view.bottom();
}

CanvasVertex* Canvas::add(const Key& key, uint32_t count, std::span<const uint32_t> local) {
    Layer& layer = current_layer();
    const int clip = clip_stack_.empty() ? -1 : clip_stack_.back();
    const int shader = shader_stack_.empty() ? -1 : shader_stack_.back();
    CanvasDraw* d = layer.draws.empty() ? nullptr : &layer.draws.back();
    bool same_clip = d && (d->clip == clip || (d->clip >= 0 && clip >= 0 && clips_[size_t(d->clip)] == clips_[size_t(clip)]));
    if (!d || !same_clip || d->shader != shader || !compatible(d->image, key.image) ||
        !compatible(d->glyphs, key.glyphs) || !compatible(d->ramp, key.ramp)) {
        layer.draws.push_back({uint32_t(layer.indices.size()), 0, {}, {}, {}, clip, shader});
        d = &layer.draws.back();
    }
    if (key.image) d->image = key.image;
    if (key.glyphs) d->glyphs = key.glyphs;
    if (key.ramp) d->ramp = key.ramp;
    const uint32_t base = uint32_t(vertices_.size());
    vertices_.resize(vertices_.size() + count);
    for (uint32_t i : local) layer.indices.push_back(base + i);
    d->count += uint32_t(local.size());
    return vertices_.data() + base;
}

void Canvas::add_quad(const Key& key, const Rect& r, const Rect& uv, const Common& c) {
    CanvasVertex* v = add(key, 4, kQuad);
    const Transform2D& t = transforms_.back();
    const Vec2 corner[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
    const Vec2 tex[4] = {{uv.x, uv.y}, {uv.right(), uv.y}, {uv.right(), uv.bottom()}, {uv.x, uv.bottom()}};
    const Vec2 centre = r.center();
    for (int i = 0; i < 4; ++i) {
        v[i].pos = t.apply(corner[i]);
        v[i].uv = tex[i];
        v[i].local = corner[i] - centre;
        v[i].color = c.color;
        v[i].color2 = c.color2;
        v[i].shape = c.shape;
        v[i].radius = c.radius;
        v[i].border = c.border;
    }
    ++stats_.items;
}

void Canvas::rect(const Rect& r, Color color) { box(r, {.fill = color}); }

void Canvas::box(const Rect& r, const BoxStyle& s) {
    if (r.empty()) return;
    const float px = pixel_size();
    const BoxShadow& sh = s.shadow;
    if (sh.color.a > 0) {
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
            c.shape = {sr.w * 0.5f, sr.h * 0.5f, blur, canvas_mode(CanvasSource::None, CanvasShape::Shadow)};
            add_quad({}, q, {0, 0, 1, 1}, c);
        }
    }
    const bool has_border = s.border_color.a > 0 &&
                            (s.border.left > 0 || s.border.top > 0 || s.border.right > 0 || s.border.bottom > 0);
    if (s.fill.a <= 0 && !has_border) return;
    Rect q = r.grown(px);
    if (culled(q)) return;
    Common c;
    c.color = linear(s.fill);
    c.radius = fit_radii(s.radius, r.w, r.h);
    c.shape = {r.w * 0.5f, r.h * 0.5f, 0, canvas_mode(CanvasSource::None, CanvasShape::Box)};
    if (has_border) {
        c.color2 = linear(s.border_color);
        c.border = {std::max(s.border.left, 0.0f), std::max(s.border.top, 0.0f), std::max(s.border.right, 0.0f),
                    std::max(s.border.bottom, 0.0f)};
    }
    add_quad({}, q, {0, 0, 1, 1}, c);
}

Texture Canvas::ramp_row(const Gradient& g, float& v) {
    if (!ramps_ || !device_.is_valid(ramps_)) {
        ramps_ = device_.create_texture(Image::blank(kRampWidth, kRampRows));
        ramp_rows_.clear();
    }
    const uint64_t key = hash_gradient(g);
    auto it = ramp_rows_.find(key);
    if (it == ramp_rows_.end()) {
        if (ramp_rows_.size() >= size_t(kRampRows)) ramp_rows_.clear();
        const int row = int(ramp_rows_.size());
        it = ramp_rows_.emplace(key, row).first;
        std::vector<GradientStop> stops = g.stops;
        std::stable_sort(stops.begin(), stops.end(),
                         [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
        Image* img = device_.edit_texture(ramps_, row, row + 1);
        for (int x = 0; x < kRampWidth; ++x) {
            const float t = float(x) / float(kRampWidth - 1);
            Color c = colors::transparent;
            if (!stops.empty()) {
                size_t k = 0;
                while (k < stops.size() && stops[k].offset < t) ++k;
                if (k == 0) {
                    c = stops.front().color;
                } else if (k == stops.size()) {
                    c = stops.back().color;
                } else {
                    const GradientStop &a = stops[k - 1], &b = stops[k];
                    const float span = b.offset - a.offset;
                    const float f = span > 0 ? (t - a.offset) / span : 1.0f;
                    // Mixed premultiplied, so a transparent stop fades without darkening.
                    const float alpha = a.color.a + (b.color.a - a.color.a) * f;
                    auto ch = [&](float ca, float cb) {
                        float p = ca * a.color.a + (cb * b.color.a - ca * a.color.a) * f;
                        return alpha > 0 ? p / alpha : 0.0f;
                    };
                    c = {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b), alpha};
                }
            }
            uint8_t* p = img->at(x, row);
            p[0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = uint8_t(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    }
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
    const float len2 = std::max(dot(dir, dir), 1e-12f);
    auto ramp_u = [&](Vec2 p) {
        Vec2 f{(p.x - r.x) / r.w, (p.y - r.y) / r.h};
        float t = dot(f - g.from, dir) / len2;
        return (t * float(kRampWidth - 1) + 0.5f) / float(kRampWidth);
    };
    Common c;
    c.color = linear(colors::white);
    c.radius = fit_radii(radius, r.w, r.h);
    c.shape = {r.w * 0.5f, r.h * 0.5f, 0, canvas_mode(CanvasSource::Ramp, CanvasShape::Box)};
    CanvasVertex* vx = add({.ramp = ramp}, 4, kQuad);
    const Transform2D& t = transforms_.back();
    const Vec2 corner[4] = {{q.x, q.y}, {q.right(), q.y}, {q.right(), q.bottom()}, {q.x, q.bottom()}};
    for (int i = 0; i < 4; ++i) {
        vx[i] = {};
        vx[i].pos = t.apply(corner[i]);
        vx[i].uv = {ramp_u(corner[i]), v};
        vx[i].local = corner[i] - r.center();
        vx[i].color = c.color;
        vx[i].shape = c.shape;
        vx[i].radius = c.radius;
    }
    ++stats_.items;
}

void Canvas::image(const Rect& r, Texture tex, Color tint, const Rect& uv) {
    if (r.empty() || culled(r) || !device_.is_valid(tex)) return;
    Common c;
    c.color = linear(tint);
    c.shape = {r.w * 0.5f, r.h * 0.5f, 0, canvas_mode(CanvasSource::Image, CanvasShape::None)};
    add_quad({.image = tex}, r, uv, c);
}

void Canvas::nine_patch(const Rect& r, Texture tex, const NinePatch& np, Color tint) {
    const Image* img = device_.texture_image(tex);
    if (!img || r.empty() || culled(r)) return;
    Common c;
    c.color = linear(tint);
    c.shape = {r.w * 0.5f, r.h * 0.5f, 0, canvas_mode(CanvasSource::Image, CanvasShape::None)};
    for (const NinePatchQuad& q : nine_patch_quads(r, img->width, img->height, np)) add_quad({.image = tex}, q.rect, q.uv, c);
}

void Canvas::polygon(std::span<const Vec2> points, Color color) {
    const size_t n = points.size();
    if (n < 3) return;
    const Transform2D& t = transforms_.back();
    std::vector<Vec2>& p = scratch_points_;
    p.resize(n);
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
    size_t k = tri.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t j = uint32_t((i + 1) % n);
        const uint32_t a = uint32_t(i);
        local[k++] = a, local[k++] = j, local[k++] = uint32_t(n) + j;
        local[k++] = a, local[k++] = uint32_t(n) + j, local[k++] = uint32_t(n) + a;
    }
    CanvasVertex* v = add({}, uint32_t(2 * n), local);
    const Vec4 col = linear(color);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        Vec2 e0 = cur - prev, e1 = next - cur;
        float l0 = std::max(length(e0), 1e-6f), l1 = std::max(length(e1), 1e-6f);
        Vec2 n0{e0.y / l0 * sign, -e0.x / l0 * sign}, n1{e1.y / l1 * sign, -e1.x / l1 * sign};
        Vec2 m = n0 + n1;
        float d2 = dot(m, m);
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
    const float w = width * t.scale();
    // Lines thinner than a pixel keep a pixel of width and fade instead.
    const float core = std::max(w - fringe, 0.0f) * 0.5f;
    Vec4 col = linear(color);
    if (w < fringe)
        for (float& ch : col) ch *= w / fringe;
    const size_t segments = closed ? n : n - 1;
    std::vector<uint32_t>& local = scratch_indices_;
    local.clear();
    for (size_t s = 0; s < segments; ++s) {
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
            return l > 1e-6f ? Vec2{-d.y / l, d.x / l} : Vec2{};
        };
        Vec2 n0 = has_prev ? normal(p[(i + n - 1) % n], cur) : Vec2{};
        Vec2 n1 = has_next ? normal(cur, p[(i + 1) % n]) : Vec2{};
        if (!has_prev) n0 = n1;
        if (!has_next) n1 = n0;
        Vec2 m = n0 + n1;
        float d2 = dot(m, m);
        // Miter, limited so sharp turns do not spike.
        nrm = d2 > 1e-6f ? m * (2.0f / std::max(d2, 0.5f)) : n0;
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
    const float grow = style.outline + std::max(std::fabs(style.shadow_offset.x), std::fabs(style.shadow_offset.y));
    if (culled(Rect{at.x, at.y, layout.size.x, layout.size.y}.grown(grow + layout.font_size * 0.5f))) return;
    const Transform2D& t = transforms_.back();
    const bool snap = t.is_translation();
    const float k = pixel_ratio_;
    const int size_q = int(std::lround(layout.font_size * k * 4));
    const int outline_q = style.outline > 0 ? std::max(1, int(std::lround(style.outline * k * 4))) : 0;
    if (size_q <= 0) return;

    auto pass = [&](int oq, Color color, Vec2 offset) {
        if (color.a <= 0) return;
        Common c;
        c.color = linear(color);
        c.shape = {0, 0, 0, canvas_mode(CanvasSource::Glyphs, CanvasShape::None)};
        for (const PositionedGlyph& g : layout.glyphs) {
            const GlyphImage* gi = fonts->glyph(layout.font, g.face, g.glyph, size_q, oq);
            if (!gi || !gi->page) continue;
            Vec2 pen{at.x + g.x + offset.x, at.y + g.y + offset.y};
            Rect r;
            if (snap) {
                // Whole pixels keep the glyph images sharp.
                float x = std::round((pen.x + t.tx) * k) + float(gi->left);
                float y = std::round((pen.y + t.ty) * k) - float(gi->top);
                r = {x / k - t.tx, y / k - t.ty, float(gi->width) / k, float(gi->height) / k};
            } else {
                r = {pen.x + float(gi->left) / k, pen.y - float(gi->top) / k, float(gi->width) / k,
                     float(gi->height) / k};
            }
            add_quad({.glyphs = gi->page}, r, {gi->u0, gi->v0, gi->u1 - gi->u0, gi->v1 - gi->v0}, c);
        }
    };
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
        for (CanvasDraw d : l.draws) {
            if (d.count == 0) continue;
            d.first += offset;
            frame_draws_.push_back(d);
        }
    }
    return {size_, pixel_ratio_, time_, vertices_, frame_indices_, frame_draws_, clips_, shaders_};
}

const CanvasStats& Canvas::submit() {
    CanvasFrame f = frame();
    device_.draw_canvas(f);
    stats_.draws = int(f.draws.size());
    stats_.vertices = f.vertices.size();
    stats_.indices = f.indices.size();
    return stats_;
}

}  // namespace eng
