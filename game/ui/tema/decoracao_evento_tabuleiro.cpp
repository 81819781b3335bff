// The board's dressing: lamps and a wire around the frame, falling snow and
// snowy scenery.
#include <algorithm>
#include <cmath>

#include "base/hash.hpp"
#include "base/pcg32.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_3d.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/multi_mesh.hpp"
#include "engine/gfx/primitives.hpp"
#include "game/scripts/graficos.hpp"
#include "game/ui/tema/decoracao_evento_interno.hpp"

using eng::Color;
using eng::Vec3;

namespace {

constexpr float ALTURA = 0.135f;  // of the lamp line
constexpr float FORA = 0.19f;     // outside the board's edges

// The node stays a child until the deferred free runs, so it gives up its name first: a
// replacement can take the name at once and find_child no longer returns the old one.
void remover(eng::Node* n) {
    if (!n) return;
    n->set_name(n->name() + "_saindo");
    n->queue_free();
}

// A missing node or one without the key counts as different, which makes the caller build anew.
bool tem_chave(const eng::Node* n, const std::string& chave) {
    const eng::Meta* m = n ? n->meta("chave") : nullptr;
    return m && *m == eng::Meta(chave);
}

// Converts a table colour from sRGB to linear light for the lamp instances; alpha is not a light
// value and passes through unchanged.
Color linear(Color c) {
    return {eng::srgb_to_linear(c.r), eng::srgb_to_linear(c.g), eng::srgb_to_linear(c.b), c.a};
}

// The lamp points around a w x h board, long sides first.
std::vector<Vec3> pontos(int w, int h) {
    std::vector<Vec3> p;
    const float mx = float(w) / 2 + FORA, mz = float(h) / 2 + FORA;
    for (float lado : {-1.0f, 1.0f})
        for (float z : DecoracaoEvento::lampadas(float(h) / 2)) p.push_back({lado * mx, ALTURA, z});
    for (float lado : {-1.0f, 1.0f})
        for (float x : DecoracaoEvento::lampadas(float(w) / 2)) p.push_back({x, ALTURA, lado * mz});
    return p;
}

// Places one instance of the mesh at each point, raised by `sobe`, in a single batch under `pai`,
// which owns the node. Colour follows the index: since lampadas() pushes x and then -x, the
// positive half of a side takes the even entries of `cores` and the negative half the odd ones.
eng::MultiMeshInstance3D* lote(eng::Node3D& pai, std::string_view nome, std::shared_ptr<eng::Mesh3D> malha,
                               const std::vector<Vec3>& p, float sobe, const DecoracaoEvento::Tema& t,
                               std::shared_ptr<eng::Material> mat) {
    auto mm = std::make_shared<eng::MultiMesh>(std::move(malha), p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        mm->set_transform(i, eng::Transform3D::translation(p[i] + Vec3{0, sobe, 0}));
        mm->set_color(i, t.cores.empty() ? eng::colors::white : linear(t.cores[i % t.cores.size()]));
        // Every second instance carries 0.5 in its first custom value, so the two lamps of a
        // mirrored pair differ.
        mm->set_custom(i, {i % 2 ? 0.5f : 0.0f, 0, 0, 0});
    }
    auto* no = pai.add<eng::MultiMeshInstance3D>(std::string(nome), mm);
    no->set_material_override(std::move(mat));
    no->set_cast_shadow(false);
    return no;
}

}  // namespace

std::vector<float> DecoracaoEvento::lampadas(float m) {
    const float a = 0.36f, b = m - 0.34f;
    // The step is kept near 0.5: for m = 4 the span runs from 0.36 to 3.66, 3.3 / 0.5 rounds to 7
    // gaps of about 0.47, giving 8 positions and 16 lamps with the mirrored ones. At least one gap
    // is kept so that the division by n below holds on a very short side.
    const int n = std::max(1, int(std::lround((b - a) / 0.5f)));
    std::vector<float> v;
    for (int k = 0; k <= n; ++k) {
        const float x = a + (b - a) * float(k) / float(n);
        v.push_back(x);
        v.push_back(-x);
    }
    return v;
}

