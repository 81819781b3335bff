// The navigator with the real screens of the game in its table: the shop,
// the lobby, the account panel and the nickname notice as the program
// installs them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/ui.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/ui/duelo/decks/arsenal.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/duelo/menu/menu_principal.hpp"
#include "game/ui/duelo/decks/montar_deck.hpp"
#include "game/ui/duelo/online/painel_conta.hpp"
#include "game/ui/duelo/menu/painel_som.hpp"
#include "game/ui/duelo/online/painel_teste.hpp"
#include "game/ui/duelo/online/tela_ranqueada.hpp"
#include "game/ui/duelo/loja/tela_loja.hpp"
#include "game/scenes/telas_online.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/scenes/navegador_fixture.hpp"
#include "jogo/ui/tema/encaixe_toque.hpp"
#include "jogo/ui/duelo/online/online_fixture.hpp"

namespace {

// Drives the navigator through taps, back presses and direct calls on its screens, and checks the
// back order, the click sounds, the fit at many sizes and the layout after a resize. The fixture
// builds the network and shop nodes the screens need, and its helpers turn a tap or a back press
// into interface input followed by about half a second of frames. A shared list of openers takes a
// navigator resting on its menu to one screen or window, so a new entry there is measured by both
// layout tests. The catalogue here feeds the signed-in shop and needs no server.
const base::Json CATALOGO = {
    {"versao", 1},
    {"skins", {{{"id", "sombra"}, {"alvos", {"mago"}}, {"gold_peca", 100}, {"gold_conjunto", 150}}}},
    {"packs", {{{"id", "pack_linha"}, {"classes", "GLA"}}}},
    {"cambio", {{"cash_por_gold", 5}, {"min_gold", 20}}},
};

// Owns the set-up that outlives a single navigator: a test may open and drop several navigators
// while the network and shop nodes stay in the tree. Account state therefore carries over from one
// navigator to the next, and an opener that depends on it sets it first.
class NavegadorTelasTest : public NavegadorTest {
protected:
    // The order matters: the screen table is emptied before the online screens go in, so entries
    // left by another test do not linger, and the socket factory is in place before the network
    // node joins the tree.
    NavegadorTelasTest() {
        TelasNavegador::atuais() = {};
        TelasOnline::instalar();
        SoqueteRede::fazer = [this] { return std::make_unique<SoqueteTelas>(linha_); };
        auto r = std::make_unique<Rede>();
        r->_carregar();
        // Set after the load, so that this local address stands whatever the load put there.
        r->servidor = "ws://127.0.0.1:8767/sala";
        rede_ = tree_.root().add_child(std::move(r));
        // The wallet file is written before the wallet is pointed at this storage, so the balance
        // of 900 and the freed classes are there to be read from the start.
        usuario_.gravar("carteira.cfg", "[cash]\nsaldo=900\nliberadas=\"GLAM\"\n");
        Carteira::configurar(&usuario_);
        Cash::instalar(tree_);
        Loja::configurar(&arquivos_, &usuario_);
        loja_ = tree_.root().add<Loja>();
        tutorial_visto();
    }
    // Takes things down from the user to the used: the navigator first, since its screens work
    // with the shop and the network, then those two nodes, then the static hooks. The factory
    // holds this fixture's pointer and would dangle if it stayed set for the next test. The
    // navigator may already be gone, because the layout tests drop it themselves and null the
    // pointer.
    ~NavegadorTelasTest() override {
        if (nav) tree_.root().remove_child(*nav);
        nav = nullptr;
        tree_.root().remove_child(*loja_);
        tree_.root().remove_child(*rede_);
        Loja::configurar(nullptr, nullptr);
        Carteira::configurar(nullptr);
        SoqueteRede::fazer = nullptr;
    }

