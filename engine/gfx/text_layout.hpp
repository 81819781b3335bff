#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/geometry.hpp"

namespace eng {

class Fonts;
struct GlyphImage;

// A loaded font: one face made of one or more files (subsets of one family)
// at one weight. The zero font is none; it measures 0 and draws nothing.
struct Font {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(Font, Font) = default;
};

enum class TextAlign : uint8_t { Left, Center, Right };

struct TextOptions {
    float size = 16;          // em size in interface units
    float max_width = 0;      // wrap lines to this width; 0 breaks only at "\n"
    float line_spacing = 0;   // extra units between lines
    TextAlign align = TextAlign::Left;
};

struct PositionedGlyph {
    uint32_t glyph = 0;    // glyph index in its file
    uint32_t cluster = 0;  // byte offset of its first character in the text
    uint16_t face = 0;     // which file of the font
    float x = 0, y = 0;    // pen position in units from the layout's top-left; y is the baseline
};

struct TextLine {
    uint32_t first_glyph = 0, glyph_count = 0;
    uint32_t begin = 0, end = 0;  // bytes of the text shown on the line, trailing spaces excluded
    float width = 0;              // without trailing spaces
    float baseline = 0;
};

// Text shaped and broken into lines, in interface units: made once when a
// label's text, font, size or width changes, drawn every frame.
struct TextLayout {
    Fonts* fonts = nullptr;
    Font font;
    float font_size = 0;
    std::string text;
    std::vector<PositionedGlyph> glyphs;
    std::vector<TextLine> lines;
    Vec2 size;  // widest line by the height of all lines

    // The glyph images the canvas last drew this layout with (plain and
    // outlined), so a frame does not look every glyph up again.
    struct DrawnGlyphs {
        int size_q = -1, outline_q = -1;
        uint64_t generation = 0;
        std::vector<const GlyphImage*> images;
    };
    mutable DrawnGlyphs drawn[2];

    std::string line_text(size_t i) const {
        return i < lines.size() ? text.substr(lines[i].begin, lines[i].end - lines[i].begin) : std::string();
    }
};

}  // namespace eng