void DecoracaoEvento::vestir_tabuleiro(eng::Node3D& moldura, int w, int h) {
    const std::string id = tema_tabuleiro();
    // Light mode belongs to the key because it leaves out the halo, so switching it has to rebuild
    // the lights.
    const std::string chave = id + (Graficos::leve() ? "|leve" : "");
    eng::Node* atual = moldura.find_child(NO_TABULEIRO, false);
    if (atual && atual->is_queued_for_deletion()) atual = nullptr;
    if (!atual && id.empty()) return;
    if (tem_chave(atual, chave)) return;
    // The old lights go before the theme and shader are looked up: when the event has ended or the
    // shader is missing, the board is left bare, and a later call tries again because no key
    // remains.
    remover(atual);
    const Tema* t = tema_por_id(id);
    if (!t) return;
    auto mat = material(*t, t->tabuleiro);
    if (!mat) return;

    auto* luzes = moldura.add<eng::Node3D>(std::string(NO_TABULEIRO));
    luzes->set_meta("chave", chave);
    const std::vector<Vec3> p = pontos(w, h);
    auto esfera =
        std::make_shared<eng::Mesh3D>(eng::sphere_mesh({.radius = 0.075f, .height = 0.19f, .segments = 8, .rings = 4}));
    lote(*luzes, "Lampadas", esfera, p, 0.08f, *t, mat);

    // The wire: two straight pieces on each side, one each side of the middle.
    auto fio_mat = std::make_shared<eng::StandardMaterial>();
    fio_mat->albedo = t->fio;
    fio_mat->roughness = 0.8f;
    // One unit box, stretched to each piece: the whole wire in one instanced batch.
    auto fio_mm = std::make_shared<eng::MultiMesh>(std::make_shared<eng::Mesh3D>(eng::box_mesh({1, 1, 1}), fio_mat), 8);
    // The wire runs on the same line as the lamps, FORA outside the board.
    const float mx = float(w) / 2 + FORA, mz = float(h) / 2 + FORA;
    size_t trechos = 0;
    auto trecho = [&](Vec3 centro, Vec3 tam) {
        eng::Transform3D onde = eng::Transform3D::translation(centro);
        // Only the basis is scaled, so the piece is stretched about its own centre and stays where
        // the translation put it.
        onde.basis = onde.basis.scaled_local(tam);
        fio_mm->set_transform(trechos++, onde);
    };
    const float y = 0.147f;
    for (float lado : {-1.0f, 1.0f}) {
        // Each piece runs from 0.27 off the middle to 0.3 short of the corner. For h = 8 its
        // length is 3.43 and its centre lies at 1.985, covering 0.27 to 3.70, which takes in the
        // lamps from 0.36 to 3.66.
        const float meio_z = float(h) / 2, comp_z = meio_z - 0.3f - 0.27f;
        const float meio_x = float(w) / 2, comp_x = meio_x - 0.3f - 0.27f;
        for (float metade : {-1.0f, 1.0f}) {
            // Two sides, two halves and two calls make the 8 instances reserved in the batch;
            // another piece needs a larger count there.
            trecho({lado * mx, y, metade * (0.27f + comp_z / 2)}, {0.035f, 0.03f, comp_z});
            trecho({metade * (0.27f + comp_x / 2), y, lado * mz}, {comp_x, 0.03f, 0.035f});
        }
    }
    luzes->add<eng::MultiMeshInstance3D>("Fio", fio_mm)->set_cast_shadow(false);

    if (!Graficos::leve())
        if (auto halo = material(*t, t->halo)) {
            auto quad = std::make_shared<eng::Mesh3D>(eng::quad_mesh(0.5f, 0.5f));
            // The halos reuse the lamp points in the same order, so each gets the colour and
            // custom value of its lamp.
            lote(*luzes, "Halo", quad, p, 0.1f, *t, halo);
        }
}

