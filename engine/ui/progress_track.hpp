#pragma once
#include "engine/ui/control.hpp"

namespace eng {

// A bar filled from the left by value between min and max: the theme
// boxes "background" and "fill" (the fill never narrower than its own
// minimum once above zero, so rounded ends stay round). Ignores pointer input.
class ProgressTrack : public Control {
public:
    explicit ProgressTrack(std::string name = "ProgressTrack");
    void set_range(float min, float max);
    void set_value(float v);
    float value() const { return value_; }
    float ratio() const;  // 0..1

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void draw(Canvas& canvas) override;
    void update_theme_cache() override;

private:
    float min_ = 0, max_ = 1, value_ = 0;
    StyleRef background_, fill_;
};

}  // namespace eng
