// The duel widgets drawn by the real renderer (Mesa's software GL offscreen)
// on a 720 x 1280 screen at a phone's density: every card of the game, every
// class portrait with its attribute rows, reach diagrams of several classes
// and the coin visuals. Saved for people to look at; checked where pixels can tell.
#include <gtest/gtest.h>

#include <array>
#include "comum/render_jogo.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/duelo/hud/mini_tabuleiro.hpp"
#include "game/ui/duelo/hud/visual_cash.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

using namespace eng;

constexpr Vec2 TELA{720, 1280};
constexpr float DENSIDADE = 2.625f;  // physical pixels per unit on a 1080 x 1920 phone

class WidgetsRender : public comum::ComEstilo {
protected:
    void SetUp() override {
        comum::ComEstilo::SetUp();
        if (IsSkipped()) return;
        VisualCash::semear(3);
        nova_ui(TELA, DENSIDADE);
        raiz_ = tree_->root().add<Control>("Raiz");
        raiz_->fill_parent();
        raiz_->set_theme(Estilo::tema());
        auto* fundo = raiz_->add<GradientRect>(Gradient{
            .stops = {{0, Color::hex("#1B2A4A")}, {1, Color::hex("#0B1222")}}, .from = {0.5f, 0}, .to = {0.5f, 1}});
        fundo->fill_parent();
    }

    void passar(double s) {
        for (double t = 0; t < s; t += 1.0 / 60) {
            tree_->step(1.0 / 60);
            ui_->layout();
        }
    }
    // Draws the screen at the phone's density and saves it; answers the pixels.
    Image fotografar(const std::string& nome) {
        Image q = desenhar_ui(TELA, DENSIDADE);
        comum::gravar(q, nome + ".png");
        return q;
    }
    // A pixel at a point of the interface.
    static std::array<int, 4> px(const Image& im, Vec2 p) {
        const uint8_t* q = im.at(int(p.x * DENSIDADE), int(p.y * DENSIDADE));
        return {q[0], q[1], q[2], q[3]};
    }
    static bool perto(std::array<int, 4> a, Color c, int tol = 24) {
        const float v[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k)
            if (std::abs(a[size_t(k)] - int(v[k] * 255 + 0.5f)) > tol) return false;
        return true;
    }

    Control* raiz_ = nullptr;
};

// Every card of the game in pages of nine, dealt, with the tallest height of
// its page, the way the hand gives it to all of its cards.
TEST_F(WidgetsRender, CadaCarta) {
    constexpr int POR_PAGINA = 9;
    for (int pagina = 0; pagina * POR_PAGINA < DadosDuelo::NCARTAS; ++pagina) {
        auto* mesa = raiz_->add<Control>("Mesa");
        mesa->fill_parent();
        mesa->set_mouse_filter(MouseFilter::Ignore);
        std::vector<CartaUI*> cartas;
        for (int i = pagina * POR_PAGINA; i < std::min(DadosDuelo::NCARTAS, (pagina + 1) * POR_PAGINA); ++i) {
            const Carta& k = DadosDuelo::CARTAS[size_t(i)];
            auto* c = mesa->add<CartaUI>();
            const bool emergencia = k.id == DadosDuelo::EMERGENCIA;
            c->montar(k.id, DadosDuelo::nome_carta(k.id), DadosDuelo::desc_carta(k.id), k.icone,
                      emergencia ? -1 : 1 + i % 3, DadosDuelo::texto_alvo(k.g));
            cartas.push_back(c);
        }
        passar(1.0 / 60);
        float h = 0;
        for (CartaUI* c : cartas) h = std::max(h, c->altura_natural());
        for (size_t i = 0; i < cartas.size(); ++i) {
            cartas[i]->igualar_altura(h);
            cartas[i]->set_position({24 + float(i % 3) * 230, 40 + float(i / 3) * (h + 24)});
        }
        passar(1.0 / 60);
        for (size_t i = 0; i < cartas.size(); ++i) cartas[i]->distribuir(0.05 * double(i));
        passar(1.2);
        Image foto = fotografar("cartas_" + std::to_string(pagina + 1));
        for (CartaUI* c : cartas) {
            ASSERT_TRUE(c->ativa()) << c->id;
            EXPECT_LE(c->global_rect().bottom(), TELA.y) << c->id;
            // The gem is violet, and the name is not cut off the card.
            const Rect g = c->medalhao()->global_rect();
            const auto cor = px(foto, {g.x - 8, g.center().y});
            EXPECT_GT(cor[2], cor[1] + 30) << c->id << ": the gem behind the icon";
        }
        // The last card of the page chosen, the one before discarded: both leave.
        cartas.back()->escolher();
        cartas[cartas.size() - 2]->descartar();
        passar(0.2);
        fotografar("cartas_" + std::to_string(pagina + 1) + "_saindo");
        mesa->queue_free();
        passar(1.0 / 60);
    }
}

