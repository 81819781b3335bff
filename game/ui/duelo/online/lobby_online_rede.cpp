// The lobby's reactions to the connection node's notifications.
#include "engine/ui/label.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/texto_linha.hpp"
#include "game/scripts/som.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"

// The handlers capture this, so their connections are kept in conexoes_, a member that ends with
// the lobby. Each call adds a full set, so a second one would make the handlers run twice.
void LobbyOnline::_ligar_rede() {
    Rede* r = _rede();
    if (!r) return;
    conexoes_ += r->fila.connect([this](int online, int) { _on_fila(online); });
    conexoes_ += r->conexao.connect([this](const std::string& e) { _on_conexao(e); });
    conexoes_ += r->erro.connect([this](const std::string& m) { _on_erro(m); });
    conexoes_ += r->versao_diferente.connect([this](int v) { _on_versao(v); });
    conexoes_ += r->salas.connect([this](const base::Json& l) { _mostrar_salas(l); });
    conexoes_ += r->sala_aberta.connect([this](const base::Json&) { _on_sala_aberta(); });
    conexoes_ +=
        r->recusado.connect([this](const std::string& codigo, const std::string& msg) { _on_recusado(codigo, msg); });
    conexoes_ += r->conta.connect([this](bool) {
        // The notification may come before the card is built; the two methods called below make
        // the same kind of check themselves.
        if (_nick) {
            Rede* rr = _rede();
            _nick->set_text(rr ? numa_linha(rr->nick) : std::string());
        }
        _atualizar_servidor();
        _mostrar_recompensa();
    });
    conexoes_ += r->ranque.connect([this](const base::Json&) { _mostrar_recompensa(); });
    conexoes_ += r->decks_conta.connect([this](const base::Json& recusados) { _decks_conta(recusados); });
}

void LobbyOnline::_on_fila(int online) {
    _online = online;
    // Only the first count after a request moves the lobby to FILA. Later ones just update
    // _online, so a late count cannot pull the player out of a room or an error.
    if (_estado == CONECTANDO) _mudar(FILA);
}

void LobbyOnline::_on_conexao(const std::string& e) {
    if (e != "sem_servidor") return;
    // Losing the server matters only while something is awaited from it; the other states keep
    // what they show.
    if (_estado == CONECTANDO || _estado == FILA || _estado == SALA) _mudar(ERRO);
}

void LobbyOnline::_on_erro(const std::string& msg) {
    if (_estado == ACHOU) return;
    _mudar(ERRO);
    _titulo("online.lobby.nao_deu");
    // The message is text from outside, not a key, so translation is turned off before it is set.
    _subtitulo_l->set_auto_translate(false);
    _subtitulo_l->set_text(numa_linha(curto(msg, 160)));
}

void LobbyOnline::_on_versao(int v) {
    if (_estado == ACHOU) return;
    // Leaving comes before the change to VERSAO, so a state that leaving itself might bring about
    // does not have the last word.
    if (Rede* r = _rede()) r->sair();
    // True when the version received is higher than this app's: with 7 here, 8 gives true and 6
    // gives false. Set before _mudar so that the new state can already read it.
    _app_velho = v > JogadaOnline::VERSAO;
    _mudar(VERSAO);
}

void LobbyOnline::_on_sala_aberta() {
    if (_estado == ACHOU) return;
    _fechar_dialogo();
    _mudar(SALA);
}

// The order of the branches matters: account refusals first, then a room refusal with a dialog
// open, then deck refusals, and last the general error. A found match ignores them all.
void LobbyOnline::_on_recusado(const std::string& codigo, const std::string& recebido) {
    if (_estado == ACHOU) return;
    const std::string msg = numa_linha(curto(recebido, 160));  // a few lines under the title
    if (codigo == "login" || codigo == "sessao" || codigo == "nick") {
        _fechar_dialogo();
        _mudar(PRONTO);
        pedir_conta.emit();
        return;
    }
    // The dialog is kept so that the player can correct the entry and try again. With no dialog
    // open the same code falls through to the error state below.
    if (codigo == "sala" && _dialogo) {
        _mudar(PRONTO);
        if (eng::Label* a = _aviso_dialogo()) {
            a->set_auto_translate(false);
            a->set_text(msg);
            a->show();
        }
        Som::tocar("negado");
        return;
    }
    _fechar_dialogo();
    if (codigo == "deck_bloqueado" || codigo == "deck") {
        const bool bloq = codigo == "deck_bloqueado";
        _mudar(ERRO);
        // The ranked screen would otherwise stay over the deck error and its button.
        _fechar_ranqueada();
        _erro_deck = true;
        _emblema_icone(bloq ? "lock" : "layers", DOURADO);
        _titulo(bloq ? "online.lobby.deck_bloqueado" : "online.lobby.deck_invalido");
        if (msg.empty()) {
            _subtitulo(bloq ? "online.lobby.deck_bloqueado_sub" : "online.srv.deck_invalido");
        } else {
            _subtitulo_l->set_auto_translate(false);
            _subtitulo_l->set_text(msg);
        }
        _botao_acao("online.lobby.trocar_deck", "layers", "BotaoRoxo");
        return;
    }
    _mudar(ERRO);
    if (codigo == "sala") {
        _emblema_icone("door-open", COR_ERRO);
        _titulo("online.lobby.sala_nao_encontrada");
    } else if (codigo == "ranqueada") {
        _emblema_icone("trophy", COR_ERRO);
        _titulo("online.lobby.ranqueada_indisponivel");
    } else {
        _emblema_icone("wifi-off", COR_ERRO);
        _titulo("online.lobby.nao_deu");
    }
    _subtitulo_l->set_auto_translate(false);
    _subtitulo_l->set_text(msg);
}
