// The board's water surface, its terrain props with their tufts, stone
// breaking and restoring, and the run-wide cache of meshes taken from models.
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "base/hash.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/model.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/gfx/noise.hpp"
#include "engine/gfx/primitives.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scenes/duelo/vida_agua.hpp"
#include "game/ui/tema/decoracao_evento.hpp"
#include "game/ui/tema/recursos_3d.hpp"

namespace {

// Indexed by terrain code: 1 (pedra) shrinks evenly to 0.8, while 2 (floresta) is also pressed
// down to 0.72 of its height.
const eng::Vec3 ESCALA_PROP[3] = {{1, 1, 1}, {0.8f, 0.8f, 0.8f}, {0.9f, 0.72f, 0.9f}};

// Tuft models by flora family; every other family uses "veg_tufo".
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> TUFO = {{
    {"deserto", "veg_tufo_seco"},
    {"vulcao", "veg_tufo_seco"},
    {"neve", "veg_tufo_seco"},
}};

std::string_view tufo_de(std::string_view flora) {
    for (const auto& [familia, modelo] : TUFO)
        if (familia == flora) return modelo;
    return "veg_tufo";
}

eng::Color cor_ou(std::string_view texto, std::string_view padrao) {
    if (auto c = texto.empty() ? std::nullopt : eng::Color::parse(texto)) return *c;
    return eng::Color::hex(padrao);
}

eng::Color clarear(eng::Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

eng::Color escurecer(eng::Color c, float k) {
    return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a};
}

// less<> lets the maps be searched with a string_view without building a string first.
struct CacheModelos {
    std::map<std::string, std::shared_ptr<const eng::Model>, std::less<>> modelos;
    std::map<std::string, std::shared_ptr<eng::Mesh3D>, std::less<>> malhas;
};

CacheModelos& cache() {
    static CacheModelos c;
    return c;
}

// Models of the board are read once for the run; a missing file is remembered too.
std::shared_ptr<const eng::Model> modelo_cenario(std::string_view caminho) {
    CacheModelos& c = cache();
    if (auto it = c.modelos.find(caminho); it != c.modelos.end()) return it->second;
    auto m = Recursos3D::carregar_modelo(caminho);
    c.modelos.emplace(std::string(caminho), m);
    return m;
}

// A square's number along the rows, stored as the "casa" mark on its prop. It is int64_t because
// quebrar_pedra reads the mark back with that type; -1 means no square.
int64_t etiqueta(Casa c) {
    return Tabuleiro3D::dentro(c) ? c.y * Tabuleiro3D::W + c.x : -1;
}

}  // namespace

// Returns the first mesh found in a model, so a model made of several meshes gives just one of
// them. The nodes are instantiated for the search and then dropped, while the shared pointer keeps
// the mesh.
std::shared_ptr<eng::Mesh3D> Tabuleiro3D::malha_de(std::string_view caminho) {
    CacheModelos& c = cache();
    if (auto it = c.malhas.find(caminho); it != c.malhas.end()) return it->second;
    std::shared_ptr<eng::Mesh3D> malha;
    if (auto m = caminho.empty() ? nullptr : modelo_cenario(caminho)) {
        // Depth first from the root, the last child first.
        std::unique_ptr<eng::Node3D> raiz = m->instantiate();
        std::vector<eng::Node*> pilha{raiz.get()};
        while (!pilha.empty() && !malha) {
            eng::Node* n = pilha.back();
            pilha.pop_back();
            if (auto* mi = dynamic_cast<eng::MeshInstance3D*>(n); mi && mi->mesh()) {
                malha = mi->mesh();
                break;
            }
            for (size_t i = 0; i < n->child_count(); ++i) pilha.push_back(n->child(i));
        }
    }
    // A null result is stored as well, so a path that failed is not tried again until
    // esquecer_malhas runs.
    c.malhas.emplace(std::string(caminho), malha);
    return malha;
}

// Drops the cache's own references. A mesh or model someone still holds through a shared pointer
// stays alive, but the next request loads a fresh one.
void Tabuleiro3D::esquecer_malhas() {
    cache().modelos.clear();
    cache().malhas.clear();
}

