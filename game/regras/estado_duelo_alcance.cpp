// Reach: where a piece may move, whom it may act on and with what damage,
// and the cells of the builders', golems' and guardians' powers.
#include <algorithm>

#include "game/regras/estado_duelo.hpp"

namespace {

// A linear scan: the lists searched here hold a few cells around one piece, so no lookup structure
// is kept.
bool contem(const std::vector<Casa>& cs, Casa c) {
    return std::find(cs.begin(), cs.end(), c) != cs.end();
}

// Two equal cells also count as in line, so the caller has to rule out distance 0 itself, as
// alcanca does with d >= 1.
bool na_linha(Casa a, Casa b) {
    return a.x == b.x || a.y == b.y;
}

// The 8 neighbours by row offset -1 to 1 and, within it, column offset -1 to 1.
constexpr std::array<Casa, 8> VIZINHOS{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// A live power piece of that class, free to use its power now.
bool poder_livre(const EstadoDuelo& e, const PecaDuelo* p, char classe) {
    // The null test comes first because every later test reads p. Any value of pendente other than
    // -1 blocks the powers of all pieces on both sides.
    return p && p->viva() && p->t == classe && p->congelada <= 0 && e.pendente == -1;
}

}  // namespace

// Returns offsets, not cells: board edges, other pieces and stone are filtered later by
// movimentos. A piece standing on water keeps only the offsets that reach a neighbouring cell,
// unless it is a main tower or has no offsets at all.
std::vector<Casa> EstadoDuelo::deslocamentos(const PecaDuelo& p) const {
    const std::span<const Casa> mv = DadosDuelo::MV(p.t);
    std::vector<Casa> r;
    // The water rule is for pieces that move at all: the towers and the
    // constructions keep their empty set.
    if (p.t == DadosDuelo::TORRE || mv.empty() || terreno(p.x, p.y) != DadosDuelo::AGUA) {
        r.assign(mv.begin(), mv.end());
        return r;
    }
    for (Casa d : mv)
        if (std::abs(d.x) <= 1 && std::abs(d.y) <= 1) r.push_back(d);
    // A mover whose offsets are all long would be stuck in the water. With only (2, 1) and (1, 2),
    // for instance, both are dropped because one part exceeds 1, and the orthogonal steps take
    // their place.
    if (r.empty()) {
        const auto o = DadosDuelo::ortogonais();
        r.assign(o.begin(), o.end());
    }
    return r;
}

// Every class but 'Y' passes. A 'Y' needs a nonzero hv and must not have moved yet (mvd at 0), so
// movimentos gives it nothing otherwise.
bool EstadoDuelo::anda_neste_turno(const PecaDuelo& p) {
    return p.t != 'Y' || (p.hv != 0 && p.mvd == 0);
}

// Empty for a null, dead, frozen or rooted piece. Whose turn it is and, except for 'Y', whether
// the piece has already moved are not looked at, so the caller must check those.
std::vector<Casa> EstadoDuelo::movimentos(const PecaDuelo* p) const {
    std::vector<Casa> r;
    if (!p || !p->viva() || p->congelada > 0 || p->presa > 0 || !anda_neste_turno(*p)) return r;
    for (Casa d : deslocamentos(*p)) {
        const Casa c = p->casa() + d;
        // Bounds are tested before the cell is looked up. Water is not refused here: a piece may
        // enter it and is then slowed by deslocamentos on its next move.
        if (!dentro(c.x, c.y) || peca_em(c.x, c.y) || terreno(c.x, c.y) == DadosDuelo::PEDRA) continue;
        r.push_back(c);
    }
    return r;
}

// Distances count a diagonal step as 1. The piece itself is excluded by address and also by id, so
// a copy of p is still recognised as p.
bool EstadoDuelo::alcanca(const PecaDuelo& p, const PecaDuelo& q) const {
    if (!q.viva() || &p == &q || p.id == q.id || p.congelada > 0) return false;
    const bool inimigo = q.o != p.o;
    if (inimigo && q.protegida) return false;
    const int d = ::cheb(p.casa(), q.casa());
    // 'S' is the one class that acts on its own side: the target must be within 2 and below full
    // life. All the cases after this point need an enemy.
    if (p.t == 'S')
        return !inimigo && d <= 2 && q.hp < q.mx && (DadosDuelo::e_personagem(q.t) || q.t == DadosDuelo::FLECHA);
    if (!inimigo) return false;
    switch (p.t) {
        case 'G':
        case 'C':
        case 'B':
        case 'X':
        case 'P':
        case 'V':
        case 'E':
        case 'R':
            return d == 1;
        case 'L':
        case 'D':
            return d >= 1 && d <= 2 && na_linha(p.casa(), q.casa());
        case 'A':
            // Adjacent enemies are too close for 'A'. Its reach is 2 to 3, and grows to 4 only
            // while hv is 1 and it has not moved.
            return d >= 2 && d <= (p.hv == 1 && p.mvd == 0 ? 4 : 3);
        case 'M':
            return d <= 3;
        case 'Z':
        case 'Y':
            return d == 1 && DadosDuelo::e_torre(q.t);
        case 'N':
            // The limit is the target's life against the fe of the attacker: with fe at 4, a
            // character with 4 life can be taken and one with 5 cannot.
            return d <= 2 && DadosDuelo::e_personagem(q.t) && q.hp <= p.fe;
        default:
            return false;
    }
}

// The results point into pecas and follow its order, so they hold only as long as the list keeps
// its elements in place.
std::vector<const PecaDuelo*> EstadoDuelo::alvos(const PecaDuelo* p) const {
    std::vector<const PecaDuelo*> r;
    if (!p || !p->viva()) return r;
    for (const auto& q : pecas)
        if (alcanca(*p, q)) r.push_back(&q);
    return r;
}

std::vector<PecaDuelo*> EstadoDuelo::alvos(const PecaDuelo* p) {
    std::vector<PecaDuelo*> r;
    if (!p || !p->viva()) return r;
    for (auto& q : pecas)
        if (alcanca(*p, q)) r.push_back(&q);
    return r;
}

// The raw damage before forest, cover and shield, which _golpe takes off. The bonuses add up:
// base, ab, the tower bonus and the bonus for this pair of classes. The floor of 1 matters once ab
// is negative: base 2 with ab -3 gives -1, which becomes 1.
int EstadoDuelo::dano_de(const PecaDuelo& p, const PecaDuelo& q) const {
    const Ajustes& aj = *ajustes;
    int d = aj.dano_base(p.t) + p.ab;
    if (DadosDuelo::e_torre(q.t)) d += aj.tb(p.t);
    d += aj.cb(p.t, q.t);
    if (p.t == 'E' && (p.mvd == 1 || p.hv == 0)) d += 3;
    return std::max(1, d);
}

// Unlike building, this power does not ask that the piece has stayed still: mvd is not tested.
std::vector<Casa> EstadoDuelo::pedras_quebraveis(const PecaDuelo* p) const {
    std::vector<Casa> r;
    if (!poder_livre(*this, p, 'R')) return r;
    for (Casa d : DadosDuelo::ortogonais()) {
        const Casa c = p->casa() + d;
        if (terreno(c.x, c.y) == DadosDuelo::PEDRA) r.push_back(c);
    }
    return r;
}

// Counted from the living pieces each time rather than stored, so a destroyed tower frees its
// place under FLECHA_MAX at once.
int EstadoDuelo::torres_do_construtor(const PecaDuelo* p) const {
    if (!p) return 0;
    return static_cast<int>(std::count_if(pecas.begin(), pecas.end(), [p](const PecaDuelo& f) {
        return f.viva() && f.t == DadosDuelo::FLECHA && f.criador == p->id;
    }));
}

std::vector<Casa> EstadoDuelo::casas_construir(const PecaDuelo* p) const {
    std::vector<Casa> r;
    if (!poder_livre(*this, p, DadosDuelo::CONSTRUTOR) || p->mvd != 0) return r;
    if (torres_do_construtor(p) >= ajustes->FLECHA_MAX) return r;
    for (Casa d : VIZINHOS) {
        const Casa c = p->casa() + d;
        const int t = terreno(c.x, c.y);
        // A negative terrain marks a cell off the board, so this test has to come before the cell
        // is used.
        if (t < 0 || t == DadosDuelo::PEDRA || t == DadosDuelo::AGUA || peca_em(c.x, c.y)) continue;
        r.push_back(c);
    }
    return r;
}

int EstadoDuelo::barreira_do_golem(const PecaDuelo* p) const {
    if (!p) return 0;
    return static_cast<int>(std::count_if(pecas.begin(), pecas.end(), [p](const PecaDuelo& u) {
        return u.viva() && u.t == DadosDuelo::BARREIRA && u.criador == p->id;
    }));
}

// Each pair is two free cells side by side that both touch the golem. A golem with a living
// barrier piece gets none, so it cannot raise a second barrier before the first is gone.
std::vector<ParCasas> EstadoDuelo::pares_barreira(const PecaDuelo* p) const {
    std::vector<ParCasas> r;
    if (!poder_livre(*this, p, DadosDuelo::GOLEM) || p->mvd != 0 || barreira_do_golem(p) > 0) return r;
    auto livre = [this](Casa c) {
        const int t = terreno(c.x, c.y);
        return t >= 0 && t != DadosDuelo::PEDRA && t != DadosDuelo::AGUA && !peca_em(c.x, c.y);
    };
    const Casa g = p->casa();
    for (Casa d : VIZINHOS) {
        const Casa a = g + d;
        if (!livre(a)) continue;
        // Looking only right and down finds each pair once instead of once from each end. For a
        // golem at (5, 5), the cell (4, 4) pairs with (5, 4) and (4, 5), while (6, 4) pairs only
        // with (6, 5), because (7, 4) is 2 away. Eight pairs are possible on open ground.
        for (Casa dir : {Casa{1, 0}, Casa{0, 1}}) {
            const Casa b = a + dir;
            if (b != g && ::cheb(b, g) == 1 && livre(b)) r.push_back({a, b});
        }
    }
    return r;
}

// Neighbouring pairs share cells, so repeats are dropped and the order of first appearance is
// kept.
std::vector<Casa> EstadoDuelo::casas_barreira(const PecaDuelo* p) const {
    std::vector<Casa> r;
    for (const auto& par : pares_barreira(p))
        for (Casa c : par)
            if (!contem(r, c)) r.push_back(c);
    return r;
}

// Both sides' pieces count, and protegida is not consulted. Main towers and constructions are left
// out, matching what prender refuses.
std::vector<const PecaDuelo*> EstadoDuelo::pecas_enraizar(const PecaDuelo* p) const {
    std::vector<const PecaDuelo*> r;
    if (!p || !p->viva()) return r;
    for (const auto& q : pecas)
        if (q.viva() && &q != p && q.t != DadosDuelo::TORRE && !DadosDuelo::e_construcao(q.t) && cheb(q, *p) == 1)
            r.push_back(&q);
    return r;
}

// Reuses the const search so the rule lives in one place. The const_cast only restores the write
// access this non-const object already has.
std::vector<PecaDuelo*> EstadoDuelo::pecas_enraizar(const PecaDuelo* p) {
    std::vector<PecaDuelo*> r;
    for (const PecaDuelo* q : static_cast<const EstadoDuelo*>(this)->pecas_enraizar(p))
        r.push_back(const_cast<PecaDuelo*>(q));
    return r;
}

// An empty neighbourhood makes the power unavailable, so it cannot be spent on nobody.
bool EstadoDuelo::pode_enraizar(const PecaDuelo* p) const {
    return poder_livre(*this, p, DadosDuelo::GUARDIAO) && p->mvd == 0 && p->recarga == 0 && !pecas_enraizar(p).empty();
}
