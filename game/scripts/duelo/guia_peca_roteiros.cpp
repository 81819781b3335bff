// The training scenarios, one per deck class, in deck order.
#include "game/scripts/duelo/guia_peca.hpp"

namespace {

using P = GuiaPeca::PassoTreino;
using A = GuiaPeca::AcaoInimiga;

// Builds a step for the trained piece. Designated initialisers have to follow the order of the
// fields in PassoTreino, and a field left out keeps its default, so this step has no target key
// and no enemy actions.
P mover(Casa c, std::string_view ic, std::vector<std::string_view> campos) {
    return {.f = "mover", .p = "eu", .c = c, .ic = ic, .campos = std::move(campos)};
}
// The cell stays SEM_CASA: the target is followed by its key, wherever it stands by then.
P agir(std::string_view alvo, std::string_view ic, std::vector<std::string_view> campos) {
    return {.f = "agir", .p = "eu", .a = alvo, .ic = ic, .campos = std::move(campos)};
}
// Has only a panel text; the actor is still named, though _sub never asks for its selection in
// this form.
P passar(std::string_view ic) {
    return {.f = "passar", .p = "eu", .ic = ic, .campos = {"t"}};
}
// Without arguments the enemy shows the "antes" toast and passes, as in the G training. Actions
// run in list order: in the P training "b" walks to (2,5) and then strikes "g" at (2,6).
P ini(std::vector<std::string_view> campos = {"antes"}, std::vector<A> acoes = {}) {
    return {.f = "ini", .campos = std::move(campos), .acoes = std::move(acoes)};
}

// ROTEIROS copies these lists when it is first called, so that call has to come after static
// initialisation, or the steps would be left without fields.
const std::vector<std::string_view> SEL_T{"sel", "t"};
// Without "sel" a step still asks for the selection when its piece is not selected, but with the
// general sentence that names the class.
const std::vector<std::string_view> T{"t"};

}  // namespace

