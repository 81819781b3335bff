/*
 * Tests the card of the duel hand through its whole life: dealt, pressed, then chosen or
 * discarded. Touches enter through the interface's event feed, so position, scale and touch margin
 * all count, and the chosen signal collects in escolhidas. The card itself only reports a tap;
 * leaving the hand takes a call to escolher() or descartar(), after which it never answers again.
 */
#include "game/ui/duelo/hud/carta_ui.hpp"

#include <gtest/gtest.h>

#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

namespace {

using eng::InputType;
using eng::Vec2;

class CartaUITest : public TemaTest {
protected:
    // Every card is placed at the same position, so a test that taps several in turn has to free
    // the previous one.
    CartaUI& carta(int restam = 2, std::string_view desc = "Causa 2 de dano a um personagem inimigo.") {
        auto* c = tela().add<CartaUI>();
        c->montar("raio", "regras.carta_raio", desc, "zap", restam, "regras.alvo_inimigo");
        c->set_position({100, 300});
        c->escolhida.connect([this](CartaUI* x) { escolhidas.push_back(x); });
        quadro();
        return *c;
    }
    // A press in the card's middle and a release at a point of its own coordinates.
    void tocar(CartaUI& c, Vec2 soltar_em, InputType fim = InputType::Release) {
        ui_.feed(toque(InputType::Press, c.to_global(c.size() * 0.5f)));
        ui_.feed(toque(fim, c.to_global(soltar_em)));
    }
    // Holds plain pointers, which the tests compare or count but do not follow.
    std::vector<CartaUI*> escolhidas;
};

TEST_F(CartaUITest, ToqueValeAteDezesseisForaDaBorda) {
    CartaUI& c = carta();
    const Vec2 t = c.size();
    ASSERT_EQ(t, CartaUI::TAM);
    struct Caso {
        Vec2 p;
        bool escolhe;
    };
    // The 16 unit margin includes its near edge and excludes its far one: -16 is accepted and -17
    // is not, while on the far side +15 is accepted and +16 is not. The last case has both
    // coordinates in the margin at once, at the corner.
    const Caso casos[] = {
        {{t.x / 2, t.y / 2}, true},
        {{-15, t.y / 2}, true},
        {{-16, t.y / 2}, true},
        {{-17, t.y / 2}, false},
        {{t.x + 15, t.y / 2}, true},
        {{t.x + 16, t.y / 2}, false},
        {{t.x / 2, -16}, true},
        {{t.x / 2, t.y + 15}, true},
        {{t.x / 2, t.y + 16}, false},
        {{t.x / 2, -17}, false},
        {{t.x + 15.5f, t.y + 15.5f}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.p.x) + ", " + std::to_string(k.p.y));
        escolhidas.clear();
        tocar(c, k.p);
        ASSERT_EQ(escolhidas.size(), k.escolhe ? 1u : 0u);
        if (k.escolhe) {
            EXPECT_EQ(escolhidas[0], &c);
        }
        EXPECT_TRUE(c.ativa()) << "a tap only reports: the HUD decides";
        // Lets the press animation end and then forces the scale to 1, because the next point is
        // converted through the card's scale and would otherwise land slightly off.
        quadro(0.5);
        c.set_scale({1, 1});
    }
}

TEST_F(CartaUITest, AperteEncolheESoltarForaRestaura) {
    CartaUI& c = carta();
    ui_.feed(toque(InputType::Press, c.to_global({50, 50})));
    quadro(0.2);
    EXPECT_NEAR(c.scale().x, 0.94f, 1e-4);
    EXPECT_NEAR(c.brilho()->modulate().a, 0.7f, 1e-4);
    EXPECT_EQ(c.pivot(), CartaUI::TAM * 0.5f);
    // 40 units to the left is well beyond the 16 unit margin, so the release undoes the press
    // without choosing.
    ui_.feed(toque(InputType::Release, c.to_global({-40, 50})));
    quadro(0.2);
    EXPECT_TRUE(escolhidas.empty());
    EXPECT_NEAR(c.scale().x, 1.0f, 1e-4);
    EXPECT_NEAR(c.brilho()->modulate().a, 0.0f, 1e-4);

    // A release with no press before it on the card does nothing.
    ui_.feed({.type = InputType::Release, .position = c.to_global({50, 50}), .button = 1});
    EXPECT_TRUE(escolhidas.empty());
}

