// Reach: where a piece may move, whom it may act on and with what damage,
// and the cells of the builders', golems' and guardians' powers.
#include "game/regras/estado_duelo.hpp"

std::vector<Casa> EstadoDuelo::deslocamentos(const PecaDuelo&) const {
    return {};
}
std::vector<Casa> EstadoDuelo::movimentos(const PecaDuelo*) const {
    return {};
}
bool EstadoDuelo::anda_neste_turno(const PecaDuelo&) {
    return false;
}
bool EstadoDuelo::alcanca(const PecaDuelo&, const PecaDuelo&) const {
    return false;
}
std::vector<PecaDuelo*> EstadoDuelo::alvos(const PecaDuelo*) {
    return {};
}
std::vector<const PecaDuelo*> EstadoDuelo::alvos(const PecaDuelo*) const {
    return {};
}
int EstadoDuelo::dano_de(const PecaDuelo&, const PecaDuelo&) const {
    return 1;
}
std::vector<Casa> EstadoDuelo::pedras_quebraveis(const PecaDuelo*) const {
    return {};
}
int EstadoDuelo::torres_do_construtor(const PecaDuelo*) const {
    return 0;
}
std::vector<Casa> EstadoDuelo::casas_construir(const PecaDuelo*) const {
    return {};
}
int EstadoDuelo::barreira_do_golem(const PecaDuelo*) const {
    return 0;
}
std::vector<ParCasas> EstadoDuelo::pares_barreira(const PecaDuelo*) const {
    return {};
}
std::vector<Casa> EstadoDuelo::casas_barreira(const PecaDuelo*) const {
    return {};
}
std::vector<PecaDuelo*> EstadoDuelo::pecas_enraizar(const PecaDuelo*) {
    return {};
}
std::vector<const PecaDuelo*> EstadoDuelo::pecas_enraizar(const PecaDuelo*) const {
    return {};
}
bool EstadoDuelo::pode_enraizar(const PecaDuelo*) const {
    return false;
}