void DecoracaoEvento::vestir_neve(eng::Node3D& tab, std::span<const uint8_t> mapa, int w, int h, std::string_view flora,
                                  bool lava, const std::vector<eng::Node3D*>& props,
                                  const std::shared_ptr<eng::ShaderMaterial>& nu) {
    // The scenery comes first, ahead of the early returns, so it follows the theme even when the
    // falling snow is already right or cannot be built. Null roots are skipped.
    for (eng::Node3D* r : props)
        if (r) nevar(*r, flora, nu);
    const std::string id = tema_tabuleiro();
    const Tema* t = tema_por_id(id);
    eng::Node* atual = tab.find_child(NO_NEVE, false);
    if (atual && atual->is_queued_for_deletion()) atual = nullptr;
    const bool com_neve = t && !t->neve_tabuleiro.empty();
    if (!atual && !com_neve) return;
    const std::string_view bytes(reinterpret_cast<const char*>(mapa.data()), mapa.size());
    const bool leve = Graficos::leve();
    // Everything that changes the material or the flake count is in the key; the map enters as a
    // hash, so an edited cell rebuilds the snow.
    const std::string chave = id + "|" + std::string(flora) + "|" + (lava ? "1" : "0") + "|" +
                              std::to_string(base::hash32(bytes)) + "|" + (leve ? "1" : "0");
    if (tem_chave(atual, chave)) return;
    remover(atual);
    // The map must hold exactly w * h cells, since the mask loop reads it row by row without
    // further checks. The sign tests also stop an empty map of 0 x 0, which passes the size test.
    if (!com_neve || int(mapa.size()) != w * h || w <= 0 || h <= 0) return;
    auto modelo = material(*t, t->neve_tabuleiro);
    if (!modelo) return;

    // Water cells in red (green for lava): the shader keeps snow off them.
    eng::Image mascara = eng::Image::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = mascara.at(x, y);
            px[0] = px[1] = px[2] = px[3] = 0;
            if (mapa[size_t(y * w + x)] != 3) continue;
            px[lava ? 1 : 0] = 255;
            px[3] = 255;
        }
    // The material from the cache is shared for the whole run, so this board sets its mask and
    // values on a copy.
    auto mat = modelo->duplicate();
    // Nearest filtering and clamping keep each cell's edge sharp, and without sRGB decoding 255
    // reads as exactly 1.
    mat->set("mapa", eng::TextureRef(std::make_shared<const eng::ImageTexture>(
                         std::move(mascara),
                         eng::TextureDesc{.srgb = false, .filter = eng::Filter::Nearest, .wrap = eng::Wrap::Clamp})));
    mat->set("casas", eng::Vec2{float(w), float(h)});
    mat->set("quente", QUENTE(flora) ? 1.0f : 0.0f);
    if (flora == "neve") mat->set("queda", 0.5f);

    // On snow this gives 330 flakes and on desert 132; light mode halves them to 165 and 66.
    int n = int(float(NEVE_FLOCOS) * NEVE_BIOMA(flora));
    if (leve) n /= 2;
    // Every vertex at the origin with its corner and the flake's four random
    // values: the shader places and moves each flake.
    eng::MeshArrays a;
    // A fixed seed gives the same flakes on every rebuild.
    base::Pcg32 rng(4242);
    const float cantos[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < n; ++i) {
        // Braces evaluate the four draws from left to right, which keeps the sequence the same
        // with every compiler.
        const eng::Vec4 r{float(rng.real()), float(rng.real()), float(rng.real()), float(rng.real())};
        const auto base_i = uint32_t(a.positions.size());
        for (const auto& c : cantos) {
            a.positions.push_back({});
            a.uvs.push_back(c[0]);
            a.uvs.push_back(c[1]);
            a.colors.push_back(r);
        }
        // Two triangles share the four corners; the second flake starts at vertex 4 and gets 4, 5,
        // 6 and 4, 6, 7.
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) a.indices.push_back(base_i + k);
    }
    auto malha = std::make_shared<eng::Mesh3D>(std::move(a), mat);
    // Bounds taken from the vertices would be a single point at the origin, and the snow would be
    // culled whenever that point left the view. The box spans x -5.5 to 5.5, y -0.6 to 4.8 and z
    // -8.5 to 8.5.
    malha->set_custom_bounds(eng::Aabb::from_position_size({-5.5f, -0.6f, -8.5f}, {11.0f, 5.4f, 17.0f}));
    auto* neve = tab.add<eng::MeshInstance3D>(std::string(NO_NEVE), malha);
    neve->set_cast_shadow(false);
    neve->set_global_illumination(false);
    neve->set_meta("chave", chave);
}

void DecoracaoEvento::nevar(eng::Node3D& raiz, std::string_view flora, const std::shared_ptr<eng::ShaderMaterial>& nu) {
    const Tema* t = tema_por_id(tema_tabuleiro());
    // Null without a theme, on hot ground or when the shader is missing; the walk below then takes
    // the snow off instead of putting it on.
    std::shared_ptr<eng::ShaderMaterial> nevado = t && !QUENTE(flora) ? material(*t, t->nevado) : nullptr;
    // Recognises a snowy material by its address in the cache, over all themes of the table, so
    // the look can be removed after its theme has ended.
    auto e_nevado = [](const eng::Material* m) {
        if (!m) return false;
        const auto& cache = decoracao::estado().materiais;
        for (const Tema& tema : TEMAS())
            if (auto it = cache.find(std::string(tema.pasta) + std::string(tema.nevado));
                it != cache.end() && it->second.get() == m)
                return true;
        return false;
    };
    // Walks the whole subtree, passing the lambda to itself for the recursion. Only the bare
    // material and the snowy ones are exchanged; a node with another override keeps it, and a null
    // `nu` changes nothing.
    auto visitar = [&](auto&& self, eng::Node& n) -> void {
        if (auto* g = dynamic_cast<eng::GeometryInstance3D*>(&n)) {
            const eng::Material* atual = g->material_override().get();
            if (nevado && nu && atual == nu.get())
                g->set_material_override(nevado);
            else if (!nevado && nu && e_nevado(atual))
                g->set_material_override(nu);
        }
        for (size_t i = 0; i < n.child_count(); ++i) self(self, *n.child(i));
    };
    visitar(visitar, raiz);
}
