#include "game/scenes/duelo/arena_3d.hpp"

#include "engine/gfx/model_loader.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"

Arena3D::Arena3D() : eng::Node3D("Arena") {
    add_to_group(Graficos::GRUPO_ARENA);
}

Arena3D::~Arena3D() = default;

void Arena3D::montar(const Mapa&, const CoresBioma&) {}

void Arena3D::definir_skins(std::span<const SkinsLado>) {}

void Arena3D::definir_skins(const base::Json&) {}

std::string Arena3D::skin_de(char, int) const {
    return {};
}

std::shared_ptr<const eng::Model> Arena3D::modelo(std::string_view) {
    return nullptr;
}

Peca3D* Arena3D::criar_peca(int, char, int, Casa, int, int) {
    return nullptr;
}

Peca3D* Arena3D::peca(int) const {
    return nullptr;
}

void Arena3D::esquecer(int id) {
    indice_.erase(id);
}

std::vector<Peca3D*> Arena3D::vivas(int) const {
    return {};
}

Peca3D* Arena3D::torre(int) const {
    return nullptr;
}

eng::Vec3 Arena3D::mundo(Casa c) const {
    eng::Vec3 p = Tabuleiro3D::casa_para_mundo(c);
    if (tabuleiro) p.y += tabuleiro->altura(c);
    return p;
}

void Arena3D::reorientar(bool) {}

eng::Task<> Arena3D::aquecer_efeitos() {
    aquecido_ = true;
    co_return;
}

void Arena3D::aplicar_graficos() {}

void Arena3D::aplicar_bioma(const CoresBioma&) {}

void Arena3D::rajada(eng::Vec3, const Peca3D*) {}

void Arena3D::on_enter_tree() {}

void Arena3D::on_exit_tree() {}

void Arena3D::pedir(const std::string&) {}

void Arena3D::preencher_skins(const SkinsLado&) {}

void Arena3D::preencher_loja() {}

void Arena3D::coletar_tudo() {}
