// The ranked side of the local game server: the payload, legends, seasons,
// tester actions, and what the end of a match does to the ladder and cash.
#include <algorithm>
#include <cmath>

#include "base/log.hpp"
#include "game/regras/juiz.hpp"
#include "servidor.hpp"

namespace {

// Matches shorter than this with a player gone for good count for nobody.
constexpr size_t JOGADAS_ANULA = 4;
// Multiplied by the account's running count, so the first abandonment blocks for 300 seconds, the
// second for 600 and the third for 900.
constexpr int64_t BLOQUEIO_ABANDONO = 300;  // seconds per abandonment

}  // namespace

// Turns the server's running time into absolute seconds by adding it to the base _relogio0,
// dropping fractions. Season ends and queue blocks are stored on this scale.
int64_t Servidor::_unix() const {
    return _relogio0 + static_cast<int64_t>(_agora);
}

// A tester is listed by account id or by nick. The empty-nick guard keeps an account without a
// nick from matching an empty list entry.
bool Servidor::_testador(const Conta& c) const {
    return std::any_of(_op.testadores.begin(), _op.testadores.end(),
                       [&](const std::string& t) { return t == c.id || (!c.nick.empty() && t == c.nick); });
}

// The common body of the ranked messages: _ranque, the points message and the match start all
// build on it. Block and season end are sent as seconds left, floored at zero, so the client needs
// no clock in step with the server's.
base::Json Servidor::_dados_ranque(const Conta& c) const {
    const Ranque& r = c.ranque;
    // During placement the elo is sent as -1, so readers must look at classif before comparing
    // elos.
    const bool placing = r.classif > 0;
    base::Json d{{"elo", placing ? -1 : escada::elo(r)},
                 {"nome", escada::nome(r)},
                 {"classif", r.classif},
                 {"reclass", r.reclass},
                 {"pos", r.pos},
                 {"lp", r.lp},
                 {"serie", r.serie ? base::Json(*r.serie) : base::Json()},
                 {"protecao", r.protecao},
                 {"bloqueio", std::max<int64_t>(0, r.bloqueio_ate - _unix())},
                 {"vitorias", r.vitorias},
                 {"derrotas", r.derrotas},
                 {"seq", r.seq},
                 {"maior_seq", r.maior_seq},
                 {"estat", r.estat},
                 {"historico", r.historico},
                 {"temporada", {{"numero", _temporada_n}, {"resta", std::max<int64_t>(0, _temporada_fim - _unix())}}},
                 {"teste", _testador(c)}};
    if (r.recompensa.is_object()) d["recompensa"] = r.recompensa;
    return d;
}

// Derives a player's ornament from the season reward, or null if there is none. A reward of elo 5
// gives the animation but not the tower; a reward without an elo reads as -1 and gives neither.
base::Json Servidor::_enfeite(const Conta& c) const {
    const base::Json& rec = c.ranque.recompensa;
    if (!rec.is_object()) return nullptr;
    base::Json e = rec;
    const int64_t elo = base::inteiro(rec, "elo", -1);
    e["torre"] = elo >= 7;
    e["animacao"] = elo >= 3;
    return e;
}

bool Servidor::_niveis_diferentes(const base::Json& a, const base::Json& b) {
    const bool pa = base::inteiro(a, "classif", 0) > 0, pb = base::inteiro(b, "classif", 0) > 0;
    // Placement is settled first because elo is -1 there. Two players in placement count as equal,
    // and one in placement against one ranked counts as different. Otherwise the gap must be two
    // or more: 3 against 5 differs, 3 against 4 does not.
    if (pa || pb) return pa != pb;
    return std::abs(base::inteiro(a, "elo", 0) - base::inteiro(b, "elo", 0)) >= 2;
}

void Servidor::_ranque(int64_t id, const Conta& c, std::string_view teste_msg) {
    base::Json d = _dados_ranque(c);
    d["t"] = "ranque";
    if (!teste_msg.empty()) d["teste_msg"] = teste_msg;
    _mandar(id, d);
}

void Servidor::_lendas(int64_t id) {
    // Holds pointers into _contas, so no account may be added or removed until the list has been
    // sent.
    std::vector<const Conta*> lendas;
    for (auto& [_, c] : _contas)
        if (c.ranque.lenda && c.ranque.partidas >= escada::LENDA_PARTIDAS && !c.nick.empty()) lendas.push_back(&c);
    // Highest points first, with the nick breaking ties so that equal scores keep a stable order.
    // Only the first 50 are sent.
    std::sort(lendas.begin(), lendas.end(), [](const Conta* a, const Conta* b) {
        return a->ranque.lp != b->ranque.lp ? a->ranque.lp > b->ranque.lp : a->nick < b->nick;
    });
    base::Json lista = base::Json::array();
    for (size_t i = 0; i < lendas.size() && i < 50; ++i)
        lista.push_back({{"retrato", lendas[i]->avatar},
                         {"nick", lendas[i]->nick},
                         {"partidas", lendas[i]->ranque.partidas},
                         {"lp", lendas[i]->ranque.lp}});
    _mandar(id, {{"t", "lendas"},
                 {"lista", lista},
                 {"temporada", {{"numero", _temporada_n}, {"resta", std::max<int64_t>(0, _temporada_fim - _unix())}}}});
}

