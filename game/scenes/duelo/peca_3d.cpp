#include "game/scenes/duelo/peca_3d.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "base/arquivos.hpp"
#include "base/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/label_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_builder.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/model.hpp"
#include "engine/gfx/particles_3d.hpp"
#include "engine/gfx/primitives.hpp"
#include "engine/gfx/procedural_textures.hpp"
#include "engine/gfx/sprite_3d.hpp"
#include "engine/gfx/surface_shader.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scenes/duelo/gestos_peca.hpp"
#include "game/scenes/duelo/peca_3d_interno.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

using namespace peca_interno;

namespace {

constexpr float PI = eng::kPi;
// In radians, about 34 degrees to a side.
constexpr float ESPIAR_GIRO = 0.6f;
constexpr std::pair<double, double> ESPIAR_INTERVALO{5.0, 11.0};  // seconds between peeks

// Terrain seals by terrain code: forest and water.
struct Selo {
    int terreno;
    std::string_view icone;
    eng::Color cor;
};
// Null means the terrain has no seal, and callers use that as the test for showing one.
const Selo* selo_de(int terreno) {
    static const std::array<Selo, 2> selos = {{
        {2, "assets/ui/icones/trees.svg", eng::Color::hex("#2f8f3e")},
        {3, "assets/ui/icones/waves.svg", eng::Color::hex("#2a7fd4")},
    }};
    for (const Selo& s : selos)
        if (s.terreno == terreno) return &s;
    return nullptr;
}

// The app's shared random source for cosmetic timing (the peek), apart from
// every seeded generator of the duel.
base::Pcg32& acaso() {
    static base::Pcg32 g(base::entropy_seed());
    return g;
}

// Models are held weakly, so one that no piece uses any more can be freed. Pictures are held
// strongly and stay until esquecer_materiais.
struct Compartilhado {
    std::shared_ptr<eng::ShaderMaterial> peca, morrendo, barra, anel, selo, bandeira;
    std::shared_ptr<eng::Mesh3D> malha_barra, malha_anel, malha_selo, malha_pano, malha_vara, malha_chama;
    std::map<std::string, std::weak_ptr<const eng::Model>, std::less<>> modelos;
    std::map<std::string, eng::TextureRef, std::less<>> figuras;
};
Compartilhado& comp() {
    static Compartilhado c;
    return c;
}

// Fills the slot on first use and again after esquecer_materiais has emptied it. Since the
// material is shared, values for a single piece must go in as instance parameters.
std::shared_ptr<eng::ShaderMaterial> material(std::shared_ptr<eng::ShaderMaterial>& slot, std::string_view shader) {
    if (!slot) slot = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader(shader));
    return slot;
}

// fazer runs only while the slot is empty, so the first caller fixes the size for everyone. It is
// a plain function pointer, and the lambdas passed to it cannot capture anything.
std::shared_ptr<eng::Mesh3D> malha(std::shared_ptr<eng::Mesh3D>& slot, eng::MeshArrays (*fazer)()) {
    if (!slot) slot = std::make_shared<eng::Mesh3D>(fazer());
    return slot;
}

// A fully transparent picture, for a missing icon or emblem: the shaders
// sample it as "nothing here" instead of an unbound black.
eng::TextureRef vazia() {
    static const eng::TextureRef t = std::make_shared<const eng::ImageTexture>(eng::Image::blank(1, 1));
    return t;
}

// A packaged picture as a material texture: PNG as it is, SVG rasterised at
// 96 pixels; the transparent picture when missing.
eng::TextureRef figura(std::string_view caminho) {
    Compartilhado& c = comp();
    // Failures are remembered too: a missing picture is stored as the transparent one and not
    // looked for again until the cache is cleared.
    if (auto it = c.figuras.find(caminho); it != c.figuras.end()) return it->second;
    eng::TextureRef ref;
    if (caminho.ends_with(".svg")) {
        const base::Fonte* p = Recursos3D::pacote();
        std::optional<std::string> bytes = p ? p->ler(caminho) : std::nullopt;
        std::optional<eng::Image> img = bytes ? eng::rasterize_svg(*bytes, 96, 96) : std::nullopt;
        if (img)
            ref = std::make_shared<const eng::ImageTexture>(std::move(*img),
                                                            eng::TextureDesc{.srgb = true, .mipmaps = true});
    } else if (Recursos3D::existe(caminho)) {
        ref = Recursos3D::textura(caminho);
    }
    if (!ref) ref = vazia();
    c.figuras.emplace(std::string(caminho), ref);
    return ref;
}

eng::Label3D* rotulo(eng::Node& pai, std::string nome, float tamanho, float px, float contorno,
                     eng::Color cor_contorno) {
    auto* l = pai.add<eng::Label3D>(std::move(nome));
    if (eng::Fonts* f = Estilo::fontes()) l->set_font(*f, Estilo::fonte_titulo());
    l->set_font_size(tamanho);
    l->set_pixel_size(px);
    l->set_outline(contorno, cor_contorno);
    l->set_billboard(true);
    // Without the depth test the text is drawn over the models instead of being cut by them; the
    // fallback letter turns it back on.
    l->set_depth_test(false);
    l->set_render_priority(3, 2);
    return l;
}