// The 23 class portraits with their attribute rows and specials, then the
// legend rows the class sheet uses.
TEST_F(WidgetsRender, CadaRetratoEIcone) {
    auto* col = raiz_->add<VBox>("Coluna");
    col->set_offsets(16, 24, TELA.x - 16, TELA.y - 24);
    col->set_spacing(10);
    auto* grade = col->add<GridContainer>(5);
    grade->add_constant_override("h_separation", 8);
    grade->add_constant_override("v_separation", 8);
    std::vector<ImageRect*> retratos;
    for (char k : DadosDuelo::LETRAS) {
        auto* celula = grade->add<VBox>();
        celula->set_spacing(2);
        celula->set_h_size_flags(Fill | Expand);
        retratos.push_back(celula->add_child(IconesPeca::retrato(k, 112)));
        auto* fila = celula->add<HBox>();
        fila->set_alignment(Align::Center);
        fila->set_spacing(6);
        fila->add_child(IconesPeca::atributo("heart", "6", IconesPeca::COR_VIDA, 20));
        if (DadosDuelo::TEM_DMG[size_t(DadosDuelo::indice(k))])
            fila->add_child(
                IconesPeca::atributo("swords", std::to_string(DadosDuelo::dano_base(k)), IconesPeca::COR_DANO, 20));
        for (const auto& e : IconesPeca::especiais(k)) fila->add_child(IconesPeca::atributo(e.icone, "", e.cor, 20));
        if (int preco = DadosDuelo::preco(k); preco > 0)
            celula->add_child(IconesPeca::atributo_gema(std::to_string(preco), 20))->set_alignment(Align::Center);
    }
    col->add_child(IconesPeca::legenda_cor(MiniTabuleiro::COR_ANDA, "Casas para onde anda"));
    col->add_child(IconesPeca::legenda_icone("heart-plus", "+2", MiniTabuleiro::COR_CURA,
                                             "Cura um aliado ferido ao lado, até 2 de vida."));
    col->add_child(IconesPeca::legenda_icone("feather", "", IconesPeca::COR_ESPECIAL, "Voa sobre pedras e água."));
    col->add_child(IconesPeca::texto("Texto do painel em corpo forte, que quebra a linha quando não cabe na largura."));
    passar(1.0 / 60);
    Image foto = fotografar("retratos");
    for (size_t i = 0; i < retratos.size(); ++i) {
        const char k = DadosDuelo::LETRAS[i];
        EXPECT_NE(IconesPeca::caminho_retrato(k), "") << k << ": a portrait of its own";
        EXPECT_FALSE(imagens_->is_fallback(retratos[i]->texture())) << k;
        // The badge's frame is dark at its left edge, its face bright inside.
        const Rect d = retratos[i]->drawn_rect();
        const Rect r{retratos[i]->to_global(d.position()).x, retratos[i]->to_global(d.position()).y, d.w, d.h};
        const auto borda = px(foto, {r.x + 2, r.center().y});
        const auto face = px(foto, {r.x + 14, r.y + 20});
        EXPECT_LT(borda[0] + borda[1] + borda[2], 150) << k;
        EXPECT_GT(face[0] + face[1] + face[2], 200) << k;
    }
}

