#include "engine/ui/image_rect.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/ui/tema/estilo.hpp"

// The wallet's one widget lives with the screens that show it, so that the
// wallet (game/scripts/duelo) needs nothing of the interface but this name.
void Cash::marcar_retrato(eng::ImageRect& r, char k) {
    if (liberada(k)) return;
    r.set_modulate({0.45f, 0.45f, 0.52f, 1.0f});
    auto* cad = r.add<eng::ImageRect>();
    cad->set_name("Cadeado");
    cad->set_texture(Estilo::icone("lock"));
    cad->set_anchors(0.25f, 0.25f, 0.75f, 0.75f);
    cad->set_offsets(0, 0, 0, 0);
    cad->set_stretch(eng::Stretch::KeepAspectCentered);
    // Over-bright, so the lock reads gold through the portrait's dimming.
    cad->set_modulate({2.2f, 1.85f, 0.6f, 1.0f});
    cad->set_mouse_filter(eng::MouseFilter::Ignore);
}