eng::Sprite3D* icone(eng::Node& pai, std::string_view nome, float px, eng::Color cor) {
    auto* s = pai.add<eng::Sprite3D>("Icone");
    const eng::Texture tex = Estilo::icone(nome);
    eng::Images* imagens = Estilo::imagens();
    s->set_texture(tex, imagens && tex ? imagens->size(tex) : eng::Vec2{});
    s->set_pixel_size(px);
    s->set_color(cor);
    s->set_billboard(true);
    s->set_depth_test(false);
    s->set_render_priority(3);
    return s;
}

void trocar_texto(eng::Label3D* l, const std::string& texto, eng::Color cor) {
    if (!l) return;
    if (l->text() != texto) l->set_text(texto);
    l->set_color(cor);
}

}  // namespace

namespace peca_interno {

// Returns the same heading as alvo, shifted by whole turns to lie nearest to atual. From -3.0 to
// 3.0 the plain difference is 6.0; the remainder makes it about -0.28, so the piece turns a little
// past -3.0 instead of almost all the way round.
float perto_de(float alvo, float atual) {
    return atual + std::remainder(alvo - atual, 2 * PI);
}

eng::Vec3 horizontal(eng::Vec3 v) {
    return {v.x, 0, v.z};
}

// In this helper and the two below, the lambdas hold n as a bare pointer, so the node must outlive
// the running tween.
void escala(eng::Tween& t, eng::Node3D* n, eng::Vec3 s, double dur) {
    t.to([n] { return n->scale(); }, [n](eng::Vec3 v) { n->set_scale(v); }, s, dur);
}

void posicao(eng::Tween& t, eng::Node3D* n, eng::Vec3 p, double dur) {
    t.to([n] { return n->position(); }, [n](eng::Vec3 v) { n->set_position(v); }, p, dur);
}

// Reads the position afresh at each step and changes y alone, so x and z set by others in the
// meantime are kept.
void altura(eng::Tween& t, eng::Node3D* n, float y, double dur) {
    t.to([n] { return n->position().y; },
         [n](float v) {
             eng::Vec3 p = n->position();
             p.y = v;
             n->set_position(p);
         },
         y, dur);
}

}  // namespace peca_interno

// Class-wide side.

const std::shared_ptr<eng::ShaderMaterial>& Peca3D::MAT() {
    // The caller gets a reference to the shared slot, not a copy. After esquecer_materiais that
    // slot is null until this is called again.
    material(comp().peca, "peca");
    return comp().peca;
}

const std::shared_ptr<eng::ShaderMaterial>& Peca3D::MAT_MORRENDO() {
    material(comp().morrendo, "peca_morrendo");
    return comp().morrendo;
}

void Peca3D::esquecer_materiais() {
    Compartilhado& c = comp();
    c.peca.reset(), c.morrendo.reset(), c.barra.reset(), c.anel.reset(), c.selo.reset(), c.bandeira.reset();
    // The flame mesh goes as well because it carries its own material. The other shared meshes are
    // bare geometry and can stay.
    c.malha_chama.reset();
    c.modelos.clear();
    c.figuras.clear();
}

std::string Peca3D::caminho_skin(char t, std::string_view skin) {
    const std::string_view nome = arquivo(t);
    // The skin name is checked before it becomes part of a path. An empty result means no such
    // skin, and caminho_modelo then tries its other choices.
    if (!skin_valida(skin) || nome.empty()) return {};
    std::string p = std::string(MODELOS) + "skins/" + std::string(skin) + "/" + std::string(nome) + ".glb";
    return Recursos3D::existe(p) ? p : std::string();
}

std::string Peca3D::caminho_modelo(char t, std::string_view flora, std::string_view skin) {
    std::string_view nome = arquivo(t);
    // An unknown class borrows this model. It gets no skin, since caminho_skin returns empty for a
    // class without a file name.
    if (nome.empty()) nome = "guerreiro";
    const std::string base = std::string(MODELOS) + std::string(nome);
    if (std::string s = caminho_skin(t, skin); !s.empty()) return s;
    // A flora name from outside picks a file only when it is a plain name.
    if (!flora.empty() && skin_valida(flora)) {
        std::string v = base + "_" + std::string(flora) + ".glb";
        if (Recursos3D::existe(v)) return v;
    }
    // Returned without checking that the file exists; carregar_modelo does that and falls back to
    // reserva.
    return base + ".glb";
}

// Walks the whole tree, including nodes that are not meshes, because meshes may hang below them.
// The material is shared, so the side's colours are set on each mesh.
std::vector<eng::MeshInstance3D*> Peca3D::aplicar_material(eng::Node3D& raiz, int o) {
    const size_t lado = size_t(std::clamp(o, 0, 1));
    std::vector<eng::MeshInstance3D*> malhas;
    const auto& mat = MAT();
    auto visitar = [&](auto&& self, eng::Node& n) -> void {
        if (auto* m = dynamic_cast<eng::MeshInstance3D*>(&n)) {
            m->set_material_override(mat);
            m->set_instance_param("time_cor", Estilo::COR_TIME[lado]);
            m->set_instance_param("time_escura", Estilo::COR_TIME_ESCURA[lado]);
            malhas.push_back(m);
        }
        for (size_t i = 0; i < n.child_count(); ++i) self(self, *n.child(i));
    };
    visitar(visitar, raiz);
    return malhas;
}

