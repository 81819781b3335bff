/*
 * Plays the events of a duel as animation, sound and HUD changes, one coroutine for each group of
 * event types, chosen by animar. Events and the duel state say what happened; the arena's models
 * are then brought into line with them. Scene objects can be freed while a coroutine is suspended,
 * so models and effects are looked up again after many of the waits. An attack leaves its origin
 * and target in the golpe fields, which the damage events right after it use. Most steps also cope
 * with a missing arena, model or HUD.
 */
#include "game/scenes/duelo/animador_eventos.hpp"

#include <cmath>
#include <span>
#include <string>

#include "game/regras/estado_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scenes/duelo/efeitos_cartas.hpp"
#include "game/scenes/duelo/gestos_peca.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "game/ui/tema/estilo.hpp"

using eng::Color;
using eng::Vec3;

namespace {

Color cor(std::string_view hex) {
    return Color::hex(hex);
}

Vec3 acima(Vec3 p, float h) {
    return {p.x, p.y + h, p.z};
}

std::string menos(int n) {
    return "-" + std::to_string(n);
}

// A text of an event: a key is translated, a ready text stays.
std::string traduzir(std::string_view s) {
    // A buff text such as "+1" that is not a known key is shown as it stands.
    return Textos::tem(s) ? Textos::t(s) : std::string(s);
}

std::string_view faixa(int lado) {
    // Sides other than 1 use the first entry, so -1 cannot index outside the table.
    return Estilo::FAIXA_TIME[static_cast<size_t>(lado == 1 ? 1 : 0)];
}

const std::vector<Color>& pedras() {
    static const std::vector<Color> c{cor("#8a8f99"), cor("#5b6068"), cor("#c9b99a")};
    return c;
}

}  // namespace

AnimadorEventos::AnimadorEventos(Partida& p) : eng::Node("Animador"), p_(p) {}

eng::Task<> AnimadorEventos::esperar(double s) {
    // Demo matches run these pauses at half length: 0.5 s becomes 0.25 s. Direct calls to
    // eng::wait are not shortened.
    co_await eng::wait(p_.demo ? s / 2 : s);
}

// Owns the task for as long as it waits on it. An empty or finished task returns without waiting a
// frame.
eng::Task<> AnimadorEventos::_aguardar(eng::Task<> t) {
    // Polled: an animation whose view is freed meanwhile ends the wait
    // instead of the whole chain.
    while (t.valid() && !t.done()) co_await eng::next_frame();
}

// Null without an arena or for a negative id, so callers test the result before use.
Peca3D* AnimadorEventos::_modelo(int id) const {
    return p_.arena && id >= 0 ? p_.arena->peca(id) : nullptr;
}

const PecaDuelo* AnimadorEventos::_peca(int id) const {
    return p_.e ? p_.e->peca_por_id(id) : nullptr;
}

// The arena's own placing is preferred; the board's plain conversion stands in when there is no
// arena.
Vec3 AnimadorEventos::_mundo(Casa c) const {
    return p_.arena ? p_.arena->mundo(c) : Tabuleiro3D::casa_para_mundo(c);
}

// Falls back from the model to the piece in the duel state, and last to a fixed cell, so that an
// effect has a place even when the piece is gone from both.
Vec3 AnimadorEventos::_pos(const Peca3D* m, int id) const {
    if (m) return m->global_position();
    const PecaDuelo* pc = _peca(id);
    return _mundo(pc ? pc->casa() : Casa{2, 5});
}

Efeitos3D* AnimadorEventos::_fx() const {
    return p_.arena ? p_.arena->efeitos : nullptr;
}

// The values come from the duel state, not from the event being played, so the bars show what the
// state holds at this moment.
void AnimadorEventos::_barras(int id) const {
    const PecaDuelo* pc = _peca(id);
    if (Peca3D* m = _modelo(id); m && pc) m->atualizar(pc->hp, pc->mx, pc->sh, pc->ab);
}

// Like _barras, this reads the state and does nothing unless both the piece and its model exist.
void AnimadorEventos::_status(int id) const {
    const PecaDuelo* pc = _peca(id);
    if (Peca3D* m = _modelo(id); m && pc) m->marcar_status(pc->presa, pc->protegida, pc->maldicao);
}

bool AnimadorEventos::_hud_visivel() const {
    return p_._hud() && !p_.demo;
}

// Online just this player's side counts as local, in a match with contra_ia every side but 1, and
// otherwise both.
bool AnimadorEventos::_lado_local(int lado) const {
    if (p_.online) return lado == p_.local;
    if (p_.contra_ia) return lado != 1;
    return true;
}

void AnimadorEventos::_texto(Vec3 pos, std::string_view t, Color c, float tam) const {
    if (Efeitos3D* fx = _fx()) fx->texto(pos, t, c, tam);
}