// Built on the first call and kept for the whole run, which is what lets the guide hold references
// and step pointers across waits. Piece keys have to be unique within a script, "eu" has to be
// present, and the cells (2,10), (2,0) and (4,0) are already taken by the two towers and the bait.
const std::map<char, GuiaPeca::Roteiro>& GuiaPeca::ROTEIROS() {
    // A step's place in the list is part of its text keys, so inserting or moving one shifts the
    // keys of those after it. In the G script the piece goes from (2,7) to (1,6) with guia_g_0_sel
    // and guia_g_0_t, the enemy opens with guia_g_1_antes, the piece walks on to (1,4) with
    // guia_g_2_t and strikes "r" at (1,3) with guia_g_3_t. `ultima` then adds guia_g_ultima before
    // the summary. Smaller y is nearer the enemy tower, so the trained piece advances by lowering
    // it.
    static const std::map<char, Roteiro> r{
        {'G',
         {.pecas = {{"eu", 'G', 0, {2, 7}}, {"r", 'R', 1, {1, 3}}},
          .passos = {mover({1, 6}, "footprints", SEL_T), ini(), mover({1, 4}, "footprints", T), agir("r", "sword", T)},
          .ultima = true}},
        {'L',
         {.pecas = {{"eu", 'L', 0, {2, 6}}, {"c", 'C', 1, {2, 3}}},
          .passos = {mover({2, 5}, "footprints", SEL_T), agir("c", "move-up", T),
                     ini({"antes", "depois"}, {{"mover", "c", {1, 5}}})}}},
        {'A',
         {.pecas = {{"eu", 'A', 0, {2, 8}}, {"g", 'G', 1, {2, 4}}},
          .parado = false,
          .passos = {mover({2, 7}, "footprints", SEL_T), agir("g", "bow-arrow", T),
                     ini({"antes", "depois"}, {{"mover", "g", {2, 3}}}), passar("hourglass"), ini(),
                     agir("g", "bow-arrow", SEL_T)}}},
        {'C',
         {.pecas = {{"eu", 'C', 0, {2, 8}}, {"g1", 'G', 0, {2, 7}}, {"g2", 'G', 0, {3, 7}}, {"b", 'B', 1, {3, 5}}},
          .passos = {mover({3, 6}, "chess-knight", SEL_T), agir("b", "sword", T)},
          .ultima = true}},
        {'M',
         {.pecas = {{"eu", 'M', 0, {2, 8}}, {"g1", 'G', 1, {1, 5}}, {"g2", 'G', 1, {2, 5}}, {"g3", 'G', 1, {3, 5}}},
          .passos = {mover({1, 7}, "footprints", SEL_T), agir("g2", "wand-sparkles", T)},
          .ultima = true}},
        {'S',
         {.pecas = {{"eu", 'S', 0, {2, 8}}, {"g", 'G', 0, {2, 5}, 2}},
          .passos = {mover({2, 7}, "footprints", SEL_T), agir("g", "heart-plus", T)},
          .ultima = true}},
        {'B',
         {.pecas = {{"eu", 'B', 0, {1, 7}}, {"r", 'R', 1, {2, 5}}},
          .passos = {mover({2, 6}, "footprints", SEL_T), agir("r", "axe", T)},
          .ultima = true}},
        {'X',
         {.pecas = {{"eu", 'X', 0, {2, 8}}, {"g", 'G', 0, {2, 7}}, {"a", 'A', 1, {2, 4}}},
          .passos = {mover({2, 5}, "footprints", SEL_T), agir("a", "slice", T)},
          .ultima = true}},
        {'P',
         {.pecas = {{"eu", 'P', 0, {3, 8}}, {"g", 'G', 0, {2, 6}}, {"b", 'B', 1, {2, 4}}},
          .passos = {mover({3, 7}, "shield-half", SEL_T),
                     ini({"antes", "depois"}, {{"mover", "b", {2, 5}}, {"agir", "b", SEM_CASA, "g"}}),
                     mover({3, 6}, "footprints", T), agir("b", "sword", T)}}},
        {'D',
         {.pecas = {{"eu", 'D', 0, {2, 8}}, {"g", 'G', 1, {0, 4}}},
          .pedras = {{1, 7}, {2, 7}},
          .passos = {mover({0, 6}, "feather", SEL_T), agir("g", "flame-kindling", T)},
          .ultima = true}},
        {'V',
         {.pecas = {{"eu", 'V', 0, {2, 7}}, {"g", 'G', 1, {1, 5}}, {"a", 'A', 1, {3, 5}}},
          .passos = {mover({2, 6}, "footprints", SEL_T), agir("g", "swords", T)},
          .ultima = true}},
        {'E',
         {.pecas = {{"eu", 'E', 0, {2, 8}}, {"g", 'G', 1, {2, 5}}},
          .passos = {mover({2, 6}, "footprints", SEL_T), agir("g", "zap", T)},
          .ultima = true}},
        {'R',
         {.pecas = {{"eu", 'R', 0, {1, 2}}},
          .pedras = {{1, 1}},
          .passos = {{.f = "quebrar", .p = "eu", .c = {1, 1}, .ic = "pickaxe", .campos = SEL_T},
                     ini(),
                     mover({1, 1}, "footprints", T),
                     agir("torre", "castle", T)},
          .ultima = true}},
        {'N',
         {.pecas = {{"eu", 'N', 0, {2, 8}}, {"a", 'A', 1, {2, 5}, 2}},
          .passos = {mover({2, 7}, "footprints", SEL_T), ini(), agir("a", "hand-helping", SEL_T)},
          .ultima = true}},
        {'Z',
         {.pecas = {{"eu", 'Z', 0, {2, 3}}, {"g1", 'G', 1, {2, 2}}, {"g2", 'G', 1, {1, 2}}},
          .passos = {mover({1, 1}, "feather", SEL_T), agir("torre", "castle", T)},
          .ultima = true}},
        {'Y',
         {.pecas = {{"eu", 'Y', 0, {2, 3}}},
          .passos = {mover({2, 2}, "footprints", SEL_T), ini(), passar("turtle"), ini(), mover({2, 1}, "footprints", T),
                     agir("torre", "castle", T)},
          .ultima = true}},
        {'O',
         {.pecas = {{"eu", 'O', 0, {2, 6}}, {"g", 'G', 1, {2, 1}}},
          .passos = {{.f = "construir", .p = "eu", .c = {2, 5}, .ic = "hammer", .campos = {"sel", "botao", "t"}},
                     ini(),
                     passar("hourglass"),
                     ini(),
                     passar("hourglass"),
                     ini(),
                     passar("tower-control"),
                     ini({"antes"}, {{"mover", "g", {2, 2}}})},
          .ultima = true}},
    };
    return r;
}
