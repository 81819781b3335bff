// Faults on the relay of a match's moves, and the control message that sets
// them and reports what was injected.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "base/log.hpp"
#include "game/regras/jogada_online.hpp"
#include "servidor.hpp"

namespace {

// Puts faults into the relay of moves between the players of a match. A move enters _repassar,
// which asks _sortear for a fault: without one it goes on to _entregar, otherwise it is noted and
// then dropped, doubled, held, altered, or tied to a disconnect or a refusal period. Held moves
// wait in one queue per receiver, which _soltar_retidas empties and _entregar consults so that
// later moves keep their place. Rates set on a match take the place of the server's, and all
// matches draw from one shared random state.
uint64_t misturar(uint64_t& s) {
    // The state moves on with each call, so the same starting value gives the same series of
    // draws.
    uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Wall-clock time, used for the fault records; delays and refusal periods run on the agora passed
// by the caller.
int64_t unix_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A rate from outside: a number in [0, 1].
bool taxa(const base::Json& v, double& saida) {
    if (!v.is_number() || v.is_boolean()) return false;
    const double x = v.get<double>();
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(x >= 0.0 && x <= 1.0)) return false;
    saida = x;
    return true;
}

bool segundos(const base::Json& v, double& saida) {
    if (!v.is_number() || v.is_boolean()) return false;
    const double x = v.get<double>();
    // Up to ten minutes; saida is left untouched when the value is refused.
    if (!(x >= 0.0 && x <= 600.0)) return false;
    saida = x;
    return true;
}

}  // namespace

std::optional<Falhas::Tipo> Falhas::tipo(std::string_view nome) {
    // The position in NOMES is cast to the enum, so both must keep the same order.
    for (size_t i = 0; i < NOMES.size(); ++i)
        if (NOMES[i] == nome) return static_cast<Tipo>(i);
    return std::nullopt;
}

bool Falhas::Taxas::alguma() const {
    return std::any_of(p.begin(), p.end(), [](double x) { return x > 0; });
}

// These are the keys that ler accepts, so a reported set of rates can be sent back as settings.
base::Json Falhas::Taxas::json() const {
    base::Json j = base::Json::object();
    for (size_t i = 0; i < N; ++i) j[std::string(NOMES[i])] = p[i];
    j["atraso"] = atraso;
    j["recusa"] = recusa;
    return j;
}

bool Falhas::ler(const base::Json& j, Taxas& t) {
    if (!j.is_object()) return false;
    // Work goes on in a copy, so one bad entry leaves t as it was. Keys that are absent keep their
    // present value.
    Taxas nova = t;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        if (it.key() == "atraso")
            ok = segundos(it.value(), nova.atraso);
        else if (it.key() == "recusa")
            ok = segundos(it.value(), nova.recusa);
        else if (auto k = tipo(it.key()))
            ok = taxa(it.value(), nova.p[static_cast<size_t>(*k)]);
        // An unknown key leaves ok false and is refused like a bad value.
        if (!ok) return false;
    }
    double soma = 0;
    for (double x : nova.p) soma += x;
    // The rates share one draw in _sortear, so together they cannot pass 1: 0.6 and 0.5 are
    // refused although each is valid alone.
    if (soma > 1.0) return false;
    t = nova;
    return true;
}

// Takes pairs such as "atraso=2,recusa=5". Empty text gives the default rates, and one trailing
// comma is accepted.
std::optional<Falhas::Taxas> Falhas::ler(std::string_view texto) {
    base::Json j = base::Json::object();
    while (!texto.empty()) {
        const size_t virgula = texto.find(',');
        const std::string_view par = texto.substr(0, virgula);
        texto = virgula == std::string_view::npos ? std::string_view{} : texto.substr(virgula + 1);
        const size_t igual = par.find('=');
        if (igual == std::string_view::npos) return std::nullopt;
        // strtod needs a terminated string, which a piece of a string_view does not provide.
        const std::string valor(par.substr(igual + 1));
        char* fim = nullptr;
        const double x = std::strtod(valor.c_str(), &fim);
        // The whole value must be a number, so "2s" is refused.
        if (valor.empty() || !fim || *fim != '\0') return std::nullopt;
        j[std::string(par.substr(0, igual))] = x;
    }
    Taxas t;
    // Ranges and names are checked by the JSON overload, so both ways in follow the same rules.
    if (!ler(j, t)) return std::nullopt;
    return t;
}

