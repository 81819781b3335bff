#pragma once
#include <string>

#include "engine/ui/control.hpp"

// A holder that fills its parent and lays each of its children out on a
// design frame at least 720 x 1280 units, scaled down to fit, so the menus
// built to those sizes fit a small phone whole. Larger screens keep scale 1.
// Worked out in every layout, so a new screen size counts at once.
class PalcoEscalado : public eng::Control {
public:
    static constexpr float LARGURA = 720, ALTURA = 1280;

    explicit PalcoEscalado(std::string nome = "Palco");
    float escala() const { return escala_; }
    // The factor for a screen of this size.
    static float escala_para(eng::Vec2 tela);

protected:
    void arrange() override;
    void on_entered_tree() override { fill_parent(); }

private:
    float escala_ = 1;
};
