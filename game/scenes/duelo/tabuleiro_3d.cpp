/*
 * Keeps the duel board's own terrain map and highlights, and turns them into two things: a mesh of
 * cell blocks, built once per montar, and a small state image that the board shader reads.
 * Painting and terrain lookups go through the same row-by-row index, y * W + x, and a change to
 * either array shows after enviar_estado. Colours and light sweeps are parameters of the one
 * shared material. The board works before the first montar too: terrain then reads as 0 and the
 * dressing gets an empty map.
 */
#include "game/scenes/duelo/tabuleiro_3d.hpp"

#include <cmath>

#include "engine/core/tween.hpp"
#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/vida_agua.hpp"
#include "game/ui/tema/decoracao_evento.hpp"
#include "game/ui/tema/recursos_3d.hpp"

namespace {

// Empty text and text that does not parse both give nullopt, so callers handle a missing colour in
// one place.
std::optional<eng::Color> cor_de(std::string_view texto) {
    return texto.empty() ? std::nullopt : eng::Color::parse(texto);
}

}  // namespace

Tabuleiro3D::Tabuleiro3D() : eng::Node3D("Tabuleiro") {
    // One texel per cell. The texels are codes, not colours, hence no sRGB conversion and nearest
    // filtering: blending codes 1 and 3 would read as 2.
    estado_img_ = eng::Image::blank(W, H);
    estado_tex_ = std::make_shared<eng::ImageTexture>(
        estado_img_, eng::TextureDesc{.srgb = false, .filter = eng::Filter::Nearest, .wrap = eng::Wrap::Clamp});
    material_ = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("tabuleiro"));
    material_->set("estado", eng::TextureRef(std::shared_ptr<const eng::ImageTexture>(estado_tex_)));
    material_->set("ruido_tab", Recursos3D::textura(RUIDO, true));
    material_->set("terra", eng::Color::hex("#5c4029"));
    enviar_estado();
    add<eng::Node3D>("Props");
}

Tabuleiro3D::~Tabuleiro3D() = default;

eng::Vec3 Tabuleiro3D::casa_para_mundo(Casa c) {
    return {float(c.x - 2), 0.0f, float(c.y - 5)};
}

Casa Tabuleiro3D::mundo_para_casa(eng::Vec3 p) {
    // lround takes halves away from zero: a point on a line between cells
    // goes to the higher index, the board's outer edges fall outside.
    return {int(std::lround(p.x + 2.0f)), int(std::lround(p.z + 5.0f))};
}

bool Tabuleiro3D::dentro(Casa c) {
    return c.x >= 0 && c.x < W && c.y >= 0 && c.y < H;
}

int Tabuleiro3D::terreno(Casa c) const {
    return tem_mapa_ && dentro(c) ? mapa_[size_t(c.y * W + c.x)] : 0;
}

float Tabuleiro3D::altura(Casa c) const {
    return terreno(c) == 3 ? PE_NA_AGUA : 0.0f;
}

Casa Tabuleiro3D::casa_na_tela(const eng::Camera3D& camera, eng::Vec2 ponto) const {
    const eng::Ray3D raio = camera.ray(ponto);
    // A ray nearly parallel to the ground has no usable crossing and would divide by almost zero.
    // Otherwise the distance to y = 0 is -origin.y / direction.y: from height 8 with direction.y
    // -0.8 it is 10.
    if (std::fabs(raio.direction.y) < 0.0001f) return SEM_CASA;
    const eng::Vec3 p = raio.origin + raio.direction * (-raio.origin.y / raio.direction.y);
    const Casa c = mundo_para_casa(p);
    return dentro(c) ? c : SEM_CASA;
}

void Tabuleiro3D::montar(const Mapa& mapa, const CoresBioma& cores) {
    // The order matters: the map and tem_mapa_ come first because terreno reads them, flora_ is
    // set before vestir passes it on, and vestir runs last because it looks up the nodes built
    // above.
    mapa_ = mapa;
    tem_mapa_ = true;
    aplicar_cores(cores);
    destaques_.fill(NADA);
    enviar_estado();
    construir_casas();
    construir_agua(cores);
    construir_moldura(cores);
    flora_ = cores.flora.empty() ? "floresta" : std::string(cores.flora);
    colocar_props();
    colocar_entorno();
    vestir();
}

