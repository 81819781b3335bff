/*
 * Keeps the interface's shared look and measures: one theme built from packaged fonts, skins and
 * margins, plus icons, canvas shaders, ready-made controls and screen distances. The package,
 * fonts and images are handed over first through configurar(); the theme is then built on the
 * first request and kept in one static state. Before theme, fonts or icons are answered, the
 * package's generation is compared with the stored one, and a change drops what was cached. The
 * measuring half takes a snapshot of the screen and derives from it the units per dp, the touch
 * sizes and the margins that clear the screen's cutouts. The static state has no lock, so calls
 * belong on one thread.
 */
#include "game/ui/tema/estilo.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "base/json.hpp"
#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/botao_toque.hpp"

namespace {

// Nine-patch borders of a skin, with 24 on each side for a skin the margins file does not list;
// `lip` is extra room under the content.
struct Margens {
    float l = 24, t = 24, r = 24, b = 24;
    float lip = 0;
};

// The three raw pointers are borrowed and must outlive their use here. A null `tema` means the
// look has yet to be built.
struct Compartilhado {
    const base::Fonte* pacote = nullptr;
    eng::Fonts* fontes = nullptr;
    eng::Images* imagens = nullptr;
    std::shared_ptr<const eng::Theme> tema;
    eng::Font titulo, corpo, forte;
    std::unordered_map<std::string, Margens> margens;
    std::unordered_map<std::string, eng::Texture> icones;
    uint64_t geracao = 0;  // of the packaged files the look was read from
};

Compartilhado& comp() {
    static Compartilhado c;
    return c;
}

// Icons the Lucide set renamed, by the name the game uses; the old name is
// looked up first while the set still ships it.
constexpr std::pair<std::string_view, std::string_view> RENOMEADOS[] = {
    {"home", "house"},
};

constexpr eng::Color SOMBRA{0, 0, 0, 0.55f};

bool existe(std::string_view caminho) {
    return comp().pacote && comp().pacote->existe(caminho);
}

// Fills the margins from the packaged JSON. A missing or malformed file leaves the table as it is,
// and caixa_pele() falls back to the default borders.
void ler_margens() {
    Compartilhado& c = comp();
    if (!c.pacote) return;
    auto texto = c.pacote->ler(std::string(Estilo::PELE) + std::string(Estilo::MARGENS));
    auto json = texto ? base::parse_json(*texto) : std::nullopt;
    if (!json || !json->is_object()) return;
    for (const auto& item : json->items()) {
        const std::string& nome = item.key();
        const base::Json& v = item.value();  // not a structured binding: clang 14 cannot capture one
        // Gives nothing for a border that is absent or that base::inteiro turns down for the range
        // 0 to 4096.
        auto borda = [&](const char* k) -> std::optional<int64_t> {
            const base::Json* x = base::campo(v, k);
            return x ? base::inteiro(*x, 0, 4096) : std::nullopt;
        };
        auto l = borda("l"), r = borda("r"), t = borda("t"), b = borda("b");
        if (!l || !r || !t || !b) continue;  // an entry gives all four borders
        // The fields go in as left, top, right, bottom, unlike the order they were read in. The
        // lip is optional and is 0 when absent.
        c.margens[nome] = {float(*l), float(*t), float(*r), float(*b),
                           float(base::inteiro(v, "conteudo_b", 0, 0, 4096))};
    }
}

// One look of a button or panel: the skin as a nine-patch, its content
// margins from the base margins, the skin's lip and the extra top offset.
eng::StyleRef caixa_pele(const std::string& nome, float extra, eng::Sides base = {18, 12, 18, 12}) {
    Compartilhado& c = comp();
    auto it = c.margens.find(nome);
    const Margens m = it != c.margens.end() ? it->second : Margens{};
    const std::string caminho = std::string(Estilo::PELE) + nome + ".png";
    eng::ImageBox caixa{.image = caminho,
                        .texture = c.imagens ? c.imagens->get_flat(caminho) : eng::Texture{},
                        .patch = {.left = m.l, .top = m.t, .right = m.r, .bottom = m.b, .keep_middle = 0.5f}};
    return eng::StyleBox::image(std::move(caixa),
                                {base.left, base.top + extra, base.right, base.bottom + m.lip - extra});
}

// Registers a label style on top of "Label". A `sombra` of 0 writes no shadow entries at all,
// leaving them to the base type.
void variacao_rotulo(eng::Theme& t, std::string_view nome, eng::Font fonte, float tamanho, float contorno,
                     eng::Color cor, float sombra) {
    t.set_type_variation(nome, "Label");
    t.set_font(nome, "font", fonte);
    t.set_font_size(nome, "font_size", tamanho);
    t.set_constant(nome, "outline_size", contorno);
    t.set_color(nome, "font_color", cor);
    t.set_color(nome, "font_outline_color", Estilo::COR_CONTORNO);
    if (sombra > 0) {
        t.set_color(nome, "font_shadow_color", SOMBRA);
        t.set_constant(nome, "shadow_offset_y", sombra);
    }
}

// Hover repeats the normal skin, the pressed states use the "_p" skin with the content 10 lower,
// and the disabled skin is the same for every colour.
void looks_botao(eng::Theme& t, std::string_view tipo, const std::string& cor) {
    t.set_style(tipo, "normal", caixa_pele("botao_" + cor, 0));
    t.set_style(tipo, "hover", caixa_pele("botao_" + cor, 0));
    t.set_style(tipo, "pressed", caixa_pele("botao_" + cor + "_p", 10));
    t.set_style(tipo, "hover_pressed", caixa_pele("botao_" + cor + "_p", 10));
    t.set_style(tipo, "disabled", caixa_pele("botao_desab", 0));
    t.set_font(tipo, "font", comp().titulo);
    t.set_font_size(tipo, "font_size", 34);
    t.set_constant(tipo, "outline_size", 9);
    t.set_color(tipo, "font_outline_color", Estilo::COR_CONTORNO);
}

// Reads fonts and margins straight from the shared state, so both must be loaded before. Calling
// Estilo::tema() or the font getters in here would enter garantir() again while `tema` is still
// null.
std::shared_ptr<const eng::Theme> montar_tema() {
    Compartilhado& c = comp();
    auto t = std::make_shared<eng::Theme>();
    t->set_default_font(c.corpo);
    t->set_default_font_size(24);
    t->set_color("Label", "font_color", Estilo::COR_TEXTO);
    t->set_color("Label", "font_outline_color", Estilo::COR_CONTORNO);
    t->set_constant("Label", "outline_size", 0);

    const eng::Color branco = Estilo::COR_TEXTO;
    variacao_rotulo(*t, "Titulo", c.titulo, 60, 14, branco, 5);
    variacao_rotulo(*t, "Subtitulo", c.titulo, 36, 9, branco, 3);
    variacao_rotulo(*t, "Corpo", c.corpo, 24, 0, eng::Color::rgba8(0xE8, 0xF0, 0xF7), 0);
    variacao_rotulo(*t, "CorpoEscuro", c.corpo, 24, 0, eng::Color::rgba8(0x3B, 0x2A, 0x12), 0);
    variacao_rotulo(*t, "Pequeno", c.forte, 20, 5, branco, 0);
    variacao_rotulo(*t, "Numero", c.titulo, 30, 8, branco, 2);

    // A plain button without a variation gets the yellow skins too.
    looks_botao(*t, "Button", "amarelo");
    constexpr std::pair<std::string_view, std::string_view> botoes[] = {
        {"Botao", "amarelo"},          {"BotaoAzul", "azul"}, {"BotaoVerde", "verde"},
        {"BotaoVermelho", "vermelho"}, {"BotaoRoxo", "roxo"}, {"BotaoRosa", "rosa"},
        {"BotaoCinza", "cinza"},       {"BotaoOuro", "ouro"}, {"BotaoNeutro", "neutro"}};
    for (auto [nome, cor] : botoes) {
        t->set_type_variation(nome, "Button");
        looks_botao(*t, nome, std::string(cor));
        t->set_color(nome, "font_color", branco);
        t->set_color(nome, "font_hover_color", branco);
        t->set_color(nome, "font_pressed_color", eng::Color::rgba8(0xF4, 0xF4, 0xF4));
        t->set_color(nome, "font_hover_pressed_color", eng::Color::rgba8(0xF4, 0xF4, 0xF4));
        t->set_color(nome, "font_disabled_color", eng::Color::rgba8(0xD0, 0xD4, 0xD8));
        for (const char* k :
             {"icon_normal_color", "icon_hover_color", "icon_pressed_color", "icon_hover_pressed_color"})
            t->set_color(nome, k, branco);
        t->set_constant(nome, "h_separation", 10);
        t->set_constant(nome, "icon_max_width", 44);
    }

    // Type, skin and side padding; top and bottom get 0.7 of the padding, so 22 at the sides goes
    // with 15.4 above and below.
    constexpr std::tuple<std::string_view, const char*, float> paineis[] = {{"Painel", "painel", 22},
                                                                            {"PainelOuro", "painel_ouro", 22},
                                                                            {"PainelEscuro", "painel_escuro", 22},
                                                                            {"PainelCreme", "painel_creme", 22},
                                                                            {"Carta", "carta", 14},
                                                                            {"CartaOuro", "carta_ouro", 14},
                                                                            {"Pilula", "pilula", 12},
                                                                            {"PilulaOuro", "pilula_ouro", 12},
                                                                            {"PilulaRosa", "pilula_rosa", 12},
                                                                            {"PilulaAzul", "pilula_azul", 12},
                                                                            {"PilulaVermelha", "pilula_vermelha", 12}};
    for (auto [nome, pele, m] : paineis) {
        t->set_type_variation(nome, "PanelContainer");
        t->set_style(nome, "panel", caixa_pele(pele, 0, {m, 0.7f * m, m, 0.7f * m}));
    }
    // Panels that name no variation share the look of "Painel".
    const eng::StyleRef painel = caixa_pele("painel", 0, {22, 0.7f * 22, 22, 0.7f * 22});
    t->set_style("PanelContainer", "panel", painel);
    t->set_style("Panel", "panel", painel);
    // Bars (the deck builder's budget, the start-up download): a dark
    // rounded track filled in gold.
    t->set_style("ProgressTrack", "background",
                 eng::StyleBox::flat({.fill = eng::Color{0, 0, 0, 0.45f}, .radius = eng::CornerRadii::all(7)}));
    t->set_style("ProgressTrack", "fill",
                 eng::StyleBox::flat({.fill = eng::Color::rgba8(0xFF, 0xD2, 0x3F), .radius = eng::CornerRadii::all(7)}));
    return t;
}

// Once a content pack is mounted over the packaged files the look is read
// again: fonts, skins, margins and icons. Controls built before keep theirs.
void renovar() {
    Compartilhado& c = comp();
    const uint64_t g = c.pacote ? c.pacote->geracao() : 0;
    if (g == c.geracao) return;
    c.geracao = g;
    c.tema.reset();
    c.margens.clear();
    c.icones.clear();
}

// Builds the look once per generation. The order matters: montar_tema() copies the fonts and
// margins into the theme, so they come first, and `tema` is set last because it marks the work as
// done.
void garantir() {
    Compartilhado& c = comp();
    renovar();
    if (c.tema) return;
    Textos::carregar();
    if (c.fontes) {
        c.titulo = c.fontes->load({.files = Estilo::arquivos_fonte(Estilo::FONTE_TITULO)});
        c.corpo = c.fontes->load({.files = Estilo::arquivos_fonte(Estilo::FONTE_CORPO), .weight = Estilo::PESO_CORPO});
        c.forte =
            c.fontes->load({.files = Estilo::arquivos_fonte(Estilo::FONTE_CORPO), .weight = Estilo::PESO_CORPO_FORTE});
    }
    ler_margens();
    c.tema = montar_tema();
}

// A null node or one outside the tree falls back to the current tree. The result can be null, and
// tela() allows for that.
eng::Ui* ui_de(const eng::Node* no) {
    if (no && no->tree()) return eng::Ui::of(no->tree());
    return eng::Ui::of(eng::SceneTree::current());
}

// HSV saturation.
float saturacao(eng::Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // Black has no saturation and would divide by zero.
    return hi > 0 ? (hi - lo) / hi : 0;
}

}  // namespace