// Reach diagrams: every class at the class cards' size, and the warrior, the
// archer, the healer and the converter at the panel's and the sheet's sizes.
TEST_F(WidgetsRender, DiagramasDeAlcance) {
    auto* col = raiz_->add<VBox>("Coluna");
    col->set_offsets(16, 24, TELA.x - 16, TELA.y - 24);
    col->set_spacing(14);
    auto* grade = col->add<GridContainer>(8);
    grade->add_constant_override("h_separation", 14);
    grade->add_constant_override("v_separation", 10);
    for (char k : DadosDuelo::LETRAS) {
        auto* celula = grade->add<VBox>();
        auto* m = celula->add<MiniTabuleiro>();
        m->set_classe(std::string(1, k));
        m->set_custom_minimum_size({64, 64});
        auto* nome = celula->add_child(Estilo::rotulo(std::string(1, k), 18));
        nome->set_h_align(TextAlign::Center);
    }
    auto* grandes = col->add<HBox>();
    grandes->set_spacing(14);
    std::vector<MiniTabuleiro*> medios;
    for (const char* k : {"G", "A", "S", "N", "Y"}) {
        auto* m = grandes->add<MiniTabuleiro>();
        m->set_classe(k);
        m->set_custom_minimum_size({120, 120});
        medios.push_back(m);
    }
    auto* folha = col->add<HBox>();
    folha->set_spacing(14);
    auto* g224 = folha->add<MiniTabuleiro>();
    g224->set_custom_minimum_size({224, 224});
    auto* legenda = folha->add<VBox>();
    legenda->set_h_size_flags(Fill | Expand);
    legenda->add_child(IconesPeca::legenda_cor(MiniTabuleiro::COR_PECA, "A peça"));
    legenda->add_child(IconesPeca::legenda_cor(MiniTabuleiro::COR_ANDA, "Anda"));
    legenda->add_child(IconesPeca::legenda_cor(MiniTabuleiro::cor_acao('G'), "Ataca"));
    legenda->add_child(IconesPeca::legenda_cor(MiniTabuleiro::COR_CURA, "Cura"));
    legenda->add_child(IconesPeca::legenda_cor(MiniTabuleiro::COR_CONVERTE, "Converte"));
    auto* largo = col->add<MiniTabuleiro>();
    largo->set_classe("C");
    largo->set_custom_minimum_size({0, 96});
    passar(1.0 / 60);
    Image foto = fotografar("alcance");

    // The warrior at 224: a cell two steps up is yellow, a neighbour yellow
    // with a red middle, a corner cell empty, the centre white.
    const Rect r = g224->global_rect();
    const float c = r.w / 7;
    auto celula = [&](int dx, int dy) { return Vec2{r.x + (3.5f + dx) * c, r.y + (3.5f + dy) * c}; };
    EXPECT_TRUE(perto(px(foto, celula(0, -2)), MiniTabuleiro::COR_ANDA));
    EXPECT_TRUE(perto(px(foto, celula(1, 0)), MiniTabuleiro::COR_ATACA));
    EXPECT_TRUE(perto(px(foto, celula(1, 0) - Vec2{0.4f * c, 0}), MiniTabuleiro::COR_ANDA));
    EXPECT_TRUE(perto(px(foto, celula(3, 3)), MiniTabuleiro::COR_CASA));
    EXPECT_TRUE(perto(px(foto, celula(0, 0)), MiniTabuleiro::COR_PECA));
    // The healer's reach is green, the converter's violet.
    const Rect s = medios[2]->global_rect(), n = medios[3]->global_rect();
    EXPECT_TRUE(perto(px(foto, {s.x + s.w * 4.5f / 7, s.y + s.h * 3.5f / 7}), MiniTabuleiro::COR_CURA));
    EXPECT_TRUE(perto(px(foto, {n.x + n.w * 4.5f / 7, n.y + n.h * 3.5f / 7}), MiniTabuleiro::COR_CONVERTE));
    // Wider than tall: a centred square, the space beside it left alone.
    const Rect l = largo->global_rect();
    EXPECT_TRUE(perto(px(foto, {l.center().x, l.center().y}), MiniTabuleiro::COR_PECA));
    EXPECT_FALSE(perto(px(foto, {l.x + 20, l.center().y}), MiniTabuleiro::COR_FUNDO, 6));
}

