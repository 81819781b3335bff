// The guardian's roots and the golem's barrier: powers the model does not
// hold, weighed on the duel state once the search has chosen its line.
#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"

namespace {

double nota_raizes(const EstadoDuelo& e, const PecaDuelo& w) {
    double nota = 0.0;
    for (const PecaDuelo* q : e.pecas_enraizar(&w)) {
        const double v = DadosDuelo::valor(q->t);
        if (q->o == w.o)
            nota -= 0.7 * v;
        else if (q->presa <= 0 && q->congelada <= 0)
            nota += v + 1.0;
    }
    return nota;
}

// 2 for every enemy character near the tower that a cell of the pair would
// stand between it and the tower, within two cells of it.
double nota_barreira(const EstadoDuelo& e, const PecaDuelo& torre, const ParCasas& par) {
    double nota = 0.0;
    for (const PecaDuelo& q : e.pecas) {
        if (!q.viva() || q.o == torre.o || !DadosDuelo::e_personagem(q.t)) continue;
        const int ate_torre = EstadoDuelo::cheb(q, torre);
        if (ate_torre > 5) continue;
        for (Casa c : par)
            if (cheb(c, torre.casa()) < ate_torre && cheb(c, q.casa()) <= 2) nota += 2.0;
    }
    return nota;
}

}  // namespace

bool IADuelo::_poder(const EstadoDuelo& e, int s, PassoIA& passo) {
    double melhor = 0.0;
    bool achou = false;
    const PecaDuelo* torre = e.torre(s);
    for (const PecaDuelo& p : e.pecas) {
        if (!p.viva() || p.o != s) continue;
        if (p.t == DadosDuelo::GUARDIAO && e.pode_enraizar(&p)) {
            const double nota = nota_raizes(e, p);
            if (nota >= NOTA_RAIZ && nota > melhor) {
                melhor = nota;
                achou = true;
                passo = {"enraizar", p.id, p.casa(), SEM_CASA, -1};
            }
        }
        if (p.t == DadosDuelo::GOLEM && torre) {
            for (const ParCasas& par : e.pares_barreira(&p)) {
                const double nota = nota_barreira(e, *torre, par);
                if (nota >= NOTA_BARREIRA && nota > melhor) {
                    melhor = nota;
                    achou = true;
                    passo = {"barreira", p.id, par[0], par[1], -1};
                }
            }
        }
    }
    return achou;
}