// The order here is the order of the icons in the row, and marcar_status matches each name to its
// count.
const std::array<Peca3D::Status, 3>& Peca3D::STATUS() {
    static const std::array<Status, 3> s = {{
        {"protegida", "shield-plus", eng::Color::hex("#ffe27a")},
        {"presa", "sprout", eng::Color::hex("#7dff8a")},
        {"maldicao", "ghost", eng::Color::hex("#c48bff")},
    }};
    return s;
}

Peca3D::Peca3D(std::string nome) : eng::Node3D(std::move(nome)) {
    add_to_group(GRUPO);
}
Peca3D::~Peca3D() = default;

// Material parameters.

void Peca3D::_param(std::string_view nome, eng::ParamValue v) {
    // The value is remembered as well as applied, so that _morrendo can repeat it after changing
    // the material.
    memoria_.set(nome, v);
    for (eng::MeshInstance3D* m : malhas_) m->set_instance_param(nome, v);
}

void Peca3D::_morrendo() {
    const size_t lado = size_t(std::clamp(dono, 0, 1));
    // aplicar_material sets the side's colours straight on the meshes, past memoria_. They are
    // added here so that the loop below carries them over to the dying material too.
    memoria_.set("time_cor", Estilo::COR_TIME[lado]);
    memoria_.set("time_escura", Estilo::COR_TIME_ESCURA[lado]);
    const auto& mat = MAT_MORRENDO();
    for (eng::MeshInstance3D* m : malhas_) {
        m->set_material_override(mat);
        for (const auto& [id, v] : memoria_.items()) m->set_instance_param(eng::param_name(id), v);
    }
}

// Configuration.

void Peca3D::configurar(int id_, char tipo_, int dono_, Casa casa_, int hp_, int mx_) {
    id = id_, tipo = tipo_, dono = std::clamp(dono_, 0, 1), casa = casa_, hp = hp_, mx = mx_;
    // The model, the seal and the tower's ornaments hang from corpo_ and move with the bob. The
    // bar, the labels and the ring hang from the piece itself and stay still.
    corpo_ = add<eng::Node3D>("Corpo");
    carregar_modelo();
    // From here on the order matters: turning and measuring need modelo_, the marks need the
    // measured height, the bar and the seal need their nodes, and the gestures receive the
    // finished model.
    orientar();
    medir_caixa();
    criar_marcas();
    atualizar_barra(false);
    atualizar_selo();
    comecar_idle();
    agendar_espiar();
    gestos = add<GestosPeca>();
    // The seed depends on id and cell alone, so the same piece on the same cell gets the same one:
    // id 3 on (2, 4) gives 23757 + 62 + 4 = 23823. Widening before the multiplication keeps a
    // large id from overflowing an int.
    gestos->preparar(this, tipo, *modelo_, int64_t(id) * 7919 + int64_t(casa.x) * 31 + casa.y);
}

void Peca3D::carregar_modelo() {
    std::unique_ptr<eng::Node3D> inst;
    // A cena_modelo set before configurar takes the place of the lookup by class.
    if (cena_modelo) {
        inst = cena_modelo->instantiate();
    } else {
        const std::string caminho = caminho_modelo(tipo);
        Compartilhado& c = comp();
        std::shared_ptr<const eng::Model> m;
        // The lock yields null once the last user of the model is gone, and the file is then
        // loaded again.
        if (auto it = c.modelos.find(caminho); it != c.modelos.end()) m = it->second.lock();
        if (!m && Recursos3D::existe(caminho)) {
            m = Recursos3D::carregar_modelo(caminho);
            if (m) c.modelos[caminho] = m;
        }
        if (m) inst = m->instantiate();
    }
    // reserva sets modelo_ itself, so after this branch it is set either way and the scale and
    // material below also reach the plain shape.
    if (!inst) {
        reserva();
    } else {
        modelo_ = static_cast<eng::Node3D*>(corpo_->add_child(std::move(inst)));
    }
    modelo_->set_scale({ESCALA, ESCALA, ESCALA});
    malhas_ = aplicar_material(*modelo_, dono);
}

// The plain shape of a class whose model file is missing: a disc, a body and
// a head, with the class letter floating in front.
void Peca3D::reserva() {
    // The body ends at 0.5 for an ordinary piece and at 1.18 for a tower, before ESCALA is
    // applied.
    const float corpo = tipo == 'T' ? 1.1f : 0.42f;
    const float topo_corpo = 0.08f + corpo;
    eng::MeshBuilder b;
    b.add(eng::cylinder_mesh({.top_radius = 0.34f, .bottom_radius = 0.38f, .height = 0.08f, .segments = 16}),
          eng::Transform3D::translation({0, 0.04f, 0}));
    // The cylinder is centred on its origin, so it is raised by half its height to stand on the
    // disc, whose top is at 0.08.
    b.add(eng::cylinder_mesh({.top_radius = 0.14f, .bottom_radius = 0.24f, .height = corpo, .segments = 10}),
          eng::Transform3D::translation({0, 0.08f + corpo * 0.5f, 0}));
    b.add(eng::sphere_mesh({.radius = 0.15f, .height = 0.3f, .segments = 12, .rings = 6}),
          eng::Transform3D::translation({0, topo_corpo + 0.12f, 0}));
    eng::MeshArrays m = b.build(eng::MeshBuilder::Normals::Keep);
    // Vertex colours are linear for the piece material; the skin tone is given as seen.
    const eng::Vec4 pele{eng::srgb_to_linear(0.96f), eng::srgb_to_linear(0.8f), eng::srgb_to_linear(0.63f), 1};
    // The head is told apart by height alone. The small margin keeps the body's top rim, which
    // lies exactly at that height, from being coloured as skin through rounding.
    for (size_t i = 0; i < m.positions.size(); ++i)
        m.colors[i] = m.positions[i].y > topo_corpo + 1e-4f ? pele : eng::Vec4{1, 1, 1, 0};
    auto* r = corpo_->add<eng::MeshInstance3D>("Reserva", std::make_shared<eng::Mesh3D>(std::move(m)));
    eng::Label3D* letra = rotulo(*r, "Letra", 64, 0.004f, 16, Estilo::COR_CONTORNO);
    letra->set_depth_test(true);
    letra->set_text(std::string(1, tipo));
    letra->set_position({0, 0.28f, 0.25f});
    modelo_ = r;
}

