/*
 * Runs the guided tutorial match: it builds a fixed board, deals the hand each lesson needs and
 * derives the current step from the state of the match. No step counter is kept, so undoing a move
 * or losing a piece leads back to the step that fits the board. antes_do_passo deals the cards,
 * atualizar shows the step and aims the ring, and pode_tocar and filtrar limit taps and highlights
 * to it. The piece ids recorded by criar_estado tie these together. Finishing, skipping and
 * leaving all mark the tutorial as seen.
 */
#include "game/scripts/duelo/guia_duelo.hpp"

#include <algorithm>
#include <memory>

#include "base/config.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/comum/carteira_partida.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scripts/duelo/guia_peca.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"

base::Armazem* GuiaDuelo::_usuario = nullptr;

void GuiaDuelo::configurar(base::Armazem* usuario) {
    // The storage is borrowed and must outlive its use by marcar_visto. The two factories let the
    // match create guides through GuiaPartida without naming the concrete classes.
    _usuario = usuario;
    GuiaPartida::fazer_tutorial = [](Partida& p) -> std::unique_ptr<GuiaPartida> {
        return std::make_unique<GuiaDuelo>(p);
    };
    GuiaPartida::fazer_treino = [](Partida& p, char k) -> std::unique_ptr<GuiaPartida> {
        // A class without a script gets no guide, so the caller must accept a null result.
        if (!GuiaPeca::tem_roteiro(k)) return nullptr;
        return std::make_unique<GuiaPeca>(p, k);
    };
}

void GuiaDuelo::marcar_visto() {
    // Without storage nothing is remembered, and the tutorial still runs.
    if (!_usuario) return;
    base::editar_config(*_usuario, Partida::OPCOES, [](base::Config& c) { c.definir("tutorial", "visto", true); });
}

GuiaDuelo::GuiaDuelo(Partida& partida) : GuiaPartida("Guia"), p(partida) {
    if (HudDuelo* h = p._hud()) {
        // The callback is stored in the HUD and may outlive the guide, so it holds a NodeRef and
        // checks it instead of capturing this.
        h->sair_tutorial = [eu = eng::NodeRef<GuiaDuelo>(*this)] {
            if (eu) eu->sair();
        };
    }
}

GuiaDuelo::~GuiaDuelo() = default;

HudDuelo* GuiaDuelo::_hud() const {
    return p._hud();
}

const PecaDuelo* GuiaDuelo::_viva(int id) const {
    // Ids below 0 mean no piece; they and dead pieces both give nullptr, so callers need one test
    // for either case.
    const PecaDuelo* q = p.e && id >= 0 ? p.e->peca_por_id(id) : nullptr;
    return q && q->viva() ? q : nullptr;
}

PecaDuelo* GuiaDuelo::_viva(int id) {
    // Casting const away is valid because the match holds its state as non-const; only the shared
    // lookup is const.
    return const_cast<PecaDuelo*>(static_cast<const GuiaDuelo*>(this)->_viva(id));
}

// ---- the board

