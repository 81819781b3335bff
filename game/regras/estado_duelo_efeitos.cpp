// The effects of the 30 cards for side o with target t and cell casa, and the
// undo card. A card with a target does nothing without a live one.
#include <algorithm>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"

namespace {

bool vivo(const PecaDuelo* t) {
    return t && t->viva();
}

std::string texto_n(std::string_view chave, int n) {
    return Textos::t(chave, {{"n", n}});
}

std::string texto_n(std::string_view chave, std::string_view n) {
    return Textos::t(chave, {{"n", std::string(n)}});
}

}  // namespace

// The position in this table is the card number, with nothing else linking the two. Its order must
// follow DadosDuelo::CARTAS, or cards would run each other's effects.
const std::array<EstadoDuelo::EfeitoCarta, DadosDuelo::NCARTAS> EstadoDuelo::EFEITOS_CARTA{
    &EstadoDuelo::_carta_furia,       &EstadoDuelo::_carta_sacrificio, &EstadoDuelo::_carta_escudo,
    &EstadoDuelo::_carta_cura,        &EstadoDuelo::_carta_raio,       &EstadoDuelo::_carta_extra,
    &EstadoDuelo::_carta_grito,       &EstadoDuelo::_carta_muro,       &EstadoDuelo::_carta_convocar,
    &EstadoDuelo::_carta_catapulta,   &EstadoDuelo::_carta_chuva,      &EstadoDuelo::_carta_armadura,
    &EstadoDuelo::_carta_fraqueza,    &EstadoDuelo::_carta_cerco,      &EstadoDuelo::_carta_reforco,
    &EstadoDuelo::_carta_formacao,    &EstadoDuelo::_carta_dreno,      &EstadoDuelo::_carta_executar,
    &EstadoDuelo::_carta_ressuscitar, &EstadoDuelo::_carta_gelo,       &EstadoDuelo::_carta_teleporte,
    &EstadoDuelo::_carta_templo,      &EstadoDuelo::_carta_retroceder, &EstadoDuelo::_carta_vendaval,
    &EstadoDuelo::_carta_protecao,    &EstadoDuelo::_carta_raizes,     &EstadoDuelo::_carta_maldicao,
    &EstadoDuelo::_carta_golem,       &EstadoDuelo::_carta_kayma,      &EstadoDuelo::_carta_emergencia,
};

// Half the attack, rounded up, with a base of 0 counted as 2. Base 3 with ab 2 gives 5 and so 3
// damage; base 0 with ab 0 gives 1. An attack pushed to 0 or below gives 0, and the card then
// skips the hit.
int EstadoDuelo::dano_sacrificio(const PecaDuelo& p, const Ajustes& aj) {
    const int base = aj.dano_base(p.t);
    const int s = (base == 0 ? 2 : base) + p.ab;
    return s > 0 ? (s + 1) / 2 : 0;
}

// Maximum and current life rise together, so the piece is exactly as wounded as before.
void EstadoDuelo::_carta_furia(int, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    t->ab += 2;
    t->mx += 2;
    t->hp += 2;
    _emitir(evento::buff(t->id, "+2/+2"));
}

void EstadoDuelo::_carta_sacrificio(int o, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    const int d = dano_sacrificio(*t, *ajustes);
    // Life is set to 0 directly, so neither shield nor cover can save the piece. Because _golpe is
    // bypassed, the death event has to be emitted here.
    t->hp = 0;
    _emitir(evento::morte(t->id, false));
    if (d > 0) _golpe(torre(1 - o), d);
}

// Shields add up over several cards and are used up in _golpe before life is touched.
void EstadoDuelo::_carta_escudo(int, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    t->sh += 2;
    _emitir(evento::buff(t->id, texto_n("regras.buff_escudo", 2)));
}

void EstadoDuelo::_carta_cura(int, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    // Heals at most 4 and never above the maximum: a piece at 3 of 5 gets 2. At full life the
    // event still goes out, with 0.
    const int v = std::clamp(t->mx - t->hp, 0, 4);
    t->hp += v;
    _emitir(evento::cura(t->id, v));
}

// No check for a live target is needed, as _golpe ignores a null or dead one.
void EstadoDuelo::_carta_raio(int, PecaDuelo* t, Casa) {
    _golpe(t, 2);
}

