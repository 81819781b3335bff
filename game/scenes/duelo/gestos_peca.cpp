/*
 * Animates the named parts of a piece's model by posing them relative to a stored rest transform.
 * Preparation walks the model, records the parts and starts a random timer; when the timer fires,
 * a gesture is picked by class and a tween feeds its progress k, from 0 to 1, to a pose function.
 * Starting or stopping a gesture first returns the parts to rest and bumps a generation counter,
 * which makes callbacks of the earlier gesture harmless. Between gestures, a few classes get a
 * continuous sway computed from a running clock. The archer is special: its rest pose is replaced
 * by one with the bow on the back, and the model's own pose is kept as the aim.
 */
#include "game/scenes/duelo/gestos_peca.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/node_3d.hpp"
#include "game/scenes/duelo/gestos_peca_curvas.hpp"
#include "game/scenes/duelo/peca_3d.hpp"

using namespace gestos_curvas;

namespace {

constexpr float PI = eng::kPi;

// Rotations as unit quaternions (x, y, z, w), for the bow's spherical blend.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

// The axes are normalized first, so scale is dropped and must be carried separately. The branches
// divide by the largest available component, which keeps s away from zero: identity has trace 3, s
// = 4 and gives (0, 0, 0, 1), while a half turn about x has trace -1, takes the second branch and
// gives (1, 0, 0, 0).
Quat quat_de(const eng::Basis& b) {
    const eng::Vec3 X = eng::normalized(b.x), Y = eng::normalized(b.y), Z = eng::normalized(b.z);
    const float tr = X.x + Y.y + Z.z;
    Quat q;
    if (tr > 0) {
        const float s = std::sqrt(tr + 1) * 2;
        q = {(Y.z - Z.y) / s, (Z.x - X.z) / s, (X.y - Y.x) / s, 0.25f * s};
    } else if (X.x > Y.y && X.x > Z.z) {
        const float s = std::sqrt(1 + X.x - Y.y - Z.z) * 2;
        q = {0.25f * s, (Y.x + X.y) / s, (Z.x + X.z) / s, (Y.z - Z.y) / s};
    } else if (Y.y > Z.z) {
        const float s = std::sqrt(1 + Y.y - X.x - Z.z) * 2;
        q = {(Y.x + X.y) / s, 0.25f * s, (Z.y + Y.z) / s, (Z.x - X.z) / s};
    } else {
        const float s = std::sqrt(1 + Z.z - X.x - Y.y) * 2;
        q = {(Z.x + X.z) / s, (Z.y + Y.z) / s, 0.25f * s, (X.y - Y.x) / s};
    }
    return q;
}

Quat slerp(Quat a, Quat b, float t) {
    float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one when the dot product is negative makes the
    // blend take the shorter way round.
    if (c < 0) b = {-b.x, -b.y, -b.z, -b.w}, c = -c;
    float wa = 1 - t, wb = t;
    // For nearly equal rotations sin(ang) approaches zero, so the plain linear weights set above
    // are kept and the normalization below restores unit length.
    if (c < 0.9995f) {
        const float ang = std::acos(c), s = std::sin(ang);
        wa = std::sin((1 - t) * ang) / s;
        wb = std::sin(t * ang) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

eng::Basis rotacao(Quat q) {
    return eng::Basis::from_quaternion(q.x, q.y, q.z, q.w);
}

// A frame whose y axis is `dir`, turned from straight up by the shortest arc.
eng::Basis arco_de_cima(eng::Vec3 dir) {
    const eng::Vec3 cima{0, 1, 0}, d = eng::normalized(dir);
    const eng::Vec3 eixo = eng::cross(cima, d);
    const float s = eng::length(eixo), c = eng::dot(cima, d);
    // Straight up or down leaves the cross product without a usable axis. Up needs no turn; down
    // takes a half turn about x, which is as short as any other.
    if (s < 1e-6f) return c > 0 ? eng::Basis{} : eng::Basis::from_axis_angle({1, 0, 0}, PI);
    return eng::Basis::from_axis_angle(eixo * (1 / s), std::atan2(s, c));
}

// Spherical blend of two directions.
eng::Vec3 slerp_dir(eng::Vec3 a, eng::Vec3 b, float t) {
    a = eng::normalized(a), b = eng::normalized(b);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
    // return NaN.
    const float c = std::clamp(eng::dot(a, b), -1.0f, 1.0f);
    const float ang = std::acos(c);
    if (ang < 1e-4f) return eng::normalized(eng::lerp(a, b, t));
    const float s = std::sin(ang);
    return a * (std::sin((1 - t) * ang) / s) + b * (std::sin(t * ang) / s);
}

}  // namespace

namespace gestos_curvas {

// Smoothstep: clamps, then eases with zero slope at both ends. 0.25 becomes 0.15625 and 0.5 stays
// 0.5.
float S01(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    return f * f * (3 - 2 * f);
}

// Eased ramp from 0 at a to 1 at b; a and b must differ, since their gap is the divisor.
float S(float k, float a, float b) {
    return S01((k - a) / (b - a));
}

// Envelope that rises over 0..a, holds 1 and falls over b..1, so a pose scaled by it begins and
// ends at rest. E(0.1, 0.2, 0.8) is S01(0.5) = 0.5. For k in 0..1, a = 0 or b = 1 skips that ramp
// without dividing by zero.
float E(float k, float a, float b) {
    if (k < a) return S(k, 0, a);
    if (k > b) return 1 - S(k, b, 1);
    return 1;
}

float B(float u) {
    return std::sin(PI * std::clamp(u, 0.0f, 1.0f));
}

// A single hump confined to a..a + w, peaking at 1 in the middle. With w = 0 the window is empty,
// so the division isn't reached.
float P(float k, float a, float w) {
    return k > a && k < a + w ? B((k - a) / w) : 0;
}

// Eased interpolation through keys that must be listed by ascending t. Before the first key its
// value holds, after the last key that one's does, and an empty list gives 0. With keys (0, 0) and
// (0.5, 2), k = 0.25 is halfway and yields 1.
float K(float k, std::initializer_list<Chave> chaves) {
    const Chave* ant = nullptr;
    for (const Chave& c : chaves) {
        if (k <= c.t) {
            if (!ant) return c.y;
            const float gap = std::max(c.t - ant->t, 0.0001f);
            return ant->y + (c.y - ant->y) * S01((k - ant->t) / gap);
        }
        ant = &c;
    }
    return ant ? ant->y : 0;
}

}  // namespace gestos_curvas

GestosPeca::GestosPeca() : eng::Node("Gestos") {}
GestosPeca::~GestosPeca() = default;

void GestosPeca::preparar(eng::Node3D* peca, char tipo, eng::Node3D& modelo, int64_t semente) {
    peca_ = peca;
    if (peca) peca_ref_ = peca->ref();
    tipo_ = tipo;
    partes_.clear();
    auto visitar = [&](auto&& self, eng::Node& n) -> void {
        // Children are visited last to first and the first entry for a name wins, so among
        // siblings sharing a name the last one is recorded. A skipped duplicate is still descended
        // into.
        for (size_t i = n.child_count(); i-- > 0;) {
            eng::Node* c = n.child(i);
            if (auto* c3 = dynamic_cast<eng::Node3D*>(c); c3 && !partes_.count(c3->name())) {
                Parte p{.no = c3, .repouso = c3->transform()};
                // Glow is limited to meshes whose override is the shared piece material; brilho()
                // and repousar() set their parameters on these alone.
                if (auto* m = dynamic_cast<eng::MeshInstance3D*>(c3);
                    m && m->material_override() && m->material_override() == Peca3D::MAT())
                    p.brilhantes.push_back(m);
                partes_.emplace(c3->name(), std::move(p));
            }
            self(self, *c);
        }
    };
    visitar(visitar, modelo);
    arco_ = false;
    // The rig looks its five parts up with at(), which throws on a missing name, so all of them
    // are checked first. A model lacking one has no rig and gesticular() plays nothing for it.
    if (tipo == 'A' && tem("arco") && tem("corda") && tem("flecha") && tem("braco_d") && tem("braco_e"))
        preparar_arqueiro();
    // Waits and gesture choices come from this generator, so the same seed and the same calls
    // repeat the same sequence.
    rng_.set_seed(uint64_t(semente));
    // Created once: preparing again reuses the timer and doesn't connect disparar() a second time.
    if (!timer_) {
        timer_ = add<eng::Timer>();
        conexoes_ += timer_->timeout.connect([this] { disparar(); });
    }
    agendar(rng_.real_range(PRIMEIRA_MIN, ESPERA_MAX));
    continuo_ = (tipo == 'D' && tem("asa_e")) || (tipo == 'Z' && tem("bomba")) || (tipo == 'T' && tem("bandeira")) ||
                (tipo == 'Q' && tem("orbe")) || tem("copa") || tem("broto");
    // Pieces without a swaying part skip per-frame processing altogether.
    set_process(continuo_);
}

bool GestosPeca::tem(std::string_view nome) const {
    return partes_.count(std::string(nome)) > 0;
}

GestosPeca::Parte* GestosPeca::parte(std::string_view nome) {
    auto it = partes_.find(std::string(nome));
    return it == partes_.end() ? nullptr : &it->second;
}

// Does nothing outside the tree, so preparar() must run with this node already inside it for the
// first attempt to be scheduled.
void GestosPeca::agendar(double espera) {
    if (!timer_ || !is_inside_tree()) return;
    timer_->start(espera);
}

double GestosPeca::proxima_tentativa() const {
    return timer_ && !timer_->is_stopped() ? timer_->time_left() : -1;
}

void GestosPeca::disparar() {
    // peca_ is a raw pointer and is used only while peca_ref_ still vouches for the owner.
    eng::Node3D* dono = peca_ref_ ? peca_ : nullptr;
    if (ligado && dono && dono->is_visible_in_tree() && !ocupado()) {
        const auto* p = dynamic_cast<const Peca3D*>(dono);
        if (!p || p->pode_gesticular()) gesticular();
    }
    // Rescheduled whether or not a gesture played, so a hidden, busy or held piece simply tries
    // again 4 to 11 seconds later.
    agendar(rng_.real_range(ESPERA_MIN, ESPERA_MAX));
}

void GestosPeca::gesticular() {
    switch (tipo_) {
        case 'G':
            return tocar(&GestosPeca::g_guerreiro, 1.1);
        case 'L':
            return tocar(&GestosPeca::g_lanceiro, 1.25);
        case 'A':
            if (arco_) tocar(&GestosPeca::g_arqueiro, 2.4);
            return;
        case 'C':
        case 'E':
            return tocar(&GestosPeca::g_montaria, 1.5);
        case 'M':
            return tocar(&GestosPeca::g_mago, 1.7);
        case 'S':
            return tocar(&GestosPeca::g_clerigo, 1.7);
        case 'B':
            return tocar(&GestosPeca::g_barbaro, 1.1);
        case 'X':
            return tocar(&GestosPeca::g_assassino, 1.1);
        case 'P':
            return tocar(&GestosPeca::g_paladino, 1.3);
        case 'D':
            // The last argument is a fraction of the duration: the gust goes out 1.6 * 0.35 = 0.56
            // s into the gesture.
            return tocar(&GestosPeca::g_dragao, 1.6, 0.35);
        case 'V':
            return tocar(&GestosPeca::g_valquiria, 1.2);
        case 'R':
            return tocar(&GestosPeca::g_ariete, 1.1);
        case 'N':
            return tocar(&GestosPeca::g_monge, 1.3);
        case 'Z':
            return tocar(&GestosPeca::g_balao, 1.4);
        case 'Y':
            return tocar(&GestosPeca::g_titan, 1.6, 0.66);
        case 'O': {
            const double r = rng_.real();
            // A low roll without a "martelo" falls through to the brick gesture; a high roll
            // without a "tijolo" plays nothing.
            if (r < 0.35 && tem("martelo"))
                tocar(&GestosPeca::g_construtor_martelo, 1.5);
            else if (tem("tijolo"))
                tocar(&GestosPeca::g_construtor_tijolo, 1.3);
            return;
        }
        default: {
            const double r = rng_.real();
            if (tem("broto")) {
                // The shares are 40% block, 35% palms and 25% sprout. Without a "bloco" the low
                // rolls fall to the palms, which then get 75%.
                if (r < 0.4 && tem("bloco"))
                    tocar(&GestosPeca::g_golem_bloco, 1.6);
                else if (r < 0.75)
                    tocar(&GestosPeca::g_golem_palmas, 1.3);
                else
                    tocar(&GestosPeca::g_golem_broto, 1.4);
            } else if (tem("copa")) {
                if (r < 0.55)
                    tocar(&GestosPeca::g_kayma_aceno, 1.9);
                else
                    tocar(&GestosPeca::g_kayma_espreguica, 1.7);
            }
            return;
        }
    }
}

void GestosPeca::tocar(FnPose fn, double dur, double rajada_em) {
    parar();
    // Taken after parar(), which bumps the counter as well; a number taken earlier would already
    // be stale, and neither the end callback nor the gust would act.
    const uint64_t g = ++geracao_;
    gesto_ = create_tween();
    gesto_->method<float>([this, fn](float k) { (this->*fn)(k); }, 0.0f, 1.0f, dur);
    // Finishing goes through parar(), so the parts return exactly to rest whatever the pose
    // function left at k = 1.
    gesto_->callback([this, g] {
        if (g == geracao_) parar();
    });
    if (rajada_em >= 0)
        call_after(dur * rajada_em, [this, g] {
            if (g == geracao_ && ocupado()) emitir_rajada();
        });
}

void GestosPeca::emitir_rajada() {
    if (eng::Node3D* dono = peca_ref_ ? peca_ : nullptr) rajada.emit(dono->global_position());
}

double GestosPeca::golpe() {
    if (arco_) {
        // The tween and the returned delay share TIRO_DUR: the shot leaves after 1.05 * 0.52 =
        // 0.546 s, while the gesture runs on to its end.
        tocar(&GestosPeca::g_arqueiro_tiro, TIRO_DUR);
        return TIRO_DUR * TIRO_SOLTA;
    }
    if (tipo_ == 'Y' && tem("braco_d")) tocar(&GestosPeca::g_titan_golpe, 0.6);
    return 0;
}

float GestosPeca::giro_tiro() const {
    if (!arco_) return 0;
    // Read from the stored aim, because the bow's rest transform describes it on the back. An x
    // axis along +z gives 0; one along +x gives minus a quarter turn.
    const eng::Vec3 x = mira_.arco.basis.x;
    return -std::atan2(x.x, x.z);
}

double GestosPeca::construir() {
    if (!tem("broto")) return 0;
    tocar(&GestosPeca::g_golem_obra, OBRA_DUR, 0.62);
    return OBRA_DUR;
}

void GestosPeca::parar() {
    // Invalidates the pending end callback and gust, which compare the number they captured with
    // this one.
    ++geracao_;
    if (gesto_) gesto_->kill();
    gesto_.reset();
    repousar();
}

bool GestosPeca::ocupado() const {
    return gesto_ && gesto_->is_valid();
}

void GestosPeca::repousar() {
    for (auto& [nome, p] : partes_) {
        p.no->set_transform(p.repouso);
        for (eng::MeshInstance3D* m : p.brilhantes) m->set_instance_param("brilho", 0.0f);
    }
    // Visibility isn't part of the rest transform, so an arrow shown by a gesture has to be hidden
    // separately.
    if (arco_)
        if (Parte* f = parte("flecha")) f->no->hide();
}

void GestosPeca::pose(std::string_view nome, const Pose& p) {
    Parte* a = parte(nome);
    if (!a) return;
    // Built from rest and not from the current transform, so calls at successive k don't
    // accumulate. The rotation acts in the part's own axes and the offset is added unrotated. A
    // missing part is ignored.
    eng::Transform3D t = a->repouso;
    t.basis = t.basis * eng::Basis::from_euler(p.rot) * eng::Basis::from_scale({p.escala, p.escala, p.escala});
    t.origin = t.origin + p.desvio;
    a->no->set_transform(t);
}

void GestosPeca::brilho(std::string_view nome, eng::Color cor, float forca) {
    Parte* a = parte(nome);
    if (!a) return;
    for (eng::MeshInstance3D* m : a->brilhantes) {
        m->set_instance_param("brilho_cor", cor);
        m->set_instance_param("brilho", forca);
    }
}

void GestosPeca::on_process(double dt) {
    // The clock advances even while a gesture plays or motion is held, so the sway resumes at the
    // current time and not where it stopped.
    relogio_ += dt;
    if (!continuo_ || ocupado() || !ligado) return;
    continuo(float(relogio_));
}

void GestosPeca::on_exit_tree() {
    if (timer_) timer_->stop();
}

void GestosPeca::continuo(float t) {
    // A class that lacks its part breaks out to the shared tail below, which tries "copa" and then
    // "broto".
    switch (tipo_) {
        case 'D':
            if (!tem("asa_e")) break;
            pose("asa_e", {.rot = {0, 0, 0.12f * std::sin(4.2f * t)}});
            pose("asa_d", {.rot = {0, 0, -0.12f * std::sin(4.2f * t)}});
            return;
        case 'Z':
            if (!tem("bomba")) break;
            pose("bomba", {.rot = {0.12f * std::sin(2.1f * t), 0, 0.06f * std::sin(1.3f * t)}});
            return;
        case 'T':
            if (!tem("bandeira")) break;
            pose("bandeira", {.rot = {0, 0.25f * std::sin(3.1f * t) + 0.08f * std::sin(7.3f * t), 0}});
            return;
        case 'Q':
            if (!tem("orbe")) break;
            // The spin is wrapped to one turn, which looks the same and keeps the angle small as
            // the clock grows.
            pose("orbe", {.rot = {0, std::fmod(0.9f * t, 2 * PI), 0}, .desvio = {0, 0.03f * std::sin(1.7f * t), 0}});
            return;
        default:
            break;
    }
    if (tem("copa"))
        pose("copa", {.rot = {0.025f * std::sin(1.1f * t), 0, 0.04f * std::sin(0.8f * t)}});
    else if (tem("broto"))
        pose("broto", {.rot = {0, 0, 0.18f * std::sin(2.3f * t)}});
}

// The bow rig.

void GestosPeca::preparar_arqueiro() {
    Parte &arco = partes_.at("arco"), &corda = partes_.at("corda"), &flecha = partes_.at("flecha");
    Parte &bd = partes_.at("braco_d"), &be = partes_.at("braco_e");
    // The model's own transforms are saved as the aim before the rest poses are overwritten below;
    // in the other order the aim would be lost.
    mira_ = {arco.repouso, corda.repouso, flecha.repouso, bd.repouso, be.repouso};
    const eng::Vec3 y = eng::normalized(ARCO_COSTAS_DIR), x{0, 0, -1};
    arco.repouso = {eng::Basis{x, y, eng::cross(x, y)}, ARCO_COSTAS_POS};
    corda.repouso = mira_.corda;
    // The slack string is squeezed to 3% in x and not to zero, which would make its basis
    // singular. arqueiro() uses the same floor.
    corda.repouso.basis = corda.repouso.basis.scaled_local({0.03f, 1, 1});
    for (auto [p, s] : {std::pair{&bd, -1.0f}, std::pair{&be, 1.0f}}) {
        const eng::Vec3 dir{BRACO_SOLTO.x * s, BRACO_SOLTO.y, BRACO_SOLTO.z};
        p->repouso = {arco_de_cima(dir).scaled_local(BRACO_SOLTO_ESCALA),
                      p == &bd ? mira_.braco_d.origin : mira_.braco_e.origin};
    }
    arco_ = true;
    repousar();
}

// Poses the whole rig: d moves the bow from back (0) to aim (1), p pulls the string, r tilts the
// bow and v adds slack-side pull. The bow is placed first because both hands are derived from its
// transform.
void GestosPeca::arqueiro(float d, float p, bool mostra, float r, float v) {
    Parte *arco = parte("arco"), *corda = parte("corda"), *flecha = parte("flecha");
    if (!arco || !corda || !flecha) return;
    // The bow, from its place on the back to its aim.
    const eng::Transform3D& de = arco->repouso;
    const eng::Transform3D& para = mira_.arco;
    // The quaternion blend carries rotation only, so the scales are interpolated on their own and
    // put back afterwards.
    const eng::Vec3 e0 = de.basis.scale(), e1 = para.basis.scale();
    eng::Basis b = rotacao(slerp(quat_de(de.basis), quat_de(para.basis), d)).scaled_local(eng::lerp(e0, e1, d));
    // The added sine detour is zero at both ends and largest at d = 0.5, so the bow swings out on
    // its way yet starts and ends exactly in place.
    eng::Vec3 pos = eng::lerp(de.origin, para.origin, d) + eng::Vec3{0.12f, 0.22f, 0} * std::sin(PI * d);
    if (r != 0) {
        const eng::Vec3 eixo = eng::cross({0, 1, 0}, eng::normalized(para.basis.x));
        // With the bow's x axis vertical there is no horizontal axis to tilt about, and the tilt
        // is skipped.
        if (eng::length(eixo) > 1e-6f) b = eng::Basis::from_axis_angle(eng::normalized(eixo), -r) * b;
    }
    const eng::Transform3D t_arco{b, pos};
    arco->no->set_transform(t_arco);
    // The string's pull and the arrow on it.
    const float pc = std::clamp(p, 0.0f, 1.0f);
    // v fills part of what p leaves: p = 0.5 and v = 0.1 give 0.55, while at p = 1 it has no
    // effect.
    const float w = std::max(pc + v * (1 - pc), 0.03f);
    corda->no->set_transform({mira_.corda.basis.scaled_local({w, 1, 1}), mira_.corda.origin});
    // The nock slides from the string's x towards the arrow's aimed x in proportion to w, so at w
    // = 1 the arrow sits where the model placed it.
    const float n = mira_.corda.origin.x + (mira_.flecha.origin.x - mira_.corda.origin.x) * w;
    eng::Transform3D tf = mira_.flecha;
    tf.origin.x += n - mira_.flecha.origin.x;
    flecha->no->set_transform(tf);
    flecha->no->set_visible(mostra);
    // The hands: the left on the grip, the right on the nock.
    const float a = S01(d);
    apontar_braco("braco_e", t_arco.origin, a);
    apontar_braco("braco_d", t_arco.apply({n, 0, 0}), a);
}

void GestosPeca::apontar_braco(std::string_view nome, eng::Vec3 alvo, float a) {
    Parte* b = parte(nome);
    if (!b) return;
    const eng::Vec3 ombro = b->repouso.origin;
    const eng::Vec3 solto = eng::normalized(b->repouso.basis.y);
    const eng::Vec3 para = alvo - ombro;
    // With no blend, or with the target on the shoulder itself, there is no direction to aim along
    // and the arm stays loose. The shoulder doesn't move; the scale goes from the loose arm's to
    // full size as a reaches 1.
    const eng::Vec3 dir = a <= 0 || eng::length(para) < 1e-6f ? solto : slerp_dir(solto, para, a);
    b->no->set_transform({arco_de_cima(dir).scaled_local(eng::lerp(BRACO_SOLTO_ESCALA, {1, 1, 1}, a)), ombro});
}
