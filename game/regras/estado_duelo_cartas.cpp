// Cards in play: valid targets, the interactive and the one-call play.
#include "game/regras/estado_duelo.hpp"

bool EstadoDuelo::alvo_valido_tipo(char, const PecaDuelo&, int) {
    return false;
}
bool EstadoDuelo::alvo_valido_carta(int, const PecaDuelo*) const {
    return false;
}
Casa EstadoDuelo::casa_vendaval(const PecaDuelo*) const {
    return SEM_CASA;
}
bool EstadoDuelo::carta_tem_alvo(int) const {
    return false;
}
bool EstadoDuelo::alvo_e_casa(char g) {
    return g == 'c' || g == 'p' || g == 'f';
}
bool EstadoDuelo::carta_pede_casa(int carta) {
    if (carta < 0 || carta >= DadosDuelo::NCARTAS) return false;
    const Carta& c = DadosDuelo::CARTAS[static_cast<size_t>(carta)];
    return alvo_e_casa(c.g) || c.casa;
}
void EstadoDuelo::escolher_carta(int) {}
bool EstadoDuelo::jogar_carta_em(PecaDuelo*) {
    return false;
}
bool EstadoDuelo::jogar_carta_na_casa(Casa) {
    return false;
}
bool EstadoDuelo::jogar_carta(int, PecaDuelo*, Casa) {
    return false;
}
void EstadoDuelo::aplicar_efeito_carta(int, int, PecaDuelo*, Casa) {}
void EstadoDuelo::_jogar(int, PecaDuelo*, Casa) {}
