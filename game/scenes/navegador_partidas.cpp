/*
 * Builds local, online and piece-training duels and takes the player back to the screens around
 * them. The three starters share one path: _montar_partida makes a fresh HUD and Partida and links
 * them, the starter adds its own end-of-match buttons, and the iniciar call comes last, when the
 * listeners are in place. Slots that serve the HUD or the match hold NodeRefs, since either can be
 * gone when a signal arrives. Buttons that leave or replace the match act through call_deferred,
 * outside the HUD signal that asked for it.
 */
#include "base/log.hpp"
#include "game/comum/telas_navegador.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/scenes/navegador.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/ui/duelo/decks/arsenal.hpp"
#include "game/ui/duelo/decks/montar_deck.hpp"

namespace {

TelasNavegador& telas() {
    return TelasNavegador::atuais();
}

}  // namespace

void Navegador::_montar_partida() {
    _limpar();
    _cobrir_arena(false);
    // An online match may have left the camera turned, so it is reset here. enquadrar() follows
    // virado(), as in jogar_online; keep that order.
    if (arena && arena->camera) {
        arena->camera->virado(false);
        arena->camera->orbitar(false);
        arena->camera->enquadrar();
        arena->camera->aplicar_zoom_inicial();
    }
    auto* h = add<HudDuelo>();
    hud = *h;
    auto p = std::make_unique<Partida>();
    p->set_name("Partida");
    p->arena = arena;
    p->hud = h;
    Partida* c = add_child(std::move(p));
    partida = *c;

    eng::NodeRef<Partida> rp(*c);
    eng::NodeRef<HudDuelo> rh(*h);
    h->carta_escolhida.connect([rp](const std::string& id) {
        if (Partida* x = rp.get()) x->_on_carta(id);
    });
    h->mao_medida.connect([rp] {
        if (Partida* x = rp.get()) x->_mao_medida();
    });
    h->passar_turno.connect([rp] {
        if (Partida* x = rp.get()) x->_on_passar();
    });
    h->construir_torre.connect([rp] {
        if (Partida* x = rp.get()) x->_on_construir();
    });
    h->pular_tutorial.connect([rp] {
        if (Partida* x = rp.get()) x->pular_tutorial();
    });
    h->abrir_ajuda.connect([rp] {
        if (Partida* x = rp.get()) x->alternar_ajuda();
    });
    h->alternar_som.connect([this, rh] {
        _abrir_som([rh] {
            if (HudDuelo* x = rh.get()) {
                x->som_icone();
                x->atualizar_log();
            }
        });
    });
    h->som_icone();
}

// Both deck checks run before anything is built, so a refused deck leads to the deck builder with
// no match made. The tutorial skips them.
void Navegador::jogar(bool contra_ia, bool tutorial) {
    const std::string deck = deck_ativo();
    if (!tutorial) {
        const std::string bloq = Cash::bloqueadas(std::string_view(deck));
        if (!bloq.empty()) {
            abrir_menu();
            abrir_montador(ArquivoDecks::aviso_bloqueadas(bloq));
            return;
        }
        if (!DeckDuelo::valido(DeckDuelo::contar(deck))) {
            abrir_menu();
            abrir_montador();
            return;
        }
    }
    _montar_partida();
    Partida* p = partida_atual();
    HudDuelo* h = hud_atual();
    // so_verde marks the first ordinary match after a tutorial. jogar(true, true) leaves
    // _pos_tutorial true, the next jogar(true, false) gets so_verde true and clears the flag, and
    // the one after gets false. The order of these two lines matters; a deck refused above leaves
    // the flag waiting.
    p->so_verde = _pos_tutorial && !tutorial;
    _pos_tutorial = tutorial;
    if (tutorial) {
        h->abrir_pecas.connect([this] {
            call_deferred([this] {
                abrir_menu();
                abrir_montador();
            });
        });
        eng::NodeRef<HudDuelo> rh(*h);
        h->pedir_conta.connect([this, rh] {
            if (!abrir_conta("")) return;
            _depois_conta = [rh] {
                if (HudDuelo* x = rh.get()) x->conta_atualizada();
            };
        });
    }
    // Replay passes false for tutorial, so playing again after the tutorial is an ordinary match,
    // deck checks included.
    h->jogar_de_novo.connect([this, contra_ia] { call_deferred([this, contra_ia] { jogar(contra_ia, false); }); });
    h->voltar_menu.connect([this] { call_deferred([this] { abrir_menu(); }); });
    p->nivel_ia = Partida::nivel_salvo();
    const std::string forma = ArquivoDecks::formacao_para_jogar(deck);
    p->iniciar(deck, contra_ia, tutorial, forma);
}

void Navegador::_on_inicio_online(const base::Json& d) {
    eng::spawn(_inicio_online(d));
}

