// The words that explain the board: the piece panel with its hint, the
// terrain text of an empty cell, and the coach sentence of the moment.
#include <algorithm>
#include <array>

#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/guia_partida.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/duelo/hud/icones_peca.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

// By terrain code; grass has none.
constexpr std::array<std::string_view, 4> TXT_TERRENO = {"", "partida.terreno_pedra", "partida.terreno_floresta",
                                                         "partida.terreno_agua"};
// TXT_TERRENO is indexed by the terrain code. This stops the build if the codes are renumbered,
// which would otherwise give a terrain the text of another.
static_assert(DadosDuelo::PEDRA == 1 && DadosDuelo::FLORESTA == 2 && DadosDuelo::AGUA == 3);

}  // namespace

// With no piece, the terrain of cell c goes to the message line and the panel is hidden. Grass and
// codes outside the table leave the message as it was.
void Partida::_mostrar_info(const PecaDuelo* p, Casa c) {
    HudDuelo* h = _hud();
    if (!h || !e) return;
    if (!p) {
        const int codigo = e->terreno(c.x, c.y);
        const std::string_view txt =
            codigo >= 0 && codigo < int(TXT_TERRENO.size()) ? TXT_TERRENO[size_t(codigo)] : std::string_view();
        if (!txt.empty()) mensagem(std::string(txt));
        h->esconder_info();
        return;
    }
    const InfoPeca info = info_peca(*p);
    // skins_retrato is shared by all portraits, so it is set just for this call and reset right
    // after; otherwise later portraits would wear this side's skins. A piece with a side other
    // than 0 or 1 sets none.
    if (arena && p->o >= 0 && p->o <= 1) IconesPeca::skins_retrato = arena->skins[static_cast<size_t>(p->o)];
    h->info_peca(info);
    IconesPeca::skins_retrato = {};
}