void Estilo::configurar(const base::Fonte* pacote, eng::Fonts* fontes, eng::Images* imagens) {
    // Replacing the whole state also drops the old theme, margins and icons, which may belong to
    // the previous sources. The generation is taken over here so that the next renovar() finds
    // nothing to do.
    comp() = Compartilhado{
        .pacote = pacote, .fontes = fontes, .imagens = imagens, .geracao = pacote ? pacote->geracao() : 0};
}

const base::Fonte* Estilo::pacote() {
    return comp().pacote;
}

eng::Fonts* Estilo::fontes() {
    return comp().fontes;
}

eng::Images* Estilo::imagens() {
    return comp().imagens;
}

// Shaders are kept by path for one device and one package generation. An empty result means no
// fonts, no package, an empty path or no usable shader, and callers have to test for it.
eng::CanvasShader Estilo::shader_canvas(std::string_view caminho) {
    static eng::Device* dono = nullptr;
    static uint64_t geracao = 0;
    static std::map<std::string, eng::CanvasShader, std::less<>> shaders;
    eng::Fonts* f = fontes();
    const base::Fonte* p = pacote();
    if (!f || !p || caminho.empty()) return {};
    // A shader belongs to the device that made it and to the files it was read from, so a change
    // of either empties the cache.
    if (dono != &f->device() || geracao != p->geracao()) {
        dono = &f->device();
        geracao = p->geracao();
        shaders.clear();
    }
    if (auto it = shaders.find(caminho); it != shaders.end()) return it->second;
    eng::CanvasShader s{};
    if (auto codigo = p->ler(caminho)) {
        s = dono->create_canvas_shader(*codigo);
    } else {
        base::aviso("Estilo", "shader ausente: " + std::string(caminho));
    }
    // A failed load is stored as well, so a missing file is looked up and warned about once per
    // generation rather than on each call.
    shaders.emplace(std::string(caminho), s);
    return s;
}

