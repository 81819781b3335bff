#include "game/scenes/duelo/gestos_peca.hpp"

#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/mesh_instance_3d.hpp"
#include "engine/gfx/node_3d.hpp"

GestosPeca::GestosPeca() : eng::Node("Gestos") {}
GestosPeca::~GestosPeca() = default;

void GestosPeca::preparar(eng::Node3D* peca, char tipo, eng::Node3D& /*modelo*/, int64_t semente) {
    peca_ = peca;
    if (peca) peca_ref_ = peca->ref();
    tipo_ = tipo;
    rng_.set_seed(uint64_t(semente));
}

bool GestosPeca::tem(std::string_view nome) const {
    return partes_.count(std::string(nome)) > 0;
}

void GestosPeca::gesticular() {}

double GestosPeca::golpe() {
    return 0;
}

float GestosPeca::giro_tiro() const {
    return 0;
}

double GestosPeca::construir() {
    return 0;
}

void GestosPeca::parar() {}

bool GestosPeca::ocupado() const {
    return gesto_ && gesto_->is_valid();
}

double GestosPeca::proxima_tentativa() const {
    return -1;
}

void GestosPeca::on_process(double /*dt*/) {}
void GestosPeca::on_exit_tree() {}
