// The effects that travel (projectiles, the catapult's ball, the siege
// boulder, falling arrows, the homing orb), the lightning and the warm-up.
#include <algorithm>
#include <cmath>

#include "engine/core/tween.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/particles_3d.hpp"
#include "engine/gfx/primitives.hpp"
#include "engine/gfx/ribbon_3d.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/ui/tema/recursos_3d.hpp"

using eng::Basis;
using eng::Color;
using eng::Ease;
using eng::MeshInstance3D;
using eng::Particles3D;
using eng::Trans;
using eng::Transform3D;
using eng::Vec3;

namespace {

constexpr Vec3 CIMA{0, 1, 0};
// Stands in for CIMA as the up vector when an object flies almost straight up or down.
constexpr Vec3 FRENTE{0, 0, -1};

Vec3 uniforme(float s) {
    return {s, s, s};
}

// Quadratic curve from a to b, pulled toward c without touching it. At k = 0.5 it stands halfway
// between c and the middle of the chord, so a control point raised by 1.2 lifts the path by only
// 0.6.
Vec3 bezier(Vec3 a, Vec3 c, Vec3 b, float k) {
    return lerp(lerp(a, c, k), lerp(c, b, k), k);
}

// Turns a travelling object toward a point of its path, from where it stands
// in its parent's frame; nothing when the point is closer than `guarda`.
void mirar(eng::Node3D* n, Vec3 pos, Vec3 alvo, float guarda) {
    // The guard comes before normalized(d), which has no direction to give for a zero length. A
    // point that is too close still moves the object and leaves its old rotation.
    const Vec3 d = alvo - pos;
    if (length(d) <= guarda) {
        n->set_position(pos);
        return;
    }
    // An up vector almost parallel to the direction gives looking_at no usable side axis. A y of
    // 0.98 is about 11 degrees off the vertical; from there on the up vector is -z.
    const Vec3 up = std::abs(normalized(d).y) >= 0.98f ? FRENTE : CIMA;
    // set_transform replaces the whole basis, so the scale is read first and multiplied back in.
    // Without it a scaled node would snap to size 1 when turned.
    const Vec3 s = n->scale();
    n->set_transform({Basis::looking_at(d, up).scaled_local(s), pos});
}

// The counterpart of clarear: scales the channels toward black by k and keeps alpha.
Color escurecer(Color c, float k) {
    return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a};
}

}  // namespace

// Projectiles

Efeitos3D::Voo Efeitos3D::_voo_projetil(char classe, Vec3 de, Vec3 para) {
    // The catapult has its own flight and impact, so 'K' leaves before any of the choices below
    // are made.
    if (classe == 'K') return _voo_catapulta(de, para);
    // Decides only whether estalo plays at the arrival. The trail depends on the body's shape
    // instead: a class outside this list, other than 'A', 'L' and 'K', still gets the sphere and
    // trail but ends without a burst.
    const bool magia = classe == 'M' || classe == 'D' || classe == 'S' || classe == 'N' || classe == 'T';
    const float dur = classe == 'A' ? 0.32f : classe == 'L' ? 0.18f : classe == 'D' ? 0.36f : 0.3f;
    const float arco = classe == 'A' ? 0.35f : 0.0f;
    const Color cor = cor_proj(classe);

    auto* p = add<eng::Node3D>("Projetil");
    auto* corpo = p->add<MeshInstance3D>("Corpo");
    corpo->set_cast_shadow(SEM_SOMBRA);
    corpo->set_material_override(_mat_projetil(classe));
    Particles3D* rastro = nullptr;
    if (classe == 'A') {
        // The long side lies along z because mirar turns the node's -z toward the target. A rod
        // built along y would fly sideways.
        corpo->set_mesh(_malha("vara", [] {
            return std::make_shared<eng::Mesh3D>(eng::box_mesh({0.035f, 0.035f, 0.42f}));
        }));
    } else if (classe == 'L') {
        // The cone's point goes along -z, where the body faces.
        corpo->set_mesh(_malha("ponta_lanca", [] {
            eng::MeshBuilder b;
            // Turning by -90 degrees about x takes +y to -z.
            b.add(eng::cone_mesh(0.05f, 0.5f, 10), {Basis::from_euler({-eng::kPi / 2, 0, 0}), {}});
            return std::make_shared<eng::Mesh3D>(b.build());
        }));
    } else {
        const float r = classe == 'D' ? 0.15f : 0.11f;
        corpo->set_mesh(_esfera(r, 2 * r, 10, 5));
        rastro = _rastro(*p, cor);
    }

    // Both ends are raised to body height. The burst at the end uses the plain para, 0.45 lower
    // than where the projectile stops.
    const Vec3 a = de + CIMA * 0.45f, b = para + CIMA * 0.45f;
    // The sine is zero at k = 0 and k = 1, so the arc never moves the end points; the arrow is
    // 0.35 above the straight line at k = 0.5. With arco 0 the path is a plain segment.
    auto caminho = [a, b, arco](float k) { return lerp(a, b, k) + CIMA * (std::sin(eng::kPi * k) * arco); };
    // Sets place and heading before the first tween step. For the straight flights this is the
    // only turn they get, since later steps move the node without turning it.
    mirar(p, a, b, 0.001f);
    if (rastro) rastro->restart();
    auto t = p->create_tween();
    t->method<float>(
         [p, caminho, classe](float k) {
             const Vec3 aqui = caminho(k);
             // The arrow looks 0.05 ahead on its own path. Near the end k + 0.05 passes 1, where
             // the sine turns negative, so it still has a point to aim at and keeps tipping
             // downward.
             if (classe == 'A')
                 mirar(p, aqui, caminho(k + 0.05f), 0.001f);
             else
                 p->set_position(aqui);
         },
         0.0f, 1.0f, dur)
        .trans(Trans::Quad)
        .ease(Ease::Out);
    // The trail is a child of p and goes with it. The burst belongs to the library, so freeing p
    // does not cut it short.
    t->callback([this, p, magia, cor, para] {
        p->queue_free();
        if (magia) estalo(para, cor);
    });
    return t;
}

