#pragma once
// What the piece models are built from: parts with names (the ones the game
// moves), solids placed in each part's frame, paints that say how the shared
// piece material colours a vertex, and the glTF binary writer.
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/gfx/math3d.hpp"
#include "engine/gfx/mesh_builder.hpp"

namespace modelos {

using eng::Basis;
using eng::Transform3D;
using eng::Vec3;

// A vertex colour. The piece material reads the alpha as a code: 0 takes the
// side's team colour, 0.5 its dark team colour, 1 the colour itself; in the
// first two cases the colour shades the team colour (white keeps it as it is).
struct Paint {
    eng::Color srgb;
    float code = 1;
};
Paint own(std::string_view hex);
Paint team(float shade = 1);
Paint team_dark(float shade = 1);
Paint mix(Paint p, std::string_view hex, float w);  // toward a colour, keeping the code

// Places: a position, Euler angles (Ry·Rx·Rz, as the engine reads them) and a scale.
Transform3D at(Vec3 p, Vec3 euler = {}, Vec3 scale = {1, 1, 1});
// A frame whose y axis runs along `dir`, turned from straight up by the shortest arc.
Basis arc_from_up(Vec3 dir);

// One named node. Its solids are in its own frame; `place` is relative to its parent.
struct Part {
    std::string name;
    int parent = -1;
    Transform3D place;
    eng::MeshBuilder mesh;
    bool faceted = false;  // flat normals (stone), else the solids' own
};

class Model {
public:
    int part(std::string name, int parent = -1, Transform3D place = {});
    Part& operator[](int i) { return parts_[size_t(i)]; }
    const std::vector<Part>& parts() const { return parts_; }
    void faceted(int p) { parts_[size_t(p)].faceted = true; }

    // Solids, centred where `t` puts them in the part's frame.
    void box(int p, Vec3 size, const Transform3D& t, Paint c);
    void cyl(int p, float top, float bottom, float height, int sides, const Transform3D& t, Paint c, bool caps = true);
    void ball(int p, float radius, const Transform3D& t, Paint c, int segments = 14, int rings = 8);
    void egg(int p, Vec3 size, const Transform3D& t, Paint c, int segments = 14, int rings = 8);  // a stretched ball
    void cone(int p, float radius, float height, int sides, const Transform3D& t, Paint c);       // base at t's origin
    void ring(int p, float inner, float outer, const Transform3D& t, Paint c, int rings = 18, int tube = 8);
    void wedge(int p, Vec3 size, const Transform3D& t, Paint c, float apex = 0.5f);
    // A round rod from a to b (part frame), radius r0 at a and r1 at b.
    void rod(int p, Vec3 a, Vec3 b, float r0, float r1, int sides, Paint c, bool caps = true);
    // A flat plate: a polygon of points in the xy plane, extruded by `depth` along z.
    void plate(int p, const std::vector<eng::Vec2>& outline, float depth, const Transform3D& t, Paint c);
    // Loose triangles, both faces.
    void sheet(int p, const std::vector<Vec3>& fan, Paint c);

    // The whole model as a .glb file.
    std::string glb() const;

private:
    void add(int p, const eng::MeshArrays& shape, const Transform3D& t, Paint c);
    std::vector<Part> parts_;
};

// The colours the pieces share.
namespace cor {
inline constexpr std::string_view PELE = "#f2c29b";
inline constexpr std::string_view PELE_ESCURA = "#c98a62";
inline constexpr std::string_view OLHO = "#2a1a14";
inline constexpr std::string_view COURO = "#7a4b2a";
inline constexpr std::string_view COURO_ESCURO = "#4e2f1b";
inline constexpr std::string_view MADEIRA = "#9a6a3c";
inline constexpr std::string_view MADEIRA_ESCURA = "#6b4526";
inline constexpr std::string_view ACO = "#c9d3dc";
inline constexpr std::string_view ACO_ESCURO = "#7d8a96";
inline constexpr std::string_view OURO = "#f4c542";
inline constexpr std::string_view OURO_ESCURO = "#c08a1e";
inline constexpr std::string_view PEDRA = "#b9b2a6";
inline constexpr std::string_view PEDRA_ESCURA = "#8a8479";
inline constexpr std::string_view BRANCO = "#f6f1e6";
}  // namespace cor

}  // namespace modelos
