/*
 * Picks the event theme in force and dresses the interface with it. The theme id comes from a
 * setting or the shop; a repeating timer and a shop signal lead to `mudou`, which dresses the
 * registered buttons again and calls the listeners. Both lists live in the shared `Estado` and
 * hold node references, so entries whose node is gone are dropped. Registering a button or a
 * listener also starts the watch.
 */
#include "game/ui/tema/decoracao_evento.hpp"

#include <algorithm>
#include <cmath>

#include "base/config.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/gfx/material.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style_box.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/decoracao_evento_interno.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

using eng::Color;

namespace decoracao {

Estado& estado() {
    static Estado e;
    return e;
}

}  // namespace decoracao

using decoracao::estado;

const std::array<DecoracaoEvento::Tema, 1>& DecoracaoEvento::TEMAS() {
    static const std::array<Tema, 1> t = {{{
        .id = "natal",
        .pasta = "assets/ui/evento/natal/",
        .botao = "luzes_botao.glsl",
        .tabuleiro = "luzes_tabuleiro.glsl",
        .halo = "halo_tabuleiro.glsl",
        .neve_tabuleiro = "neve_tabuleiro.glsl",
        .nevado = "peca_nevada.glsl",
        .fio = Color::hex("#174d26"),
        .cores = {Color::hex("#f2333a"), Color::hex("#33cc55"), Color::hex("#ffcc33"), Color::hex("#4099ff")},
        .neve = "floco.png",
        .gorro = "gorro.png",
        .icone = "snowflake",
        .clima_sub = "menu.clima_evento_sub_natal",
    }}};
    return t;
}

const DecoracaoEvento::Tema* DecoracaoEvento::tema_por_id(std::string_view id) {
    for (const Tema& t : TEMAS())
        if (t.id == id) return &t;
    return nullptr;
}

float DecoracaoEvento::NEVE_BIOMA(std::string_view flora) {
    if (flora == "neve") return 1.5f;
    if (flora == "deserto") return 0.6f;
    if (flora == "vulcao") return 0.75f;
    return 1.0f;
}

bool DecoracaoEvento::QUENTE(std::string_view flora) {
    return flora == "deserto" || flora == "vulcao";
}

void DecoracaoEvento::configurar(base::Armazem* usuario) {
    estado().usuario = usuario;
    // Forgets the cached option, so the next read comes from the new store.
    estado().clima.reset();
}

// The theme and the option

std::string DecoracaoEvento::tema() {
    std::string id;
    // The setting goes before the shop, which is asked only when the setting is absent or empty.
    // An id without an entry in `TEMAS` ends as an empty string, meaning no theme.
    if (eng::settings().has(SONDA)) id = eng::settings().text(SONDA);
    if (id.empty())
        if (Loja* loja = Loja::no()) id = loja->decoracao_ativa();
    return tema_por_id(id) ? id : std::string();
}

std::string DecoracaoEvento::tema_tabuleiro() {
    return clima_partida() ? tema() : std::string();
}

bool DecoracaoEvento::clima_partida() {
    auto& e = estado();
    // Read once and then kept. Without a store, after a failed load or with the key absent, the
    // answer is true.
    if (!e.clima) {
        base::Config c;
        const bool lido = e.usuario && c.carregar(*e.usuario, OPCOES) == base::Carga::Ok;
        e.clima = lido ? c.booleano("evento", "clima_partida", true) : true;
    }
    return *e.clima;
}

void DecoracaoEvento::salvar_clima_partida(bool on) {
    auto& e = estado();
    // The cached value changes first, so the choice holds for this run even without a store, and
    // the listeners called by `mudou` already read the new one.
    e.clima = on;
    if (e.usuario)
        base::editar_config(*e.usuario, OPCOES, [&](base::Config& c) { c.definir("evento", "clima_partida", on); });
    mudou();
}

std::string_view DecoracaoEvento::icone_clima() {
    const Tema* t = tema_por_id(tema());
    return t ? t->icone : std::string_view();
}

std::string_view DecoracaoEvento::sub_clima() {
    const Tema* t = tema_por_id(tema());
    return t ? t->clima_sub : std::string_view();
}

std::shared_ptr<eng::ShaderMaterial> DecoracaoEvento::material(const Tema& t, std::string_view arquivo) {
    if (arquivo.empty()) return nullptr;
    const std::string caminho = std::string(t.pasta) + std::string(arquivo);
    auto& cache = estado().materiais;
    if (auto it = cache.find(caminho); it != cache.end()) return it->second;
    std::shared_ptr<eng::ShaderMaterial> m;
    if (Recursos3D::existe(caminho)) m = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader_arquivo(caminho));
    // A missing file is cached as null too, so it is not looked for again. Callers asking for the
    // same path share one material, and a parameter changed on it shows for all of them.
    cache.emplace(caminho, m);
    return m;
}

// The watch

