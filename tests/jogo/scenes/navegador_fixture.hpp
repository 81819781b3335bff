#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/arquivos.hpp"
#include "base/config.hpp"
#include "base/relogio.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/io/settings.hpp"
#include "game/comum/telas_navegador.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/navegador.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/tema/voltavel.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

// A stand-in for a screen another part of the game builds: it joins the
// back group and answers the back request by closing itself the way the
// real screen does (through `ao_voltar`).
class TelaFalsa : public eng::Control, public Voltavel {
public:
    explicit TelaFalsa(std::string nome) : eng::Control(std::move(nome)) {}
    std::function<void()> ao_voltar;
    int voltas = 0;
    bool tratar_voltar() override {
        ++voltas;
        if (ao_voltar) ao_voltar();
        return true;
    }

protected:
    void on_entered_tree() override { add_to_group("voltar"); }
};

// A scene tree with the interface, the options in a temporary folder, a
// fixed duel seed, and the navigator's neighbours played by stand-ins that
// record what was opened.
class NavegadorTest : public TemaTest {
protected:
    NavegadorTest() : usuario_(pasta_.caminho()) {
        Partida::configurar(&usuario_);
        HudDuelo::configurar(&usuario_);
        Balanco::padrao();
        eng::settings().set("sonda/semente", int64_t{7});
        Navegador::definir_relogio(&relogio_ms_);
        ui_.set_viewport({720, 1280});
        TelasNavegador& t = TelasNavegador::atuais();
        t = {};
        Rede::configurar(&usuario_, &relogio_ms_);
        ArquivoDecks::configurar(&usuario_);
        guardar_deck("GGLLAACMS");
        t.lobby = [this](Navegador& n) {
            abertos.push_back("lobby");
            auto* l = n.add<TelaFalsa>("LobbyOnline");
            l->ao_voltar = [&n] { n.fechar_lobby(); };
            return l;
        };
        t.conta = [this](Navegador& n, std::string_view motivo) {
            abertos.push_back("conta:" + std::string(motivo));
            auto* c = n.add<TelaFalsa>("PainelConta");
            c->ao_voltar = [c, &n] {
                c->queue_free();
                n.conta_fechou(false);
            };
            return c;
        };
    }
    ~NavegadorTest() override {
        if (nav) tree_.root().remove_child(*nav);
        TelasNavegador::atuais() = {};
        Navegador::definir_relogio(nullptr);
        ArquivoDecks::configurar(nullptr);
        Rede::configurar(nullptr);
        eng::settings().erase("sonda/semente");
        HudDuelo::configurar(nullptr);
        Partida::configurar(nullptr);
        Balanco::padrao();
    }

    void guardar_deck(std::string_view lista) {
        deck = std::string(lista);
        ArquivoDecks::salvar(DeckDuelo::contar(lista));
    }
    // The account signed in (a session) with a nickname or none.
    void entrar(std::string_view nick) {
        Rede* r = Rede::no();
        r->sessao = "sessao";
        r->nick = std::string(nick);
    }
    // An online match stored a moment ago, so a search can be resumed.
    void partida_guardada() {
        base::Config c;
        c.carregar(usuario_, "opcoes.cfg");
        c.definir("online", "partida", base::Json::object({{"token", "t"}, {"desde", relogio_ms_.unix_s()}}));
        c.salvar(usuario_, "opcoes.cfg");
    }

    // The tutorial seen, so the navigator opens the menu.
    void tutorial_visto() {
        base::Config c;
        c.carregar(usuario_, "opcoes.cfg");
        c.definir("tutorial", "visto", true);
        c.salvar(usuario_, "opcoes.cfg");
    }

    Navegador& abrir(bool capa = false) {
        auto n = std::make_unique<Navegador>();
        n->capa = capa;
        n->pronto.connect([this] { ++prontos; });
        nav = tree_.root().add_child(std::move(n));
        quadro();
        return *nav;
    }

    // A frame of the tree, the warm-up clock moving on with it.
    void passo(double dt = 1.0 / 60) {
        relogio_ms_.avancar(int64_t(dt * 1000));
        quadro(dt);
    }

    // Whether a direct child of the navigator by that name is there and not being freed.
    bool tem(std::string_view nome) const {
        auto* c = nav ? nav->find_child(nome, false) : nullptr;
        return c && !c->is_queued_for_deletion();
    }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    base::RelogioVirtual relogio_ms_;
    Navegador* nav = nullptr;
    int prontos = 0;
    std::vector<std::string> abertos;
    std::string deck;
};
