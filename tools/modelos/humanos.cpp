// The figures on foot: warrior, lancer, archer, mage, cleric, barbarian,
// assassin, paladin, valkyrie, monk and builder.
#include <cmath>
#include <tuple>

#include "pecas.hpp"

namespace modelos {

namespace {

constexpr float PI = eng::kPi;

// Reflects a point across the x = 0 plane. The figures face +z, so the right side has negative x,
// and the left shoulder and hand are made from the right ones by this one sign change.
Vec3 mirror(Vec3 v) {
    return {-v.x, v.y, v.z};
}

// A round shield facing `facing`, centred at `centre` of the part's frame.
void round_shield(Model& m, int p, float r, Vec3 facing, Paint face, Paint rim, Paint boss, Vec3 centre = {}) {
    // A cylinder stands along its own y axis, so turning up towards `facing` makes the flat top of
    // the disc the front of the shield. The callers' directions are only roughly unit length.
    const Transform3D t{arc_from_up(facing), centre};
    m.cyl(p, r, r, 0.035f, 18, t, face);
    m.ring(p, r - 0.018f, r + 0.012f, t, rim, 20, 6);
    // The offset goes through t.apply, so the boss moves out along the shield's normal and not
    // along the part's y. The disc is 0.0175 thick on each side of its centre, so 0.02 puts the
    // middle of the boss just clear of the face.
    m.ball(p, 0.035f, Transform3D{t.basis, t.apply({0, 0.02f, 0})}, boss, 10, 6);
}

// A helmet dome over the head, open below the brow.
void dome(Model& m, int p, const Figure& f, float grow, Paint c, float drop = 0.0f) {
    // An egg takes full extents, not radii, hence the factor 2 on the width. With head_r 0.128 and
    // grow 0.012 the dome is 0.28 wide, 0.238 high and 0.287 deep. A positive drop lowers it over
    // the face.
    m.egg(p, Vec3{2, 1.7f, 2.05f} * (f.head_r + grow), at(f.head + Vec3{0, 0.035f - drop, -0.01f}), c, 16, 8);
}

}  // namespace

// Stacks three tiers that overlap slightly in height, so no two of their faces lie in the same
// plane: 0 to 0.04, 0.038 to 0.066, and a thin inset from 0.065 to 0.071. The tiers shrink
// upwards, which leaves a darker border around the team colour.
void base_disc(Model& m, int p, float r) {
    m.cyl(p, r + 0.015f, r + 0.03f, 0.04f, 28, at({0, 0.02f, 0}), team_dark(0.95f));
    m.cyl(p, r - 0.01f, r + 0.005f, 0.028f, 28, at({0, 0.052f, 0}), team(1.0f));
    m.cyl(p, r - 0.06f, r - 0.045f, 0.006f, 28, at({0, 0.068f, 0}), team(1.18f));
}

// Builds the body shared by the figures from the feet up, all in one part, and returns the
// landmarks that hats, shields and weapons are placed by. It has to run before anything else is
// added to a model, because the callers take the part index, head, chest and hand positions from
// its result.
Figure figure(Model& m, const Look& l) {
    Figure f;
    f.corpo = m.part("corpo");
    const int c = f.corpo;
    const float w = l.wide, h = l.tall;
    if (l.disc) base_disc(m, c);
    // Equals the top of the middle tier in base_disc, 0.052 + 0.014. The number is repeated here,
    // not derived, so a change to the disc's heights must be made in both places. It applies even
    // when l.disc is false, so a figure without a disc keeps the same height.
    const float g = 0.066f;  // the top of the disc
    for (float s : {-1.0f, 1.0f}) {
        m.cyl(c, 0.05f * w, 0.056f * w, 0.09f, 12, at({s * 0.065f * w, g + 0.045f, 0}), l.boot);
        // The foot's centre is 0.02 above the disc and its half height is 0.03, so the sole sinks
        // 0.01 into the disc and leaves no gap.
        m.egg(c, {0.1f * w, 0.06f, 0.13f}, at({s * 0.065f * w, g + 0.02f, 0.025f}), l.boot, 12, 6);
    }
    // Each height builds on the one before, so `tall` stretches the torso but not the legs. At h =
    // 1 the skirt runs from 0.136 to 0.246 and the chest up to 0.376. The legs reach g + 0.09 =
    // 0.156, which hides their tops 0.02 inside the skirt.
    const float skirt0 = g + 0.07f, skirt1 = skirt0 + 0.11f * h, chest1 = skirt1 + 0.13f * h;
    m.cyl(c, 0.13f * w, 0.158f * w, skirt1 - skirt0, 16, at({0, (skirt0 + skirt1) / 2, 0}), l.skirt);
    m.cyl(c, 0.118f * w, 0.132f * w, chest1 - skirt1, 16, at({0, (skirt1 + chest1) / 2, 0}), l.chest);
    m.cyl(c, 0.14f * w, 0.14f * w, 0.032f, 16, at({0, skirt1, 0}), l.belt);
    m.box(c, {0.05f, 0.04f, 0.02f}, at({0, skirt1, 0.138f * w}), own(cor::OURO));
    f.chest_top = chest1;
    // Set 0.025 below the chest top so that the shoulder balls sink into the torso. The x follows
    // `wide`, which keeps them at the chest's edge on broad figures.
    f.shoulder_r = {-0.128f * w, chest1 - 0.025f, 0};
    f.shoulder_l = mirror(f.shoulder_r);
    for (Vec3 s : {f.shoulder_r, f.shoulder_l}) m.ball(c, 0.062f * w, at(s), l.shoulder, 12, 6);
    // The hand is given as a height above the ground, not as an offset from the shoulder. Width
    // and height scale with the body, but the reach forward in z does not.
    f.hand_r = Vec3{l.hand.x * w, l.hand.y * h, l.hand.z};
    f.hand_l = mirror(f.hand_r);
    // Without arms the shoulder balls are still drawn and both hand positions are still set, so a
    // builder can add arms of its own from the same landmarks, as arqueiro does.
    if (l.arms) {
        for (auto [s, hnd] : {std::pair{f.shoulder_r, f.hand_r}, std::pair{f.shoulder_l, f.hand_l}}) {
            m.rod(c, s, hnd, 0.045f * w, 0.038f * w, 10, l.sleeve);
            m.ball(c, 0.045f * w, at(hnd), l.skin, 10, 6);
        }
    }
    // The head ignores `wide` and `tall`, which is why hats and helmets can use fixed offsets from
    // f.head on every build. The egg below repeats the width as 0.256, twice this radius, so the
    // two must change together.
    f.head_r = 0.128f;
    f.head = {0, chest1 + 0.105f, 0.005f};
    // Measured from the bare head: 0.376 + 0.105 + 0.128 = 0.609 at h = 1. Helmets and hats added
    // later do not raise it.
    f.top = f.head.y + f.head_r;
    m.egg(c, {0.256f, 0.24f, 0.245f}, at(f.head), l.skin, 18, 10);
    for (float s : {-1.0f, 1.0f})
        m.egg(c, {0.03f, 0.046f, 0.02f}, at(f.head + Vec3{s * 0.047f, -0.004f, 0.113f}), own(cor::OLHO), 8, 5);
    return f;
}

Model guerreiro() {
    Model m;
    Figure f = figure(m, {.chest = own(cor::ACO), .skirt = team(), .shoulder = own(cor::ACO), .sleeve = team_dark()});
    dome(m, f.corpo, f, 0.012f, own(cor::ACO));
    m.box(f.corpo, {0.03f, 0.05f, 0.24f}, at(f.head + Vec3{0, 0.14f, -0.01f}), team());  // crest
    m.box(f.corpo, {0.022f, 0.07f, 0.02f}, at(f.head + Vec3{0, 0.0f, 0.128f}), own(cor::ACO_ESCURO));
    m.ring(f.corpo, 0.13f, 0.146f, at(f.head + Vec3{0, 0.03f, -0.005f}), own(cor::OURO), 20, 6);

    // The part's origin lies at the hand, and the pieces below are placed relative to it, so a
    // turn of this part swings the sword about the grip. The position is in the model's frame,
    // since no parent part is given.
    const int espada = m.part("espada", -1, at(f.hand_r + Vec3{0, 0, 0.01f}));
    // Leans the sword forward about x and outwards, away from the body, about z. Offsets go
    // through tilt.apply and the pieces share its basis, so they stay on one line: the guard sits
    // at 0.035 and the blade spans 0.045 to 0.325 along the tilted axis.
    const Transform3D tilt = at({}, {0.55f, 0, 0.2f});
    m.rod(espada, tilt.apply({0, -0.05f, 0}), tilt.apply({0, 0.03f, 0}), 0.017f, 0.017f, 8, own(cor::COURO));
    m.box(espada, {0.13f, 0.026f, 0.035f}, Transform3D{tilt.basis, tilt.apply({0, 0.035f, 0})}, own(cor::OURO));
    m.box(espada, {0.05f, 0.28f, 0.016f}, Transform3D{tilt.basis, tilt.apply({0, 0.185f, 0})}, own(cor::ACO));
    m.wedge(espada, {0.05f, 0.06f, 0.016f}, Transform3D{tilt.basis, tilt.apply({0, 0.325f, 0})}, own(cor::ACO));
    m.ball(espada, 0.02f, at(tilt.apply({0, -0.06f, 0})), own(cor::OURO), 8, 4);

    // The shield is pushed out from the left hand, towards +x and forward, so that it clears the
    // fist.
    const int escudo = m.part("escudo", -1, at(f.hand_l + Vec3{0.03f, 0.03f, 0.02f}));
    round_shield(m, escudo, 0.13f, {0.6f, 0.05f, 0.8f}, team(), own(cor::ACO), own(cor::OURO));
    return m;
}

// Only the lance becomes a part of its own. The buckler is added to the body part, unlike the
// warrior's shield, so it cannot be moved separately from the body.
Model lanceiro() {
    Model m;
    Figure f = figure(
        m, {.chest = team(), .skirt = own(cor::COURO), .shoulder = own(cor::ACO_ESCURO), .sleeve = own("#d8c9a8")});
    // A kettle hat: a steel dome with a team band and a short brim.
    dome(m, f.corpo, f, 0.008f, own(cor::ACO_ESCURO), 0.01f);
    // The band's radius of 0.142 must exceed the dome's half width of 0.136 and half depth of
    // about 0.139, or the steel would show through it.
    m.cyl(f.corpo, 0.142f, 0.142f, 0.035f, 18, at(f.head + Vec3{0, 0.07f, -0.01f}), team());
    m.cyl(f.corpo, 0.165f, 0.172f, 0.016f, 18, at(f.head + Vec3{0, 0.05f, -0.005f}), own(cor::ACO_ESCURO));
    m.cone(f.corpo, 0.03f, 0.07f, 8, at(f.head + Vec3{0, 0.2f, -0.01f}), own(cor::ACO));
    // A small buckler on the left forearm.
    round_shield(m, f.corpo, 0.075f, {0.9f, 0.1f, 0.4f}, own(cor::MADEIRA), own(cor::ACO_ESCURO), own(cor::ACO),
                 f.hand_l + Vec3{0.03f, 0.05f, 0.0f});

    const int lanca = m.part("lanca", -1, at(f.hand_r + Vec3{-0.01f, 0, 0.015f}));
    m.rod(lanca, {0, -0.2f, 0}, {0, 0.5f, 0}, 0.017f, 0.015f, 8, own(cor::MADEIRA));
    // Four segments and a zero top radius give a pyramid. The eighth of a turn and the z scale of
    // 0.45 flatten it into a blade. Centred at 0.57, it starts at 0.505, just past the end of the
    // shaft.
    m.cyl(lanca, 0.0f, 0.042f, 0.13f, 4, at({0, 0.57f, 0}, {0, PI / 4, 0}, {1, 1, 0.45f}), own(cor::ACO));
    m.cyl(lanca, 0.022f, 0.022f, 0.025f, 8, at({0, 0.5f, 0}), own(cor::OURO));
    m.sheet(lanca, {{0, 0.46f, 0}, {0, 0.36f, 0}, {-0.15f, 0.41f, 0.01f}}, team());
    return m;
}

// The arms are left out of the body and built at the end as separate parts, because their
// directions depend on the bow. The string and the arrow are children of the bow and follow it,
// while the two arms are not and would need to be moved with it.
Model arqueiro() {
    Model m;
    Figure f = figure(m, {.chest = team(), .skirt = own("#5e8a3a"), .shoulder = own("#4f7a33"), .arms = false});
    const int c = f.corpo;
    // A pointed hood and a quiver on the back, under the slung bow.
    m.egg(c, {0.3f, 0.27f, 0.29f}, at(f.head + Vec3{0, 0.02f, -0.025f}), own("#4f7a33"), 16, 8);
    m.cone(c, 0.09f, 0.16f, 10, at(f.head + Vec3{0, 0.08f, -0.1f}, {-1.2f, 0, 0}), own("#4f7a33"));
    m.rod(c, {-0.07f, f.chest_top - 0.2f, -0.17f}, {-0.13f, f.chest_top + 0.06f, -0.19f}, 0.05f, 0.052f, 12,
          own(cor::COURO));
    // Feathers fan out around the quiver's mouth. Subtracting 1 from i centres them on x = -0.12,
    // giving -0.10, -0.12 and -0.14, with a small step in z so that they do not lie in one plane.
    for (int i = 0; i < 3; ++i)
        m.egg(c, {0.035f, 0.07f, 0.015f},
              at({-0.12f - 0.02f * float(i - 1), f.chest_top + 0.1f, -0.19f + 0.012f * float(i)}), own(cor::BRANCO), 6,
              4);

    // The bow at aim in the left hand, shooting along its x axis.
    const Vec3 dir = eng::normalized(Vec3{0.6f, 0, 1});
    const Vec3 grip{0.23f, 0.4f, 0.17f};
    // The axes are the shot direction, up, and their cross product, which makes a right-handed
    // frame. It is free of skew only because dir has no y component; aiming up or down would need
    // a new up axis as well.
    const Basis aim{dir, {0, 1, 0}, eng::cross(dir, Vec3{0, 1, 0})};
    const int arco = m.part("arco", -1, {aim, grip});
    const Paint wood = own(cor::MADEIRA_ESCURA);
    // Each limb is two rods that meet at x = -0.025 with the same radius, 0.013, so the bend has
    // no step. The tips end at x = -0.065, y = ±0.22, where the string must start.
    for (float s : {-1.0f, 1.0f}) {
        m.rod(arco, {0, 0, 0}, {-0.025f, s * 0.12f, 0}, 0.016f, 0.013f, 8, wood);
        m.rod(arco, {-0.025f, s * 0.12f, 0}, {-0.065f, s * 0.22f, 0}, 0.013f, 0.009f, 8, wood);
        m.ball(arco, 0.014f, at({-0.065f, s * 0.22f, 0}), own(cor::OURO), 6, 4);
    }
    m.cyl(arco, 0.02f, 0.02f, 0.06f, 8, {}, own(cor::COURO));
    // string_x has to match the x of the limb tips above. The string's part starts there, so its
    // drawn point is relative to that: -0.2 - (-0.065) = -0.135. The arrow's part starts at nock_x
    // in the bow's frame, so both meet at the same point.
    const float string_x = -0.065f, nock_x = -0.2f;
    const int corda = m.part("corda", arco, at({string_x, 0, 0}));
    const float apex = nock_x - string_x;
    for (float s : {-1.0f, 1.0f}) m.rod(corda, {0, s * 0.22f, 0}, {apex, 0, 0}, 0.0045f, 0.0045f, 4, own(cor::BRANCO));
    const int flecha = m.part("flecha", arco, at({nock_x, 0, 0}));
    m.rod(flecha, {0, 0, 0}, {0.27f, 0, 0}, 0.006f, 0.006f, 6, own(cor::MADEIRA));
    // The turn of -PI / 2 about z lays the cylinder's y axis along +x, so its zero-radius end
    // points forward. It covers 0.27 to 0.32, starting where the shaft stops.
    m.cyl(flecha, 0, 0.018f, 0.05f, 6, at({0.295f, 0, 0}, {0, 0, -PI / 2}), own(cor::ACO));
    for (float s : {-1.0f, 1.0f}) m.sheet(flecha, {{0.005f, 0, 0}, {0.06f, 0, 0}, {0.0f, s * 0.03f, 0}}, team());

    // Arms along their y axis, aimed: the left at the grip, the right at the drawn nock.
    const Vec3 nock = grip + dir * nock_x;
    for (auto [name, shoulder, target] :
         {std::tuple{"braco_e", f.shoulder_l, grip}, std::tuple{"braco_d", f.shoulder_r, nock}}) {
        const float len = eng::length(target - shoulder);
        // The part's origin is the shoulder and its y axis runs to the target, so the pieces below
        // need only a length, and turning the part pivots the arm at the shoulder.
        const int b = m.part(name, -1, {arc_from_up(target - shoulder), shoulder});
        // The sleeve stops 0.03 short of the target and the hand is centred 0.02 short, so with
        // its radius of 0.044 the hand closes over the grip or the nock.
        m.rod(b, {0, 0, 0}, {0, len - 0.03f, 0}, 0.044f, 0.037f, 10, team(0.85f));
        m.ball(b, 0.044f, at({0, len - 0.02f, 0}), own(cor::PELE), 10, 6);
    }
    return m;
}

Model mago() {
    Model m;
    Figure f = figure(m, {.chest = team(),
                          .skirt = team(),
                          .shoulder = team_dark(),
                          .sleeve = team(),
                          .boot = team_dark(),
                          .belt = own(cor::OURO)});
    const int c = f.corpo;
    // The robe falls to the ground; a white beard; a tall hat.
    m.cyl(c, 0.14f, 0.2f, 0.17f, 18, at({0, 0.155f, 0}), team());
    // Trims the hem of the robe, which spans 0.07 to 0.24 and covers the legs and boots. The
    // robe's numbers are fixed and do not follow `wide` or `tall`, so a broader or taller look
    // would need them changed.
    m.ring(c, 0.18f, 0.205f, at({0, 0.075f, 0}), own(cor::OURO), 22, 6);
    m.egg(c, {0.17f, 0.19f, 0.1f}, at(f.head + Vec3{0, -0.09f, 0.085f}), own(cor::BRANCO), 12, 6);
    m.cyl(c, 0.2f, 0.21f, 0.025f, 22, at(f.head + Vec3{0, 0.075f, -0.01f}), own("#4b3694"));
    m.cone(c, 0.14f, 0.3f, 16, at(f.head + Vec3{0, 0.085f, -0.02f}, {-0.22f, 0, 0}), own("#5a41ad"));
    // Shares the hat's backward lean of 0.22 so that the band sits square on the cone. Change both
    // angles together.
    m.ring(c, 0.12f, 0.14f, at(f.head + Vec3{0, 0.105f, -0.015f}, {-0.22f, 0, 0}), own(cor::OURO), 20, 6);
    m.ball(c, 0.022f, at(f.head + Vec3{0.06f, 0.2f, 0.05f}), own(cor::OURO), 6, 4);

    const int cajado = m.part("cajado", -1, at(f.hand_r + Vec3{0, 0, 0.02f}));
    m.rod(cajado, {0, -0.16f, 0}, {0, 0.3f, 0}, 0.016f, 0.02f, 8, own(cor::MADEIRA_ESCURA));
    // Three prongs about a third of a turn apart (2.1 radians, against 2 * PI / 3 = 2.094). They
    // end at y = 0.37, the height of the crystal's origin.
    for (float a : {0.0f, 2.1f, 4.2f})
        m.rod(cajado, {0, 0.28f, 0}, {0.035f * std::cos(a), 0.37f, 0.035f * std::sin(a)}, 0.01f, 0.006f, 6,
              own(cor::OURO));
    // A child of the staff, with its origin where the two halves of the crystal meet at their
    // widest, 0.055. The upper half rises 0.09 from there and the lower one falls 0.06 to 0.31,
    // just above the staff's end at 0.3.
    const int cristal = m.part("cristal", cajado, at({0, 0.37f, 0}));
    m.cyl(cristal, 0.0f, 0.055f, 0.09f, 6, at({0, 0.045f, 0}), own("#7ff3ff"));
    m.cyl(cristal, 0.055f, 0.0f, 0.06f, 6, at({0, -0.03f, 0}), own("#49c7f0"));
    m.faceted(cristal);
    return m;
}

Model clerigo() {
    Model m;
    Figure f = figure(m, {.chest = own(cor::BRANCO),
                          .skirt = own(cor::BRANCO),
                          .shoulder = team(),
                          .sleeve = own(cor::BRANCO),
                          .boot = own("#c9b98f"),
                          .belt = own(cor::OURO)});
    const int c = f.corpo;
    m.cyl(c, 0.14f, 0.2f, 0.17f, 18, at({0, 0.155f, 0}), own(cor::BRANCO));
    m.ring(c, 0.18f, 0.205f, at({0, 0.075f, 0}), team(), 22, 6);
    // Leans back to follow the robe, which narrows upwards. The two gold bars repeat the angle and
    // sit 0.012 further forward, so they stand out from the cloth.
    m.box(c, {0.07f, 0.3f, 0.02f}, at({0, 0.23f, 0.16f}, {-0.12f, 0, 0}), team());  // the stole
    m.box(c, {0.014f, 0.07f, 0.01f}, at({0, 0.26f, 0.172f}, {-0.12f, 0, 0}), own(cor::OURO));
    m.box(c, {0.045f, 0.014f, 0.01f}, at({0, 0.275f, 0.172f}, {-0.12f, 0, 0}), own(cor::OURO));
    // A tall mitre with a gold band.
    m.egg(c, {0.2f, 0.3f, 0.17f}, at(f.head + Vec3{0, 0.14f, -0.01f}), own(cor::BRANCO), 14, 8);
    // The z scale fits the round band to the oval mitre, which is 0.2 wide and 0.17 deep: 0.17 /
    // 0.2 = 0.85.
    m.cyl(c, 0.1f, 0.1f, 0.03f, 16, at(f.head + Vec3{0, 0.09f, -0.01f}, {}, {1, 1, 0.85f}), own(cor::OURO));
    m.box(c, {0.02f, 0.11f, 0.01f}, at(f.head + Vec3{0, 0.17f, 0.074f}), team());

    const int cajado = m.part("cajado", -1, at(f.hand_r + Vec3{0, 0, 0.02f}));
    m.rod(cajado, {0, -0.16f, 0}, {0, 0.3f, 0}, 0.016f, 0.018f, 8, own(cor::BRANCO));
    m.cyl(cajado, 0.024f, 0.024f, 0.03f, 8, at({0, 0.28f, 0}), own(cor::OURO));
    const int sol = m.part("sol", cajado, at({0, 0.37f, 0}));
    // A quarter turn about x points the cylinder's axis along z, so the sun faces the front. The
    // smaller disc is thicker, 0.035 against 0.025, and so shows 0.005 proud on both sides.
    const Basis face = Basis::from_euler({PI / 2, 0, 0});
    m.cyl(sol, 0.055f, 0.055f, 0.025f, 16, {face, {}}, own("#ffd75a"));
    m.cyl(sol, 0.035f, 0.035f, 0.035f, 16, {face, {}}, own("#fff0b0"));
    // Eight rays, 45 degrees apart. d points outwards and s lies across it. For i = 0 the corners
    // are (0.05, 0.022), (0.105, 0) and (0.05, -0.022), so the base hides inside the disc's radius
    // of 0.055.
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * PI / 4;
        const Vec3 d{std::cos(a), std::sin(a), 0};
        const Vec3 s{-d.y, d.x, 0};
        m.sheet(sol, {d * 0.05f + s * 0.022f, d * 0.105f, d * 0.05f - s * 0.022f}, own(cor::OURO));
    }
    return m;
}

