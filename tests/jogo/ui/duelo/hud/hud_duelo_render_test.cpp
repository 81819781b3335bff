// The HUD drawn by the real renderer (Mesa's software GL offscreen) over a
// stand-in of the board, in the phases of a match: the card phase with a
// full hand, the target phase, the action phase with a piece selected, the
// computer thinking with a banner, the biome notice, an online turn with its
// clock, and the end panel for a win and for a loss. Saved at 720 x 1280 and
// at a phone's density for people to look at, and checked where pixels can
// tell.
#include <gtest/gtest.h>

#include "comum/pasta_temporaria.hpp"
#include "comum/render_jogo.hpp"
#include "engine/ui/image_rect.hpp"
#include "game/comum/registros_partida.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/hud/hud_duelo_servicos.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

using namespace eng;

ItemMao carta(std::string_view id, int restam) {
    const Carta* c = DadosDuelo::carta(id);
    return {.id = std::string(id),
            .nome = std::string(c->nome),
            .desc = DadosDuelo::desc_carta(id),
            .icone = c->icone.empty() ? "sparkles" : std::string(c->icone),
            .restam = restam,
            .alvo = c->g == 'e' || c->g == 'E' ? "Inimigo"
                    : c->g == 'n'              ? "Sem alvo"
                                               : "Sua peça"};
}

EntradaHistorico linha(std::string texto, int time, std::string tipo, int rodada) {
    return {.texto = std::move(texto),
            .time = time,
            .tipo = std::move(tipo),
            .quem = time == 0 ? "Você" : "IA",
            .rodada = rodada,
            .dono_turno = (rodada + 1) % 2,
            .quem_turno = (rodada + 1) % 2 == 0 ? "Você" : "IA"};
}

// A stand-in for the arena under the HUD: a sky and the 5 x 11 board.
void fundo(Control& raiz) {
    auto* ceu = raiz.add<GradientRect>(
        Gradient{.stops = {{0, Color::hex("#2a4a7a")}, {0.55f, Color::hex("#6fa0c8")}, {1, Color::hex("#1d3320")}},
                 .from = {0.5f, 0},
                 .to = {0.5f, 1}});
    ceu->fill_parent();
    ceu->set_mouse_filter(MouseFilter::Ignore);
    auto* tab = raiz.add<Control>("Tabuleiro");
    tab->fill_parent();
    tab->set_mouse_filter(MouseFilter::Ignore);
    tab->set_draw_hook([](Canvas& c, const Control& self) {
        const Vec2 t = self.size();
        const float topo = t.y * 0.2f, base = t.y * 0.78f;
        for (int r = 0; r < 11; ++r) {
            for (int k = 0; k < 5; ++k) {
                const float f0 = float(r) / 11, f1 = float(r + 1) / 11;
                const float y0 = topo + (base - topo) * f0, y1 = topo + (base - topo) * f1;
                const float l = 0.62f + 0.38f * f0;  // wider towards the camera
                const float w = t.x * 0.74f * l, x = (t.x - w) / 2 + w * float(k) / 5;
                const bool agua = r == 5 && k != 2;
                Color cor =
                    agua ? Color::hex("#3b7fc4") : ((r + k) % 2 ? Color::hex("#5d9c3f") : Color::hex("#6aab47"));
                c.box({x + 2, y0 + 2, w / 5 - 4, y1 - y0 - 4}, {.fill = cor, .radius = CornerRadii::all(6)});
            }
        }
    });
}

class HudRender : public comum::ComEstilo {
protected:
    void SetUp() override {
        comum::ComEstilo::SetUp();
        if (IsSkipped()) return;
        armazem_ = std::make_unique<base::PastaArmazem>(pasta_.caminho());
        HudDuelo::configurar(armazem_.get());
        Rede::configurar(armazem_.get());
        HudDuelo::_salvar_log_ligado(true);
    }
    void TearDown() override {
        ui_.reset();
        tree_.reset();
        HudDuelo::configurar(nullptr);
        Rede::configurar(nullptr);
        comum::ComEstilo::TearDown();
    }

    // A fresh scene with the board stand-in and a HUD.
    HudDuelo& cena(bool equipe = false) {
        nova_ui(TAMANHO);
        if (equipe) tree_->root().add<Rede>()->equipe = true;
        auto* raiz = tree_->root().add<Control>("Tela");
        raiz->fill_parent();
        raiz->set_mouse_filter(MouseFilter::Ignore);
        fundo(*raiz);
        HudDuelo* hud = raiz->add<HudDuelo>();
        passar(0.05);
        hud->vida_torres(8, 8);
        hud->bioma("Floresta · Rio central", "trees", "Arqueiro (+1 ataque)", "Cavaleiro (-1 vida)");
        hud->estado_torres({"dormindo", "dormindo"});
        hud->som_icone();
        return *hud;
    }
    void passar(double seg) {
        for (double t = 0; t < seg - 1e-9; t += 1.0 / 60) {
            tree_->step(1.0 / 60);
            ui_->layout();
        }
    }
    // Draws the frame at both densities and saves both; answers the plain one.
    Image capturar(const std::string& nome) {
        comum::gravar(desenhar_ui(TAMANHO, 2.625f), nome + "_denso.png");
        Image plano = desenhar_ui(TAMANHO, 1);
        comum::gravar(plano, nome + ".png");
        return plano;
    }
    static std::array<int, 3> px(const Image& q, Vec2 p) { return comum::pixel(q, p); }

