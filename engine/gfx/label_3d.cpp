/*
 * Lays out a string with a font and feeds its glyph images to the frame's billboard batch. Setters
 * that affect the layout only mark it stale; the next size query or render rebuilds it, so several
 * changes cost one layout. Glyph images are cached apart from that, one list for the fill and one
 * for the outline. Const methods write both caches.
 */
#include "engine/gfx/label_3d.hpp"

#include <cmath>

#include "engine/gfx/fonts.hpp"
#include "engine/gfx/render_list.hpp"

namespace eng {

void Label3D::set_font(Fonts& fonts, Font font) {
    if (fonts_ == &fonts && font_ == font) return;
    fonts_ = &fonts;
    font_ = font;
    stale_ = true;
}

void Label3D::set_text(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    stale_ = true;
}

void Label3D::set_font_size(float pixels) {
    if (pixels == font_size_) return;
    font_size_ = pixels;
    stale_ = true;
}

void Label3D::set_outline(float pixels, Color color) {
    // The layout does not depend on the outline, so nothing goes stale here. A negative width
    // becomes 0, which turns the outline pass off.
    outline_ = std::max(pixels, 0.0f);
    outline_color_ = color;
}

const TextLayout& Label3D::layout() const {
    if (stale_) {
        layout_ = fonts_ && font_ ? fonts_->layout(font_, text_, {.size = font_size_, .align = TextAlign::Center})
                                  : TextLayout{};
        stale_ = false;
    }
    return layout_;
}

Vec2 Label3D::text_size() const {
    return layout().size;
}

// Needs a font to be set; collect_render ensures it by returning early on an empty layout.
const std::vector<const GlyphImage*>& Label3D::glyphs(bool outlined) const {
    // Looked up once and kept on the layout until the size or the atlas changes.
    const TextLayout& l = layout();
    const int size_q = int(std::lround(font_size_ * 4));
    // Widths count in quarter pixels: 14 gives 56. A width of 0.1 rounds to 0 and is raised to 1,
    // because 0 asks for the plain letter.
    const int outline_q = outlined ? std::max(1, int(std::lround(outline_ * 4))) : 0;
    TextLayout::DrawnGlyphs& d = l.drawn[outlined ? 1 : 0];
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (d.size_q == size_q && d.outline_q == outline_q && d.generation == fonts_->generation() &&
            d.images.size() == l.glyphs.size())
            break;
        const uint64_t generation = fonts_->generation();
        d.images.resize(l.glyphs.size());
        for (size_t i = 0; i < l.glyphs.size(); ++i)
            d.images[i] = fonts_->glyph(l.font, l.glyphs[i].face, l.glyphs[i].glyph, size_q, outline_q);
        d.size_q = size_q;
        d.outline_q = outline_q;
        // A lookup can itself change the atlas generation, leaving images found earlier in the
        // loop out of date. Storing 0 then marks the list as not reusable, and the second attempt
        // looks every glyph up again.
        d.generation = generation == fonts_->generation() ? generation : 0;
    }
    return d.images;
}

void Label3D::collect_render(RenderCollector& out) const {
    const TextLayout& l = layout();
    if (l.glyphs.empty() || font_size_ <= 0) return;
    BillboardBatch& batch = out.billboards();
    batch.begin({.transform = global_transform(),
                 .pixel_size = pixel_size_,
                 .billboard = billboard_,
                 .depth_test = depth_test_});
    const Vec2 centre = l.size * 0.5f;
    auto pass = [&](bool outlined, Color color, int priority) {
        if (color.a <= 0) return;
        const std::vector<const GlyphImage*>& images = glyphs(outlined);
        for (size_t i = 0; i < images.size(); ++i) {
            const GlyphImage* g = images[i];
            if (!g || !g->page) continue;
            const PositionedGlyph& p = l.glyphs[i];
            // Moves the layout's middle to the node's origin: in a layout 100 wide, a glyph at x
            // 10 with left 2 starts at 10 + 2 - 50 = -38.
            batch.add({.rect = {p.x + float(g->left) - centre.x, p.y - float(g->top) - centre.y, float(g->width),
                                float(g->height)},
                       .uv = {g->u0, g->v0, g->u1 - g->u0, g->v1 - g->v0},
                       .color = color,
                       .texture = g->page,
                       .coverage = true,
                       .priority = priority});
        }
    };
    if (outline_ > 0) pass(true, outline_color_, outline_priority_);
    pass(false, color_, priority_);
}

}  // namespace eng
