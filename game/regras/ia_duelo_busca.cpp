// The move search over the model: generation with ordering keys kept in a
// short sorted segment, the evaluation, negamax with fail-soft alpha-beta
// under narrow beams, the root of the computer's own turn and iterative
// deepening against a deadline.
#include <algorithm>
#include <cstdlib>

#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"

// Keeps the segment of _pilha at base in descending order with at most bw keys and returns its new
// length. When it is full, a key must beat the last one to enter and then overwrites it; with bw 0
// nothing is stored.
int IADuelo::_inserir(int base, int n, int bw, int64_t chave) {
    int64_t* p = _pilha.data() + base;
    int pos;
    if (n == bw) {
        if (n == 0 || chave <= p[n - 1]) return n;
        pos = n - 1;
    } else {
        pos = n++;
    }
    while (pos > 0 && p[pos - 1] < chave) {
        p[pos] = p[pos - 1];
        --pos;
    }
    p[pos] = chave;
    return n;
}

// Ordering estimate only, never a value of the search. With dmg 3 against a tower of 3 life it
// gives 20 + 12 + 60 + 30 = 122. Class CS gets a flat 8, whatever the target.
int IADuelo::_nota_ataque(int i, int j, int dmg) const {
    if (_t[i] == CS) return 8;
    int nota = 20 + 4 * dmg;
    if (_t[j] == CT)
        nota += 60;
    else if (_t[j] == CF)
        nota += 20;
    if (_hp[j] <= dmg) nota += 30;
    return nota;
}

// Scores each target with the attacker's _base value. Ties keep the lowest slot, and -1 means that
// no target can be attacked.
int IADuelo::_melhor_alvo(int i) const {
    int melhor = -1, nota = 0;
    const int dmg = _base[_t[i]];
    for (int j = 0; j < _n; ++j) {
        if (!_pode_alvo(i, j)) continue;
        const int v = _nota_ataque(i, j, dmg);
        if (melhor < 0 || v > nota) {
            melhor = j;
            nota = v;
        }
    }
    return melhor;
}

// Call it right after _aplicar(code), since the target is chosen from the position the move left.
// The caller takes its undo mark before both, so one _desfazer removes the move and its attack
// together.
void IADuelo::_seguir_ataque(int code) {
    if (!mover_atacar || (code & ACAO)) return;
    const int p = (code >> 6) & 63;
    if (_hp[p] <= 0) return;
    const int alvo = _melhor_alvo(p);
    if (alvo >= 0) _aplicar(ACAO | (p << 6) | alvo);
}

