#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/pcg32.hpp"
#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/math3d.hpp"

namespace eng {
class MeshInstance3D;
class Node3D;
class Timer;
class Tween;
}  // namespace eng

// The gesture controller of one piece view, its child "Gestos": it moves
// named parts of the model, never the whole piece. Now and then it plays the
// idle gesture of the piece's class, it keeps a few parts in slow continuous
// motion (a flag, an orb, wings), it drives the archer's bow rig, the
// titan's punch and the golem's build, and it announces gusts through
// `rajada` so the arena can sway the pieces around.
//
//   gestos->preparar(this, tipo, *modelo, id * 7919 + casa.x * 31 + casa.y);
//   const double atraso = gestos->golpe();   // the shot leaves after this
//
// Of its owner it needs only visibility, world position and, when the owner
// is a piece view, whether it may gesture now.
class GestosPeca : public eng::Node {
public:
    static constexpr double ESPERA_MIN = 4.0;  // seconds between idle attempts
    static constexpr double ESPERA_MAX = 11.0;
    static constexpr double PRIMEIRA_MIN = 1.5;  // the first attempt
    static constexpr eng::Vec3 ARCO_COSTAS_POS{0, 0.42f, -0.3f};
    static constexpr eng::Vec3 ARCO_COSTAS_DIR{0.42f, 0.9f, 0};
    static constexpr eng::Vec3 BRACO_SOLTO{0.32f, -1.0f, 0.42f};  // x mirrored for the right arm
    static constexpr eng::Vec3 BRACO_SOLTO_ESCALA{0.9f, 0.66f, 0.9f};
    static constexpr double TIRO_DUR = 1.05;
    static constexpr double TIRO_SOLTA = 0.52;
    static constexpr double OBRA_DUR = 1.3;  // the golem's build gesture

    GestosPeca();
    ~GestosPeca() override;

    // A gust from this world point (the owner's position when it fires).
    base::Signal<eng::Vec3> rajada;

    // False holds idle attempts and continuous motion (frozen, dying).
    bool ligado = true;

    // Once, right after the owner gave the model the piece material.
    void preparar(eng::Node3D* peca, char tipo, eng::Node3D& modelo, int64_t semente);

    bool tem(std::string_view nome) const;
    // The class's idle gesture now; nothing for a class without one.
    void gesticular();
    // The wind-up of an attack: seconds until the shot leaves (archer with
    // its rig), else 0.
    double golpe();
    // Extra heading that points the drawn bow at the target; 0 without the rig.
    float giro_tiro() const;
    // The golem's build gesture; its length, or 0 without a "broto".
    double construir();
    // Ends the running gesture and puts every part back at rest.
    void parar();
    bool ocupado() const;

    char tipo() const { return tipo_; }
    bool tem_arco() const { return arco_; }
    // Seconds until the next idle attempt, or -1 when none is scheduled.
    double proxima_tentativa() const;

    // A pose relative to rest: Euler angles (Ry·Rx·Rz), an offset in the
    // parent's frame and a uniform scale.
    struct Pose {
        eng::Vec3 rot;
        eng::Vec3 desvio;
        float escala = 1;
    };

protected:
    void on_process(double dt) override;
    void on_exit_tree() override;

private:
    struct Parte {
        eng::Node3D* no = nullptr;
        eng::Transform3D repouso;
        std::vector<eng::MeshInstance3D*> brilhantes;
    };
    using FnPose = void (GestosPeca::*)(float k);

    void agendar(double espera);
    void disparar();
    void tocar(FnPose fn, double dur, double rajada_em = -1);
    void pose(std::string_view nome, const Pose& p);
    void brilho(std::string_view nome, eng::Color cor, float forca);
    void repousar();
    Parte* parte(std::string_view nome);
    void continuo(float t);
    void emitir_rajada();

    void preparar_arqueiro();
    void arqueiro(float d, float p, bool flecha, float r, float v);
    void apontar_braco(std::string_view nome, eng::Vec3 alvo, float a);

    void g_guerreiro(float k);
    void g_lanceiro(float k);
    void g_arqueiro(float k);
    void g_arqueiro_tiro(float k);
    void g_montaria(float k);
    void g_mago(float k);
    void g_clerigo(float k);
    void g_barbaro(float k);
    void g_assassino(float k);
    void g_paladino(float k);
    void g_dragao(float k);
    void g_valquiria(float k);
    void g_ariete(float k);
    void g_monge(float k);
    void g_balao(float k);
    void g_titan(float k);
    void g_titan_golpe(float k);
    void g_construtor_tijolo(float k);
    void g_construtor_martelo(float k);
    void g_golem_bloco(float k);
    void g_golem_palmas(float k);
    void g_golem_broto(float k);
    void g_golem_obra(float k);
    void g_kayma_aceno(float k);
    void g_kayma_espreguica(float k);

    eng::Node3D* peca_ = nullptr;
    eng::NodeRef<eng::Node> peca_ref_;
    char tipo_ = 'G';
    std::unordered_map<std::string, Parte> partes_;
    struct Mira {
        eng::Transform3D arco, corda, flecha, braco_d, braco_e;
    } mira_;
    bool arco_ = false;
    bool continuo_ = false;
    std::shared_ptr<eng::Tween> gesto_;
    eng::Timer* timer_ = nullptr;
    base::ScopedConnections conexoes_;
    base::Pcg32 rng_;
    double relogio_ = 0;
    uint64_t geracao_ = 0;  // bumped by every start and stop, so a late gust of an old gesture is dropped
};