void AnimadorEventos::_tremer(float f) const {
    if (p_.arena && p_.arena->camera) p_.arena->camera->tremer(f);
}

void AnimadorEventos::_torres_vida() const {
    if (HudDuelo* h = p_._hud()) h->vida_torres(p_._vida_torre(0), p_._vida_torre(1));
}

void AnimadorEventos::_torres_estado() const {
    if (HudDuelo* h = p_._hud()) h->estado_torres({p_._estado_torre(0), p_._estado_torre(1)});
}

// Takes the event by value, so this coroutine owns a copy for its whole run. The handlers take
// references to that copy, which holds because each is awaited here before the frame ends.
eng::Task<> AnimadorEventos::animar(EventoDuelo ev) {
    // The blow lasts through consecutive damage events: attack, damage, damage uses it twice,
    // while in attack, heal, damage the heal drops it.
    if (ev.tipo != TipoEvento::dano && ev.tipo != TipoEvento::ataque) tem_golpe = false;
    switch (ev.tipo) {
        case TipoEvento::ataque:
            co_await _ataque(ev);
            break;
        case TipoEvento::dano:
            co_await _dano(ev);
            break;
        case TipoEvento::morte:
            co_await _morte(ev);
            break;
        case TipoEvento::invocar:
            co_await _invocar(ev);
            break;
        case TipoEvento::retroceder:
            co_await _retroceder(ev);
            break;
        case TipoEvento::carta:
            co_await _carta(ev);
            break;
        case TipoEvento::turno:
            co_await _turno(ev);
            break;
        case TipoEvento::mover:
        case TipoEvento::teleporte:
        case TipoEvento::empurrar:
        case TipoEvento::converter:
        case TipoEvento::surgir:
            co_await _movimento(ev);
            break;
        case TipoEvento::quebrar:
        case TipoEvento::construir:
        case TipoEvento::barreira:
        case TipoEvento::enraizar:
        case TipoEvento::obra:
        case TipoEvento::barreira_pronta:
        case TipoEvento::flecha_pronta:
            co_await _obra(ev);
            break;
        case TipoEvento::cura:
        case TipoEvento::buff:
        case TipoEvento::congelar:
        case TipoEvento::descongelar:
        case TipoEvento::proteger:
        case TipoEvento::desproteger:
        case TipoEvento::prender:
        case TipoEvento::soltar:
        case TipoEvento::amaldicoar:
        case TipoEvento::maldicao:
            co_await _estado(ev);
            break;
        // Event types not listed above go to _partida, which shows nothing for the ones it does
        // not know.
        default:
            co_await _partida(ev);
            break;
    }
}

// ---- blows

eng::Task<> AnimadorEventos::_ataque(const EventoDuelo& ev) {
    // A start row outside 0 to H - 1, such as -1, is converted directly and not through the arena.
    const Vec3 origem = ev.de.y >= 0 && ev.de.y < Tabuleiro3D::H ? _mundo(ev.de) : Tabuleiro3D::casa_para_mundo(ev.de);
    const Vec3 alvo = _mundo(ev.para);
    // Stored before the first wait and kept after this coroutine ends, for the damage events that
    // follow.
    golpe_de = origem;
    golpe_para = alvo;
    golpe_casa = ev.para;
    tem_golpe = true;
    const float dx = float(ev.de.x - ev.para.x), dy = float(ev.de.y - ev.para.y);
    // The limit takes in diagonal neighbours: (1, 1) is about 1.41 away and near, (2, 0) is 2 away
    // and far.
    const bool perto = std::sqrt(dx * dx + dy * dy) < 1.5f;
    Efeitos3D* fx = _fx();

    // Towers and arrow constructions return before the lunge further down, so their models never
    // leave their place for a shot.
    if (ev.classe == DadosDuelo::TORRE) {
        Som::tocar("magia", -2.0f);
        if (fx) {
            fx->estalo(acima(origem, 0.9f), COR_TIRO_TORRE);
            co_await _aguardar(fx->projetil('T', acima(origem, 0.6f), alvo));
        }
        co_return;
    }
    if (ev.classe == DadosDuelo::FLECHA) {
        Som::tocar("flecha");
        if (fx) co_await _aguardar(fx->projetil('A', acima(origem, 0.9f), alvo));
        co_return;
    }
    if (Peca3D* m = _modelo(ev.id)) {
        // Spawned, not awaited, so that the shot can start while the lunge is still playing.
        eng::spawn(m->investir(alvo, perto));
        co_await esperar(0.1);
        // Waits out the rest of the model's own shot delay: with 0.35, another 0.25 s after the
        // first pause. The model is fetched anew because it may have gone during that pause.
        if (Peca3D* mm = _modelo(ev.id); mm && mm->atraso_tiro > 0.1) co_await eng::wait(mm->atraso_tiro - 0.1);
    }
    // The arena may have changed during the waits above, so the earlier pointer is not reused.
    fx = _fx();
    const char c = ev.classe;
    if (c == 'K') {
        Som::tocar("explosao", -4.0f);
        if (fx) co_await _aguardar(fx->projetil('K', origem, alvo));
        _tremer(0.2f);
        co_return;
    }
    // These classes send a projectile at either distance, except 'L', which does so from afar and
    // cuts when near.
    if (c == 'A' || c == 'M' || c == 'D' || c == 'S' || c == 'N' || (c == 'L' && !perto)) {
        // 'A' and 'L' share the arrow sound, 'S' and 'N' have their own, and 'M' and 'D' get
        // "magia".
        Som::tocar(c == 'A' || c == 'L' ? "flecha" : c == 'S' ? "cura" : c == 'N' ? "converter" : "magia");
        if (fx) co_await _aguardar(fx->projetil(c, origem, alvo));
        co_return;
    }
    // Reached by the remaining classes and by a near 'L': a cut on the target with no projectile
    // to wait for.
    Som::tocar("corte");
    if (fx) fx->corte(alvo, eng::colors::white);
    co_await esperar(0.12);
}

