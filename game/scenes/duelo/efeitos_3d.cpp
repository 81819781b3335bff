/*
 * Spawns the duel's short-lived 3D effects, such as flashes, rings, debris, smoke and floating
 * text, as children of this node. A placed effect sets up its node, starts a tween or a one-shot
 * emitter, and the node is freed when that ends; sombra() is the exception and stays until
 * _apagar_sombra() fades it. Meshes, ramps, curves and unchanging materials come from one cache
 * under string keys. A material whose values a tween changes is made new for each effect, because
 * a change to a shared one would show in every effect that uses it.
 */
#include "game/scenes/duelo/efeitos_3d.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/tween.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/label_3d.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/particles_3d.hpp"
#include "engine/gfx/primitives.hpp"
#include "engine/gfx/sprite_3d.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

using eng::Color;
using eng::Ease;
using eng::MeshInstance3D;
using eng::Particles3D;
using eng::Trans;
using eng::Vec3;

namespace {

constexpr Vec3 CIMA{0, 1, 0};

// Four significant digits are enough for a cache key, and values that agree that far share one
// resource: 0.3 and 0.30001 both give "0.3", so the second caller gets what was built for the
// first.
std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4g", double(v));
    return b;
}

// Three decimals per channel, so colours closer than about 0.001 can land on the same cache entry.
std::string chave_cor(Color c) {
    char b[64];
    std::snprintf(b, sizeof b, "%.3f,%.3f,%.3f,%.3f", double(c.r), double(c.g), double(c.b), double(c.a));
    return b;
}

// Property tweens of a node's scale and position.
auto escala_de(eng::Node3D* n) {
    // Both lambdas keep the raw pointer, so the node has to outlive the tween that uses them. The
    // effects ensure this by creating the tween on the node itself or on its parent.
    return std::pair{[n] { return n->scale(); }, [n](Vec3 s) { n->set_scale(s); }};
}
auto posicao_de(eng::Node3D* n) {
    return std::pair{[n] { return n->position(); }, [n](Vec3 p) { n->set_position(p); }};
}
Vec3 uniforme(float s) {
    return {s, s, s};
}

// Adds one step to the tween. A trans() or ease() written after the call shapes this step, and a
// parallel() after it makes the next step run alongside instead of waiting.
void escalar(eng::Tween& t, eng::Node3D* n, Vec3 fim, double dur) {
    auto [get, set] = escala_de(n);
    t.to(get, set, fim, dur);
}
void mover(eng::Tween& t, eng::Node3D* n, Vec3 fim, double dur) {
    auto [get, set] = posicao_de(n);
    t.to(get, set, fim, dur);
}
// A float parameter of a shader material.
void parametro(eng::Tween& t, const std::shared_ptr<eng::ShaderMaterial>& m, std::string name, float de, float ate,
               double dur) {
    // The lambda holds the material by shared pointer and the name by value, so both stay valid
    // for as long as the tween keeps the step.
    t.method<float>([m, name](float v) { m->set(name, v); }, de, ate, dur);
}
// The alpha of a standard material's colour.
void alfa(eng::Tween& t, const std::shared_ptr<eng::StandardMaterial>& m, float de, float ate, double dur) {
    // Writes straight into the material, so it must be one that no other node uses, as _flash()
    // and _traco() return. Fading a cached material would fade every effect drawn with it.
    t.method<float>([m](float v) { m->albedo.a = v; }, de, ate, dur);
}

// The projectile colour by attacker class.
constexpr std::array<std::pair<char, Color>, 7> COR_PROJ = {{
    {'A', Color::rgba8(0xff, 0xe9, 0xa0)},
    {'M', Color::rgba8(0xc7, 0x9b, 0xff)},
    {'D', Color::rgba8(0xff, 0x8a, 0x3d)},
    {'L', Color::rgba8(0xee, 0xf3, 0xf6)},
    {'S', Color::rgba8(0x6d, 0xff, 0xa0)},
    {'N', Color::rgba8(0xff, 0xd2, 0x3f)},
    {'T', Color::rgba8(0xff, 0xc9, 0x4a)},
}};

}  // namespace

// Looks the class letter up in the short table; a letter that is not listed gives white.
Color Efeitos3D::cor_proj(char classe) {
    for (const auto& [c, cor] : COR_PROJ)
        if (c == classe) return cor;
    return eng::colors::white;
}

