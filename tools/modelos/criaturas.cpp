// The creatures and machines that fly or loom: the dragon, the balloon, the
// titan, the summoned golem and the tree guardian.
#include <cmath>
#include <iterator>

#include "pecas.hpp"

namespace modelos {

namespace {

// Five functions each build one figure and return it as a fresh Model, sharing no state beyond
// constants and the wing helper. Every one opens the part "corpo", lays a base disc in it and adds
// the still shapes there; pieces that must be able to move apart from the body get parts of their
// own. The index that part() gives back is passed to each later shape call, so a part has to exist
// before its shapes. Shapes in a separate part are placed from that part's origin, which sits at
// the joint. In names that end in _e or _d, _e is the +x side and _d the -x side.
constexpr float PI = eng::kPi;

// A wing along +x (s = 1) or -x (s = -1) from the part's origin: bones and a
// membrane in three panels.
void wing(Model& m, int p, float s, Paint bone, Paint skin) {
    // Only x carries s, so the two wings are exact mirrors. From the dragon's shoulder at (0.1,
    // 0.52, -0.04) the +x tip lands at (0.46, 0.69, -0.14).
    const Vec3 root{0, 0, 0}, elbow{s * 0.18f, 0.12f, -0.04f}, tip{s * 0.36f, 0.17f, -0.1f};
    const Vec3 f1{s * 0.31f, 0.02f, -0.19f}, f2{s * 0.19f, -0.02f, -0.21f}, f3{s * 0.07f, -0.02f, -0.15f};
    m.rod(p, root, elbow, 0.03f, 0.022f, 8, bone);
    m.rod(p, elbow, tip, 0.022f, 0.01f, 8, bone);
    // f3 gets no bone: it only shapes the trailing edge of the last panel.
    for (Vec3 f : {f1, f2}) m.rod(p, elbow, f, 0.012f, 0.006f, 6, bone);
    // Neighbouring panels share the edges elbow-f1 and elbow-f2, and the last one closes at the
    // root, so the membrane has no gaps as long as all three use the same points.
    m.sheet(p, {elbow, tip, f1}, skin);
    m.sheet(p, {elbow, f1, f2}, skin);
    m.sheet(p, {elbow, f2, f3, root}, skin);
    m.ball(p, 0.024f, at(elbow), bone, 8, 5);
    m.cone(p, 0.014f, 0.05f, 6, at(elbow + Vec3{0, 0.015f, 0}, {0, 0, -s * 0.3f}), own(cor::BRANCO));
}

}  // namespace

Model dragao() {
    Model m;
    const int c = m.part("corpo");
    base_disc(m, c, 0.32f);
    const Paint scale = team(0.95f), belly = own("#f1dfae"), horn = own("#f3ead2");
    // Body and belly share the same tilt. The belly is smaller but set lower and further forward,
    // so it shows: before the tilt its front reaches z 0.195 against the body's 0.18.
    m.egg(c, {0.27f, 0.25f, 0.4f}, at({0, 0.42f, -0.02f}, {-0.15f, 0, 0}), scale, 16, 10);
    m.egg(c, {0.2f, 0.2f, 0.32f}, at({0, 0.39f, 0.035f}, {-0.15f, 0, 0}), belly, 14, 8);
    for (int i = 0; i < 4; ++i)  // ridge spikes
        m.cone(c, 0.03f, 0.06f, 6, at({0, 0.55f - 0.015f * float(i), -0.06f - 0.07f * float(i)}, {-0.4f, 0, 0}),
               team_dark());
    // The neck ends inside the head egg, which hides the joint; moving the head means moving this
    // end too.
    m.rod(c, {0, 0.5f, 0.1f}, {0, 0.62f, 0.2f}, 0.075f, 0.06f, 12, scale);
    m.egg(c, {0.17f, 0.15f, 0.2f}, at({0, 0.66f, 0.25f}), scale, 14, 8);
    m.egg(c, {0.12f, 0.08f, 0.14f}, at({0, 0.635f, 0.34f}), scale, 12, 6);
    m.egg(c, {0.09f, 0.04f, 0.1f}, at({0, 0.61f, 0.34f}), belly, 10, 5);
    for (float s : {-1.0f, 1.0f}) {
        m.egg(c, {0.04f, 0.045f, 0.03f}, at({s * 0.06f, 0.69f, 0.32f}), own("#ffe34d"), 8, 5);
        // The pupil's centre, z 0.337, lies just beyond the eye's front at 0.335, or the yellow
        // would cover it.
        m.egg(c, {0.015f, 0.035f, 0.012f}, at({s * 0.064f, 0.69f, 0.337f}), own(cor::OLHO), 6, 4);
        m.rod(c, {s * 0.05f, 0.72f, 0.2f}, {s * 0.09f, 0.8f, 0.1f}, 0.025f, 0.004f, 6, horn);
        m.ball(c, 0.01f, at({s * 0.025f, 0.655f, 0.41f}), own(cor::OLHO), 5, 3);
        // Tucked legs with claws.
        m.rod(c, {s * 0.1f, 0.36f, 0.1f}, {s * 0.11f, 0.28f, 0.16f}, 0.035f, 0.028f, 8, scale);
        m.rod(c, {s * 0.1f, 0.36f, -0.12f}, {s * 0.12f, 0.26f, -0.1f}, 0.045f, 0.032f, 8, scale);
        m.ball(c, 0.03f, at({s * 0.11f, 0.27f, 0.17f}), horn, 6, 4);
        m.ball(c, 0.032f, at({s * 0.12f, 0.25f, -0.09f}), horn, 6, 4);
    }
    for (auto [name, s] : {std::pair{"asa_e", 1.0f}, std::pair{"asa_d", -1.0f}}) {
        const int w = m.part(name, -1, at({s * 0.1f, 0.52f, -0.04f}));
        wing(m, w, s, team_dark(), team_dark(1.2f));
    }
    // The tail hangs from its own origin at the rump. Its second rod starts where the first ends,
    // with the same radius 0.04, so the bend shows no step.
    const int cauda = m.part("cauda", -1, at({0, 0.38f, -0.18f}));
    m.rod(cauda, {0, 0, 0}, {0, -0.05f, -0.11f}, 0.06f, 0.04f, 10, scale);
    m.rod(cauda, {0, -0.05f, -0.11f}, {0.03f, -0.08f, -0.2f}, 0.04f, 0.022f, 8, scale);
    // The outline is drawn in x and y; the quarter turn about x lays the fin flat.
    m.plate(cauda, {{0, 0.045f}, {0.045f, -0.01f}, {0, -0.055f}, {-0.045f, -0.01f}}, 0.015f,
            at({0.035f, -0.085f, -0.22f}, {PI / 2, 0, 0}), team_dark());
    return m;
}

Model balao() {
    Model m;
    const int c = m.part("corpo");
    base_disc(m, c, 0.3f);
    const Vec3 env{0, 0.72f, 0};
    m.egg(c, {0.5f, 0.5f, 0.5f}, at(env), team(), 20, 12);
    // A standing ring crosses the envelope on two opposite sides, so turns of 0, 45, 90 and 135
    // degrees give eight stripes; a fifth ring would repeat the first. The radii 0.235 and 0.262
    // straddle the envelope's 0.25, leaving the stripes slightly raised.
    for (int i = 0; i < 4; ++i)  // cream gores
        m.ring(c, 0.235f, 0.262f, at(env, {0, float(i) * PI / 4, PI / 2}), own(cor::BRANCO), 28, 5);
    m.cyl(c, 0.11f, 0.06f, 0.07f, 16, at(env + Vec3{0, -0.255f, 0}), own(cor::BRANCO));
    m.ball(c, 0.04f, at(env + Vec3{0, 0.25f, 0}), own(cor::OURO), 8, 5);
    // Basket and ropes.
    const float base_y = 0.29f;
    // Basket, burner, flame and bomb all hang from base_y, while the rope tops follow env.y, so
    // moving either one stretches the ropes instead of detaching them.
    m.box(c, {0.17f, 0.1f, 0.17f}, at({0, base_y, 0}), own("#b07a3e"));
    m.box(c, {0.185f, 0.025f, 0.185f}, at({0, base_y + 0.055f, 0}), own("#8a5a2a"));
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            m.rod(c, {sx * 0.08f, base_y + 0.06f, sz * 0.08f}, {sx * 0.06f, env.y - 0.27f, sz * 0.06f}, 0.006f, 0.006f,
                  4, own(cor::COURO_ESCURO));
    m.cyl(c, 0.03f, 0.035f, 0.04f, 8, at({0, base_y + 0.08f, 0}), own(cor::ACO_ESCURO));
    // The origin is the burner's top, 0.37 + 0.02 = 0.39, so a flame scaled about it grows from
    // the burner.
    const int chama = m.part("chama", -1, at({0, base_y + 0.1f, 0}));
    m.egg(chama, {0.07f, 0.12f, 0.07f}, at({0, 0.04f, 0}), own("#ffb13b"), 10, 6);
    m.egg(chama, {0.04f, 0.08f, 0.04f}, at({0, 0.035f, 0}), own("#fff2a0"), 8, 5);
    // The origin is the basket's underside, 0.29 - 0.05 = 0.24, so turning the part swings cord
    // and bomb together from there.
    const int bomba = m.part("bomba", -1, at({0, base_y - 0.05f, 0}));
    m.rod(bomba, {0, 0, 0}, {0, -0.08f, 0}, 0.005f, 0.005f, 4, own(cor::COURO_ESCURO));
    m.ball(bomba, 0.06f, at({0, -0.13f, 0}), own("#34343c"), 12, 8);
    m.cyl(bomba, 0.018f, 0.018f, 0.03f, 8, at({0, -0.07f, 0}), own(cor::ACO_ESCURO));
    m.ball(bomba, 0.012f, at({0.025f, -0.11f, 0.05f}), own("#c9c9d6"), 5, 3);
    return m;
}

Model titan() {
    Model m;
    const int c = m.part("corpo");
    base_disc(m, c, 0.36f);
    const Paint stone = own("#8d98ab"), dark = own("#5f6a7d"), glow = own("#9ff4ff");
    for (float s : {-1.0f, 1.0f}) {
        m.rod(c, {s * 0.11f, 0.3f, 0}, {s * 0.12f, 0.1f, 0.01f}, 0.085f, 0.075f, 10, dark);
        m.egg(c, {0.17f, 0.09f, 0.2f}, at({s * 0.12f, 0.095f, 0.03f}), stone, 10, 6);
    }
    m.egg(c, {0.46f, 0.36f, 0.34f}, at({0, 0.5f, 0}), stone, 16, 10);
    m.cyl(c, 0.2f, 0.19f, 0.09f, 16, at({0, 0.33f, 0}), team());
    m.box(c, {0.12f, 0.14f, 0.02f}, at({0, 0.26f, 0.16f}), team_dark());
    // Half the torso's depth is 0.17, so z 0.168 sets the runes at its front; their heights run
    // 0.08, 0.06, 0.08.
    for (int i = 0; i < 3; ++i)  // glowing runes on the chest
        m.box(c, {0.03f, 0.08f - 0.02f * float(i % 2), 0.01f}, at({-0.07f + 0.07f * float(i), 0.53f, 0.168f}), glow);
    m.egg(c, {0.2f, 0.19f, 0.19f}, at({0, 0.74f, 0.04f}), stone, 14, 8);
    m.box(c, {0.16f, 0.035f, 0.05f}, at({0, 0.76f, 0.12f}), dark);
    for (float s : {-1.0f, 1.0f}) m.egg(c, {0.045f, 0.03f, 0.02f}, at({s * 0.045f, 0.745f, 0.132f}), glow, 8, 4);
    for (float s : {-1.0f, 1.0f}) {  // team pauldrons
        m.egg(c, {0.18f, 0.12f, 0.2f}, at({s * 0.25f, 0.64f, 0}), team(), 12, 6);
        m.cone(c, 0.035f, 0.07f, 6, at({s * 0.28f, 0.69f, 0}, {0, 0, -s * 0.5f}), own(cor::ACO));
    }
    // The arm's origin lies inside the pauldron, which belongs to the body and so keeps the
    // shoulder covered when the arm turns.
    for (auto [name, s] : {std::pair{"braco_d", -1.0f}, std::pair{"braco_e", 1.0f}}) {
        const int b = m.part(name, -1, at({s * 0.27f, 0.6f, 0}));
        m.rod(b, {0, 0, 0}, {s * 0.03f, -0.18f, 0.02f}, 0.075f, 0.07f, 10, stone);
        m.rod(b, {s * 0.03f, -0.18f, 0.02f}, {s * 0.03f, -0.32f, 0.05f}, 0.07f, 0.065f, 10, dark);
        m.egg(b, {0.17f, 0.15f, 0.17f}, at({s * 0.035f, -0.38f, 0.06f}), stone, 12, 8);
        m.box(b, {0.06f, 0.02f, 0.01f}, at({s * 0.035f, -0.2f, 0.085f}), glow);
    }
    return m;
}

Model golem() {
    Model m;
    const int c = m.part("corpo");
    base_disc(m, c, 0.32f);
    const Paint rock = own("#9e9789"), rock_dark = own("#77715f"), moss = own("#72a84e");
    for (float s : {-1.0f, 1.0f})
        m.box(c, {0.11f, 0.14f, 0.12f}, at({s * 0.09f, 0.13f, 0}, {0, s * 0.2f, 0}), rock_dark);
    m.egg(c, {0.38f, 0.32f, 0.3f}, at({0, 0.36f, 0}), rock, 8, 5);
    // The moss top, 0.55, rises above the rock's 0.52, which makes it a cap.
    m.egg(c, {0.3f, 0.1f, 0.24f}, at({0, 0.5f, -0.01f}), moss, 8, 4);
    m.box(c, {0.08f, 0.08f, 0.02f}, at({0, 0.37f, 0.15f}, {0, 0, PI / 4}), team(1.2f));  // rune
    m.box(c, {0.2f, 0.17f, 0.18f}, at({0, 0.58f, 0.02f}, {0.05f, 0.1f, 0.04f}), rock);
    // Same tilt as the head box, so the slab stays flush; it straddles the head's top at 0.665.
    m.box(c, {0.21f, 0.04f, 0.19f}, at({0, 0.67f, 0.02f}, {0.05f, 0.1f, 0.04f}), moss);
    for (float s : {-1.0f, 1.0f}) m.box(c, {0.04f, 0.03f, 0.02f}, at({s * 0.045f, 0.585f, 0.115f}), team(1.3f));
    // Called after the part's last shape, as for the arms and the block; the sprout is left
    // without it.
    m.faceted(c);
    const int broto = m.part("broto", -1, at({0.01f, 0.69f, 0.02f}));
    m.rod(broto, {0, 0, 0}, {0, 0.08f, 0}, 0.01f, 0.008f, 6, own("#4f8a2e"));
    for (float s : {-1.0f, 1.0f})
        m.egg(broto, {0.08f, 0.018f, 0.045f}, at({s * 0.04f, 0.085f, 0}, {0, 0, s * 0.4f}), own("#8ed957"), 10, 5);
    for (auto [name, s] : {std::pair{"braco_d", -1.0f}, std::pair{"braco_e", 1.0f}}) {
        const int b = m.part(name, -1, at({s * 0.2f, 0.46f, 0}));
        m.box(b, {0.1f, 0.17f, 0.1f}, at({s * 0.02f, -0.08f, 0}, {0, 0, s * 0.1f}), rock);
        m.box(b, {0.13f, 0.12f, 0.13f}, at({s * 0.03f, -0.22f, 0.02f}, {0.1f, 0.3f, 0}), rock_dark);
        m.faceted(b);
    }
    const int bloco = m.part("bloco", -1, at({-0.2f, 0.55f, -0.04f}));
    m.box(bloco, {0.11f, 0.09f, 0.1f}, at({}, {0.1f, 0.4f, 0.05f}), own(cor::PEDRA));
    // The extra 0.002 in width and depth keeps the moss faces from coinciding with the stone's and
    // flickering.
    m.box(bloco, {0.112f, 0.02f, 0.102f}, at({0, 0.04f, 0}, {0.1f, 0.4f, 0.05f}), moss);
    m.faceted(bloco);
    return m;
}

Model guardiao() {
    Model m;
    const int c = m.part("corpo");
    base_disc(m, c, 0.32f);
    const Paint bark = own("#7d5636"), bark_dark = own("#5a3b22"), leaf = own("#5fae45"), leaf_dark = own("#3f8a34");
    m.cyl(c, 0.12f, 0.17f, 0.42f, 12, at({0, 0.28f, 0}), bark);
    for (int i = 0; i < 5; ++i) {  // roots
        // Sine goes to x and cosine to z, so the angle is measured from the front. The steps are
        // 72 degrees and the 0.3 offset turns the first root about 17 degrees aside, its end near
        // (0.068, 0.075, 0.22).
        const float a = float(i) * 2 * PI / 5 + 0.3f;
        m.rod(c, {0.12f * std::sin(a), 0.14f, 0.12f * std::cos(a)}, {0.23f * std::sin(a), 0.075f, 0.23f * std::cos(a)},
              0.045f, 0.02f, 6, bark_dark);
    }
    for (int i = 0; i < 3; ++i)  // bark grooves
        m.box(c, {0.015f, 0.2f, 0.01f}, at({-0.06f + 0.06f * float(i), 0.34f, 0.14f - 0.01f * float(i % 2)}),
              bark_dark);
    for (float s : {-1.0f, 1.0f}) {
        m.egg(c, {0.06f, 0.05f, 0.03f}, at({s * 0.05f, 0.37f, 0.138f}), own("#241509"), 8, 5);
        m.egg(c, {0.03f, 0.03f, 0.02f}, at({s * 0.05f, 0.37f, 0.152f}), own("#f6ff8a"), 8, 4);
    }
    // The mouth egg sits right on its part's origin, so scaling the part opens it evenly about its
    // centre.
    const int boca = m.part("boca", -1, at({0, 0.28f, 0.142f}));
    m.egg(boca, {0.08f, 0.04f, 0.03f}, {}, own("#2a170a"), 10, 5);
    const int copa = m.part("copa", -1, at({0, 0.5f, 0}));
    const Vec3 blobs[] = {{0, 0.12f, 0},           {0.13f, 0.06f, 0.02f}, {-0.13f, 0.06f, 0.0f}, {0.02f, 0.07f, 0.13f},
                          {-0.03f, 0.07f, -0.13f}, {0.08f, 0.2f, -0.04f}, {-0.07f, 0.19f, 0.05f}};
    // Radius cycles by three and colour by two, so neighbours differ: blob 4 is 0.11 and dark,
    // blob 5 is 0.10 and light.
    for (size_t i = 0; i < std::size(blobs); ++i)
        m.ball(copa, 0.12f - 0.01f * float(i % 3), at(blobs[i]), i % 2 ? leaf : leaf_dark, 12, 7);
    // These blossoms carry the only team paint set here directly, so larger leaf blobs must not
    // swallow them.
    for (Vec3 f :
         {Vec3{0.12f, 0.14f, 0.09f}, Vec3{-0.1f, 0.2f, 0.1f}, Vec3{0.03f, 0.25f, -0.08f}, Vec3{-0.15f, 0.08f, -0.06f}})
        m.ball(copa, 0.03f, at(f), team(1.15f), 8, 5);
    for (auto [name, s] : {std::pair{"braco_d", -1.0f}, std::pair{"braco_e", 1.0f}}) {
        const int b = m.part(name, -1, at({s * 0.13f, 0.4f, 0}));
        m.rod(b, {0, 0, 0}, {s * 0.08f, -0.1f, 0.02f}, 0.04f, 0.03f, 8, bark);
        m.rod(b, {s * 0.08f, -0.1f, 0.02f}, {s * 0.1f, -0.2f, 0.05f}, 0.03f, 0.018f, 8, bark);
        // The twig forks off about halfway down the forearm, whose middle is near (0.09, -0.15,
        // 0.035).
        m.rod(b, {s * 0.09f, -0.15f, 0.03f}, {s * 0.15f, -0.18f, 0.06f}, 0.015f, 0.008f, 6, bark);
        m.ball(b, 0.05f, at({s * 0.11f, -0.22f, 0.06f}), leaf, 10, 6);
    }
    return m;
}

}  // namespace modelos
