// The card sequences played on a target piece.
#include <algorithm>
#include <cmath>

#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scenes/duelo/efeitos_cartas.hpp"
#include "game/scenes/duelo/peca_3d.hpp"

using eng::Color;
using eng::Vec3;

namespace {

// Unit directions with two uses here: scaled, they lift a start point above the piece, as in p +
// CIMA * 0.2f, and unscaled they give a burst of sparks its heading.
constexpr Vec3 CIMA{0, 1, 0};
constexpr Vec3 BAIXO{0, -1, 0};

}  // namespace

// Everything is launched in one beat, and the closing wait is what holds back whoever awaits this
// task. The Lance comes by value, so the coroutine frame owns its copy and l.p and l.c stay valid
// across a suspension.
eng::Task<> EfeitosCartas::_furia(Lance l) {
    Efeitos3D& fx = *_fx();
    const Vec3 p = l.p;
    _som("magia", -1, 0.75f);
    fx.circulo(p, l.c, 0.8f, 0.5f, 6, 3.0f);
    fx.feixe(p, l.c, 0.5f, 3.0f, 0.35f);
    fx.choque(p, l.c, 1.8f, 0.5f, 0.07f, 0.2f);
    fx.faiscas(p + CIMA * 0.2f, Color::hex("#ffb020"), 28, 1.0f, 2.0f, 0.4f, -2.5f, CIMA, 25, 0.22f);
    _tremer(0.12f);
    co_await _esperar(0.55);
}

eng::Task<> EfeitosCartas::_esc(Lance l) {
    _som("magia", -2, 1.35f);
    _fx()->bolha(l.p, l.c, 0.7f, 0.9f);
    _fx()->choque(l.p, l.c, 1.7f, 0.5f, 0.06f, 0.2f);
    co_await _esperar(0.45);
}

eng::Task<> EfeitosCartas::_cura(Lance l) {
    Efeitos3D& fx = *_fx();
    _som("cura", 0, 1.0f);
    fx.feixe(l.p, l.c, 0.45f, 5.0f, 0.45f, -1);
    fx.circulo(l.p, l.c, 0.8f, 0.65f, 8, 1.5f);
    fx.faiscas(l.p + CIMA * 0.2f, l.c, 16, 1.0f, 1.2f, 0.35f, -1.5f);
    co_await _esperar(0.55);
}

eng::Task<> EfeitosCartas::_armadura(Lance l) {
    Efeitos3D& fx = *_fx();
    const Vec3 p = l.p;
    const Color brilho = Color::hex("#fff1c0");
    _som("golpe", -2, 1.45f);
    // This second strike sound shares its 0.16 delay with the second burst of sparks below, so the
    // two land together; change both or they drift apart.
    _depois(0.16, [this] { _som("golpe", -4, 1.7f); });
    fx.circulo(p, l.c, 0.8f, 0.55f, 4, 1.0f);
    fx.feixe(p, l.c, 0.48f, 2.2f, 0.2f);
    fx.choque(p, l.c, 1.7f, 0.45f, 0.06f, 0.2f);
    fx.faiscas(p + CIMA * 0.45f, brilho, 24, 0.55f, 3.6f, 0.15f, 7.0f, CIMA, 85, 0.14f);
    // The point and colour are captured by copy, because the callback runs after this function has
    // moved on to its wait. That wait of 0.5 outlasts the 0.16 delay, so both hits fall inside the
    // sequence.
    _depois(0.16, [this, p, brilho] {
        _fx()->faiscas(p + CIMA * 0.6f, brilho, 16, 0.5f, 3.2f, 0.15f, 7.0f, CIMA, 85, 0.14f);
    });
    co_await _esperar(0.5);
}

eng::Task<> EfeitosCartas::_raio(Lance l) {
    const Vec3 p = l.p;
    // The darkening is requested first and 0.16 passes before the bolt, so the strike arrives on a
    // scene that has already begun to dim.
    _escurecer(0.55f, 0.14f, 0.3f, 0.35f);
    co_await _esperar(0.16);
    // Fetched after the wait, not before it: no step in these sequences uses an effects reference
    // that was taken before a suspension. Keep that when adding beats.
    Efeitos3D& fx = *_fx();
    _som("explosao", -3, 1.5f);
    _som("magia", 0, 1.4f);
    fx.raio_ceu(p, l.c);
    _tremer(0.32f);
    fx.choque(p, l.c, 1.6f, 0.45f, 0.07f, 0.5f);
    fx.faiscas(p + CIMA * 0.3f, l.c, 18, 0.5f, 3.0f, 0.2f, 6.0f, CIMA, 80, 0.12f);
    _varrer(2, {p.x, p.z}, 2.2f, 0.5f, l.c, 1, 0.6f);
    co_await _esperar(0.35);
}

