/*
 * Keeps a button's text, icon and theme values in caches and draws them according to the pointer's
 * state. Setters mark what they outdate and ask for a new minimum size; the shown text and its
 * layout are rebuilt when next read. Theme values are loaded by update_theme_cache(), and the
 * getters that return them call ensure_theme() first. Input moves down_, inside_ and pointer_,
 * from which look() picks the index into the boxes and colours that draw() uses.
 */
#include "engine/ui/button.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/fonts.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

Button::Button(std::string_view text, std::string name) : Control(std::move(name)), text_(text) {}

std::span<const std::string_view> Button::theme_types() const {
    static constexpr std::string_view t[] = {"Button", "Control"};
    return t;
}

void Button::set_text(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    // A new text outdates the same caches as a new language: translation, layout, ellipsis cut and
    // minimum size.
    on_language_changed();
}

const std::string& Button::shown_text() const {
    if (shown_stale_) {
        shown_ = translate(text_);
        shown_stale_ = false;
    }
    return shown_;
}

void Button::on_language_changed() {
    shown_stale_ = layout_stale_ = true;
    // -1 marks the ellipsis cut as not made, so draw() builds it again even when the room is
    // unchanged.
    cut_width_ = -1;
    update_minimum_size();
}

void Button::set_overrun(Overrun o) {
    if (o == overrun_) return;
    overrun_ = o;
    update_minimum_size();
}

void Button::set_icon(Texture icon) {
    if (icon == icon_) return;
    icon_ = icon;
    update_minimum_size();
}

void Button::set_icon_max_width(float units) {
    icon_max_ = units;
    update_minimum_size();
}

float Button::icon_max_width() const {
    // The theme's maximum is read below, so the cache must be current. A width set on the button
    // wins when above 0.
    ensure_theme();
    return icon_max_ > 0 ? icon_max_ : theme_icon_max_;
}

Vec2 Button::icon_size() const {
    Ui* u = ui();
    // The picture's size comes through the Ui's graphics device, so the icon counts as zero-sized
    // while the button has no Ui, and takes no room in the layout.
    if (!icon_ || !u) return {};
    const Image* img = u->fonts().device().texture_image(icon_);
    if (!img || img->empty()) return {};
    Vec2 s{float(img->width), float(img->height)};
    const float max = icon_max_width();
    // The height shrinks in proportion: a 64 by 32 picture with a maximum of 16 is drawn 16 by 8.
    // Smaller pictures are not enlarged.
    if (max > 0 && s.x > max) s = {max, s.y * max / s.x};
    return s;
}

void Button::set_disabled(bool on) {
    if (on == disabled_) return;
    disabled_ = on;
    if (on) down_ = false;
}

Button::Look Button::look() const {
    if (disabled_) return Look::Disabled;
    // A press that has slid off the button no longer looks pressed, though down_ stays set until
    // the release. A pointer that presses without hovering gets the plain pressed look.
    if (down_ && inside_) return hovered() ? Look::HoverPressed : Look::Pressed;
    return hovered() ? Look::Hover : Look::Normal;
}

StyleRef Button::style(Look l) const {
    ensure_theme();
    return looks_[int(l)];
}

void Button::update_theme_cache() {
    // These three lists follow the order of Look, whose value is the index into the cached arrays;
    // a new look must be added at the same place in all of them.
    static constexpr std::string_view boxes[] = {"normal", "hover", "pressed", "hover_pressed", "disabled"};
    static constexpr std::string_view fonts[] = {"font_color", "font_hover_color", "font_pressed_color",
                                                 "font_hover_pressed_color", "font_disabled_color"};
    static constexpr std::string_view icons[] = {"icon_normal_color", "icon_hover_color", "icon_pressed_color",
                                                 "icon_hover_pressed_color", "icon_disabled_color"};
    // Normal is filled first since the others fall back to it. The loop likewise fills pressed (2)
    // before hover-pressed (3) needs it.
    looks_[0] = theme_style(boxes[0]);
    text_colors_[0] = theme_color(fonts[0], colors::white);
    icon_colors_[0] = theme_color(icons[0], colors::white);
    for (int i = 1; i < 5; ++i) {
        // Hover-pressed falls back to pressed, the others to normal.
        const int fallback = i == 3 ? 2 : 0;
        looks_[i] = theme_item(ThemeKind::Style, boxes[i]) ? theme_style(boxes[i]) : looks_[fallback];
        text_colors_[i] = theme_color(fonts[i], text_colors_[fallback]);
        icon_colors_[i] = theme_color(icons[i], icon_colors_[fallback]);
    }
    font_ = theme_font("font");
    size_ = theme_font_size("font_size");
    // The font or its size may have changed, so both the cut text and the full layout are measured
    // again.
    cut_width_ = -1;
    outline_ = theme_constant("outline_size", 0);
    outline_color_ = theme_color("font_outline_color", colors::black);
    separation_ = theme_constant("h_separation", 4);
    theme_icon_max_ = theme_constant("icon_max_width", 0);
    layout_stale_ = true;
}

Font Button::font() const {
    ensure_theme();
    return font_;
}

float Button::font_size() const {
    ensure_theme();
    return size_;
}

float Button::icon_separation() const {
    ensure_theme();
    return separation_;
}

float Button::line_width(std::string_view text, float size) const {
    ensure_theme();
    Ui* u = ui();
    // A size of 0 or less means the theme's font size. Without a Ui nothing can be measured and
    // the width is 0.
    return u ? u->fonts().measure(font_, text, size > 0 ? size : size_) : 0;
}

