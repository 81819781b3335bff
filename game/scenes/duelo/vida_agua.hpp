#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/pcg32.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/node_3d.hpp"
#include "game/regras/casa.hpp"

namespace eng {
class ColorRamp;
class Material;
class Mesh3D;
class StandardMaterial;
}  // namespace eng

// Life on the board's water while a duel goes on: fish leap out of clear
// water, bubbles swell and burst on lava, bubbles rise and pop on a swamp.
// The board makes one per map with water; it then spawns by itself, at most
// MAX_VIVOS at a time, only on water cells no piece stands on. Pure
// decoration: it draws from its own entropy-seeded generator, so two
// clients show different fish.
class VidaAgua : public eng::Node3D {
public:
    enum Tipo : int { AGUA = 0, LAVA = 1, PANTANO = 2 };
    static constexpr int MAX_VIVOS = 2;

    // The water kind of a biome's water colour.
    static Tipo tipo_por_cor(eng::Color cor);

    VidaAgua();
    ~VidaAgua() override;

    Tipo tipo = AGUA;
    float nivel = 0.0f;                 // height of the water surface
    std::function<bool(Casa)> ocupada;  // where a piece stands; unset: every cell is free

    // The water cells; a list with cells switches the per-frame update on, an
    // empty one off.
    const std::vector<Casa>& casas() const { return casas_; }
    void definir_casas(std::vector<Casa> casas);
    // Re-applies the rule of casas to the per-frame update.
    void atualizar();

    int vivos() const { return vivos_; }
    int surgidos() const { return surgidos_; }  // animations started so far
    double espera() const { return espera_; }
    // Tests: a fixed sequence instead of the entropy seed.
    void semear(uint64_t semente) { rng_.set_seed(semente); }

protected:
    void on_enter_tree() override;
    void on_process(double dt) override;

private:
    void bolha_lava(eng::Vec3 p);
    void bolha_pantano(eng::Vec3 p);
    void salto_peixe(eng::Vec3 p);
    void respingo(eng::Vec3 p);
    void anel(eng::Vec3 p, eng::Color cor, float raio, float brilho);
    void gotas(eng::Vec3 p, eng::Color c1, eng::Color c2, int n, float v, float s, float g);
    float sortear(float a, float b);
    std::shared_ptr<eng::StandardMaterial> material(const std::string& chave, eng::Color cor, float brilho);
    std::shared_ptr<eng::Mesh3D> esfera();
    void segurar(const std::shared_ptr<eng::Material>& m);
    void segurar(const std::shared_ptr<eng::Mesh3D>& m);

    std::vector<Casa> casas_;
    std::vector<Casa> livres_;  // reused at each spawn
    double espera_ = 1.5;
    int vivos_ = 0;
    int surgidos_ = 0;
    base::Pcg32 rng_;
    std::map<std::string, std::shared_ptr<eng::StandardMaterial>> materiais_;
    std::map<std::string, std::shared_ptr<eng::Mesh3D>> malhas_;
    std::map<std::string, std::shared_ptr<eng::ColorRamp>> rampas_;
};
