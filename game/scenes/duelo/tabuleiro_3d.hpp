#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/pcg32.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/node_3d.hpp"
#include "engine/gfx/shader_params.hpp"
#include "game/regras/bioma.hpp"
#include "game/regras/casa.hpp"

namespace eng {
class Camera3D;
class Material;
class Mesh3D;
class ShaderMaterial;
class Tween;
}  // namespace eng

class VidaAgua;

// Orders cells row by row, for maps keyed by cell.
struct OrdemCasa {
    bool operator()(Casa a, Casa b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

// The 3D board of the duel, the arena's child "Tabuleiro", rebuilt for every
// match by montar: its own copy of the terrain map, the 55 bevelled cell
// blocks in one mesh, the water surface and its life, the stone and forest
// props with their tufts, the gilded frame, the ground and the biome's
// surroundings. What changes per cell (terrain, highlight, home zone)
// reaches the board shader through a 5 x 11 state image, so painting never
// rebuilds geometry.
//
// Cell (x, y) has its centre at world (x - 2, 0, y - 5); one cell is one unit.
class Tabuleiro3D : public eng::Node3D {
public:
    static constexpr int W = 5;
    static constexpr int H = 11;
    static constexpr float ALT = 0.22f;           // depth of a cell block
    static constexpr float FOLGA = 0.035f;        // inset of a block from its cell square
    static constexpr float AFUNDA_AGUA = 0.17f;   // a water cell's block top sits this far down
    static constexpr float NIVEL_AGUA = -0.045f;  // the water surface
    static constexpr float PE_NA_AGUA = -0.06f;   // where a piece stands on a water cell
    static constexpr std::string_view PROPS = "assets/models/duelo/";
    static constexpr std::string_view RUIDO = "assets/textures/ruido_tabuleiro.png";
    static constexpr float ENTORNO_X = 6.5f;                       // surroundings within x -6.5..6.5
    static constexpr std::array<float, 2> ENTORNO_Z{-9.0f, 8.5f};  // and z -9.0..8.5
    static constexpr float SOMBRA_MIN = 0.35f;  // least height of a shadow-casting surroundings layer

    // Highlight codes the match driver paints.
    enum Destaque : uint8_t {
        NADA = 0,
        MOVER = 1,
        ATACAR = 2,
        CURAR = 3,
        SELECIONADA = 4,
        ALVO_CARTA = 5,
        INSP_MOVER = 6,
        INSP_ATACAR = 7,
        INSPECIONADA = 8,
    };
    // Cell to highlight; an absent cell has NADA.
    using Destaques = std::map<Casa, Destaque, OrdemCasa>;

    Tabuleiro3D();
    ~Tabuleiro3D() override;

    // Cells and world space.
    static eng::Vec3 casa_para_mundo(Casa c);  // (x - 2, 0, y - 5), also off the board
    static Casa mundo_para_casa(eng::Vec3 p);  // nearest cell, halves away from zero
    static bool dentro(Casa c);

    // The kept map's code: 0 off the board or before the first montar.
    int terreno(Casa c) const;
    // PE_NA_AGUA on water, else 0.
    float altura(Casa c) const;
    // The cell under a screen point of the camera, or (-1, -1).
    Casa casa_na_tela(const eng::Camera3D& camera, eng::Vec2 ponto) const;

    // Builds the board for a new map with the biome's scenery colours.
    void montar(const Mapa& mapa, const CoresBioma& cores);
    // Replaces the whole painting; cells off the board are ignored.
    void pintar(const Destaques& d);
    // One sweep of light across the board (modes 1 band, 2 ring, 3 pulse);
    // stops a running one. `origem` is a ground point (world x, z); `faixa_z`
    // a range of world z.
    void varrer(int modo, eng::Vec2 origem, float dist, float dur, eng::Color cor, float dir = 1.0f,
                float largura = 0.9f, eng::Vec2 faixa_z = {-99, 99}, float alcance = 99.0f, float sombra = 0.0f);
    // The scenery family of the current map ("floresta" by default).
    const std::string& flora() const { return flora_; }

    // Terrain changes during a duel; the rules' map is never touched.
    eng::Vec3 quebrar_pedra(Casa c);             // to grass, its prop pops away; the cell's world point
    void restaurar_terreno(Casa c, int codigo);  // stone (1) or forest (2) again, with a prop that grows
    void restaurar_pedra(Casa c) { restaurar_terreno(c, 1); }

    // Re-applies the light-graphics option: the seasonal dressing again, and
    // which surroundings layers cast shadows.
    void aplicar_graficos();

    // True where a piece view stands; set by the arena before montar.
    std::function<bool(Casa)> ocupada;
    // The water life of the current board, or nullptr.
    VidaAgua* vida() const;

    // What the shader reads, for those who look (tests, tools).
    const eng::Image& imagem_estado() const { return estado_img_; }
    uint8_t destaque(Casa c) const;
    const std::shared_ptr<eng::ShaderMaterial>& material() const { return material_; }
    bool tem_mapa() const { return tem_mapa_; }

    // The first mesh of a packaged model, cached for the run and shared by
    // every board (misses too); nullptr when the file does not exist.
    static std::shared_ptr<eng::Mesh3D> malha_de(std::string_view caminho);
    static void esquecer_malhas();  // tests: forget the cache

protected:
    void on_enter_tree() override;

private:
    void enviar_estado();
    void aplicar_cores(const CoresBioma& cores);
    void construir_casas();
    void construir_agua(const CoresBioma& cores);
    void construir_moldura(const CoresBioma& cores);
    void colocar_props();
    void colocar_entorno();
    void vestir();
    void aplicar_sombras();
    bool livre(eng::Vec2 p, float r) const;
    std::optional<eng::Vec2> ponto_inicial(std::string_view modo, float r, size_t j, base::Pcg32& g) const;
    std::unique_ptr<eng::Node3D> fazer_prop(int codigo) const;

    Mapa mapa_{};
    bool tem_mapa_ = false;
    std::string flora_ = "floresta";
    std::array<uint8_t, W * H> destaques_{};
    eng::Image estado_img_;
    std::shared_ptr<eng::ImageTexture> estado_tex_;
    std::shared_ptr<eng::ShaderMaterial> material_;
    std::shared_ptr<eng::Tween> varredura_;
    std::vector<std::array<float, 3>> ocupados_;  // surroundings placed: x, z, radius
    eng::NodeRef<VidaAgua> vida_;
    bool registrado_ = false;
};

using Destaques = Tabuleiro3D::Destaques;
