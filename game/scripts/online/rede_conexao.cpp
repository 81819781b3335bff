// The connection node's socket: opening with its queue, the per-frame poll,
// failures and reconnection, the join operations and the match messages.
#include <algorithm>
#include <cctype>

#include "base/log.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/scripts/online/aparelho.hpp"
#include "game/scripts/online/decks_rede.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/scripts/textos.hpp"

namespace {

// Blank text gives an empty string. For "  Ana " a stops at 2 and b at 5, so three characters are
// kept. The casts matter because isspace is undefined for negative char values.
std::string aparar(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

}  // namespace

bool Rede::aberta() const {
    return _ws && _ws->estado() == SoqueteRede::Estado::aberto;
}

void Rede::conectar() {
    if (aberta()) return;
    _abrir({});
}

void Rede::_mandar_texto(const base::Json& m) {
    if (_ws) _ws->enviar(base::to_text(m));
}

// Sends at once on an open socket, queues behind the opening messages on one still connecting, and
// otherwise opens a new socket with m in its queue. _enviar is the variant that drops the message
// when the socket is not open.
void Rede::_mandar(const base::Json& m) {
    if (aberta()) {
        _mandar_texto(m);
    } else if (_ws && _estado == Estado::conectando) {
        _ao_abrir.push_back(m);
    } else {
        _abrir({m});
    }
}

void Rede::_enviar(const base::Json& m) {
    if (aberta()) _mandar_texto(m);
}

// Builds the opening queue in the order it is sent: session, "voltar" when a room or search holds
// a token, the caller's messages, then balance and device. After a drop in a match, desistir()
// thus queues "sessao", "voltar", "desistir" and "balanco" for a signed-in player.
void Rede::_abrir(std::vector<base::Json> primeiras) {
    if (_ws && _ws->estado() != SoqueteRede::Estado::fechado) _ws->fechar();
    _ws.reset();
    // Left set by an earlier sair(), the flag would make _poll take this socket's failure for a
    // wanted close.
    _saindo = false;
    _ws = SoqueteRede::novo();

    if ((em_sala || _na_fila) && !_token.empty()) {
        const bool tem_voltar = std::any_of(primeiras.begin(), primeiras.end(),
                                            [](const base::Json& m) { return base::texto(m, "t") == "voltar"; });
        if (!tem_voltar) primeiras.insert(primeiras.begin(), base::Json{{"t", "voltar"}, {"token", _token}});
    }
    _ao_abrir.clear();
    if (!sessao.empty()) _ao_abrir.push_back({{"t", "sessao"}, {"sessao", sessao}});
    for (auto& m : primeiras) _ao_abrir.push_back(std::move(m));
    _ao_abrir.push_back({{"t", "balanco"}, {"tenho", Balanco::versao_cache(servidor)}});
    if (!_aparelho_ok) {
        base::Json a = Aparelho::mensagem();
        if (a.is_object() && !a.empty()) _ao_abrir.push_back(std::move(a));
    }

    _desde = _agora();
    const bool ok = _ws->conectar(normalizar(servidor), HEARTBEAT, BUFFER);
    // Set before the signal, so a listener that calls _mandar adds to the queue instead of opening
    // yet another socket.
    _estado = Estado::conectando;
    SoqueteRede* este = _ws.get();
    conexao.emit(_volta_ate == 0 ? "conectando" : "reconectando");
    if (_ws.get() != este) return;  // a listener opened another one meanwhile
    if (!ok) {
        _falhou();
        return;
    }
    set_process(true);
}

void Rede::_poll() {
    if (!_ws) {
        set_process(false);
        return;
    }
    _ws->poll();
    switch (_ws->estado()) {
        case SoqueteRede::Estado::aberto: {
            // _estado still lags behind the socket here, so the signal and the queue go out once
            // per connection.
            if (_estado != Estado::aberto) {
                _estado = Estado::aberto;
                conexao.emit("conectado");
                std::vector<base::Json> fila_envio;
                fila_envio.swap(_ao_abrir);
                for (const auto& m : fila_envio) _mandar_texto(m);
            }
            // Listeners may replace or drop the socket: check it on every frame read.
            while (_ws && _ws->estado() == SoqueteRede::Estado::aberto) {
                auto quadro = _ws->receber();
                if (!quadro) break;
                auto m = base::parse_json(*quadro, {.max_bytes = BUFFER, .max_depth = 64});
                if (m && m->is_object()) _despachar(*m);
            }
            break;
        }
        case SoqueteRede::Estado::conectando:
            if (_agora() - _desde > TEMPO_CONECTAR) {
                _ws->fechar();
                _falhou();
            }
            break;
        // The order of the tests matters: sair() finishing, then a failure seen for the first
        // time, then a retry whose time has come, and last no recovery under way, which stops the
        // polling. _falhou sets _estado to fechado, so one drop is not counted again on the next
        // frame.
        case SoqueteRede::Estado::fechado:
            if (_saindo) {
                _saindo = false;
                _estado = Estado::fechado;
                _ws.reset();
                set_process(false);
            } else if (_estado != Estado::fechado) {
                _falhou();
            } else if (_volta_ate > 0 && _agora() >= _proxima_tentativa) {
                _tentar_voltar();
            } else if (_volta_ate == 0) {
                set_process(false);
            }
            break;
        case SoqueteRede::Estado::fechando:
            break;
    }
}

// Only a room or search that holds a token can be resumed; otherwise listeners just get
// "sem_servidor". The first failure fixes the deadline _volta_ate and later ones are measured
// against it, so retries do not extend the window.
void Rede::_falhou() {
    _estado = Estado::fechado;
    if ((em_sala || _na_fila) && !_token.empty()) {
        const double agora = _agora();
        if (_volta_ate == 0) {
            _volta_ate = agora + TEMPO_VOLTA;
            conexao.emit("caiu");
        }
        // Tested only on a failure, so an attempt begun inside the window may still succeed after
        // it.
        if (agora > _volta_ate) {
            _volta_ate = 0;
            em_sala = false;
            _na_fila = false;
            _esquecer_busca();
            _esquecer_partida();
            conexao.emit("sem_servidor");
            erro.emit(Textos::t("online.rede.caiu"));
            return;
        }
        _proxima_tentativa = agora + INTERVALO_VOLTA;
        set_process(true);
        return;
    }
    conexao.emit("sem_servidor");
}

void Rede::_tentar_voltar() {
    _proxima_tentativa = _agora() + INTERVALO_VOLTA;
    _abrir({base::Json{{"t", "voltar"}, {"token", _token}}});
}

// Runs when the server has answered with a queue, a room or a match; with no recovery under way it
// does nothing.
void Rede::_fim_da_volta() {
    if (_volta_ate > 0) {
        _volta_ate = 0;
        conexao.emit("conectado");
    }
}

// ---- waiting for an opponent

void Rede::_esperar(base::Json m) {
    // The old token goes first, or _abrir would put a "voltar" for the previous room ahead of the
    // new entry.
    _token.clear();
    em_sala = false;
    _na_fila = true;
    sala_codigo.clear();
    sala_nome.clear();
    if (const base::Json* d = base::lista(m, "deck")) {
        if (auto& f = DecksRede::atuais().formacao_para_jogar) {
            const std::string pos = f(*d);
            if (!pos.empty()) m["pos"] = pos;
        }
    }
    buscando_ranqueada = base::texto(m, "t") == "ranqueada";
    if (!fcm.empty()) m["fcm"] = fcm;
    // _erro_msg can send this copy again while the search still has time left. _busca starts with
    // an empty token, which _despachar fills in when "fila" or "sala_aberta" brings one.
    _entrar = m;
    _busca = {{"token", ""}, {"desde", _unix()}, {"entrar", _entrar}};
    _mandar(_entrar);
}

void Rede::procurar(const base::Json& deck) {
    _esperar({{"t", "entrar"}, {"deck", deck}, {"versao", JogadaOnline::VERSAO}, {"avatar", avatar}});
}

void Rede::procurar_ranqueada(const base::Json& deck) {
    _esperar({{"t", "ranqueada"}, {"deck", deck}, {"versao", JogadaOnline::VERSAO}, {"avatar", avatar}});
}

void Rede::criar_sala(std::string_view nome, bool publica, const base::Json& deck) {
    _esperar({{"t", "criar_sala"},
              {"nome", aparar(nome)},
              {"publica", publica},
              {"deck", deck},
              {"versao", JogadaOnline::VERSAO},
              {"avatar", avatar}});
}

// The code is trimmed and put in capitals: " ab12 " is sent as "AB12".
void Rede::entrar_sala(std::string_view codigo, const base::Json& deck) {
    std::string c = aparar(codigo);
    for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    _esperar(
        {{"t", "entrar_sala"}, {"codigo", c}, {"deck", deck}, {"versao", JogadaOnline::VERSAO}, {"avatar", avatar}});
}

// A pending match wins over a stored search, and then _entrar is emptied so that no old entry is
// left to send again.
void Rede::retomar_busca() {
    if (partida_pendente()) {
        _token = base::texto(_partida, "token");
        _entrar = base::Json::object();
        buscando_ranqueada = false;
        em_sala = true;
        _na_fila = false;
    } else {
        _token = base::texto(_busca, "token");
        const base::Json* e = base::objeto(_busca, "entrar");
        _entrar = e ? *e : base::Json::object();
        buscando_ranqueada = base::texto(_entrar, "t") == "ranqueada";
        em_sala = false;
        _na_fila = true;
    }
    // Zero makes _abrir announce "conectando" and gives a failure from here on a full new window.
    _volta_ate = 0;
    _abrir({base::Json{{"t", "voltar"}, {"token", _token}}});
}

// ---- in a match

bool Rede::ressincronizar() {
    if (!em_sala || _token.empty()) return false;
    // On a lost connection this opens a new socket; _abrir finds the "voltar" already in the list
    // and adds no second one.
    _mandar({{"t", "voltar"}, {"token", _token}});
    return true;
}

void Rede::avisar_fim(const EstadoDuelo& e) {
    _esquecer_partida();
    if (!em_sala || !aberta()) return;
    base::Json m{{"t", "fim"}, {"fim", e.fim}, {"rodada", e.rodada}};
    m["por"] = e.fim >= 0 ? e.fim_por : "";
    _enviar(m);
}

void Rede::pronto() {
    if (em_sala && aberta()) _enviar({{"t", "pronto"}});
}

// Goes through _mandar, unlike pronto(), so giving up reconnects if it must, with "voltar" sent
// ahead of it.
void Rede::desistir() {
    if (em_sala) _mandar({{"t", "desistir"}});
}

void Rede::pedir_revanche() {
    _enviar({{"t", "revanche"}});
}

void Rede::enviar_jogada(int n, const base::Json& j, uint32_t h, int v) {
    _enviar({{"t", "jogada"}, {"n", n}, {"j", j}, {"h", h}, {"v", v}});
}

void Rede::sair() {
    if (aberta()) _mandar_texto({{"t", "sair"}});
    _token.clear();
    em_sala = false;
    _na_fila = false;
    buscando_ranqueada = false;
    sala_codigo.clear();
    sala_nome.clear();
    _esquecer_busca();
    _esquecer_partida();
    _volta_ate = 0;
    _ao_abrir.clear();
    if (_ws) {
        // The flag tells _poll that this close is wanted. Code 1000 is WebSocket's normal closure;
        // without a code the connection would be dropped with no close frame. Polling stays on
        // until the socket reports that it has closed.
        _saindo = true;
        _ws->fechar(1000, "saiu");
        set_process(true);
    }
}

void Rede::pedir_salas() {
    _mandar({{"t", "salas"}});
}

void Rede::pedir_ranque() {
    _mandar({{"t", "ranque"}});
}

void Rede::pedir_lendas() {
    _mandar({{"t", "lendas"}});
}
