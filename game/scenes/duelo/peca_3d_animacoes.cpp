// The animations of a piece view: moves, lunges, hits, glows, jumps, deaths,
// the tower's collapse and the knock-over, conversion, freezing, appearing
// and the gust sway. Each is one tween (or two) bound to the view, so it
// runs whether or not the returned Task is awaited and dies with the view.
#include <algorithm>
#include <cmath>

#include "engine/core/tween.hpp"
#include "engine/gfx/label_3d.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scenes/duelo/gestos_peca.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/peca_3d_interno.hpp"
#include "game/ui/tema/estilo.hpp"

using namespace peca_interno;

namespace {

constexpr float PI = eng::kPi;
constexpr eng::Vec3 CIMA{0, 1, 0};
constexpr eng::Vec3 UM{1, 1, 1};

// Waits for the tween's end; owned by the view, so it stops with it.
eng::Task<> aguardar(Peca3D& /*dono*/, std::shared_ptr<eng::Tween> t) {
    // The coroutine keeps its own shared_ptr to the tween, so the tween stays alive while awaited
    // even though the caller's local variable is gone.
    co_await *t;
}

eng::Task<> aguardar_tempo(Peca3D& p, double s) {
    co_await eng::wait(s);
    if (p.morta) co_return;
}

// Unit vector of v, or zero when v is too short (1e-6 or less) to have a direction, so the
// division never runs on a zero length.
eng::Vec3 ou_nada(eng::Vec3 v) {
    const float l = eng::length(v);
    return l > 1e-6f ? v * (1.0f / l) : eng::Vec3{};
}

}  // namespace

// A material parameter moved from a to b over a time, as a tween item.
static eng::Tween& mover_param(eng::Tween& t, Peca3D* p, std::string_view nome, float a, float b, double dur) {
    // The name is copied into the closure: a string_view would dangle if its text went away before
    // the tween's last step.
    std::string n(nome);
    return t.method<float>([p, n](float v) { p->_param(n, v); }, a, b, dur);
}

// A turn of the body about an axis of the view's frame, keeping its scale.
static eng::Tween& inclinar(eng::Tween& t, eng::Node3D* corpo, eng::Vec3 eixo, float a, float b, double dur) {
    // The angle is absolute: each step overwrites the body's whole rotation, so two turns of the
    // same body must not run in parallel. Writing the rotation alone leaves the scale free for an
    // escala beside it.
    return t.method<float>(
        [corpo, eixo](float v) { corpo->set_rotation(eng::Basis::from_axis_angle(eixo, v).euler()); }, a, b, dur);
}

// Takes a world direction into the view's own frame, where corpo_ is posed. The inverse basis also
// undoes the view's scale, which alters the length, so the result is made unit length again; a
// zero vector stays zero.
eng::Vec3 Peca3D::local_de(eng::Vec3 v) const {
    return ou_nada(global_transform().basis.inverse().apply(v));
}

void Peca3D::esconder_marcas() {
    for (eng::Node3D* n : {static_cast<eng::Node3D*>(barra_), static_cast<eng::Node3D*>(rotulo_hp_),
                           static_cast<eng::Node3D*>(rotulo_bonus_), static_cast<eng::Node3D*>(anel_),
                           static_cast<eng::Node3D*>(selo_), status_})
        if (n) n->hide();
}

// Common start of desabar and derrubar, which end by freeing the view. With morta set, pular,
// congelar and a second derrubar return early and the delayed steps of investir do nothing. The
// body goes back to the origin because both collapses then give it positions measured from there.
void Peca3D::parar_tudo() {
    agir(10);
    morta = true;
    if (gestos) gestos->ligado = false;
    parar_bob();
    corpo_->set_position({0, 0, 0});
    esconder_marcas();
}