// Builds the whole panel record without touching the HUD. The title depends on the mode: online it
// compares the owner with local and names the opponent, offline side 0 is the player. The hint
// also depends on _sel, _insp and _construindo, so the record must be built again when one of them
// changes.
InfoPeca Partida::info_peca(const PecaDuelo& p) const {
    InfoPeca d;
    const Textos::Vars classe{{"classe", DadosDuelo::nome_classe(p.t)}};
    if (online) {
        if (p.o == local) {
            d.titulo = Textos::t(DadosDuelo::chave_com_genero("partida.info_sua", p.t), classe);
        } else {
            // The variables are copied so the nick can be added; the clamp keeps the index inside
            // the two names.
            Textos::Vars v = classe;
            v.emplace_back("nick", nicks[static_cast<size_t>(std::clamp(p.o, 0, 1))]);
            d.titulo = Textos::t("partida.info_de", v);
        }
    } else {
        d.titulo = Textos::t(DadosDuelo::chave_com_genero(p.o == 0 ? "partida.info_sua" : "partida.info_inimiga", p.t),
                             classe);
    }
    d.cor = Estilo::cor_time(p.o);
    d.classe = p.t;
    d.hp = p.hp;
    d.mx = p.mx;
    d.sh = p.sh;
    d.ab = p.ab;
    // Towers take their state from _estado_torre and unfinished buildings get "obra"; for other
    // pieces the field keeps its default.
    if (p.t == DadosDuelo::TORRE)
        d.estado = _estado_torre(p.o);
    else if (DadosDuelo::e_construcao(p.t) && p.obra > 0)
        d.estado = "obra";
    d.descricao = DadosDuelo::desc_classe(p.t);
    // The hints need the rules of a running match; without one the record goes out with no hint.
    if (!e) return d;

    const Ajustes& aj = *e->ajustes;
    const bool selecionada = p.id == _sel;
    // _construindo holds the id of the piece whose power is armed. The same field serves the
    // builder, the golem and the guardian, whatever its name suggests.
    const bool armada = selecionada && _construindo == p.id;
    // A status text outranks every hint about selection: a selected piece that is cursed shows the
    // curse, not what it can do.
    const std::string status = _dica_status(p);
    auto t = [](std::string_view k, const Textos::Vars& v = {}) { return Textos::t(k, v); };
    // The first condition that holds gives the only hint, so the order is the priority: freeze,
    // status effects, what a selected piece can do now, then the general state of its class. For
    // the builder and the golem the armed power is tested before the limit, and the limit before
    // the free cells. A builder with no cell to build on matches none of its own lines and falls
    // through to the general hints for a selected piece. Moving a general test up would hide the
    // special ones below it.
    if (p.congelada > 0)
        d.dica = t(p.t == DadosDuelo::TORRE ? "partida.dica_congelada_torre" : "partida.dica_congelada");
    else if (!status.empty())
        d.dica = status;
    else if (selecionada && !e->pedras_quebraveis(&p).empty())
        d.dica = t("partida.dica_pedra");
    else if (selecionada && e->pendente == p.id)
        d.dica = t("partida.dica_ja_andou");
    else if (selecionada && p.t == DadosDuelo::CONSTRUTOR && armada)
        d.dica = Textos::n("partida.dica_construir_casa", aj.FLECHA_OBRA, {{"n", aj.FLECHA_OBRA}});
    else if (selecionada && p.t == DadosDuelo::CONSTRUTOR && e->torres_do_construtor(&p) >= aj.FLECHA_MAX)
        d.dica = t("partida.dica_flecha_max", {{"n", aj.FLECHA_MAX}});
    else if (selecionada && p.t == DadosDuelo::CONSTRUTOR && !e->casas_construir(&p).empty())
        d.dica = t("partida.dica_construtor");
    else if (selecionada && p.t == DadosDuelo::GOLEM && armada)
        d.dica = Textos::n("partida.dica_barreira_casa", aj.BARREIRA_OBRA, {{"n", aj.BARREIRA_OBRA}});
    else if (selecionada && p.t == DadosDuelo::GOLEM && e->barreira_do_golem(&p) > 0)
        d.dica = t("partida.dica_barreira_max");
    else if (selecionada && p.t == DadosDuelo::GOLEM && !e->pares_barreira(&p).empty())
        d.dica = t("partida.dica_golem");
    else if (selecionada && p.t == DadosDuelo::GUARDIAO && armada)
        d.dica = t("partida.dica_raizes_confirma");
    else if (p.t == DadosDuelo::GUARDIAO && p.recarga > 0)
        d.dica = Textos::n("partida.dica_recarga", p.recarga);
    else if (selecionada && p.t == DadosDuelo::GUARDIAO && e->pode_enraizar(&p))
        d.dica = t("partida.dica_kayma");
    else if (selecionada && p.t == DadosDuelo::GUARDIAO)
        d.dica = t("partida.dica_kayma_sozinho");
    else if (p.t == DadosDuelo::BARREIRA && p.obra > 0)
        d.dica = Textos::n("partida.dica_obra_barreira", p.obra);
    else if (p.t == DadosDuelo::BARREIRA)
        d.dica = t("partida.dica_barreira_pronta");
    else if (p.t == DadosDuelo::FLECHA && p.obra > 0)
        d.dica = Textos::n("partida.dica_obra", p.obra);
    else if (p.t == DadosDuelo::FLECHA)
        d.dica = t("partida.dica_flecha_pronta");
    else if (p.t == 'N' && p.fe <= 0)
        d.dica = t("partida.dica_fe_zero");
    else if (p.t == 'N')
        d.dica = t("partida.dica_fe", {{"fe", p.fe}});
    else if (selecionada && e->movimentos(&p).empty() && std::as_const(*e).alvos(&p).empty())
        d.dica = t("partida.dica_sem_lance");  // nothing is marked: no cell to ask for
    else if (selecionada)
        d.dica = t("partida.dica_selecionada");
    else if (p.t == DadosDuelo::TEMPLO)
        d.dica = t("partida.dica_templo");
    else if (p.id == _insp && p.t == DadosDuelo::TORRE && !p.danificada)
        d.dica = t("partida.dica_alcance_torre");
    else if (p.id == _insp && p.o != e->turno)
        d.dica = t("partida.dica_alcance_peca");
    // The hint can stay empty, as for an ordinary piece of the side on turn that is not selected
    // and has no effect on it.
    return d;
}

