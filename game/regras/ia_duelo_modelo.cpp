// The computer's compact model of a duel: loading it from the state, making
// moves and turn starts with undo records, and taking them back.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/log.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"

namespace {

// Keeps a duel in parallel arrays indexed by slot, with _occ giving slot + 1 for each cell and 0
// for an empty one. _carregar fills them from the living pieces and adds a dormant slot for each
// builder that may still build. _aplicar plays a coded move and _turno_torre runs the start of a
// side's turn; both push old values on the undo stack before changing them. _desfazer pops back to
// a mark, so calls must be undone in reverse order. _jogada turns a code into a step and must be
// called on the position the code belongs to.
int kind_de(char letra) {
    switch (letra) {
        case 'G':
        case 'C':
        case 'B':
        case 'X':
        case 'P':
        case 'V':
        case 'E':
        case 'R':
            return IADuelo::K_ADJ;
        case 'L':
            return IADuelo::K_LANCA;
        case 'A':
            return IADuelo::K_ARCO;
        case 'M':
            return IADuelo::K_MAGO;
        case 'D':
            return IADuelo::K_DRAGAO;
        case 'Z':
        case 'Y':
            return IADuelo::K_BALAO;
        case 'N':
            return IADuelo::K_MONGE;
        case 'S':
            return IADuelo::K_CURA;
        default:
            return IADuelo::K_NADA;
    }
}

// The position in CLASSES is the index of every per-class table; -1 marks a letter the model
// doesn't hold, and _carregar skips such pieces.
int classe_do_modelo(char letra) {
    auto i = IADuelo::CLASSES.find(letra);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

}  // namespace

// Turns the settings into tables by class number, so move code never looks values up by letter. A
// null pointer takes the current settings.
IADuelo::IADuelo(std::shared_ptr<const Ajustes> aj) : _aj(std::move(aj)), _und(UNDO_MAX), _pilha(PILHA_MAX) {
    if (!_aj) _aj = Ajustes::atual();
    for (int c = 0; c < NC; ++c) {
        const char l = CLASSES[static_cast<size_t>(c)];
        _base[c] = _aj->dano_base(l);
        _tb[c] = _aj->tb(l);
        for (int d = 0; d < NC; ++d) _cb[c][d] = _aj->cb(l, CLASSES[static_cast<size_t>(d)]);
        _val[c] = DadosDuelo::valor(l);
        _kind[c] = kind_de(l);
        _pers[c] = DadosDuelo::e_personagem(l);
        for (Casa o : DadosDuelo::MV(l)) {
            const Passo p{static_cast<int8_t>(o.x), static_cast<int8_t>(o.y)};
            _mv[c].push_back(p);
            // _agua keeps only the steps of at most one cell: (1, 1) goes into both lists, (2, 0)
            // only into _mv.
            if (std::abs(o.x) <= 1 && std::abs(o.y) <= 1) _agua[c].push_back(p);
        }
        const bool construcao = l == 'T' || l == 'Q' || l == 'F' || l == 'U';
        // A class with no one-cell step gets the four orthogonal ones, except the buildings, which
        // stay without.
        if (_agua[c].empty() && !construcao)
            for (Casa o : ORT) _agua[c].push_back({static_cast<int8_t>(o.x), static_cast<int8_t>(o.y)});
    }
}

bool IADuelo::_carregar(const EstadoDuelo& e) {
    // Only living pieces take slots: the dead stay in the state's list for
    // ever, and counting them would let a long duel outgrow the move code.
    int vivas = 0, vagas = 0;
    // Counting comes before any write, so a refused load leaves the previous model untouched.
    for (const PecaDuelo& p : e.pecas) {
        if (!p.viva() || classe_do_modelo(p.t) < 0) continue;
        ++vivas;
        if (p.t == DadosDuelo::CONSTRUTOR && e.torres_do_construtor(&p) < _aj->FLECHA_MAX) ++vagas;
    }
    const int n = vivas + vagas;
    // A slot number must fit the six-bit target of a code and stay below QUEBRA, where other
    // actions begin.
    if (n > MAX_SLOTS) {
        char msg[96];
        std::snprintf(msg, sizeof msg, "%d peças, o código de jogada aceita até %d", n, MAX_SLOTS);
        base::erro("IADuelo", msg);
        return false;
    }
    _n = n;
    _vaga.fill(-1);
    _occ.fill(0);
    _mapa = e.mapa;
    _tw0 = _tw1 = -1;
    int i = 0;
    for (const PecaDuelo& p : e.pecas) {
        const int t = classe_do_modelo(p.t);
        if (!p.viva() || t < 0) continue;
        _t[i] = t;
        _o[i] = p.o;
        _x[i] = p.x;
        _y[i] = p.y;
        _hp[i] = p.hp;
        _mx[i] = p.mx;
        _ab[i] = p.ab;
        _sh[i] = p.sh;
        _hv[i] = p.hv;
        _mvd[i] = p.mvd;
        _id[i] = p.id;
        // Bit 1 is awake and bit 2 is damaged, so the value 1 means awake and undamaged.
        _fl[i] = (p.acordada ? 1 : 0) | (p.danificada ? 2 : 0);
        _cg[i] = p.congelada;
        _pr[i] = p.presa;
        _pt[i] = p.protegida;
        _md[i] = p.maldicao;
        _ob[i] = p.obra;
        _fe[i] = p.fe;
        if (EstadoDuelo::dentro(p.x, p.y)) _occ[_casa(i)] = static_cast<int8_t>(i + 1);
        if (t == CT && p.o == 0 && _tw0 < 0) _tw0 = i;
        if (t == CT && p.o == 1 && _tw1 < 0) _tw1 = i;
        ++i;
    }
    // Fixed before the loop, because i goes on growing as spare slots are appended after the real
    // pieces.
    const int pecas = i;
    for (int b = 0; b < pecas; ++b) {
        if (_t[b] != CCO) continue;
        const PecaDuelo* p = e.peca_por_id(_id[b]);
        // The same test as in the count above, so exactly n slots get filled.
        if (!p || e.torres_do_construtor(p) >= _aj->FLECHA_MAX) continue;
        _t[i] = CF;
        _o[i] = _o[b];
        _x[i] = _x[b];
        _y[i] = _y[b];
        // With 0 hp the spare slot is ignored by the scans for living pieces until a build raises
        // it; it isn't entered in _occ either.
        _hp[i] = 0;
        _mx[i] = _aj->vida_de(DadosDuelo::FLECHA);
        _ab[i] = _sh[i] = _mvd[i] = _fl[i] = _cg[i] = _pr[i] = _pt[i] = _md[i] = _ob[i] = _fe[i] = 0;
        _hv[i] = 1;
        _id[i] = -1;
        _vaga[b] = i;
        ++i;
    }
    _und_top = 0;
    _pilha_top = 0;
    _nos = 0;
    return true;
}

int IADuelo::_cheb(int a, int b) const {
    return std::max(std::abs(_x[a] - _x[b]), std::abs(_y[a] - _y[b]));
}

// Whether side s still has a living character; _turno_torre makes its tower crumble when it
// doesn't.
bool IADuelo::_wp(int s) const {
    for (int i = 0; i < _n; ++i)
        if (_hp[i] > 0 && _o[i] == s && _pers[_t[i]]) return true;
    return false;
}

// Tests reach by distance alone; pieces standing in between don't block.
bool IADuelo::_pode_alvo(int i, int j) const {
    if (_hp[j] <= 0 || j == i || _cg[i] > 0) return false;
    const bool aliado = _o[j] == _o[i];
    // Protection only stops opponents, so an ally can still heal the piece.
    if (!aliado && _pt[j]) return false;
    const int dx = std::abs(_x[i] - _x[j]), dy = std::abs(_y[i] - _y[j]);
    const int d = std::max(dx, dy);
    switch (_kind[_t[i]]) {
        case K_CURA: {
            const int tj = _t[j];
            // Heals wounded allies within 2 cells, but not three of the building classes.
            return aliado && tj != CT && tj != CQ && tj != CU && d >= 1 && d <= 2 && _hp[j] < _mx[j];
        }
        case K_ADJ:
            return !aliado && d == 1;
        case K_LANCA:
        case K_DRAGAO:
            // Straight lines only: (2, 0) is in reach, (1, 1) is not.
            return !aliado && (dx == 0 || dy == 0) && d >= 1 && d <= 2;
        case K_ARCO:
            // Never adjacent. Range is 3, or 4 if the piece stayed still last turn and hasn't
            // moved in this one.
            return !aliado && d >= 2 && d <= (_hv[i] && !_mvd[i] ? 4 : 3);
        case K_MAGO:
            return !aliado && d >= 1 && d <= 3;
        case K_BALAO:
            return !aliado && d == 1 && (_t[j] == CT || _t[j] == CF);
        case K_MONGE:
            // Converts only characters whose hp is no more than the faith gathered so far.
            return !aliado && d >= 1 && d <= 2 && _pers[_t[j]] && _hp[j] <= _fe[i];
        default:
            return false;
    }
}

// Damage before the target's reductions, never below 1: base 3, bonus 1 and a matchup of -5 still
// deal 1.
int IADuelo::_dano(int i, int j) const {
    const int ti = _t[i], tj = _t[j];
    int d = _base[ti] + _ab[i] + _cb[ti][tj];
    if (tj == CT || tj == CF) d += _tb[ti];
    // The extra 3 needs movement, either in this turn or in the side's previous one.
    if (ti == CE && (!_hv[i] || _mvd[i])) d += 3;
    return std::max(1, d);
}

// Forest takes off 1, and an adjacent allied CP another 1 from hits of 3 or more. The first CP
// found ends the search, so several don't add up, and a CP doesn't cover itself.
int IADuelo::_red(int r, int d) const {
    int red = _mapa[_casa(r)] == DadosDuelo::FLORESTA ? 1 : 0;
    if (d >= 3)
        for (int p = 0; p < _n; ++p)
            if (p != r && _hp[p] > 0 && _t[p] == CP && _o[p] == _o[r] && _cheb(p, r) == 1) return red + 1;
    return red;
}

// Every hit goes through here except the curse. Reductions can't bring a hit under 1: 3 damage in
// forest beside a CP becomes 1. The shield absorbs next, so shield 2 against 3 leaves 1 for the
// hp.
void IADuelo::_hd(int r, int d) {
    if (d > 1) d = std::max(1, d - _red(r, d));
    _empilhar(0, r, _hp[r], _sh[r], _o[r]);
    const int absorvido = std::clamp(_sh[r], 0, std::max(0, d));
    _sh[r] -= absorvido;
    _hp[r] -= d - absorvido;
    if (_hp[r] <= 0) {
        // The cell is freed but the coordinates stay, since undoing needs them to put the piece
        // back and splash may still be centred on it.
        _occ[_casa(r)] = 0;
        return;
    }
    if (_t[r] == CT) {
        // A hit the tower survives wakes it, even if the shield took it all. Below half it is also
        // marked damaged: of 10 hp, 4 sets the mark and 5 doesn't.
        int fl = _fl[r] | 1;
        if (2 * _hp[r] < _mx[r]) fl |= 2;
        if (fl != _fl[r]) {
            _empilhar(2, r, _fl[r]);
            _fl[r] = fl;
        }
    }
}

// The low six bits are the target, the next six the acting slot, and ACAO tells an action from a
// move. The code must be legal for the current position; nothing is checked here.
void IADuelo::_aplicar(int code) {
    const int p = (code >> 6) & 63;
    const int alvo = code & 63;
    if (!(code & ACAO)) {
        _empilhar(1, p, _x[p], _y[p], _mvd[p]);
        _occ[_casa(p)] = 0;
        // Cells are numbered by rows of five: 17 is x 2, y 3.
        _x[p] = alvo % 5;
        _y[p] = alvo / 5;
        _occ[alvo] = static_cast<int8_t>(p + 1);
        _mvd[p] = 1;
        // Each living, unfrozen enemy CL beside the new cell strikes for 1 until the mover falls.
        // _occ is already updated, so a death clears the right cell.
        for (int l = 0; l < _n && _hp[p] > 0; ++l)
            if (_t[l] == CL && _hp[l] > 0 && _o[l] != _o[p] && !_cg[l] && !_pt[p] && _cheb(l, p) == 1) _hd(p, 1);
        return;
    }
    // The higher range has to be tested first, because its values also pass the QUEBRA test.
    if (alvo >= CONSTROI) {
        const int v = _vaga[p];
        const Casa d = VIZ8[alvo - CONSTROI];
        // Cell, owner and building time are saved before being overwritten. The owner is copied
        // from the builder below because a conversion may have changed its side since loading.
        _empilhar(6, v, _casa(v), _o[v], _ob[v]);
        _x[v] = _x[p] + d.x;
        _y[v] = _y[p] + d.y;
        _hp[v] = _mx[v];
        _sh[v] = 0;
        _o[v] = _o[p];
        _ob[v] = _aj->FLECHA_OBRA;
        _occ[_casa(v)] = static_cast<int8_t>(v + 1);
        return;
    }
    if (alvo >= QUEBRA) {
        const Casa d = ORT[alvo - QUEBRA];
        const int c = (_y[p] + d.y) * 5 + _x[p] + d.x;
        _empilhar(3, p, c, _mapa[c]);
        _mapa[c] = DadosDuelo::GRAMA;
        return;
    }
    const int q = alvo;
    const int tp = _t[p];
    if (tp == CS) {
        _empilhar(0, q, _hp[q], _sh[q], _o[q]);
        // Healing stops at the maximum: 4 of 5 becomes 5.
        _hp[q] = std::min(_mx[q], _hp[q] + 2);
        return;
    }
    if (tp == CN) {
        _empilhar(0, q, _hp[q], _sh[q], _o[q]);
        // The target changes side where it stands, loses its shield, and the converter's faith
        // drops to 0.
        _o[q] = _o[p];
        _sh[q] = 0;
        _empilhar(8, p, _fe[p]);
        _fe[p] = 0;
        return;
    }
    _hd(q, _dano(p, q));
    if (tp != CM && tp != CV) return;
    // CM splashes around its target and CV around itself, for 1 each; the main target is excluded,
    // having already been hit.
    const int centro = tp == CM ? q : p;
    for (int k = 0; k < _n; ++k)
        if (k != q && _hp[k] > 0 && _o[k] != _o[p] && _cheb(k, centro) == 1) _hd(k, 1);
}

// Newest first matters: when a value was changed twice, the older record must be written last.
void IADuelo::_desfazer(int marca) {
    while (_und_top > marca) {
        const Registro& r = _und[static_cast<size_t>(--_und_top)];
        const int i = r.slot;
        switch (r.tipo) {
            case 0:
                _hp[i] = r.a;
                _sh[i] = r.b;
                _o[i] = r.c;
                // Hp back above 0 also covers a piece that had fallen, so its cell is claimed
                // again.
                if (_hp[i] > 0) _occ[_casa(i)] = static_cast<int8_t>(i + 1);
                break;
            case 1:
                // Cleared before the coordinates change, while they still point at the cell being
                // left.
                _occ[_casa(i)] = 0;
                _x[i] = r.a;
                _y[i] = r.b;
                _mvd[i] = r.c;
                _occ[_casa(i)] = static_cast<int8_t>(i + 1);
                break;
            case 2:
                _fl[i] = r.a;
                break;
            case 3:
                _mapa[r.a] = static_cast<uint8_t>(r.b);
                break;
            case 4:
                _cg[i] = r.a;
                break;
            case 5:
                _sh[i] = r.a;
                _hv[i] = r.b;
                _mvd[i] = r.c;
                break;
            case 6:
                // The record keeps the spare slot's cell before the build, so
                // an undone build leaves the slot exactly as loaded.
                _occ[_casa(i)] = 0;
                _hp[i] = 0;
                _x[i] = r.a % 5;
                _y[i] = r.a / 5;
                _o[i] = r.b;
                _ob[i] = r.c;
                break;
            case 7:
                _ob[i] = r.a;
                break;
            case 8:
                _fe[i] = r.a;
                break;
            case 9:
                _pr[i] = r.a;
                break;
            case 10:
                _pt[i] = r.a;
                break;
            case 11:
                _md[i] = r.a;
                break;
            default:
                break;
        }
    }
}

// Nearest unprotected enemy character in range, or -1. Equal distance goes to the lower hp, then
// to the lower slot: at distance 2, 3 hp is chosen over 5.
int IADuelo::_mais_perto(int atirador, int alcance) const {
    int melhor = -1, melhor_d = 0;
    for (int j = 0; j < _n; ++j) {
        if (_hp[j] <= 0 || _o[j] == _o[atirador] || !_pers[_t[j]] || _pt[j]) continue;
        const int d = _cheb(j, atirador);
        if (d > alcance) continue;
        if (melhor < 0 || d < melhor_d || (d == melhor_d && _hp[j] < _hp[melhor])) {
            melhor = j;
            melhor_d = d;
        }
    }
    return melhor;
}

// Start of the turn of s, in a fixed order: upkeep of all pieces, tower shot, crumbling, arrow
// towers, temple healing.
void IADuelo::_turno_torre(int s) {
    for (int i = 0; i < _n; ++i) {
        if (_o[i] == s) {
            // Remembers whether the piece stayed still in its last turn, before the moved mark is
            // cleared.
            const int hv = _mvd[i] ? 0 : 1;
            if (_sh[i] || _mvd[i] || _hv[i] != hv) {
                _empilhar(5, i, _sh[i], _hv[i], _mvd[i]);
                _sh[i] = 0;
                _hv[i] = hv;
                _mvd[i] = 0;
            }
            if (_pt[i]) {
                _empilhar(10, i, _pt[i]);
                _pt[i] = 0;
            }
            continue;
        }
        // From here on the piece isn't owned by s: its faith grows and its freeze, root and curse
        // count down when the opposing turn starts.
        const bool viva = _hp[i] > 0;
        if (viva && _t[i] == CN) {
            _empilhar(8, i, _fe[i]);
            ++_fe[i];
        }
        if (_cg[i] > 0) {
            _empilhar(4, i, _cg[i]);
            --_cg[i];
        }
        if (_pr[i] > 0) {
            _empilhar(9, i, _pr[i]);
            --_pr[i];
        }
        if (viva && _md[i] > 0) {
            _empilhar(11, i, _md[i]);
            --_md[i];
            _empilhar(0, i, _hp[i], _sh[i], _o[i]);
            // Taken straight from the hp, so neither shield nor forest softens the curse.
            _hp[i] -= _aj->MALDICAO_DANO;
            if (_hp[i] <= 0) _occ[_casa(i)] = 0;
        }
    }
    const int k = _torre_de(s);
    // Without a living tower the arrow towers and temples of s do nothing either.
    if (k < 0 || _hp[k] <= 0) return;
    if (_fl[k] == 1 && !_cg[k]) {
        const int alvo = _mais_perto(k, _aj->TORRE_ALCANCE);
        if (alvo >= 0) _hd(alvo, _aj->TORRE_TIRO);
    }
    if (!_wp(s)) _hd(k, _aj->TORRE_DESMORONA);
    for (int f = 0; f < _n; ++f) {
        if (_t[f] != CF || _o[f] != s || _hp[f] <= 0) continue;
        // A tower still being built counts down instead of shooting: with 1 left it reaches 0 now
        // and first fires at the next start.
        if (_ob[f] > 0) {
            _empilhar(7, f, _ob[f]);
            --_ob[f];
            continue;
        }
        const int alvo = _mais_perto(f, _aj->FLECHA_ALCANCE);
        if (alvo >= 0) _hd(alvo, _aj->FLECHA_TIRO);
    }
    for (int q = 0; q < _n; ++q) {
        // Checked for each temple, so healing stops at full hp and never revives a tower that has
        // just crumbled.
        if (_hp[k] <= 0 || _hp[k] >= _mx[k]) break;
        if (_t[q] != CQ || _o[q] != s || _hp[q] <= 0) continue;
        _empilhar(0, k, _hp[k], _sh[k], _o[k]);
        _hp[k] = std::min(_mx[k], _hp[k] + _aj->TEMPLO_CURA);
    }
}

PassoIA IADuelo::_jogada(int code) const {
    const int p = (code >> 6) & 63;
    const int alvo = code & 63;
    PassoIA j;
    j.id = _id[p];
    if (!(code & ACAO)) {
        j.acao = "mover";
        j.casa = {alvo % 5, alvo / 5};
    } else if (alvo >= CONSTROI) {
        const Casa d = VIZ8[alvo - CONSTROI];
        j.acao = "construir";
        j.casa = {_x[p] + d.x, _y[p] + d.y};
    } else if (alvo >= QUEBRA) {
        const Casa d = ORT[alvo - QUEBRA];
        j.acao = "quebrar";
        j.casa = {_x[p] + d.x, _y[p] + d.y};
    } else {
        j.acao = "agir";
        j.casa = {_x[alvo], _y[alvo]};
        // For a target in a spare slot this is -1, as the state has no such piece; the cell still
        // identifies it.
        j.alvo_id = _id[alvo];
    }
    return j;
}