eng::Task<> EfeitosCartas::_vendaval(Lance l) {
    const Vec3 p = l.p;
    _som("vento", 0, 1.0f);
    // l.s mirrors the gust along z. With s = 1 the sweep is placed at p.z + 2 and the sparks below
    // start at p.z + 1.4 heading towards -z; with s = -1 both signs flip. The sweep's x is 0, not
    // the target's column.
    _varrer(1, {0, p.z + 2 * l.s}, 3.2f, 0.55f, l.c, -l.s, 0.9f);
    // A gust that blows from the player's side through the target.
    _fx()->faiscas(p + Vec3{0, 0.4f, 1.4f * l.s}, l.c, 30, 0.6f, 4.5f, 0.5f, 0, {0, 0, -l.s}, 18, 0.12f);
    co_await _esperar(0.3);
    _fx()->choque(p, l.c, 1.3f, 0.35f, 0.05f);
    co_await _esperar(0.1);
}

eng::Task<> EfeitosCartas::_protecao(Lance l) {
    const Vec3 p = l.p;
    _som("protecao", 0, 1.0f);
    _fx()->feixe(p, l.c, 0.55f, 5.0f, 0.55f, -1);
    _fx()->circulo(p, l.c, 0.85f, 0.8f, 8, 1.2f);
    co_await _esperar(0.25);
    Efeitos3D& fx = *_fx();
    fx.bolha(p, l.c, 0.75f, 1.0f);
    // These start 1.2 above the piece and head down, so they fall over the bubble launched in the
    // same beat.
    fx.faiscas(p + CIMA * 1.2f, Color::hex("#fff6c8"), 20, 0.9f, 1.0f, 0.45f, 1.5f, BAIXO, 30, 0.14f);
    fx.icone_subindo(p + CIMA * 0.2f, "shield-plus", l.c, 0, 1.6f);
    co_await _esperar(0.35);
}

eng::Task<> EfeitosCartas::_raizes(Lance l) {
    const Vec3 p = l.p;
    const Color folha = Color::hex("#5fbf4a");
    Efeitos3D& fx = *_fx();
    _som("raizes", 0, 1.0f);
    fx.circulo(p, l.c, 0.7f, 0.8f, 5, 0.6f);
    fx.poeira(p, 0.7f, {0.36f, 0.27f, 0.16f, 0.85f});
    fx.faiscas(p + CIMA * 0.05f, folha, 22, 0.7f, 2.2f, 0.45f, 2.0f, CIMA, 20, 0.12f);
    _varrer(2, {p.x, p.z}, 1.2f, 0.5f, l.c, 1, 0.5f);
    co_await _esperar(0.3);
    // The second beat comes 0.3 after the circle. The ring repeats the leaf colour of the sparks,
    // while the icon keeps the card's own colour.
    _fx()->choque(p, folha, 1.1f, 0.35f, 0.06f, 0.4f);
    _fx()->icone_subindo(p + CIMA * 0.2f, "sprout", l.c, 0, 1.6f);
    co_await _esperar(0.25);
}

eng::Task<> EfeitosCartas::_maldicao(Lance l) {
    const Vec3 p = l.p;
    Efeitos3D& fx = *_fx();
    _som("maldicao", 0, 1.0f);
    _escurecer(0.45f, 0.15f, 0.4f, 0.35f);
    fx.circulo(p, l.c, 0.85f, 0.85f, 3, -2.2f);
    fx.feixe(p, Color::hex("#5a2a99"), 0.5f, 3.0f, 0.5f, -1);
    fx.faiscas(p + CIMA * 1.6f, l.c, 24, 0.9f, 1.0f, 0.5f, 2.0f, BAIXO, 30, 0.16f);
    co_await _esperar(0.3);
    // The icon is held back 0.3 so that it rises out of a circle and beam already showing; the
    // whole sequence lasts 0.6.
    _fx()->icone_subindo(p + CIMA * 0.2f, "ghost", l.c, 0, 2.0f);
    co_await _esperar(0.3);
}

eng::Task<> EfeitosCartas::_gelo(Lance l) {
    const Vec3 p = l.p;
    const Color geada = Color::hex("#e8f8ff");
    Efeitos3D& fx = *_fx();
    _som("magia", -2, 1.6f);
    fx.circulo(p, l.c, 0.85f, 0.7f, 6, 0.6f);
    fx.feixe(p, geada, 0.5f, 3.0f, 0.45f, -1);
    fx.faiscas(p + CIMA * 1.8f, geada, 26, 0.9f, 1.0f, 0.45f, 2.5f, BAIXO, 25, 0.16f);
    _varrer(2, {p.x, p.z}, 1.4f, 0.55f, l.c, 1, 0.5f);
    co_await _esperar(0.4);
    // Sound, ring and icon share this beat at 0.4, after the falling frost has had time to show.
    // The sequence ends at 0.65.
    _som("golpe", -5, 1.8f);
    _fx()->choque(p, l.c, 1.4f, 0.4f, 0.06f, 0.35f);
    _fx()->icone_subindo(p + CIMA * 0.2f, "snowflake", l.c, 0, 1.6f);
    co_await _esperar(0.25);
}

