/*
 * Serves shaders, pictures, noise and models to the 3D scene from one function-local state. Each
 * access to it first compares its package pointer with the style kit's, so a switch of package
 * empties the picture and noise caches before any lookup. Models are not cached and load anew on
 * each call. No lock guards the maps, so calls must not overlap across threads.
 */
#include "game/ui/tema/recursos_3d.hpp"

#include <map>
#include <set>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/model.hpp"
#include "engine/gfx/noise.hpp"
#include "engine/gfx/procedural_textures.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

struct Estado {
    const base::Fonte* pacote = nullptr;  // what the caches were made from
    bool com_tela = false;
    std::unique_ptr<eng::SurfaceShaders> shaders;
    std::map<std::string, eng::TextureRef, std::less<>> texturas;
    std::map<std::string, eng::TextureRef, std::less<>> ruidos;
    // Placeholders handed out while no package is set; they depend on the path alone, so clearing
    // the other caches leaves them in place.
    std::map<std::string, std::shared_ptr<const eng::SurfaceShader>, std::less<>> sem_pacote;
};

Estado& estado() {
    static Estado e;
    // A style kit set up again with other files makes every cache stale.
    if (e.pacote != Estilo::pacote()) {
        e.pacote = Estilo::pacote();
        e.shaders = e.pacote ? std::make_unique<eng::SurfaceShaders>(*e.pacote) : nullptr;
        e.texturas.clear();
        e.ruidos.clear();
    }
    return e;
}

}  // namespace

void Recursos3D::definir_tela(bool com_tela) {
    estado().com_tela = com_tela;
}

// Needed when a package's content changes under the same address, which estado() can't notice.
// Pictures already handed out live on with their holders.
void Recursos3D::esquecer() {
    Estado& e = estado();
    e.shaders = e.pacote ? std::make_unique<eng::SurfaceShaders>(*e.pacote) : nullptr;
    e.texturas.clear();
    e.ruidos.clear();
}

const base::Fonte* Recursos3D::pacote() {
    return estado().pacote;
}

bool Recursos3D::com_tela() {
    return estado().com_tela;
}

bool Recursos3D::existe(std::string_view caminho) {
    const base::Fonte* p = estado().pacote;
    return p && !caminho.empty() && p->existe(caminho);
}

std::shared_ptr<const eng::SurfaceShader> Recursos3D::shader(std::string_view nome) {
    return shader_arquivo(std::string(SHADERS) + std::string(nome) + ".glsl");
}

std::shared_ptr<const eng::SurfaceShader> Recursos3D::shader_arquivo(std::string_view caminho_) {
    Estado& e = estado();
    const std::string caminho(caminho_);
    if (e.shaders) return e.shaders->get(caminho);
    auto it = e.sem_pacote.find(caminho);
    if (it == e.sem_pacote.end()) it = e.sem_pacote.emplace(caminho, eng::SurfaceShader::missing(caminho)).first;
    return it->second;
}

eng::TextureRef Recursos3D::textura(std::string_view caminho, bool dados) {
    Estado& e = estado();
    // One file read as colour and as data differs in its sRGB setting, so "a.png" and
    // "a.png|dados" are separate entries.
    const std::string chave = std::string(caminho) + (dados ? "|dados" : "");
    if (auto it = e.texturas.find(chave); it != e.texturas.end()) return it->second;
    eng::TextureRef ref;
    std::optional<std::string> bytes = e.pacote ? e.pacote->ler(caminho) : std::nullopt;
    std::optional<eng::Image> img = bytes ? eng::decode_image(*bytes) : std::nullopt;
    if (img) {
        eng::TextureDesc d{.srgb = !dados, .wrap = eng::Wrap::Repeat, .mipmaps = true};
        ref = std::make_shared<const eng::ImageTexture>(std::move(*img), d);
    } else if (e.pacote) {
        base::aviso("Arena", "textura ausente: " + std::string(caminho));
    }
    // A failure is stored too, as an empty reference, so the file isn't read or the warning logged
    // again for this key.
    e.texturas.emplace(chave, ref);
    return ref;
}

eng::TextureRef Recursos3D::ruido(const eng::NoiseDesc& desc, float relevo) {
    Estado& e = estado();
    // Each field that shapes the result has to be in the key, or two different noises would share
    // a picture; kind 1 at 256 by 128 starts "1|256x128|".
    const std::string chave = std::to_string(int(desc.kind)) + "|" + std::to_string(desc.width) + "x" +
                              std::to_string(desc.height) + "|" + std::to_string(desc.frequency) + "|" +
                              std::to_string(desc.octaves) + "|" + std::to_string(desc.seed) + "|" +
                              std::to_string(relevo);
    if (auto it = e.ruidos.find(chave); it != e.ruidos.end()) return it->second;
    eng::Noise ruido(desc);
    // A relevo of zero or less keeps the plain noise picture; a positive one builds normals from
    // the raw values.
    eng::Image img = relevo > 0 ? eng::normal_map(ruido.values(), desc.width, desc.height, relevo) : ruido.image();
    eng::TextureRef ref = std::make_shared<const eng::ImageTexture>(
        std::move(img), eng::TextureDesc{.srgb = false, .wrap = eng::Wrap::Repeat, .mipmaps = true});
    e.ruidos.emplace(chave, ref);
    return ref;
}

std::shared_ptr<const eng::Model> Recursos3D::carregar_modelo(std::string_view caminho) {
    const base::Fonte* p = estado().pacote;
    // A missing file gives nullptr silently; a file that exists but fails to load is logged as
    // well.
    if (!p || caminho.empty() || !p->existe(caminho)) return nullptr;
    std::string erro;
    auto m = eng::Model::load(*p, caminho, &erro);
    if (!m) base::aviso("Arena", "modelo ilegível: " + std::string(caminho) + ": " + erro);
    return m;
}
