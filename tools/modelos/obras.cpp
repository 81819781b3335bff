// Towers, the temple, the barrier and the battering ram.
#include <cmath>

#include "pecas.hpp"

namespace modelos {

namespace {

constexpr float PI = eng::kPi;

// A square foundation with a team-coloured lip, wide enough to tell the side.
void slab(Model& m, int p, float half) {
    // The three tiers overlap in height, at 0 to 0.045, 0.041 to 0.053 and 0.0475 to 0.0825, so no
    // gap shows between them. Each is narrower than the one below: with half 0.3 the widths are
    // 0.68, 0.65 and 0.6.
    m.box(p, {2 * half + 0.08f, 0.045f, 2 * half + 0.08f}, at({0, 0.0225f, 0}), team_dark(0.95f));
    m.box(p, {2 * half + 0.05f, 0.012f, 2 * half + 0.05f}, at({0, 0.047f, 0}), team(1.05f));
    m.box(p, {2 * half, 0.035f, 2 * half}, at({0, 0.065f, 0}), own(cor::PEDRA_ESCURA));
}

}  // namespace

Model torre() {
    Model m;
    const int c = m.part("corpo");
    base_disc(m, c, 0.36f);
    const Paint stone = own("#c3bcae"), stone_dark = own("#958d7f");
    m.cyl(c, 0.3f, 0.34f, 0.72f, 10, at({0, 0.43f, 0}), stone);
    m.cyl(c, 0.355f, 0.355f, 0.08f, 10, at({0, 0.11f, 0}), stone_dark);
    for (int i = 0; i < 14; ++i) {  // loose blocks in the masonry
        // 2.4 radians is about 137 degrees, so successive blocks do not line up in columns. 5 and
        // 13 share no factor, so the first 13 blocks take 13 different rows; i = 1 gives y = 0.22
        // + 0.04 * 5 = 0.42.
        const float a = float(i) * 2.4f, y = 0.22f + 0.04f * float((i * 5) % 13);
        // The radius shrinks with height to follow the tapering shaft, about 0.312 at y 0.42; with
        // a fixed one the blocks would not sit evenly in the wall.
        const float r = 0.33f - 0.04f * (y - 0.1f) / 0.7f;
        m.box(c, {0.1f, 0.05f, 0.03f}, at({r * std::sin(a), y, r * std::cos(a)}, {0, a, 0}), stone_dark);
    }
    m.cyl(c, 0.318f, 0.318f, 0.07f, 10, at({0, 0.5f, 0}), team());
    m.cyl(c, 0.37f, 0.33f, 0.09f, 10, at({0, 0.83f, 0}), stone);
    for (int i = 0; i < 10; ++i) {
        // The half step turns the battlements by 18 degrees, so a gap, not a block, stands over
        // the door.
        const float a = (float(i) + 0.5f) * 2 * PI / 10;
        m.box(c, {0.12f, 0.09f, 0.08f}, at({0.34f * std::sin(a), 0.915f, 0.34f * std::cos(a)}, {0, a, 0}), stone);
    }
    // Door, windows, roof and flagpole.
    m.box(c, {0.15f, 0.2f, 0.05f}, at({0, 0.2f, 0.315f}), own(cor::MADEIRA_ESCURA));
    m.cyl(c, 0.075f, 0.075f, 0.05f, 12, at({0, 0.3f, 0.315f}, {PI / 2, 0, 0}), own(cor::MADEIRA_ESCURA));
    m.box(c, {0.19f, 0.025f, 0.06f}, at({0, 0.09f, 0.33f}), stone_dark);
    for (float a : {0.0f, 2.1f, -2.1f}) {
        m.box(c, {0.05f, 0.1f, 0.04f}, at({0.3f * std::sin(a), 0.67f, 0.3f * std::cos(a)}, {0, a, 0}), own("#2d2622"));
    }
    m.cone(c, 0.31f, 0.36f, 10, at({0, 0.86f, 0}), team());
    m.cyl(c, 0.315f, 0.315f, 0.03f, 10, at({0, 0.875f, 0}), team_dark());
    m.rod(c, {0, 1.2f, 0}, {0, 1.46f, 0}, 0.014f, 0.012f, 6, own(cor::MADEIRA_ESCURA));
    m.ball(c, 0.025f, at({0, 1.47f, 0}), own(cor::OURO), 8, 5);
    // glb() reads this setting when it builds the mesh, so it covers the whole part, whatever was
    // added before or after the call.
    m.faceted(c);
    const int bandeira = m.part("bandeira", -1, at({0, 1.4f, 0}));
    // The outline is notched at {0.18, 0}, yet plate's fan covers it exactly, because the first
    // point sees every other corner. Starting from {0.22, 0.05}, a triangle would cross the notch.
    m.plate(bandeira, {{0.0f, 0.055f}, {0.22f, 0.05f}, {0.18f, 0.0f}, {0.22f, -0.05f}, {0.0f, -0.055f}}, 0.012f, {},
            team());
    return m;
}

Model torre_flecha() {
    Model m;
    const int c = m.part("corpo");
    slab(m, c, 0.3f);
    const Paint wood = own(cor::MADEIRA), wood_dark = own(cor::MADEIRA_ESCURA);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            m.rod(c, {sx * 0.22f, 0.07f, sz * 0.22f}, {sx * 0.17f, 0.52f, sz * 0.17f}, 0.035f, 0.03f, 8, wood_dark);
    for (float y : {0.22f, 0.4f}) {  // cross braces
        // The braces stay at 0.2 while the legs lean in, from about 0.203 at y 0.22 to 0.183 at y
        // 0.4. Both are off by less than the legs' radius, at least 0.03, so the wood still meets.
        m.box(c, {0.42f, 0.03f, 0.03f}, at({0, y, 0.2f}), wood);
        m.box(c, {0.42f, 0.03f, 0.03f}, at({0, y, -0.2f}), wood);
        m.box(c, {0.03f, 0.03f, 0.42f}, at({0.2f, y, 0}), wood);
        m.box(c, {0.03f, 0.03f, 0.42f}, at({-0.2f, y, 0}), wood);
    }
    m.box(c, {0.5f, 0.05f, 0.5f}, at({0, 0.55f, 0}), wood_dark);
    for (int i = 0; i < 4; ++i) {  // the hut with arrow slits
        const float a = float(i) * PI / 2;
        // n points out of the wall, and the boxes are yawed by the same angle. The wall's face
        // lies at 0.21 + 0.02 = 0.23 and the slit's at 0.245, so the slit shows.
        const Vec3 n{std::sin(a), 0, std::cos(a)};
        m.box(c, {0.44f, 0.2f, 0.04f}, at(n * 0.21f + Vec3{0, 0.675f, 0}, {0, a, 0}), wood);
        m.box(c, {0.04f, 0.1f, 0.02f}, at(n * 0.235f + Vec3{0, 0.68f, 0}, {0, a, 0}), own("#2d2622"));
    }
    m.cyl(c, 0.0f, 0.38f, 0.26f, 4, at({0, 0.9f, 0}, {0, PI / 4, 0}), team());
    m.cyl(c, 0.37f, 0.38f, 0.03f, 4, at({0, 0.785f, 0}, {0, PI / 4, 0}), team_dark());
    m.ball(c, 0.03f, at({0, 1.04f, 0}), own(cor::OURO), 8, 5);
    return m;
}

Model templo() {
    Model m;
    const int c = m.part("corpo");
    slab(m, c, 0.34f);
    const Paint marble = own("#efe8d8"), marble_dark = own("#d3c9b2");
    m.box(c, {0.6f, 0.05f, 0.6f}, at({0, 0.1f, 0}), marble_dark);
    m.box(c, {0.52f, 0.05f, 0.52f}, at({0, 0.145f, 0}), marble);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // The heights stack: this shaft spans 0.17 to 0.51, from the upper step to the
            // capital, so a new height here moves everything above.
            m.cyl(c, 0.04f, 0.045f, 0.34f, 10, at({sx * 0.2f, 0.34f, sz * 0.2f}), marble);
            m.box(c, {0.1f, 0.03f, 0.1f}, at({sx * 0.2f, 0.525f, sz * 0.2f}), marble_dark);
        }
    m.box(c, {0.54f, 0.05f, 0.54f}, at({0, 0.56f, 0}), marble);
    m.box(c, {0.55f, 0.03f, 0.55f}, at({0, 0.595f, 0}), team());
    m.cyl(c, 0.0f, 0.4f, 0.17f, 4, at({0, 0.695f, 0}, {0, PI / 4, 0}), team());
    m.ball(c, 0.03f, at({0, 0.79f, 0}), own(cor::OURO), 8, 5);
    m.cyl(c, 0.07f, 0.09f, 0.06f, 12, at({0, 0.2f, 0}), own(cor::OURO_ESCURO));  // altar
    // The altar ends at 0.23 and the orb's underside is at 0.35 - 0.075 = 0.275, so it hovers.
    // With the part's origin at its centre it can spin on the spot, taking the tilted ring along.
    const int orbe = m.part("orbe", -1, at({0, 0.35f, 0}));
    m.ball(orbe, 0.075f, {}, own("#ffe9a0"), 16, 10);
    m.ring(orbe, 0.095f, 0.11f, at({}, {0.4f, 0, 0.2f}), own(cor::OURO), 22, 5);
    return m;
}