eng::Task<> AnimadorEventos::_dano(const EventoDuelo& ev) {
    if (Peca3D* m = _modelo(ev.id)) {
        Som::tocar("golpe");
        const PecaDuelo* pc = _peca(ev.id);
        Vec3 origem = golpe_de;
        // A victim standing elsewhere than on the attacked cell takes the blow from that cell, not
        // from the attacker.
        if (tem_golpe && pc && pc->casa() != golpe_casa) origem = golpe_para;
        // Strength grows with the share of maximum life lost: 3 damage on a piece of 6 gives 0.45
        // + 1.6 * 0.5 = 1.25. The lower bound of 1 prevents a division by zero, and a piece no
        // longer in the state gets 0.35.
        const float forca = pc ? 0.45f + 1.6f * float(ev.valor) / float(std::max(pc->mx, 1)) : 0.35f;
        m->levar_dano(origem, forca, tem_golpe);
        const Vec3 pos = m->global_position();
        // The shield's loss is drawn a little aside so that it does not cover the life loss, which
        // may appear at the same time.
        if (ev.escudo > 0) _texto({pos.x + 0.2f, pos.y + 0.15f, pos.z}, menos(ev.escudo), cor("#9fe0ff"), 48);
        if (ev.valor > 0 && !p_.demo) _texto(pos, menos(ev.valor), COR_DANO);
        _barras(ev.id);
        // Tower life is also shown in the HUD, so it is refreshed together with the bars.
        if (m->tipo == DadosDuelo::TORRE) {
            _tremer(0.12f);
            _torres_vida();
        }
    }
    co_await esperar(0.12);
}

eng::Task<> AnimadorEventos::_morte(const EventoDuelo& ev) {
    Peca3D* m = _modelo(ev.id);
    Arena3D* arena = p_.arena;
    // A falling tower takes its side's other living models with it: they are gathered, forgotten
    // by the arena and handed to one shared animation.
    if (ev.torre) {
        if (m && arena) {
            std::vector<Peca3D*> time;
            for (Peca3D* o : arena->vivas(m->dono))
                if (o != m && !o->morta) time.push_back(o);
            // Forgotten before the animation starts, so that lookups by id no longer lead to
            // models on their way out.
            for (Peca3D* o : time) arena->esquecer(o->id);
            arena->esquecer(m->id);
            // The list is moved into the animation, which is awaited before the closing pause.
            if (arena->cartas) co_await _aguardar(arena->cartas->queda_torre(m, std::move(time)));
        }
        co_await esperar(0.3);
        co_return;
    }
    if (m && arena) {
        Som::tocar("morte");
        const Color time = Estilo::cor_time(m->dono);
        // Read while the model is still certain to exist; both effects below use this spot.
        const Vec3 pos = m->global_position();
        if (Efeitos3D* fx = _fx()) {
            fx->explosao(pos, {time, Efeitos3D::clarear(time, 0.4f), eng::colors::white}, 14, 1.0f);
            fx->icone_subindo(pos, "skull", eng::colors::white, 0.25f);
        }
        // The arena lets go of the piece first, then the dying animation runs on alone while this
        // coroutine merely pauses.
        arena->esquecer(ev.id);
        eng::spawn(m->morrer(false));
    }
    co_await esperar(0.5);
}

// ---- pieces that move, appear or change side