// The reference points at the shared slot, whose content changes when the look is renewed; copy
// the pointer to hold on to one theme.
const std::shared_ptr<const eng::Theme>& Estilo::tema() {
    garantir();
    return comp().tema;
}

eng::Font Estilo::fonte_titulo() {
    garantir();
    return comp().titulo;
}

eng::Font Estilo::fonte_corpo() {
    garantir();
    return comp().corpo;
}

eng::Font Estilo::fonte_corpo_forte() {
    garantir();
    return comp().forte;
}

// Prefers the complete font file and otherwise names its two subsets, without checking that they
// exist.
std::vector<std::string> Estilo::arquivos_fonte(std::string_view face) {
    if (existe(face)) return {std::string(face)};
    // A face "x/nome.woff2" becomes "x/nome.latin.woff2" and "x/nome.latin-ext.woff2".
    std::string_view raiz = face.substr(0, face.rfind('.'));
    return {std::string(raiz) + ".latin.woff2", std::string(raiz) + ".latin-ext.woff2"};
}

// Tries the name itself, then its renamed form, and ends at the help icon, so an unknown name
// still gives a path. The coin is a PNG among the skins and goes straight to the help icon when
// that is missing.
std::string Estilo::caminho_icone(std::string_view nome) {
    if (nome == "moeda") {
        std::string moeda = std::string(PELE) + "moeda.png";
        if (existe(moeda)) return moeda;
    } else if (!nome.empty()) {
        auto svg = [](std::string_view n) { return std::string(ICONES) + std::string(n) + ".svg"; };
        if (existe(svg(nome))) return svg(nome);
        for (auto [antigo, novo] : RENOMEADOS)
            if (nome == antigo && existe(svg(novo))) return svg(novo);
    }
    return std::string(ICONES) + std::string(ICONE_AJUDA) + ".svg";
}

