/*
 * Tests the deck builder in automatic and manual mode, from its hand, pins and slots to its
 * naming, formation and budget windows. The fixture points the static deck and wallet stores at a
 * temporary folder, and abrir() builds a screen from what they hold, so a test writes its mode and
 * decks before calling it. Edits stay inside the builder until "Pronto" stores them, while naming
 * a slot stores at once. Decks are compared as ordered lists of class letters, which makes two
 * counts with the same pieces equal as text.
 */
#include "game/ui/duelo/decks/montar_deck.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/arquivos.hpp"
#include "base/config.hpp"
#include "comum/encaixe_telas.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_field.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/ui/duelo/decks/ficha_classe.hpp"
#include "game/ui/duelo/decks/tabuleiro_formacao.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/scripts/duelo/conexao_falsa.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

namespace {

using base::Json;

// The user folder, counting the reads of one file.
class ArmazemContado final : public base::Armazem {
public:
    ArmazemContado(base::Armazem& a, std::string_view nome) : a_(a), nome_(nome) {}
    bool existe(std::string_view p) const override { return a_.existe(p); }
    std::optional<std::string> ler(std::string_view p) const override {
        // Reads of other files pass through uncounted, so the number speaks for the one named
        // file.
        if (p == nome_) ++leituras;
        return a_.ler(p);
    }
    bool gravar(std::string_view p, std::string_view d, bool privado) override { return a_.gravar(p, d, privado); }
    std::vector<std::string> listar(std::string_view d) const override { return a_.listar(d); }
    bool renomear(std::string_view de, std::string_view para) override { return a_.renomear(de, para); }
    bool remover(std::string_view p) override { return a_.remover(p); }
    // Mutable because ler() is const in the interface and still has to count.
    mutable int leituras = 0;

private:
    // Held by reference: the wrapped store must outlive this one.
    base::Armazem& a_;
    std::string nome_;
};

class MontarDeckTest : public TemaTest {
protected:
    // usuario_ takes its path from pasta_, which is declared earlier and therefore already built.
    // The draft is cleared because a builder opening on a leftover one would start from another
    // test's edit.
    MontarDeckTest() : usuario_(pasta_.caminho()) {
        ArquivoDecks::configurar(&usuario_, &relogio_);
        Carteira::configurar(&usuario_, &relogio_);
        ArquivoDecks::limpar_rascunho();
        carteira_ = Cash::instalar(tree_);
        quadro();
    }
    // The stores are static and hold pointers to usuario_ and relogio_. This body runs before the
    // members are destroyed, so the pointers are dropped while they still point to live objects.
    ~MontarDeckTest() override {
        ArquivoDecks::configurar(nullptr);
        Carteira::configurar(nullptr);
    }
    // Replaces the current builder, as leaving the screen and coming back would. The old one is
    // queued for deletion and goes away as frames run, so a reference from an earlier call must
    // not be used afterwards.
    MontarDeck& abrir() {
        if (tela_md_) tela_md_->queue_free();
        tela_md_ = tela().add<MontarDeck>();
        cx_ += tela_md_->pronto.connect([this](const std::string& d) { pronto_ = d; });
        for (int i = 0; i < 3; ++i) quadro();
        return *tela_md_;
    }
    eng::Button* botao(std::string_view nome) { return tela_md_->find<eng::Button>(nome); }
    // Searches the builder unless em is given; tests pass the open window to press a button that
    // belongs to it.
    void apertar(std::string_view nome, eng::Control* em = nullptr) {
        eng::Button* b = (em ? em : tela_md_)->find<eng::Button>(nome);
        ASSERT_NE(b, nullptr) << nome;
        ASSERT_FALSE(b->disabled()) << nome;
        b->press();
        quadro();
    }
    // Has to run before abrir(), because the builder takes its mode from the store when it opens.
    void manual() { ArquivoDecks::_gravar_auto_ligado(false); }
    // Puts the pieces in the fixed class order, so the order in which they were added does not
    // affect a comparison.
    static std::string l(const Contagem& c) { return DeckDuelo::para_lista(DeckDuelo::na_ordem(c)); }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    base::RelogioVirtual relogio_{0, 1800000000};
    ConexaoFalsa rede_;
    Carteira* carteira_ = nullptr;
    MontarDeck* tela_md_ = nullptr;
    std::string pronto_;
    base::ScopedConnections cx_;
};

TEST_F(MontarDeckTest, PrimeiraVezNoAutomaticoCompletaTudo) {
    MontarDeck& m = abrir();
    EXPECT_TRUE(m.modo_auto());
    // Nothing was picked by hand, yet the hand below is full: escolhidas() holds just the pins,
    // while cnt() is the deck after the automatic fill.
    EXPECT_TRUE(m.escolhidas().empty());
    EXPECT_EQ(DeckDuelo::total(m.cnt()), 9);
    EXPECT_EQ(DeckDuelo::total(m.resultado().automatico), 9);  // every place silver
    EXPECT_TRUE(botao("Limpar")->disabled());
    EXPECT_FALSE(botao("Pronto")->disabled());
    EXPECT_FALSE(botao("Equilibrado")->is_visible());
    apertar("Pronto");
    // The signal carries the deck as one letter per piece, nine in all.
    EXPECT_EQ(pronto_.size(), 9u);
    EXPECT_EQ(l(ArquivoDecks::slots()[0]), l(m.cnt()));
}

TEST_F(MontarDeckTest, ManualComecaNoEquilibrado) {
    manual();
    MontarDeck& m = abrir();
    EXPECT_FALSE(m.modo_auto());
    EXPECT_EQ(l(m.cnt()), l(DeckDuelo::deck_equilibrado()));
    // The balanced deck costs 29 of the 36 points, so the refusal that follows comes from the nine
    // places being full and not from the budget.
    EXPECT_EQ(m.find<eng::Label>("Pontos")->text(), Textos::t("regras.deck_pontos", {{"n", 29}, {"total", 36}}));
    // Full: a tap on an unlocked card is refused and nothing changes.
    m._somar('G', 1);
    EXPECT_EQ(l(m.cnt()), l(DeckDuelo::deck_equilibrado()));
    EXPECT_FALSE(m.linhas().at('G').mais->is_visible());
    auto* menos = m.find<eng::Control>("Lugar0")->find<eng::Control>("Menos", false);
    EXPECT_TRUE(menos->is_visible());
    // Removing and adding again: the ninth piece fills the hand.
    m._tocar_mao(0);
    EXPECT_EQ(DeckDuelo::total(m.cnt()), 8);
    EXPECT_TRUE(botao("Pronto")->disabled());
    m._somar('G', 1);
    EXPECT_EQ(DeckDuelo::total(m.cnt()), 9);
    // A locked class is never added.
    m._somar('G', -1);
    m._somar('D', 1);
    EXPECT_EQ(DeckDuelo::copias(m.cnt(), 'D'), 0);
}

TEST_F(MontarDeckTest, AutomaticoIdaEVoltaDaOMesmoDeck) {
    manual();
    MontarDeck& m = abrir();
    const std::string antes = l(m.cnt());
    // The second round would show a drift that the first conversion between deck and pins had left
    // behind.
    for (int i = 0; i < 2; ++i) {
        apertar("Modo");
        EXPECT_TRUE(m.modo_auto());
        EXPECT_EQ(l(m.cnt()), antes);
        apertar("Modo");
        EXPECT_FALSE(m.modo_auto());
        EXPECT_EQ(l(m.cnt()), antes);
    }
    EXPECT_FALSE(ArquivoDecks::auto_ligado());
}

TEST_F(MontarDeckTest, PinosDeAutoPreenchimento) {
    MontarDeck& m = abrir();
    m._somar('A', 1);
    m._somar('A', 1);
    EXPECT_EQ(DeckDuelo::copias(m.escolhidas(), 'A'), 2);
    // At least two, not exactly two: the automatic fill may add more copies of A beside the pinned
    // ones.
    EXPECT_GE(DeckDuelo::copias(m.cnt(), 'A'), 2);
    // A silver place of a class without pins is refused; a pinned class gives one pin back.
    const std::string mao = m.mao_lista();
    // Looks for a place whose class has no pin at all. With no break, the loop keeps the last such
    // place.
    int sem_pino = -1;
    for (int i = 0; i < 9; ++i)
        if (DeckDuelo::copias(m.escolhidas(), mao[i]) == 0) sem_pino = i;
    ASSERT_GE(sem_pino, 0);
    m._tocar_mao(sem_pino);
    EXPECT_EQ(DeckDuelo::total(m.escolhidas()), 2);
    // The hand read earlier still gives the right position, because the refused tap changed
    // nothing.
    m._tocar_mao(static_cast<int>(mao.find('A')));
    EXPECT_EQ(DeckDuelo::copias(m.escolhidas(), 'A'), 1);
    apertar("Limpar");
    EXPECT_TRUE(m.escolhidas().empty());
}

// Slot 2 was never stored, so it opens with the balanced deck, and coming back to slot 0 must
// bring the edit and not what the store has.
TEST_F(MontarDeckTest, TrocarSlotGuardaEdicaoEProntoSalvaOsDois) {
    manual();
    MontarDeck& m = abrir();
    m._tocar_mao(0);
    m._somar('L', 1);
    const std::string slot0 = l(m.cnt());
    m._trocar_slot(2);
    EXPECT_EQ(m.slot(), 2);
    EXPECT_EQ(l(m.cnt()), l(DeckDuelo::deck_equilibrado()));
    m._trocar_slot(0);
    EXPECT_EQ(l(m.cnt()), slot0);
    // Back stores nothing.
    EXPECT_TRUE(m.tratar_voltar());
    EXPECT_FALSE(usuario_.existe(ArquivoDecks::ARQUIVO));

    // The first builder was left without saving, so the same edits are made again. They start from
    // the same balanced deck and must end in the same text, which lets slot0 serve as the expected
    // value.
    MontarDeck& n = abrir();
    n._tocar_mao(0);
    n._somar('L', 1);
    n._trocar_slot(2);
    n._trocar_slot(0);
    apertar("Pronto");
    auto s = ArquivoDecks::slots();
    EXPECT_EQ(l(s[0]), slot0);
    // Slot 2 was merely visited, yet its deck is valid, so it is stored together with the edited
    // one.
    EXPECT_EQ(l(s[2]), l(DeckDuelo::deck_equilibrado()));
    EXPECT_EQ(ArquivoDecks::ativo(), 0);
}

TEST_F(MontarDeckTest, CopiaInvalidaDeOutroSlotNaoESalva) {
    manual();
    MontarDeck& m = abrir();
    m._trocar_slot(1);
    m._tocar_mao(0);  // slot 1 now holds 8 pieces
    m._trocar_slot(0);
    apertar("Pronto");
    // Slot 0 is whole and gets saved, but the copy of slot 1 with 8 of 9 pieces is left out, and
    // the slot stays empty in the store.
    EXPECT_TRUE(ArquivoDecks::slots()[1].empty());
    EXPECT_FALSE(ArquivoDecks::slots()[0].empty());
}

TEST_F(MontarDeckTest, NomearOutroSlotNaoOAtiva) {
    // A stored deck in slot 0 makes it the active one, which gives the test something that naming
    // slot 2 could wrongly change.
    ArquivoDecks::salvar_slot(0, DeckDuelo::deck_equilibrado());
    manual();
    MontarDeck& m = abrir();
    m._trocar_slot(2);
    apertar("Lapis");
    ASSERT_TRUE(m.janela_aberta());
    m._salvar_nome("  Meu deck  ");
    quadro();
    EXPECT_FALSE(m.janela_aberta());
    EXPECT_EQ(ArquivoDecks::nome_salvo(2), "Meu deck");
    EXPECT_EQ(ArquivoDecks::ativo(), 0);
    // Naming a slot that had nothing stored also stores the deck it was showing.
    EXPECT_FALSE(ArquivoDecks::slots()[2].empty());
    // An empty name brings back the default, which counts from one: slot index 2 reads as deck 3.
    m._salvar_nome("");
    EXPECT_EQ(ArquivoDecks::nome(2), Textos::t("regras.deck_padrao", {{"n", 3}}));
    EXPECT_GE(rede_.envios_decks, 2);
}

// The naming window's field is the lobby's: the same look and the same
// standing among touch buttons (their widened areas never take its touches).
TEST_F(MontarDeckTest, CampoDoNomeEOCampoDoLobby) {
    ArquivoDecks::salvar_slot(0, DeckDuelo::deck_equilibrado());
    manual();
    MontarDeck& m = abrir();
    apertar("Lapis");
    ASSERT_TRUE(m.janela_aberta());
    auto* campo = m.janela()->find<eng::TextField>("Campo");
    ASSERT_NE(campo, nullptr);
    // A real lobby field is built next to it, so the comparison follows the lobby's style instead
    // of fixed numbers.
    auto* lobby = tela().add_child(LobbyOnline::campo("", ""));
    quadro();
    const auto& obstaculos = BotaoToque::obstaculos();
    EXPECT_NE(std::find(obstaculos.begin(), obstaculos.end(), campo), obstaculos.end());
    EXPECT_EQ(campo->minimum_size().y, lobby->minimum_size().y);
    EXPECT_EQ(campo->theme_font_size(), lobby->theme_font_size());
    EXPECT_EQ(campo->theme_color("font_color"), lobby->theme_color("font_color"));
    for (const char* caixa : {"normal", "focus"}) {
        SCOPED_TRACE(caixa);
        const eng::FlatBox* a = campo->theme_style(caixa)->as_flat();
        const eng::FlatBox* b = lobby->theme_style(caixa)->as_flat();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->fill, b->fill);
        EXPECT_EQ(a->border_color, b->border_color);
        EXPECT_EQ(a->border.top, b->border.top);
    }
    // Slot 0 has no name of its own, so the default one appears as a hint and not as text the
    // player would have to delete.
    EXPECT_EQ(campo->text(), "");
    EXPECT_EQ(campo->placeholder(), Textos::t("regras.deck_padrao", {{"n", 1}}));
    EXPECT_EQ(campo->max_length(), ArquivoDecks::NOME_MAX);
}

