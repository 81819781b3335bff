#pragma once
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/device.hpp"

namespace base {
class Fonte;
}

namespace eng {

// Pictures from the packaged files as textures: PNG and JPEG as they are,
// SVG rasterised at the pixel size it will be drawn at. Cached by path and
// size; once a content pack is mounted over the files they are read again
// (textures already handed out stay valid). A missing or broken picture
// gives the fall-back texture (a grey check) and one warning per path,
// never an empty handle.
class Images {
public:
    Images(Device& device, const base::Fonte& files);
    ~Images();
    Images(const Images&) = delete;
    Images& operator=(const Images&) = delete;

    // For an SVG, width x height is the size in pixels to fit (a zero side
    // follows the aspect; both zero: the picture's own size). Raster
    // pictures ignore the size.
    Texture get(std::string_view path, int width = 0, int height = 0);
    // A raster picture without mipmaps, for one stretched as a nine-patch:
    // a squeezed middle would pick a blurred level, and with it the whole
    // row and column it spans.
    Texture get_flat(std::string_view path);
    // Pixel size of what get() gave.
    Vec2 size(Texture tex) const;
    Texture fallback();
    bool is_fallback(Texture tex) const { return tex && tex == fallback_; }
    size_t cached() const { return cache_.size(); }

private:
    Texture load(std::string_view path, int width, int height, bool mipmaps);

    Device& device_;
    const base::Fonte& files_;
    std::unordered_map<std::string, Texture> cache_;
    std::vector<Texture> retired_;  // read before a pack was mounted, still drawn by their holders
    uint64_t generation_ = 0;
    std::set<std::string> warned_;
    Texture fallback_;
};

}  // namespace eng
