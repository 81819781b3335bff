/*
 * Holds the 3D stage of a duel: sky, sun, camera, board, piece views and card effects, all built
 * as child nodes in the constructor. Model files are requested ahead of need on entering the tree,
 * and modelo() later takes the finished result or loads on the spot. For a new duel montar() comes
 * first, since it clears the pieces and the skins; then the skins are set, and criar_peca() reads
 * both board and skins to choose a model. Views are owned by the pecas node, while indice_ only
 * maps ids to weak references.
 */
#include "game/scenes/duelo/arena_3d.hpp"

#include <cmath>
#include <limits>

#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/model.hpp"
#include "engine/gfx/model_loader.hpp"
#include "engine/gfx/world_environment.hpp"
#include "game/comum/loja_arena.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scenes/duelo/efeitos_cartas.hpp"
#include "game/scenes/duelo/gestos_peca.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/ui/tema/recursos_3d.hpp"

namespace {

// Null without a tree, or when the service is absent or of another type, so callers test the
// result.
LojaArena* loja_de(eng::SceneTree* arvore) {
    return arvore ? dynamic_cast<LojaArena*>(arvore->service("Loja")) : nullptr;
}

// Ids may arrive as text or as integers: 7 becomes "7". Other kinds give an empty string.
std::string texto_de(const base::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return v.dump();
    return {};
}

}  // namespace

Arena3D::Arena3D() : eng::Node3D("Arena") {
    add_to_group(Graficos::GRUPO_ARENA);

    ambiente = add<eng::WorldEnvironment>("Ambiente");
    eng::Environment& e = ambiente->environment;
    e.sky_top = eng::Color::hex("#2f6fb3");
    e.sky_horizon = e.ground_horizon = eng::Color::hex("#a9d4f0");
    e.ground_bottom = eng::Color::hex("#3c5a3a");
    e.ambient_energy = 0.65f;
    e.exposure = 1.04f;
    e.fog = !Graficos::leve();
    e.fog_color = eng::Color::hex("#a9d4f0");
    e.fog_density = 0.0012f;
    e.adjustments = true;
    e.saturation = 1.22f;
    e.contrast = 1.08f;
    e.brightness = 1.0f;

    sol = add<eng::DirectionalLight3D>("Sol");
    sol->set_rotation_degrees({-52, -32, 0});
    sol->set_energy(1.45f);
    sol->set_color(eng::Color::hex("#fff3dc"));
    sol->set_shadow(true);
    sol->set_shadow_blur(1.5f);

    camera = add<CameraArena>();
    camera->make_current();
    tabuleiro = add<Tabuleiro3D>();
    pecas = add<eng::Node3D>("Pecas");
    efeitos = add<Efeitos3D>("Efeitos");
    cartas = add<EfeitosCartas>();
    cartas->arena = this;
}

Arena3D::~Arena3D() = default;

// Without a screen or a package no loader is created; pedir() then returns at once and modelo()
// loads directly. The loader survives leaving the tree and is reused on the next entry.
void Arena3D::on_enter_tree() {
    if (!Recursos3D::com_tela() || !Recursos3D::pacote()) return;
    if (!carregador_) carregador_ = std::make_unique<eng::ModelLoader>(*Recursos3D::pacote());
    for (auto [letra, nome] : Peca3D::ARQUIVO) pedir(std::string(Peca3D::MODELOS) + std::string(nome) + ".glb");
    if (LojaArena* loja = loja_de(tree())) {
        preencher_loja();
        conexoes_ += loja->mudou.connect([this] { preencher_loja(); });
    }
}

void Arena3D::on_exit_tree() {
    coletar_tudo();
    modelos_.clear();
    conexoes_.clear();
}

// The collected models are not put in modelos_, so a path dropped here can be requested again or
// loaded by modelo().
void Arena3D::coletar_tudo() {
    if (carregador_) carregador_->collect_all();
    pendentes_.clear();
}

