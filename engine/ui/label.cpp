/*
 * Shows one string in one font, with lazily filled caches for the translated string, the unwrapped
 * layout behind the minimum size, and the layout drawn. Changes only mark caches stale, and the
 * next read rebuilds them. Theme values are copied into members by update_theme_cache, so the
 * measuring methods call ensure_theme before using them. Layouts need the interface's fonts and
 * come out empty without one.
 */
#include "engine/ui/label.hpp"

#include <cmath>

#include "engine/gfx/fonts.hpp"
#include "engine/gfx/unicode.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

Label::Label(std::string_view text, std::string name) : Control(std::move(name)), text_(text) {
    set_mouse_filter(MouseFilter::Ignore);
}

std::span<const std::string_view> Label::theme_types() const {
    static constexpr std::string_view t[] = {"Label", "Control"};
    return t;
}

void Label::set_text(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    retranslate();
}

// The reference points into the cache, so its content changes when the text is next translated.
const std::string& Label::shown_text() const {
    if (shown_stale_) {
        shown_ = translate(text_);
        shown_stale_ = false;
    }
    return shown_;
}

void Label::retranslate() {
    shown_stale_ = true;
    text_changed();
}

void Label::on_language_changed() {
    retranslate();
}

void Label::text_changed() {
    // Both layouts depend on the text and its mode, so they go stale together before the new
    // minimum is requested.
    natural_stale_ = drawn_stale_ = true;
    update_minimum_size();
}

void Label::set_h_align(TextAlign a) {
    h_align_ = a;
    drawn_stale_ = true;
}

void Label::set_v_align(Align a) {
    v_align_ = a;
}

void Label::set_wrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    text_changed();
}

void Label::set_overrun(Overrun o) {
    if (o == overrun_) return;
    overrun_ = o;
    text_changed();
}

void Label::update_theme_cache() {
    font_ = theme_font("font");
    size_ = theme_font_size("font_size");
    color_ = theme_color("font_color", colors::white);
    outline_color_ = theme_color("font_outline_color", colors::black);
    shadow_color_ = theme_color("font_shadow_color", colors::transparent);
    outline_ = theme_constant("outline_size", 0);
    line_spacing_ = theme_constant("line_spacing", 0);
    shadow_offset_ = {theme_constant("shadow_offset_x", 0), theme_constant("shadow_offset_y", 0)};
    // Font, size and spacing all shape the layouts, so neither survives a theme change.
    natural_stale_ = drawn_stale_ = true;
}

Font Label::font() const {
    ensure_theme();
    return font_;
}

float Label::font_size() const {
    ensure_theme();
    return size_;
}

