/*
 * Steps the ranked stage and its effects frame by frame and checks where things lie and how they
 * move. RanqueFX::palco() hands over a stage that is not yet in the tree; a test adds it, and
 * quadro() then lays it out and moves its animations on. Without a layer the lights hang from the
 * stage's own centre. With one they live in that layer, and seguir_luzes(), called after a frame
 * has placed the stage, brings them to it or hides them.
 */
#include "game/ui/duelo/online/ranque_fx.hpp"

#include <gtest/gtest.h>

#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/ui/duelo/online/palco_ranque.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

namespace {

class RanqueFXTest : public TemaTest {};

TEST_F(RanqueFXTest, PalcoSemCamadaGuardaAsLuzes) {
    auto* coluna = tela().add<eng::VBox>();
    coluna->fill_parent();
    auto* p = coluna->add_child(RanqueFX::palco(RanqueUI::emblema(3), 200, RanqueUI::cor(3)));
    quadro();
    EXPECT_EQ(p->minimum_size().y, 220);
    ASSERT_NE(p->luzes(), nullptr);
    EXPECT_EQ(p->luzes()->parent(), p->centro());
    EXPECT_TRUE(p->luzes()->is_visible());
    // The centre follows the middle of the stage.
    EXPECT_NEAR(p->centro()->position().x, p->size().x / 2, 0.5f);
    EXPECT_NEAR(p->centro()->position().y, p->size().y / 2, 0.5f);
    // The rays turn, the picture floats.
    const float giro = p->luzes()->raios->rotation();
    const float y = p->imagem()->position().y;
    // Thirty frames make 1.5 s. The checks only ask for a different value, so the wait must not
    // end where the turn or the float is back at its starting point.
    for (int i = 0; i < 30; ++i) quadro(0.05);
    EXPECT_NE(p->luzes()->raios->rotation(), giro);
    EXPECT_NE(p->imagem()->position().y, y);
}

// The halo starts at 0.55, then swings between 0.35 and 0.6 without a jump
// from one cycle to the next.
TEST_F(RanqueFXTest, HaloPulsaSemSalto) {
    auto* p = tela().add_child(RanqueFX::palco(RanqueUI::emblema(3), 200, RanqueUI::cor(3)));
    // Read before any frame has run, so the first check sees the starting value and not a point of
    // the swing.
    const eng::ImageRect* halo = p->luzes()->halo;
    EXPECT_FLOAT_EQ(halo->self_modulate().a, 0.55f);
    float antes = halo->self_modulate().a, menor = 1, maior = 0, salto = 0;
    for (int i = 0; i < 240; ++i) {  // 12 s: past three cycles
        quadro(0.05);
        const float a = halo->self_modulate().a;
        salto = std::max(salto, std::abs(a - antes));
        // The first 40 frames, 2 s, are left out of the extremes, because the halo is then still
        // on its way from 0.55 into the swing. The jump is measured from the first frame on:
        // falling from 0.6 straight to 0.35 would show as 0.25, far above the 0.02 allowed.
        if (i >= 40) menor = std::min(menor, a), maior = std::max(maior, a);
        antes = a;
    }
    EXPECT_LT(salto, 0.02f);
    EXPECT_NEAR(menor, 0.35f, 0.01f);
    EXPECT_NEAR(maior, 0.6f, 0.01f);
}

TEST_F(RanqueFXTest, LuzesNaCamadaSeguemOPalco) {
    auto* luzes = tela().add<eng::Control>("Luzes");
    luzes->fill_parent();
    auto* coluna = tela().add<eng::VBox>();
    coluna->fill_parent();
    // Pushes the stage 100 down, so lights left at the layer's origin would fail the position
    // checks.
    coluna->add<eng::Control>()->set_custom_minimum_size({0, 100});
    auto* caixa = coluna->add<eng::VBox>();
    auto* p = caixa->add_child(
        RanqueFX::palco(RanqueUI::emblema(1), 120, RanqueUI::cor(1), eng::colors::white, 0.3f, 150, luzes));
    LuzesPalco* l = p->luzes();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->parent(), luzes);
    EXPECT_FALSE(l->is_visible());  // hidden until followed
    quadro();
    // Called after a frame because it needs the stage's place on the screen, which is only known
    // once the layout has run.
    RanqueFX::seguir_luzes(*luzes);
    ui_.layout();
    EXPECT_TRUE(l->is_visible());
    const eng::Rect r = p->global_rect();
    EXPECT_NEAR(l->position().x, r.x + r.w / 2, 0.5f);
    EXPECT_NEAR(l->position().y, r.y + r.h / 2, 0.5f);