EstadoDuelo GuiaDuelo::criar_estado() {
    EstadoDuelo e = EstadoDuelo::vazio(SEMENTE);
    auto terreno = [&e](Casa c, int codigo) {
        // The map is stored row by row: square (4, 7) lands at 7 * W + 4.
        e.mapa[static_cast<size_t>(c.y * DadosDuelo::W + c.x)] = static_cast<uint8_t>(codigo);
    };
    for (Casa c : {Casa{0, 5}, Casa{4, 7}}) terreno(c, DadosDuelo::PEDRA);
    for (Casa c : {Casa{0, 1}, Casa{4, 9}, Casa{4, 4}}) terreno(c, DadosDuelo::FLORESTA);

    e.adicionar_peca(DadosDuelo::TORRE, 0, 2, 10);
    _meu_g = e.adicionar_peca('G', 0, MEU_G.x, MEU_G.y).id;
    _ariete = e.adicionar_peca('R', 0, MEU_R.x, MEU_R.y).id;
    PecaDuelo& torre = e.adicionar_peca(DadosDuelo::TORRE, 1, 2, 0);
    // The reference is used up before the next piece is added, so nothing here depends on earlier
    // pieces staying at the same address.
    torre.hp = 2;
    _torre_inim = torre.id;
    PecaDuelo& g = e.adicionar_peca('G', 1, INIM_G.x, INIM_G.y);
    g.hp = 2;
    _inim_g = g.id;
    _arqueiro = e.adicionar_peca('A', 1, 4, 0).id;
    _inim_g2 = e.adicionar_peca('G', 1, INIM_G2.x, INIM_G2.y).id;
    // Forgets the golem of a previous board; _golem looks for a new one while this is negative.
    _id_golem = -1;

    // Two copies of each card named below and none of any other.
    e.estoque[0].limpar();
    for (std::string_view id :
         {"grito", "muro", "formacao", "volta", "cura", "esc", "gelo", "tele", "vendaval", "raizes", "golem"})
        e.estoque[0].definir(DadosDuelo::indice_carta(id), 2);

    // Works on a copy, so clearing the modifiers and changing the name leaves the shared biome
    // table untouched.
    Bioma b = DadosDuelo::bioma(BIOMA);
    b.mod = {};
    b.n_mod = 0;
    b.nome = b.chave = "partida.campo_treino";
    e.bioma = std::make_shared<const Bioma>(b);
    e.nome_mapa = "partida.mapa_treino";
    e.contra_ia = true;
    e.turno = 0;
    e.acoes = DadosDuelo::ACOES;
    e.fim = -1;
    e.fase = Fase::carta;
    // Comes last, once the pieces, stock, biome, turn and phase it starts from are in place.
    e._iniciar_turno();
    return e;
}

// ---- conditions of the lessons

const PecaDuelo* GuiaDuelo::_golem() const {
    if (!p.e) return nullptr;
    // The player places the golem during the match, so its id is found on first sight and then
    // kept, even after it dies. A negative _id_golem therefore means none has been seen yet, while
    // a null result can also mean it is dead.
    if (_id_golem < 0) {
        for (const PecaDuelo& q : p.e->pecas) {
            if (q.viva() && q.o == 0 && q.t == DadosDuelo::GOLEM) {
                _id_golem = q.id;
                break;
            }
        }
    }
    return _viva(_id_golem);
}

bool GuiaDuelo::_volta_devida() const {
    return _inimigo_atacou && p.e && p.e->tem_o_que_desfazer(0) && _viva(_inim_g);
}

bool GuiaDuelo::_pedra_de_pe() const {
    return p.e && p.e->terreno(PEDRA_R.x, PEDRA_R.y) == DadosDuelo::PEDRA;
}

bool GuiaDuelo::_ariete_em_casa() const {
    const PecaDuelo* r = _viva(_ariete);
    return r && r->casa() == MEU_R;
}

bool GuiaDuelo::_vendaval_feito() const {
    const PecaDuelo* g2 = _viva(_inim_g2);
    // A dead target counts as done; otherwise the lesson would wait for a piece that can no longer
    // be moved.
    return !g2 || g2->casa() != INIM_G2;
}

int GuiaDuelo::_id_de(Alvo a) const {
    switch (a) {
        case Alvo::meu_g:
            return _meu_g;
        case Alvo::ariete:
            return _ariete;
        case Alvo::inim_g:
            return _inim_g;
        case Alvo::arqueiro:
            return _arqueiro;
        case Alvo::inim_g2:
            return _inim_g2;
        case Alvo::torre:
            return _torre_inim;
        case Alvo::golem:
            // Asks _golem first, both to fill the id and to answer -1 once the golem is dead.
            return _golem() ? _id_golem : -1;
        case Alvo::nada:
        case Alvo::casa:
            return -1;
    }
    return -1;
}

Casa GuiaDuelo::_casa_de(Alvo a, Casa casa) const {
    if (a == Alvo::casa) return casa;
    const PecaDuelo* q = _viva(_id_de(a));
    return q ? q->casa() : SEM_CASA;
}

