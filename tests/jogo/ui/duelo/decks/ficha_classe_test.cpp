/*
 * Tests the class sheet of the deck screens: its number format, badges and price colour, and the
 * unlock panel that goes from offer to confirmation to celebration. Server answers are played by
 * calling the wallet's handlers with Json, while a fake connection records what would be sent. The
 * panel tests keep one order: set account and balance, build the panel, press buttons by name,
 * then deliver a reply or let the wait run out.
 */
#include "game/ui/duelo/decks/ficha_classe.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "base/json.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/scripts/duelo/conexao_falsa.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

namespace {

using base::Json;

// The smallest int64_t is among the cases because it has no positive counterpart, so flipping the
// sign before formatting would overflow. The minus sign is not a digit when grouping: -1050 gives
// "-1.050".
TEST(FichaClasseCash, Milhares) {
    struct Caso {
        int64_t n;
        const char* texto;
    } casos[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1.000"},
                 {1650, "1.650"},
                 {-5, "-5"},
                 {-1050, "-1.050"},
                 {1234567, "1.234.567"},
                 {std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"}};
    for (const auto& c : casos) EXPECT_EQ(FichaClasse::cash(c.n, "."), c.texto) << c.n;
}

class FichaClasseTest : public TemaTest {
protected:
    FichaClasseTest() {
        carteira_ = Cash::instalar(tree_);
        quadro();
    }
    // Sets the account flag and delivers the balance, since the price colour and the offer depend
    // on both.
    void entrar(int saldo) {
        rede_.entrou = true;
        carteira_->_ao_cash(Json{{"saldo", saldo}});
    }
    eng::VBox& coluna() {
        auto* c = tela().add<eng::VBox>("Ficha");
        c->set_offsets(0, 0, 411, 800);
        return *c;
    }
    // The column is filled first because the panel takes the parts of that sheet, the padlock
    // among them. partes_ keeps them so a test can look at the padlock after the unlock. liberou_
    // is appended to rather than replaced, so a signal sent twice would read "DD".
    FichaClasse::Desbloqueio& painel(char k) {
        eng::VBox& c = coluna();
        partes_ = FichaClasse::preencher(c, k);
        auto* d = c.add<FichaClasse::Desbloqueio>(k, partes_);
        cx_ += d->liberou.connect([this](const std::string& x) { liberou_ += x; });
        quadro();
        return *d;
    }
    eng::Button* botao(eng::Control& c, std::string_view nome) { return c.find<eng::Button>(nome); }
    // A failed ASSERT leaves just this helper; the calling test goes on with the failure recorded.
    void apertar(eng::Control& c, std::string_view nome) {
        eng::Button* b = botao(c, nome);
        ASSERT_NE(b, nullptr) << nome;
        ASSERT_FALSE(b->disabled()) << nome;
        b->press();
        quadro();
    }
    // -1 tells a missing badge row from a row with no badges.
    static int selos(eng::Control& c) {
        auto* s = c.find<eng::Control>("Selos");
        return s ? static_cast<int>(s->child_count()) : -1;
    }

    ConexaoFalsa rede_;
    Carteira* carteira_ = nullptr;
    FichaClasse::Partes partes_;
    std::string liberou_;
    base::ScopedConnections cx_;
};

TEST_F(FichaClasseTest, FichaMostraSoOQueAClasseTem) {
    // Summoned: no points, no deck limit; always free.
    eng::VBox& j = coluna();
    FichaClasse::Partes p = FichaClasse::preencher(j, 'J');
    EXPECT_FALSE(p.cadeado->is_visible());
    // Life and situation remain, with damage as a third badge when the base damage is above zero.
    EXPECT_EQ(selos(j), 2 + (DadosDuelo::dano_base('J') > 0 ? 1 : 0));
    // A deck class: points, life, damage when it has some, limit and situation.
    for (char k : DadosDuelo::ORDEM_CLASSES) {
        eng::VBox& c = coluna();
        FichaClasse::Partes q = FichaClasse::preencher(c, k);
        EXPECT_EQ(selos(c), 4 + (DadosDuelo::dano_base(k) > 0 ? 1 : 0)) << k;
        EXPECT_EQ(q.cadeado->is_visible(), !Cash::liberada(k)) << k;
        c.queue_free();
    }
    // The hook is static and outlives the test, so it is set back to null at the end; otherwise
    // later tests in the same process would run with this lambda.
    FichaClasse::tem_roteiro = [](char k) { return k == 'G'; };
    EXPECT_NE(FichaClasse::botao_ver_em_acao('G'), nullptr);
    EXPECT_EQ(FichaClasse::botao_ver_em_acao('L'), nullptr);
    FichaClasse::tem_roteiro = nullptr;
}

TEST_F(FichaClasseTest, PrecoVerdeSoComContaESaldo) {
    // Reads the colour of the first label inside the badge's first child. Without a label it
    // returns a default Color.
    auto cor = [](char k) {
        auto s = FichaClasse::selo_preco(k);
        eng::Label* l = nullptr;
        for (size_t i = 0; !l && i < s->child(0)->child_count(); ++i)
            l = dynamic_cast<eng::Label*>(s->child(0)->child(i));
        return l ? l->theme_color("font_color") : eng::Color{};
    };
    EXPECT_EQ(cor('D'), FichaClasse::COR_CASH);
    entrar(5000);
    EXPECT_EQ(cor('D'), FichaClasse::COR_LIBERADA);
    EXPECT_EQ(cor('G'), FichaClasse::COR_LIBERADA);  // also for an unlocked class
    carteira_->_ao_cash(Json{{"saldo", 10}});
    EXPECT_EQ(cor('D'), FichaClasse::COR_CASH);
}

TEST_F(FichaClasseTest, DesbloqueioDaOfertaAFesta) {
    // The balance equals the price exactly, the smallest amount that can pay, and the purchase
    // takes it to 0.
    entrar(Cash::preco('D'));
    auto& d = painel('D');
    EXPECT_EQ(d.fase(), FichaClasse::Desbloqueio::Fase::Oferta);
    apertar(d, "Desbloquear");
    EXPECT_EQ(d.fase(), FichaClasse::Desbloqueio::Fase::Confirmacao);
    EXPECT_EQ(botao(d, "Desbloquear"), nullptr);  // the offer is gone: no second press
    apertar(d, "Confirmar");
    EXPECT_TRUE(d.esperando());
    // Comparing the whole list also proves that one confirmation sends one message.
    ASSERT_EQ(rede_.tipos(), (std::vector<std::string>{"desbloquear"}));

    // A reply for another class changes nothing.
    carteira_->_ao_cash(Json{{"classe", "V"}});
    EXPECT_TRUE(d.esperando());
    carteira_->_ao_cash(Json{{"saldo", 0}, {"liberadas", "GLACMSD"}, {"classe", "D"}});
    EXPECT_EQ(d.fase(), FichaClasse::Desbloqueio::Fase::Festa);
    EXPECT_EQ(liberou_, "D");
    EXPECT_NE(d.find_child("Liberada"), nullptr);
    // Gives the padlock's fade and the balance countdown time to finish before their end values
    // are read.
    for (int i = 0; i < 120; ++i) quadro();
    EXPECT_EQ(partes_.cadeado->texture(), Estilo::icone("lock-open"));
    EXPECT_LT(partes_.cadeado->modulate().a, 0.05f);
    // The balance counted down from before the purchase to now.
    auto* saldo = d.find<eng::Control>("Saldo");
    ASSERT_NE(saldo, nullptr);
    bool achou = false;
    // The colon and the spaces around the zero matter: ": 10 " or ": 1.000 " does not match, so a
    // countdown stopped halfway fails.
    for (size_t i = 0; i < saldo->child(0)->child_count(); ++i)
        if (auto* l = dynamic_cast<eng::Label*>(saldo->child(0)->child(i)))
            achou |= l->text().find(": 0 ") != std::string::npos;
    EXPECT_TRUE(achou);
}

TEST_F(FichaClasseTest, SemRespostaVoltaComErroEIgnoraAtrasada) {
    entrar(Cash::preco('D'));
    auto& d = painel('D');
    apertar(d, "Desbloquear");
    apertar(d, "Confirmar");
    // The panel gives up by itself and ends the loop. The limit of 660 frames turns a panel that
    // waits forever into a failure instead of a hang.
    for (int i = 0; i < 11 * 60 && d.esperando(); ++i) quadro();
    EXPECT_FALSE(d.esperando());
    EXPECT_EQ(d.fase(), FichaClasse::Desbloqueio::Fase::Oferta);
    auto* erro = d.find<eng::Label>("Erro");
    ASSERT_NE(erro, nullptr);
    EXPECT_EQ(erro->text(), Textos::t("regras.ficha_sem_resposta"));
    // The same answer that would have led to the celebration arrives after the wait was abandoned;
    // the panel must neither celebrate nor emit liberou.
    carteira_->_ao_cash(Json{{"liberadas", "GLACMSD"}, {"classe", "D"}});
    EXPECT_NE(d.fase(), FichaClasse::Desbloqueio::Fase::Festa);
    EXPECT_TRUE(liberou_.empty());
}

TEST_F(FichaClasseTest, OfertaSegueACarteira) {
    entrar(0);
    auto& d = painel('V');
    EXPECT_TRUE(botao(d, "Desbloquear")->disabled());
    // The panel already exists when the balance arrives, so the button can become enabled only if
    // the offer follows the wallet.
    carteira_->_ao_cash(Json{{"saldo", Cash::preco('V')}});
    quadro();
    EXPECT_FALSE(botao(d, "Desbloquear")->disabled());
    // An error answer shows the server's text and the offer again.
    apertar(d, "Desbloquear");
    apertar(d, "Confirmar");
    carteira_->_ao_cash_erro(Json{{"codigo", "cash"}, {"classe", "V"}, {"msg", "x"}});
    ASSERT_NE(d.find<eng::Label>("Erro"), nullptr);
    EXPECT_EQ(d.find<eng::Label>("Erro")->text(), "srv:x");
    // Signed out: the sign-in offer asks for the account.
    rede_.entrou = false;
    // Changing the flag is a plain assignment; the signal is what tells the panel that the account
    // is gone.
    rede_.conta.emit(false);
    quadro();
    int pediu = 0;
    cx_ += d.pedir_conta.connect([&] { ++pediu; });
    apertar(d, "Entrar");
    EXPECT_EQ(pediu, 1);
}

}  // namespace