eng::Task<> AnimadorEventos::_movimento(const EventoDuelo& ev) {
    Peca3D* m = _modelo(ev.id);
    Efeitos3D* fx = _fx();
    switch (ev.tipo) {
        case TipoEvento::mover:
            Som::tocar("mover");
            // andar takes the world position to walk to and the cell that belongs to it.
            if (m) co_await _aguardar(m->andar(_mundo(ev.para), ev.para));
            break;
        case TipoEvento::teleporte: {
            const Color c = EfeitosCartas::cor("tele");
            Som::tocar("magia", -2.0f, 1.4f);
            // Without a model the sound has already played and there is nothing left to move.
            if (!m) break;
            const Vec3 pos = m->global_position();
            if (fx) {
                fx->onda(pos, c, 1.6f);
                fx->faiscas(acima(pos, 0.3f), c, 18, 0.8f, 1.8f, 0.35f, -1.0f);
            }
            co_await esperar(0.2);
            // The pause may have outlived the model, so the old pointer is replaced before it is
            // moved.
            m = _modelo(ev.id);
            if (!m) break;
            m->set_position(_mundo(ev.para));
            // set_position just places the model, so its cell is set by hand. _retroceder later
            // compares that cell with the recorded one.
            m->casa = ev.para;
            if ((fx = _fx())) fx->onda(m->global_position(), c, 1.6f);
            co_await _aguardar(m->surgir());
            break;
        }
        case TipoEvento::empurrar: {
            const Color c = EfeitosCartas::cor(DadosDuelo::VENDAVAL);
            Som::tocar("vento", -2.0f);
            if (!m) break;
            const Vec3 pos = m->global_position();
            if (fx) {
                fx->faiscas(acima(pos, 0.4f), c, 16, 0.6f, 2.6f, 0.3f, 0.5f);
                fx->poeira(pos, 0.6f);
            }
            co_await _aguardar(m->rebobinar(_mundo(ev.para), ev.para));
            // The push is over by now, and the model is looked up again before its badge and dust.
            if ((m = _modelo(ev.id))) {
                m->atualizar_selo();
                if ((fx = _fx())) fx->poeira(m->global_position(), 0.5f);
            }
            co_await esperar(0.15);
            break;
        }
        case TipoEvento::converter:
            Som::tocar("converter");
            if (!m) break;
            _texto(m->global_position(), Textos::t("partida.fx_convertido"), cor("#ffd23f"), 44);
            co_await _aguardar(m->converter(ev.dono));
            break;
        case TipoEvento::surgir: {
            const PecaDuelo* pc = _peca(ev.id);
            // The new model is built from the duel state, so a piece that has already left it is
            // not shown.
            if (!pc || !p_.arena) break;
            // A model under the same id is forgotten and queued for deletion first, so that two
            // never stand for one piece.
            if (m) {
                p_.arena->esquecer(ev.id);
                m->queue_free();
            }
            m = p_.criar_peca_3d(pc->id, pc->t, pc->o, pc->casa(), pc->hp, pc->mx);
            if (!m) break;
            // The freshly made model has to be given the freeze and the status marks the piece
            // already carries.
            m->congelar(pc->congelada > 0, false);
            m->marcar_status(pc->presa, pc->protegida, pc->maldicao);
            Som::tocar("cura");
            if (fx) fx->onda(m->global_position(), Estilo::cor_time(pc->o));
            co_await _aguardar(m->surgir());
            break;
        }
        default:
            break;
    }
}

eng::Task<> AnimadorEventos::_invocar(const EventoDuelo& ev) {
    const Vec3 pos = _mundo(ev.casa);
    Efeitos3D* fx = _fx();
    // Stone bursts into rubble with a shake; other terrain gets the sparks and wave of growing
    // plants.
    if (ev.terreno == DadosDuelo::PEDRA) {
        Som::tocar("tremor", -4.0f, 0.9f);
        Som::tocar("golpe", -2.0f, 0.6f);
        _tremer(0.3f);
        if (fx) fx->explosao(pos, {cor("#8a8f99"), cor("#5b6068"), cor("#8cff6a")}, 18, 1.0f);
    } else {
        Som::tocar("raizes", -2.0f, 1.1f);
        if (fx) {
            fx->faiscas(acima(pos, 0.5f), cor("#7dff8a"), 22, 0.9f, 1.6f, 0.45f, -1.0f);
            fx->onda(pos, cor("#4fd06a"), 1.5f);
        }
    }
    // Runs for both kinds of terrain, before the new piece rises on the cell.
    if (p_.arena && p_.arena->tabuleiro) p_.arena->tabuleiro->quebrar_pedra(ev.casa);
    const PecaDuelo* pc = _peca(ev.id);
    if (!pc || !p_.arena) co_return;
    // Copied now because pc points into the duel state, which may change during the wait for the
    // model to rise.
    const char tipo = pc->t;
    if (Peca3D* velho = _modelo(ev.id)) {
        p_.arena->esquecer(ev.id);
        velho->queue_free();
    }
    Peca3D* m = p_.criar_peca_3d(pc->id, pc->t, pc->o, pc->casa(), pc->hp, pc->mx);
    if (!m) co_return;
    if (fx) fx->onda(m->global_position(), Estilo::cor_time(pc->o));
    co_await _aguardar(m->surgir());
    if (tipo == DadosDuelo::GUARDIAO) {
        // Looked up again after the rise; the longer pause gives the guardian's gesture time to
        // show.
        if (Peca3D* mm = _modelo(ev.id)) {
            if (mm->gestos) mm->gestos->gesticular();
            co_await esperar(0.9);
        }
    }
}

