// The tutorial drawn by the real renderer (Mesa's software GL offscreen) at
// a phone's size: the arena, the HUD and the guide together, played by taps
// fed to the interface, with a picture at a few steps (the first hand, the
// walk with its ring, a single guided card, the golem's power button, the
// last blow and the end). Saved under build/capturas for people to look at.
#include <gtest/gtest.h>

#include <set>

#include "comum/pasta_temporaria.hpp"
#include "comum/render_jogo.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_event.hpp"
#include "engine/ui/ui.hpp"
#include "game/regras/balanco.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scripts/duelo/guia_duelo.hpp"
#include "game/scripts/duelo/guia_peca.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

namespace {

using namespace eng;

class GuiaRender : public comum::ComEstilo {
protected:
    static constexpr Vec2 TAMANHO{390, 844};
    static constexpr float RAZAO = 2;

    void SetUp() override {
        comum::ComEstilo::SetUp();
        if (IsSkipped()) return;
        armazem_ = std::make_unique<base::PastaArmazem>(pasta_.caminho());
        Partida::configurar(armazem_.get());
        GuiaDuelo::configurar(armazem_.get());
        Balanco::padrao();
        nova_ui(TAMANHO, RAZAO);
    }
    void TearDown() override {
        tree_.reset();
        ui_.reset();
        GuiaDuelo::configurar(nullptr);
        GuiaPartida::fazer_tutorial = nullptr;
        GuiaPartida::fazer_treino = nullptr;
        Partida::configurar(nullptr);
        comum::ComEstilo::TearDown();
    }

    // The arena, a screen with the HUD and the controller, as the navigator
    // makes a match; the tutorial started, or the training of a class.
    void montar(char treino = 0) {
        arena_ = tree_->root().add<Arena3D>();
        arena_->camera->set_viewport_size(TAMANHO);
        auto* tela = tree_->root().add<Control>("Tela");
        tela->fill_parent();
        tela->set_mouse_filter(MouseFilter::Ignore);
        tela->set_theme(Estilo::tema());
        hud_ = tela->add<HudDuelo>();
        auto p = std::make_unique<Partida>();
        p->arena = arena_;
        p->hud = hud_;
        partida_ = tree_->root().add_child(std::move(p));
        conexoes_ += hud_->carta_escolhida.connect([this](const std::string& id) { partida_->_on_carta(id); });
        conexoes_ += hud_->passar_turno.connect([this] { partida_->_on_passar(); });
        conexoes_ += hud_->construir_torre.connect([this] { partida_->_on_construir(); });
        conexoes_ += hud_->pular_tutorial.connect([this] { partida_->pular_tutorial(); });
        conexoes_ += hud_->mao_medida.connect([this] { partida_->_mao_medida(); });
        if (treino) {
            partida_->treino = std::string(1, treino);
            partida_->iniciar("", true);
        } else {
            partida_->iniciar("", true, true);
        }
    }

    void passar(double seg) {
        for (double t = 0; t < seg - 1e-9; t += 1.0 / 30) {
            tree_->step(1.0 / 30);
            ui_->layout();
        }
    }
    bool ate_a_vez(double limite = 120) {
        const double fim = tree_->time() + limite;
        while (tree_->time() < fim) {
            if (partida_->_fim_mostrado == partida_->_geracao) return false;
            if (partida_->_livre() && partida_->e->turno == 0 && partida_->e->fim < 0) return true;
            passar(1.0 / 30);
        }
        return false;
    }
    void tocar_tela(Vec2 p) {
        ui_->feed({.type = InputType::Press, .pointer = 0, .position = p, .touch = true, .pressed = true});
        ui_->feed({.type = InputType::Release, .pointer = 0, .position = p, .touch = true});
    }
    // A tap on a cell, through the interface: it must fall through the HUD.
    void tocar_casa(Casa c) {
        for (int i = 0; i < 120 && arena_->camera->em_transicao(); ++i) passar(1.0 / 30);
        ui_->layout();
        const Vec2 p = arena_->camera->project(arena_->mundo(c));
        ASSERT_EQ(arena_->tabuleiro->casa_na_tela(*arena_->camera, p), c);
        if (Control* por_cima = ui_->hit_test(p)) FAIL() << "o toque cai em " << por_cima->name();
        tocar_tela(p);
    }
    void apertar(const Control& b) {
        ui_->layout();
        tocar_tela(b.global_rect().center());
    }

    Image capturar(const std::string& nome) {
        Image img;
        for (int i = 0; i < 2; ++i) {
            tree_->step(1.0 / 60);
            img = desenhar_ui(TAMANHO, RAZAO, true);
        }
        comum::gravar(img, nome + ".png");
        return img;
    }

