#pragma once
#include <deque>

#include "engine/ui/container.hpp"

namespace eng {

// A vertical scroll area over its one content child, which is as wide as
// the area and as tall as it needs (at least the area's height). Clips it.
// A finger dragged more than the dead zone takes the touch away from the
// child it pressed (a button there gets Cancel) and scrolls; on release the
// content coasts and slows down. The mouse wheel scrolls too. A thin bar
// ("bar_color", "bar_width") shows the position while it moves.
//
// The scroll position can be set at any time; it is kept within
// 0..max_scroll() once the layout knows the content's height.
class ScrollArea : public Container {
public:
    explicit ScrollArea(std::string name = "Scroll");

    float scroll() const { return scroll_; }
    void set_scroll(float y);
    float max_scroll() const;
    // What is shown, in the content's units.
    Rect visible_rect() const { return {0, scroll_, size().x, size().y}; }
    void set_dead_zone(float units) { dead_zone_ = units; }
    float dead_zone() const { return dead_zone_; }
    bool is_dragging() const { return dragging_; }
    Control* content() const;

    base::Signal<> scrolled;

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void arrange_content() override;
    bool intercepts_pointer() const override { return true; }
    bool on_intercept(const InputEvent& e) override;
    bool on_input(const InputEvent& e) override;
    void on_process(double dt) override;
    void draw_front(Canvas& canvas) override;

private:
    void apply_scroll(float y);
    void track(float y);
    void start(const InputEvent& e);
    void finish(bool fling);

    float scroll_ = 0;
    float dead_zone_ = 10;
    float content_h_ = 0;
    bool tracking_ = false;
    bool dragging_ = false;
    int pointer_ = -1;
    Vec2 press_{};
    float press_scroll_ = 0;
    float velocity_ = 0;
    float shown_for_ = 0;  // seconds the scroll bar stays visible
    struct Sample {
        double t;
        float y;
    };
    std::deque<Sample> samples_;
};

}  // namespace eng
