// Around the board: the gilded frame with its gems, the ground and the
// biome's surroundings, scattered by a generator seeded from the map so that
// every client and every rebuild shows the same arena.
#include <algorithm>
#include <cmath>

#include "base/hash.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/gfx/primitives.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scripts/graficos.hpp"
#include "game/ui/tema/recursos_3d.hpp"

namespace {

// One scatter layer: grupos is how many clusters are attempted, and each cluster gets between
// membros_min and membros_max copies. ponto_inicial compares inicio with "pe" alone, so "grupo"
// and "solto" both lead to a random spot. The pine layer {12, 3, 6} can therefore place at most 72
// trees, and fewer when spots run out.
struct Camada {
    std::string_view modelo;
    int grupos;
    int membros_min, membros_max;
    float escala_min, escala_max;
    std::string_view inicio;  // "pe", "grupo" or "solto"
};

// The order of camadas matters: earlier layers claim ground first, and a "pe" layer settles beside
// what they left in ocupados_. Large models therefore come before flowers and tufts.
struct Familia {
    std::string_view flora;
    std::vector<Camada> camadas;
};

// Built on the first call and kept until the program ends, so the references handed out by
// camadas_de stay valid.
const std::vector<Familia>& FLORA() {
    static const std::vector<Familia> f = {
        {"floresta",
         {{"veg_pinheiro", 12, 3, 6, 1.0f, 1.6f, "grupo"},
          {"veg_arvore", 6, 1, 3, 0.9f, 1.4f, "grupo"},
          {"veg_rocha", 4, 1, 2, 0.7f, 1.3f, "grupo"},
          {"veg_moita", 14, 1, 2, 0.8f, 1.3f, "pe"},
          {"toco", 3, 1, 1, 0.8f, 1.1f, "solto"},
          {"veg_flores", 16, 1, 3, 1.0f, 1.5f, "pe"},
          {"veg_tufo", 30, 1, 3, 1.1f, 1.7f, "pe"},
          {"veg_flores", 8, 2, 3, 1.0f, 1.4f, "grupo"}}},
        {"deserto",
         {{"veg_rocha_areia", 8, 1, 3, 0.8f, 1.8f, "grupo"},
          {"veg_cacto", 10, 1, 3, 0.9f, 1.5f, "grupo"},
          {"veg_cacto_bola", 10, 1, 2, 0.8f, 1.3f, "pe"},
          {"veg_moita_seca", 10, 1, 2, 0.8f, 1.3f, "solto"},
          {"veg_tufo_seco", 26, 1, 3, 1.1f, 1.6f, "pe"},
          {"veg_tufo_seco", 10, 2, 4, 0.9f, 1.3f, "grupo"}}},
        {"planicie",
         {{"veg_arvore", 6, 1, 3, 1.0f, 1.5f, "grupo"},
          {"veg_moita", 10, 1, 3, 0.8f, 1.3f, "grupo"},
          {"veg_rocha", 3, 1, 2, 0.6f, 1.1f, "solto"},
          {"toco", 2, 1, 1, 0.8f, 1.1f, "solto"},
          {"veg_flores", 14, 2, 4, 1.0f, 1.5f, "grupo"},
          {"veg_flores", 10, 1, 2, 1.0f, 1.4f, "pe"},
          {"veg_tufo", 18, 2, 4, 0.8f, 1.4f, "grupo"},
          {"veg_tufo_seco", 10, 2, 4, 0.8f, 1.3f, "grupo"}}},
        {"pantano",
         {{"veg_galho_morto", 5, 1, 2, 1.0f, 1.6f, "grupo"},
          {"veg_arvore", 4, 1, 2, 0.9f, 1.3f, "grupo"},
          {"veg_junco", 14, 2, 5, 0.8f, 1.4f, "grupo"},
          {"veg_moita", 8, 1, 2, 0.8f, 1.2f, "pe"},
          {"toco", 3, 1, 1, 0.8f, 1.1f, "solto"},
          {"veg_flores", 6, 1, 2, 0.9f, 1.3f, "pe"},
          {"veg_tufo", 18, 1, 3, 1.1f, 1.6f, "pe"}}},
        {"neve",
         {{"veg_pinheiro_neve", 12, 3, 6, 1.0f, 1.7f, "grupo"},
          {"veg_rocha_neve", 6, 1, 3, 0.7f, 1.6f, "grupo"},
          {"veg_galho_morto", 3, 1, 1, 0.9f, 1.3f, "solto"},
          {"veg_tufo_seco", 10, 1, 2, 0.9f, 1.3f, "pe"}}},
        {"vulcao",
         {{"veg_rocha_lava", 11, 1, 3, 0.7f, 1.8f, "grupo"},
          {"veg_galho_morto", 7, 1, 2, 0.9f, 1.5f, "grupo"},
          {"veg_moita_seca", 8, 1, 2, 0.7f, 1.1f, "solto"},
          {"veg_tufo_seco", 16, 1, 3, 1.0f, 1.4f, "pe"}}},
    };
    return f;
}

// An unlisted flora gets the first family, "floresta", so reordering the table also changes the
// fallback.
const std::vector<Camada>& camadas_de(std::string_view flora) {
    for (const Familia& f : FLORA())
        if (f.flora == flora) return f.camadas;
    return FLORA().front().camadas;
}

// Both an empty text and one that Color::parse rejects end in padrao, which must itself be a valid
// hex colour.
eng::Color cor_ou(std::string_view texto, std::string_view padrao) {
    if (auto c = texto.empty() ? std::nullopt : eng::Color::parse(texto)) return *c;
    return eng::Color::hex(padrao);
}

eng::Color escurecer(eng::Color c, float k) {
    return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a};
}