// Brings the whole scene to the summaries in the event. Models without a living summary leave,
// terrain comes back, and then the remaining summaries create, convert or move their models. The
// animations are spawned to run side by side, and one pause at the end covers them.
eng::Task<> AnimadorEventos::_retroceder(const EventoDuelo& ev) {
    Arena3D* arena = p_.arena;
    const Color c = EfeitosCartas::cor(DadosDuelo::RETROCEDER);
    _tremer(0.15f);
    if (arena) {
        Efeitos3D* fx = _fx();
        for (Peca3D* m : arena->vivas()) {
            const auto it =
                std::find_if(ev.pecas.begin(), ev.pecas.end(), [&](const ResumoPeca& r) { return r.id == m->id; });
            // A model stays if its summary still has life; one that is absent or at 0 or less
            // goes.
            if (it != ev.pecas.end() && it->hp > 0) continue;
            arena->esquecer(m->id);
            if (fx) fx->faiscas(acima(m->global_position(), 0.3f), c, 12, 0.6f, 1.6f, 0.3f, -1.0f);
            eng::spawn(m->morrer(false));
        }
        if (arena->tabuleiro) {
            // Stones and forests return before the pieces are placed.
            for (Casa p : ev.pedras) arena->tabuleiro->restaurar_pedra(p);
            for (Casa f : ev.florestas) arena->tabuleiro->restaurar_terreno(f, DadosDuelo::FLORESTA);
        }
        for (const ResumoPeca& r : ev.pecas) {
            if (r.hp <= 0) continue;
            Peca3D* m = arena->peca(r.id);
            // A piece that had died in the meantime has no model and gets a new one at its
            // recorded cell.
            if (!m) {
                m = p_.criar_peca_3d(r.id, r.t, r.o, r.casa, r.hp, r.mx);
                if (!m) continue;
                if (fx) fx->onda(m->global_position(), c, 1.4f);
                eng::spawn(m->surgir());
            } else {
                // Owner and cell are tested separately, so a piece that changed both is converted
                // and moved at once.
                if (m->dono != r.o) eng::spawn(m->converter(r.o));
                if (m->casa != r.casa) {
                    if (fx) fx->faiscas(acima(m->global_position(), 0.3f), c, 10, 0.5f, 1.4f, 0.3f, -1.0f);
                    eng::spawn(m->rebobinar(_mundo(r.casa), r.casa));
                }
            }
            // Applied to new and existing models alike, with the values of the summary and not of
            // the duel state.
            m->atualizar(r.hp, r.mx, r.sh, r.ab);
            m->congelar(r.congelada > 0);
            m->marcar_status(r.presa, r.protegida, r.maldicao);
            m->em_obras(r.obra);
        }
    }
    if (!p_.demo)
        _texto(acima(Tabuleiro3D::casa_para_mundo({2, 5}), 0.9f), Textos::t("partida.fx_tempo_voltou"), c, 54);
    co_await esperar(0.75);
    if (p_._hud()) {
        // Tower life is refreshed in demo matches too, the tower state just outside them.
        _torres_vida();
        if (!p_.demo) _torres_estado();
    }
}

// ---- constructions and powers