// Moves each channel the fraction k of its way to white and keeps alpha: 0.2 with k = 0.5 becomes
// 0.2 + 0.8 * 0.5 = 0.6. With k = 0 the colour is unchanged, with k = 1 it is white.
Color Efeitos3D::clarear(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

// Adds a hidden child to dono that keeps a reference to the material, or to the mesh with its
// material. Null resources, ramps and curves add nothing. Each call adds another child, so it is
// called where a resource is first built and not where it is fetched.
void Efeitos3D::segurar_shader(eng::Node& dono, const Recurso& r) {
    // One tiny quad serves all the material holders, since only the material on it matters.
    static const auto quadinho = std::make_shared<eng::Mesh3D>(eng::quad_mesh(0.01f, 0.01f));
    MeshInstance3D* h = nullptr;
    if (auto* m = std::get_if<std::shared_ptr<eng::Material>>(&r); m && *m) {
        h = dono.add<MeshInstance3D>("SeguraShader", quadinho);
        if (h) h->set_material_override(*m);
    } else if (auto* mesh = std::get_if<std::shared_ptr<eng::Mesh3D>>(&r); mesh && *mesh) {
        // A mesh without a material on its first surface has nothing to hold; _esfera(), _plano(),
        // _toro() and _tubo() build such meshes, and their users set an override instead.
        if ((*mesh)->surface_count() == 0 || !(*mesh)->surface(0).material) return;
        h = dono.add<MeshInstance3D>("SeguraShader", *mesh);
    }
    if (!h) return;
    h->set_cast_shadow(SEM_SOMBRA);
    h->hide();
}

// The generator belongs to this node and is seeded from entropy, so its draws differ between runs
// and devices. Use it for looks only, never for anything that both sides of a match must agree on.
Efeitos3D::Efeitos3D(std::string name) : eng::Node3D(std::move(name)), _rng(base::entropy_seed()) {}

// Builds the glow material before the first effect asks for it. Entering the tree again is
// harmless, because _brilho() returns the one it already has.
void Efeitos3D::on_enter_tree() {
    _brilho();
}

float Efeitos3D::_sortear(float a, float b) {
    return float(_rng.real_range(a, b));
}

// Cache

std::shared_ptr<eng::Mesh3D> Efeitos3D::_malha(const std::string& chave,
                                               const std::function<std::shared_ptr<eng::Mesh3D>()>& f) {
    // The key starts with the kind of resource, which keeps the types apart. If a key were reused
    // for another type, get_if would give null and the new mesh would replace the old entry.
    if (auto it = _cache.find(chave); it != _cache.end())
        if (auto* m = std::get_if<std::shared_ptr<eng::Mesh3D>>(&it->second)) return *m;
    auto m = f();
    _cache[chave] = m;
    segurar_shader(*this, m);
    return m;
}

// Same scheme as _malha(). The builder f runs at most once per call and before the return, so
// callers may capture their arguments by reference.
std::shared_ptr<eng::Material> Efeitos3D::_material(const std::string& chave,
                                                    const std::function<std::shared_ptr<eng::Material>()>& f) {
    if (auto it = _cache.find(chave); it != _cache.end())
        if (auto* m = std::get_if<std::shared_ptr<eng::Material>>(&it->second)) return *m;
    auto m = f();
    _cache[chave] = m;
    segurar_shader(*this, m);
    return m;
}

// The key spells out every stop, so equal lists share one ramp. A fade from opaque to clear white
// gives "rampa|0:1.000,1.000,1.000,1.000|1:1.000,1.000,1.000,0.000". Order counts: the same stops
// in another order make another entry.
std::shared_ptr<const eng::ColorRamp> Efeitos3D::_rampa(const std::vector<eng::GradientStop>& pontos) {
    std::string chave = "rampa";
    for (const auto& p : pontos) chave += "|" + num(p.offset) + ":" + chave_cor(p.color);
    if (auto it = _cache.find(chave); it != _cache.end())
        if (auto* r = std::get_if<std::shared_ptr<const eng::ColorRamp>>(&it->second)) return *r;
    auto r = std::make_shared<const eng::ColorRamp>(pontos);
    _cache[chave] = r;
    return r;
}

std::shared_ptr<const eng::Curve> Efeitos3D::_curva(const std::vector<eng::Curve::Point>& pontos) {
    std::string chave = "curva";
    for (const auto& p : pontos) chave += "|" + num(p.offset) + ":" + num(p.value);
    if (auto it = _cache.find(chave); it != _cache.end())
        if (auto* c = std::get_if<std::shared_ptr<const eng::Curve>>(&it->second)) return *c;
    // Points can only be added while the curve is mutable; it is stored and handed out as const
    // because many emitters share it.
    auto c = std::make_shared<eng::Curve>();
    for (const auto& p : pontos) c->add_point(p.offset, p.value);
    std::shared_ptr<const eng::Curve> r = c;
    _cache[chave] = r;
    return r;
}

// Shared resources

std::shared_ptr<eng::Mesh3D> Efeitos3D::_esfera(float raio, float altura, int segmentos, int aneis) {
    return _malha(
        "esfera|" + num(raio) + "|" + num(altura) + "|" + std::to_string(segmentos) + "|" + std::to_string(aneis), [&] {
            return std::make_shared<eng::Mesh3D>(
                eng::sphere_mesh({.radius = raio, .height = altura, .segments = segmentos, .rings = aneis}));
        });
}

// The material's id is part of the key, with 0 for none, because the mesh carries the material.
// Pass a shared material here: a new one on each call would add a cache entry and a hidden holder
// every time.
std::shared_ptr<eng::Mesh3D> Efeitos3D::_quad(float lado, const std::shared_ptr<eng::Material>& mat) {
    return _malha("quad|" + num(lado) + "|" + std::to_string(mat ? mat->id() : 0),
                  [&] { return std::make_shared<eng::Mesh3D>(eng::quad_mesh(lado, lado), mat); });
}

std::shared_ptr<eng::Mesh3D> Efeitos3D::_plano(float lado) {
    return _malha("plano|" + num(lado), [&] { return std::make_shared<eng::Mesh3D>(eng::plane_mesh(lado, lado)); });
}

std::shared_ptr<eng::Mesh3D> Efeitos3D::_toro(float dentro, float fora, int aneis, int lados) {
    return _malha("toro|" + num(dentro) + "|" + num(fora) + "|" + std::to_string(aneis) + "|" + std::to_string(lados),
                  [&] {
                      return std::make_shared<eng::Mesh3D>(eng::torus_mesh(
                          {.inner_radius = dentro, .outer_radius = fora, .rings = aneis, .ring_segments = lados}));
                  });
}

// The top is three quarters as wide as the base, so raio 1 narrows to 0.75, and both ends are
// open.
std::shared_ptr<eng::Mesh3D> Efeitos3D::_tubo(float raio, float altura) {
    return _malha("tubo|" + num(raio) + "|" + num(altura), [&] {
        return std::make_shared<eng::Mesh3D>(eng::cylinder_mesh({.top_radius = 0.75f * raio,
                                                                 .bottom_radius = raio,
                                                                 .height = altura,
                                                                 .segments = 20,
                                                                 .rings = 1,
                                                                 .cap_top = false,
                                                                 .cap_bottom = false}));
    });
}

// Vertex colour as albedo lets each debris particle bring its own tint, so one mesh and one
// material serve every colour.
std::shared_ptr<eng::Mesh3D> Efeitos3D::_cubo() {
    return _malha("cubo_detrito", [&] {
        auto m = std::make_shared<eng::StandardMaterial>();
        m->state.unshaded = true;
        m->vertex_color_as_albedo = true;
        m->vertex_color_is_srgb = true;
        return std::make_shared<eng::Mesh3D>(eng::box_mesh(uniforme(0.07f)), m);
    });
}

// Kept in a member and shared by the glow emitters, so it must not be changed after this; variants
// start from duplicate(). Without depth writes, overlapping quads do not cut pieces out of one
// another.
std::shared_ptr<eng::StandardMaterial> Efeitos3D::_brilho() {
    if (_mat_brilho) return _mat_brilho;
    auto m = std::make_shared<eng::StandardMaterial>();
    m->state.unshaded = true;
    m->state.blend = eng::BlendMode::Additive;
    m->state.billboard = eng::BillboardMode::On;
    m->state.depth_write = false;
    m->state.cull = eng::CullMode::None;
    m->vertex_color_as_albedo = true;
    m->vertex_color_is_srgb = true;
    m->albedo_texture = Recursos3D::textura(TEXTURA_BRILHO);
    _mat_brilho = m;
    segurar_shader(*this, std::shared_ptr<eng::Material>(m));
    return m;
}

// Differs from the glow only in blending: additive light can only brighten what is behind it,
// while alpha blending can also show dark smoke.
std::shared_ptr<eng::StandardMaterial> Efeitos3D::_fumaca() {
    if (_mat_fumaca) return _mat_fumaca;
    auto m = _brilho()->duplicate();
    m->state.blend = eng::BlendMode::Alpha;
    _mat_fumaca = m;
    segurar_shader(*this, std::shared_ptr<eng::Material>(m));
    return m;
}

std::shared_ptr<eng::StandardMaterial> Efeitos3D::_aura(Color cor) {
    // The cast is sound because the "aura|" prefix is used only here, with a builder that makes a
    // StandardMaterial. The other typed getters rely on their prefixes in the same way.
    return std::static_pointer_cast<eng::StandardMaterial>(_material("aura|" + chave_cor(cor), [&] {
        auto m = _brilho()->duplicate();
        // A plain mesh has no particle colour to multiply in, so the colour goes into the albedo.
        // The result is shared by all auras of that colour and must not be faded; _flash() gives a
        // private copy for that.
        m->vertex_color_as_albedo = false;
        m->albedo = cor;
        return m;
    }));
}

// Cached by letter, so each unlisted class gets its own entry, although all of those are white.
std::shared_ptr<eng::StandardMaterial> Efeitos3D::_mat_projetil(char classe) {
    return std::static_pointer_cast<eng::StandardMaterial>(_material(std::string("projetil|") + classe, [&] {
        auto m = std::make_shared<eng::StandardMaterial>();
        m->albedo = cor_proj(classe);
        m->emission = cor_proj(classe);
        m->emission_energy = 2.0f;
        return m;
    }));
}

std::shared_ptr<eng::StandardMaterial> Efeitos3D::_mat_bola() {
    return std::static_pointer_cast<eng::StandardMaterial>(_material("bola_catapulta", [&] {
        auto m = std::make_shared<eng::StandardMaterial>();
        m->albedo = Color::hex("#6b5240");
        m->roughness = 1.0f;
        m->emission = Color::hex("#ff6a1a");
        m->emission_energy = 0.55f;
        return m;
    }));
}

std::shared_ptr<eng::Material> Efeitos3D::_mat_brasa(float raio) {
    return _material("pedra_brasa|" + num(raio), [&] {
        auto m = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("fx_pedra_brasa"));
        // The scale falls as the radius grows, so the pattern is stretched in proportion to the
        // stone: raio 0.2 gives 9 and raio 0.3 gives 6. The floor of 0.01 avoids a division by
        // zero and caps the value at 180.
        m->set("escala", 1.8f / std::max(raio, 0.01f));
        return m;
    });
}