// Writes the best bw keys from base upwards and leaves _pilha_top alone: the caller must raise it
// past the returned count before it recurses, or the next generation overwrites these keys.
int IADuelo::_gerar(int s, int bw, int base) {
    int n = 0, ordem = 0;
    auto oferecer = [&](int code, int nota) {
        // The score sits above bit 26, the generation order in bits 13-25 and the code in bits
        // 0-12, so one integer comparison ranks by score and then by who came first. NOTA_BASE
        // keeps the sum positive when a retreating step has a negative score.
        const int64_t chave = ((nota + NOTA_BASE) << NOTA_DESLOCA) | (int64_t{8191 - ordem} << BITS_JOGADA) | code;
        n = _inserir(base, n, bw, chave);
        ++ordem;
    };
    const int torre = _torre_de(1 - s);
    const int tx = torre >= 0 ? _x[torre] : 0, ty = torre >= 0 ? _y[torre] : 0;
    auto ate_torre = [&](int x, int y) { return torre >= 0 ? std::max(std::abs(x - tx), std::abs(y - ty)) : 0; };

    for (int i = 0; i < _n; ++i) {
        const int t = _t[i];
        if (_hp[i] <= 0 || _o[i] != s || !_pers[t] || _cg[i] > 0) continue;
        const int dmg = _base[t];
        const int xi = _x[i], yi = _y[i];
        const int quem = i << 6;

        const int vaga = _vaga[i];
        // Building needs a spare slot with no life in it and a builder that has not moved. Cells
        // near row 5 score higher, plus 4 per enemy character in range: row 4 with two such
        // enemies gives 10 - 1 + 8 = 17.
        if (t == CCO && !_mvd[i] && vaga >= 0 && _hp[vaga] <= 0) {
            for (int d = 0; d < 8; ++d) {
                const int x = xi + VIZ8[d].x, y = yi + VIZ8[d].y;
                if (!EstadoDuelo::dentro(x, y)) continue;
                const int c = y * 5 + x;
                if (_occ[c] || _mapa[c] == DadosDuelo::PEDRA || _mapa[c] == DadosDuelo::AGUA) continue;
                int nota = 10 - std::abs(y - 5);
                for (int j = 0; j < _n; ++j)
                    if (_hp[j] > 0 && _o[j] != s && _pers[_t[j]] &&
                        std::max(std::abs(_x[j] - x), std::abs(_y[j] - y)) <= _aj->FLECHA_ALCANCE)
                        nota += 4;
                oferecer(ACAO | quem | (CONSTROI + d), nota);
            }
        }
        if (t == CR) {
            for (int d = 0; d < 4; ++d) {
                const int x = xi + ORT[d].x, y = yi + ORT[d].y;
                if (!EstadoDuelo::dentro(x, y) || _mapa[y * 5 + x] != DadosDuelo::PEDRA) continue;
                // Stone on a cell closer to the enemy tower than the piece scores 10, other stone
                // 4.
                oferecer(ACAO | quem | (QUEBRA + d), ate_torre(x, y) < ate_torre(xi, yi) ? 10 : 4);
            }
        }

        // Candidates are gathered once and reused for every step below: own pieces for class CS,
        // enemy pieces for the others. _cand is shared by the whole instance, which works because
        // _gerar is done with it before any recursion.
        int nc = 0;
        const bool cura = t == CS;
        for (int j = 0; j < _n; ++j)
            if (j != i && _hp[j] > 0 && (_o[j] == s) == cura) _cand[nc++] = static_cast<int8_t>(j);
        for (int k = 0; k < nc; ++k) {
            const int j = _cand[k];
            if (_pode_alvo(i, j)) oferecer(ACAO | quem | j, _nota_ataque(i, j, dmg));
        }

        // This test comes after the attacks on purpose: a piece that may not step can still have
        // its attacks offered.
        if ((t == CY && (!_hv[i] || _mvd[i])) || _pr[i] > 0) continue;
        const Passos& passos = _mapa[yi * 5 + xi] == DadosDuelo::AGUA ? _agua[t] : _mv[t];
        const int d0 = ate_torre(xi, yi);
        const int mvd = _mvd[i];
        for (const Passo& o : passos) {
            const int x = xi + o.dx, y = yi + o.dy;
            if (!EstadoDuelo::dentro(x, y)) continue;
            const int c = y * 5 + x;
            if (_occ[c] || _mapa[c] == DadosDuelo::PEDRA) continue;
            // Two points per cell gained towards the enemy tower: going from distance 6 to 4 gives
            // 4, and backing off by one gives -2.
            int nota = 2 * (d0 - ate_torre(x, y));
            if (nc > 0) {
                // The piece is placed on the new cell without an undo record, just so _pode_alvo
                // answers from there. All three fields must be put back before the next step. The
                // best attack found is added to the score, matching the attack that _seguir_ataque
                // will make.
                _x[i] = x;
                _y[i] = y;
                _mvd[i] = 1;
                int melhor = -1;
                for (int k = 0; k < nc; ++k) {
                    const int j = _cand[k];
                    if (_pode_alvo(i, j)) melhor = std::max(melhor, _nota_ataque(i, j, dmg));
                }
                _x[i] = xi;
                _y[i] = yi;
                _mvd[i] = mvd;
                if (melhor >= 0) nota += melhor;
            }
            oferecer(c | quem, nota);
        }
    }
    return n;
}

double IADuelo::_valor_personagem(double vida, double valor, int ab, int sh) {
    return vida * valor + VALOR_BONUS * ab + VALOR_BONUS * sh;
}

