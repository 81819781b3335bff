// The account panel, the nickname notice and the tester panel over the real
// connection node on a scripted socket, on the null device.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_field.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/ui/duelo/online/painel_aviso_nick.hpp"
#include "game/ui/duelo/online/painel_conta.hpp"
#include "game/ui/duelo/online/painel_teste.hpp"
#include "jogo/scripts/online/rede_fixture.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

namespace {

class PaineisConta : public TemaTest {
protected:
    PaineisConta() {
        SoqueteRede::fazer = [this] {
            linha = std::make_shared<LinhaFalsa>();
            return std::make_unique<SoqueteFalso>(linha);
        };
        rede = tree_.root().add_child(std::make_unique<Rede>(nullptr));
        rede->_carregar();
    }
    ~PaineisConta() override {
        tree_.root().remove_child(*rede);
        SoqueteRede::fazer = nullptr;
    }
    void online() {
        rede->conectar();
        linha->abrir();
        quadro();
    }
    void passar(double s) {
        for (double t = 0; t < s; t += 1.0 / 60) quadro();
    }
    int enviados(std::string_view tipo) const {
        int n = 0;
        if (linha)
            for (const auto& m : linha->enviados) n += base::texto(m, "t") == tipo;
        return n;
    }
    static eng::Button* botao(const eng::Node& raiz, std::string_view texto) {
        for (size_t i = 0; i < raiz.child_count(); ++i) {
            const eng::Node* n = raiz.child(i);
            if (n->is_queued_for_deletion()) continue;
            if (auto* b = dynamic_cast<eng::Button*>(raiz.child(i)); b && b->text() == texto) return b;
            if (eng::Button* b = botao(*n, texto)) return b;
        }
        return nullptr;
    }
    PainelConta& conta(bool logado, std::string nick) {
        if (logado) rede->sessao = "s";
        rede->nick = std::move(nick);
        auto* p = tela().add<PainelConta>();
        cx_ += p->fechou.connect([this](bool ok) { fechou.push_back(ok); });
        passar(0.5);
        return *p;
    }
    void tocar_veu() {
        ui_.feed(toque(eng::InputType::Press, {4, 4}));
        ui_.feed(toque(eng::InputType::Release, {4, 4}));
        passar(0.1);
    }

