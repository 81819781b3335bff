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
// of items sharing textures, clip and shader is one draw. Colours are linear
// and premultiplied; `shape` is (half width, half height, blur, mode).
struct CanvasVertex {
    Vec2 pos;     // interface units
    Vec2 uv;      // texture coordinates
    Vec2 local;   // position relative to the shape's centre
    std::array<float, 4> color;
    std::array<float, 4> color2;  // border colour
    std::array<float, 4> shape;
    std::array<float, 4> radius;  // top-left, top-right, bottom-right, bottom-left
    std::array<float, 4> border;  // left, top, right, bottom
};

// How a vertex is coloured: a texture source and a shape, packed in shape[3].
enum class CanvasSource : int { None = 0, Image = 1, Glyphs = 2, Ramp = 3 };
enum class CanvasShape : int { None = 0, Box = 1, Shadow = 2 };
constexpr float canvas_mode(CanvasSource s, CanvasShape k) { return float(int(s) | (int(k) << 2)); }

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
    Texture image{}, glyphs{}, ramp{};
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
    std::span<const CanvasDraw> draws;
    std::span<const Rect> clips;  // in units
    std::span<const CanvasShaderUse> shaders;
};

}  // namespace eng
