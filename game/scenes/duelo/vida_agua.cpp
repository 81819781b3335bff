/*
 * Gives the liquid squares small signs of life: leaping fish on water, bubbles on swamp and lava.
 * Setting the squares switches processing on; on_process then counts down a random pause, picks an
 * unoccupied square and starts the effect that suits tipo. An effect adds itself to vivos_, runs a
 * tween, and in the closing callback shows its splash or ring, releases its node and takes itself
 * off the count. Meshes, materials and ramps are kept in maps by key and shared by later effects.
 * tipo, nivel and ocupada should be set before the node is processed.
 */
#include "game/scenes/duelo/vida_agua.hpp"

#include <cmath>

#include "engine/core/tween.hpp"
#include "engine/gfx/color_ramp.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_3d.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/particles_3d.hpp"
#include "engine/gfx/primitives.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"

namespace {

std::string chave_cor(eng::Color c) {
    char b[64];
    // Three decimals per channel, so colours that round alike share a key and therefore a cached
    // resource.
    std::snprintf(b, sizeof b, "%.3f,%.3f,%.3f,%.3f", double(c.r), double(c.g), double(c.b), double(c.a));
    return b;
}

}  // namespace

// The lava test has to come first: an orange such as (0.9, 0.4, 0.1) also has more green than blue
// and would otherwise count as swamp. The default blue #2a6fb0 fails both tests and is water.
VidaAgua::Tipo VidaAgua::tipo_por_cor(eng::Color cor) {
    if (cor.r > cor.b + 0.25f && cor.r > cor.g) return LAVA;
    if (cor.g > cor.b + 0.05f) return PANTANO;
    return AGUA;
}

// Seeded at random, not from the map, so these effects differ between clients and must not
// influence play.
VidaAgua::VidaAgua() : eng::Node3D("VidaAgua") {
    rng_.randomize();
    set_process(false);
}

VidaAgua::~VidaAgua() = default;

void VidaAgua::definir_casas(std::vector<Casa> casas) {
    casas_ = std::move(casas);
    atualizar();
}

// With no squares the node is not processed at all.
void VidaAgua::atualizar() {
    set_process(!casas_.empty());
}

void VidaAgua::on_enter_tree() {
    atualizar();
}

float VidaAgua::sortear(float a, float b) {
    return float(rng_.real_range(a, b));
}

void VidaAgua::on_process(double dt) {
    if (casas_.empty()) {
        set_process(false);
        return;
    }
    espera_ -= dt;
    if (espera_ > 0) return;
    // The next pause is drawn before the checks below, so a full count or a crowded board costs
    // one pause instead of a new search every frame.
    espera_ = tipo == LAVA ? sortear(1.2f, 2.6f) : sortear(2.0f, 4.5f);
    if (vivos_ >= MAX_VIVOS) return;
    livres_.clear();
    // Occupation is asked afresh for each effect because pieces move. Without an ocupada function
    // all squares count as free.
    for (Casa c : casas_)
        if (!ocupada || !ocupada(c)) livres_.push_back(c);
    if (livres_.empty()) return;
    // The upper bound of range is included, hence the minus one; the empty list was ruled out
    // above.
    const Casa c = livres_[size_t(rng_.range(0, int64_t(livres_.size()) - 1))];
    eng::Vec3 p = Tabuleiro3D::casa_para_mundo(c);
    p.y = nivel;
    ++surgidos_;
    if (tipo == AGUA) {
        salto_peixe(p);
        return;
    }
    // Up to 0.3 from the centre keeps a bubble within its square. The fish returned earlier and
    // draws its own offset.
    const float dx = sortear(-0.3f, 0.3f), dz = sortear(-0.3f, 0.3f);
    p = p + eng::Vec3{dx, 0, dz};
    if (tipo == LAVA)
        bolha_lava(p);
    else
        bolha_pantano(p);
}

void VidaAgua::segurar(const std::shared_ptr<eng::Material>& m) {
    Efeitos3D::segurar_shader(*this, Efeitos3D::Recurso(m));
}

void VidaAgua::segurar(const std::shared_ptr<eng::Mesh3D>& m) {
    Efeitos3D::segurar_shader(*this, Efeitos3D::Recurso(m));
}