eng::Task<> Peca3D::andar(eng::Vec3 destino, Casa nova) {
    agir(1.0);
    // The cell changes at once, while the view needs 0.7 s to get there (0.42 hop, 0.06 squash,
    // 0.22 recovery), or 0.88 s for TITAN. During the hop casa and the position on screen
    // disagree.
    casa = nova;
    const eng::Vec3 ini = global_position();
    const bool titan = tipo == TITAN;
    // A hop rises with its length: over 2 units it is 0.45 + 0.24 = 0.69 high. TITAN stays at 0.1
    // whatever the distance.
    const float h = titan ? 0.1f : 0.45f + 0.12f * eng::length(destino - ini);
    const double salto = titan ? 0.6 : 0.42;
    const eng::Vec3 pouso = titan ? eng::Vec3{1.12f, 0.84f, 1.12f} : eng::Vec3{1.18f, 0.8f, 1.18f};
    olhar_para(destino);
    auto t = create_tween();
    eng::Node3D* corpo = corpo_;
    t->method<float>(
         [this, corpo, ini, destino, h](float k) {
             // The sine is 0 at both ends and 1 halfway, so height and stretch vanish at take-off
             // and landing; at the top the body is 0.9 wide and 1.14 tall.
             const float s = std::sin(PI * k);
             set_global_position(eng::lerp(ini, destino, k) + CIMA * (s * h));
             corpo->set_scale({1 - 0.1f * s, 1 + 0.14f * s, 1 - 0.1f * s});
         },
         0.0f, 1.0f, salto)
        .trans(eng::Trans::Quad)
        .ease(eng::Ease::InOut);
    if (titan)
        t->callback([this] {
            if (gestos) gestos->rajada.emit(global_position());
        });
    escala(*t, corpo, pouso, 0.06);
    escala(*t, corpo, UM, 0.22);
    t->trans(eng::Trans::Back).ease(eng::Ease::Out);
    t->callback([this] {
        atualizar_selo();
        orientar_suave();
    });
    return aguardar(*this, t);
}

// Slides in a straight line, with no hop and without facing destino first. The flash fades over
// the same 0.55 s, and the facing is corrected once the view has arrived.
eng::Task<> Peca3D::rebobinar(eng::Vec3 destino, Casa nova) {
    agir(0.7);
    casa = nova;
    const eng::Vec3 ini = global_position();
    auto t = create_tween();
    t->method<float>([this, ini, destino](float k) { set_global_position(eng::lerp(ini, destino, k)); }, 0.0f, 1.0f,
                     0.55)
        .trans(eng::Trans::Sine)
        .ease(eng::Ease::InOut);
    t->parallel();
    mover_param(*t, this, "flash", 0.7f, 0.0f, 0.55);
    t->callback([this] {
        atualizar_selo();
        orientar_suave();
    });
    return aguardar(*this, t);
}

eng::Task<> Peca3D::investir(eng::Vec3 alvo, bool perto) {
    agir(0.7);
    // Seconds until the shot leaves. The value 0, which a view without gestos also gets, selects
    // the immediate lunge.
    atraso_tiro = gestos ? gestos->golpe() : 0;
    const double atraso = atraso_tiro;
    if (atraso > 0) {
        olhar_para(alvo, gestos ? gestos->giro_tiro() : 0.0f, 0.3);
        call_after(GestosPeca::TIRO_DUR * 0.8, [this, alvo] {
            if (!morta) olhar_para(alvo, 0, 0.25);
        });
    } else {
        olhar_para(alvo);
    }
    // Horizontal, and zero when the target is right above or at the view. The lunge reaches 0.42
    // units for a near target and 0.14 for a far one, so the recoil of a shot is 0.21 or 0.07.
    const eng::Vec3 desvio = ou_nada(horizontal(alvo - global_position())) * (perto ? 0.42f : 0.14f);
    auto t = create_tween();
    if (atraso > 0) {
        // The movement starts atraso later, so the busy time must cover the wait as well as the
        // 0.46 s of estocar; max keeps a later end that was already set.
        ocupado_ate_ = std::max(ocupado_ate_, agora() + atraso + 0.7);
        t->interval(atraso);
        // The lunge is added when the shot leaves, from where the view stands
        // then; a bow recoils instead (half the way, backwards).
        t->callback([this, tw = t.get(), desvio] {
            // The tween is captured as a raw pointer, valid here because the tween itself is
            // running this callback. A shared_ptr stored inside its own callback would form a
            // cycle and keep it alive.
            if (!morta) estocar(*tw, desvio * -0.5f);
        });
    } else {
        estocar(*t, desvio);
    }
    // Resumes the caller near full reach (0.08 s squash plus 0.1 s thrust), not at the end, so
    // what follows the await coincides with the blow while the return plays on by itself.
    return aguardar_tempo(*this, atraso + 0.17);
}

