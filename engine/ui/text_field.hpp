#pragma once
#include "engine/gfx/text_layout.hpp"
#include "engine/ui/control.hpp"

namespace eng {

// A one-line text field. Limits apply to typed and set text alike: at most
// max_length code points (0: no limit), upper-cased when asked (the caret
// stays after what was typed even when a letter grows, as "ß" into "SS").
// Focus comes with a press on it and goes with a press elsewhere; while
// focused it asks for the on-screen keyboard (keyboard_requested of the
// interface) and, when asked, selects everything at once. Enter emits
// `submitted`. Theme: boxes "normal", "focus"
// (drawn over normal while focused) and "read_only"; colours "font_color",
// "font_placeholder_color", "caret_color", "selection_color"; constant
// "caret_width"; "font", "font_size".
class TextField : public Control {
public:
    explicit TextField(std::string name = "TextField");

    void set_text(std::string_view text);  // limits applied; the caret goes to the end
    const std::string& text() const { return text_; }
    void set_placeholder(std::string_view text);  // translated like a label's text
    const std::string& placeholder() const { return placeholder_; }
    void set_max_length(int code_points);
    int max_length() const { return max_; }
    void set_uppercase(bool on);
    void set_select_all_on_focus(bool on) { select_on_focus_ = on; }
    void set_read_only(bool on);
    bool read_only() const { return read_only_; }

    int caret() const { return caret_; }  // in code points
    void set_caret(int code_point);
    void select_all();
    bool has_selection() const { return sel_from_ != sel_to_; }
    void insert(std::string_view typed);  // as if typed at the caret
    bool has_focus() const;
    void grab_focus();

    base::Signal<const std::string&> text_changed;
    base::Signal<const std::string&> submitted;

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void draw(Canvas& canvas) override;
    void update_theme_cache() override;
    bool on_input(const InputEvent& e) override;
    bool focusable() const override { return !read_only_; }
    void on_focus_changed(bool focused) override;
    void on_language_changed() override { layout_stale_ = true; }

private:
    std::string limited(std::string_view s) const;
    void replace_selection(std::string_view typed);
    void erase(int from, int to);
    int caret_at(float x) const;
    float caret_x(int code_point) const;
    const TextLayout& layout() const;
    void changed();

    std::string text_, placeholder_;
    int max_ = 0;
    bool upper_ = false, select_on_focus_ = false, read_only_ = false;
    int caret_ = 0, sel_from_ = 0, sel_to_ = 0;
    float scroll_x_ = 0;
    StyleRef normal_, focus_, read_only_box_;
    Font font_{};
    float size_ = 16, caret_w_ = 2;
    Color color_, placeholder_color_, caret_color_, selection_color_;
    mutable TextLayout layout_;
    mutable bool layout_stale_ = true;
};

}  // namespace eng