eng::Task<> Efeitos3D::projetil(char classe, Vec3 de, Vec3 para) {
    // The local handle keeps the tween alive across the wait. The tween ends with its last
    // callback, so the caller resumes once the arrival effects have been started.
    Voo v = _voo_projetil(classe, de, para);
    co_await *v;
}

// The catapult's ball

Efeitos3D::Voo Efeitos3D::_voo_catapulta(Vec3 de, Vec3 para) {
    // The ball does not start at de: only the side is taken from it. It enters at height 3.5, five
    // units from the target along z. With para.z = 2 and de.z = 6 it starts at z = 7; with equal z
    // it comes from the negative side.
    const Vec3 inicio{para.x, 3.5f, para.z + (de.z > para.z ? 5.0f : -5.0f)};
    const Vec3 fim = para + CIMA * 0.3f;
    // Braced initialisers are evaluated left to right, so the three draws keep their order and one
    // seed gives the same tumble. Adding or moving a draw changes every random shape that follows.
    // The values are the total turn in radians over the flight.
    const Vec3 giro{_sortear(6, 9), _sortear(-3, 3), _sortear(2, 5)};

    auto* bola = add<eng::Node3D>("BolaCatapulta");
    bola->set_position(inicio);
    auto* corpo = bola->add<MeshInstance3D>("Corpo", _esfera(0.22f, 0.4f, 7, 4));
    corpo->set_material_override(_mat_bola());
    corpo->set_cast_shadow(SEM_SOMBRA);
    auto* aura = bola->add<MeshInstance3D>("Aura", _quad(1.0f, _aura({1.0f, 0.55f, 0.18f, 0.85f})));
    aura->set_cast_shadow(SEM_SOMBRA);
    auto* nucleo = _rastro(*bola, Color::hex("#fff0a8"));
    // _rastro hands the emitter back unstarted, so its numbers are tuned here and the restart loop
    // below launches the four together.
    nucleo->params().amount = 20;
    nucleo->params().lifetime = 0.16f;
    nucleo->params().scale_min = 1.2f;
    nucleo->params().scale_max = 1.6f;
    auto* chama = _rastro(*bola, Color::hex("#ff7a24"));
    chama->params().amount = 32;
    chama->params().lifetime = 0.36f;
    chama->params().scale_min = 1.6f;
    chama->params().scale_max = 2.4f;
    auto* fumaca = _emissor_fumaca(*bola, {0.22f, 0.19f, 0.17f, 0.7f}, 22, 0.8f, 0.55f);
    auto* brasas = _rastro(*bola, Color::hex("#ffb347"));
    eng::ParticleParams& pb = brasas->params();
    pb.amount = 12;
    pb.lifetime = 0.5f;
    pb.gravity = {0, -6, 0};
    pb.speed_max = 1.2f;
    pb.spread = 180;
    pb.scale_min = 0.15f;
    pb.scale_max = 0.3f;
    for (Particles3D* r : {nucleo, chama, fumaca, brasas}) r->restart();

    // The shadow waits under the landing point, not under the ball. It is a child of the library,
    // so freeing bola does not remove it and the landing has to free it too.
    MeshInstance3D* sombra_ = sombra({para.x, 0, para.z}, 0.4f, 0);
    // The cast is unchecked: it relies on sombra giving its disc a ShaderMaterial override with a
    // "forca" parameter.
    auto msombra = std::static_pointer_cast<eng::ShaderMaterial>(sombra_->material_override());
    sombra_->set_scale(uniforme(2.4f));

    auto t = bola->create_tween();
    // As k goes from 0 to 1 the shadow shrinks from 2.4 times its size to its own size and darkens
    // from 0.1 to 0.6, which announces the hit. For a target at y = 0 the ball is at 1.9 + 1.5 =
    // 3.4 when k = 0.5, so it stays high before it drops.
    t->method<float>(
         [=](float k) {
             bola->set_position(lerp(inicio, fim, k) + CIMA * (std::sin(eng::kPi * k) * 1.5f));
             corpo->set_rotation(giro * k);
             sombra_->set_scale(uniforme(2.4f + (1.0f - 2.4f) * k));
             msombra->set("forca", 0.1f + 0.5f * k);
         },
         0.0f, 1.0f, 0.62)
        .trans(Trans::Quad)
        .ease(Ease::In);
    // The trails are children of bola, so they are let go before it is freed. Each number repeats
    // the lifetime given to that emitter above; change the two together.
    t->callback([=, this] {
        _soltar(nucleo, 0.16f);
        _soltar(chama, 0.36f);
        _soltar(fumaca, 0.8f);
        _soltar(brasas, 0.5f);
        bola->queue_free();
        sombra_->queue_free();
        _impacto_catapulta(para);
    });
    return t;
}

