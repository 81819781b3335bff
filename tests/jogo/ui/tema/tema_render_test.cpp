// Every label, button and panel variation of the shared theme drawn by the
// real renderer (Mesa's software GL offscreen) at a phone's 720 x 1280,
// saved for people to look at and checked where pixels can tell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <zip.h>

#include "comum/render_jogo.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/margem_segura.hpp"

namespace {

using namespace eng;

class TemaRender : public comum::ComEstilo {};

TEST_F(TemaRender, CadaVariacaoDoTema) {
    const Vec2 tamanho{720, 1280};
    Ui& ui = nova_ui(tamanho);

    auto* raiz = tree_->root().add<Control>("Raiz");
    raiz->fill_parent();
    raiz->set_theme(Estilo::tema());
    auto* fundo = raiz->add<GradientRect>(Gradient{
        .stops = {{0, Color::hex("#1B2A4A")}, {1, Color::hex("#0B1222")}}, .from = {0.5f, 0}, .to = {0.5f, 1}});
    fundo->fill_parent();
    MargemSegura* margem = raiz->add_child(MargemSegura::cheia({24, 0, 24, 0}));
    auto* col = margem->add<VBox>("Coluna");
    col->set_spacing(14);

    auto* titulo = col->add<Label>("DUELO");
    titulo->set_theme_type_variation("Titulo");
    titulo->set_h_align(TextAlign::Center);
    auto* sub = col->add<Label>("Subtítulo da tela");
    sub->set_theme_type_variation("Subtitulo");
    sub->set_h_align(TextAlign::Center);
    auto* corpo = col->add<Label>("Corpo: mova uma peça e ataque quem estiver ao lado.");
    corpo->set_theme_type_variation("Corpo");
    auto* creme = col->add<PanelContainer>();
    creme->set_theme_type_variation("PainelCreme");
    creme->add<Label>("Corpo escuro sobre o painel creme.")->set_theme_type_variation("CorpoEscuro");
    auto* fila_rotulos = col->add<HBox>();
    fila_rotulos->set_spacing(24);
    fila_rotulos->add<Label>("PEQUENO")->set_theme_type_variation("Pequeno");
    fila_rotulos->add<Label>("1.250")->set_theme_type_variation("Numero");
    fila_rotulos->add_child(Estilo::rotulo("comum.voltar", 28, Estilo::COR_TIME[0]));
    fila_rotulos->add_child(Estilo::rotulo("comum.cancelar", 28, Estilo::COR_MUTED, false));

    // The nine button variations and the plain button, each with an icon.
    auto* botoes = col->add<GridContainer>(3);
    botoes->add_constant_override("h_separation", 12);
    botoes->add_constant_override("v_separation", 12);
    const std::pair<const char*, const char*> variacoes[] = {
        {"Botao", "swords"},        {"BotaoAzul", "layers"},        {"BotaoVerde", "play"},
        {"BotaoVermelho", "flag"},  {"BotaoRoxo", "wand-sparkles"}, {"BotaoRosa", "heart"},
        {"BotaoCinza", "settings"}, {"BotaoOuro", "trophy"},        {"BotaoNeutro", "user"}};
    for (auto [v, icone] : variacoes) {
        BotaoToque* b = botoes->add_child(
            Estilo::botao(std::string(v).substr(5).empty() ? "Jogar" : std::string(v).substr(5), icone, v, 84, 30));
        b->set_h_size_flags(Fill | Expand);
    }
    BotaoToque* simples = botoes->add_child(Estilo::botao("comum.ok", "check", "", 84, 30));
    simples->set_h_size_flags(Fill | Expand);
    BotaoToque* apertado = botoes->add_child(Estilo::botao("Apertado", "moeda", "BotaoVerde", 84, 30));
    apertado->set_h_size_flags(Fill | Expand);
    BotaoToque* desligado = botoes->add_child(Estilo::botao("Desligado", "lock", "BotaoAzul", 84, 30));
    desligado->set_h_size_flags(Fill | Expand);
    desligado->set_disabled(true);

    // Small buttons: an icon alone and a short text, below the skin's borders.
    auto* pequenos = col->add<HBox>();
    pequenos->set_spacing(12);
    pequenos->set_alignment(Align::Center);
    for (const char* ic : {"x", "chevron-left", "volume-2", "circle-help"}) {
        BotaoToque* b = pequenos->add_child(Estilo::botao("", ic, "BotaoCinza", 62, 20));
        b->set_custom_minimum_size({62, 62});
    }
    pequenos->add_child(Estilo::botao("+10", "", "BotaoOuro", 62, 20));
    pequenos->add_child(Estilo::botao("comum.sim", "", "BotaoVerde", 48, 18))->set_v_size_flags(ShrinkCenter);

    // The panel variations, each with its name inside.
    auto* paineis = col->add<GridContainer>(4);
    paineis->add_constant_override("h_separation", 10);
    paineis->add_constant_override("v_separation", 10);
    for (const char* v : {"Painel", "PainelOuro", "PainelEscuro", "PainelCreme", "Carta", "CartaOuro", "Pilula",
                          "PilulaOuro", "PilulaRosa", "PilulaAzul", "PilulaVermelha"}) {
        auto* p = paineis->add<PanelContainer>(v);
        p->set_theme_type_variation(v);
        p->set_h_size_flags(Fill | Expand);
        const bool carta = std::string(v).starts_with("Carta");
        p->set_custom_minimum_size({0, carta ? 110.0f : std::string(v).starts_with("Pilula") ? 48.0f : 80.0f});
        auto* nome = p->add<Label>(v);
        nome->set_theme_type_variation(std::string(v) == "PainelCreme" ? "CorpoEscuro" : "Pequeno");
        nome->set_h_align(TextAlign::Center);
        nome->set_v_align(Align::Center);
        nome->set_v_size_flags(Fill | Expand);
    }
    auto* moedas = paineis->add<PanelContainer>("Saldo");
    moedas->set_theme_type_variation("PilulaOuro");
    auto* saldo = moedas->add<HBox>();
    saldo->set_alignment(Align::Center);
    auto* moeda = saldo->add<ImageRect>(Estilo::icone("moeda"));
    moeda->set_custom_minimum_size({30, 30});
    moeda->set_stretch(Stretch::KeepAspectCentered);
    saldo->add<Label>("1.250")->set_theme_type_variation("Numero");

    tree_->step(1.0 / 60);
    ui.layout();
    ui.feed({.type = InputType::Press, .pointer = 0, .position = apertado->global_rect().center(), .touch = true});
    ASSERT_EQ(apertado->look(), Button::Look::Pressed);

    // Saved plain and at a phone's density, 2.625 pixels per unit.
    comum::gravar(desenhar_ui(tamanho, 2.625f), "tema_denso.png");
    const Image quadro = desenhar_ui(tamanho);
    ASSERT_FALSE(quadro.empty());
    comum::gravar(quadro, "tema.png");

    // Everything inside the screen's safe margins.
    EXPECT_LE(col->global_rect().bottom(), tamanho.y - Estilo::MARGEM_BASE_MIN);
    auto px = [&](Vec2 p) {
        const uint8_t* q = quadro.at(int(p.x), int(p.y));
        return std::array<int, 3>{q[0], q[1], q[2]};
    };
    // The green button's face is green in its middle, away from its text.
    const BotaoToque* verde = dynamic_cast<BotaoToque*>(botoes->child(2));
    ASSERT_NE(verde, nullptr);
    const Rect rv = verde->global_rect();
    const auto face = px({rv.x + 12, rv.center().y - 6});
    EXPECT_GT(face[1], face[0] + 40) << "green face";
    EXPECT_GT(face[1], face[2] + 40);
    // A button smaller than its skin's borders is drawn as a smaller skin:
    // its face shades smoothly from top to lip, with no step where the top
    // and bottom borders would meet.
    const Rect rp = static_cast<Control*>(pequenos->child(0))->global_rect();
    ASSERT_EQ(rp.h, 62);
    int degrau = 0;
    for (float y = rp.y + 10; y < rp.y + 40; ++y) {
        const auto a = px({rp.x + 12, y}), b = px({rp.x + 12, y + 1});
        for (int k = 0; k < 3; ++k) degrau = std::max(degrau, std::abs(a[k] - b[k]));
    }
    EXPECT_LE(degrau, 12) << "largest change from one row of the face to the next";
    // No icon fell back to the grey check.
    for (size_t i = 0; i < botoes->child_count(); ++i) {
        if (auto* b = dynamic_cast<Button*>(botoes->child(i))) {
            EXPECT_FALSE(imagens_->is_fallback(b->icon())) << i;
        }
    }
}

}  // namespace

