/*
 * Runs a training script as a small state machine over the match. criar_estado builds the board
 * and resets the progress, after which _i points at the current step and _marca holds the values
 * that step is compared with. The controller's calls first let _avancar skip the steps the board
 * shows as done, then derive ring, panel, permitted taps and highlights from the same step and its
 * sub-step. "ini" steps are finished only by the enemy coroutine, which moves the index itself and
 * hands control back. When no step is left, fim shows the closing overlay.
 */
#include "game/scripts/duelo/guia_peca.hpp"

#include <algorithm>
#include <cctype>
#include <memory>

#include "game/regras/dados_duelo.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"

bool GuiaPeca::PassoTreino::tem(std::string_view campo) const {
    return std::find(campos.begin(), campos.end(), campo) != campos.end();
}

bool GuiaPeca::tem_roteiro(char k) {
    // To be asked before a guide is built: _roteiro uses at(), which throws for a class without a
    // script.
    return ROTEIROS().count(k) > 0;
}

// chave('G', 0, "sel") gives "regras.guia_g_0_sel", and chave('G', -1, "resumo") gives
// "regras.guia_g_resumo". The cast to unsigned char is needed because tolower is undefined for
// negative values other than EOF.
std::string GuiaPeca::chave(char k, int i, std::string_view campo) {
    std::string s = "regras.guia_";
    s += static_cast<char>(std::tolower(static_cast<unsigned char>(k)));
    s += '_';
    if (i >= 0) s += std::to_string(i) + "_";
    s += campo;
    return s;
}

GuiaPeca::GuiaPeca(Partida& partida, char k) : GuiaDuelo(partida), classe(k) {
    pular_ok = true;
}

const GuiaPeca::Roteiro& GuiaPeca::_roteiro() const {
    return ROTEIROS().at(classe);
}

const GuiaPeca::PassoTreino* GuiaPeca::_atual() const {
    const auto& passos = _roteiro().passos;
    // Null once the index has run past the last step, which is how antes_do_passo learns that the
    // training is over.
    return _i >= 0 && static_cast<size_t>(_i) < passos.size() ? &passos[static_cast<size_t>(_i)] : nullptr;
}

int GuiaPeca::id_de(std::string_view chave) const {
    // The enemy tower is not in _ids, so it is asked of the state each time; this also makes
    // "torre" a reserved key that no scripted piece may use.
    if (chave == "torre") {
        const PecaDuelo* t = p.e ? p.e->torre(1) : nullptr;
        return t ? t->id : -1;
    }
    auto it = _ids.find(chave);
    return it == _ids.end() ? -1 : it->second;
}

PecaDuelo* GuiaPeca::_peca(std::string_view chave) const {
    const int id = id_de(chave);
    return p.e && id >= 0 ? p.e->peca_por_id(id) : nullptr;
}

PecaDuelo* GuiaPeca::_alvo_de(const PassoTreino& s) const {
    return s.a.empty() ? nullptr : _peca(s.a);
}

// ---- the board

EstadoDuelo GuiaPeca::criar_estado() {
    const Roteiro& r = _roteiro();
    EstadoDuelo e = EstadoDuelo::vazio(SEMENTE);
    e.contra_ia = true;
    const Classe* c = DadosDuelo::classe(classe);
    e.nome_mapa = c ? c->nome : DadosDuelo::MAPA_TESTE;
    // The biome is copied so that its modifiers can be emptied for this match alone, without
    // changing the shared table.
    Bioma b = DadosDuelo::bioma(BIOMA);
    b.mod = {};
    b.n_mod = 0;
    b.nome = "treino";
    b.chave = "regras.bioma_treino";
    e.bioma = std::make_shared<const Bioma>(b);
    // Stones outside the board are skipped, because the index y * W + x would otherwise land in
    // another row or past the end.
    for (Casa pedra : r.pedras)
        if (EstadoDuelo::dentro(pedra.x, pedra.y))
            e.mapa[static_cast<size_t>(pedra.y * DadosDuelo::W + pedra.x)] = static_cast<uint8_t>(DadosDuelo::PEDRA);

    _ids.clear();
    e.adicionar_peca(DadosDuelo::TORRE, 0, 2, 10);
    e.adicionar_peca(DadosDuelo::TORRE, 1, 2, 0);
    for (const PecaRoteiro& q : r.pecas) {
        PecaDuelo& nova = e.adicionar_peca(q.t, q.o, q.c.x, q.c.y);
        // A script may start a piece wounded: the ally G in the S training begins with 2 life,
        // which leaves room for healing.
        if (q.hp > 0) nova.hp = q.hp;
        _ids[std::string(q.chave)] = nova.id;
    }
    if (!r.parado)
        if (PecaDuelo* eu = e.peca_por_id(_ids["eu"])) eu->mvd = 1;
    _ids["_isca"] = e.adicionar_peca('G', 1, ISCA.x, ISCA.y).id;

    e.estoque[0].limpar();
    e.estoque[1].limpar();
    e.sem_cartas = true;
    e.mao.clear();
    e.turno = 0;
    e.acoes = DadosDuelo::ACOES;
    e.fim = -1;
    e._iniciar_turno();
    // Progress is reset with the board, so building the state again restarts the training. The
    // mark is left empty here, and _feito takes an empty mark as done for "agir" and "passar"; a
    // script therefore has to open with a form that needs no mark, such as "mover", "quebrar" or
    // "construir".
    _i = 0;
    _marca.clear();
    _concluido = false;
    return e;
}

