/*
 * Opens the class collection screen in a themed test tree and checks its cards, sheets, balance
 * and layout. Wallet messages are handed straight to the wallet, and touches go through the
 * screen's own card handler, so no real server or input device takes part. The wallet is installed
 * before a test opens the screen, and frames are stepped after changes that need them.
 */
#include "game/ui/duelo/decks/arsenal.hpp"

#include <gtest/gtest.h>

#include "jogo/ui/tema/encaixe_toque.hpp"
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

class ArsenalTest : public TemaTest {
protected:
    ArsenalTest() {
        carteira_ = Cash::instalar(tree_);
        quadro();
    }
    Arsenal& abrir() {
        // The frames after this give the new screen its layout; tocar needs it to aim at a card's
        // rectangle.
        a_ = tela().add<Arsenal>();
        for (int i = 0; i < 3; ++i) quadro();
        return *a_;
    }
    // Presses at the card's centre and releases at desvio from it: zero makes a tap, while {20, 0}
    // is a drag that opens nothing.
    void tocar(char k, eng::Vec2 desvio = {}) {
        const eng::Vec2 p = a_->cartoes().at(k).painel->global_rect().center();
        a_->_tocar_cartao(k, false, p);
        a_->_tocar_cartao(k, true, p + desvio);
        quadro();
    }

    ConexaoFalsa rede_;
    Carteira* carteira_ = nullptr;
    Arsenal* a_ = nullptr;
};

TEST_F(ArsenalTest, GradeNaOrdemDoDeckEDepoisOsInvocados) {
    Arsenal& a = abrir();
    auto* grade = a.find<eng::Control>("GradeDeck");
    ASSERT_EQ(grade->child_count(), 17u);
    for (size_t i = 0; i < 17; ++i)
        EXPECT_EQ(grade->child(i)->name(), std::string("Cartao") + DadosDuelo::ORDEM_CLASSES[i]);
    auto* inv = a.find<eng::Control>("GradeInvocados");
    ASSERT_EQ(inv->child_count(), 2u);
    // Only the deck's classes are counted here; the two summoned ones have a grid of their own.
    EXPECT_EQ(a.cartoes().size(), 17u);
    EXPECT_EQ(a.contagem()->text(), Textos::t("regras.arsenal_sem_conta"));
    EXPECT_EQ(a.saldo()->text(), Textos::t("regras.arsenal_entrar"));
    int conta = 0;
    base::ScopedConnections cx;
    cx += a.pedir_conta.connect([&] { ++conta; });
    a.saldo()->press();
    EXPECT_EQ(conta, 1);
}

TEST_F(ArsenalTest, ToqueAbreFichaArrastoNao) {
    Arsenal& a = abrir();
    tocar('G', {20, 0});
    EXPECT_FALSE(a.ficha_aberta());
    tocar('D');
    ASSERT_TRUE(a.ficha_aberta());
    EXPECT_NE(a.rodape()->find_child("Desbloqueio"), nullptr);
    tocar('G');  // a sheet is open: nothing
    EXPECT_TRUE(a.tratar_voltar());
    quadro();
    EXPECT_FALSE(a.ficha_aberta());
    a.abrir_ficha('J');
    quadro();
    EXPECT_EQ(a.rodape()->find_child("Desbloqueio"), nullptr);
    EXPECT_FALSE(a.rodape()->is_visible());
    int saiu = 0;
    base::ScopedConnections cx;
    cx += a.voltar.connect([&] { ++saiu; });
    // The first call closes the open sheet, the second leaves the screen, so voltar is emitted
    // once.
    a.tratar_voltar();
    a.tratar_voltar();
    EXPECT_EQ(saiu, 1);
}

TEST_F(ArsenalTest, LiberarDouraOCartao) {
    rede_.entrou = true;
    carteira_->_ao_cash(Json{{"saldo", 1000}});
    Arsenal& a = abrir();
    // A reference held across the next message, so cards must be updated in place and not rebuilt.
    const auto& d = a.cartoes().at('D');
    EXPECT_EQ(d.painel->theme_type_variation(), "Carta");
    EXPECT_TRUE(d.cad->is_visible());
    EXPECT_EQ(a.saldo()->text(), "1.000");
    // Seven letters, D now among them, hence the n of 7 below.
    carteira_->_ao_cash(Json{{"saldo", 100}, {"liberadas", "GLACMSD"}});
    EXPECT_EQ(d.painel->theme_type_variation(), "CartaOuro");
    EXPECT_FALSE(d.cad->is_visible());
    EXPECT_NE(d.fx_reflexo, nullptr);
    EXPECT_EQ(a.contagem()->text(), Textos::t("regras.arsenal_liberadas", {{"n", 7}, {"total", 17}}));
    // An affordable locked class wiggles its lock.
    carteira_->_ao_cash(Json{{"saldo", 5000}});
    EXPECT_NE(a.cartoes().at('V').fx_pulo, nullptr);
    EXPECT_EQ(a.contagem()->text(), Textos::n("regras.arsenal_podem", Cash::podem_liberar()));
}

TEST_F(ArsenalTest, CabeNasTelasDeTelefone) {
    abrir();
    for (int i = 0; i < 30; ++i) quadro();
    // The card stages and the rays clip what reaches past them on purpose.
    auto falhas = comum::conferir_telas_toque(ui_, *a_, comum::TAMANHOS_TELA, [](const eng::Control& c) {
        // Palco is excused only directly under a VBox; one anywhere else is still checked.
        return (c.name() == "Palco" && c.parent_control() && c.parent_control()->name() == "VBox") ||
               c.name() == "Raios" || c.name() == "Faiscas";
    });
    EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
}

}  // namespace