// The sum is taken from the side of s, so for owners 0 and 1 swapping s only flips the sign, which
// negamax relies on.
double IADuelo::_ev(int s) const {
    double v = 0.0;
    bool tem[2] = {false, false};
    for (int i = 0; i < _n; ++i) {
        if (_hp[i] <= 0) continue;
        const int t = _t[i];
        const int o = _o[i];
        double x;
        if (t == CT) {
            x = _hp[i] * VALOR_TORRE;
        } else if (!_pers[t]) {
            x = _hp[i] * _val[t];
        } else {
            tem[o & 1] = true;
            x = _valor_personagem(_hp[i], _val[t], _ab[i], _sh[i]);
            const int k = _torre_de(1 - o);
            // Draws characters towards the enemy tower: being 5 cells away costs 5 * 0.4 = 2
            // points.
            if (k >= 0) x -= PESO_DISTANCIA * _cheb(i, k);
        }
        v += o == s ? x : -x;
    }
    // A side without any character loses SOZINHA; if both lack one, the two terms cancel out.
    for (int o = 0; o < 2; ++o)
        if (!tem[o]) v += o == s ? -SOZINHA : SOZINHA;
    return v;
}

// Writes valor only when it returns true. Adding the remaining depth d makes an earlier win worth
// more: 100003 with 3 plies left against 100001 with 1. The own tower is tested first, so s loses
// if both are gone. When _wp holds for neither side, tower life decides, and equal life is worth
// 0.
bool IADuelo::_terminal(int s, int d, double& valor) const {
    const int minha = _torre_de(s), dele = _torre_de(1 - s);
    const double fim = VITORIA + d;
    if (minha < 0 || _hp[minha] <= 0) {
        valor = -fim;
        return true;
    }
    if (dele < 0 || _hp[dele] <= 0) {
        valor = fim;
        return true;
    }
    if (_wp(0) || _wp(1)) return false;
    valor = _hp[minha] == _hp[dele] ? 0.0 : _hp[minha] > _hp[dele] ? fim : -fim;
    return true;
}

bool IADuelo::_relogio_vencido() const {
    // Relaxed order is enough because no other data is read on the strength of this flag.
    if (_cancelar && _cancelar->load(std::memory_order_relaxed)) return true;
    return _relogio && _relogio->ms() > _prazo;
}

// One ply for side s: the start-of-turn effects are applied inside the undo mark, then the body
// plays the action. The body repeats the terminal test because those effects come after the first
// one.
double IADuelo::_nm(int s, int d, double alfa, double beta) {
    double v;
    if (_terminal(s, d, v)) return v;
    const int marca = _und_top;
    _turno_torre(s);
    v = _nm_corpo(s, d, alfa, beta);
    _desfazer(marca);
    return v;
}

double IADuelo::_nm_corpo(int s, int d, double alfa, double beta) {
    double v;
    if (_terminal(s, d, v)) return v;
    ++_nos;
    // Leaves count towards the check too: a search made mostly of leaves
    // would otherwise read the clock far less often than every 32 nodes.
    if (_nos % 32 == 0 && !_estourou && _relogio_vencido()) _estourou = true;
    // Once time is out, every node answers with its static value, so the recursion unwinds
    // normally and still restores the undo and key stacks.
    if (d == 0 || _estourou) return _ev(s);

    const int base = _pilha_top;
    const int n = _gerar(s, (d > 3 ? 6 : 5) + _feixe, base);
    // A side with nothing to play passes, which costs one ply like a move.
    if (n == 0) return -_nm(1 - s, d - 1, -beta, -alfa);
    _pilha_top = base + n;
    double best = -INF;
    for (int k = 0; k < n; ++k) {
        const int code = static_cast<int>(_pilha[static_cast<size_t>(base + k)] & MASCARA_JOGADA);
        const int marca = _und_top;
        _aplicar(code);
        _seguir_ataque(code);
        // The window is negated and swapped for the opponent: (10, 30) becomes (-30, -10).
        v = -_nm(1 - s, d - 1, -beta, -alfa);
        _desfazer(marca);
        if (v > best) {
            best = v;
            if (best > alfa) alfa = best;
        }
        if (alfa >= beta) break;
    }
    _pilha_top = base;
    return best;
}

// With noise the window stays open, because noise must be added to an exact value and not to a
// bound. Without it, the best value so far closes the window, so lines that cannot beat it are cut
// early. Ties keep the earlier line.
void IADuelo::_valorar_linha(int s, int prof) {
    double real, v;
    if (_folga > 0.0) {
        real = -_nm(1 - s, prof, -INF, INF);
        v = real + _ruido->real_range(-_folga, _folga);
    } else {
        real = v = -_nm(1 - s, prof, -INF, -_best);
    }
    if (v > _best) {
        _best = v;
        _best_real = real;
        _seq = _cur;
    }
}

