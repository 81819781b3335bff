/*
 * Builds the icons, portraits and legend rows for piece classes and hands each to the caller,
 * keeping no reference. The rows share two local helpers, one for the row and one for a square
 * picture in it. Portraits go through a chain: a path is looked up in the package, and the class
 * icon stands in when no picture exists. Because that lookup reads the shared skins_retrato, the
 * same class can give different pictures depending on what the caller has set there.
 */
#include "game/ui/duelo/hud/icones_peca.hpp"

#include "base/arquivos.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/comum/loja_retrato.hpp"
#include "game/comum/modelos_peca.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/ui/duelo/hud/mini_tabuleiro.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// Without a package nothing exists, so portraits fall back to icons.
bool existe(const std::string& caminho) {
    const base::Fonte* p = Estilo::pacote();
    return p && p->existe(caminho);
}

eng::Texture figura(std::string_view caminho) {
    eng::Images* im = Estilo::imagens();
    return im ? im->get(caminho) : eng::Texture{};
}

std::unique_ptr<eng::HBox> fila(float espaco) {
    auto f = std::make_unique<eng::HBox>();
    f->set_spacing(espaco);
    f->set_mouse_filter(eng::MouseFilter::Ignore);
    return f;
}

// The picture belongs to `pai`; the pointer returned is only for further settings, such as the
// tint in atributo().
eng::ImageRect* quadro(eng::Control& pai, eng::Texture tex, float lado) {
    auto* i = pai.add<eng::ImageRect>(tex);
    i->set_custom_minimum_size({lado, lado});
    i->set_stretch(eng::Stretch::KeepAspectCentered);
    i->set_mouse_filter(eng::MouseFilter::Ignore);
    i->set_v_size_flags(eng::ShrinkCenter);
    return i;
}

}  // namespace

std::vector<IconesPeca::EspecialUI> IconesPeca::especiais(char k) {
    std::vector<EspecialUI> v;
    for (std::string_view id : DadosDuelo::especiais_classe(k)) {
        const Especial* e = DadosDuelo::especial(id);
        // An id with no entry in the table is skipped, so the result can be shorter than the
        // class's list.
        if (!e) continue;
        v.push_back({std::string(e->icone), DadosDuelo::valor_especial(k, id), cor_especial(id)});
    }
    return v;
}

eng::Color IconesPeca::cor_especial(std::string_view id) {
    if (id == "cura") return MiniTabuleiro::COR_CURA;
    if (id == "converte") return MiniTabuleiro::COR_CONVERTE;
    return COR_ESPECIAL;
}

std::unique_ptr<eng::HBox> IconesPeca::atributo(std::string_view icone, std::string_view texto, eng::Color cor_icone,
                                                int lado, eng::Color cor_texto, int fonte) {
    auto f = fila(4);
    quadro(*f, Estilo::icone(icone), float(lado))->set_modulate(Estilo::tinta(icone, cor_icone));
    if (!texto.empty()) {
        eng::Label* l = f->add_child(Estilo::rotulo(texto, fonte > 0 ? fonte : lado, cor_texto));
        l->set_v_size_flags(eng::ShrinkCenter);
    }
    return f;
}

std::unique_ptr<eng::HBox> IconesPeca::atributo_gema(std::string_view texto, int lado) {
    auto f = fila(4);
    // Unlike atributo(), no tint is applied, so the gem keeps the colours of its picture.
    quadro(*f, figura(GEMA_OURO), float(lado));
    f->add_child(Estilo::rotulo(texto, lado, COR_OURO))->set_v_size_flags(eng::ShrinkCenter);
    return f;
}

std::unique_ptr<eng::ImageRect> IconesPeca::retrato(char k, int lado, std::string_view skin) {
    auto i = std::make_unique<eng::ImageRect>(textura_retrato(k, skin), "Retrato");
    i->set_custom_minimum_size({float(lado), float(lado)});
    i->set_stretch(eng::Stretch::KeepAspectCentered);
    return i;
}

// Tries the skin's picture, then the plain one of the model, and returns an empty path when
// neither is in the package or the class has no model.
std::string IconesPeca::caminho_retrato(char k, std::string_view skin) {
    const std::string modelo(ModelosPeca::arquivo(k));
    if (modelo.empty()) return {};
    std::string s(skin);
    // An explicit skin wins; skins_retrato is consulted only when the caller names none.
    if (s.empty()) {
        auto it = skins_retrato.find(modelo);
        if (it != skins_retrato.end()) s = it->second;
    }
    // The skin id names a folder: only a valid one is ever put in a path.
    if (ModelosPeca::skin_valida(s)) {
        std::string p = std::string(RETRATOS) + "skins/" + s + "/" + modelo + ".png";
        // A valid skin that has no picture for this model falls through to the plain portrait, as
        // an invalid id does.
        if (existe(p)) return p;
    }
    std::string p = std::string(RETRATOS) + modelo + ".png";
    return existe(p) ? p : std::string();
}

eng::Texture IconesPeca::textura_retrato(char k, std::string_view skin) {
    const std::string caminho = caminho_retrato(k, skin);
    if (!caminho.empty()) return figura(caminho);
    const Classe* c = DadosDuelo::classe(k);
    // The last resort is the class's icon, or "user" for an unknown class or one without an icon.
    return Estilo::icone(c && !c->icone.empty() ? c->icone : "user");
}

std::string IconesPeca::skin_minha(char k) {
    const std::string_view modelo = ModelosPeca::arquivo(k);
    eng::SceneTree* arvore = eng::SceneTree::current();
    // No model, no current tree or no shop service gives an empty skin, which the portrait methods
    // read as none named.
    if (modelo.empty() || !arvore) return {};
    const auto* loja = arvore->service<LojaRetrato>("Loja");
    return loja ? loja->skin_equipada(modelo) : std::string();
}

eng::Texture IconesPeca::textura_retrato_minha(char k) {
    // When nothing is equipped the skin is empty, so an entry in skins_retrato still applies here.
    return textura_retrato(k, skin_minha(k));
}

std::unique_ptr<eng::Label> IconesPeca::texto(std::string_view s, int tamanho) {
    auto l = std::make_unique<eng::Label>(s);
    l->set_wrap(true);
    l->set_h_size_flags(eng::Fill | eng::Expand);
    l->add_font_override("font", Estilo::fonte_corpo_forte());
    l->add_font_size_override("font_size", float(tamanho));
    l->add_color_override("font_color", COR_TEXTO);
    return l;
}

std::unique_ptr<eng::HBox> IconesPeca::legenda_cor(eng::Color cor, std::string_view s) {
    auto f = fila(10);
    auto* quadrado = f->add<eng::ColorRect>(cor, "Cor");
    quadrado->set_custom_minimum_size({28, 28});
    quadrado->set_v_size_flags(eng::ShrinkCenter);
    quadrado->set_mouse_filter(eng::MouseFilter::Ignore);
    f->add_child(texto(s, 22))->set_v_size_flags(eng::ShrinkCenter);
    return f;
}

std::unique_ptr<eng::HBox> IconesPeca::legenda_icone(std::string_view icone, std::string_view selo, eng::Color cor,
                                                     std::string_view s) {
    auto f = fila(10);
    eng::HBox* a = f->add_child(atributo(icone, selo, cor, 34, eng::colors::white, 24));
    // A minimum width for the icon and its value lets the texts of stacked rows start at the same
    // x, as long as no value needs more than 96.
    a->set_custom_minimum_size({96, 0});
    a->set_v_size_flags(eng::ShrinkCenter);
    f->add_child(texto(s, 22))->set_v_size_flags(eng::ShrinkCenter);
    return f;
}
