/*
 * Turns marked-up text into coloured, wrapped words on the canvas. The translated markup is parsed
 * into runs of one weight and colour, and build() lays those out word by word for a given width.
 * The same build() serves measuring, which wants only the height, and drawing, which keeps the
 * pieces. Runs and pieces are cached separately: new text, language or theme makes both stale,
 * while a new width or alignment drops only the pieces.
 */
#include "engine/ui/rich_text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/fonts.hpp"
#include "engine/ui/ui.hpp"

namespace eng {

RichText::RichText(std::string_view text, std::string name) : Control(std::move(name)), text_(text) {
    set_mouse_filter(MouseFilter::Pass);
}

std::span<const std::string_view> RichText::theme_types() const {
    static constexpr std::string_view t[] = {"RichText", "Control"};
    return t;
}

// Only "[" needs replacing, because parse() copies a lone "]" as it is: "[b]" becomes "[lb]b]",
// which is shown as "[b]" again.
std::string RichText::escape(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        if (c == '[')
            out += "[lb]";
        else
            out += c;
    }
    return out;
}

std::vector<RichText::Run> RichText::parse(std::string_view s, Color base) {
    std::vector<Run> runs;
    // The base colour stays at the bottom of the stack; "[/color]" pops only above it, so back()
    // is valid throughout.
    std::vector<Color> colors{base};
    // A depth rather than a flag: in "[b]a[b]b[/b]c[/b]" the "c" is still bold.
    int bold = 0;
    std::string cur;
    auto flush = [&] {
        if (cur.empty()) return;
        // Neighbouring text of equal style joins the previous run, so a tag pair that changes
        // nothing does not split a word into two pieces.
        if (!runs.empty() && runs.back().bold == (bold > 0) && runs.back().color == colors.back())
            runs.back().text += cur;
        else
            runs.push_back({cur, bold > 0, colors.back()});
        cur.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '[') {
            cur += s[i++];
            continue;
        }
        const size_t close = s.find(']', i);
        if (close == std::string_view::npos) {
            cur += s.substr(i);
            break;
        }
        const std::string_view tag = s.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "lb") {
            cur += '[';
        } else if (tag == "rb") {
            cur += ']';
        } else if (tag == "b") {
            // The text gathered so far belongs to the old style, so it is flushed before the style
            // changes; the colour tags do the same.
            flush();
            ++bold;
        } else if (tag == "/b" && bold > 0) {
            flush();
            --bold;
        } else if (tag.starts_with("color=") && Color::parse(tag.substr(6))) {
            flush();
            colors.push_back(*Color::parse(tag.substr(6)));
        } else if (tag == "/color" && colors.size() > 1) {
            flush();
            colors.pop_back();
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            // Only the bracket is taken as text and reading resumes right after it, so a real tag
            // further on still counts: in "[x [b]y" the tag first reads as "x [b", then "[b]" is
            // found by itself.
            cur += '[';
            ++i;
        }
    }
    flush();
    return runs;
}

void RichText::set_text(std::string_view markup) {
    if (markup == text_) return;
    text_ = std::string(markup);
    on_language_changed();
}

void RichText::set_h_align(TextAlign a) {
    align_ = a;
    // Alignment only shifts words sideways, so the height stands and no new minimum size is
    // needed.
    pieces_width_ = -1;
}

void RichText::on_language_changed() {
    runs_stale_ = true;
    pieces_width_ = -1;
    update_minimum_size();
}

void RichText::update_theme_cache() {
    normal_ = theme_font("normal_font");
    const ThemeValue* b = theme_item(ThemeKind::Font, "bold_font");
    bold_ = b && std::get_if<Font>(b) ? *std::get_if<Font>(b) : normal_;
    size_ = theme_font_size("font_size");
    const ThemeValue* bs = theme_item(ThemeKind::FontSize, "bold_font_size");
    bold_size_ = bs && std::get_if<float>(bs) ? *std::get_if<float>(bs) : size_;
    color_ = theme_color("default_color", colors::white);
    spacing_ = theme_constant("line_spacing", 0);
    // Runs carry the default colour inside them, so a theme change means parsing again, not just
    // laying out again.
    runs_stale_ = true;
    pieces_width_ = -1;
}

const std::vector<RichText::Run>& RichText::runs() const {
    if (runs_stale_) {
        runs_ = parse(translate(text_), color_);
        runs_stale_ = false;
    }
    return runs_;
}

std::string RichText::plain_text() const {
    ensure_theme();
    std::string out;
    for (const Run& r : runs()) out += r.text;
    return out;
}