eng::Texture Estilo::icone(std::string_view nome) {
    Compartilhado& c = comp();
    // The generation is checked before the lookup, or an icon from the files of an earlier
    // generation could be returned.
    renovar();
    auto it = c.icones.find(std::string(nome));
    if (it != c.icones.end()) return it->second;
    eng::Texture tex{};
    if (c.imagens) {
        const std::string caminho = caminho_icone(nome);
        // A vector icon needs a size to be rasterised at; the coin's PNG keeps its own.
        tex = caminho.ends_with(".svg") ? c.imagens->get(caminho, ICONE_PX, ICONE_PX) : c.imagens->get(caminho);
    }
    c.icones.emplace(std::string(nome), tex);
    return tex;
}

// The coin is a coloured picture, so it is not tinted like the other icons. A clearly coloured
// request leaves it as drawn: gold FFD23F has a saturation of about 0.75. A pale one, such as
// white with 0, turns it greyish and keeps the requested alpha.
eng::Color Estilo::tinta(std::string_view nome, eng::Color cor) {
    if (nome != "moeda") return cor;
    if (saturacao(cor) > 0.25f) return eng::colors::white;
    return {0.62f, 0.66f, 0.72f, cor.a};
}

eng::Color Estilo::cor_time(int lado) {
    // Out-of-range sides are clamped: -1 reads as 0 and 5 as 1.
    return COR_TIME[size_t(std::clamp(lado, 0, 1))];
}

