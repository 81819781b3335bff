// The computer's card: the full evaluation of a duel state, the possible
// plays of the hand with their worth, and the one-ply and searched choices.
#include <algorithm>
#include <limits>

#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"

namespace {

// Rates a duel state for one side and uses that rating to choose a card, its target and its cell.
// Both public choices start from _cartas_candidatas, which gives each playable card and target a
// value; cards that need a cell go through _carta_de_casa. escolher_carta takes the best value as
// it stands, while escolher_carta_busca sorts the list and judges the leading cards again by
// planning the turn that follows them. The given state is const, so trials run on clones or on
// copied pieces. Both choices end in _carta_ou_reserva, which turns a candidate into the answer.
bool e_carta(int c, std::string_view id) {
    return DadosDuelo::id_carta(c) == id;
}

// Distance from a cell to the nearest living enemy character of side s; 99 when there is none.
int ao_inimigo(const EstadoDuelo& e, Casa c, int s) {
    int d = 99;
    for (const PecaDuelo& q : e.pecas)
        if (q.viva() && q.o != s && DadosDuelo::e_personagem(q.t)) d = std::min(d, cheb(c, q.casa()));
    return d;
}

// Counts only distance exactly 1, so an enemy standing on the cell itself is left out.
int inimigos_ao_lado(const EstadoDuelo& e, Casa c, int s) {
    int n = 0;
    for (const PecaDuelo& q : e.pecas)
        if (q.viva() && q.o != s && DadosDuelo::e_personagem(q.t) && cheb(c, q.casa()) == 1) ++n;
    return n;
}

// Without a positive margin and a generator the result is exactly 0, which keeps the searched
// choice free of noise.
double ruido(base::Pcg32* g, double folga) {
    return folga > 0.0 && g ? g->real_range(-folga, folga) : 0.0;
}

}  // namespace

// Value of the states on a piece from its owner's side; avaliar flips the sign for the opponent.
double IADuelo::_valor_status(const EstadoDuelo& e, const PecaDuelo& p) {
    const bool torre = p.t == DadosDuelo::TORRE;
    const double v = torre ? 0.0 : DadosDuelo::valor(p.t);
    double r = 0.0;
    if (p.protegida) {
        // What the protection holds off: the enemies that could reach it without.
        PecaDuelo exposta = p;
        // Cleared on a copy, so reach and damage are measured as if unprotected while the real
        // piece keeps its flag.
        exposta.protegida = 0;
        int ameaca = 0;
        for (const PecaDuelo& q : e.pecas)
            if (q.viva() && q.o != p.o && DadosDuelo::e_personagem(q.t) && e.alcanca(q, exposta))
                ameaca += e.dano_de(q, exposta);
        // Protection can't save more than the piece has: threats of 3 and 4 against 5 hp save 5,
        // and since 7 >= 5 a non-tower also earns the knock-down bonus.
        const int salvo = std::min(ameaca, p.hp);
        if (torre)
            r += salvo * VALOR_TORRE * 0.6;
        else
            r += salvo * v + (ameaca >= p.hp ? BONUS_DERRUBAR * v : 0.0);
    }
    // A frozen piece is skipped because avaliar already charges it the larger freezing penalty.
    if (!torre && p.presa > 0 && p.congelada <= 0) r -= v + 1.0;
    if (!torre && p.maldicao > 0) {
        // Counts the damage of all remaining curse turns, capped at the hp: 3 turns of 1 damage on
        // a piece with 2 hp lose 2 and add the knock-down bonus to the loss.
        const int perde = std::min(p.maldicao * e.ajustes->MALDICAO_DANO, p.hp);
        r -= perde * v + (perde >= p.hp ? BONUS_DERRUBAR * v : 0.0);
    }
    return r;
}