// ---- the hand

void GuiaDuelo::_dar_mao(const Mao3& mao, bool so_primeira) {
    EstadoDuelo& e = *p.e;
    // Replaces the whole hand with card indices, while the HUD receives the card names. With
    // so_primeira only the first of them is listed as guided, although all are dealt.
    e.mao.clear();
    for (std::string_view id : mao) e.mao.push_back(static_cast<int8_t>(DadosDuelo::indice_carta(id)));
    if (HudDuelo* h = _hud()) {
        h->cartas_guiadas.clear();
        for (size_t i = 0; i < (so_primeira ? 1 : mao.size()); ++i) h->cartas_guiadas.emplace_back(mao[i]);
    }
}

bool GuiaDuelo::antes_do_passo() {
    if (!p.e || p.e->fim >= 0) return false;
    if (p.e->turno == 1) {
        // While _vez_dele is set, repeated calls do not start another enemy turn.
        if (!_vez_dele) eng::spawn(_turno_inimigo());
        return true;
    }
    if (p.e->fase != Fase::carta) return false;
    // The tests run in the same order as the card phase of _passo_atual. Change both together, or
    // the hint will ask for a card that was not dealt.
    if (_volta_devida())
        _dar_mao(MAO_VOLTA, true);
    else if (_viva(_inim_g))
        _dar_mao(MAO_LIVRE, false);
    else if (_pedra_de_pe())
        _dar_mao(MAO_GELO, true);
    else if (_ariete_em_casa())
        _dar_mao(!_vendaval_feito()          ? MAO_VENDAVAL
                 : !_raizes_feitas           ? MAO_RAIZES
                 : (_golem(), _id_golem < 0) ? MAO_GOLEM
                                             : MAO_FIM,
                 true);
    else
        _dar_mao(MAO_LIVRE, false);
    return false;
}

// ---- the step

std::string GuiaDuelo::_passo_atual() const {
    const EstadoDuelo* e = p.e.get();
    if (!e || e->fim >= 0 || e->turno != 0 || p._ocupado) return "";
    const PecaDuelo* g = _viva(_meu_g);
    const PecaDuelo* r = _viva(_ariete);
    const bool inim_g = _viva(_inim_g) != nullptr;
    auto escolha = [&](int id, std::string_view sim, std::string_view nao) {
        // Two-part steps: the first name when the piece is already selected, the second to ask for
        // its selection. With g on MEU_G and nothing selected, the result is "sel_mover"; after
        // the tap it is "mover".
        return std::string(p._sel == id ? sim : nao);
    };
    switch (e->fase) {
        case Fase::alvo: {
            const std::string_view c = DadosDuelo::id_carta(e->carta_alvo);
            if (c == "gelo") return "alvo_gelo";
            if (c == "vendaval") return "alvo_vendaval";
            if (c == "raizes") return "alvo_raizes";
            return "alvo_tele";
        }
        case Fase::casa:
            return DadosDuelo::id_carta(e->carta_alvo) == "golem" ? "casa_golem" : "casa_tele";
        case Fase::carta:
            if (_volta_devida()) return "carta_volta";
            if (!inim_g) {
                if (_pedra_de_pe()) return "carta_gelo";
                if (!_ariete_em_casa()) return "carta_ultima";
                if (!_vendaval_feito()) return "carta_vendaval";
                if (!_raizes_feitas) return "carta_raizes";
                // Called only to refresh _id_golem before it is read. A golem that was placed and
                // then died still leads to "carta_fim", so the card is not asked for twice.
                _golem();
                return _id_golem < 0 ? "carta_golem" : "carta_fim";
            }
            return g && g->casa() == MEU_G ? "carta1" : "carta2";
        case Fase::acao:
            break;
    }
    if (inim_g) {
        if (!g) return "";
        // The pending attack is tested before the square, because a piece that may attack from
        // where it stands would otherwise be told to move.
        if (e->pendente == g->id) return "atacar";
        if (g->casa() == MEU_G) return escolha(g->id, "mover", "sel_mover");
        return escolha(g->id, "mover2", "sel_mover2");
    }
    if (!r) return "";
    if (_pedra_de_pe()) return escolha(r->id, "quebrar", "sel_ariete");
    if (_ariete_em_casa()) {
        const PecaDuelo* j = _golem();
        // The golem's lesson goes before the moves of g and holds while both its barrier count and
        // its mvd are 0. After that the square of g decides, and squares outside the two below
        // give no step.
        if (j && e->barreira_do_golem(j) == 0 && j->mvd == 0) {
            if (p._construindo == j->id) return "barreira";
            return escolha(j->id, "botao_barreira", "sel_golem");
        }
        if (!g) return "";
        if (g->casa() == CASA_ATAQUE) return escolha(g->id, "mover5", "sel_mover5");
        if (g->casa() == CASA_VENDAVAL && _vendaval_feito() && _raizes_feitas)
            return escolha(g->id, "mover6", "sel_mover6");
        return "";
    }
    if (e->pendente == r->id) return "atacar_torre";
    if (r->casa() == CASA_TELE) return escolha(r->id, "mover3", "sel_ariete2");
    return escolha(r->id, "mover4", "sel_ariete3");
}

