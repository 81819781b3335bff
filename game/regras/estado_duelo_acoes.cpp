// The piece actions of the side to act. Each checks everything before it
// changes anything, so a refusal leaves the state as it was.
#include <algorithm>
#include <functional>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"

namespace {

TextoLog::Valor nome(std::string var, char t) {
    return valor_classe(std::move(var), t);
}

template <class L, class T>
bool contem(const L& lista, const T& v) {
    return std::find(lista.begin(), lista.end(), v) != lista.end();
}

}  // namespace

// Turns a caller's pointer into a piece of this state, or null when it lies outside the piece
// list, as with a piece from a copy of the duel. The actions call it first, so their later checks
// and changes concern this state's own pieces.
PecaDuelo* EstadoDuelo::_propria(const PecaDuelo* p) {
    // std::less orders pointers into different arrays too.
    const std::less<const PecaDuelo*> antes;
    if (!p || pecas.empty() || antes(p, pecas.data()) || !antes(p, pecas.data() + pecas.size())) return nullptr;
    return &pecas[static_cast<size_t>(p - pecas.data())];
}

// Tests for null before reading the piece, so the result of _propria can be passed straight in.
bool EstadoDuelo::_pode_agir(const PecaDuelo* p) const {
    return p && fim < 0 && fase == Fase::acao && acoes > 0 && p->viva() && p->o == turno;
}

bool EstadoDuelo::mover(PecaDuelo* p, Casa casa) {
    p = _propria(p);
    // A pending piece blocks every further move: the side has to attack with it or decline before
    // moving again.
    if (!_pode_agir(p) || pendente != -1 || !contem(movimentos(p), casa)) return false;
    _guardar_antes();
    // Kept before the coordinates are overwritten, because the event needs both ends of the move.
    const Casa de = p->casa();
    p->x = casa.x;
    p->y = casa.y;
    p->mvd = 1;
    _emitir(evento::mover(p->id, de, casa));
    FrasesLog texto{{"regras.msg_moveu", {nome("p", p->t)}}};

    std::vector<LinhaPendente> contra;
    for (auto& l : pecas) {
        // Tested again for each possible striker, since an earlier counter-attack may have killed
        // the piece. If the first of two adjacent 'L' pieces kills it, the second does not strike.
        if (!p->viva() || p->protegida) break;
        if (!l.viva() || l.t != 'L' || l.o == p->o || l.congelada > 0 || cheb(l, *p) != 1) continue;
        _emitir(evento::contra_ataque(l.id, p->id));
        _emitir(evento::ataque(l.id, p->id, 'L', l.casa(), p->casa()));
        _golpe(p, 1);
        contra.push_back({.jogador = l.o,
                          .tipo = TipoLog::ataque,
                          .frases = {{"regras.msg_contra", {nome("p", l.t), nome("q", p->t)}}}});
    }

    // A survivor with a target keeps the action open: the entries are written now, the move before
    // its counter-attacks, and pendente marks the piece until agir or nao_atacar closes the
    // action. In the other cases _gastar ends it here.
    if (p->viva() && fim < 0 && !alvos(p).empty()) {
        _registrar(std::move(texto), turno, TipoLog::mover);
        for (auto& l : contra) _registrar_pendente(std::move(l));
        _soltar_pendentes();
        pendente = p->id;
        _emitir(evento::pode_atacar(p->id));
        return true;
    }
    _gastar(std::move(texto), TipoLog::mover, std::move(contra));
    return true;
}

bool EstadoDuelo::agir(PecaDuelo* p, PecaDuelo* q) {
    p = _propria(p);
    q = _propria(q);
    // While a move is pending, only the piece that moved may act, and only on a target within
    // reach.
    if (!_pode_agir(p) || !q || (pendente != -1 && pendente != p->id) || !alcanca(*p, *q)) return false;
    // An attack that completes a move keeps the snapshot from before the move.
    if (pendente == -1) _guardar_antes();
    pendente = -1;
    _emitir(evento::ataque(p->id, q->id, p->t, p->casa(), q->casa()));
    const std::vector<TextoLog::Valor> pq{nome("p", p->t), nome("q", q->t)};
    if (p->t == 'S') {
        // Heals at most 2 and not beyond the maximum: 4 of 5 gives 1, 1 of 5 gives 2, and a full
        // piece gives 0. The lower bound keeps a piece above its maximum from losing health.
        const int v = std::clamp(q->mx - q->hp, 0, 2);
        q->hp += v;
        _emitir(evento::cura(q->id, v));
        auto vars = pq;
        vars.push_back(valor_numero("n", v));
        _gastar({{"regras.msg_curou", std::move(vars)}}, TipoLog::cura);
        return true;
    }
    if (p->t == 'N') {
        // Changes the owner in place, so the piece keeps its id, its cell and its spot in the scan
        // order. No blow is struck.
        q->o = p->o;
        q->sh = 0;
        p->fe = 0;
        _emitir(evento::converter(q->id, q->o));
        _gastar({{"regras.msg_converteu", pq}}, TipoLog::ataque);
        return true;
    }
    const int d = dano_de(*p, *q);
    _golpe(q, d);
    // The extra hits of 1 spread around the target for 'M' but around the attacker for 'V'. The
    // target is passed as the piece to exclude, as it has already taken the main blow.
    if (p->t == 'M')
        for (PecaDuelo* r : _inimigos_ao_lado(q->casa(), p->o, q)) _golpe(r, 1);
    else if (p->t == 'V')
        for (PecaDuelo* r : _inimigos_ao_lado(p->casa(), p->o, q)) _golpe(r, 1);
    auto vars = pq;
    vars.push_back(valor_numero("n", d));
    // Built after the blow, since the sentence about a fall depends on whether q died. The number
    // logged is the damage worked out before the blow.
    _gastar(_caiu({"regras.msg_atacou", std::move(vars)}, *q), TipoLog::ataque);
    return true;
}

