#pragma once
#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "engine/ui/button.hpp"

// The button of the whole interface: a push button whose hit area grows to
// the touch target (48 dp, Estilo::alvo_toque) wherever it is drawn smaller.
// The growth is shared fairly: it stops at the screen's edge, at every
// ancestor that clips, halfway to every other registered touch obstacle, and
// at `folga_max`; a point of the grown band that lies on another obstacle is
// not on the button. Everything is worked out anew at each touch, so moving,
// showing or hiding a neighbour counts at once.
class BotaoToque : public eng::Button {
public:
    static constexpr float SEM_LIMITE = std::numeric_limits<float>::infinity();

    explicit BotaoToque(std::string_view texto = {}, std::string nome = "BotaoToque");

    // Largest growth on the left, top, right and bottom, in the button's own
    // units (before its scale).
    std::array<float, 4> folga_max{SEM_LIMITE, SEM_LIMITE, SEM_LIMITE, SEM_LIMITE};

    // Makes any control (a card, a text field) a touch obstacle while it is
    // in the scene; touch buttons are obstacles by themselves.
    static void registrar(eng::Control& c);
    static void soltar(eng::Control& c);
    static const std::vector<eng::Control*>& obstaculos();  // in the scene, in order of joining

    eng::Vec2 alvo() const;        // the target size; zero outside the scene
    eng::Rect area_toque() const;  // the hit area, local units
    bool has_point(eng::Vec2 local) const override;

protected:
    void on_entered_tree() override;
    void on_exiting_tree() override;

private:
    std::array<float, 4> limites() const;
};