std::shared_ptr<eng::StandardMaterial> Efeitos3D::_mat_orbe(Color cor) {
    return std::static_pointer_cast<eng::StandardMaterial>(_material("orbe|" + chave_cor(cor), [&] {
        auto m = std::make_shared<eng::StandardMaterial>();
        m->state.unshaded = true;
        m->albedo = clarear(cor, 0.5f);
        return m;
    }));
}

// Set up like _aura() but never cached, because _clarao() animates the alpha of the result.
std::shared_ptr<eng::StandardMaterial> Efeitos3D::_flash(Color cor) {
    auto m = _brilho()->duplicate();
    m->vertex_color_as_albedo = false;
    m->albedo = cor;
    return m;
}

// New on each call, so that onda() and corte() can fade it with alfa() without touching another
// stroke.
std::shared_ptr<eng::StandardMaterial> Efeitos3D::_traco(Color cor, bool aditivo) {
    auto m = std::make_shared<eng::StandardMaterial>();
    m->state.unshaded = true;
    m->state.blend = aditivo ? eng::BlendMode::Additive : eng::BlendMode::Alpha;
    m->state.depth_write = false;
    m->state.cull = eng::CullMode::None;
    m->albedo = cor;
    return m;
}

// Particle builders

Particles3D* Efeitos3D::_rastro(eng::Node& pai, Color cor, float tamanho) {
    // The trail is a child of pai and would go with it; _soltar() detaches it first so the last
    // particles can finish. The ramp ends on the same colour at alpha 0, which fades the hue
    // without darkening it.
    auto* p = pai.add<Particles3D>("Rastro", eng::ParticleParams{
                                                 .amount = 14,
                                                 .lifetime = 0.25f,
                                                 .spread = 180,
                                                 .speed_min = 0,
                                                 .speed_max = 0.2f,
                                                 .gravity = {},
                                                 .scale_min = 0.6f,
                                                 .scale_max = 1.0f,
                                                 .color_ramp = _rampa({{0, cor}, {1, cor.with_alpha(0)}}),
                                             });
    p->set_mesh(_quad(tamanho, _brilho()));
    p->set_cast_shadow(SEM_SOMBRA);
    return p;
}

