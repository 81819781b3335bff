#pragma once
#include <vector>

#include "engine/gfx/device.hpp"

namespace eng {

// Single-channel pages that glyph images are packed into, shelf by shelf.
// Pages are device textures, so a glyph added during a frame is uploaded
// (only the rows that changed) when the frame is drawn.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    GlyphAtlas(Device& device, size_t max_pages) : device_(device), max_pages_(max_pages) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Slot {
        Texture page;
        int x = 0, y = 0;
    };
    // Room for a w x h image, on a new page if needed and allowed; an image
    // larger than a page gets no slot.
    bool allocate(int w, int h, Slot& out);
    // Copies rows of coverage into a slot.
    void write(const Slot& slot, int w, int h, const unsigned char* src, int pitch);
    void clear();  // drops every page
    size_t pages() const { return pages_.size(); }

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        Texture texture;
        std::vector<Shelf> shelves;
        int next_y = 0;
    };
    bool allocate_on(Page& page, int w, int h, Slot& out);

    Device& device_;
    size_t max_pages_;
    std::vector<Page> pages_;
};

}  // namespace eng