// Reads a start message by what is on screen. From the lobby it shows the versus screen, if one is
// registered, and then the match; over an online match it starts the next one at once; otherwise
// the connection is left. d is taken by value because the coroutine can outlast the caller's
// reference.
eng::Task<> Navegador::_inicio_online(base::Json d) {
    if (eng::Control* l = lobby_atual()) {
        if (telas().mostrar_vs) co_await telas().mostrar_vs(*l, d);
        jogar_online(d);
    } else if (Partida* p = partida_atual(); p && p->online) {
        jogar_online(d);
    } else if (Rede* r = Rede::existente()) {
        r->sair();
    }
}

void Navegador::jogar_online(const base::Json& d) {
    _montar_partida();
    Partida* p = partida_atual();
    HudDuelo* h = hud_atual();
    if (arena && arena->camera) {
        // A "voce" of 1 turns the camera; 0 or a missing field leaves it unturned. The framing is
        // then redone for that side.
        arena->camera->virado(base::inteiro(d, "voce", 0) == 1);
        arena->camera->enquadrar();
    }
    eng::NodeRef<HudDuelo> rh(*h);
    h->jogar_de_novo.connect([this, rh] { call_deferred([this, rh] { _de_novo_online(rh.get()); }); });
    h->voltar_menu.connect([this] {
        call_deferred([this] {
            Rede::no()->sair();
            abrir_menu();
        });
    });
    _ligar_online(*p);
    p->iniciar_online(d);
}

// A ranked match leaves the connection and starts a new search from the lobby. Any other match
// asks for a rematch and shows the waiting text; the start message that follows finds this match
// still on screen in _inicio_online. x is null when the HUD went before the deferred call ran.
void Navegador::_de_novo_online(HudDuelo* x) {
    {
        Rede* r = Rede::no();
        if (r->ranqueada_atual()) {
            r->sair();
            abrir_menu();
            abrir_lobby();
            if (eng::Control* l = lobby_atual(); l && telas().procurar_ranqueada) telas().procurar_ranqueada(*l);
        } else {
            r->pedir_revanche();
            if (x) x->fim_botao("comum.esperando", false);
        }
    }
}

// The connection's messages to this match's controller, while it lives.
void Navegador::_ligar_online(Partida& p) {
    Rede* r = Rede::no();
    eng::NodeRef<Partida> rp(p);
    auto& c = _conexoes_partida;
    // Drops the previous match's connections, so they do not pile up with each rematch.
    c.clear();
    c += r->jogada.connect([rp](int n, const Jogada& j, int64_t hash, int srv) {
        if (Partida* x = rp.get()) x->receber_jogada(n, j, hash, srv);
    });
    c += r->relogio.connect([rp](const Relogio& rel) {
        if (Partida* x = rp.get()) x->relogio(rel);
    });
    c += r->oponente.connect([rp](const std::string& e) {
        if (Partida* x = rp.get()) x->oponente(e);
    });
    c += r->conexao.connect([rp](const std::string& e) {
        if (Partida* x = rp.get()) x->conexao(e);
    });
    c += r->erro.connect([rp](const std::string& m) {
        if (Partida* x = rp.get()) x->erro_rede(m);
    });
    c += r->pontos.connect([rp](const base::Json& pts) {
        if (Partida* x = rp.get()) x->pontos_ranqueada(pts);
    });
}

void Navegador::treinar_peca(char k, std::function<void()> reabrir, std::pair<std::string, std::string> voltar_,
                             std::string_view skin) {
    _montar_partida();
    Partida* p = partida_atual();
    HudDuelo* h = hud_atual();
    // skin is a view whose text may be gone when the button is pressed, so the slot keeps its own
    // string.
    h->jogar_de_novo.connect([this, k, reabrir, voltar_, s = std::string(skin)] {
        call_deferred([this, k, reabrir, voltar_, s] { treinar_peca(k, reabrir, voltar_, s); });
    });
    h->voltar_menu.connect([this, reabrir] {
        call_deferred([reabrir] {
            if (reabrir) reabrir();
        });
    });
    p->treino_voltar = voltar_;
    p->treino = std::string(1, k);
    if (const std::string_view arquivo = Peca3D::arquivo(k); Peca3D::skin_valida(skin) && !arquivo.empty())
        p->skin_treino[std::string(arquivo)] = std::string(skin);
    p->iniciar("", true);
}

// The piece's sheet opens in a deferred call, after the builder is put up; the cast does nothing
// if another screen is there by then.
void Navegador::_reabrir_montador(char k) {
    abrir_menu();
    abrir_montador();
    call_deferred([this, k] {
        if (auto* m = dynamic_cast<MontarDeck*>(montador_atual())) m->abrir_ficha(k);
    });
}

void Navegador::_reabrir_arsenal(char k) {
    abrir_menu();
    abrir_arsenal();
    call_deferred([this, k] {
        if (auto* a = dynamic_cast<Arsenal*>(arsenal_atual())) a->abrir_ficha(k);
    });
}

void Navegador::_reabrir_loja(const base::Json& est) {
    abrir_menu();
    abrir_loja();
    if (!loja_atual()) return;
    call_deferred([this, est] {
        if (eng::Control* l = loja_atual(); l && telas().restaurar_loja) telas().restaurar_loja(*l, est);
    });
}