// Words placed one after another, wrapping at spaces; each piece is a run's
// word laid out in its font. Answers the height.
float RichText::build(float width, std::vector<Piece>* out) const {
    Ui* u = ui();
    if (!u) return 0;
    Fonts& fonts = u->fonts();
    const FontMetrics m = fonts.metrics(normal_, size_);
    const float line_h = m.line_height + spacing_;
    std::vector<Piece> pieces;
    std::vector<size_t> line_start{0};
    float x = 0, y = 0;
    bool pending_space = false;
    // A line's width leaves out trailing spaces, so a space is measured between letters.
    const float space_w = fonts.measure(normal_, "x x", size_) - fonts.measure(normal_, "xx", size_);
    // Shifts the line being finished for the alignment.
    auto align_line = [&] {
        // line_start.back() is the first piece of the line still open, so lines already finished
        // are not shifted twice.
        if (align_ == TextAlign::Left || pieces.empty()) return;
        float right = 0;
        for (size_t i = line_start.back(); i < pieces.size(); ++i)
            right = std::max(right, pieces[i].at.x + pieces[i].layout.size.x);
        const float shift = std::round((width - right) * (align_ == TextAlign::Center ? 0.5f : 1.0f));
        for (size_t i = line_start.back(); i < pieces.size(); ++i) pieces[i].at.x += shift;
    };
    auto end_line = [&] {
        // Must come before the new line start is pushed, or the finished line would no longer be
        // the one aligned.
        align_line();
        line_start.push_back(pieces.size());
        x = 0;
        y += line_h;
        pending_space = false;
    };
    for (const Run& r : runs()) {
        const Font f = r.bold ? bold_ : normal_;
        const float fs = r.bold ? bold_size_ : size_;
        size_t i = 0;
        while (i < r.text.size()) {
            const char c = r.text[i];
            if (c == '\n') {
                end_line();
                ++i;
                continue;
            }
            if (c == ' ') {
                // Spaces are only remembered, and placed once a word follows: several in a row
                // count as one, and those at the start of a line vanish.
                pending_space = x > 0;
                ++i;
                continue;
            }
            size_t j = i;
            while (j < r.text.size() && r.text[j] != ' ' && r.text[j] != '\n') ++j;
            TextLayout word = fonts.layout(f, std::string_view(r.text).substr(i, j - i), {.size = fs});
            const float gap = pending_space ? space_w : 0;
            // A word wider than the whole width stays unbroken on a line of its own, since x is 0
            // there and no wrap is made.
            if (x > 0 && width > 0 && x + gap + word.size.x > width) end_line();
            // end_line() may just have reset x and pending_space, so the gap is worked out again
            // and a wrapped word starts at 0.
            const float wx = x + (pending_space && x > 0 ? space_w : 0);
            // Bold and normal faces share the baseline of the normal one.
            const float ascent = fonts.metrics(f, fs).ascent;
            // With a normal ascent of 12 and a bold one of 14, the bold word sits 2 units higher
            // and both baselines fall at y + 12.
            Piece p{std::move(word), {wx, y + m.ascent - ascent}, r.color};
            x = wx + p.layout.size.x;
            pieces.push_back(std::move(p));
            pending_space = false;
            i = j;
        }
    }
    // The last line counts without line spacing; an empty text is still one line tall.
    const float height = y + m.ascent + m.descent;
    // The last line never passes through end_line(), so it is aligned here.
    align_line();
    if (out) *out = std::move(pieces);
    return height;
}

float RichText::natural_height(float width) const {
    ensure_theme();
    return build(std::max(1.0f, width), nullptr);
}

Vec2 RichText::compute_minimum_size() const {
    // Before a first layout there is no width to wrap at, so the custom minimum width stands in
    // for it.
    const float w = size().x > 0 ? size().x : custom_minimum_size().x;
    return {0, build(std::max(1.0f, w), nullptr)};
}

void RichText::on_resized() {
    pieces_width_ = -1;
    // The height depends on the width, so a resize may need a new minimum; differences up to half
    // a unit are ignored to spare needless layouts.
    if (std::fabs(build(std::max(1.0f, size().x), nullptr) - minimum_size().y) > 0.5f) update_minimum_size();
}

void RichText::draw(Canvas& canvas) {
    if (pieces_width_ != size().x) {
        build(std::max(1.0f, size().x), &pieces_);
        pieces_width_ = size().x;
    }
    const Color tint = draw_modulate();
    for (const Piece& p : pieces_)
        canvas.text(p.layout, {std::round(p.at.x), std::round(p.at.y)}, {.color = p.color * tint});
}

}  // namespace eng
