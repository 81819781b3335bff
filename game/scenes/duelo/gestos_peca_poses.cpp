// The gesture poses of each class, as functions of the gesture's progress k.
#include <algorithm>
#include <cmath>

#include "game/scenes/duelo/gestos_peca.hpp"
#include "game/scenes/duelo/gestos_peca_curvas.hpp"

using namespace gestos_curvas;

namespace {

// Turns a gesture's progress k into poses for the named parts of a piece. Each method builds a few
// curves of k, then passes them to pose as rotation in radians, offset and scale, and to brilho as
// the strength of a glow; the archer's two gestures go through arqueiro instead. Nothing is
// remembered between calls here, so a pose depends on k alone and a gesture can be sampled at any
// point. Most curves come back to zero or to a whole turn at k = 1, which lets the part end where
// it began.
constexpr float PI = eng::kPi;
constexpr float TAU = 2 * PI;

const eng::Color CIANO = eng::Color::hex("#7ff3ff");
const eng::Color SOL = eng::Color::hex("#ffe08a");
const eng::Color CHAMA = eng::Color::hex("#ffb13b");
const eng::Color RUNA = eng::Color::hex("#9ff4ff");
const eng::Color SEIVA = eng::Color::hex("#8cff6a");
const eng::Color FOLHA = eng::Color::hex("#fff3b0");

// A toss: up and over along a parabola, with a small dip before and after.
float arremesso(float f) {
    // Zero at f = 0 and f = 1 and exactly 1 at f = 0.5 (4 * 0.5 * 0.5), so the caller's factor is
    // the height of the toss. Outside 0 to 1 it turns negative, hence the clamps on f in the
    // callers.
    return 4 * f * (1 - f);
}

// Gives a negative bell during the first antes and the last depois of the gesture, and 0 between
// them. With 0.12 for both, the dips cover k from 0 to 0.12 and from 0.88 to 1.
float mergulho(float k, float antes, float depois, float fundo) {
    if (k < antes) return -fundo * B(k / antes);
    if (k > 1 - depois) return -fundo * B((k - (1 - depois)) / depois);
    return 0;
}

}  // namespace

void GestosPeca::g_guerreiro(float k) {
    // The blade winds back 0.35 rad, then sweeps to a whole turn by k = 0.75 and stays there. TAU
    // looks the same as 0, so nothing jumps when the gesture ends.
    pose("espada",
         {.rot = {0, K(k, {{0, 0}, {0.15f, -0.35f}, {0.75f, TAU}, {1, TAU}}), 0}, .desvio = {0, 0.05f * B(k), 0}});
    const float h = P(k, 0.7f, 0.3f);
    pose("escudo", {.desvio = {0, 0.02f * h, 0.06f * h}});
}

void GestosPeca::g_lanceiro(float k) {
    // Stretches k from 0.12 to 0.88 onto 0 to 1. The margins match the two 0.12 given to mergulho,
    // so each dip meets the toss where its height is zero; change them together.
    const float f = std::clamp((k - 0.12f) / 0.76f, 0.0f, 1.0f);
    pose("lanca",
         {.rot = {-TAU * S01(f), 0, 0}, .desvio = {0, 0.62f * arremesso(f) + mergulho(k, 0.12f, 0.12f, 0.04f), 0}});
}

void GestosPeca::g_montaria(float k) {
    // Three full swings over the gesture. The legs take w with opposite signs and so alternate: at
    // w = 1 and e = 1 one stands at -1.10 and the other at -0.40.
    const float e = E(k, 0.25f, 0.68f), w = std::sin(6 * PI * k);
    pose("montaria", {.rot = {-0.42f * e, 0, 0}});
    pose("pata_d", {.rot = {(-0.75f - 0.35f * w) * e, 0, 0}});
    pose("pata_e", {.rot = {(-0.75f + 0.35f * w) * e, 0, 0}});
}

void GestosPeca::g_mago(float k) {
    const float e = E(k, 0.25f, 0.7f);
    pose("cajado", {.rot = {0, 0, 0.1f * e}, .desvio = {0, 0.13f * e, 0}});
    brilho("cajado", CIANO, 0.5f * e);
    pose("cristal", {.rot = {0, TAU * S(k, 0.1f, 0.9f), 0}, .escala = 1 + 0.25f * e});
    brilho("cristal", CIANO, 1.6f * e);
}