// Effects add up instead of excluding each other. With protegida 1, presa 2 and maldicao 0 the
// result is two sentences with one space between them; with all three at 0 it is empty, and
// info_peca goes on to its other hints.
std::string Partida::_dica_status(const PecaDuelo& p) const {
    std::string s;
    auto juntar = [&s](std::string frase) {
        if (!s.empty()) s += ' ';
        s += frase;
    };
    if (p.protegida > 0) juntar(Textos::t("partida.dica_protegida"));
    if (p.presa > 0) juntar(Textos::n("partida.dica_presa", p.presa));
    if (p.maldicao > 0) juntar(Textos::n("partida.dica_amaldicoada", p.maldicao));
    return s;
}

std::string Partida::_dica_ranqueada(bool minha) const {
    // An empty answer means there is nothing special to say, and dica_do_momento goes on. A
    // morte_subita of 0 or less turns off all these hints, the clock reminder included.
    if (!e || !online || e->morte_subita <= 0) return {};
    // The warning starts four rounds ahead. With morte_subita 20, round 15 shows nothing, round 16
    // counts 4, round 19 counts 1, and from round 20 on the text says it is happening now.
    if (e->rodada >= e->morte_subita - 4) {
        const int f = e->morte_subita - e->rodada;
        return f > 0 ? Textos::n("partida.morte_subita_em", f) : Textos::t("partida.morte_subita_agora");
    }
    // Comes after the countdown, so sudden death wins if both apply. The clock rules are shown
    // only in rounds 1 and 2 and on the player's own turn; the reserve is kept in seconds and
    // shown in whole minutes.
    if (minha && (e->rodada == 1 || e->rodada == 2))
        return Textos::t("partida.online_relogio", {{"s", static_cast<int>(DadosDuelo::TEMPO_VEZ)},
                                                    {"min", static_cast<int>(DadosDuelo::TEMPO_RESERVA / 60)},
                                                    {"n", DadosDuelo::ESTOUROS_DERROTA}});
    return {};
}

