#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/color.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/gfx/math3d.hpp"
#include "engine/gfx/mesh_3d.hpp"
#include "engine/gfx/shader_params.hpp"

namespace eng {

struct CameraView;
class RenderCollector;
class ShaderMaterial;

// One textured rectangle of a label or sprite, in its pixels: x to the
// right and y down from the item's anchor.
struct BillboardQuad {
    Rect rect;
    Rect uv{0, 0, 1, 1};
    Color color = colors::white;  // sRGB, straight alpha
    Texture texture;
    bool coverage = false;  // a glyph page: its red channel is how much the pixel is covered
    int priority = 0;
};

// Every 3D label and sprite of a frame in one buffer. Items are added while
// the renderer gathers the frame; once the camera is known, build() turns
// each toward it (or keeps its own turn), puts its quads in the world at its
// pixel size, and sorts them by render priority, then far to near, then in
// the order they came, so one item's quads of equal priority stay together.
// Consecutive quads that can share a draw (the same glyph page and picture,
// priority and depth test) are one render item over a range of the buffer.
// Quads are unshaded and alpha blended, and never write depth.
class BillboardBatch {
public:
    BillboardBatch();
    ~BillboardBatch();
    BillboardBatch(const BillboardBatch&) = delete;
    BillboardBatch& operator=(const BillboardBatch&) = delete;

    struct Item {
        Transform3D transform;      // global; a billboard keeps only its scale
        float pixel_size = 0.005f;  // world units per pixel
        bool billboard = true;      // face the camera, upright on the screen
        bool depth_test = true;     // false: drawn over whatever lies in front
    };
    // Starts an item: the quads added next belong to it.
    void begin(const Item& item);
    void add(const BillboardQuad& quad);
    void clear();
    size_t quad_count() const { return quads_.size(); }

    // Lays the frame's quads out for this view and adds their render items.
    void build(const CameraView& view, RenderCollector& out);

    // What build() made, in drawing order.
    struct Run {
        uint32_t first_index = 0, index_count = 0;
        Texture glyphs, picture;
        int priority = 0;
        bool depth_test = true;
    };
    const std::vector<Run>& runs() const { return runs_; }
    const Mesh3D& mesh() const { return *mesh_; }

private:
    struct Group {
        uint32_t item, first, count;
        int priority;
        float depth;
    };

    std::vector<Item> items_;
    std::vector<BillboardQuad> quads_;
    std::vector<Group> groups_;
    std::vector<uint32_t> order_;
    std::shared_ptr<Mesh3D> mesh_;
    std::vector<Run> runs_;
    std::vector<Vec3> anchors_;
    std::vector<ParamSet> params_;
    std::shared_ptr<ShaderMaterial> tested_, untested_;
};

}  // namespace eng
