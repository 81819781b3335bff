// Cash and the team shop of the local game server: the cash record with its
// gains, the shop served from the packaged catalogue, and its timed events.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "base/log.hpp"
#include "game/regras/dados_duelo.hpp"
#include "servidor.hpp"

namespace {

// Pays cash for results and the tutorial, and sells classes, packs and skins. _economia is the way
// in: it handles the cash messages itself and, on a team server, passes the rest to _loja. Gains
// are built as lines of text and value and credited by pagar, which limits the balance and updates
// the daily and lifetime totals; result gains call _hoje first so that they count on the right
// day. Purchases compare price and balance before debiting, then save and send the new state.
// Prices and sets come from the catalogue loaded at start.
constexpr int64_t CASH_MAX = 99999;
constexpr int64_t DIA = 86400;

struct Valores {
    int vitoria, empate, derrota;
};
constexpr Valores ONLINE{60, 30, 15};
constexpr Valores IA{40, 20, 10};
constexpr int PRIMEIRA_DO_DIA = 50;
// Paid to a side that did not win a match ended before round CURTA_RODADAS.
constexpr int CURTA = 10;
constexpr int CURTA_RODADAS = 6;
// From this match of the day against the same nickname onwards, nothing is paid.
constexpr int MESMO_ADVERSARIO = 4;

std::string dia_de(int64_t unix) {
    // The day is taken in UTC, so daily records turn over at midnight UTC whatever the server's
    // time zone.
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char s[16];
    std::strftime(s, sizeof s, "%Y-%m-%d", &tm);
    return s;
}

int64_t contar(const base::Json& j, std::string_view k) {
    return base::inteiro(j, k, 0, 0);
}

// A model file name or skin id: lower-case letters, digits and "_".
bool nome_valido(const std::string& s) {
    // One to 32 characters; upper-case letters, dots, slashes and colons are all refused.
    return !s.empty() && s.size() <= 32 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A set sells while its event's sale runs; a set without an event always.
bool a_venda(const base::Json& eventos, const std::string& skin, int64_t agora) {
    bool com_evento = false;
    for (const auto& ev : eventos)
        if (base::texto(ev, "skin") == skin) {
            com_evento = true;
            // The window includes its start and excludes its end. If a set has several events, one
            // open window is enough.
            if (base::inteiro(ev, "libera_em", 0) <= agora && agora < base::inteiro(ev, "venda_ate", 0)) return true;
        }
    return !com_evento;
}

bool tem(const base::Json& lista, const std::string& x) {
    return lista.is_array() && std::find(lista.begin(), lista.end(), base::Json(x)) != lista.end();
}

}  // namespace

// ---- cash

void Servidor::_hoje(Conta& c) {
    const std::string dia = dia_de(_unix());
    // The record is replaced whole, opponents included, so no count carries over from the day
    // before.
    if (base::texto(c.hoje, "dia") != dia)
        c.hoje = {{"dia", dia}, {"partidas", 0}, {"vitorias", 0}, {"cash", 0}, {"contra", base::Json::object()}};
}

void Servidor::_msg_cash(int64_t id, Conta& c, base::Json extra) {
    // Without this, the first message after midnight would show the counts of the day before.
    _hoje(c);
    // The starting classes are put in front here because the account stores only those unlocked
    // later.
    base::Json m{{"t", "cash"},
                 {"saldo", c.cash},
                 {"liberadas", std::string(DadosDuelo::CASH_INICIAIS) + c.liberadas},
                 {"conquistas", c.conquistas},
                 {"hoje", c.hoje},
                 {"tutorial", c.tutorial}};
    // Merged last, so a key in extra replaces the one above with the same name.
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    _mandar(id, m);
}

namespace {

// Credits the lines to the account and makes the gain summary.
base::Json pagar(Servidor::Conta& c, std::string_view origem, const base::Json& linhas) {
    int64_t total = 0;
    for (const auto& l : linhas) total += base::inteiro(l, "valor", 0);
    const int64_t antes = c.cash;
    // Only what fits is credited, and the totals below use that difference. With 99990 in hand, a
    // gain of 60 credits 9, leaves 99999 and reports the balance as full.
    c.cash = std::min(CASH_MAX, c.cash + total);
    c.hoje["cash"] = contar(c.hoje, "cash") + (c.cash - antes);
    c.conquistas["cash_ganho"] = contar(c.conquistas, "cash_ganho") + (c.cash - antes);
    return {{"origem", origem}, {"total", c.cash - antes}, {"linhas", linhas}, {"cheio", c.cash >= CASH_MAX}};
}

// The result line and the day's first win, counted on the day's record.
base::Json linhas_resultado(Servidor::Conta& c, int r, const Valores& v) {
    // r is 1 for a win and 2 for a draw; other values count as a loss.
    base::Json linhas = base::Json::array();
    c.hoje["partidas"] = contar(c.hoje, "partidas") + 1;
    c.conquistas["partidas"] = contar(c.conquistas, "partidas") + 1;
    if (r == 1) {
        linhas.push_back({{"texto", "Vitória"}, {"valor", v.vitoria}});
        // Tested before the win is counted, or the bonus would never be paid. A first online win
        // gives 60 + 50 = 110.
        if (contar(c.hoje, "vitorias") == 0) linhas.push_back({{"texto", "Primeira vitória do dia"}, {"valor", PRIMEIRA_DO_DIA}});
        c.hoje["vitorias"] = contar(c.hoje, "vitorias") + 1;
        c.conquistas["vitorias"] = contar(c.conquistas, "vitorias") + 1;
    } else if (r == 2) {
        linhas.push_back({{"texto", "Empate"}, {"valor", v.empate}});
    } else {
        linhas.push_back({{"texto", "Derrota"}, {"valor", v.derrota}});
    }
    return linhas;
}

}  // namespace

base::Json Servidor::_ganho_online(Conta& c, const Partida& p, int lado, int fim) {
    _hoje(c);
    // Opponents are told apart by nickname, taken from the other side of the match.
    const std::string contra = p.nicks[static_cast<size_t>(1 - lado)];
    base::Json& vezes = c.hoje["contra"];
    if (!vezes.is_object()) vezes = base::Json::object();
    const int64_t ja = contar(vezes, contra);
    // The record holds at most 50 opponents a day. Those already in it go on counting, while
    // further ones are not added and so read as met for the first time.
    if (vezes.size() < 50 || vezes.contains(contra)) vezes[contra] = ja + 1;
    const base::Json& ultima = p.jogadas.empty() ? base::Json::object() : p.jogadas.back();
    // This side resigned only if the last move is a resignation and was made by it; the opponent's
    // resignation leaves the pay as it is.
    const bool desistiu = base::texto(base::objeto(ultima, "j") ? ultima["j"] : base::Json::object(), "k") ==
                              "desistir" &&
                          base::inteiro(ultima, "de", -1) == lado;
    // The day's counts go on, whatever the match pays.
    base::Json linhas = linhas_resultado(c, fim == lado ? 1 : fim == 2 ? 2 : 0, ONLINE);
    // The first rule that fits replaces all lines, the first-win bonus included, and that win
    // still uses up the day's bonus. The winner of a short match keeps full pay, while a draw or
    // loss there gives 10.
    if (ja + 1 >= MESMO_ADVERSARIO)
        linhas = base::Json::array({{{"texto", "Mesmo adversário 4 vezes hoje"}, {"valor", 0}}});
    else if (desistiu)
        linhas = base::Json::array({{{"texto", "Desistência"}, {"valor", 0}}});
    else if (p.e && p.e->rodada < CURTA_RODADAS && fim != lado)
        linhas = base::Json::array({{{"texto", "Partida curta"}, {"valor", CURTA}}});
    // Only memory changes here; saving is left to the caller.
    return pagar(c, "online", linhas);
}

void Servidor::_economia(int64_t id, const std::string& t, const base::Json& m) {
    Conta* c = _conta(id);
    // Only a request for cash gets an error without an account; the other messages are dropped
    // silently.
    if (!c) {
        if (t == "cash") _erro(id, "cash", "Entre com uma conta para ter cash.");
        return;
    }
    if (t == "cash") {
        _msg_cash(id, *c);
    } else if (t == "desbloquear") {
        const std::string k = base::texto(m, "classe");
        // Anything but a single character is priced 0 and refused below, so k[0] is read only when
        // it exists.
        const int preco = k.size() == 1 ? DadosDuelo::preco(k[0]) : 0;
        if (preco <= 0 || c->liberadas.find(k) != std::string::npos) {
            _erro(id, "cash", "Essa classe não pode ser liberada.", {{"classe", k.substr(0, 1)}});
        } else if (c->cash < preco) {
            _erro(id, "cash", "Cash insuficiente para liberar " + DadosDuelo::nome_classe(k[0]) + ".", {{"classe", k}});
        } else {
            // Price and ownership have been checked by now, so the balance cannot go below zero
            // and no class is added twice.
            c->cash -= preco;
            c->liberadas += k;
            _gravar();
            _msg_cash(id, *c, {{"classe", k}});
        }
    } else if (t == "tutorial_ok") {
        // The flag makes the reward a single payment; a repeated message just gets the current
        // cash.
        if (!c->tutorial) {
            c->tutorial = true;
            const base::Json g = pagar(*c, "tutorial", base::Json::array({{{"texto", "Tutorial concluído"}, {"valor", 500}}}));
            _gravar();
            _msg_cash(id, *c, {{"ganho", g}});
        } else {
            _msg_cash(id, *c);
        }
    } else if (t == "cash_ia") {
        const std::string rid = base::texto(m, "id").substr(0, 40);
        const std::string r = base::texto(m, "resultado");
        // The id goes back even when nothing is paid, so the client can match the reply to its
        // request; a missing "ganho" means no credit.
        base::Json extra{{"id", rid}};
        if ((r == "v" || r == "e" || r == "d") && !rid.empty() &&
            std::find(c->pagos.begin(), c->pagos.end(), rid) == c->pagos.end()) {
            // Remembering the id keeps a resent result from being paid twice.
            c->pagos.push_back(rid);
            // Bounds the list stored with the account by dropping the oldest id.
            if (c->pagos.size() > 200) c->pagos.erase(c->pagos.begin());
            // Must come before linhas_resultado, which reads and raises the day's counts.
            _hoje(*c);
            extra["ganho"] = pagar(*c, "ia", linhas_resultado(*c, r == "v" ? 1 : r == "e" ? 2 : 0, IA));
            _gravar();
        }
        _msg_cash(id, *c, extra);
    } else if (!_op.equipe) {
        // Shop requests get a refusal with a reason; other message types reach this point and are
        // ignored.
        if (t.starts_with("loja") || t.starts_with("skin_"))
            _erro(id, "loja", "A loja é só para contas da equipe.", {{"pedido", t}, {"motivo", "equipe"}});
    } else {
        _loja(id, *c, t, m);
    }
}

// ---- the team shop

base::Json Servidor::_eventos() const {
    // Dated around the day the server started: the first set's event is on
    // sale now and decorates, the second opens later; the rest sell always.
    const int64_t base_dia = _relogio0 / DIA * DIA;
    base::Json lista = base::Json::array();
    const base::Json* skins = base::lista(_catalogo, "skins");
    if (!skins) return lista;
    for (size_t i = 0; i < skins->size() && i < 2; ++i) {
        const std::string id = base::texto((*skins)[i], "id");
        // The dates stay fixed to the start day and do not move while the server runs, so the
        // first set goes off sale five days after that day's midnight.
        if (i == 0)
            lista.push_back({{"libera_em", base_dia - 2 * DIA},
                             {"venda_ate", base_dia + 5 * DIA},
                             {"decoracao_ate", base_dia + 7 * DIA},
                             {"tema_ui", id},
                             {"skin", id},
                             {"day0", false}});
        else
            lista.push_back({{"libera_em", base_dia + 10 * DIA},
                             {"venda_ate", base_dia + 17 * DIA},
                             {"decoracao_ate", base_dia + 17 * DIA},
                             {"tema_ui", ""},
                             {"skin", id},
                             {"day0", true}});
    }
    return lista;
}

int64_t Servidor::_preco_pack(const Conta& c, const base::Json& pack) const {
    const base::Json* cambio = base::objeto(_catalogo, "cambio");
    // Kept at 1 or more because it is a divisor below.
    const int64_t taxa = std::max<int64_t>(1, cambio ? base::inteiro(*cambio, "cash_por_gold", 1, 1) : 1);
    // Sums only classes that are neither starting ones nor already unlocked. The result is rounded
    // up to whole gold: 1000 cash missing at a rate of 3 gives 4014 / 15 = 267. With nothing
    // missing it is 0, which _loja takes as already owned.
    int64_t cash = 0;
    for (char k : base::texto(pack, "classes")) {
        const bool inicial = std::string_view(DadosDuelo::CASH_INICIAIS).find(k) != std::string_view::npos;
        if (!inicial && c.liberadas.find(k) == std::string::npos) cash += DadosDuelo::preco(k);
    }
    // A pack costs four fifths of its classes bought one by one.
    return (cash * 4 + taxa * 5 - 1) / (taxa * 5);
}

void Servidor::_msg_loja(int64_t id, Conta& c, std::string_view ok, int64_t tenho) {
    // Time and events are read once, so all sets in the message are judged at the same moment.
    const int64_t agora = _unix();
    base::Json vendas = base::Json::array();
    const base::Json eventos = _eventos();
    if (const base::Json* skins = base::lista(_catalogo, "skins"))
        for (const auto& s : *skins) {
            const std::string sid = base::texto(s, "id");
            if (a_venda(eventos, sid, agora)) vendas.push_back(sid);
        }
    // Pack prices depend on the classes this account still lacks, so they are worked out for each
    // message instead of being read from the catalogue.
    base::Json precos = base::Json::object();
    if (const base::Json* packs = base::lista(_catalogo, "packs"))
        for (const auto& p : *packs) precos[base::texto(p, "id")] = _preco_pack(c, p);
    base::Json m{{"t", "loja"},
                 {"gold", c.gold},
                 {"skins", c.skins},
                 {"equipadas", c.equipadas},
                 {"packs", c.packs},
                 {"a_venda", vendas},
                 {"precos_packs", precos}};
    // The whole catalogue is sent only to a client holding an older version than the server's.
    if (tenho < base::inteiro(_catalogo, "versao", 0)) m["catalogo"] = _catalogo;
    if (!ok.empty()) m["ok"] = ok;
    _mandar(id, m);
}

void Servidor::_loja(int64_t id, Conta& c, const std::string& t, const base::Json& m) {
    // Turns the -1 of an account new to the shop into its opening gold, before any branch compares
    // prices with the balance.
    if (c.gold < 0) c.gold = _op.gold_inicial;
    auto recusar = [&](std::string_view motivo, int64_t falta = 0) {
        base::Json extra{{"pedido", t}, {"motivo", motivo}};
        if (falta > 0) extra["falta"] = falta;
        _erro(id, "loja", "Não deu para fazer isso na loja.", extra);
    };
    if (t == "loja") {
        _msg_loja(id, c, "", base::inteiro(m, "tenho", 0));
    } else if (t == "eventos") {
        _mandar(id, {{"t", "eventos"}, {"agora", _unix()}, {"lista", _eventos()}});
    } else if (t == "loja_cambio") {
        const base::Json* cambio = base::objeto(_catalogo, "cambio");
        // A catalogue without an exchange rate gives 0 here, which refuses the trade.
        const int64_t taxa = cambio ? base::inteiro(*cambio, "cash_por_gold", 0, 0) : 0;
        const int64_t minimo = std::max<int64_t>(1, cambio ? base::inteiro(*cambio, "min_gold", 1, 1) : 1);
        const int64_t g = base::inteiro(m, "gold", 0, 0, 1'000'000'000);
        if (taxa <= 0 || g < minimo) return recusar("outro");
        if (g > c.gold) return recusar("gold", g - c.gold);
        // An exchange that would pass the limit is refused rather than cut, so no gold is spent
        // for cash that does not fit. With 99000 cash and a rate of 100, 10 gold would make 100000
        // and fail.
        if (c.cash + g * taxa > CASH_MAX) return recusar("cheio");
        c.gold -= g;
        c.cash += g * taxa;
        _gravar();
        // Both balances changed, so both messages go out.
        _msg_loja(id, c, t);
        _msg_cash(id, c);
    } else if (t == "loja_comprar") {
        const std::string item = base::texto(m, "item");
        // Items read "pack:id", "skin:set" or "skin:set:piece"; both prefixes are five characters
        // long, hence substr(5).
        if (item.starts_with("pack:")) {
            const base::Json* packs = base::lista(_catalogo, "packs");
            const base::Json* pack = nullptr;
            if (packs)
                for (const auto& p : *packs)
                    if (base::texto(p, "id") == item.substr(5)) pack = &p;
            if (!pack) return recusar("outro");
            const int64_t preco = _preco_pack(c, *pack);
            if (preco == 0) return recusar("tem");
            if (preco > c.gold) return recusar("gold", preco - c.gold);
            c.gold -= preco;
            // The same test as in _preco_pack, so what is unlocked is what was charged for, and no
            // class is added twice.
            for (char k : base::texto(*pack, "classes"))
                if (std::string_view(DadosDuelo::CASH_INICIAIS).find(k) == std::string_view::npos &&
                    c.liberadas.find(k) == std::string::npos && DadosDuelo::preco(k) > 0)
                    c.liberadas += k;
            if (!tem(c.packs, item.substr(5))) c.packs.push_back(item.substr(5));
        } else if (item.starts_with("skin:")) {
            const std::string resto = item.substr(5);
            const std::string sid = resto.substr(0, resto.find(':'));
            // No second colon leaves arq empty, which means the whole set.
            const std::string arq = resto.find(':') == std::string::npos ? "" : resto.substr(resto.find(':') + 1);
            const base::Json* skins = base::lista(_catalogo, "skins");
            const base::Json* set = nullptr;
            if (skins)
                for (const auto& s : *skins)
                    if (base::texto(s, "id") == sid) set = &s;
            if (!set || !nome_valido(sid) || (!arq.empty() && !nome_valido(arq))) return recusar("outro");
            // alvos lists the pieces of the set, and a single piece must be one of them.
            const base::Json* alvos = base::lista(*set, "alvos");
            if (!alvos || (!arq.empty() && !tem(*alvos, arq))) return recusar("outro");
            // Only a set on sale now can be bought.
            if (!a_venda(_eventos(), sid, _unix())) return recusar("fora");
            base::Json& meus = c.skins[sid];
            if (!meus.is_array()) meus = base::Json::array();
            // Collects just the pieces not yet owned, so buying a set after some of its pieces
            // adds no duplicates.
            std::vector<std::string> faltam;
            for (const auto& a : *alvos)
                if (a.is_string() && (arq.empty() || a == arq) && !tem(meus, a.get<std::string>()))
                    faltam.push_back(a.get<std::string>());
            // Passing this also proves that alvos is not empty, so the division by total below is
            // sound.
            if (faltam.empty()) return recusar("tem");
            const int64_t peca = base::inteiro(*set, "gold_peca", 0, 0);
            const int64_t conjunto = base::inteiro(*set, "gold_conjunto", 0, 0);
            // The set's price counts only the pieces still missing.
            const auto n = static_cast<int64_t>(faltam.size()), total = static_cast<int64_t>(alvos->size());
            // The set price is shared over its pieces, rounded up, and never exceeds buying the
            // rest singly. With 100 a piece, 300 for a set of four and two missing, it is min(200,
            // 603 / 4 = 150) = 150.
            const int64_t preco = arq.empty() ? std::min(peca * n, (conjunto * n + total - 1) / total) : peca;
            if (preco > c.gold) return recusar("gold", preco - c.gold);
            c.gold -= preco;
            for (auto& a : faltam) meus.push_back(a);
        } else {
            return recusar("outro");
        }
        // Reached by both kinds of purchase, as refusals return earlier. The cash message is
        // needed because a pack changes the unlocked classes.
        _gravar();
        _msg_loja(id, c, t);
        _msg_cash(id, c);
    } else if (t == "skin_equipar" || t == "skin_equipar_todos") {
        const std::string sid = base::texto(m, "skin");
        if (t == "skin_equipar") {
            const std::string arq = base::texto(m, "arquivo");
            if (!nome_valido(arq) || (!sid.empty() && !nome_valido(sid))) return recusar("outro");
            if (sid.empty()) {
                // An empty skin id takes the skin off this one piece.
                c.equipadas.erase(arq);
            } else {
                // contains is tested first, since indexing by a missing id would add an empty
                // entry to the account.
                if (!c.skins.contains(sid) || !tem(c.skins[sid], arq)) return recusar("nao_tem");
                // Keyed by piece, so a new skin replaces the one worn there before.
                c.equipadas[arq] = sid;
            }
        } else if (sid.empty()) {
            c.equipadas = base::Json::object();
        } else {
            if (!nome_valido(sid) || !c.skins.contains(sid) || c.skins[sid].empty()) return recusar("nao_tem");
            // Only owned pieces are set; pieces outside this list keep what they wear.
            for (const auto& a : c.skins[sid])
                if (a.is_string()) c.equipadas[a.get<std::string>()] = sid;
        }
        _gravar();
        _msg_loja(id, c, t);
    }
}