    // A team account signed in with a nickname; its shop open.
    void conta_da_equipe() {
        rede_->sessao = "s";
        rede_->nick = "Ana";
        rede_->equipe = true;
        // Handed straight to the network node's dispatcher, as a message of type "loja" would be.
        // It gives 500 gold and puts the one catalogue skin, "sombra", on sale; the frames after
        // it let the nodes react before a test taps anything.
        rede_->_despachar({{"t", "loja"}, {"gold", 500}, {"catalogo", CATALOGO}, {"a_venda", {"sombra"}}});
        quadros(0.1);
    }
    // Undoes the session and nickname that an earlier case may have left, as the network node is
    // shared by the whole test.
    void sem_conta() {
        rede_->sessao.clear();
        rede_->nick.clear();
    }

    // Runs game time in steps of a thirtieth of a second, so 0.5 is about 15 frames. A part of a
    // step counts as a whole one, and zero runs none.
    void quadros(double seg) {
        for (double t = 0; t < seg; t += 1.0 / 30) passo(1.0 / 30);
    }
    // A tap at the middle of a control, through the interface.
    void tocar(eng::Control* c) {
        // A failed assertion leaves this helper but not its caller: the test is marked as failed
        // and the opener goes on, which is why openers still check their pointers afterwards. A
        // null control, as from a search that found nothing, ends here instead of being
        // dereferenced.
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->is_visible_in_tree()) << c->name();
        const eng::Vec2 p = c->global_rect().center();
        // Press and release land on the same point with no frame between them, then the frames
        // that follow let the opening or closing animation run.
        ui_.feed({.type = eng::InputType::Press, .position = p, .touch = true, .pressed = true});
        ui_.feed({.type = eng::InputType::Release, .position = p, .touch = true});
        quadros(0.5);
    }
    // The phone's back key, as the program hands it to the interface.
    void voltar() {
        ui_.feed({.type = eng::InputType::Key, .key = eng::Key::Back});
        quadros(0.5);
    }
    // Answers null for a null root, for a name not found and for a node of another type, so a
    // search under a screen that failed to open can go straight to the tap helper, which reports
    // it.
    template <class T = eng::Control>
    T* achar(eng::Node* raiz, std::string_view nome) {
        return raiz ? dynamic_cast<T*>(raiz->find_child(nome, true)) : nullptr;
    }
    bool aberto(std::string_view nome) { return tem(nome); }