    Rede* rede = nullptr;
    std::shared_ptr<LinhaFalsa> linha;
    std::vector<bool> fechou;
    base::ScopedConnections cx_;
};

// While a nickname is being sent a tap on the veil does nothing; once the
// server refuses it, a tap there closes the panel.
TEST_F(PaineisConta, VeuNaoFechaEnquantoOcupado) {
    online();
    PainelConta& p = conta(true, "");
    ASSERT_EQ(p.estado(), "apelido");
    p.campo_nick()->set_text("Aninha");
    p.salvar_nick();
    ASSERT_TRUE(p.ocupado());
    EXPECT_EQ(enviados("nick"), 1);
    tocar_veu();
    EXPECT_TRUE(fechou.empty());
    EXPECT_FALSE(p.is_queued_for_deletion());
    rede->recusado.emit("nick", "em uso");
    EXPECT_FALSE(p.ocupado());
    tocar_veu();
    EXPECT_EQ(fechou, std::vector<bool>{false});
}

// A refused nickname with suggestions shows them; pressing one puts it in
// the field and sends it at once.
TEST_F(PaineisConta, SugestaoEnviaNaHora) {
    online();
    PainelConta& p = conta(true, "");
    p.campo_nick()->set_text("Ana");
    p.salvar_nick();
    rede->sugestoes_nick = {"Ana_7", "Ana_42", "AnaClara"};
    rede->recusado.emit("nick", "em uso");
    quadro();
    EXPECT_EQ(p.mensagem(), Textos::t("online.conta.apelido_sugestoes"));
    eng::Button* b = botao(p, "Ana_42");
    ASSERT_TRUE(b);
    EXPECT_TRUE(botao(p, "Ana_7") && botao(p, "AnaClara"));
    b->press();
    EXPECT_EQ(p.campo_nick()->text(), "Ana_42");
    ASSERT_EQ(enviados("nick"), 2);
    EXPECT_EQ(base::texto(linha->enviados.back(), "nick"), "Ana_42");
    EXPECT_TRUE(p.ocupado());
}

// A nickname changed lately cannot change again yet: the message says in
// how many whole hours (at least one); with no wait the nickname page opens.
TEST_F(PaineisConta, TrocaDeNickEmHoras) {
    struct Caso {
        int64_t segundos;
        int horas;  // 0: the page opens
    };
    for (Caso c : {Caso{100, 1}, Caso{3600 * 5 + 1800, 5}, Caso{3600 * 23, 23}, Caso{0, 0}}) {
        SCOPED_TRACE(c.segundos);
        rede->troca_nick = c.segundos;
        PainelConta& p = conta(true, "Ana");
        ASSERT_EQ(p.estado(), "conta");
        eng::Button* trocar = botao(p, "online.conta.trocar_apelido");
        ASSERT_TRUE(trocar);
        trocar->press();
        passar(0.1);
        if (c.horas) {
            EXPECT_EQ(p.estado(), "conta");
            EXPECT_EQ(p.mensagem(), Textos::t("online.conta.trocar_em", {{"h", c.horas}}));
        } else {
            EXPECT_EQ(p.estado(), "apelido");
        }
        p.queue_free();
        quadro();
    }
}

// On the delete page a late word that the account is signed in does not
// leave the page.
TEST_F(PaineisConta, ContaTardiaNaoSaiDaExclusao) {
    online();
    PainelConta& p = conta(true, "Ana");
    eng::Button* excluir = botao(p, "online.conta.excluir");
    ASSERT_TRUE(excluir);
    excluir->press();
    passar(0.1);
    ASSERT_EQ(p.estado(), "excluir");
    rede->conta.emit(true);
    passar(0.1);
    EXPECT_EQ(p.estado(), "excluir");
}

// The nickname notice is acknowledged once however it is dismissed; a match
// starting online closes it; offline the acknowledgement is only local.
TEST_F(PaineisConta, AvisoDeNick) {
    struct Caso {
        const char* nome;
        bool conectado;
        std::function<void(PainelAvisoNick&)> dispensar;
        int enviados_ok;
    };
    const Caso casos[] = {
        {"sem conexao", false, [&](PainelAvisoNick& a) { a.entendi(); }, 0},
        {"entendi duas vezes", true,
         [&](PainelAvisoNick& a) {
             a.entendi();
             a.entendi();
             a.tratar_voltar();
         },
         1},
        {"partida comeca", true, [&](PainelAvisoNick&) { rede->inicio.emit(Inicio{{"t", "inicio"}}); }, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.conectado && !linha) online();
        const int antes = enviados("aviso_nick_ok");
        rede->aviso_nick_pendente = {{"antigo", "Jogador123"}, {"novo", "Jogador_45"}};
        PainelAvisoNick* a = PainelAvisoNick::abrir(tela(), "Jogador123", "Jogador_45");
        int fechados = 0;
        base::ScopedConnections cx;
        cx += a->fechado.connect([&] { ++fechados; });
        passar(0.5);
        c.dispensar(*a);
        passar(0.5);
        EXPECT_EQ(fechados, 1);
        EXPECT_TRUE(rede->aviso_nick_pendente.empty());
        EXPECT_EQ(enviados("aviso_nick_ok") - antes, c.enviados_ok);
    }
    EXPECT_EQ(enviados("aviso_nick_ok"), 2) << "the offline one is not sent once online";
}

// The tier fields the tester panel sends: the ladder position, master and
// legend at the top with their LP six-fold, the legend flag only for legend.
TEST(PainelTesteCampos, CamposElo) {
    struct Caso {
        int elo, div, lp;
        int pos, lp_env;
        bool lenda;
    };
    for (Caso c : {Caso{0, 0, 0, 0, 0, false}, Caso{3, 2, 95, 11, 95, false}, Caso{5, 1, 50, 16, 50, false},
                   Caso{6, 2, 95, 18, 570, false}, Caso{6, 0, 0, 18, 0, false}, Caso{7, 0, 50, 18, 300, true}}) {
        const base::Json f = PainelTeste::campos_elo(c.elo, c.div, c.lp);
        EXPECT_EQ(f, (base::Json{{"pos", c.pos}, {"lp", c.lp_env}, {"lenda", c.lenda}}))
            << c.elo << "/" << c.div << "/" << c.lp;
    }
}

// The tester panel listens to the connection's answers only while it is open.
TEST_F(PaineisConta, PainelTesteLargaOsSinais) {
    const size_t ranque = rede->ranque.receivers(), pontos = rede->pontos.receivers();
    auto* p = tela().add<PainelTeste>();
    quadro();
    EXPECT_EQ(rede->pontos.receivers(), pontos + 1);
    EXPECT_EQ(rede->ranque.receivers(), ranque + 1);
    p->queue_free();
    quadro();
    EXPECT_EQ(rede->pontos.receivers(), pontos);
    EXPECT_EQ(rede->ranque.receivers(), ranque);
    rede->pontos.emit(base::Json{{"t", "pontos"}, {"lp_partida", 12}});  // nobody left to hear it
}

}  // namespace
