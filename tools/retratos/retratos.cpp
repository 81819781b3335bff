/*
 * Paints a set of square portraits, one function per figure, and returns them with their names. A
 * shape is a function from a point to a signed distance; small helpers make basic shapes and join
 * them with min and max. Each portrait function creates a Pintor, whose constructor paints the
 * badge, then adds parts from back to front, since later ones cover earlier ones. It ends by
 * moving the Pintor into fim, which lays the frame on top and gives up the canvas. The figures'
 * coordinates put the middle at 128, which agrees with the L - x of espelho only when LADO is 256.
 */
#include "retratos.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace retratos {
namespace {

using pele::Canvas;
using pele::clampf;
using pele::Color;
using pele::hex;
using pele::mix;
using pele::shade;
using pele::with_alpha;

constexpr float PI = 3.14159265358979f;
constexpr float L = float(LADO);

// A shape as its signed distance in pixels (negative inside).
using D = std::function<float(float, float)>;

D circ(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// The distance is true only along the shorter axis; along the longer one it grows more slowly, so
// an outline gets wider there. With radii 70 and 13, a 5 pixel line is 5 wide above the ellipse
// but about 27 wide at its left and right ends, where (k - 1) * 13 = 5 gives k = 1.38.
D elip(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * std::min(rx, ry); };
}
D caixa(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) { return pele::sd_round_rect(x, y, x0, y0, x1, y1, r); };
}
// The points move into the closure, so the shape owns them and can outlive the caller's list.
D poli(std::vector<pele::Vec2> p) {
    return [p = std::move(p)](float x, float y) { return pele::sd_polygon(x, y, p); };
}
// A segment thickened by r, with round ends. The point is projected on the segment and t is
// clamped to 0..1, so past an end the distance is taken to that end. The two ends must differ,
// because their squared distance is the divisor.
D capsula(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
        const float t = clampf((wx * ex + wy * ey) / (ex * ex + ey * ey), 0, 1);
        return std::hypot(wx - ex * t, wy - ey * t) - r;
    };
}
D estrela(float cx, float cy, float ro, float ri, int n, float giro = 0) {
    return [=](float x, float y) { return pele::sd_star(x, y, cx, cy, ro, ri, n, giro); };
}
// The operands are copied into the new closure, so a result can be assigned back over one of them,
// as the collar loop in barbaro does. Joining pieces here before drawing gives one outline around
// the whole; drawing them one by one would leave lines between them.
D uniao(D a, D b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
D inter(D a, D b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
// What is left of a after cutting b out. The negated b is positive inside the hole, so max puts
// those points outside.
D menos(D a, D b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
// A band of width w centred on the edge of a, half inside and half outside. A circle of radius 11
// with w = 3.5 covers radii 9.25 to 12.75.
D anel(D a, float w) {
    return [=](float x, float y) { return std::fabs(a(x, y)) - w / 2; };
}
// Rows count downward, so y0 - y is negative, that is inside, for rows greater than y0. acima is
// the opposite half.
D abaixo(float y0) {  // the half-plane below a row
    return [=](float, float y) { return y0 - y; };
}
D acima(float y0) {
    return [=](float, float y) { return y - y0; };
}
// Flips the point that is sampled, not the shape, so a polygon's points keep the order they were
// written in.
D espelho(D a) {  // mirrored about the portrait's middle column
    return [=](float x, float y) { return a(L - x, y); };
}

const Color CONTORNO = hex("#1A0F05");
const Color BRANCO{1, 1, 1, 1};
const Color PELE = hex("#F2B98C");
const Color PELE_ESCURA = hex("#C98A5E");
const Color ACO = hex("#AEB9C6");
const Color OURO = hex("#F4BE34");
const Color MADEIRA = hex("#9A5E2C");

// Draws parts front to back over the badge, each with the dark outline of
// the interface and lit from above; every part stays inside the badge.
class Pintor {
public:
    // The badge is painted in the constructor body, once both members exist, so it lies under
    // whatever the caller draws.
    explicit Pintor(Color fundo) : c_(LADO, LADO), recorte_(caixa(12, 12, L - 12, L - 12, 38)) { cracha(fundo); }

    // A part: outline, colour lit from the top, and a light rim on its upper left.
    void parte(const D& d, Color cor, float linha = 5, bool rim = true) {
        // Clipping comes before the outline is grown, so the line can pass the clip edge by linha
        // pixels. The frame drawn by fim is 6 wide there and hides the default 5; a line wider
        // than 6 would stick out of the badge.
        const D dd = inter(d, recorte_);
        c_.fill([&](float x, float y) { return dd(x, y) - linha; }, [](float, float) { return CONTORNO; });
        // The light depends on the row in the whole portrait, not on the height of the part: 1.18
        // at row 0, about 0.99 halfway down, 0.8 at the bottom. Parts of one colour therefore
        // match where they meet.
        c_.fill(dd, [&](float, float y) { return mix(shade(cor, 1.18f), shade(cor, 0.8f), y / L); });
        // The rim is the area inside the part but outside a copy moved 4 right and 5 down, which
        // leaves a crescent on the upper left. The moved copy is the unclipped d, so a part cut
        // off by the badge's edge gets no false rim along the cut.
        if (rim)
            c_.fill([&](float x, float y) { return std::max(dd(x, y), -d(x - 4, y - 5)); },
                    [](float, float) { return with_alpha(BRANCO, 0.28f); });
    }
    // Flat colour, no outline: details drawn on a part.
    void liso(const D& d, Color cor) {
        // Clipped to the badge like parte, but not to the part below; a detail that must stay on
        // one part has to be intersected with it by the caller.
        const D dd = inter(d, recorte_);
        c_.fill(dd, [&](float, float) { return cor; });
    }
    // A face looking at the viewer: eyes with a glint, cheeks and a smile.
    void rosto(float cx, float cy, bool fechados = false, Color olho = CONTORNO) {
        // Offsets are from the point between the eyes. With cx = 128 and cy = 126 the eyes sit at
        // x 111 and 145, and the smile runs from row 141 to about 149. Anything drawn later over
        // those rows hides it.
        for (float lado : {-1.0f, 1.0f}) {
            const float ox = cx + lado * 17;
            if (fechados) {
                // The upper half of a ring gives an arched, contentedly shut eye; olho is not used
                // in this case.
                liso(inter(anel(circ(ox, cy + 4, 7), 3.5f), acima(cy + 4)), CONTORNO);
            } else {
                // Both glints are shifted the same way, not mirrored, so the light seems to come
                // from one side.
                liso(elip(ox, cy, 5.5f, 7.5f), olho);
                liso(circ(ox + 1.8f, cy - 2.6f, 2.0f), with_alpha(BRANCO, 0.9f));
            }
            liso(elip(cx + lado * 27, cy + 13, 7, 4.5f), with_alpha(hex("#FF6F7D"), 0.35f));
        }
        // The lower arc of a ring, cut 5 rows below the circle's centre, so the smile is shallower
        // than a half circle.
        liso(inter(anel(circ(cx, cy + 10, 11), 3.5f), abaixo(cy + 15)), CONTORNO);
    }
    // Shoulders and a head: the usual bust.
    void busto(Color roupa, Color pele = PELE, float cabeca_y = 118, float largura = 88) {
        // The body runs to row 320, past the badge, so the clip cuts it straight and its lower
        // round corners never show. The neck goes over the shoulders and under the head. It stays
        // at rows 150 to 200 whatever cabeca_y is, so a head raised to 104 or less would no longer
        // overlap it.
        parte(caixa(128 - largura, 188, 128 + largura, 320, 60), roupa);
        parte(caixa(112, 150, 144, 200, 10), shade(pele, 0.9f), 4, false);
        parte(circ(128, cabeca_y, 46), pele);
    }
    // Callable only on an expiring Pintor, hence std::move(p).fim() in the portraits. The canvas
    // is moved out, so the Pintor must not draw afterwards.
    Canvas fim() && {
        // The badge's frame over everything, so every figure sits inside it.
        c_.fill(
            [](float x, float y) {
                // Outer rounded square minus the inner one. The inner one has the same bounds and
                // radius as recorte_, and the two must change together or a gap opens between the
                // figure and the frame.
                return std::max(pele::sd_round_rect(x, y, 6, 6, L - 6, L - 6, 44),
                                -pele::sd_round_rect(x, y, 12, 12, L - 12, L - 12, 38));
            },
            [](float, float) { return CONTORNO; });
        return std::move(c_);
    }

private:
    void cracha(Color cor) {
        c_.fill(caixa(6, 6, L - 6, L - 6, 44), [&](float x, float y) {
            // The light is centred at (128, 96), behind the head. The farthest point of the
            // rounded badge is about 179 pixels away, so r ends near 0.94 and mix needs no clamp.
            const float r = std::hypot(x - 128, y - 96) / 190;
            return mix(shade(cor, 1.35f), shade(cor, 0.62f), r);
        });
        // Soft light wedges behind the figure.
        c_.fill(caixa(12, 12, L - 12, L - 12, 38), [&](float x, float y) {
            // cos(a * 8) gives eight wedges. The factor must stay a whole number, or a seam would
            // show on the left where atan2 jumps from PI to -PI. Squaring raio narrows the bright
            // part of each wedge.
            const float a = std::atan2(y - 96, x - 128);
            const float raio = 0.5f + 0.5f * std::cos(a * 8);
            return with_alpha(BRANCO, 0.07f * raio * raio);
        });
        c_.fill(elip(128, 238, 92, 16), [](float, float) { return with_alpha(CONTORNO, 0.25f); });
    }

    Canvas c_;
    // The area inside the frame, which parte and liso intersect with each shape.
    D recorte_;
};

// Helmets, hoods and hats sit on the bust's head at (128, 118), radius 46.

Canvas guerreiro() {
    // The usual order for the figures with a bust: things behind the back, busto, clothing, rosto,
    // then headgear, which has to cover the top of the head.
    Pintor p(hex("#D9484C"));
    // The sword over the right shoulder, behind him.
    p.parte(poli({{176, 30}, {192, 22}, {214, 150}, {198, 154}}), ACO);
    p.parte(caixa(178, 146, 232, 160, 6), OURO);
    p.parte(capsula(205, 160, 209, 190, 7), MADEIRA);
    p.busto(hex("#B8322F"));
    p.parte(caixa(74, 196, 182, 320, 34), ACO);  // breastplate
    p.liso(capsula(128, 206, 128, 300, 3), with_alpha(BRANCO, 0.35f));
    p.rosto(128, 126);
    // A steel helmet with a nose guard.
    p.parte(inter(circ(128, 114, 52), acima(106)), ACO);
    // This band spans rows 96 to 112 and hides the straight cut of the dome at row 106. The other
    // open helmets and hats use a band or brim in the same way.
    p.parte(caixa(74, 96, 182, 112, 7), shade(ACO, 0.85f));
    p.parte(caixa(122, 100, 134, 132, 5), shade(ACO, 0.9f), 4);
    return std::move(p).fim();
}

Canvas lanceiro() {
    Pintor p(hex("#3D8DE6"));
    p.parte(capsula(196, 60, 196, 260, 7), MADEIRA);
    p.parte(poli({{196, 14}, {212, 62}, {196, 76}, {180, 62}}), ACO);
    p.parte(caixa(184, 74, 208, 84, 4), hex("#D9484C"), 4);
    p.busto(hex("#2E6FC2"));
    p.parte(caixa(98, 192, 158, 212, 9), OURO, 4);  // collar clasp
    p.rosto(128, 126);
    // A kettle hat: a wide brim under a low dome.
    p.parte(inter(circ(128, 108, 46), acima(100)), ACO);
    p.parte(elip(128, 100, 70, 13), shade(ACO, 0.9f));
    return std::move(p).fim();
}

Canvas arqueiro() {
    Pintor p(hex("#4CB85A"));
    // The bow behind the left shoulder, and its string.
    p.parte(inter(anel(circ(150, 150, 112), 11), inter(acima(160), [](float x, float) { return x - 70; })), MADEIRA);
    // The bow above is the part of a large ring left of x 70 and above row 160. The string is laid
    // with liso because an outline would be thicker than the string itself.
    p.liso(capsula(48, 58, 40, 200, 1.6f), hex("#F3EBD2"));
    // The quiver over the right shoulder, its fletchings showing.
    for (float x : {188.0f, 200.0f, 212.0f}) p.parte(poli({{x - 6, 96}, {x, 78}, {x + 6, 96}, {x, 104}}), BRANCO, 3);
    p.parte(caixa(182, 96, 220, 200, 10), hex("#7A4A22"));
    p.busto(hex("#3F8F3A"));
    p.parte(capsula(84, 196, 184, 256, 5), hex("#5A3418"), 3);  // its strap
    // A hood around the face, pointed at the back.
    p.parte(menos(uniao(circ(128, 116, 58), poli({{96, 70}, {128, 30}, {170, 78}})), elip(128, 124, 42, 46)),
            hex("#2F7A33"));
    // The same ellipse that was cut out of the hood. The hood's outline also grows into the hole,
    // and this face covers it and puts its own thinner line on the cloth. Keep both ellipses
    // equal; clerigo and assassino work the same way.
    p.parte(elip(128, 124, 42, 46), PELE, 4, false);
    p.rosto(128, 128);
    return std::move(p).fim();
}

Canvas cavaleiro() {
    Pintor p(hex("#8A63D2"));
    // A plume flowing back from the crest.
    p.parte(poli({{124, 48}, {150, 20}, {196, 34}, {214, 82}, {176, 60}}), hex("#E5484D"));
    p.busto(hex("#5C3FA0"));
    // No rosto here: the head covers x 82 to 174 and rows 72 to 164, and the helm drawn next hides
    // it completely.
    p.parte(caixa(60, 232, 196, 250, 6), OURO, 4);
    // A closed great helm with a visor slit.
    p.parte(caixa(80, 56, 176, 170, 44), ACO);
    p.liso(caixa(92, 104, 164, 116, 5), CONTORNO);
    p.liso(caixa(126, 122, 130, 160, 2), with_alpha(CONTORNO, 0.6f));
    for (float y : {130.0f, 142.0f, 154.0f})
        for (float lado : {-1.0f, 1.0f}) p.liso(circ(128 + lado * 18, y, 2.6f), with_alpha(CONTORNO, 0.6f));
    return std::move(p).fim();
}

Canvas mago() {
    Pintor p(hex("#4F6CF0"));
    p.busto(hex("#3A3FB3"));
    for (auto [x, y] : {std::pair{84.0f, 230.0f}, {168.0f, 214.0f}, {116.0f, 262.0f}})
        p.liso(estrela(x, y, 9, 4, 5), with_alpha(OURO, 0.9f));
    p.rosto(128, 118);
    // A long white beard under the smile.
    p.parte(poli({{96, 132}, {160, 132}, {150, 186}, {128, 214}, {106, 186}}), hex("#F4F1EA"));
    // The beard starts at row 132 and covers the smile that rosto drew at rows 133 to 141, so a
    // mouth is drawn again on top of it. barbaro does the same.
    p.liso(inter(anel(circ(128, 132, 11), 4), abaixo(131)), hex("#D9D3C6"));
    // The pointed hat with a star.
    p.parte(poli({{76, 92}, {180, 92}, {168, 50}, {150, 8}, {118, 40}}), hex("#5B3FC4"));
    p.parte(elip(128, 94, 78, 14), hex("#4A33A6"));
    p.liso(estrela(142, 62, 12, 5, 5), OURO);
    return std::move(p).fim();
}

Canvas clerigo() {
    Pintor p(hex("#F2C94C"));
    p.parte(anel(elip(128, 58, 50, 14), 8), OURO, 4);  // the halo
    p.busto(hex("#F4F0E6"));
    p.parte(caixa(84, 188, 172, 212, 12), OURO, 4);
    p.parte(uniao(caixa(121, 218, 135, 270, 3), caixa(108, 230, 148, 244, 3)), OURO, 4);
    p.parte(menos(circ(128, 114, 56), uniao(elip(128, 124, 42, 46), abaixo(150))), hex("#EDE6D6"));
    p.parte(elip(128, 124, 42, 46), PELE, 4, false);
    p.rosto(128, 128, true);
    return std::move(p).fim();
}

Canvas barbaro() {
    Pintor p(hex("#D9822B"));
    // The axe behind his right shoulder.
    p.parte(capsula(70, 60, 60, 240, 7), MADEIRA);
    p.parte(poli({{38, 50}, {82, 56}, {92, 96}, {60, 110}, {30, 96}}), ACO);
    p.busto(PELE_ESCURA, PELE);
    D pelo = elip(128, 198, 70, 16);  // a fur collar, tufted
    // Seven tufts 21.3 apart with radius 15 overlap their neighbours, from x 64 to about 192, with
    // the odd ones 6 lower. They are joined into one shape so the collar gets a single outline.
    for (int i = 0; i < 7; ++i) pelo = uniao(pelo, circ(64 + float(i) * 21.3f, 200 + ((i % 2) ? 6.0f : 0.0f), 15));
    p.parte(pelo, hex("#A87846"));
    p.rosto(128, 122);
    // A braided red beard.
    p.parte(poli({{92, 134}, {164, 134}, {154, 176}, {128, 196}, {102, 176}}), hex("#C9512A"));
    p.liso(inter(anel(circ(128, 134, 11), 4), abaixo(133)), shade(hex("#C9512A"), 0.75f));
    // Horned helmet.
    p.parte(poli({{84, 98}, {54, 84}, {44, 42}, {64, 66}, {90, 80}}), hex("#F1E6C8"));
    // The horns go on before the dome and band, which hide their roots.
    p.parte(espelho(poli({{84, 98}, {54, 84}, {44, 42}, {64, 66}, {90, 80}})), hex("#F1E6C8"));
    p.parte(inter(circ(128, 112, 50), acima(102)), ACO);
    p.parte(caixa(76, 92, 180, 106, 6), shade(ACO, 0.85f));
    return std::move(p).fim();
}

Canvas assassino() {
    Pintor p(hex("#5B4A8F"));
    // Two daggers crossed behind him.
    p.parte(poli({{40, 40}, {50, 34}, {120, 150}, {110, 156}}), ACO);
    p.parte(espelho(poli({{40, 40}, {50, 34}, {120, 150}, {110, 156}})), ACO);
    p.busto(hex("#2C2540"));
    p.parte(capsula(70, 210, 186, 210, 7), hex("#7A2F49"), 4);  // sash
    p.parte(menos(uniao(circ(128, 116, 58), poli({{92, 72}, {128, 28}, {164, 72}})), elip(128, 124, 42, 44)),
            hex("#3A3058"));
    p.parte(elip(128, 124, 42, 44), PELE, 4, false);
    // A mask over the lower face; only the eyes show.
    p.parte(inter(elip(128, 124, 42, 44), abaixo(128)), hex("#1F1A30"), 3, false);
    // The eyes are drawn here instead of by rosto, which would also add cheeks and a smile on the
    // mask. They span rows 110 to 118, above the mask's edge at 128.
    for (float lado : {-1.0f, 1.0f}) {
        p.liso(elip(128 + lado * 17, 114, 8, 4), CONTORNO);
        p.liso(circ(128 + lado * 17 + 1.5f, 113, 1.8f), BRANCO);
    }
    return std::move(p).fim();
}

Canvas paladino() {
    Pintor p(hex("#3FA0D8"));
    p.busto(hex("#2B6EA8"));
    p.rosto(128, 126);
    // A steel helmet with cheek guards, a gold band and a cross on the brow.
    p.parte(menos(inter(circ(128, 116, 54), acima(150)), caixa(90, 110, 166, 170, 24)), ACO);
    // The face is already drawn, and the opening leaves it visible. It spans x 90 to 166, while
    // the cheeks of rosto reach from 94 to 162; a narrower opening would cut them.
    p.parte(caixa(76, 92, 180, 106, 6), OURO, 4);
    p.liso(uniao(caixa(125, 66, 131, 90, 1), caixa(117, 72, 139, 78, 1)), OURO);
    // The shield in front, with a cross.
    p.parte(poli({{70, 190}, {186, 190}, {180, 246}, {128, 280}, {76, 246}}), hex("#F4F0E6"));
    p.liso(uniao(caixa(122, 198, 134, 262, 2), caixa(96, 214, 160, 226, 2)), OURO);
    return std::move(p).fim();
}

Canvas dragao() {
    Pintor p(hex("#E85A3C"));
    const Color escama = hex("#C8322E");
    // Wings behind the head.
    p.parte(poli({{96, 150}, {30, 60}, {44, 110}, {20, 118}, {50, 150}, {32, 176}, {90, 182}}), hex("#8E2424"));
    p.parte(espelho(poli({{96, 150}, {30, 60}, {44, 110}, {20, 118}, {50, 150}, {32, 176}, {90, 182}})),
            hex("#8E2424"));
    p.parte(caixa(76, 170, 180, 320, 50), escama);                            // neck
    // Kept as a named shape because the stripes below, which span the full width, are trimmed to
    // it.
    const D ventre = poli({{110, 176}, {146, 176}, {156, 320}, {100, 320}});  // belly scales
    p.parte(ventre, hex("#F3D08A"), 4);
    for (float y : {198.0f, 218.0f, 238.0f})
        p.liso(inter(ventre, caixa(0, y, L, y + 3, 1.5f)), with_alpha(CONTORNO, 0.35f));
    // Horns, head and snout.
    p.parte(poli({{92, 86}, {70, 34}, {108, 76}}), hex("#F1E6C8"));
    p.parte(espelho(poli({{92, 86}, {70, 34}, {108, 76}})), hex("#F1E6C8"));
    p.parte(circ(128, 112, 50), escama);
    p.parte(elip(128, 150, 40, 26), shade(escama, 1.1f));
    for (float lado : {-1.0f, 1.0f}) {
        p.liso(elip(128 + lado * 12, 150, 4, 3), CONTORNO);
        p.liso(elip(128 + lado * 22, 104, 10, 11), hex("#FFD23F"));
        p.liso(elip(128 + lado * 22, 104, 3, 9), CONTORNO);
    }
    return std::move(p).fim();
}

Canvas valquiria() {
    Pintor p(hex("#6FB7E0"));
    // Golden braids over the shoulders.
    for (float lado : {-1.0f, 1.0f}) p.parte(capsula(128 + lado * 42, 130, 128 + lado * 50, 220, 11), OURO);
    // Drawn after the braids, so the shoulders cover their lower ends; the head likewise covers
    // part of their tops.
    p.busto(hex("#C9D3DE"));
    p.parte(caixa(86, 198, 170, 222, 10), hex("#3D7DC8"), 4);
    p.rosto(128, 126);
    // A winged helmet.
    const D asa = poli({{82, 104}, {34, 60}, {40, 84}, {24, 90}, {44, 108}, {32, 120}, {80, 118}});
    p.parte(asa, BRANCO);
    p.parte(espelho(asa), BRANCO);
    p.parte(inter(circ(128, 112, 50), acima(104)), ACO);
    p.parte(caixa(78, 94, 178, 108, 6), OURO);
    return std::move(p).fim();
}

Canvas principe() {
    Pintor p(hex("#E04F7F"));
    p.parte(caixa(30, 182, 226, 320, 60), hex("#B3203F"));  // cape
    // A narrower bust than the default: it spans x 54 to 202 and leaves 24 pixels of the cape, 30
    // to 226, showing on each side.
    p.busto(hex("#E9E2D0"), PELE, 118, 74);
    for (float x : {98.0f, 128.0f, 158.0f}) p.liso(circ(x, 200, 3.5f), CONTORNO);  // ermine spots
    p.rosto(128, 128);
    // Brown hair and a crown with gems.
    p.parte(menos(inter(circ(128, 116, 50), acima(112)), circ(128, 150, 44)), hex("#7A4A22"));
    p.parte(poli({{84, 100}, {84, 52}, {104, 76}, {128, 40}, {152, 76}, {172, 52}, {172, 100}}), OURO);
    p.liso(circ(128, 86, 7), hex("#E5484D"));
    p.liso(circ(102, 90, 5), hex("#3A8DFF"));
    p.liso(circ(154, 90, 5), hex("#3A8DFF"));
    return std::move(p).fim();
}

Canvas ariete() {
    Pintor p(hex("#C98B45"));
    // A roofed frame on wheels, swinging a log with an iron head.
    p.parte(poli({{48, 128}, {128, 52}, {208, 128}}), hex("#8C4A22"));
    p.parte(caixa(60, 120, 196, 184, 8), hex("#B07038"));
    for (float x : {96.0f, 128.0f, 160.0f}) p.liso(caixa(x - 2, 124, x + 2, 180, 1), with_alpha(CONTORNO, 0.4f));
    p.parte(caixa(40, 150, 200, 176, 12), MADEIRA);
    // The iron head starts 4 pixels before the log ends and is drawn after it, so no gap shows
    // between them.
    p.parte(caixa(196, 142, 236, 184, 10), hex("#7C8794"));
    for (float x : {84.0f, 172.0f}) {
        p.parte(circ(x, 208, 26), hex("#6B3E1E"));
        p.liso(circ(x, 208, 7), CONTORNO);
    }
    return std::move(p).fim();
}

Canvas monge() {
    Pintor p(hex("#F29F3D"));
    p.busto(hex("#E8762A"));
    p.parte(poli({{60, 196}, {100, 188}, {200, 320}, {150, 320}}), hex("#B8501E"), 4);  // sash
    // Prayer beads around the neck.
    for (int i = 0; i < 9; ++i) {
        // Angles run from 27 to 153 degrees. Rows count downward, so a positive sine makes the
        // beads hang: bead 0 is near (176, 183), bead 4 at the lowest point (128, 202).
        const float a = PI * (0.15f + 0.7f * float(i) / 8);
        p.parte(circ(128 + 54 * std::cos(a), 168 + 34 * std::sin(a), 6), hex("#6B3E1E"), 3, false);
    }
    p.liso(elip(112, 88, 14, 8), with_alpha(BRANCO, 0.45f));  // the shine of his head
    p.rosto(128, 122, true);
    return std::move(p).fim();
}

Canvas balao() {
    Pintor p(hex("#57B6E8"));
    const D envelope = uniao(circ(128, 96, 72), poli({{70, 130}, {186, 130}, {150, 182}, {106, 182}}));
    p.parte(envelope, hex("#E5484D"));
    // Stripes 20 wide whose centres close in toward the basket. The outer ones are 40 from the
    // middle at row 24, about 27 at row 96 and 11 at row 182, which makes the envelope look round.
    for (float x : {-40.0f, 0.0f, 40.0f})
        p.liso(
            inter(envelope, [x](float px, float py) { return std::fabs(px - 128 - x * (1 - (py - 24) / 220)) - 10; }),
            hex("#FFD23F"));
    p.liso(capsula(108, 182, 110, 210, 1.8f), CONTORNO);
    p.liso(capsula(148, 182, 146, 210, 1.8f), CONTORNO);
    p.parte(caixa(100, 206, 156, 240, 7), MADEIRA);
    p.liso(caixa(104, 216, 152, 219, 1), with_alpha(CONTORNO, 0.35f));
    return std::move(p).fim();
}

Canvas titan() {
    Pintor p(hex("#5FA36A"));
    // The shell on his back shows over both shoulders.
    const D casco = elip(128, 140, 114, 92);
    p.parte(casco, hex("#4E7F3A"));
    for (auto [x, y] : {std::pair{58.0f, 120.0f}, {98.0f, 80.0f}, {158.0f, 80.0f}, {198.0f, 120.0f}}) {
        const D placa =
            poli({{x - 18, y - 10}, {x, y - 20}, {x + 18, y - 10}, {x + 18, y + 10}, {x, y + 20}, {x - 18, y + 10}});
        // The outer plates reach past the shell, so both the plate and its line are trimmed to
        // casco.
        p.liso(inter(casco, placa), hex("#6FA34E"));
        p.liso(inter(casco, anel(placa, 3)), with_alpha(CONTORNO, 0.45f));
    }
    // Built without busto because this body is much wider. Trunk and shoulders are joined first,
    // so no line separates them.
    p.parte(uniao(caixa(18, 176, 238, 320, 70), uniao(circ(56, 196, 40), circ(200, 196, 40))), hex("#8D9A7E"));
    p.parte(caixa(112, 156, 144, 196, 10), shade(hex("#A7B296"), 0.9f), 4, false);
    p.parte(circ(128, 124, 44), hex("#A7B296"));
    p.parte(caixa(86, 100, 170, 114, 6), shade(hex("#A7B296"), 0.8f), 4);  // heavy brow
    p.rosto(128, 130);
    return std::move(p).fim();
}

Canvas construtor() {
    Pintor p(hex("#F2B22E"));
    // A hammer over the shoulder.
    p.parte(capsula(206, 230, 196, 96, 7), MADEIRA);
    p.parte(caixa(170, 74, 226, 104, 6), hex("#7C8794"));
    p.busto(hex("#EF7A22"));
    for (float y : {222.0f, 250.0f}) p.liso(caixa(50, y, 206, y + 9, 2), hex("#F4F1EA"));
    p.rosto(128, 126);
    // A yellow hard hat with a brim and a ridge.
    p.parte(inter(circ(128, 116, 52), acima(104)), hex("#FFD23F"));
    p.parte(elip(128, 104, 72, 11), hex("#F2B22E"));
    p.liso(caixa(123, 66, 133, 98, 4), with_alpha(BRANCO, 0.4f));
    return std::move(p).fim();
}

// Stone tiles over a part: rows of bricks drawn as light lines.
void tijolos(Pintor& p, const D& area, float y0, float alto, float largo) {
    // Draws only joints, so the area must already be painted. alto and largo must be above zero,
    // or the loops never end. For torre, with y0 = 112 and alto = 22, lines fall at 112, 134 and
    // so on to 244; the next, 266, is past L and stops the loop. Odd rows shift by half a brick,
    // 18 for largo = 36.
    for (int i = 0;; ++i) {
        const float y = y0 + float(i) * alto;
        if (y > L) break;
        p.liso(inter(area, caixa(0, y - 1.5f, L, y + 1.5f, 0)), with_alpha(CONTORNO, 0.3f));
        const float desloca = (i % 2) * largo / 2;
        for (float x = desloca; x < L; x += largo)
            p.liso(inter(area, caixa(x - 1.5f, y, x + 1.5f, y + alto, 0)), with_alpha(CONTORNO, 0.3f));
    }
}

Canvas torre() {
    Pintor p(hex("#7E8CA3"));
    const Color pedra = hex("#C9C2B2");
    p.parte(capsula(128, 22, 128, 70, 3), MADEIRA, 3, false);
    p.parte(poli({{131, 24}, {172, 34}, {131, 46}}), OURO, 4);
    const D corpo = caixa(74, 96, 182, 250, 6);
    p.parte(corpo, pedra);
    tijolos(p, corpo, 112, 22, 36);
    // The battlements reach down to row 100, and the ledge drawn next from row 92 covers their
    // feet.
    for (float x : {64.0f, 101.0f, 138.0f, 175.0f}) p.parte(caixa(x, 66, x + 18, 100, 4), pedra);
    p.parte(caixa(58, 92, 198, 108, 5), shade(pedra, 0.92f));
    // The circle's radius is half the door's width, so the union is a smooth arch with one
    // outline. It comes after the bricks in order to cover them.
    p.parte(uniao(caixa(108, 190, 148, 250, 0), circ(128, 190, 20)), hex("#5A3418"));
    p.liso(caixa(120, 134, 136, 162, 8), CONTORNO);
    return std::move(p).fim();
}

Canvas templo() {
    Pintor p(hex("#E2B04A"));
    const Color marmore = hex("#F4EEDC");
    // Drawn before the roof, so only the part above the gable shows, like a glow rising behind it.
    p.parte(circ(128, 68, 18), hex("#FFE27A"), 4);  // the light it keeps
    p.parte(poli({{40, 110}, {128, 62}, {216, 110}}), marmore);
    p.parte(caixa(44, 106, 212, 122, 4), shade(marmore, 0.9f));
    for (float x : {62.0f, 100.0f, 138.0f, 176.0f}) {
        p.parte(caixa(x, 124, x + 18, 214, 3), marmore, 4);
        p.liso(caixa(x + 7, 128, x + 10, 210, 1), with_alpha(CONTORNO, 0.18f));
    }
    p.parte(caixa(40, 212, 216, 228, 4), shade(marmore, 0.88f));
    p.parte(caixa(28, 226, 228, 244, 4), shade(marmore, 0.8f));
    return std::move(p).fim();
}

Canvas torre_flecha() {
    Pintor p(hex("#8DB85A"));
    for (float lado : {-1.0f, 1.0f}) {
        p.parte(capsula(128 + lado * 44, 140, 128 + lado * 60, 250, 7), MADEIRA);
        // Each brace starts at one leg and ends by the other, so the two passes of the loop make
        // an X.
        p.liso(capsula(128 + lado * 40, 170, 128 - lado * 54, 236, 3.5f), shade(MADEIRA, 0.75f));
    }
    p.parte(caixa(60, 92, 196, 150, 6), hex("#B57A3E"));
    for (float x : {84.0f, 128.0f, 172.0f}) p.liso(caixa(x - 2, 96, x + 2, 146, 1), with_alpha(CONTORNO, 0.35f));
    p.liso(caixa(123, 104, 133, 138, 3), CONTORNO);
    p.parte(poli({{44, 96}, {128, 34}, {212, 96}}), hex("#C8423A"));
    // An arrow flying out.
    p.parte(capsula(150, 62, 222, 38, 2.5f), MADEIRA, 3, false);
    p.parte(poli({{222, 30}, {238, 34}, {226, 46}}), ACO, 3, false);
    return std::move(p).fim();
}

Canvas golem() {
    Pintor p(hex("#7A8796"));
    const Color rocha = hex("#9C9384");
    p.parte(poli({{20, 320}, {30, 196}, {80, 170}, {176, 170}, {226, 196}, {236, 320}}), rocha);
    p.liso(capsula(70, 210, 96, 250, 2.5f), with_alpha(CONTORNO, 0.45f));
    p.liso(capsula(176, 200, 160, 240, 2.5f), with_alpha(CONTORNO, 0.45f));
    p.parte(poli({{84, 80}, {112, 60}, {158, 62}, {176, 92}, {170, 160}, {86, 160}}), shade(rocha, 1.08f));
    p.liso(elip(110, 68, 26, 8), hex("#6BAE4A"));  // moss
    for (float lado : {-1.0f, 1.0f}) {
        p.liso(elip(128 + lado * 20, 114, 10, 6), hex("#7FF6FF"));
        // A larger, faint ellipse over the eye makes it seem to glow onto the stone.
        p.liso(elip(128 + lado * 20, 114, 16, 11), with_alpha(hex("#7FF6FF"), 0.25f));
    }
    p.liso(caixa(108, 138, 148, 144, 3), with_alpha(CONTORNO, 0.5f));
    return std::move(p).fim();
}

Canvas guardiao() {
    Pintor p(hex("#3F9B5A"));
    const Color folha = hex("#5CC24E");
    // Four circles joined into one crown; drawn separately, their outlines would cross the leaves.
    p.parte(uniao(uniao(circ(82, 86, 44), circ(174, 86, 44)), uniao(circ(128, 58, 48), circ(128, 106, 40))), folha);
    p.parte(poli({{92, 320}, {100, 150}, {156, 150}, {164, 320}}), hex("#8A5A32"));
    p.parte(capsula(100, 200, 48, 168, 9), hex("#8A5A32"));  // an arm of a branch
    p.parte(espelho(capsula(100, 200, 48, 168, 9)), hex("#8A5A32"));
    p.liso(capsula(114, 230, 118, 300, 2.5f), with_alpha(CONTORNO, 0.35f));
    p.liso(capsula(142, 240, 138, 300, 2.5f), with_alpha(CONTORNO, 0.35f));
    for (float lado : {-1.0f, 1.0f}) p.liso(elip(128 + lado * 14, 178, 6, 7), hex("#C6FF6B"));
    p.liso(inter(anel(circ(128, 186, 11), 3.5f), abaixo(190)), CONTORNO);
    return std::move(p).fim();
}

Canvas barreira_pedra() {
    Pintor p(hex("#8D8070"));
    const Color pedra = hex("#BDB3A2");
    for (int fila = 0; fila < 4; ++fila) {
        // Courses go from the bottom up, with their lower edges at rows 212, 172, 132 and 92. Each
        // stone is 36 high, and the outlines fill the 4 pixel gaps like mortar.
        const float y = 212 - float(fila) * 40;
        const float desloca = (fila % 2) ? 30 : 0;
        // A stone is placed only if it fits whole before x 228. Even courses start at 32 and hold
        // three stones; odd ones start at 62 and hold two, since a third would end at 238.
        for (float x = 32 + desloca; x + 56 <= 228; x += 60) p.parte(caixa(x, y - 36, x + 56, y, 10), pedra);
    }
    return std::move(p).fim();
}

}  // namespace

std::vector<Retrato> todos() {
    std::vector<Retrato> r;
    // Calls the drawing function at once and stores the result under nome. The command line tool
    // uses that name for the PNG file, so names must be unique, or a later picture would replace
    // an earlier one.
    auto por = [&](const char* nome, Canvas (*fazer)()) { r.push_back({nome, fazer()}); };
    // The order here is the order on the sheet, six to a row: torre comes first and clerigo, the
    // seventh, starts the second row. A new figure needs its function above and a line here.
    por("torre", torre);
    por("guerreiro", guerreiro);
    por("lanceiro", lanceiro);
    por("arqueiro", arqueiro);
    por("cavaleiro", cavaleiro);
    por("mago", mago);
    por("clerigo", clerigo);
    por("barbaro", barbaro);
    por("assassino", assassino);
    por("paladino", paladino);
    por("dragao", dragao);
    por("valquiria", valquiria);
    por("principe", principe);
    por("ariete", ariete);
    por("monge", monge);
    por("balao", balao);
    por("titan", titan);
    por("templo", templo);
    por("construtor", construtor);
    por("torre_flecha", torre_flecha);
    por("golem", golem);
    por("guardiao", guardiao);
    por("barreira_pedra", barreira_pedra);
    return r;
}

}  // namespace retratos
