#pragma once
#include <array>
#include <memory>
#include <string>

#include "base/sinal.hpp"
#include "engine/gfx/color.hpp"
#include "engine/ui/container.hpp"

namespace eng {
class ImageRect;
class Label;
class Panel;
class Tween;
}  // namespace eng

// The formation editor: a deck's 9 pieces on the two rows at the player's
// end of the board, the tower fixed at its cell. The player swaps two
// pieces by tapping one and then the other, or by dragging one onto
// another. Cell index = row * 5 + column, row 0 at the back.
class TabuleiroFormacao : public eng::VBox {
public:
    static constexpr eng::Color COR_SEL = eng::Color::rgba8(0xff, 0xd2, 0x3f);
    static constexpr std::array<eng::Color, 2> PEDRA = {eng::Color::rgba8(0xa9, 0xb3, 0xc4),
                                                        eng::Color::rgba8(0x97, 0xa1, 0xb4)};
    static constexpr eng::Color PEDRA_TORRE = eng::Color::rgba8(0x7d, 0x87, 0x99);
    static constexpr eng::Color OURO = eng::Color::rgba8(0xe8, 0xb0, 0x30);
    static constexpr eng::Color OURO_ESCURO = eng::Color::rgba8(0x8a, 0x5a, 0x12);
    static constexpr eng::Color AZUL = eng::Color::rgba8(0x3f, 0x86, 0xff);
    static constexpr eng::Color AZUL_BORDA = eng::Color::rgba8(0x1d, 0x4f, 0xb8);
    static constexpr float ARRASTO = 24;  // a movement this long is a drag
    static constexpr float ALTURA_CASA = 124;

    explicit TabuleiroFormacao(std::string forma = "", std::string nome = "TabuleiroFormacao");

    const std::string& forma() const { return forma_; }
    void set_forma(std::string f);  // repaints
    // From outside (the automatic formation): the changed cells hop.
    void definir(std::string f);
    int selecionada() const { return _sel; }

    base::Signal<> mudou;

    // The cell's panel, for tests and for the window's layout.
    eng::Control* casa(int i) const;

    // Press and release on cell i at a point in the widget's own units (the
    // touch handler; public for tests).
    void _pressionar(int i, eng::Vec2 p);
    void _soltar(int i, eng::Vec2 p);

protected:
    void on_entered_tree() override;

private:
    struct Casa {
        eng::Control* painel = nullptr;
        eng::Control* corpo = nullptr;
        eng::ImageRect* retrato = nullptr;
        eng::Label* nome = nullptr;
        eng::Control* pedestal = nullptr;
    };
    void montar();
    void _pintar();
    void _animar_marcada();
    void _trocar(int a, int b);
    int casa_em(eng::Vec2 p) const;  // the non-tower cell under a point of the widget, -1 for none

    std::string forma_;
    int _sel = -1;
    int _desceu = -1;
    eng::Vec2 _desceu_em{};
    std::array<Casa, 10> _casas{};
    std::shared_ptr<eng::Tween> _flutua;
    bool montado_ = false;
};
