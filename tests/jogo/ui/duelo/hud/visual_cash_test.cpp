/*
 * Runs the VisualCash effects on live controls and checks the nodes they add, their geometry and
 * their timing. The fixture seeds the effects, then each test places a control at known offsets,
 * applies an effect and steps frames. Durations are measured in frame time, not on the real clock,
 * and positions are read only after a frame or two has laid them out. Where an effect varies at
 * random, the test checks the limits it must stay within.
 */
#include "game/ui/duelo/hud/visual_cash.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/particles.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

namespace {

using eng::Vec2;

class VisualCashTest : public TemaTest {
protected:
    VisualCashTest() { VisualCash::semear(7); }
    eng::Control& caixa(Vec2 pos, Vec2 tam) {
        auto* c = tela().add<eng::Control>("Caixa");
        // The offsets are the left, top, right and bottom edges: caixa({100, 100}, {200, 120})
        // spans 100 to 300 across and 100 to 220 down.
        c->set_offsets(pos.x, pos.y, pos.x + tam.x, pos.y + tam.y);
        quadro();
        return *c;
    }
    void passar(double s) {
        // Rounding in the sum can add a frame beyond s, so the timing checks leave a margin.
        for (double t = 0; t < s; t += 1.0 / 60) quadro();
    }
};

TEST_F(VisualCashTest, MarcadorSoNasceComContagem) {
    eng::Control& c = caixa({100, 100}, {200, 120});
    VisualCash::marcador(c, 0);
    // A count of zero creates no node at all, while a marker that already exists is hidden and
    // kept, as the end of this test shows.
    EXPECT_EQ(c.find_child("Marcador", false), nullptr);
    VisualCash::marcador(c, 3);
    quadro();
    auto* m = c.find<eng::Control>("Marcador", false);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->is_visible());
    auto* n = m->find<eng::Label>("N");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->shown_text(), "3");
    const Vec2 t = m->size();
    EXPECT_GE(t.x, 44);
    EXPECT_GE(t.y, 44);
    // The marker's right edge sits 4 units inside the target and 40 % of its height sticks out
    // above the top. At the smallest size, 44 x 44, that is x = 200 - 44 - 4 = 152 and y = -17.6.
    EXPECT_NEAR(m->position().x, 200 - t.x - 4, 0.5f);
    EXPECT_NEAR(m->position().y, -0.4f * t.y, 0.5f);  // laid out on whole units
    // A wider count and a wider target move it, keeping its right edge inside.
    VisualCash::marcador(c, 128);
    // The target is now 300 wide, so the marker's right edge belongs at 296.
    c.set_offsets(100, 100, 400, 220);
    quadro();
    quadro();
    EXPECT_EQ(n->shown_text(), "128");
    EXPECT_GT(m->size().x, t.x);
    EXPECT_NEAR(m->position().x + m->size().x, 300 - 4, 0.5f);
    VisualCash::marcador(c, 0);
    EXPECT_FALSE(m->is_visible());
    // A negative count is treated as zero; the child count shows that no call after the first made
    // a second marker.
    VisualCash::marcador(c, -2);
    EXPECT_EQ(c.child_count(), 1u) << "one marker, made once";
}