// The key alone identifies the material: cor and brilho count on the first call for a key and are
// ignored later. Another look needs another key, and changing the returned material changes it for
// everyone using it.
std::shared_ptr<eng::StandardMaterial> VidaAgua::material(const std::string& chave, eng::Color cor, float brilho) {
    auto& m = materiais_[chave];
    if (m) return m;
    m = std::make_shared<eng::StandardMaterial>();
    m->albedo = cor;
    m->roughness = 0.35f;
    if (cor.a < 1) {
        m->state.blend = eng::BlendMode::Alpha;
        // Transparent surfaces leave the depth buffer alone so they do not hide what is drawn
        // behind them afterwards.
        m->state.depth_write = false;
    }
    if (brilho > 0) {
        m->state.unshaded = true;
        m->emission = cor.with_alpha(1);
        m->emission_energy = brilho;
    }
    segurar(std::shared_ptr<eng::Material>(m));
    return m;
}

// Radius 1, so a node's scale is directly its radius: 0.09 makes a bubble 0.18 across.
std::shared_ptr<eng::Mesh3D> VidaAgua::esfera() {
    auto& m = malhas_["esfera"];
    if (!m) m = std::make_shared<eng::Mesh3D>(eng::sphere_mesh({.radius = 1, .height = 2, .segments = 10, .rings = 6}));
    return m;
}

void VidaAgua::bolha_lava(eng::Vec3 p) {
    ++vivos_;
    auto* bolha = add<eng::MeshInstance3D>("Bolha", esfera());
    bolha->set_material_override(material("lava_bolha", eng::Color::hex("#ffb53a"), 2.2f));
    bolha->set_cast_shadow(false);
    bolha->set_position(p);
    bolha->set_scale({0.01f, 0.01f, 0.01f});
    const float r = sortear(0.8f, 1.2f);
    // The tweens belong to this node and not to the bubble, so they reach it through a reference
    // that is checked before use.
    eng::NodeRef<eng::MeshInstance3D> ref(*bolha);
    auto escala = [ref](eng::Vec3 s) {
        if (auto* b = ref.get()) b->set_scale(s);
    };
    const eng::Vec3 cheia{0.16f * r, 0.12f * r, 0.16f * r};
    auto t = create_tween();
    t->method<eng::Vec3>(escala, {0.01f, 0.01f, 0.01f}, cheia, 0.55).trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    // A quick last swelling before it bursts; with r = 1 the width goes from 0.16 to 0.176 in 0.12
    // seconds.
    t->method<eng::Vec3>(escala, cheia, {0.176f * r, 0.144f * r, 0.176f * r}, 0.12);
    t->callback([this, ref, p] {
        gotas(p + eng::Vec3{0, 0.03f, 0}, eng::Color::hex("#ffe066"), eng::Color::hex("#ff5a1a"), 12, 3.0f, 0.085f,
              2.0f);
        anel(p, {1.0f, 0.55f, 0.15f, 0.9f}, 0.32f, 2.0f);
        if (auto* b = ref.get()) b->queue_free();
        // Must match the increment at the start; a missed one would use up a place under MAX_VIVOS
        // for good.
        --vivos_;
    });
}

void VidaAgua::bolha_pantano(eng::Vec3 p) {
    ++vivos_;
    auto* bolha = add<eng::MeshInstance3D>("Bolha", esfera());
    bolha->set_material_override(material("pantano_bolha", {0.75f, 0.9f, 0.55f, 0.75f}, 0));
    bolha->set_cast_shadow(false);
    bolha->set_position(p - eng::Vec3{0, 0.02f, 0});
    bolha->set_scale({0.02f, 0.02f, 0.02f});
    eng::NodeRef<eng::MeshInstance3D> ref(*bolha);
    auto t = create_tween();
    t->method<float>(
         [ref](float s) {
             if (auto* b = ref.get()) b->set_scale({s, s, s});
         },
         0.02f, 0.09f, 0.7)
        .trans(eng::Trans::Sine)
        .ease(eng::Ease::InOut);
    // Rises 0.04 while it grows, over the same 0.7 seconds, so it seems to push up through the
    // surface.
    t->parallel().method<float>(
        [ref, p](float y) {
            if (auto* b = ref.get()) b->set_position({p.x, y, p.z});
        },
        p.y - 0.02f, p.y + 0.02f, 0.7);
    t->callback([this, ref, p] {
        anel(p, {0.85f, 0.95f, 0.7f, 0.8f}, 0.24f, 0);
        if (auto* b = ref.get()) b->queue_free();
        --vivos_;
    });
}

