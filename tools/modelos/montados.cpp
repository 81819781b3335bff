// The mounted classes: the knight on a dark horse with lance and shield, the
// prince on a white one with crown, cape and sword. The mount ("montaria")
// turns about its hind hooves, so it rears; the front legs ("pata_d",
// "pata_e") swing from the shoulders; the rider rides inside the mount.
#include <cmath>

#include "pecas.hpp"

namespace modelos {

namespace {

constexpr float PI = eng::kPi;

// Callers fill this with designated initialisers, which C++ wants in declaration order, so a field
// moved here must move there as well.
struct Horse {
    Paint coat, mane, hoof, cloth, trim;
};

struct Mount {
    int montaria = -1;
    Vec3 origin;  // of the mount's frame, in the model's
    Vec3 seat;    // in the mount's frame
};

Mount mount(Model& m, const Horse& h) {
    Mount r;
    r.origin = {0, 0.07f, -0.16f};
    r.montaria = m.part("montaria", -1, at(r.origin));
    const int p = r.montaria;
    // Positions are written in the model's frame and brought into the mount's by this subtraction:
    // the seat {0, 0.44, -0.02} becomes {0, 0.37, 0.14}. A position passed without it would land
    // 0.07 too high and 0.16 too far back.
    auto L = [&](Vec3 q) { return q - r.origin; };
    m.egg(p, {0.21f, 0.2f, 0.44f}, at(L({0, 0.31f, 0})), h.coat, 16, 8);
    // The cloth over the back, the saddle and the bridle.
    m.egg(p, {0.235f, 0.15f, 0.3f}, at(L({0, 0.34f, -0.01f})), h.cloth, 16, 6);
    // The scale acts before the quarter turn about x, which takes local z to -y, so the 1.35 makes
    // the ring taller, not longer.
    m.ring(p, 0.105f, 0.12f, at(L({0, 0.3f, 0.1f}), {PI / 2, 0, 0}, {1, 1, 1.35f}), h.trim, 16, 5);
    m.box(p, {0.16f, 0.04f, 0.12f}, at(L({0, 0.42f, -0.02f})), own(cor::COURO_ESCURO));
    for (float s : {-1.0f, 1.0f}) {  // hind legs
        m.rod(p, L({s * 0.07f, 0.27f, -0.14f}), L({s * 0.07f, 0.16f, -0.17f}), 0.05f, 0.036f, 8, h.coat);
        m.rod(p, L({s * 0.07f, 0.16f, -0.17f}), L({s * 0.07f, 0.085f, -0.15f}), 0.034f, 0.03f, 8, h.coat);
        m.cyl(p, 0.034f, 0.038f, 0.03f, 8, at(L({s * 0.07f, 0.08f, -0.15f})), h.hoof);
    }
    // Neck, head, ears, mane and tail.
    m.rod(p, L({0, 0.34f, 0.14f}), L({0, 0.5f, 0.24f}), 0.075f, 0.06f, 12, h.coat);
    m.egg(p, {0.1f, 0.11f, 0.21f}, at(L({0, 0.51f, 0.3f}), {0.5f, 0, 0}), h.coat, 12, 8);
    // The muzzle is the coat pulled 35% toward a dark brown, so it follows whatever coat is given.
    // For the knight's horse, red goes from 0x6e (110) toward 0x3a (58): 110 - 52 * 0.35 is about
    // 92.
    m.egg(p, {0.085f, 0.07f, 0.08f}, at(L({0, 0.465f, 0.385f}), {0.5f, 0, 0}), mix(h.coat, "#3a2a22", 0.35f), 10, 6);
    for (float s : {-1.0f, 1.0f}) {
        m.cone(p, 0.02f, 0.06f, 6, at(L({s * 0.03f, 0.57f, 0.25f}), {-0.3f, 0, s * 0.25f}), h.coat);
        m.egg(p, {0.02f, 0.028f, 0.02f}, at(L({s * 0.048f, 0.53f, 0.32f})), own(cor::OLHO), 6, 4);
        m.rod(p, L({s * 0.05f, 0.49f, 0.34f}), L({s * 0.06f, 0.43f, 0.18f}), 0.006f, 0.006f, 4, h.trim);  // reins
    }
    for (int i = 0; i < 4; ++i) {
        // t runs 0, 1/3, 2/3, 1, laying four clumps down the neck from y 0.56, z 0.25 to y 0.43, z
        // 0.13.
        const float t = float(i) / 3.0f;
        m.egg(p, {0.04f, 0.08f, 0.07f}, at(L({0, 0.56f - 0.13f * t, 0.25f - 0.12f * t}), {-0.5f, 0, 0}), h.mane, 8, 5);
    }
    m.rod(p, L({0, 0.35f, -0.2f}), L({0, 0.2f, -0.3f}), 0.04f, 0.02f, 8, h.mane);
    m.egg(p, {0.06f, 0.16f, 0.07f}, at(L({0, 0.19f, -0.3f}), {0.3f, 0, 0}), h.mane, 8, 5);
    for (auto [name, s] : {std::pair{"pata_d", -1.0f}, std::pair{"pata_e", 1.0f}}) {
        // The part's origin is the shoulder, so the solids below are in the leg's own frame and
        // take no L. The hoof at y -0.19 comes to 0.27 - 0.19 = 0.08 in the model, level with the
        // hind ones.
        const int leg = m.part(name, p, at(L({s * 0.07f, 0.27f, 0.13f})));
        m.rod(leg, {0, 0.02f, 0}, {0, -0.1f, 0.01f}, 0.05f, 0.036f, 8, h.coat);
        m.rod(leg, {0, -0.1f, 0.01f}, {0, -0.18f, 0.0f}, 0.034f, 0.03f, 8, h.coat);
        m.cyl(leg, 0.034f, 0.038f, 0.03f, 8, at({0, -0.19f, 0}), h.hoof);
    }
    r.seat = L({0, 0.44f, -0.02f});
    return r;
}

struct Rider {
    int part = -1;
    Vec3 hand_r, hand_l, head;
};

// A rider seated at the mount's saddle: legs astride, chest, arms and head.
Rider rider(Model& m, const Mount& mt, Paint chest, Paint sleeve, Paint leg) {
    Rider r;
    // A child of the mount, so rearing carries the rider along. mt.seat is already in the mount's
    // frame, as a child's place must be.
    r.part = m.part("ginete", mt.montaria, at(mt.seat));
    const int p = r.part;
    for (float s : {-1.0f, 1.0f}) {
        m.rod(p, {s * 0.07f, 0.02f, 0.02f}, {s * 0.12f, -0.09f, 0.05f}, 0.045f, 0.04f, 8, leg);
        m.egg(p, {0.06f, 0.07f, 0.1f}, at({s * 0.125f, -0.12f, 0.07f}), own(cor::COURO_ESCURO), 8, 5);
    }
    m.cyl(p, 0.11f, 0.125f, 0.15f, 14, at({0, 0.08f, 0}), chest);
    m.cyl(p, 0.13f, 0.13f, 0.03f, 14, at({0, 0.01f, 0}), own(cor::COURO));
    r.head = {0, 0.25f, 0.01f};
    m.egg(p, {0.23f, 0.22f, 0.22f}, at(r.head), own(cor::PELE), 16, 8);
    for (float s : {-1.0f, 1.0f})
        m.egg(p, {0.028f, 0.042f, 0.02f}, at(r.head + Vec3{s * 0.042f, -0.004f, 0.102f}), own(cor::OLHO), 8, 4);
    // The arms are drawn to these points and the callers place lance, shield and sword from them,
    // so moving a hand moves its arm and its gear together.
    r.hand_r = {-0.15f, 0.07f, 0.1f};
    r.hand_l = {0.15f, 0.07f, 0.1f};
    for (auto [sh, hand] :
         {std::pair{Vec3{-0.115f, 0.14f, 0}, r.hand_r}, std::pair{Vec3{0.115f, 0.14f, 0}, r.hand_l}}) {
        m.ball(p, 0.055f, at(sh), sleeve, 10, 6);
        m.rod(p, sh, hand, 0.04f, 0.034f, 8, sleeve);
        m.ball(p, 0.04f, at(hand), own(cor::PELE), 8, 5);
    }
    return r;
}

}  // namespace

Model cavaleiro() {
    Model m;
    // The disc has a root part of its own, beside the mount's, so it stays flat when the mount
    // rears.
    base_disc(m, m.part("corpo"), 0.33f);
    const Mount mt = mount(m, {.coat = own("#6e4a32"),
                               .mane = own("#2e2019"),
                               .hoof = own("#2b2522"),
                               .cloth = team(),
                               .trim = own(cor::OURO)});
    const Rider r = rider(m, mt, own(cor::ACO), own(cor::ACO), own(cor::ACO_ESCURO));
    const int p = r.part;
    m.box(p, {0.11f, 0.15f, 0.02f}, at({0, 0.08f, 0.12f}), team());
    // Helmet with a visor and a plume.
    m.cyl(p, 0.12f, 0.125f, 0.17f, 16, at(r.head + Vec3{0, 0.03f, 0}), own(cor::ACO));
    m.egg(p, {0.24f, 0.09f, 0.24f}, at(r.head + Vec3{0, 0.115f, 0}), own(cor::ACO), 14, 6);
    m.box(p, {0.16f, 0.022f, 0.03f}, at(r.head + Vec3{0, 0.02f, 0.115f}), own("#2b2f38"));
    m.egg(p, {0.06f, 0.1f, 0.2f}, at(r.head + Vec3{0, 0.18f, -0.05f}, {-0.4f, 0, 0}), team(), 10, 6);
    // A lance couched forward with its pennant; a shield on the left.
    const Vec3 a = r.hand_r + Vec3{0, -0.03f, -0.2f}, b = r.hand_r + Vec3{0.02f, 0.1f, 0.42f};
    m.rod(p, a, b, 0.02f, 0.01f, 8, own(cor::MADEIRA));
    m.cyl(p, 0.045f, 0.02f, 0.08f, 10, Transform3D{arc_from_up(b - a), r.hand_r + Vec3{0, 0.005f, 0.02f}},
          own(cor::ACO));
    m.sheet(p, {b + Vec3{0, -0.04f, -0.06f}, b + Vec3{0, -0.015f, -0.02f}, b + Vec3{-0.13f, -0.05f, -0.07f}}, team());
    // The plate's face looks along its own z. The inner turn of -90 degrees about x takes z to y,
    // and the arc then takes y to {0.8, 0, 0.4}, so the shield faces left and forward.
    const Transform3D face{arc_from_up({0.8f, 0, 0.4f}) * Basis::from_euler({-PI / 2, 0, 0}),
                           r.hand_l + Vec3{0.03f, 0.02f, 0}};
    const std::vector<eng::Vec2> heater = {
        {-0.08f, 0.08f}, {0.08f, 0.08f}, {0.075f, -0.03f}, {0, -0.11f}, {-0.075f, -0.03f}};
    m.plate(p, heater, 0.025f, face, team());
    // Multiplying by face puts the band in the shield's frame. It reaches z 0.01 + 0.015 = 0.025,
    // past the plate's front at 0.0125, so it stands out from the surface.
    m.box(p, {0.02f, 0.15f, 0.03f}, face * Transform3D::translation({0, -0.01f, 0.01f}), own(cor::OURO));
    return m;
}

Model principe() {
    Model m;
    base_disc(m, m.part("corpo"), 0.33f);
    const Mount mt = mount(m, {.coat = own("#f3efe6"),
                               .mane = own("#e2c27a"),
                               .hoof = own("#c4a25a"),
                               .cloth = team_dark(),
                               .trim = own(cor::OURO)});
    const Rider r = rider(m, mt, team(), team(), own("#f3efe6"));
    const int p = r.part;
    m.box(p, {0.03f, 0.15f, 0.02f}, at({0, 0.08f, 0.12f}), own(cor::OURO));
    // A cape behind, golden hair and a crown.
    m.sheet(p, {{-0.1f, 0.16f, -0.08f}, {0.1f, 0.16f, -0.08f}, {0.16f, -0.1f, -0.2f}, {-0.16f, -0.1f, -0.2f}},
            team_dark());
    m.egg(p, {0.25f, 0.14f, 0.25f}, at(r.head + Vec3{0, 0.06f, -0.02f}), own("#f2c84b"), 14, 6);
    m.cyl(p, 0.1f, 0.095f, 0.05f, 14, at(r.head + Vec3{0, 0.13f, 0}), own(cor::OURO));
    for (int i = 0; i < 5; ++i) {
        // The points are 72 degrees apart, and the first, at angle 0, lies straight ahead on +z,
        // above the jewel.
        const float ang = float(i) * 2 * PI / 5;
        m.cone(p, 0.022f, 0.06f, 5, at(r.head + Vec3{0.09f * std::sin(ang), 0.15f, 0.09f * std::cos(ang)}),
               own(cor::OURO));
    }
    m.ball(p, 0.02f, at(r.head + Vec3{0, 0.14f, 0.1f}), own("#e8344a"), 6, 4);
    // The sword held high.
    const Vec3 h = r.hand_r;
    m.box(p, {0.1f, 0.022f, 0.03f}, at(h + Vec3{0, 0.04f, 0}), own(cor::OURO));
    m.box(p, {0.04f, 0.26f, 0.014f}, at(h + Vec3{0, 0.18f, 0.03f}, {0.2f, 0, 0}), own(cor::ACO));
    // The tip continues the tilted blade. Its centre belongs 0.13 + 0.025 = 0.155 along from the
    // blade's, which at 0.2 radians is about 0.152 up and 0.031 forward, close to the 0.335 and
    // 0.06 used here. A new tilt or blade length needs both worked out again.
    m.wedge(p, {0.04f, 0.05f, 0.014f}, at(h + Vec3{0, 0.335f, 0.06f}, {0.2f, 0, 0}), own(cor::ACO));
    return m;
}

}  // namespace modelos