// ---- steps done and advancing

bool GuiaPeca::_feito(const PassoTreino& s) const {
    // A step is judged by the state of the board, not by the tap that caused it. "agir" counts as
    // done when the target's life or owner differs from the mark: a target marked {2, 0} is done
    // at 3 life, at 1 life, or with owner 1. A target that is dead or missing also counts, so the
    // script cannot get stuck on it.
    if (!p.e) return false;
    const EstadoDuelo& e = *p.e;
    if (s.f == "mover") {
        const PecaDuelo* a = _peca(s.p);
        return a && a->viva() && a->casa() == s.c;
    }
    if (s.f == "agir") {
        const PecaDuelo* q = _alvo_de(s);
        return !q || _marca.size() < 2 || !q->viva() || q->hp != _marca[0] || q->o != _marca[1];
    }
    if (s.f == "quebrar") return e.terreno(s.c.x, s.c.y) != DadosDuelo::PEDRA;
    if (s.f == "construir") {
        const PecaDuelo* q = e.peca_em(s.c.x, s.c.y);
        return q && q->t == DadosDuelo::FLECHA;
    }
    if (s.f == "passar") return _marca.empty() || e.rodada != _marca[0];
    return false;
}

// Has to run each time _i changes, before the player can act, since it photographs the values that
// _feito compares with.
void GuiaPeca::_marcar() {
    _marca.clear();
    const PassoTreino* s = _atual();
    if (!s || !p.e) return;
    if (s->f == "agir") {
        if (const PecaDuelo* q = _alvo_de(*s)) _marca = {q->hp, q->o};
    } else if (s->f == "passar") {
        _marca = {p.e->rodada};
    }
}

void GuiaPeca::_avancar() {
    while (const PassoTreino* s = _atual()) {
        // Several finished steps can be passed in one call. An "ini" step stops the loop, because
        // _turno_inimigo needs to find it as the current step.
        if (s->f == "ini" || !_feito(*s)) break;
        ++_i;
        _marcar();
    }
}

// Splits a step into what the player still has to touch: "sel" for the acting piece, "botao" for
// the build button, "" for the target itself. A piece with a pending attack counts as selected, so
// a blow right after a move does not ask for another selection.
std::string GuiaPeca::_sub(const PassoTreino& s) const {
    if (s.f != "mover" && s.f != "agir" && s.f != "quebrar" && s.f != "construir") return "";
    const PecaDuelo* a = _peca(s.p);
    if (a && a->viva() && a->id != p._sel && (!p.e || a->id != p.e->pendente)) return "sel";
    if (s.f == "construir" && (!a || p._construindo != a->id)) return "botao";
    return "";
}

std::string GuiaPeca::_passo_atual() const {
    const PassoTreino* s = _atual();
    if (_concluido || !p.e || p.e->fim >= 0 || p.e->turno != 0 || p._ocupado || !s || s->f == "ini") return "";
    // The sub-step is part of the key, so the panel changes within one step: the O training's
    // first goes through "0sel", "0botao" and "0".
    return std::to_string(_i) + _sub(*s);
}