    caixa->hide();  // a hidden parent hides the lights
    quadro();
    RanqueFX::seguir_luzes(*luzes);
    EXPECT_FALSE(l->is_visible());
    caixa->show();
    // The parent is shown again first, so the missing height is the only reason left for the
    // lights to be hidden.
    p->set_custom_minimum_size({0, 0});
    quadro();
    RanqueFX::seguir_luzes(*luzes);
    EXPECT_EQ(p->size().y, 0);  // a stage of no height hides its lights
    EXPECT_FALSE(l->is_visible());

    // The lights hang in another branch, so deleting the stage's node does not take them along by
    // itself. The layer must still end up empty, within two frames.
    p->queue_free();  // freed with its stage
    quadro();
    quadro();
    EXPECT_EQ(luzes->child_count(), 0u);
}

TEST_F(RanqueFXTest, EstourarCresceAoSerColocado) {
    auto p = RanqueFX::palco(RanqueUI::emblema(0), 100, RanqueUI::cor(0));
    // The burst is asked for while the stage is outside the tree: the small, transparent starting
    // state applies at once, and the growth runs in the 0.8 s of frames after it is added.
    RanqueFX::estourar(*p);
    EXPECT_FLOAT_EQ(p->centro()->scale().x, 0.4f);
    EXPECT_FLOAT_EQ(p->centro()->modulate().a, 0.0f);
    auto* colocado = tela().add_child(std::move(p));
    for (int i = 0; i < 40; ++i) quadro(0.02);
    EXPECT_NEAR(colocado->centro()->scale().x, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(colocado->centro()->modulate().a, 1.0f);
}

TEST_F(RanqueFXTest, CaixaPilulaESeta) {
    const eng::FlatBox* sombra = RanqueFX::caixa(RanqueUI::cor(2))->as_flat();
    ASSERT_NE(sombra, nullptr);
    EXPECT_EQ(sombra->shadow.blur, 4);
    EXPECT_EQ(sombra->shadow.offset.y, 4);
    EXPECT_EQ(sombra->radius.top_left, 22);
    const eng::FlatBox* brilho = RanqueFX::caixa(RanqueUI::cor(5), 0.35f, 16, 3, 0.55f)->as_flat();
    EXPECT_EQ(brilho->shadow.blur, 14);
    EXPECT_EQ(brilho->shadow.color, RanqueUI::cor(5).with_alpha(0.55f));
    EXPECT_EQ(RanqueFX::caixa(RanqueUI::cor(5))->content_margins().left, 14);

    auto so_texto = RanqueFX::pilula("online.elo.ouro", RanqueUI::OURO);
    // Looked up while so_texto still owns the pill; the pointer is empty once it is moved into the
    // tree. The row has one child for text alone and two with an icon.
    auto* fila = static_cast<eng::Control*>(so_texto->child(0));
    ASSERT_EQ(fila->child_count(), 1u);
    auto* rotulo = tela().add_child(std::move(so_texto))->find<eng::Label>("Texto");
    quadro();
    EXPECT_EQ(rotulo->shown_text(), Textos::t("online.elo.ouro"));
    auto com_icone = RanqueFX::pilula("x", RanqueUI::OURO, 26, "gem");
    EXPECT_EQ(static_cast<eng::Control*>(com_icone->child(0))->child_count(), 2u);

    auto* seta = tela().add_child(RanqueFX::seta_pulando(RanqueUI::VERDE, 48));
    EXPECT_EQ(seta->minimum_size(), (eng::Vec2{48, 64}));
    auto* icone = static_cast<eng::Control*>(seta->child(0));
    for (int i = 0; i < 15; ++i) quadro(0.02);
    EXPECT_GT(icone->position().y, 1.0f);
}

TEST_F(RanqueFXTest, HaloAtrasDoBotao) {
    auto* coluna = tela().add<eng::VBox>();
    coluna->fill_parent();
    auto* botao = coluna->add<eng::Control>("Botao");
    botao->set_custom_minimum_size({200, 80});
    RanqueFX::halo_botao(*botao, RanqueUI::VERDE);
    quadro();
    quadro();
    // Searches direct children only, so the halo has to be the button's sibling in the column and
    // not its child. For a button 80 high it reaches 46 above and 56 below, 182 in all.
    auto* halo = coluna->find<eng::Control>("HaloBotao", false);
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->internal(), eng::Internal::Back);
    EXPECT_EQ(halo->mouse_filter(), eng::MouseFilter::Ignore);
    const eng::Rect b = botao->rect(), h = halo->rect();
    EXPECT_NEAR(h.x, b.x - 70, 0.5f);
    EXPECT_NEAR(h.y, b.y - 46, 0.5f);
    EXPECT_NEAR(h.bottom(), b.bottom() + 56, 0.5f);
}

}  // namespace
