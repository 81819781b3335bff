#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/gfx/canvas_frame.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/text_layout.hpp"
#include "engine/ui/style_box.hpp"

namespace eng {

// What a theme holds, per type of control and item name.
enum class ThemeKind : uint8_t { Color, Constant, Font, FontSize, Style, Icon };

using ThemeValue = std::variant<Color, float, Font, StyleRef, Texture>;

// Looks by type: "Label"/"font_color", "Button"/"pressed". A type variation
// ("Titulo") names the type it is based on ("Label") and overrides a few of
// its items; what it leaves out falls back along its chain of bases and then
// to the control's own types. A control finds its theme on itself or its
// nearest themed ancestor, then the interface's default theme.
//
//   auto tema = std::make_shared<Theme>();
//   tema->set_type_variation("Titulo", "Label");
//   tema->set_font_size("Titulo", "font_size", 60);
//   rotulo->set_theme_type_variation("Titulo");
class Theme {
public:
    void set_color(std::string_view type, std::string_view name, Color c) { set(ThemeKind::Color, type, name, c); }
    void set_constant(std::string_view type, std::string_view name, float v) {
        set(ThemeKind::Constant, type, name, v);
    }
    void set_font(std::string_view type, std::string_view name, Font f) { set(ThemeKind::Font, type, name, f); }
    void set_font_size(std::string_view type, std::string_view name, float v) {
        set(ThemeKind::FontSize, type, name, v);
    }
    void set_style(std::string_view type, std::string_view name, StyleRef s) {
        set(ThemeKind::Style, type, name, std::move(s));
    }
    void set_icon(std::string_view type, std::string_view name, Texture t) { set(ThemeKind::Icon, type, name, t); }
    void clear(ThemeKind kind, std::string_view type, std::string_view name);

    // A variation and the type it is based on (itself a type or a variation).
    void set_type_variation(std::string_view variation, std::string_view base);
    std::string_view variation_base(std::string_view variation) const;  // empty when none

    // Used when no type of the chain has the font or the size.
    void set_default_font(Font f);
    void set_default_font_size(float size);
    Font default_font() const { return default_font_; }
    float default_font_size() const { return default_font_size_; }

    const ThemeValue* find(ThemeKind kind, std::string_view type, std::string_view name) const;

    // Moves on whenever any theme changes, so controls know their cached looks are stale.
    static uint64_t epoch();

private:
    void set(ThemeKind kind, std::string_view type, std::string_view name, ThemeValue v);
    static std::string key(ThemeKind kind, std::string_view type, std::string_view name);

    std::unordered_map<std::string, ThemeValue> items_;
    std::unordered_map<std::string, std::string> bases_;
    Font default_font_{};
    float default_font_size_ = 0;
};

}  // namespace eng