Casa GuiaPeca::_casa_pulso() const {
    const PassoTreino* s = _atual();
    if (!s || _passo_atual().empty()) return SEM_CASA;
    const std::string sub = _sub(*s);
    if (sub == "botao") return SEM_CASA;
    const PecaDuelo* q = sub == "sel" ? _peca(s->p) : s->f == "agir" ? _alvo_de(*s) : nullptr;
    // A dead or missing piece gives no ring, so its old cell is never marked.
    if (sub == "sel" || s->f == "agir") return q && q->viva() ? q->casa() : SEM_CASA;
    if (s->f == "passar") return SEM_CASA;
    return s->c;
}

// ---- the controller's calls

bool GuiaPeca::antes_do_passo() {
    if (_concluido) return true;
    _avancar();
    if (!_atual()) {
        fim();
        return true;
    }
    if (p.e && p.e->turno == 1) {
        // _vez_dele is up while the coroutine runs, which keeps a second call during the enemy's
        // turn from starting another one.
        if (!_vez_dele) eng::spawn(_turno_inimigo());
        return true;
    }
    return false;
}

void GuiaPeca::atualizar() {
    _avancar();
    HudDuelo* h = _hud();
    const std::string passo = _passo_atual();
    const PassoTreino* s = passo.empty() ? nullptr : _atual();
    if (h && p.e && p.e->fim < 0 && p.e->turno == 0 && !_concluido) {
        h->pode_passar(s && s->f == "passar");
        // In a build step the button toggles: it offers the way back while this piece is in build
        // mode and the building otherwise. During "sel" the usual power button is shown instead.
        if (s && s->f == "construir" && _sub(*s) != "sel") {
            const PecaDuelo* a = _peca(s->p);
            if (a && p._construindo == a->id)
                h->botao_construir(2, "partida.voltar_mover", "undo-2");
            else
                h->botao_construir(1, "partida.construir_torre", "hammer");
        } else {
            _botao_poder();
        }
        p.mensagem("");
        h->esconder_info();
    }
    _alvo = _casa_pulso();
    _pulso = 0;
    // The panel's text and icon; a text composed with the class name is
    // sent again when the language changed under the same step.
    std::string texto, icone;
    if (s) {
        const std::string sub = _sub(*s);
        if (sub == "sel") {
            const PecaDuelo* a = _peca(s->p);
            texto = s->tem("sel")
                        ? chave(classe, _i, "sel")
                        : Textos::t(DadosDuelo::chave_com_genero("regras.guia_toque_no_seu", a ? a->t : classe),
                                    {{"p", DadosDuelo::nome_classe(a ? a->t : classe)}});
            icone = "hand";
        } else if (sub == "botao") {
            texto = s->tem("botao") ? chave(classe, _i, "botao") : "regras.guia_toque_construir";
            icone = "hammer";
        } else {
            texto = chave(classe, _i, "t");
            icone = s->ic.empty() ? "hand" : std::string(s->ic);
        }
    }
    // The panel is written only when step or text changed. The enemy's turn sets _passo to "-",
    // which matches no key, so the next step is written even after the panel was emptied.
    if (passo == _passo && texto == _texto) return;
    _passo = passo;
    _texto = texto;
    if (h) h->guia(texto, icone, pular_ok);
}

bool GuiaPeca::pode_tocar(Casa casa, const PecaDuelo* peca) {
    const std::string passo = _passo_atual();
    const PassoTreino* s = passo.empty() ? nullptr : _atual();
    bool ok = false;
    if (s) {
        const PecaDuelo* a = _peca(s->p);
        const std::string sub = _sub(*s);
        // The acting piece may be touched at any point of its step, even when already selected.
        // Other taps pass only once the sub-step is empty: on the exact, unoccupied cell or on the
        // target piece.
        if (peca && a && peca->id == a->id)
            ok = true;
        else if (sub.empty()) {
            if (s->f == "mover" || s->f == "quebrar" || s->f == "construir")
                ok = !peca && casa == s->c;
            else if (s->f == "agir") {
                const PecaDuelo* q = _alvo_de(*s);
                ok = peca && q && peca->id == q->id;
            }
        }
    }
    if (!ok) _recusar();
    return ok;
}

void GuiaPeca::filtrar(Tabuleiro3D::Destaques& d) {
    const std::string passo = _passo_atual();
    if (passo.empty()) return;
    const PassoTreino* s = _atual();
    // A "passar" step has no cell, so only the selected piece keeps its highlight.
    const Casa c = s && s->f != "passar" ? _casa_pulso() : SEM_CASA;
    std::erase_if(d, [c](const auto& par) { return par.second != Tabuleiro3D::SELECIONADA && par.first != c; });
}