Model barreira_pedra() {
    Model m;
    const int c = m.part("corpo");
    const Paint a = own("#b1aa9c"), b = own("#958e80"), d = own("#c6bfae");
    // Stones stacked along x, the wall's authored run.
    m.box(c, {0.9f, 0.045f, 0.4f}, at({0, 0.0225f, 0}), team_dark(0.95f));
    m.box(c, {0.86f, 0.012f, 0.37f}, at({0, 0.047f, 0}), team(1.05f));
    m.box(c, {0.84f, 0.03f, 0.32f}, at({0, 0.065f, 0}), own("#7c766a"));
    // p is the centre and s the full size. The second row's stones, at x -0.16 and 0.16, cover the
    // joints of the first, near -0.155 and 0.155, and the rows meet at 0.13 + 0.075 = 0.28 - 0.075
    // = 0.205.
    const struct {
        Vec3 p, s;
        float yaw;
    } stones[] = {
        {{-0.31f, 0.13f, 0}, {0.28f, 0.15f, 0.26f}, 0.05f},     {{0.0f, 0.13f, 0.01f}, {0.3f, 0.16f, 0.27f}, -0.04f},
        {{0.31f, 0.13f, -0.01f}, {0.27f, 0.15f, 0.25f}, 0.08f}, {{-0.16f, 0.28f, 0}, {0.3f, 0.15f, 0.24f}, -0.06f},
        {{0.16f, 0.28f, 0.01f}, {0.3f, 0.15f, 0.24f}, 0.05f},   {{0.0f, 0.41f, 0}, {0.26f, 0.12f, 0.22f}, 0.03f}};
    int i = 0;
    for (const auto& s : stones)
        m.box(c, s.s, at(s.p, {0.02f * float(i % 3), s.yaw, 0.015f * float(i % 2)}), i++ % 2 ? b : a);
    m.box(c, {0.3f, 0.03f, 0.245f}, at({-0.16f, 0.36f, 0}, {0, -0.06f, 0}), d);
    // The top stone is 0.22 deep, so its faces lie near 0.11 and a rune centred at 0.113 reaches
    // out to 0.123.
    m.box(c, {0.1f, 0.07f, 0.02f}, at({0, 0.41f, 0.113f}), team(1.1f));  // team rune
    m.box(c, {0.1f, 0.07f, 0.02f}, at({0, 0.41f, -0.113f}), team(1.1f));
    m.faceted(c);
    return m;
}

