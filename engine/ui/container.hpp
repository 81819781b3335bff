#pragma once
#include "engine/ui/control.hpp"

namespace eng {

enum class Align : uint8_t { Begin, Center, End };

// A control that places its children itself (they are laid out in order,
// hidden and internal ones left out). Pointer input passes by default.
class Container : public Control {
public:
    explicit Container(std::string name = "Container");

protected:
    void arrange() final;
    virtual void arrange_content() = 0;
};

// Children in a column (vertical) or a row, `separation` apart. Each has
// its minimum size on the main axis; the free room goes to the children that
// expand, by stretch ratio, in whole units, the last of them taking the
// rounding remainder. A child whose minimum is more than its share keeps its
// minimum and the others share the rest. Without expanding children the
// group sits at the begin, centre or end.
class BoxContainer : public Container {
public:
    explicit BoxContainer(bool vertical, std::string name = "Box");
    bool vertical() const { return vertical_; }
    void set_spacing(float units) { add_constant_override("separation", units); }
    float spacing() const;
    void set_alignment(Align a);
    Align alignment() const { return align_; }

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void arrange_content() override;

private:
    bool vertical_;
    Align align_ = Align::Begin;
};

class VBox : public BoxContainer {
public:
    explicit VBox(std::string name = "VBox") : BoxContainer(true, std::move(name)) {}
};

class HBox : public BoxContainer {
public:
    explicit HBox(std::string name = "HBox") : BoxContainer(false, std::move(name)) {}
};

// Children inside the margins `margin_left` .. `margin_bottom`.
class MarginContainer : public Container {
public:
    explicit MarginContainer(std::string name = "Margin");
    void set_margins(float left, float top, float right, float bottom);
    Sides margins() const;

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void arrange_content() override;
};

// Children at their minimum size, centred.
class CenterContainer : public Container {
public:
    explicit CenterContainer(std::string name = "Center");

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void arrange_content() override;
};

// Its "panel" box, with the children inside the box's content margins.
class PanelContainer : public Container {
public:
    explicit PanelContainer(std::string name = "PanelContainer");

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void arrange_content() override;
    void draw(Canvas& canvas) override;
    void update_theme_cache() override { panel_ = theme_style("panel"); }

private:
    StyleRef panel_;
};

// Its "panel" box behind children that follow their anchors. Stops pointer input.
class Panel : public Control {
public:
    explicit Panel(std::string name = "Panel") : Control(std::move(name)) {}

protected:
    std::span<const std::string_view> theme_types() const override;
    void draw(Canvas& canvas) override;
    void update_theme_cache() override { panel_ = theme_style("panel"); }

private:
    StyleRef panel_;
};

}  // namespace eng
