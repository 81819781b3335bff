/*
 * Recomputes the four margins when the node enters the tree and after each viewport resize until
 * it leaves.
 */
#include "game/ui/tema/margem_segura.hpp"

#include <cmath>

#include "engine/ui/ui.hpp"
#include "game/ui/tema/estilo.hpp"

MargemSegura::MargemSegura(eng::Sides min, std::string nome) : eng::MarginContainer(std::move(nome)), minimo(min) {}

std::unique_ptr<MargemSegura> MargemSegura::cheia(eng::Sides min_lados) {
    auto m = std::make_unique<MargemSegura>(min_lados);
    m->fill_parent();
    m->set_mouse_filter(eng::MouseFilter::Ignore);
    return m;
}

void MargemSegura::aplicar() {
    const eng::Sides m = Estilo::margens(this, minimo);
    // Rounds down to whole units: 26.7 becomes 26.
    set_margins(std::floor(m.left), std::floor(m.top), std::floor(m.right), std::floor(m.bottom));
}

void MargemSegura::on_entered_tree() {
    // The connected() test prevents a second subscription; without a ui() the margins are computed
    // just on entry.
    if (!tamanho_.connected())
        if (eng::Ui* u = ui()) tamanho_ = u->viewport_resized.connect([this] { aplicar(); });
    aplicar();
}

void MargemSegura::on_exiting_tree() {
    tamanho_.disconnect();
}