// A content pack mounted after the style kit was read: a button built then
// is drawn with the pack's skin, not the one read before.
TEST_F(TemaRender, PeleDoPacoteNoBotaoDesenhado) {
    const std::string pasta = std::filesystem::temp_directory_path() / "duelo_pele_pacote";
    std::filesystem::create_directories(pasta);
    Image magenta = Image::blank(96, 64);
    for (int y = 0; y < magenta.height; ++y)
        for (int x = 0; x < magenta.width; ++x) {
            uint8_t* p = magenta.at(x, y);
            p[0] = 255, p[1] = 0, p[2] = 255, p[3] = 255;
        }
    ASSERT_TRUE(save_png(magenta, pasta + "/pele.png"));
    const std::string zip = pasta + "/pele.pck";
    {
        int erro = 0;
        zip_t* z = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        ASSERT_TRUE(z);
        zip_file_add(z, "assets/ui/pele/botao_verde.png", zip_source_file(z, (pasta + "/pele.png").c_str(), 0, -1),
                     ZIP_FL_ENC_UTF_8);
        ASSERT_EQ(zip_close(z), 0);
    }
    const Vec2 tamanho{200, 120};
    nova_ui(tamanho);
    // The centre of a green button drawn alone on the screen.
    auto centro = [&] {
        auto* raiz = tree_->root().add<Control>("Raiz");
        raiz->fill_parent();
        raiz->set_theme(Estilo::tema());
        BotaoToque* b = raiz->add_child(Estilo::botao("", "", "BotaoVerde", 100, 20));
        b->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
        b->set_offsets(-80, -40, 80, 40);
        tree_->step(1.0 / 60);
        const Image quadro = desenhar_ui(tamanho);
        tree_->root().remove_child(*raiz);
        return quadro.empty() ? std::array<int, 3>{-1, -1, -1} : comum::pixel(quadro, {100, 60});
    };
    const auto antes = centro();
    EXPECT_GT(antes[1], antes[0] + 40) << "the packaged skin is green";
    ASSERT_TRUE(pacote_->mount(zip));
    const auto depois = centro();
    EXPECT_GT(depois[0], 200);
    EXPECT_LT(depois[1], 60);
    EXPECT_GT(depois[2], 200);
    std::filesystem::remove_all(pasta);
}
