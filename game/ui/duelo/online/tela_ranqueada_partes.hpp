#pragma once
// Small builders the ranked screen's sources share. Private to them.
#include <string_view>

#include "base/json.hpp"
#include "engine/gfx/color.hpp"
#include "engine/ui/container.hpp"

namespace eng {
class Label;
}

namespace tela_ranqueada {

// Hides and frees every child (a button may be freeing its own row).
void limpar(eng::Control& c);
// An outlined label; `titulo` picks the title font.
eng::Label* texto(eng::Control& pai, std::string_view s, int tamanho, eng::Color cor, bool traduzir,
                  bool titulo = true);
// A centred wrapping line in the body font.
eng::Label* quebra(eng::Control& pai, std::string_view s, int tamanho, eng::Color cor, bool traduzir);
eng::HBox* fila(eng::Control& pai, float espaco, eng::Align a = eng::Align::Begin);
eng::VBox* coluna(eng::Control& pai, float espaco);
eng::Control* icone(eng::Control& pai, std::string_view nome, float lado, eng::Color cor);
int inteiro(const base::Json& d, std::string_view k, int padrao);
// A count the server sends (LP, matches, a streak): never below zero, at most `teto`.
int contagem(const base::Json& d, std::string_view k, int teto = 1000000000);

}  // namespace tela_ranqueada