// Takes a snapshot of the screen: `visivel` is in interface units, while the width, height and
// covered edges are in pixels. Without a Ui the visible size stays at its default.
Estilo::Tela Estilo::tela(const eng::Node* no) {
    Tela t;
    eng::Ui* ui = ui_de(no);
    if (ui) t.visivel = ui->viewport_size();
#ifdef __ANDROID__
    const eng::DisplayInfo d = eng::display_info();
    t.telefone = true;
    t.largura = d.width;
    t.altura = d.height;
    t.dpi = d.dpi;
    t.area = d.safe_area;
#else
    // A desktop window is its own screen; covered edges exist only when faked.
    const float razao = ui ? ui->pixel_ratio() : 1.0f;
    // The window's pixels come from its interface size times the pixel ratio. `telefone` is not
    // set here, so px_por_dp() uses its estimate from the visible size.
    t.largura = int(std::lround(t.visivel.x * razao));
    t.altura = int(std::lround(t.visivel.y * razao));
    t.area = eng::safe_area();
#endif
    return t;
}

// Estimates from a 9:16 portrait area 411 dp wide: 720 x 1280 gives 720 / 411 = 1.75, and 1280 x
// 720 counts only 405 units of width, giving 0.99. The result is held between 0.8 and 2.6.
float Estilo::px_por_dp(const Tela& t) {
    float px = std::min(t.visivel.x, 0.5625f * t.visivel.y) / 411.0f;
    // A phone that reports its density is measured instead: 1280 units over 2560 pixels at 480 dpi
    // is 0.5 * 3 = 1.5 units per dp.
    if (t.telefone && t.altura > 0 && t.dpi > 0) px = t.visivel.y / float(t.altura) * t.dpi / 160.0f;
    return std::clamp(px, 0.8f, 2.6f);
}

float Estilo::px_por_dp(const eng::Node* no) {
    return px_por_dp(tela(no));
}