// Common base for dust and rising smoke, which adjust params() afterwards and then call restart().
// At least one particle is asked for even when n is zero or negative. A puff is fully visible at
// 15% of its life, 0.135 s for a life of 0.9 s, then fades while it grows.
Particles3D* Efeitos3D::_emissor_fumaca(eng::Node& pai, Color cor, int n, float vida, float tamanho) {
    auto* p = pai.add<Particles3D>(
        "Fumaca", eng::ParticleParams{
                      .amount = std::max(n, 1),
                      .lifetime = vida,
                      .spread = 180,
                      .speed_min = 0.05f,
                      .speed_max = 0.3f,
                      .gravity = {0, 0.4f, 0},
                      .scale_min = 0.7f,
                      .scale_max = 1.2f,
                      .scale_curve = _curva({{0, 0.4f}, {1, 1.6f}}),
                      .color_ramp = _rampa({{0, cor.with_alpha(0)}, {0.15f, cor}, {1, cor.with_alpha(0)}}),
                  });
    p->set_mesh(_quad(tamanho, _fumaca()));
    p->set_cast_shadow(SEM_SOMBRA);
    return p;
}

// Returns the burst ready but not started, so the caller must call restart(). It frees itself when
// the one-shot run finishes, so the pointer must not be kept.
Particles3D* Efeitos3D::_cubos(Vec3 pos, const std::vector<Color>& cores, int n, float vida, float vel) {
    eng::ParticleParams pp{
        .amount = std::max(n, 1),
        .lifetime = vida,
        .one_shot = true,
        .explosiveness = 1,
        .direction = CIMA,
        .spread = 80,
        .speed_min = 0.5f * vel,
        .speed_max = vel,
        .gravity = {0, -7, 0},
        .spin_min = -400,
        .spin_max = 400,
        .scale_min = 0.7f,
        .scale_max = 1.4f,
        .color_ramp =
            _rampa({{0, eng::colors::white}, {0.7f, eng::colors::white}, {1, eng::colors::white.with_alpha(0)}}),
    };
    // Only the first two colours count: the first is the base and the second the other end of the
    // range. An empty list leaves the emitter's default.
    if (!cores.empty()) pp.color = cores[0];
    if (cores.size() >= 2) pp.color_to = cores[1];
    auto* p = add<Particles3D>("Cubos", pp);
    p->set_mesh(_cubo());
    p->set_cast_shadow(SEM_SOMBRA);
    p->set_position(pos);
    p->set_free_when_finished(true);
    return p;
}

// A null trail is accepted. Pass at least the emitter's lifetime as vida: the 0.25 s of _rastro()
// has the node freed after 0.35 s, and a shorter value would cut off visible particles.
void Efeitos3D::_soltar(Particles3D* rastro, float vida) {
    if (!rastro) return;
    rastro->release(*this);
    // Its last particles are gone after their lifetime; the spare tenth of a
    // second frees an emitter that never ran.
    rastro->call_after(vida + 0.1, [r = rastro] { r->queue_free(); });
}

