// The shape of a control's frame, for the sheen's mask: the corner radius
// and the width of the dark frame, from a flat box or from a skin picture.
#include <cmath>
#include <map>
#include <unordered_map>

#include "base/arquivos.hpp"
#include "game/ui/duelo/hud/visual_cash.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

using Forma = VisualCash::Forma;

// The theme's own skin pictures, measured once here so no frame of theirs
// is ever measured at run time.
const std::map<std::string, Forma, std::less<>> FORMAS = {
    {"botao", {30.7f, 5}},           {"carta", {23.9f, 6}},         {"carta_ouro", {23.9f, 6}},
    {"painel", {27.3f, 6}},          {"painel_creme", {27.3f, 6}},  {"painel_escuro", {27.3f, 32}},
    {"painel_ouro", {27.3f, 7}},     {"pilula", {23.9f, 24}},       {"pilula_azul", {23.9f, 4}},
    {"pilula_ouro", {23.9f, 4}},     {"pilula_rosa", {23.9f, 4}},   {"pilula_vermelha", {23.9f, 4}},
    {"faixa_azul", {57.4f, 30}},     {"faixa_ouro", {57.4f, 30}},   {"faixa_rosa", {57.4f, 77}},
    {"faixa_vermelha", {57.4f, 31}}, {"gema_ouro", {37.6f, 5}},     {"gema_roxa", {37.6f, 6}},
    {"gema_verde", {37.6f, 5}},      {"gema_vermelha", {37.6f, 6}},
};

// Pictures measured so far, for the run.
std::unordered_map<std::string, Forma>& formas() {
    static std::unordered_map<std::string, Forma> f;
    return f;
}

}  // namespace

VisualCash::Forma VisualCash::forma(const eng::StyleRef& caixa) {
    if (!caixa) return {};
    if (const eng::FlatBox* f = caixa->as_flat()) return {f->radius.top_left, f->border.top};
    const eng::ImageBox* img = caixa->as_image();
    if (!img || img->image.empty()) return {};
    const std::string chave = chave_forma(img->image);
    if (auto it = FORMAS.find(chave); !chave.empty() && it != FORMAS.end()) return it->second;
    return medir_forma(img->image);
}

std::string VisualCash::chave_forma(std::string_view figura) {
    const std::string_view pele = Estilo::PELE;
    if (!figura.starts_with(pele)) return {};
    std::string_view nome = figura.substr(pele.size());
    if (nome.find('/') != std::string_view::npos) return {};
    if (nome.starts_with("botao_")) return "botao";
    return std::string(nome.substr(0, nome.rfind('.')));
}

VisualCash::Forma VisualCash::medir_forma(std::string_view figura) {
    auto& cache = formas();
    if (auto it = cache.find(std::string(figura)); it != cache.end()) return it->second;
    Forma f;
    const base::Fonte* pacote = Estilo::pacote();
    if (auto bytes = pacote ? pacote->ler(figura) : std::nullopt)
        if (auto img = eng::decode_image(*bytes)) f = medir_forma(*img);
    cache.emplace(std::string(figura), f);
    return f;
}

VisualCash::Forma VisualCash::medir_forma(const eng::Image& im) {
    const int w = im.width, h = im.height;
    if (im.empty() || im.format != eng::PixelFormat::RGBA8) return {};
    auto solido = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && im.at(x, y)[3] >= 128; };
    auto luz = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        const uint8_t* p = im.at(x, y);
        return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
    };
    int x0 = 0;
    while (x0 < w / 2 && !solido(x0, h / 2)) ++x0;
    int y0 = 0;
    while (y0 < h / 2 && !solido(w / 2, y0)) ++y0;
    int k = 0;
    while (k < std::min(w, h) / 2 && !solido(x0 + k, y0 + k)) ++k;
    int b = 0;
    while (b < w / 4 && luz(x0 + b, h / 2) < 0.35f) ++b;
    // A corner of radius r leaves a diagonal gap of r (1 - sqrt(1/2)).
    return {float(x0) + float(k) / (1.0f - std::sqrt(0.5f)), float(x0 + b)};
}
