/*
 * Keeps the light-graphics choice in memory after one read of the options file, and on a change
 * stores it and tells the arenas.
 */
#include "game/scripts/graficos.hpp"

#include "base/config.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/settings.hpp"

std::optional<bool> Graficos::_leve;
base::Armazem* Graficos::_usuario = nullptr;

void Graficos::configurar(base::Armazem* usuario) {
    _usuario = usuario;
    _leve.reset();
}

bool Graficos::leve() {
    // A probe fixes the answer for tests and is asked again every time.
    if (eng::settings().has(SONDA)) return eng::settings().boolean(SONDA, false);
    if (!_leve) {
        base::Config c;
        // No storage, a failed load or a missing key all mean false, and that answer is kept too.
        _leve = _usuario && c.carregar(*_usuario, OPCOES) == base::Carga::Ok && c.booleano("graficos", "leve", false);
    }
    return *_leve;
}

void Graficos::salvar_leve(bool on) {
    // Set before the arenas are told, so their calls to leve() see the new choice.
    _leve = on;
    if (_usuario) base::editar_config(*_usuario, OPCOES, [&](base::Config& c) { c.definir("graficos", "leve", on); });
    if (eng::SceneTree* arvore = eng::SceneTree::current())
        for (eng::Node* n : arvore->group(GRUPO_ARENA))
            if (auto* a = dynamic_cast<Aplicavel*>(n)) a->aplicar_graficos();
}