TEST_F(VisualCashTest, ChuvaDeMoedasChegaNaOrdem) {
    eng::Control& camada = caixa({0, 0}, {411, 800});
    std::vector<std::pair<int, double>> chegadas;
    // The returned value is the time until the last coin lands, which lets a caller schedule what
    // follows the rain.
    const double t1 = VisualCash::chuva(camada, {200, 600}, {300, 100}, 1, [&](int i) {
        chegadas.push_back({i, tree_.time()});
    });
    EXPECT_GE(t1, 0.26 + 0.5);
    EXPECT_LE(t1, 0.26 + 0.65);
    const double inicio = tree_.time();
    passar(t1 + 0.1);
    ASSERT_EQ(chegadas.size(), 1u);
    // 0.04 s is a little over two frames, since an arrival can only be seen on a frame boundary.
    EXPECT_NEAR(chegadas[0].second - inicio, t1, 0.04);
    quadro();
    EXPECT_EQ(camada.find_child("MoedaChuva"), nullptr) << "a landed coin is gone";

    chegadas.clear();
    const double t10 = VisualCash::chuva(camada, {200, 600}, {300, 100}, 10, [&](int i) {
        chegadas.push_back({i, tree_.time()});
    });
    // The tenth coin leaves 9 x 0.06 = 0.54 s after the first, so the whole rain lasts between
    // 1.30 and 1.45 s.
    EXPECT_GE(t10, 9 * 0.06 + 0.26 + 0.5);
    EXPECT_LE(t10, 9 * 0.06 + 0.26 + 0.65 + 1e-9);
    passar(t10 + 0.1);
    ASSERT_EQ(chegadas.size(), 10u);
    std::set<int> vistas;
    for (auto [i, t] : chegadas) vistas.insert(i);
    // Ten calls with ten different indices mean that each coin reported exactly once.
    EXPECT_EQ(vistas.size(), 10u);
    // Without a callback, and over a layer freed mid-flight, nothing breaks.
    VisualCash::chuva(camada, {0, 0}, {10, 10}, 3);
    quadro();
    // Only one frame has passed, so the three coins are still in flight. The last would land at 2
    // x 0.06 + 0.26 + 0.65 = 1.03 s at the latest, and the 1.2 s below covers that moment.
    camada.queue_free();
    passar(1.2);
}

TEST_F(VisualCashTest, FaiscasEmControleEscondidoGastamOTempo) {
    eng::Control& c = caixa({50, 50}, {300, 150});
    Faiscas* f = VisualCash::faiscas(c, 4);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name(), "Faiscas");
    c.hide();
    // Longer than the longest wait of 1.5 / 4 = 0.375 s, so the countdown has to expire and start
    // again while the control is hidden, without a spark being born.
    passar(0.4);
    EXPECT_GT(f->falta(), 0);
    EXPECT_LE(f->falta(), 1.5 / 4);
    passar(2);
    EXPECT_EQ(f->vivas(), 0);
    c.show();
    passar(2);
    EXPECT_GT(f->vivas(), 0);
    // 0.9 / 0.125 = 7.2, hence no more than eight at once.
    EXPECT_LE(f->vivas(), 8) << "each lives 0.9 s, one every 0.125 s at the most";
    // Each sits on the edge, no larger than 0.55 x 1.3 of its picture.
    for (size_t i = 0; i < f->child_count(); ++i) {
        auto* s = static_cast<eng::Control*>(f->child(i));
        const Vec2 centro = s->position() + s->size() * 0.5f;
        // On this 300 x 150 box the centres lie 4 above the top, 10 above the bottom (y = 140), or
        // 2 outside the left or right side (x = -2 or 302).
        const bool borda = centro.y == -4 || centro.y == 140 || centro.x == -2 || centro.x == 302;
        EXPECT_TRUE(borda) << centro.x << ", " << centro.y;
        EXPECT_LE(s->scale().x, 0.55f * 1.3f + 0.2f);  // the back-ease overshoots a little
    }
    // The box is now 2 units wide. The second that follows outlasts a spark's 0.9 s, so those born
    // before the change are gone too.
    c.set_offsets(50, 50, 52, 200);  // too narrow
    passar(1.0);
    EXPECT_EQ(f->vivas(), 0);
}