// Seasons end by the clock, or at once for a tester: every account gets the
// reward of the season just ended and starts the next one a tier lower.
void Servidor::_temporada(bool forcar) {
    bool virou = false;
    // Several seasons can end in one call if the server was away for long. With an end at 1000, a
    // length of 100 and the time at 1250, the end moves to 1100, 1200 and 1300, closing three
    // seasons.
    while (forcar || _unix() >= _temporada_fim) {
        for (auto& [_, c] : _contas) escada::fim_da_temporada(c.ranque, _temporada_n);
        base::info("servidor", "fim da temporada " + std::to_string(_temporada_n));
        ++_temporada_n;
        // A forced end counts the new season from now, while one ended by the clock counts from
        // the old end so that the schedule does not drift. The minimum length of one second keeps
        // the loop from running forever.
        _temporada_fim = forcar ? _unix() + std::max<int64_t>(1, _op.temporada)
                                : _temporada_fim + std::max<int64_t>(1, _op.temporada);
        // Cleared so that a forced turn ends one season and the loop then goes by the clock.
        forcar = false;
        virou = true;
    }
    if (!virou) return;
    _gravar();
    // Signed-in players who are connected get their new standing at once; guests are skipped.
    for (auto& [id, cx] : _conexoes)
        if (auto c = _contas.find(cx.conta); !cx.conta.empty() && c != _contas.end()) _ranque(id, c->second);
}

// Runs a tester's action on the account's own standing or cash. Most branches only change fields
// and set msg, then share the save and reply at the end; refusals return early, before anything is
// changed.
void Servidor::_teste(int64_t id, Conta& c, const base::Json& m) {
    if (!_testador(c)) {
        _ranque(id, c, "Esta conta não é de teste.");
        return;
    }
    const std::string acao = base::texto(m, "acao");
    Ranque& r = c.ranque;
    std::string msg;
    if (acao == "resultado") {
        // The default of -1 makes a missing result fail the test below, which accepts only loss,
        // draw and win as 0, 0.5 and 1.
        const double v = base::real(m, "r", -1);
        if (v != 0 && v != 0.5 && v != 1) {
            _ranque(id, c, "Resultado inválido.");
            return;
        }
        // Goes through the same escada::aplicar as a real match, and the points message below has
        // the same fields as the one _acabar sends.
        const escada::Resultado res = escada::aplicar(
            r, {v, "IA", base::texto(m, "bioma").substr(0, 40), base::texto(m, "deck").substr(0, 9)});
        base::Json pontos = _dados_ranque(c);
        pontos["t"] = "pontos";
        pontos["evento"] = res.evento;
        pontos["lp_partida"] = res.lp;
        _mandar(id, pontos);
        msg = v == 1 ? "Vitória registrada" : v == 0 ? "Derrota registrada" : "Empate registrado";
    } else if (acao == "serie") {
        if (r.classif > 0 || r.pos >= escada::MESTRE) {
            _ranque(id, c, "Não há série para este elo.");
            return;
        }
        // Integer division finds the start of the group of three and the 2 picks its last place:
        // position 4 becomes 3 + 2 = 5.
        r.pos = r.pos / 3 * 3 + 2;
        r.lp = 100;
        r.serie = "";
        msg = "Série de promoção aberta";
    } else if (acao == "elo") {
        r.classif = 0;
        r.pos = static_cast<int>(base::inteiro(m, "pos", 0, 0, escada::MESTRE));
        r.lp = static_cast<int>(base::inteiro(m, "lp", 0, 0, 100000));
        // Below MESTRE points are held to 99, short of the 100 that the series action sets.
        if (r.pos < escada::MESTRE) r.lp = std::min(r.lp, 99);
        r.lenda = r.pos >= escada::MESTRE && base::booleano(m, "lenda", false);
        // A legend's points are raised to at least LENDA_SAI, and the flag itself is granted only
        // from MESTRE up.
        if (r.lenda) r.lp = std::max(r.lp, escada::LENDA_SAI);
        r.serie.reset();
        msg = "Elo aplicado: " + escada::nome(r);
    } else if (acao == "zerar") {
        r = Ranque{};
        msg = "Ranqueada zerada";
    } else if (acao == "classif") {
        r.classif = static_cast<int>(base::inteiro(m, "falta", 1, 1, escada::CLASSIF));
        // Keeps the wins possible: with two placement matches left, CLASSIF - 2 have been played,
        // so there can be no more wins than that.
        r.classif_vitorias = std::min(r.classif_vitorias, escada::CLASSIF - r.classif);
        msg = "Falta " + std::to_string(r.classif) + " partida de classificação";
    } else if (acao == "abandono") {
        ++r.abandonos;
        r.bloqueio_ate = _unix() + BLOQUEIO_ABANDONO * r.abandonos;
        msg = "Abandono registrado";
    } else if (acao == "desbloquear") {
        r.bloqueio_ate = 0;
        r.abandonos = 0;
        msg = "Fila liberada";
    } else if (acao == "cash_mil" || acao == "cash_zerar" || acao == "cash_dia") {
        if (acao == "cash_mil") c.cash += 1000;
        if (acao == "cash_zerar") {
            c.cash = 0;
            c.liberadas.clear();
        }
        if (acao == "cash_dia") c.hoje = base::Json::object();
        _gravar();
        _msg_cash(id, c);
        msg = acao == "cash_mil" ? "+1000 cash" : acao == "cash_zerar" ? "Cash zerado" : "Dia virado";
    } else if (acao == "temporada") {
        // _temporada already saves and sends every connected account its standing, so this branch
        // replies with the message and skips the shared ending.
        _temporada(true);
        _ranque(id, c, "Temporada virada");
        return;
    } else {
        _ranque(id, c, "Ação de teste desconhecida.");
        return;
    }
    _gravar();
    _ranque(id, c, msg);
}

