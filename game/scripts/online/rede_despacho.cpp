// The dispatch: every message of the server turned into state and a signal.
#include <algorithm>

#include "base/log.hpp"
#include "game/regras/balanco.hpp"
#include "game/scripts/online/aparelho.hpp"
#include "game/scripts/online/decks_rede.hpp"
#include "game/scripts/online/erros_servidor.hpp"
#include "game/scripts/online/plugins_conta.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"

namespace {

// Missing or non-integer fields give def. The clamp comes before the cast because converting an
// out-of-range double to int is undefined: 3000000000 gives 2147483647.
int inteiro_ou(const base::Json& m, std::string_view k, int def) {
    const base::Json* v = base::campo(m, k);
    if (!v || !Rede::inteiro(*v)) return def;
    const double d = v->get<double>();
    return static_cast<int>(std::clamp(d, -2147483648.0, 2147483647.0));
}

base::Json objeto_ou_vazio(const base::Json& m, std::string_view k) {
    const base::Json* v = base::objeto(m, k);
    return v ? *v : base::Json::object();
}

base::Json lista_ou_vazia(const base::Json& m, std::string_view k) {
    const base::Json* v = base::lista(m, k);
    return v ? *v : base::Json::array();
}

constexpr std::array<std::string_view, 9> RECUSAS{"login", "nick", "sessao",         "sala",     "google",
                                                  "outro", "deck", "deck_bloqueado", "ranqueada"};

// These codes turn down something the player asked for and reach listeners through recusado, where
// other errors use erro or a signal of their own.
bool recusa(std::string_view c) {
    return std::find(RECUSAS.begin(), RECUSAS.end(), c) != RECUSAS.end();
}

}  // namespace

// State is updated before the signal goes out, so a listener reads the new values. A message whose
// "t" matches no branch is ignored.
void Rede::_despachar(const base::Json& m) {
    const std::string t = base::texto(m, "t");
    if (t == "conta") {
        _conta_msg(m);
    } else if (t == "decks") {
        _decks_msg(m);
    } else if (t == "conta_excluida") {
        _limpar_conta(true);
        if (VaskoConta* p = VaskoConta::instancia()) p->sair();
        conta_excluida.emit(base::booleano(m, "existia", false));
        conta.emit(false);
    } else if (t == "salas") {
        salas.emit(lista_ou_vazia(m, "lista"));
    } else if (t == "sala_aberta") {
        _token = base::texto(m, "token");
        sala_codigo = base::texto(m, "codigo");
        sala_nome = base::texto(m, "nome");
        // The stored search is written again only when the token has changed, so repeated messages
        // cause no repeated writes.
        if (_na_fila && !_token.empty() && base::texto(_busca, "token") != _token && !_busca.empty()) {
            _busca["token"] = _token;
            _gravar_busca();
        }
        _fim_da_volta();
        sala_aberta.emit(m);
    } else if (t == "fila") {
        // A "fila" without a token keeps the current one, unlike "sala_aberta", which replaces it
        // in any case.
        if (const base::Json* tk = base::campo(m, "token"); tk && tk->is_string()) {
            _token = tk->get<std::string>();
            if (_na_fila && !_token.empty() && !_busca.empty() && base::texto(_busca, "token") != _token) {
                _busca["token"] = _token;
                _gravar_busca();
            }
        }
        _fim_da_volta();
        fila.emit(inteiro_ou(m, "online", 0), inteiro_ou(m, "esperando", 0));
    } else if (t == "inicio") {
        // Serves both a new match and one resumed after "voltar". The search is forgotten and the
        // match recorded before listeners run, so a later retomar_busca goes back to the match and
        // not to the queue.
        _token = base::texto(m, "token");
        em_sala = true;
        _na_fila = false;
        buscando_ranqueada = false;
        ranqueada_atual_ = base::booleano(m, "ranq", false);
        _esquecer_busca();
        _gravar_partida();
        _fim_da_volta();
        inicio.emit(m);
    } else if (t == "jogada") {
        _jogada_msg(m);
    } else if (t == "relogio") {
        relogio.emit(m);
    } else if (t == "ranque") {
        _ranque_msg(m, false);
    } else if (t == "pontos") {
        _ranque_msg(m, true);
    } else if (t == "aparelho_ok") {
        _aparelho_ok = true;
        Aparelho::confirmar(inteiro_ou(m, "quedas", 0));
    } else if (t == "balanco") {
        // Listeners hear of new balance values only if the message carries them and guardar
        // accepted them.
        if (base::campo(m, "valores") && Balanco::guardar(servidor, m)) balanco.emit(Balanco::versao_cache(servidor));
    } else if (t == "cash") {
        cash.emit(m);
    } else if (t == "loja") {
        if (equipe) loja_estado.emit(m);
    } else if (t == "eventos") {
        if (equipe) eventos_estado.emit(m);
    } else if (t == "lendas") {
        lendas.emit(lista_ou_vazia(m, "lista"), objeto_ou_vazio(m, "temporada"));
    } else if (t == "oponente") {
        const std::string estado = base::texto(m, "estado");
        if (estado == "saiu") {
            em_sala = false;
            _token.clear();
        }
        // "anulada" drops the stored match but keeps em_sala and the token; "saiu" clears those as
        // well.
        if (estado == "saiu" || estado == "anulada") _esquecer_partida();
        oponente.emit(estado);
    } else if (t == "erro") {
        _erro_msg(m);
    }
}

