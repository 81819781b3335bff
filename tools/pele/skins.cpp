#include "skins.hpp"

#include <algorithm>
#include <cmath>

namespace pele {
namespace {

constexpr float PI = 3.14159265358979f;

// Vertical gradient between two rows.
struct GradY {
    Color top, bottom;
    float y0, y1;
    Color operator()(float, float y) const { return mix(top, bottom, (y - y0) / (y1 - y0)); }
};

struct Solid {
    Color c;
    Color operator()(float, float) const { return c; }
};

struct RoundRect {
    float x0, y0, x1, y1, r;
    float operator()(float x, float y) const { return sd_round_rect(x, y, x0, y0, x1, y1, r); }
    RoundRect inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d, std::max(r - d, 0.0f)}; }
    RoundRect moved(float dy) const { return {x0, y0 + dy, x1, y1 + dy, r}; }
};

const Color WHITE{1, 1, 1, 1};
const Color BLACK{0, 0, 0, 1};

// A thin light line along the inside of a shape's top edge.
void top_rim(Canvas& c, const RoundRect& shape, float width, float alpha) {
    RoundRect lower = shape.moved(width);
    c.fill([&](float x, float y) { return std::max(shape(x, y), -lower(x, y)); },
           Solid{with_alpha(WHITE, alpha)});
}

// The glossy fade over the upper part of a face.
void gloss(Canvas& c, const RoundRect& face, float height, float alpha) {
    RoundRect inner = face.inset(3.0f);
    c.fill(inner, [&](float, float y) {
        float t = clampf((y - inner.y0) / height, 0.0f, 1.0f);
        return with_alpha(WHITE, alpha * std::pow(1.0f - t, 1.7f));
    });
}

// A soft oval glint near a face's top-left corner.
void glint(Canvas& c, float cx, float cy, float rx, float ry, float alpha) {
    c.fill([&](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    }, [&](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        float k = 1.0f - std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        return with_alpha(WHITE, alpha * (0.35f + 0.65f * k));
    });
}

// A darkening toward a face's lower edge, so the face reads as rounded.
void bottom_shade(Canvas& c, const RoundRect& face, float height, float alpha) {
    c.fill(face, [&](float, float y) {
        float t = clampf((y - (face.y1 - height)) / height, 0.0f, 1.0f);
        return with_alpha(BLACK, alpha * t * t);
    });
}

// Buttons: a face over a darker lip, as if the button stood out of the screen.
// Pressed, the face sits PRESS lower on a lip PRESS thinner, so the content
// (lowered by the same amount by the style kit) stays centred on it.
struct ButtonColors {
    const char* face_top;
    const char* face_bottom;
    const char* lip;
    const char* outline;
    float gloss = 0.34f;
    bool metal = false;    // adds a bright inner rim, for gold
    float opacity = 1.0f;  // below 1 the face lets a little of the screen through
};

constexpr int BW = 120, BH = 100, BR = 24, BO = 4, LIP = 14, PRESS = 10;