std::string cut_with_ellipsis(Fonts& fonts, Font font, std::string_view text, float size, float width) {
    if (text.empty() || fonts.measure(font, text, size) <= width + 0.5f) return std::string(text);
    static constexpr std::string_view kMark = "\u2026";
    const std::u32string cps = decode_utf8(text);
    // Builds a candidate from the first n code points; cutting there rather than at bytes keeps
    // UTF-8 sequences whole. Spaces before the mark are dropped.
    auto start = [&](size_t n) {
        std::string cut = encode_utf8(std::u32string_view(cps).substr(0, n));
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        return cut + std::string(kMark);
    };
    size_t lo = 0, hi = cps.size();
    while (lo < hi) {
        // Searches for the most code points that fit. Rounding up matters: with lo = 3 and hi = 4,
        // rounding down would test 3 forever. Zero is not measured, so a width too small even for
        // the mark still returns the mark.
        const size_t mid = (lo + hi + 1) / 2;
        if (fonts.measure(font, start(mid), size) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return start(lo);
}

TextLayout Label::make_layout(std::string_view text, float max_width) const {
    Ui* u = ui();
    // text_layout may cache this empty result; entering the tree marks it stale again through
    // retranslate.
    if (!u) return {};
    return u->fonts().layout(font_, text,
                             {.size = size_, .max_width = max_width, .line_spacing = line_spacing_, .align = h_align_});
}

float Label::line_width(std::string_view text, float size) const {
    ensure_theme();
    Ui* u = ui();
    return u ? u->fonts().measure(font_, text, size > 0 ? size : size_) : 0;
}

float Label::natural_height(float width) const {
    ensure_theme();
    // A maximum width of 0 is how this class asks for unwrapped text, so the width is kept at 1 or
    // more.
    return make_layout(shown_text(), std::max(1.0f, width)).size.y;
}

float Label::wrap_width() const {
    // Before the first layout there is no width yet, and the custom minimum stands in for it.
    const float w = size().x > 0 ? size().x : custom_minimum_size().x;
    return std::max(1.0f, w);
}

Vec2 Label::compute_minimum_size() const {
    Ui* u = ui();
    if (!u) return {};
    // An empty label keeps the height of one line, so its height does not collapse when the text
    // is cleared.
    const float empty_h = [&] {
        FontMetrics m = u->fonts().metrics(font_, size_);
        return m.ascent + m.descent;
    }();
    if (wrap_) {
        const float h = shown_text().empty() ? empty_h : make_layout(shown_text(), wrap_width()).size.y;
        return {0, h};
    }
    if (natural_stale_) {
        natural_ = make_layout(shown_text(), 0);
        natural_stale_ = false;
    }
    const float h = shown_text().empty() ? empty_h : natural_.size.y;
    return {overrun_ == Overrun::Overflow ? natural_.size.x : 0, h};
}

void Label::on_resized() {
    drawn_stale_ = true;
    // The new width may wrap the text differently. A new minimum is requested only if the height
    // moved by more than half a unit, so most small width changes cost no further layout.
    if (wrap_ && std::fabs(make_layout(shown_text(), wrap_width()).size.y - minimum_size().y) > 0.5f &&
        custom_minimum_size().y < minimum_size().y + 0.5f)
        update_minimum_size();
}

const TextLayout& Label::text_layout() const {
    ensure_theme();
    const float w = size().x;
    // The width is part of the cache key, because wrapping and the ellipsis both depend on it.
    if (!drawn_stale_ && drawn_width_ == w) return drawn_;
    drawn_stale_ = false;
    drawn_width_ = w;
    const std::string& text = shown_text();
    if (wrap_) {
        drawn_ = make_layout(text, wrap_width());
        return drawn_;
    }
    drawn_ = make_layout(text, 0);
    if (overrun_ != Overrun::Ellipsis || drawn_.size.x <= w + 0.5f || text.empty()) return drawn_;
    if (Ui* u = ui()) drawn_ = make_layout(cut_with_ellipsis(u->fonts(), font_, text, size_, w), 0);
    return drawn_;
}

void Label::draw(Canvas& canvas) {
    const TextLayout& l = text_layout();
    if (l.glyphs.empty()) return;
    const Vec2 box = size();
    float x = 0;
    if (!wrap_) {
        // Only an unwrapped block is shifted here; a wrapped one was laid out with its width and
        // alignment. Text 60 wide centred in 40 starts at -10 and sticks out equally on both
        // sides.
        if (h_align_ == TextAlign::Center) x = (box.x - l.size.x) * 0.5f;
        if (h_align_ == TextAlign::Right) x = box.x - l.size.x;
    }
    float y = 0;
    if (v_align_ == Align::Center) y = (box.y - l.size.y) * 0.5f;
    if (v_align_ == Align::End) y = box.y - l.size.y;
    const bool clip = overrun_ == Overrun::Clip && (l.size.x > box.x || l.size.y > box.y);
    if (clip) canvas.push_clip({0, 0, box.x, box.y});
    const Color tint = draw_modulate();
    canvas.text(l, {std::round(x), std::round(y)},
                {.color = color_ * tint,
                 .outline = outline_,
                 .outline_color = outline_color_ * tint,
                 .shadow_color = shadow_color_ * tint,
                 .shadow_offset = shadow_offset_});
    if (clip) canvas.pop_clip();
}

}  // namespace eng
