/*
 * Turns named parts and simple solids into the bytes of a binary glTF file. A caller makes a part,
 * gets its index and passes that index to the solid methods, which build a shape, place it in the
 * part's frame and store it through one private method that converts the paint. glb() then walks
 * the parts in order, appending vertex data to a byte buffer and describing it in JSON. The part
 * index also names a parent and becomes the node number in the file.
 */
#include "kit.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/json.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/gfx/primitives.hpp"

namespace modelos {

namespace {

// Vertex colours are linear, as glTF has them; designers pick sRGB.
eng::Color linear(Paint p) {
    // The code goes into alpha unconverted: it selects a colour source and is not a light level,
    // so the sRGB curve must not bend 0.5.
    return {eng::srgb_to_linear(p.srgb.r), eng::srgb_to_linear(p.srgb.g), eng::srgb_to_linear(p.srgb.b), p.code};
}

}  // namespace

Paint own(std::string_view hex) {
    return {eng::Color::hex(hex), 1};
}

Paint team(float shade) {
    return {{shade, shade, shade, 1}, 0};
}

Paint team_dark(float shade) {
    return {{shade, shade, shade, 1}, 0.5f};
}

Paint mix(Paint p, std::string_view hex, float w) {
    const eng::Color o = eng::Color::hex(hex);
    // The blend runs on sRGB values, before linear() converts them. With w 0.25, a red of 0.8
    // going toward 0.4 becomes 0.8 - 0.4 * 0.25 = 0.7.
    p.srgb = {p.srgb.r + (o.r - p.srgb.r) * w, p.srgb.g + (o.g - p.srgb.g) * w, p.srgb.b + (o.b - p.srgb.b) * w, 1};
    return p;
}

Transform3D at(Vec3 p, Vec3 euler, Vec3 scale) {
    return {Basis::from_euler(euler).scaled_local(scale), p};
}

// Cross and dot of two unit vectors give the sine and cosine of the angle between them, and atan2
// recovers it from 0 to pi. For {1, 0, 0} the axis is {0, 0, -1}, s is 1 and c is 0: a quarter
// turn that carries y onto x.
Basis arc_from_up(Vec3 dir) {
    const Vec3 up{0, 1, 0};
    const Vec3 d = eng::normalized(dir);
    const Vec3 axis = eng::cross(up, d);
    const float s = eng::length(axis), c = eng::dot(up, d);
    // Near-parallel directions leave no usable axis. Straight up needs no turn; straight down
    // takes a half turn about x, one of many equally short arcs.
    if (s < 1e-6f) return c > 0 ? Basis{} : Basis::from_axis_angle({1, 0, 0}, eng::kPi);
    return Basis::from_axis_angle(axis, std::atan2(s, c));
}

// The index stays valid as parts are added, but a reference taken through operator[] may not:
// push_back can move the vector's storage.
int Model::part(std::string name, int parent, Transform3D place) {
    parts_.push_back({.name = std::move(name), .parent = parent, .place = place});
    return int(parts_.size() - 1);
}

void Model::add(int p, const eng::MeshArrays& shape, const Transform3D& t, Paint c) {
    parts_[size_t(p)].mesh.add(shape, t, linear(c));
}

void Model::box(int p, Vec3 size, const Transform3D& t, Paint c) {
    add(p, eng::box_mesh(size), t, c);
}

void Model::cyl(int p, float top, float bottom, float height, int sides, const Transform3D& t, Paint c, bool caps) {
    add(p,
        eng::cylinder_mesh({.top_radius = top,
                            .bottom_radius = bottom,
                            .height = height,
                            .segments = sides,
                            .cap_top = caps && top > 0,
                            .cap_bottom = caps && bottom > 0}),
        t, c);
}

void Model::ball(int p, float radius, const Transform3D& t, Paint c, int segments, int rings) {
    add(p, eng::sphere_mesh({.radius = radius, .height = radius * 2, .segments = segments, .rings = rings}), t, c);
}

void Model::egg(int p, Vec3 size, const Transform3D& t, Paint c, int segments, int rings) {
    Transform3D s = t;
    // A ball of radius 0.5 is 1 across, so scaling it by size makes size the full extents: a z of
    // 0.44 gives an egg 0.44 long.
    s.basis = s.basis.scaled_local({size.x, size.y, size.z});
    ball(p, 0.5f, s, c, segments, rings);
}

void Model::cone(int p, float radius, float height, int sides, const Transform3D& t, Paint c) {
    // The cylinder is centred on its own origin, so it is first lifted by half its height. The
    // lift stands to the right of t and follows its rotation, so a tilted cone still has its base
    // at t's origin.
    add(p, eng::cylinder_mesh({.top_radius = 0, .bottom_radius = radius, .height = height, .segments = sides}),
        t * Transform3D::translation({0, height * 0.5f, 0}), c);
}

void Model::ring(int p, float inner, float outer, const Transform3D& t, Paint c, int rings, int tube) {
    add(p, eng::torus_mesh({.inner_radius = inner, .outer_radius = outer, .rings = rings, .ring_segments = tube}), t,
        c);
}

void Model::wedge(int p, Vec3 size, const Transform3D& t, Paint c, float apex) {
    add(p, eng::prism_mesh(size, apex), t, c);
}

void Model::rod(int p, Vec3 a, Vec3 b, float r0, float r1, int sides, Paint c, bool caps) {
    const Vec3 d = b - a;
    const float len = eng::length(d);
    if (len < 1e-6f) return;
    Transform3D t{arc_from_up(d), (a + b) * 0.5f};
    cyl(p, r1, r0, len, sides, t, c, caps);
}

void Model::plate(int p, const std::vector<eng::Vec2>& outline, float depth, const Transform3D& t, Paint c) {
    // Convex outlines only: a fan from the first point.
    eng::MeshBuilder b;
    const size_t n = outline.size();
    if (n < 3) return;
    const float h = depth * 0.5f;
    std::vector<uint32_t> front, back;
    for (const eng::Vec2& q : outline) {
        // Front, back and walls get vertices of their own, because a shared corner could hold only
        // one normal and the edges would shade as if rounded. Five points make 10 face vertices
        // and 20 wall vertices.
        front.push_back(b.add_vertex({.position = {q.x, q.y, h}, .normal = Vec3{0, 0, 1}}));
        back.push_back(b.add_vertex({.position = {q.x, q.y, -h}, .normal = Vec3{0, 0, -1}}));
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        b.add_triangle(front[0], front[i], front[i + 1]);
        b.add_triangle(back[0], back[i + 1], back[i]);
    }
    for (size_t i = 0; i < n; ++i) {
        const eng::Vec2 q0 = outline[i], q1 = outline[(i + 1) % n];
        const Vec3 e{q1.x - q0.x, q1.y - q0.y, 0};
        const Vec3 nrm = eng::normalized(Vec3{e.y, -e.x, 0});
        const uint32_t a = b.add_vertex({.position = {q0.x, q0.y, h}, .normal = nrm});
        const uint32_t bb = b.add_vertex({.position = {q1.x, q1.y, h}, .normal = nrm});
        const uint32_t cc = b.add_vertex({.position = {q1.x, q1.y, -h}, .normal = nrm});
        const uint32_t d = b.add_vertex({.position = {q0.x, q0.y, -h}, .normal = nrm});
        b.add_quad(a, d, cc, bb);
    }
    eng::MeshArrays m = b.build(eng::MeshBuilder::Normals::Keep);
    // Wind every face with its normal, whichever way the outline runs.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        // The corners of a face share one normal, so the first corner's is enough for the test. A
        // clockwise outline gives a front triangle a cross product toward -z against a normal of
        // +z; the dot is negative, and swapping two indices turns the triangle round.
        const Vec3 pa = m.positions[m.indices[i]], pb = m.positions[m.indices[i + 1]],
                   pc = m.positions[m.indices[i + 2]];
        if (eng::dot(eng::cross(pb - pa, pc - pa), m.normals[m.indices[i]]) < 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    add(p, m, t, c);
}

void Model::sheet(int p, const std::vector<Vec3>& fan, Paint c) {
    if (fan.size() < 3) return;
    eng::MeshBuilder b;
    // One normal, from the first three points, serves the whole sheet, so those three must not lie
    // on a line and the rest should be close to their plane. Its negative goes to a second set of
    // vertices, which lights the other side for itself.
    const Vec3 n = eng::normalized(eng::cross(fan[1] - fan[0], fan[2] - fan[0]));
    std::vector<uint32_t> f, k;
    for (Vec3 q : fan) {
        f.push_back(b.add_vertex({.position = q, .normal = n}));
        k.push_back(b.add_vertex({.position = q, .normal = -n}));
    }
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        b.add_triangle(f[0], f[i], f[i + 1]);
        b.add_triangle(k[0], k[i + 1], k[i]);
    }
    add(p, b.build(eng::MeshBuilder::Normals::Keep), {}, c);
}

namespace {

struct Bin {
    std::vector<uint8_t> bytes;
    base::Json views = base::Json::array();
    base::Json accessors = base::Json::array();