Picture button(const std::string& name, const ButtonColors& k, bool pressed) {
    Canvas c(BW, BH);
    const float s = pressed ? float(PRESS) : 0.0f;
    const float lip = float(LIP) - s;
    const float dim = pressed ? 0.9f : 1.0f;
    Color top = shade(hex(k.face_top), dim), bottom = shade(hex(k.face_bottom), dim);
    Color lip_c = shade(hex(k.lip), dim), outline = hex(k.outline);

    RoundRect silhouette{0, s, float(BW), float(BH), float(BR)};
    RoundRect body = silhouette.inset(BO);
    RoundRect face{body.x0, body.y0, body.x1, float(BH) - BO - lip, body.r};

    c.fill(silhouette, Solid{outline});
    c.fill(body, GradY{lip_c, shade(lip_c, 0.78f), face.y1 - 6, body.y1});
    c.fill(RoundRect{face.x0, face.y0, face.x1, face.y1 + 1.5f, face.r}, Solid{shade(lip_c, 0.72f)});
    c.fill(face, GradY{top, bottom, face.y0, face.y1});
    bottom_shade(c, face, 10.0f, 0.16f);
    if (k.metal) {
        RoundRect ring = face.inset(2.0f);
        c.fill([&](float x, float y) { return std::max(ring(x, y), -ring.inset(2.0f)(x, y)); },
               GradY{with_alpha(hex("#FFF8D0"), 0.85f), with_alpha(hex("#FFF8D0"), 0.1f), ring.y0, ring.y1});
    }
    top_rim(c, face, 2.5f, pressed ? 0.28f : 0.5f);
    gloss(c, face, (face.y1 - face.y0) * 0.5f, k.gloss * (pressed ? 0.55f : 1.0f));
    glint(c, 17.0f, s + BO + 9.0f, 6.5f, 3.2f, (pressed ? 0.35f : 0.7f) * k.gloss / 0.34f);
    if (k.opacity < 1.0f) {
        for (int y = 0; y < BH; ++y) {
            for (int x = 0; x < BW; ++x) {
                Color& p = c.premul(x, y);
                p = {p.r * k.opacity, p.g * k.opacity, p.b * k.opacity, p.a * k.opacity};
            }
        }
    }

    Borders b;
    b.l = b.r = BR + 1;
    b.t = int(s) + BR + 1;
    b.b = int(lip) + BR + 1;
    b.lip = LIP;  // the content box of the pressed look is the normal one, moved down PRESS
    return {name, std::move(c), b};
}

// Panels: an outline, a bevelled rim lit from above, a recessed fill and a
// shallow lip.
struct PanelColors {
    Color outline, rim_top, rim_bottom, fill_top, fill_bottom, lip;
    float inner_shadow = 0.28f;
    float gloss = 0.08f;
};

constexpr int PW = 128, PH = 128, PR = 26, PO = 3, PBEVEL = 5, PLIP = 6;

Picture panel(const std::string& name, const PanelColors& k) {
    Canvas c(PW, PH);
    RoundRect silhouette{0, 0, float(PW), float(PH), float(PR)};
    RoundRect body = silhouette.inset(PO);
    RoundRect rim{body.x0, body.y0, body.x1, float(PH) - PO - PLIP, body.r};
    RoundRect fill = rim.inset(PBEVEL);

    c.fill(silhouette, Solid{k.outline});
    c.fill(body, Solid{k.lip});
    c.fill(rim, GradY{k.rim_top, k.rim_bottom, rim.y0, rim.y1});
    top_rim(c, rim, 1.5f, 0.45f * k.rim_top.a);
    c.fill(RoundRect{fill.x0 - 1, fill.y0 - 1, fill.x1 + 1, fill.y1 + 1, fill.r + 1},
           Solid{with_alpha(shade(k.rim_bottom, 0.7f), 0.6f * k.rim_bottom.a)});
    // The fill replaces the rim under it, so a translucent panel stays even.
    c.fill(fill, [&](float x, float y) {
        (void)x;
        return mix(k.fill_top, k.fill_bottom, (y - fill.y0) / (fill.y1 - fill.y0));
    });
    RoundRect lower = fill.moved(4.0f);
    c.fill([&](float x, float y) { return std::max(fill(x, y), -lower(x, y)); },
           GradY{with_alpha(BLACK, k.inner_shadow), with_alpha(BLACK, 0.0f), fill.y0, fill.y0 + 4});
    gloss(c, fill, (fill.y1 - fill.y0) * 0.45f, k.gloss);

    Borders b;
    b.l = b.r = b.t = PR + 2;
    b.b = PLIP + PR + 2;
    b.lip = PLIP;
    return {name, std::move(c), b};
}

// Cards: a bright frame around a deep inner area.
struct CardColors {
    Color outline, frame_top, frame_bottom, inner_top, inner_bottom, lip;
};