eng::Task<> AnimadorEventos::_obra(const EventoDuelo& ev) {
    Peca3D* m = _modelo(ev.id);
    Efeitos3D* fx = _fx();
    switch (ev.tipo) {
        case TipoEvento::quebrar: {
            if (m) {
                // The lunge starts first and the stone breaks 0.12 s later, so that the break
                // seems to come from the blow.
                eng::spawn(m->investir(_mundo(ev.casa), true));
                co_await esperar(0.12);
            }
            Som::tocar("golpe", 0.0f, 0.7f);
            Som::tocar("tremor", -6.0f);
            // quebrar_pedra also gives the place for the explosion; without a board the cell's
            // position serves.
            const Vec3 pos =
                p_.arena && p_.arena->tabuleiro ? p_.arena->tabuleiro->quebrar_pedra(ev.casa) : _mundo(ev.casa);
            if ((fx = _fx())) fx->explosao(pos, pedras(), 18, 1.0f);
            _tremer(0.25f);
            if ((m = _modelo(ev.id))) m->atualizar_selo();
            co_await esperar(0.45);
            break;
        }
        case TipoEvento::construir:
            if (m) {
                eng::spawn(m->investir(_mundo(ev.casa), true));
                co_await esperar(0.12);
            }
            Som::tocar("golpe", -4.0f, 1.3f);
            if ((fx = _fx())) fx->poeira(_mundo(ev.casa), 0.5f);
            break;
        case TipoEvento::obra:
            // Shows the construction turns the event reports; the two "pronta" cases below set 0
            // to end the display.
            if (m) m->em_obras(ev.obra);
            break;
        case TipoEvento::barreira_pronta:
            if (m) m->em_obras(0);
            Som::tocar("golpe", -6.0f, 0.8f);
            // m may be null here, and _pos then takes the cell from the duel state.
            if (fx) fx->poeira(_pos(m, ev.id), 0.4f);
            _barras(ev.id);
            if (!p_.demo) _texto(acima(_pos(m, ev.id), 0.5f), Textos::t("partida.fx_pronta"), cor("#ffd23f"), 40);
            co_await esperar(0.25);
            break;
        case TipoEvento::flecha_pronta:
            Som::tocar("cura", -4.0f, 1.2f);
            if (m) {
                m->em_obras(0);
                if (!p_.demo)
                    _texto(acima(m->global_position(), 0.6f), Textos::t("partida.fx_pronta"), cor("#ffd23f"), 44);
                co_await esperar(0.4);
            }
            break;
        case TipoEvento::barreira: {
            const double d = m && m->gestos ? m->gestos->construir() : 0.0;
            Som::tocar("tremor", -8.0f, 1.3f);
            // The impact comes at 62 percent of the gesture: 1 s gives 0.62 s. Without a gesture
            // the pause is 0.2 s.
            co_await esperar(d > 0 ? d * 0.62 : 0.2);
            Som::tocar("golpe", -2.0f, 0.75f);
            _tremer(0.2f);
            if ((fx = _fx())) {
                // A barrier event can cover several cells, each with its own dust and rubble.
                for (Casa c : ev.casas) {
                    fx->poeira(_mundo(c), 0.7f);
                    fx->explosao(_mundo(c), pedras(), 8, 0.6f);
                }
            }
            break;
        }
        case TipoEvento::enraizar: {
            if (m && m->gestos) m->gestos->gesticular();
            Som::tocar("raizes", 0.0f, 0.9f);
            co_await esperar(0.35);
            const Color c = EfeitosCartas::cor("raizes");
            m = _modelo(ev.id);
            const PecaDuelo* pc = _peca(ev.id);
            // The centre comes from the model, then from the state, and last from a fixed cell, as
            // in _pos.
            const Casa centro = m ? m->casa : pc ? pc->casa() : Casa{2, 5};
            if ((fx = _fx())) {
                fx->onda(_pos(m, ev.id), c, 2.4f);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const Casa n{centro.x + dx, centro.y + dy};
                        // Leaves out the centre and the cells off the board, so a piece in a
                        // corner sparks on 3 neighbours instead of 8.
                        if ((dx || dy) && Tabuleiro3D::dentro(n))
                            fx->faiscas(acima(_mundo(n), 0.05f), c, 8, 0.5f, 1.2f, 0.3f, 1.5f, {0, 1, 0}, 30);
                    }
                }
            }
            _tremer(0.12f);
            co_await esperar(0.4);
            break;
        }
        default:
            break;
    }
}

// ---- heals, buffs and statuses

