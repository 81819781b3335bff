#include "game/scenes/duelo/camera_arena.hpp"

#include "engine/core/tween.hpp"

CameraArena::CameraArena() : eng::Camera3D("Camera") {
    set_process(false);
}

CameraArena::~CameraArena() = default;

void CameraArena::enquadrar(bool) {}

void CameraArena::faixa(float topo, float base, bool animar) {
    faixa_topo_ = topo;
    faixa_base_ = base;
    enquadrar(animar);
}

eng::Vec2 CameraArena::faixa_na_tela() const {
    return {faixa_topo_, faixa_base_};
}

void CameraArena::virado(bool on) {
    virado_ = on;
}

void CameraArena::orbitar(bool on) {
    orbitar_ = on;
}

void CameraArena::aplicar_zoom(float, eng::Vec2) {}

void CameraArena::arrastar(eng::Vec2) {}

void CameraArena::aplicar_zoom_inicial(float z) {
    zoom = z < 1.0f ? 1.0f : z > ZOOM_MAX ? ZOOM_MAX : z;
    pan = {};
}

void CameraArena::tremer(float forca) {
    if (forca > tremor_) tremor_ = forca;
}

void CameraArena::parar_tremor() {
    tremor_ = 0;
}

bool CameraArena::em_transicao() const {
    return transicao_ && transicao_->is_running();
}

eng::Vec3 CameraArena::chao_sob(eng::Vec2) const {
    return {};
}

void CameraArena::on_enter_tree() {}

void CameraArena::on_exit_tree() {}

void CameraArena::on_process(double) {}