void Peca3D::estocar(eng::Tween& t, eng::Vec3 desvio) {
    // Read once on entry: k goes from 0 to 1 and back to 0 around this point, so the view ends
    // where it stood. Positions are written as absolute values, so any other move of the view
    // during these 0.46 s would be overwritten.
    const eng::Vec3 ini = global_position();
    auto mover = [this, ini, desvio](float k) { set_global_position(ini + desvio * k); };
    escala(t, corpo_, {1.1f, 0.88f, 1.1f}, 0.08);
    t.method<float>(mover, 0.0f, 1.0f, 0.1).trans(eng::Trans::Quad).ease(eng::Ease::Out);
    t.parallel();
    escala(t, corpo_, {0.92f, 1.15f, 0.92f}, 0.1);
    t.interval(0.06);
    t.method<float>(mover, 1.0f, 0.0f, 0.22).trans(eng::Trans::Back).ease(eng::Ease::Out);
    t.parallel();
    escala(t, corpo_, UM, 0.22);
    t.trans(eng::Trans::Back).ease(eng::Ease::Out);
}

void Peca3D::levar_dano(eng::Vec3 origem, float forca, bool com_origem) {
    agir(0.7);
    pos_dano_ = position();
    auto flash = create_tween();
    mover_param(*flash, this, "flash", 1.0f, 0.0f, 0.35);
    // The clamp keeps weak hits visible and strong ones bounded. At forca 1 the tilt is 0.42 rad
    // and the recoil 0.22; for a TORRE f becomes 0.35, which gives 0.147 rad and no recoil.
    float f = std::clamp(forca, 0.35f, 1.5f);
    const bool torre = tipo == DadosDuelo::TORRE;
    if (torre) f *= 0.35f;
    eng::Vec3 d = com_origem ? horizontal(global_position() - origem) : eng::Vec3{};
    // Without an origin, or with one at the view's own spot, there is no direction to normalise;
    // the parity of id then picks the side.
    if (eng::length(d) < 0.01f) d = {id % 2 == 0 ? 1.0f : -1.0f, 0, 0.3f};
    d = eng::normalized(d);
    // A positive turn about up x d carries the top of the body towards d, away from the blow.
    const eng::Vec3 eixo = local_de(eng::cross(CIMA, d));
    eng::Vec3 recuo = torre ? eng::Vec3{} : d * (0.22f * f);
    // set_position works in the parent's frame, while d is a world direction.
    if (const eng::Node3D* pai = parent_3d()) recuo = pai->global_transform().basis.inverse().apply(recuo);
    const float inclina = 0.42f * f;
    const eng::Vec3 ini = pos_dano_;
    eng::Node3D* corpo = corpo_;
    eng::Tween& t = *novo(dano_);
    t.method<float>(
        [this, corpo, eixo, recuo, inclina, f, ini](float k) {
            float ang, s;
            eng::Vec3 esc, off;
            // From k = 0 to 1 the body leans and recoils to its peak; after that r runs from 0 to
            // 1 and cos(2.5 pi r) swings it through upright at r = 0.2 and 0.6 while (1 - r)
            // squared damps it. Angle and offset join at k = 1, and at k = 2 angle, offset and
            // scale are all at rest.
            if (k < 1) {
                const float e = std::sin(PI * k / 2);
                ang = inclina * e;
                esc = {1 + 0.16f * f * e, 1 - 0.22f * f * e, 1 + 0.16f * f * e};
                off = recuo * e;
            } else {
                const float r = k - 1;
                ang = inclina * std::cos(2.5f * PI * r) * (1 - r) * (1 - r);
                s = 0.12f * f * std::sin(3 * PI * r) * (1 - r);
                esc = {1 - 0.6f * s, 1 + s, 1 - 0.6f * s};
                off = recuo * std::pow(1 - r, 2.5f);
            }
            corpo->set_basis(eng::Basis::from_axis_angle(eixo, ang) * eng::Basis::from_scale(esc));
            set_position(ini + off);
        },
        0.0f, 2.0f, 0.62);
}

void Peca3D::curar() {
    agir(0.6);
    // reforcar drives the same two glow parameters with its own colour, so the colour has to be
    // set again before each glow.
    _param("brilho_cor", eng::Color::hex("#6dffa0"));
    auto g = create_tween();
    mover_param(*g, this, "brilho", 1.4f, 0.0f, 0.6);
    auto t = create_tween();
    escala(*t, corpo_, {1.12f, 1.12f, 1.12f}, 0.12);
    escala(*t, corpo_, UM, 0.3);
    t->trans(eng::Trans::Elastic).ease(eng::Ease::Out);
}