eng::Task<> Efeitos3D::bola_catapulta(Vec3 de, Vec3 para) {
    Voo v = _voo_catapulta(de, para);
    co_await *v;
}

void Efeitos3D::_impacto_catapulta(Vec3 para) {
    // A target below the surface is lifted to y = 0 for the impact, while one above it, such as on
    // a raised spot, keeps its height.
    const Vec3 g{para.x, std::max(para.y, 0.0f), para.z};
    _clarao(g + CIMA * 0.45f, {1.0f, 0.85f, 0.5f, 1.0f}, 0.4f, 2.6f, 0.16f, 0.3f);
    choque(g, Color::hex("#ffb066"), 1.5f, 0.45f, 0.09f);
    choque(g, Color::hex("#fff1c4"), 0.8f, 0.25f, 0.05f);
    explosao(g, {Color::hex("#7d6650"), Color::hex("#4a3a2c")}, 18, 1.15f);
    faiscas(g + CIMA * 0.25f, Color::hex("#ffa23a"), 18, 0.8f, 3.2f, 0.15f, 5.0f, CIMA, 60, 0.12f);
    poeira(g, 1.0f);
    fumaca_subindo(g + CIMA * 0.3f, 12, 1.5f, 1.0f);
    _apagar_sombra(sombra(g, 0.55f, 0.65f), 0.6f, 1.2f);
}

// The siege boulder