TEST_F(MontarDeckTest, DeckForaDoOrcamentoAbreOBalancoECompleta) {
    rede_.entrou = true;
    // With every deck class unlocked, the deck can be out of bounds for its points but not for a
    // locked class.
    carteira_->_ao_cash(Json{{"liberadas", std::string(DadosDuelo::ORDEM_CLASSES)}});
    ArquivoDecks::salvar_slot(0, DeckDuelo::contar("DDDGGGAAA"));
    // Guards the premise: if the costs changed and this deck fitted the budget, the test would
    // stop here instead of failing further on for an unclear reason.
    ASSERT_FALSE(DeckDuelo::motivo_fora(DeckDuelo::contar("DDDGGGAAA")).empty());
    manual();
    MontarDeck& m = abrir();
    ASSERT_TRUE(m.janela_aberta());
    ASSERT_NE(m.janela()->find<eng::Button>("Completar"), nullptr);
    apertar("Completar", m.janela());
    quadro();
    EXPECT_FALSE(m.janela_aberta());
    EXPECT_TRUE(m.modo_auto());
    // Completing also switches the stored mode to automatic, not just the mode of this screen.
    EXPECT_TRUE(ArquivoDecks::auto_ligado());
    EXPECT_TRUE(DeckDuelo::valido(m.cnt()));
}