// meio holds half extents, which is why it is doubled for box_mesh: {2.52, 0.1, 5.52} gives a box
// of 5.04 by 0.2 by 11.04.
void caixa(eng::MeshBuilder& b, eng::Vec3 centro, eng::Vec3 meio, std::string_view cor) {
    b.add(eng::box_mesh(meio * 2.0f), eng::Transform3D::translation(centro), eng::Color::hex(cor));
}

// A six-sided double pyramid, faceted.
void gema(eng::MeshBuilder& b, eng::Vec3 c, float r) {
    // The upper point is longer than the lower one. A corner gem with r = 0.12 centred at 0.36
    // reaches down to 0.276, just inside the light plate whose top is at 0.282, so it looks set
    // into it.
    const eng::Vec3 topo = c + eng::Vec3{0, 1.2f * r, 0}, fundo = c - eng::Vec3{0, 0.7f * r, 0};
    eng::Vec3 anel[6];
    for (int k = 0; k < 6; ++k) {
        const float a = eng::radians(60.0f * float(k));
        anel[k] = c + eng::Vec3{std::cos(a) * r, 0, std::sin(a) * r};
    }
    for (int k = 0; k < 6; ++k) {
        const eng::Vec3 p = anel[k], q = anel[(k + 1) % 6];
        // The two halves list the ring points in opposite order so that both wind the same way
        // seen from outside. Swapping p and q in one of them would turn its faces inwards.
        b.add_triangle(topo, q, p);
        b.add_triangle(fundo, p, q);
    }
}

constexpr const char* OURO_ESCURO = "#b9832a";
constexpr const char* OURO = "#e8b445";
constexpr const char* OURO_CLARO = "#ffe08a";

}  // namespace

