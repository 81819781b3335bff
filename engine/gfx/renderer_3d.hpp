#pragma once
#include <algorithm>
#include <memory>

#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_3d.hpp"

namespace eng {

class Node;

// Where and how a frame of the world is drawn.
struct View3D {
    Rect viewport;          // in pixels of the device's frame, from its top left; empty: the whole frame
    float pixel_ratio = 1;  // pixels per interface unit, so the camera speaks units
    double time = 0;        // seconds, the shaders' TIME
};

// Draws the 3D world: everything visible under a root node, from the
// current camera (Camera3D::make_current, else the first camera found),
// lit by the first directional light and coloured by the first
// WorldEnvironment. A frame is a shadow pass (one map over the light's
// fixed box; opaque surfaces that cast shadows), the world into an
// off-screen target (opaque surfaces grouped by material and nearer first,
// the sky where nothing was drawn, then see-through surfaces by priority and
// farther first) and one pass of far blur, exposure and colour adjustment
// into the device's frame, under the interface the canvas draws next:
//
//   device.begin_frame(w, h, clear);
//   renderer.draw(tree.root(), {.pixel_ratio = window.pixel_ratio(), .time = tree.time()});
//   canvas.begin(...); ...; canvas.submit();
//   device.end_frame();
//
// Materials are prepared the first time they are seen, also those of hidden
// nodes (looked at every half second), so a hidden mesh holding a material
// keeps it ready for its first draw. On the null device the frame is still
// gathered, culled and sorted (and cameras learn their viewport), only
// nothing reaches a GPU. Main thread.
class Renderer3D {
public:
    explicit Renderer3D(Device& device);
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    static constexpr int kShadowSize = 2048;

    // The switch for the whole 3D layer: off, draw() draws nothing.
    void set_enabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Pixels of the off-screen target per pixel of the viewport, 0.25 to 2.
    void set_resolution_scale(float scale);
    float resolution_scale() const { return scale_; }
    // Samples per pixel for smooth edges (1: none), as far as the GPU allows.
    void set_msaa(int samples) { msaa_ = std::clamp(samples, 1, 8); }
    int msaa() const { return msaa_; }
    // Opaque surfaces of one material and the same parameter values drawn
    // as one (on by default; off, each surface is a draw of its own).
    void set_merging(bool on);
    bool merging() const;

    // Compiles now every program a material can need (as it is, instanced,
    // and for the shadow pass), so its first draw does not stall. False when
    // its shader is missing or does not compile: it then draws magenta.
    bool prepare(const Material& material);
    // The same for the materials of a mesh's surfaces, and uploads the mesh.
    bool prepare(const Mesh3D& mesh);

    void draw(Node& root, const View3D& view);
    // Draws the world under `root` once, as `camera` sees it, into a
    // texture the interface can draw: `target` when it is a render texture
    // of that size, else a new one (the caller destroys it). The scene's
    // own cameras and their viewports are left alone.
    Texture render_to_texture(Node& root, const CameraView& camera, int width, int height, Texture target = {});

    struct Stats {
        int items = 0;         // surfaces gathered
        int culled = 0;        // left out as out of view
        int draws = 0;         // surfaces drawn in the main pass
        int shadow_draws = 0;  // surfaces drawn in the shadow pass
        int post_draws = 0;    // the sky and the post pass
        int triangles = 0, shadow_triangles = 0, post_triangles = 0;
        double gather_ms = 0;  // gathering, culling and sorting
        double submit_ms = 0;  // the GL calls of the passes
        size_t target_bytes = 0;  // the shadow map and the off-screen targets
        int programs = 0;      // programs compiled so far
        int failed_programs = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct Impl;
    void prepare_visible();
    Device& device_;
    std::unique_ptr<Impl> impl_;
    Stats stats_;
    float scale_ = 1;
    int msaa_ = 4;
    bool enabled_ = true;
};

}  // namespace eng