void Tabuleiro3D::aplicar_cores(const CoresBioma& cores) {
    const std::pair<std::string_view, const char*> linhas[] = {
        {cores.g1, "grama1"}, {cores.g2, "grama2"}, {cores.g3, "grama3"}, {cores.g4, "grama4"},
        {cores.f1, "mata1"},  {cores.f2, "mata2"},  {cores.r1, "agua1"},  {cores.r2, "agua2"},
    };
    // An absent colour leaves its parameter as it was; terra below falls back to a fixed brown
    // instead.
    for (const auto& [valor, parametro] : linhas)
        if (auto c = cor_de(valor)) material_->set(parametro, *c);
    const std::optional<eng::Color> terra = cor_de(cores.terra);
    material_->set("terra", terra ? *terra : eng::Color::hex("#5c4029"));
    const std::string_view flora = cores.flora.empty() ? std::string_view("floresta") : cores.flora;
    const bool flores = flora == "floresta" || flora == "planicie" || flora == "pantano";
    material_->set("flores", flores ? 1.0f : 0.0f);
}

void Tabuleiro3D::enviar_estado() {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* px = estado_img_.at(x, y);
            px[0] = uint8_t(terreno({x, y}));
            px[1] = destaques_[size_t(y * W + x)];
            // Home zones: rows 9 and 10 get 1, rows 0 and 1 get 2, the rows between get 0.
            px[2] = y >= H - 2 ? 1 : y < 2 ? 2 : 0;
            px[3] = 255;
        }
    estado_tex_->image = estado_img_;
    ++estado_tex_->version;
}

void Tabuleiro3D::construir_casas() {
    if (eng::Node* velho = find_child("Casas", false)) {
        // queue_free removes the old mesh later, so it gives up its name now and a search for
        // "Casas" finds the new one.
        velho->set_name("Casas_saindo");
        velho->queue_free();
    }
    eng::MeshBuilder b;
    const float m = 0.5f - FOLGA;  // outer half-size
    const float i = m - 0.06f;     // inner half-size
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const eng::Vec3 c = casa_para_mundo({x, y});
            // The top of a water cell is at -0.17 and its bevel ends at -0.20, which leaves a wall
            // of 0.02 down to -ALT.
            const float t = mapa_[size_t(y * W + x)] == 3 ? -AFUNDA_AGUA : 0.0f;
            auto v = [&](float dx, float dz, float altura, float vermelho) {
                eng::MeshBuilder::Vertex vert;
                vert.position = {c.x + dx, altura, c.z + dz};
                vert.color = {vermelho, 0, 0, 1};
                vert.u = (dx + m) / (2 * m);
                vert.v = (dz + m) / (2 * m);
                // The second UV pair carries the cell's indices, the same for all vertices of a
                // block, while u and v run from 0 to 1 across its outer square.
                vert.u2 = float(x);
                vert.v2 = float(y);
                return b.add_vertex(vert);
            };
            // Corners counter-clockwise seen from above: (-,+) (+,+) (+,-) (-,-).
            const float cx[4] = {-1, 1, 1, -1}, cz[4] = {1, 1, -1, -1};
            uint32_t topo[4];
            for (int k = 0; k < 4; ++k) topo[k] = v(cx[k] * i, cz[k] * i, t, 1);
            b.add_quad(topo[0], topo[1], topo[2], topo[3]);
            for (int k = 0; k < 4; ++k) {
                const int n = (k + 1) % 4;
                const uint32_t a = v(cx[k] * m, cz[k] * m, t - 0.03f, 1), bb = v(cx[n] * m, cz[n] * m, t - 0.03f, 1);
                const uint32_t ia = v(cx[k] * i, cz[k] * i, t, 1), ib = v(cx[n] * i, cz[n] * i, t, 1);
                b.add_quad(a, bb, ib, ia);
                // The wall repeats the bevel's outer corners as new vertices because its red is 0
                // and theirs is 1; a shared vertex could not hold both.
                const uint32_t sa = v(cx[k] * m, cz[k] * m, t - 0.03f, 0), sb = v(cx[n] * m, cz[n] * m, t - 0.03f, 0);
                const uint32_t da = v(cx[k] * m, cz[k] * m, -ALT, 0), db = v(cx[n] * m, cz[n] * m, -ALT, 0);
                b.add_quad(da, db, sb, sa);
            }
        }
    auto malha = std::make_shared<eng::Mesh3D>(b.build(eng::MeshBuilder::Normals::Smooth), material_);
    add<eng::MeshInstance3D>("Casas", std::move(malha));
}

