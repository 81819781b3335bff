#pragma once
#include <map>
#include <span>
#include <string>

#include "engine/gfx/color_ramp.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/noise.hpp"

namespace eng {

// A tangent-space normal map of a height field (its red channel, 0..1):
// x toward the next column, y toward the next row, z out of the picture,
// each stored as n * 0.5 + 0.5. Slopes are read across the picture's edges,
// so a seamless height field gives a seamless normal map. `strength` scales
// the heights (per pixel) before the slopes are taken.
Image normal_map(const Image& height, float strength);
// The same from heights given as numbers, width x height of them.
Image normal_map(std::span<const float> heights, int width, int height, float strength);

// A size x size picture coloured by the ramp at the distance from its
// centre, 0 there and 1 at the middle of each side (and beyond).
Image radial_gradient(int size, const ColorRamp& ramp);

// Textures made on the CPU the first time they are asked for and then
// shared for the whole run: the same request answers the same texture.
// Noise and normal maps are data (not sRGB) and repeat; radial gradients
// are colour and clamp.
class ProceduralTextures {
public:
    explicit ProceduralTextures(Device& device) : device_(device) {}
    ProceduralTextures(const ProceduralTextures&) = delete;
    ProceduralTextures& operator=(const ProceduralTextures&) = delete;

    Texture noise(const NoiseDesc& desc);
    Texture noise_normal_map(const NoiseDesc& desc, float strength);
    Texture radial_gradient(int size, const ColorRamp& ramp);
    size_t cached() const { return cache_.size(); }

private:
    Texture make(std::string key, Image image, const TextureDesc& desc);

    Device& device_;
    std::map<std::string, Texture, std::less<>> cache_;
};

}  // namespace eng