TEST_F(VisualCashTest, ReflexoMedeAFormaDoAlvo) {
    auto* painel = tela().add<eng::PanelContainer>("Painel");
    painel->add_style_override(
        "panel", eng::StyleBox::flat({.radius = eng::CornerRadii::all(12), .border = eng::Sides::all(2)}));
    painel->set_offsets(10, 10, 210, 90);
    Reflexo* r = VisualCash::reflexo(*painel, 2.5f, 0.4f);
    quadro();
    EXPECT_EQ(r->name(), "Reflexo");
    EXPECT_FLOAT_EQ(r->valor("periodo"), 2.5f);
    EXPECT_FLOAT_EQ(r->valor("atraso"), 0.4f);
    EXPECT_FLOAT_EQ(r->valor("forca"), 0.55f);
    // Radius and border are read from the panel's own style override, so the shine follows the
    // shape really drawn.
    EXPECT_FLOAT_EQ(r->valor("raio"), 12);
    EXPECT_FLOAT_EQ(r->valor("borda"), 2);
    EXPECT_FLOAT_EQ(r->valor("usar_alfa"), 0);
    EXPECT_FLOAT_EQ(r->valor("tam", 0), 200);
    EXPECT_FLOAT_EQ(r->valor("tam", 1), 80);
    EXPECT_EQ(r->size(), (Vec2{200, 80}));
    painel->set_offsets(10, 10, 310, 90);
    quadro();
    quadro();
    EXPECT_FLOAT_EQ(r->valor("tam", 0), 300) << "follows its target's size";

    auto* imagem = tela().add<eng::ImageRect>(Estilo::icone("moeda"));
    imagem->set_offsets(0, 0, 64, 64);
    Reflexo* ri = VisualCash::reflexo(*imagem);
    quadro();
    // An image has no style box to give a radius and border, so the shine takes the image's own
    // texture and turns usar_alfa on.
    EXPECT_FLOAT_EQ(ri->valor("usar_alfa"), 1);
    EXPECT_EQ(ri->figura(), imagem->texture());

    // A button of the theme: its skin's row of the table.
    BotaoToque* b = tela().add_child(Estilo::botao("comum.ok", "", "BotaoVerde", 80, 30));
    Reflexo* rb = VisualCash::reflexo(*b);
    quadro();
    // The same 30.7 and 5 that forma gives for botao_azul.png further down: the button colours
    // share one row, under the key "botao".
    EXPECT_FLOAT_EQ(rb->valor("raio"), 30.7f);
    EXPECT_FLOAT_EQ(rb->valor("borda"), 5);
    EXPECT_FLOAT_EQ(rb->valor("usar_alfa"), 0);
}

TEST_F(VisualCashTest, ReflexoUmaVezSeVai) {
    eng::Control& c = caixa({0, 0}, {100, 40});
    Reflexo* r = VisualCash::reflexo_uma_vez(c, 0.4f, 0.7);
    EXPECT_EQ(r->name(), "ReflexoUmaVez");
    EXPECT_FLOAT_EQ(r->valor("duracao"), 1);
    // Far longer than the 0.7 s sweep, so it cannot start a second time before the node goes.
    EXPECT_FLOAT_EQ(r->valor("periodo"), 1000);
    passar(0.35);
    // 0.35 s of a 0.7 s sweep is one half; a frame advances it by about 0.024, so the margin
    // allows some two frames.
    EXPECT_NEAR(r->valor("progresso"), 0.5f, 0.06f);
    passar(0.45);
    EXPECT_EQ(c.find_child("ReflexoUmaVez", false), nullptr);
}

