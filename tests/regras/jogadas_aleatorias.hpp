#pragma once
// Duels played with random legal moves through the wire form, kept as match
// records with the turn mark and hash each move was sent with.
#include <array>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "base/pcg32.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/jogada_online.hpp"
#include "partida_aleatoria.hpp"

// One recorded move: the move, its side, and the turn mark and state hash
// after it, as the mover sends them.
inline base::Json registrar_jogada(const EstadoDuelo& depois, const base::Json& j, int de, bool servidor) {
    base::Json r{{"j", j}, {"de", de}};
    if (servidor) r["srv"] = true;
    r["v"] = JogadaOnline::marca_vez(depois);
    r["h"] = JogadaOnline::hash_estado(depois);
    return r;
}

// The wire move of the next step of a legal move: a card play takes up to
// three (the card, its target, its cell), as a player's touches make them.
inline base::Json passo_na_rede(const EstadoDuelo& e, const Lance& l) {
    using T = Lance::Tipo;
    auto casa = [](base::Json j, Casa c, const char* x = "x", const char* y = "y") {
        j[x] = c.x;
        j[y] = c.y;
        return j;
    };
    switch (l.tipo) {
        case T::carta:
            if (e.fase == Fase::alvo) return {{"k", "alvo"}, {"p", l.p}};
            if (e.fase == Fase::casa) return casa({{"k", "casa"}}, l.a);
            return {{"k", "carta"}, {"id", DadosDuelo::id_carta(l.carta)}};
        case T::mover:
            return casa({{"k", "mover"}, {"p", l.p}}, l.a);
        case T::agir:
            return {{"k", "agir"}, {"p", l.p}, {"q", l.q}};
        case T::quebrar:
            return casa({{"k", "quebrar"}, {"p", l.p}}, l.a);
        case T::construir:
            return casa({{"k", "construir"}, {"p", l.p}}, l.a);
        case T::barreira:
            return casa(casa({{"k", "barreira"}, {"p", l.p}}, l.a), l.b, "x2", "y2");
        case T::enraizar:
            return {{"k", "enraizar"}, {"p", l.p}};
        case T::nao_atacar:
            return {{"k", "nao_atacar"}};
        case T::passar:
            break;
    }
    return {{"k", "passar"}};
}

// Rarer actions weigh more, so that barriers, roots and buildings show up.
inline int peso_lance(const Lance& l) {
    using T = Lance::Tipo;
    switch (l.tipo) {
        case T::barreira:
        case T::enraizar:
        case T::construir:
        case T::quebrar:
            return 12;
        case T::agir:
            return 6;
        case T::passar:
            return 1;
        default:
            return 2;
    }
}

struct PartidaGravada {
    EstadoDuelo vivo;
    base::Json registro;
    uint32_t inicial = 0;          // the live hash before the first move
    std::vector<uint32_t> hashes;  // the live hash after each recorded move
    int recusadas = 0;             // steps of legal moves that the duel refused
};

// A duel of two fixed decks from a seed, played through aplicar; now and then
// the side to move runs out of time instead. It is played under the given
// balance, or the built-in tables when none is given; the caller restores
// the tables.
inline PartidaGravada partida_gravada(uint64_t semente, int max_jogadas, const base::Json& balanco = nullptr,
                                      std::array<std::string, 2> decks = {"GGLLAACMS", "AAABBBDOO"},
                                      std::array<std::string, 2> formas = {}) {
    base::Pcg32 rng(semente);
    Balanco::aplicar(balanco.is_null() ? base::Json::object() : balanco);
    PartidaGravada p{JogadaOnline::novo_estado(decks[0], decks[1], static_cast<int64_t>(semente), formas), {}};
    p.inicial = JogadaOnline::hash_estado(p.vivo);
    auto letras = [](const std::string& d) {
        base::Json l = base::Json::array();
        for (char c : d) l.push_back(std::string(1, c));
        return l;
    };
    p.registro = {{"decks", {letras(decks[0]), letras(decks[1])}},
                  {"formas", {formas[0], formas[1]}},
                  {"semente", semente},
                  {"jogadas", base::Json::array()}};
    if (!balanco.is_null()) p.registro["balanco"] = balanco;

    auto enviar = [&p](const base::Json& j, bool servidor) {
        const int de = p.vivo.turno;
        if (!JogadaOnline::aplicar(p.vivo, j, de, servidor)) {
            ++p.recusadas;
            return false;
        }
        p.vivo.eventos.clear();
        p.registro["jogadas"].push_back(registrar_jogada(p.vivo, j, de, servidor));
        p.hashes.push_back(JogadaOnline::hash_estado(p.vivo));
        return true;
    };
    std::vector<Lance> lances;
    while (static_cast<int>(p.hashes.size()) < max_jogadas && p.vivo.fim < 0) {
        lances_legais(p.vivo, lances);
        if (lances.empty() || rng.range(0, 39) == 0) {
            enviar({{"k", "tempo"}}, true);
            continue;
        }
        int total = 0;
        for (const auto& l : lances) total += peso_lance(l);
        auto x = rng.range(0, total - 1);
        const Lance* l = &lances.back();
        for (const auto& c : lances)
            if ((x -= peso_lance(c)) < 0) {
                l = &c;
                break;
            }
        // A card goes on with its target and cell while the duel asks for them.
        for (int passo = 0; passo < 3; ++passo) {
            if (!enviar(passo_na_rede(p.vivo, *l), false)) return p;
            if (l->tipo != Lance::Tipo::carta || p.vivo.fim >= 0 || p.vivo.fase == Fase::acao) break;
        }
    }
    return p;
}