// Pieces of s add their worth and the others subtract theirs, so a positive total favours s.
double IADuelo::avaliar(const EstadoDuelo& e, int s) {
    double total = 0.0;
    bool tem[2] = {false, false};
    for (const PecaDuelo& p : e.pecas) {
        if (!p.viva()) continue;
        const double v = DadosDuelo::valor(p.t);
        const bool torre = p.t == DadosDuelo::TORRE;
        double x = 0.0;
        // A frozen tower costs something only while awake and undamaged, the same condition under
        // which _turno_torre lets it shoot.
        if (p.congelada > 0) {
            if (!torre)
                x -= 2.0 * v + 2.0;
            else if (p.acordada && !p.danificada)
                x -= 6.0;
        }
        x += _valor_status(e, p);
        if (torre) {
            x += p.hp * VALOR_TORRE;
        } else if (!DadosDuelo::e_personagem(p.t)) {
            x += p.hp * v;
        } else {
            // The owner is checked because it indexes a two-element array.
            if (p.o == 0 || p.o == 1) tem[p.o] = true;
            x += _valor_personagem(p.hp, v, p.ab, p.sh);
            // Each cell between a character and the enemy tower costs a little, so advancing
            // raises the value.
            if (const PecaDuelo* k = e.torre(1 - p.o)) x -= PESO_DISTANCIA * EstadoDuelo::cheb(p, *k);
        }
        total += p.o == s ? x : -x;
    }
    // A side left with no living character pays SOZINHA; if both have none, the two terms cancel.
    for (int o = 0; o < 2; ++o)
        if (!tem[o]) total += o == s ? -SOZINHA : SOZINHA;
    return total;
}

// Worth of the best single attack from where the piece stands, 0 when nothing is in reach. Hits
// are capped at the target's hp: 5 damage on 3 hp counts 3, plus the knock-down bonus for a
// non-tower.
double IADuelo::_ganho_ataque(const EstadoDuelo& e, const PecaDuelo& p) {
    if (p.t == 'S' || p.t == 'N') return 0.0;
    double melhor = 0.0;
    for (const PecaDuelo& q : e.pecas) {
        // Compared by id, not address, because the teleport trial passes a moved copy while the
        // original is still in the list.
        if (q.id == p.id || !e.alcanca(p, q)) continue;
        const int d = e.dano_de(p, q);
        const int tira = std::min(d, q.hp);
        double g;
        if (q.t == DadosDuelo::TORRE) {
            g = tira * VALOR_TORRE;
        } else {
            const double v = DadosDuelo::valor(q.t);
            g = tira * v + (d >= q.hp ? BONUS_DERRUBAR * v : 0.0);
        }
        melhor = std::max(melhor, g);
    }
    return melhor;
}

// Picks the cell with a cheap integer score first, then plays the card once on a clone to get the
// real value. Returns false when the card has no cell to go to.
bool IADuelo::_carta_invocar(const EstadoDuelo& e, int carta, int s, CartaCandidata& c) {
    const bool golem = e_carta(carta, "golem");
    const PecaDuelo* minha = e.torre(s);
    bool achou = false;
    int melhor = 0;
    Casa casa = SEM_CASA;
    for (Casa k : e.casas_carta(carta, s)) {
        int nota;
        // The golem wants the cell nearest its own tower; the other card wants to be near enemies,
        // with an extra for each one adjacent.
        if (golem)
            nota = minha ? -cheb(k, minha->casa()) : 0;
        else
            nota = -ao_inimigo(e, k, s) + static_cast<int>(BONUS_RAIZ) * inimigos_ao_lado(e, k, s);
        if (!achou || nota > melhor) {
            achou = true;
            melhor = nota;
            casa = k;
        }
    }
    if (!achou) return false;
    EstadoDuelo copia = e.clonar();
    copia.aplicar_efeito_carta(carta, s, nullptr, casa);
    // avaliar has no term for adjacent enemies, so their bonus is added here.
    c.v = avaliar(copia, s) + (golem ? 0.0 : BONUS_RAIZ * inimigos_ao_lado(e, casa, s));
    c.alvo_id = -1;
    c.casa = casa;
    return true;
}