TEST_F(VisualCashTest, ChaveEMedidaDaForma) {
    // For buttons the colour and the _p ending are dropped, while a panel keeps its full name.
    // Paths outside the skin folder, or in a folder below it, have no key.
    EXPECT_EQ(VisualCash::chave_forma("assets/ui/pele/botao_verde.png"), "botao");
    EXPECT_EQ(VisualCash::chave_forma("assets/ui/pele/botao_verde_p.png"), "botao");
    EXPECT_EQ(VisualCash::chave_forma("assets/ui/pele/painel_ouro.png"), "painel_ouro");
    EXPECT_EQ(VisualCash::chave_forma("assets/ui/retratos/guerreiro.png"), "");
    EXPECT_EQ(VisualCash::chave_forma("assets/ui/pele/x/botao.png"), "");

    // A frame of radius 20 and a dark border 5 wide, 3 pixels in from the edge.
    auto quadro_de = [](int w, int h, int m, float r, int b) {
        eng::Image im = eng::Image::blank(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distance from the pixel's centre to the inner rectangle that joins the corner
                // centres, zero within it. With m = 3 and r = 20, pixel (3, 3) gives 19.5 on both
                // axes, 27.6 in all, and is cut off; pixel (3, 23) gives 19.5 and 0 and stays.
                const float qx = std::max({m + r - x - 0.5f, x + 0.5f - (w - m - r), 0.0f});
                const float qy = std::max({m + r - y - 0.5f, y + 0.5f - (h - m - r), 0.0f});
                const bool dentro = x >= m && y >= m && x < w - m && y < h - m && std::hypot(qx, qy) <= r;
                if (!dentro) continue;
                const bool borda = x < m + b || y < m + b || x >= w - m - b || y >= h - m - b;
                uint8_t* p = im.at(x, y);
                p[0] = p[1] = p[2] = borda ? 30 : 230;
                p[3] = 255;
            }
        return im;
    };
    const VisualCash::Forma f = VisualCash::medir_forma(quadro_de(120, 90, 3, 20, 5));
    // Both measures count from the picture's edge and so include the 3 empty pixels: 3 + 20 = 23
    // and 3 + 5 = 8.
    EXPECT_NEAR(f.raio, 23, 2.5);
    EXPECT_FLOAT_EQ(f.borda, 8);
    EXPECT_TRUE(VisualCash::medir_forma(eng::Image{}).vazia());

    // A picture outside the skin folder is measured (a missing one gives no shape).
    auto caixa_de = [](std::string nome) { return eng::StyleBox::image({.image = std::move(nome)}); };
    EXPECT_TRUE(VisualCash::forma(caixa_de("assets/ui/outra/nada.png")).vazia());
    EXPECT_EQ(VisualCash::forma(caixa_de("assets/ui/pele/botao_azul.png")), (VisualCash::Forma{30.7f, 5}));
    EXPECT_EQ(VisualCash::forma(caixa_de("assets/ui/pele/faixa_rosa.png")), (VisualCash::Forma{57.4f, 77}));
    EXPECT_TRUE(VisualCash::forma(eng::StyleBox::empty()).vazia());
    EXPECT_TRUE(VisualCash::forma(nullptr).vazia());
}

TEST_F(VisualCashTest, SeloComMoedaViva) {
    BotaoToque* b = tela().add_child(VisualCash::selo(64, 30));
    b->set_text("1.250");
    b->set_offsets(20, 20, 220, 84);
    quadro();
    quadro();
    auto* viva = b->find<eng::ImageRect>("MoedaViva", false);
    ASSERT_NE(viva, nullptr);
    EXPECT_EQ(viva->size(), (Vec2{32, 32}));
    const eng::Sides m = b->style(eng::Button::Look::Normal)->content_margins();
    // The coin sits where the button's own icon would: at the left content margin and centred in
    // the height between the margins. The icon itself is made transparent so that the two are not
    // drawn over each other.
    EXPECT_FLOAT_EQ(viva->position().x, m.left);
    EXPECT_NEAR(viva->position().y, m.top + (b->size().y - m.top - m.bottom - 32) / 2, 0.5f);
    EXPECT_EQ(b->theme_color("icon_normal_color"), eng::colors::transparent);
    EXPECT_EQ(b->theme_color("icon_pressed_color"), eng::colors::transparent);
    EXPECT_NE(b->find_child("Reflexo", false), nullptr);
    EXPECT_NE(b->find_child("Faiscas", false), nullptr);
    EXPECT_EQ(b->theme_type_variation(), "BotaoOuro");

    const eng::Texture outra = Estilo::icone("user");
    // Another icon hides the live coin and makes the button's icon visible again; an empty
    // texture, below, brings the coin back.
    VisualCash::selo_icone(*b, outra);
    EXPECT_FALSE(viva->is_visible());
    EXPECT_EQ(b->icon(), outra);
    EXPECT_EQ(b->theme_color("icon_normal_color"), eng::colors::white);
    VisualCash::selo_icone(*b, {});
    EXPECT_TRUE(viva->is_visible());
    EXPECT_EQ(b->theme_color("icon_normal_color"), eng::colors::transparent);
}