// Makes a new ShaderMaterial per quad, so callers can set and animate its parameters freely. They
// also rely on this type when they cast material_override().
MeshInstance3D* Efeitos3D::_quad_chao(eng::Node& pai, Vec3 pos, float lado, std::string_view shader, std::string name) {
    auto* q = pai.add<MeshInstance3D>(std::move(name), _plano(lado));
    q->set_cast_shadow(SEM_SOMBRA);
    q->set_material_override(std::make_shared<eng::ShaderMaterial>(Recursos3D::shader(shader)));
    // Heights below the ground are raised to 0 before CHAO is added, so the quad never lies in or
    // under the plane y = 0. A pos.y of -0.2 ends at CHAO, and 0.5 ends at 0.5 + CHAO.
    q->set_position({pos.x, std::max(pos.y, 0.0f) + CHAO, pos.z});
    return q;
}

void Efeitos3D::_clarao(Vec3 pos, Color cor, float de, float ate, float cresce, float some) {
    auto mat = _flash(cor);
    // The quad has side 1, so the scale is the side length itself and de and ate are sizes in
    // world units.
    auto* q = add<MeshInstance3D>(
        "Clarao", _malha("quad_clarao", [] { return std::make_shared<eng::Mesh3D>(eng::quad_mesh(1, 1)); }));
    q->set_material_override(mat);
    q->set_cast_shadow(SEM_SOMBRA);
    q->set_position(pos);
    q->set_scale(uniforme(de));
    auto t = q->create_tween();
    escalar(*t, q, uniforme(ate), cresce);
    t->trans(Trans::Cubic).ease(Ease::Out);
    t->parallel();
    alfa(*t, mat, cor.a, 0, some);
    // Runs after the longer of the two parallel steps: with cresce 0.1 and some 0.3 the flash is
    // freed at 0.3 s.
    t->callback([q] { q->queue_free(); });
}

// Expects a quad from sombra(), whose override is a ShaderMaterial with "forca" set. It takes over
// the node: the caller must not use s once espera + dur has passed.
void Efeitos3D::_apagar_sombra(MeshInstance3D* s, float espera, float dur) {
    auto m = std::static_pointer_cast<eng::ShaderMaterial>(s->material_override());
    // Read now, before the wait, so the fade starts at the shadow's own strength. A change to
    // "forca" during the wait would be lost when the fade begins.
    const float forca = m->get_float("forca");
    auto t = s->create_tween();
    t->interval(espera);
    parametro(*t, m, "forca", forca, 0, dur);
    t->callback([s] { s->queue_free(); });
}

// Placed effects

void Efeitos3D::texto(Vec3 pos, std::string_view t, Color cor, float tamanho) {
    const Color contorno = Color::hex("#140a04");
    auto* l = add<eng::Label3D>("Texto");
    // Without loaded fonts the label keeps its default font and the effect still plays.
    if (eng::Fonts* f = Estilo::fontes()) l->set_font(*f, Estilo::fonte_titulo());
    l->set_font_size(tamanho);
    l->set_pixel_size(0.005f);
    l->set_outline(18, contorno);
    l->set_color(cor);
    l->set_depth_test(false);
    l->set_render_priority(5, 4);
    l->set_text(t);
    // A small sideways shift keeps texts spawned at the same spot from covering each other
    // exactly.
    const Vec3 inicio = pos + Vec3{_sortear(-0.12f, 0.12f), 0.9f, 0};
    l->set_position(inicio);
    l->set_scale(uniforme(0.5f));
    // The text pops for 0.14 s, settles for 0.12 s, then rises. The fade starts 0.3 s into the
    // rise and takes 0.5 s, so it outlasts the 0.75 s climb, and the label is freed at about 1.06
    // s.
    auto tw = l->create_tween();
    escalar(*tw, l, uniforme(1.35f), 0.14);
    tw->trans(Trans::Back).ease(Ease::Out);
    tw->parallel();
    mover(*tw, l, inicio + CIMA * 0.12f, 0.14);
    escalar(*tw, l, uniforme(1.0f), 0.12);
    mover(*tw, l, inicio + CIMA * 0.75f, 0.75);
    tw->trans(Trans::Quad).ease(Ease::Out);
    tw->parallel();
    tw->method<float>(
          [l, cor, contorno](float a) {
              // The caller's alpha is the ceiling: a colour with alpha 0.8 is at 0.4 halfway
              // through. The outline fades with it, or a dark frame would stay behind.
              l->set_color(cor.with_alpha(cor.a * a));
              l->set_outline_color(contorno.with_alpha(a));
          },
          1.0f, 0.0f, 0.5)
        .delay(0.3);
    tw->callback([l] { l->queue_free(); });
}

void Efeitos3D::icone_subindo(Vec3 pos, std::string_view nome, Color cor, float atraso, float escala) {
    auto* s = add<eng::Sprite3D>("IconeSubindo");
    const eng::Texture tex = Estilo::icone(nome);
    const eng::Vec2 px = Estilo::imagens() && tex ? Estilo::imagens()->size(tex) : eng::Vec2{};
    // When the image size is not known, the icon size stands in for it, so the sprite never gets a
    // zero size.
    s->set_texture(tex, px.x > 0 ? px : eng::Vec2{float(Estilo::ICONE_PX), float(Estilo::ICONE_PX)});
    s->set_pixel_size(0.006f * escala);
    s->set_depth_test(false);
    s->set_render_priority(6);
    // Starts invisible, because the node already exists during the whole of atraso.
    s->set_color(cor.with_alpha(0));
    const Vec3 inicio = pos + CIMA * 0.6f;
    s->set_position(inicio);
    auto cor_alfa = [s, cor](float a) { s->set_color(cor.with_alpha(cor.a * a)); };
    // After atraso the icon jumps to 0.5 above its start in 0.4 s, then drifts to 1.3 in 0.8 s and
    // fades during the first 0.6 s of that. It is freed at atraso + 1.2 s.
    auto t = s->create_tween();
    t->interval(atraso);
    t->method<float>(cor_alfa, 0.0f, 1.0f, 0.15);
    t->parallel();
    mover(*t, s, inicio + CIMA * 0.5f, 0.4);
    t->trans(Trans::Back).ease(Ease::Out);
    mover(*t, s, inicio + CIMA * 1.3f, 0.8);
    t->parallel().method<float>(cor_alfa, 1.0f, 0.0f, 0.6);
    t->callback([s] { s->queue_free(); });
}

