#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/canvas_frame.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/mesh_data.hpp"

namespace eng {

using Mesh = Handle<struct MeshTag>;

enum class Filter : uint8_t { Linear, Nearest };
enum class Wrap : uint8_t { Clamp, Repeat };

struct TextureDesc {
    bool srgb = true;  // colour pictures; false for data (coverage, normals)
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = false;
};

// The GPU, or its absence. Resources are CPU objects behind handles; the
// GL ES device uploads each one the first time it is used and again after
// it changed, so the null device (headless runs, tests) keeps every
// resource and answers every query and simply draws nothing.
//
// Colour: frames are drawn into an sRGB target, so blending happens in
// linear light and a #808080 fill reads back as 128; the target is then
// copied to the window.
//
// With a GPU the device must be destroyed while the window's context still
// exists (declare it after the window). Main thread only.
class Device {
public:
    Device();  // the null device
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Switches to the GL ES context current on this thread (made by
    // Window::open). False, staying null, when the context is unfit.
    bool attach_gl();
    bool has_gpu() const { return gl_ != nullptr; }

    // Textures
    Texture create_texture(Image image, const TextureDesc& desc = {});
    bool is_valid(Texture tex) const;
    const Image* texture_image(Texture tex) const;  // nullptr for an invalid handle
    // Edits in place; rows y0..y1-1 are uploaded again at the next use.
    Image* edit_texture(Texture tex, int y0, int y1);
    void replace_texture(Texture tex, Image image);
    void destroy(Texture tex);  // safe on an invalid handle
    bool is_uploaded(Texture tex) const;
    unsigned gl_texture(Texture tex);  // uploads first; 0 without a GPU or for an invalid handle

    // Render textures: pictures the GPU draws into (a 3D view shown by the
    // interface), top row first like every texture. They draw like any
    // texture; their CPU picture is a blank of the same size, which is all
    // the null device has.
    Texture create_render_texture(int width, int height);
    bool is_render_texture(Texture tex) const;
    unsigned gl_framebuffer(Texture tex);  // its framebuffer, made on first use; 0 for other textures
    // What a texture shows: a render texture read back from the GPU (nullopt
    // without one), any other its CPU picture. Rows from the top.
    std::optional<Image> read_texture(Texture tex);

    // Meshes
    Mesh create_mesh(MeshData data);
    bool is_valid(Mesh mesh) const;
    const MeshData* mesh_data(Mesh mesh) const;
    MeshData* edit_mesh(Mesh mesh);  // uploaded again at the next draw
    void destroy(Mesh mesh);
    bool is_uploaded(Mesh mesh) const;
    // Draws with the program bound by the caller; uploads first. A count of
    // indices draws only those, from `first_index` on; 0 draws them all.
    void draw_mesh(Mesh mesh, int instances = 1, uint32_t first_index = 0, uint32_t index_count = 0);

    // Custom canvas shaders: GLSL ES 3.00 code that defines
    // `void fragment()` and may read and change COLOR (linear, straight
    // alpha), and read UV, LOCAL (units from the item's centre), SIZE (the
    // item's size), TIME (seconds) and the sampler TEXTURE. Uniforms it
    // declares are set per item. Compiled once, at first use; code that does
    // not compile is logged once and the item is drawn with the built-in one.
    CanvasShader create_canvas_shader(std::string fragment_code);
    void destroy(CanvasShader shader);
    bool shader_failed(CanvasShader shader) const;  // known after a draw

    // Frames: begin, draw (the canvas, the 3D layer), end. read_pixels gives
    // the last frame drawn (rows from the top), up to the next begin_frame.
    void begin_frame(int pixel_width, int pixel_height, Color clear);
    // The frame's size in pixels, and its target for layers that draw with
    // their own GL (the 3D renderer, before the canvas); 0 without a GPU.
    int frame_width() const { return frame_w_; }
    int frame_height() const { return frame_h_; }
    unsigned gl_frame_framebuffer() const;
    void draw_canvas(const CanvasFrame& frame);
    void end_frame();
    std::optional<Image> read_pixels();
    void finish();  // waits for the GPU (benchmarks, captures)

    struct Stats {
        int texture_uploads = 0;  // whole uploads and partial updates
        int mesh_uploads = 0;
        int draw_calls = 0;       // since begin_frame
    };
    const Stats& stats() const { return stats_; }
    // Bytes held for the GPU: pictures (four bytes a pixel, a third more
    // with mipmaps) and mesh vertices and indices.
    struct Memory {
        size_t texture_bytes = 0;
        size_t buffer_bytes = 0;
    };
    Memory memory() const;

private:
    struct Gl;
    struct TextureSlot;
    struct MeshSlot;
    struct ShaderSlot;
    struct Pools;
    std::unique_ptr<Pools> pools_;
    std::unique_ptr<Gl> gl_;
    Stats stats_;
    int frame_w_ = 0, frame_h_ = 0;
};

}  // namespace eng
