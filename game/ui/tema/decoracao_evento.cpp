#include "game/ui/tema/decoracao_evento.hpp"

void DecoracaoEvento::vestir_botao(BotaoToque&) {}

void DecoracaoEvento::soltar_botao(BotaoToque&) {}