TEST_F(MontarDeckTest, AvisoDoNavegadorTomaOLugarDoBalanco) {
    rede_.entrou = true;
    carteira_->_ao_cash(Json{{"liberadas", std::string(DadosDuelo::ORDEM_CLASSES)}});
    ArquivoDecks::salvar_slot(0, DeckDuelo::contar("DDDGGGAAA"));
    MontarDeck& m = abrir();
    // The same deck as in the budget test would have its own window open here; the notice must
    // replace that window, not wait behind it.
    m.avisar("aviso");
    quadro();
    ASSERT_TRUE(m.janela_aberta());
    EXPECT_EQ(m.janela()->find<eng::Button>("Completar"), nullptr);
    EXPECT_NE(m.janela()->find<eng::Button>("Entendi"), nullptr);
    EXPECT_TRUE(m.tratar_voltar());  // closes the window, stays
    quadro();
    EXPECT_FALSE(m.janela_aberta());
}

TEST_F(MontarDeckTest, FormacaoAutomaticaViraVazia) {
    manual();
    MontarDeck& m = abrir();
    m.abrir_posicoes();
    quadro();
    TabuleiroFormacao* t = m.tab_forma();
    ASSERT_NE(t, nullptr);
    const std::string automatica = t->forma();
    // Leaves a press open on the board, so the formation set next also has to cope with a
    // half-made gesture.
    t->_pressionar(0, {});
    std::string outra = automatica;
    std::swap(outra[0], outra[9]);
    t->definir(outra);
    apertar("FormaPronta", m.janela());
    quadro();
    EXPECT_EQ(m.forma(), outra);
    m.abrir_posicoes();
    quadro();
    // The automatic formation is kept as an empty string, not as the letters it stands for at the
    // moment.
    apertar("Automatico", m.janela());
    apertar("FormaPronta", m.janela());
    quadro();
    EXPECT_EQ(m.forma(), "");
    // Reaches the store with ready only.
    m.abrir_posicoes();
    quadro();
    m.tab_forma()->definir(outra);
    apertar("FormaPronta", m.janela());
    quadro();
    // The window's own button hands the formation to the builder alone; the file appears when the
    // whole deck is confirmed.
    EXPECT_FALSE(usuario_.existe(ArquivoDecks::ARQUIVO));
    apertar("Pronto");
    EXPECT_EQ(ArquivoDecks::formacao(0), outra);
}