// Checks a move's shape before anyone sees it. srv is -1 for a player's move and 0 or 1 for one
// made by the server on that side, and forma_ok is told which of the two it is judging.
void Rede::_jogada_msg(const base::Json& m) {
    int srv = -1;
    const base::Json* de = base::campo(m, "de");
    // The inner clamp makes the cast to int defined and the outer one picks a side: a "de" of 5
    // gives 1, and -3 gives 0.
    if (base::booleano(m, "srv", false) && de && de->is_number())
        srv = std::clamp(static_cast<int>(std::clamp(de->get<double>(), -1e9, 1e9)), 0, 1);
    const base::Json* j = base::objeto(m, "j");
    const base::Json* n = base::campo(m, "n");
    const base::Json* h = base::campo(m, "h");
    if (!j || !n || !inteiro(*n) || n->get<double>() < 0 || !h || !h->is_number() ||
        !JogadaOnline::forma_ok(*j, srv >= 0)) {
        std::string texto = base::to_text(m);
        if (texto.size() > 200) texto.resize(200);
        base::aviso("rede", "jogada malformada descartada: " + texto);
        return;
    }
    const double nd = std::min(n->get<double>(), 2147483647.0);
    // The bound lies just under the int64_t limit of about 9.22e18, so the cast below cannot
    // overflow.
    const double hd = std::clamp(h->get<double>(), -9.2e18, 9.2e18);
    jogada.emit(static_cast<int>(nd), *j, static_cast<int64_t>(hd), srv);
}

// Both kinds of message replace ranque_dados whole. After "pontos" the earlier "historico" and
// "estat" are put back, so a points update does not empty the history on display; they must be
// copied before the assignment.
void Rede::_ranque_msg(const base::Json& m, bool de_pontos) {
    base::Json historico =
        ranque_dados.is_object() && ranque_dados.contains("historico") ? ranque_dados["historico"] : base::Json();
    base::Json estat =
        ranque_dados.is_object() && ranque_dados.contains("estat") ? ranque_dados["estat"] : base::Json();
    ranque_dados = m;
    if (const base::Json* r = base::objeto(m, "recompensa")) recompensa = *r;
    if (de_pontos) {
        if (historico.is_array()) ranque_dados["historico"] = historico;
        if (!estat.is_null()) ranque_dados["estat"] = estat;
        pontos.emit(m);
    } else {
        ranque.emit(m);
    }
}

// Tests run from the narrowest case to the widest: codes with their own signal, refusals, a lost
// search, a lost match, then the plain error text.
void Rede::_erro_msg(const base::Json& m) {
    const std::string codigo = base::texto(m, "codigo");
    const bool sem_sala = base::booleano(m, "sem_sala", false);
    if (codigo == "cash") {
        cash_erro.emit(m);
        return;
    }
    if (codigo == "loja") {
        loja_erro.emit(m);
        return;
    }
    if (recusa(codigo)) {
        sugestoes_nick.clear();
        if (codigo == "nick") {
            if (const base::Json* s = base::lista(m, "sugestoes")) {
                // Looks at the first three entries only; an empty one among them is skipped and
                // not made up for by a fourth.
                for (size_t i = 0; i < s->size() && i < 3; ++i)
                    if ((*s)[i].is_string() && !(*s)[i].get<std::string>().empty())
                        sugestoes_nick.push_back((*s)[i].get<std::string>());
            }
        }
        if (codigo == "sessao") {
            _limpar_conta(false);
            conta.emit(false);
        }
        // A refusal while waiting ends the search, since the entry was not accepted. "sessao" and
        // "google" concern the account and leave the search alone.
        if (codigo != "sessao" && codigo != "google" && _na_fila && !em_sala) {
            _na_fila = false;
            buscando_ranqueada = false;
            _token.clear();
            sala_codigo.clear();
            _esquecer_busca();
        }
        recusado.emit(codigo, ErrosServidor::texto(m));
        return;
    }
    const std::string tipo_entrar = base::texto(_entrar, "t");
    // The server no longer knows this search but it still has time left, so the same entry is sent
    // again on the open connection, with the current push token and without telling listeners.
    if (sem_sala && _na_fila && !em_sala && (tipo_entrar == "entrar" || tipo_entrar == "ranqueada") &&
        busca_restante() > 0) {
        _token.clear();
        _volta_ate = 0;
        if (!fcm.empty()) _entrar["fcm"] = fcm;
        _enviar(_entrar);
        return;
    }
    if (sem_sala && _na_fila) {
        _na_fila = false;
        _token.clear();
        _volta_ate = 0;
        _esquecer_busca();
        // A room that was open or being created is reported as closed; otherwise the text says
        // nobody was found, with BUSCA_MAX turned from seconds into minutes, so 300 would read as
        // 5.
        if (!sala_codigo.empty() || tipo_entrar == "criar_sala") {
            sala_codigo.clear();
            erro.emit(Textos::t("online.rede.sala_fechou"));
        } else {
            erro.emit(Textos::n("online.rede.ninguem", static_cast<int64_t>(BUSCA_MAX / 60)));
        }
        return;
    }
    // Reached when no search was running, so what is gone is the match: its token and stored
    // record are dropped before the error is reported.
    if (sem_sala) {
        em_sala = false;
        _token.clear();
        _volta_ate = 0;
        _esquecer_partida();
    }
    if (codigo == "versao") {
        versao_diferente.emit(inteiro_ou(m, "versao", 0));
        return;
    }
    erro.emit(ErrosServidor::texto(m));
}