// A path is in modelos_ or in pendentes_, not in both, which makes repeated requests harmless. It
// counts as pending only if the loader accepted it.
void Arena3D::pedir(const std::string& caminho) {
    if (!carregador_ || caminho.empty() || modelos_.contains(caminho) || pendentes_.contains(caminho)) return;
    if (!Recursos3D::existe(caminho)) return;
    if (carregador_->request(caminho)) pendentes_.insert(caminho);
}

// A piece missing from the map is asked for with an empty skin, and an empty path from
// caminho_skin is skipped.
void Arena3D::preencher_skins(const SkinsLado& mapa) {
    if (!carregador_) return;
    for (auto [letra, nome] : Peca3D::ARQUIVO) {
        auto it = mapa.find(nome);
        const std::string caminho = Peca3D::caminho_skin(letra, it == mapa.end() ? std::string_view() : it->second);
        if (!caminho.empty()) pedir(caminho);
    }
}

// Runs on entry and again at each change signalled by the shop: first the equipped skins, then the
// whole catalogue.
void Arena3D::preencher_loja() {
    LojaArena* loja = loja_de(tree());
    if (!loja || !loja->visivel()) return;
    preencher_skins(loja->equipadas());
    const base::Json cat = loja->catalogo();
    // Points into the local cat, which must outlive the loop below.
    const base::Json* skins = cat.is_object() && cat.contains("skins") ? &cat["skins"] : nullptr;
    if (!skins || !skins->is_array()) return;
    for (const base::Json& r : *skins) {
        if (!r.is_object() || !r.contains("alvos") || !r["alvos"].is_array()) continue;
        const std::string id = r.contains("id") ? texto_de(r["id"]) : std::string();
        // One map per catalogue entry, with the same skin for each target: id 7 with targets "a"
        // and "b" gives a="7", b="7".
        SkinsLado mapa;
        for (const base::Json& alvo : r["alvos"])
            if (alvo.is_string()) mapa[alvo.get<std::string>()] = id;
        preencher_skins(mapa);
    }
}

// Looks in the cache, then among the pending requests, then loads directly. Can return null.
std::shared_ptr<const eng::Model> Arena3D::modelo(std::string_view caminho) {
    if (auto it = modelos_.find(caminho); it != modelos_.end()) return it->second;
    std::shared_ptr<const eng::Model> m;
    if (auto it = pendentes_.find(caminho); it != pendentes_.end()) {
        // Removed before collecting, so a request that yields nothing falls through to the direct
        // load and does not stay pending.
        pendentes_.erase(it);
        if (carregador_) m = carregador_->collect(caminho);
    }
    if (!m) m = Recursos3D::carregar_modelo(caminho);
    // Failures are not cached; the next call tries again.
    if (m) modelos_.emplace(std::string(caminho), m);
    return m;
}

// s must not view this arena's own skins, because they are emptied before s is read. A side
// missing from s gets no player skins but still receives the event's.
void Arena3D::definir_skins(std::span<const SkinsLado> s) {
    skins = {};
    LojaArena* loja = loja_de(tree());
    const std::string evento = loja ? loja->skin_do_mapa() : std::string();
    for (size_t i = 0; i < 2; ++i) {
        SkinsLado r;
        if (i < s.size())
            for (const auto& [modelo_base, skin] : s[i])
                if (Peca3D::skin_valida(skin)) r[modelo_base] = skin;
        // Summoned pieces never wear a player's skin, only the event's.
        for (auto [letra, nome] : Peca3D::ARQUIVO) {
            if (!DadosDuelo::e_invocado(letra)) continue;
            r.erase(std::string(nome));
            if (!evento.empty() && !Peca3D::caminho_skin(letra, evento).empty()) r[std::string(nome)] = evento;
        }
        skins[i] = std::move(r);
        preencher_skins(skins[i]);
    }
}

// An entry that is not an object still takes its place as an empty side, so [null, {...}] gives
// the skins to side 1. Entries past the second are ignored.
void Arena3D::definir_skins_json(const base::Json& s) {
    std::vector<SkinsLado> lados;
    if (s.is_array())
        for (const base::Json& r : s) {
            SkinsLado lado;
            if (r.is_object())
                for (const auto& [k, v] : r.items()) lado[k] = texto_de(v);
            lados.push_back(std::move(lado));
            if (lados.size() == 2) break;
        }
    definir_skins(std::span<const SkinsLado>(lados));
}