// `wide` and `tall` enlarge the body but not the head, so the beard, helmet and horns use the same
// kind of fixed head offsets as on other figures. The chest and sleeves take the skin colour to
// look bare.
Model barbaro() {
    Model m;
    Figure f = figure(m, {.chest = own(cor::PELE),
                          .skirt = team(),
                          .shoulder = own("#8a6a48"),
                          .sleeve = own(cor::PELE),
                          .wide = 1.22f,
                          .tall = 1.05f});
    const int c = f.corpo;
    m.rod(c, {-0.13f, f.chest_top, 0.09f}, {0.14f, f.chest_top - 0.12f, 0.12f}, 0.022f, 0.022f, 8,
          own(cor::COURO));  // strap
    for (float s : {-1.0f, 1.0f})
        m.egg(c, {0.14f, 0.09f, 0.14f}, at({s * 0.15f, f.chest_top, 0}), own("#8a6a48"), 10, 6);
    m.egg(c, {0.2f, 0.15f, 0.09f}, at(f.head + Vec3{0, -0.085f, 0.09f}), own("#c0602a"), 12, 6);  // beard
    dome(m, c, f, 0.01f, own(cor::ACO_ESCURO));
    // Each horn is two rods that share the point (±0.2, 0.12) and the radius 0.026 there. The
    // first goes outwards and the second turns up and tapers to a tip.
    for (float s : {-1.0f, 1.0f}) {
        m.rod(c, f.head + Vec3{s * 0.11f, 0.06f, 0}, f.head + Vec3{s * 0.2f, 0.12f, 0.01f}, 0.035f, 0.026f, 8,
              own("#efe4c8"));
        m.rod(c, f.head + Vec3{s * 0.2f, 0.12f, 0.01f}, f.head + Vec3{s * 0.22f, 0.22f, 0.02f}, 0.026f, 0.004f, 8,
              own("#efe4c8"));
    }

    const int machado = m.part("machado", -1, at(f.hand_r + Vec3{-0.01f, 0, 0.02f}));
    m.rod(machado, {0, -0.12f, 0}, {0, 0.36f, 0}, 0.02f, 0.02f, 8, own(cor::MADEIRA));
    for (float s : {-1.0f, 1.0f})
        m.plate(machado,
                {{0, 0.24f},
                 {s * 0.05f, 0.22f},
                 {s * 0.14f, 0.19f},
                 {s * 0.15f, 0.3f},
                 {s * 0.13f, 0.39f},
                 {s * 0.05f, 0.35f},
                 {0, 0.34f}},
                0.02f, {}, own(cor::ACO));
    // The collar covers y from 0.235 to 0.345 and so hides the seam from 0.24 to 0.34 where the
    // two blades meet at x = 0.
    m.cyl(machado, 0.028f, 0.028f, 0.11f, 8, at({0, 0.29f, 0}), own(cor::ACO_ESCURO));
    return m;
}