void Peca3D::reforcar(eng::Color cor) {
    agir(0.6);
    _param("brilho_cor", cor);
    auto g = create_tween();
    mover_param(*g, this, "brilho", 1.6f, 0.0f, 0.7);
    auto t = create_tween();
    escala(*t, corpo_, {1.2f, 1.2f, 1.2f}, 0.1);
    t->trans(eng::Trans::Back).ease(eng::Ease::InOut);
    escala(*t, corpo_, UM, 0.35);
    t->trans(eng::Trans::Elastic).ease(eng::Ease::Out);
}

// Moves modelo_ rather than corpo_, so a jump does not overwrite the pose that hits, lunges and
// turns write to the body.
void Peca3D::pular(float alto, double atraso) {
    if (morta || !modelo_ || e_obra_ou_torre()) return;
    const float b = modelo_->position().y;
    eng::Node3D* m = modelo_;
    // modelo_ rests at scale ESCALA, not at 1, so each squash is a multiple of it and the closing
    // E(UM) restores the resting size.
    const auto E = [](eng::Vec3 s) { return s * ESCALA; };
    auto t = create_tween();
    if (atraso > 0) t->interval(atraso);
    escala(*t, m, E({1.12f, 0.84f, 1.12f}), 0.07);
    altura(*t, m, b + alto, 0.16);
    t->trans(eng::Trans::Quad).ease(eng::Ease::Out);
    t->parallel();
    escala(*t, m, E({0.92f, 1.12f, 0.92f}), 0.1);
    altura(*t, m, b, 0.14);
    t->trans(eng::Trans::Quad).ease(eng::Ease::In);
    t->parallel();
    escala(*t, m, E(UM), 0.14);
    escala(*t, m, E({1.08f, 0.92f, 1.08f}), 0.05);
    escala(*t, m, E(UM), 0.12);
    t->trans(eng::Trans::Back).ease(eng::Ease::InOut);
}

eng::Task<> Peca3D::morrer(bool grande) {
    agir(10);
    morta = true;
    if (gestos) gestos->ligado = false;
    parar_bob();
    esconder_marcas();
    eng::Node3D* corpo = corpo_;
    auto t = create_tween();
    mover_param(*t, this, "flash", 1.0f, 0.0f, 0.25);
    // The big death swells during the flash, greys, then sinks 1.2 while tilting: 0.25 + 0.3 + 0.9
    // = 1.45 s, with no dissolve and no _morrendo. The other one tips a quarter turn about x and
    // dissolves: 0.25 + 0.45 + 0.5 = 1.2 s.
    if (grande) {
        t->parallel();
        escala(*t, corpo, {1.25f, 1.25f, 1.25f}, 0.25);
        mover_param(*t, this, "cinza", 0.0f, 1.0f, 0.3);
        altura(*t, corpo, -1.2f, 0.9);
        t->trans(eng::Trans::Quad).ease(eng::Ease::In);
        t->parallel().method<float>(
            [corpo](float v) {
                eng::Vec3 r = corpo->rotation();
                r.z = v;
                corpo->set_rotation(r);
            },
            0.0f, 0.25f, 0.9);
    } else {
        mover_param(*t, this, "cinza", 0.0f, 1.0f, 0.25);
        t->parallel().method<float>([corpo](float v) { corpo->set_rotation({v, 0, 0}); }, 0.0f, -PI / 2, 0.45);
        t->trans(eng::Trans::Bounce).ease(eng::Ease::Out);
        t->callback([this] { _morrendo(); });
        mover_param(*t, this, "sumir", 0.0f, 1.0f, 0.5);
    }
    // Must stay the last step of both branches, since the tween dies with the view.
    t->callback([this] { queue_free(); });
    return aguardar(*this, t);
}

