// Cards in play: valid targets, the interactive play in three steps, the play
// in one call and the bookkeeping of a played card.
#include <algorithm>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"

namespace {

// Card numbers are cast to size_t to index the tables, where a negative one would become a huge
// index. Every entry point therefore passes through this test first.
bool valida(int carta) {
    return carta >= 0 && carta < DadosDuelo::NCARTAS;
}

// Does no range check of its own: call it only with a number that valida has accepted.
char tipo_alvo(int carta) {
    return DadosDuelo::CARTAS[static_cast<size_t>(carta)].g;
}

bool contem(const std::vector<Casa>& cs, Casa c) {
    return std::find(cs.begin(), cs.end(), c) != cs.end();
}

}  // namespace

// Lower and upper case differ: 'a' takes only own characters while 'A' also takes own towers, and
// 'E' narrows 'e' to enemy characters. Protection matters only against the enemy. Any other letter
// accepts no piece, which is how jogar_carta refuses a piece given to a card that takes none.
bool EstadoDuelo::alvo_valido_tipo(char g, const PecaDuelo& p, int o) {
    switch (g) {
        case 'a':
            return p.o == o && DadosDuelo::e_personagem(p.t);
        case 'A':
            return p.o == o && p.t != DadosDuelo::TEMPLO && p.t != DadosDuelo::BARREIRA;
        case 'e':
            return p.o != o && !DadosDuelo::e_construcao(p.t) && !p.protegida;
        case 'E':
            return p.o != o && DadosDuelo::e_personagem(p.t) && !p.protegida;
        default:
            return false;
    }
}

// Sides are judged from turno, so the answer is always for the player whose turn it is.
bool EstadoDuelo::alvo_valido_carta(int carta, const PecaDuelo* p) const {
    if (!valida(carta) || !p || !p->viva() || !alvo_valido_tipo(tipo_alvo(carta), *p, turno)) return false;
    if (DadosDuelo::id_carta(carta) == DadosDuelo::VENDAVAL) return !casa_vendaval(p).nenhuma();
    return true;
}

// The push is one row towards the owner's own back row: y grows for side 0 and shrinks for side 1.
// A side 0 piece at (4, 7) would land on (4, 8). An edge, stone, water or another piece there
// gives SEM_CASA, and the card then has no valid target.
Casa EstadoDuelo::casa_vendaval(const PecaDuelo* p) const {
    if (!p || !p->viva() || !DadosDuelo::e_personagem(p->t)) return SEM_CASA;
    const Casa c{p->x, p->y + (p->o == 0 ? 1 : -1)};
    const int t = terreno(c.x, c.y);
    if (t < 0 || t == DadosDuelo::PEDRA || t == DadosDuelo::AGUA || peca_em(c.x, c.y)) return SEM_CASA;
    return c;
}

bool EstadoDuelo::carta_tem_alvo(int carta) const {
    if (!valida(carta)) return false;
    const char g = tipo_alvo(carta);
    if (g == 'n') return false;
    if (carta_pede_casa(carta)) {
        if (casas_carta(carta, turno).empty()) return false;
        if (DadosDuelo::id_carta(carta) == "tele") {
            const PecaDuelo* k = torre(turno);
            // The tower pays the cost in life, so it must keep at least 1. With a cost of 3, a
            // tower at 4 may pay and one at 3 may not.
            if (!k || k->hp <= ajustes->TELE_CUSTO) return false;
        }
        // Cards aimed only at a cell are settled by now. Those that want a piece as well go on to
        // the search for one.
        if (alvo_e_casa(g)) return true;
    }
    return std::any_of(pecas.begin(), pecas.end(), [&](const PecaDuelo& p) { return alvo_valido_carta(carta, &p); });
}

bool EstadoDuelo::alvo_e_casa(char g) {
    return g == 'c' || g == 'p' || g == 'f';
}

// Covers two kinds of card: those whose whole target is a cell, and those that take a piece first
// and then a cell.
bool EstadoDuelo::carta_pede_casa(int carta) {
    if (!valida(carta)) return false;
    const Carta& c = DadosDuelo::CARTAS[static_cast<size_t>(carta)];
    return alvo_e_casa(c.g) || c.casa;
}

void EstadoDuelo::escolher_carta(int carta) {
    if (fim >= 0 || fase != Fase::carta || !valida(carta) || !mao.contem(static_cast<int8_t>(carta))) return;
    const char g = tipo_alvo(carta);
    // A card without any valid target is played at once too. It is spent and logged, but _jogar
    // skips its effect.
    if (g == 'n' || !carta_tem_alvo(carta)) {
        _jogar(carta, nullptr, SEM_CASA);
        return;
    }
    carta_alvo = carta;
    carta_peca = -1;
    fase = alvo_e_casa(g) ? Fase::casa : Fase::alvo;
}