TEST_F(CartaUITest, ToqueCanceladoNuncaEscolhe) {
    CartaUI& c = carta();
    // The cancel comes at the very middle, where a release would have chosen the card, so it is
    // the kind of event that decides.
    tocar(c, c.size() * 0.5f, InputType::Cancel);
    EXPECT_TRUE(escolhidas.empty());
    quadro(0.3);
    EXPECT_NEAR(c.scale().x, 1.0f, 1e-4);
}

TEST_F(CartaUITest, DistribuirIgnoraToquesAtePousar) {
    CartaUI& c = carta();
    const Vec2 final = c.position();
    c.distribuir(0.2);
    EXPECT_FALSE(c.ativa());
    // The deal starts at once 420 units below the final place and fully transparent, even though
    // the movement itself waits for the delay.
    EXPECT_EQ(c.position(), (final + Vec2{0, 420}));
    EXPECT_FLOAT_EQ(c.modulate().a, 0.0f);
    // After 0.3 s the 0.2 s delay is over but the card is still in flight, so the tap must be
    // lost.
    quadro(0.3);
    tocar(c, c.size() * 0.5f);
    EXPECT_TRUE(escolhidas.empty()) << "mid-deal";
    for (int i = 0; i < 30; ++i) quadro();
    EXPECT_TRUE(c.ativa());
    EXPECT_EQ(c.position(), final);
    EXPECT_FLOAT_EQ(c.rotation(), 0.0f);
    EXPECT_FLOAT_EQ(c.modulate().a, 1.0f);
    tocar(c, c.size() * 0.5f);
    EXPECT_EQ(escolhidas.size(), 1u);
    // The medallion sways on, within eight degrees.
    float maior = 0;
    for (int i = 0; i < 150; ++i) {
        quadro();
        maior = std::max(maior, std::abs(c.medalhao()->rotation()));
    }
    // Takes the largest swing over 150 frames; eight degrees are about 0.14 radians. It must come
    // close to the limit, so a medallion that stands still fails too.
    EXPECT_NEAR(maior, 8 * 3.14159265f / 180, 0.01);
}

TEST_F(CartaUITest, EscolhidaOuDescartadaNaoResponde) {
    for (bool escolher : {true, false}) {
        escolhidas.clear();
        CartaUI& c = carta();
        const Vec2 antes = c.position();
        // Both exits switch the card off at once, which is why the tap right after, before any
        // frame, is already ignored.
        escolher ? c.escolher() : c.descartar();
        tocar(c, c.size() * 0.5f);
        EXPECT_TRUE(escolhidas.empty());
        for (int i = 0; i < 40; ++i) quadro();
        EXPECT_FALSE(c.ativa());
        EXPECT_FLOAT_EQ(c.modulate().a, 0.0f);
        if (escolher) {
            // A chosen card rises 520 units and grows with its glow full, while a discarded one
            // sinks 60 and shrinks; both end invisible.
            EXPECT_EQ(c.position(), (antes - Vec2{0, 520}));
            EXPECT_NEAR(c.scale().x, 1.35f, 1e-4);
            EXPECT_FLOAT_EQ(c.brilho()->modulate().a, 1.0f);
        } else {
            EXPECT_EQ(c.position(), (antes + Vec2{0, 60}));
            EXPECT_NEAR(c.scale().x, 0.6f, 1e-4);
        }
        // Not even a deal brings it back.
        c.distribuir(0);
        for (int i = 0; i < 60; ++i) quadro();
        EXPECT_FALSE(c.ativa());
        c.queue_free();
        quadro();
    }
}

