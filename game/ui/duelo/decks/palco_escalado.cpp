/*
 * Shrinks the visible child controls by the factor from escala_para and gives them a frame
 * enlarged by the same factor, so the scaled result still covers this control.
 */
#include "game/ui/duelo/decks/palco_escalado.hpp"

#include <algorithm>

PalcoEscalado::PalcoEscalado(std::string nome) : eng::Control(std::move(nome)) {
    set_mouse_filter(eng::MouseFilter::Ignore);
}

float PalcoEscalado::escala_para(eng::Vec2 tela) {
    if (tela.x <= 0 || tela.y <= 0) return 1;
    return std::min({1.0f, tela.x / LARGURA, tela.y / ALTURA});
}

void PalcoEscalado::arrange() {
    escala_ = escala_para(size());
    // At 360 x 640 the factor is 0.5, which gives a frame of 720 x 1280.
    const eng::Rect dentro{0, 0, size().x / escala_, size().y / escala_};
    for (size_t i = 0; i < child_count(); ++i) {
        auto* c = dynamic_cast<eng::Control*>(child(i));
        if (!c || !c->is_visible()) continue;
        c->set_pivot({0, 0});
        c->set_scale({escala_, escala_});
        place_child(*c, dentro);
    }
}