void Peca3D::medir_caixa() {
    eng::Aabb caixa;
    // Child transforms are multiplied on the way down, starting from identity at modelo_. The
    // model's own scale is thus left out, and ESCALA is applied once at the end.
    auto visitar = [&](auto&& self, eng::Node& n, const eng::Transform3D& t) -> void {
        if (auto* m = dynamic_cast<eng::MeshInstance3D*>(&n)) caixa.merge(m->bounds().transformed(t));
        for (size_t i = 0; i < n.child_count(); ++i) {
            eng::Node* c = n.child(i);
            const auto* c3 = dynamic_cast<eng::Node3D*>(c);
            self(self, *c, c3 ? t * c3->transform() : t);
        }
    };
    visitar(visitar, *modelo_, eng::Transform3D{});
    const float alto = caixa.empty() ? 0 : caixa.hi.y;
    // The height is taken as at least 0.6 before scaling, so the marks placed from it do not sink
    // into a very flat or empty model.
    topo_ = std::max(0.6f, alto) * ESCALA;
    frente_ = (caixa.empty() ? 0 : caixa.hi.z) * ESCALA;
}

void Peca3D::criar_marcas() {
    Compartilhado& c = comp();
    barra_ = add<eng::MeshInstance3D>("Barra", malha(c.malha_barra, [] { return eng::quad_mesh(0.56f, 0.12f); }));
    barra_->set_material_override(material(c.barra, "barra_vida"));
    barra_->set_render_priority(2);
    barra_->set_cast_shadow(false);

    rotulo_hp_ = rotulo(*this, "Vida", 56, 0.0062f, 14, eng::Color::hex("#1a0f05"));
    rotulo_bonus_ = rotulo(*this, "Bonus", 44, 0.0058f, 12, eng::Color::hex("#1a0f05"));
    seguir_vista();

    anel_ = add<eng::MeshInstance3D>("Anel", malha(c.malha_anel, [] { return eng::plane_mesh(1.32f, 1.32f); }));
    anel_->set_material_override(material(c.anel, "anel_selecao"));
    anel_->set_cast_shadow(false);
    // Lifted slightly so that the ring does not share a plane with the ground at the piece's foot,
    // where the two would flicker.
    anel_->set_position({0, 0.012f, 0});
    anel_->hide();

    selo_ = corpo_->add<eng::MeshInstance3D>("Selo", malha(c.malha_selo, [] { return eng::quad_mesh(0.48f, 0.48f); }));
    selo_->set_material_override(material(c.selo, "selo_terreno"));
    selo_->set_render_priority(3);
    selo_->set_cast_shadow(false);
    // Spreads the pieces over ten starting phases from 0 to 5.67, close to a full turn. Id 3 gives
    // 111 % 10 = 1, so 0.63. Adding 10 and taking the remainder again keeps a negative id in
    // range.
    selo_->set_instance_param("fase", float(((id * 37) % 10 + 10) % 10) * 0.63f);
    selo_->set_instance_param("icone", vazia());
    selo_->set_position({0, topo_ + 0.34f, 0});
    selo_->hide();
}

// The marks stand on the near side of the piece as the player sees it, and
// read left to right for him: from side 1 every offset turns half round.
void Peca3D::seguir_vista() {
    const float s = vista_virada ? -1.0f : 1.0f;
    const eng::Vec3 giro{0, vista_virada ? PI : 0.0f, 0};
    // Both x and z change sign: seen from side 1, the bar moves from (0.12, 0.42) to (-0.12,
    // -0.42).
    if (barra_) barra_->set_position({0.12f * s, 0.1f, 0.42f * s});
    if (rotulo_hp_) rotulo_hp_->set_position({-0.3f * s, 0.12f, 0.42f * s});
    if (rotulo_bonus_) rotulo_bonus_->set_position({0.3f * s, 0.3f, 0.42f * s});
    // These two nodes come and go during play, so marcar_status and em_obras call this again after
    // making them.
    if (status_) {
        status_->set_position({0, 0.6f, 0.42f * s});
        status_->set_rotation(giro);
    }
    if (obras_) obras_->set_rotation(giro);
}

// Heading.

float Peca3D::yaw() const {
    return modelo_ ? modelo_->rotation().y : 0;
}

void Peca3D::set_yaw(float y) {
    if (modelo_) modelo_->set_rotation({0, y, 0});
}

float Peca3D::rumo() const {
    // Yaw 0 looks along +z, so side 0 faces -z and side 1 faces +z, towards each other.
    return dono == 0 ? PI : 0;
}

