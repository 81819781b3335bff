#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/color.hpp"
#include "engine/gfx/handle.hpp"
#include "engine/ui/container.hpp"

// Pieces of the deck builder shared by its files: section titles, the
// section hints with their info dots, and the draws of its small effects.
namespace montar_deck_interno {

eng::Texture figura(std::string_view caminho);
eng::Color cor_secao();
// A section title: icon 28 and text 25 in the section's colour.
std::unique_ptr<eng::HBox> secao(std::string_view chave, std::string_view icone, eng::Color cor);
// A hint: its words in a wrapping row, a small info dot at each "{{i}}";
// rebuilt when the language changes.
std::unique_ptr<eng::Control> dica(std::string_view chave);
std::unique_ptr<eng::Control> bolinha_info(float lado = 26);
double sorteio_real(double a, double b);

}  // namespace montar_deck_interno