    // Every screen and inner window the navigator shows, opened from the
    // menu as a player gets there; each answers what it opened (none if it
    // did not open).
    using AbrirTela = std::function<eng::Control*(Navegador&)>;
    // The helpers below are locals captured by value, because the returned functions run after
    // this method has ended. They also keep the fixture's pointer, so the list must not outlive
    // the test. An opener expects a navigator showing its bare menu.
    std::vector<std::pair<std::string, AbrirTela>> telas() {
        auto menu = [](Navegador& n) { return n.menu_atual(); };
        auto montador = [this, menu](Navegador& n) {
            tocar(menu(n)->botao_deck());
            return dynamic_cast<MontarDeck*>(n.montador_atual());
        };
        // Wraps an action on the deck builder into an opener: it opens the builder, runs the
        // action, waits, and answers the window only if the builder says that it is open. A null
        // here means the builder or the window did not come up.
        auto janela_montador = [this, montador](std::function<void(MontarDeck&)> abrir) {
            return [this, montador, abrir](Navegador& n) -> eng::Control* {
                MontarDeck* m = montador(n);
                if (!m) return nullptr;
                abrir(*m);
                quadros(0.5);
                return m->janela_aberta() ? m->janela() : nullptr;
            };
        };
        // Signs in before the tap, so the shop opens with the catalogue and the gold already
        // received.
        auto loja = [this, menu](Navegador& n) {
            conta_da_equipe();
            tocar(menu(n)->botao_loja());
            return dynamic_cast<TelaLoja*>(n.loja_atual());
        };
        auto janela_loja = [this, loja](std::function<void(TelaLoja&)> abrir) {
            return [this, loja, abrir](Navegador& n) -> eng::Control* {
                TelaLoja* l = loja(n);
                if (!l) return nullptr;
                abrir(*l);
                quadros(0.5);
                return l->janela();
            };
        };
        // The button's name is kept as a view, not a copy, so it must be text that lives as long
        // as the list; the calls below pass literals.
        auto dialogo = [this, menu](std::string_view botao) {
            return [this, menu, botao](Navegador& n) -> eng::Control* {
                conta_da_equipe();
                tocar(menu(n)->botao_online());
                auto* l = dynamic_cast<LobbyOnline*>(n.lobby_atual());
                tocar(achar(l, botao));
                return l ? l->dialogo() : nullptr;
            };
        };
        // Leaves the account state alone: the entries using it sign in or out first, and that
        // decides which face of the panel opens.
        auto conta = [this, menu](Navegador& n) {
            tocar(menu(n)->selo_conta());
            return n.find<PainelConta>("PainelConta", false);
        };
        return {
            {"menu", [menu](Navegador& n) { return menu(n); }},
            {"opções",
             [this, menu](Navegador& n) {
                 tocar(menu(n)->botao_opcoes());
                 return n.find<PainelSom>("PainelSom", false);
             }},
            {"montador", [montador](Navegador& n) { return montador(n); }},
            {"montador: nome", janela_montador([this](MontarDeck& m) { tocar(achar(&m, "Lapis")); })},
            {"montador: ajuda", janela_montador([this](MontarDeck& m) { tocar(achar(&m, "Ajuda")); })},
            {"montador: ficha", janela_montador([](MontarDeck& m) { m.abrir_ficha('G'); })},
            {"montador: posições", janela_montador([](MontarDeck& m) { m.abrir_posicoes(); })},
            {"loja", [loja](Navegador& n) { return loja(n); }},
            {"loja: skins",
             [this, loja](Navegador& n) -> eng::Control* {
                 // The skins tab is part of the shop and not a window over it, so the shop itself
                 // is answered, and only once tab 1 is really the current one. The written return
                 // type is needed because the branches return both a null and a typed pointer.
                 TelaLoja* l = loja(n);
                 if (!l) return nullptr;
                 l->trocar_aba(1);
                 quadros(0.5);
                 return l->aba() == 1 ? l : nullptr;
             }},
            {"loja: escolha de skin", janela_loja([](TelaLoja& l) { l.abrir_escolha("mago", ""); })},
            {"loja: ficha", janela_loja([](TelaLoja& l) { l.abrir_ficha("G"); })},
            {"loja: confirmação", janela_loja([](TelaLoja& l) { l.comprar("pack:pack_linha", "Linha", 300); })},
            {"lobby: sala", dialogo("CriarSala")},
            {"lobby: código", dialogo("TenhoCodigo")},
            {"painel de teste",
             [this, menu](Navegador& n) -> eng::Control* {
                 conta_da_equipe();
                 tocar(menu(n)->botao_online());
                 auto* l = dynamic_cast<LobbyOnline*>(n.lobby_atual());
                 if (!l) return nullptr;
                 l->abrir_ranqueada();
                 quadros(0.5);
                 TelaRanqueada* r = l->tela_ranqueada();
                 // The test panel is added to the ranked screen by hand, as no tap leads to it
                 // here. Getting there still goes through the lobby.
                 return r ? r->add<PainelTeste>() : nullptr;
             }},
            {"conta sem entrar",
             [this, conta](Navegador& n) {
                 sem_conta();
                 return conta(n);
             }},
            {"conta da equipe",
             [this, conta](Navegador& n) {
                 conta_da_equipe();
                 return conta(n);
             }},
            {"conta: sair",
             [this, conta](Navegador& n) -> eng::Control* {
                 conta_da_equipe();
                 PainelConta* p = conta(n);
                 tocar(achar(p, "online.conta.sair"));
                 // The panel was already open before the tap, so its presence proves nothing; its
                 // state must read "sair" for the page to count as opened.
                 return p && p->estado() == "sair" ? p : nullptr;
             }},
            {"aviso de apelido",
             [this](Navegador& n) {
                 // The notice is shown from what is pending on the network node, so the pending
                 // names go in before the call.
                 rede_->aviso_nick_pendente = {{"antigo", "Ana"}, {"novo", "Ana2"}};
                 n._mostrar_aviso_nick();
                 quadros(0.5);
                 return n.aviso_nick_atual();
             }},
        };
    }
    // What may run past the screen's edges on purpose or shows at random
    // moments: light rays, glows, sparks, shines, and the card stages that
    // clip their own cards.
    static bool decoracao(const eng::Control& c) {
        // Matching is by node name, so renaming one of these nodes brings it back under the layout
        // checks. A "Palco" is excused only directly under a "VBox"; any other is still measured.
        return c.name() == "Raios" || c.name() == "Brilho" || c.name() == "Faiscas" || c.name() == "HaloBotao" ||
               c.name().starts_with("Reflexo") ||
               (c.name() == "Palco" && c.parent_control() && c.parent_control()->name() == "VBox");
    }