void GestosPeca::g_clerigo(float k) {
    const float e = E(k, 0.25f, 0.7f);
    pose("cajado", {.desvio = {0, 0.12f * e, 0}});
    pose("sol", {.rot = {0, 0, -TAU * S(k, 0.05f, 0.95f)}, .escala = 1 + 0.15f * e});
    brilho("sol", SOL, 1.5f * e);
}

void GestosPeca::g_barbaro(float k) {
    // The blow is the short stretch from 0.3 to 0.42, where the axe covers 1.65 rad; the keys
    // around it are slower.
    pose("machado", {.rot = {K(k, {{0, 0}, {0.3f, -0.55f}, {0.42f, 1.1f}, {0.6f, 1.0f}, {1, 0}}), 0, 0}});
}

void GestosPeca::g_assassino(float k) {
    const float c = K(k, {{0, 0}, {0.2f, 1}, {0.3f, 0.55f}, {0.45f, 1.05f}, {0.6f, 0.55f}, {1, 0}});
    pose("adaga_d", {.rot = {-0.5f * c, 0, -1.1f * c}});
    pose("adaga_e", {.rot = {-0.5f * c, 0, 1.1f * c}});
    // The glow windows, 0.16 to 0.26 and 0.41 to 0.51, enclose the keys at 0.2 and 0.45 where c
    // peaks. Moving a strike means moving its window too.
    const float g = 1.4f * std::max(P(k, 0.16f, 0.1f), P(k, 0.41f, 0.1f));
    brilho("adaga_d", eng::colors::white, g);
    brilho("adaga_e", eng::colors::white, g);
}

void GestosPeca::g_paladino(float k) {
    const float b = K(k, {{0, 0}, {0.22f, 1}, {0.34f, 0.55f}, {0.5f, 1}, {0.62f, 0.55f}, {1, 0}});
    pose("maca", {.rot = {0.65f * b, 0, -1.05f * b}});
    // The shield answers each blow of the mace: the windows open at 0.2 and 0.48, just before b
    // reaches 1 at 0.22 and 0.5.
    const float h = std::max(P(k, 0.2f, 0.1f), P(k, 0.48f, 0.1f));
    pose("escudo", {.rot = {0, 0, 0.08f * h}, .desvio = {0.015f * h, 0, 0}});
    brilho("escudo", SOL, 1.2f * h);
}

void GestosPeca::g_dragao(float k) {
    const float e = E(k, 0.15f, 0.75f);
    // The phase of -PI / 2 starts the sine at -1, so the wings open from their low point. The
    // angle then beats three times between 0.15 and 0.70, scaled by e.
    const float f = (0.15f + 0.55f * (0.5f + 0.5f * std::sin(6 * PI * k - PI / 2))) * e;
    pose("asa_e", {.rot = {0, 0, f}});
    pose("asa_d", {.rot = {0, 0, -f}});
    pose("cauda", {.rot = {0, 0.5f * std::sin(4 * PI * k) * e, 0}});
}

void GestosPeca::g_valquiria(float k) {
    const float e = E(k, 0.2f, 0.75f);
    pose("machado", {.rot = {0, TAU * S(k, 0.1f, 0.85f), 0}, .desvio = {0, 0.1f * e, 0}});
}

void GestosPeca::g_ariete(float k) {
    pose("tronco", {.desvio = {0, 0, K(k, {{0, 0}, {0.4f, -0.11f}, {0.5f, 0.13f}, {0.62f, 0.1f}, {1, 0}})}});
}

void GestosPeca::g_monge(float k) {
    pose("bastao", {.rot = {0, 0, -TAU * S(k, 0.05f, 0.95f)}, .desvio = {0, 0.06f * B(k), 0}});
}

void GestosPeca::g_balao(float k) {
    const float e = E(k, 0.15f, 0.6f);
    pose("chama", {.escala = 1 + 1.1f * e});
    brilho("chama", CHAMA, 1.8f * e);
}

void GestosPeca::g_titan(float k) {
    const float x = K(k, {{0, 0}, {0.42f, -2.5f}, {0.56f, -2.6f}, {0.66f, -0.2f}, {0.84f, -0.2f}, {1, 0}});
    // E alone would already be climbing during the lift, as it rises from the start up to 0.64.
    // The test on k keeps the glow dark until the arms are about to reach -0.2 at 0.66.
    const float h = k > 0.6f ? E(k, 0.64f, 0.7f) : 0;
    for (const char* b : {"braco_d", "braco_e"}) {
        pose(b, {.rot = {x, 0, 0}});
        brilho(b, RUNA, 0.6f * h);
    }
}

