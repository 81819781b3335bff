#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color.hpp"
#include "engine/gfx/handle.hpp"
#include "engine/ui/container.hpp"
#include "game/comum/skins_lado.hpp"

namespace eng {
class ImageRect;
class Label;
}  // namespace eng

// The piece vocabulary every screen that shows classes shares: its colours,
// the attribute row (a tinted icon and a value), the gold gem of a deck cost,
// a class's special abilities, the class portrait in a skin with its
// fall-backs, and the legend rows of the class sheets and help pages. Static,
// and stateless but for skins_retrato. Every row, image and label it makes is
// the caller's to place and own.
//
//   fila->add_child(IconesPeca::atributo("heart", "6", IconesPeca::COR_VIDA));
//   painel->add_child(IconesPeca::retrato('G', 120));
class IconesPeca {
public:
    static constexpr eng::Color COR_DANO = eng::Color::rgba8(0xff, 0xb0, 0x3b);
    static constexpr eng::Color COR_VIDA = eng::Color::rgba8(0xff, 0x6b, 0x8a);
    static constexpr eng::Color COR_OURO = eng::Color::rgba8(0xff, 0xd2, 0x3f);
    static constexpr eng::Color COR_ESCUDO = eng::Color::rgba8(0x7f, 0xc8, 0xff);
    static constexpr eng::Color COR_ESPECIAL = eng::Color::rgba8(0x9f, 0xd8, 0xff);
    static constexpr eng::Color COR_TEXTO = eng::Color::rgba8(0xF2, 0xEC, 0xFF);

    static constexpr std::string_view RETRATOS = "assets/ui/retratos/";  // <model>.png, skins/<skin>/<model>.png
    static constexpr std::string_view GEMA_OURO = "assets/ui/pele/gema_ouro.png";

    // Model file name to skin id for the portraits made while it is set: a
    // caller that wants a side's skins sets it just before and empties it
    // right after.
    static inline SkinsLado skins_retrato;

    struct EspecialUI {
        std::string icone;
        std::string valor;  // "+2", or empty
        eng::Color cor;
    };
    // The special abilities of a class, in table order; none for most constructions.
    static std::vector<EspecialUI> especiais(char k);
    static eng::Color cor_especial(std::string_view id);

    // An icon `lado` square, tinted, and then the text when there is one (in
    // the title font at `fonte`, or at `lado` for fonte <= 0).
    static std::unique_ptr<eng::HBox> atributo(std::string_view icone, std::string_view texto, eng::Color cor_icone,
                                               int lado = 26, eng::Color cor_texto = eng::colors::white,
                                               int fonte = -1);
    static std::unique_ptr<eng::HBox> atributo_gema(std::string_view texto, int lado);

    // The portrait of a class: the skin's picture, else the class's, else its icon.
    static std::unique_ptr<eng::ImageRect> retrato(char k, int lado, std::string_view skin = {});
    static eng::Texture textura_retrato(char k, std::string_view skin = {});
    static std::string caminho_retrato(char k, std::string_view skin = {});  // "" when the icon stands in
    // The skin the player has equipped on the class's model, from the shop
    // node "Loja"; "" without it.
    static std::string skin_minha(char k);
    static eng::Texture textura_retrato_minha(char k);

    // A wrapping label in the strong body font.
    static std::unique_ptr<eng::Label> texto(std::string_view s, int tamanho = 24);
    static std::unique_ptr<eng::HBox> legenda_cor(eng::Color cor, std::string_view s);
    static std::unique_ptr<eng::HBox> legenda_icone(std::string_view icone, std::string_view selo, eng::Color cor,
                                                    std::string_view s);
};