    int put(const void* data, size_t size, int target) {
        while (bytes.size() % 4) bytes.push_back(0);
        const size_t offset = bytes.size();
        bytes.resize(offset + size);
        std::memcpy(bytes.data() + offset, data, size);
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
        return int(views.size() - 1);
    }
    int floats(const std::vector<float>& v, int comps, const char* type, bool bounds) {
        base::Json a = {{"bufferView", put(v.data(), v.size() * 4, 34962)},
                        {"componentType", 5126},
                        {"count", v.size() / size_t(comps)},
                        {"type", type}};
        if (bounds) {
            float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
            // The modulo by 3 sorts the flat list into x, y and z, so bounds suits VEC3 data only.
            // glTF requires min and max on POSITION, the one call that asks for them.
            for (size_t i = 0; i < v.size(); ++i) {
                lo[i % 3] = std::min(lo[i % 3], v[i]);
                hi[i % 3] = std::max(hi[i % 3], v[i]);
            }
            a["min"] = {lo[0], lo[1], lo[2]};
            a["max"] = {hi[0], hi[1], hi[2]};
        }
        accessors.push_back(a);
        return int(accessors.size() - 1);
    }
    int indices(const std::vector<uint32_t>& v) {
        accessors.push_back({{"bufferView", put(v.data(), v.size() * 4, 34963)},
                             {"componentType", 5125},
                             {"count", v.size()},
                             {"type", "SCALAR"}});
        return int(accessors.size() - 1);
    }
};

// Numbers kept short, so that a file is the same wherever it is made.
double tidy(float v) {
    // 0.1f widened to double is about 0.1000000015; rounded to six decimals it is written as 0.1.
    return std::round(double(v) * 1e6) / 1e6;
}

}  // namespace

std::string Model::glb() const {
    Bin bin;
    base::Json doc;
    doc["asset"] = {{"version", "2.0"}, {"generator", "duelo modelos"}};
    doc["materials"] =
        base::Json::array({{{"name", "peca"},
                            {"pbrMetallicRoughness",
                             {{"baseColorFactor", {1, 1, 1, 1}}, {"metallicFactor", 0}, {"roughnessFactor", 0.8}}}}});
    base::Json meshes = base::Json::array(), nodes = base::Json::array(), roots = base::Json::array();
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& p = parts_[i];
        base::Json node = {{"name", p.name}};
        if (p.mesh.vertex_count() > 0) {
            eng::MeshArrays m =
                p.mesh.build(p.faceted ? eng::MeshBuilder::Normals::Flat : eng::MeshBuilder::Normals::Keep);
            // Colours brighter than 1 (a lightened team colour) stay within
            // glTF's range: COLOR_0 holds them divided by their scale, which
            // travels in "_COLOR_SCALE" for the game's loader.
            std::vector<float> pos, nrm, col, escala;
            bool clara = false;
            for (size_t v = 0; v < m.positions.size(); ++v) {
                pos.insert(pos.end(), {m.positions[v].x, m.positions[v].y, m.positions[v].z});
                nrm.insert(nrm.end(), {m.normals[v].x, m.normals[v].y, m.normals[v].z});
                const eng::Vec4 c = m.colors[v];
                // k is at least 1, so ordinary colours are stored unchanged. A linear (1.5, 0.75,
                // 0.3) has k 1.5 and is stored as (1, 0.5, 0.2); alpha is not divided because it
                // is the paint's code.
                const float k = std::max({1.0f, c.x, c.y, c.z});
                col.insert(col.end(), {c.x / k, c.y / k, c.z / k, c.w});
                escala.push_back(k);
                clara = clara || k > 1;
            }
            std::vector<uint32_t> idx = m.indices;
            if (idx.empty())
                for (uint32_t v = 0; v < m.positions.size(); ++v) idx.push_back(v);
            base::Json prim = {{"attributes",
                                {{"POSITION", bin.floats(pos, 3, "VEC3", true)},
                                 {"NORMAL", bin.floats(nrm, 3, "VEC3", false)},
                                 {"COLOR_0", bin.floats(col, 4, "VEC4", false)}}},
                               {"indices", bin.indices(idx)},
                               {"material", 0}};
            if (clara) prim["attributes"]["_COLOR_SCALE"] = bin.floats(escala, 1, "SCALAR", false);
            meshes.push_back({{"name", p.name}, {"primitives", base::Json::array({prim})}});
            // Parts without solids add no mesh, so the mesh number can fall behind the node number
            // and i would be wrong here.
            node["mesh"] = meshes.size() - 1;
        }
        const Transform3D& t = p.place;
        if (!(t == Transform3D{})) {
            const Basis& b = t.basis;
            // glTF reads a matrix column by column: the x, y and z axes, each closed by 0, then
            // the origin closed by 1. An unturned part at {0, 1.4, 0} ends in 0, 1.4, 0, 1.
            node["matrix"] = {
                tidy(b.x.x), tidy(b.x.y), tidy(b.x.z), 0, tidy(b.y.x),      tidy(b.y.y),      tidy(b.y.z),      0,
                tidy(b.z.x), tidy(b.z.y), tidy(b.z.z), 0, tidy(t.origin.x), tidy(t.origin.y), tidy(t.origin.z), 1};
        }
        base::Json children = base::Json::array();
        // The scan covers all parts, and c serves as a node number because each part pushes
        // exactly one node, in order. Skipping a part in the outer loop would shift these numbers.
        for (size_t c = 0; c < parts_.size(); ++c)
            if (parts_[c].parent == int(i)) children.push_back(c);
        if (!children.empty()) node["children"] = children;
        nodes.push_back(node);
        if (p.parent < 0) roots.push_back(i);
    }
    doc["meshes"] = meshes;
    doc["nodes"] = nodes;
    doc["scenes"] = base::Json::array({{{"nodes", roots}}});
    doc["scene"] = 0;
    while (bin.bytes.size() % 4) bin.bytes.push_back(0);
    doc["buffers"] = base::Json::array({{{"byteLength", bin.bytes.size()}}});
    doc["bufferViews"] = bin.views;
    doc["accessors"] = bin.accessors;

    // The text is then padded with spaces, which JSON ignores, so that the next chunk starts on a
    // multiple of 4: 402 bytes become 404.
    std::string json = doc.dump();
    while (json.size() % 4) json.push_back(' ');
    std::string out;
    auto u32 = [&](uint32_t v) {
        const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        out.append(reinterpret_cast<const char*>(b), 4);
    };
    out += "glTF";
    u32(2);
    // 12 bytes of file header, then 8 of chunk header before each body. With 400 bytes of JSON and
    // 1200 of data the total is 12 + 8 + 400 + 8 + 1200 = 1628.
    u32(uint32_t(12 + 8 + json.size() + 8 + bin.bytes.size()));
    u32(uint32_t(json.size()));
    out += "JSON";
    out += json;
    u32(uint32_t(bin.bytes.size()));
    // The explicit 4 keeps the closing zero byte, at which a plain C string append would stop.
    out.append("BIN\0", 4);
    out.append(reinterpret_cast<const char*>(bin.bytes.data()), bin.bytes.size());
    return out;
}

}  // namespace modelos