eng::Task<> AnimadorEventos::_estado(const EventoDuelo& ev) {
    Peca3D* m = _modelo(ev.id);
    Efeitos3D* fx = _fx();
    // Taken once, before any wait, so the effects below stay in place even if the model goes.
    const Vec3 pos = _pos(m, ev.id);
    switch (ev.tipo) {
        case TipoEvento::cura:
            // A templo of 0 or more names the piece the heal came from, which gets a wave of its
            // own.
            if (ev.templo >= 0)
                if (Peca3D* t = _modelo(ev.templo); t && fx)
                    fx->onda(t->global_position(), EfeitosCartas::cor("templo"), 1.4f);
            Som::tocar("cura");
            if (m) {
                m->curar();
                _texto(pos, "+" + std::to_string(ev.valor), COR_CURA);
                _barras(ev.id);
            }
            co_await esperar(0.25);
            break;
        case TipoEvento::buff: {
            Som::tocar("moeda");
            // The sign is read from the text itself: "-1" is shown in red, "+1" in the buff
            // colour.
            const bool negativo = !ev.texto.empty() && ev.texto[0] == '-';
            const Color c = negativo ? cor("#ff8a8a") : COR_BUFF;
            if (m) {
                m->reforcar(c);
                _texto(pos, traduzir(ev.texto), c, 50);
                _barras(ev.id);
                // Refreshes the HUD as well, in case the buff changed the tower's life.
                if (m->tipo == DadosDuelo::TORRE) _torres_vida();
            }
            co_await esperar(0.12);
            break;
        }
        case TipoEvento::congelar:
            if (m) {
                m->congelar(true, true);
                _texto(acima(pos, 0.3f), Textos::t("partida.fx_congelada"), cor("#a8e4ff"), 46);
            }
            co_await esperar(0.35);
            break;
        case TipoEvento::descongelar:
            Som::tocar("selecionar", -6.0f, 1.4f);
            if (m) {
                m->congelar(false);
                if (fx) fx->faiscas(acima(pos, 0.4f), cor("#e8f8ff"), 12, 0.5f, 1.4f, 0.3f, -2.0f);
            }
            co_await esperar(0.2);
            break;
        // These three differ in label and colour alone. The marks themselves come from the duel
        // state through _status, so one call also corrects the other two.
        case TipoEvento::proteger:
        case TipoEvento::prender:
        case TipoEvento::amaldicoar: {
            if (!m) break;
            const bool protege = ev.tipo == TipoEvento::proteger;
            const bool prende = ev.tipo == TipoEvento::prender;
            const Color c = EfeitosCartas::cor(protege ? "protecao" : prende ? "raizes" : "maldicao");
            _texto(acima(pos, 0.3f),
                   Textos::t(protege  ? "partida.fx_protegida"
                             : prende ? "partida.fx_presa"
                                      : "partida.fx_amaldicoada"),
                   c, 46);
            _status(ev.id);
            co_await esperar(0.3);
            break;
        }
        case TipoEvento::desproteger:
        case TipoEvento::soltar: {
            const bool protecao = ev.tipo == TipoEvento::desproteger;
            Som::tocar("selecionar", protecao ? -8.0f : -6.0f, protecao ? 0.8f : 1.2f);
            // The sound has played by this point; only the sparks, the marks and the pause need a
            // model.
            if (!m) break;
            const Color c = EfeitosCartas::cor(protecao ? "protecao" : "raizes");
            if (fx)
                fx->faiscas(acima(pos, protecao ? 0.5f : 0.2f), c, 10, 0.5f, protecao ? 1.2f : 1.6f, 0.3f,
                            protecao ? -1.0f : -2.0f);
            _status(ev.id);
            co_await esperar(0.15);
            break;
        }
        case TipoEvento::maldicao: {
            const Color c = EfeitosCartas::cor("maldicao");
            Som::tocar("maldicao", -6.0f, 1.2f);
            if (m && fx) {
                fx->faiscas(acima(pos, 0.3f), c, 14, 0.6f, 1.2f, 0.45f, -1.5f);
                fx->icone_subindo(pos, "ghost", c, 0.0f, 1.3f);
            }
            // Brings the curse mark in line with what the state now holds for the piece.
            _status(ev.id);
            co_await esperar(0.25);
            break;
        }
        default:
            break;
    }
}

// ---- cards, turns and the match's own moments

eng::Task<> AnimadorEventos::_carta(const EventoDuelo& ev) {
    Som::tocar("carta");
    // The banner is kept for cards that _do_outro attributes to the other player, and skipped in
    // demo matches. An id with no known card is shown as it is, without an icon.
    if (_hud_visivel() && p_._do_outro(ev.jogador)) {
        const Carta* c = DadosDuelo::carta(ev.carta);
        if (HudDuelo* h = p_._hud())
            h->banner(c ? std::string(c->nome) : std::string(ev.carta), std::string(faixa(ev.jogador)),
                      c ? std::string(c->icone) : std::string());
        co_await esperar(1.1);
    }
    if (!p_.arena || !p_.arena->cartas || !p_.e) co_return;
    EfeitosCartas* cartas = p_.arena->cartas;
    // Gives the card effects the same half length in demo matches that esperar uses.
    cartas->ritmo = p_.demo ? 0.5 : 1.0;
    // The effect sees the whole event queue, not just this card. The span views the duel's own
    // storage without copying, so the queue must stay unchanged until the effect has finished.
    const auto& fila = p_.e->eventos;
    co_await _aguardar(cartas->tocar(ev, std::span<const EventoDuelo>(fila.begin(), fila.end()), *p_.e));
}

