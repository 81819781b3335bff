/*
 * Turns the transport's events (connection, frame, drop and tick) into changes of accounts,
 * waiting places and matches, and answers with JSON messages through `_envio`. A frame passes from
 * recebeu to _tratar, which picks the handler by its "t". A connection reaches its match through
 * its token, so the seat can outlast the connection: caiu only marks the drop, and tick ends what
 * has waited too long. The maps have no locks, so calls must come one at a time, with conectou
 * before an id's first frame.
 */
#include "servidor.hpp"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <random>

#include "base/log.hpp"
#include "game/regras/jogada_online.hpp"

Servidor::Servidor(Opcoes opcoes, Envio envio) : _op(std::move(opcoes)), _envio(std::move(envio)) {
    std::random_device rd;
    _sorte = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    _relogio0 = _op.relogio > 0 ? _op.relogio : static_cast<int64_t>(std::time(nullptr));
    _carregar();
}

Servidor::~Servidor() = default;

// A negative id marks a side with no connection, so callers can pass a side's slot unchecked and
// the message for an absent player is dropped.
void Servidor::_mandar(int64_t id, const base::Json& m) {
    if (id >= 0 && _conexoes.count(id)) _envio(id, base::to_text(m));
}

// The fields of `extra` go in last, so one named t, codigo or msg would replace the standard
// field.
void Servidor::_erro(int64_t id, std::string_view codigo, std::string_view msg, base::Json extra) {
    base::Json m{{"t", "erro"}, {"codigo", codigo}, {"msg", msg}};
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    _mandar(id, m);
}

std::string Servidor::_novo_token(std::string_view prefixo) {
    std::random_device rd;
    std::string t(prefixo);
    static constexpr char HEX[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) t += HEX[rd() & 15];
    return t;
}

