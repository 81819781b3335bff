#pragma once
#include <string>
#include <vector>

#include "game/regras/estado_duelo.hpp"

// An empty board with both main towers at home and no cards dealt; the test
// adds its pieces and starts the first turn itself.
inline EstadoDuelo tabuleiro_com_torres(int64_t semente = 1) {
    EstadoDuelo e = EstadoDuelo::vazio(semente);
    e.sem_cartas = true;
    e.adicionar_peca('T', 0, 2, 10);
    e.adicionar_peca('T', 1, 2, 0);
    return e;
}

// The kinds of the queued events, oldest first.
inline std::vector<std::string> tipos(const EstadoDuelo& e) {
    std::vector<std::string> r;
    for (const auto& ev : e.eventos) r.emplace_back(nome_evento(ev.tipo));
    return r;
}

inline size_t contar_tipo(const EstadoDuelo& e, TipoEvento t) {
    size_t n = 0;
    for (const auto& ev : e.eventos) n += ev.tipo == t ? 1 : 0;
    return n;
}

// The log texts, oldest first.
inline std::vector<std::string> textos_log(const EstadoDuelo& e) {
    std::vector<std::string> r;
    for (size_t i = 0; i < e.log.size(); ++i) r.push_back(e.log[i].texto);
    return r;
}

// Whether two states hold the same duel (everything the state hash reads,
// plus the biome, the map name and the log).
inline bool mesmo_duelo(const EstadoDuelo& a, const EstadoDuelo& b) {
    if (a.log.size() != b.log.size()) return false;
    for (size_t i = 0; i < a.log.size(); ++i)
        if (a.log[i].texto != b.log[i].texto || a.log[i].n != b.log[i].n) return false;
    return a.pecas == b.pecas && a.mapa == b.mapa && a.nome_mapa == b.nome_mapa &&
           (a.bioma ? a.bioma->indice : -1) == (b.bioma ? b.bioma->indice : -1) && a.turno == b.turno &&
           a.acoes == b.acoes && a.pendente == b.pendente && a.fim == b.fim && a.fase == b.fase && a.mao == b.mao &&
           a.estoque == b.estoque && a.carta_alvo == b.carta_alvo && a.carta_peca == b.carta_peca &&
           a.rodada == b.rodada && a.emergencia == b.emergencia && a.cartas_extra == b.cartas_extra &&
           a.morte_subita == b.morte_subita && a.estouros == b.estouros && a.fim_por == b.fim_por &&
           a.rng.state() == b.rng.state() && a.rng.seed() == b.rng.seed() && a._prox_id == b._prox_id &&
           a._sozinha == b._sozinha && a._log_n == b._log_n;
}

// Ends the side's turn as if its card had been played without effect.
inline bool passar_sem_carta(EstadoDuelo& e) {
    if (e.fim < 0) {
        e.mao.clear();
        e.carta_alvo = -1;
        e.fase = Fase::acao;
    }
    return e.passar_turno();
}