TEST_F(VisualCashTest, MoedaGiraDeTemposEmTempos) {
    auto* m = tela().add_child(VisualCash::moeda(40));
    m->set_offsets(0, 0, 40, 40);
    EXPECT_EQ(m->mouse_filter(), eng::MouseFilter::Ignore);
    float menor = 1, maior = 1;
    for (int i = 0; i < 60 * 5; ++i) {
        quadro();
        // A turn squeezes the width almost to nothing while the height swells, so the smallest x
        // and the largest y are tracked over five seconds.
        menor = std::min(menor, m->scale().x);
        maior = std::max(maior, m->scale().y);
    }
    EXPECT_LT(menor, 0.2f);
    EXPECT_GT(maior, 1.08f);
    EXPECT_EQ(m->pivot(), (Vec2{20, 20}));
    auto parada = VisualCash::moeda(40, false);
    tela().add_child(std::move(parada));
    EXPECT_EQ(tree_.tween_count(), 1u) << "one spin, only for the spinning coin";
}

TEST_F(VisualCashTest, PuloEEstouro) {
    VisualCash::pulo(nullptr);
    eng::Control& c = caixa({10, 10}, {100, 50});
    VisualCash::pulo(&c, 1.3f);
    // One long frame lands near the peak of the pop; by 0.37 s in all the scale must be back at
    // exactly 1.
    quadro(0.07);
    EXPECT_NEAR(c.scale().x, 1.3f, 0.03f);
    EXPECT_EQ(c.pivot(), (Vec2{50, 25}));
    passar(0.3);
    EXPECT_FLOAT_EQ(c.scale().x, 1.0f);

    VisualCash::estouro(c, {60, 35}, 20, 1.0f);
    auto* p = c.find<eng::Particles>("Estouro", false);
    ASSERT_NE(p, nullptr);
    // The point is not given in the box's own coordinates: (60, 35) less the box's corner (10, 10)
    // is (50, 25).
    for (const auto& q : p->particles()) EXPECT_EQ(q.pos, (Vec2{50, 25}));
    // Nearly all at once: the births crowd into the first 5 % of the 0.9 s.
    quadro(0.02);
    EXPECT_GT(p->alive(), 1);
    EXPECT_LT(p->alive(), 20);
    quadro(0.03);
    ASSERT_EQ(p->alive(), 20);
    // The damping takes 280 to 420 units/s² off each speed, after gravity.
    const std::vector<eng::Particles::Particle> antes = p->particles();
    constexpr double DT = 0.02;
    quadro(DT);
    ASSERT_EQ(p->particles().size(), antes.size());
    for (size_t i = 0; i < antes.size(); ++i) {
        // Gravity is added to the old velocity first, 260 x 0.02 = 5.2 units/s downwards, so what
        // remains of the difference is damping alone: 5.6 to 8.4 units/s in this step. Particles
        // are paired by index, which is why the count must not have changed.
        const float perda = (length(antes[i].vel + Vec2{0, 260} * float(DT)) - length(p->particles()[i].vel)) / DT;
        EXPECT_GE(perda, 280 - 0.5f);
        EXPECT_LE(perda, 420 + 0.5f);
    }
    // Carries the burst past its 0.9 s, after which the node must have removed itself.
    passar(1.0);
    EXPECT_EQ(c.find_child("Estouro", false), nullptr);
}

}  // namespace