void Efeitos3D::estalo(Vec3 pos, Color cor) {
    _cubos(pos + CIMA * 0.45f, {cor, clarear(cor, 0.5f)}, 10, 0.5f, 1.8f)->restart();
}

// forca changes only the speed, not the number of cubes: 1 gives speeds from 1.6 to 3.2, and 2
// doubles both.
void Efeitos3D::explosao(Vec3 pos, const std::vector<Color>& cores, int n, float forca) {
    _cubos(pos + CIMA * 0.35f, cores, n, 0.9f, 3.2f * forca)->restart();
}

// gravidade is positive downwards; a negative value makes the sparks rise. The first ramp stop is
// forced to alpha 1, so even a translucent cor starts as a bright spark.
void Efeitos3D::faiscas(Vec3 pos, Color cor, int n, float vida, float vel, float raio, float gravidade, Vec3 dir,
                        float espalha, float tamanho) {
    auto* p = add<Particles3D>(
        "Faiscas",
        eng::ParticleParams{
            .amount = std::max(n, 1),
            .lifetime = vida,
            .one_shot = true,
            .explosiveness = 0.75f,
            .shape = eng::EmissionShape::Sphere,
            .radius = raio,
            .direction = dir,
            .spread = espalha,
            .speed_min = 0.45f * vel,
            .speed_max = vel,
            .gravity = {0, -gravidade, 0},
            .damping_min = 0.5f,
            .damping_max = 1.5f,
            .scale_min = 0.6f,
            .scale_max = 1.3f,
            .scale_curve = _curva({{0, 0.3f}, {0.2f, 1}, {1, 0}}),
            .color_ramp = _rampa({{0, clarear(cor, 0.5f).with_alpha(1)}, {0.35f, cor}, {1, cor.with_alpha(0)}}),
        });
    p->set_mesh(_quad(tamanho, _brilho()));
    p->set_cast_shadow(SEM_SOMBRA);
    p->set_position(pos);
    p->set_free_when_finished(true);
    p->restart();
}

void Efeitos3D::poeira(Vec3 pos, float forca, Color cor) {
    // Only the count is clamped; size and speed follow forca as given. With forca 3 there are
    // still 40 particles, but they fly at 3.6 to 6.6.
    const int n = int(20 * std::clamp(forca, 0.4f, 2.0f));  // the whole part: 8 to 40
    auto* p = _emissor_fumaca(*this, cor, n, 0.9f, forca);
    p->set_name("Poeira");
    // A reference into the emitter, so these lines replace the builder's values in place. They
    // have to come before restart(), which starts the burst.
    eng::ParticleParams& pp = p->params();
    pp.one_shot = true;
    pp.explosiveness = 0.95f;
    pp.direction = {1, 0, 0};
    pp.spread = 180;
    pp.flatness = 0.9f;
    pp.speed_min = 1.2f * forca;
    pp.speed_max = 2.2f * forca;
    pp.damping_min = 2.5f;
    pp.damping_max = 3.5f;
    p->set_position(pos + CIMA * 0.12f);
    p->set_free_when_finished(true);
    p->restart();
}

void Efeitos3D::fumaca_subindo(Vec3 pos, int n, float vida, float tamanho, Color cor) {
    auto* p = _emissor_fumaca(*this, cor, n, vida, tamanho);
    eng::ParticleParams& pp = p->params();
    pp.one_shot = true;
    pp.explosiveness = 0.8f;
    pp.gravity = {0, 0.6f, 0};
    pp.speed_min = 0;
    pp.speed_max = 0.5f;
    p->set_position(pos);
    p->set_free_when_finished(true);
    p->restart();
}

// Does not free itself, since a shadow lasts as long as what casts it. The caller keeps the
// pointer and ends it with _apagar_sombra().
MeshInstance3D* Efeitos3D::sombra(Vec3 pos, float raio, float forca) {
    auto* q = _quad_chao(*this, pos, 2 * raio, "fx_sombra", "Sombra");
    std::static_pointer_cast<eng::ShaderMaterial>(q->material_override())->set("forca", forca);
    return q;
}