void GuiaDuelo::atualizar() {
    HudDuelo* h = _hud();
    const EstadoDuelo* e = p.e.get();
    // These are repainted on every call in the player's turn, even when the step is unchanged.
    // _botao_poder must follow pode_passar, which hides the row its button sits in.
    if (h && e && e->fim < 0 && e->turno == 0) {
        h->pode_passar(false);
        _botao_poder();
        p.mensagem("");
        h->esconder_info();
    }
    const std::string s = _passo_atual();
    const Passo* ps = passo_de(s);
    // Computed before the early return below, since the target piece may have moved within the
    // same step. Resetting _pulso makes the ring appear on the next frame instead of after a full
    // interval.
    _alvo = ps ? _casa_de(ps->pulso, ps->casa) : SEM_CASA;
    _pulso = 0;
    if (s == _passo) return;
    _passo = s;
    if (!h) return;
    if (ps)
        h->guia(ps->texto, ps->icone, pular_ok);
    else
        h->guia("");
}

// Hiding the pass button hides its row: the selected piece's power button
// is shown again as the controller paints it.
void GuiaDuelo::_botao_poder() {
    HudDuelo* h = _hud();
    if (!h) return;
    const PecaDuelo* s = p.sel();
    const std::string poder = p._poder(s);
    const auto it = std::find_if(Partida::BOTAO_PODER.begin(), Partida::BOTAO_PODER.end(),
                                 [&](const Partida::BotaoPoder& b) { return b.poder == poder; });
    if (!s || it == Partida::BOTAO_PODER.end())
        h->botao_construir(0);
    else
        h->botao_construir(p._construindo == s->id ? 2 : 1, it->texto, it->icone);
}

// ---- taps and highlights

bool GuiaDuelo::pode_tocar(Casa casa, const PecaDuelo* peca) {
    const Passo* ps = passo_de(_passo);
    // Free steps, with neither a target nor an acting piece, leave the board open to any tap.
    if (!ps || (ps->pulso == Alvo::nada && ps->ator == Alvo::nada)) return true;
    bool ok = false;
    if (ps->pulso == Alvo::casa)
        ok = casa == ps->casa && (!ps->vazia || !peca);
    else if (ps->pulso != Alvo::nada)
        ok = peca && _viva(_id_de(ps->pulso)) && peca->id == _id_de(ps->pulso);
    // Tapping the acting piece is also accepted, so it can be selected before its target. The
    // _viva test rejects an id of -1 or a dead piece before ids are compared.
    if (!ok && ps->ator != Alvo::nada) ok = peca && _viva(_id_de(ps->ator)) && peca->id == _id_de(ps->ator);
    if (!ok) _recusar();
    return ok;
}