bool EstadoDuelo::nao_atacar() {
    if (pendente == -1 || fim >= 0 || fase != Fase::acao) return false;
    // Takes no snapshot and writes no entry, because mover has done both; only the action is left
    // to consume.
    pendente = -1;
    _consumir();
    return true;
}

bool EstadoDuelo::quebrar(PecaDuelo* p, Casa casa) {
    p = _propria(p);
    if (!_pode_agir(p) || !contem(pedras_quebraveis(p), casa)) return false;
    _guardar_antes();
    mapa[static_cast<size_t>(casa.y * DadosDuelo::W + casa.x)] = DadosDuelo::GRAMA;
    _emitir(evento::quebrar(p->id, casa));
    _gastar({{"regras.msg_quebrou", {nome("p", p->t)}}}, TipoLog::ataque);
    return true;
}

bool EstadoDuelo::construir(PecaDuelo* p, Casa casa) {
    p = _propria(p);
    if (!_pode_agir(p) || !contem(casas_construir(p), casa)) return false;
    _guardar_antes();
    // Copied while p can still be read, as the events and the log entry need these values after
    // the piece list has grown.
    const int construtor = p->id, o = p->o;
    const char classe = p->t;
    PecaDuelo& f = adicionar_peca(DadosDuelo::FLECHA, o, casa.x, casa.y);  // p may be gone from here on
    f.obra = ajustes->FLECHA_OBRA;
    f.criador = construtor;
    const int torre_id = f.id;
    _emitir(evento::construir(construtor, casa));
    _emitir(evento::surgir(torre_id));
    _gastar({{"regras.msg_construiu", {nome("p", classe), valor_numero("n", ajustes->FLECHA_OBRA)}}}, TipoLog::construir);
    return true;
}

bool EstadoDuelo::erguer_barreira(PecaDuelo* p, Casa a, Casa b) {
    p = _propria(p);
    if (!_pode_agir(p)) return false;
    const auto pares = pares_barreira(p);
    // The two cells are accepted in either order, but the pieces are created in the order the
    // caller gave, which sets their ids.
    if (!contem(pares, ParCasas{a, b}) && !contem(pares, ParCasas{b, a})) return false;
    _guardar_antes();
    const int golem = p->id, o = p->o;
    const char classe = p->t;
    _emitir(evento::barreira(golem, {a, b}));
    for (Casa c : {a, b}) {
        // Each piece is finished before the next is added, because the second add may move the
        // list and leave the first reference dangling.
        PecaDuelo& u = adicionar_peca(DadosDuelo::BARREIRA, o, c.x, c.y);
        u.obra = ajustes->BARREIRA_OBRA;
        u.hp = 1;
        u.criador = golem;
        _emitir(evento::surgir(u.id));
    }
    _gastar({{"regras.msg_barreira", {nome("p", classe), valor_numero("n", ajustes->BARREIRA_OBRA)}}},
            TipoLog::construir);
    return true;
}

bool EstadoDuelo::enraizar(PecaDuelo* p) {
    p = _propria(p);
    if (!_pode_agir(p) || !pode_enraizar(p)) return false;
    _guardar_antes();
    // These pointers hold through the loop below because no piece is added in between.
    const std::vector<PecaDuelo*> presas = pecas_enraizar(p);
    std::vector<Casa> casas;
    for (const PecaDuelo* q : presas) casas.push_back(q->casa());
    _emitir(evento::enraizar(p->id, std::move(casas)));
    // Statuses run down at the start of the other side's turns, so a piece of
    // the side to act needs one turn more to stay rooted through its own.
    for (PecaDuelo* q : presas) prender(q, ajustes->KAYMA_RAIZES + (q->o == turno ? 1 : 0));
    p->recarga = ajustes->KAYMA_RECARGA + 1;
    _gastar({{"regras.msg_enraizar", {nome("p", p->t), valor_numero("n", static_cast<int>(presas.size()))}}},
            TipoLog::ataque);
    return true;
}

// The id must name an existing piece even for nao_atacar, which does not use it. An acao that
// matches none of the names is treated as an attack, and agir refuses it when alvo_id finds no
// piece.
bool EstadoDuelo::aplicar_jogada(const PassoIA& j) {
    PecaDuelo* p = peca_por_id(j.id);
    if (!p) return false;
    if (j.acao == "mover") return mover(p, j.casa);
    if (j.acao == "nao_atacar") return nao_atacar();
    if (j.acao == "quebrar") return quebrar(p, j.casa);
    if (j.acao == "construir") return construir(p, j.casa);
    if (j.acao == "barreira") return erguer_barreira(p, j.casa, j.casa2);
    if (j.acao == "enraizar") return enraizar(p);
    return agir(p, peca_por_id(j.alvo_id));
}