Efeitos3D::Voo Efeitos3D::_voo_cerco(Vec3 de, Vec3 para, float dur, float arco, float raio) {
    const Vec3 giro{_sortear(3, 4.5f), _sortear(-1.5f, 1.5f), _sortear(1.5f, 3)};

    auto* pedra = add<eng::Node3D>("PedraCerco");
    pedra->set_position(de);
    // Two squashes add up. With raio 0.3 the mesh is 0.525 high, and the scale of 0.86 brings it
    // to about 0.45 against a width of 0.6, so the tumble shows.
    auto* corpo = pedra->add<MeshInstance3D>("Corpo", _esfera(raio, 1.75f * raio, 7, 4));
    corpo->set_material_override(_mat_brasa(raio));
    corpo->set_cast_shadow(SEM_SOMBRA);
    corpo->set_scale({1, 0.86f, 0.94f});
    auto* aura = pedra->add<MeshInstance3D>("Aura", _quad(5.2f * raio, _aura({1.0f, 0.5f, 0.15f, 0.8f})));
    aura->set_cast_shadow(SEM_SOMBRA);

    // Designated initialisers have to follow the order in which ParticleParams declares its
    // fields. Radius and quad size follow raio, so the flames fit a boulder of another size; the
    // speeds do not scale. The positive gravity pulls the flames upward.
    auto* chamas = pedra->add<Particles3D>("Chamas", eng::ParticleParams{
                                                         .amount = 26,
                                                         .lifetime = 0.32f,
                                                         .shape = eng::EmissionShape::SphereSurface,
                                                         .radius = 0.85f * raio,
                                                         .direction = CIMA,
                                                         .spread = 60,
                                                         .speed_min = 0.3f,
                                                         .speed_max = 0.9f,
                                                         .gravity = {0, 2.5f, 0},
                                                         .scale_min = 0.6f,
                                                         .scale_max = 1.2f,
                                                         .scale_curve = _curva({{0, 0.5f}, {0.25f, 1.0f}, {1, 0.1f}}),
                                                         .color_ramp = _rampa({{0, {1.0f, 0.92f, 0.55f, 0.95f}},
                                                                               {0.35f, {1.0f, 0.5f, 0.1f, 0.85f}},
                                                                               {1, {0.8f, 0.12f, 0.04f, 0}}}),
                                                     });
    chamas->set_mesh(_quad(1.1f * raio, _brilho()));
    chamas->set_cast_shadow(SEM_SOMBRA);
    auto* fumaca = _emissor_fumaca(*pedra, {0.42f, 0.37f, 0.32f, 0.75f}, 26, 0.9f, 2.2f * raio);
    auto* brasas = _rastro(*pedra, Color::hex("#ffa24a"));
    eng::ParticleParams& pb = brasas->params();
    pb.amount = 22;
    pb.lifetime = 0.4f;
    pb.spread = 180;
    pb.speed_max = 0.8f;
    pb.gravity = {0, -3, 0};
    pb.scale_min = 0.35f;
    pb.scale_max = 0.7f;
    // With a spread of 180 the gravel leaves in all directions, so no direction is set; gravity
    // then drags it down behind the boulder.
    auto* cascalho = pedra->add<Particles3D>("Cascalho", eng::ParticleParams{
                                                             .amount = 10,
                                                             .lifetime = 0.7f,
                                                             .shape = eng::EmissionShape::Sphere,
                                                             .radius = 0.8f * raio,
                                                             .spread = 180,
                                                             .speed_min = 0,
                                                             .speed_max = 0.6f,
                                                             .gravity = {0, -9, 0},
                                                             .spin_min = -400,
                                                             .spin_max = 400,
                                                             .scale_min = 0.8f,
                                                             .scale_max = 1.6f,
                                                             .color = Color::hex("#8a7a68"),
                                                         });
    cascalho->set_mesh(_cubo());
    cascalho->set_cast_shadow(SEM_SOMBRA);
    for (Particles3D* r : {chamas, fumaca, brasas, cascalho}) r->restart();

    MeshInstance3D* sombra_ = sombra({para.x, 0, para.z}, 1.6f * raio, 0);
    auto msombra = std::static_pointer_cast<eng::ShaderMaterial>(sombra_->material_override());
    sombra_->set_scale(uniforme(2.6f));

    auto t = pedra->create_tween();
    t->method<float>(
        [=](float k) {
            // A parabola that is zero at both ends and exactly arco at k = 0.5. With arco 2.3 the
            // lift is 1.725 at k = 0.25 and 2.3 at the top.
            pedra->set_position(lerp(de, para, k) + CIMA * (4 * k * (1 - k) * arco));
            corpo->set_rotation(giro * k);
            sombra_->set_scale(uniforme(2.6f + (1.0f - 2.6f) * k));
            // Squaring k keeps the shadow faint for longer: 0.05 at the start, 0.2 halfway and
            // 0.65 at the hit.
            msombra->set("forca", 0.05f + 0.6f * k * k);
        },
        0.0f, 1.0f, dur);
    // Same order as the catapult's landing: emitters first, then their parent, then the shadow
    // that hangs on the library, then the impact.
    t->callback([=, this] {
        _soltar(fumaca, 0.9f);
        _soltar(brasas, 0.4f);
        _soltar(cascalho, 0.7f);
        _soltar(chamas, 0.32f);
        pedra->queue_free();
        sombra_->queue_free();
        _impacto_cerco(para);
    });
    return t;
}

eng::Task<> Efeitos3D::pedra_cerco(Vec3 de, Vec3 para, float dur, float arco, float raio) {
    Voo v = _voo_cerco(de, para, dur, arco, raio);
    co_await *v;
}

void Efeitos3D::_impacto_cerco(Vec3 para) {
    // Rings, dust and the dark disc are laid on the ground at y = 0, while the flash, sparks and
    // thrown blocks start from the real point of impact.
    const Vec3 g{para.x, 0, para.z};
    _clarao(para, {1.0f, 0.82f, 0.5f, 1.0f}, 0.5f, 3.4f, 0.18f, 0.35f);
    choque(g, Color::hex("#ff9a3c"), 2.8f, 0.55f, 0.08f, 0.35f);
    choque(g, Color::hex("#fff1c4"), 1.2f, 0.25f, 0.06f);
    // A late third ring. g is captured by value because this function has returned long before the
    // timer fires.
    call_after(0.12, [this, g] { choque(g, Color::hex("#c9a77a"), 2.0f, 0.7f, 0.05f); });
    // _cubos gives back a stopped emitter, so the heavier fall and larger size are set before
    // restart.
    auto* blocos = _cubos(para, {Color::hex("#6e6358"), Color::hex("#9a8a76")}, 14, 1.0f, 4.2f);
    blocos->params().spread = 70;
    blocos->params().gravity = {0, -11, 0};
    blocos->params().scale_min = 2.2f;
    blocos->params().scale_max = 3.6f;
    blocos->restart();
    explosao(g, {Color::hex("#7d6650"), Color::hex("#4a3a2c")}, 18, 1.2f);
    faiscas(para, Color::hex("#ffa23a"), 22, 0.8f, 3.6f, 0.25f, 5.0f, CIMA, 75, 0.14f);
    // The negative gravity makes this second batch drift up, while the batch before it falls back.
    faiscas(para, Color::hex("#ff6a1a"), 14, 0.55f, 1.3f, 0.35f, -3.0f, CIMA, 45, 0.42f);
    auto* brasas = _cubos(para, {Color::hex("#ff7a24"), Color::hex("#ffc25a")}, 8, 0.9f, 3.6f);
    brasas->params().spread = 75;
    brasas->params().gravity = {0, -11, 0};
    brasas->params().scale_min = 1.4f;
    brasas->params().scale_max = 2.4f;
    brasas->restart();
    poeira(g, 1.7f);
    fumaca_subindo(g + CIMA * 0.5f, 14, 1.8f, 1.25f);
    _apagar_sombra(sombra(g, 0.8f, 0.6f), 0.7f, 1.2f);
}