TEST_F(CartaUITest, LinhaDeCopiasOuEmergencia) {
    CartaUI& normal = carta(2);
    // A count of -1 marks an emergency card, which shows a fixed text in another colour instead of
    // the copies left.
    CartaUI& emerg = carta(-1);
    auto linha = [](CartaUI& c) {
        auto* col = c.painel()->find<eng::VBox>("Coluna");
        // The line is found by its place, third in the column, so reordering the column's children
        // breaks this cast.
        return static_cast<eng::Label*>(col->child(2));
    };
    EXPECT_EQ(linha(normal)->shown_text(), Textos::n("regras.carta_restam", 2, {{"n", 2}}));
    EXPECT_NE(linha(normal)->shown_text().find('2'), std::string::npos);
    EXPECT_EQ(linha(normal)->theme_color("font_color"), eng::Color::rgba8(0xff, 0xd2, 0x3f));
    EXPECT_EQ(linha(emerg)->shown_text(), Textos::t("regras.carta_emergencia"));
    EXPECT_NE(linha(emerg)->shown_text(), "regras.carta_emergencia") << "the key has a text";
    EXPECT_EQ(linha(emerg)->theme_color("font_color"), eng::Color::rgba8(0xff, 0x8a, 0x8a));
}

TEST_F(CartaUITest, AlturaNaturalEIgualada) {
    CartaUI& curta = carta();
    std::string longa;
    for (int i = 0; i < 12; ++i) longa += "Uma descrição bem longa que não cabe. ";
    CartaUI& alta = carta(1, longa);
    // The standard height is also the least: a short text does not make the card smaller.
    EXPECT_FLOAT_EQ(curta.altura_natural(), CartaUI::TAM.y);
    const float h = alta.altura_natural();
    EXPECT_GT(h, CartaUI::TAM.y + 40);

    auto* col = curta.painel()->find<eng::VBox>("Coluna");
    auto alturas = [&] {
        std::vector<float> v;
        for (size_t i = 0; i < col->child_count(); ++i)
            v.push_back(static_cast<eng::Control*>(col->child(i))->size().y);
        return v;
    };
    // Measured before the heights are matched, to tell which child of the column received the
    // extra space.
    const auto antes = alturas();
    curta.igualar_altura(h);
    alta.igualar_altura(h);
    quadro();
    EXPECT_EQ(curta.size(), (Vec2{CartaUI::TAM.x, h}));
    EXPECT_EQ(curta.painel()->size(), (Vec2{CartaUI::TAM.x, h}));
    EXPECT_EQ(curta.pivot(), (Vec2{CartaUI::TAM.x / 2, h / 2}));
    EXPECT_NEAR(curta.brilho()->size().x, 1.5f * CartaUI::TAM.x, 1.0f);
    EXPECT_NEAR(curta.brilho()->size().y, 1.5f * h, 1.0f);
    // The glow is 1.5 times the card and centred on it, so a quarter of the height sticks out
    // above: with h = 400 it would start at -100.
    EXPECT_NEAR(curta.brilho()->position().y, -0.25f * h, 1.0f);
    const auto depois = alturas();
    ASSERT_EQ(antes.size(), 5u);
    for (size_t i : {0u, 1u, 2u, 4u}) EXPECT_FLOAT_EQ(depois[i], antes[i]) << i;
    EXPECT_NEAR(depois[3], antes[3] + (h - CartaUI::TAM.y), 1.0) << "the description takes the difference";
    EXPECT_EQ(curta.medalhao()->size(), (Vec2{44, 44}));
}

TEST_F(CartaUITest, CartaEObstaculoDeToqueEnquantoEstaNaCena) {
    CartaUI& c = carta();
    const auto& o = BotaoToque::obstaculos();
    EXPECT_NE(std::find(o.begin(), o.end(), &c), o.end());
    c.queue_free();
    // queue_free() just marks the card; it leaves the scene, and the obstacle list with it, when
    // the frame runs.
    quadro();
    EXPECT_EQ(std::find(o.begin(), o.end(), &c), o.end());
}

}  // namespace