void EstadoDuelo::_carta_extra(int, PecaDuelo*, Casa) {
    ++acoes;
    _emitir(evento::msg(Textos::t("regras.buff_acao")));
}

void EstadoDuelo::_carta_grito(int o, PecaDuelo*, Casa) {
    for (PecaDuelo* p : personagens(o)) {
        p->ab += 1;
        _emitir(evento::buff(p->id, texto_n("regras.buff_atq", "+1")));
    }
}

void EstadoDuelo::_carta_muro(int o, PecaDuelo*, Casa) {
    PecaDuelo* k = torre(o);
    if (!vivo(k)) return;  // a fallen tower is not raised again
    const int v = ajustes->MURO_VIDA;
    k->mx += v;
    k->hp += v;
    _emitir(evento::buff(k->id, texto_n("regras.buff_vida", v)));
}

// Fills from the player's back row forwards, which is row 10 for side 0 and row 0 for side 1, and
// stops after two pieces. With fewer free cells, fewer come. Only stone and other pieces block a
// cell, so water is allowed.
void EstadoDuelo::_carta_convocar(int o, PecaDuelo*, Casa) {
    static constexpr std::array<std::array<int, 3>, 2> LINHAS{{{10, 9, 8}, {0, 1, 2}}};
    int chamados = 0;
    for (int y : LINHAS[static_cast<size_t>(o)])
        for (int x : ORDEM_X) {
            if (chamados == 2) return;
            if (peca_em(x, y) || terreno(x, y) == DadosDuelo::PEDRA) continue;
            PecaDuelo& g = adicionar_peca('G', o, x, y);
            // Overrides the life that adicionar_peca gave. The reference is not kept past this
            // turn of the loop, since the next piece added may move the list.
            g.hp = g.mx = 6;
            _emitir(evento::surgir(g.id));
            ++chamados;
        }
}

void EstadoDuelo::_carta_catapulta(int o, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    // The target itself is left out of the list, so it takes the 4 alone and not the 2 as well.
    const std::vector<PecaDuelo*> vizinhos = _inimigos_ao_lado(t->casa(), o, t);
    // The stone flies in from behind the player's own back row.
    _emitir(evento::ataque(-1, t->id, 'K', {t->x, o == 1 ? -3 : 13}, t->casa()));
    _golpe(t, 4);
    for (PecaDuelo* v : vizinhos) _golpe(v, 2);
}

// A hit of 1 is below what forest or cover can reduce in _golpe, so only a shield stops it.
void EstadoDuelo::_carta_chuva(int o, PecaDuelo*, Casa) {
    for (PecaDuelo* p : personagens(1 - o)) _golpe(p, 1);
}

void EstadoDuelo::_carta_armadura(int, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    t->mx += 3;
    t->hp += 3;
    _emitir(evento::buff(t->id, texto_n("regras.buff_vida", 3)));
}

// ab may go below 0; dano_de still keeps each attack at 1 or more.
void EstadoDuelo::_carta_fraqueza(int, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    t->ab -= 1;
    _emitir(evento::buff(t->id, texto_n("regras.buff_atq", "-1")));
    _golpe(t, 2);
}

void EstadoDuelo::_carta_cerco(int o, PecaDuelo*, Casa) {
    _golpe(torre(1 - o), 2);
}

void EstadoDuelo::_carta_reforco(int o, PecaDuelo*, Casa) {
    for (PecaDuelo* p : personagens(o)) {
        const int v = std::clamp(p->mx - p->hp, 0, 2);
        if (v == 0) continue;
        p->hp += v;
        _emitir(evento::cura(p->id, v));
    }
}

void EstadoDuelo::_carta_formacao(int o, PecaDuelo*, Casa) {
    for (PecaDuelo* p : personagens(o)) {
        p->sh += 1;
        _emitir(evento::buff(p->id, texto_n("regras.buff_escudo", 1)));
    }
}