// The coin visuals over a screen: the badge with its live coin, its sheen
// mid-sweep and its sparkles, a bare coin mid-spin, a count marker, a sheen
// on a panel and on a picture, a rain of coins in flight and a burst.
TEST_F(WidgetsRender, VisuaisDoCash) {
    auto* col = raiz_->add<VBox>("Coluna");
    col->set_offsets(40, 60, TELA.x - 40, TELA.y - 60);
    col->set_spacing(40);
    auto* topo = col->add<HBox>();
    topo->set_spacing(24);
    BotaoToque* selo = topo->add_child(VisualCash::selo(72, 34));
    selo->set_text("1.250");
    selo->set_v_size_flags(ShrinkCenter);
    ImageRect* moeda = topo->add_child(VisualCash::moeda(72));
    BotaoToque* loja = topo->add_child(Estilo::botao("Loja", "shopping-bag", "BotaoRoxo", 80, 30));
    loja->set_h_size_flags(Fill | Expand);
    VisualCash::marcador(*loja, 3);

    auto* painel = col->add<PanelContainer>("Premio");
    painel->set_theme_type_variation("PainelOuro");
    painel->set_custom_minimum_size({0, 180});
    auto* texto = painel->add_child(Estilo::rotulo("+120", 64, IconesPeca::COR_OURO));
    texto->set_h_align(TextAlign::Center);
    texto->set_v_align(Align::Center);
    // Shifted so that the sweep crosses the middle when the picture is taken.
    VisualCash::reflexo(*painel, 2.0f, 0.12f, 0.8f);
    VisualCash::faiscas(*painel, 6);

    auto* fila = col->add<HBox>();
    fila->set_spacing(24);
    auto* retrato = fila->add_child(IconesPeca::retrato('E', 160));
    VisualCash::reflexo(*retrato, 2.0f, 0.2f, 0.9f);
    auto* cartao = fila->add<PanelContainer>("Cartao");
    cartao->set_theme_type_variation("CartaOuro");
    cartao->set_h_size_flags(Fill | Expand);
    cartao->add_child(Estilo::rotulo("Desbloquear", 36))->set_h_align(TextAlign::Center);
    VisualCash::reflexo_uma_vez(*cartao, 0.8f, 3.0);

    auto* camada = raiz_->add<Control>("Camada");
    camada->fill_parent();
    camada->set_mouse_filter(MouseFilter::Ignore);
    passar(1.0 / 60);
    const Vec2 de{360, 1100};
    VisualCash::chuva(*camada, de, selo->global_rect().center(), 12);
    VisualCash::estouro(*camada, {360, 1000}, 40);
    // Into the sheen's sweep, the burst and the coins' flight.
    passar(0.3);
    Image foto = fotografar("cash");
    ASSERT_FALSE(foto.empty());
    // The sheen lightens the panel's face where it passes, and only there.
    const Rect pr = painel->global_rect();
    int claro = 0, escuro = 0;
    for (float x = pr.x + 30; x < pr.right() - 30; x += 4) {
        const auto p = px(foto, {x, pr.y + 24});
        (p[2] > 200 ? claro : escuro)++;
    }
    EXPECT_GT(claro, 2) << "a bright band crosses the gold panel";
    EXPECT_GT(escuro, claro * 2) << "narrow, not over the whole face";
    int faiscas = 0;  // bright sparkles of the burst around its centre
    for (float y = 800; y < 1200; y += 6)
        for (float x = 160; x < 560; x += 6) {
            const auto p = px(foto, {x, y});
            faiscas += p[0] + p[1] + p[2] > 640;
        }
    EXPECT_GT(faiscas, 30) << "the burst";

    auto* viva = selo->find<ImageRect>("MoedaViva", false);
    ASSERT_NE(viva, nullptr);
    const auto ouro = px(foto, viva->global_rect().center() + Vec2{0, 6});
    EXPECT_GT(ouro[0], 180) << "the live coin shows in the badge";
    EXPECT_GT(ouro[0], ouro[2] + 60);
    EXPECT_FALSE(imagens_->is_fallback(moeda->texture()));
    auto* marca = loja->find<Control>("Marcador", false);
    ASSERT_NE(marca, nullptr);
    const auto verde = px(foto, marca->global_rect().center() + Vec2{-12, 0});
    EXPECT_GT(verde[1], verde[0] + 60) << "the green count marker";
    EXPECT_GT(camada->child_count(), 1u) << "coins in flight and the burst";
    passar(0.6);
    fotografar("cash_depois");
    passar(1.0);
    EXPECT_EQ(camada->child_count(), 0u) << "every coin landed and the burst is over";
}

}  // namespace
