// The screen-size check the game's screens use: what fits, and what it reports.
#include <gtest/gtest.h>

#include "comum/encaixe_telas.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace eng;

using ScreenFit = UiTest;

// Builds a screen shaped like a real one: fixed parts at the top and bottom, one expanding gap
// that absorbs the differences in height, and a list longer than its area.
TEST_F(ScreenFit, AColumnInsideMarginsFitsEverySize) {
    auto* margem = screen().add<MarginContainer>("Margem");
    margem->fill_parent();
    margem->set_margins(14, 26, 14, 56);
    auto* coluna = margem->add<VBox>("Coluna");
    coluna->add<Label>("Duelo");
    auto* meio = coluna->add<Control>("Meio");
    // Takes the spare height at each size, which pushes the row and the list to the bottom of the
    // margins.
    meio->set_v_size_flags(Fill | Expand);
    auto* fila = coluna->add<HBox>("Fila");
    for (const char* t : {"Deck", "Online"}) {
        auto* b = fila->add<Button>(t);
        b->set_h_size_flags(Fill | Expand);
        b->set_custom_minimum_size({0, 92});
    }
    // Content of a scroll area may run on downwards.
    auto* rolagem = coluna->add<ScrollArea>("Lista");
    rolagem->set_custom_minimum_size({0, 200});
    auto* itens = rolagem->add<VBox>();
    // Thirty items of 60 with their gaps come to 1916 units in an area whose minimum is 200.
    // Running past the bottom of a scroll area must not be reported.
    for (int i = 0; i < 30; ++i) itens->add<Button>("item")->set_custom_minimum_size({0, 60});
    const auto falhas = comum::conferir_telas(ui_, screen());
    EXPECT_TRUE(falhas.empty()) << comum::descrever(falhas);
    // The check resizes the viewport to try its sizes, so it has to put the caller's size back
    // afterwards.
    EXPECT_EQ(ui_.viewport_size(), (Vec2{400, 600})) << "left as it was";
}

TEST_F(ScreenFit, ReportsWhatLeavesTheScreenOrItsClip) {
    auto* painel = screen().add<PanelContainer>("Painel");
    // 380 wide and centred, it sticks out 10 units on both sides of a 360 screen and fits from 390
    // upwards, so it is reported once.
    painel->set_preset(Preset::CenterTop, {380, 100});
    auto* caixa = screen().add<Control>("Caixa");
    caixa->set_clip_children(true);
    caixa->set_position({10, 300});
    caixa->set_size({100, 100});
    auto* dentro = caixa->add<Control>("Dentro");
    // Ends at 60 + 80 = 140 inside a clip 100 wide. That does not depend on the screen, so it is
    // reported at all five sizes.
    dentro->set_position({60, 10});
    dentro->set_size({80, 20});
    const auto falhas = comum::conferir_telas(ui_, screen());
    std::vector<std::string> vistos;
    // Reduces a finding to the screen width and the control's path, which fixes the order as well:
    // size by size, then by place in the tree.
    for (const auto& f : falhas) vistos.push_back(std::to_string(int(f.tela.x)) + " " + f.caminho);
    EXPECT_EQ(vistos, (std::vector<std::string>{"360 /root/Tela/Painel", "360 /root/Tela/Caixa/Dentro",
                                                "390 /root/Tela/Caixa/Dentro", "412 /root/Tela/Caixa/Dentro",
                                                "720 /root/Tela/Caixa/Dentro", "1280 /root/Tela/Caixa/Dentro"}))
        << comum::descrever(falhas);
    // The predicate names just the clipping box, yet the finding on its child goes away: a skipped
    // control takes its subtree with it. What remains is the panel at 360.
    const auto sem_caixa = comum::conferir_telas(ui_, screen(), comum::TAMANHOS_TELA,
                                                 [](const Control& c) { return c.name() == "Caixa"; });
    EXPECT_EQ(sem_caixa.size(), 1u);
}

}  // namespace

namespace {

using namespace eng;

// Children of a box that overlap are reported, and so is what the caller's
// own check finds wrong with a control.
TEST_F(ScreenFit, ReportsOverlapsAndTheCallersCheck) {
    auto* fila = screen().add<HBox>("Fila");
    fila->set_position({10, 10});
    // A negative gap makes the buttons overlap: the first covers 0 to 60 and the second starts at
    // 60 - 12 = 48.
    fila->set_spacing(-12);
    fila->add<Button>("a")->set_custom_minimum_size({60, 40});
    fila->add<Button>("b")->set_custom_minimum_size({60, 40});
    auto* baixo = screen().add<Button>("x");
    // A button's constructor argument is its text; the name used in paths is set separately.
    baixo->set_name("Baixo");
    baixo->set_position({10, 100});
    baixo->set_size({30, 20});
    // One size, so that a fault appears once and the count below is the number of different
    // faults.
    const std::vector<eng::Vec2> uma = {{400, 600}};
    const auto falhas = comum::conferir_telas(ui_, screen(), uma, {}, [](const Control& c) {
        return c.name() == "Baixo" ? std::string("baixo demais") : std::string();
    });
    // An assertion and not an expectation, because the lines below index the list and must not run
    // on a shorter one.
    ASSERT_EQ(falhas.size(), 2u) << comum::descrever(falhas);
    // `rfind` from position 0 can match at the very start alone, so this tests for a prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(falhas[0].motivo.rfind("sobrepõe", 0), 0u) << falhas[0].motivo;
    EXPECT_EQ(falhas[1].caminho, "/root/Tela/Baixo");
    // The text returned by the caller's check comes through unchanged as the reason.
    EXPECT_EQ(falhas[1].motivo, "baixo demais");
}

}  // namespace