// Second step for cards that take a piece. It either plays the card or, when a cell is still
// needed, moves on to Fase::casa; both return true.
bool EstadoDuelo::jogar_carta_em(PecaDuelo* p) {
    p = _propria(p);
    if (fim >= 0 || fase != Fase::alvo || !valida(carta_alvo) || !alvo_valido_carta(carta_alvo, p)) return false;
    if (carta_pede_casa(carta_alvo)) {
        // The id is kept rather than the pointer, and jogar_carta_na_casa looks the piece up again
        // and checks it once more.
        carta_peca = p->id;
        fase = Fase::casa;
        return true;
    }
    _jogar(carta_alvo, p, SEM_CASA);
    return true;
}

bool EstadoDuelo::jogar_carta_na_casa(Casa casa) {
    if (fim >= 0 || fase != Fase::casa || !valida(carta_alvo) || !contem(casas_carta(carta_alvo, turno), casa))
        return false;
    PecaDuelo* t = nullptr;
    if (!alvo_e_casa(tipo_alvo(carta_alvo))) {
        t = peca_por_id(carta_peca);
        if (!alvo_valido_carta(carta_alvo, t)) return false;
    }
    _jogar(carta_alvo, t, casa);
    return true;
}

// Plays from any phase but acao, without going through the choosing phases. Missing targets are
// accepted and waste the card, but wrong or half-given ones are refused: a piece without its cell,
// or a cell without the piece the card also needs.
bool EstadoDuelo::jogar_carta(int carta, PecaDuelo* alvo, Casa casa) {
    if (fim >= 0 || fase == Fase::acao || !valida(carta) || !mao.contem(static_cast<int8_t>(carta))) return false;
    if (alvo) {
        alvo = _propria(alvo);
        if (!alvo_valido_carta(carta, alvo)) return false;
    }
    if (carta_pede_casa(carta)) {
        if (!casa.nenhuma()) {
            if (!carta_tem_alvo(carta) || !contem(casas_carta(carta, turno), casa)) return false;
            if (!alvo && !alvo_e_casa(tipo_alvo(carta))) return false;
        } else if (alvo) {
            return false;
        }
    }
    _jogar(carta, alvo, casa);
    return true;
}

// Does the play itself without checking the card or its targets: the callers have done so. It
// always ends the card phase, empties the hand and runs the end check.
void EstadoDuelo::_jogar(int carta, PecaDuelo* t, Casa casa) {
    const std::string_view id = DadosDuelo::id_carta(carta);
    const bool volta = id == DadosDuelo::RETROCEDER;
    const int o = turno;
    const auto lado = static_cast<size_t>(o);
    // The snapshot must precede every change below. It includes emergencia, so undoing gives that
    // card back, but not estoque, so spent copies stay spent. The undo card takes no snapshot of
    // its own.
    if (!volta) _guardar_antes();
    if (id == DadosDuelo::EMERGENCIA)
        emergencia[lado] = false;
    else if (estoque[lado].tem(carta))
        estoque[lado].definir(carta, estoque[lado].copias(carta) - 1);
    _emitir(evento::carta(o, id, t ? t->id : -1, casa));

    // The line is built before the effect, while t still points to the piece as it was. Undoing
    // replaces the whole piece list, so t must not be read afterwards.
    FrasesLog texto;
    if (t)
        texto.push_back({t->o == o ? "regras.hist_carta_aliado" : "regras.hist_carta_inimigo",
                         {valor_carta("c", id), valor_classe("p", t->t)},
                         t->t});
    else
        texto.push_back({"regras.hist_carta", {valor_carta("c", id)}});
    // _retroceder writes its own log line, so the undo card has to be logged first to keep the
    // order. Other cards are logged after their effect, followed by the lines that effect
    // deferred.
    if (volta) _registrar(texto, o, TipoLog::carta);

    const bool com_efeito =
        carta_pede_casa(carta) ? !casa.nenhuma() && (alvo_e_casa(tipo_alvo(carta)) || t) : tipo_alvo(carta) == 'n' || t;
    if (com_efeito) aplicar_efeito_carta(carta, o, t, casa);

    carta_alvo = -1;
    carta_peca = -1;
    fase = Fase::acao;
    mao.clear();
    if (!volta) _registrar(std::move(texto), o, TipoLog::carta);
    _soltar_pendentes();
    _checar();
}

void EstadoDuelo::aplicar_efeito_carta(int carta, int o, PecaDuelo* t, Casa casa) {
    // Several effects use o to index arrays of two, so any other side is stopped here.
    if (!valida(carta) || (o != 0 && o != 1)) return;
    (this->*EFEITOS_CARTA[static_cast<size_t>(carta)])(o, _propria(t), casa);
}
