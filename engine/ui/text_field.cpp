/*
 * Edits one line of UTF-8 text whose caret and selection are counted in code points, so indices go
 * through count and slice and are not byte offsets. Typed text passes through insert and
 * replace_selection, set text through set_text and limited; both end in changed, which marks the
 * layout stale and emits text_changed. draw lays the text out again when it is stale and settles
 * scroll_x_, which on_input needs to turn a press into a caret position.
 */
#include "engine/ui/text_field.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/unicode.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

namespace {
int count(std::string_view s) {
    return int(decode_utf8(s).size());
}

std::string slice(std::string_view s, int from, int to) {
    // Indices out of range are clamped and a reversed range gives an empty string. In "añb", 1 to
    // 2 gives "ñ", though it takes two bytes.
    const std::u32string cps = decode_utf8(s);
    from = std::clamp(from, 0, int(cps.size()));
    to = std::clamp(to, from, int(cps.size()));
    return encode_utf8(std::u32string_view(cps).substr(size_t(from), size_t(to - from)));
}

// One line: line breaks and other control characters are dropped.
std::string one_line(std::string_view s) {
    std::u32string cps = decode_utf8(s);
    std::erase_if(cps, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    return encode_utf8(cps);
}
}  // namespace

TextField::TextField(std::string name) : Control(std::move(name)) {}

std::span<const std::string_view> TextField::theme_types() const {
    static constexpr std::string_view t[] = {"TextField", "Control"};
    return t;
}

void TextField::update_theme_cache() {
    normal_ = theme_style("normal");
    // Both boxes are optional: draw skips a null focus_, and read_only_box_ falls back to normal_,
    // which must be read first. In the same way color_ must be read before caret_color_.
    focus_ = theme_item(ThemeKind::Style, "focus") ? theme_style("focus") : nullptr;
    read_only_box_ = theme_item(ThemeKind::Style, "read_only") ? theme_style("read_only") : normal_;
    font_ = theme_font("font");
    size_ = theme_font_size("font_size");
    caret_w_ = theme_constant("caret_width", 2);
    color_ = theme_color("font_color", colors::white);
    placeholder_color_ = theme_color("font_placeholder_color", Color{1, 1, 1, 0.5f});
    caret_color_ = theme_color("caret_color", color_);
    selection_color_ = theme_color("selection_color", Color{0.3f, 0.55f, 1, 0.45f});
    layout_stale_ = true;
}

std::string TextField::limited(std::string_view s) const {
    std::string out = one_line(s);
    if (upper_) out = to_upper(out);
    // Cut after upper-casing, since that can lengthen the text: with a limit of 3, "aßb" becomes
    // "ASSB" and then "ASS".
    if (max_ > 0 && count(out) > max_) out = slice(out, 0, max_);
    return out;
}

void TextField::changed() {
    layout_stale_ = true;
    text_changed.emit(text_);
}

void TextField::set_text(std::string_view text) {
    std::string t = limited(text);
    // The caret and the selection are reset even when the text turns out the same; only the signal
    // is held back.
    caret_ = count(t);
    sel_from_ = sel_to_ = 0;
    if (t == text_) return;
    text_ = std::move(t);
    changed();
}

void TextField::set_placeholder(std::string_view text) {
    placeholder_ = std::string(text);
    layout_stale_ = true;
    update_minimum_size();
}

void TextField::set_max_length(int n) {
    max_ = std::max(0, n);
    // Runs the present text through the new limit, which also sends the caret to the end.
    set_text(std::string(text_));
}

void TextField::set_uppercase(bool on) {
    upper_ = on;
    // set_text moves the caret to the end, so its index is saved and put back. Turning the option
    // off leaves the letters upper-cased.
    const int c = caret_;
    set_text(std::string(text_));
    caret_ = std::min(c, count(text_));
}

void TextField::set_read_only(bool on) {
    read_only_ = on;
    // has_focus() is true only with an interface, so ui() is not null here.
    if (on && has_focus()) ui()->focus(nullptr);
}

void TextField::set_caret(int cp) {
    caret_ = std::clamp(cp, 0, count(text_));
    sel_from_ = sel_to_ = 0;
}

void TextField::select_all() {
    sel_from_ = 0;
    sel_to_ = count(text_);
    caret_ = sel_to_;
}

bool TextField::has_focus() const {
    Ui* u = ui();
    return u && u->focused() == this;
}

void TextField::grab_focus() {
    if (Ui* u = ui(); u && focusable()) u->focus(this);
}

void TextField::on_focus_changed(bool focused) {
    if (focused && select_on_focus_) select_all();
    if (!focused) sel_from_ = sel_to_ = 0;
    if (Ui* u = ui()) u->keyboard_requested.emit(focused, global_rect());
}

void TextField::erase(int from, int to) {
    const int n = count(text_);
    // The clamps turn Backspace at the start (-1 to 0) and Delete at the end (n to n + 1) into
    // empty ranges, which emit nothing.
    from = std::clamp(from, 0, n);
    to = std::clamp(to, from, n);
    if (from == to) return;
    text_ = slice(text_, 0, from) + slice(text_, to, n);
    caret_ = from;
    sel_from_ = sel_to_ = 0;
    changed();
}

void TextField::replace_selection(std::string_view typed) {
    const int n = count(text_);
    int from = caret_, to = caret_;
    if (has_selection()) from = std::min(sel_from_, sel_to_), to = std::max(sel_from_, sel_to_);
    std::string before = slice(text_, 0, from), after = slice(text_, to, n);
    std::string add = one_line(typed);
    if (upper_) add = to_upper(add);
    if (max_ > 0) {
        // Only the new text is cut, not what surrounds it: with a limit of 5, typing "xyzw" over
        // "bc" in "abcd" leaves room for 3 and gives "axyzd".
        const int room = std::max(0, max_ - count(before) - count(after));
        add = slice(add, 0, room);
    }
    sel_from_ = sel_to_ = 0;
    // With a selection, empty input still goes on and deletes it.
    if (add.empty() && from == to) return;
    text_ = before + add + after;
    caret_ = count(before) + count(add);
    changed();
}

void TextField::insert(std::string_view typed) {
    if (!read_only_) replace_selection(typed);
}

const TextLayout& TextField::layout() const {
    if (layout_stale_) {
        Ui* u = ui();
        // An empty text lays out the translated placeholder, so a language change has to mark the
        // layout stale as well.
        const std::string shown = text_.empty() ? translate(placeholder_) : text_;
        layout_ = u ? u->fonts().layout(font_, shown, {.size = size_}) : TextLayout{};
        layout_stale_ = false;
    }
    return layout_;
}

Vec2 TextField::compute_minimum_size() const {
    const Vec2 box = normal_ ? normal_->minimum_size() : Vec2{};
    Ui* u = ui();
    const FontMetrics m = u ? u->fonts().metrics(font_, size_) : FontMetrics{};
    // The text adds nothing to the width, as draw scrolls it; the height comes from the font, so
    // it does not change while typing.
    return {box.x + caret_w_, box.y + m.ascent + m.descent};
}

float TextField::caret_x(int cp) const {
    if (text_.empty() || cp <= 0) return 0;
    Ui* u = ui();
    return u ? u->fonts().measure(font_, slice(text_, 0, cp), size_) : 0;
}

int TextField::caret_at(float x) const {
    const int n = count(text_);
    // Each position is measured from the start of the text and the nearest wins, a tie going to
    // the lower index. With edges at 0, 10 and 20, x = 15 gives 1.
    int best = 0;
    float best_d = std::fabs(x);
    for (int i = 1; i <= n; ++i) {
        const float d = std::fabs(caret_x(i) - x);
        if (d < best_d) best = i, best_d = d;
    }
    return best;
}

bool TextField::on_input(const InputEvent& e) {
    switch (e.type) {
        case InputType::Press: {
            if (e.button != 1) return false;
            const Rect inner =
                (normal_ ? normal_->content_rect({0, 0, size().x, size().y}) : Rect{0, 0, size().x, size().y});
            const bool had = has_focus();
            // The interface focuses us after this press; keep select-all for a first press.
            if (!had && select_on_focus_) return true;
            // Undoes the shift that draw applies to the text: the content margin and the scroll.
            set_caret(caret_at(e.position.x - inner.x + scroll_x_));
            return true;
        }
        case InputType::Release:
        case InputType::Move:
        case InputType::Cancel:
            return true;
        case InputType::Text:
            insert(e.text);
            return true;
        case InputType::Key: {
            const int n = count(text_);
            switch (e.key) {
                case Key::Left:
                    // A selection collapses to its edge without a further step: with 2 to 5
                    // selected, Left goes to 2 and Right to 5.
                    set_caret(has_selection() ? std::min(sel_from_, sel_to_) : caret_ - 1);
                    return true;
                case Key::Right:
                    set_caret(has_selection() ? std::max(sel_from_, sel_to_) : caret_ + 1);
                    return true;
                case Key::Home:
                    set_caret(0);
                    return true;
                case Key::End:
                    set_caret(n);
                    return true;
                case Key::SelectAll:
                    select_all();
                    return true;
                case Key::Backspace:
                    // Still consumed, so the key does not go on to the interface's unhandled hook.
                    if (read_only_) return true;
                    if (has_selection())
                        erase(std::min(sel_from_, sel_to_), std::max(sel_from_, sel_to_));
                    else
                        erase(caret_ - 1, caret_);
                    return true;
                case Key::Delete:
                    if (read_only_) return true;
                    if (has_selection())
                        erase(std::min(sel_from_, sel_to_), std::max(sel_from_, sel_to_));
                    else
                        erase(caret_, caret_ + 1);
                    return true;
                case Key::Enter:
                    submitted.emit(text_);
                    return true;
                default:
                    return false;
            }
        }
        default:
            return false;
    }
}

void TextField::draw(Canvas& canvas) {
    const Color tint = draw_modulate();
    const Rect r{0, 0, size().x, size().y};
    const StyleRef& box = read_only_ ? read_only_box_ : normal_;
    if (box) box->draw(canvas, r, tint);
    const bool focused = has_focus();
    if (focused && focus_) focus_->draw(canvas, r, tint);
    const Rect inner = normal_ ? normal_->content_rect(r) : r;
    const TextLayout& l = layout();

    // Keep the caret in view when the text is wider than the field.
    const float cx = caret_x(caret_);
    const float room = std::max(1.0f, inner.w - caret_w_);
    // With 100 of room and a scroll of 0, a caret at 150 scrolls to 50; going back to 30 then
    // scrolls to 30. A caret in between leaves the scroll alone, and text that fits resets it.
    if (cx - scroll_x_ > room) scroll_x_ = cx - room;
    if (cx < scroll_x_) scroll_x_ = cx;
    if (text_.empty() || l.size.x <= room) scroll_x_ = 0;

    canvas.push_clip(inner);
    const float y = std::round(inner.y + (inner.h - l.size.y) * 0.5f);
    // Painted before the text, so the glyphs stay on top of the highlight.
    if (focused && has_selection()) {
        const float a = caret_x(std::min(sel_from_, sel_to_)), b = caret_x(std::max(sel_from_, sel_to_));
        canvas.rect({inner.x + a - scroll_x_, y, b - a, l.size.y}, selection_color_ * tint);
    }
    const Color c = text_.empty() ? placeholder_color_ : color_;
    canvas.text(l, {std::round(inner.x - scroll_x_), y}, {.color = c * tint});
    // The caret blinks twice a second while focused.
    const double t = tree() ? tree()->time() : 0;
    // Drawn during the first 0.6 of each whole unit of tree time: at 2.5 it shows, at 2.7 it does
    // not.
    if (focused && !read_only_ && std::fmod(t, 1.0) < 0.6)
        canvas.rect({std::round(inner.x + cx - scroll_x_), y, caret_w_, l.size.y}, caret_color_ * tint);
    canvas.pop_clip();
}

}  // namespace eng