// Training a piece from its sheet and coming back: the next builder opens on
// the slot being edited with its deck, pins, variant and formation, in
// either mode, and the draft is spent.
TEST_F(MontarDeckTest, VerEmAcaoGuardaAEdicaoParaOProximo) {
    // The button that leaves for the training exists only for a class with a script, so the hook
    // answers yes to each of them. It is static and has to be cleared at the end.
    FichaClasse::tem_roteiro = [](char) { return true; };
    for (bool automatico : {false, true}) {
        SCOPED_TRACE(automatico ? "auto" : "manual");
        ArquivoDecks::_gravar_auto_ligado(automatico);
        MontarDeck& m = abrir();
        m._trocar_slot(3);
        if (automatico) {
            // The pins are cleared first so that the draft holds exactly one A and one L, which
            // the next builder must return as pins and not as filled places.
            m._limpar_escolhidas();
            m._somar('A', 1);
            m._somar('L', 1);
            m._outra_variante();
        } else {
            m._tocar_mao(0);
            m._somar('L', 1);
        }
        quadro();
        m.abrir_posicoes();
        quadro();
        ASSERT_NE(m.tab_forma(), nullptr);
        std::string forma = m.tab_forma()->forma();
        std::swap(forma[0], forma[9]);
        m.tab_forma()->definir(forma);
        apertar("FormaPronta", m.janela());
        ASSERT_EQ(m.forma(), forma);
        // Copied before abrir() replaces the builder that m refers to.
        const std::string deck = l(m.cnt()), pinos = l(m.escolhidas());
        const int variante = m.variante();
        std::string visto;
        cx_ += m.ver_peca.connect([&](const std::string& k) { visto = k; });
        m.abrir_ficha('A');
        quadro();
        apertar("VerEmAcao", m.janela());
        EXPECT_EQ(visto, "A");
        MontarDeck& n = abrir();
        EXPECT_EQ(n.slot(), 3);
        EXPECT_EQ(l(n.cnt()), deck);
        EXPECT_EQ(l(n.escolhidas()), pinos);
        EXPECT_EQ(n.variante(), variante);
        EXPECT_EQ(n.forma(), forma);
        // A draft left behind would reopen this edit the next time, over whatever the store holds
        // by then.
        EXPECT_FALSE(ArquivoDecks::tem_rascunho());
    }
    FichaClasse::tem_roteiro = nullptr;
}