    // The line shared by the sockets the factory makes. The destructor's body takes the network
    // node away before this member is destroyed.
    LinhaTelas linha_;
    // Plain pointers to nodes that the tree owns, valid from the constructor until the destructor
    // removes them.
    Rede* rede_ = nullptr;
    Loja* loja_ = nullptr;
};

// One layer that the back key must close: its name and whether it still shows.
struct Camada {
    // The question is asked again after every back press, so it must look at the present state and
    // not at a result kept from the opening.
    std::string nome;
    std::function<bool()> aberta;
};

}  // namespace

// Every screen the navigator opens, with its inner windows: the back key
// closes the most recently opened first, one at a time, until the main menu
// shows again; it never ends the game on the way.
TEST_F(NavegadorTelasTest, VoltarFechaCadaTelaEJanelaAteOMenu) {
    // One navigator serves all the cases, so each must leave the bare menu behind for the next
    // one.
    Navegador& n = abrir();
    quadros(0.5);
    ASSERT_TRUE(n.menu_atual());
    auto menu = [&] { return n.menu_atual(); };

    using Abrir = std::function<std::vector<Camada>()>;
    // Layers are listed from the top down, the order in which back must close them. The order also
    // keeps the checks valid: a window's question holds a raw pointer to the screen beneath it,
    // and is not asked again once that screen's own turn to close has come.
    const std::vector<std::pair<std::string, Abrir>> casos = {
        {"montador com a ficha",
         [&] {
             tocar(menu()->botao_deck());
             auto* m = dynamic_cast<MontarDeck*>(n.montador_atual());
             if (m) m->abrir_ficha('G');
             quadros(0.3);
             return std::vector<Camada>{{"ficha", [m] { return m && m->janela_aberta(); }},
                                        {"montador", [&] { return n.montador_atual() != nullptr; }}};
         }},
        {"montador com as posições e a conta por cima",
         [&] {
             tocar(menu()->botao_deck());
             auto* m = dynamic_cast<MontarDeck*>(n.montador_atual());
             if (m) m->abrir_posicoes();
             quadros(0.3);
             // Opened from the navigator while the positions window is still up, which puts the
             // account above both the window and the builder. Three back presses are then needed.
             n.abrir_conta("");
             quadros(0.3);
             return std::vector<Camada>{{"conta", [&] { return aberto("PainelConta"); }},
                                        {"posições", [m] { return m && m->janela_aberta(); }},
                                        {"montador", [&] { return n.montador_atual() != nullptr; }}};
         }},
        {"arsenal com a ficha",
         [&] {
             tocar(menu()->botao_arsenal());
             auto* a = dynamic_cast<Arsenal*>(n.arsenal_atual());
             if (a) a->abrir_ficha('G');
             quadros(0.3);
             return std::vector<Camada>{{"ficha", [a] { return a && a->ficha_aberta(); }},
                                        {"arsenal", [&] { return n.arsenal_atual() != nullptr; }}};
         }},
        {"loja com a ficha",
         [&] {
             conta_da_equipe();
             tocar(menu()->botao_loja());
             auto* l = dynamic_cast<TelaLoja*>(n.loja_atual());
             if (l) l->abrir_ficha("G");
             quadros(0.3);
             return std::vector<Camada>{{"ficha", [l] { return l && l->janela(); }},
                                        {"loja", [&] { return n.loja_atual() != nullptr; }}};
         }},
        {"loja com a confirmação",
         [&] {
             conta_da_equipe();
             tocar(menu()->botao_loja());
             auto* l = dynamic_cast<TelaLoja*>(n.loja_atual());
             if (l) l->comprar("pack:pack_linha", "Linha", 300);
             quadros(0.3);
             return std::vector<Camada>{{"confirmação", [l] { return l && l->janela(); }},
                                        {"loja", [&] { return n.loja_atual() != nullptr; }}};
         }},
        {"lobby com o diálogo de sala",
         [&] {
             conta_da_equipe();
             tocar(menu()->botao_online());
             auto* l = dynamic_cast<LobbyOnline*>(n.lobby_atual());
             tocar(achar(l, "CriarSala"));
             return std::vector<Camada>{{"diálogo", [l] { return l && l->dialogo(); }},
                                        {"lobby", [&] { return n.lobby_atual() != nullptr; }}};
         }},
        {"jogar online sem conta",
         [&] {
             // With no session, the online button leads to the account panel instead of the lobby.
             sem_conta();
             tocar(menu()->botao_online());
             return std::vector<Camada>{{"jogar online", [&] { return aberto("PainelConta"); }}};
         }},
        {"sua conta entrando com o Google",
         [&] {
             sem_conta();
             tocar(menu()->selo_conta());
             // Starting the sign-in adds no layer of its own: a single back must close the whole
             // panel even then.
             tocar(achar(n.find_child("PainelConta", false), "EntrarGoogle"));
             return std::vector<Camada>{{"sua conta", [&] { return aberto("PainelConta"); }}};
         }},
        {"sua conta na página de sair",
         [&] {
             conta_da_equipe();
             tocar(menu()->selo_conta());
             auto* p = n.find<PainelConta>("PainelConta", false);
             tocar(achar(p, "online.conta.sair"));
             return std::vector<Camada>{
                 {"página de sair",
                  [&] {
                      // The panel is looked up afresh, and its state is read only after it is
                      // known to be open. The first back leaves the exit page while the panel
                      // stays, so this turns false and the next layer stays true.
                      auto* c = n.find<PainelConta>("PainelConta", false);
                      return aberto("PainelConta") && c->estado() == "sair";
                  }},
                 {"sua conta", [&] { return aberto("PainelConta"); }}};
         }},
        {"opções",
         [&] {
             tocar(menu()->botao_opcoes());
             auto* p = n.find<PainelSom>("PainelSom", false);
             // This panel is itself the thing that closes, so a weak reference is kept: it can be
             // asked after the node is gone. A panel still playing its closing animation counts as
             // closed.
             eng::NodeRef<PainelSom> s = p ? eng::NodeRef<PainelSom>(*p) : eng::NodeRef<PainelSom>();
             return std::vector<Camada>{{"opções", [s] { return s.get() && !s.get()->fechando(); }}};
         }},
        {"aviso de apelido",
         [&] {
             rede_->aviso_nick_pendente = {{"antigo", "Ana"}, {"novo", "Ana2"}};
             n._mostrar_aviso_nick();
             quadros(0.3);
             return std::vector<Camada>{{"aviso", [&] { return n.aviso_nick_atual() != nullptr; }}};
         }},
    };

    for (const auto& [nome, abrir_tela] : casos) {
        SCOPED_TRACE(nome);
        const std::vector<Camada> camadas = abrir_tela();
        // Everything must be open before the first back, or a layer that never came up would pass
        // as closed.
        for (const Camada& c : camadas) ASSERT_TRUE(c.aberta()) << c.nome << " did not open";
        // With account, positions and builder, the first press must close the account and leave
        // the other two, the second the positions, and the third the builder. The layers below are
        // checked after each press, so one press that closes two of them fails.
        for (size_t i = 0; i < camadas.size(); ++i) {
            voltar();
            ASSERT_FALSE(tree_.quit_requested()) << "back on " << camadas[i].nome << " ended the game";
            EXPECT_FALSE(camadas[i].aberta()) << camadas[i].nome << " did not close";
            for (size_t j = i + 1; j < camadas.size(); ++j)
                EXPECT_TRUE(camadas[j].aberta()) << camadas[j].nome << " closed before " << camadas[i].nome;
        }
        quadros(0.5);
        ASSERT_TRUE(menu() && menu()->is_visible_in_tree()) << "the menu shows again";
    }
    // The counterpart of the checks above: with nothing left to close, the same key must ask to
    // quit.
    voltar();
    EXPECT_TRUE(tree_.quit_requested()) << "back on the bare menu ends the game";
}