Model ariete() {
    Model m;
    const int c = m.part("corpo");
    base_disc(m, c, 0.34f);
    const Paint wood = own(cor::MADEIRA), wood_dark = own(cor::MADEIRA_ESCURA);
    for (float s : {-1.0f, 1.0f}) {
        m.box(c, {0.05f, 0.05f, 0.62f}, at({s * 0.18f, 0.16f, 0}), wood_dark);
        for (float z : {-0.2f, 0.2f}) {
            m.cyl(c, 0.085f, 0.085f, 0.04f, 14, at({s * 0.21f, 0.14f, z}, {0, 0, PI / 2}), wood);
            m.cyl(c, 0.03f, 0.03f, 0.05f, 8, at({s * 0.215f, 0.14f, z}, {0, 0, PI / 2}), own(cor::ACO_ESCURO));
            m.rod(c, {s * 0.18f, 0.16f, z}, {s * 0.12f, 0.5f, z * 0.8f}, 0.025f, 0.022f, 6, wood_dark);
        }
    }
    m.box(c, {0.36f, 0.03f, 0.5f}, at({0, 0.2f, 0}), wood);
    // A pitched canopy in the team colour.
    for (float s : {-1.0f, 1.0f})
        m.box(c, {0.24f, 0.025f, 0.56f}, at({s * 0.1f, 0.53f, 0}, {0, 0, -s * 0.62f}), team());
    // The beam covers the seam between the panels. Each inner edge is 0.12 * sin 0.62, about 0.07,
    // above its panel's centre, so at y 0.6, and 0.1 - 0.12 * cos 0.62, about 0.002, from the
    // middle.
    m.box(c, {0.04f, 0.04f, 0.58f}, at({0, 0.6f, 0}), wood_dark);
    const int tronco = m.part("tronco", -1, at({0, 0.34f, 0}));
    m.rod(tronco, {0, 0, -0.3f}, {0, 0, 0.26f}, 0.055f, 0.055f, 10, own("#8a5c34"));
    m.cyl(tronco, 0.065f, 0.065f, 0.12f, 10, at({0, 0, 0.3f}, {PI / 2, 0, 0}), own(cor::ACO_ESCURO));
    // The quarter turn about x takes y to z, so the zero-radius top points forward, and the spike
    // starts at z 0.36, where the iron head ends.
    m.cyl(tronco, 0.0f, 0.065f, 0.06f, 10, at({0, 0, 0.39f}, {PI / 2, 0, 0}), own(cor::ACO));
    for (float z : {-0.1f, 0.12f}) m.rod(tronco, {0, 0, z}, {0, 0.22f, z}, 0.006f, 0.006f, 4, own(cor::COURO_ESCURO));
    return m;
}

}  // namespace modelos
