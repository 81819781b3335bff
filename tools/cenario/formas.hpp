#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/pcg32.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/mesh_builder.hpp"

// A low-poly model being put together: shapes deformed a little, shaded
// darker toward their foot, merged into one faceted mesh. Everything is
// drawn from a generator seeded by the model's name, so a model comes out
// the same on every build.
class Forma {
public:
    explicit Forma(std::string_view nome);

    base::Pcg32 g;
    float sorteio(float a, float b) { return float(g.real_range(a, b)); }

    // A lumpy ball (rocks, crowns, bushes) with its centre at `c`; `sombra`
    // darkens its lower part.
    void bola(eng::Vec3 c, float raio, float altura, eng::Color cor, float relevo = 0.16f, int segmentos = 8,
              int aneis = 5, float sombra = 0.35f);
    // A cone or tube standing at `pe`, leaning by `inclina` radians toward
    // the heading `rumo`.
    void tubo(eng::Vec3 pe, float r_base, float r_topo, float altura, eng::Color cor, int segmentos = 7,
              float inclina = 0, float rumo = 0, float sombra = 0.3f);
    // Faces whose centre lies above `altura` and that look upward take `cor`
    // (snow, moss); applied to the finished mesh.
    void cobrir(float altura, eng::Color cor, float mistura = 1.0f);
    // Faces whose centre lies below `altura` take `cor` (lava at the foot).
    void fundo(float altura, eng::Color cor);

    // The finished mesh: faceted, colours turned linear as glTF stores them.
    eng::MeshArrays malha() const;

private:
    void somar(eng::MeshArrays forma, const eng::Transform3D& onde, eng::Color cor, float sombra);

    struct Cobertura {
        float altura;
        eng::Color cor;
        float mistura;
        bool acima;
    };
    eng::MeshBuilder b_;
    std::vector<Cobertura> coberturas_;
};

eng::Color cor(std::string_view hex);
// Two colours mixed, for a little variation between parts.
eng::Color misturar(eng::Color a, eng::Color b, float t);