void Efeitos3D::choque(Vec3 pos, Color cor, float raio, float dur, float espessura, float preenche) {
    // The shader's ring ends at 0.86 of the half side, so the quad is enlarged to put that edge at
    // raio: for raio 1 the side is 2.326, half of it 1.163, and 0.86 of that is 1.
    auto* q = _quad_chao(*this, pos, 2 * raio / 0.86f, "fx_anel", "Choque");
    auto m = std::static_pointer_cast<eng::ShaderMaterial>(q->material_override());
    m->set("cor", cor);
    m->set("espessura", espessura);
    m->set("preenche", preenche);
    m->set("raio", 0.04f);
    m->set("alfa", 1.0f);
    auto t = q->create_tween();
    // One eased k drives both values, keeping size and fade in step. At k = 0.5 the ring is at
    // 0.45 with alpha 0.75; at k = 1 it reaches 0.86 just as it vanishes.
    t->method<float>(
         [m](float k) {
             m->set("raio", 0.04f + 0.82f * k);
             m->set("alfa", 1 - k * k);
         },
         0.0f, 1.0f, dur)
        .trans(Trans::Cubic)
        .ease(Ease::Out);
    t->callback([q] { q->queue_free(); });
}

void Efeitos3D::circulo(Vec3 pos, Color cor, float raio, float dur, int marcas, float giro) {
    auto* q = _quad_chao(*this, pos, 2 * raio / 0.86f, "fx_anel", "Circulo");
    auto m = std::static_pointer_cast<eng::ShaderMaterial>(q->material_override());
    m->set("cor", cor);
    m->set("espessura", 0.045f);
    m->set("preenche", 0.35f);
    m->set("marcas", float(marcas));
    m->set("raio", 0.86f);
    m->set("alfa", 0.0f);
    q->set_scale(uniforme(0.2f));
    // Three tweens run at once on the quad. The spin lasts the whole life and frees the node; the
    // exit ends at dur + 0.35, so it is done 0.25 s before that. A dur of at least 0.25 s lets the
    // entry finish before the exit writes the same scale and "alfa".
    const double vida = dur + 0.6;
    auto giros = q->create_tween();
    // giro is a rate per second, multiplied by the life to get the end value: 1.5 with dur 1 turns
    // to 1.5 * 1.6 = 2.4.
    parametro(*giros, m, "giro", 0, giro * float(vida), vida);
    giros->callback([q] { q->queue_free(); });
    auto entra = q->create_tween();
    escalar(*entra, q, uniforme(1), 0.25);
    entra->trans(Trans::Back).ease(Ease::Out);
    entra->parallel();
    parametro(*entra, m, "alfa", 0, 1, 0.2);
    auto sai = q->create_tween();
    sai->interval(dur);
    sai->method<float>([m](float v) { m->set("alfa", v); }, 1.0f, 0.0f, 0.35);
    sai->parallel();
    escalar(*sai, q, uniforme(1.15f), 0.35);
}

void Efeitos3D::mira(Vec3 pos, Color cor, float dur, float raio, float altura) {
    auto* raiz = add<eng::Node3D>("Mira");
    // Cross and ring hang from one root, so a single tween drives both and freeing the root
    // removes both.
    raiz->set_position({pos.x, std::max(pos.y, 0.0f) + 0.045f, pos.z});

    auto* s = raiz->add<eng::Sprite3D>("Cruz");
    const eng::Texture tex = Estilo::icone("crosshair");
    eng::Vec2 px = Estilo::imagens() && tex ? Estilo::imagens()->size(tex) : eng::Vec2{};
    if (px.x <= 0) px = {float(Estilo::ICONE_PX), float(Estilo::ICONE_PX)};
    s->set_texture(tex, px);
    // Makes the cross 1.7 * raio wide whatever the image's resolution: with raio 0.5, an icon of
    // 100 or 200 pixels spans 0.85 units.
    s->set_pixel_size(1.7f * raio / std::max(px.x, 1.0f));
    s->set_depth_test(false);
    s->set_render_priority(6);
    s->set_color(cor.with_alpha(0));
    s->set_position(CIMA * altura);
    s->set_scale(uniforme(2.6f));

    auto* anel = raiz->add<MeshInstance3D>("Anel", _plano(2 * raio / 0.86f));
    anel->set_cast_shadow(SEM_SOMBRA);
    auto m = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("fx_anel"));
    m->set("cor", cor);
    m->set("espessura", 0.05f);
    m->set("preenche", 0.25f);
    m->set("raio", 0.86f);
    m->set("alfa", 0.0f);
    anel->set_material_override(m);
    anel->set_scale(uniforme(2.2f));

    auto sprite_alfa = [s, cor](float a) { s->set_color(cor.with_alpha(cor.a * a)); };
    // Closing in takes 40% of dur but at most 0.4 s: dur 0.5 gives 0.2 s, dur 2 gives 0.4 s. Short
    // marks thus keep time for the pulse.
    const double fecha = std::min(0.4, 0.4 * dur);
    auto t = raiz->create_tween();
    escalar(*t, s, uniforme(1), fecha);
    t->trans(Trans::Back).ease(Ease::Out);
    t->parallel();
    escalar(*t, anel, uniforme(1), fecha);
    t->trans(Trans::Cubic).ease(Ease::Out);
    t->parallel().method<float>(sprite_alfa, 0.0f, 1.0f, 0.6 * fecha);
    t->parallel();
    parametro(*t, m, "alfa", 0, 0.9f, 0.6 * fecha);
    t->method<float>(
        [sprite_alfa, m](float k) {
            // Squaring k makes the pulses come faster towards the end, 3.5 of them in all.
            // Brightness swings between 1 and 0.1; it starts at 1, where the fade-in ended, so
            // there is no jump, and ends at the low point.
            const float b = 0.55f + 0.45f * std::cos(2 * eng::kPi * 3.5f * k * k);
            sprite_alfa(b);
            m->set("alfa", 0.9f * b);
        },
        0.0f, 1.0f, std::max(0.01, dur - fecha));
    escalar(*t, s, uniforme(1.8f), 0.22);
    t->trans(Trans::Cubic).ease(Ease::Out);
    t->parallel().method<float>(sprite_alfa, 1.0f, 0.0f, 0.22);
    t->parallel();
    escalar(*t, anel, uniforme(1.6f), 0.22);
    t->parallel();
    parametro(*t, m, "alfa", 0.9f, 0, 0.22);
    t->callback([raiz] { raiz->queue_free(); });
}