void GestosPeca::g_titan_golpe(float k) {
    const float x = K(k, {{0, 0}, {0.2f, -2.3f}, {0.34f, -1.05f}, {0.7f, -1.05f}, {1, 0}});
    pose("braco_d", {.rot = {x, 0, 0}});
    pose("braco_e", {.rot = {x, 0, 0}});
}

void GestosPeca::g_construtor_tijolo(float k) {
    const float f = std::clamp((k - 0.12f) / 0.72f, 0.0f, 1.0f);
    // The same kind of dip as mergulho, 0.12 long before the toss and 0.16 after it. Its bounds
    // are those where f reaches 0 and 1.
    const float c = k < 0.12f ? -0.035f * B(k / 0.12f) : k > 0.84f ? -0.035f * B((k - 0.84f) / 0.16f) : 0;
    pose("tijolo", {.rot = {3 * PI * S01(f), 0, 0.35f * B(f)}, .desvio = {0, 0.48f * arremesso(f) + c, 0}});
}

void GestosPeca::g_construtor_martelo(float k) {
    const float a =
        K(k, {{0, 0}, {0.24f, 0.55f}, {0.34f, 0.6f}, {0.42f, 1.0f}, {0.5f, 0.5f}, {0.6f, 1.0f}, {0.7f, 0.55f}, {1, 0}});
    const float s = K(k, {{0, 0}, {0.24f, 0.09f}, {0.7f, 0.09f}, {1, 0}});
    pose("martelo", {.rot = {a, 0, 0}, .desvio = {0, s, 0}});
    // The flashes enclose the two hammer blows, the keys of a that reach 1.0 at 0.42 and 0.6.
    brilho("martelo", SOL, 0.9f * std::max(P(k, 0.38f, 0.1f), P(k, 0.56f, 0.1f)));
}

void GestosPeca::g_golem_bloco(float k) {
    const float f = std::clamp((k - 0.15f) / 0.62f, 0.0f, 1.0f);
    pose("braco_d",
         {.rot = {K(k, {{0, 0}, {0.12f, 0.35f}, {0.2f, -0.7f}, {0.3f, -0.2f}, {0.72f, -0.35f}, {0.8f, 0.25f}, {1, 0}}),
                  0, 0}});
    pose("bloco", {.rot = {TAU * S01(f), 0, 0.3f * B(f)}, .desvio = {0, 0.42f * arremesso(f), 0.04f * B(f)}});
    // The sprout shakes only once the block is back, as f reaches 1 at k = 0.77; the bell spans
    // the remaining 0.23.
    pose("broto", {.rot = {0, 0, k > 0.77f ? 0.45f * B((k - 0.77f) / 0.23f) * std::sin(40 * k) : 0}});
}

void GestosPeca::g_golem_palmas(float k) {
    const float e = E(k, 0.2f, 0.8f);
    const float j =
        K(k, {{0, 0}, {0.2f, 0.15f}, {0.33f, 0.85f}, {0.45f, 0.25f}, {0.58f, 0.85f}, {0.72f, 0.15f}, {1, 0}});
    const float h = std::max(P(k, 0.29f, 0.09f), P(k, 0.54f, 0.09f));
    pose("braco_d", {.rot = {-1.4f * e, 0, j}});
    pose("braco_e", {.rot = {-1.4f * e, 0, -j}});
    brilho("braco_d", SEIVA, 0.8f * h);
    brilho("braco_e", SEIVA, 0.8f * h);
    pose("broto", {.rot = {0, 0, 0.25f * h}});
}

void GestosPeca::g_golem_broto(float k) {
    const float g = K(k, {{0, 1}, {0.18f, 1.7f}, {0.3f, 1.45f}, {0.75f, 1.45f}, {1, 1}});
    // The factor 1 - k brings the sway to zero at the end, which the sine by itself would not do.
    pose("broto", {.rot = {0.2f * std::sin(18 * k) * (1 - k), TAU * S(k, 0.15f, 0.8f), 0}, .escala = g});
    const float q = 0.22f * std::sin(26 * k) * E(k, 0.15f, 0.85f);
    // B(k) has opposite signs on the two arms and spreads them, while q has the same sign on both
    // and swings them together.
    pose("braco_d", {.rot = {-0.25f * B(k), 0, -0.3f * B(k) + q}});
    pose("braco_e", {.rot = {-0.25f * B(k), 0, 0.3f * B(k) + q}});
}

