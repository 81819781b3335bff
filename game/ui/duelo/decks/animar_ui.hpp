#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/core/tween.hpp"
#include "engine/gfx/color.hpp"
#include "engine/ui/control.hpp"

// Small tween steps over controls that the deck, collection and unlock
// screens share: scale, tint, rotation and offset moves, each appended to a
// tween as its own step (or joining the last one after parallel()). A tint
// or a move starts from the value it finds on its first frame.
namespace animar_ui {

inline eng::Color misturar(eng::Color a, eng::Color b, float w) {
    return {a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w, a.a + (b.a - a.a) * w};
}

inline eng::Tween& escala(eng::Tween& t, eng::Control* c, float alvo, double dur) {
    eng::NodeRef<eng::Control> r(*c);
    return t.to(
        [r] {
            return r ? r->scale() : eng::Vec2{1, 1};
        },
        [r](const eng::Vec2& v) {
            if (r) r->set_scale(v);
        },
        eng::Vec2{alvo, alvo}, dur);
}

inline eng::Tween& tinta(eng::Tween& t, eng::Control* c, eng::Color alvo, double dur, bool propria = false) {
    eng::NodeRef<eng::Control> r(*c);
    auto de = std::make_shared<std::optional<eng::Color>>();
    return t.method<float>(
        [r, de, alvo, propria](float w) {
            if (!r) return;
            if (!*de) *de = propria ? r->self_modulate() : r->modulate();
            eng::Color cor = misturar(**de, alvo, w);
            propria ? r->set_self_modulate(cor) : r->set_modulate(cor);
        },
        0.0f, 1.0f, dur);
}

inline eng::Tween& rotacao(eng::Tween& t, eng::Control* c, float alvo, double dur) {
    eng::NodeRef<eng::Control> r(*c);
    return t.to([r] { return r ? r->rotation() : 0.0f; },
                [r](const float& v) {
                    if (r) r->set_rotation(v);
                },
                alvo, dur);
}

// Moves the control's offsets by `para` from where they are when the step starts.
inline eng::Tween& deslocar(eng::Tween& t, eng::Control* c, eng::Vec2 para, double dur) {
    eng::NodeRef<eng::Control> r(*c);
    auto de = std::make_shared<std::optional<std::array<float, 4>>>();
    return t.method<float>(
        [r, de, para](float w) {
            if (!r) return;
            if (!*de) *de = r->offsets();
            const auto& o = **de;
            r->set_offsets(o[0] + para.x * w, o[1] + para.y * w, o[2] + para.x * w, o[3] + para.y * w);
        },
        0.0f, 1.0f, dur);
}

inline void centrar_pivo(eng::Control* c) {
    if (c) c->set_pivot(c->size() * 0.5f);
}

}  // namespace animar_ui
