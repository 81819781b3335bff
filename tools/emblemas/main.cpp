// Draws the ranked tier emblems: a crest in the tier's colour that grows
// richer up the ladder (wings from prata, a top gem from platina, a crown
// from mestre, flames for lenda), on a transparent square.
//   emblemas <folder>            writes <tier>.png for the eight tiers
//   emblemas --folha <file.png>  writes them side by side, for people to look at
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../pele/canvas.hpp"

namespace {

using pele::Canvas;
using pele::Color;
using pele::Vec2;

// The shapes below use absolute pixel positions on a canvas this size, with 128 as the middle
// column, so changing it alone would leave the drawing its old size, off centre.
constexpr int LADO = 256;
constexpr float PI = 3.14159265f;

// `id` becomes the file name, and `cor` is the base from which the tier's lighter and darker tones
// are mixed.
struct Elo {
    const char* id;
    const char* cor;
};
// Position is rank: `desenhar` compares the index with fixed thresholds, so inserting or
// reordering tiers moves the ornaments to other tiers.
constexpr std::array<Elo, 8> ELOS = {{{"ferro", "#9aa4b0"},
                                      {"bronze", "#e0985a"},
                                      {"prata", "#dfe6ef"},
                                      {"ouro", "#ffd23f"},
                                      {"platina", "#7fe3e5"},
                                      {"diamante", "#6aa8ff"},
                                      {"mestre", "#b98aff"},
                                      {"lenda", "#ff7a4a"}}};

const Color CONTORNO = pele::hex("#1a0f05");

// The white it mixes towards carries the colour's own alpha, so only the tone changes, not the
// opacity.
Color clarear(Color c, float f) {
    return pele::mix(c, {1, 1, 1, c.a}, f);
}

// The crest: a flat top with a notch, straight sides and a curved point.
std::vector<Vec2> escudo(float cx, float cy, float escala) {
    std::vector<Vec2> p;
    const auto add = [&](float x, float y) { p.push_back({cx + x * escala, cy + y * escala}); };
    add(-62, -78);
    add(-20, -78);
    add(0, -66);
    add(20, -78);
    add(62, -78);
    add(62, 10);
    for (int i = 1; i < 12; ++i) {  // the right half of the point
        const float t = float(i) / 12;
        add(62 * (1 - t) * (1 - t * 0.25f), 10 + 80 * std::sin(t * PI / 2));
    }
    add(0, 92);
    const size_t n = p.size();
    // Reflects the curve points back up the left side, from the one before the tip (index 16 of
    // 18) down to index 6, the first curve point. `n` is taken beforehand because `add` grows `p`,
    // and dividing by `escala` undoes the scaling that `add` applies again.
    for (size_t i = n - 2; i >= 6; --i) add(-(p[i].x - cx) / escala, (p[i].y - cy) / escala);
    return p;
}

// Reflects x about `cx`, so with 128 an x of 70 becomes 186. Walking the points backwards keeps
// the winding direction, which a reflection alone would reverse.
std::vector<Vec2> espelhar(const std::vector<Vec2>& v, float cx) {
    std::vector<Vec2> r;
    for (auto it = v.rbegin(); it != v.rend(); ++it) r.push_back({2 * cx - it->x, it->y});
    return r;
}

// Distances are negative inside a shape, so subtracting `contorno` grows the polygon by that many
// pixels. The dark, larger copy goes first and the coloured one covers all but its rim; 0 gives no
// rim.
void forma(Canvas& c, const std::vector<Vec2>& pts, Color cor, float contorno = 5) {
    if (contorno > 0)
        c.fill([&](float x, float y) { return pele::sd_polygon(x, y, pts) - contorno; },
               [&](float, float) { return CONTORNO; });
    c.fill([&](float x, float y) { return pele::sd_polygon(x, y, pts); }, [&](float, float) { return cor; });
}

void asas(Canvas& c, Color cor, int nivel) {
    std::vector<Vec2> asa = {{70, 70}, {26, 58}, {8, 96}, {30, 112}, {14, 140}, {40, 150}, {34, 176}, {74, 168}};
    // From diamante up, two more points after the second one give the wing an extra feather.
    if (nivel >= 5) asa.insert(asa.begin() + 2, {{10, 40}, {22, 64}});
    forma(c, asa, pele::shade(cor, 0.8f), 5);
    forma(c, espelhar(asa, 128), pele::shade(cor, 0.8f), 5);
}

void chamas(Canvas& c, Color cor) {
    for (int i = 0; i < 9; ++i) {
        // y grows downwards, so -PI/2 points up: flame 4 is upright and the others fan out 0.34
        // radians apart. The tips shorten from radius 122 in the middle to 98 at both ends.
        const float a = -PI / 2 + (i - 4) * 0.34f;
        const float r0 = 70, r1 = 122 - std::abs(i - 4) * 6.0f;
        const Vec2 base{128 + std::cos(a) * r0, 130 + std::sin(a) * r0};
        const Vec2 ponta{128 + std::cos(a) * r1, 130 + std::sin(a) * r1};
        const Vec2 lado{-std::sin(a) * 20, std::cos(a) * 20};
        forma(c, {{base.x - lado.x, base.y - lado.y}, ponta, {base.x + lado.x, base.y + lado.y}},
              i % 2 ? pele::hex("#ffd23f") : cor, 4);
    }
}

void coroa(Canvas& c, Color cor) {
    forma(c, {{84, 58}, {88, 22}, {106, 40}, {128, 12}, {150, 40}, {168, 22}, {172, 58}}, clarear(cor, 0.25f), 5);
    for (float x : {88.0f, 128.0f, 168.0f}) {
        // Exact comparison works here because 128 is represented exactly in a float; the balls
        // land on the crown's three tips.
        const float y = x == 128 ? 12 : 22;
        c.fill([&](float px, float py) { return pele::sd_circle(px, py, x, y, 9); },
               [&](float, float) { return CONTORNO; });
        c.fill([&](float px, float py) { return pele::sd_circle(px, py, x, y, 6); },
               [&](float, float) { return pele::hex("#fff3b0"); });
    }
}

// Paints from back to front, so flames and wings must come before the crest that hides their inner
// ends. `indice` must be 0 to 7, as it indexes `ELOS` unchecked.
Canvas desenhar(int indice) {
    const Elo& e = ELOS[indice];
    const Color cor = pele::hex(e.cor);
    Canvas c(LADO, LADO);
    if (indice == 7) chamas(c, cor);
    if (indice >= 2) asas(c, cor, indice);

    const std::vector<Vec2> fora = escudo(128, 132, 1.0f);
    // At 0.78 scale the panel would sit high inside the crest; lowering it 2 pixels leaves about
    // 19 pixels of rim above and 18 below.
    const std::vector<Vec2> dentro = escudo(128, 134, 0.78f);
    c.fill([&](float x, float y) { return pele::sd_polygon(x, y, fora) - 6; }, [&](float, float) { return CONTORNO; });
    // Lit from above: lighter at the top, darker at the point.
    c.fill([&](float x, float y) { return pele::sd_polygon(x, y, fora); },
           [&](float, float y) { return pele::mix(clarear(cor, 0.35f), pele::shade(cor, 0.62f), (y - 50) / 180); });
    // Shaded the opposite way to the rim, darker at the top, which makes the panel look sunken.
    c.fill([&](float x, float y) { return pele::sd_polygon(x, y, dentro); },
           [&](float, float y) { return pele::mix(pele::shade(cor, 0.55f), pele::shade(cor, 0.8f), (y - 70) / 150); });

    // The mark: chevrons for the low tiers, a star from ouro, a gem from diamante.
    if (indice < 3) {
        // One chevron more per tier, stacked upwards: bronze gets them at y 150 and 120.
        for (int i = 0; i <= indice; ++i) {
            const float y = 150 - i * 30.0f;
            forma(c, {{92, y - 10}, {128, y - 34}, {164, y - 10}, {164, y + 6}, {128, y - 18}, {92, y + 6}},
                  clarear(cor, 0.45f), 4);
        }
    } else if (indice < 5) {
        // The star comes from a distance function, not a point list, so the two passes of `forma`
        // are repeated by hand.
        c.fill([](float x, float y) { return pele::sd_star(x, y, 128, 128, 48, 21, 5) - 5; },
               [](float, float) { return CONTORNO; });
        c.fill([](float x, float y) { return pele::sd_star(x, y, 128, 128, 48, 21, 5); },
               [&](float, float y) { return pele::mix(pele::hex("#fffbe0"), clarear(cor, 0.2f), (y - 80) / 90); });
    } else {
        const std::vector<Vec2> gema = {{128, 74}, {166, 116}, {128, 176}, {90, 116}};
        forma(c, gema, clarear(cor, 0.3f), 5);
        // The facets have no outline, so they read as light and shade within the single outlined
        // gem.
        forma(c, {{128, 74}, {146, 116}, {128, 176}, {110, 116}}, clarear(cor, 0.65f), 0);
        forma(c, {{90, 116}, {166, 116}, {128, 124}}, pele::shade(cor, 0.85f), 0);
    }
    if (indice >= 4) {
        c.fill([](float x, float y) { return pele::sd_circle(x, y, 128, 48, 14); },
               [](float, float) { return CONTORNO; });
        c.fill([](float x, float y) { return pele::sd_circle(x, y, 128, 48, 10); },
               [&](float, float) { return clarear(cor, 0.6f); });
    }
    if (indice >= 6) coroa(c, cor);
    // A shine along the crest's upper left edge.
    c.fill(
        [&](float x, float y) { return std::max(pele::sd_polygon(x, y, fora), -(pele::sd_polygon(x, y, fora) + 7)); },
        [](float x, float y) {
            // The painted band is the 7 pixels just inside the crest's edge. Its opacity falls
            // along the diagonal and reaches zero at x + y = 267; the clamp keeps it from going
            // negative beyond.
            return Color{1, 1, 1, std::max(0.0f, 0.45f - (x + y - 150) / 260)};
        });
    return c;
}

bool escrever_pasta(const std::string& pasta) {
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    for (int i = 0; i < int(ELOS.size()); ++i) {
        const std::string caminho = pasta + "/" + ELOS[i].id + ".png";
        // Written beside and renamed, so a stopped build never leaves half a picture.
        if (!desenhar(i).save_png(caminho + ".tmp")) {
            std::fprintf(stderr, "emblemas: could not write %s\n", caminho.c_str());
            return false;
        }
        // The temporary file is in the same folder, so the rename replaces any earlier picture in
        // one step. Pictures finished before a failure stay in place.
        std::filesystem::rename(caminho + ".tmp", caminho, ec);
        if (ec) return false;
    }
    return true;
}

bool escrever_folha(const std::string& caminho) {
    constexpr int MARGEM = 12;
    Canvas folha(4 * (LADO + MARGEM) + MARGEM, 2 * (LADO + MARGEM) + MARGEM);
    // A constant negative distance counts every pixel as inside, which paints the whole
    // background.
    folha.fill([](float, float) { return -1.0f; }, [](float, float) { return pele::hex("#1B2A4A"); });
    // Four columns by two rows: index 5 falls in column 1, row 1, at (280, 280).
    for (int i = 0; i < 8; ++i)
        folha.draw_scaled(desenhar(i), MARGEM + (i % 4) * (LADO + MARGEM), MARGEM + (i / 4) * (LADO + MARGEM), LADO,
                          LADO);
    return folha.save_png(caminho);
}

}  // namespace

// Exit code 0 means everything was written, 1 that writing failed, and 2 that the arguments were
// not understood.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--folha") return escrever_folha(argv[2]) ? 0 : 1;
    if (argc == 2) return escrever_pasta(argv[1]) ? 0 : 1;
    std::fprintf(stderr, "usage: emblemas <folder> | emblemas --folha <file.png>\n");
    return 2;
}