// Screen units per own unit of a node across, from the scales of its
// ancestors; 1 for a node outside any control.
static float escala_x(const eng::Node* no) {
    for (; no; no = no->parent())
        if (auto* c = dynamic_cast<const eng::Control*>(no)) {
            const eng::Transform2D g = c->global_transform();
            // The length of the transformed x axis is the scale whatever the rotation. The small
            // floor keeps alvo_toque() from dividing by zero while a control is shrunk to nothing.
            return std::max(std::hypot(g.a, g.b), 1e-6f);
        }
    return 1;
}

// In the node's own units: a control under a root shown at half size needs
// twice as many of them to cover 48 dp of the screen.
float Estilo::alvo_toque(const eng::Node* no) {
    // At 1.5 units per dp, 48 dp take 72 units, or 144 inside a control shown at half size.
    return TOQUE_DP * px_por_dp(no) / escala_x(no);
}

// The gap beside a control counts towards its touch target: a target of 72 with a gap of 10 needs
// a width of 62. `minimo` wins when it is larger.
float Estilo::largura_toque(const eng::Node* no, float vao, float minimo) {
    return std::max(minimo, std::ceil(alvo_toque(no) - vao));
}

eng::Sides Estilo::recortes(const Tela& t) {
    const eng::Insets& a = t.area;
    // Insets that cover the full width or height leave no usable area, so they are taken as
    // unusable and ignored. An unset screen size ends here too.
    const bool vazio = a.left + a.right >= t.largura || a.top + a.bottom >= t.altura;
    if (t.altura <= 0 || vazio) return {};
    // One factor from the heights turns pixels into interface units on all four edges: with 1280
    // units over 2560 pixels, a 96 pixel cutout becomes 48.
    const float f = t.visivel.y / float(t.altura);
    return {std::max(0.0f, a.left * f), std::max(0.0f, a.top * f), std::max(0.0f, a.right * f),
            std::max(0.0f, a.bottom * f)};
}

eng::Sides Estilo::recortes(const eng::Node* no) {
    return recortes(tela(no));
}

// Each edge takes the largest of the fixed minimum, the cutout plus a small gap, and the caller's
// own minimum; they are not added up. A cutout of 48 at the top asks for 54, and a caller's 60
// would override it.
eng::Sides Estilo::margens(const Tela& t, eng::Sides m) {
    const eng::Sides r = recortes(t);
    return {std::max({MARGEM_LADO_MIN, r.left + 8, m.left}), std::max({MARGEM_CANTO, r.top + 6, m.top}),
            std::max({MARGEM_LADO_MIN, r.right + 8, m.right}), std::max({MARGEM_BASE_MIN, r.bottom + 16, m.bottom})};
}

eng::Sides Estilo::margens(const eng::Node* no, eng::Sides minimos) {
    return margens(tela(no), minimos);
}

float Estilo::margem_esq(const eng::Node* no) {
    return margens(no).left;
}

float Estilo::margem_topo(const eng::Node* no) {
    return margens(no).top;
}

float Estilo::margem_dir(const eng::Node* no) {
    return margens(no).right;
}

float Estilo::margem_base(const eng::Node* no) {
    return margens(no).bottom;
}

void Estilo::encaixar_seguro(eng::Control& c, eng::Sides minimos) {
    const eng::Sides m = margens(&c, minimos);
    // The negative right and bottom offsets assume a control anchored to all four edges of its
    // parent. The values are worked out once, so call this again when the screen or its cutouts
    // change.
    c.set_offsets(m.left, m.top, -m.right, -m.bottom);
}