void DecoracaoEvento::_vigiar() {
    auto& e = estado();
    eng::SceneTree* arvore = eng::SceneTree::current();
    if (!arvore) return;
    // A new tree (tests make many) starts its own watch.
    if (e.arvore != arvore || e.relogio.expired()) {
        if (e.arvore != arvore) {
            // The theme in force counts as already seen, so the first tick does not report it as a
            // change.
            e.visto = tema();
            e.loja_ligada = false;
        }
        e.arvore = arvore;
        std::function<void()> armar;
        armar = [arvore] {
            auto t = arvore->create_timer(RELOGIO_S);
            estado().relogio = t;
            t->timeout.connect([arvore] {
                // A timer left from an earlier tree stops here and does not arm another.
                if (estado().arvore != arvore) return;
                const std::string agora = tema();
                // On a tick, a theme appearing where none was seen counts only if `da_equipe`
                // holds; one that ends or is replaced always counts.
                if ((Rede::da_equipe() || !estado().visto.empty()) && agora != estado().visto) mudou();
                // Cleared before the call below, because this timer may still be alive during its
                // own signal, and `_vigiar` arms the next one only if `relogio` has expired.
                estado().relogio.reset();
                _vigiar();
            });
        };
        armar();
    }
    if (!e.loja_ligada)
        if (Loja* loja = Loja::no()) {
            e.loja_ligada = true;
            e.conexoes += loja->eventos_mudou.connect([] { mudou(); });
        }
}

void DecoracaoEvento::mudou() {
    auto& e = estado();
    // Recorded first, so the next tick does not announce the same change again.
    e.visto = tema();
    // Copies: a dressing may register or drop others while it runs.
    const auto botoes = e.botoes;
    for (const auto& b : botoes)
        if (BotaoToque* v = b.get()) _vestir_botao(*v);
    std::erase_if(e.ouvintes, [](const auto& o) { return !o.first.get(); });
    const auto ouvintes = e.ouvintes;
    // Checked again at each step, since an earlier callback may have freed this owner.
    for (const auto& [dono, c] : ouvintes)
        if (dono.get()) c();
}

void DecoracaoEvento::ouvir(eng::Node& dono, std::function<void()> c) {
    _vigiar();
    auto& e = estado();
    std::erase_if(e.ouvintes, [](const auto& o) { return !o.first.get(); });
    e.ouvintes.emplace_back(eng::NodeRef<eng::Node>(dono), std::move(c));
}

void DecoracaoEvento::esquecer() {
    // Everything but `usuario` goes back to its starting state, so the option is read again from
    // the same store.
    auto& e = estado();
    e.clima.reset();
    e.botoes.clear();
    e.ouvintes.clear();
    e.visto.clear();
    e.arvore = nullptr;
    e.relogio.reset();
    e.loja_ligada = false;
    e.conexoes.clear();
    e.materiais.clear();
}

// Lights on the buttons

void DecoracaoEvento::vestir_botao(BotaoToque& b) {
    _vigiar();
    auto& e = estado();
    // Drops dead entries and this button's earlier one, so re-entering the scene never lists it
    // twice.
    std::erase_if(e.botoes, [&](const auto& r) { return !r.get() || r.get() == &b; });
    e.botoes.emplace_back(b);
    // The button is already listed, so a theme that starts later still reaches it through `mudou`.
    if (tema().empty()) return;
    eng::NodeRef<BotaoToque> ref(b);
    // Dressing waits for the deferred call, and by then the button may be gone, hence the
    // reference.
    b.call_deferred([ref] {
        if (BotaoToque* v = ref.get()) _vestir_botao(*v);
    });
}

void DecoracaoEvento::soltar_botao(BotaoToque& b) {
    std::erase_if(estado().botoes, [&](const auto& r) { return !r.get() || r.get() == &b; });
}

void DecoracaoEvento::_vestir_botao(BotaoToque& b) {
    if (!b.tree()) return;
    const std::string id = tema();
    const Tema* t = tema_por_id(id);
    // The meta keeps the resize handler to one connection however often the button is dressed.
    if (t && !b.has_meta("luzes_ligadas")) {
        b.set_meta("luzes_ligadas", true);
        eng::NodeRef<BotaoToque> ref(b);
        b.resized.connect([ref] {
            if (BotaoToque* v = ref.get(); v && !tema().empty()) _vestir_botao(*v);
        });
    }
    const eng::StyleRef estilo = b.style(eng::Button::Look::Normal);
    // Lights need a theme, a wide enough button and a normal style drawn from an image; if one
    // fails, existing lights are removed below.
    const bool quer = t && b.size().x >= LARGURA_MIN && estilo && estilo->as_image();
    auto* luzes = b.find<eng::Control>(NO_BOTAO, false);
    if (luzes) {
        const eng::Meta* m = luzes->meta("tema");
        if (!quer || !m || *m != eng::Meta(id)) {
            // `queue_free` removes the node later, so it gives up its name now; otherwise a search
            // for `NO_BOTAO` could still find the old lights.
            luzes->set_name(luzes->name() + "_saindo");
            luzes->queue_free();
            luzes = nullptr;
        }
    }
    if (!quer) return;
    if (!luzes) luzes = decoracao::criar_luzes_botao(b, *t);
    if (!luzes) return;
    // The strip is 34% of the button's height, between 26 and 38. A button of 300 by 100 gives d =
    // 34: the strip starts at 23.8, rises 12.24 above the top edge and is 252.4 wide, leaving
    // equal margins at both ends.
    const float d = std::clamp(b.size().y * 0.34f, 26.0f, 38.0f);
    luzes->set_position({0.7f * d, -0.36f * d});
    luzes->set_size({std::max(b.size().x - 1.4f * d, 0.0f), d});
}
