// A match against the computer played by taps through the HUD and drawn
// by the real renderer (Mesa's software GL offscreen): the arena in 3D with
// the HUD over it, in the card phase, in the action phase with a piece
// selected, in landscape, and the end overlay. The pictures go to
// build/capturas for people to look at.
#include "comum/janela_gl.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/gfx/window.hpp"
#include "game/ui/tema/recursos_3d.hpp"
#include "jogo/ui/duelo/hud/hud_partida_fixture.hpp"

namespace {

class HudPartidaDesenhada : public HudPartida {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!janela_.open({.title = "hud", .width = 64, .height = 64, .resizable = false, .vsync = false}))
            GTEST_SKIP() << "no GL ES 3 context here";
        if (!device_.attach_gl()) GTEST_SKIP() << "the GL ES context lacks what the renderer needs";
        renderer_ = std::make_unique<eng::Renderer3D>(device_);
    }
    void TearDown() override { renderer_.reset(); }

    // The arena, then the interface over it, saved as `nome`.png.
    std::unique_ptr<eng::Image> capturar(const std::string& nome) {
        const eng::Vec2 t = ui_.viewport_size();
        arena->camera->set_viewport_size(t);
        std::unique_ptr<eng::Image> img;
        for (int i = 0; i < 2; ++i) {  // the first frame tells the camera its viewport
            quadro();
            device_.begin_frame(int(t.x), int(t.y), eng::Color::hex("#0F1729"));
            renderer_->draw(tree_.root(), {.time = tree_.time()});
            eng::Canvas canvas(device_);
            canvas.begin(t, 1, tree_.time());
            ui_.draw(canvas);
            canvas.submit();
            if (auto px = device_.read_pixels()) img = std::make_unique<eng::Image>(std::move(*px));
            device_.end_frame();
        }
        EXPECT_TRUE(img);
        if (img) comum::gravar(*img, nome + ".png");
        return img;
    }
    // Plays until `pronto` holds at a moment the player may act.
    bool jogar_ate(const std::function<bool()>& pronto, double limite = 1500) {
        const double fim = tree_.time() + limite;
        while (tree_.time() < fim && !hud->tem_fim()) {
            passo();
            if (partida->_livre() && !partida->pensando() && partida->e->turno == 0 && pronto()) return true;
            if (!responder()) return false;
        }
        return false;
    }
    bool mao_pronta() const {
        const auto& mao = hud->cartas_mao();
        if (mao.empty()) return false;
        for (auto& c : mao)
            if (!c.get() || !c->ativa()) return false;
        return true;
    }

    eng::Window janela_;
    std::unique_ptr<eng::Renderer3D> renderer_;
};

TEST_F(HudPartidaDesenhada, PartidaEmCursoEFim) {
    Partida& p = criar(false, [](Partida& c) { c.nivel_ia = 0; });
    p.iniciar("GGLLAACMS", true);
    ASSERT_TRUE(p.e);

    // The second card phase, the hand dealt.
    ASSERT_TRUE(jogar_ate([&] { return p.e->rodada >= 2 && p.e->fase == Fase::carta && mao_pronta(); }));
    for (int i = 0; i < 20; ++i) passo();
    auto cartas = capturar("partida_hud_cartas");
    ASSERT_TRUE(cartas);

    // A later action phase with a piece of the player's selected.
    ASSERT_TRUE(jogar_ate([&] { return p.e->rodada >= 3 && p.e->fase == Fase::acao && p.e->pendente < 0; }))
        << "rodada " << p.e->rodada << " fase " << nome_fase(p.e->fase) << " vez " << p.e->turno << " fim " << p.e->fim;
    for (const PecaDuelo& q : p.e->pecas)
        if (q.viva() && q.o == 0 && DadosDuelo::e_personagem(q.t) && !p.e->movimentos(&q).empty()) {
            tocar_casa_pelo_hud(q.casa());
            break;
        }
    for (int i = 0; i < 20; ++i) passo();
    EXPECT_GE(p._sel, 0);
    capturar("partida_hud_acao");

    // The same moment on a landscape screen.
    ui_.set_viewport({1280, 720});
    for (int i = 0; i < 30; ++i) passo();
    capturar("partida_hud_paisagem");
    ui_.set_viewport({720, 1280});
    for (int i = 0; i < 30; ++i) passo();

    // On to the end.
    while (tree_.time() < 3000 && jogar_um_passo()) {
    }
    ASSERT_TRUE(hud->tem_fim());
    for (int i = 0; i < 120; ++i) passo();
    auto fim = capturar("partida_hud_fim");
    ASSERT_TRUE(fim);
    EXPECT_EQ(renderer_->stats().failed_programs, 0);
}

}  // namespace
