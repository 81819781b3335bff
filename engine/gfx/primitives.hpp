#pragma once
#include "engine/gfx/mesh_3d.hpp"

namespace eng {

// Shapes made in code, centred on the origin unless said otherwise, with
// outward normals, counter-clockwise front faces and UVs from 0 to 1.
// Sides and seams repeat their first vertex so the UVs wrap cleanly.

// 24 vertices, one quad per face.
MeshArrays box_mesh(Vec3 size = {1, 1, 1});

// A sphere squashed or stretched to `height`. `rings` lines of latitude lie
// between the poles, so there are rings + 1 bands and (rings + 2) x
// (segments + 1) vertices.
struct SphereDesc {
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 32;  // around
    int rings = 16;
};
MeshArrays sphere_mesh(const SphereDesc& desc = {});

// A tube from y = -height/2 to +height/2 whose radius goes from bottom to
// top; a top radius of 0 makes a cone. `rings` lines lie between the ends:
// the side has (rings + 2) x (segments + 1) vertices, each cap one more
// than the segments plus its centre.
struct CylinderDesc {
    float top_radius = 0.5f;
    float bottom_radius = 0.5f;
    float height = 1.0f;
    int segments = 32;
    int rings = 0;
    bool cap_top = true;
    bool cap_bottom = true;
};
MeshArrays cylinder_mesh(const CylinderDesc& desc = {});
// A pointed cylinder standing on its base.
MeshArrays cone_mesh(float radius, float height, int segments = 32, bool cap = true);

// A ring lying in the xz plane: the tube spans inner to outer radius.
struct TorusDesc {
    float inner_radius = 0.5f;
    float outer_radius = 1.0f;
    int rings = 32;          // around the axis
    int ring_segments = 16;  // around the tube
};
MeshArrays torus_mesh(const TorusDesc& desc = {});

// A triangular prism standing on its base (x by z); `apex` places the top
// edge from the left (0) to the right (1). 18 vertices, flat faces.
MeshArrays prism_mesh(Vec3 size = {1, 1, 1}, float apex = 0.5f);

// A rectangle facing +z (x by y), cut by `subdivide_*` inner lines each way:
// (subdivide_width + 2) x (subdivide_height + 2) vertices; v runs downwards.
MeshArrays quad_mesh(float width = 1, float height = 1, int subdivide_width = 0, int subdivide_height = 0);

// The same lying flat and facing +y (x by z); v runs toward +z.
MeshArrays plane_mesh(float width = 2, float depth = 2, int subdivide_width = 0, int subdivide_depth = 0);

}  // namespace eng
