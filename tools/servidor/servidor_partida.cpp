// Queues, rooms and matches of the local game server.
#include <algorithm>
#include <cctype>
#include <random>

#include "base/log.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/regras/juiz.hpp"
#include "servidor.hpp"

namespace {

// Trims both ends. The casts to unsigned char matter because std::isspace is undefined for
// negative values, which a plain char can hold for bytes of accented letters. A string of nothing
// but spaces is emptied by the first loop and comes back empty.
std::string aparar(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t a = 0;
    while (a < s.size() && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    return s.substr(a);
}

// Names from outside: printable, no control characters, at most n bytes.
bool nome_ok(const std::string& s, size_t min, size_t max) {
    // Both limits count bytes, not characters, so callers must allow for multi-byte UTF-8.
    if (s.size() < min || s.size() > max) return false;
    // The cast keeps UTF-8 bytes from 0x80 up acceptable; as signed chars they would be negative
    // and fail the test against 0x20.
    return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

// Gives the account's nick when the connection is known, signed in and has one. Any gap in that
// chain, including an account without a nick, falls through to the guest name, so the result is
// not empty.
std::string Servidor::_nick_de(int64_t id, const std::string& token) const {
    auto c = _conexoes.find(id);
    if (c != _conexoes.end() && !c->second.conta.empty()) {
        auto conta = _contas.find(c->second.conta);
        if (conta != _contas.end() && !conta->second.nick.empty()) return conta->second.nick;
    }
    // Guests are named by their connection, never by a piece of a secret token.
    (void)token;
    return "Visitante " + std::to_string(id);
}

// Handles requests to queue, open a room or enter one. The checks come first, then the connection
// leaves whatever it was in, and t decides the path. Only a queue request or an entry into an
// existing room can start a match from here.
void Servidor::_juntar(int64_t id, const base::Json& m, double agora) {
    const std::string t = base::texto(m, "t");
    if (base::inteiro(m, "versao", 0) != JogadaOnline::VERSAO) {
        _erro(id, "versao", "Sua versão do jogo é diferente da do servidor.", {{"versao", JogadaOnline::VERSAO}});
        return;
    }
    // A missing deck becomes an empty string, so it fails the nine-letter test below and gets the
    // same answer as a malformed one.
    const base::Json* deck = base::lista(m, "deck");
    const std::string letras = deck ? JogadaOnline::deck(*deck) : "";
    if (letras.size() != 9 || !DeckDuelo::valido(DeckDuelo::contar(letras))) {
        _erro(id, "deck", "Deck inválido.");
        return;
    }
    // Null means a guest, whose deck skips the unlock check. For an account, each class must be
    // among the initial ones or in its own liberadas.
    Conta* conta = _conta(id);
    if (conta) {
        std::string bloqueadas;
        for (char k : letras) {
            const bool liberada = std::string_view(DadosDuelo::CASH_INICIAIS).find(k) != std::string_view::npos ||
                                  conta->liberadas.find(k) != std::string::npos;
            // Each blocked letter is listed once however many copies the deck holds: with A and B
            // blocked, a deck containing A, A and B reports "AB".
            if (!liberada && bloqueadas.find(k) == std::string::npos) bloqueadas += k;
        }
        if (!bloqueadas.empty()) {
            _erro(id, "deck_bloqueado", "Seu deck usa classes bloqueadas.", {{"bloqueadas", bloqueadas}});
            return;
        }
    }
    if (t == "ranqueada" && (!conta || conta->nick.empty())) {
        _erro(id, "ranqueada", "Entre com uma conta para jogar a ranqueada.");
        return;
    }
    // Placed after the version, deck and account checks so that a request refused by them leaves
    // the current search or match alone. If a match is running, this call resigns it.
    _sair(id, agora);  // one search or match per connection

    Espera e;
    e.conexao = id;
    e.entrar = m;
    // The client's list is replaced by the checked letter string, because _comecar later reads
    // this field back as text.
    e.entrar["deck"] = letras;
    if (t == "criar_sala") {
        e.tipo = "sala";
        e.nome = aparar(base::texto(m, "nome"));
        // The upper limit is 20 characters of up to four UTF-8 bytes each, so 80 bytes. An empty
        // name is accepted and the room is simply unnamed.
        if (!e.nome.empty() && !nome_ok(e.nome, 3, 20 * 4)) {
            _erro(id, "sala", "O nome da sala precisa ter de 3 a 20 caracteres.");
            return;
        }
        e.publica = base::booleano(m, "publica", false);
        // The code is also what marks this entry as a room later: _voltar treats a waiting entry
        // with an empty code as a queue search.
        e.codigo = _codigo_sala();
        e.token = _novo_token("s");
        _conexoes[id].token = e.token;
        _mandar(id, {{"t", "sala_aberta"}, {"token", e.token}, {"codigo", e.codigo}, {"nome", e.nome}});
        _esperas[e.token] = std::move(e);
        return;
    }
    if (t == "entrar_sala") {
        std::string codigo = aparar(base::texto(m, "codigo"));
        // Codes compare in upper case, so "ab12" typed by a player finds room "AB12".
        for (char& c : codigo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        auto dono = std::find_if(_esperas.begin(), _esperas.end(), [&](const auto& par) {
            return par.second.tipo == "sala" && par.second.codigo == codigo;
        });
        // A negative connection means the owner has dropped. The room stays in _esperas so the
        // owner can come back to it, but nobody can enter meanwhile. The end() test must precede
        // the access through dono.
        if (codigo.empty() || codigo.size() > 8 || dono == _esperas.end() || dono->second.conexao < 0) {
            _erro(id, "sala", "A sala " + codigo.substr(0, 8) + " não existe.");
            return;
        }
        // The owner's entry is moved out before the erase destroys it, and goes in as the first
        // argument because _comecar takes the room's name from there.
        Espera a = std::move(dono->second);
        _esperas.erase(dono);
        e.tipo = "sala";
        e.token = _novo_token("s");
        _comecar(std::move(a), std::move(e), agora, false);
        return;
    }
    e.tipo = t;
    e.token = _novo_token("f");
    _conexoes[id].token = e.token;
    // Copied because e is moved into the map on the next line, while the reply still needs the
    // token.
    const std::string token = e.token;
    _esperas[token] = std::move(e);
    // The count covers the same queue only and includes the player who has just joined. The reply
    // goes out before _parear runs, so the client hears that it is queued before any match start.
    int esperando = 0;
    for (auto& [_, x] : _esperas) esperando += x.tipo == t ? 1 : 0;
    _mandar(
        id,
        {{"t", "fila"}, {"token", token}, {"online", static_cast<int>(_conexoes.size())}, {"esperando", esperando}});
    _parear(t, agora);
}

// Pairs connected players of one queue two by two, in the iteration order of _esperas and without
// comparing ranks. With five ready, two matches start and the fifth keeps waiting. Searches whose
// connection has dropped are passed over but kept.
void Servidor::_parear(const std::string& tipo, double agora) {
    // Tokens are gathered first because the pairing loop erases entries from _esperas, which must
    // not happen while iterating over it.
    std::vector<std::string> prontos;
    for (auto& [tk, e] : _esperas)
        if (e.tipo == tipo && e.conexao >= 0) prontos.push_back(tk);
    while (prontos.size() >= 2) {
        Espera a = std::move(_esperas[prontos[0]]);
        Espera b = std::move(_esperas[prontos[1]]);
        _esperas.erase(prontos[0]);
        _esperas.erase(prontos[1]);
        prontos.erase(prontos.begin(), prontos.begin() + 2);
        _comecar(std::move(a), std::move(b), agora, tipo == "ranqueada");
    }
}

// Turns two waiting entries into a match. Callers have already taken both out of _esperas; this
// draws the sides, gives each a new token, builds the state and sends each player the start
// message.
void Servidor::_comecar(Espera a, Espera b, double agora, bool ranq) {
    // Each match seeds its own generator from a counter, and both the side draw and the match seed
    // come from it, so one value of _sorte fixes both.
    std::mt19937_64 g(_sorte++);
    // The room's name is its owner's, whichever side the owner is drawn as.
    const std::string nome = a.tipo == "sala" ? a.nome : "";
    if (g() & 1) std::swap(a, b);  // who plays first is drawn
    auto p = std::make_unique<Partida>();
    p->id = _proxima_partida++;
    p->ranq = ranq;
    p->nome = nome;
    // The result lies between 1 and 2000000000, so the seed is not zero and still fits in a signed
    // 32-bit integer.
    p->semente = static_cast<int64_t>(g() % 2000000000) + 1;
    p->balanco = _balanco.empty() ? base::Json::object() : _balanco;
    std::array<Espera*, 2> lados{&a, &b};
    for (size_t i = 0; i < 2; ++i) {
        Espera& e = *lados[i];
        p->tokens[i] = _novo_token("p");
        p->conexoes[i] = e.conexao;
        auto c = _conexoes.find(e.conexao);
        p->contas[i] = c != _conexoes.end() ? c->second.conta : "";
        p->nicks[i] = _nick_de(e.conexao, p->tokens[i]);
        p->avatares[i] = base::texto(e.entrar, "avatar");
        p->decks[i] = base::texto(e.entrar, "deck");
        const std::string pos = base::texto(e.entrar, "pos");
        // A formation that does not suit the deck is dropped for an empty one rather than refusing
        // the match.
        p->formas[i] = DeckDuelo::formacao_valida(p->decks[i], pos) ? pos : "";
        // From here the connection answers to its match token; the old search token no longer
        // leads to any waiting entry.
        if (c != _conexoes.end()) c->second.token = p->tokens[i];
        // Maps the token to match and side, which is how _voltar and _sair find a player's place
        // again.
        _tokens_partida[p->tokens[i]] = {p->id, static_cast<int>(i)};
    }
    p->e = std::make_unique<EstadoDuelo>(
        JogadaOnline::novo_estado(p->decks[0], p->decks[1], p->semente, p->formas, Balanco::ajustes_de(p->balanco)));
    p->e->eventos.clear();
    p->reserva = {_op.reserva, _op.reserva};
    // The mark is the side to act, 0 or 1; a negative value means the match has nobody left to act
    // and is treated as over.
    p->vez = JogadaOnline::marca_vez(*p->e);
    p->vez_desde = agora;
    base::info("servidor", "partida " + std::to_string(p->id) + ": " + p->nicks[0] + " x " + p->nicks[1] +
                               (ranq ? " (ranqueada)" : ""));
    // The reference stays valid after the move, since only the unique_ptr changes hands and the
    // Partida itself stays where it is on the heap.
    Partida& ref = *p;
    _partidas[p->id] = std::move(p);
    for (int i = 0; i < 2; ++i) _mandar(ref.conexoes[static_cast<size_t>(i)], _inicio(ref, i, agora));
}

// Works out the clock at this moment without changing the match; _depois_da_jogada is what
// actually charges the reserve. With 30 seconds a turn and 60 in reserve, 45 seconds spent gives
// resta 0 and a reserve of 45 for the side on turn.
base::Json Servidor::_relogio(const Partida& p, double agora) const {
    base::Json r{
        {"vez", p.acabou ? -1 : p.vez}, {"resta", 0.0}, {"reserva", {p.reserva[0], p.reserva[1]}}, {"corre", false}};
    if (!p.acabou && p.vez >= 0) {
        const double gasto = agora - p.vez_desde;
        const double resta = std::max(0.0, _op.tempo_vez - gasto);
        base::Json reserva = {p.reserva[0], p.reserva[1]};
        const double alem = std::max(0.0, gasto - _op.tempo_vez);
        reserva[static_cast<size_t>(p.vez)] = std::max(0.0, p.reserva[static_cast<size_t>(p.vez)] - alem);
        r = {{"vez", p.vez}, {"resta", resta}, {"reserva", reserva}, {"corre", true}};
    }
    return r;
}

// Builds everything a client needs to rebuild the match from nothing: seed, decks, formations,
// balance and the full list of moves. The same message therefore serves a fresh start, a return
// after a drop and a client that has fallen out of step.
base::Json Servidor::_inicio(const Partida& p, int lado, double agora) const {
    base::Json elos = base::Json::array(), enfeites = base::Json::array(), skins = base::Json::array();
    for (size_t i = 0; i < 2; ++i) {
        // Guests have no entry in _contas, so their places are filled with blank values. Each list
        // must keep two items, in side order.
        auto c = _contas.find(p.contas[i]);
        elos.push_back(c != _contas.end() ? _dados_ranque(c->second) : base::Json::object());
        enfeites.push_back(c != _contas.end() ? _enfeite(c->second) : base::Json());
        skins.push_back(c != _contas.end() ? c->second.equipadas : base::Json::object());
    }
    base::Json m{{"t", "inicio"},
                 {"token", p.tokens[static_cast<size_t>(lado)]},
                 {"voce", lado},
                 {"ranq", p.ranq},
                 {"nicks", {p.nicks[0], p.nicks[1]}},
                 {"avatares", {p.avatares[0], p.avatares[1]}},
                 {"nome", p.nome},
                 {"aviso", p.ranq && _niveis_diferentes(elos[0], elos[1]) ? "nivel" : ""},
                 {"elos", elos},
                 {"enfeites", enfeites},
                 {"skins", skins},
                 {"relogio", _relogio(p, agora)},
                 {"balanco", p.balanco},
                 {"decks", base::Json::array()},
                 {"semente", p.semente},
                 {"formas", {p.formas[0], p.formas[1]}},
                 {"jogadas", p.jogadas}};
    for (const auto& d : p.decks) {
        base::Json l = base::Json::array();
        for (char k : d) l.push_back(std::string(1, k));
        m["decks"].push_back(l);
    }
    return m;
}

// Gives a dropped player's place to a new connection. The token is looked up among the searches
// first, then among the matches; if neither yields a place, the client is told the match is gone.
void Servidor::_voltar(int64_t id, const base::Json& m, double agora) {
    const std::string token = base::texto(m, "token");
    if (auto e = _esperas.find(token); !token.empty() && e != _esperas.end()) {
        e->second.conexao = id;
        e->second.caiu_em = -1;
        _conexoes[id].token = token;
        if (e->second.codigo.empty()) {
            int esperando = 0;
            for (auto& [_, x] : _esperas) esperando += x.tipo == e->second.tipo ? 1 : 0;
            _mandar(id, {{"t", "fila"},
                         {"token", token},
                         {"online", static_cast<int>(_conexoes.size())},
                         {"esperando", esperando}});
            _parear(e->second.tipo, agora);
        } else {
            _mandar(id,
                    {{"t", "sala_aberta"}, {"token", token}, {"codigo", e->second.codigo}, {"nome", e->second.nome}});
        }
        return;
    }
    if (auto t = _tokens_partida.find(token); !token.empty() && t != _tokens_partida.end()) {
        auto p = _partidas.find(t->second.first);
        if (p != _partidas.end()) {
            Partida& pt = *p->second;
            if (_recusa_volta(pt, agora)) {
                base::info("servidor", "volta recusada na partida " + std::to_string(pt.id));
                return;
            }
            const auto lado = static_cast<size_t>(t->second.second);
            // Read before the connection is replaced. A client asking again on the same connection
            // gets the match resent, but the opponent is not told of a return.
            const bool voltou = pt.conexoes[lado] != id;
            // The replaced connection loses its token, so a later _sair on it returns early
            // instead of resigning the match now played from the new one.
            if (pt.conexoes[lado] >= 0 && pt.conexoes[lado] != id) _conexoes[pt.conexoes[lado]].token.clear();
            pt.conexoes[lado] = id;
            pt.caiu_em[lado] = -1;
            _conexoes[id].token = token;
            _mandar(id, _inicio(pt, static_cast<int>(lado), agora));
            if (voltou) _mandar(pt.conexoes[1 - lado], {{"t", "oponente"}, {"estado", "voltou"}});
            return;
        }
    }
    _erro(id, "", "Essa partida não existe mais.", {{"sem_sala", true}});
}

// Ends whatever the connection's token stands for: a search is erased, a running match is
// resigned, a finished one is just left. Without a token it does nothing, so calling it twice is
// harmless.
void Servidor::_sair(int64_t id, double agora) {
    auto c = _conexoes.find(id);
    if (c == _conexoes.end()) return;
    const std::string token = c->second.token;
    c->second.token.clear();
    if (token.empty()) return;
    if (auto e = _esperas.find(token); e != _esperas.end()) {
        _esperas.erase(e);
        return;
    }
    auto t = _tokens_partida.find(token);
    if (t == _tokens_partida.end()) return;
    auto p = _partidas.find(t->second.first);
    if (p == _partidas.end()) return;
    Partida& pt = *p->second;
    const auto lado = static_cast<size_t>(t->second.second);
    if (!pt.acabou) {
        // Must be set before the resignation is played, because that move can end the match at
        // once and _acabar reads this flag.
        pt.abandonou[lado] = true;
        _servidor_joga(pt, static_cast<int>(lado), "desistir", agora);
    }
    // Cleared only after the resignation, so the leaver's connection still receives that move and
    // the result.
    pt.conexoes[lado] = -1;
    pt.caiu_em[lado] = -1;
    _mandar(pt.conexoes[1 - lado], {{"t", "oponente"}, {"estado", "saiu"}});
}

void Servidor::_jogada(int64_t id, const base::Json& m, double agora) {
    int lado = 0;
    Partida* p = _partida_de(id, lado);
    if (!p || p->acabou) return;
    const base::Json* j = base::objeto(m, "j");
    const base::Json* n = base::campo(m, "n");
    // Taken before the move is applied; _depois_da_jogada compares it with the new mark to see
    // whether the turn passed.
    const int vez_antes = JogadaOnline::marca_vez(*p->e);
    const bool forma = j && n && JogadaOnline::inteiro(*n) && JogadaOnline::forma_ok(*j, false);
    // The number must be the next free place in the record: with five moves stored only 5 is
    // accepted, so a repeated or skipped move is not applied.
    const bool numero = forma && static_cast<size_t>(n->get<double>()) == p->jogadas.size() && n->get<double>() >= 0;
    // The order matters: aplicar changes the state, so it runs only once shape and number have
    // passed, which also guarantees that j is not null.
    if (!numero || !JogadaOnline::aplicar(*p->e, *j, lado)) {
        // The sender is out of step with the match: it gets the whole match again.
        base::aviso("servidor", "jogada recusada na partida " + std::to_string(p->id));
        _mandar(id, _inicio(*p, lado, agora));
        return;
    }
    p->e->eventos.clear();
    const uint32_t h = JogadaOnline::hash_estado(*p->e);
    const int v = JogadaOnline::marca_vez(*p->e);
    // A differing or absent hash is only logged. The server's own state and hash are what get
    // recorded and passed on.
    if (base::inteiro(m, "h", -1) != static_cast<int64_t>(h))
        base::aviso("servidor", "hash diferente na partida " + std::to_string(p->id));
    p->jogadas.push_back({{"j", *j}, {"de", lado}, {"srv", false}, {"v", v}, {"h", h}});
    _repassar(*p, 1 - lado, {{"t", "jogada"}, {"n", p->jogadas.size() - 1}, {"j", *j}, {"h", h}, {"de", lado}},
              agora);
    _depois_da_jogada(*p, vez_antes, agora);
}

// Plays a move on a side's behalf, such as a resignation. It is recorded with srv true and sent to
// both players, since neither client made it. If the rules refuse it, nothing is recorded or sent.
void Servidor::_servidor_joga(Partida& p, int lado, std::string_view k, double agora) {
    const int vez_antes = JogadaOnline::marca_vez(*p.e);
    const base::Json j{{"k", k}};
    if (!JogadaOnline::aplicar(*p.e, j, lado, true)) return;
    p.e->eventos.clear();
    const uint32_t h = JogadaOnline::hash_estado(*p.e);
    const int v = JogadaOnline::marca_vez(*p.e);
    p.jogadas.push_back({{"j", j}, {"de", lado}, {"srv", true}, {"v", v}, {"h", h}});
    const base::Json msg{{"t", "jogada"}, {"n", p.jogadas.size() - 1}, {"j", j}, {"h", h}, {"srv", true}, {"de", lado}};
    for (int64_t c : p.conexoes) _mandar(c, msg);
    _depois_da_jogada(p, vez_antes, agora);
}

// Settles the clock and the end of the match after an accepted move. While the turn stays with the
// same side its clock keeps running, so several moves in one turn share the same time.
void Servidor::_depois_da_jogada(Partida& p, int vez_antes, double agora) {
    const int v = JogadaOnline::marca_vez(*p.e);
    if (v != vez_antes && vez_antes >= 0) {
        // Only time beyond the turn limit costs reserve: with a limit of 30, a turn of 40 seconds
        // takes 10 from it, and it stops at zero.
        const double alem = std::max(0.0, agora - p.vez_desde - _op.tempo_vez);
        auto& r = p.reserva[static_cast<size_t>(vez_antes)];
        r = std::max(0.0, r - alem);
        p.vez = v;
        p.vez_desde = agora;
    }
    if (v < 0) {
        _acabar(p);
        return;
    }
    if (v != vez_antes) {
        base::Json r = _relogio(p, agora);
        r["t"] = "relogio";
        for (int64_t c : p.conexoes) _mandar(c, r);
    }
}

// Starts a rematch once both sides of a finished, unranked match have asked. The first request
// only sets a flag and tells the opponent.
void Servidor::_revanche(int64_t id, double agora) {
    int lado = 0;
    Partida* p = _partida_de(id, lado);
    if (!p || !p->acabou || p->ranq) return;
    const auto l = static_cast<size_t>(lado);
    p->revanche[l] = true;
    if (!p->revanche[1 - l]) {
        _mandar(p->conexoes[1 - l], {{"t", "oponente"}, {"estado", "revanche"}});
        return;
    }
    if (p->conexoes[0] < 0 || p->conexoes[1] < 0) return;
    // The two entries are rebuilt with just the fields _comecar reads. Type "sala" makes it carry
    // the room's name over, and the sides are drawn anew.
    Espera a, b;
    for (size_t i = 0; i < 2; ++i) {
        Espera& e = i == 0 ? a : b;
        e.conexao = p->conexoes[i];
        e.tipo = "sala";
        e.nome = p->nome;
        e.entrar = {{"deck", p->decks[i]}, {"avatar", p->avatares[i]}, {"pos", p->formas[i]}};
        _tokens_partida.erase(p->tokens[i]);
    }
    // The id is copied because the erase destroys the match that p points to. Both old tokens are
    // already gone from _tokens_partida, so they cannot lead to the removed match.
    const int velha = p->id;
    _partidas.erase(velha);
    _comecar(std::move(a), std::move(b), agora, false);
}