void Efeitos3D::onda(Vec3 pos, Color cor, float raio) {
    auto mat = _traco(cor, true);
    // The ring's outer radius is 1, so the x and z scale is directly the radius in world units.
    // The lower y scale keeps the wave flat as it spreads.
    auto* o = add<MeshInstance3D>("Onda", _toro(0.9f, 1.0f, 24, 3));
    o->set_material_override(mat);
    o->set_cast_shadow(SEM_SOMBRA);
    o->set_position(pos + CIMA * 0.05f);
    o->set_scale(uniforme(0.1f));
    auto t = o->create_tween();
    escalar(*t, o, {raio, 0.3f, raio}, 0.5);
    t->trans(Trans::Cubic).ease(Ease::Out);
    t->parallel();
    alfa(*t, mat, cor.a, 0, 0.5);
    t->callback([o] { o->queue_free(); });
}

void Efeitos3D::corte(Vec3 para, Color cor) {
    auto mat = _traco(cor, false);
    auto* c = add<MeshInstance3D>("Corte", _toro(0.3f, 0.36f, 16, 4));
    c->set_material_override(mat);
    c->set_cast_shadow(SEM_SOMBRA);
    c->set_position(para + CIMA * 0.45f);
    const float inclina = _sortear(-0.6f, 0.6f);
    // The quarter turn about x stands the ring up, since it is built lying flat, and the random
    // tilt varies one cut from the next.
    c->set_rotation({eng::kPi / 2, 0, inclina});
    c->set_scale(uniforme(0.3f));
    auto t = c->create_tween();
    escalar(*t, c, {1.3f, 1.3f, 0.4f}, 0.18);
    t->parallel().method<float>(
        [c, inclina](float y) {
            // set_rotation() replaces all three angles, so the quarter turn and the tilt must be
            // repeated on each step of the sweep.
            c->set_rotation({eng::kPi / 2, y, inclina});
        },
        0.0f, 2.4f, 0.18);
    alfa(*t, mat, cor.a, 0, 0.12);
    t->callback([c] { c->queue_free(); });
}

void Efeitos3D::feixe(Vec3 pos, Color cor, float raio, float altura, float dur, float sobe) {
    auto* f = add<MeshInstance3D>("Feixe", _tubo(raio, altura));
    auto m = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("fx_feixe"));
    m->set("cor", cor);
    m->set("altura", altura);
    m->set("sobe", sobe);
    m->set("alfa", 1.0f);
    f->set_material_override(m);
    f->set_cast_shadow(SEM_SOMBRA);
    // The tube is centred on its origin, so it is raised by half its height to stand on pos: a
    // height of 3 puts the centre at 1.5.
    f->set_position(pos + CIMA * (altura / 2));
    f->set_scale({0.05f, 1, 0.05f});
    // The beam opens from a thin line in 0.22 s, holds for dur and closes in 0.3 s, so it lives
    // dur + 0.52 s, not dur.
    auto t = f->create_tween();
    escalar(*t, f, uniforme(1), 0.22);
    t->trans(Trans::Back).ease(Ease::Out);
    t->interval(dur);
    escalar(*t, f, {0.02f, 1.15f, 0.02f}, 0.3);
    t->trans(Trans::Quad).ease(Ease::In);
    t->parallel();
    parametro(*t, m, "alfa", 1, 0, 0.3);
    t->callback([f] { f->queue_free(); });
}

void Efeitos3D::bolha(Vec3 pos, Color cor, float raio, float dur) {
    auto* b = add<MeshInstance3D>("Bolha", _esfera(raio, 2 * raio, 24, 12));
    auto m = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("fx_bolha"));
    m->set("cor", cor);
    m->set("varre", 0.0f);
    m->set("alfa", 1.0f);
    b->set_material_override(m);
    b->set_cast_shadow(SEM_SOMBRA);
    // The centre sits at three quarters of the radius, so the bubble dips below pos: raio 0.8 puts
    // the centre 0.6 above it and the lowest point 0.2 below.
    b->set_position(pos + CIMA * (0.75f * raio));
    b->set_scale(uniforme(0.3f));
    auto t = b->create_tween();
    escalar(*t, b, uniforme(1.08f), 0.22);
    t->trans(Trans::Back).ease(Ease::Out);
    escalar(*t, b, uniforme(1), 0.15);
    t->parallel();
    parametro(*t, m, "varre", 0, 1, 0.8 * dur);
    // For dur under 0.1875 the difference is negative, and the floor turns the wait into none.
    t->interval(std::max(0.0, 0.8 * dur - 0.15));
    escalar(*t, b, uniforme(1.12f), 0.25);
    t->parallel();
    parametro(*t, m, "alfa", 1, 0, 0.25);
    t->callback([b] { b->queue_free(); });
}
