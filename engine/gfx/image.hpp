#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class PixelFormat : uint8_t { RGBA8, R8 };

// Pixels on the CPU, rows from the top, tightly packed. RGBA8 images hold
// sRGB colour with straight alpha.
struct Image {
    int width = 0, height = 0;
    PixelFormat format = PixelFormat::RGBA8;
    std::vector<uint8_t> pixels;

    static Image blank(int width, int height, PixelFormat format = PixelFormat::RGBA8);
    int channels() const { return format == PixelFormat::RGBA8 ? 4 : 1; }
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return pixels.data() + (size_t(y) * width + x) * channels(); }
    const uint8_t* at(int x, int y) const { return pixels.data() + (size_t(y) * width + x) * channels(); }
};

// PNG or JPEG from memory; nullopt when the bytes are not a picture.
std::optional<Image> decode_image(std::string_view bytes);

// An SVG rasterised to fit width x height keeping its aspect; a zero side
// follows the other, both zero give the picture's own size. Shapes drawn in
// "currentColor" come out white, so a tint gives them their colour.
std::optional<Image> rasterize_svg(std::string_view svg, int width = 0, int height = 0);

bool save_png(const Image& image, const std::string& path);

// Gives fully transparent pixels the colour of their visible neighbours, so
// filtering at a picture's edges never pulls in black.
void bleed_edges(Image& image);

}  // namespace eng
