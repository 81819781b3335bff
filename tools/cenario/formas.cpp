/*
 * Builds a model by merging deformed spheres and cylinders into one mesh builder. bola and tubo
 * shape a part in its own space and pass it to somar, which paints and places it; cobrir and fundo
 * only queue recolouring rules, which malha applies to the built faces. The parts share one
 * generator, so adding, removing or reordering them changes the random values of the later ones.
 */
#include "formas.hpp"

#include <cmath>

#include "base/hash.hpp"
#include "engine/gfx/primitives.hpp"

namespace {

// A repeatable value in [-1, 1] for a point, so that vertices which share a
// position (seams of a sphere) move alike and the shape stays closed.
float ruido(eng::Vec3 p, uint32_t semente) {
    // Rounding to steps of 1/4096 usually gives coordinates that differ only by float error the
    // same key; 0.5 becomes 2048.
    const auto q = [](float v) { return uint32_t(int32_t(std::lround(v * 4096.0f))); };
    uint32_t h = semente ^ 0x9e3779b9u;
    for (uint32_t v : {q(p.x), q(p.y), q(p.z)}) {
        h ^= v + 0x7f4a7c15u + (h << 6) + (h >> 2);
        h *= 0x85ebca6bu;
        h ^= h >> 13;
    }
    return float(h & 0xffffu) / 32767.5f - 1.0f;
}

}  // namespace

Forma::Forma(std::string_view nome) : g(base::hash32(nome)) {}

eng::Color cor(std::string_view hex) {
    return eng::Color::hex(hex);
}

eng::Color misturar(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

void Forma::somar(eng::MeshArrays forma, const eng::Transform3D& onde, eng::Color c, float sombra) {
    // Darker toward the shape's own foot: cheap contact shade.
    float lo = 1e9f, hi = -1e9f;
    for (eng::Vec3 p : forma.positions) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    forma.colors.resize(forma.positions.size());
    for (size_t i = 0; i < forma.positions.size(); ++i) {
        // Height is measured before the transform, so a leaning tube still darkens along its own
        // axis. With sombra 0.35 the foot gets k = 0.65, the middle 0.825 and the top 1; a flat
        // shape takes t = 1 and stays unshaded.
        const float t = hi > lo ? (forma.positions[i].y - lo) / (hi - lo) : 1.0f;
        const float k = 1.0f - sombra * (1.0f - t);
        forma.colors[i] = {c.r * k, c.g * k, c.b * k, 1};
    }
    b_.add(forma, onde);
}

void Forma::bola(eng::Vec3 c, float raio, float altura, eng::Color cor_, float relevo, int segmentos, int aneis,
                 float sombra) {
    eng::MeshArrays s = eng::sphere_mesh({.radius = 1, .height = 2, .segments = segmentos, .rings = aneis});
    const uint32_t semente = g.next();
    // Scales each vertex along its radius while the sphere is still of unit size, so relevo 0.16
    // means 0.84 to 1.16 of whatever size follows.
    for (eng::Vec3& p : s.positions) p = p * (1.0f + relevo * ruido(p, semente));
    const eng::Transform3D onde{
        eng::Basis::from_axis_angle({0, 1, 0}, sorteio(0, 2 * eng::kPi)).scaled_local({raio, altura / 2, raio}), c};
    somar(std::move(s), onde, cor_, sombra);
}

void Forma::tubo(eng::Vec3 pe, float r_base, float r_topo, float altura, eng::Color cor_, int segmentos, float inclina,
                 float rumo, float sombra) {
    eng::MeshArrays s = eng::cylinder_mesh({.top_radius = r_topo,
                                            .bottom_radius = r_base,
                                            .height = altura,
                                            .segments = segmentos,
                                            .cap_top = r_topo > 0,
                                            .cap_bottom = false});
    for (eng::Vec3& p : s.positions) p.y += altura / 2;
    // Applied from right to left: a random spin about the axis, the lean, then the turn to the
    // heading. Heading 0 leans toward +z and PI / 2 toward +x.
    const eng::Basis giro = eng::Basis::from_axis_angle({0, 1, 0}, rumo) *
                            eng::Basis::from_axis_angle({1, 0, 0}, inclina) *
                            eng::Basis::from_axis_angle({0, 1, 0}, sorteio(0, 2 * eng::kPi));
    somar(std::move(s), {giro, pe}, cor_, sombra);
}

void Forma::cobrir(float altura, eng::Color c, float mistura) {
    coberturas_.push_back({altura, c, mistura, true});
}

void Forma::fundo(float altura, eng::Color c) {
    coberturas_.push_back({altura, c, 1.0f, false});
}

eng::MeshArrays Forma::malha() const {
    eng::MeshArrays m = b_.build(eng::MeshBuilder::Normals::Flat);
    // Each face owns three consecutive vertices, so recolouring one does not bleed into its
    // neighbours. Rules run in the order queued, later ones mixing over the result of earlier
    // ones.
    for (size_t t = 0; t + 2 < m.positions.size(); t += 3) {
        const float y = (m.positions[t].y + m.positions[t + 1].y + m.positions[t + 2].y) / 3;
        const float para_cima = m.normals[t].y;
        for (const Cobertura& c : coberturas_) {
            const bool cobre = c.acima ? y > c.altura && para_cima > 0.15f : y < c.altura;
            if (!cobre) continue;
            for (size_t k = t; k < t + 3; ++k) {
                eng::Vec4& v = m.colors[k];
                v = {v.x + (c.cor.r - v.x) * c.mistura, v.y + (c.cor.g - v.y) * c.mistura,
                     v.z + (c.cor.b - v.z) * c.mistura, 1};
            }
        }
    }
    // Comes last because the shading and mixing above work on the sRGB values.
    for (eng::Vec4& v : m.colors)
        v = {eng::srgb_to_linear(v.x), eng::srgb_to_linear(v.y), eng::srgb_to_linear(v.z), v.w};
    return m;
}
