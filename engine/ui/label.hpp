#pragma once
#include "engine/gfx/text_layout.hpp"
#include "engine/ui/container.hpp"

namespace eng {

// What a line too long for a label that does not wrap does.
enum class Overrun : uint8_t { Overflow, Clip, Ellipsis };

// The longest start of `text` that fits `width` with an ellipsis after it
// (the text itself when it fits).
std::string cut_with_ellipsis(Fonts& fonts, Font font, std::string_view text, float size, float width);

// Text in one font. The text is a text key or a literal: with automatic
// translation on (the default) it is shown through the interface's hook.
// Theme items: "font", "font_size", "font_color", "outline_size",
// "font_outline_color", "font_shadow_color", "shadow_offset_x",
// "shadow_offset_y", "line_spacing". Ignores pointer input.
//
// Sizes: a label that neither wraps nor cuts is as wide as its longest line;
// one that cuts (clip or ellipsis) needs no width; a wrapping label needs no
// width (give it a custom minimum) and is as tall as its text wrapped at its
// width.
class Label : public Control {
public:
    explicit Label(std::string_view text = {}, std::string name = "Label");

    void set_text(std::string_view text);
    const std::string& text() const { return text_; }
    const std::string& shown_text() const;  // translated
    void set_h_align(TextAlign a);
    void set_v_align(Align a);
    TextAlign h_align() const { return h_align_; }
    void set_wrap(bool on);
    bool wrap() const { return wrap_; }
    void set_overrun(Overrun o);
    Overrun overrun() const { return overrun_; }

    Font font() const;
    float font_size() const;
    float outline_size() const { return outline_; }
    // The text on one line in the label's font, at `size` (0: the size in force).
    float line_width(std::string_view text, float size = 0) const;
    // Height of the shown text wrapped at `width`.
    float natural_height(float width) const;
    // The text as drawn (for an ellipsis, the cut text with its mark).
    const TextLayout& text_layout() const;

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void draw(Canvas& canvas) override;
    void update_theme_cache() override;
    void on_language_changed() override;
    void on_resized() override;
    void on_entered_tree() override { retranslate(); }

private:
    void retranslate();
    void text_changed();
    float wrap_width() const;
    TextLayout make_layout(std::string_view text, float max_width) const;

    std::string text_;
    mutable std::string shown_;
    mutable bool shown_stale_ = true;
    TextAlign h_align_ = TextAlign::Left;
    Align v_align_ = Align::Begin;
    bool wrap_ = false;
    Overrun overrun_ = Overrun::Overflow;
    // Cached looks.
    Font font_{};
    float size_ = 16;
    Color color_ = colors::white, outline_color_ = colors::black, shadow_color_ = colors::transparent;
    float outline_ = 0, line_spacing_ = 0;
    Vec2 shadow_offset_{};
    // Cached layouts: the whole text unwrapped (for the minimum), and as drawn.
    mutable TextLayout natural_;
    mutable bool natural_stale_ = true;
    mutable TextLayout drawn_;
    mutable float drawn_width_ = -1;
    mutable bool drawn_stale_ = true;
};

}  // namespace eng