    static constexpr Vec2 TAMANHO{720, 1280};
    PastaTemporaria pasta_;
    std::unique_ptr<base::PastaArmazem> armazem_;
};

TEST_F(HudRender, FaseDasCartasComAMaoCheia) {
    HudDuelo& hud = cena();
    hud.vez("partida.vez_sua", 0);
    hud.pode_passar(false);
    hud.mensagem("Escolha uma carta");
    hud.mostrar_mao({carta("raio", 2), carta("gelo", 1), carta("grito", 3), carta("cura", 2), carta("emerg", -1)});
    passar(1.6);
    const Image q = capturar("hud_cartas");
    ASSERT_FALSE(q.empty());
    ASSERT_EQ(hud.cartas_mao().size(), 5u);
    // Every card is inside the screen and the hand sits below the message.
    for (auto& c : hud.cartas_mao()) {
        const Rect r = c->global_rect();
        EXPECT_GE(r.x, -0.5f);
        EXPECT_LE(r.right(), TAMANHO.x + 0.5f);
        EXPECT_LE(r.bottom(), TAMANHO.y);
    }
    // The blue tower pill is blue.
    const Rect azul = hud.find<Control>("TorreAzul")->global_rect();
    const auto cor = px(q, {azul.x + 14, azul.center().y});
    EXPECT_GT(cor[2], cor[0] + 40);
}

TEST_F(HudRender, FaseDoAlvo) {
    HudDuelo& hud = cena();
    hud.vez("partida.vez_sua", 0);
    hud.pode_passar(false);
    hud.mensagem("Gelo: toque numa peça inimiga para congelá-la por um turno");
    hud.coach("Escolha um inimigo perigoso: a peça congelada não anda nem ataca no próximo turno.", "partida.fechar");
    passar(0.6);
    const Image q = capturar("hud_alvo");
    ASSERT_FALSE(q.empty());
    EXPECT_FALSE(hud.find<Control>("Botoes")->is_visible());
    // The coach's panel stands near the top, across the middle, its text drawn
    // light on the dark panel.
    const Rect coach = hud.find<Control>("Coach")->global_rect();
    EXPECT_NEAR(coach.center().x, TAMANHO.x / 2, 2);
    EXPECT_NEAR(coach.y, TAMANHO.y * 0.2f, 2);
    const auto claro = comum::mancha(q, coach, [](auto c) { return c[0] + c[1] + c[2] > 600; });
    EXPECT_GT(claro.n, 800);
    EXPECT_GT(claro.caixa.w, coach.w * 0.6f);
}

TEST_F(HudRender, FaseDaAcaoComPecaSelecionada) {
    HudDuelo& hud = cena(true);
    hud.vez("partida.vez_sua", 0);
    hud.vida_torres(6, 3);
    hud.estado_torres({"acordada", "danificada"});
    hud.registrar(linha("Arqueiro atacou Guerreiro (-2)", 1, "ataque", 3));
    hud.registrar(linha("Clérigo curou Guerreiro (+2)", 0, "cura", 4));
    hud.info_peca({.titulo = "Seu Construtor",
                   .cor = Estilo::COR_TIME[0],
                   .classe = 'O',
                   .hp = 3,
                   .mx = 4,
                   .sh = 1,
                   .ab = 1,
                   .estado = "",
                   .dica = "Toque no martelo para erguer uma torre de flechas ao lado.",
                   .descricao = DadosDuelo::desc_classe('O')});
    hud.pode_passar(true);
    hud.botao_construir(1, "partida.construir_torre", "hammer");
    passar(1.2);
    const Image q = capturar("hud_acao");
    ASSERT_FALSE(q.empty());
    EXPECT_TRUE(hud.find<Control>("Info")->is_visible());
    EXPECT_TRUE(hud.find<Control>("Log")->is_visible());
    // The pass and power buttons stand above the bottom margin.
    EXPECT_LE(hud.find<Control>("Passar")->global_rect().bottom(), TAMANHO.y - Estilo::MARGEM_BASE_MIN + 0.5f);
}

TEST_F(HudRender, IaPensandoComFaixa) {
    HudDuelo& hud = cena();
    hud.pode_passar(false);
    hud.vez("partida.vez_ia", 1);
    hud.pensando(true);
    hud.banner("Turno da IA", "vermelha", "bot");
    passar(0.55);
    const Image q = capturar("hud_pensando");
    ASSERT_FALSE(q.empty());
    EXPECT_FALSE(hud.find<Control>("Passar")->is_visible());
    // The red banner has slid in across the middle of the screen.
    const Control* faixa = hud.find<Control>("Banner");
    ASSERT_TRUE(faixa);
    const Rect r = faixa->global_rect();
    EXPECT_NEAR(r.center().x, TAMANHO.x / 2, 4);
    const auto vermelho = comum::mancha(q, r, [](auto c) { return c[0] > c[1] + 60 && c[0] > c[2] + 60; });
    EXPECT_GT(vermelho.n, int(r.w * r.h * 0.3f));
    EXPECT_GT(vermelho.caixa.w, r.w * 0.8f);
}