void GuiaDuelo::_recusar() {
    Som::tocar("negado");
    _pulso = 0;
    if (HudDuelo* h = _hud()) h->guia_chamar();
}

void GuiaDuelo::filtrar(Tabuleiro3D::Destaques& d) {
    const Passo* ps = passo_de(_passo_atual());
    if (!ps || !ps->filtrado) return;
    const Casa c = _casa_de(ps->pulso, ps->casa);
    // Keeps the target square and the selection mark. If the target piece is dead, c is SEM_CASA
    // and in practice just the selection mark stays.
    std::erase_if(d, [c](const auto& par) { return par.first != c && par.second != Tabuleiro3D::SELECIONADA; });
}

// ---- the ring

void GuiaDuelo::on_process(double dt) {
    if (_alvo.nenhuma() || !p.e || p.e->turno != 0) return;
    _pulso -= dt;
    if (_pulso > 0) return;
    // Set afresh rather than added to, so one long frame gives one ring and not a burst.
    _pulso = INTERVALO_PULSO;
    if (p.arena && p.arena->efeitos) p.arena->efeitos->onda(p.arena->mundo(_alvo), COR_PULSO, RAIO_PULSO);
}

// ---- the end, skipping and leaving

void GuiaDuelo::fim() {
    // The reward request and the end panel must happen once, however often the end is reported.
    if (_fim_feito) return;
    _fim_feito = true;
    marcar_visto();
    p.cash_tutorial();
    _alvo = SEM_CASA;
    if (HudDuelo* h = _hud()) {
        h->guia("");
        h->coach("");
    }
    eng::spawn(_fim_async());
}

eng::Task<> GuiaDuelo::_fim_async() {
    co_await eng::wait(0.9);
    HudDuelo* h = _hud();
    if (!h) co_return;
    Som::tocar("vitoria");
    h->fim("partida.vitoria", "partida.guia_fim_sub", true, "partida.jogar_pra_valer");
    p.cash_mostrar();
    co_await eng::wait(1.4);
    // The HUD is asked for again after the wait, and the notice is dropped if the end panel has
    // been closed meanwhile.
    h = _hud();
    if (!h || !h->tem_fim()) co_return;
    auto* carteira = tree() ? tree()->service<CarteiraPartida>("Carteira") : nullptr;
    h->aviso_tutorial(CASH_TUTORIAL, carteira && carteira->logado());
}

void GuiaDuelo::pular() {
    // A player who has already seen the tutorial skips without a question; otherwise the dialog
    // names the cash at stake.
    if (Partida::tutorial_visto()) {
        _pular_agora();
        return;
    }
    if (HudDuelo* h = _hud())
        h->confirmar_pular_tutorial(CASH_TUTORIAL, [eu = eng::NodeRef<GuiaDuelo>(*this)] {
            if (eu) eu->_pular_agora();
        });
}

void GuiaDuelo::_pular_agora() {
    // Writes the seen flag but does not call p.cash_tutorial, which fim does on completion.
    marcar_visto();
    if (HudDuelo* h = _hud()) h->jogar_de_novo.emit();
}

void GuiaDuelo::sair() {
    HudDuelo* h = _hud();
    if (!h) return;
    // Unlike pular, leaving asks for confirmation even when the tutorial was seen, then with an
    // amount of 0, and goes back to the menu instead of a new match.
    h->confirmar_pular_tutorial(Partida::tutorial_visto() ? 0 : CASH_TUTORIAL, [eu = eng::NodeRef<GuiaDuelo>(*this)] {
        if (!eu) return;
        marcar_visto();
        if (HudDuelo* hud = eu->_hud()) hud->voltar_menu.emit();
    });
}

// The text is taken by value because the coroutine can outlive the caller's string. It checks once
// per frame and also ends when the animation handle becomes invalid.
eng::Task<> GuiaDuelo::_aprender(std::string texto) {
    HudDuelo* h = _hud();
    if (!h) co_return;
    auto t = h->aprendeu(std::move(texto));
    while (t.valid() && !t.done()) co_await eng::next_frame();
}
