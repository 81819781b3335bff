/*
 * Fills the navigator's table with factories for the shop, lobby, account panel and nickname
 * notice, and with adapters that call operations on those screens. Each factory makes its screen a
 * child of the navigator and connects its signals back to the navigator's operations. The adapters
 * recover the concrete screen by dynamic_cast and do nothing, or answer with an empty object, when
 * the control is of another type. The tester panel gets its own wrapper, which drives the same
 * navigator through a reference that may go empty.
 */
#include "game/scenes/telas_online.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/image_rect.hpp"
#include "game/comum/telas_navegador.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/navegador.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/ui/duelo/loja/tela_loja.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/duelo/online/painel_aviso_nick.hpp"
#include "game/ui/duelo/online/painel_conta.hpp"
#include "game/ui/duelo/online/painel_teste.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"

namespace {

// The navigator as the tester's match against the computer sees it.
class NavegadorDoTeste final : public NavegadorTeste {
public:
    // The caller owns this object and may keep it longer than the navigator lives, so each method
    // tests the reference first and answers null, false or nothing once it is empty.
    explicit NavegadorDoTeste(Navegador& n) : n_(n) {}
    LobbyOnline* lobby() override { return n_ ? dynamic_cast<LobbyOnline*>(n_->lobby_atual()) : nullptr; }
    void largar_lobby() override {
        if (!n_) return;
        if (eng::Control* l = n_->lobby_atual()) l->queue_free();
        // Cleared even when no lobby was found, so the navigator keeps no reference to a screen
        // already queued for deletion.
        n_->lobby = {};
    }
    bool montar_partida() override {
        if (!n_) return false;
        n_->_montar_partida();
        return true;
    }
    HudDuelo* hud() override { return n_ ? n_->hud_atual() : nullptr; }
    bool iniciar_partida(std::string_view deck) override {
        Partida* p = n_ ? n_->partida_atual() : nullptr;
        if (!p) return false;
        if (Rede* r = Rede::existente()) {
            // The signal belongs to the network node, which can outlive the match, so the handler
            // looks the match up at each emission instead of keeping a raw pointer.
            eng::NodeRef<Partida> ref(*p);
            r->pontos.connect([ref](const base::Json& d) {
                if (Partida* q = ref.get()) q->pontos_ranqueada(d);
            });
        }
        // Set before iniciar, so the match already has its test mode and level when it starts.
        p->teste_ranq = true;
        p->nivel_ia = Partida::nivel_salvo();
        p->iniciar(deck, true);
        return true;
    }
    void abrir_menu() override {
        if (n_) n_->abrir_menu();
    }

private:
    eng::NodeRef<Navegador> n_;
};

eng::Control* lobby(Navegador& nav) {
    auto* l = nav.add<LobbyOnline>();
    eng::NodeRef<Navegador> n(nav);
    l->voltar.connect([n] {
        if (Navegador* x = n.get()) x->fechar_lobby();
    });
    l->fundo_coberto.connect([n](bool c) {
        if (Navegador* x = n.get()) x->_fundo_coberto(c);
    });
    l->pedir_conta.connect([n] {
        if (Navegador* x = n.get()) x->abrir_conta("lobby");
    });
    l->trocar_deck.connect([n](const std::string& aviso) {
        if (Navegador* x = n.get()) x->lobby_trocar_deck(aviso);
    });
    l->treino.connect([n] {
        if (Navegador* x = n.get()) x->lobby_treino();
    });
    return l;
}

// Built by hand instead of with nav.add, so motivo is already in place when the panel joins the
// navigator.
eng::Control* conta(Navegador& nav, std::string_view motivo) {
    auto p = std::make_unique<PainelConta>();
    p->motivo = std::string(motivo);
    auto* c = nav.add_child(std::move(p));
    eng::NodeRef<Navegador> n(nav);
    c->fechou.connect([n](bool pronto) {
        if (Navegador* x = n.get()) x->conta_fechou(pronto);
    });
    return c;
}

eng::Control* aviso_nick(Navegador& nav, std::string_view antigo, std::string_view novo) {
    auto* p = nav.add<PainelAvisoNick>(std::string(antigo), std::string(novo));
    eng::NodeRef<Navegador> n(nav);
    p->fechado.connect([n] {
        if (Navegador* x = n.get()) x->aviso_nick_fechado();
    });
    return p;
}

eng::Control* loja(Navegador& nav) {
    auto* tela = nav.add<TelaLoja>();
    tela->voltar.connect([&nav] { nav.fechar_loja(); }, {.deferred = true});
    tela->ver_peca.connect([&nav](const std::string& k, const std::string& skin) {
        // An empty text is dropped before k[0] is read; only the first letter of a longer one is
        // used.
        if (!k.empty()) nav.ver_peca_loja(k[0], skin);
    });
    return tela;
}

// Both parameters are references held across the co_await, so the caller must keep the control and
// the Json alive until the task ends.
eng::Task<> vs(eng::Control& c, const base::Json& d) {
    if (auto* l = dynamic_cast<LobbyOnline*>(&c)) co_await l->mostrar_vs(d);
}

}  // namespace

void TelasOnline::instalar() {
    TelasNavegador& t = TelasNavegador::atuais();
    t.loja = loja;
    t.estado_loja = [](eng::Control& c) {
        auto* tela = dynamic_cast<TelaLoja*>(&c);
        return tela ? tela->estado_volta() : base::Json::object();
    };
    t.restaurar_loja = [](eng::Control& c, const base::Json& est) {
        if (auto* tela = dynamic_cast<TelaLoja*>(&c)) tela->restaurar(est);
    };
    t.lobby = lobby;
    t.conta = conta;
    t.aviso_nick = aviso_nick;
    t.retomar_busca = [](eng::Control& c) {
        if (auto* l = dynamic_cast<LobbyOnline*>(&c)) l->retomar_busca();
    };
    t.procurar_ranqueada = [](eng::Control& c) {
        if (auto* l = dynamic_cast<LobbyOnline*>(&c)) l->procurar_ranqueada();
    };
    t.mostrar_vs = vs;
    t.textura_avatar = [](std::string_view a) { return LobbyOnline::textura_avatar(a); };

    // Any node of the running scene will do: the search starts at the root of its tree. A node
    // outside a tree, or a tree with no navigator, gives null.
    PainelTeste::navegador = [](const eng::Node& qualquer) -> std::unique_ptr<NavegadorTeste> {
        eng::SceneTree* arvore = qualquer.tree();
        auto* n = arvore ? arvore->root().find<Navegador>("Navegador") : nullptr;
        if (!n) return nullptr;
        return std::make_unique<NavegadorDoTeste>(*n);
    };
}
