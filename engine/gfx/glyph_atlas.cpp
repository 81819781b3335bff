/*
 * Packs glyph images into shared texture pages, each split into horizontal shelves that fill from
 * left to right. allocate() tries the pages in order before adding one, and write() then copies
 * pixels into the slot it gave. Single slots are not given back: clear() drops all pages and with
 * them every slot. The device must outlive the atlas, whose destructor calls it.
 */
#include "engine/gfx/glyph_atlas.hpp"

#include <cstring>

namespace eng {

GlyphAtlas::~GlyphAtlas() { clear(); }

void GlyphAtlas::clear() {
    for (Page& p : pages_) device_.destroy(p.texture);
    pages_.clear();
}

bool GlyphAtlas::allocate_on(Page& page, int w, int h, Slot& out) {
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        // A shelf much taller than the glyph would waste its height.
        if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= kPageSize && (!best || s.height < best->height))
            best = &s;
    }
    if (!best) {
        // A new shelf is exactly as tall as its first glyph. One 20 high later takes heights 15 to
        // 20.
        if (page.next_y + h > kPageSize) return false;
        page.shelves.push_back({page.next_y, h, 0});
        page.next_y += h;
        best = &page.shelves.back();
    }
    out = {page.texture, best->x, best->y};
    best->x += w;
    return true;
}

bool GlyphAtlas::allocate(int w, int h, Slot& out) {
    if (w <= 0 || h <= 0 || w > kPageSize || h > kPageSize) return false;
    for (Page& p : pages_)
        if (allocate_on(p, w, h, out)) return true;
    if (pages_.size() >= max_pages_) return false;
    Page page;
    page.texture = device_.create_texture(Image::blank(kPageSize, kPageSize, PixelFormat::R8), {.srgb = false});
    pages_.push_back(std::move(page));
    return allocate_on(pages_.back(), w, h, out);
}

void GlyphAtlas::write(const Slot& slot, int w, int h, const unsigned char* src, int pitch) {
    Image* img = device_.edit_texture(slot.page, slot.y, slot.y + h);
    if (!img) return;
    for (int row = 0; row < h; ++row) std::memcpy(img->at(slot.x, slot.y + row), src + size_t(row) * pitch, size_t(w));
}

}  // namespace eng