// Plans n remaining actions of the same side out of acts, recursing through _ramo_raiz until the
// turn is complete. Only the first action gets the wide beam; the narrower one holds down the
// product of the branches.
void IADuelo::_raiz(int n, int acts, int s, int prof) {
    const bool primeira = n == acts;
    const int bw = primeira ? FEIXE_RAIZ + 2 * _feixe : FEIXE_RAIZ_2 + _feixe;
    const int base = _pilha_top;
    const int k = _gerar(s, bw, base);
    if (k == 0) {
        // No action left to take: the line so far (possibly none) is a
        // finished turn, valued like any other, so a later action with no
        // move never drops the line that led to it.
        _valorar_linha(s, prof);
        return;
    }
    _pilha_top = base + k;
    int64_t* p = _pilha.data() + base;
    // The first move of the previous iteration goes to the front and the others keep their order.
    // If the beam did not keep it, nothing changes.
    if (primeira && _primeira_ant >= 0) {
        for (int i = 1; i < k; ++i) {
            if ((p[i] & MASCARA_JOGADA) != _primeira_ant) continue;
            const int64_t ant = p[i];
            for (int j = i; j > 0; --j) p[j] = p[j - 1];
            p[0] = ant;
            break;
        }
    }
    // Depth 1 ignores the time limit here, so there is a plan to return even when the budget is
    // already spent.
    const bool corte = prof > 1;
    for (int i = 0; i < k; ++i) {
        const int code = static_cast<int>(p[i] & MASCARA_JOGADA);
        const int marca = _und_top;
        _aplicar(code);
        const int mover = (code >> 6) & 63;
        if (mover_atacar && !(code & ACAO) && _hp[mover] > 0 && _melhor_alvo(mover) >= 0) {
            // At the root each target is a branch of its own, unlike below it, where
            // _seguir_ataque picks just one. The target slot goes into the line code: slot 3 adds
            // 8192 + (3 << 14) = 57344.
            for (int j = 0; j < _n; ++j) {
                if (!_pode_alvo(mover, j)) continue;
                const int marca2 = _und_top;
                _aplicar(ACAO | (mover << 6) | j);
                _ramo_raiz(code + SEGUE_ATAQUE + (j << 14), n, acts, s, prof);
                _desfazer(marca2);
                if (_estourou && corte) break;
            }
            if (!(_estourou && corte)) _ramo_raiz(code + SEGUE_RECUSA, n, acts, s, prof);
        } else {
            _ramo_raiz(code, n, acts, s, prof);
        }
        _desfazer(marca);
        if (_estourou && corte) break;
    }
    _pilha_top = base;
}

// Appends the code to _cur for the duration of the branch. A won position ends the line at once
// with VITORIA, without noise and without planning the actions left.
void IADuelo::_ramo_raiz(int code, int n, int acts, int s, int prof) {
    _cur.push_back(code);
    const int minha = _torre_de(s), dele = _torre_de(1 - s);
    const int vida_minha = minha >= 0 ? _hp[minha] : 0, vida_dele = dele >= 0 ? _hp[dele] : 0;
    if (vida_dele <= 0 || (!_wp(0) && !_wp(1) && vida_dele < vida_minha)) {
        if (VITORIA > _best) {
            _best = _best_real = VITORIA;
            _seq = _cur;
        }
    } else if (n > 1) {
        _raiz(n - 1, acts, s, prof);
    } else {
        _valorar_linha(s, prof);
    }
    _cur.pop_back();
}

int IADuelo::_feixe_seguro(int feixe, int acts, int prof_max) {
    // Keys held at once: the first root action, every further one, and one
    // beam per ply below; the extra width must leave them within the stack.
    const int fixo = FEIXE_RAIZ + FEIXE_RAIZ_2 * (acts - 1) + 6 * prof_max;
    // Each extra unit of width costs 2 keys at the first action, 1 at each further action and 1
    // per ply. With 1 action and depth 5 that is 7, so the width is capped at (4096 - 42) / 7 =
    // 579.
    const int por_feixe = 2 + (acts - 1) + prof_max;
    const int maximo = (PILHA_MAX - fixo) / por_feixe;
    return std::clamp(feixe, 0, maximo);
}

