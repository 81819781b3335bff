// The winter event's interface dressing on the real renderer: lights on
// textured buttons and the menu's snow and hat, saved under build/capturas
// for people to look at.
#include <gtest/gtest.h>

#include "comum/render_jogo.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_rect.hpp"
#include "game/ui/tema/botao_toque.hpp"
#include "game/ui/tema/decoracao_evento.hpp"

namespace {

using namespace eng;

class DecoracaoRender : public comum::ComEstilo {
protected:
    void SetUp() override {
        comum::ComEstilo::SetUp();
        if (IsSkipped()) return;
        DecoracaoEvento::esquecer();
        settings().set(DecoracaoEvento::SONDA, std::string("natal"));
    }
    void TearDown() override {
        ui_.reset();
        tree_.reset();
        settings().erase(DecoracaoEvento::SONDA);
        DecoracaoEvento::esquecer();
        comum::ComEstilo::TearDown();
    }
};

// How many pixels of `area` differ between two frames.
int diferentes(const Image& a, const Image& b, Rect area) {
    int n = 0;
    for (int y = std::max(0, int(area.y)); y < std::min(a.height, int(area.bottom())); ++y)
        for (int x = std::max(0, int(area.x)); x < std::min(a.width, int(area.right())); ++x) {
            const uint8_t *p = a.at(x, y), *q = b.at(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 40;
        }
    return n;
}

TEST_F(DecoracaoRender, LuzesNosBotoesENeveNoMenu) {
    const Vec2 tamanho{540, 960};
    nova_ui(tamanho);
    auto* menu = tree_->root().add<Control>("Menu");
    menu->fill_parent();
    menu->set_theme(Estilo::tema());
    auto* fundo = menu->add<ColorRect>(Color::hex("#1b3a5c"));
    fundo->fill_parent();
    menu->add<Control>("Meio");
    auto* col = menu->add<VBox>();
    col->set_position({90, 300});
    col->set_size({360, 400});
    col->add_constant_override("separation", 40);
    for (const char* v : {"BotaoVerde", "BotaoAzul", "BotaoCinza"}) {
        auto* b = col->add_child(Estilo::botao("menu.jogar", "", v, 96, 32));
        b->set_custom_minimum_size({360, 96});
    }
    auto* castelo = menu->add<Control>("Castelo");
    castelo->set_position({220, 120});
    castelo->set_size({100, 100});
    castelo->add<ColorRect>(Color::hex("#c9b58a"))->fill_parent();
    DecoracaoEvento::vestir_menu(*menu, castelo);
    for (int i = 0; i < 3; ++i) {
        tree_->step(1.0 / 60);
        ui_->layout();
    }
    const Image quadro = desenhar_ui(tamanho);
    ASSERT_FALSE(quadro.empty());
    comum::gravar(quadro, "evento_menu.png");
    ASSERT_TRUE(menu->find_child(DecoracaoEvento::NO_MENU, false));
    // Each button's string of lamps lights its strip along the top of the
    // button, and nothing of the button below it: the frame with the
    // strings hidden differs there and only there.
    std::vector<Control*> fios;
    for (size_t i = 0; i < col->child_count(); ++i) {
        auto* luzes = static_cast<Control*>(col->child(i))->find<Control>(DecoracaoEvento::NO_BOTAO, false);
        ASSERT_TRUE(luzes) << i;
        fios.push_back(luzes);
    }
    for (Control* f : fios) f->hide();
    const Image sem_luzes = desenhar_ui(tamanho);
    for (size_t i = 0; i < fios.size(); ++i) {
        const Rect fio = fios[i]->global_rect();
        const Rect botao = static_cast<Control*>(col->child(i))->global_rect();
        EXPECT_LT(fio.y, botao.y) << i << ": the string hangs over the button's top edge";
        EXPECT_GT(fio.bottom(), botao.y) << i;
        EXPECT_LT(fio.bottom(), botao.y + botao.h / 2) << i;
        EXPECT_GT(diferentes(quadro, sem_luzes, fio), int(fio.w * 2)) << i;
        const Rect abaixo{botao.x, fio.bottom() + 2, botao.w, botao.bottom() - fio.bottom() - 2};
        ASSERT_GT(abaixo.h, 10) << i;
        EXPECT_EQ(diferentes(quadro, sem_luzes, abaixo), 0) << i;
    }
    // Snow falls over the menu's blue: light flakes above the buttons.
    const Rect ceu{0, 0, tamanho.x, col->global_rect().y - 40};
    const Rect castelo_r = castelo->global_rect().grown(30);
    const auto flocos = comum::mancha(quadro, ceu, [&](auto c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; });
    EXPECT_GT(flocos.n - comum::mancha(quadro, castelo_r, [](auto c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }).n,
              20);
}

}  // namespace