std::optional<Falhas::Tipo> Servidor::_sortear(Partida& p, int para) {
    // Forced faults come first, one per move in the order asked, even when all rates are zero.
    auto& forcadas = p.falhas.forcadas[static_cast<size_t>(para)];
    if (!forcadas.empty()) {
        const Falhas::Tipo t = forcadas.front();
        forcadas.pop_front();
        return t;
    }
    const Falhas::Taxas& taxas = p.falhas.taxas ? *p.falhas.taxas : _op.falhas;
    if (!taxas.alguma()) return std::nullopt;
    // Zero means not seeded yet. A configured seed makes the series of draws repeatable; without
    // one it starts from the random device.
    if (_sorte_falhas == 0) {
        std::random_device rd;
        _sorte_falhas = _op.semente_falhas ? _op.semente_falhas : (static_cast<uint64_t>(rd()) << 32) ^ rd() ^ 1;
    }
    // The top 53 bits are scaled by 2^-53, giving a value from 0 up to but not including 1.
    double u = static_cast<double>(misturar(_sorte_falhas) >> 11) * 0x1.0p-53;
    for (size_t i = 0; i < Falhas::N; ++i) {
        // Each rate owns a slice of the draw. With rates 0.1 and 0.2, a draw of 0.25 misses the
        // first, becomes 0.15 and falls in the second; a draw beyond the sum means no fault.
        if (u < taxas.p[i]) return static_cast<Falhas::Tipo>(i);
        u -= taxas.p[i];
    }
    return std::nullopt;
}

// The counters and the list belong to the server rather than the match, so each entry carries the
// match id, seed and move number.
void Servidor::_anotar(const Partida& p, Falhas::Tipo t, int para, int64_t n) {
    ++_injetadas[static_cast<size_t>(t)];
    _anotadas.push_back({{"partida", p.id},
                         {"semente", p.semente},
                         {"n", n},
                         {"tipo", Falhas::NOMES[static_cast<size_t>(t)]},
                         {"para", para},
                         {"em", unix_ms()}});
    base::info("servidor", "falha " + std::string(Falhas::NOMES[static_cast<size_t>(t)]) + " na partida " +
                               std::to_string(p.id) + ", jogada " + std::to_string(n));
}

bool Servidor::_recusa_volta(const Partida& p, double agora) const {
    return agora < p.falhas.recusa_ate;
}

void Servidor::_entregar(Partida& p, int para, const base::Json& msg, double agora) {
    auto& retidas = p.falhas.retidas[static_cast<size_t>(para)];
    if (!retidas.empty()) {
        // Behind a held move: a swap lets this one pass first; a delay keeps the order.
        if (retidas.front().trocar && retidas.size() == 1) {
            _mandar(p.conexoes[static_cast<size_t>(para)], msg);
            _soltar_retidas(p, para, agora, true);
            return;
        }
        // The move takes the due time of the one before it and no swap mark, so the queue leaves
        // in order.
        retidas.push_back({msg, retidas.back().quando, false});
        return;
    }
    _mandar(p.conexoes[static_cast<size_t>(para)], msg);
}

void Servidor::_soltar_retidas(Partida& p, int para, double agora, bool todas) {
    auto& retidas = p.falhas.retidas[static_cast<size_t>(para)];
    // Stopping at the first move not yet due is enough, because due times never decrease towards
    // the back. With todas set, due times are ignored.
    while (!retidas.empty() && (todas || retidas.front().quando <= agora)) {
        _mandar(p.conexoes[static_cast<size_t>(para)], retidas.front().msg);
        retidas.pop_front();
    }
}

