/*
 * Builds small pieces for the deck screens: icon titles, hints with info dots inside the text, and
 * random draws. A hint translates its key on entering the tree, splits the text into word labels
 * and dots and lets the flow container wrap them; a language change repeats this. The builders
 * return unique_ptr, so the caller owns a piece until it is added to a tree.
 */
#include "game/ui/duelo/decks/montar_deck_interno.hpp"

#include "base/pcg32.hpp"
#include "engine/gfx/images.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/label.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/tema/estilo.hpp"

namespace montar_deck_interno {

namespace {

constexpr eng::Color COR_DICA = eng::Color::rgba8(0x9f, 0xb6, 0xd6);

// Each word is a child of its own, so a dot can sit between two words and wrap along with them.
class Dica final : public eng::FlowContainer {
public:
    explicit Dica(std::string chave) : eng::FlowContainer("Dica"), chave_(std::move(chave)) {
        set_h_size_flags(eng::Fill);
        set_mouse_filter(eng::MouseFilter::Ignore);
        add_constant_override("h_separation", 5);
        add_constant_override("v_separation", 2);
    }

protected:
    void on_entered_tree() override { montar(); }
    void on_language_changed() override { montar(); }

private:
    // Starts from an empty row, because entering the tree again or changing the language would
    // otherwise double the words.
    void montar() {
        while (child_count() > 0) remove_child(*child(child_count() - 1));
        const std::string texto = Textos::t(chave_);
        size_t i = 0;
        auto palavras = [&](std::string_view trecho) {
            size_t a = 0;
            while (a < trecho.size()) {
                size_t b = trecho.find(' ', a);
                if (b == std::string_view::npos) b = trecho.size();
                // Repeated spaces give an empty piece, which is skipped.
                if (b > a) {
                    auto* l = add_child(Estilo::rotulo(trecho.substr(a, b - a), 19, COR_DICA, false, 0));
                    // The whole text is already translated, so a single word must not be looked up
                    // as a key.
                    l->set_auto_translate(false);
                }
                a = b + 1;
            }
        };
        // For "see {{i}} here" the marker is found at 4: "see" is added, then a dot, and i moves
        // to 9, past the five characters of the marker. The next search fails, so "here" is added
        // and the loop ends.
        while (true) {
            size_t j = texto.find("{{i}}", i);
            palavras(std::string_view(texto).substr(i, j == std::string::npos ? std::string::npos : j - i));
            if (j == std::string::npos) break;
            add_child(bolinha_info());
            i = j + 5;
        }
    }
    std::string chave_;
};

}  // namespace

// Without an image store the result is an empty texture.
eng::Texture figura(std::string_view caminho) {
    eng::Images* im = Estilo::imagens();
    return im ? im->get(caminho) : eng::Texture{};
}

eng::Color cor_secao() {
    return eng::Color::hex("#9fd8ff");
}

std::unique_ptr<eng::HBox> secao(std::string_view chave, std::string_view icone, eng::Color cor) {
    auto f = IconesPeca::atributo(icone, chave, cor, 28, cor, 25);
    f->set_name("Secao");
    return f;
}

std::unique_ptr<eng::Control> dica(std::string_view chave) {
    return std::make_unique<Dica>(std::string(chave));
}

std::unique_ptr<eng::Control> bolinha_info(float lado) {
    auto b = std::make_unique<eng::Panel>("Info");
    eng::FlatBox f;
    f.fill = eng::Color::hex("#2d6be0");
    // Half the side as radius makes a circle. At the default 26, the inset of 4 leaves 18 for the
    // icon.
    f.radius = {lado / 2, lado / 2, lado / 2, lado / 2};
    b->add_style_override("panel", eng::StyleBox::flat(f));
    b->set_custom_minimum_size({lado, lado});
    b->set_v_size_flags(eng::ShrinkCenter);
    b->set_mouse_filter(eng::MouseFilter::Ignore);
    auto* i = b->add<eng::ImageRect>(Estilo::icone("info"));
    i->fill_parent({4, 4, 4, 4});
    i->set_stretch(eng::Stretch::KeepAspectCentered);
    i->set_mouse_filter(eng::MouseFilter::Ignore);
    return b;
}

double sorteio_real(double a, double b) {
    // Seeded on the first call and then kept, so later draws continue one sequence.
    static base::Pcg32 g = [] {
        base::Pcg32 p;
        p.randomize();
        return p;
    }();
    return g.real_range(a, b);
}

}  // namespace montar_deck_interno