eng::Task<> AnimadorEventos::_turno(const EventoDuelo& ev) {
    Som::tocar("turno");
    // Demo matches keep the turn sound but skip the banner and its one-second pause.
    if (!_hud_visivel()) co_return;
    if (HudDuelo* h = p_._hud()) {
        const std::string quem = p_._quem();
        h->vez(quem, ev.jogador);
        h->banner(quem, std::string(faixa(ev.jogador)), "");
    }
    co_await esperar(1.0);
}

eng::Task<> AnimadorEventos::_partida(const EventoDuelo& ev) {
    Peca3D* m = _modelo(ev.id);
    Efeitos3D* fx = _fx();
    // Null in demo matches as well as without a HUD, so a banner and the pause that lets it be
    // read are skipped together.
    HudDuelo* h = _hud_visivel() ? p_._hud() : nullptr;
    switch (ev.tipo) {
        case TipoEvento::pode_atacar:
            // The cue plays just when the side to move is local, so an opponent's choice stays
            // silent.
            if (!p_.demo && p_.e && _lado_local(p_.e->turno)) Som::tocar("selecionar");
            break;
        case TipoEvento::reabastecer:
            if (!_lado_local(ev.jogador)) break;
            // The round is noted even when there is no HUD to show the notice, but not for the
            // other side.
            if (p_.e) p_.rodada_reabastecida = p_.e->rodada;
            if (h) {
                Som::tocar("carta", -6.0f, 1.2f);
                h->aviso("partida.aviso_reabastecer", "refresh-cw");
            }
            break;
        case TipoEvento::torre_acorda: {
            const Color c = cor("#ffd23f");
            const Vec3 pos = _pos(m, ev.id);
            Som::tocar("magia");
            if (fx) {
                fx->onda(pos, c, 2.2f);
                fx->icone_subindo(pos, "crosshair", c, 0.3f);
            }
            _texto(acima(pos, 0.3f), Textos::t("partida.fx_acordou"), c, 46);
            // The HUD's tower state follows the model's effects, ahead of the pause.
            if (h) _torres_estado();
            co_await esperar(0.45);
            break;
        }
        case TipoEvento::torre_danificada: {
            const Vec3 pos = _pos(m, ev.id);
            Som::tocar("explosao", -6.0f);
            if (fx) fx->explosao(pos, {cor("#ff8a3d"), cor("#3a3a3a"), cor("#ffd23f")}, 18, 1.1f);
            _texto(acima(pos, 0.3f), Textos::t("partida.fx_danificada"), cor("#ff8a3d"), 46);
            _tremer(0.3f);
            if (h) {
                _torres_estado();
                h->banner("partida.banner_torre_danificada", std::string(faixa(ev.dono)), "siren");
                // Adds to the pause below, so with a visible HUD the event holds the queue for 1.5
                // s, and otherwise for 0.4 s or less.
                co_await esperar(1.1);
            }
            co_await esperar(0.4);
            break;
        }
        case TipoEvento::torre_sozinha:
            if (h) {
                _torres_estado();
                h->banner("partida.banner_so_torre", std::string(faixa(ev.dono)), "skull");
                co_await esperar(1.1);
            }
            break;
        case TipoEvento::desmorona:
            Som::tocar("tremor");
            _tremer(0.35f);
            if (fx) fx->explosao(_pos(m, ev.id), {cor("#8a7a66"), cor("#4a4036")}, 14, 0.9f);
            co_await esperar(0.3);
            break;
        case TipoEvento::tempo:
            // Without a visible HUD a timeout shows and plays nothing, and the next event follows
            // at once.
            if (h) {
                Som::tocar("tremor", -6.0f);
                h->banner("partida.banner_tempo", std::string(faixa(ev.jogador)), "hourglass");
                co_await esperar(1.1);
            }
            break;
        case TipoEvento::morte_subita:
            Som::tocar("tremor");
            _tremer(0.25f);
            if (fx) fx->explosao(_pos(m, ev.id), {cor("#c33d3d"), cor("#3a3a3a")}, 12, 0.8f);
            // The banner belongs to the first sudden-death event; later ones repeat the shake and
            // the explosion alone. Its colour is that of the side to move, or of side 0 when there
            // is no duel state.
            if (ev.primeira && h) {
                h->banner("partida.banner_morte_subita", std::string(faixa(p_.e ? p_.e->turno : 0)), "skull");
                co_await esperar(1.1);
            }
            co_await esperar(0.3);
            break;
        case TipoEvento::msg:
            // The text may be a key or ready words; the local traduzir handles both.
            p_.mensagem(traduzir(ev.texto));
            break;
        default:
            break;  // "fim" and "contra_ataque" show nothing of their own
    }
}