// Falling arrows

std::shared_ptr<eng::Mesh3D> Efeitos3D::_flecha() {
    // Builds the arrow along z with its tip at -z, at full size; flecha_caindo scales it. The mesh
    // carries its own material, so the instances need no override and the cache gives it a shader
    // holder.
    return _malha("flecha", [] {
        eng::MeshBuilder b;
        // Every face turned away from a point inside its part, so the flat
        // normals point out.
        auto tri = [&b](Vec3 a, Vec3 c, Vec3 d, Vec3 dentro, Color cor) {
            // The cross product is the face normal and a - dentro points outward, so a negative
            // dot means the winding is reversed and two corners are swapped. This holds only while
            // dentro lies strictly inside a convex part.
            if (dot(cross(c - a, d - a), a - dentro) < 0) std::swap(c, d);
            b.add_triangle(a, c, d, cor);
        };
        const Color escuro = Color::hex("#3b2414"), madeira = Color::hex("#c98a48");
        const float r = 0.036f;
        // A corner of the six-sided shaft, 60 degrees a step. Corner 6 falls back on corner 0, so
        // i + 1 needs no wrap.
        auto anel = [r](int i, float z) {
            const float a = eng::kPi / 3 * float(i);
            return Vec3{r * std::cos(a), r * std::sin(a), z};
        };
        // Bands from front to back. The shaft begins at -0.36, inside the head whose rear point is
        // at -0.33, so only the tail end at 0.40 needs a cap.
        const struct {
            float z0, z1;
            Color cor;
        } faixas[] = {{-0.36f, -0.29f, escuro}, {-0.29f, 0.34f, madeira}, {0.34f, 0.40f, escuro}};
        for (const auto& f : faixas)
            for (int i = 0; i < 6; ++i) {
                // Every other side is 18 percent darker, which keeps the six sides apart even in
                // flat light.
                const Color c = i % 2 ? escurecer(f.cor, 0.18f) : f.cor;
                const Vec3 dentro{0, 0, (f.z0 + f.z1) / 2};
                tri(anel(i, f.z0), anel(i + 1, f.z0), anel(i + 1, f.z1), dentro, c);
                tri(anel(i, f.z0), anel(i + 1, f.z1), anel(i, f.z1), dentro, c);
            }
        for (int i = 0; i < 6; ++i) tri({0, 0, 0.40f}, anel(i, 0.40f), anel(i + 1, 0.40f), {0, 0, 0.3f}, escuro);

        const Color aco = Color::hex("#c9d2da"), aco_escuro = Color::hex("#69737d");
        // The tip's 0.52 has to match FLECHA_PONTA: flecha_caindo uses that constant to place the
        // tip and to pivot on it.
        const Vec3 ponta{0, 0, -0.52f}, traseira{0, 0, -0.33f}, dentro{0, 0, -0.39f};
        // A flat diamond, 0.1 to each side in x but only 0.035 in y. Each edge is joined to the
        // tip and to the rear point, which closes the head.
        const Vec3 cantos[4] = {{0.1f, 0, -0.38f}, {0, 0.035f, -0.4f}, {-0.1f, 0, -0.38f}, {0, -0.035f, -0.4f}};
        for (int i = 0; i < 4; ++i) {
            const Vec3 c0 = cantos[i], c1 = cantos[(i + 1) % 4];
            tri(ponta, c0, c1, dentro, i % 2 ? escurecer(aco, 0.12f) : aco);
            tri(traseira, c0, c1, dentro, aco_escuro);
        }

        const float angulos[3] = {90, 210, 330};
        const Color penas[3] = {Color::hex("#efe3c2"), Color::hex("#c8392b"), Color::hex("#c8392b")};
        for (int i = 0; i < 3; ++i) {
            const float a = eng::radians(angulos[i]);
            const Vec3 fora{std::cos(a), std::sin(a), 0};
            // A point of the feather, measured outward from the shaft's surface and along z.
            auto em = [fora, r](float alem, float z) { return fora * (r + alem) + Vec3{0, 0, z}; };
            b.add_quad(em(0, 0.12f), em(0.07f, 0.17f), em(0.12f, 0.26f), em(0, 0.26f), penas[i]);
            b.add_quad(em(0, 0.26f), em(0.12f, 0.26f), em(0.12f, 0.35f), em(0, 0.35f), escurecer(penas[i], 0.1f));
        }
        auto m = std::make_shared<eng::StandardMaterial>();
        m->vertex_color_as_albedo = true;
        m->vertex_color_is_srgb = true;
        // The feathers are single sheets, so with culling on they would vanish when seen from
        // behind.
        m->state.cull = eng::CullMode::None;
        m->roughness = 0.85f;
        return std::make_shared<eng::Mesh3D>(b.build(eng::MeshBuilder::Normals::Flat), m);
    });
}

