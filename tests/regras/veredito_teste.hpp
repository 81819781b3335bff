#pragma once
#include <string>

#include "game/regras/juiz.hpp"

// What is wrong with a verdict's shape, or "" when it is well formed. Shared
// with the fuzz target, so it needs no test framework.
inline std::string defeito_veredito(const Veredito& v) {
    if (v.fim < -1 || v.fim > 2) return "fim fora da faixa";
    if (v.de && *v.de != 0 && *v.de != 1) return "de fora da faixa";
    if (v.rodada < 0 || v.jogadas < 0) return "contagem negativa";
    const std::string& m = v.motivo;
    // A broken entry stops the walk with the count where it was.
    if (v.hash_diverge && (*v.hash_diverge < 0 || (m != "registro" && *v.hash_diverge >= v.jogadas)))
        return "hash_diverge fora";
    if (m == "jogada" || m == "marca") {
        if (!v.de || !v.invalida || *v.invalida != v.jogadas || v.fim != 1 - *v.de || !v.bioma) return "culpado";
    } else if (m == "deck") {
        if (v.invalida || v.bioma || v.hash_diverge) return "deck com jogada";
        if (v.fim == 2 ? v.de.has_value() : !v.de || v.fim != 1 - *v.de) return "deck sem culpado";
    } else if (m == "registro") {
        if (v.fim != -1 || v.invalida || v.de) return "registro com resultado";
    } else if (!m.empty()) {
        return "motivo desconhecido: " + m;
    } else if (v.invalida || v.de || !v.bioma) {
        return "sem falta com culpado";
    } else if (v.fim < 0 && !v.por.empty()) {
        return "causa sem fim";
    }
    return "";
}
