/*
 * Holds the account store given to configurar() in one pointer shared by the whole program, and
 * answers the HUD's questions about the account and the time.
 */
#include "game/ui/duelo/hud/hud_duelo_servicos.hpp"

#include <cstdlib>

#include "base/config.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"

namespace {

base::Armazem*& usuario() {
    static base::Armazem* u = nullptr;
    return u;
}

// A null node or one outside a tree falls back to the current tree; agora_hud() gives 0 when there
// is none either.
const eng::SceneTree* arvore(const eng::Node* no) {
    if (no && no->tree()) return no->tree();
    return eng::SceneTree::current();
}

}  // namespace

void HudDuelo::configurar(base::Armazem* u) {
    usuario() = u;
    esquecer_log_hud();
}

base::Armazem* usuario_hud() {
    return usuario();
}

bool da_equipe(const eng::Node*) {
    return Rede::da_equipe();
}

double agora_hud(const eng::Node* no) {
    const eng::SceneTree* t = arvore(no);
    return t ? t->time() : 0.0;
}