bool Peca3D::e_obra_ou_torre() const {
    return tipo == DadosDuelo::TORRE || DadosDuelo::e_construcao(tipo);
}

float Peca3D::rumo_atual() const {
    // A barrier keeps the angle set by girar_barreira, whatever its owner or look target.
    if (tipo == DadosDuelo::BARREIRA) return giro_fixo;
    if (tem_alvo_ && !e_obra_ou_torre()) {
        const eng::Vec3 d = horizontal(alvo_olhar_ - global_position());
        // atan2 takes x first because yaw is measured from +z: a target straight along +x gives
        // half of PI. Closer than 0.01 there is no usable direction, and the piece keeps its
        // side's heading.
        if (eng::length(d) > 0.01f) return std::atan2(d.x, d.z);
    }
    return rumo();
}

// Snaps to the heading. The running turns are stopped first, or they would write over it in the
// next frame.
void Peca3D::orientar() {
    parar_espiada();
    if (giro_) giro_->kill();
    if (olhar_tw_) olhar_tw_->kill();
    set_yaw(rumo_atual());
}

void Peca3D::orientar_suave() {
    parar_espiada();
    const float alvo = perto_de(rumo_atual(), yaw());
    const bool girando = (giro_ && giro_->is_valid()) || (olhar_tw_ && olhar_tw_->is_valid());
    // Already facing the right way counts only when no turn is running, since a running one would
    // carry the piece elsewhere.
    if (!girando && std::abs(alvo - yaw()) < 1e-6f) return;
    // A running look turn is left to end: this turn, made after it, is written last each frame.
    eng::Tween& t = *novo(giro_);
    t.to([this] { return yaw(); }, [this](float v) { set_yaw(v); }, alvo, 0.3);
}

void Peca3D::olhar(eng::Vec3 alvo, bool tem_alvo, bool suave) {
    // Stored even when the piece will not turn now, so a later orientar sees the latest target.
    alvo_olhar_ = alvo, tem_alvo_ = tem_alvo;
    if (morta || e_obra_ou_torre()) return;
    suave ? orientar_suave() : orientar();
}

void Peca3D::olhar_para(eng::Vec3 p, float extra, double tempo) {
    const eng::Vec3 d = horizontal(p - global_position());
    if (eng::length(d) < 0.01f) return;
    parar_espiada();
    // This turn fills another slot than orientar_suave, so novo alone would not stop that one, and
    // both would write the yaw.
    if (giro_) giro_->kill();
    const float alvo = perto_de(std::atan2(d.x, d.z) + extra, yaw());
    eng::Tween& t = *novo(olhar_tw_);
    t.to([this] { return yaw(); }, [this](float v) { set_yaw(v); }, alvo, tempo)
        .trans(eng::Trans::Sine)
        .ease(eng::Ease::InOut);
}

// Callers may keep a bare reference to the new tween, because the slot goes on owning it until the
// next call on the same slot.
std::shared_ptr<eng::Tween> Peca3D::novo(std::shared_ptr<eng::Tween>& slot) {
    if (slot) slot->kill();
    slot = create_tween();
    return slot;
}

// Idle life: the peek and the bob.

bool Peca3D::pode_espiar() const {
    return !morta && tipo != DadosDuelo::BARREIRA && !e_obra_ou_torre();
}

// Gives the sign of the yaw change that looks towards the middle of the board from an edge column,
// or 0 elsewhere. In column 0 that is +1 for side 1. Side 0 faces the other way, its cosine is -1,
// and the same look needs -1.
int Peca3D::lado_para_dentro() const {
    int lado = 0;
    if (casa.x == 0)
        lado = 1;
    else if (casa.x == DadosDuelo::W - 1)
        lado = -1;
    const float c = std::cos(rumo());
    return c > 0 ? lado : c < 0 ? -lado : 0;
}

void Peca3D::agendar_espiar() {
    if (!pode_espiar()) return;
    const double espera = acaso().real_range(ESPIAR_INTERVALO.first, ESPIAR_INTERVALO.second);
    eng::Tween& t = *novo(espiar_agenda_);
    t.interval(espera);
    t.callback([this] { espiar(); });
}

void Peca3D::espiar() {
    // Returning without a new appointment ends the chain for good, as for a dead piece.
    if (!pode_espiar()) return;
    const bool girando =
        (giro_ && giro_->is_valid()) || (olhar_tw_ && olhar_tw_->is_valid()) || (espiar_ && espiar_->is_valid());
    // A piece that is busy, turning or watching a target skips this peek but still gets the next
    // appointment below.
    if (!tem_alvo_ && !girando && pode_gesticular()) {
        const float base = perto_de(rumo(), yaw());
        int lado = lado_para_dentro();
        if (lado == 0) lado = acaso().range(0, 1) ? 1 : -1;
        auto girar = [this](eng::Tween& t, float alvo, double dur) {
            t.to([this] { return yaw(); }, [this](float v) { set_yaw(v); }, alvo, dur)
                .trans(eng::Trans::Sine)
                .ease(eng::Ease::InOut);
        };
        eng::Tween& t = *novo(espiar_);
        girar(t, base + float(lado) * ESPIAR_GIRO, 0.55);
        t.interval(0.7);
        // An edge piece looks inwards and back, 1.8 seconds in all. Elsewhere it looks to both
        // sides, beginning at random, and takes 3.3 seconds.
        if (lado_para_dentro() == 0) {
            girar(t, base - float(lado) * ESPIAR_GIRO, 0.9);
            t.interval(0.6);
        }
        girar(t, base, 0.55);
    }
    agendar_espiar();
}