void Tabuleiro3D::construir_agua(const CoresBioma& cores) {
    for (const char* nome : {"Agua", "VidaAgua"})
        if (eng::Node* velho = find_child(nome, false)) {
            velho->set_name(std::string(nome) + "_saindo");
            velho->queue_free();
        }
    // Cleared before the early return below, so a map without water does not leave vida_ referring
    // to the outgoing node.
    vida_ = {};

    eng::MeshBuilder b;
    std::vector<Casa> casas;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Code 3 marks a liquid square; whether it is water, swamp or lava is decided later
            // from the biome colour.
            if (mapa_[size_t(y * W + x)] != 3) continue;
            casas.push_back({x, y});
            const eng::Vec3 c = casa_para_mundo({x, y});
            // One unit tile per square, merged into a single mesh, so the whole surface is one
            // node with one material.
            b.add(eng::plane_mesh(1, 1, 3, 3), eng::Transform3D::translation({c.x, NIVEL_AGUA, c.z}));
        }
    if (casas.empty()) return;

    const eng::Color r1 = cor_ou(cores.r1, "#2a6fb0");
    const eng::Color r2 = cor_ou(cores.r2, "#3f95d8");
    // Decided from the resolved colour, fallback included, so the shader and the VidaAgua effects
    // agree on the liquid.
    const VidaAgua::Tipo tipo = VidaAgua::tipo_por_cor(r1);
    std::shared_ptr<eng::ShaderMaterial> mat;
    if (tipo == VidaAgua::LAVA) {
        mat = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("lava_tabuleiro"));
        mat->set("cor_fundo", r1);
    } else {
        mat = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("agua_tabuleiro"));
        mat->set("ondas", Recursos3D::ruido({.kind = eng::NoiseKind::Simplex, .frequency = 0.02f, .octaves = 3}, 3.5f));
        mat->set("ruido_tab", Recursos3D::textura(RUIDO, true));
        mat->set("terra", cor_ou(cores.terra, "#5c4029"));
        mat->set("agua1", r1);
        mat->set("altura", NIVEL_AGUA + AFUNDA_AGUA);
        mat->set("folga", FOLGA);
        // Shallow parts are lighter and let more show through (alpha 0.62), deep parts are darker
        // and nearly opaque (0.94).
        mat->set("cor_raso", clarear(r2, 0.15f).with_alpha(0.62f));
        mat->set("cor_fundo", escurecer(r1, 0.3f).with_alpha(0.94f));
        mat->set("tipo", float(tipo));
    }
    // Set after the branch because both shaders take these two parameters.
    mat->set("ruido", Recursos3D::ruido({.kind = eng::NoiseKind::Perlin, .frequency = 0.012f, .octaves = 3}));
    mat->set("estado", eng::TextureRef(std::shared_ptr<const eng::ImageTexture>(estado_tex_)));
    auto* agua = add<eng::MeshInstance3D>("Agua", std::make_shared<eng::Mesh3D>(b.build(), mat));
    agua->set_cast_shadow(false);

    // Filled in completely before it joins the tree, because from then on it may be processed and
    // would read tipo, nivel and ocupada. casas is moved away here and must not be used
    // afterwards.
    auto v = std::make_unique<VidaAgua>();
    v->tipo = tipo;
    v->nivel = NIVEL_AGUA;
    v->ocupada = ocupada;
    v->definir_casas(std::move(casas));
    if (auto* nova = add_child(std::move(v))) vida_ = *nova;
}

