#pragma once
#include "engine/gfx/color.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/node_3d.hpp"

namespace eng {

// A picture in the world (an interface icon over a piece), centred on the
// node at `pixel_size` world units per pixel of the picture, tinted by its
// colour. An icon is an SVG rasterised once at a fixed size:
//
//   auto* selo = add<Sprite3D>("Selo");
//   selo->set_texture(images.get("assets/ui/icones/sprout.svg", 96, 96), {96, 96});
//   selo->set_pixel_size(0.0036f);
//   selo->set_color(Color::hex("#7dff8a"));
//
// Faces the camera and tests depth unless told otherwise; drawn through the
// frame's billboard batch like the labels.
class Sprite3D : public Node3D {
public:
    explicit Sprite3D(std::string name = "Sprite3D") : Node3D(std::move(name)) {}

    // The picture and its size in pixels (Images::size tells it).
    void set_texture(Texture tex, Vec2 pixels) { texture_ = tex, size_ = pixels; }
    Texture texture() const { return texture_; }
    Vec2 size() const { return size_; }
    void set_pixel_size(float units) { pixel_size_ = units; }
    float pixel_size() const { return pixel_size_; }
    void set_color(Color c) { color_ = c; }
    Color color() const { return color_; }

    void set_billboard(bool on) { billboard_ = on; }
    bool billboard() const { return billboard_; }
    void set_depth_test(bool on) { depth_test_ = on; }
    bool depth_test() const { return depth_test_; }
    void set_render_priority(int p) { priority_ = p; }
    int render_priority() const { return priority_; }

    void collect_render(RenderCollector& out) const override;

private:
    Texture texture_{};
    Vec2 size_{};
    float pixel_size_ = 0.01f;
    Color color_ = colors::white;
    bool billboard_ = true;
    bool depth_test_ = true;
    int priority_ = 0;
};

}  // namespace eng