eng::Task<> EfeitosCartas::_fraq(Lance l) {
    const Vec3 p = l.p;
    Efeitos3D& fx = *_fx();
    _som("converter", -1, 0.65f);
    fx.circulo(p, l.c, 0.8f, 0.65f, 6, -2.0f);
    fx.feixe(p, Color::hex("#8a4cff"), 0.5f, 3.0f, 0.4f, -1);
    fx.faiscas(p + CIMA * 1.6f, l.c, 22, 0.8f, 1.2f, 0.45f, 3.0f, BAIXO, 30, 0.2f);
    // Here the icon leaves with the other effects instead of on a later beat, so one wait of 0.6
    // covers the sequence.
    fx.icone_subindo(p, "trending-down", l.c, 0.1f, 1.7f);
    co_await _esperar(0.6);
}

eng::Task<> EfeitosCartas::_exec(Lance l) {
    const Vec3 p = l.p;
    Efeitos3D& fx = *_fx();
    _escurecer(0.55f, 0.15f, 0.45f, 0.35f);
    _som("morte", -4, 0.7f);
    fx.circulo(p, l.c, 0.9f, 0.75f, 3, -1.5f);
    fx.feixe(p, Color::hex("#b0102a"), 0.5f, 3.2f, 0.55f, -1);
    fx.icone_subindo(p + CIMA * 0.2f, "skull", l.c, 0, 2.2f);
    co_await _esperar(0.3);
    _som("corte", 0, 0.7f);
    _fx()->corte(p, l.c);
    // A white cut crosses the same point 0.1 after the coloured one. The final wait of 0.3 leaves
    // room for it before the task ends.
    _depois(0.1, [this, p] { _fx()->corte(p, eng::colors::white); });
    _tremer(0.22f);
    co_await _esperar(0.3);
}

eng::Task<> EfeitosCartas::_cata(Lance l) {
    _som("selecionar", -2, 0.8f);
    _fx()->circulo(l.p, l.c, 0.85f, 0.6f, 4, 3.0f);
    _varrer(3, {l.p.x, l.p.z}, 1.6f, 0.6f, l.c, 1, 0.8f, {-99, 99}, 1);
    co_await _esperar(0.35);
}

eng::Task<> EfeitosCartas::_sac(Lance l) {
    const Vec3 p = l.p, a = l.inimiga;
    _som("magia", -1, 0.6f);
    _fx()->feixe(p, l.c, 0.5f, 3.2f, 0.35f);
    _fx()->faiscas(p + CIMA * 0.2f, l.c, 16, 0.8f, 1.6f, 0.3f, -2.0f);
    co_await _esperar(0.3);
    // The generation is noted just before the orb's flight, which is awaited on the effects node
    // itself. It is handed to the cancel check after the flight, so that a cancel in between can
    // keep the impact from playing.
    const int g = _geracao;
    co_await _fx()->orbe(p + CIMA * 0.6f, a + CIMA * 0.8f, l.c, 0.6f, 1.6f, 0.17f);
    co_await _parar_se_cancelado(g);
    // The impact plays at the flight's far end, on l.inimiga and no longer on l.p. No wait
    // follows, so the task completes as soon as these effects are launched.
    _som("explosao", -2, 1.1f);
    _tremer(0.3f);
    _fx()->choque(a, l.c, 1.8f, 0.5f, 0.07f, 0.4f);
    _fx()->faiscas(a + CIMA * 0.8f, l.c, 16, 0.5f, 2.8f, 0.3f, 5.0f, CIMA, 80, 0.12f);
}

// Works on two points: the orb leaves l.p in the card's colour, and the arrival at l.destino is
// shown in the "cura" colour. As with the other orb sequence, the generation brackets the flight
// and nothing is awaited after the arrival.
eng::Task<> EfeitosCartas::_dreno(Lance l) {
    const Vec3 p = l.p, d = l.destino;
    const Color verde = cor("cura");
    _som("converter", -1, 0.8f);
    _fx()->circulo(p, l.c, 0.8f, 0.55f, 6, 2.0f);
    const int g = _geracao;
    co_await _fx()->orbe(p + CIMA * 0.5f, d + CIMA * 0.5f, l.c, 0.6f, 1.0f, 0.19f);
    co_await _parar_se_cancelado(g);
    _fx()->feixe(d, verde, 0.4f, 2.0f, 0.25f);
    _fx()->faiscas(d + CIMA * 0.3f, verde, 16, 0.8f, 1.4f, 0.3f, -1.5f);
}

eng::Task<> EfeitosCartas::_outra(Lance l) {
    _fx()->choque(l.p, l.c, 1.2f, 0.45f);
    co_await _esperar(0.3);
}

// Ignores its argument, so it needs no valid target point; the short wait still gives the awaiting
// sequence a pause.
eng::Task<> EfeitosCartas::_sem_alvo(Lance) {
    co_await _esperar(0.2);
}
