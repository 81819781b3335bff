#pragma once
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/gfx/canvas_frame.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/color_ramp.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/nine_patch.hpp"
#include "engine/gfx/text_layout.hpp"

namespace eng {

struct CornerRadii {
    float top_left = 0, top_right = 0, bottom_right = 0, bottom_left = 0;
    static CornerRadii all(float r) { return {r, r, r, r}; }
};

struct Sides {
    float left = 0, top = 0, right = 0, bottom = 0;
    static Sides all(float w) { return {w, w, w, w}; }
};

struct BoxShadow {
    Color color = colors::transparent;
    float blur = 0;    // softness of the edge, in units
    Vec2 offset{};
    float spread = 0;  // grows the shadow's box on every side
};

// A rounded box: fill, per-corner radius, per-side border and a drop shadow,
// drawn by a distance function, so edges are smooth at any size, scale or
// rotation.
struct BoxStyle {
    Color fill = colors::white;
    CornerRadii radius{};
    Sides border{};
    Color border_color = colors::transparent;
    BoxShadow shadow{};
};

// A linear gradient from `from` to `to`, points given as fractions of the
// rectangle it fills. Colours are mixed in sRGB, as designers pick them.
struct Gradient {
    std::vector<GradientStop> stops;
    Vec2 from{0, 0.5f};
    Vec2 to{1, 0.5f};
};

// Outline and shadow of drawn text. The outline is a stroke of this width
// centred on the letters' edges; the shadow repeats the outlined shape
// (or the plain one without outline) at an offset.
struct TextStyle {
    Color color = colors::white;
    float outline = 0;
    Color outline_color = colors::black;
    Color shadow_color = colors::transparent;
    Vec2 shadow_offset{};
};

struct CanvasStats {
    int items = 0;
    int draws = 0;
    size_t vertices = 0;
    size_t indices = 0;
};

// The 2D batcher. Everything drawn between begin() and submit() is kept as
// vertices, grouped by draw layer (lower layers first, in call order within
// a layer) and merged into as few draws as textures, clip rectangles and
// custom shaders allow: consecutive items that agree on those are one draw.
// Positions are in interface units; clip, transform and shader are stacks
// that apply to the items recorded while they are pushed.
class Canvas {
public:
    explicit Canvas(Device& device);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Starts a frame over a viewport of `size` units shown at `pixel_ratio`
    // physical pixels per unit; `time` is what custom shaders see as TIME.
    void begin(Vec2 size, float pixel_ratio = 1, double time = 0);
    // Hands the frame to the device; answers what it took.
    const CanvasStats& submit();
    const CanvasStats& stats() const { return stats_; }

    void set_layer(int layer);
    int layer() const { return layer_z_; }
    void push_clip(const Rect& rect);  // intersected with the clip in force
    void pop_clip();
    void push_transform(const Transform2D& t);  // applied after the current one
    void pop_transform();
    void push_shader(CanvasShader shader, std::vector<ShaderUniform> uniforms = {});
    void pop_shader();

    void rect(const Rect& r, Color color);
    void box(const Rect& r, const BoxStyle& style);
    void gradient(const Rect& r, const Gradient& g, const CornerRadii& radius = {});
    // A picture (or the part `uv` of it) stretched over r, multiplied by tint.
    void image(const Rect& r, Texture tex, Color tint = colors::white, const Rect& uv = {0, 0, 1, 1});
    void nine_patch(const Rect& r, Texture tex, const NinePatch& np, Color tint = colors::white);
    // A simple polygon (convex or not) with smooth edges.
    void polygon(std::span<const Vec2> points, Color color);
    void polyline(std::span<const Vec2> points, float width, Color color, bool closed = false);
    // Text laid out by Fonts, its top-left corner at `at`.
    void text(const TextLayout& layout, Vec2 at, const TextStyle& style = {});

    // The vertices and draws recorded so far, in drawing order (for tests and
    // the device); valid until the next begin().
    CanvasFrame frame();

private:
    struct Layer {
        int z = 0;
        std::vector<uint32_t> indices;
        std::vector<CanvasDraw> draws;
    };
    struct Key {
        Texture image{}, glyphs{}, ramp{};
    };
    struct Common;

    Layer& current_layer();
    // Reserves vertices and indices for an item; the indices are local to
    // the item (0..vertex_count-1).
    // image_slot: where key.image is bound in the draw (-1 for none).
    CanvasVertex* add(const Key& key, uint32_t vertex_count, std::span<const uint32_t> local_indices,
                      int* image_slot = nullptr);
    void add_quad(const Key& key, const Rect& r, const Rect& uv, const Common& c);
    // The vertex info of an item, with its shape record when it needs one.
    uint32_t item_info(const Common& c, int image_slot, const Rect& r);
    bool culled(const Rect& r) const;
    float pixel_size() const;  // one physical pixel in the current item's units
    Texture ramp_row(const Gradient& g, float& v);

    Device& device_;
    Vec2 size_;
    float pixel_ratio_ = 1;
    double time_ = 0;
    CanvasStats stats_;

    std::vector<CanvasVertex> vertices_;  // the first vertex_count_ are this frame's
    size_t vertex_count_ = 0;
    std::vector<CanvasShapeRecord> shapes_;
    std::vector<Layer> layers_;  // sorted by z
    int layer_z_ = 0;
    size_t layer_index_ = 0;
    std::vector<Rect> clips_;        // every clip rectangle of the frame
    std::vector<int> clip_stack_;    // indices into clips_
    std::vector<Transform2D> transforms_;
    std::vector<CanvasShaderUse> shaders_;
    std::vector<int> shader_stack_;

    // Merged frame handed to the device.
    std::vector<uint32_t> frame_indices_;
    std::vector<CanvasDraw> frame_draws_;

    // Gradient colour ramps, one row each of a shared texture.
    Texture ramps_;
    std::unordered_map<uint64_t, int> ramp_rows_;
    std::vector<Vec2> scratch_points_;
    std::vector<uint32_t> scratch_indices_;
};

}  // namespace eng