constexpr int CW = 112, CH = 144, CR = 22, CO = 3, CFRAME = 6, CLIP = 6;

Picture card(const std::string& name, const CardColors& k) {
    Canvas c(CW, CH);
    RoundRect silhouette{0, 0, float(CW), float(CH), float(CR)};
    RoundRect body = silhouette.inset(CO);
    RoundRect frame{body.x0, body.y0, body.x1, float(CH) - CO - CLIP, body.r};
    RoundRect inner = frame.inset(CFRAME);

    c.fill(silhouette, Solid{k.outline});
    c.fill(body, Solid{k.lip});
    c.fill(frame, GradY{k.frame_top, k.frame_bottom, frame.y0, frame.y1});
    top_rim(c, frame, 1.5f, 0.6f);
    c.fill(inner.inset(-1.2f), Solid{shade(k.frame_bottom, 0.55f)});
    c.fill(inner, GradY{k.inner_top, k.inner_bottom, inner.y0, inner.y1});
    RoundRect lower = inner.moved(5.0f);
    c.fill([&](float x, float y) { return std::max(inner(x, y), -lower(x, y)); },
           GradY{with_alpha(BLACK, 0.35f), with_alpha(BLACK, 0.0f), inner.y0, inner.y0 + 5});
    gloss(c, frame, 18.0f, 0.22f);

    Borders b;
    b.l = b.r = b.t = CR + 2;
    b.b = CLIP + CR + 2;
    b.lip = CLIP;
    return {name, std::move(c), b};
}

// Pills: small rounded tags for counters and names.
constexpr int LW = 96, LH = 56, LR = 20;

Picture pill(const std::string& name, const char* top, const char* bottom, const char* lip_c,
             const char* outline) {
    constexpr int O = 3, LIPH = 4;
    Canvas c(LW, LH);
    RoundRect silhouette{0, 0, float(LW), float(LH), float(LR)};
    RoundRect body = silhouette.inset(O);
    RoundRect face{body.x0, body.y0, body.x1, float(LH) - O - LIPH, body.r};
    c.fill(silhouette, Solid{hex(outline)});
    c.fill(body, Solid{hex(lip_c)});
    c.fill(face, GradY{hex(top), hex(bottom), face.y0, face.y1});
    top_rim(c, face, 2.0f, 0.45f);
    gloss(c, face, (face.y1 - face.y0) * 0.5f, 0.28f);
    Borders b;
    b.l = b.r = b.t = LR + 1;
    b.b = LIPH + LR + 1;
    b.lip = LIPH;
    return {name, std::move(c), b};
}

// The plain pill: a dark see-through tag with a faint light edge.
Picture dark_pill() {
    Canvas c(LW, LH);
    RoundRect silhouette{0, 0, float(LW), float(LH), float(LR)};
    c.fill(silhouette, Solid{hex("#0A1220", 0.55f)});
    c.fill([&](float x, float y) { return std::max(silhouette(x, y), -silhouette.inset(2.0f)(x, y)); },
           Solid{with_alpha(WHITE, 0.2f)});
    c.fill(silhouette.inset(2.0f), GradY{hex("#1C2A40", 0.5f), hex("#0A1220", 0.5f), 2, float(LH) - 2});
    gloss(c, silhouette.inset(2.0f), LH * 0.45f, 0.10f);
    Borders b;
    b.l = b.r = b.t = b.b = LR + 1;
    return {"pilula", std::move(c), b};
}

// Ribbons for banners: a band with two notched tails behind its lower ends.
// The lowest TAIL pixels hold only the tails, so text centres on the band. The
// tails stay below the rows that stretch, so a taller ribbon keeps their shape.
constexpr int FW = 640, FH = 120, TAIL = 22, TAIL_TOP = 50;

