#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/device.hpp"
#include "engine/gfx/text_layout.hpp"

namespace base {
class Fonte;
}

namespace eng {

// A font to load: its files in order of preference (a family split into
// subsets, such as latin and latin-ext, is one face whose characters come
// from the first file that has them) and, for a variable font, the weight
// on its "wght" axis (0 keeps the font's default).
struct FontDesc {
    std::vector<std::string> files;
    float weight = 0;
};

struct FontMetrics {
    float ascent = 0;       // above the baseline
    float descent = 0;      // below the baseline, positive
    float line_height = 0;  // baseline to baseline
};

// A rasterised glyph in an atlas page. Empty glyphs (spaces) have no page.
struct GlyphImage {
    Texture page;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;  // pixels, padding included
    int left = 0, top = 0;      // from the pen position to the image's top-left, pixels (y up)
};

// Fonts from the packaged files (TrueType, OpenType, WOFF and WOFF2 through
// FreeType; shaping through HarfBuzz) and the glyph atlas they share.
// Layout is in interface units and does not depend on the screen density;
// glyphs are rasterised at the pixel size they are drawn at.
class Fonts {
public:
    Fonts(Device& device, const base::Fonte& files);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The same description gives the same font. Files that cannot be read
    // are skipped with one warning; with none left the font is invalid.
    Font load(const FontDesc& desc);
    bool is_valid(Font font) const;

    FontMetrics metrics(Font font, float size) const;
    TextLayout layout(Font font, std::string_view text, const TextOptions& options);
    // Width of the text on one line (line breaks ignored).
    float measure(Font font, std::string_view text, float size);

    // The glyph at a size and outline given in quarter pixels (outline 0:
    // the glyph itself, else the glyph grown by half the outline width).
    // Rasterised on first use; nullptr for an unknown font or face. The
    // pointer stays valid until generation() changes.
    const GlyphImage* glyph(Font font, int face, uint32_t glyph, int size_q, int outline_q);

    Device& device() { return device_; }
    size_t atlas_pages() const;
    // Changes when the atlas was emptied to make room (glyph pointers die).
    uint64_t generation() const;

private:
    struct Impl;
    Device& device_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