void VidaAgua::salto_peixe(eng::Vec3 p) {
    ++vivos_;
    const float rumo = sortear(0, 2 * eng::kPi);
    const eng::Vec3 u{std::cos(rumo), 0, std::sin(rumo)};
    const float mx = sortear(-0.12f, 0.12f), mz = sortear(-0.12f, 0.12f);
    const eng::Vec3 meio = p + eng::Vec3{mx, 0, mz};
    // The leap is 0.4 long around meio. With the largest offset it ends about 0.37 from the
    // centre, still inside the square.
    const eng::Vec3 a = meio - u * 0.2f, b = meio + u * 0.2f;
    const float h = sortear(0.22f, 0.32f);

    auto* peixe = add<eng::Node3D>("Peixe");
    auto* corpo = peixe->add<eng::MeshInstance3D>("Corpo", esfera());
    corpo->set_material_override(material("peixe", eng::Color::hex("#ff8a3d"), 0));
    corpo->set_scale({0.05f, 0.06f, 0.13f});
    corpo->set_cast_shadow(false);
    auto& rabo_malha = malhas_["rabo"];
    if (!rabo_malha) rabo_malha = std::make_shared<eng::Mesh3D>(eng::prism_mesh({0.09f, 0.07f, 0.015f}));
    auto* rabo = peixe->add<eng::MeshInstance3D>("Rabo", rabo_malha);
    rabo->set_material_override(material("peixe_rabo", eng::Color::hex("#ffd23f"), 0));
    rabo->set_position({0, 0, 0.075f});
    rabo->set_rotation({eng::radians(-90), 0, 0});
    rabo->set_cast_shadow(false);
    peixe->set_position(a);
    respingo(a);

    eng::NodeRef<eng::Node3D> ref(*peixe);
    auto t = create_tween();
    t->method<float>(
        [ref, a, b, u, h](float k) {
            eng::Node3D* f = ref.get();
            if (!f) return;
            // A parabola that is 0 at both ends and h at k = 0.5; with h = 0.3 the fish is 0.225
            // up at k = 0.25.
            const eng::Vec3 pos = a + (b - a) * k + eng::Vec3{0, 4 * h * k * (1 - k), 0};
            // Looks ahead along the curve: up at the start, level at the top, down at the end. The
            // climb is damped to 0.4 of the true slope, and the horizontal part never vanishes, so
            // the direction is never straight up.
            const eng::Vec3 alvo = pos + u * 0.4f + eng::Vec3{0, 0.4f * 4 * h * (1 - 2 * k), 0};
            eng::Basis base = eng::Basis::looking_at(alvo - pos);
            // Two full wriggles of 0.25 rad about the body's length, back to zero at entry and
            // exit.
            base = base * eng::Basis::from_axis_angle({0, 0, 1}, 0.25f * std::sin(4 * eng::kPi * k));
            f->set_transform({base, pos});
        },
        0.0f, 1.0f, 0.62);
    t->callback([this, ref, b] {
        respingo(b);
        if (auto* f = ref.get()) f->queue_free();
        --vivos_;
    });
}

void VidaAgua::respingo(eng::Vec3 p) {
    gotas(p, eng::Color::hex("#ffffff"), eng::Color::hex("#bfe9ff"), 7, 1.6f, 0.045f, 0);
    anel(p, {1, 1, 1, 0.85f}, 0.22f, 0);
}