eng::Task<> Peca3D::desabar(double dur) {
    parar_tudo();
    eng::Node3D* corpo = corpo_;
    // The shake takes 0.4 s and the fall the rest: a dur of 1.6 leaves 1.2 for sinking and 0.72
    // for greying. A dur below 0.4 gives 0 instead of a negative time, and the shake still plays
    // in full.
    const double resto = std::max(0.0, dur - 0.4);
    auto t = create_tween();
    mover_param(*t, this, "flash", 1.0f, 0.0f, 0.25);
    t->parallel().method<float>(
        [corpo](float k) {
            // The amplitude falls from 0.06 to 0, so the body is back at its origin when the
            // sinking starts; the different frequencies on x and z keep the shake from running
            // along one line.
            const float a = (1 - k) * 0.06f;
            corpo->set_position({std::sin(70 * k) * a, 0, std::cos(53 * k) * a});
        },
        0.0f, 1.0f, 0.4);
    altura(*t, corpo, -1.7f, resto);
    t->trans(eng::Trans::Quad).ease(eng::Ease::In);
    t->parallel().to([corpo] { return corpo->rotation(); }, [corpo](eng::Vec3 r) { corpo->set_rotation(r); },
                     eng::Vec3{0.12f, 0, 0.28f}, resto);
    t->trans(eng::Trans::Quad).ease(eng::Ease::In);
    t->parallel();
    escala(*t, corpo, {1.06f, 0.82f, 1.06f}, resto);
    t->parallel();
    mover_param(*t, this, "cinza", 0.0f, 0.85f, resto * 0.6);
    t->callback([this] { queue_free(); });
    return aguardar(*this, t);
}

// Returns at once, without waiting for the fall, the world point to treat as its end: 0.75 past
// the view for a piece, the view's own place for a building or a view already dead. The view's
// node stays put; the animation displaces corpo_ alone.
eng::Vec3 Peca3D::derrubar(eng::Vec3 de, double atraso) {
    if (morta) return global_position();
    parar_tudo();
    eng::Vec3 d = horizontal(global_position() - de);
    d = eng::length(d) < 0.01f ? eng::Vec3{0, 0, 1} : eng::normalized(d);
    const eng::Vec3 eixo = local_de(eng::cross(CIMA, d));
    const eng::Vec3 dl = local_de(d);
    eng::Node3D* corpo = corpo_;
    auto t = create_tween();
    if (atraso > 0) t->interval(atraso);
    mover_param(*t, this, "flash", 0.35f, 0.0f, 0.3);
    eng::Vec3 fim = global_position();
    if (DadosDuelo::e_construcao(tipo)) {
        t->parallel().method<float>(
            [corpo](float k) {
                corpo->set_position({std::sin(50 * k) * (1 - k) * 0.05f, 0, 0});
            },
            0.0f, 1.0f, 0.3);
        altura(*t, corpo, -0.35f, 0.45);
        t->trans(eng::Trans::Quad).ease(eng::Ease::In);
        t->parallel();
        escala(*t, corpo, {1.1f, 0.6f, 1.1f}, 0.45);
        t->trans(eng::Trans::Quad).ease(eng::Ease::In);
        t->parallel();
        inclinar(*t, corpo, eixo, 0, 0.18f, 0.45);
        t->parallel();
        mover_param(*t, this, "cinza", 0.0f, 0.6f, 0.45);
    } else {
        const bool voa = VOAM.find(tipo) != std::string_view::npos;
        const bool titan = tipo == TITAN;
        // TITAN does not rise, and takes 0.75 s instead of 0.46. Pieces listed in VOAM rise 0.05
        // and end at -0.12, below their base; the others are thrown up 0.22 and land at 0.
        const float sobe = titan ? 0 : voa ? 0.05f : 0.22f;
        const double t_sobe = titan ? 0.25 : 0.14, t_cai = titan ? 0.5 : 0.32;
        t->parallel();
        posicao(*t, corpo, dl * 0.12f + CIMA * sobe, t_sobe);
        t->trans(eng::Trans::Quad).ease(eng::Ease::Out);
        t->parallel();
        inclinar(*t, corpo, eixo, 0, 0.45f, t_sobe);
        posicao(*t, corpo, dl * 0.3f - CIMA * (voa ? 0.12f : 0.0f), t_cai);
        t->trans(eng::Trans::Quad).ease(eng::Ease::In);
        t->parallel();
        // Starts at the 0.45 rad where the previous turn ends; the two values must change together
        // or the body would jump. 1.35 rad is about 77 degrees, nearly flat.
        inclinar(*t, corpo, eixo, 0.45f, 1.35f, t_cai);
        t->trans(eng::Trans::Bounce).ease(eng::Ease::Out);
        t->parallel();
        mover_param(*t, this, "cinza", 0.0f, 0.55f, t_cai + 0.3);
        fim = fim + d * 0.75f;
    }
    sumir_caida(*t);
    return fim;
}