void Peca3D::parar_espiada() {
    if (espiar_) espiar_->kill();
}

void Peca3D::comecar_idle() {
    parar_bob();
    float sobe = 0.025f;
    double meio = 0.55;
    if (VOAM.find(tipo) != std::string_view::npos)
        sobe = 0.1f;
    else if (tipo == TITAN)
        sobe = 0.012f, meio = 1.1;
    else if (e_obra_ou_torre() || tipo == ARIETE)
        sobe = 0;
    if (sobe <= 0) return;
    // The start is delayed by cell so that neighbours do not bob in step: (1, 2) gives 33 % 10 =
    // 3, so 0.15 seconds. The longest delay is 0.45.
    const double pausa = double(((casa.x * 7 + casa.y * 13) % 10 + 10) % 10) / 10.0 * 0.5;
    // The bob that was just stopped may have left the body in mid-air.
    corpo_->set_position({0, 0, 0});
    eng::Tween& t = *novo(bob_);
    if (pausa > 0) t.interval(pausa);
    altura(t, corpo_, sobe, meio);
    t.trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    altura(t, corpo_, 0, meio);
    t.trans(eng::Trans::Sine).ease(eng::Ease::InOut);
    t.loops(0);
    if (congelada) t.pause();
}

void Peca3D::parar_bob() {
    if (bob_) bob_->kill();
    bob_.reset();
}

// The busy clock.

double Peca3D::agora() const {
    // A piece outside the tree reads the current tree's clock; with no tree at all the time is 0.
    const eng::SceneTree* t = tree() ? tree() : eng::SceneTree::current();
    return t ? t->time() : 0;
}

bool Peca3D::pode_gesticular() const {
    return !morta && agora() >= ocupado_ate_;
}

// Claims the piece for d seconds, during which pode_gesticular refuses peeks. Whatever else was
// moving the body is stopped and undone first, so that the action starts from a neutral pose.
void Peca3D::agir(double d) {
    parar_espiada();
    if (gestos) gestos->parar();
    if (balancou_) {
        if (balanco_) balanco_->kill();
        corpo_->set_basis(eng::Basis{});
    }
    // A hit reaction cut short would leave the piece displaced, so it goes back to the position
    // kept in pos_dano_.
    if (dano_ && dano_->is_valid()) {
        dano_->kill();
        corpo_->set_basis(eng::Basis{});
        set_position(pos_dano_);
    }
    // A shorter action cannot cut a longer claim: busy until 12.0, a call at 11.0 with 0.5 leaves
    // it at 12.0.
    ocupado_ate_ = std::max(ocupado_ate_, agora() + d);
}

// Marks.

void Peca3D::atualizar(int hp_, int mx_, int escudo_, int bonus, bool animar) {
    hp = hp_, mx = mx_, escudo = escudo_, ataque_bonus = bonus;
    atualizar_barra(animar);
}

void Peca3D::atualizar_barra(bool animar) {
    if (!barra_) return;
    // A maximum of 0 is treated as 1 to avoid dividing by zero, and the clamp covers life below
    // zero or above the maximum: 3 of 12 gives 0.25, -2 of 12 gives 0.
    const float f = std::clamp(float(hp) / float(std::max(1, mx)), 0.0f, 1.0f);
    // An animated call for the value already aimed at leaves the running slide alone instead of
    // restarting it. A call without animation writes the value at once.
    if (!(animar && barra_alvo_ == f)) {
        if (barra_tw_) barra_tw_->kill();
        auto por = [this](float v) {
            barra_frac_ = v;
            barra_->set_instance_param("frac", v);
        };
        if (animar) {
            eng::Tween& t = *novo(barra_tw_);
            // A negative barra_frac_ means nothing has been shown yet, so the first slide starts
            // at its own end. Otherwise it starts from the fraction now on screen, even in the
            // middle of a slide.
            t.method<float>(por, barra_frac_ < 0 ? f : barra_frac_, f, 0.35);
        } else {
            por(f);
        }
        barra_alvo_ = f;
    }
    barra_->set_instance_param("escudo", escudo > 0 ? 1.0f : 0.0f);
    barra_->set_instance_param("cor_time", Estilo::COR_TIME[size_t(std::clamp(dono, 0, 1))]);
    std::string vida = std::to_string(std::max(hp, 0));
    if (escudo > 0) vida += "+" + std::to_string(escudo);
    trocar_texto(rotulo_hp_, vida, escudo > 0 ? eng::Color::hex("#9fe0ff") : eng::colors::white);
    // A negative number brings its own minus sign, and zero leaves the label empty.
    const std::string bonus = ataque_bonus > 0   ? "+" + std::to_string(ataque_bonus)
                              : ataque_bonus < 0 ? std::to_string(ataque_bonus)
                                                 : std::string();
    trocar_texto(rotulo_bonus_, bonus, ataque_bonus > 0 ? eng::Color::hex("#ffd23f") : eng::Color::hex("#ff8a8a"));
}

