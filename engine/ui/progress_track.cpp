/*
 * Draws a bar whose fill follows a value held within a range. The setters keep min_ <= value_ <=
 * max_, and drawing turns that into a ratio and then a width.
 */
#include "engine/ui/progress_track.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

ProgressTrack::ProgressTrack(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::Ignore);
}

std::span<const std::string_view> ProgressTrack::theme_types() const {
    static constexpr std::string_view t[] = {"ProgressTrack", "Control"};
    return t;
}

void ProgressTrack::set_range(float min, float max) {
    min_ = min;
    // A max below min collapses the range onto min, which keeps the bounds valid for std::clamp;
    // ratio() then answers 0 instead of dividing by zero.
    max_ = std::max(min, max);
    set_value(value_);
}

void ProgressTrack::set_value(float v) {
    // NaN and infinities become min_.
    value_ = std::isfinite(v) ? std::clamp(v, min_, max_) : min_;
}

float ProgressTrack::ratio() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void ProgressTrack::update_theme_cache() {
    background_ = theme_style("background");
    fill_ = theme_style("fill");
}

Vec2 ProgressTrack::compute_minimum_size() const {
    const Vec2 a = background_ ? background_->minimum_size() : Vec2{};
    const Vec2 b = fill_ ? fill_->minimum_size() : Vec2{};
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

void ProgressTrack::draw(Canvas& canvas) {
    const Color tint = draw_modulate();
    if (background_) background_->draw(canvas, {0, 0, size().x, size().y}, tint);
    const float r = ratio();
    if (!fill_ || r <= 0) return;
    // With 200 units and a ratio of 0.01 the share is 2, so a fill whose minimum is 12 is drawn 12
    // wide.
    const float w = std::max(fill_->minimum_size().x, std::round(size().x * r));
    fill_->draw(canvas, {0, 0, std::min(w, size().x), size().y}, tint);
}

}  // namespace eng