void EstadoDuelo::_carta_dreno(int o, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    _golpe(t, 2);
    PecaDuelo* ferido = nullptr;
    // Finds the most wounded character. The strict comparison leaves a tie with the one met first,
    // and unhurt ones never qualify.
    for (PecaDuelo* p : personagens(o))
        if (p->mx - p->hp > 0 && (!ferido || p->mx - p->hp > ferido->mx - ferido->hp)) ferido = p;
    if (!ferido) return;
    // The healing does not depend on the damage dealt: a hit fully soaked by a shield still heals
    // up to 2.
    const int v = std::min(2, ferido->mx - ferido->hp);
    ferido->hp += v;
    _emitir(evento::cura(ferido->id, v));
}

void EstadoDuelo::_carta_executar(int, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    // The extra 4 makes the hit deadly through any defence, since forest and cover take off at
    // most 2 and the shield is counted in. With 3 life and 1 shield the hit is 8, leaves at least
    // 6 after reduction and 5 after the shield.
    _golpe(t, t->hp <= 3 ? t->hp + t->sh + 4 : 2);
}

// Dead pieces stay in pecas, so the best fallen one is brought back in place and keeps its id.
// Summoned pieces are excluded, and a tie in value goes to the earlier piece. With no free cell in
// the two back rows nothing changes.
void EstadoDuelo::_carta_ressuscitar(int o, PecaDuelo*, Casa) {
    PecaDuelo* melhor = nullptr;
    for (auto& p : pecas)
        if (p.o == o && !p.viva() && DadosDuelo::e_personagem(p.t) && !DadosDuelo::e_invocado(p.t) &&
            (!melhor || DadosDuelo::valor(p.t) > DadosDuelo::valor(melhor->t)))
            melhor = &p;
    if (!melhor) return;
    static constexpr std::array<std::array<int, 2>, 2> LINHAS{{{10, 9}, {0, 1}}};
    for (int y : LINHAS[static_cast<size_t>(o)])
        for (int x : ORDEM_X) {
            if (peca_em(x, y) || terreno(x, y) == DadosDuelo::PEDRA) continue;
            melhor->x = x;
            melhor->y = y;
            // Half the maximum, rounded down but at least 1: 7 gives 3, and 1 gives 1.
            melhor->hp = std::max(1, melhor->mx / 2);
            melhor->sh = 0;
            melhor->fe = 1;
            _emitir(evento::surgir(melhor->id));
            return;
        }
}

void EstadoDuelo::_carta_gelo(int, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    // Set rather than added, so freezing a frozen piece does not lengthen the count.
    t->congelada = 1;
    _emitir(evento::congelar(t->id));
}

void EstadoDuelo::_carta_teleporte(int o, PecaDuelo* t, Casa casa) {
    // Only the bounds are checked here. That the cell is a legal choice was settled through
    // casas_carta before the play.
    if (!vivo(t) || !dentro(casa.x, casa.y)) return;
    const Casa de = t->casa();
    t->x = casa.x;
    t->y = casa.y;
    _emitir(evento::teleporte(t->id, de, casa));
    // The cost goes through _perder_vida, so the tower's shield does not absorb it and the tower
    // does not wake.
    _perder_vida(torre(o), ajustes->TELE_CUSTO);
}

void EstadoDuelo::_carta_templo(int o, PecaDuelo*, Casa casa) {
    if (!dentro(casa.x, casa.y)) return;
    const int id = adicionar_peca(DadosDuelo::TEMPLO, o, casa.x, casa.y).id;
    _emitir(evento::surgir(id));
}

void EstadoDuelo::_carta_retroceder(int o, PecaDuelo*, Casa) {
    _retroceder(o);
}

void EstadoDuelo::_carta_vendaval(int, PecaDuelo* t, Casa) {
    // Asks for the cell again instead of receiving one. A null or dead target yields SEM_CASA,
    // which covers the usual check.
    const Casa para = casa_vendaval(t);
    if (para.nenhuma()) return;
    const Casa de = t->casa();
    t->x = para.x;
    t->y = para.y;
    _emitir(evento::empurrar(t->id, de, para));
}

void EstadoDuelo::_carta_protecao(int, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    // From now on alcanca and alvo_valido_tipo refuse this piece to the enemy, while its own side
    // may still target it.
    t->protegida = 1;
    _emitir(evento::proteger(t->id));
}

void EstadoDuelo::_carta_raizes(int, PecaDuelo* t, Casa) {
    prender(t, ajustes->RAIZES_TURNOS);
}

