#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/control.hpp"

// A 7 x 7 diagram of where a piece class moves and acts, the piece in the
// centre cell. Shown at 96 in the piece panel, 224 on the class sheet and 56
// on the deck builder's class cards; its colours are the legend of the help
// page. The reach is asked of the rules themselves, once per class, on an
// empty board, so the diagram always agrees with them.
class MiniTabuleiro : public eng::Control {
public:
    static constexpr int R = 3;          // cells on each side of the centre
    static constexpr int N = 2 * R + 1;  // cells per side

    static constexpr eng::Color COR_FUNDO = eng::Color::rgba8(0x0a, 0x13, 0x20);
    static constexpr eng::Color COR_CASA = eng::Color::rgba8(0x1b, 0x2a, 0x3d);
    static constexpr eng::Color COR_PECA{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr eng::Color COR_ANDA{1.0f, 0.78f, 0.08f, 1.0f};
    static constexpr eng::Color COR_ATACA{1.0f, 0.36f, 0.36f, 1.0f};
    static constexpr eng::Color COR_CURA{0.37f, 0.88f, 0.54f, 1.0f};
    static constexpr eng::Color COR_CONVERTE{0.78f, 0.61f, 1.0f, 1.0f};

    // An offset (dx, dy) from the piece, each in -R..R.
    using Offset = std::pair<int, int>;
    struct Alcance {
        std::set<Offset> anda;   // cells it can move to
        std::set<Offset> ataca;  // cells it can act on
    };

    explicit MiniTabuleiro(std::string nome = "MiniTabuleiro");

    const std::string& classe() const { return classe_; }
    void set_classe(std::string_view k);  // redraws

    // The reach of a class, probed on first use and kept for the run.
    static const Alcance& casas(char t);
    static eng::Color cor_acao(char t);  // healing green, converting violet, else attack red

    // What a diagram of `tamanho` draws, in drawing order: the backing, then
    // each cell row by row (the centre's disc and the inner mark of a cell
    // both moved to and acted on right after their cell).
    struct Caixa {
        eng::Rect r;
        eng::Color cor;
        float raio = 0;
    };
    static std::vector<Caixa> caixas(char t, eng::Vec2 tamanho);

protected:
    void draw(eng::Canvas& canvas) override;

private:
    std::string classe_ = "G";
};