// Can be called again for another biome: it retires the previous frame and ground, then builds
// both anew. The frame is merged into one mesh, the gems into a second one.
void Tabuleiro3D::construir_moldura(const CoresBioma& cores) {
    for (const char* nome : {"Moldura", "Chao"})
        if (eng::Node* velho = find_child(nome, false)) {
            // The old node is renamed first because queue_free only schedules its removal; the new
            // node can then take the plain name and a later find_child will not pick up the
            // outgoing one.
            velho->set_name(std::string(nome) + "_saindo");
            velho->queue_free();
        }
    // Half the size of the playing area, 5 by 11 units. livre and ponto_inicial repeat the same
    // 2.5 and 5.5, so the three places must change together.
    const float hx = 2.5f, hz = 5.5f;
    eng::MeshBuilder b;
    caixa(b, {0, -0.32f, 0}, {2.52f, 0.1f, 5.52f}, "#3a3f47");
    // A strip of the frame's profile: a and bb are distances outwards from the board edge, y0 and
    // y1 the heights. The gold strips stack, each starting at the height where the one below ends
    // (0.08, then 0.125).
    struct Faixa {
        float a, bb, y0, y1;
        const char* cor;
    };
    const Faixa faixas[] = {
        {0.0f, 0.07f, -0.34f, 0.0f, "#4a4f58"},
        {0.05f, 0.33f, -0.34f, 0.08f, OURO_ESCURO},
        {0.09f, 0.29f, 0.08f, 0.125f, OURO},
        {0.15f, 0.23f, 0.125f, 0.135f, OURO_CLARO},
    };
    for (const Faixa& f : faixas)
        for (float s : {-1.0f, 1.0f}) {
            const float y = (f.y0 + f.y1) / 2, alto = (f.y1 - f.y0) / 2, largo = (f.bb - f.a) / 2;
            // The long bars run the full length including the corners, while the cross bars stop
            // at the inner edge of the long ones, so they meet without overlapping. For the strip
            // 0.05 to 0.33 the long bar covers x from 2.55 to 2.83 and the cross bar's half length
            // is 2.55.
            caixa(b, {s * (hx + (f.a + f.bb) / 2), y, 0}, {largo, alto, hz + f.bb}, f.cor);
            caixa(b, {0, y, s * (hz + (f.a + f.bb) / 2)}, {hx + f.a, alto, largo}, f.cor);
        }
    // Gems go to their own builder because they need flat normals and a glowing material, while
    // the frame uses smooth normals and vertex colours.
    eng::MeshBuilder gemas;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // 0.19 is the middle line of the gold strips, (0.05 + 0.33) / 2, so posts and gems sit
            // centred on them.
            const eng::Vec3 p{sx * (hx + 0.19f), 0, sz * (hz + 0.19f)};
            caixa(b, p + eng::Vec3{0, -0.06f, 0}, {0.24f, 0.27f, 0.24f}, OURO_ESCURO);
            caixa(b, p + eng::Vec3{0, 0.235f, 0}, {0.2f, 0.025f, 0.2f}, OURO);
            caixa(b, p + eng::Vec3{0, 0.27f, 0}, {0.12f, 0.012f, 0.12f}, OURO_CLARO);
            gema(gemas, p + eng::Vec3{0, 0.36f, 0}, 0.12f);
        }
    for (float s : {-1.0f, 1.0f}) {
        const eng::Vec3 lx{s * (hx + 0.19f), 0, 0}, lz{0, 0, s * (hz + 0.19f)};
        caixa(b, lx + eng::Vec3{0, 0.15f, 0}, {0.17f, 0.035f, 0.24f}, OURO);
        caixa(b, lz + eng::Vec3{0, 0.15f, 0}, {0.24f, 0.035f, 0.17f}, OURO);
        gema(gemas, lx + eng::Vec3{0, 0.24f, 0}, 0.075f);
        gema(gemas, lz + eng::Vec3{0, 0.24f, 0}, 0.075f);
    }

    auto ouro = std::make_shared<eng::StandardMaterial>();
    // caixa writes its tone into the vertices, so a single material serves the grey and gold
    // parts. The tones come from hex codes, hence the sRGB flag.
    ouro->vertex_color_as_albedo = true;
    ouro->vertex_color_is_srgb = true;
    ouro->roughness = 0.42f;
    ouro->metallic = 0.35f;
    ouro->specular = 0.7f;
    auto* moldura = add<eng::MeshInstance3D>(
        "Moldura", std::make_shared<eng::Mesh3D>(b.build(eng::MeshBuilder::Normals::Smooth), ouro));

    auto cristal = std::make_shared<eng::StandardMaterial>();
    cristal->albedo = eng::Color::hex("#5cc8ff");
    cristal->roughness = 0.08f;
    cristal->specular = 1.0f;
    cristal->emission = eng::Color::hex("#2f8cff");
    cristal->emission_energy = 0.9f;
    // Parented to the frame, so the gems leave with it on a rebuild and need no entry in the list
    // of names above.
    auto* g = moldura->add<eng::MeshInstance3D>(
        "Gemas", std::make_shared<eng::Mesh3D>(gemas.build(eng::MeshBuilder::Normals::Flat), cristal));
    g->set_cast_shadow(false);

    auto chao = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("chao_arena"));
    chao->set("ruido_tab", Recursos3D::textura(RUIDO, true));
    chao->set("cor1", escurecer(cor_ou(cores.g2, "#3e7339"), 0.15f));
    chao->set("cor2", escurecer(cor_ou(cores.g1, "#4f8a4a"), 0.05f));
    auto* plano = add<eng::MeshInstance3D>("Chao", std::make_shared<eng::Mesh3D>(eng::plane_mesh(40, 50, 7, 9), chao));
    // Level with the underside of the frame strips. colocar_entorno plants its models at the same
    // -0.34, so moving one without the other leaves the scenery floating or buried.
    plano->set_position({0, -0.34f, 0});
    plano->set_cast_shadow(false);
}

