#pragma once
#include <memory>

#include "base/sinal.hpp"
#include "engine/gfx/camera_3d.hpp"

namespace eng {
class Tween;
}

// The arena's perspective camera. It frames the 5 x 11 board so that it
// fills a horizontal band of the screen (faixa), whatever the screen's
// proportions, from side 0 or, flipped, from side 1 (virado); zooms about a
// screen point and pans while zoomed; circles the board behind the main
// menu (orbitar); shakes on impacts (tremer); blurs what lies beyond the
// board. Screen points are interface units of the viewport it draws into.
class CameraArena : public eng::Camera3D {
public:
    static constexpr float inclinacao_graus = 56.0f;  // elevation of the line of sight
    static constexpr float margem_lateral = 0.012f;   // screen width kept free on each side
    static constexpr float ALTURA_DESENHO = 1280.0f;  // the unit of the band
    static constexpr float meia_largura = 2.9f;       // half-width of what must fit (board and frame)
    static constexpr float meia_prof = 5.9f;          // its half-depth
    static constexpr float ZOOM_MAX = 2.6f;
    static constexpr float ZOOM_INICIAL = 1.08f;
    static constexpr float DESFOQUE = 0.15f;
    static constexpr float CAMPO_VISAO = 28.0f;  // vertical, degrees

    CameraArena();
    ~CameraArena() override;

    // Recomputes the framing; with `animar` the camera glides to it.
    void enquadrar(bool animar = false);
    // The band as fractions of ALTURA_DESENHO; re-frames when it changed.
    void faixa(float topo, float base, bool animar = true);
    float faixa_topo() const { return faixa_topo_; }
    float faixa_base() const { return faixa_base_; }
    // The band in fractions of the viewport's height, safe margins included.
    eng::Vec2 faixa_na_tela() const;

    // The side of view; also sets Peca3D's class-wide flag. Callers re-frame.
    bool virado() const { return virado_; }
    void virado(bool on);
    // The menu orbit.
    bool orbitar() const { return orbitar_; }
    void orbitar(bool on);

    // Zoom about a screen point, within 1.0 .. ZOOM_MAX.
    void aplicar_zoom(float fator, eng::Vec2 ponto);
    // Pan by a drag in interface units while zoomed.
    void arrastar(eng::Vec2 movimento);
    void aplicar_zoom_inicial(float z = ZOOM_INICIAL);

    // Starts or raises a shake; parar_tremor ends it at once.
    void tremer(float forca = 0.25f);
    void parar_tremor();
    float tremor() const { return tremor_; }

    // Written directly by the navigator on opening the menu (no re-placing).
    float zoom = 1.0f;
    eng::Vec2 pan;  // ground offset: x, and z in the second component

    // The framing, for those who look.
    float distancia() const { return dist_; }
    float distancia_alvo() const { return dist_alvo_; }
    eng::Vec3 mira() const { return mira_; }
    float ancora() const { return ancora_; }
    float theta() const { return theta_; }
    bool em_transicao() const;
    // The ground point (y = 0) under a screen point; the world origin for a
    // ray nearly parallel to the ground.
    eng::Vec3 chao_sob(eng::Vec2 ponto) const;

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;
    void on_process(double dt) override;

private:
    void colocar(float d, eng::Vec3 alvo);
    void recolocar();
    bool cabe() const;
    void limitar_pan();
    void seguir();

    float faixa_topo_ = 0.125f;
    float faixa_base_ = 0.86f;
    bool virado_ = false;
    bool orbitar_ = false;
    float dist_alvo_ = 14.0f, dist_ = 14.0f;
    eng::Vec3 mira_alvo_, mira_;
    float ancora_alvo_ = 0, ancora_ = 0;
    float tremor_ = 0;
    float theta_ = 0;
    std::shared_ptr<eng::Tween> transicao_;
    base::ScopedConnections conexoes_;
};
