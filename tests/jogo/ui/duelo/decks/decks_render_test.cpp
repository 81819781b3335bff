// The deck builder, its formation window and the collection drawn by the
// real renderer offscreen at phone sizes and saved for people to look at.
#include <gtest/gtest.h>

#include "base/arquivos.hpp"
#include "base/json.hpp"
#include "comum/pasta_temporaria.hpp"
#include "comum/render_jogo.hpp"
#include "engine/ui/progress_track.hpp"
#include "game/regras/ajustes.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks/arsenal.hpp"
#include "game/ui/duelo/decks/montar_deck.hpp"
#include "game/ui/tema/estilo.hpp"
#include "jogo/scripts/duelo/conexao_falsa.hpp"

namespace {

using namespace eng;

class DecksRender : public comum::ComEstilo {
protected:
    void SetUp() override {
        comum::ComEstilo::SetUp();
        if (IsSkipped()) return;
        ArquivoDecks::configurar(&usuario_);
        Carteira::configurar(&usuario_);
        nova_ui({390, 844});
        carteira_ = Cash::instalar(*tree_);
        rede_.entrou = true;
        tree_->step(1.0 / 60);
        carteira_->_ao_cash(base::Json{{"saldo", 1200}, {"liberadas", "GLACMSB"}});
    }
    void TearDown() override {
        ui_.reset();
        tree_.reset();
        ArquivoDecks::configurar(nullptr);
        Carteira::configurar(nullptr);
        comum::ComEstilo::TearDown();
    }
    void passar(double s) {
        for (double t = 0; t < s; t += 1.0 / 60) {
            tree_->step(1.0 / 60);
            ui_->layout();
        }
    }
    Image salvar(Vec2 tamanho, const std::string& nome) {
        ui_->set_viewport(tamanho, 1);
        passar(0.1);
        Image q = desenhar_ui(tamanho);
        comum::gravar(q, nome + ".png");
        return q;
    }
    Control& tela() {
        auto* t = tree_->root().add<Control>("Tela");
        t->fill_parent();
        t->set_mouse_filter(MouseFilter::Ignore);
        return *t;
    }
    // The share of a bar's middle row drawn in the colour its left end has.
    static float preenchido(const Image& q, Rect r) {
        const auto cor = comum::pixel(q, {r.x + r.h / 2, r.center().y});
        return comum::preenchido(q, r, r.center().y, [cor](auto c) {
            return std::abs(c[0] - cor[0]) + std::abs(c[1] - cor[1]) + std::abs(c[2] - cor[2]) < 60;
        });
    }
    // The share of a rectangle drawn brighter than the dark panels.
    static float aceso(const Image& q, Rect r) {
        return float(comum::mancha(q, r, [](auto c) { return c[0] + c[1] + c[2] > 240; }).n) / (r.w * r.h);
    }
    static bool dentro(Rect r, Vec2 tela) { return comum::dentro(r, tela); }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_{pasta_.caminho()};
    ConexaoFalsa rede_;
    Carteira* carteira_ = nullptr;
};

TEST_F(DecksRender, MontarDeckEPosicoes) {
    ArquivoDecks::_gravar_auto_ligado(true);
    ArquivoDecks::salvar_slot(1, DeckDuelo::deck_equilibrado(), false);
    auto* m = tela().add<MontarDeck>();
    const Vec2 fone{390, 844};
    ui_->set_viewport(fone, 1);
    passar(1.0);
    const float orcamento = float(Ajustes::atual()->ORCAMENTO);
    auto* barra = m->find<ProgressTrack>("Barra");
    ASSERT_TRUE(barra);
    // The budget bar is drawn filled as far as the deck spends.
    Image q = salvar(fone, "montar_deck_390x844");
    const float cheio = barra->value() / orcamento;
    ASSERT_LT(cheio, 0.95f) << "a deck under the budget, so the bar's end shows";
    EXPECT_NEAR(preenchido(q, barra->global_rect()), cheio, 0.08f);
    // An empty slot in auto-fill mode with two pins: gold places and silver ones.
    m->_trocar_slot(0);
    m->_somar('A', 1);
    m->_somar('B', 1);
    passar(1.0);
    q = salvar(fone, "montar_deck_auto_390x844");
    const float pouco = barra->value() / orcamento;
    EXPECT_NEAR(preenchido(q, barra->global_rect()), pouco, 0.08f);
    for (Vec2 outra : {Vec2{360, 640}, Vec2{1280, 720}}) {
        q = salvar(outra, "montar_deck_" + std::to_string(int(outra.x)) + "x" + std::to_string(int(outra.y)));
        EXPECT_NEAR(preenchido(q, barra->global_rect()), pouco, 0.08f) << outra.x;
    }
    // The formation window: inside the screen, every cell inside its frame.
    m->abrir_posicoes();
    passar(0.5);
    q = salvar(fone, "posicoes_390x844");
    const Control* moldura = m->find<Control>("Moldura");
    ASSERT_TRUE(moldura && moldura->is_visible_in_tree());
    EXPECT_TRUE(dentro(moldura->global_rect(), fone));
    EXPECT_GT(aceso(q, moldura->global_rect()), 0.1f);
    // The sheet of a class still locked shows the gold padlock over its portrait.
    m->abrir_ficha('D');
    passar(0.5);
    q = salvar(fone, "montar_deck_ficha_390x844");
    const Control* janela = m->find<Control>("Janela");
    ASSERT_TRUE(janela);
    const Control* cadeado = janela->find<Control>("Cadeado");
    ASSERT_TRUE(cadeado && cadeado->is_visible_in_tree());
    EXPECT_TRUE(dentro(janela->find<Control>("Painel")->global_rect(), fone));
    EXPECT_GT(comum::mancha(q, cadeado->global_rect(), [](auto c) { return c[0] > 200 && c[1] > 150 && c[2] < 110; }).n,
              200);
    // Help and naming: a window inside the screen with its title drawn.
    for (const char* nome : {"ajuda", "nome"}) {
        if (nome == std::string_view("ajuda")) m->_abrir_ajuda();
        else m->_abrir_nome();
        passar(0.5);
        q = salvar(fone, std::string("montar_deck_") + nome + "_390x844");
        janela = nullptr;
        for (size_t i = 0; i < m->find<Control>("Tela")->child_count(); ++i)
            if (auto* j = dynamic_cast<Control*>(m->find<Control>("Tela")->child(i));
                j && j->name() == "Janela" && !j->is_queued_for_deletion())
                janela = j;
        ASSERT_TRUE(janela) << nome;
        EXPECT_TRUE(dentro(janela->find<Control>("Painel")->global_rect(), fone)) << nome;
        const Rect titulo = janela->find<Control>("Titulo")->global_rect();
        EXPECT_GT(comum::mancha(q, titulo, [](auto c) { return c[0] + c[1] + c[2] > 600; }).n, 100) << nome;
    }
}

TEST_F(DecksRender, Arsenal) {
    auto* a = tela().add<Arsenal>();
    const Vec2 fone{390, 844};
    ui_->set_viewport(fone, 1);
    passar(1.0);
    Image q = salvar(fone, "arsenal_390x844");
    // A class still locked wears a gold padlock over its card; an unlocked
    // one shows its portrait with no padlock.
    int vistos = 0;
    for (char k : {'G', 'X'}) {
        const Control* cartao = a->find<Control>(std::string("Cartao") + k);
        ASSERT_TRUE(cartao) << k;
        const Rect r = cartao->global_rect();
        if (r.bottom() > fone.y) continue;
        ++vistos;
        const Control* cad = cartao->find<Control>("Cadeado");
        const bool livre = Cash::liberada(k);
        EXPECT_EQ(cad->is_visible_in_tree(), !livre) << k;
        const auto ouro = comum::mancha(q, cad->global_rect(), [](auto c) { return c[0] > 200 && c[1] > 150 && c[2] < 110; });
        EXPECT_EQ(ouro.n > 200, !livre) << k << ": " << ouro.n << " gold pixels";
    }
    EXPECT_EQ(vistos, 2);
    salvar({360, 640}, "arsenal_360x640");
    a->abrir_ficha('V');
    passar(0.6);
    q = salvar(fone, "arsenal_ficha_390x844");
    const Control* janela = a->find<Control>("Janela");
    ASSERT_TRUE(janela);
    const Control* cad = janela->find<Control>("Cadeado");
    ASSERT_TRUE(cad && cad->is_visible_in_tree());
    EXPECT_GT(comum::mancha(q, cad->global_rect(), [](auto c) { return c[0] > 200 && c[1] > 150 && c[2] < 110; }).n, 200);
}

}  // namespace