// One click per press: a button sounds "clique" once, whether the press
// comes from its own spring or its handler.
TEST_F(NavegadorTelasTest, UmCliquePorToque) {
    Navegador& n = abrir();
    quadros(0.5);
    ASSERT_TRUE(n.menu_atual());
    // Counts by a piece of the sound's name, so variants or full paths containing "clique" are
    // counted as well.
    auto cliques = [&] {
        return std::count_if(audio_.played().begin(), audio_.played().end(),
                             [](const auto& r) { return r.sound.find("clique") != std::string::npos; });
    };
    auto botao_com = [](eng::Node* raiz, std::string_view texto) -> eng::Control* {
        // Held in a named function so that it can call itself; it goes depth first and answers the
        // first visible match.
        std::function<eng::Control*(eng::Node&)> busca = [&](eng::Node& no) -> eng::Control* {
            auto* b = dynamic_cast<eng::Button*>(&no);
            if (b && b->text() == texto && b->is_visible_in_tree()) return b;
            for (size_t i = 0; i < no.child_count(); ++i)
                if (auto* c = busca(*no.child(i))) return c;
            return nullptr;
        };
        return raiz ? busca(*raiz) : nullptr;
    };
    // The first button on show by that name.
    auto botao = [](eng::Node* raiz, std::string_view nome) -> eng::Control* {
        std::function<eng::Control*(eng::Node&)> busca = [&](eng::Node& no) -> eng::Control* {
            auto* c = dynamic_cast<eng::Control*>(&no);
            // A node with the right name still has to take touches, as a button or by stopping the
            // pointer. A container or label that shares the name is passed over and the search
            // goes on among its children.
            if (c && no.name() == nome && c->is_visible_in_tree() &&
                (dynamic_cast<eng::Button*>(c) || c->mouse_filter() == eng::MouseFilter::Stop))
                return c;
            for (size_t i = 0; i < no.child_count(); ++i)
                if (auto* r = busca(*no.child(i))) return r;
            return nullptr;
        };
        return raiz ? busca(*raiz) : nullptr;
    };
    // Answers null when the builder is not up; the search then answers null too, and the step
    // fails at its assertion.
    auto janela_montador = [&] {
        auto* m = dynamic_cast<MontarDeck*>(n.montador_atual());
        return m ? m->janela() : nullptr;
    };
    auto janela_arsenal = [&]() -> eng::Node* {
        return n.arsenal_atual() ? n.arsenal_atual()->find_child("Janela", true) : nullptr;
    };
    // A single walk through the game, not separate cases: a step's button is looked for only when
    // its turn comes, often on the screen that the previous tap opened. Moving or removing a step
    // can leave the next one without its button.
    const std::vector<std::pair<std::string, std::function<eng::Control*()>>> passos = {
        {"menu: deck", [&] { return n.menu_atual()->botao_deck(); }},
        {"montador: limpar", [&] { return botao(n.montador_atual(), "Limpar"); }},
        {"montador: modo", [&] { return botao(n.montador_atual(), "Modo"); }},
        {"montador: posições", [&] { return botao(n.montador_atual(), "Posicoes"); }},
        {"posições: automático", [&] { return botao(janela_montador(), "Automatico"); }},
        {"posições: pronto", [&] { return botao(janela_montador(), "FormaPronta"); }},
        {"montador: cartão", [&] { return botao(n.montador_atual(), "Rodape"); }},
        {"ficha do montador: fechar", [&] { return botao(janela_montador(), "Fechar"); }},
        {"montador: voltar", [&] { return botao(n.montador_atual(), "Voltar"); }},
        {"menu: arsenal", [&] { return n.menu_atual()->botao_arsenal(); }},
        {"ficha do arsenal: fechar",
         [&] {
             // Opened by a direct call, since the step is about the sound of the closing button.
             if (auto* a = dynamic_cast<Arsenal*>(n.arsenal_atual())) a->abrir_ficha('G');
             quadros(0.3);
             return botao(janela_arsenal(), "Fechar");
         }},
        {"arsenal: voltar", [&] { return botao(n.arsenal_atual(), "Voltar"); }},
        {"menu: conta", [&] { return n.menu_atual()->selo_conta(); }},
        {"conta: entrar com o Google", [&] { return botao(n.find_child("PainelConta", false), "EntrarGoogle"); }},
        {"menu: jogar",
         [&] {
             // Closes the account panel that the previous step left over the menu, so that the
             // play button can be reached.
             voltar();
             return n.menu_atual()->botao_jogar();
         }},
        {"partida: continuar",
         [&] {
             // The play button of the previous step started this match.
             n.hud_atual()->tratar_voltar();  // asks whether to leave
             quadros(0.3);
             return botao_com(n.hud_atual(), "partida.continuar");
         }},
    };
    for (const auto& [nome, achar_botao] : passos) {
        SCOPED_TRACE(nome);
        eng::Control* b = achar_botao();
        ASSERT_TRUE(b);
        // Cleared after the button was found, because finding it may open windows that make
        // sounds, and before the tap. The tap runs about half a second of frames, so a second
        // click that comes late is counted too: 0 is a mute button and 2 a doubled sound.
        audio_.clear_played();
        tocar(b);
        EXPECT_EQ(cliques(), 1);
    }
}