void Peca3D::mostrar_barra(bool sim) {
    // Remembered because a status row or a seal made later takes its visibility from it.
    barra_visivel_ = sim;
    for (eng::Node3D* n : {static_cast<eng::Node3D*>(barra_), static_cast<eng::Node3D*>(rotulo_hp_),
                           static_cast<eng::Node3D*>(rotulo_bonus_), status_})
        if (n) n->set_visible(sim);
    if (selo_) selo_->set_visible(sim && selo_de(terreno_) && !e_obra_ou_torre());
}

void Peca3D::marcar(eng::Color cor, bool ligado) {
    if (!anel_) return;
    anel_->set_visible(ligado);
    anel_->set_instance_param("cor", cor);
}

void Peca3D::atualizar_selo() {
    if (!selo_) return;
    const int t = terreno_em ? terreno_em(casa) : 0;
    const Selo* s = selo_de(t);
    if (e_obra_ou_torre() || !s) {
        terreno_ = t;
        // A visible seal shrinks first and is hidden by the callback, after the scaling has ended.
        if (selo_->visible()) {
            eng::Tween& tw = *novo(selo_tw_);
            escala(tw, selo_, {0.01f, 0.01f, 0.01f}, 0.15);
            tw.callback([this] { selo_->hide(); });
        }
        return;
    }
    // The same terrain with the seal already showing needs nothing; going on would replay the pop
    // at each call.
    if (t == terreno_ && selo_->visible()) return;
    terreno_ = t;
    selo_->set_instance_param("icone", figura(s->icone));
    selo_->set_instance_param("cor", s->cor);
    // With the bars hidden the seal stays hidden, but terreno_ is already set, so mostrar_barra
    // can bring it back.
    selo_->set_visible(barra_visivel_);
    // Starts near zero, not at zero, as a zero scale has no inverse.
    selo_->set_scale({0.01f, 0.01f, 0.01f});
    eng::Tween& tw = *novo(selo_tw_);
    escala(tw, selo_, {1, 1, 1}, 0.3);
    tw.trans(eng::Trans::Back).ease(eng::Ease::Out);
}

void Peca3D::marcar_status(int presa, int protegida, int maldicao) {
    if (morta) return;
    // Equal counts give the same key and leave the row as it is, so it is rebuilt, with its little
    // pop, only on a real change.
    const std::string chave = std::to_string(presa) + ":" + std::to_string(protegida) + ":" + std::to_string(maldicao);
    if (chave == chave_status_) return;
    chave_status_ = chave;
    if (status_) {
        status_->hide();
        status_->queue_free();
        status_ = nullptr;
    }
    struct Item {
        const Status* s;
        int n;
    };
    std::vector<Item> itens;
    for (const Status& s : STATUS()) {
        // The last case takes any name that is not one of the first two, so a fourth status needs
        // a test of its own here.
        const int n = s.nome == "protegida" ? protegida : s.nome == "presa" ? presa : maldicao;
        if (n > 0) itens.push_back({&s, n});
    }
    if (itens.empty()) return;
    status_ = add<eng::Node3D>("Status");
    status_->set_visible(barra_visivel_ || !barra_);
    const float n = float(itens.size());
    for (size_t i = 0; i < itens.size(); ++i) {
        // Centres the row with 0.5 between items: two stand at -0.25 and 0.25, three at -0.5, 0
        // and 0.5.
        const float x = -0.5f * (n - 1) / 2 + 0.5f * float(i);
        auto* item = status_->add<eng::Node3D>(std::string(itens[i].s->nome));
        item->set_position({x, 0, 0});
        icone(*item, itens[i].s->icone, 0.0036f, itens[i].s->cor)->set_position({-0.09f, 0, 0});
        eng::Label3D* l = rotulo(*item, "Contagem", 60, 0.0045f, 14, eng::Color::hex("#05090f"));
        l->set_color(itens[i].s->cor);
        l->set_text(std::to_string(itens[i].n));
        l->set_position({0.16f, -0.02f, 0});
    }
    seguir_vista();
    status_->set_scale({0.01f, 0.01f, 0.01f});
    auto t = create_tween();
    escala(*t, status_, {1, 1, 1}, 0.3);
    t->trans(eng::Trans::Back).ease(eng::Ease::Out);
}

void Peca3D::em_obras(int n) {
    if (morta || (tipo != DadosDuelo::FLECHA && tipo != DadosDuelo::BARREIRA)) return;
    if (n > 0) {
        // Made at the first call with turns left; later calls change just the number.
        if (!obras_) {
            obras_ = add<eng::Node3D>("Obras");
            obras_->set_position({0, topo_ + 0.42f, 0});
            icone(*obras_, "hourglass", 0.0034f, eng::Color::hex("#ffd23f"))->set_position({-0.13f, 0, 0});
            obras_rotulo_ = rotulo(*obras_, "Turnos", 64, 0.004f, 14, eng::Color::hex("#05090f"));
            obras_rotulo_->set_color(eng::Color::hex("#ffd23f"));
            obras_rotulo_->set_position({0.15f, 0, 0});
            seguir_vista();
        }
        trocar_texto(obras_rotulo_, std::to_string(n), eng::Color::hex("#ffd23f"));
        // Set through _param so that the grey also survives a change of material.
        _param("cinza", 0.65f);
        return;
    }
    // Zero for a piece that was not under construction does nothing, so the flourish below plays
    // once, when the work ends.
    if (!obras_) return;
    obras_->hide();
    obras_->queue_free();
    obras_ = nullptr;
    obras_rotulo_ = nullptr;
    _param("cinza", 0.0f);
    reforcar(eng::Color::hex("#ffd23f"));
}