void Efeitos3D::flecha_caindo(Vec3 de, Vec3 para, float dur, float atraso, bool crava, bool acerto, float arco,
                              Color cor) {
    // Distance from the node's origin to the tip after scaling: 0.52 * 0.7 = 0.364. Only the body
    // is scaled, not f, so offsets set on f's other children are in final units.
    const float ponta = FLECHA_PONTA * FLECHA_ESCALA;
    auto* f = add<eng::Node3D>("Flecha");
    auto* corpo = f->add<MeshInstance3D>("Corpo", _flecha());
    corpo->set_scale(uniforme(FLECHA_ESCALA));
    corpo->set_cast_shadow(SEM_SOMBRA);
    auto* aura = f->add<MeshInstance3D>("Aura", _quad(0.42f, _aura(clarear(cor, 0.35f).with_alpha(0.75f))));
    aura->set_position({0, 0, -0.75f * ponta});
    aura->set_cast_shadow(SEM_SOMBRA);
    auto* nucleo = _rastro(*f, Color::hex("#fff0c8"), 0.15f);
    nucleo->params().amount = 8;
    nucleo->params().lifetime = 0.12f;
    // The tail of the scaled arrow: 0.40 * 0.7 = 0.28 behind the origin.
    nucleo->set_position({0, 0, 0.28f});
    auto* chama = _rastro(*f, cor, 0.2f);
    chama->params().amount = 12;
    chama->params().lifetime = 0.3f;
    chama->params().scale_min = 0.9f;
    chama->params().scale_max = 1.5f;
    chama->set_position({0, 0, 0.28f});
    // Stays hidden through atraso, so a volley can be queued at once without arrows hanging in the
    // air.
    f->hide();

    // An arrow that does not stick uses a fixed lift of 0.4; arco counts only with crava.
    Vec3 c = lerp(de, para, 0.5f) + CIMA * (crava ? arco : 0.4f);
    Vec3 fim = para;
    if (crava) {
        // The curve moves the arrow's origin, not its tip, so the end is drawn back along the
        // incoming direction. The origin stops 0.364 - 0.12 = 0.244 short of para, which buries
        // the tip by about 0.12. The control point is then rebuilt around the new end.
        fim = para + normalized(c - para) * (ponta - 0.12f);
        c = lerp(de, fim, 0.5f) + CIMA * arco;
    }
    auto passo = [f, de, c, fim](float k) {
        const Vec3 aqui = bezier(de, c, fim, k);
        // In the last stretch the point ahead would merge with the arrow's own position and leave
        // no heading. From k = 0.96 it looks along fim - c instead, the direction of the curve at
        // its end.
        const Vec3 olha = k < 0.96f ? bezier(de, c, fim, std::min(k + 0.04f, 1.0f)) : aqui + (fim - c);
        mirar(f, aqui, olha, 0.0005f);
    };
    passo(0);

    auto t = f->create_tween();
    t->interval(atraso);
    t->callback([f, nucleo, chama] {
        f->show();
        nucleo->restart();
        chama->restart();
    });
    t->method<float>(passo, 0.0f, 1.0f, dur).trans(Trans::Quad).ease(crava ? Ease::In : Ease::Out);
    // The steps below are built now, but the resting pose is known only at landing. They share
    // this slot: the landing callback fills it and the quiver and the sinking read it later.
    auto pouso = std::make_shared<Transform3D>();
    // The aura and trails end here in both cases. Without crava the arrow is freed at once and the
    // tween has no further steps.
    t->callback([=, this] {
        aura->hide();
        _soltar(nucleo, 0.12f);
        _soltar(chama, 0.3f);
        if (!crava) {
            f->queue_free();
            return;
        }
        *pouso = f->transform();
        faiscas(para + CIMA * 0.08f, cor, 6, 0.35f, 2.0f, 0.05f, 5.0f, CIMA, 65, 0.12f);
        _cubos(para + CIMA * 0.04f, {Color::hex("#c98a48"), Color::hex("#6b5a3e")}, 6, 0.45f, 1.6f)->restart();
        if (acerto)
            _clarao(para + CIMA * 0.15f, {1.0f, 0.82f, 0.6f, 1.0f}, 0.2f * 0.9f, 0.9f, 0.55f * 0.2f, 0.2f);
        else
            choque(para, {0.85f, 0.75f, 0.55f, 1.0f}, 0.3f, 0.3f, 0.05f);
    });
    if (!crava) return;
    // The quiver pivots on the tip, which stays where it went in.
    t->method<float>(
        [f, pouso, ponta](float k) {
            // The swing is zero at k = 0 and k = 1, so the arrow neither jumps into nor out of its
            // resting pose. The squared factor damps it: the first peak, near k = 0.06, is about
            // 0.14 radians, or 8 degrees.
            const float ang = std::sin(26 * k) * 0.16f * (1 - k) * (1 - k);
            const Transform3D em_ponta = Transform3D::translation({0, 0, -ponta});
            const Transform3D volta = Transform3D::translation({0, 0, ponta});
            // Applied from right to left: bring the tip to the origin, turn about the arrow's x
            // axis, put the tip back, then place it all in the landing pose.
            f->set_transform(*pouso * em_ponta * Transform3D{Basis::from_axis_angle({1, 0, 0}, ang), {}} * volta);
        },
        0.0f, 1.0f, 0.4);
    // An arrow that hit its mark is cleared after 0.2 s; one stuck in the ground stays for 1.2 s.
    t->interval(acerto ? 0.2 : 1.2);
    t->method<float>(
        [f, pouso](float k) {
            // The arrow's -z is where it points, so it slides 0.35 further in while shrinking to
            // half size. Each step starts from pouso, so nothing accumulates.
            const Vec3 dir = normalized(pouso->basis.z * -1.0f);
            const float s = 1 - 0.5f * k;
            f->set_transform({pouso->basis.scaled_local(uniforme(s)), pouso->origin + dir * (0.35f * k)});
        },
        0.0f, 1.0f, 0.3);
    t->callback([f] { f->queue_free(); });
}