// Each screen and window fits at every phone and desktop size: nothing runs
// off the screen or over a sibling, and every touch button is at least 48 dp
// across and inside the safe area.
TEST_F(NavegadorTelasTest, CadaTelaCabeEmCadaTamanho) {
    for (const auto& [nome, abrir_tela] : telas()) {
        SCOPED_TRACE(nome);
        // A fresh navigator for each entry, so that no screen is measured with the leftovers of
        // another.
        Navegador& n = abrir();
        quadros(0.5);
        ASSERT_TRUE(n.menu_atual());
        eng::Control* aberta = abrir_tela(n);
        quadros(1);
        ASSERT_TRUE(aberta && aberta->is_visible_in_tree()) << "it did not open";
        std::vector<comum::Desencaixe> falhas;
        // Checks the navigator's direct children, not just the screen that was opened, so what
        // stays beneath or above it must fit as well. Nodes waiting for deletion are skipped, as
        // they are about to vanish.
        for (size_t i = 0; i < n.child_count(); ++i)
            if (auto* c = dynamic_cast<eng::Control*>(n.child(i)); c && !c->is_queued_for_deletion()) {
                auto f = comum::conferir_telas_toque(ui_, *c, comum::TAMANHOS_TELA, decoracao);
                falhas.insert(falhas.end(), f.begin(), f.end());
            }
        EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
        // Removed and nulled together: the destructor would otherwise try to remove it again, and
        // the opened screen's pointer must not be used past this point.
        tree_.root().remove_child(*nav);
        nav = nullptr;
        quadro();
    }
}