Model assassino() {
    Model m;
    const Paint dark = own("#3b3350");
    Figure f = figure(m, {.chest = dark,
                          .skirt = team_dark(),
                          .shoulder = dark,
                          .sleeve = dark,
                          .boot = own("#221d2e"),
                          .belt = team(),
                          .wide = 0.92f});
    const int c = f.corpo;
    m.egg(c, {0.29f, 0.28f, 0.29f}, at(f.head + Vec3{0, 0.018f, -0.025f}), dark, 16, 8);  // hood
    m.cone(c, 0.08f, 0.12f, 8, at(f.head + Vec3{0, 0.1f, -0.09f}, {-1.1f, 0, 0}), dark);
    m.box(c, {0.2f, 0.07f, 0.05f}, at(f.head + Vec3{0, -0.06f, 0.1f}), own("#2a2438"));  // mask
    // These are added over the eyes that figure has already drawn, at the same x and 0.005 further
    // forward, so the bright colour ends up in front.
    for (float s : {-1.0f, 1.0f})
        m.egg(c, {0.036f, 0.02f, 0.02f}, at(f.head + Vec3{s * 0.047f, 0.0f, 0.118f}), own("#e8ff7a"), 8, 4);
    // Scarf tails in the team colour.
    m.box(c, {0.05f, 0.16f, 0.015f}, at({0.05f, f.chest_top - 0.04f, -0.14f}, {0.35f, 0, 0.15f}), team());
    m.box(c, {0.05f, 0.13f, 0.015f}, at({-0.03f, f.chest_top - 0.03f, -0.14f}, {0.5f, 0, -0.2f}), team());

    // s is the side of the body, -1 for the right hand. It flips only the sideways lean, so both
    // daggers tip outwards and forwards as mirror images.
    for (auto [name, hand, s] : {std::tuple{"adaga_d", f.hand_r, -1.0f}, std::tuple{"adaga_e", f.hand_l, 1.0f}}) {
        const int d = m.part(name, -1, at(hand + Vec3{0, 0, 0.015f}));
        const Transform3D tilt = at({}, {0.5f, 0, -s * 0.25f});
        m.rod(d, tilt.apply({0, -0.035f, 0}), tilt.apply({0, 0.02f, 0}), 0.014f, 0.014f, 6, own(cor::COURO_ESCURO));
        m.box(d, {0.075f, 0.018f, 0.025f}, Transform3D{tilt.basis, tilt.apply({0, 0.025f, 0})}, own(cor::ACO_ESCURO));
        m.box(d, {0.032f, 0.13f, 0.01f}, Transform3D{tilt.basis, tilt.apply({0, 0.095f, 0})}, own("#dfe6f0"));
        m.wedge(d, {0.032f, 0.04f, 0.01f}, Transform3D{tilt.basis, tilt.apply({0, 0.18f, 0})}, own("#dfe6f0"));
    }
    return m;
}

