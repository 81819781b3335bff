#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "base/pcg32.hpp"
#include "engine/core/task.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/color_ramp.hpp"
#include "engine/gfx/curve.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/math3d.hpp"
#include "engine/gfx/mesh_3d.hpp"
#include "engine/gfx/node_3d.hpp"

namespace eng {
class MeshInstance3D;
class Particles3D;
class ShaderMaterial;
class Tween;
}  // namespace eng

// The short-lived 3D effects of a duel. Each effect is built when asked for,
// runs on its own tweens and frees itself when it ends; callers keep no
// handle (only sombra hands its disc back). Positions are in the library's
// frame: the arena's library sits at the world origin, so they are world
// points (one cell a unit, y up, the board's surface at y = 0).
//
//   efeitos->texto(p + Vec3{0, 0.4f, 0}, "-3", Color::hex("#ff4a3a"));
//   co_await efeitos->projetil('M', de, para);   // resumes at the impact
//
// Meshes, gradients, curves and materials nobody animates are built once per
// key and shared for the library's life; every cached shader is carried by a
// hidden holder so it stays prepared. The library plays no sound.
class Efeitos3D : public eng::Node3D {
public:
    // What the resource cache keeps, and what a holder can carry.
    using Recurso = std::variant<std::shared_ptr<eng::Mesh3D>, std::shared_ptr<eng::Material>,
                                 std::shared_ptr<const eng::ColorRamp>, std::shared_ptr<const eng::Curve>>;

    static constexpr float CHAO = 0.035f;      // lift of every ground quad over the surface
    static constexpr bool SEM_SOMBRA = false;  // the cast-shadow flag of everything made here
    static constexpr float FLECHA_PONTA = 0.52f;
    static constexpr float FLECHA_ESCALA = 0.7f;
    static constexpr std::string_view TEXTURA_BRILHO = "assets/ui/pele/brilho.png";

    // The projectile colour of an attacker class; white for the others.
    static eng::Color cor_proj(char classe);
    // A colour moved toward white by k (0..1), alpha kept.
    static eng::Color clarear(eng::Color c, float k);

    // Keeps a material or a mesh with a material prepared for as long as
    // `dono` lives: a hidden, shadowless "SeguraShader" child carries it.
    // Gradients, curves and meshes without a material get no holder.
    static void segurar_shader(eng::Node& dono, const Recurso& r);

    explicit Efeitos3D(std::string name = "Efeitos");
    // Fixes the draws of the random shapes (bolt paths, jitter), so a
    // picture can be made again the same.
    void semear(uint64_t semente) { _rng.set_seed(semente); }

    // Placed effects; times in seconds. Lengths as each line says.
    void texto(eng::Vec3 pos, std::string_view t, eng::Color cor, float tamanho = 64);  // 1.06 s
    void icone_subindo(eng::Vec3 pos, std::string_view nome, eng::Color cor = eng::colors::white, float atraso = 0.3f,
                       float escala = 1.0f);     // atraso + 1.2 s
    void estalo(eng::Vec3 pos, eng::Color cor);  // 0.5 s
    // Only the first two colours count: the cubes take colours between them.
    void explosao(eng::Vec3 pos, const std::vector<eng::Color>& cores, int n = 16, float forca = 1.0f);  // 0.9 s
    // A negative gravity lifts the sparks.
    void faiscas(eng::Vec3 pos, eng::Color cor, int n = 16, float vida = 0.9f, float vel = 1.6f, float raio = 0.3f,
                 float gravidade = -1.5f, eng::Vec3 dir = {0, 1, 0}, float espalha = 35, float tamanho = 0.16f);
    void poeira(eng::Vec3 pos, float forca = 1.0f, eng::Color cor = {0.66f, 0.58f, 0.47f, 0.8f});  // 0.9 s
    void fumaca_subindo(eng::Vec3 pos, int n = 12, float vida = 1.5f, float tamanho = 1.0f,
                        eng::Color cor = {0.3f, 0.27f, 0.25f, 0.7f});
    // A dark disc on the ground, handed to the caller to animate and free.
    eng::MeshInstance3D* sombra(eng::Vec3 pos, float raio = 0.5f, float forca = 0.5f);
    void choque(eng::Vec3 pos, eng::Color cor, float raio = 2.0f, float dur = 0.6f, float espessura = 0.07f,
                float preenche = 0.0f);  // dur
    // A negative giro turns the other way.
    void circulo(eng::Vec3 pos, eng::Color cor, float raio = 0.6f, float dur = 1.0f, int marcas = 8,
                 float giro = 1.6f);                                                               // dur + 0.6 s
    void mira(eng::Vec3 pos, eng::Color cor, float dur, float raio = 0.95f, float altura = 0.8f);  // dur + 0.22 s
    void onda(eng::Vec3 pos, eng::Color cor, float raio = 1.2f);                                   // 0.5 s
    void corte(eng::Vec3 para, eng::Color cor = eng::colors::white);                               // 0.3 s
    // sobe -1 makes the light flow down.
    void feixe(eng::Vec3 pos, eng::Color cor, float raio = 0.42f, float altura = 3.2f, float dur = 0.6f,
               float sobe = 1.0f);                                                    // dur + 0.52 s
    void bolha(eng::Vec3 pos, eng::Color cor, float raio = 0.55f, float dur = 0.8f);  // 1.6 s at dur 0.8

