/*
 * Answers the HUD's questions about account, wallet and clock, so its other sources need not know
 * who owns each one. The user store set by configurar is shared by the whole process, not kept per
 * HUD.
 */
#include "game/ui/duelo/hud_duelo_servicos.hpp"

#include <cstdlib>

#include "base/config.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/scenes/duelo/carteira_partida.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/ui/duelo/hud_duelo.hpp"

namespace {

base::Armazem*& usuario() {
    static base::Armazem* u = nullptr;
    return u;
}

const eng::SceneTree* arvore(const eng::Node* no) {
    // A node outside a tree falls back to the current tree.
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

bool logado(const eng::Node* no) {
    if (const eng::SceneTree* t = arvore(no))
        if (auto* c = dynamic_cast<const CarteiraPartida*>(t->service("Carteira"))) return c->logado();
    return false;
}

double agora_hud(const eng::Node* no) {
    const eng::SceneTree* t = arvore(no);
    return t ? t->time() : 0.0;
}

std::string formato_cash(int n) {
    // Widened before abs, because the lowest int has no positive counterpart.
    std::string digitos = std::to_string(std::abs(static_cast<long long>(n)));
    std::string r;
    for (size_t i = 0; i < digitos.size(); ++i) {
        // 1234567 has dots before indexes 1 and 4: "1.234.567".
        if (i > 0 && (digitos.size() - i) % 3 == 0) r += '.';
        r += digitos[i];
    }
    return n < 0 ? "-" + r : r;
}