// False means the card is not offered at all; on true, c holds the card, cell, target and a value
// without the card's own b, which the caller adds.
bool IADuelo::_carta_de_casa(const EstadoDuelo& e, int carta, int s, CartaCandidata& c) {
    if (!e.carta_tem_alvo(carta)) return false;
    c.carta = DadosDuelo::id_carta(carta);
    if (e_carta(carta, "golem") || e_carta(carta, "kayma")) return _carta_invocar(e, carta, s, c);
    const std::vector<Casa> casas = e.casas_carta(carta, s);
    if (e_carta(carta, "templo")) {
        const PecaDuelo* dele = e.torre(1 - s);
        bool achou = false;
        int melhor = 0;
        Casa casa = SEM_CASA;
        for (Casa k : casas) {
            // Distance from enemies decides and distance from their tower only breaks ties: 3 and
            // 1 give 31, beating 2 and 4 with 24.
            const int nota = 10 * ao_inimigo(e, k, s) + (dele ? cheb(k, dele->casa()) : 0);
            if (!achou || nota > melhor) {
                achou = true;
                melhor = nota;
                casa = k;
            }
        }
        if (!achou) return false;
        EstadoDuelo copia = e.clonar();
        copia.aplicar_efeito_carta(carta, s, nullptr, casa);
        c.v = avaliar(copia, s);
        c.alvo_id = -1;
        c.casa = casa;
        return true;
    }
    if (!e_carta(carta, "tele")) return false;
    // The best attack already available without the card; only what teleporting adds to it counts.
    double base = 0.0;
    for (const PecaDuelo& p : e.pecas)
        if (p.viva() && p.o == s && DadosDuelo::e_personagem(p.t)) base = std::max(base, _ganho_ataque(e, p));
    // Each character tried on each cell: a copy of the piece stands in for
    // it, which measures the same gain and leaves every piece where it is.
    double melhor = 0.0;
    int quem = -1;
    Casa onde = SEM_CASA;
    for (const PecaDuelo& p : e.pecas) {
        if (!p.viva() || p.o != s || !DadosDuelo::e_personagem(p.t) || p.congelada > 0) continue;
        PecaDuelo ali = p;
        for (Casa k : casas) {
            ali.x = k.x;
            ali.y = k.y;
            const double g = _ganho_ataque(e, ali);
            if (g > melhor) {
                melhor = g;
                quem = p.id;
                onde = k;
            }
        }
    }
    // With a best gain of 10 and 4 already available, 6 is left before the cost; if nothing
    // remains, the card is not offered.
    const double extra = melhor - base - e.ajustes->TELE_CUSTO * VALOR_TORRE;
    if (quem < 0 || extra <= 0.0) return false;
    c.v = avaliar(e, s) + extra;
    c.alvo_id = quem;
    c.casa = onde;
    return true;
}

// Candidates come out in hand order, which later settles ties. Two equal cards in hand yield a
// candidate each.
std::vector<CartaCandidata> IADuelo::_cartas_candidatas(const EstadoDuelo& e, double folga, base::Pcg32* g) {
    std::vector<CartaCandidata> r;
    const int s = e.turno;
    const PecaDuelo* dele = e.torre(1 - s);
    for (int8_t indice : e.mao) {
        const int carta = indice;
        const Carta& info = DadosDuelo::CARTAS[static_cast<size_t>(carta)];
        const double b = info.b;
        if (EstadoDuelo::carta_pede_casa(carta)) {
            CartaCandidata c;
            if (_carta_de_casa(e, carta, s, c)) {
                c.v += b + ruido(g, folga);
                r.push_back(c);
            }
            continue;
        }
        std::vector<const PecaDuelo*> alvos;
        // A card without a target gets one null entry, so it passes through the same loop once.
        if (info.g == 'n') {
            alvos.push_back(nullptr);
        } else {
            for (const PecaDuelo& p : e.pecas)
                if (e.alvo_valido_carta(carta, &p)) alvos.push_back(&p);
        }
        for (const PecaDuelo* alvo : alvos) {
            if (e_carta(carta, "sac") && alvo) {
                // A sacrifice is considered only if it leaves the enemy tower at 4 hp or less:
                // from 7, a hit of 3 is kept and a hit of 2 is skipped.
                const int vida = dele ? dele->hp : 0;
                if (vida - EstadoDuelo::dano_sacrificio(*alvo, *e.ajustes) > 4) continue;
            }
            EstadoDuelo copia = e.clonar();
            // The target must be found again by id, since alvo points into the original state and
            // the effect has to land on the clone.
            PecaDuelo* t = alvo ? copia.peca_por_id(alvo->id) : nullptr;
            copia.aplicar_efeito_carta(carta, s, t, SEM_CASA);
            const PecaDuelo* torre = copia.torre(1 - s);
            double v;
            // A felled tower gets the fixed value with no bonus or noise, so escolher_carta_busca
            // can recognise it and stop.
            if (!torre || !torre->viva()) {
                v = DERRUBA_TORRE;
            } else {
                v = avaliar(copia, s) + b;
                if (e_carta(carta, DadosDuelo::VENDAVAL) && alvo && t)
                    v += _ganho_ataque(e, *alvo) - _ganho_ataque(copia, *t);
                v += ruido(g, folga);
            }
            r.push_back({v, info.id, alvo ? alvo->id : -1, SEM_CASA});
        }
    }
    return r;
}