// A window resized, as a phone turned over, lays every screen out as one
// opened at the new size: the same controls at the same places.
TEST_F(NavegadorTelasTest, RedimensionadaDispoeComoAbertaNoTamanho) {
    // The first change halves the screen and keeps its shape, the second goes from upright to
    // lying down, and the third back to an upright but longer shape.
    const std::pair<eng::Vec2, eng::Vec2> trocas[] = {
        {{720, 1280}, {360, 640}}, {{360, 640}, {1280, 720}}, {{1280, 720}, {412, 915}}};
    // Where each control shown under the navigator is laid out in its parent
    // (before the scales and turns its animations give it), by its path.
    // Decoration with random parts (sparks) is left out.
    auto medir = [](const Navegador& n) {
        std::map<std::string, eng::Rect> r;
        std::function<void(const eng::Node&)> ver = [&](const eng::Node& no) {
            auto* c = dynamic_cast<const eng::Control*>(&no);
            // Leaving here skips the whole branch, so the children of a hidden or decorative
            // control are not recorded either. Nodes that are not controls get no entry, but their
            // children are still visited.
            if (c && (!c->is_visible() || c->is_queued_for_deletion() || decoracao(*c))) return;
            if (c) r[c->path()] = c->rect();
            for (size_t i = 0; i < no.child_count(); ++i) ver(*no.child(i));
        };
        ver(n);
        return r;
    };
    for (const auto& [nome, abrir_tela] : telas())
        for (const auto& [de, para] : trocas) {
            SCOPED_TRACE(nome + " de " + std::to_string(int(de.x)) + "x" + std::to_string(int(de.y)) + " para " +
                         std::to_string(int(para.x)) + "x" + std::to_string(int(para.y)));
            std::map<std::string, eng::Rect> vistos[2];
            // The first round opens at the old size and is then resized; the second opens at the
            // new size and is the reference. Setting the size again in the second round changes
            // nothing, but gives both rounds the same steps and waiting time before they are
            // measured.
            for (int vez = 0; vez < 2; ++vez) {
                ui_.set_viewport(vez == 0 ? de : para);
                Navegador& n = abrir();
                quadros(0.5);
                eng::Control* aberta = abrir_tela(n);
                quadros(1);
                ASSERT_TRUE(aberta && aberta->is_visible_in_tree()) << "it did not open";
                ui_.set_viewport(para);
                quadros(0.5);
                vistos[vez] = medir(n);
                tree_.root().remove_child(*nav);
                nav = nullptr;
                quadro();
            }
            std::ostringstream erros;
            // Compares against the reference with one unit of slack for rounding: an x of 101
            // against 100 passes and 101.5 does not. Differences are gathered, so a failure lists
            // them all at once.
            for (const auto& [caminho, r] : vistos[1]) {
                auto it = vistos[0].find(caminho);
                if (it == vistos[0].end())
                    erros << caminho << ": missing after the resize\n";
                else if (std::abs(it->second.x - r.x) > 1 || std::abs(it->second.y - r.y) > 1 ||
                         std::abs(it->second.w - r.w) > 1 || std::abs(it->second.h - r.h) > 1)
                    erros << caminho << ": (" << it->second.x << ", " << it->second.y << ", " << it->second.w
                          << " x " << it->second.h << ") instead of (" << r.x << ", " << r.y << ", " << r.w << " x "
                          << r.h << ")\n";
            }
            // The pass above walks the reference alone and would miss controls of the old layout
            // that survived the resize; this one finds them.
            for (const auto& [caminho, r] : vistos[0])
                if (!vistos[1].contains(caminho)) erros << caminho << ": only after the resize\n";
            EXPECT_TRUE(erros.str().empty()) << erros.str();
        }
}
