// The navigator with the real screens of the game in its table: the shop,
// the lobby, the account panel and the nickname notice as the program
// installs them.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/ui/duelo/arsenal.hpp"
#include "game/ui/duelo/lobby_online.hpp"
#include "game/ui/duelo/menu_principal.hpp"
#include "game/ui/duelo/montar_deck.hpp"
#include "game/ui/duelo/painel_conta.hpp"
#include "game/ui/duelo/painel_som.hpp"
#include "game/ui/duelo/tela_loja.hpp"
#include "game/ui/duelo/telas_online.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/scenes/navegador_fixture.hpp"
#include "jogo/ui/duelo/online_fixture.hpp"

namespace {

const base::Json CATALOGO = {
    {"versao", 1},
    {"skins", {{{"id", "sombra"}, {"alvos", {"mago"}}, {"gold_peca", 100}, {"gold_conjunto", 150}}}},
    {"packs", {{{"id", "pack_linha"}, {"classes", "GLA"}}}},
    {"cambio", {{"cash_por_gold", 5}, {"min_gold", 20}}},
};

class NavegadorTelasTest : public NavegadorTest {
protected:
    NavegadorTelasTest() {
        TelasNavegador::atuais() = {};
        TelasOnline::instalar();
        TelaLoja::instalar();
        SoqueteRede::fazer = [this] { return std::make_unique<SoqueteTelas>(linha_); };
        auto r = std::make_unique<Rede>();
        r->_carregar();
        r->servidor = "ws://127.0.0.1:8767/sala";
        rede_ = tree_.root().add_child(std::move(r));
        usuario_.gravar("carteira.cfg", "[cash]\nsaldo=900\nliberadas=\"GLAM\"\n");
        Carteira::configurar(&usuario_);
        Cash::instalar(tree_);
        Loja::configurar(&arquivos_, &usuario_);
        loja_ = tree_.root().add<Loja>();
        tutorial_visto();
    }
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
        rede_->_despachar({{"t", "loja"}, {"gold", 500}, {"catalogo", CATALOGO}, {"a_venda", {"sombra"}}});
        quadros(0.1);
    }
    void sem_conta() {
        rede_->sessao.clear();
        rede_->nick.clear();
    }

    void quadros(double seg) {
        for (double t = 0; t < seg; t += 1.0 / 30) passo(1.0 / 30);
    }
    // A tap at the middle of a control, through the interface.
    void tocar(eng::Control* c) {
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->is_visible_in_tree()) << c->name();
        const eng::Vec2 p = c->global_rect().center();
        ui_.feed({.type = eng::InputType::Press, .position = p, .touch = true, .pressed = true});
        ui_.feed({.type = eng::InputType::Release, .position = p, .touch = true});
        quadros(0.5);
    }
    // The phone's back key, as the program hands it to the interface.
    void voltar() {
        ui_.feed({.type = eng::InputType::Key, .key = eng::Key::Back});
        quadros(0.5);
    }
    template <class T = eng::Control>
    T* achar(eng::Node* raiz, std::string_view nome) {
        return raiz ? dynamic_cast<T*>(raiz->find_child(nome, true)) : nullptr;
    }
    bool aberto(std::string_view nome) { return tem(nome); }

    LinhaTelas linha_;
    Rede* rede_ = nullptr;
    Loja* loja_ = nullptr;
};

// One layer that the back key must close: its name and whether it still shows.
struct Camada {
    std::string nome;
    std::function<bool()> aberta;
};

}  // namespace

// Every screen the navigator opens, with its inner windows: the back key
// closes the most recently opened first, one at a time, until the main menu
// shows again; it never ends the game on the way.
TEST_F(NavegadorTelasTest, VoltarFechaCadaTelaEJanelaAteOMenu) {
    Navegador& n = abrir();
    quadros(0.5);
    ASSERT_TRUE(n.menu_atual());
    auto menu = [&] { return n.menu_atual(); };

    using Abrir = std::function<std::vector<Camada>()>;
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
             sem_conta();
             tocar(menu()->botao_online());
             return std::vector<Camada>{{"jogar online", [&] { return aberto("PainelConta"); }}};
         }},
        {"sua conta entrando com o Google",
         [&] {
             sem_conta();
             tocar(menu()->selo_conta());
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
                      auto* c = n.find<PainelConta>("PainelConta", false);
                      return aberto("PainelConta") && c->estado() == "sair";
                  }},
                 {"sua conta", [&] { return aberto("PainelConta"); }}};
         }},
        {"opções",
         [&] {
             tocar(menu()->botao_opcoes());
             auto* p = n.find<PainelSom>("PainelSom", false);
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
        for (const Camada& c : camadas) ASSERT_TRUE(c.aberta()) << c.nome << " did not open";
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
    voltar();
    EXPECT_TRUE(tree_.quit_requested()) << "back on the bare menu ends the game";
}

// One click per press: a button sounds "clique" once, whether the press
// comes from its own spring or its handler.
TEST_F(NavegadorTelasTest, UmCliquePorToque) {
    Navegador& n = abrir();
    quadros(0.5);
    ASSERT_TRUE(n.menu_atual());
    auto cliques = [&] {
        return std::count_if(audio_.played().begin(), audio_.played().end(),
                             [](const auto& r) { return r.sound.find("clique") != std::string::npos; });
    };
    auto botao_com = [](eng::Node* raiz, std::string_view texto) -> eng::Control* {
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
            if (c && no.name() == nome && c->is_visible_in_tree() &&
                (dynamic_cast<eng::Button*>(c) || c->mouse_filter() == eng::MouseFilter::Stop))
                return c;
            for (size_t i = 0; i < no.child_count(); ++i)
                if (auto* r = busca(*no.child(i))) return r;
            return nullptr;
        };
        return raiz ? busca(*raiz) : nullptr;
    };
    auto janela_montador = [&] {
        auto* m = dynamic_cast<MontarDeck*>(n.montador_atual());
        return m ? m->janela() : nullptr;
    };
    auto janela_arsenal = [&]() -> eng::Node* {
        return n.arsenal_atual() ? n.arsenal_atual()->find_child("Janela", true) : nullptr;
    };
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
             if (auto* a = dynamic_cast<Arsenal*>(n.arsenal_atual())) a->abrir_ficha('G');
             quadros(0.3);
             return botao(janela_arsenal(), "Fechar");
         }},
        {"arsenal: voltar", [&] { return botao(n.arsenal_atual(), "Voltar"); }},
        {"menu: conta", [&] { return n.menu_atual()->selo_conta(); }},
        {"conta: entrar com o Google", [&] { return botao(n.find_child("PainelConta", false), "EntrarGoogle"); }},
        {"menu: jogar",
         [&] {
             voltar();
             return n.menu_atual()->botao_jogar();
         }},
        {"partida: continuar",
         [&] {
             n.hud_atual()->tratar_voltar();  // asks whether to leave
             quadros(0.3);
             return botao_com(n.hud_atual(), "partida.continuar");
         }},
    };
    for (const auto& [nome, achar_botao] : passos) {
        SCOPED_TRACE(nome);
        eng::Control* b = achar_botao();
        ASSERT_TRUE(b);
        audio_.clear_played();
        tocar(b);
        EXPECT_EQ(cliques(), 1);
    }
}
