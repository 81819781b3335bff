#pragma once
#include <memory>
#include <string_view>

#include "engine/ui/control.hpp"

namespace eng {
class HBox;
class ImageRect;
class Label;
}  // namespace eng
class BotaoToque;

// Small builders the shop screen's files share.
namespace tela_loja {

std::unique_ptr<eng::ImageRect> icone(std::string_view nome, float lado, eng::Color cor);
// A label of a text already translated; `quebrar` wraps it and lets it fill the row.
eng::Label* texto(eng::Control& pai, std::string_view s, int tamanho, eng::Color cor, bool quebrar);
eng::HBox* linha_icone(eng::Control& pai, std::string_view nome, std::string_view s, eng::Color cor, int tamanho);
// A standard button; with minimo_fonte its font shrinks to fit its width down to that size.
BotaoToque* botao(eng::Control& pai, std::string_view s, std::string_view ic, std::string_view variacao, float alto,
                  int fonte, float minimo_fonte = 0);

}  // namespace tela_loja
