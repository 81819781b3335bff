// The board's models: the stone and forest props of each scenery family and
// the surroundings (trees, rocks, bushes, cacti, reeds, flowers, tufts).
// Units are board cells; the ground is y = 0; a prop fits its cell.
#include "modelos.hpp"

#include <cmath>

namespace {

using eng::Color;
using eng::Vec3;

constexpr float PI = eng::kPi;

// Foliage tones run from the lowest tier of a pine to its top.
struct Paleta {
    Color folha1, folha2, folha3, tronco;
};

const Paleta VERDE{cor("#2f6b3a"), cor("#3b7f45"), cor("#4d9450"), cor("#6b4a2f")};
const Paleta NEVADO{cor("#2d5e4f"), cor("#356b59"), cor("#3f7a64"), cor("#5e4634")};
const Color NEVE = cor("#f4f8fc");

// A trunk and three cones that overlap in height, so no gap shows between tiers: at k = 1 they
// span 0.22 to 0.77, 0.5 to 0.97 and 0.76 to 1.16, and the trunk ends at 0.32, inside the lowest.
void pinheiro(Forma& f, Vec3 p, float k, const Paleta& c, bool neve) {
    f.tubo(p, 0.07f * k, 0.05f * k, 0.32f * k, c.tronco, 6);
    const float r[3] = {0.42f, 0.33f, 0.23f}, h[3] = {0.55f, 0.47f, 0.4f}, y[3] = {0.22f, 0.5f, 0.76f};
    const Color folhas[3] = {c.folha1, c.folha2, c.folha3};
    for (int i = 0; i < 3; ++i) {
        f.tubo(p + Vec3{0, y[i] * k, 0}, r[i] * k * f.sorteio(0.92f, 1.08f), 0, h[i] * k, folhas[i], 7,
               f.sorteio(0, 0.06f), f.sorteio(0, 2 * PI), 0.45f);
        // The snow starts halfway up the tier, where the cone has narrowed to half its radius;
        // 0.53 keeps the cap slightly outside the nominal cone and 0.005 lifts its tip over the
        // green one. For the lowest tier that is a cap of radius 0.22 over a cone of 0.21 at
        // height 0.495.
        if (neve)
            f.tubo(p + Vec3{0, (y[i] + h[i] * 0.5f) * k, 0}, r[i] * 0.53f * k, 0, h[i] * 0.5f * k + 0.005f, NEVE, 7, 0,
                   0, 0.1f);
    }
}

// Crowns are flattened to 1.7 times their radius in height. At k = 1 the main one reaches down to
// 0.8 - 0.85 * 0.34 = 0.51, below the trunk's top at 0.55, so the trunk ends inside the leaves.
void arvore(Forma& f, Vec3 p, float k, Color folha1, Color folha2, Color tronco) {
    f.tubo(p, 0.075f * k, 0.05f * k, 0.55f * k, tronco, 6);
    struct Copa {
        Vec3 c;
        float r;
    };
    const Copa copas[] = {{{0, 0.8f, 0}, 0.34f},
                          {{0.2f, 0.68f, 0.1f}, 0.25f},
                          {{-0.19f, 0.7f, -0.08f}, 0.24f},
                          {{0.03f, 1.02f, -0.04f}, 0.22f}};
    for (const Copa& c : copas)
        f.bola(p + c.c * k, c.r * k, 1.7f * c.r * k, misturar(folha1, folha2, f.sorteio(0, 1)), 0.14f, 8, 5, 0.4f);
}

// A leaning trunk with three branches about 2.1 radians (120 degrees) apart, each jittered, so
// that they spread around it.
void galho_morto(Forma& f, Vec3 p, float k, Color madeira) {
    const float rumo = f.sorteio(0, 2 * PI);
    f.tubo(p, 0.075f * k, 0.02f * k, 0.85f * k, madeira, 6, 0.12f, rumo);
    const float alturas[3] = {0.38f, 0.52f, 0.64f};
    for (int i = 0; i < 3; ++i) {
        const float r = rumo + 2.1f * float(i) + f.sorteio(-0.4f, 0.4f);
        // Follows the trunk's lean so that the branch starts on its axis: for 0.12 radians the
        // sine is also close to 0.12, which puts a branch at height 0.52 about 0.062 to the side.
        // Changing the trunk's lean means changing this factor too.
        const Vec3 base =
            p + Vec3{std::sin(rumo) * 0.12f * alturas[i], alturas[i], std::cos(rumo) * 0.12f * alturas[i]} * k;
        f.tubo(base, 0.028f * k, 0.006f * k, 0.34f * k * f.sorteio(0.8f, 1.1f), madeira, 5, f.sorteio(0.7f, 1.0f), r);
    }
}

// The centre sits at 0.28 of the height, not at half, so the rock is partly sunk and its top lies
// near 0.78 * altura. A rock of 0.56 spans about -0.12 to 0.44 before the relief; the heights
// given to cobrir and fundo have to be chosen against that, not against altura.
void rocha(Forma& f, Vec3 p, float raio, float altura, Color c) {
    f.bola(p + Vec3{0, altura * 0.28f, 0}, raio, altura, c, 0.2f, 7, 4, 0.3f);
}

// One larger ball in the middle and three smaller ones around it. A centre at 0.75 r with a
// half-height of 0.8 r sinks each ball slightly into the ground.
void moita(Forma& f, Vec3 p, float k, Color a, Color b) {
    const int n = 4;
    for (int i = 0; i < n; ++i) {
        const float ang = 2 * PI * float(i) / float(n) + f.sorteio(-0.4f, 0.4f);
        const float d = i == 0 ? 0 : 0.12f * k;
        const float r = (i == 0 ? 0.18f : 0.13f) * k * f.sorteio(0.9f, 1.1f);
        f.bola(p + Vec3{std::cos(ang) * d, r * 0.75f, std::sin(ang) * d}, r, r * 1.6f, misturar(a, b, f.sorteio(0, 1)),
               0.15f, 7, 4, 0.45f);
    }
}

// Blades are three-sided spikes. The foot is offset by (sin, cos) of the same heading that tubo
// leans toward, so each blade bends away from the middle. With laminas at zero the loop does not
// run and nothing is divided.
void tufo(Forma& f, Vec3 p, float k, Color base, Color ponta, int laminas) {
    for (int i = 0; i < laminas; ++i) {
        const float rumo = 2 * PI * float(i) / float(laminas) + f.sorteio(-0.3f, 0.3f);
        const Vec3 pe = p + Vec3{std::sin(rumo) * 0.02f, 0, std::cos(rumo) * 0.02f} * k;
        f.tubo(pe, 0.024f * k, 0, 0.15f * k * f.sorteio(0.75f, 1.15f), misturar(base, ponta, f.sorteio(0.2f, 0.8f)), 3,
               f.sorteio(0.25f, 0.55f), rumo, 0.55f);
    }
}

void flores(Forma& f, Vec3 p, float k) {
    const Color petalas[] = {cor("#ffd84a"), cor("#ff8fb8"), cor("#ffffff"), cor("#c59bff"), cor("#ff9a4a")};
    const Color cor_flor = petalas[f.g.next() % 5];
    // Flat green balls form the leaves at the foot: half of 0.03 is the centre height of 0.015, so
    // they rest on the ground.
    for (int i = 0; i < 3; ++i) {
        const float a = 2 * PI * float(i) / 3 + f.sorteio(-0.3f, 0.3f);
        f.bola(p + Vec3{std::cos(a) * 0.05f, 0.015f, std::sin(a) * 0.05f} * k, 0.055f * k, 0.03f * k, cor("#4e9a3c"),
               0.1f, 6, 2, 0.2f);
    }
    for (int i = 0; i < 5; ++i) {
        const float a = 2 * PI * float(i) / 5 + f.sorteio(-0.4f, 0.4f);
        const float d = f.sorteio(0.01f, 0.06f), h = f.sorteio(0.08f, 0.14f);
        const Vec3 pe = p + Vec3{std::cos(a) * d, 0, std::sin(a) * d} * k;
        f.tubo(pe, 0.008f * k, 0.006f * k, h * k, cor("#3f8a35"), 3, 0.15f, a, 0.2f);
        // Four flowers share the colour drawn above; the last draws its own, which may turn out
        // the same.
        f.bola(pe + Vec3{std::cos(a) * 0.02f, h, std::sin(a) * 0.02f} * k, 0.032f * k, 0.045f * k,
               i == 4 ? petalas[(f.g.next() + 1) % 5] : cor_flor, 0.05f, 6, 3, 0.1f);
    }
}

void cacto(Forma& f, Vec3 p, float k, Color c) {
    f.tubo(p, 0.09f * k, 0.085f * k, 0.62f * k, c, 8, 0, 0, 0.25f);
    // A ball as wide as the column's top, centred on its rim, closes the column with a dome. Its
    // sombra is 0 because a dark lower edge would show as a ring against the column, which is
    // brightest there.
    f.bola(p + Vec3{0, 0.62f, 0} * k, 0.085f * k, 0.12f * k, c, 0.02f, 8, 3, 0.0f);
    const float rumo = f.sorteio(0, 2 * PI);
    for (int lado : {-1, 1}) {
        const float h = lado > 0 ? 0.28f : 0.38f, alto = lado > 0 ? 0.22f : 0.16f;
        const Vec3 dir{std::cos(rumo) * float(lado), 0, std::sin(rumo) * float(lado)};
        // A lean of PI / 2 lays the arm flat. atan2(x, z), in that order, turns the direction into
        // tubo's heading, which counts from +z. The arm starts at 0.05, inside the column's radius
        // of 0.09, and ends at 0.18, just past the elbow at 0.17.
        f.tubo(p + Vec3{0, h, 0} * k + dir * (0.05f * k), 0.05f * k, 0.05f * k, 0.13f * k, c, 6, PI / 2,
               std::atan2(dir.x, dir.z), 0.1f);
        const Vec3 cotovelo = p + Vec3{0, h, 0} * k + dir * (0.17f * k);
        // Starts 0.03 below the elbow so that the upright part overlaps the flat one. The ball
        // that closes it uses the same 0.03, so both numbers must change together.
        f.tubo(cotovelo - Vec3{0, 0.03f, 0} * k, 0.05f * k, 0.045f * k, alto * k, c, 6, 0, 0, 0.15f);
        f.bola(cotovelo + Vec3{0, alto - 0.03f, 0} * k, 0.045f * k, 0.06f * k, c, 0.02f, 6, 3, 0);
    }
}

void cacto_bola(Forma& f, Vec3 p, float k) {
    // Its nominal top is 0.1 + 0.11 = 0.21, the height at which the flowers below are centred.
    f.bola(p + Vec3{0, 0.1f, 0} * k, 0.14f * k, 0.22f * k, cor("#5a9a46"), 0.06f, 10, 5, 0.35f);
    for (int i = 0; i < 3; ++i) {
        const float a = 2 * PI * float(i) / 3;
        f.bola(p + Vec3{std::cos(a) * 0.03f, 0.21f, std::sin(a) * 0.03f} * k, 0.03f * k, 0.03f * k, cor("#ff6fa8"),
               0.05f, 5, 2, 0);
    }
}

void junco(Forma& f, Vec3 p, float k) {
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * PI * float(i) / 8 + f.sorteio(-0.3f, 0.3f);
        // The lean is kept in a variable because the stem and its spike must use the same value.
        const float d = f.sorteio(0.0f, 0.07f), h = f.sorteio(0.32f, 0.55f), inclina = f.sorteio(0.05f, 0.2f);
        const Vec3 pe = p + Vec3{std::cos(a) * d, 0, std::sin(a) * d} * k;
        f.tubo(pe, 0.014f * k, 0.003f * k, h * k, misturar(cor("#5f8a3a"), cor("#8aa64a"), f.sorteio(0, 1)), 4, inclina,
               a, 0.4f);
        if (i % 3 == 0) {
            const float t = h * 0.78f;
            // The point 78% of the way up the leaning stem. With h = 0.5 and inclina = 0.1, t is
            // 0.39, which gives about 0.039 sideways toward the heading and 0.388 up.
            const Vec3 ponta = pe + Vec3{std::sin(a) * std::sin(inclina) * t, std::cos(inclina) * t,
                                         std::cos(a) * std::sin(inclina) * t} *
                                        k;
            f.bola(ponta, 0.022f * k, 0.09f * k, cor("#6b4628"), 0.03f, 6, 3, 0.1f);
        }
    }
}