Picture ribbon(const std::string& name, const char* top, const char* bottom, const char* dark,
               const char* outline) {
    Canvas c(FW, FH);
    const Color ol = hex(outline), dk = hex(dark);
    const float band_y1 = float(FH - TAIL);
    for (int side = 0; side < 2; ++side) {
        auto mirror = [&](float x) { return side == 0 ? x : FW - x; };
        std::vector<Vec2> tail = {{mirror(2), TAIL_TOP}, {mirror(104), TAIL_TOP}, {mirror(104), FH - 2.0f},
                                  {mirror(2), FH - 2.0f}, {mirror(28), (TAIL_TOP + FH) / 2.0f}};
        std::vector<Vec2> fold = {{mirror(44), band_y1 - 2}, {mirror(104), band_y1 - 2}, {mirror(104), FH - 2.0f}};
        if (side == 1) {
            std::reverse(tail.begin(), tail.end());
            std::reverse(fold.begin(), fold.end());
        }
        c.fill([&](float x, float y) { return sd_polygon(x, y, tail) - 2.0f; }, Solid{ol});
        c.fill([&](float x, float y) { return sd_polygon(x, y, tail) + 1.0f; },
               GradY{shade(dk, 1.25f), dk, TAIL_TOP, float(FH)});
        c.fill([&](float x, float y) { return sd_polygon(x, y, tail) + 1.0f; },
               [&](float, float y) {
                   float t = clampf((y - TAIL_TOP - 2) / 8.0f, 0, 1);
                   return with_alpha(WHITE, 0.22f * (1 - t));
               });
        c.fill([&](float x, float y) { return sd_polygon(x, y, fold) - 1.0f; }, Solid{shade(dk, 0.45f)});
    }
    RoundRect band{40, 0, float(FW - 40), band_y1, 14};
    RoundRect face = band.inset(4.0f);
    c.fill(band, Solid{ol});
    c.fill(face, GradY{hex(top), hex(bottom), face.y0, face.y1});
    bottom_shade(c, face, 16.0f, 0.22f);
    for (float yy : {face.y0 + 8.0f, face.y1 - 9.0f}) {
        c.fill([&](float x, float y) {
            float d = std::fabs(y - yy) - 0.9f;
            return std::max(d, std::fabs(x - FW / 2.0f) - (FW / 2.0f - 62));
        }, Solid{with_alpha(WHITE, 0.32f)});
    }
    top_rim(c, face, 2.5f, 0.5f);
    gloss(c, face, (face.y1 - face.y0) * 0.5f, 0.3f);
    Borders b;
    b.l = b.r = 112;
    b.t = 30;
    b.b = FH - TAIL_TOP + 2;
    b.lip = TAIL;
    return {name, std::move(c), b};
}

