#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color.hpp"
#include "engine/gfx/node_3d.hpp"
#include "engine/gfx/text_layout.hpp"

namespace eng {

struct GlyphImage;

// Text in the world, made of the 2D glyph atlas: sizes in pixels, shown at
// `pixel_size` world units per pixel, centred on the node. By default it
// faces the camera and hides behind what stands in front; labels over the
// board turn the depth test off. The text and its outline have their own
// colour (and so their own opacity) and render priority: an outline below
// the text keeps one label's outline off another's letters. Drawn through
// the frame's billboard batch.
//
//   auto* vida = add<Label3D>("Vida");
//   vida->set_font(fonts, titulo);
//   vida->set_font_size(56);
//   vida->set_pixel_size(0.0062f);
//   vida->set_outline(14, Color::hex("#1a0f05"));
//   vida->set_depth_test(false);
//   vida->set_render_priority(3, 2);
//   vida->set_text("5+2");
class Label3D : public Node3D {
public:
    explicit Label3D(std::string name = "Label3D") : Node3D(std::move(name)) {}

    void set_font(Fonts& fonts, Font font);
    void set_text(std::string_view text);
    const std::string& text() const { return text_; }
    void set_font_size(float pixels);
    float font_size() const { return font_size_; }
    void set_pixel_size(float units) { pixel_size_ = units; }
    float pixel_size() const { return pixel_size_; }

    void set_color(Color c) { color_ = c; }
    Color color() const { return color_; }
    // A stroke of this width in pixels, centred on the letters' edges.
    void set_outline(float pixels, Color color);
    void set_outline_color(Color c) { outline_color_ = c; }
    Color outline_color() const { return outline_color_; }
    float outline_size() const { return outline_; }

    void set_billboard(bool on) { billboard_ = on; }
    bool billboard() const { return billboard_; }
    void set_depth_test(bool on) { depth_test_ = on; }
    bool depth_test() const { return depth_test_; }
    // Higher draws later (on top) among see-through surfaces.
    void set_render_priority(int text, int outline) { priority_ = text, outline_priority_ = outline; }
    int render_priority() const { return priority_; }
    int outline_render_priority() const { return outline_priority_; }

    // Size of the laid-out text in pixels.
    Vec2 text_size() const;

    void collect_render(RenderCollector& out) const override;

private:
    const TextLayout& layout() const;
    const std::vector<const GlyphImage*>& glyphs(bool outlined) const;

    Fonts* fonts_ = nullptr;
    Font font_{};
    std::string text_;
    float font_size_ = 32;
    float pixel_size_ = 0.005f;
    float outline_ = 0;
    Color color_ = colors::white;
    Color outline_color_ = colors::black;
    bool billboard_ = true;
    bool depth_test_ = true;
    int priority_ = 0;
    int outline_priority_ = -1;
    mutable TextLayout layout_;
    mutable bool stale_ = true;
};

}  // namespace eng
