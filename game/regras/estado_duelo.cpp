/*
 * Builds the starting card stock and answers lookups over the pieces and terrain of a duel. Pieces
 * share one vector that also keeps the dead: searches by cell and for characters skip them, while
 * searches by id or for a tower can return them. New pieces take the next id and go at the end,
 * and a search for one piece returns the first match.
 */
#include "game/regras/estado_duelo.hpp"

std::string_view nome_fase(Fase f) {
    switch (f) {
        case Fase::carta:
            return "carta";
        case Fase::alvo:
            return "alvo";
        case Fase::casa:
            return "casa";
        case Fase::acao:
            return "acao";
    }
    return "";
}

Estoque Estoque::de_qty(const Ajustes& aj) {
    Estoque e;
    // Cards from NQTY on keep no entry, which is not the same as an entry of 0.
    for (int c = 0; c < DadosDuelo::NQTY; ++c) e.definir(c, aj.QTY[static_cast<size_t>(c)]);
    return e;
}

PecaDuelo& EstadoDuelo::adicionar_peca(char t, int o, int x, int y) {
    PecaDuelo p;
    p.id = _prox_id++;
    p.t = t;
    p.o = o;
    p.x = x;
    p.y = y;
    p.hp = p.mx = ajustes->vida_de(t);
    pecas.push_back(p);
    return pecas.back();
}

const PecaDuelo* EstadoDuelo::peca_em(int x, int y) const {
    for (const auto& p : pecas)
        if (p.viva() && p.x == x && p.y == y) return &p;
    return nullptr;
}

PecaDuelo* EstadoDuelo::peca_em(int x, int y) {
    // Dropping const is allowed because this overload runs on a state that is not const.
    return const_cast<PecaDuelo*>(static_cast<const EstadoDuelo*>(this)->peca_em(x, y));
}

const PecaDuelo* EstadoDuelo::peca_por_id(int id) const {
    for (const auto& p : pecas)
        if (p.id == id) return &p;
    return nullptr;
}

PecaDuelo* EstadoDuelo::peca_por_id(int id) {
    return const_cast<PecaDuelo*>(static_cast<const EstadoDuelo*>(this)->peca_por_id(id));
}

const PecaDuelo* EstadoDuelo::torre(int o) const {
    for (const auto& p : pecas)
        if (p.t == DadosDuelo::TORRE && p.o == o) return &p;
    return nullptr;
}

PecaDuelo* EstadoDuelo::torre(int o) {
    return const_cast<PecaDuelo*>(static_cast<const EstadoDuelo*>(this)->torre(o));
}

int EstadoDuelo::terreno(int x, int y) const {
    // The check must precede the index: x = -1 in row 1 would otherwise read the last cell of row
    // 0.
    if (!dentro(x, y)) return -1;
    return mapa[static_cast<size_t>(y * DadosDuelo::W + x)];
}

std::vector<PecaDuelo*> EstadoDuelo::personagens(int o) {
    std::vector<PecaDuelo*> r;
    for (auto& p : pecas)
        if (p.viva() && p.o == o && DadosDuelo::e_personagem(p.t)) r.push_back(&p);
    return r;
}

bool EstadoDuelo::tem_personagens(int o) const {
    for (const auto& p : pecas)
        if (p.viva() && p.o == o && DadosDuelo::e_personagem(p.t)) return true;
    return false;
}