// Round cut gems seen from above: an octagonal table inside a ring of facets
// lit from the top left.
Picture gem(const std::string& name, const char* base_c, const char* light_c, const char* dark_c) {
    constexpr int S = 96;
    constexpr float cx = S / 2.0f, cy = S / 2.0f, R = 44.0f, facets = 16;
    const Color base = hex(base_c), light = hex(light_c), dark = hex(dark_c);
    const Color outline = shade(dark, 0.5f);
    Canvas c(S, S);
    const float light_ang = -2.3f;  // toward the top left
    c.shade_supersampled(4, [&](float x, float y) -> Color {
        float dx = x - cx, dy = y - cy;
        float rho = std::sqrt(dx * dx + dy * dy);
        if (rho > R) return {0, 0, 0, 0};
        if (rho > R - 3.0f) return outline;
        float ang = std::atan2(dy, dx);
        // The table: a regular octagon.
        float sector = 2 * PI / 8;
        float local = std::fmod(ang + PI + sector / 2, sector) - sector / 2;
        float table_r = 0.52f * R;
        if (rho * std::cos(local) < table_r * std::cos(sector / 2)) {
            float t = clampf((dx - dy) / (2 * table_r) * 0.5f + 0.5f, 0, 1);
            Color col = mix(shade(light, 1.08f), base, t);
            return col;
        }
        // Crown facets: each a flat plane with its own light.
        float fs = 2 * PI / facets;
        int k = int(std::floor((ang + PI) / fs));
        float mid = -PI + (k + 0.5f) * fs;
        float lit = 0.5f + 0.5f * std::cos(mid - light_ang);
        bool outer = rho > R * 0.78f;
        float v = lit * (outer ? 0.85f : 1.0f) + ((k % 2) ? 0.08f : -0.04f);
        Color col = v > 0.5f ? mix(base, light, (v - 0.5f) * 2) : mix(dark, base, v * 2);
        return col;
    });
    // Thin light lines where facets meet would be too busy; a soft inner rim and
    // a highlight carry the shine.
    c.fill([&](float x, float y) { return std::max(sd_circle(x, y, cx, cy, R - 3), -sd_circle(x, y, cx, cy, R - 5)); },
           [&](float x, float y) {
               float t = clampf(((x - cx) + (y - cy)) / (2 * R) + 0.5f, 0, 1);
               return with_alpha(WHITE, 0.55f * (1 - t));
           });
    glint(c, cx - 14, cy - 16, 11, 6, 0.75f);
    c.fill([&](float x, float y) { return sd_star(x, y, cx + 17, cy - 19, 7, 1.6f, 4); }, Solid{with_alpha(WHITE, 0.9f)});
    return {name, std::move(c), std::nullopt};
}

// A shiny gold coin with a star struck in its middle, facing the viewer, its
// edge showing below.
Picture coin() {
    constexpr int S = 96;
    constexpr float cx = S / 2.0f, cy = 46.0f, R = 43.0f;
    Canvas c(S, S);
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy + 4, R); }, Solid{hex("#6B3A00")});
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy + 4, R - 2.5f); },
           GradY{hex("#D68A12"), hex("#9A5A06"), cy, cy + R + 4});
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy, R); }, Solid{hex("#6B3A00")});
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy, R - 2.5f); }, [&](float x, float y) {
        float t = clampf(((x - cx) * 0.4f + (y - cy)) / (2 * R) + 0.5f, 0, 1);
        return mix(hex("#FFF0A0"), hex("#E29A1A"), t);
    });
    // The struck inner disc, sunk below the rim.
    const float ri = R - 10.0f;
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy, ri + 1.5f); }, [&](float x, float y) {
        float t = clampf(((x - cx) + (y - cy)) / (2 * ri) + 0.5f, 0, 1);
        return mix(hex("#B86E08"), hex("#FFE9A0"), t);
    });
    c.fill([&](float x, float y) { return sd_circle(x, y, cx, cy, ri); }, [&](float x, float y) {
        float t = clampf(((x - cx) * 0.3f + (y - cy)) / (2 * ri) + 0.5f, 0, 1);
        return mix(hex("#FFD75A"), hex("#EFA826"), t);
    });
    // The star, embossed: a light edge up-left and a dark one down-right.
    auto star = [&](float x, float y) { return sd_star(x, y, cx, cy + 1, 19, 8.5f, 5); };
    c.fill([&](float x, float y) { return star(x - 1.3f, y - 1.3f); }, Solid{hex("#B06A06")});
    c.fill([&](float x, float y) { return star(x + 1.0f, y + 1.0f); }, Solid{hex("#FFF6C8")});
    c.fill(star, [&](float x, float y) {
        float t = clampf(((x - cx) + (y - cy)) / 40.0f + 0.5f, 0, 1);
        return mix(hex("#FFE57A"), hex("#F4B32E"), t);
    });
    // Shine: a soft arc on the upper left of the rim and a sparkle.
    c.fill([&](float x, float y) {
        float ring = std::max(sd_circle(x, y, cx, cy, R - 3.5f), -sd_circle(x, y, cx, cy, R - 8.0f));
        float arc = -(-(x - cx) - (y - cy) - 18.0f);
        return std::max(ring, arc);
    }, Solid{with_alpha(WHITE, 0.55f)});
    c.fill([&](float x, float y) { return sd_star(x, y, cx - 22, cy - 22, 9, 1.8f, 4); }, Solid{with_alpha(WHITE, 0.95f)});
    return {"moeda", std::move(c), std::nullopt};
}

