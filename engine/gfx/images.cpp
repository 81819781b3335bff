/*
 * Turns packaged picture files into device textures and hands out shared handles. Both getters go
 * through load, which reduces the request to a cache key, empties the cache if the file generation
 * has moved, and only then looks up, reads, decodes and uploads. The destructor destroys the
 * textures, so the device has to outlive this object.
 */
#include "engine/gfx/images.hpp"

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/gfx/frame_probe.hpp"

namespace eng {

namespace {

// Setting bit 32 lowers ASCII letters, so "a.SVG" matches as "a.svg" does.
bool ends_with_svg(std::string_view path) {
    if (path.size() < 4) return false;
    std::string_view ext = path.substr(path.size() - 4);
    return ext[0] == '.' && (ext[1] | 32) == 's' && (ext[2] | 32) == 'v' && (ext[3] | 32) == 'g';
}

}  // namespace

Images::Images(Device& device, const base::Fonte& files)
    : device_(device), files_(files), generation_(files.geracao()) {}

Images::~Images() {
    // Several keys may hold the fallback handle, so both loops skip it and it is destroyed once,
    // at the end.
    for (auto& [path, tex] : cache_)
        if (tex != fallback_) device_.destroy(tex);
    for (Texture tex : retired_)
        if (tex != fallback_) device_.destroy(tex);
    device_.destroy(fallback_);
}

Texture Images::fallback() {
    if (!fallback_ || !device_.is_valid(fallback_)) {
        Image img = Image::blank(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint8_t v = ((x / 4) ^ (y / 4)) & 1 ? 200 : 120;
                uint8_t* p = img.at(x, y);
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        }
        fallback_ = device_.create_texture(std::move(img), {.filter = Filter::Nearest});
    }
    return fallback_;
}

Texture Images::get(std::string_view path, int width, int height) {
    return load(path, width, height, true);
}

Texture Images::get_flat(std::string_view path) {
    return load(path, 0, 0, false);
}

Texture Images::load(std::string_view path, int width, int height, bool mipmaps) {
    const StartupPart timed("images");
    const bool svg = ends_with_svg(path);
    // Sizes that have no effect become 0 before the key is built: a PNG asked at 64 and at 32
    // shares one entry, while an SVG at 0 x 32 gets the suffix @0x32.
    if (!svg || width < 0) width = 0;
    if (!svg || height < 0) height = 0;
    mipmaps = mipmaps && !svg;
    std::string key(path);
    if (svg) key += "@" + std::to_string(width) + "x" + std::to_string(height);
    if (!svg && !mipmaps) key += "@flat";
    if (files_.geracao() != generation_) {
        generation_ = files_.geracao();
        // Holders may still draw these, so they wait for the destructor.
        for (auto& [k, tex] : cache_) retired_.push_back(tex);
        cache_.clear();
        warned_.clear();
    }
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    std::optional<Image> img;
    const std::string file(path);
    auto bytes = files_.ler(file);
    if (bytes) img = svg ? rasterize_svg(*bytes, width, height) : decode_image(*bytes);
    Texture tex;
    if (img && !img->empty()) {
        tex = device_.create_texture(std::move(*img), {.mipmaps = mipmaps});
    } else {
        // Keyed by file, not by cache key: a broken SVG asked at three sizes warns once.
        if (warned_.insert(file).second)
            base::aviso("gfx", (bytes ? "picture unreadable: " : "picture missing: ") + file);
        tex = fallback();
    }
    // Failures are cached too, so a missing file is not read again until the generation changes.
    cache_.emplace(std::move(key), tex);
    return tex;
}

Vec2 Images::size(Texture tex) const {
    const Image* img = device_.texture_image(tex);
    return img ? Vec2{float(img->width), float(img->height)} : Vec2{};
}

}  // namespace eng