// The orb

Efeitos3D::Voo Efeitos3D::_voo_orbe(Vec3 de, Vec3 para, Color cor, float dur, float arco, float raio) {
    auto* o = add<eng::Node3D>("Orbe");
    o->set_position(de);
    auto* corpo = o->add<MeshInstance3D>("Corpo", _esfera(raio, 2 * raio, 12, 6));
    corpo->set_material_override(_mat_orbe(cor));
    corpo->set_cast_shadow(SEM_SOMBRA);
    auto* rastro = _rastro(*o, cor, 3.2f * raio);
    rastro->params().amount = 22;
    rastro->params().lifetime = 0.35f;
    rastro->restart();
    // The curve reaches only half the height of its control point, hence the factor 2: the orb
    // passes exactly arco above the middle of the chord.
    const Vec3 c = lerp(de, para, 0.5f) + CIMA * (2 * arco);
    auto t = o->create_tween();
    t->method<float>([o, de, c, para](float k) { o->set_position(bezier(de, c, para, k)); }, 0.0f, 1.0f, dur)
        .trans(Trans::Sine)
        .ease(Ease::InOut);
    // The orb only fades here and brings no arrival effects. The 0.4 s outlasts the trail's 0.35 s
    // lifetime. It runs on a timer rather than as a tween step, so whoever awaits the flight
    // resumes at the arrival and not after the fade.
    t->callback([o, corpo, rastro] {
        corpo->hide();
        rastro->set_emitting(false);
        o->call_after(0.4, [o] { o->queue_free(); });
    });
    return t;
}

eng::Task<> Efeitos3D::orbe(Vec3 de, Vec3 para, Color cor, float dur, float arco, float raio) {
    Voo v = _voo_orbe(de, para, cor, dur, arco, raio);
    co_await *v;
}

// Lightning