Model paladino() {
    Model m;
    Figure f = figure(m, {.chest = own(cor::ACO),
                          .skirt = own(cor::ACO_ESCURO),
                          .shoulder = own(cor::OURO),
                          .sleeve = own(cor::ACO),
                          .wide = 1.1f});
    const int c = f.corpo;
    m.box(c, {0.12f, 0.26f, 0.02f}, at({0, f.chest_top - 0.13f, 0.135f}), team());  // tabard
    m.box(c, {0.025f, 0.1f, 0.01f}, at({0, f.chest_top - 0.08f, 0.148f}), own(cor::OURO));
    m.box(c, {0.07f, 0.025f, 0.01f}, at({0, f.chest_top - 0.06f, 0.148f}), own(cor::OURO));
    // A great helm with a visor slit and a gold cross, a plume on top.
    m.cyl(c, 0.13f, 0.138f, 0.2f, 18, at(f.head + Vec3{0, 0.03f, 0}), own(cor::ACO));
    // Closes the top of the helm: the egg's width of 0.26 is twice the cylinder's top radius of
    // 0.13, and its centre is at the cylinder's upper edge.
    m.egg(c, {0.26f, 0.1f, 0.26f}, at(f.head + Vec3{0, 0.13f, 0}), own(cor::ACO), 16, 6);
    m.box(c, {0.17f, 0.024f, 0.03f}, at(f.head + Vec3{0, 0.02f, 0.125f}), own("#2b2f38"));
    m.box(c, {0.024f, 0.12f, 0.02f}, at(f.head + Vec3{0, 0.03f, 0.134f}), own(cor::OURO));
    m.egg(c, {0.05f, 0.12f, 0.16f}, at(f.head + Vec3{0, 0.2f, -0.03f}, {-0.3f, 0, 0}), team(), 10, 6);

    const int maca = m.part("maca", -1, at(f.hand_r + Vec3{0, 0, 0.02f}));
    m.rod(maca, {0, -0.06f, 0}, {0, 0.2f, 0}, 0.017f, 0.017f, 8, own(cor::COURO));
    m.ball(maca, 0.055f, at({0, 0.24f, 0}), own(cor::OURO), 12, 6);
    // Spikes on the four sides and the top; the one pointing down is left out because the handle
    // is there. They start at 0.045, inside the ball's radius of 0.055, so no gap shows at the
    // root.
    for (Vec3 d : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{0, 1, 0}})
        m.rod(maca, Vec3{0, 0.24f, 0} + d * 0.045f, Vec3{0, 0.24f, 0} + d * 0.085f, 0.016f, 0.002f, 6, own(cor::ACO));

    const int escudo = m.part("escudo", -1, at(f.hand_l + Vec3{0.04f, 0.04f, 0.03f}));
    // The outline is drawn in x and y with its thickness along z. The right-hand rotation acts
    // first and turns z to up, then arc_from_up takes up to the facing direction. Swapping the two
    // factors would point the shield elsewhere.
    const Transform3D face{arc_from_up({0.55f, 0, 0.85f}) * Basis::from_euler({-PI / 2, 0, 0}), {}};
    const std::vector<eng::Vec2> kite = {{-0.11f, 0.1f}, {0.11f, 0.1f}, {0.1f, -0.04f}, {0, -0.16f}, {-0.1f, -0.04f}};
    std::vector<eng::Vec2> rim;
    // Grows the outline about the origin to make a border: the corner (0.11, 0.1) becomes (0.1265,
    // 0.112). The rim is then set 0.012 behind the kite. That translation is the right-hand
    // factor, so it runs along the shield's own normal.
    for (eng::Vec2 q : kite) rim.push_back({q.x * 1.15f, q.y * 1.12f});
    m.plate(escudo, rim, 0.02f, face * Transform3D::translation({0, 0, -0.012f}), own(cor::OURO));
    m.plate(escudo, kite, 0.026f, face, team());
    m.box(escudo, {0.03f, 0.17f, 0.03f}, face * Transform3D::translation({0, -0.02f, 0.008f}), own(cor::BRANCO));
    m.box(escudo, {0.13f, 0.03f, 0.03f}, face * Transform3D::translation({0, 0.03f, 0.008f}), own(cor::BRANCO));
    return m;
}