// ---- the enemy's turn

eng::Task<> GuiaPeca::_turno_inimigo() {
    const int g = p._geracao;
    const int i = _i;
    // The step points into the static scripts, so it stays valid across the waits; the index is
    // copied so that the text keys and the final advance refer to the same step.
    const PassoTreino* s = _atual();
    _vez_dele = true;
    p._ocupado = true;
    _alvo = SEM_CASA;
    _passo = "-";
    if (HudDuelo* h = _hud()) {
        h->guia("");
        h->pode_passar(false);
        h->vez(p._quem(), 1);
    }
    if (s && s->tem("antes")) {
        co_await _aprender(chave(classe, i, "antes"));
        if (g != p._geracao) co_return;
    }
    if (HudDuelo* h = _hud()) h->pensando(true);
    co_await eng::wait(0.6);
    if (g != p._geracao) co_return;

    if (s) {
        for (const AcaoInimiga& a : s->acoes) {
            if (!p.e || p.e->fim >= 0 || p.e->turno != 1) break;
            PecaDuelo* ator = _peca(a.p);
            // A dead or missing actor loses its action but the rest of the list still runs; the
            // loop ends only when the turn or the match does.
            if (!ator || !ator->viva()) continue;
            bool feito = false;
            if (a.f == "mover") {
                feito = p.e->mover(ator, a.c);
            } else if (a.f == "agir") {
                PecaDuelo* alvo = _peca(a.a);
                feito = alvo && p.e->agir(ator, alvo);
            }
            if (feito) {
                co_await p._processar_eventos();
                if (g != p._geracao) co_return;
            }
        }
    }
    if (p.e && p.e->fim < 0 && p.e->turno == 1 && p.e->fase == Fase::acao) {
        if (p.e->pendente >= 0)
            p.e->nao_atacar();
        else
            p.e->passar_turno();
        if (p.e->fim < 0 && p.e->turno == 1 && p.e->fase == Fase::acao) p.e->passar_turno();
        co_await p._processar_eventos();
        if (g != p._geracao) co_return;
    }

    if (HudDuelo* h = _hud()) h->pensando(false);
    if (s && s->tem("depois")) {
        co_await _aprender(chave(classe, i, "depois"));
        if (g != p._geracao) co_return;
    }
    // The index moves only after the "depois" toast, and the mark is taken from the board as the
    // enemy left it. The flags drop last, since _passo_atual gives no step while the match is
    // busy.
    _i = i + 1;
    _marcar();
    _vez_dele = false;
    p._ocupado = false;
    p._proximo_passo();
}

// ---- the end, skipping and leaving

void GuiaPeca::fim() {
    if (_concluido) return;
    _concluido = true;
    // Stays raised, so no step or tap is offered behind the closing overlay.
    p._ocupado = true;
    _alvo = SEM_CASA;
    if (HudDuelo* h = _hud()) {
        h->guia("");
        h->pode_passar(false);
        h->esconder_info();
    }
    p._limpar_destaques();
    eng::spawn(_fim_async());
}

eng::Task<> GuiaPeca::_fim_async() {
    const int g = p._geracao;
    co_await eng::wait(0.5);
    // The player may leave or restart during the wait, so both the generation and the HUD are
    // tested before anything is shown.
    if (g != p._geracao || !_hud()) co_return;
    if (_roteiro().ultima) {
        co_await _aprender(chave(classe, -1, "ultima"));
        if (g != p._geracao || !_hud()) co_return;
    }
    HudDuelo* h = _hud();
    Som::tocar("vitoria");
    const Classe* c = DadosDuelo::classe(classe);
    h->fim(c ? c->nome : std::string_view(), chave(classe, -1, "resumo"), true, "regras.guia_ver_de_novo");
    // Whoever opened the training may supply the return button's text and icon; without them it
    // leads back to the deck.
    const auto volta =
        p.treino_voltar.value_or(std::pair<std::string, std::string>{"regras.guia_voltar_deck", "layers"});
    h->fim_menu(volta.first, volta.second);
}

void GuiaPeca::pular() {
    if (HudDuelo* h = _hud()) h->voltar_menu.emit();
}

void GuiaPeca::sair() {
    if (HudDuelo* h = _hud()) h->voltar_menu.emit();
}
