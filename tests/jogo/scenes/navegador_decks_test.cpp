#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/ui/duelo/decks/arsenal.hpp"
#include "game/ui/duelo/decks/montar_deck.hpp"
#include "jogo/scenes/navegador_fixture.hpp"
#include "jogo/scripts/duelo/conexao_falsa.hpp"

namespace {

// The navigator with the real deck builder and collection.
class NavegadorDecksTest : public NavegadorTest {
protected:
    NavegadorDecksTest() {
        ArquivoDecks::configurar(&usuario_);
        Carteira::configurar(&usuario_);
        Cash::instalar(tree_);
        tutorial_visto();
    }
    ~NavegadorDecksTest() override {
        ArquivoDecks::configurar(nullptr);
        Carteira::configurar(nullptr);
    }
    ConexaoFalsa rede_;
};

TEST_F(NavegadorDecksTest, ProntoGuardaEFechaVoltarSoFecha) {
    Navegador& n = abrir();
    n.abrir_montador();
    auto* m = dynamic_cast<MontarDeck*>(n.montador_atual());
    ASSERT_NE(m, nullptr);
    quadro();
    // Pressing the button both stores the deck and closes the builder, so slot 0 is filled and the
    // navigator's active deck equals the one loaded from storage.
    m->find<eng::Button>("Pronto")->press();
    quadro();
    quadro();
    EXPECT_FALSE(n.montador_atual());
    EXPECT_FALSE(ArquivoDecks::slots()[0].empty());
    EXPECT_EQ(Navegador::deck_ativo(), DeckDuelo::para_lista(ArquivoDecks::carregar()));

    // The back chain: an open window first, then the screen.
    n.abrir_montador();
    quadro();
    m = dynamic_cast<MontarDeck*>(n.montador_atual());
    m->abrir_posicoes();
    quadro();
    n.voltar();
    quadro();
    EXPECT_TRUE(n.montador_atual());
    EXPECT_FALSE(m->janela_aberta());
    n.voltar();
    quadro();
    EXPECT_FALSE(n.montador_atual());
}

TEST_F(NavegadorDecksTest, DeckComClasseBloqueadaAbreOMontadorComAviso) {
    // The deck is stored before the navigator opens. Asking to play with it must lead to the
    // builder, with a notice already open, and not to a duel.
    ArquivoDecks::salvar_slot(0, DeckDuelo::contar("GGGAAADDD"));
    Navegador& n = abrir();
    n.jogar(true, false);
    quadro();
    quadro();
    auto* m = dynamic_cast<MontarDeck*>(n.montador_atual());
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->janela_aberta());
    EXPECT_NE(m->janela()->find<eng::Button>("Entendi"), nullptr);
}

TEST_F(NavegadorDecksTest, ArsenalVoltaAoMenu) {
    Navegador& n = abrir();
    n.abrir_arsenal();
    auto* a = dynamic_cast<Arsenal*>(n.arsenal_atual());
    ASSERT_NE(a, nullptr);
    quadro();
    a->abrir_ficha('D');
    quadro();
    n.voltar();
    quadro();
    EXPECT_FALSE(a->ficha_aberta());
    n.voltar();
    quadro();
    EXPECT_FALSE(n.arsenal_atual());
}

}  // namespace