// Nine twigs leave one point, leaning 0.5 to 0.9 radians; the ball added after them covers the
// place where they meet.
void moita_seca(Forma& f, Vec3 p, float k) {
    for (int i = 0; i < 9; ++i) {
        const float a = 2 * PI * float(i) / 9 + f.sorteio(-0.3f, 0.3f);
        f.tubo(p, 0.02f * k, 0.004f * k, f.sorteio(0.2f, 0.3f) * k,
               misturar(cor("#8a6f44"), cor("#a8935a"), f.sorteio(0, 1)), 4, f.sorteio(0.5f, 0.9f), a, 0.3f);
    }
    f.bola(p + Vec3{0, 0.06f, 0} * k, 0.1f * k, 0.11f * k, cor("#8d8a4e"), 0.2f, 6, 3, 0.4f);
}

void toco(Forma& f, Vec3 p, float k) {
    f.tubo(p, 0.15f * k, 0.125f * k, 0.2f * k, cor("#6a4a30"), 9, 0, 0, 0.4f);
    // A thin disc of cut wood on the trunk's top. Its radius of 0.12 against 0.125 leaves a narrow
    // rim of bark, and a sombra of 0 keeps its colour even.
    f.tubo(p + Vec3{0, 0.2f, 0} * k, 0.12f * k, 0.12f * k, 0.006f * k, cor("#c89a64"), 9, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        const float a = 2 * PI * float(i) / 3 + f.sorteio(-0.4f, 0.4f);
        // Roots are short tapering tubes leaning 1.2 radians, nearly flat, with their feet inside
        // the trunk's radius.
        f.tubo(p + Vec3{std::sin(a) * 0.1f, 0, std::cos(a) * 0.1f} * k, 0.045f * k, 0.01f * k, 0.16f * k,
               cor("#5e412a"), 5, 1.2f, a, 0.2f);
    }
}