Model valquiria() {
    Model m;
    Figure f = figure(m, {.chest = own(cor::ACO), .skirt = team(), .shoulder = own(cor::OURO), .sleeve = team_dark()});
    const int c = f.corpo;
    for (float s : {-1.0f, 1.0f}) {  // braids
        m.egg(c, {0.06f, 0.2f, 0.06f}, at(f.head + Vec3{s * 0.1f, -0.14f, -0.06f}, {0.2f, 0, s * 0.15f}),
              own("#f2c84b"), 8, 6);
        m.ball(c, 0.022f, at(f.head + Vec3{s * 0.12f, -0.25f, -0.04f}), team(), 6, 4);
    }
    dome(m, c, f, 0.01f, own(cor::ACO));
    m.ring(c, 0.13f, 0.146f, at(f.head + Vec3{0, 0.03f, -0.005f}), own(cor::OURO), 20, 6);
    for (float s : {-1.0f, 1.0f}) {  // helmet wings
        // Root of the wing, just inside the dome's surface so that the feathers seem to grow from
        // it. The outlines are offsets from this point, with s mirroring only their x.
        const Vec3 o = f.head + Vec3{s * 0.13f, 0.07f, -0.02f};
        m.sheet(c,
                {o, o + Vec3{s * 0.1f, 0.16f, -0.07f}, o + Vec3{s * 0.05f, 0.1f, -0.12f}, o + Vec3{0, 0.02f, -0.07f}},
                own(cor::BRANCO));
        m.sheet(c, {o + Vec3{0, 0.0f, -0.01f}, o + Vec3{s * 0.07f, 0.08f, -0.1f}, o + Vec3{s * 0.02f, 0.03f, -0.11f}},
                own("#dfe8f0"));
    }
    m.box(c, {0.2f, 0.18f, 0.015f}, at({0, f.chest_top - 0.12f, -0.14f}, {0.1f, 0, 0}), team_dark());  // cape

    const int machado = m.part("machado", -1, at(f.hand_r + Vec3{-0.01f, 0, 0.02f}));
    m.rod(machado, {0, -0.1f, 0}, {0, 0.34f, 0}, 0.017f, 0.017f, 8, own(cor::MADEIRA_ESCURA));
    // A single blade on the outer side, -x, where the barbarian's axe has two. Its straight edge
    // at x = 0 spans 0.22 to 0.33 and is covered by the collar below, which reaches from 0.215 to
    // 0.335.
    m.plate(
        machado,
        {{0, 0.22f}, {-0.05f, 0.21f}, {-0.13f, 0.17f}, {-0.14f, 0.28f}, {-0.12f, 0.36f}, {-0.05f, 0.33f}, {0, 0.33f}},
        0.018f, {}, own(cor::ACO));
    m.cyl(machado, 0.026f, 0.026f, 0.12f, 8, at({0, 0.275f, 0}), own(cor::OURO));
    m.cone(machado, 0.02f, 0.06f, 6, at({0, 0.34f, 0}), own(cor::ACO));
    return m;
}