// A soft round glow, white, to be tinted and drawn additively.
Picture glow() {
    constexpr int S = 256;
    Canvas c(S, S);
    c.shade_supersampled(1, [&](float x, float y) -> Color {
        float r = std::hypot(x - S / 2.0f, y - S / 2.0f) / (S / 2.0f - 1);
        if (r >= 1) return {1, 1, 1, 0};
        float a = 0.5f * std::exp(-(r * r) / 0.09f) + 0.5f * std::pow(1 - r, 1.8f);
        return {1, 1, 1, clampf(a, 0, 1)};
    });
    return {"brilho", std::move(c), std::nullopt};
}

// A four-pointed sparkle with a soft halo.
Picture sparkle() {
    constexpr int S = 96;
    Canvas c(S, S);
    c.shade_supersampled(3, [&](float x, float y) -> Color {
        float u = (x - S / 2.0f) / (S / 2.0f), v = (y - S / 2.0f) / (S / 2.0f);
        float r = std::sqrt(u * u + v * v);
        if (r >= 1) return {1, 1, 1, 0};
        float d = std::sqrt(std::fabs(u)) + std::sqrt(std::fabs(v));  // an astroid: 1 on its edge
        float star = smoothstep(1.0f, 0.82f, d);
        float core = std::exp(-(r * r) / 0.02f);
        float halo = 0.35f * std::exp(-(r * r) / 0.09f);
        float fade = smoothstep(1.0f, 0.8f, r);
        return {1, 1, 1, clampf((star + core + halo) * fade, 0, 1)};
    });
    return {"faisca", std::move(c), std::nullopt};
}

// Rays turning behind a stage: soft wedges fading toward the edge.
Picture rays() {
    constexpr int S = 1024, N = 16;
    Canvas c(S, S);
    c.shade_supersampled(1, [&](float x, float y) -> Color {
        float dx = x - S / 2.0f, dy = y - S / 2.0f;
        float rp = std::sqrt(dx * dx + dy * dy);
        float r = rp / (S / 2.0f - 2);
        if (r >= 1) return {1, 1, 1, 0};
        float u = (std::atan2(dy, dx) + PI) / (2 * PI) * N;
        float f = std::fabs(u - std::floor(u) - 0.5f);  // 0 on a ray's axis, 0.5 between rays
        // Edge softness: a pixel and a half at this radius, plus a gentle blur.
        float soft = 1.5f / std::max(rp * 2 * PI / N, 1.0f) + 0.04f;
        float ray = smoothstep(0.24f + soft, 0.24f - soft, f);
        float radial = smoothstep(0.0f, 0.12f, r) * std::pow(1 - r, 1.3f);
        float a = (0.85f * ray + 0.10f) * radial;
        return {1, 1, 1, clampf(a, 0, 1)};
    });
    return {"raios", std::move(c), std::nullopt};
}

}  // namespace