// Props: the stone fills its cell; a forest keeps the cell's middle free for
// the piece that stands in it, tall growth at the back, low in front.
void pedra(Forma& f, Color a, Color b) {
    // The offsets leave room for the relief: this rock may swell to 0.38 * 1.2 = 0.456, which with
    // its offset of 0.02 reaches 0.476, still within half a cell.
    rocha(f, {0.02f, 0, -0.02f}, 0.38f, 0.56f, a);
    rocha(f, {0.27f, 0, 0.2f}, 0.17f, 0.24f, misturar(a, b, 0.6f));
    rocha(f, {-0.26f, 0, 0.23f}, 0.12f, 0.16f, b);
    rocha(f, {-0.22f, 0, -0.27f}, 0.14f, 0.2f, misturar(a, b, 0.3f));
}

// Back is negative z. The family names must match those listed in modelos_do_cenario: an empty or
// unknown one falls through to the green pine forest without any error.
void floresta(Forma& f, std::string_view familia) {
    const Vec3 atras_e{-0.27f, 0, -0.24f}, atras_d{0.27f, 0, -0.28f}, frente_d{0.29f, 0, 0.27f},
        frente_e{-0.3f, 0, 0.28f};
    if (familia == "deserto") {
        cacto(f, atras_e, 1.25f, cor("#4f8a3c"));
        cacto(f, atras_d, 0.9f, cor("#5a9444"));
        cacto_bola(f, frente_d, 0.9f);
        moita_seca(f, frente_e, 0.8f);
    } else if (familia == "neve") {
        pinheiro(f, atras_e, 1.05f, NEVADO, true);
        pinheiro(f, atras_d, 0.78f, NEVADO, true);
        pinheiro(f, frente_d, 0.45f, NEVADO, true);
        rocha(f, frente_e, 0.1f, 0.12f, cor("#9aa3ad"));
        // A weak mix dusts upward faces across the whole prop and lets the greens show through;
        // the cones added by pinheiro carry the solid snow.
        f.cobrir(0.1f, NEVE, 0.3f);
    } else if (familia == "pantano") {
        galho_morto(f, atras_e, 1.1f, cor("#5b5145"));
        arvore(f, atras_d, 0.7f, cor("#4f6e33"), cor("#64803c"), cor("#4d3a29"));
        junco(f, frente_d, 1.0f);
        junco(f, frente_e, 0.8f);
    } else if (familia == "vulcao") {
        galho_morto(f, atras_e, 1.15f, cor("#3a312c"));
        galho_morto(f, atras_d, 0.8f, cor("#4a3d33"));
        moita_seca(f, frente_d, 0.8f);
        rocha(f, frente_e, 0.11f, 0.13f, cor("#2f2a28"));
        // The rock supplies faces this low, since it reaches about 0.03 below the ground.
        f.fundo(0.02f, cor("#ff7a2a"));
    } else if (familia == "planicie") {
        arvore(f, atras_e, 0.95f, cor("#4f9a3e"), cor("#6fb24a"), cor("#6b4a2f"));
        arvore(f, atras_d, 0.7f, cor("#58a443"), cor("#7cbc52"), cor("#6b4a2f"));
        moita(f, frente_d, 0.75f, cor("#4a8f3b"), cor("#63a846"));
        flores(f, frente_e, 1.2f);
    } else {
        pinheiro(f, atras_e, 1.05f, VERDE, false);
        pinheiro(f, atras_d, 0.8f, VERDE, false);
        moita(f, frente_d, 0.7f, cor("#3f8a3b"), cor("#56a045"));
        pinheiro(f, frente_e, 0.42f, VERDE, false);
    }
}

}  // namespace