// Tells whether a circle of radius r fits at p, where p.y stands for world z. The outer limits
// test the centre alone, so a wide model may reach past them.
bool Tabuleiro3D::livre(eng::Vec2 p, float r) const {
    if (std::fabs(p.x) > ENTORNO_X || p.y < ENTORNO_Z[0] || p.y > ENTORNO_Z[1]) return false;
    // Keeps a margin of 0.55 around the board, beyond the corner posts, which end at 0.19 + 0.24 =
    // 0.43. With r = 0.4 a spot needs |x| of at least 3.45 or |z| of at least 6.45.
    if (std::fabs(p.x) < 2.5f + 0.55f + r && std::fabs(p.y) < 5.5f + 0.55f + r) return false;
    for (const auto& o : ocupados_) {
        const float dx = p.x - o[0], dz = p.y - o[1];
        if (std::sqrt(dx * dx + dz * dz) < r + o[2] + 0.03f) return false;
    }
    return true;
}

// Gives up after 60 tries and returns nullopt, which makes the caller drop that cluster. j is the
// number of occupied spots before the current layer, so "pe" leans on objects of earlier layers
// and not on its own; with j at 0 it falls back to a random spot.
std::optional<eng::Vec2> Tabuleiro3D::ponto_inicial(std::string_view modo, float r, size_t j, base::Pcg32& g) const {
    for (int tentativa = 0; tentativa < 60; ++tentativa) {
        eng::Vec2 p;
        if (modo == "pe" && j > 0) {
            const auto& o = ocupados_[g.next() % j];
            const float a = float(g.real_range(0, 2 * eng::kPi));
            // The distance is measured edge to edge. livre asks for a gap of 0.03, so draws
            // between 0.02 and 0.03 are turned down and use up a try.
            const float d = o[2] + r + float(g.real_range(0.02, 0.12));
            p = {o[0] + std::cos(a) * d, o[1] + std::sin(a) * d};
        } else {
            // The braces fix the order of the two draws, x before z. As plain function arguments
            // their order would be unspecified and the layout could differ between builds.
            p = {float(g.real_range(-ENTORNO_X, ENTORNO_X)), float(g.real_range(ENTORNO_Z[0], ENTORNO_Z[1]))};
            // Far from the board the scenery thins out.
            const float fora = std::max(std::fabs(p.x) - 2.5f, std::fabs(p.y) - 5.5f);
            // The chance of discarding a spot grows with distance: 2.5 units out half the draws
            // are dropped, and from 3.75 on three quarters. Over the board fora is negative, the
            // chance is zero and livre does the refusing.
            if (g.real() < std::clamp(fora / 5.0f, 0.0f, 0.75f)) continue;
        }
        if (livre(p, r)) return p;
    }
    return std::nullopt;
}