void Peca3D::enfeitar(int elo, bool lenda) {
    // Finding the "Enfeite" child makes a second call harmless. configurar must have run before,
    // since the positions use the measured height and front.
    if (tipo != DadosDuelo::TORRE || elo < 0 || !corpo_ || corpo_->find_child("Enfeite", false)) return;
    Compartilhado& c = comp();
    const size_t lado = size_t(std::clamp(dono, 0, 1));
    auto* enfeite = corpo_->add<eng::Node3D>("Enfeite");
    if (vista_virada) enfeite->set_rotation({0, PI, 0});

    auto* pano = enfeite->add<eng::MeshInstance3D>(
        "Pano", malha(c.malha_pano, [] { return eng::quad_mesh(0.4f, 0.52f, 0, 6); }));
    pano->set_material_override(material(c.bandeira, "bandeirola"));
    pano->set_instance_param("cor_time", Estilo::COR_TIME[lado]);
    pano->set_instance_param("cor_borda", Estilo::COR_TIME_ESCURA[lado]);
    pano->set_instance_param("emblema", figura(RanqueUI::caminho_emblema(elo)));
    pano->set_cast_shadow(false);
    pano->set_position({0, topo_ * 0.62f, frente_ + 0.015f});

    // One wood material serves all the poles. It is held here and not in comp(), so
    // esquecer_materiais leaves it in place.
    static const std::shared_ptr<eng::StandardMaterial> madeira = [] {
        auto m = std::make_shared<eng::StandardMaterial>();
        m->albedo = eng::Color::hex("#3a2a1a");
        m->state.unshaded = true;
        return m;
    }();
    auto* vara = enfeite->add<eng::MeshInstance3D>("Vara", malha(c.malha_vara, [] {
                                                       return eng::box_mesh({0.48f, 0.035f, 0.035f});
                                                   }));
    vara->set_material_override(madeira);
    vara->set_cast_shadow(false);
    // The cloth is 0.52 tall, so its top edge is 0.26 above its centre; at 0.27 the pole lies
    // across that edge, slightly in front of it.
    vara->set_position({0, topo_ * 0.62f + 0.27f, frente_ + 0.025f});

    if (lenda) chamas_lenda(*enfeite, topo_ * 0.95f + 0.05f);
}

void Peca3D::girar_barreira(bool vertical) {
    // Kept in giro_fixo as well as applied, so that a later orientar returns to this angle.
    giro_fixo = vertical ? PI / 2 : 0.0f;
    set_yaw(giro_fixo);
}

// The ring of flames over a legend's tower.
void Peca3D::chamas_lenda(eng::Node3D& pai, float alto) {
    // A flame swells from 0.4 to full size in the first 30 percent of its life, about a third of a
    // second, then shrinks to nothing while the ramp below fades it out.
    static const std::shared_ptr<const eng::Curve> curva =
        std::make_shared<const eng::Curve>(eng::Curve{{0, 0.4f}, {0.3f, 1.0f}, {1, 0.0f}});
    static const std::shared_ptr<const eng::ColorRamp> rampa = std::make_shared<const eng::ColorRamp>(
        eng::ColorRamp{{0, eng::Color::hex("#ffd23f")}, {1, eng::Color{1.0f, 0.35f, 0.1f, 0}}});
    Compartilhado& c = comp();
    // Built once for all legends' towers, and again after esquecer_materiais, which drops the mesh
    // together with the material it carries.
    if (!c.malha_chama) {
        const eng::TextureRef brilho = std::make_shared<const eng::ImageTexture>(
            eng::radial_gradient(32, eng::ColorRamp{{0, eng::colors::white}, {1, eng::Color{1, 1, 1, 0}}}),
            eng::TextureDesc{.srgb = true});
        auto m = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("peca_chama"));
        m->set("textura", brilho);
        c.malha_chama = std::make_shared<eng::Mesh3D>(eng::quad_mesh(0.16f, 0.16f), m);
    }
    // The gravity points upwards, so the flames speed up as they rise. With local_coords off,
    // flames already in the air do not follow the tower if it moves.
    auto* p = pai.add<eng::Particles3D>("ChamasLenda", eng::ParticleParams{.amount = 18,
                                                                           .lifetime = 1.1f,
                                                                           .local_coords = false,
                                                                           .shape = eng::EmissionShape::Ring,
                                                                           .radius = 0.32f,
                                                                           .inner_radius = 0.18f,
                                                                           .ring_height = 0.02f,
                                                                           .ring_axis = {0, 1, 0},
                                                                           .direction = {0, 1, 0},
                                                                           .spread = 12,
                                                                           .speed_min = 0.35f,
                                                                           .speed_max = 0.7f,
                                                                           .gravity = {0, 0.6f, 0},
                                                                           .scale_min = 0.6f,
                                                                           .scale_max = 1.0f,
                                                                           .scale_curve = curva,
                                                                           .color = eng::colors::white,
                                                                           .color_ramp = rampa});
    p->set_mesh(c.malha_chama);
    p->set_cast_shadow(false);
    p->set_position({0, alto, 0});
    p->set_emitting(true);
}