void EstadoDuelo::_carta_maldicao(int, PecaDuelo* t, Casa) {
    if (!vivo(t)) return;
    // The longer duration wins, so a second curse cannot shorten the first and does not add to it.
    t->maldicao = std::max(t->maldicao, ajustes->MALDICAO_TURNOS);
    _emitir(evento::amaldicoar(t->id, t->maldicao));
}

void EstadoDuelo::_carta_golem(int o, PecaDuelo*, Casa casa) {
    if (!dentro(casa.x, casa.y)) return;
    // The old terrain is read before it is overwritten, because the event reports it. The cell
    // becomes grass whatever it was, and the map is stored row by row, hence y * W + x.
    const int antes = terreno(casa.x, casa.y);
    mapa[static_cast<size_t>(casa.y * DadosDuelo::W + casa.x)] = DadosDuelo::GRAMA;
    const int id = adicionar_peca(DadosDuelo::GOLEM, o, casa.x, casa.y).id;
    _emitir(evento::invocar(id, casa, antes));
}

void EstadoDuelo::_carta_kayma(int o, PecaDuelo*, Casa casa) {
    if (!dentro(casa.x, casa.y)) return;
    const int antes = terreno(casa.x, casa.y);
    mapa[static_cast<size_t>(casa.y * DadosDuelo::W + casa.x)] = DadosDuelo::GRAMA;
    const int id = adicionar_peca(DadosDuelo::GUARDIAO, o, casa.x, casa.y).id;
    _emitir(evento::invocar(id, casa, antes));
}

// Strikes enemy characters within the tower's range, then shields the tower. The card's
// availability is the flag set in tocar_torre and cleared in _jogar.
void EstadoDuelo::_carta_emergencia(int o, PecaDuelo*, Casa) {
    PecaDuelo* k = torre(o);
    if (!vivo(k)) return;
    const int alcance = ajustes->TORRE_ALCANCE;
    for (auto& q : pecas) {
        if (!q.viva() || q.o == o || !DadosDuelo::e_personagem(q.t) || cheb(q, *k) > alcance) continue;
        _emitir(evento::ataque(k->id, q.id, DadosDuelo::TORRE, k->casa(), q.casa()));
        _golpe(&q, 3);
    }
    k->sh += 3;
    _emitir(evento::buff(k->id, texto_n("regras.buff_escudo", 3)));
}

// Side o undoes what the other side did, so the snapshot comes from slot 1 - o. The map, pieces
// and flags return to their state before that side's last card.
void EstadoDuelo::_retroceder(int o) {
    if (o != 0 && o != 1) return;
    // Moving the pointer out empties the slot, so one snapshot can be undone only once and
    // tem_o_que_desfazer turns false.
    const std::shared_ptr<const Antes> antes = std::move(_antes[static_cast<size_t>(1 - o)]);
    if (!antes) return;
    // The cells that get stone or forest back must be found before mapa is overwritten, since
    // afterwards there is nothing left to compare.
    std::vector<Casa> pedras, florestas;
    for (int i = 0; i < NCASAS; ++i) {
        const auto u = static_cast<size_t>(i);
        const Casa c{i % DadosDuelo::W, i / DadosDuelo::W};
        if (antes->mapa[u] == DadosDuelo::PEDRA && mapa[u] != DadosDuelo::PEDRA) pedras.push_back(c);
        if (antes->mapa[u] == DadosDuelo::FLORESTA && mapa[u] != DadosDuelo::FLORESTA) florestas.push_back(c);
    }
    mapa = antes->mapa;
    // Every field but the id comes from the snapshot, and the pieces that
    // outlived it keep their id: the list is the snapshot's, in its order.
    pecas = antes->pecas;
    emergencia = antes->emergencia;
    _sozinha = antes->sozinha;
    std::vector<ResumoPeca> resumo;
    resumo.reserve(pecas.size());
    for (const auto& p : pecas) resumo.push_back(ResumoPeca::de(p));
    _emitir(evento::retroceder(o, std::move(resumo), std::move(pedras), std::move(florestas)));
    _registrar(FrasesLog{{"regras.msg_retroceder"}}, o, TipoLog::carta);
    _preparar_pecas();
    _efeitos_do_comeco();
}