// Scatters the layers in table order from one generator. Adding, removing or reordering a draw
// shifts everything placed after it.
void Tabuleiro3D::colocar_entorno() {
    if (eng::Node* velho = find_child("Entorno", false)) {
        velho->set_name("Entorno_saindo");
        velho->queue_free();
    }
    auto* entorno = add<eng::Node3D>("Entorno");
    ocupados_.clear();
    // colocar_props seeds from the same hash without the 7, so the two scatterings follow
    // different sequences.
    base::Pcg32 g(uint64_t(base::hash_mapa(mapa_)) + 7);
    auto sorteio = [&g](float a, float b) { return float(g.real_range(a, b)); };
    for (const Camada& camada : camadas_de(flora_)) {
        auto malha = malha_de(std::string(PROPS) + std::string(camada.modelo) + ".glb");
        // A layer without a mesh uses no draws and occupies no ground, so the layers after it land
        // differently than they would with the model present.
        if (!malha) continue;
        const eng::Vec3 tam = malha->bounds().size();
        // Half the wider side, cut to 85 percent so that outer leaves may overlap a little. A
        // model 1.0 by 0.8 wide counts as a circle of radius 0.425.
        const float raio_base = std::max(tam.x, tam.z) * 0.5f * 0.85f;
        const size_t j = ocupados_.size();
        std::vector<eng::Transform3D> itens;
        for (int grupo = 0; grupo < camada.grupos; ++grupo) {
            // The scale is drawn before the spot because the search needs the final radius.
            float e = sorteio(camada.escala_min, camada.escala_max);
            const auto inicio = ponto_inicial(camada.inicio, raio_base * e, j, g);
            if (!inicio) continue;
            const int n = int(g.range(camada.membros_min, camada.membros_max));
            eng::Vec2 ultimo = *inicio;
            for (int k = 0; k < n; ++k) {
                eng::Vec2 p = *inicio;
                float raio = raio_base * e;
                if (k > 0) {
                    // The shrink compounds along the cluster: two steps of 0.8 leave the third
                    // member at 0.64 of the first.
                    e *= sorteio(0.75f, 0.95f);
                    raio = raio_base * e;
                    bool achou = false;
                    for (int t = 0; t < 12 && !achou; ++t) {
                        const float a = sorteio(0, 2 * eng::kPi);
                        // Measured from the previous member, so a cluster grows as a trail and not
                        // as a ring. The new radius is the smaller one, so short draws can still
                        // touch the neighbour: from 0.4 down to 0.3 the factor must reach about
                        // 1.22 to pass livre.
                        const float d = 2 * raio * sorteio(1.05f, 1.5f);
                        p = ultimo + eng::Vec2{std::cos(a) * d, std::sin(a) * d};
                        achou = livre(p, raio);
                    }
                    // Twelve failures end the cluster, but the members already placed stay.
                    if (!achou) break;
                }
                ocupados_.push_back({p.x, p.y, raio});
                ultimo = p;
                eng::Transform3D t;
                t.basis = eng::Basis::from_axis_angle({0, 1, 0}, sorteio(0, 2 * eng::kPi)).scaled_local({e, e, e});
                t.origin = {p.x, -0.34f, p.y};
                itens.push_back(t);
            }
        }
        if (itens.empty()) continue;
        auto mm = std::make_shared<eng::MultiMesh>(malha, itens.size());
        for (size_t i = 0; i < itens.size(); ++i) mm->set_transform(i, itens[i]);
        auto* no = entorno->add<eng::MultiMeshInstance3D>(std::string(camada.modelo), mm);
        no->set_material_override(Peca3D::MAT());
        // Judged by the tallest size the layer may draw, since one node, and so one shadow
        // setting, covers all its copies.
        no->set_meta("alta", tam.y * camada.escala_max >= SOMBRA_MIN);
    }
    aplicar_sombras();
}

// Works from the stored "alta" mark alone, so it can be run again when the graphics setting
// changes without scattering anything anew. It has to follow the creation of the layers, as it
// looks at the children present.
void Tabuleiro3D::aplicar_sombras() {
    auto* entorno = find<eng::Node3D>("Entorno", false);
    if (!entorno) return;
    const bool leve = Graficos::leve();
    for (size_t i = 0; i < entorno->child_count(); ++i)
        if (auto* camada = dynamic_cast<eng::GeometryInstance3D*>(entorno->child(i)))
            camada->set_cast_shadow(!leve && camada->meta_or<bool>("alta", false));
}
