// The shop screen drawn by the real renderer (Mesa's software GL offscreen)
// at phone sizes: the buy tab, the skins tab, a confirmation and the skin
// choice. Saved under build/capturas for people to look at.
#include <gtest/gtest.h>

#include <functional>

#include "comum/pasta_temporaria.hpp"
#include "comum/render_jogo.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/loja/tela_loja.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

using namespace eng;

class LojaRender : public comum::ComEstilo {
protected:
    void SetUp() override {
        comum::ComEstilo::SetUp();
        if (IsSkipped()) return;
        armazem_ = std::make_unique<base::PastaArmazem>(pasta_.caminho());
        Rede::configurar(armazem_.get());
        Loja::configurar(pacote_.get(), armazem_.get());
    }
    void TearDown() override {
        ui_.reset();
        tree_.reset();
        Loja::configurar(nullptr, nullptr);
        Rede::configurar(nullptr);
        comum::ComEstilo::TearDown();
    }

    TelaLoja& cena(Vec2 tamanho) {
        tamanho_ = tamanho;
        nova_ui(tamanho);
        Rede* rede = tree_->root().add<Rede>();
        rede->equipe = true;
        tree_->root().add<Loja>();
        passar(0.05);
        rede->_despachar({{"t", "loja"},
                          {"gold", 640},
                          {"a_venda", {"natal", "ouro_real"}},
                          {"skins", {{"natal", {"guerreiro", "mago", "torre"}}}},
                          {"equipadas", {{"guerreiro", "natal"}}},
                          {"precos_packs", {{"pack_linha", 0}, {"pack_cavalaria", 450}, {"pack_arcano", 900}}}});
        auto* raiz = tree_->root().add<Control>("Tela");
        raiz->fill_parent();
        raiz->set_mouse_filter(MouseFilter::Ignore);
        TelaLoja* t = raiz->add<TelaLoja>();
        passar(0.6);
        return *t;
    }
    void passar(double seg) {
        for (double t = 0; t < seg - 1e-9; t += 1.0 / 60) {
            tree_->step(1.0 / 60);
            ui_->layout();
        }
    }
    Image capturar(const std::string& nome) {
        Image q = desenhar_ui(tamanho_);
        comum::gravar(q, nome + ".png");
        return q;
    }
    // Every visible control of that name under `raiz`.
    static std::vector<const Control*> todos(const Node& raiz, std::string_view nome) {
        std::vector<const Control*> v;
        std::function<void(const Node&)> ver = [&](const Node& n) {
            for (size_t i = 0; i < n.child_count(); ++i) {
                auto* c = dynamic_cast<const Control*>(n.child(i));
                if (c && !c->is_queued_for_deletion() && c->is_visible_in_tree() && c->name() == nome) v.push_back(c);
                ver(*n.child(i));
            }
        };
        ver(raiz);
        return v;
    }
    // The window on top, with its panel inside the screen and its title drawn.
    void janela_inteira(const Image& q, const TelaLoja& t, const std::string& sufixo) {
        const auto janelas = todos(t, "Janela");
        ASSERT_FALSE(janelas.empty()) << sufixo;
        const Control* painel = janelas.back()->find<Control>("Painel");
        EXPECT_TRUE(comum::dentro(painel->global_rect(), tamanho_)) << sufixo;
        EXPECT_GT(comum::claros(q, janelas.back()->find<Control>("Titulo")->global_rect()), 60) << sufixo;
    }

    PastaTemporaria pasta_;
    std::unique_ptr<base::PastaArmazem> armazem_;
    Vec2 tamanho_;
};

TEST_F(LojaRender, AbasJanelasEmTamanhosDeTelefone) {
    for (Vec2 tam : {Vec2{360, 640}, Vec2{412, 915}, Vec2{720, 1280}}) {
        const std::string sufixo = std::to_string(int(tam.x)) + "x" + std::to_string(int(tam.y));
        TelaLoja& t = cena(tam);
        Image q = capturar("loja_comprar_" + sufixo);
        // Whatever the width, the list and every offer in it fit the screen across.
        EXPECT_LE(t.conteudo()->global_rect().right(), tam.x + 0.5f) << sufixo;
        const auto cartoes = todos(*t.conteudo(), "Cartao");
        ASSERT_FALSE(cartoes.empty()) << sufixo;
        for (const Control* c : cartoes) {
            EXPECT_GE(c->global_rect().x, -0.5f) << sufixo;
            EXPECT_LE(c->global_rect().right(), tam.x + 0.5f) << sufixo;
        }
        // The balance of gold is drawn at the top.
        const Control* saldos = t.find<Control>("Saldos");
        EXPECT_GT(comum::claros(q, saldos->global_rect()), 80) << sufixo;
        t.lista()->set_scroll(t.lista()->max_scroll());
        passar(0.1);
        capturar("loja_comprar_fim_" + sufixo);
        // Scrolled to the end, the list's last row has come into view.
        const Rect fim = t.conteudo()->find<Control>("Fim", false)->global_rect();
        EXPECT_LE(fim.y, t.lista()->global_rect().bottom() + 0.5f) << sufixo;
        t.trocar_aba(1);
        passar(0.3);
        q = capturar("loja_skins_" + sufixo);
        EXPECT_LE(t.conteudo()->global_rect().right(), tam.x + 0.5f) << sufixo;
        // Each skin's card across the screen, with its piece drawn on its stage.
        const auto pecas = todos(*t.conteudo(), "Peca");
        ASSERT_FALSE(pecas.empty()) << sufixo;
        for (const Control* c : pecas) {
            EXPECT_GE(c->global_rect().x, -0.5f) << sufixo;
            EXPECT_LE(c->global_rect().right(), tam.x + 0.5f) << sufixo;
        }
        const Rect palco = pecas.front()->find<Control>("Palco")->global_rect();
        EXPECT_GT(comum::mancha(q, palco, [](auto c) { return c[0] + c[1] + c[2] > 240; }).n, int(palco.w * palco.h * 0.1f))
            << sufixo;
        t.abrir_escolha("mago", "natal");
        passar(0.4);
        q = capturar("loja_escolha_" + sufixo);
        janela_inteira(q, t, "escolha " + sufixo);
        t.comprar("pack:pack_cavalaria", "Cavalaria", 450);
        passar(0.4);
        q = capturar("loja_confirmar_" + sufixo);
        janela_inteira(q, t, "confirmar " + sufixo);
    }
}

}  // namespace