// Overrides the hand position so that both fists are held in front of the body at one height, as
// the level staff needs.
Model monge() {
    Model m;
    const Paint robe = own("#e8902a");
    Figure f = figure(m, {.chest = robe,
                          .skirt = robe,
                          .shoulder = robe,
                          .sleeve = robe,
                          .boot = own("#b36b1c"),
                          .belt = team(),
                          .hand = {-0.11f, 0.27f, 0.14f}});
    const int c = f.corpo;
    m.cyl(c, 0.14f, 0.19f, 0.15f, 18, at({0, 0.145f, 0}), robe);
    m.box(c, {0.06f, 0.32f, 0.02f}, at({0.02f, f.chest_top - 0.11f, 0.125f}, {0, 0, 0.55f}), team());  // sash
    m.box(c, {0.06f, 0.2f, 0.02f}, at({0.0f, f.chest_top - 0.1f, -0.125f}, {0, 0, -0.55f}), team());
    // Twelve beads, 30 degrees apart, on a circle of radius 0.1. The squared cosine lowers front
    // and back alike: a = 0 lies 0.025 below the chest top, while the sides at 90 degrees rest
    // 0.005 above it.
    for (int i = 0; i < 12; ++i) {  // prayer beads
        const float a = float(i) * PI / 6;
        m.ball(c, 0.017f,
               at({0.1f * std::sin(a), f.chest_top + 0.005f - 0.03f * std::cos(a) * std::cos(a), 0.1f * std::cos(a)}),
               own("#7a2a1a"), 6, 4);
    }
    m.ball(c, 0.02f, at(f.head + Vec3{0, 0.11f, 0.04f}), own("#e0a070"), 8, 4);

    // Centred at x = 0 with the height of one hand. This works for both because the left hand
    // mirrors the right, so a staff along x passes through the two of them.
    const int bastao = m.part("bastao", -1, at({0, f.hand_r.y, f.hand_r.z + 0.02f}));
    m.rod(bastao, {-0.3f, 0, 0}, {0.3f, 0, 0}, 0.018f, 0.018f, 8, own(cor::MADEIRA));
    for (float s : {-1.0f, 1.0f})
        m.cyl(bastao, 0.024f, 0.024f, 0.05f, 8, at({s * 0.28f, 0, 0}, {0, 0, PI / 2}), own(cor::OURO));
    return m;
}

