/*
 * Holds the duel camera at a fixed elevation and finds the distance and aim that fit the board
 * into a band of the screen. enquadrar searches by moving the real camera and projecting test
 * points, then stores the result as targets; recolocar turns the current distance, aim, zoom and
 * pan into a placement. Zooming and dragging change zoom and pan, clamp them and place again.
 * Orbit and shake work per frame, and seguir keeps processing on only while one of them is active.
 */
#include "game/scenes/duelo/camera_arena.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

constexpr float INCLINACAO = eng::radians(CameraArena::inclinacao_graus);

}  // namespace

CameraArena::CameraArena() : eng::Camera3D("Camera") {
    set_fov(CAMPO_VISAO);
    set_process(false);
}

CameraArena::~CameraArena() = default;

void CameraArena::colocar(float d, eng::Vec3 alvo) {
    const eng::Vec3 dir{std::sin(theta_) * std::cos(INCLINACAO), std::sin(INCLINACAO),
                        std::cos(theta_) * std::cos(INCLINACAO)};
    const eng::Vec3 olho = alvo + dir * d;
    set_transform(eng::Transform3D::looking_at(olho, alvo));
    // Only what lies beyond the board and its pieces blurs.
    const eng::Vec3 frente = normalized(alvo - olho);
    // Depth is taken along the line of sight, so the deepest of the eight box corners marks where
    // the blur can start without touching the box.
    float longe = 0;
    for (float x : {-3.1f, 3.1f})
        for (float y : {0.0f, 1.6f})
            for (float z : {-6.1f, 6.1f}) longe = std::max(longe, dot(eng::Vec3{x, y, z} - olho, frente));
    eng::DepthOfField& f = dof();
    f.far_enabled = true;
    f.far_distance = longe;
    f.far_transition = 5.0f;
    f.amount = DESFOQUE;
}

void CameraArena::recolocar() {
    // ancora_ is the z distance from the aim to the ground at the band's centre. Zooming shrinks
    // it to ancora_ / zoom, so the aim moves by the rest and that ground stays put on screen: by
    // half of ancora_ at zoom 2, by nothing at zoom 1.
    colocar(dist_ / zoom, mira_ + eng::Vec3{pan.x, 0, pan.y + ancora_ * (1 - 1 / zoom)});
}

eng::Vec2 CameraArena::faixa_na_tela() const {
    const float v = viewport_size().y;
    if (v <= 0) return {faixa_topo_, faixa_base_};
    // The band is a fixed number of interface units from each edge: 0.125 is 160 from the top,
    // 0.86 leaves 179.2 at the base. With minimum margins a viewport 1600 high gives 0.1 and
    // 0.888.
    const float topo = faixa_topo_ * ALTURA_DESENHO + (Estilo::margem_topo(this) - Estilo::MARGEM_TOPO_MIN);
    const float base = (1 - faixa_base_) * ALTURA_DESENHO + (Estilo::margem_base(this) - Estilo::MARGEM_BASE_MIN);
    return {topo / v, 1 - base / v};
}

bool CameraArena::cabe() const {
    const eng::Vec2 tela = viewport_size();
    for (float x : {-meia_largura, meia_largura})
        for (float z : {-meia_prof, meia_prof}) {
            const float px = project({x, 0.3f, z}).x;
            if (px < margem_lateral * tela.x || px > (1 - margem_lateral) * tela.x) return false;
        }
    const float s = virado_ ? -1.0f : 1.0f;
    const float f = project({0, 1.4f, (-meia_prof + 0.6f) * s}).y;
    const float n = project({0, 0, meia_prof * s}).y;
    const eng::Vec2 banda = faixa_na_tela();
    // Only the height of the projected span is tested, not its position; enquadrar shifts it into
    // the band afterwards.
    return n - f <= tela.y * (banda.y - banda.x);
}

void CameraArena::enquadrar(bool animar) {
    if (!orbitar_) theta_ = virado_ ? eng::kPi : 0.0f;
    const eng::Vec2 tela = viewport_size();
    if (tela.x <= 0 || tela.y <= 0) return;
    const float s = virado_ ? -1.0f : 1.0f;
    const eng::Vec2 banda = faixa_na_tela();

    float baixo = 4, alto = 60;
    // Bisection on the distance: alto is the nearest one that fitted, or still 60 if none did.
    for (int i = 0; i < 28; ++i) {
        const float meio = (baixo + alto) / 2;
        colocar(meio, {});
        if (cabe())
            alto = meio;
        else
            baixo = meio;
    }
    const float d = alto;
    float z = 0;
    for (int i = 0; i < 14; ++i) {
        colocar(d, {0, 0, z});
        const float t = project({0, 1.4f, (-meia_prof + 0.6f) * s}).y / tela.y;
        const float b = project({0, 0, meia_prof * s}).y / tela.y;
        // A board sitting too low on the screen moves the aim toward the viewer, which lifts it; s
        // reverses the direction for side 1.
        z += ((t + b) / 2 - (banda.x + banda.y) / 2) * meia_prof * 1.6f * s;
    }
    dist_alvo_ = d;
    mira_alvo_ = {0, 0, z};
    colocar(d, mira_alvo_);
    ancora_alvo_ = chao_sob({tela.x / 2, tela.y * (banda.x + banda.y) / 2}).z - z;

    if (transicao_) transicao_->kill();
    transicao_.reset();
    if (animar && is_inside_tree()) {
        // Starting from the current values lets a glide that was cut short continue without a
        // jump.
        const float d0 = dist_, a0 = ancora_;
        const eng::Vec3 m0 = mira_;
        transicao_ = create_tween();
        transicao_
            ->method<float>(
                [this, d0, a0, m0](float k) {
                    dist_ = d0 + (dist_alvo_ - d0) * k;
                    mira_ = lerp(m0, mira_alvo_, k);
                    ancora_ = a0 + (ancora_alvo_ - a0) * k;
                    if (!orbitar_) recolocar();
                },
                0.0f, 1.0f, 0.45)
            .trans(eng::Trans::Cubic)
            .ease(eng::Ease::Out);
    } else {
        dist_ = dist_alvo_;
        mira_ = mira_alvo_;
        ancora_ = ancora_alvo_;
    }
    // The search left the camera at a trial placement. This returns it to the current values,
    // which are still the old ones when a glide has just begun.
    recolocar();
}

