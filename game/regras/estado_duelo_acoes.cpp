// The piece actions of the side to act.
#include "game/regras/estado_duelo.hpp"

PecaDuelo* EstadoDuelo::_propria(const PecaDuelo* p) {
    if (!p || pecas.empty() || p < pecas.data() || p >= pecas.data() + pecas.size()) return nullptr;
    return &pecas[static_cast<size_t>(p - pecas.data())];
}
bool EstadoDuelo::_pode_agir(const PecaDuelo*) const {
    return false;
}
bool EstadoDuelo::mover(PecaDuelo*, Casa) {
    return false;
}
bool EstadoDuelo::agir(PecaDuelo*, PecaDuelo*) {
    return false;
}
bool EstadoDuelo::nao_atacar() {
    return false;
}
bool EstadoDuelo::quebrar(PecaDuelo*, Casa) {
    return false;
}
bool EstadoDuelo::construir(PecaDuelo*, Casa) {
    return false;
}
bool EstadoDuelo::erguer_barreira(PecaDuelo*, Casa, Casa) {
    return false;
}
bool EstadoDuelo::enraizar(PecaDuelo*) {
    return false;
}
bool EstadoDuelo::aplicar_jogada(const PassoIA&) {
    return false;
}