// A refresh of the builder reads the deck store once, however many tabs it paints.
TEST_F(MontarDeckTest, AtualizarLeOsDecksUmaVez) {
    manual();
    ArquivoDecks::salvar_slot(1, DeckDuelo::deck_equilibrado(), false);
    ArquivoDecks::renomear(3, "Meu");
    ArmazemContado contado(usuario_, ArquivoDecks::ARQUIVO);
    ArquivoDecks::configurar(&contado, &relogio_);
    MontarDeck& m = abrir();
    // Discards the reads made while the screen was opening. No frame runs between the signal and
    // the check, so what is counted is the refresh made by the signal itself.
    contado.leituras = 0;
    carteira_->mudou.emit();
    EXPECT_EQ(contado.leituras, 1);
    EXPECT_EQ(m.find<eng::Button>("Aba3")->text(), "Meu");
    // The store keeps a pointer to contado, a local object, so it must go back to usuario_ before
    // the test returns.
    ArquivoDecks::configurar(&usuario_, &relogio_);
}

TEST_F(MontarDeckTest, CabeNasTelasDeTelefone) {
    abrir();
    for (int i = 0; i < 30; ++i) quadro();
    // The card stages and the rays clip what reaches past them on purpose.
    auto falhas = comum::conferir_telas(ui_, *tela_md_, comum::TAMANHOS_TELA, [](const eng::Control& c) {
        // A "Palco" is excused only directly under a node named "VBox"; anywhere else it is
        // checked like the other controls.
        return (c.name() == "Palco" && c.parent_control() && c.parent_control()->name() == "VBox") ||
               c.name() == "Raios";
    });
    EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
}

}  // namespace

