/*
 * Gives a card its own press and release by hooking its input, and stops the controls inside it
 * from holding the touch back. `ligar` sets up the card and runs `soltar` over its contents, which
 * walks down the tree.
 */
#include "game/ui/tema/cartao_tocavel.hpp"

#include <memory>

#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"

void CartaoTocavel::ligar(eng::Control& cartao, std::function<void(bool, eng::Vec2)> toque) {
    cartao.set_mouse_filter(eng::MouseFilter::Stop);
    cartao.set_meta("toque", true);
    soltar(cartao);
    auto dedo = std::make_shared<int>(-1);  // the pointer of the gesture under way, -1 for none
    cartao.set_input_hook([dedo, toque = std::move(toque)](eng::Control& c, const eng::InputEvent& e) {
        if (!e.is_pointer() || (!e.touch && e.button != 1)) return false;
        switch (e.type) {
            case eng::InputType::Press:
                *dedo = e.pointer;
                toque(false, c.to_global(e.position));
                return true;
            case eng::InputType::Release:
                // A second finger's release neither ends the gesture nor reaches `toque`.
                if (*dedo != e.pointer) return false;
                *dedo = -1;
                toque(true, c.to_global(e.position));
                return true;
            case eng::InputType::Cancel:
                if (*dedo == e.pointer) *dedo = -1;
                return true;
            default:
                return false;
        }
    });
}

void CartaoTocavel::soltar(eng::Control& c) {
    for (size_t i = 0; i < c.child_count(); ++i) {
        auto* filho = dynamic_cast<eng::Control*>(c.child(i));
        // Buttons and cards already linked are skipped with all they contain, so they keep their
        // own touch.
        if (!filho || dynamic_cast<eng::Button*>(filho) || filho->has_meta("toque")) continue;
        if (filho->mouse_filter() == eng::MouseFilter::Stop) filho->set_mouse_filter(eng::MouseFilter::Pass);
        soltar(*filho);
    }
}
