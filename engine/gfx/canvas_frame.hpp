#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/geometry.hpp"
#include "engine/gfx/handle.hpp"

namespace eng {

using Texture = Handle<struct TextureTag>;
using CanvasShader = Handle<struct CanvasShaderTag>;

// One vertex of the canvas. Every item uses the same layout so that any run
// of items sharing clip and shader, and not needing more textures than a
// draw binds, is one draw. The colour is linear and premultiplied, in half
// floats (so it can go above 1); `info` holds the mode in its low 6 bits
// (source, shape, and whether the item has a shape record) and the index of
// the record above them. Boxes, shadows and items under a custom shader
// (whose SIZE comes from it) have records.
struct CanvasVertex {
    Vec2 pos;    // interface units
    Vec2 uv;     // texture coordinates
    Vec2 local;  // position relative to the item's centre
    std::array<uint16_t, 4> color;
    uint32_t info;
};

// What a box or shadow needs besides its vertices, once per item; the
// device hands these to the shader as a float texture.
struct CanvasShapeRecord {
    std::array<float, 4> color2;  // border colour, linear and premultiplied
    std::array<float, 4> shape;   // half width, half height, blur, 0
    std::array<float, 4> radius;  // top-left, top-right, bottom-right, bottom-left
    std::array<float, 4> border;  // left, top, right, bottom
};

// How a vertex is coloured: a texture source and a shape. A draw binds
// several pictures at once, so items with different pictures still share
// it; the source says which of them a vertex samples.
inline constexpr int kCanvasImageSlots = 4;
enum class CanvasSource : int { None = 0, Glyphs = 1, Ramp = 2, Image = 3 };  // Image + k: picture slot k
enum class CanvasShape : int { None = 0, Box = 1, Shadow = 2 };
inline constexpr uint32_t kCanvasHasRecord = 32;
constexpr uint32_t canvas_info(int source, CanvasShape k) { return uint32_t(source) | (uint32_t(k) << 3); }
constexpr uint32_t canvas_info(int source, CanvasShape k, uint32_t record) {
    return canvas_info(source, k) | kCanvasHasRecord | (record << 6);
}

// A uniform of a custom canvas shader: up to four floats.
struct ShaderUniform {
    std::string name;
    std::array<float, 4> value{};
    int count = 1;  // 1 to 4: float, vec2, vec3, vec4
};

struct CanvasShaderUse {
    CanvasShader shader;
    std::vector<ShaderUniform> uniforms;
};

// One draw call: a range of indices with its textures, clip and shader.
struct CanvasDraw {
    uint32_t first = 0, count = 0;
    std::array<Texture, kCanvasImageSlots> images{};
    Texture glyphs{}, ramp{};
    int clip = -1;    // index into CanvasFrame::clips, or none
    int shader = -1;  // index into CanvasFrame::shaders, or the built-in shader
};

// What the canvas hands to the device each frame.
struct CanvasFrame {
    Vec2 size;               // viewport in interface units
    float pixel_ratio = 1;   // physical pixels per unit
    double time = 0;         // seconds, for custom shaders
    std::span<const CanvasVertex> vertices;
    std::span<const uint32_t> indices;
    std::span<const CanvasShapeRecord> shapes;
    std::span<const CanvasDraw> draws;
    std::span<const Rect> clips;  // in units
    std::span<const CanvasShaderUse> shaders;
};

}  // namespace eng
