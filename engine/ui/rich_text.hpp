#pragma once
#include <string>
#include <vector>

#include "engine/gfx/text_layout.hpp"
#include "engine/ui/control.hpp"

namespace eng {

// Text with a little markup: [b]bold[/b], [color=#RRGGBB]colour[/color]
// (nested as written) and [lb] for a literal "[". Anything else in brackets,
// a closing without its opening included, is shown as it stands. Texts from outside go through escape() first.
// Always wraps at its width and is as tall as its lines; translated like a
// label. Theme: "normal_font", "bold_font" (falls back to the normal one),
// "font_size", "bold_font_size" (falls back to "font_size"), "default_color",
// "line_spacing".
class RichText : public Control {
public:
    explicit RichText(std::string_view text = {}, std::string name = "RichText");

    void set_text(std::string_view markup);
    const std::string& text() const { return text_; }
    void set_h_align(TextAlign a);
    static std::string escape(std::string_view plain);
    // The shown text without markup.
    std::string plain_text() const;
    float natural_height(float width) const;

    struct Run {
        std::string text;
        bool bold = false;
        Color color;
    };
    static std::vector<Run> parse(std::string_view markup, Color base);

protected:
    std::span<const std::string_view> theme_types() const override;
    Vec2 compute_minimum_size() const override;
    void draw(Canvas& canvas) override;
    void update_theme_cache() override;
    void on_language_changed() override;
    void on_resized() override;
    void on_entered_tree() override { on_language_changed(); }

private:
    struct Piece {
        TextLayout layout;
        Vec2 at;
        Color color;
    };
    float build(float width, std::vector<Piece>* out) const;
    const std::vector<Run>& runs() const;

    std::string text_;
    TextAlign align_ = TextAlign::Left;
    Font normal_{}, bold_{};
    float size_ = 16, bold_size_ = 16, spacing_ = 0;
    Color color_ = colors::white;
    mutable std::vector<Run> runs_;
    mutable bool runs_stale_ = true;
    mutable std::vector<Piece> pieces_;
    mutable float pieces_width_ = -1;
};

}  // namespace eng
