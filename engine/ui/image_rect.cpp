/*
 * Draws three kinds of filled rectangle: a picture, a plain colour and a gradient, each tinted by
 * draw_modulate. The picture's size is looked up through the interface's graphics device whenever
 * it is needed, and both the minimum size and the drawn rectangle are derived from it.
 */
#include "engine/ui/image_rect.hpp"

#include <algorithm>

#include "engine/gfx/fonts.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

ImageRect::ImageRect(Texture texture, std::string name) : Control(std::move(name)), texture_(texture) {
    set_mouse_filter(MouseFilter::Pass);
}

std::span<const std::string_view> ImageRect::theme_types() const {
    static constexpr std::string_view t[] = {"ImageRect", "Control"};
    return t;
}

void ImageRect::set_texture(Texture t) {
    if (t == texture_) return;
    texture_ = t;
    // The picture affects the minimum only while its size is in use.
    if (use_size_) update_minimum_size();
}

void ImageRect::set_use_texture_size(bool on) {
    use_size_ = on;
    update_minimum_size();
}

Vec2 ImageRect::texture_size() const {
    Ui* u = ui();
    // Outside an interface there is no device to ask, so the size is zero and drawn_rect falls
    // back to the full rectangle.
    const Image* img = u && texture_ ? u->fonts().device().texture_image(texture_) : nullptr;
    return img ? Vec2{float(img->width), float(img->height)} : Vec2{};
}

Vec2 ImageRect::compute_minimum_size() const {
    return use_size_ ? texture_size() : Vec2{};
}

Rect ImageRect::drawn_rect() const {
    const Rect full{0, 0, size().x, size().y};
    const Vec2 t = texture_size();
    if (stretch_ == Stretch::Scale || t.x <= 0 || t.y <= 0 || full.empty()) return full;
    // The smaller factor fits inside, the larger covers. A 100 by 100 picture in a 200 by 100
    // control is drawn 100 wide at x = 50 when centred, or 200 by 200 at y = -50 when covering.
    const float k = stretch_ == Stretch::KeepAspectCentered ? std::min(full.w / t.x, full.h / t.y)
                                                            : std::max(full.w / t.x, full.h / t.y);
    const Vec2 s{t.x * k, t.y * k};
    return {(full.w - s.x) * 0.5f, (full.h - s.y) * 0.5f, s.x, s.y};
}

void ImageRect::draw(Canvas& canvas) {
    if (!texture_) return;
    const Rect r = drawn_rect();
    const bool covers = stretch_ == Stretch::KeepAspectCovered;
    // Only the covering mode can reach past the control, so only it pays for a clip.
    if (covers) canvas.push_clip({0, 0, size().x, size().y});
    canvas.image(r, texture_, draw_modulate(), uv_);
    if (covers) canvas.pop_clip();
}

ColorRect::ColorRect(Color color, std::string name) : Control(std::move(name)), color_(color) {}

void ColorRect::draw(Canvas& canvas) {
    const Color c = color_ * draw_modulate();
    if (c.a <= 0) return;
    canvas.box({0, 0, size().x, size().y}, {.fill = c, .radius = radius_});
}

GradientRect::GradientRect(Gradient gradient, std::string name)
    : Control(std::move(name)), gradient_(std::move(gradient)) {
    set_mouse_filter(MouseFilter::Ignore);
}

void GradientRect::draw(Canvas& canvas) {
    const Color tint = draw_modulate();
    if (tint == colors::white) {
        canvas.gradient({0, 0, size().x, size().y}, gradient_, radius_);
        return;
    }
    // The tint goes into a copy, so the stored gradient is not tinted again on each draw.
    Gradient g = gradient_;
    for (auto& s : g.stops) s.color = s.color * tint;
    canvas.gradient({0, 0, size().x, size().y}, g, radius_);
}

}  // namespace eng