void Servidor::_repassar(Partida& p, int para, base::Json msg, double agora) {
    const auto falha = _sortear(p, para);
    // A lost move that ends the duel has no later move nor turn clock to reveal it: nothing could heal it.
    if (!falha || (*falha == Falhas::perder && p.e && JogadaOnline::marca_vez(*p.e) < 0)) {
        // A move spared here is not counted as injected, though a forced fault drawn for it is
        // used up.
        _entregar(p, para, msg, agora);
        return;
    }
    const int64_t n = base::inteiro(msg, "n", -1);
    _anotar(p, *falha, para, n);
    const Falhas::Taxas& taxas = p.falhas.taxas ? *p.falhas.taxas : _op.falhas;
    auto& retidas = p.falhas.retidas[static_cast<size_t>(para)];
    switch (*falha) {
        case Falhas::perder:
            break;
        case Falhas::duplicar:
            _entregar(p, para, msg, agora);
            _entregar(p, para, msg, agora);
            break;
        case Falhas::atrasar:
        case Falhas::trocar: {
            // Never earlier than the last held move: at time 10 with a delay of 2, behind one due
            // at 15, the result is 15.
            const double quando = std::max(agora + taxas.atraso, retidas.empty() ? 0.0 : retidas.back().quando);
            // Only a move held alone can swap; behind others a swap acts as a delay. If no move
            // follows, it leaves at its due time.
            retidas.push_back({std::move(msg), quando, *falha == Falhas::trocar && retidas.empty()});
            break;
        }
        case Falhas::hash:
            // XOR with a non-zero constant gives a different value, so the altered hash never
            // equals the one sent.
            msg["h"] = static_cast<int64_t>(base::inteiro(msg, "h", 0) ^ 0x5a5a5a5a);
            _entregar(p, para, msg, agora);
            break;
        // Nothing is closed when the receiver has a negative connection number or no close
        // callback is set.
        case Falhas::cair:
            // The receiver's network drops before the move reaches it; the
            // move stays in the match's record for its return.
            if (const int64_t c = p.conexoes[static_cast<size_t>(para)]; c >= 0 && _fechar) _fechar(c);
            break;
        case Falhas::recusar:
            // The move itself still arrives; only the period tested by _recusa_volta begins.
            p.falhas.recusa_ate = agora + taxas.recusa;
            _entregar(p, para, msg, agora);
            break;
        case Falhas::N:
            break;
    }
}

void Servidor::_falhas_msg(int64_t id, const base::Json& m) {
    if (!_op.aceitar_teste) return;  // a server for real play takes no faults from outside
    int lado = 0;
    Partida* p = _partida_de(id, lado);
    const bool da_partida = base::booleano(m, "partida", false);
    if (const base::Json* t = base::campo(m, "taxas")) {
        if (da_partida && !p) {
            _erro(id, "falhas", "Fora de uma partida.");
            return;
        }
        // Reading starts from the rates in force, so a message may name just those it changes. A
        // match without its own rates starts from a copy of the server's.
        Falhas::Taxas nova = da_partida ? p->falhas.taxas.value_or(_op.falhas) : _op.falhas;
        if (!Falhas::ler(*t, nova)) {
            _erro(id, "falhas", "Taxas inválidas.");
            return;
        }
        if (da_partida)
            p->falhas.taxas = nova;
        else
            _op.falhas = nova;
    }
    if (const base::Json* f = base::lista(m, "forcar")) {
        if (!p) {
            _erro(id, "falhas", "Fora de uma partida.");
            return;
        }
        // The queue is that of the sender's own side, and _sortear looks it up by receiver, so the
        // faults hit moves on their way to whoever asked.
        auto& forcadas = p->falhas.forcadas[static_cast<size_t>(lado)];
        for (const base::Json& k : *f) {
            const auto t = k.is_string() ? Falhas::tipo(k.get<std::string>()) : std::nullopt;
            // Unknown names are skipped, and the queue stops at 64 entries.
            if (t && forcadas.size() < 64) forcadas.push_back(*t);
        }
    }
    base::Json contagem = base::Json::object();
    for (size_t i = 0; i < Falhas::N; ++i) contagem[std::string(Falhas::NOMES[i])] = _injetadas[i];
    base::Json r{{"t", "falhas_ok"}, {"taxas", _op.falhas.json()}, {"injetadas", contagem}};
    // Shows the rates that apply to this match, its own or the server's.
    if (p) r["partida"] = (p->falhas.taxas ? *p->falhas.taxas : _op.falhas).json();
    if (base::booleano(m, "lista", false)) r["lista"] = _anotadas;
    _mandar(id, r);
}