// The end of a knock-over: a hold, then the dissolve while the body settles
// a little lower from wherever it fell.
void Peca3D::sumir_caida(eng::Tween& t) {
    t.interval(0.3);
    t.callback([this] { _morrendo(); });
    mover_param(t, this, "sumir", 0.0f, 1.0f, 0.5);
    // The settling takes 0.55 s against 0.5 for the dissolve, and the next step waits for both, so
    // the view is freed after it has fully dissolved.
    t.parallel();
    altura(t, corpo_, -0.15f, 0.55);
    t.callback([this] { queue_free(); });
}

eng::Task<> Peca3D::converter(int novo_dono) {
    agir(1.4);
    // dono indexes the team colour tables below, so it is held to 0 or 1.
    dono = std::clamp(novo_dono, 0, 1);
    if (bob_) bob_->pause();
    eng::Node3D* corpo = corpo_;
    auto t = create_tween();
    t->method<float>(
         [corpo](float a) {
             eng::Vec3 r = corpo->rotation();
             r.y = a;
             corpo->set_rotation(r);
         },
         0.0f, 2 * PI, 0.6)
        .trans(eng::Trans::Cubic)
        .ease(eng::Ease::InOut);
    t->parallel();
    altura(*t, corpo, 0.4f, 0.3);
    t->trans(eng::Trans::Quad).ease(eng::Ease::Out);
    // Waits for the 0.6 s turn, the longer of the two parallel items, so colours, facing and bar
    // change while the body is still 0.4 up, just before it drops.
    t->callback([this] {
        const size_t lado = size_t(dono);
        _param("time_cor", Estilo::COR_TIME[lado]);
        _param("time_escura", Estilo::COR_TIME_ESCURA[lado]);
        orientar();
        atualizar_barra(false);
    });
    altura(*t, corpo, 0, 0.25);
    t->trans(eng::Trans::Bounce).ease(eng::Ease::Out);
    t->callback([this, corpo] {
        eng::Vec3 r = corpo->rotation();
        // A full turn looks the same as 0; writing 0 leaves no 2 pi behind for a later rotation
        // tween to unwind.
        r.y = 0;
        corpo->set_rotation(r);
        if (!morta) comecar_idle();
    });
    return aguardar(*this, t);
}

void Peca3D::congelar(bool sim, bool animar) {
    // A call that changes nothing ends here, so the ice does not fade in again on a view already
    // frozen.
    if (sim == congelada || morta) return;
    congelada = sim;
    if (gestos) gestos->ligado = !sim;
    if (bob_) sim ? bob_->pause() : bob_->play();
    if (!animar) {
        _param("gelo", sim ? 1.0f : 0.0f);
        return;
    }
    agir(0.5);
    auto t = create_tween();
    mover_param(*t, this, "gelo", sim ? 0.0f : 1.0f, sim ? 1.0f : 0.0f, 0.45);
    if (sim) {
        t->parallel();
        mover_param(*t, this, "flash", 0.8f, 0.0f, 0.35);
    }
}

eng::Task<> Peca3D::surgir() {
    agir(0.6);
    // Applied before the tween's first step, so the view does not show at full size first. The
    // Back ease then overshoots 1 a little before settling.
    corpo_->set_scale({0.05f, 0.05f, 0.05f});
    auto t = create_tween();
    escala(*t, corpo_, UM, 0.45);
    t->trans(eng::Trans::Back).ease(eng::Ease::Out);
    t->parallel();
    mover_param(*t, this, "flash", 1.0f, 0.0f, 0.5);
    return aguardar(*this, t);
}

void Peca3D::balancar(eng::Vec3 origem, float forca) {
    if (!pode_gesticular()) return;
    const eng::Vec3 d = horizontal(global_position() - origem);
    if (eng::length(d) < 0.01f) return;
    const eng::Vec3 eixo = local_de(eng::cross(CIMA, eng::normalized(d)));
    const float amp = forca * (tipo == DadosDuelo::TORRE ? 0.3f : 1.0f);
    balancou_ = true;
    eng::Node3D* corpo = corpo_;
    eng::Tween& t = *novo(balanco_);
    // One and a half swings that die out, first away from origem. With amp 0.2 the first peak,
    // near k = 1/6, is about 0.2 * 5/6 = 0.17 rad; a TORRE gets 0.3 of that.
    t.method<float>(
        [corpo, eixo, amp](float k) {
            corpo->set_rotation(eng::Basis::from_axis_angle(eixo, amp * std::sin(3 * PI * k) * (1 - k)).euler());
        },
        0.0f, 1.0f, 0.9);
    t.callback([corpo] { corpo->set_rotation({0, 0, 0}); });
}
