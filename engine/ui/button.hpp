#pragma once
#include "engine/gfx/text_layout.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"

namespace eng {

// A push button with a text (translated like a label's) and an icon left
// of it. Five looks, each a theme box: "normal", "hover", "pressed",
// "hover_pressed", "disabled" (a missing one falls back to "normal"); text
// colours "font_color", "font_hover_color", "font_pressed_color",
// "font_hover_pressed_color", "font_disabled_color"; icon colours
// "icon_normal_color" and the same four; "font", "font_size",
// "outline_size", "font_outline_color", "h_separation" (icon to text) and
// "icon_max_width". The size comes from the normal look's content margins,
// so a pressed look that moves its content keeps the button still. The icon
// is as many units as its picture has pixels, scaled down to the maximum
// width. Buttons never take keyboard focus. A text too long for the button
// widens it, unless the overrun cuts it (Clip or Ellipsis): then the text
// needs no width and the button takes the width its layout gives.
//
// A press and release inside emits `pressed`; down and up come with every
// press, also one that slides off or is cancelled.
class Button : public Control {
public:
    enum class Look : uint8_t { Normal, Hover, Pressed, HoverPressed, Disabled };

    explicit Button(std::string_view text = {}, std::string name = "Button");

    void set_text(std::string_view text);
    const std::string& text() const { return text_; }
    const std::string& shown_text() const;
    void set_icon(Texture icon);
    Texture icon() const { return icon_; }
    void set_icon_max_width(float units);  // 0: the theme's, or none
    float icon_max_width() const;
    Vec2 icon_size() const;  // as drawn
    void set_alignment(TextAlign a) { align_ = a; }
    void set_overrun(Overrun o);
    Overrun overrun() const { return overrun_; }
    void set_disabled(bool on);
    bool disabled() const { return disabled_; }

    bool is_down() const { return down_; }
    Look look() const;
    StyleRef style(Look look) const;
    Font font() const;
    float font_size() const;
    float line_width(std::string_view text, float size = 0) const;
    float icon_separation() const;

    void press();  // emits `pressed` as a tap would

    base::Signal<> pressed;
    base::Signal<> button_down;
    base::Signal<> button_up;

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void draw(Canvas& canvas) override;
    void update_theme_cache() override;
    bool on_input(const InputEvent& e) override;
    void on_hover_changed(bool) override {}
    void on_language_changed() override;
    void on_entered_tree() override { on_language_changed(); }

private:
    const TextLayout& layout() const;

    std::string text_;
    mutable std::string shown_;
    mutable bool shown_stale_ = true;
    Texture icon_{};
    float icon_max_ = 0;
    TextAlign align_ = TextAlign::Center;
    Overrun overrun_ = Overrun::Overflow;
    bool disabled_ = false;
    bool down_ = false;
    bool inside_ = false;
    int pointer_ = -1;
    StyleRef looks_[5];
    Color text_colors_[5];
    Color icon_colors_[5];
    Font font_{};
    float size_ = 16, outline_ = 0, separation_ = 0, theme_icon_max_ = 0;
    Color outline_color_ = colors::black;
    mutable TextLayout layout_;
    mutable bool layout_stale_ = true;
    mutable TextLayout cut_;  // the text with an ellipsis, for cut_width_
    mutable float cut_width_ = -1;
};

}  // namespace eng