// The alphabet leaves out I, O, 0 and 1, which are easily misread; its 32 symbols give 32^5 =
// 33,554,432 codes. A code is unique only among the places waiting now, so it can return once its
// room is gone.
std::string Servidor::_codigo_sala() {
    static constexpr char LETRAS[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device rd;
    while (true) {
        std::string c;
        for (int i = 0; i < 5; ++i) c += LETRAS[rd() % (sizeof LETRAS - 1)];
        bool usado = false;
        for (auto& [_, e] : _esperas) usado = usado || e.codigo == c;
        if (!usado) return c;
    }
}

void Servidor::conectou(int64_t id) {
    _conexoes[id] = Conexao{};
}

// A frame that isn't a JSON object with a text "t" is logged and dropped, and the connection stays
// open.
void Servidor::recebeu(int64_t id, std::string_view texto, double agora) {
    if (!_conexoes.count(id)) return;
    _agora = agora;
    auto m = base::parse_json(texto, {.max_bytes = 64 * 1024, .max_depth = 16});
    if (!m || !m->is_object() || !(*m)["t"].is_string()) {
        base::aviso("servidor", "quadro que não é mensagem ignorado");
        return;
    }
    _tratar(id, *m, agora);
}

void Servidor::caiu(int64_t id, double agora) {
    auto it = _conexoes.find(id);
    if (it == _conexoes.end()) return;
    _agora = agora;
    const std::string token = it->second.token;
    _conexoes.erase(it);
    // The ids are compared because the token may by now belong to a newer connection, whose place
    // the drop of the old one must not mark as empty.
    if (auto e = _esperas.find(token); e != _esperas.end() && e->second.conexao == id) {
        e->second.conexao = -1;
        e->second.caiu_em = agora;
    }
    if (auto t = _tokens_partida.find(token); t != _tokens_partida.end()) {
        auto p = _partidas.find(t->second.first);
        if (p != _partidas.end() && p->second->conexoes[static_cast<size_t>(t->second.second)] == id) {
            Partida& pt = *p->second;
            const int lado = t->second.second;
            pt.conexoes[static_cast<size_t>(lado)] = -1;
            pt.caiu_em[static_cast<size_t>(lado)] = agora;
            _mandar(pt.conexoes[static_cast<size_t>(1 - lado)], {{"t", "oponente"}, {"estado", "caiu"}});
        }
    }
}

void Servidor::_tratar(int64_t id, const base::Json& m, double agora) {
    const std::string t = base::texto(m, "t");
    if (t == "sessao") {
        _sessao(id, m);
    } else if (t == "login") {
        _login(id, m);
    } else if (t == "nick") {
        _nick(id, m);
    } else if (t == "balanco") {
        const int64_t tenho = base::inteiro(m, "tenho", 0);
        const int64_t versao = base::inteiro(_balanco, "versao", 0);
        // Sends the table only when the versions differ: a client with 3 gets version 5, one with
        // 5 gets nothing, and without a versioned table nobody is answered.
        if (versao > 0 && tenho != versao) {
            base::Json b = _balanco;
            b["t"] = "balanco";
            _mandar(id, b);
        }
    } else if (t == "aparelho") {
        const base::Json* d = base::objeto(m, "d");
        _mandar(id, {{"t", "aparelho_ok"}, {"quedas", d ? base::inteiro(*d, "quedas", 0, 0, 20) : 0}});
    } else if (t == "partidas") {
        _mandar(id, {{"t", "partidas_ok"}});
    } else if (t == "salas") {
        base::Json lista = base::Json::array();
        for (auto& [_, e] : _esperas)
            if (e.tipo == "sala" && e.publica && e.conexao >= 0)
                lista.push_back({{"nome", e.nome},
                                 {"dono", _nick_de(e.conexao, e.token)},
                                 {"avatar", base::texto(e.entrar, "avatar")},
                                 {"codigo", e.codigo}});
        _mandar(id, {{"t", "salas"}, {"lista", lista}});
    } else if (t == "entrar" || t == "ranqueada" || t == "criar_sala" || t == "entrar_sala") {
        if (Conta* c = _conta(id)) {
            // Only the ranked queue is closed by a block: one lasting until 1000 leaves 60 seconds
            // at 940 and is refused, while the other modes go on to _juntar.
            const int64_t falta = c->ranque.bloqueio_ate - _unix();
            if (t == "ranqueada" && falta > 0) {
                _erro(id, "ranqueada", "A fila ranqueada está fechada para você.", {{"bloqueio", falta}});
                return;
            }
            const std::string avatar = base::texto(m, "avatar");
            if (avatar.size() <= 32) c->avatar = avatar;
        }
        _juntar(id, m, agora);
    } else if (t == "falhas") {
        _falhas_msg(id, m);
    } else if (t == "voltar") {
        _voltar(id, m, agora);
    } else if (t == "sair") {
        _sair(id, agora);
    } else if (t == "jogada") {
        _jogada(id, m, agora);
    } else if (t == "desistir") {
        int lado = 0;
        if (Partida* p = _partida_de(id, lado); p && !p->acabou) _servidor_joga(*p, lado, "desistir", agora);
    } else if (t == "revanche") {
        _revanche(id, agora);
    } else if (t == "decks") {
        _decks(id, m);
    } else if (t == "sair_conta") {
        _conexoes[id].conta.clear();
        _mandar(id, {{"t", "conta"}, {"saiu", true}});
    } else if (t == "excluir_conta") {
        // Copied because the connection's field is cleared below, while the identity is still
        // needed to remove every session token that points to it.
        const std::string conta = _conexoes[id].conta;
        const bool existia = !conta.empty() && _contas.erase(conta) > 0;
        std::erase_if(_sessoes, [&](const auto& s) { return s.second == conta; });
        _conexoes[id].conta.clear();
        _gravar();
        _mandar(id, {{"t", "conta_excluida"}, {"existia", existia}});
    } else if (t == "ranque") {
        if (Conta* c = _conta(id))
            _ranque(id, *c);
        else
            _mandar(id, {{"t", "ranque"}, {"classif", escada::CLASSIF}});
    } else if (t == "lendas") {
        _lendas(id);
    } else if (t == "fim") {
        _fim_visto(id);
    } else if (t == "teste") {
        if (Conta* c = _conta(id)) _teste(id, *c, m);
    } else if (t == "aviso_nick_ok") {
        if (Conta* c = _conta(id); c && !c->aviso_nick.is_null()) {
            c->aviso_nick = nullptr;
            _gravar();
        }
    } else if (t == "cash" || t == "desbloquear" || t == "tutorial_ok" || t == "cash_ia" || t == "loja" ||
               t == "eventos" || t.starts_with("skin_") || t.starts_with("loja_")) {
        _economia(id, t, m);
    }
    // "pronto" and "push" need no answer.
}

// Follows connection, token, match and side. The last check turns away a connection whose token is
// still valid but whose seat is held by another one. `lado` may be written even when the answer is
// null, so use it only with a match.
Servidor::Partida* Servidor::_partida_de(int64_t id, int& lado) {
    auto c = _conexoes.find(id);
    if (c == _conexoes.end()) return nullptr;
    auto t = _tokens_partida.find(c->second.token);
    if (t == _tokens_partida.end()) return nullptr;
    auto p = _partidas.find(t->second.first);
    if (p == _partidas.end()) return nullptr;
    lado = t->second.second;
    if (p->second->conexoes[static_cast<size_t>(lado)] != id) return nullptr;
    return p->second.get();
}

void Servidor::tick(double agora) {
    _agora = agora;
    _temporada(false);
    // Places kept for dropped players run out.
    for (auto it = _esperas.begin(); it != _esperas.end();) {
        if (it->second.conexao < 0 && agora - it->second.caiu_em > _op.espera_volta)
            it = _esperas.erase(it);
        else
            ++it;
    }
    // Ids are gathered first because erasing a match inside the loop would invalidate its
    // iterator.
    std::vector<int> fim;
    for (auto& [id, p] : _partidas) {
        for (int lado = 0; lado < 2; ++lado) _soltar_retidas(*p, lado, agora, false);
        for (int lado = 0; lado < 2; ++lado) {
            const auto l = static_cast<size_t>(lado);
            // With a wait of 120 seconds, a drop at 50 runs out on the first tick after 170.
            // Setting caiu_em back to -1 makes this happen once and tells the check at the end of
            // the loop that this side is no longer awaited.
            if (p->conexoes[l] < 0 && p->caiu_em[l] >= 0 && agora - p->caiu_em[l] > _op.espera_volta) {
                p->caiu_em[l] = -1;
                if (!p->acabou) {
                    p->abandonou[l] = true;
                    _servidor_joga(*p, lado, "desistir", agora);
                }
                _mandar(p->conexoes[1 - l], {{"t", "oponente"}, {"estado", "saiu"}});
            }
        }
        // Tested after the drops, since a resignation there may have ended the match. With a
        // 40-second turn and 120 in reserve, a turn begun at 100 is played by the server on the
        // first tick after 260.
        if (!p->acabou && p->vez >= 0) {
            const double gasto = agora - p->vez_desde;
            if (gasto > _op.tempo_vez + p->reserva[static_cast<size_t>(p->vez)])
                _servidor_joga(*p, p->vez, "tempo", agora);
        }
        if (p->conexoes[0] < 0 && p->conexoes[1] < 0 && p->caiu_em[0] < 0 && p->caiu_em[1] < 0) fim.push_back(id);
    }
    for (int id : fim) {
        auto& p = _partidas[id];
        // The tokens go before the match because `p` refers to the map entry that the erase
        // destroys.
        for (auto& t : p->tokens) _tokens_partida.erase(t);
        _partidas.erase(id);
    }
}