std::string Arena3D::skin_de(char tipo, int lado) const {
    if (lado != 0 && lado != 1) return {};
    const SkinsLado& r = skins[size_t(lado)];
    auto it = r.find(Peca3D::arquivo(tipo));
    return it == r.end() ? std::string() : it->second;
}

// Call after montar() and the skin setup: the model depends on the board's flora and on the
// owner's skin. Reusing an id redirects peca() to the new view and leaves the old one under pecas.
Peca3D* Arena3D::criar_peca(int id, char tipo, int dono, Casa casa, int hp, int mx) {
    auto nova = std::make_unique<Peca3D>();
    nova->set_name("Peca" + std::to_string(id));
    Peca3D* v = pecas->add_child(std::move(nova));
    if (!v) return nullptr;
    v->set_position(mundo(casa));
    Tabuleiro3D* tab = tabuleiro;
    v->terreno_em = [tab](Casa c) { return tab->terreno(c); };
    v->cena_modelo = modelo(Peca3D::caminho_modelo(tipo, tabuleiro->flora(), skin_de(tipo, dono)));
    v->configurar(id, tipo, dono, casa, hp, mx);
    if (v->gestos) {
        // The signal dies with the view, which never outlives the arena.
        eng::NodeRef<Peca3D> fonte(*v);
        v->gestos->rajada.connect([this, fonte](eng::Vec3 origem) {
            if (Peca3D* f = fonte.get()) rajada(origem, f);
        });
    }
    indice_[id] = eng::NodeRef<Peca3D>(*v);
    return v;
}

Peca3D* Arena3D::peca(int id) const {
    auto it = indice_.find(id);
    return it == indice_.end() ? nullptr : it->second.get();
}

// Drops only the lookup. The view stays under pecas, and vivas() still lists it until it is marked
// dead or queued for deletion.
void Arena3D::esquecer(int id) {
    indice_.erase(id);
}

// A negative side means both. Walks the children, not the index, and skips views awaiting
// deletion, which remain children for a while.
std::vector<Peca3D*> Arena3D::vivas(int lado) const {
    std::vector<Peca3D*> r;
    for (size_t i = 0; i < pecas->child_count(); ++i) {
        auto* v = dynamic_cast<Peca3D*>(pecas->child(i));
        if (!v || v->is_queued_for_deletion() || v->morta) continue;
        if (lado >= 0 && v->dono != lado) continue;
        r.push_back(v);
    }
    return r;
}

Peca3D* Arena3D::torre(int lado) const {
    for (Peca3D* v : vivas(lado))
        if (v->tipo == 'T') return v;
    return nullptr;
}

eng::Vec3 Arena3D::mundo(Casa c) const {
    eng::Vec3 p = Tabuleiro3D::casa_para_mundo(c);
    p.y += tabuleiro->altura(c);
    return p;
}

// Lowest score wins, with x distance weighing 1.5 and towers adding 0.3. An enemy at dx 2, dy 1
// scores 4, so a tower at dx 0, dy 3 with 3.3 is chosen. On a tie the first in the list stays; a
// best score above VISTA gives null.
Peca3D* Arena3D::inimigo_visado(const Peca3D& v, const std::vector<Peca3D*>& todas) {
    Peca3D* melhor = nullptr;
    float nota_min = std::numeric_limits<float>::max();
    for (Peca3D* o : todas) {
        if (o->dono == v.dono) continue;
        const float nota = 1.5f * float(std::abs(o->casa.x - v.casa.x)) + float(std::abs(o->casa.y - v.casa.y)) +
                           (o->tipo == 'T' ? 0.3f : 0.0f);
        if (nota < nota_min) nota_min = nota, melhor = o;
    }
    return nota_min <= VISTA ? melhor : nullptr;
}

void Arena3D::reorientar(bool suave) {
    const std::vector<Peca3D*> todas = vivas();
    for (Peca3D* v : todas) {
        // Towers and buildings do not turn, but they stay in todas as possible targets.
        if (v->tipo == 'T' || DadosDuelo::e_construcao(v->tipo)) continue;
        if (Peca3D* alvo = inimigo_visado(*v, todas))
            v->olhar(alvo->position(), true, suave);
        else
            v->olhar({}, false, suave);
    }
}