InfoPlano IADuelo::planejar_info(const EstadoDuelo& e, int limite_ms, int prof_max, double folga,
                                 const std::atomic<bool>* cancelar, int feixe, const RecursosIA& r) {
    const base::Relogio& relogio = r.relogio ? *r.relogio : base::relogio_real();
    const int64_t t0 = relogio.ms();
    InfoPlano info;
    auto ia = std::make_unique<IADuelo>(e.ajustes);
    if (!ia->_carregar(e)) return info;

    const int s = e.turno;
    const int acts = std::clamp(e.acoes, 1, ACOES_MAX);
    prof_max = std::clamp(prof_max, 1, PROF_MAX);
    ia->_relogio = &relogio;
    ia->_prazo = t0 + limite_ms;
    ia->_folga = folga > 0.0 ? folga : 0.0;
    ia->_feixe = _feixe_seguro(feixe, acts, prof_max);
    ia->_cancelar = cancelar;
    // _valorar_linha uses _ruido only when _folga is positive, so a generator is set up only then.
    // A lent generator is used in place and advances from call to call.
    if (ia->_folga > 0.0) {
        if (r.ruido) {
            ia->_ruido = r.ruido;
        } else {
            ia->_rng.randomize();
            ia->_ruido = &ia->_rng;
        }
    }

    Linha linha;
    double valor = 0.0, real = 0.0;
    for (int prof = 1; prof <= prof_max; ++prof) {
        const int64_t inicio = relogio.ms();
        ia->_best = ia->_best_real = -INF;
        ia->_seq.clear();
        ia->_cur.clear();
        ia->_estourou = false;
        ia->_raiz(acts, acts, s, prof);
        // An interrupted iteration has not compared all its lines, so it is dropped and the result
        // of the previous depth stands.
        if (ia->_estourou && prof > 1) break;
        linha = ia->_seq;
        valor = ia->_best;
        real = ia->_best_real;
        info.profundidade = prof;
        ia->_primeira_ant = linha.empty() ? -1 : linha[0] & MASCARA_JOGADA;
        if (ia->_estourou || valor >= VITORIA) break;
        const int64_t agora = relogio.ms();
        // Goes deeper only if the time left covers three times the last iteration: after one of 40
        // ms, 100 ms left stops the search and 120 ms does not.
        if (3 * (agora - inicio) > ia->_prazo - agora) break;
    }

    info.jogadas.reserve(3 * ACOES_MAX);
    // Replays the line on the model, turning each code into a step before applying it, so later
    // codes are read from the position they were planned in.
    for (int code : linha) {
        const int jogada = code & MASCARA_JOGADA;
        const int mover = (jogada >> 6) & 63;
        info.jogadas.push_back(ia->_jogada(jogada));
        ia->_aplicar(jogada);
        if (code & SEGUE_ATAQUE) {
            const int alvo = (code >> 14) & 63;
            info.jogadas.push_back(ia->_jogada(ACAO | (mover << 6) | alvo));
            ia->_aplicar(ACAO | (mover << 6) | alvo);
        } else if (code & SEGUE_RECUSA) {
            PassoIA recusa;
            recusa.acao = "nao_atacar";
            recusa.id = ia->_id[mover];
            info.jogadas.push_back(recusa);
        }
    }

    PassoIA poder;
    const bool comeca_movendo = info.jogadas.empty() || info.jogadas[0].acao == "mover";
    // A power replaces the whole plan, but only when no attack is pending and the plan is empty or
    // opens with a move. The test uses the value without noise, so noise cannot hide a winning
    // line.
    if (e.pendente < 0 && comeca_movendo && real < VITORIA && _poder(e, s, poder)) {
        info.jogadas.clear();
        info.jogadas.push_back(std::move(poder));
    }
    info.nos = ia->_nos;
    info.valor = valor;
    info.ms = relogio.ms() - t0;
    return info;
}

std::vector<PassoIA> IADuelo::planejar(const EstadoDuelo& e, int limite_ms, int prof_max, double folga,
                                       const std::atomic<bool>* cancelar, int feixe, const RecursosIA& r) {
    return planejar_info(e, limite_ms, prof_max, folga, cancelar, feixe, r).jogadas;
}