// Without a candidate the first card in hand is returned with no target or cell; an empty hand
// gives a default choice.
EscolhaCarta IADuelo::_carta_ou_reserva(const EstadoDuelo& e, const CartaCandidata* c) {
    if (c) return {c->carta, c->alvo_id, c->casa};
    if (e.mao.empty()) return {};
    return {DadosDuelo::id_carta(e.mao[0]), -1, SEM_CASA};
}

EscolhaCarta IADuelo::escolher_carta(const EstadoDuelo& e, double folga, const RecursosIA& r) {
    base::Pcg32 proprio;
    base::Pcg32* g = r.ruido;
    // A local generator is seeded only when noise is wanted and the caller supplied none.
    if (folga > 0.0 && !g) {
        proprio.randomize();
        g = &proprio;
    }
    const std::vector<CartaCandidata> cands = _cartas_candidatas(e, folga, g);
    const CartaCandidata* melhor = nullptr;
    for (const CartaCandidata& c : cands)
        if (!melhor || c.v > melhor->v) melhor = &c;
    return _carta_ou_reserva(e, melhor);
}

// Plays the best candidates on clones and keeps the one whose follow-up turn is worth most.
EscolhaCarta IADuelo::escolher_carta_busca(const EstadoDuelo& e, int limite_ms, int prof_max, int feixe,
                                           const std::atomic<bool>* cancelar, const RecursosIA& r) {
    std::vector<CartaCandidata> cands = _cartas_candidatas(e, 0.0, nullptr);
    // Stable, so equal values keep hand order.
    std::stable_sort(cands.begin(), cands.end(),
                     [](const CartaCandidata& a, const CartaCandidata& b) { return a.v > b.v; });
    if (cands.empty() || cands[0].v >= DERRUBA_TORRE) return _carta_ou_reserva(e, cands.empty() ? nullptr : &cands[0]);

    const int s = e.turno;
    const int n = std::min(CARTAS_BUSCA, static_cast<int>(cands.size()));
    // The time is split evenly, 2000 ms over 4 cards being 500 each, but the minimum per card can
    // push the total past limite_ms. n is at least 1 here because an empty list has already
    // returned.
    const int cada = std::max(MS_MIN_CARTA, limite_ms / n);
    const CartaCandidata* melhor = nullptr;
    double melhor_v = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        const CartaCandidata& c = cands[static_cast<size_t>(i)];
        EstadoDuelo copia = e.clonar();
        PecaDuelo* alvo = c.alvo_id >= 0 ? copia.peca_por_id(c.alvo_id) : nullptr;
        if (copia.jogar_carta(c.carta, alvo, c.casa)) {
            if (copia.fim == s) return _carta_ou_reserva(e, &c);
            // A play that loses or draws is worth nothing: never taken.
            if (copia.fim < 0) {
                // While the action phase is open, the card is judged by the best plan after it;
                // otherwise the state is rated as it stands.
                const double v = copia.fase == Fase::acao
                                     ? planejar_info(copia, cada, prof_max, 0.0, cancelar, feixe, r).valor
                                     : avaliar(copia, s);
                if (v > melhor_v) {
                    melhor_v = v;
                    melhor = &c;
                }
            }
        }
        // Tested after a candidate, so the first one is examined even if cancelling was asked
        // earlier.
        if (cancelar && cancelar->load(std::memory_order_relaxed)) break;
    }
    // If no candidate survived the trial, the one with the best static value is used.
    return _carta_ou_reserva(e, melhor ? melhor : &cands[0]);
}
