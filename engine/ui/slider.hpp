#pragma once
#include "engine/ui/control.hpp"

namespace eng {

// A horizontal slider: a track ("slider" box) filled up to the handle
// ("grabber_area" box) and the handle picture ("grabber" icon, one unit per
// pixel, or "grabber_size" units square). A press on the track jumps there
// and drags; values snap to the step. The wheel does nothing and it never
// takes focus. In a scroll area a vertical drag still scrolls.
class Slider : public Control {
public:
    explicit Slider(std::string name = "Slider");
    void set_range(float min, float max, float step = 0);
    void set_value(float v, bool notify = true);
    float value() const { return value_; }
    float ratio() const;
    bool is_dragging() const { return dragging_; }
    Vec2 grabber_size() const;

    base::Signal<float> value_changed;
    base::Signal<> drag_started;
    base::Signal<> drag_ended;

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void draw(Canvas& canvas) override;
    void update_theme_cache() override;
    bool on_input(const InputEvent& e) override;

private:
    float value_at(float x) const;
    float min_ = 0, max_ = 1, step_ = 0, value_ = 0;
    bool dragging_ = false;
    int pointer_ = -1;
    StyleRef track_, area_;
    Texture grabber_{};
    float grabber_units_ = 0;
};

}  // namespace eng
