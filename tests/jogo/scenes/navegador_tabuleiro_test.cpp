// The board as the player meets it in a match the navigator opens: every
// cell and the player's tower stand above what the HUD's base shows over the
// screen (the message, the hand, the tutorial's guide), on small phones too.
#include <algorithm>
#include <functional>

#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scripts/duelo/guia_duelo.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "jogo/scenes/navegador_fixture.hpp"

namespace {

struct Caso {
    eng::Vec2 tela;
    bool tutorial;
};

class NavegadorTabuleiro : public NavegadorTest, public testing::WithParamInterface<Caso> {
protected:
    NavegadorTabuleiro() { GuiaDuelo::configurar(&usuario_); }
    ~NavegadorTabuleiro() override { GuiaDuelo::configurar(nullptr); }
    bool ate(const std::function<bool()>& feito, double limite = 60) {
        for (int i = 0; i < int(limite * 60); ++i) {
            if (feito()) return true;
            if (HudDuelo* h = nav->hud_atual(); h && h->aviso_bioma_aberto()) {
                passo(0.5);
                const eng::Vec2 veu{20, ui_.viewport_size().y - 80};
                ui_.feed(toque(eng::InputType::Press, veu));
                ui_.feed(toque(eng::InputType::Release, veu));
            }
            passo();
            // The program's renderer gives the camera the screen's size as it draws.
            if (nav->arena && nav->arena->camera) nav->arena->camera->set_viewport_size(ui_.viewport_size());
        }
        return feito();
    }
    // The top of what the HUD's base shows.
    float topo_da_base(HudDuelo& h) {
        auto* base = h.find<eng::Control>("Base");
        float topo = ui_.viewport_size().y;
        for (size_t i = 0; base && i < base->child_count(); ++i)
            if (auto* c = dynamic_cast<eng::Control*>(base->child(i)); c && c->is_visible_in_tree())
                topo = std::min(topo, c->global_rect().y);
        return topo;
    }
};

TEST_P(NavegadorTabuleiro, TabuleiroInteiroAcimaDaBase) {
    const Caso caso = GetParam();
    ui_.set_viewport(caso.tela);
    if (!caso.tutorial) tutorial_visto();
    Navegador& n = abrir();
    ate([] { return false; }, 0.5);  // the menu's first frames
    if (!caso.tutorial) n.jogar(true, false);
    // The first hand dealt and armed, the guide up in the tutorial.
    ASSERT_TRUE(ate([&] {
        Partida* p = n.partida_atual();
        HudDuelo* h = n.hud_atual();
        if (!p || !h || !p->e || p->e->fase != Fase::carta || p->e->turno != 0 || !p->_livre()) return false;
        if (caso.tutorial && !h->find<eng::Control>("Guia")) return false;
        if (h->cartas_mao().empty()) return false;
        for (auto& c : h->cartas_mao())
            if (!c.get() || !c->ativa() || c->modulate().a < 0.99f) return false;
        return true;
    }));
    Partida& p = *n.partida_atual();
    HudDuelo& h = *n.hud_atual();
    const auto conferir = [&](std::string_view quando) {
        SCOPED_TRACE(quando);
        ate([] { return false; }, 1);
        ASSERT_TRUE(ate([&] { return !p.arena->camera->em_transicao(); }));
        // Over the board's near edge: the message, or the guide in the tutorial.
        auto* acima = h.find<eng::Control>(caso.tutorial ? "Guia" : "Mensagem");
        ASSERT_TRUE(acima && acima->is_visible_in_tree());
        const float topo = topo_da_base(h);
        const CameraArena& cam = *p.arena->camera;
        for (int y = 0; y < DadosDuelo::H; ++y)
            for (int x = 0; x < DadosDuelo::W; ++x) {
                const eng::Vec2 ponto = cam.project(p.arena->mundo({x, y}));
                EXPECT_LT(ponto.y, topo) << "the cell " << x << "," << y << " lies under the HUD's base";
            }
        const PecaDuelo* torre = p.e->torre(0);
        ASSERT_NE(torre, nullptr);
        Peca3D* m = p.arena->peca(torre->id);
        ASSERT_NE(m, nullptr);
        for (float alto : {0.0f, m->topo()})
            EXPECT_LT(cam.project(p.arena->mundo(torre->casa()) + eng::Vec3{0, alto, 0}).y, topo)
                << "the tower lies under the HUD's base at height " << alto;
    };
    conferir("the card phase");
    if (!caso.tutorial) return;
    // The guided card chosen, the guide asks for a piece.
    CartaUI* guiada = nullptr;
    for (auto& c : h.cartas_mao())
        if (c.get() && (h.cartas_guiadas.empty() || c->id == h.cartas_guiadas[0]) && !guiada) guiada = c.get();
    ASSERT_NE(guiada, nullptr);
    const eng::Vec2 meio = guiada->global_rect().center();
    ui_.feed(toque(eng::InputType::Press, meio));
    ui_.feed(toque(eng::InputType::Release, meio));
    ASSERT_TRUE(ate([&] {
        auto* g = h.find<eng::Control>("Guia");
        return p.e->fase == Fase::acao && p._livre() && g && g->is_visible_in_tree();
    }));
    conferir("the action phase");
}

INSTANTIATE_TEST_SUITE_P(Telas, NavegadorTabuleiro,
                         testing::Values(Caso{{360, 640}, false}, Caso{{412, 915}, false}, Caso{{360, 640}, true},
                                         Caso{{412, 915}, true}),
                         [](const testing::TestParamInfo<Caso>& i) {
                             return std::to_string(int(i.param.tela.x)) + "x" + std::to_string(int(i.param.tela.y)) +
                                    (i.param.tutorial ? "_tutorial" : "_contra_ia");
                         });

}  // namespace