// Falls linearly with distance: 0.20 at 0, 0.13 at 1.15, nearly 0.06 just below 2.3, then drops to
// 0.
float Arena3D::forca_rajada(float d) {
    return d < 2.3f ? 0.06f + 0.14f * (1 - d / 2.3f) : 0.0f;
}

void Arena3D::rajada(eng::Vec3 origem, const Peca3D* fonte) {
    for (Peca3D* v : vivas()) {
        if (v == fonte) continue;
        const eng::Vec3 p = v->position();
        // Distance on the ground plane; height is ignored.
        const float d = std::hypot(p.x - origem.x, p.z - origem.z);
        if (d < 2.3f) v->balancar(origem, forca_rajada(d));
    }
}

void Arena3D::montar(const Mapa& mapa, const CoresBioma& cores) {
    cartas->cancelar();
    camera->parar_tremor();
    // Deletion is deferred, so old views can still be children while the new board is built; the
    // occupancy test below skips them.
    for (size_t i = 0; i < pecas->child_count(); ++i) pecas->child(i)->queue_free();
    indice_.clear();
    skins = {};
    eng::Node3D* p = pecas;
    // Set before tabuleiro->montar() so the board has this duel's test while building. A dead view
    // still occupies its cell until it is queued for deletion.
    tabuleiro->ocupada = [p](Casa c) {
        for (size_t i = 0; i < p->child_count(); ++i) {
            auto* v = dynamic_cast<Peca3D*>(p->child(i));
            if (v && !v->is_queued_for_deletion() && v->casa == c) return true;
        }
        return false;
    };
    tabuleiro->montar(mapa, cores);
    aplicar_bioma(cores);
}

// An empty or unreadable colour falls back to the constructor's default. Horizon and fog share one
// colour, so distant ground fades into the sky.
void Arena3D::aplicar_bioma(const CoresBioma& cores) {
    auto cor = [](std::string_view texto, std::string_view padrao) {
        const std::optional<eng::Color> c = texto.empty() ? std::nullopt : eng::Color::parse(texto);
        return c ? *c : eng::Color::hex(padrao);
    };
    eng::Environment& e = ambiente->environment;
    e.sky_horizon = e.ground_horizon = e.fog_color = cor(cores.ceu, "#a9d4f0");
    e.sky_top = cor(cores.ceu_topo, "#2f6fb3");
    const std::optional<eng::Color> g2 = cores.g2.empty() ? std::nullopt : eng::Color::parse(cores.g2);
    // Ground is g2 at 60 percent with full alpha: a channel of 0.5 becomes 0.3.
    e.ground_bottom = g2 ? eng::Color{g2->r * 0.6f, g2->g * 0.6f, g2->b * 0.6f, 1} : eng::Color::hex("#3c5a3a");
    sol->set_color(cor(cores.sol, "#fff3dc"));
}

void Arena3D::aplicar_graficos() {
    ambiente->environment.fog = !Graficos::leve();
    tabuleiro->aplicar_graficos();
}

eng::Task<> Arena3D::aquecer_efeitos() {
    if (aquecido_) co_return;
    // Set before the wait, so a second call during warming returns at once instead of starting
    // another; it does not wait for the first.
    aquecido_ = true;
    auto* lib = add<Efeitos3D>("Aquecimento");
    lib->set_position({0, -6, 0});
    eng::NodeRef<Efeitos3D> ref(*lib);
    std::vector<std::shared_ptr<eng::Material>> extras;
    if (auto muro = cartas->material_muro()) extras.push_back(muro);
    if (auto morrendo = Peca3D::MAT_MORRENDO()) extras.push_back(morrendo);
    co_await lib->aquecer(std::move(extras));
    // Counted from the end of warming. The weak reference covers the node being freed before the
    // three seconds pass.
    call_after(3.0, [ref] {
        if (Efeitos3D* l = ref.get()) l->queue_free();
    });
}