// Builds a label with its own overrides, owned by the caller until it is added to a parent. A
// negative `contorno` picks the outline from the size: 36 gives 7, while 15 would give 3 and is
// raised to 4.
std::unique_ptr<eng::Label> Estilo::rotulo(std::string_view texto, int tamanho, eng::Color cor, bool titulo,
                                           int contorno) {
    auto l = std::make_unique<eng::Label>(texto);
    l->add_font_override("font", titulo ? fonte_titulo() : fonte_corpo_forte());
    l->add_font_size_override("font_size", float(tamanho));
    l->add_color_override("font_color", cor);
    l->add_color_override("font_outline_color", COR_CONTORNO);
    l->add_constant_override("outline_size", float(contorno >= 0 ? contorno : std::max(4, tamanho / 5)));
    l->add_color_override("font_shadow_color", SOMBRA);
    l->add_constant_override("shadow_offset_x", 0);
    l->add_constant_override("shadow_offset_y", float(std::max(2, tamanho / 12)));
    return l;
}

std::unique_ptr<BotaoToque> Estilo::botao(std::string_view texto, std::string_view icone_nome,
                                          std::string_view variacao, float altura, int tamanho_fonte, float aperto) {
    auto b = std::make_unique<BotaoToque>(texto);
    if (!icone_nome.empty()) b->set_icon(icone(icone_nome));
    b->set_theme_type_variation(variacao);
    b->set_custom_minimum_size({0, altura});
    b->add_font_size_override("font_size", float(tamanho_fonte));
    // The theme's outline is drawn for its size of 34: keep it in proportion.
    b->add_constant_override("outline_size", std::max(3.0f, std::round(9.0f * float(tamanho_fonte) / 34.0f)));
    b->set_icon_max_width(std::floor(1.2f * float(tamanho_fonte)));
    mola(*b, aperto);
    return b;
}

// Makes the button shrink while held and spring back on release. Call it once per button, as each
// call connects another set of handlers. They capture the bare pointer, which works because they
// hang on the button's own signals.
void Estilo::mola(eng::Button& b, float aperto) {
    eng::Button* botao = &b;
    botao->set_pivot(botao->size() * 0.5f);
    // The pivot follows each resize, or the squeeze would pull towards a point off the centre.
    botao->resized.connect([botao] { botao->set_pivot(botao->size() * 0.5f); });
    // One squeeze at a time: a new one takes over from the running one.
    auto anterior = std::make_shared<std::weak_ptr<eng::Tween>>();
    auto escalar = [botao, anterior](float alvo, double duracao, bool elastico) {
        if (auto t = anterior->lock()) t->kill();
        auto t = botao->create_tween();
        t->to([botao] { return botao->scale(); }, [botao](const eng::Vec2& s) { botao->set_scale(s); },
              eng::Vec2{alvo, alvo}, duracao);
        if (elastico) t->trans(eng::Trans::Elastic).ease(eng::Ease::Out);
        *anterior = t;
    };
    botao->button_down.connect([escalar, aperto] {
        Som::tocar("clique");
        escalar(aperto, 0.06, false);
    });
    botao->button_up.connect([escalar] { escalar(1.0f, 0.3, true); });
}

// Covers `pai` with a colour that stops touches from reaching what lies behind it. A negative
// `alvo` means no fade and the colour keeps its own alpha; otherwise alpha runs from `cor.a` to
// `alvo`. The parent owns the returned node.
eng::ColorRect* Estilo::veu(eng::Control& pai, eng::Color cor, float alvo, double duracao) {
    auto* v = pai.add<eng::ColorRect>(cor, "Veu");
    if (!v) return nullptr;
    v->fill_parent();
    v->set_mouse_filter(eng::MouseFilter::Stop);
    if (alvo >= 0) {
        v->create_tween()->method<float>([v](float a) { v->set_color(v->color().with_alpha(a)); }, cor.a, alvo,
                                         duracao);
    }
    return v;
}

// The container ignores the pointer itself and leaves the blocking to the veil, its first child.
// Content added to the container later is drawn over the veil, and freeing the container removes
// both.
eng::Control* Estilo::modal(eng::Control& pai, eng::Color cor, float alvo, double duracao) {
    auto* m = pai.add<eng::Control>("Modal");
    if (!m) return nullptr;
    m->fill_parent();
    m->set_mouse_filter(eng::MouseFilter::Ignore);
    veu(*m, cor, alvo, duracao);
    return m;
}