std::vector<Modelo> modelos_do_cenario() {
    std::vector<Modelo> r;
    // Forma seeds itself from the name before the string is moved into the result. Renaming a
    // model therefore changes its shape, while adding or reordering models leaves the others as
    // they were.
    auto fazer = [&r](std::string nome, auto desenhar) {
        Forma f(nome);
        desenhar(f);
        r.push_back({std::move(nome), f.malha()});
    };

    struct Pedra {
        const char* sufixo;
        const char* a;
        const char* b;
    };
    // The suffix both completes the model's name and selects the covering below; the empty one is
    // the default stone.
    const Pedra pedras[] = {{"", "#8d939b", "#767c85"},        {"_deserto", "#c9a36a", "#b0854e"},
                            {"_neve", "#8f98a3", "#7a838e"},   {"_pantano", "#6f7866", "#5d6852"},
                            {"_vulcao", "#3a3331", "#2a2524"}, {"_planicie", "#949a9f", "#7f868c"}};
    for (const Pedra& p : pedras)
        fazer(std::string("pedra") + p.sufixo, [&p](Forma& f) {
            pedra(f, cor(p.a), cor(p.b));
            const std::string_view s = p.sufixo;
            // The main rock tops out near 0.44 and the next tallest stays below about 0.21 even
            // with its relief, so these coverings reach the main rock only: snow from 0.3, moss
            // from 0.36, sand just at the crown from 0.42.
            if (s == "_neve") f.cobrir(0.3f, NEVE, 0.95f);
            if (s == "_pantano") f.cobrir(0.36f, cor("#5c7a36"), 0.7f);
            if (s == "_vulcao") f.fundo(0.05f, cor("#ff6a1a"));
            if (s == "_deserto") f.cobrir(0.42f, cor("#dcb77c"), 0.6f);
        });
    // The empty family gives the plain name "floresta" and takes the last branch of floresta.
    for (const char* familia : {"", "deserto", "neve", "pantano", "vulcao", "planicie"}) {
        const std::string nome = *familia ? std::string("floresta_") + familia : std::string("floresta");
        fazer(nome, [familia](Forma& f) { floresta(f, familia); });
    }

    fazer("veg_pinheiro", [](Forma& f) { pinheiro(f, {}, 1.15f, VERDE, false); });
    fazer("veg_pinheiro_neve", [](Forma& f) {
        pinheiro(f, {}, 1.15f, NEVADO, true);
        // The line lies just above the foot of the top tier, 0.76 * 1.15 = 0.874, so the extra
        // white gathers near the tip.
        f.cobrir(0.9f, NEVE, 0.6f);
    });
    fazer("veg_arvore", [](Forma& f) { arvore(f, {}, 1.1f, cor("#4a9a3c"), cor("#6bb24a"), cor("#6b4a2f")); });
    fazer("veg_galho_morto", [](Forma& f) { galho_morto(f, {}, 1.0f, cor("#6a5d50")); });
    fazer("veg_rocha", [](Forma& f) {
        rocha(f, {}, 0.24f, 0.3f, cor("#8d939b"));
        rocha(f, {0.2f, 0, 0.1f}, 0.11f, 0.14f, cor("#7a8089"));
        // High enough to spare the small rock, which stays below about 0.125, while the large one
        // rises to about 0.23.
        f.cobrir(0.16f, cor("#6f8f48"), 0.35f);
    });
    fazer("veg_rocha_areia", [](Forma& f) {
        rocha(f, {}, 0.28f, 0.24f, cor("#c29a62"));
        // Raised by 0.13 to rest on the first: it spans about 0.086 to 0.286, and the rock beneath
        // ends near 0.187, so the two overlap without a gap.
        rocha(f, {0.03f, 0.13f, -0.02f}, 0.2f, 0.2f, cor("#d3ad72"));
        rocha(f, {-0.22f, 0, 0.12f}, 0.1f, 0.12f, cor("#b08652"));
    });
    fazer("veg_rocha_neve", [](Forma& f) {
        rocha(f, {}, 0.26f, 0.34f, cor("#87909b"));
        rocha(f, {-0.2f, 0, 0.12f}, 0.12f, 0.15f, cor("#7a838e"));
        // Only the large rock, about 0.27 high, gets snow; the small one stays below about 0.133.
        f.cobrir(0.14f, NEVE, 0.95f);
    });
    fazer("veg_rocha_lava", [](Forma& f) {
        rocha(f, {}, 0.25f, 0.36f, cor("#352e2c"));
        rocha(f, {0.2f, 0, -0.1f}, 0.12f, 0.16f, cor("#2b2524"));
        f.fundo(0.05f, cor("#ff6a1a"));
        f.cobrir(0.3f, cor("#5a4a44"), 0.5f);
    });
    fazer("veg_moita", [](Forma& f) { moita(f, {}, 1.0f, cor("#3f8a3b"), cor("#5aa446")); });
    fazer("veg_moita_seca", [](Forma& f) { moita_seca(f, {}, 1.0f); });
    fazer("toco", [](Forma& f) { toco(f, {}, 1.0f); });
    fazer("veg_flores", [](Forma& f) { flores(f, {}, 1.0f); });
    // The two tufts differ in more than colour, since each name seeds its own blades.
    fazer("veg_tufo", [](Forma& f) { tufo(f, {}, 1.0f, cor("#3d7f33"), cor("#86c452"), 7); });
    fazer("veg_tufo_seco", [](Forma& f) { tufo(f, {}, 1.0f, cor("#8c7a42"), cor("#d2bd72"), 7); });
    fazer("veg_cacto", [](Forma& f) { cacto(f, {}, 1.1f, cor("#4f8a3c")); });
    fazer("veg_cacto_bola", [](Forma& f) { cacto_bola(f, {}, 1.0f); });
    fazer("veg_junco", [](Forma& f) { junco(f, {}, 1.0f); });
    return r;
}
