/*
 * Tests the formation board, where ten cells change places by two taps or by a drag. The helpers
 * call the press and release handlers directly, with points in the board's coordinates, and mudou_
 * counts how often the board reported a change.
 */
#include "game/ui/duelo/decks/tabuleiro_formacao.hpp"

#include <gtest/gtest.h>

#include "jogo/ui/tema/tema_fixture.hpp"

namespace {

using eng::Vec2;

class TabuleiroFormacaoTest : public TemaTest {
protected:
    TabuleiroFormacaoTest() {
        tab_ = tela().add<TabuleiroFormacao>(FORMA);
        tab_->set_offsets(10, 10, 400, 420);
        cx_ += tab_->mudou.connect([this] { ++mudou_; });
        // centro() depends on the real position and size of the cells, so frames run before a test
        // touches anything.
        quadro();
        quadro();
    }
    // Goes through global coordinates to turn the cell's middle into a point of the board.
    Vec2 centro(int i) {
        eng::Control* c = tab_->casa(i);
        return tab_->to_local(c->to_global(c->size() * 0.5f));
    }
    void tocar(int i, Vec2 desvio = {}) {
        tab_->_pressionar(i, centro(i));
        tab_->_soltar(i, centro(i) + desvio);
    }
    void arrastar(int de, int para) {
        tab_->_pressionar(de, centro(de));
        tab_->_soltar(de, centro(para));
    }

    // The T at index 2 is the tower, the cell that can be neither selected nor swapped.
    static constexpr const char* FORMA = "GLTACMSBXP";
    TabuleiroFormacao* tab_ = nullptr;
    int mudou_ = 0;
    base::ScopedConnections cx_;
};

TEST_F(TabuleiroFormacaoTest, DoisToquesTrocam) {
    tocar(0);
    EXPECT_EQ(tab_->selecionada(), 0);
    EXPECT_EQ(mudou_, 0);
    tocar(9);
    // Cells 0 and 9 exchanged their letters, G and P; the eight between them stay.
    EXPECT_EQ(tab_->forma(), "PLTACMSBXG");
    EXPECT_EQ(mudou_, 1);
    EXPECT_EQ(tab_->selecionada(), -1);
    // Both bodies fly from the other's cell and land at rest.
    eng::Control* corpo = tab_->casa(9)->find<eng::Control>("Corpo", false);
    EXPECT_NE(corpo->offsets()[0], 0);
    for (int i = 0; i < 60; ++i) quadro();
    EXPECT_FLOAT_EQ(corpo->offsets()[0], 0);
    EXPECT_FLOAT_EQ(corpo->offsets()[1], 0);
}

TEST_F(TabuleiroFormacaoTest, ToqueDuploDesmarca) {
    tocar(4);
    tocar(4);
    EXPECT_EQ(tab_->selecionada(), -1);
    EXPECT_EQ(tab_->forma(), FORMA);
    EXPECT_EQ(mudou_, 0);
}

TEST_F(TabuleiroFormacaoTest, ArrastoTrocaSemSelecionar) {
    arrastar(7, 3);
    EXPECT_EQ(tab_->forma(), "GLTBCMSAXP");
    EXPECT_EQ(tab_->selecionada(), -1);
    EXPECT_EQ(mudou_, 1);
    // Under 24 units it is a tap on the pressed cell.
    tocar(7, {10, 10});
    EXPECT_EQ(tab_->selecionada(), 7);
    // With a cell selected, a drag between two others swaps those and clears it.
    tocar(7);
    tocar(4);
    arrastar(6, 8);
    EXPECT_EQ(tab_->forma(), "GLTBCMXASP");
    EXPECT_EQ(tab_->selecionada(), -1);
}

TEST_F(TabuleiroFormacaoTest, TorreNaoEntra) {
    arrastar(1, 2);
    tocar(2);
    EXPECT_EQ(tab_->forma(), FORMA);
    EXPECT_EQ(tab_->selecionada(), -1);
    // A release on another cell than the press is ignored.
    tab_->_pressionar(5, centro(5));
    tab_->_soltar(6, centro(6));
    EXPECT_EQ(tab_->selecionada(), -1);
    EXPECT_EQ(mudou_, 0);
}

TEST_F(TabuleiroFormacaoTest, DefinirAvisaSempre) {
    // Setting the formation it already has still counts as a change for the listeners.
    tab_->definir(FORMA);
    EXPECT_EQ(mudou_, 1);
    tab_->definir("PLTACMSBXG");
    EXPECT_EQ(mudou_, 2);
    EXPECT_EQ(tab_->forma(), "PLTACMSBXG");
}

}  // namespace