// Builds a prop outside the tree and hands ownership to the caller, who places and marks it.
// codigo must be 1 or 2, as it also indexes ESCALA_PROP.
std::unique_ptr<eng::Node3D> Tabuleiro3D::fazer_prop(int codigo) const {
    const std::string nome = codigo == 1 ? "pedra" : "floresta";
    std::string caminho = std::string(PROPS) + nome + "_" + flora_ + ".glb";
    // The model made for this flora is preferred; the general one of the same kind is the
    // fallback.
    if (!Recursos3D::existe(caminho)) caminho = std::string(PROPS) + nome + ".glb";
    if (auto m = modelo_cenario(caminho)) {
        std::unique_ptr<eng::Node3D> prop = m->instantiate();
        prop->set_scale(ESCALA_PROP[codigo]);
        // A model with its own colour texture keeps its look; others receive the pieces' shared
        // material.
        if (!m->has_base_color_texture()) Peca3D::aplicar_material(*prop, 0);
        return prop;
    }
    // A missing model: a plain shape of the terrain's colour.
    auto prop = std::make_unique<eng::Node3D>(nome);
    auto mat = std::make_shared<eng::StandardMaterial>();
    std::shared_ptr<eng::Mesh3D> malha;
    eng::Vec3 onde;
    if (codigo == 1) {
        mat->albedo = eng::Color::hex("#8a9099");
        malha = std::make_shared<eng::Mesh3D>(
            eng::sphere_mesh({.radius = 0.4f, .height = 0.55f, .segments = 7, .rings = 4}), mat);
        onde = {0, 0.18f, 0};
    } else {
        mat->albedo = eng::Color::hex("#2d6a30");
        malha = std::make_shared<eng::Mesh3D>(eng::cone_mesh(0.22f, 0.55f, 6), mat);
        onde = {-0.28f, 0.3f, -0.25f};
    }
    // The plain shape leaves the root at scale 1. Callers that animate read prop->scale() and do
    // not assume ESCALA_PROP, so both kinds of prop work.
    prop->add<eng::MeshInstance3D>("Forma", std::move(malha))->set_position(onde);
    return prop;
}

// Rebuilds stones, trees and tufts from the map. The draws happen in the order of the squares, so
// a change to one square's number of draws moves what follows.
void Tabuleiro3D::colocar_props() {
    auto* props = find<eng::Node3D>("Props", false);
    if (!props) return;
    // This includes the "Tufos" node. Removal is deferred, so old props may still be listed beside
    // the new ones, which is why quebrar_pedra skips those queued for deletion.
    for (size_t i = 0; i < props->child_count(); ++i) props->child(i)->queue_free();

    // Seeded from the map as it stands now, so a rebuild after a stone was broken can turn the
    // props differently.
    base::Pcg32 g(base::hash_mapa(mapa_));
    auto sorteio = [&g](float a, float b) { return float(g.real_range(a, b)); };
    const bool virada = Peca3D::vista_virada;
    std::vector<eng::Transform3D> tufos;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int codigo = mapa_[size_t(y * W + x)];
            if (codigo != 1 && codigo != 2) continue;
            std::unique_ptr<eng::Node3D> prop = fazer_prop(codigo);
            const eng::Vec3 c = casa_para_mundo({x, y});
            prop->set_position(c);
            prop->set_meta("casa", etiqueta({x, y}));
            float giro;
            if (codigo == 2) {
                // Trees sway at most 0.35 rad, about 20 degrees, so they keep facing the viewer.
                // The half turn for a flipped view is added after the draw and leaves the random
                // sequence untouched.
                giro = sorteio(-0.35f, 0.35f) + (virada ? eng::kPi : 0.0f);
            } else {
                giro = sorteio(-0.5f, 0.5f);
                // Stones look fine from behind, so half of them are turned round. This extra draw
                // happens for stones alone.
                if (g.real() < 0.5) giro += eng::kPi;
            }
            // Only the turn about y is replaced; a tilt that came with the model survives.
            eng::Vec3 rot = prop->rotation();
            rot.y = giro;
            prop->set_rotation(rot);
            props->add_child(std::move(prop));
            const int n = codigo == 1 ? 3 : 2;
            for (int k = 0; k < n; ++k) {
                const float a = sorteio(0, 2 * eng::kPi) + float(k) * 2 * eng::kPi / float(n);
                // At most 0.34 from the centre, so a tuft is rooted inside its own one-unit
                // square.
                const float r = sorteio(0.27f, 0.34f);
                const float giro_tufo = sorteio(0, 2 * eng::kPi);
                const float escala = sorteio(0.45f, 0.65f);
                eng::Transform3D t;
                t.basis = eng::Basis::from_axis_angle({0, 1, 0}, giro_tufo).scaled_local({escala, escala, escala});
                t.origin = c + eng::Vec3{std::cos(a) * r, 0, std::sin(a) * r};
                tufos.push_back(t);
            }
        }

    auto malha = malha_de(std::string(PROPS) + std::string(tufo_de(flora_)) + ".glb");
    if (!malha || tufos.empty()) return;
    auto mm = std::make_shared<eng::MultiMesh>(malha, tufos.size());
    for (size_t i = 0; i < tufos.size(); ++i) mm->set_transform(i, tufos[i]);
    // The tufts of the whole board share one node without a "casa" mark, so quebrar_pedra passes
    // over them and they remain when a stone goes.
    auto* no = props->add<eng::MultiMeshInstance3D>("Tufos", mm);
    no->set_cast_shadow(false);
    no->set_material_override(Peca3D::MAT());
}

