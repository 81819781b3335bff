/*
 * Keeps one shared store pointer and loads the options afresh on each read, falling back to
 * defaults when no store is set or loading fails.
 */
#include "game/comum/opcoes_partida.hpp"

#include <algorithm>
#include <cstdint>

#include "base/config.hpp"
#include "game/regras/ia_duelo.hpp"

namespace {
// Not owned: the store must outlive its use here.
base::Armazem* usuario_ = nullptr;
}

void OpcoesPartida::configurar(base::Armazem* usuario) {
    usuario_ = usuario;
}

base::Armazem* OpcoesPartida::usuario() {
    return usuario_;
}

bool OpcoesPartida::tutorial_visto() {
    if (!usuario_) return false;
    base::Config c;
    if (c.carregar(*usuario_, OPCOES) != base::Carga::Ok) return false;
    return c.booleano("tutorial", "visto", false);
}

int OpcoesPartida::nivel_salvo() {
    int64_t n = IADuelo::NIVEL_PADRAO;
    if (usuario_) {
        base::Config c;
        if (c.carregar(*usuario_, OPCOES) == base::Carga::Ok) n = c.inteiro("ia", "nivel", IADuelo::NIVEL_PADRAO);
    }
    // Clamping in 64 bits before narrowing matters: a saved 4294967297 gives 3, where casting
    // first would give 1.
    return static_cast<int>(std::clamp<int64_t>(n, 0, 3));
}

void OpcoesPartida::salvar_nivel(int n) {
    if (usuario_) base::editar_config(*usuario_, OPCOES, [n](base::Config& c) { c.definir("ia", "nivel", n); });
}