const TextLayout& Button::layout() const {
    if (layout_stale_) {
        Ui* u = ui();
        // Without a Ui an empty layout is cached and counts as fresh; on_entered_tree() marks it
        // stale again so that the real one gets made.
        layout_ = u ? u->fonts().layout(font_, shown_text(), {.size = size_}) : TextLayout{};
        layout_stale_ = false;
    }
    return layout_;
}

Vec2 Button::compute_minimum_size() const {
    const Vec2 box = looks_[0] ? looks_[0]->minimum_size() : Vec2{};
    const Vec2 icon = icon_size();
    const TextLayout& l = layout();
    Vec2 text{};
    if (!shown_text().empty()) {
        // A text that may be cut asks for no width but keeps its height, so the line still fits
        // vertically.
        text = {overrun_ == Overrun::Overflow ? l.size.x : 0, l.size.y};
    } else if (!icon_) {
        Ui* u = ui();
        if (u) {
            // With neither text nor icon the button keeps the height of one line of its font
            // instead of shrinking to its box.
            const FontMetrics m = u->fonts().metrics(font_, size_);
            text.y = m.ascent + m.descent;
        }
    }
    // The gap counts only between two things that take width. With margins of 16, an icon of 16, a
    // gap of 4 and a text of 40 the width is 76; with a text that may be cut it is 32.
    const float gap = icon.x > 0 && text.x > 0 ? separation_ : 0;
    return {box.x + icon.x + gap + text.x, box.y + std::max(icon.y, text.y)};
}

void Button::draw(Canvas& canvas) {
    const Look lk = look();
    const StyleRef& s = looks_[int(lk)];
    const Color tint = draw_modulate();
    const Rect r{0, 0, size().x, size().y};
    if (s) s->draw(canvas, r, tint);
    const Rect inner = s ? s->content_rect(r) : r;
    const Vec2 icon = icon_size();
    const TextLayout* shown = &layout();
    const bool clip = overrun_ == Overrun::Clip;
    if (overrun_ == Overrun::Ellipsis && !shown_text().empty()) {
        // Room for the text alone: a content width of 100 with an icon of 16 and a separation of 4
        // leaves 80.
        const float room = inner.w - icon.x - (icon.x > 0 ? separation_ : 0);
        // Half a unit of tolerance keeps a text that fits exactly from being cut over a rounding
        // difference.
        if (shown->size.x > room + 0.5f) {
            // The cut text is laid out again only when the room changes, not on every draw.
            if (Ui* u = ui(); u && cut_width_ != room) {
                cut_ = u->fonts().layout(font_, cut_with_ellipsis(u->fonts(), font_, shown_text(), size_, room),
                                         {.size = size_});
                cut_width_ = room;
            }
            shown = &cut_;
        }
    }
    const TextLayout& l = *shown;
    const float text_w = shown_text().empty() ? 0 : l.size.x;
    const float gap = icon.x > 0 && text_w > 0 ? separation_ : 0;
    float total = icon.x + gap + text_w;
    // With 50 units of room and 80 of text, the limit makes the centring offset 0; otherwise the
    // text would start 15 units left of the content.
    if (clip) total = std::min(total, inner.w);  // a clipped text starts at the content's edge
    float x = inner.x;
    if (align_ == TextAlign::Center) x = inner.x + (inner.w - total) * 0.5f;
    if (align_ == TextAlign::Right) x = inner.right() - total;
    if (icon.x > 0) {
        const Rect ir{std::round(x), std::round(inner.y + (inner.h - icon.y) * 0.5f), icon.x, icon.y};
        canvas.image(ir, icon_, icon_colors_[int(lk)] * tint);
        x += icon.x + gap;
    }
    if (text_w > 0) {
        const bool cut = clip && x + text_w > inner.right();
        // Clipping cuts at the content's sides but leaves the button's full height. It is pushed
        // only when the text runs over, and the pop below must keep the same condition.
        if (cut) canvas.push_clip({inner.x, r.y, inner.w, r.h});
        canvas.text(
            l, {std::round(x), std::round(inner.y + (inner.h - l.size.y) * 0.5f)},
            {.color = text_colors_[int(lk)] * tint, .outline = outline_, .outline_color = outline_color_ * tint});
        if (cut) canvas.pop_clip();
    }
}

bool Button::on_input(const InputEvent& e) {
    switch (e.type) {
        case InputType::Press:
            if (e.button != 1) return false;
            // A second pointer's press is consumed without restarting the first one, which keeps
            // pointer_ and its pending release.
            if (disabled_ || down_) return true;
            down_ = inside_ = true;
            pointer_ = e.pointer;
            button_down.emit();
            return true;
        case InputType::Move:
            // Only the pointer that pressed can change inside_; coming back onto the button
            // restores the pressed look.
            if (down_ && e.pointer == pointer_) inside_ = has_point(e.position);
            return down_;
        case InputType::Release:
        case InputType::Cancel: {
            if (!down_ || e.pointer != pointer_) return false;
            // The release position decides, not the last move, so a release that arrives without a
            // move before it is still judged correctly.
            const bool tap = e.type == InputType::Release && has_point(e.position) && !disabled_;
            // The state is cleared before the signals, so handlers find the button up and may
            // start something new. button_up goes out before pressed, so its handlers must leave
            // the button alive.
            down_ = inside_ = false;
            pointer_ = -1;
            button_up.emit();
            if (tap) pressed.emit();
            return true;
        }
        default:
            return false;
    }
}

void Button::press() {
    // Only pressed goes out, without button_down or button_up; a disabled button stays silent.
    if (!disabled_) pressed.emit();
}

}  // namespace eng