// Returns the square's world position in every case, so the caller can place effects there even
// when nothing was broken. The map and its state are updated at once; the prop's animation trails
// behind.
eng::Vec3 Tabuleiro3D::quebrar_pedra(Casa c) {
    if (!tem_mapa_ || !dentro(c)) return casa_para_mundo(c);
    mapa_[size_t(c.y * W + c.x)] = 0;
    enviar_estado();
    if (auto* props = find<eng::Node3D>("Props", false))
        for (size_t i = 0; i < props->child_count(); ++i) {
            auto* prop = dynamic_cast<eng::Node3D*>(props->child(i));
            if (!prop || prop->is_queued_for_deletion() || prop->meta_or<int64_t>("casa", -1) != etiqueta(c)) continue;
            // Unmarks the prop before it shrinks, so a second call does not animate it again and
            // restaurar_terreno can put a new prop with the same mark on the square.
            prop->set_meta("casa", int64_t(-1));
            const eng::Vec3 s = prop->scale();
            auto t = prop->create_tween();
            auto escala = [prop](eng::Vec3 v) { prop->set_scale(v); };
            // A short squash, then the collapse: a stone at 0.8 goes to 0.92 wide and 0.56 high in
            // 0.08 seconds before shrinking to 0.05.
            t->method<eng::Vec3>(escala, s, s * eng::Vec3{1.15f, 0.7f, 1.15f}, 0.08);
            t->method<eng::Vec3>(escala, s * eng::Vec3{1.15f, 0.7f, 1.15f}, {0.05f, 0.05f, 0.05f}, 0.3)
                .trans(eng::Trans::Back)
                .ease(eng::Ease::In);
            const eng::Vec3 p = prop->position();
            // Sinks while the collapse runs, both taking 0.3 seconds; the prop is released after
            // that.
            t->parallel().method<eng::Vec3>([prop](eng::Vec3 v) { prop->set_position(v); }, p, {p.x, -0.3f, p.z}, 0.3);
            t->callback([prop] { prop->queue_free(); });
        }
    return casa_para_mundo(c);
}

// Undoes quebrar_pedra on one square. Codes other than 1 and 2 are ignored, and the map is
// corrected even if there is no "Props" node to show it.
void Tabuleiro3D::restaurar_terreno(Casa c, int codigo) {
    if (!tem_mapa_ || !dentro(c) || (codigo != 1 && codigo != 2)) return;
    mapa_[size_t(c.y * W + c.x)] = uint8_t(codigo);
    enviar_estado();
    auto* props = find<eng::Node3D>("Props", false);
    if (!props) return;
    std::unique_ptr<eng::Node3D> novo = fazer_prop(codigo);
    novo->set_position(casa_para_mundo(c));
    novo->set_meta("casa", etiqueta(c));
    // No random sway here, just the half turn that keeps trees facing a flipped view.
    if (codigo == 2 && Peca3D::vista_virada) novo->set_rotation({0, eng::kPi, 0});
    // Must be read before the scale is reduced, since it is the size the animation returns to.
    const eng::Vec3 alvo = novo->scale();
    novo->set_scale({0.05f, 0.05f, 0.05f});
    auto* prop = props->add_child(std::move(novo));
    if (!prop) return;
    DecoracaoEvento::nevar(*prop, flora_, Peca3D::MAT());
    // Back with Out overshoots the final size slightly and settles, the counterpart of the
    // pull-back in quebrar_pedra.
    prop->create_tween()
        ->method<eng::Vec3>([prop](eng::Vec3 v) { prop->set_scale(v); }, {0.05f, 0.05f, 0.05f}, alvo, 0.4)
        .trans(eng::Trans::Back)
        .ease(eng::Ease::Out);
}
