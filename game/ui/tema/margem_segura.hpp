#pragma once
#include <memory>
#include <string>

#include "base/sinal.hpp"
#include "engine/ui/container.hpp"

// A margin container whose margins are the safe-area margins of the style
// kit, each at least `minimo`: a screen's content stays clear of notches,
// rounded corners and system bars. Follows every change of the window's size.
class MargemSegura : public eng::MarginContainer {
public:
    explicit MargemSegura(eng::Sides minimo = {}, std::string nome = "MargemSegura");

    eng::Sides minimo;  // left, top, right, bottom

    // Fills its parent and lets pointer input through to what lies under it.
    static std::unique_ptr<MargemSegura> cheia(eng::Sides min_lados = {});
    void aplicar();

protected:
    void on_entered_tree() override;
    void on_exiting_tree() override;

private:
    base::Connection tamanho_;
};
