#include "game/scenes/duelo/peca_3d.hpp"

#include "base/arquivos.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/model.hpp"
#include "engine/gfx/surface_shader.hpp"
#include "game/scenes/duelo/gestos_peca.hpp"
#include "game/scenes/duelo/recursos_3d.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

eng::Task<> esperar(double s) {
    if (s > 0) co_await eng::wait(s);
}

}  // namespace

std::string_view Peca3D::arquivo(char t) {
    for (auto [letra, nome] : ARQUIVO)
        if (letra == t) return nome;
    return {};
}

const std::shared_ptr<eng::ShaderMaterial>& Peca3D::MAT() {
    static std::shared_ptr<eng::ShaderMaterial> m;
    return m;
}

const std::shared_ptr<eng::ShaderMaterial>& Peca3D::MAT_MORRENDO() {
    static std::shared_ptr<eng::ShaderMaterial> m;
    return m;
}

void Peca3D::esquecer_materiais() {}

bool Peca3D::skin_valida(std::string_view skin) {
    if (skin.empty() || skin.size() > 32) return false;
    for (char c : skin)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string Peca3D::caminho_skin(char t, std::string_view skin) {
    const std::string_view nome = arquivo(t);
    if (!skin_valida(skin) || nome.empty()) return {};
    std::string p = std::string(MODELOS) + "skins/" + std::string(skin) + "/" + std::string(nome) + ".glb";
    return Recursos3D::existe(p) ? p : std::string();
}

std::string Peca3D::caminho_modelo(char t, std::string_view flora, std::string_view skin) {
    std::string_view nome = arquivo(t);
    if (nome.empty()) nome = "guerreiro";
    const std::string base = std::string(MODELOS) + std::string(nome);
    if (std::string s = caminho_skin(t, skin); !s.empty()) return s;
    if (!flora.empty()) {
        std::string v = base + "_" + std::string(flora) + ".glb";
        if (Recursos3D::existe(v)) return v;
    }
    return base + ".glb";
}

std::vector<eng::MeshInstance3D*> Peca3D::aplicar_material(eng::Node3D& /*raiz*/, int /*o*/) {
    return {};
}

const std::array<Peca3D::Status, 3>& Peca3D::STATUS() {
    static const std::array<Status, 3> s = {{
        {"protegida", "shield-plus", eng::Color::hex("#ffe27a")},
        {"presa", "sprout", eng::Color::hex("#7dff8a")},
        {"maldicao", "ghost", eng::Color::hex("#c48bff")},
    }};
    return s;
}

Peca3D::Peca3D() = default;
Peca3D::~Peca3D() = default;

void Peca3D::configurar(int id_, char tipo_, int dono_, Casa casa_, int hp_, int mx_) {
    id = id_, tipo = tipo_, dono = dono_, casa = casa_, hp = hp_, mx = mx_;
}
void Peca3D::atualizar(int hp_, int mx_, int escudo_, int bonus, bool /*animar*/) {
    hp = hp_, mx = mx_, escudo = escudo_, ataque_bonus = bonus;
}
void Peca3D::mostrar_barra(bool sim) {
    barra_visivel_ = sim;
}
void Peca3D::marcar(eng::Color, bool) {}
void Peca3D::marcar_status(int, int, int) {}
void Peca3D::atualizar_selo() {}
void Peca3D::em_obras(int) {}
void Peca3D::enfeitar(int, bool) {}
void Peca3D::girar_barreira(bool vertical) {
    giro_fixo = vertical ? 1.5707963f : 0.0f;
}
void Peca3D::olhar(eng::Vec3 alvo, bool tem_alvo, bool) {
    alvo_olhar_ = alvo, tem_alvo_ = tem_alvo;
}
bool Peca3D::pode_gesticular() const {
    return !morta;
}
int Peca3D::lado_para_dentro() const {
    return 0;
}

eng::Task<> Peca3D::andar(eng::Vec3 destino, Casa nova) {
    casa = nova;
    set_position(destino);
    return esperar(0);
}
eng::Task<> Peca3D::rebobinar(eng::Vec3 destino, Casa nova) {
    casa = nova;
    set_position(destino);
    return esperar(0);
}
eng::Task<> Peca3D::investir(eng::Vec3, bool) {
    atraso_tiro = 0;
    return esperar(0);
}
void Peca3D::levar_dano(eng::Vec3, float, bool) {}
void Peca3D::curar() {}
void Peca3D::reforcar(eng::Color) {}
void Peca3D::pular(float, double) {}
eng::Task<> Peca3D::morrer(bool) {
    morta = true;
    queue_free();
    return esperar(0);
}
eng::Task<> Peca3D::desabar(double) {
    morta = true;
    queue_free();
    return esperar(0);
}
eng::Vec3 Peca3D::derrubar(eng::Vec3, double) {
    if (!morta) {
        morta = true;
        queue_free();
    }
    return global_position();
}
eng::Task<> Peca3D::converter(int novo_dono) {
    dono = novo_dono;
    return esperar(0);
}
void Peca3D::congelar(bool sim, bool) {
    if (!morta) congelada = sim;
}
eng::Task<> Peca3D::surgir() {
    return esperar(0);
}
void Peca3D::balancar(eng::Vec3, float) {}

void Peca3D::_param(std::string_view nome, eng::ParamValue v) {
    memoria_.set(nome, v);
}
void Peca3D::_morrendo() {}
