/*
 * Scrolls one child vertically by moving it under a clipped window. A press only starts tracking;
 * once the pointer passes the dead zone it becomes a drag, and the release may leave a velocity
 * that on_process() wears down frame by frame. Dragging, wheel and coasting all go through
 * apply_scroll(), which rounds, clamps, moves the child, shows the bar and emits the signal.
 * Processing is switched on by movement and turns itself off once the content is still and the bar
 * has faded.
 */
#include "engine/ui/scroll_area.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"

namespace eng {

ScrollArea::ScrollArea(std::string name) : Container(std::move(name)) {
    set_mouse_filter(MouseFilter::Stop);
    set_clip_children(true);
    set_process(false);
}

std::span<const std::string_view> ScrollArea::theme_types() const {
    static constexpr std::string_view t[] = {"ScrollArea", "Control"};
    return t;
}

Control* ScrollArea::content() const {
    Control* found = nullptr;
    for_each_laid_out([&](Control& c) {
        if (!found) found = &c;
    });
    return found;
}

Vec2 ScrollArea::compute_minimum_size() const {
    const Control* c = content();
    // The width follows the child because it cannot scroll sideways; the height is 0 so that the
    // area can be smaller than its content.
    return {c ? c->minimum_size().x : 0, 0};
}

float ScrollArea::max_scroll() const {
    return std::max(0.0f, content_h_ - size().y);
}

void ScrollArea::arrange_content() {
    Control* c = content();
    if (!c) {
        content_h_ = 0;
        scroll_ = 0;
        return;
    }
    content_h_ = std::max(c->minimum_size().y, size().y);
    // Content that shrank, or a position set before the first layout, is brought back into range
    // here, without emitting scrolled.
    scroll_ = std::clamp(std::round(scroll_), 0.0f, max_scroll());
    place_child(*c, {0, -scroll_, size().x, content_h_});
}

void ScrollArea::set_scroll(float y) {
    // Until the first layout the height is unknown: the layout clamps.
    if (content_h_ <= 0) {
        scroll_ = std::max(0.0f, y);
        queue_layout();
        return;
    }
    apply_scroll(y);
}

void ScrollArea::apply_scroll(float y) {
    // Rounding comes before clamping, so the end can be reached even when max_scroll() is not a
    // whole number.
    const float v = std::clamp(std::round(y), 0.0f, max_scroll());
    // Without a change there is no signal and the bar is not shown again; on_process() also reads
    // an unchanged scroll_ as a reason to stop coasting.
    if (v == scroll_) return;
    scroll_ = v;
    // Only the content moves: nothing inside it needs laying out again.
    if (Control* c = content()) {
        Rect r = c->rect();
        r.y = -scroll_;
        place_child(*c, r);
    }
    shown_for_ = 0.8f;
    set_process(true);
    scrolled.emit();
}

void ScrollArea::track(float y) {
    const double now = tree() ? tree()->time() : 0;
    // Samples older than 0.1 seconds are dropped, but two are kept when there are two, as finish()
    // needs a pair to get a speed.
    samples_.push_back({now, y});
    while (samples_.size() > 2 && now - samples_.front().t > 0.1) samples_.pop_front();
}

void ScrollArea::start(const InputEvent& e) {
    tracking_ = true;
    dragging_ = false;
    pointer_ = e.pointer;
    press_ = e.position;
    press_scroll_ = scroll_;
    velocity_ = 0;
    samples_.clear();
    track(e.position.y);
}

void ScrollArea::finish(bool fling) {
    if (fling && dragging_ && samples_.size() >= 2) {
        const Sample& a = samples_.front();
        const Sample& b = samples_.back();
        const double dt = b.t - a.t;
        // The sign flips because content follows the finger: 50 units upwards in 0.1 seconds gives
        // a velocity of +500, towards the end. Samples less than a millisecond apart give no
        // speed.
        velocity_ = dt > 1e-3 ? -float((b.y - a.y) / dt) : 0;
        if (std::fabs(velocity_) > 30) set_process(true);
    }
    tracking_ = dragging_ = false;
    pointer_ = -1;
}

bool ScrollArea::on_intercept(const InputEvent& e) {
    switch (e.type) {
        case InputType::Press:
            start(e);
            // The press is noted but left to the child, which keeps it unless a later move turns
            // into a drag.
            return false;
        case InputType::Move:
            if (!tracking_ || e.pointer != pointer_ || max_scroll() <= 0) return false;
            track(e.position.y);
            // Mostly sideways is a slider's or a swipe's, not ours.
            if (std::fabs(e.position.y - press_.y) > dead_zone_ &&
                std::fabs(e.position.y - press_.y) >= std::fabs(e.position.x - press_.x)) {
                // Taken from here on, counted from this point so the content does not jump.
                dragging_ = true;
                // The distance spent crossing the dead zone is discarded by measuring from here;
                // on_input() does the same for a press it received itself.
                press_ = e.position;
                press_scroll_ = scroll_;
                return true;
            }
            return false;
        case InputType::Release:
        case InputType::Cancel:
            tracking_ = dragging_ = false;
            return false;
        default:
            return false;
    }
}

bool ScrollArea::on_input(const InputEvent& e) {
    switch (e.type) {
        case InputType::Press:
            if (e.button != 1) return false;
            start(e);
            return true;
        case InputType::Move:
            if (!tracking_ || e.pointer != pointer_) return false;
            track(e.position.y);
            if (!dragging_ && std::fabs(e.position.y - press_.y) > dead_zone_) {
                dragging_ = true;
                press_ = e.position;
                press_scroll_ = scroll_;
            }
            // Counted from the anchor, not added move by move, so rounding does not build up: from
            // 100, a finger 30 units higher gives 130.
            if (dragging_) apply_scroll(press_scroll_ - (e.position.y - press_.y));
            return true;
        case InputType::Release:
        case InputType::Cancel:
            if (e.pointer != pointer_) return false;
            // A Cancel ends the drag without coasting.
            finish(e.type == InputType::Release);
            return true;
        case InputType::Wheel:
            if (max_scroll() <= 0) return false;
            apply_scroll(scroll_ + e.delta.y * 48);
            return true;
        default:
            return false;
    }
}

void ScrollArea::on_process(double dt) {
    if (!dragging_ && velocity_ != 0) {
        const float before = scroll_;
        apply_scroll(scroll_ + velocity_ * float(dt));
        // Exponential decay makes the slowdown independent of the frame rate: about 3% of the
        // speed is left after one second.
        velocity_ *= float(std::exp(-3.5 * dt));
        // An unchanged position means an end was reached or the step was too small to survive
        // rounding.
        if (std::fabs(velocity_) < 20 || scroll_ == before) velocity_ = 0;
    }
    shown_for_ = std::max(0.0f, shown_for_ - float(dt));
    if (velocity_ == 0 && shown_for_ <= 0 && !dragging_) set_process(false);
}

void ScrollArea::draw_front(Canvas& canvas) {
    const float max = max_scroll();
    if (max <= 0 || shown_for_ <= 0 || content_h_ <= 0) return;
    const float w = theme_constant("bar_width", 4);
    const Color c = theme_color("bar_color", Color{1, 1, 1, 0.45f});
    // With 300 units shown of 900 the bar is 100 tall, and at scroll 300 of 600 it starts at 100,
    // the middle; very long content keeps it at 24.
    const float h = std::max(24.0f, size().y * size().y / content_h_);
    const float y = (size().y - h) * scroll_ / max;
    // Full strength until the last 0.3 seconds, then a linear fade to nothing.
    const float fade = std::min(1.0f, shown_for_ / 0.3f);
    canvas.box({size().x - w - 2, y, w, h}, {.fill = (c * draw_modulate()).with_alpha(c.a * draw_modulate().a * fade),
                                             .radius = CornerRadii::all(w * 0.5f)});
}

}  // namespace eng