void Efeitos3D::raio_ceu(Vec3 para, Color cor, float altura) {
    const Vec3 topo = para + Vec3{_sortear(-0.6f, 0.6f), altura, _sortear(-0.8f, -0.3f)};
    std::vector<Vec3> tronco{topo};
    // Eight points between the ends. The sideways jitter narrows on the way down, from about 0.39
    // at the first to about 0.20 at the last, so the bolt closes in on its target.
    for (int i = 1; i <= 8; ++i) {
        const float f = float(i) / 9;
        const float j = 0.42f * (1 - 0.6f * f);
        tronco.push_back(lerp(topo, para, f) + Vec3{_sortear(-j, j), 0, _sortear(-j / 2, j / 2)});
    }
    // The last point takes no jitter, so the bolt strikes the target itself.
    tronco.push_back(para + CIMA * 0.05f);
    // The branch leaves the fifth of the trunk's ten points, a little above the middle. One draw
    // picks its side, so its three pieces all lean the same way while dropping 0.55 each.
    std::vector<Vec3> galho{tronco[4]};
    const float lado = _rng.range(0, 1) ? 1.0f : -1.0f;
    for (int i = 0; i < 3; ++i)
        galho.push_back(galho.back() + Vec3{lado * _sortear(0.25f, 0.45f), -0.55f, _sortear(-0.2f, 0.2f)});

    auto* raiz = add<eng::Node3D>("Raio");
    auto* linhas = raiz->add<eng::Ribbon3D>("Linhas");
    linhas->set_cast_shadow(SEM_SOMBRA);
    // Each path is drawn twice: a wide faint line for the glow and a thin bright one for the core.
    linhas->add_line(tronco, 0.7f, cor.with_alpha(0.3f));
    linhas->add_line(tronco, 0.18f, eng::colors::white);
    linhas->add_line(galho, 0.3f, cor.with_alpha(0.28f));
    linhas->add_line(galho, 0.08f, eng::colors::white.with_alpha(0.9f));
    // Made anew for each bolt because its alfa is animated; a shared material would make bolts on
    // screen together flicker as one.
    auto mraio = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("fx_brilho"));
    mraio->set("cor", clarear(cor, 0.3f).with_alpha(1));
    mraio->set("intensidade", 2.6f);
    mraio->set("alfa", 1.0f);
    linhas->set_material_override(mraio);

    auto* clarao = _quad_chao(*raiz, para, 4.6f, "fx_anel", "Clarao");
    auto mchao = std::static_pointer_cast<eng::ShaderMaterial>(clarao->material_override());
    mchao->set("cor", clarear(cor, 0.4f).with_alpha(1));
    mchao->set("intensidade", 0.6f);
    mchao->set("raio", 0.2f);
    mchao->set("espessura", 0.45f);
    mchao->set("preenche", 1.0f);
    mchao->set("alfa", 1.0f);

    // One function drives the bolt and the ground flash, so they dim together.
    auto alfa = [mraio, mchao](float a) {
        mraio->set("alfa", a);
        mchao->set("alfa", a);
    };
    // A dip to 0.15, a return, a short hold and the fade: 0.06 + 0.04 + 0.08 + 0.3 = 0.48 s.
    auto t = raiz->create_tween();
    t->method<float>(alfa, 1.0f, 0.15f, 0.06);
    t->method<float>(alfa, 0.15f, 1.0f, 0.04);
    t->interval(0.08);
    t->method<float>(alfa, 1.0f, 0.0f, 0.3);
    t->callback([raiz] { raiz->queue_free(); });
}

// Warm-up

eng::Task<> Efeitos3D::aquecer(std::vector<std::shared_ptr<eng::Material>> extras) {
    const Vec3 p{0, -6, 0};
    const Color cor = Color::hex("#ff8a3d");
    const Vec3 lado{0.6f, 0, 0};
    // The steps run in later frames, so they capture by value. They call the _voo functions
    // directly and drop the handle, since nothing here waits for a landing. Short times and
    // distances keep each one brief.
    std::vector<std::function<void()>> passos = {
        [=, this] { _voo_projetil('A', p, p + lado); },
        [=, this] { _voo_projetil('M', p, p + lado); },
        [=, this] { _voo_projetil('L', p, p + lado); },
        [=, this] { _voo_projetil('K', p, p + lado); },
        [=, this] { corte(p, cor); },
        [=, this] { onda(p, cor); },
        [=, this] { estalo(p, cor); },
        [=, this] { circulo(p, cor, 0.6f, 0.2f); },
        [=, this] { feixe(p, cor, 0.42f, 0.4f, 0.1f); },
        [=, this] { bolha(p, cor, 0.3f, 0.2f); },
        [=, this] { raio_ceu(p, cor, 0.5f); },
        [=, this] {
            _voo_cerco(p, p + Vec3{0.4f, 0, 0}, 0.2f, 0.1f, 0.3f);
        },
        [=, this] {
            flecha_caindo(p + Vec3{0, 0.6f, -0.6f}, p, 0.2f, 0, true);
        },
        [=, this] { _voo_orbe(p, p + lado, cor, 0.2f, 0.1f, 0.13f); },
    };
    // The copy capture stores the shared pointer that m refers to, so each step holds its own
    // material.
    for (const auto& m : extras)
        passos.push_back([=, this] {
            // Built outside the cache, so the extras leave no mesh behind in it.
            auto* cubo = add<MeshInstance3D>("Extra", std::make_shared<eng::Mesh3D>(eng::box_mesh(uniforme(0.1f))));
            cubo->set_material_override(m);
            cubo->set_cast_shadow(SEM_SOMBRA);
            cubo->set_position(p);
            cubo->call_after(0.3, [cubo] { cubo->queue_free(); });
        });
    for (const auto& passo : passos) {
        // The wait comes before the step, so even the first effect starts a frame later. The tree
        // is checked after each wait because the library may have left the scene in between.
        co_await eng::next_frame();
        if (!is_inside_tree()) co_return;
        passo();
    }
}