// Closes the match, has the record judged, then updates ladder and cash for each side that has an
// account. It is reached through _depois_da_jogada when nobody is left to act.
void Servidor::_acabar(Partida& p) {
    p.acabou = true;
    p.vez = -1;
    // The referee replays the whole record: the result that counts is its own.
    auto letras = [](const std::string& d) {
        base::Json l = base::Json::array();
        for (char k : d) l.push_back(std::string(1, k));
        return l;
    };
    // Holds the same seed, decks, formations, balance and moves the clients were given, which is
    // what lets the match be replayed from the start.
    const base::Json registro{{"balanco", p.balanco},
                              {"decks", {letras(p.decks[0]), letras(p.decks[1])}},
                              {"formas", {p.formas[0], p.formas[1]}},
                              {"semente", p.semente},
                              {"jogadas", p.jogadas}};
    const Veredito v = Juiz::julgar(registro);
    base::info("servidor", "partida " + std::to_string(p.id) + " acabou: " + std::to_string(v.fim) +
                               (v.invalida ? " (registro inválido: " + v.motivo + ")" : ""));
    // A disagreement is only logged; the steps below use the referee's v.fim.
    if (p.e && v.fim != p.e->fim) base::aviso("servidor", "o juiz discorda do fim da partida " + std::to_string(p.id));
    const bool abandono = p.abandonou[0] || p.abandonou[1];
    // The resignation is itself in the record: two moves and a resignation make three entries and
    // void the match, while three moves and a resignation make four and count.
    if (v.invalida || (abandono && p.jogadas.size() < JOGADAS_ANULA)) {
        // Void: no points, no cash, and both players are told.
        for (int64_t cx : p.conexoes) _mandar(cx, {{"t", "oponente"}, {"estado", "anulada"}});
        return;
    }
    const std::string bioma = p.e && p.e->bioma ? std::string(p.e->bioma->nome) : "";
    for (size_t i = 0; i < 2; ++i) {
        // A guest's account id finds nothing here, so that side gets no points or cash while the
        // other side is still handled.
        auto it = _contas.find(p.contas[i]);
        if (it == _contas.end()) continue;
        Conta& c = it->second;
        if (p.ranq) {
            // The verdict is the winning side's index, or 2 for a draw. With fim 1, side 0 scores
            // 0.0 and side 1 scores 1.0.
            const double r = v.fim == 2 ? 0.5 : v.fim == static_cast<int>(i) ? 1.0 : 0.0;
            const escada::Resultado res = escada::aplicar(c.ranque, {r, p.nicks[1 - i], bioma, p.decks[i]});
            if (p.abandonou[i]) {
                ++c.ranque.abandonos;
                c.ranque.bloqueio_ate = _unix() + BLOQUEIO_ABANDONO * c.ranque.abandonos;
            }
            base::Json pontos = _dados_ranque(c);
            pontos["t"] = "pontos";
            pontos["evento"] = res.evento;
            pontos["lp_partida"] = res.lp;
            _mandar(p.conexoes[i], pontos);
        }
        // The gain is held on the match until the player reports having seen the end. If that
        // report came first, it is sent now and cleared so that _fim_visto does not send it again.
        p.cash[i] = _ganho_online(c, p, static_cast<int>(i), v.fim);
        if (p.fim_visto[i]) {
            _msg_cash(p.conexoes[i], c, {{"ganho", p.cash[i]}});
            p.cash[i] = nullptr;
        }
    }
    _gravar();
}

// The other half of the cash delivery. The flag is set even if the match is not yet over here, so
// _acabar can send the gain itself. Repeated reports do nothing more, because a gain already sent
// is null and fails the is_object test.
void Servidor::_fim_visto(int64_t id) {
    int lado = 0;
    Partida* p = _partida_de(id, lado);
    if (!p) return;
    const auto l = static_cast<size_t>(lado);
    p->fim_visto[l] = true;
    auto c = _contas.find(p->contas[l]);
    if (!p->acabou || !p->cash[l].is_object() || c == _contas.end()) return;
    _msg_cash(id, c->second, {{"ganho", p->cash[l]}});
    p->cash[l] = nullptr;
}