TEST_F(HudRender, AvisoDoBioma) {
    HudDuelo& hud = cena();
    eng::spawn(hud.aviso_bioma("Floresta · Rio central", "trees",
                               {{.classe = 'A', .ataque = 1, .vida = 0}, {.classe = 'S', .ataque = 0, .vida = 1}},
                               {{.classe = 'C', .ataque = 0, .vida = -1}}, 6.0));
    passar(1.0);
    const Image q = capturar("hud_bioma");
    ASSERT_FALSE(q.empty());
    EXPECT_TRUE(hud.aviso_bioma_aberto());
    // The gold bar under the notice runs down over its 6 s: after one it
    // fills about five sixths of its rail.
    const Rect trilho = hud.find<Control>("AvisoBioma")->find<Control>("Trilho")->global_rect();
    const auto ouro = comum::mancha(q, trilho, [](auto c) { return c[0] > 180 && c[1] > 120 && c[2] < 120; });
    ASSERT_GT(ouro.n, 0);
    EXPECT_NEAR(ouro.caixa.w / trilho.w, 5.0f / 6, 0.06f);
    EXPECT_NEAR(ouro.caixa.x, trilho.x, 3);
}

TEST_F(HudRender, VezOnlineComRelogio) {
    HudDuelo& hud = cena();
    hud.pode_passar(true);
    hud.vez("partida.vez_sua", 0);
    hud.relogio(base::Json{{"vez", 0}, {"resta", 7.5}, {"reserva", {95.0, 120.0}}, {"corre", true}}, 0);
    hud.guia("Arraste o dedo para girar a câmera e toque numa peça sua.", "hand", true);
    passar(0.5);
    const Image q = capturar("hud_online");
    ASSERT_FALSE(q.empty());
    // The clock counts the turn's seconds down, its digits drawn inside its
    // box beside the hourglass.
    const Control* relogio = hud.find<Control>("Relogio");
    ASSERT_TRUE(relogio && relogio->is_visible_in_tree());
    Label* texto = comum::rotulo_com(*relogio, "0:07");
    ASSERT_TRUE(texto);
    const Rect caixa = texto->global_rect();
    const auto digitos = comum::mancha(q, caixa, [](auto c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; });
    ASSERT_GT(digitos.n, 60);
    EXPECT_GT(digitos.caixa.w, digitos.caixa.h);  // four characters side by side
    EXPECT_GT(digitos.caixa.h, 12);
    EXPECT_GE(digitos.caixa.x, relogio->global_rect().x);
}

TEST_F(HudRender, FimComVitoriaECash) {
    HudDuelo& hud = cena();
    hud.fim("Vitória", "Você derrubou a torre inimiga em 14 turnos!", true);
    hud.fim_cash(
        "ganho",
        base::Json{
            {"total", 60},
            {"linhas", base::Json::array({base::Json{{"texto", "Vitória"}, {"valor", 40}},
                                          base::Json{{"texto", "Primeira vitória do dia"}, {"valor", 20}},
                                          base::Json{{"texto", "Partida curta (limite diário: 25%)"}, {"valor", 0}}})}},
        1310);
    passar(3.0);
    const Image q = capturar("hud_vitoria");
    ASSERT_FALSE(q.empty());
    EXPECT_FALSE(hud.find<Control>("MargemSegura")->is_visible());
    // Gold rays behind the crown.
    const auto c = px(q, {360, 0.36f * 1280 - 300});
    EXPECT_GE(c[0], c[2]);
}

TEST_F(HudRender, FimComDerrotaERanque) {
    HudDuelo& hud = cena();
    hud.fim("Derrota", "A torre azul caiu.", false);
    hud.fim_ranque(base::Json{{"elo", 2}, {"lp_partida", -18}, {"lp", 42}, {"evento", ""}, {"classif", 0}});
    hud.fim_cash("conferindo");
    passar(2.0);
    const Image q = capturar("hud_derrota");
    ASSERT_FALSE(q.empty());
    // The points lost are drawn in red in the rank panel, above the cash one
    // that is still checking.
    const Control* ranque = hud.find<Control>("Ranque");
    const Control* cash = hud.find<Control>("Cash");
    ASSERT_TRUE(ranque && cash);
    EXPECT_LT(ranque->global_rect().bottom(), cash->global_rect().y + 0.5f);
    Label* lp = comum::rotulo_com(*ranque, RanqueUI::texto_lp(-18));
    ASSERT_TRUE(lp);
    const auto vermelho = comum::mancha(q, lp->global_rect(),
                                        [](auto c) { return c[0] > 200 && c[1] < 140 && c[2] < 140; });
    EXPECT_GT(vermelho.n, 150);
    EXPECT_TRUE(comum::rotulo_com(*cash, Textos::t("partida.cash_conferindo")));
}

}  // namespace
