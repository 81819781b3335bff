// The end of a match against the computer on the virtual clock: the end
// panel's cash box as the wallet and the socket answer (the real wallet on a
// recording connection), and the wins that count towards ranked play.
#include <string>

#include "engine/ui/label.hpp"
#include "game/comum/rede_partida.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"
#include "jogo/scripts/duelo/conexao_falsa.hpp"

namespace {

// The connection node as the match asks it: only whether its socket is open.
class RedeDoFim final : public eng::Node, public RedePartida {
public:
    RedeDoFim() : eng::Node("Rede") {}
    void usar_balanco() override {}
    void enviar_jogada(int, const base::Json&, uint32_t, int) override {}
    void pronto() override {}
    void avisar_fim(const EstadoDuelo&) override {}
    bool aberta() const override { return aberto; }
    bool ranqueada_atual() const override { return false; }
    bool aberto = true;
};

class FimDaPartida : public PartidaTest {
protected:
    FimDaPartida() {
        Carteira::configurar(&usuario_);
        RanqueUI::configurar(&usuario_);
        carteira_ = Cash::instalar(tree_);
        rede_ = tree_.root().add<RedeDoFim>();
        quadro();
    }
    ~FimDaPartida() override {
        if (partida) tree_.root().remove_child(*partida);
        partida = nullptr;
        RanqueUI::configurar(nullptr);
        Carteira::configurar(nullptr);
    }

    // A match against the computer at `nivel`, its duel ended with `vencedor`
    // once the player may act; answers the time it ended.
    double terminar(int vencedor, int nivel = 1, std::string treino = "") {
        if (partida) {
            tree_.root().remove_child(*partida);
            hud->queue_free();
        }
        Partida& p = criar(false, [&](Partida& c) {
            c.nivel_ia = nivel;
            c.treino = treino;
        });
        p.iniciar(treino.empty() ? "GGLLAACMS" : "", true);
        EXPECT_TRUE(ate_livre());
        p.e->fim = vencedor;
        p._proximo_passo();
        return tree_.time();
    }
    void ate(double t) {
        while (tree_.time() < t) passo(0.05);
    }
    // What the end panel's cash box says: its notice's text key, or "ganho"
    // with the total drawn; empty when there is no box.
    std::string caixa() {
        const eng::Control* cash = vivo(*hud, "Cash");
        if (!cash) return {};
        if (auto* aviso = cash->find<eng::Control>("Aviso"))
            for (size_t i = 0; i < aviso->child_count(); ++i)
                if (auto* l = dynamic_cast<eng::Label*>(aviso->child(i))) return l->text();
        return cash->find<eng::Label>("Total") ? "ganho" : "?";
    }
    static const eng::Control* vivo(const eng::Node& raiz, std::string_view nome) {
        for (size_t i = 0; i < raiz.child_count(); ++i) {
            const eng::Node* n = raiz.child(i);
            if (n->is_queued_for_deletion()) continue;
            if (n->name() == nome) return dynamic_cast<const eng::Control*>(n);
            if (const eng::Control* c = vivo(*n, nome)) return c;
        }
        return nullptr;
    }

    ConexaoFalsa conexao_;
    Carteira* carteira_ = nullptr;
    RedeDoFim* rede_ = nullptr;
};

// Signed in with the server silent, the box checks for 4 s and, with the
// socket open, 8 s more before it says the result is kept for later; with
// the socket closed it says so after the first 4 s. Signed out there is
// nothing to check.
TEST_F(FimDaPartida, CaixaDoCashEsperaOServidor) {
    struct Caso {
        const char* nome;
        bool entrou, aberto;
        double guardado_em;  // seconds after the end; 0: never checks
    };
    for (Caso c : {Caso{"aberto", true, true, 12}, Caso{"fechado", true, false, 4}, Caso{"sem conta", false, true, 0}}) {
        SCOPED_TRACE(c.nome);
        conexao_.entrou = c.entrou;
        rede_->aberto = c.aberto;
        const double t0 = terminar(0);
        ate(t0 + 1.0);
        ASSERT_TRUE(hud->tem_fim());
        if (c.guardado_em == 0) {
            EXPECT_EQ(partida->_cash_estado, "sem_conta");
            EXPECT_EQ(caixa(), "partida.cash_sem_conta");
            ate(t0 + 13);
            EXPECT_EQ(caixa(), "partida.cash_sem_conta");
            continue;
        }
        EXPECT_EQ(caixa(), "partida.cash_conferindo");
        ate(t0 + c.guardado_em - 0.2);
        EXPECT_EQ(partida->_cash_estado, "conferindo");
        EXPECT_EQ(caixa(), "partida.cash_conferindo");
        ate(t0 + c.guardado_em + 0.2);
        EXPECT_EQ(partida->_cash_estado, "guardado");
        EXPECT_EQ(caixa(), "partida.cash_guardado");
        // The gain still counts when it comes late.
        carteira_->_ao_cash(base::Json{{"saldo", 40}, {"ganho", {{"origem", "ia"}, {"total", 40}}}});
        passo();
        EXPECT_EQ(partida->_cash_estado, "ganho");
        EXPECT_EQ(caixa(), "ganho");
    }
}

// The tutorial's reward, already paid: the server confirms the tutorial
// with no gain, and the box says it was paid before.
TEST_F(FimDaPartida, TutorialJaPago) {
    conexao_.entrou = true;
    const double t0 = terminar(0);
    ate(t0 + 1.0);
    ASSERT_TRUE(hud->tem_fim());
    partida->cash_tutorial();
    partida->cash_mostrar();
    passo();
    EXPECT_EQ(caixa(), "partida.cash_conferindo");
    carteira_->_ao_cash(base::Json{{"saldo", 40}, {"tutorial", true}});
    passo();
    passo();
    EXPECT_EQ(partida->_cash_estado, "ja_pago");
    EXPECT_EQ(caixa(), "partida.cash_ja_pago");
}

// A win against the computer counts towards ranked play from the level that
// opens it; a loss, a draw or a piece training's win does not.
TEST_F(FimDaPartida, VitoriasContamPorNivel) {
    struct Caso {
        int vencedor, nivel;
        const char* treino;
        int soma;
    };
    for (Caso c : {Caso{0, RanqueUI::NIVEL_LIBERA - 1, "", 0}, Caso{0, RanqueUI::NIVEL_LIBERA, "", 1}, Caso{0, 3, "", 1},
                   Caso{1, 3, "", 0}, Caso{2, 3, "", 0}, Caso{0, 3, "A", 0}}) {
        const int antes = RanqueUI::vitorias_ia();
        const double t0 = terminar(c.vencedor, c.nivel, c.treino);
        ate(t0 + 1.0);
        EXPECT_EQ(RanqueUI::vitorias_ia() - antes, c.soma)
            << "vencedor " << c.vencedor << " nivel " << c.nivel << " treino " << c.treino;
    }
}

}  // namespace
