#include "game/scenes/duelo/efeitos_3d.hpp"

#include "engine/gfx/surface_shader.hpp"

using eng::Color;
using eng::Vec3;

Color Efeitos3D::cor_proj(char) {
    return eng::colors::white;
}

Color Efeitos3D::clarear(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

std::shared_ptr<const eng::SurfaceShader> Efeitos3D::shader(std::string_view nome) {
    return eng::SurfaceShader::missing(std::string(PASTA_SHADERS) + std::string(nome) + ".glsl");
}

void Efeitos3D::segurar_shader(eng::Node&, const Recurso&) {}

Efeitos3D::Efeitos3D(std::string name) : eng::Node3D(std::move(name)) {}

void Efeitos3D::on_enter_tree() {}

void Efeitos3D::texto(Vec3, std::string_view, Color, float) {}
void Efeitos3D::icone_subindo(Vec3, std::string_view, Color, float, float) {}
void Efeitos3D::estalo(Vec3, Color) {}
void Efeitos3D::explosao(Vec3, const std::vector<Color>&, int, float) {}
void Efeitos3D::faiscas(Vec3, Color, int, float, float, float, float, Vec3, float, float) {}
void Efeitos3D::poeira(Vec3, float, Color) {}
void Efeitos3D::fumaca_subindo(Vec3, int, float, float, Color) {}
eng::MeshInstance3D* Efeitos3D::sombra(Vec3, float, float) {
    return nullptr;
}
void Efeitos3D::choque(Vec3, Color, float, float, float, float) {}
void Efeitos3D::circulo(Vec3, Color, float, float, int, float) {}
void Efeitos3D::mira(Vec3, Color, float, float, float) {}
void Efeitos3D::onda(Vec3, Color, float) {}
void Efeitos3D::corte(Vec3, Color) {}
void Efeitos3D::feixe(Vec3, Color, float, float, float, float) {}
void Efeitos3D::bolha(Vec3, Color, float, float) {}
eng::Task<> Efeitos3D::projetil(char, Vec3, Vec3) {
    co_return;
}
eng::Task<> Efeitos3D::bola_catapulta(Vec3, Vec3) {
    co_return;
}
eng::Task<> Efeitos3D::pedra_cerco(Vec3, Vec3, float, float, float) {
    co_return;
}
void Efeitos3D::flecha_caindo(Vec3, Vec3, float, float, bool, bool, float, Color) {}
eng::Task<> Efeitos3D::orbe(Vec3, Vec3, Color, float, float, float) {
    co_return;
}
void Efeitos3D::raio_ceu(Vec3, Color, float) {}
eng::Task<> Efeitos3D::aquecer(std::vector<std::shared_ptr<eng::Material>>) {
    co_return;
}