std::vector<Picture> all_pictures() {
    std::vector<Picture> out;

    struct Named {
        const char* word;
        ButtonColors k;
    };
    const Named buttons[] = {
        {"amarelo", {"#FFE27A", "#FFB21E", "#D27F0A", "#5A3000"}},
        {"azul", {"#7FD0FF", "#2B8CF0", "#1A58B4", "#0A2350"}},
        {"verde", {"#A6EE62", "#4BBA2F", "#2E871F", "#113A0B"}},
        {"vermelho", {"#FF8577", "#E5393D", "#A61D29", "#48090F"}},
        {"roxo", {"#CB9BFF", "#8B52E3", "#5C2DA6", "#250D4A"}},
        {"rosa", {"#FFA8D6", "#F0559F", "#B52F6E", "#4A0E2A"}},
        {"cinza", {"#D3DAE2", "#8F9BA9", "#646F7D", "#232930"}},
        {"ouro", {"#FFF3B0", "#F2B630", "#A8650A", "#4A2800", 0.42f, true}},
        {"neutro", {"#7288A6", "#44566F", "#2C394B", "#0F1620"}},
    };
    for (const Named& n : buttons) {
        out.push_back(button(std::string("botao_") + n.word, n.k, false));
        out.push_back(button(std::string("botao_") + n.word + "_p", n.k, true));
    }
    out.push_back(button("botao_desab", {"#9EA3A9", "#848A91", "#62676D", "#2E3236", 0.1f, false, 0.9f}, false));

    out.push_back(panel("painel", {hex("#0B1F3A"), hex("#78B8F2"), hex("#2A5A96"), hex("#3B78BF"),
                                   hex("#275390"), hex("#143058")}));
    out.push_back(panel("painel_escuro", {hex("#05090F", 0.95f), hex("#34496A", 0.95f), hex("#1A2940", 0.95f),
                                          hex("#14213A", 0.92f), hex("#0C1526", 0.92f), hex("#070D17", 0.95f),
                                          0.35f, 0.04f}));
    out.push_back(panel("painel_creme", {hex("#6E4A20"), hex("#FFFBEF"), hex("#E4C98F"), hex("#FFF5DC"),
                                         hex("#F1DCAD"), hex("#B88E52"), 0.12f, 0.25f}));
    out.push_back(panel("painel_ouro", {hex("#5A3300"), hex("#FFF4B8"), hex("#D9931A"), hex("#FFD765"),
                                        hex("#EFA92C"), hex("#A86008"), 0.18f, 0.22f}));

    out.push_back(card("carta", {hex("#0A1424"), hex("#E6F1FF"), hex("#8EA9CC"), hex("#27476F"),
                                 hex("#142841"), hex("#52688A")}));
    out.push_back(card("carta_ouro", {hex("#4A2800"), hex("#FFF3B0"), hex("#E09A22"), hex("#5B3A1A"),
                                      hex("#2E1B0C"), hex("#A0600A")}));

    out.push_back(dark_pill());
    out.push_back(pill("pilula_ouro", "#FFE585", "#F0AE2A", "#A8650A", "#4A2800"));
    out.push_back(pill("pilula_rosa", "#FFA8D6", "#EE559E", "#B22F6C", "#4A0E2A"));
    out.push_back(pill("pilula_azul", "#7FCBFF", "#2E86EC", "#1A55AE", "#0A2350"));
    out.push_back(pill("pilula_vermelha", "#FF8A7C", "#E2393E", "#A21D28", "#48090F"));

    out.push_back(ribbon("faixa_azul", "#6CC2FF", "#2A7FE0", "#1A4FA8", "#0A2350"));
    out.push_back(ribbon("faixa_vermelha", "#FF7B70", "#E0353C", "#96242A", "#48090F"));
    out.push_back(ribbon("faixa_ouro", "#FFE27A", "#F2A924", "#B56A0A", "#4A2800"));
    out.push_back(ribbon("faixa_rosa", "#FFA3D3", "#EC4F9B", "#A82A66", "#4A0E2A"));

    out.push_back(gem("gema_ouro", "#F6B82C", "#FFF2A8", "#A8620A"));
    out.push_back(gem("gema_roxa", "#9B55F0", "#E2C4FF", "#4A1D8C"));
    out.push_back(gem("gema_verde", "#33C45E", "#B8FFC8", "#10692C"));
    out.push_back(gem("gema_vermelha", "#E83A46", "#FFB4B4", "#7A0E18"));

    out.push_back(coin());
    out.push_back(glow());
    out.push_back(sparkle());
    out.push_back(rays());
    return out;
}

}  // namespace pele