void GestosPeca::g_golem_obra(float k) {
    const float x = K(k, {{0, 0}, {0.38f, -2.7f}, {0.5f, -2.75f}, {0.62f, -0.75f}, {0.85f, -0.75f}, {1, 0}});
    const float j = 0.3f * E(k, 0.3f, 0.8f);
    const float h = k > 0.58f ? E(k, 0.6f, 0.72f) : 0;
    pose("braco_d", {.rot = {x, 0, j}});
    pose("braco_e", {.rot = {x, 0, -j}});
    brilho("braco_d", SEIVA, 0.9f * h);
    brilho("braco_e", SEIVA, 0.9f * h);
    pose("broto", {.rot = {0, 0, 0.5f * h * std::sin(45 * k)}});
}

void GestosPeca::g_kayma_aceno(float k) {
    const float e = E(k, 0.2f, 0.78f);
    pose("braco_d", {.rot = {-0.55f * e, 0, -1.55f * e + 0.35f * std::sin(22 * k) * e}});
    pose("braco_e", {.rot = {0, 0, -0.12f * e}});
    pose("boca", {.escala = 1 + 0.45f * std::abs(std::sin(17 * k)) * E(k, 0.15f, 0.85f)});
    pose("copa", {.rot = {0.04f * std::sin(9 * k) * e, 0, -0.08f * e + 0.03f * std::sin(11 * k)}});
}

void GestosPeca::g_kayma_espreguica(float k) {
    const float e = E(k, 0.3f, 0.7f);
    pose("braco_d", {.rot = {-0.7f * e, 0, -1.35f * e}});
    pose("braco_e", {.rot = {-0.7f * e, 0, 1.35f * e}});
    pose("boca", {.escala = 1 + 0.7f * e});
    const float h = k > 0.6f ? E(k, 0.62f, 0.72f) : 0;
    pose("copa", {.rot = {0.05f * std::sin(50 * k) * h, 0, 0.1f * std::sin(40 * k) * h}, .desvio = {0, 0.03f * e, 0}});
    brilho("copa", FOLHA, 0.25f * h);
}

// The archer's practice: a half draw let go, then a full one, bow raised a little.
void GestosPeca::g_arqueiro(float k) {
    const float d = K(k, {{0, 0}, {0.18f, 1}, {0.8f, 1}, {1, 0}});
    const float p =
        K(k, {{0.2f, 0}, {0.32f, 0.6f}, {0.38f, 0.6f}, {0.42f, 0}, {0.52f, 0}, {0.64f, 1}, {0.7f, 1}, {0.72f, 0}});
    float v = 0;
    // The release times repeat the keys where p drops back to 0. From each one v shakes for 0.08
    // of the gesture, its size falling from 0.3 to 0 as u goes from 0 to 1.
    for (float solta : {0.42f, 0.72f})
        if (k >= solta && k < solta + 0.08f) {
            const float u = (k - solta) / 0.08f;
            v = std::sin(30 * u) * 0.3f * (1 - u);
        }
    const float r = 0.12f * S(k, 0.1f, 0.25f) * (1 - S(k, 0.75f, 0.9f));
    arqueiro(d, p, false, r, v);
}

// The shot: draw, hold with a tremble, let go at TIRO_SOLTA, sling the bow back.
void GestosPeca::g_arqueiro_tiro(float k) {
    const float d = K(k, {{0, 0}, {0.3f, 1}, {0.72f, 1}, {1, 0}});
    const float p = K(k, {{0.26f, 0}, {0.46f, 1}, {0.52f, 1}, {0.55f, 0}});
    const float solta = float(TIRO_SOLTA);
    float v = 0;
    if (k >= solta && k < solta + 0.2f) {
        const float u = (k - solta) / 0.2f;
        v = std::sin(40 * u) * 0.35f * (1 - u);
    }
    // The tremble is limited to the stretch where p holds at 1, between the keys 0.46 and 0.52.
    const float r = k > 0.46f && k < 0.52f ? 0.025f * std::sin(90 * k) : 0;
    // The third argument is true only from k = 0.18 until the release, the moment at which v
    // starts to shake.
    arqueiro(d, p, k > 0.18f && k < solta, r, v);
}
