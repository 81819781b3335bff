#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/gfx/geometry_instance_3d.hpp"
#include "engine/gfx/mesh_3d.hpp"
#include "engine/gfx/render_list.hpp"

namespace eng {

// Appends a strip along the points that turns toward the eye: each segment
// is widened sideways (square to the segment and to the eye) by half the
// width on each side, bright in the colour along the middle and fading to
// the same colour, fully transparent, at both edges. Colours are stored as
// given; u runs 0..1 along the line and v 0..1 across it.
void append_ribbon(MeshArrays& out, std::span<const Vec3> points, float width, Color color, Vec3 eye);

// Lines drawn as such strips, rebuilt on the CPU for every view so they
// always face the camera: a lightning bolt is a wide faint glow and a thin
// bright core along the same points. The material (material_override)
// gives the look, usually additive and unshaded with vertex colours.
class Ribbon3D : public GeometryInstance3D, public ViewDependent {
public:
    explicit Ribbon3D(std::string name = "Ribbon3D");

    struct Line {
        std::vector<Vec3> points;  // in the node's frame
        float width = 0.1f;
        Color color = colors::white;
    };
    void add_line(std::vector<Vec3> points, float width, Color color);
    void clear_lines() { lines_.clear(); }
    const std::vector<Line>& lines() const { return lines_; }

    void collect_render(RenderCollector& out) const override;
    void build_for_view(const CameraView& view, RenderCollector& out) const override;

private:
    std::vector<Line> lines_;
    std::shared_ptr<Mesh3D> mesh_;
};

}  // namespace eng