bool CameraArena::em_transicao() const {
    return transicao_ && transicao_->is_running();
}

void CameraArena::faixa(float topo, float base, bool animar) {
    // An unchanged band does no framing, so a change of side needs a direct call to enquadrar.
    if (std::fabs(topo - faixa_topo_) < 0.00001f && std::fabs(base - faixa_base_) < 0.00001f) return;
    faixa_topo_ = topo;
    faixa_base_ = base;
    enquadrar(animar);
}

void CameraArena::virado(bool on) {
    virado_ = on;
    theta_ = on ? eng::kPi : 0.0f;
    Peca3D::vista_virada = on;
    if (tree())
        for (eng::Node* n : tree()->group(Peca3D::GRUPO))
            if (auto* v = dynamic_cast<Peca3D*>(n)) v->seguir_vista();
}

void CameraArena::orbitar(bool on) {
    orbitar_ = on;
    seguir();
}

eng::Vec3 CameraArena::chao_sob(eng::Vec2 ponto) const {
    const eng::Ray3D r = ray(ponto);
    if (std::fabs(r.direction.y) <= 0.0001f) return {};
    return r.origin + r.direction * (-r.origin.y / r.direction.y);
}

void CameraArena::limitar_pan() {
    if (zoom <= 1.0f) {
        pan = {};
        return;
    }
    const float f = (zoom - 1) / 1.6f;
    // The reach grows with zoom: 0.3 units each way just above 1, and 2.9 in x and 5.8 in z at
    // ZOOM_MAX.
    const float mx = 2.6f * f + 0.3f, mz = 5.5f * f + 0.3f;
    pan = {std::clamp(pan.x, -mx, mx), std::clamp(pan.y, -mz, mz)};
}

void CameraArena::aplicar_zoom(float fator, eng::Vec2 ponto) {
    const eng::Vec3 a = chao_sob(ponto);
    zoom = std::clamp(zoom * fator, 1.0f, ZOOM_MAX);
    recolocar();
    if (zoom <= 1.03f) {
        zoom = 1.0f;
        pan = {};
    } else {
        // The ground under the fingers stays under them.
        const eng::Vec3 b = chao_sob(ponto);
        pan = pan + eng::Vec2{a.x - b.x, a.z - b.z};
    }
    limitar_pan();
    recolocar();
}

void CameraArena::arrastar(eng::Vec2 movimento) {
    if (zoom <= 1.0f) return;
    const float v = viewport_size().y;
    if (v <= 0) return;
    // Ground units per interface unit at the aim's distance. With dist_ 14, zoom 2 and a height of
    // 1280, a drag of 100 pans about 0.27 in x but 0.33 in z, because the tilt foreshortens depth.
    const float k = (dist_ / zoom) * std::tan(eng::radians(CAMPO_VISAO / 2)) * 2 / v;
    const float s = virado_ ? -1.0f : 1.0f;
    pan = pan - eng::Vec2{movimento.x, movimento.y / std::sin(INCLINACAO)} * (k * s);
    limitar_pan();
    recolocar();
}

void CameraArena::aplicar_zoom_inicial(float z) {
    zoom = std::clamp(z, 1.0f, ZOOM_MAX);
    pan = {};
    recolocar();
}

void CameraArena::tremer(float forca) {
    // A weaker impact never cuts a stronger shake short; 0.25 fades out in about 0.3 s.
    tremor_ = std::max(tremor_, forca);
    seguir();
}

void CameraArena::parar_tremor() {
    if (tremor_ <= 0) return;
    tremor_ = 0;
    if (!orbitar_) recolocar();
    seguir();
}

void CameraArena::seguir() {
    set_process(orbitar_ || tremor_ > 0);
}

void CameraArena::on_process(double dt) {
    if (orbitar_) {
        theta_ += 0.12f * float(dt);
        colocar(dist_ * 1.05f, mira_);
    }
    if (tremor_ > 0) {
        tremor_ = std::max(0.0f, tremor_ - 0.8f * float(dt));
        // Placing afresh each frame keeps the shake offsets from adding up, and the last frame,
        // with tremor_ at 0, ends exactly on the framing.
        if (!orbitar_) recolocar();
        const float u = float(tree() ? tree()->time() * 1000.0 * 0.06 : 0.0);
        const eng::Basis b = transform().basis;
        set_position(position() + (b.x * std::sin(1.7f * u) + b.y * std::cos(2.3f * u)) * (tremor_ * 0.4f));
    }
    seguir();
}

void CameraArena::on_enter_tree() {
    set_fov(CAMPO_VISAO);
    dof().far_enabled = true;
    dof().amount = DESFOQUE;
    seguir();
    conexoes_.clear();
    conexoes_ += viewport_resized.connect([this] { enquadrar(false); });
    call_deferred([this] { enquadrar(false); });
}

void CameraArena::on_exit_tree() {
    conexoes_.clear();
}