// Goes from the most pressing to the most general: ranked warnings, the opponent's turn, the open
// phase, a pending piece, the selection, the inspected piece, and last a general sentence.
std::string Partida::dica_do_momento() const {
    if (!e) return {};
    auto t = [](std::string_view k) { return Textos::t(k); };
    // Against the computer side 1 is the other player; online it is the side that is not local.
    // With neither flag set, both sides' turns count as the player's own.
    const bool minha = !(contra_ia && e->turno == 1) && !(online && e->turno != local);
    if (std::string r = _dica_ranqueada(minha); !r.empty()) return r;
    if (!minha) return t(insp() ? "partida.dm_insp_outro" : "partida.dm_vez_adversario");
    const std::string_view carta = DadosDuelo::id_carta(e->carta_alvo);
    switch (e->fase) {
        case Fase::carta: {
            // The hand holds card indices, not ids, so the id is converted before the search.
            // Holding this card outranks the refill hint.
            const int volta = DadosDuelo::indice_carta(DadosDuelo::RETROCEDER);
            if (std::find(e->mao.begin(), e->mao.end(), volta) != e->mao.end()) return t("partida.dm_retroceder");
            // True only in the round whose number was noted at the refill, so the hint goes away
            // by itself in the next one.
            if (rodada_reabastecida == e->rodada) return t("partida.dm_reabastecer");
            return t("partida.dm_carta");
        }
        case Fase::alvo:
            if (carta == "tele") return t("partida.dm_tele_peca");
            if (carta == DadosDuelo::VENDAVAL) return t("partida.dm_alvo_vendaval");
            if (carta == "protecao") return t("partida.dm_alvo_protecao");
            if (carta == "raizes") return t("partida.dm_alvo_raizes");
            if (carta == "maldicao") return t("partida.dm_alvo_maldicao");
            // A card without a sentence of its own still gets the general one for choosing a
            // target.
            return t("partida.dm_alvo");
        case Fase::casa:
            if (carta == "templo") return t("partida.dm_templo");
            if (carta == "golem") return t("partida.dm_carta_golem");
            if (carta == "kayma") return t("partida.dm_carta_kayma");
            // Reached by whichever card is not named above, so a new card that asks for a cell
            // needs its own line before this one.
            return t("partida.dm_tele_casa");
        case Fase::acao:
            break;
    }
    // A pending piece takes precedence over the selection, even when another piece is selected.
    if (e->pendente >= 0) return t("partida.dm_pendente");
    if (const PecaDuelo* s = sel()) {
        const bool armada = _construindo == s->id;
        // Both are worked out before the special cases because the held piece and the final choice
        // need them.
        const bool tem_alvos = !std::as_const(*e).alvos(s).empty();
        const bool tem_movs = !e->movimentos(s).empty();
        // Freeze is tested before being held: a frozen piece gets one sentence, while a held one
        // may still have targets.
        if (s->congelada > 0) return t("partida.dm_congelada");
        if (s->presa > 0) return t(tem_alvos ? "partida.dm_presa_ataca" : "partida.dm_presa");
        if (s->t == DadosDuelo::CONSTRUTOR && armada) return t("partida.dm_construindo");
        if (s->t == DadosDuelo::CONSTRUTOR && !e->casas_construir(s).empty()) return t("partida.dm_construtor");
        // Golem and guardian return here in either case, so the sentences about moving and
        // attacking below are not reached for them.
        if (s->t == DadosDuelo::GOLEM) return t(armada ? "partida.dm_barreira" : "partida.dm_golem");
        if (s->t == DadosDuelo::GUARDIAO) return t(armada ? "partida.dm_raizes" : "partida.dm_kayma");
        if (!e->pedras_quebraveis(s).empty()) return t("partida.dm_ariete");
        if (s->t == 'Y') {
            // On a turn when this class does not walk it may still have targets, so the sentence
            // tells attacking from resting.
            if (!EstadoDuelo::anda_neste_turno(*s))
                return t(tem_alvos ? "partida.dm_titan_ataca" : "partida.dm_titan_descansa");
            return t("partida.dm_titan");
        }
        // With moves but no targets the first two tests fail and dm_so_anda is given; with
        // neither, the last line says there is no move.
        if (tem_movs && tem_alvos) return t("partida.dm_anda_ataca");
        if (tem_alvos) return t("partida.dm_so_ataca");
        if (tem_movs) return t("partida.dm_so_anda");
        return t("partida.dm_sem_jogada");
    }
    // An inspected piece counts only when nothing is selected. A tower of the side not on turn has
    // its own sentence.
    if (const PecaDuelo* q = insp())
        return t(q->t == DadosDuelo::TORRE && q->o != e->turno ? "partida.dm_torre_inimiga" : "partida.dm_insp");
    return t("partida.dm_geral");
}

// Brings the coach line in step with the match. A guide, when there is one, owns that line and is
// only asked to refresh it.
void Partida::_tutorial() {
    HudDuelo* h = _hud();
    if (_guia) {
        if (h) _guia->atualizar();
        return;
    }
    if (!h) return;
    if (!_ajuda || !e || e->fim >= 0) {
        // Without a running match the help is switched off, not just hidden, so it stays closed
        // until something turns it on again.
        _ajuda = false;
        h->coach("");
        return;
    }
    h->coach(dica_do_momento(), "partida.fechar");
}

void Partida::alternar_ajuda() {
    if (_guia) return;
    _ajuda = !_ajuda;
    // Redraws at once; otherwise the coach line would change only at the next refresh.
    _tutorial();
}

// With a guide the skipping is left to it. Without one this closes the help, and calling it again
// changes nothing, unlike alternar_ajuda.
void Partida::pular_tutorial() {
    if (_guia) {
        _guia->pular();
        return;
    }
    _ajuda = false;
    if (HudDuelo* h = _hud()) h->coach("");
}