namespace {

TEST_F(MontarDeckTest, PinosCarosPedemParaTirarPontos) {
    rede_.entrou = true;
    carteira_->_ao_cash(Json{{"liberadas", std::string(DadosDuelo::ORDEM_CLASSES)}});
    MontarDeck& m = abrir();
    for (int i = 0; i < 6; ++i) m._somar('D', 1);  // pins ignore the budget
    ASSERT_EQ(DeckDuelo::copias(m.escolhidas(), 'D'), 6);
    // Six pins leave three places to fill, but the pinned pieces alone already cost too much for
    // any filling to fit the 36 points.
    ASSERT_FALSE(m.resultado().ok);
    EXPECT_EQ(m.resultado().motivo, "pontos");
    auto* aviso = m.find<eng::Label>("AvisoAuto");
    EXPECT_TRUE(aviso->is_visible());
    const std::string esperado = Textos::t("menu.deck_tirar_pontos", {{"lista", "x"}, {"n", 36}});
    // Compares just the first 12 characters, because the list of pieces in the real message is not
    // the "x" used for the expected text.
    EXPECT_EQ(aviso->text().substr(0, 12), esperado.substr(0, 12));
    EXPECT_TRUE(botao("Pronto")->disabled());
    EXPECT_EQ(m.linhas().at('D').qtd->theme_color("font_color"), FichaClasse::COR_FALTA);
    // Taking pins back out of the hand makes the deck whole again.
    for (int i = 0; i < 6 && !m.resultado().ok; ++i) m._tocar_mao(static_cast<int>(m.mao_lista().find('D')));
    EXPECT_TRUE(m.resultado().ok);
    EXPECT_FALSE(aviso->is_visible());
    EXPECT_FALSE(botao("Pronto")->disabled());
}

}  // namespace