    PastaTemporaria pasta_;
    std::unique_ptr<base::PastaArmazem> armazem_;
    Arena3D* arena_ = nullptr;
    HudDuelo* hud_ = nullptr;
    Partida* partida_ = nullptr;
    base::ScopedConnections conexoes_;
};

TEST_F(GuiaRender, PassosDoTutorial) {
    montar();
    auto* guia = dynamic_cast<GuiaDuelo*>(partida_->_guia);
    ASSERT_NE(guia, nullptr);
    const std::set<std::string> fotos{"carta1", "mover", "carta_volta", "botao_barreira", "atacar_torre"};
    std::set<std::string> esperadas = fotos;
    esperadas.insert("aprendeu");
    std::set<std::string> tiradas;
    int passos = 0;
    while (ate_a_vez() && passos++ < 80) {
        const std::string passo = guia->passo();
        const EstadoDuelo& e = *partida_->e;
        if (fotos.count(passo) && !tiradas.count(passo)) {
            passar(1.2);  // the hand dealt, the panel popped, a ring under way
            tiradas.insert(passo);
            const Image q = capturar("tutorial_" + passo);
            ASSERT_FALSE(q.pixels.empty());
            // The guide panel stands inside the screen.
            const Rect r = hud_->find<Control>("Guia")->global_rect();
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.right(), TAMANHO.x);
        }
        if (e.fase == Fase::carta) {
            // A tap on the guided card as dealt.
            const std::string id = hud_->cartas_guiadas.at(0);
            CartaUI* escolhida = nullptr;
            for (int i = 0; i < 90 && !escolhida; ++i) {
                passar(1.0 / 30);
                for (const auto& c : hud_->cartas_mao())
                    if (c && c->id == id) escolhida = c.get();
            }
            passar(0.8);  // dealt and settled
            ASSERT_NE(escolhida, nullptr) << id;
            apertar(*escolhida);
            passar(HudDuelo::ESPERA_CARTA + 0.1);
        } else if (passo == "botao_barreira") {
            auto* poder = hud_->find<Control>("Poder");
            ASSERT_TRUE(poder && poder->is_visible_in_tree());
            apertar(*poder);
        } else if (passo.empty()) {
            tocar_casa({2, 2});
            tocar_casa({3, 2});
        } else {
            tocar_casa(guia->alvo());
        }
        passar(1.0 / 30);
        if (passo == "mover" && !tiradas.count("aprendeu")) {
            // The enemy's turn opens with the lesson's toast.
            for (int i = 0; i < 150 && !hud_->find<Control>("Aprendeu"); ++i) passar(1.0 / 30);
            ASSERT_NE(hud_->find<Control>("Aprendeu"), nullptr) << "o aviso da lição aparece";
            EXPECT_FALSE(hud_->find<Control>("Guia")->is_visible()) << "o painel do guia some na vez do inimigo";
            passar(0.5);
            tiradas.insert("aprendeu");
            capturar("tutorial_aprendeu");
        }
    }
    EXPECT_EQ(tiradas, esperadas);
    ASSERT_EQ(partida_->e->fim, 0);
    passar(1.9);  // the overlay in place, before the tutorial-complete notice
    capturar("tutorial_vitoria");
    EXPECT_TRUE(hud_->tem_fim());
    passar(1.0);
    capturar("tutorial_fim");
}

// The builder's training: the power button while the build is armed, and
// a pass step with its button next to the guide panel.
TEST_F(GuiaRender, TreinoDoConstrutor) {
    montar('O');
    auto* guia = dynamic_cast<GuiaPeca*>(partida_->_guia);
    ASSERT_NE(guia, nullptr);
    std::set<std::string> tiradas;
    int passos = 0;
    while (ate_a_vez() && !guia->concluido() && passos++ < 20) {
        const std::string passo = guia->passo();
        if ((passo == "0" || passo == "2") && !tiradas.count(passo)) {
            passar(0.8);
            tiradas.insert(passo);
            capturar("treino_construtor_" + passo);
        }
        if (passo.ends_with("botao")) {
            apertar(*hud_->find<Control>("Poder"));
        } else if (passo == "2" || passo == "4" || passo == "6") {
            auto* passar_vez = hud_->find<Control>("Passar");
            ASSERT_TRUE(passar_vez && passar_vez->is_visible_in_tree());
            apertar(*passar_vez);
        } else {
            tocar_casa(guia->alvo());
        }
        passar(1.0 / 30);
    }
    EXPECT_EQ(tiradas, (std::set<std::string>{"0", "2"}));
    passar(4.0);
    capturar("treino_construtor_fim");
    EXPECT_TRUE(hud_->tem_fim());
}

}  // namespace