void Tabuleiro3D::pintar(const Destaques& d) {
    destaques_.fill(NADA);
    for (const auto& [c, codigo] : d)
        if (dentro(c)) destaques_[size_t(c.y * W + c.x)] = codigo;
    enviar_estado();
}

uint8_t Tabuleiro3D::destaque(Casa c) const {
    return dentro(c) ? destaques_[size_t(c.y * W + c.x)] : uint8_t(NADA);
}

void Tabuleiro3D::varrer(int modo, eng::Vec2 origem, float dist, float dur, eng::Color cor, float dir, float largura,
                         eng::Vec2 faixa_z, float alcance, float sombra) {
    // A sweep still running would go on writing the same parameters, and its final callback would
    // switch off the new one.
    if (varredura_) varredura_->kill();
    eng::ShaderMaterial& m = *material_;
    m.set("varre_modo", float(modo));
    m.set("varre_origem", origem);
    m.set("varre_dir", dir);
    m.set("varre_largura", largura);
    m.set("varre_cor", cor);
    m.set("varre_z", faixa_z);
    m.set("varre_alcance", alcance);
    m.set("varre_sombra", sombra);
    m.set("varre_forca", 1.0f);
    m.set("varre_pos", -0.2f);
    auto mat = material_;
    varredura_ = create_tween();
    // Ends at dist + largura, so the whole width passes the far end. The fade runs from 0.75 to
    // 1.2 of dur: with dur 2 the position stops at 2 s, the strength reaches 0 at 2.4 s, and then
    // the mode is cleared.
    varredura_->method<float>([mat](float v) { mat->set("varre_pos", v); }, -0.2f, dist + largura, dur)
        .trans(eng::Trans::Sine)
        .ease(eng::Ease::Out);
    varredura_->parallel()
        .method<float>([mat](float v) { mat->set("varre_forca", v); }, 1.0f, 0.0f, 0.45 * dur)
        .delay(0.75 * dur);
    varredura_->callback([mat] { mat->set("varre_modo", 0.0f); });
}

void Tabuleiro3D::aplicar_graficos() {
    vestir();
    aplicar_sombras();
}

// Can run before montar, through the listener or aplicar_graficos, so each node is looked up and
// skipped when absent, and the map is passed as an empty span until there is one.
void Tabuleiro3D::vestir() {
    auto* moldura = find<eng::Node3D>("Moldura", false);
    if (moldura) DecoracaoEvento::vestir_tabuleiro(*moldura, W, H);
    std::vector<eng::Node3D*> raizes;
    if (auto* props = find<eng::Node3D>("Props", false)) raizes.push_back(props);
    if (auto* entorno = find<eng::Node3D>("Entorno", false)) raizes.push_back(entorno);
    const VidaAgua* v = vida();
    const bool lava = v && v->tipo == VidaAgua::LAVA;
    DecoracaoEvento::vestir_neve(*this, tem_mapa_ ? std::span<const uint8_t>(mapa_) : std::span<const uint8_t>(), W, H,
                                 flora_, lava, raizes, Peca3D::MAT());
}

VidaAgua* Tabuleiro3D::vida() const {
    return vida_.get();
}

void Tabuleiro3D::on_enter_tree() {
    // A board that leaves the tree and enters again must not register its listener twice.
    if (registrado_) return;
    registrado_ = true;
    DecoracaoEvento::ouvir(*this, [this] { vestir(); });
}
