#include "game/scenes/duelo/tabuleiro_3d.hpp"

#include <cmath>

#include "engine/gfx/camera_3d.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_3d.hpp"
#include "game/scenes/duelo/vida_agua.hpp"

Tabuleiro3D::Tabuleiro3D() : eng::Node3D("Tabuleiro") {}

Tabuleiro3D::~Tabuleiro3D() = default;

eng::Vec3 Tabuleiro3D::casa_para_mundo(Casa c) {
    return {float(c.x - 2), 0.0f, float(c.y - 5)};
}

Casa Tabuleiro3D::mundo_para_casa(eng::Vec3 p) {
    return {int(std::lround(p.x + 2.0f)), int(std::lround(p.z + 5.0f))};
}

bool Tabuleiro3D::dentro(Casa c) {
    return c.x >= 0 && c.x < W && c.y >= 0 && c.y < H;
}

int Tabuleiro3D::terreno(Casa c) const {
    return tem_mapa_ && dentro(c) ? mapa_[size_t(c.y * W + c.x)] : 0;
}

float Tabuleiro3D::altura(Casa c) const {
    return terreno(c) == 3 ? PE_NA_AGUA : 0.0f;
}

Casa Tabuleiro3D::casa_na_tela(const eng::Camera3D& camera, eng::Vec2 ponto) const {
    const eng::Ray3D raio = camera.ray(ponto);
    if (std::fabs(raio.direction.y) < 0.0001f) return SEM_CASA;
    const eng::Vec3 p = raio.origin + raio.direction * (-raio.origin.y / raio.direction.y);
    const Casa c = mundo_para_casa(p);
    return dentro(c) ? c : SEM_CASA;
}

void Tabuleiro3D::montar(const Mapa& mapa, const CoresBioma& cores) {
    mapa_ = mapa;
    tem_mapa_ = true;
    flora_ = cores.flora.empty() ? "floresta" : std::string(cores.flora);
    destaques_.fill(NADA);
}

void Tabuleiro3D::pintar(const Destaques& d) {
    destaques_.fill(NADA);
    for (const auto& [c, codigo] : d)
        if (dentro(c)) destaques_[size_t(c.y * W + c.x)] = codigo;
}

uint8_t Tabuleiro3D::destaque(Casa c) const {
    return dentro(c) ? destaques_[size_t(c.y * W + c.x)] : uint8_t(NADA);
}

void Tabuleiro3D::varrer(int, eng::Vec2, float, float, eng::Color, float, float, eng::Vec2, float, float) {}

eng::Vec3 Tabuleiro3D::quebrar_pedra(Casa c) {
    if (tem_mapa_ && dentro(c)) mapa_[size_t(c.y * W + c.x)] = 0;
    return casa_para_mundo(c);
}

void Tabuleiro3D::restaurar_terreno(Casa c, int codigo) {
    if (!tem_mapa_ || !dentro(c) || (codigo != 1 && codigo != 2)) return;
    mapa_[size_t(c.y * W + c.x)] = uint8_t(codigo);
}

void Tabuleiro3D::aplicar_graficos() {}

VidaAgua* Tabuleiro3D::vida() const {
    return vida_.get();
}

std::shared_ptr<eng::Mesh3D> Tabuleiro3D::malha_de(std::string_view) {
    return nullptr;
}

void Tabuleiro3D::esquecer_malhas() {}

void Tabuleiro3D::on_enter_tree() {}
