#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/shader_params.hpp"
#include "engine/gfx/surface_shader.hpp"

namespace base {
class Fonte;
}
namespace eng {
class Model;
struct NoiseDesc;
}  // namespace eng

// What the 3D duel scene reads from the packaged files (those the style kit
// was configured with): shaders by name, pictures, models and whether a file
// exists. Without packaged files every file is missing: shaders draw magenta,
// pictures and models are absent, and nothing crashes.
//
//   auto mat = std::make_shared<eng::ShaderMaterial>(Recursos3D::shader("tabuleiro"));
class Recursos3D {
public:
    static constexpr std::string_view SHADERS = "assets/shaders/";  // name + ".glsl"

    // Whether the program draws to a display; headless (the default) nothing
    // is preloaded in the background.
    static void definir_tela(bool com_tela);
    static bool com_tela();
    static const base::Fonte* pacote();  // Estilo's
    // Forgets every cached shader and picture.
    static void esquecer();

    static bool existe(std::string_view caminho);
    // The surface shader "assets/shaders/<nome>.glsl", cached for the run.
    static std::shared_ptr<const eng::SurfaceShader> shader(std::string_view nome);
    // The same for a shader file anywhere in the packaged files (a theme's folder).
    static std::shared_ptr<const eng::SurfaceShader> shader_arquivo(std::string_view caminho);
    // A packaged PNG as a picture the renderer uploads on first use; empty
    // when missing (logged once). Cached by path.
    static eng::TextureRef textura(std::string_view caminho, bool dados = false);
    // Seamless noise as data (not colour, repeating), optionally turned into
    // a normal map of that bump strength; made once per description.
    static eng::TextureRef ruido(const eng::NoiseDesc& desc, float relevo = 0);
    // A model read at once; nullptr when missing or unreadable.
    static std::shared_ptr<const eng::Model> carregar_modelo(std::string_view caminho);
};
