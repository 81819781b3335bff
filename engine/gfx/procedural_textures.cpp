/*
 * Makes noise, normal-map and radial-gradient pictures on the CPU and keeps one texture for each
 * distinct request. The cached methods pack their parameters into a byte string and look it up; on
 * a miss they build the picture and hand it to make, which creates the texture and stores it under
 * that key. The key must therefore carry each parameter that changes the pixels. The free
 * functions do the pixel work and need no device.
 */
#include "engine/gfx/procedural_textures.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

uint8_t unit_byte(float v) {
    // Rounds instead of truncating, so 0.5 becomes 127.5 and then 128.
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

template <class T>
void put(std::string& key, T v) {
    // Raw bytes have a fixed length per type, so fields need no separators; T must be trivially
    // copyable.
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    key.append(b, sizeof v);
}

std::string noise_key(const NoiseDesc& d) {
    std::string k = "noise";
    // Fields are added singly because padding bytes inside the struct could differ between equal
    // requests.
    put(k, d.kind);
    put(k, d.width);
    put(k, d.height);
    put(k, d.frequency);
    put(k, d.octaves);
    put(k, d.lacunarity);
    put(k, d.gain);
    put(k, d.seed);
    put(k, d.normalize);
    return k;
}

}  // namespace

Image normal_map(std::span<const float> heights, int w, int h, float strength) {
    if (w <= 0 || h <= 0 || heights.size() < size_t(w) * size_t(h)) return {};
    Image out = Image::blank(w, h);
    auto at = [&](int x, int y) {
        // The second modulo folds negatives back: with w = 4, x = -1 gives -1, then 3.
        x = (x % w + w) % w;
        y = (y % h + h) % h;
        return heights[size_t(y) * size_t(w) + size_t(x)] * strength;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (at(x + 1, y) - at(x - 1, y)) * 0.5f;
            const float dy = (at(x, y + 1) - at(x, y - 1)) * 0.5f;
            // The normal is (-dx, -dy, 1) made unit length; a flat spot stores 128, 128, 255.
            const float len = std::sqrt(dx * dx + dy * dy + 1);
            uint8_t* p = out.at(x, y);
            p[0] = unit_byte(-dx / len * 0.5f + 0.5f);
            p[1] = unit_byte(-dy / len * 0.5f + 0.5f);
            p[2] = unit_byte(1 / len * 0.5f + 0.5f);
            p[3] = 255;
        }
    return out;
}

Image normal_map(const Image& height, float strength) {
    if (height.empty()) return {};
    const size_t n = size_t(height.width) * size_t(height.height), ch = size_t(height.channels());
    if (height.pixels.size() < n * ch) return {};
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = float(height.pixels[i * ch]) / 255.0f;
    return normal_map(v, height.width, height.height, strength);
}

Image radial_gradient(int size, const ColorRamp& ramp) {
    size = std::max(size, 1);
    Image out = Image::blank(size, size);
    const float half = float(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured at pixel centres: with size 4, column 0 lies at (0.5 - 2) / 2 = -0.75.
            const float dx = (float(x) + 0.5f - half) / half, dy = (float(y) + 0.5f - half) / half;
            const Color c = ramp.sample(std::min(std::sqrt(dx * dx + dy * dy), 1.0f));
            uint8_t* p = out.at(x, y);
            p[0] = unit_byte(c.r);
            p[1] = unit_byte(c.g);
            p[2] = unit_byte(c.b);
            p[3] = unit_byte(c.a);
        }
    return out;
}

Texture ProceduralTextures::make(std::string key, Image image, const TextureDesc& desc) {
    Texture tex = device_.create_texture(std::move(image), desc);
    cache_.emplace(std::move(key), tex);
    return tex;
}

Texture ProceduralTextures::noise(const NoiseDesc& desc) {
    std::string key = noise_key(desc);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    return make(std::move(key), Noise(desc).image(), {.srgb = false, .wrap = Wrap::Repeat, .mipmaps = true});
}

Texture ProceduralTextures::noise_normal_map(const NoiseDesc& desc, float strength) {
    // The suffix and the strength keep this key apart from the plain noise texture's key for the
    // same description.
    std::string key = noise_key(desc) + "normal";
    put(key, strength);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    const Noise n(desc);
    return make(std::move(key), normal_map(n.values(), n.desc().width, n.desc().height, strength),
                {.srgb = false, .wrap = Wrap::Repeat, .mipmaps = true});
}

Texture ProceduralTextures::radial_gradient(int size, const ColorRamp& ramp) {
    std::string key = "radial";
    put(key, size);
    for (const GradientStop& s : ramp.stops()) {
        put(key, s.offset);
        put(key, s.color.r);
        put(key, s.color.g);
        put(key, s.color.b);
        put(key, s.color.a);
    }
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    return make(std::move(key), eng::radial_gradient(size, ramp), {});
}

}  // namespace eng
