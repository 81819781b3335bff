/*
 * Turns a pointer position into a value within a range and draws the handle back at that value.
 * Presses and moves go through value_at into set_value, the one place that snaps, clamps and
 * announces the value; draw goes the other way through ratio. Both directions allow for the width
 * from grabber_size and must stay each other's inverse.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/fonts.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

Slider::Slider(std::string name) : Control(std::move(name)) {}

std::span<const std::string_view> Slider::theme_types() const {
    static constexpr std::string_view t[] = {"Slider", "Control"};
    return t;
}

void Slider::set_range(float min, float max, float step) {
    min_ = min;
    max_ = std::max(min, max);
    step_ = std::max(0.0f, step);
    // Refits the current value to the new range without emitting value_changed.
    set_value(value_, false);
}

void Slider::set_value(float v, bool notify) {
    if (!std::isfinite(v)) v = min_;
    // Steps count from min_, not from zero, and the clamp comes last: with a range of 0 to 10 and
    // a step of 4, 10 snaps to 12 and is cut back to 10, so the top stays reachable off the grid.
    if (step_ > 0) v = min_ + std::round((v - min_) / step_) * step_;
    v = std::clamp(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    if (notify) value_changed.emit(value_);
}

float Slider::ratio() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::update_theme_cache() {
    track_ = theme_style("slider");
    area_ = theme_style("grabber_area");
    grabber_ = theme_icon("grabber");
    grabber_units_ = theme_constant("grabber_size", 0);
}

Vec2 Slider::grabber_size() const {
    if (grabber_units_ > 0) return {grabber_units_, grabber_units_};
    Ui* u = ui();
    const Image* img = u && grabber_ ? u->fonts().device().texture_image(grabber_) : nullptr;
    return img ? Vec2{float(img->width), float(img->height)} : Vec2{};
}

Vec2 Slider::compute_minimum_size() const {
    const Vec2 g = grabber_size();
    const Vec2 t = track_ ? track_->minimum_size() : Vec2{};
    return {std::max(t.x, g.x), std::max(t.y, g.y)};
}

float Slider::value_at(float x) const {
    const float g = grabber_size().x;
    // The handle's centre travels the width less one handle: width 200, handle 20 and x = 100 give
    // (100 - 10) / 180 = 0.5.
    const float span = size().x - g;
    if (span <= 0) return min_;
    return min_ + std::clamp((x - g * 0.5f) / span, 0.0f, 1.0f) * (max_ - min_);
}

void Slider::draw(Canvas& canvas) {
    const Color tint = draw_modulate();
    const Vec2 g = grabber_size();
    const float cx = g.x * 0.5f + (size().x - g.x) * ratio();
    const float th = track_ ? std::max(track_->minimum_size().y, 4.0f) : 4.0f;
    const Rect track{0, std::round((size().y - th) * 0.5f), size().x, th};
    if (track_) track_->draw(canvas, track, tint);
    if (area_) area_->draw(canvas, {track.x, track.y, std::round(cx), track.h}, tint);
    if (grabber_ && g.x > 0)
        canvas.image({std::round(cx - g.x * 0.5f), std::round((size().y - g.y) * 0.5f), g.x, g.y}, grabber_, tint);
}

bool Slider::on_input(const InputEvent& e) {
    switch (e.type) {
        case InputType::Press:
            // A second press during a drag is consumed but changes nothing; other buttons are
            // refused.
            if (e.button != 1 || dragging_) return e.button == 1;
            dragging_ = true;
            pointer_ = e.pointer;
            drag_started.emit();
            set_value(value_at(e.position.x));
            return true;
        case InputType::Move:
            if (!dragging_ || e.pointer != pointer_) return false;
            set_value(value_at(e.position.x));
            return true;
        case InputType::Release:
        case InputType::Cancel:
            if (!dragging_ || e.pointer != pointer_) return false;
            // Cleared before the signal, so a drag_ended handler sees is_dragging() false. The
            // value reached is kept, on Cancel too.
            dragging_ = false;
            pointer_ = -1;
            drag_ended.emit();
            return true;
        default:
            return false;
    }
}

}  // namespace eng
