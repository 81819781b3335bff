#pragma once
#include "engine/ui/control.hpp"

namespace eng {

enum class Stretch : uint8_t {
    Scale,               // fills the rectangle
    KeepAspectCentered,  // as large as fits, centred
    KeepAspectCovered,   // covers the rectangle, cut at its edges
};

// A picture (a loaded image, an icon, or the render of a 3D view). Its size
// needs nothing unless use_texture_size, then one unit per picture pixel.
// `uv` picks a part of the picture ({0, 1, 1, -1} flips a render target).
class ImageRect : public Control {
public:
    explicit ImageRect(Texture texture = {}, std::string name = "ImageRect");
    void set_texture(Texture t);
    Texture texture() const { return texture_; }
    void set_stretch(Stretch s) { stretch_ = s; }
    Stretch stretch() const { return stretch_; }
    void set_uv(Rect uv) { uv_ = uv; }
    void set_use_texture_size(bool on);
    Vec2 texture_size() const;  // pixels; zero without a picture
    Rect drawn_rect() const;    // where the picture goes, local units

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void draw(Canvas& canvas) override;

private:
    Texture texture_{};
    Stretch stretch_ = Stretch::Scale;
    Rect uv_{0, 0, 1, 1};
    bool use_size_ = false;
};

// A rectangle of one colour (a veil, a separator). Stops pointer input.
class ColorRect : public Control {
public:
    explicit ColorRect(Color color = colors::white, std::string name = "ColorRect");
    void set_color(Color c) { color_ = c; }
    Color color() const { return color_; }
    void set_radius(CornerRadii r) { radius_ = r; }

protected:
    void draw(Canvas& canvas) override;

private:
    Color color_;
    CornerRadii radius_{};
};

// A linear gradient over the rectangle. Ignores pointer input.
class GradientRect : public Control {
public:
    explicit GradientRect(Gradient gradient = {}, std::string name = "GradientRect");
    void set_gradient(Gradient g) { gradient_ = std::move(g); }
    const Gradient& gradient() const { return gradient_; }
    void set_radius(CornerRadii r) { radius_ = r; }

protected:
    void draw(Canvas& canvas) override;

private:
    Gradient gradient_;
    CornerRadii radius_{};
};

}  // namespace eng
