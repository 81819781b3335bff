// The piece panel, the biome button, detail and notice, and the tower
// state icons.
#include <gtest/gtest.h>

#include "engine/ui/rich_text.hpp"
#include "jogo/ui/duelo/hud/hud_fixture.hpp"
#include "jogo/ui/tema/texto_cabe.hpp"

namespace {

using eng::Control;
using eng::Label;

// The first label under `c` whose text is `texto`, or any label when it is empty.
eng::Control* rotulo_com(eng::Node& c, std::string_view texto) {
    // The node itself is tried before its children, depth first. Each non-null result began as a
    // Label, which is what makes the static_cast in the callers valid.
    if (auto* l = dynamic_cast<Label*>(&c); l && (texto.empty() || l->text() == texto)) return l;
    for (size_t i = 0; i < c.child_count(); ++i)
        if (auto* r = rotulo_com(*c.child(i), texto)) return r;
    return nullptr;
}

// Builds piece records and reads back the attribute rows; the biome detail and tower tests use the
// same fixture.
class HudDueloInfo : public HudTest {
protected:
    // hp and mx are current and full life, and ab is the attack bonus. The other fields stay
    // constant, so two calls differ only in what the test passes.
    static InfoPeca peca(char k, int hp, int mx, int ab = 0, int sh = 0) {
        return {.titulo = "Sua peça",
                .cor = Estilo::COR_TIME[0],
                .classe = k,
                .hp = hp,
                .mx = mx,
                .sh = sh,
                .ab = ab,
                .estado = "",
                .dica = "",
                .descricao = "Descrição da classe."};
    }
    // The texts of the attribute rows, in order.
    std::vector<std::pair<std::string, eng::Color>> atributos() {
        std::vector<std::pair<std::string, eng::Color>> r;
        auto* at = achar("Atributos");
        for (size_t i = 0; i < at->child_count(); ++i) {
            auto* l = at->child(i)->find<Label>("Label");
            if (!l) l = dynamic_cast<Label*>(at->child(i)->find_child("", true));
            // Only labels that are direct children of a row are taken, each with its colour; icons
            // fail the cast and are skipped.
            for (size_t j = 0; j < at->child(i)->child_count(); ++j)
                if (auto* rot = dynamic_cast<Label*>(at->child(i)->child(j)))
                    r.push_back({rot->text(), rot->theme_color("font_color")});
        }
        return r;
    }
};

TEST_F(HudDueloInfo, VidaBrancaOuRosa) {
    HudDuelo& hud = abrir();
    hud.info_peca(peca('G', 6, 6));
    auto a = atributos();
    ASSERT_FALSE(a.empty());
    // Life is the first row, so index 0 can be read directly.
    EXPECT_EQ(a[0].first, "6/6");
    EXPECT_EQ(a[0].second, eng::colors::white);
    // The second call updates the open panel, and the rows are read with no frame in between: they
    // must be current when info_peca returns.
    hud.info_peca(peca('G', 3, 6));
    a = atributos();
    EXPECT_EQ(a[0].first, "3/6");
    EXPECT_EQ(a[0].second, eng::Color::hex("#ffb3c2"));
}

TEST_F(HudDueloInfo, LinhaDeAtaque) {
    HudDuelo& hud = abrir();
    // Read from the game data, so retuning the piece does not break the expected texts.
    const int dano_g = DadosDuelo::dano_base('G');
    // The cases below add to and subtract from this base, and a piece with no attack would make
    // them meaningless.
    ASSERT_GT(dano_g, 0);
    struct Caso {
        char k;
        int ab;
        std::string texto;  // "" when there is no attack row
        eng::Color cor;
    };
    // With a base of 3 the texts would be "3", "5 (+2)" and "0 (-4)": the damage stops at 0 while
    // the modifier is shown in full. 'T' has no attack row even with a bonus of 3.
    const Caso casos[] = {
        {'G', 0, std::to_string(dano_g), eng::colors::white},
        {'G', 2, std::to_string(dano_g + 2) + " (+2)", eng::Color::hex("#7dffa0")},
        {'G', -(dano_g + 1), "0 (" + std::to_string(-(dano_g + 1)) + ")", eng::Color::hex("#ff8a8a")},
        {'T', 3, "", {}},
    };
    for (const Caso& c : casos) {
        hud.info_peca(peca(c.k, 5, 5, c.ab));
        auto a = atributos();
        std::string achado;
        eng::Color cor{};
        // The attack row is recognised by its shape, a text that starts with a digit and has no
        // slash, which rules out the life row "5/5". The first match is kept.
        for (auto& [t, k] : a)
            if (!t.empty() && t[0] >= '0' && t[0] <= '9' && t.find('/') == std::string::npos) {
                achado = t;
                cor = k;
                break;
            }
        EXPECT_EQ(achado, c.texto) << c.k << " " << c.ab;
        if (!c.texto.empty()) {
            EXPECT_EQ(cor, c.cor) << c.k << " " << c.ab;
        }
    }
}

TEST_F(HudDueloInfo, DescricaoSeguePorPecaEVoltaAoEsconder) {
    HudDuelo& hud = abrir();
    hud.info_peca(peca('G', 5, 5));
    passar(0.2);
    auto* botao = achar<eng::Button>("BotaoInfo");
    botao->press();
    auto descricao_visivel = [&] {
        // The description is the last label of the panel's column.
        auto* col = botao->parent()->parent();
        auto* d = dynamic_cast<Control*>(col->child(col->child_count() - 1));
        return d && d->is_visible();
    };
    EXPECT_TRUE(descricao_visivel());
    hud.info_peca(peca('L', 4, 4));
    EXPECT_TRUE(descricao_visivel()) << "another piece while shown keeps the description";
    // Hiding the panel is what resets the description; the 0.2 s let the fade finish before
    // another piece is shown.
    hud.esconder_info();
    passar(0.2);
    EXPECT_FALSE(achar("Info")->is_visible());
    hud.info_peca(peca('A', 4, 4));
    EXPECT_FALSE(descricao_visivel());
}

TEST_F(HudDueloInfo, InfoDuranteOFadeDeSaidaFica) {
    HudDuelo& hud = abrir();
    hud.info_peca(peca('G', 5, 5));
    passar(0.2);
    hud.esconder_info();
    // Partway through the fade-out, so the next info_peca has to cancel a fade that is still
    // running.
    passar(0.05);
    hud.info_peca(peca('G', 5, 5));
    // By now the first fade would have ended and hidden the panel, had it not been cancelled.
    passar(0.3);
    EXPECT_TRUE(achar("Info")->is_visible());
    // Visible is not enough: a panel reopened mid-fade could stay translucent.
    EXPECT_FLOAT_EQ(achar("Info")->modulate().a, 1.0f);
}

TEST_F(HudDueloInfo, DetalheDoBiomaReabertoDuraCincoSegundos) {
    HudDuelo& hud = abrir();
    hud.bioma("Floresta · Rio", "trees", "Arqueiro (+1 ataque)", "Nenhuma");
    auto* botao = achar<eng::Button>("Bioma");
    auto* detalhe = achar("DetalheBioma");
    botao->press();
    EXPECT_TRUE(detalhe->is_visible());
    // The detail opens at 0 s, closes at 1 s and reopens at 3 s. A timer left from the first
    // opening would fire at 5 s. The check at 7 s must still find it open, and at 8.1 s the second
    // opening has passed its own five seconds.
    passar(1);
    botao->press();
    EXPECT_FALSE(detalhe->is_visible());
    passar(2);
    botao->press();
    passar(4);
    EXPECT_TRUE(detalhe->is_visible()) << "the first opening's timer no longer counts";
    passar(1.1);
    EXPECT_FALSE(detalhe->is_visible());
}

// Wraps the notice in a coroutine that counts how many times waiting for it ends.
class HudDueloAviso : public HudTest {
protected:
    int fechados = 0;
    // The task is taken by value so that it lives in the coroutine's own frame for as long as the
    // wait lasts.
    eng::Task<> esperar(eng::Task<> aviso) {
        co_await aviso;
        ++fechados;
    }
    eng::Task<> abrir_aviso(HudDuelo& hud) {
        // One strong piece and an empty weak list, which the test of the empty list depends on.
        // The 6.0 is the time in seconds after which the notice closes by itself.
        std::vector<HudDuelo::ModBioma> fortes{{.classe = 'A', .ataque = 1}};
        return esperar(hud.aviso_bioma("Floresta · Rio", "trees", fortes, {}, 6.0));
    }
};

TEST_F(HudDueloAviso, CadaJeitoDeFecharTerminaUmaVez) {
    HudDuelo& hud = abrir();
    enum { Veu, Botao, Barra, Voltar };
    for (int jeito : {Veu, Botao, Barra, Voltar}) {
        // Reset for each way of closing, so the count of 1 below belongs to this round alone.
        fechados = 0;
        auto t = abrir_aviso(hud);
        passar(0.5);
        ASSERT_TRUE(hud.aviso_bioma_aberto());
        if (jeito == Veu) {
            // A tap near the left edge, outside the panel, so the veil receives it.
            ui_.feed(toque(eng::InputType::Press, {20, 1200}));
            ui_.feed(toque(eng::InputType::Release, {20, 1200}));
        } else if (jeito == Botao) {
            achar("AvisoBioma")->find<eng::Button>("Fechar")->press();
        } else if (jeito == Voltar) {
            EXPECT_TRUE(hud.tratar_voltar());
        }
        // For the bar nothing is pressed, and 0.5 + 6.5 s goes past the 6 s limit. The other ways
        // get only 1.5 s in total, so the timer cannot be what closed them.
        passar(jeito == Barra ? 6.5 : 1.0);
        EXPECT_FALSE(hud.aviso_bioma_aberto()) << jeito;
        // Exactly one: a close that also left the timer running must not finish the wait twice.
        EXPECT_EQ(fechados, 1) << jeito;
        EXPECT_EQ(achar("AvisoBioma"), nullptr) << jeito;
    }
}

TEST_F(HudDueloAviso, SegundoAvisoFechaOPrimeiroNaHora) {
    HudDuelo& hud = abrir();
    auto a = abrir_aviso(hud);
    passar(0.3);
    auto b = abrir_aviso(hud);
    // Checked before any frame runs: the first waiter is released inside the second call, not
    // after a closing animation.
    EXPECT_EQ(fechados, 1);
    quadro();
    EXPECT_TRUE(hud.aviso_bioma_aberto());
    // With false the notice skips its animation, so the count is already 2 on the next line.
    hud.fechar_aviso_bioma(false);
    EXPECT_EQ(fechados, 2);
}

TEST_F(HudDueloAviso, ListaVaziaDizNenhuma) {
    HudDuelo& hud = abrir();
    auto a = abrir_aviso(hud);
    passar(0.1);
    bool achou = false;
    // Visits the whole notice, because the text may sit at any depth.
    std::function<void(eng::Node&)> ver = [&](eng::Node& n) {
        if (auto* l = dynamic_cast<Label*>(&n); l && l->text() == "partida.bioma_nenhuma") achou = true;
        for (size_t i = 0; i < n.child_count(); ++i) ver(*n.child(i));
    };
    ver(*achar("AvisoBioma"));
    EXPECT_TRUE(achou);
}

TEST_F(HudDueloAviso, VooSeDobraParaOLadoDoBotao) {
    HudDuelo& hud = abrir();
    auto a = abrir_aviso(hud);
    passar(0.5);
    achar("AvisoBioma")->find<eng::Button>("Fechar")->press();
    // 0.06 + 0.19 = 0.25 s after the press, halfway through the flight, when the tilt can be seen.
    passar(0.06 + 0.38 * 0.5);
    auto* painel = achar("AvisoBioma")->find<Control>("Painel");
    // The biome button lies left of the panel's centre: the panel tilts the negative way.
    EXPECT_LT(painel->rotation(), 0.0f);
    passar(0.5);
    // The wait ends once the flight is over.
    EXPECT_EQ(fechados, 1);
}

TEST_F(HudDueloInfo, EstadoDasTorres) {
    HudDuelo& hud = abrir();
    // The state icon is the last icon of the pill's row.
    auto* linha = achar("TorreAzul")->child(0);
    auto* estado = dynamic_cast<eng::ImageRect*>(linha->child(linha->child_count() - 1));
    ASSERT_NE(estado, nullptr);
    // The picture from before any state was set, kept to show later that waking up changes it.
    const eng::Texture lua = estado->texture();
    hud.estado_torres({"dormindo", ""});
    quadro();
    EXPECT_FLOAT_EQ(estado->scale().x, 1.0f) << "the first state does not pop";
    hud.estado_torres({"acordada", "obra"});
    quadro();
    EXPECT_GT(estado->scale().x, 1.0f);
    EXPECT_NE(estado->texture(), lua);
    // The pop must end first, or its leftover scale would pass for a new one.
    passar(1);
    // Only the other tower's state changes, and to an unknown one; each tower is compared with its
    // own last state, so this one does not pop.
    hud.estado_torres({"acordada", "xyz"});
    quadro();
    EXPECT_FLOAT_EQ(estado->scale().x, 1.0f) << "the same state again does nothing";
}

// On a 360-wide phone, in both languages, the construction tag of the piece
// panel and the turn pill with a 14-character nickname show their whole text
// inside their column.
TEST_F(HudDueloInfo, TextosCurtosCabemNumCelularEstreito) {
    ui_.set_viewport({360, 640});
    HudDuelo& hud = abrir();
    for (const char* lingua : {"pt_BR", "en"}) {
        SCOPED_TRACE(lingua);
        // The language changes while the HUD is open, so the texts under test are set again in
        // each round.
        Textos::trocar(lingua);
        InfoPeca d = peca(DadosDuelo::FLECHA, 1, 4);
        d.estado = "obra";
        hud.info_peca(d);
        // W is among the widest letters, so fourteen of them are close to the widest nickname of
        // that length.
        hud.vez(Textos::t("partida.vez_de", {{"nick", "WWWWWWWWWWWWWW"}}), 1);
        passar(0.5);
        auto* at = achar("Atributos");
        ASSERT_NE(at, nullptr);
        auto* obra = static_cast<Label*>(rotulo_com(*at, "partida.torre_em_obras"));
        ASSERT_NE(obra, nullptr);
        // texto_cabe returns an empty string when the text fits and a description when it does
        // not, so a failure prints its cause.
        EXPECT_EQ(comum::texto_cabe(fontes_, *obra, *at, 360), "");
        auto* vez = achar("Vez");
        ASSERT_NE(vez, nullptr);
        auto* texto_vez = static_cast<Label*>(rotulo_com(*vez, ""));
        ASSERT_NE(texto_vez, nullptr);
        // The text actually drawn must hold the whole nickname; shortening it with an ellipsis
        // would fit but fail here.
        EXPECT_NE(texto_vez->shown_text().find("WWWWWWWWWWWWWW"), std::string::npos);
        // The pill shares the top row with the towers: the row stays on screen.
        ASSERT_NE(vez->parent_control(), nullptr);
        EXPECT_EQ(comum::texto_cabe(fontes_, *texto_vez, *vez->parent_control(), 360), "");
    }
    // The language is shared state, so it is put back for the tests that run after this one.
    Textos::trocar("pt_BR");
}

}  // namespace