Model construtor() {
    Model m;
    Figure f =
        figure(m, {.chest = team_dark(), .skirt = team_dark(), .shoulder = own("#e8e1d2"), .sleeve = own("#e8e1d2")});
    const int c = f.corpo;
    for (float s : {-1.0f, 1.0f})
        m.box(c, {0.03f, 0.14f, 0.02f}, at({s * 0.06f, f.chest_top - 0.05f, 0.122f}), team(1.1f));
    m.box(c, {0.1f, 0.06f, 0.02f}, at({0, f.chest_top - 0.06f, 0.128f}), team(1.1f));
    m.box(c, {0.05f, 0.06f, 0.04f}, at({0.11f, f.chest_top - 0.13f, 0.08f}), own(cor::COURO));
    m.box(c, {0.04f, 0.05f, 0.04f}, at({-0.12f, f.chest_top - 0.13f, 0.07f}), own(cor::COURO));
    // The hard hat.
    m.egg(c, {0.28f, 0.2f, 0.28f}, at(f.head + Vec3{0, 0.06f, -0.01f}), own("#ffc92e"), 16, 8);
    // The brim's centre is 0.03 further forward than the hat's, so it juts out over the face.
    m.cyl(c, 0.16f, 0.165f, 0.02f, 20, at(f.head + Vec3{0, 0.06f, 0.02f}), own("#f0b418"));
    m.box(c, {0.03f, 0.03f, 0.24f}, at(f.head + Vec3{0, 0.155f, -0.01f}), own("#f0b418"));
    m.egg(c, {0.16f, 0.05f, 0.06f}, at(f.head + Vec3{0, -0.055f, 0.105f}), own("#8a5a30"), 10, 4);  // moustache

    const int martelo = m.part("martelo", -1, at(f.hand_r + Vec3{0, 0, 0.02f}));
    m.rod(martelo, {0, -0.05f, 0}, {0, 0.2f, 0}, 0.016f, 0.016f, 8, own(cor::MADEIRA));
    m.box(martelo, {0.06f, 0.06f, 0.13f}, at({0, 0.22f, 0.01f}), own(cor::ACO_ESCURO));
    // Slightly larger than the hammer head, 0.062 against 0.06, and overlapping its front end, so
    // the two do not share any surface.
    m.box(martelo, {0.062f, 0.062f, 0.02f}, at({0, 0.22f, 0.08f}), own(cor::ACO));

    const int tijolo = m.part("tijolo", -1, at(f.hand_l + Vec3{0.01f, 0.04f, 0.03f}));
    m.box(tijolo, {0.12f, 0.06f, 0.07f}, {}, own("#c8553a"));
    // The pale stripe exceeds the brick by 0.004 in width and depth, which leaves 0.002 showing on
    // each side instead of surfaces in the same plane.
    m.box(tijolo, {0.124f, 0.012f, 0.074f}, at({0, 0.012f, 0}), own("#e0b49a"));
    return m;
}

}  // namespace modelos
