#include "game/ui/tema/decoracao_evento.hpp"

void DecoracaoEvento::vestir_botao(BotaoToque&) {}

void DecoracaoEvento::soltar_botao(BotaoToque&) {}

void DecoracaoEvento::ouvir(eng::Node&, std::function<void()>) {}

void DecoracaoEvento::vestir_tabuleiro(eng::Node3D&, int, int) {}

void DecoracaoEvento::vestir_neve(eng::Node3D&, std::span<const uint8_t>, int, int, std::string_view, bool,
                                  const std::vector<eng::Node3D*>&) {}

void DecoracaoEvento::nevar(eng::Node3D&, std::string_view) {}