// raio is the final size, as the torus has an outer radius of 1. The ring removes itself and is
// not counted in vivos_.
void VidaAgua::anel(eng::Vec3 p, eng::Color cor, float raio, float brilho) {
    auto& malha = malhas_["anel"];
    if (!malha)
        malha = std::make_shared<eng::Mesh3D>(
            eng::torus_mesh({.inner_radius = 0.85f, .outer_radius = 1.0f, .rings = 24, .ring_segments = 4}));
    auto base = brilho > 0 ? material("anel_brilho", {1, 1, 1, 0.5f}, 2.0f) : material("anel", {1, 1, 1, 0.5f}, 0);
    // Each ring fades its own alpha, so it needs its own copy; fading the cached material would
    // dim other rings on screen.
    auto mat = base->duplicate();
    mat->albedo = cor;
    mat->state.blend = eng::BlendMode::Alpha;
    mat->state.depth_write = false;
    if (brilho > 0) mat->emission = cor.with_alpha(1);
    auto* a = add<eng::MeshInstance3D>("Anel", malha);
    a->set_material_override(mat);
    a->set_cast_shadow(false);
    // Slightly above the surface, so the two do not flicker through each other.
    a->set_position(p + eng::Vec3{0, 0.004f, 0});
    a->set_scale({0.03f, 0.01f, 0.03f});
    eng::NodeRef<eng::MeshInstance3D> ref(*a);
    auto t = create_tween();
    t->method<float>(
         [ref, raio](float r) {
             if (auto* n = ref.get()) n->set_scale({r, 0.01f, r});
         },
         0.03f, raio, 0.5)
        .trans(eng::Trans::Quad)
        .ease(eng::Ease::Out);
    t->parallel().method<float>([mat](float al) { mat->albedo.a = al; }, cor.a, 0.0f, 0.5);
    t->callback([ref] {
        if (auto* n = ref.get()) n->queue_free();
    });
}

void VidaAgua::gotas(eng::Vec3 p, eng::Color c1, eng::Color c2, int n, float v, float s, float g) {
    // The key holds what is baked into the mesh and its material: size, end colour and glow.
    // Count, speed and start colour go into the burst below and may vary freely.
    const std::string chave_malha = "gota|" + std::to_string(s) + "|" + chave_cor(c2) + "|" + std::to_string(g);
    auto& malha = malhas_[chave_malha];
    if (!malha) {
        auto m = std::make_shared<eng::StandardMaterial>();
        m->vertex_color_as_albedo = true;
        m->vertex_color_is_srgb = true;
        m->state.unshaded = true;
        m->state.blend = eng::BlendMode::Alpha;
        m->state.depth_write = false;
        if (g > 0) {
            m->emission = c2.with_alpha(1);
            m->emission_energy = g;
        }
        malha = std::make_shared<eng::Mesh3D>(
            eng::sphere_mesh({.radius = s / 2, .height = s, .segments = 6, .rings = 3}), m);
        segurar(malha);
    }
    // Full strength for three quarters of a drop's life, then a fade to nothing over the last
    // 0.175 of 0.7 seconds.
    auto& rampa = rampas_[chave_cor(c1) + "|" + chave_cor(c2)];
    if (!rampa)
        rampa = std::make_shared<eng::ColorRamp>(eng::ColorRamp{
            {0, eng::colors::white}, {0.75f, eng::colors::white}, {1, eng::colors::white.with_alpha(0)}});
    // Under gravity 9 a drop shot straight up at v = 3 rises 0.5 and is back after about 0.67
    // seconds, just within its lifetime.
    eng::ParticleParams pp{.amount = n,
                           .lifetime = 0.7f,
                           .one_shot = true,
                           .explosiveness = 0.95f,
                           .direction = {0, 1, 0},
                           .spread = 28,
                           .speed_min = 0.55f * v,
                           .speed_max = v,
                           .gravity = {0, -9, 0},
                           .scale_min = 0.6f,
                           .scale_max = 1.3f,
                           .color = c1,
                           .color_to = c2,
                           .color_ramp = rampa};
    auto* burst = add<eng::Particles3D>("Gotas", pp);
    burst->set_position(p);
    burst->set_mesh(malha);
    burst->set_cast_shadow(false);
    burst->set_seed(rng_.next());
    // The burst cleans up after itself, so no tween or callback has to track it.
    burst->set_free_when_finished(true);
    burst->restart();
}
