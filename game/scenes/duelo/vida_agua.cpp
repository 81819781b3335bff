#include "game/scenes/duelo/vida_agua.hpp"

#include "engine/gfx/color_ramp.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_3d.hpp"

VidaAgua::Tipo VidaAgua::tipo_por_cor(eng::Color cor) {
    if (cor.r > cor.b + 0.25f && cor.r > cor.g) return LAVA;
    if (cor.g > cor.b + 0.05f) return PANTANO;
    return AGUA;
}

VidaAgua::VidaAgua() : eng::Node3D("VidaAgua") {
    rng_.randomize();
    set_process(false);
}

VidaAgua::~VidaAgua() = default;

void VidaAgua::definir_casas(std::vector<Casa> casas) {
    casas_ = std::move(casas);
    atualizar();
}

void VidaAgua::atualizar() {
    set_process(!casas_.empty());
}

void VidaAgua::on_enter_tree() {
    atualizar();
}

void VidaAgua::on_process(double) {}
