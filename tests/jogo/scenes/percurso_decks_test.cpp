// The deck builder and the collection played on the program's input road:
// the class cards in their scrolling lists answer a tap of the mouse and of
// a finger, while a drag over them scrolls the list and adds nothing.
#include "engine/ui/image_rect.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/ui/duelo/decks/arsenal.hpp"
#include "game/ui/duelo/decks/montar_deck.hpp"
#include "game/ui/duelo/menu/menu_principal.hpp"
#include "jogo/scenes/percurso_fixture.hpp"

namespace {

class PercursoDecks : public PercursoTest {
protected:
    // Taps with the mouse or with a finger, as the case asks.
    void tocar_com(bool com_dedo, eng::Vec2 p) {
        if (com_dedo)
            tocar(p);
        else
            clicar(p);
        frames(2);
    }
    // Scrolls the list until the control is wholly in view, by dragging.
    void trazer(eng::ScrollArea& lista, const eng::Control& c) {
        for (int i = 0; i < 20; ++i) {
            const eng::Rect v = lista.global_rect(), r = c.global_rect();
            if (r.y >= v.y && r.y + r.h <= v.y + v.h) return;
            const float dy = r.y < v.y ? 200.0f : -200.0f;
            const eng::Vec2 meio = centro(lista);
            arrastar_dedo(meio, meio + eng::Vec2{0, dy});
            segundos(1);
        }
    }
};

TEST_F(PercursoDecks, CartoesDoMontadorAtendemOToque) {
    for (bool com_dedo : {false, true}) {
        SCOPED_TRACE(com_dedo ? "finger" : "mouse");
        Navegador& n = menu();
        clicar(*botao("menu.montar_deck"));
        segundos(1);
        auto* m = dynamic_cast<MontarDeck*>(n.montador_atual());
        ASSERT_NE(m, nullptr);
        auto* lista = m->find<eng::ScrollArea>("Rolagem");
        ASSERT_NE(lista, nullptr);
        const MontarDeck::Linha& g = m->linhas().at('G');

        // Automatic mode: a tap on a pinned piece's place in the hand takes its pin out, a tap on the card puts it back.
        if (!m->modo_auto()) {  // the mode the last round left
            clicar(*m->find<eng::Control>("Modo"));
            frames(10);
        }
        ASSERT_TRUE(m->modo_auto());
        const int pinos = DeckDuelo::total(m->escolhidas());
        const int lugar = int(m->mao_lista().rfind('G'));
        ASSERT_GE(lugar, 0);
        tocar_com(com_dedo, centro(*m->find<eng::Control>("Lugar" + std::to_string(lugar))));
        ASSERT_EQ(DeckDuelo::total(m->escolhidas()), pinos - 1) << "a tap on the hand's place";
        trazer(*lista, *g.painel);
        tocar_com(com_dedo, centro(*g.retrato));
        EXPECT_EQ(DeckDuelo::total(m->escolhidas()), pinos) << "a tap on the card";

        // Manual mode: a piece out by its place, back by a tap on the card's plus badge.
        clicar(*m->find<eng::Control>("Modo"));
        frames(10);
        ASSERT_FALSE(m->modo_auto());
        ASSERT_EQ(DeckDuelo::total(m->cnt()), 9);
        tocar_com(com_dedo, centro(*m->find<eng::Control>("Lugar0")));
        ASSERT_EQ(DeckDuelo::total(m->cnt()), 8);
        const int antes = DeckDuelo::copias(m->cnt(), 'G');
        trazer(*lista, *g.painel);
        ASSERT_TRUE(g.mais->is_visible_in_tree());
        tocar_com(com_dedo, centro(*g.mais));
        EXPECT_EQ(DeckDuelo::copias(m->cnt(), 'G'), antes + 1) << "a tap on the plus badge";
        EXPECT_EQ(DeckDuelo::total(m->cnt()), 9);

        // A drag that starts on a card scrolls the list and adds nothing.
        tocar_com(com_dedo, centro(*m->find<eng::Control>("Lugar0")));
        ASSERT_EQ(DeckDuelo::total(m->cnt()), 8);
        const float rolagem = lista->scroll();
        const eng::Vec2 de = centro(*g.retrato);
        if (com_dedo)
            arrastar_dedo(de, de + eng::Vec2{0, rolagem > 100 ? 120.0f : -120.0f});
        else
            arrastar_mouse(de, de + eng::Vec2{0, rolagem > 100 ? 120.0f : -120.0f});
        segundos(1);
        EXPECT_NE(lista->scroll(), rolagem);
        EXPECT_EQ(DeckDuelo::total(m->cnt()), 8);
        tree_.root().remove_child(*nav);
        nav = nullptr;
        frame();
    }
}

TEST_F(PercursoDecks, CartaoDaColecaoAbreAFicha) {
    for (bool com_dedo : {false, true}) {
        SCOPED_TRACE(com_dedo ? "finger" : "mouse");
        Navegador& n = menu();
        clicar(*botao("menu.arsenal"));
        segundos(1);
        auto* a = dynamic_cast<Arsenal*>(n.arsenal_atual());
        ASSERT_NE(a, nullptr);
        auto* lista = a->find<eng::ScrollArea>("Rolagem");
        ASSERT_NE(lista, nullptr);
        const auto& c = a->cartoes().at('D');
        trazer(*lista, *c.painel);
        tocar_com(com_dedo, centro(*c.ret));
        EXPECT_TRUE(a->ficha_aberta());
        tree_.root().remove_child(*nav);
        nav = nullptr;
        frame();
    }
}

// The formation of a deck short of pieces is refused with a notice of its
// own, not the one that asks for another deck.
TEST_F(PercursoDecks, DeckIncompletoTemAvisoDasPosicoes) {
    Navegador& n = menu();
    clicar(*botao("menu.montar_deck"));
    segundos(1);
    auto* m = dynamic_cast<MontarDeck*>(n.montador_atual());
    ASSERT_NE(m, nullptr);
    clicar(*m->find<eng::Control>("Modo"));
    frames(10);
    tocar(*m->find<eng::Control>("Lugar0"));
    frames(10);
    ASSERT_EQ(DeckDuelo::total(m->cnt()), 8);
    clicar(*botao("menu.posicoes"));
    frames(20);
    ASSERT_TRUE(m->janela_aberta());
    auto titulo = [&](std::string_view chave) {
        return achar(*m->janela(), [&](eng::Control& c) {
            auto* l = dynamic_cast<eng::Label*>(&c);
            return l && l->text() == chave;
        });
    };
    EXPECT_EQ(titulo("regras.deck_troque"), nullptr);
    EXPECT_NE(titulo("menu.posicoes_titulo"), nullptr);
}

// A first start: nothing stored, and the menu's deck strip shows the deck
// that slot 1 of the builder holds, in either mode.
TEST_F(PercursoDecks, PrimeiroInicioOMenuMostraODeckDoSlotUm) {
    for (bool modo_auto : {true, false}) {
        SCOPED_TRACE(modo_auto ? "automatic" : "manual");
        for (std::string_view f : {ArquivoDecks::ARQUIVO, ArquivoDecks::ARQUIVO_AUTO})
            if (usuario_.existe(f)) usuario_.remover(f);
        if (!modo_auto) ArquivoDecks::_gravar_auto_ligado(false);
        Navegador& n = menu();
        std::string faixa;
        eng::Control* retratos = por_nome(*n.menu_atual(), "Retrato_" + std::string(1, Navegador::deck_ativo()[0]));
        ASSERT_NE(retratos, nullptr);
        for (size_t i = 0; i < retratos->parent()->child_count(); ++i)
            faixa += retratos->parent()->child(i)->name().back();
        clicar(*botao("menu.montar_deck"));
        segundos(1);
        auto* m = dynamic_cast<MontarDeck*>(n.montador_atual());
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->slot(), 0);
        EXPECT_EQ(DeckDuelo::na_ordem(DeckDuelo::contar(m->mao_lista())), DeckDuelo::na_ordem(DeckDuelo::contar(faixa)));
        tree_.root().remove_child(*nav);
        nav = nullptr;
        frame();
    }
}

}  // namespace
