#include "game/scenes/duelo/efeitos_cartas.hpp"

#include "engine/core/tween.hpp"
#include "engine/gfx/material.hpp"

eng::Color EfeitosCartas::cor(std::string_view) {
    return COR_SEM_CARTA;
}

eng::Task<> EfeitosCartas::tocar(const EventoDuelo&, std::span<const EventoDuelo>, const EstadoDuelo&) {
    co_return;
}

void EfeitosCartas::cancelar() {
    ++_geracao;
}

std::shared_ptr<eng::StandardMaterial> EfeitosCartas::material_muro() {
    if (!_mat_muro) _mat_muro = std::make_shared<eng::StandardMaterial>();
    return _mat_muro;
}

eng::Task<> EfeitosCartas::queda_torre(Peca3D*, std::vector<Peca3D*>) {
    co_return;
}