    // Travelling effects. The awaitable ones resume when the object arrives,
    // after its arrival effects have started; dropping the task only drops
    // the wait, the flight goes on.
    eng::Task<> projetil(char classe, eng::Vec3 de, eng::Vec3 para);
    eng::Task<> bola_catapulta(eng::Vec3 de, eng::Vec3 para);  // 0.62 s
    eng::Task<> pedra_cerco(eng::Vec3 de, eng::Vec3 para, float dur = 0.9f, float arco = 2.3f, float raio = 0.3f);
    void flecha_caindo(eng::Vec3 de, eng::Vec3 para, float dur, float atraso, bool crava = true, bool acerto = false,
                       float arco = 1.2f, eng::Color cor = eng::Color::rgba8(0xff, 0x6a, 0x4a));
    eng::Task<> orbe(eng::Vec3 de, eng::Vec3 para, eng::Color cor, float dur = 0.6f, float arco = 1.2f,
                     float raio = 0.13f);
    void raio_ceu(eng::Vec3 para, eng::Color cor, float altura = 7.0f);  // 0.48 s

    // Plays every travelling and shader effect once, a frame apart, under the
    // library's origin, so their programs and meshes are ready before play;
    // then a small cube for each extra material. Resumes when the last step
    // has started; stops early if the library leaves the scene.
    eng::Task<> aquecer(std::vector<std::shared_ptr<eng::Material>> extras = {});

    // The cache, for those who look: how many resources it holds.
    size_t recursos() const { return _cache.size(); }

protected:
    void on_enter_tree() override;

private:
    using Voo = std::shared_ptr<eng::Tween>;  // a flight; it finishes after the arrival effects started

    // The cache: a hit, or a build stored under the key with its holder.
    std::shared_ptr<eng::Mesh3D> _malha(const std::string& chave,
                                        const std::function<std::shared_ptr<eng::Mesh3D>()>& f);
    std::shared_ptr<eng::Material> _material(const std::string& chave,
                                             const std::function<std::shared_ptr<eng::Material>()>& f);
    std::shared_ptr<const eng::ColorRamp> _rampa(const std::vector<eng::GradientStop>& pontos);
    std::shared_ptr<const eng::Curve> _curva(const std::vector<eng::Curve::Point>& pontos);

    // Shared resources.
    std::shared_ptr<eng::Mesh3D> _esfera(float raio, float altura, int segmentos, int aneis);
    std::shared_ptr<eng::Mesh3D> _quad(float lado, const std::shared_ptr<eng::Material>& mat);
    std::shared_ptr<eng::Mesh3D> _plano(float lado);
    std::shared_ptr<eng::Mesh3D> _toro(float dentro, float fora, int aneis, int lados);
    std::shared_ptr<eng::Mesh3D> _tubo(float raio, float altura);
    std::shared_ptr<eng::Mesh3D> _cubo();
    std::shared_ptr<eng::Mesh3D> _flecha();
    std::shared_ptr<eng::StandardMaterial> _brilho();
    std::shared_ptr<eng::StandardMaterial> _fumaca();
    std::shared_ptr<eng::StandardMaterial> _aura(eng::Color cor);
    std::shared_ptr<eng::StandardMaterial> _mat_projetil(char classe);
    std::shared_ptr<eng::StandardMaterial> _mat_bola();
    std::shared_ptr<eng::Material> _mat_brasa(float raio);
    std::shared_ptr<eng::StandardMaterial> _mat_orbe(eng::Color cor);
    // Fresh copies, for effects that animate them.
    std::shared_ptr<eng::StandardMaterial> _flash(eng::Color cor);
    std::shared_ptr<eng::StandardMaterial> _traco(eng::Color cor, bool aditivo);

    // Particle builders: the emitter is handed back before it starts.
    eng::Particles3D* _rastro(eng::Node& pai, eng::Color cor, float tamanho = 0.22f);
    eng::Particles3D* _emissor_fumaca(eng::Node& pai, eng::Color cor, int n, float vida, float tamanho);
    eng::Particles3D* _cubos(eng::Vec3 pos, const std::vector<eng::Color>& cores, int n, float vida, float vel);
    // Pieces of effects.
    eng::MeshInstance3D* _quad_chao(eng::Node& pai, eng::Vec3 pos, float lado, std::string_view shader,
                                    std::string name);
    void _clarao(eng::Vec3 pos, eng::Color cor, float de, float ate, float cresce, float some);
    void _apagar_sombra(eng::MeshInstance3D* s, float espera, float dur);
    void _soltar(eng::Particles3D* rastro, float vida);
    void _impacto_catapulta(eng::Vec3 para);
    void _impacto_cerco(eng::Vec3 para);
    float _sortear(float a, float b);

    Voo _voo_projetil(char classe, eng::Vec3 de, eng::Vec3 para);
    Voo _voo_catapulta(eng::Vec3 de, eng::Vec3 para);
    Voo _voo_cerco(eng::Vec3 de, eng::Vec3 para, float dur, float arco, float raio);
    Voo _voo_orbe(eng::Vec3 de, eng::Vec3 para, eng::Color cor, float dur, float arco, float raio);

    std::unordered_map<std::string, Recurso> _cache;
    std::shared_ptr<eng::StandardMaterial> _mat_brilho;
    std::shared_ptr<eng::StandardMaterial> _mat_fumaca;
    base::Pcg32 _rng;
};
