// Accounts of the local game server: sessions, sign-in with test identities,
// nicknames, the deck copy, cash and the ranked ladder; kept in one file.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/log.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/regras/juiz.hpp"
#include "servidor.hpp"

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 8> ELOS{"ferro",   "bronze",   "prata",  "ouro",
                                               "platina", "diamante", "mestre", "lenda"};
constexpr std::array<std::string_view, 3> DIVISOES{"III", "II", "I"};

bool identidade_teste(std::string_view g) {
    if (!g.starts_with("teste:") || g.size() != 16) return false;
    return std::all_of(g.begin() + 6, g.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string aparar(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t a = 0;
    while (a < s.size() && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    return s.substr(a);
}

// Characters of a nickname, counted as code points.
size_t letras(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

base::Json conta_json(const Servidor::Conta& c) {
    return {{"id", c.id},
            {"nick", c.nick},
            {"cash", c.cash},
            {"liberadas", c.liberadas},
            {"tutorial", c.tutorial},
            {"pagos", c.pagos},
            {"elo", c.elo},
            {"classif", c.classif},
            {"pos", c.pos},
            {"lp", c.lp},
            {"vitorias", c.vitorias},
            {"derrotas", c.derrotas},
            {"seq", c.seq},
            {"maior_seq", c.maior_seq},
            {"historico", c.historico},
            {"estat", c.estat},
            {"decks", c.decks},
            {"decks_rev", c.decks_rev},
            {"decks_em", c.decks_em}};
}

Servidor::Conta conta_de(const base::Json& j) {
    Servidor::Conta c;
    c.id = base::texto(j, "id");
    c.nick = base::texto(j, "nick");
    c.cash = base::inteiro(j, "cash", 0);
    c.liberadas = base::texto(j, "liberadas");
    c.tutorial = base::booleano(j, "tutorial", false);
    if (const base::Json* p = base::lista(j, "pagos"))
        for (const auto& x : *p)
            if (x.is_string()) c.pagos.push_back(x.get<std::string>());
    c.elo = static_cast<int>(base::inteiro(j, "elo", 1000, 0, 100000));
    c.classif = static_cast<int>(base::inteiro(j, "classif", 5, 0, 5));
    c.pos = static_cast<int>(base::inteiro(j, "pos", 0, 0, 18));
    c.lp = static_cast<int>(base::inteiro(j, "lp", 0, 0, 100000));
    c.vitorias = static_cast<int>(base::inteiro(j, "vitorias", 0, 0, 1 << 30));
    c.derrotas = static_cast<int>(base::inteiro(j, "derrotas", 0, 0, 1 << 30));
    c.seq = static_cast<int>(base::inteiro(j, "seq", 0, 0, 1 << 30));
    c.maior_seq = static_cast<int>(base::inteiro(j, "maior_seq", 0, 0, 1 << 30));
    if (const base::Json* h = base::lista(j, "historico")) c.historico = *h;
    if (const base::Json* e = base::objeto(j, "estat")) c.estat = *e;
    if (const base::Json* d = base::objeto(j, "decks")) c.decks = *d;
    c.decks_rev = base::inteiro(j, "decks_rev", 0);
    c.decks_em = base::inteiro(j, "decks_em", 0);
    return c;
}

}  // namespace

// ---- the file

void Servidor::_carregar() {
    if (_op.dados.empty()) return;
    std::error_code ec;
    fs::create_directories(_op.dados, ec);
    if (std::ifstream f(fs::path(_op.dados) / "balanco.json"); f) {
        std::stringstream ss;
        ss << f.rdbuf();
        if (auto b = base::parse_json(ss.str()); b && b->is_object()) {
            TabelaBalanco t{base::inteiro(*b, "versao", 0, 0),
                            Balanco::limpar(b->value("valores", base::Json::object()))};
            _balanco = t.para_json();
            Balanco::aplicar(t);
        }
    }
    std::ifstream f(fs::path(_op.dados) / "contas.json");
    if (!f) return;
    std::stringstream ss;
    ss << f.rdbuf();
    auto j = base::parse_json(ss.str(), {.max_bytes = 64u << 20, .max_depth = 32});
    if (!j || !j->is_object()) {
        base::aviso("servidor", "contas.json ilegível: começando sem contas");
        return;
    }
    if (const base::Json* cs = base::objeto(*j, "contas"))
        for (auto it = cs->begin(); it != cs->end(); ++it) _contas[it.key()] = conta_de(it.value());
    if (const base::Json* ss2 = base::objeto(*j, "sessoes"))
        for (auto it = ss2->begin(); it != ss2->end(); ++it)
            if (it.value().is_string() && _contas.count(it.value().get<std::string>()))
                _sessoes[it.key()] = it.value().get<std::string>();
}

void Servidor::_gravar() {
    if (_op.dados.empty()) return;
    base::Json j{{"contas", base::Json::object()}, {"sessoes", base::Json::object()}};
    for (auto& [id, c] : _contas) j["contas"][id] = conta_json(c);
    for (auto& [t, id] : _sessoes) j["sessoes"][t] = id;
    // The file holds session tokens: owner-only, written whole and renamed.
    const fs::path final = fs::path(_op.dados) / "contas.json";
    const fs::path tmp = fs::path(_op.dados) / "contas.json.tmp";
    {
        std::ofstream f(tmp, std::ios::trunc);
        if (!f) return;
        std::error_code ec;
        fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        f << j.dump(1);
    }
    std::error_code ec;
    fs::rename(tmp, final, ec);
}

// ---- sessions and sign-in

Servidor::Conta* Servidor::_conta(int64_t id) {
    auto c = _conexoes.find(id);
    if (c == _conexoes.end() || c->second.conta.empty()) return nullptr;
    auto it = _contas.find(c->second.conta);
    return it == _contas.end() ? nullptr : &it->second;
}

void Servidor::_msg_conta(int64_t id, const Conta& c) {
    base::Json m{{"t", "conta"}, {"nick", c.nick}, {"equipe", _op.equipe}, {"troca_nick", 0}};
    _mandar(id, m);
}

void Servidor::_sessao(int64_t id, const base::Json& m) {
    auto s = _sessoes.find(base::texto(m, "sessao"));
    if (s == _sessoes.end() || !_contas.count(s->second)) {
        _erro(id, "sessao", "Sua sessão expirou. Entre de novo.");
        return;
    }
    _conexoes[id].conta = s->second;
    _msg_conta(id, _contas[s->second]);
}

void Servidor::_login(int64_t id, const base::Json& m) {
    const std::string g = base::texto(m, "google");
    if (!_op.aceitar_teste || !identidade_teste(g)) {
        // Google tokens are not verified by this server, so they are refused.
        _erro(id, "login", "Não foi possível entrar com essa conta.");
        return;
    }
    Conta& c = _contas[g];
    c.id = g;
    const std::string token = _novo_token("c");
    _sessoes[token] = g;
    _conexoes[id].conta = g;
    _gravar();
    base::Json r{{"t", "conta"}, {"sessao", token}, {"nick", c.nick}, {"equipe", _op.equipe}, {"troca_nick", 0}};
    _mandar(id, r);
}

void Servidor::_nick(int64_t id, const base::Json& m) {
    Conta* c = _conta(id);
    if (!c) {
        _erro(id, "nick", "Entre com uma conta antes de escolher um apelido.");
        return;
    }
    const std::string n = aparar(base::texto(m, "nick"));
    const bool controle =
        std::any_of(n.begin(), n.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; });
    if (letras(n) < 3 || letras(n) > 14 || n.size() > 14 * 4 || controle) {
        _erro(id, "nick", "O apelido precisa ter de 3 a 14 caracteres.");
        return;
    }
    for (auto& [outro, x] : _contas)
        if (outro != c->id && x.nick == n) {
            base::Json sugestoes = base::Json::array();
            for (int i = 1; i <= 3; ++i) sugestoes.push_back(n.substr(0, 11) + std::to_string(i * 7 % 100));
            _erro(id, "nick", "O apelido " + n + " já está em uso.", {{"sugestoes", sugestoes}});
            return;
        }
    c->nick = n;
    _gravar();
    _msg_conta(id, *c);
}

void Servidor::_decks(int64_t id, const base::Json& m) {
    Conta* c = _conta(id);
    if (!c) return;
    const base::Json* dados = base::objeto(m, "dados");
    const int64_t em = base::inteiro(m, "em", 0);
    const int64_t base_rev = base::inteiro(m, "base", 0);
    // The newer side wins; a set based on an older revision loses to a newer change.
    if (dados && (base_rev >= c->decks_rev || em > c->decks_em)) {
        if (*dados != c->decks || c->decks_rev == 0) {
            c->decks = *dados;
            c->decks_em = em;
            ++c->decks_rev;
            _gravar();
        }
    }
    _mandar(id, {{"t", "decks"},
                 {"rev", c->decks_rev},
                 {"dados", c->decks},
                 {"em", c->decks_em},
                 {"recusados", base::Json::array()}});
}

// ---- cash and the shop

void Servidor::_msg_cash(int64_t id, const Conta& c, base::Json extra) {
    base::Json m{{"t", "cash"},
                 {"saldo", c.cash},
                 {"liberadas", std::string(DadosDuelo::CASH_INICIAIS) + c.liberadas},
                 {"conquistas", base::Json::array()},
                 {"hoje", 0},
                 {"tutorial", c.tutorial}};
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    _mandar(id, m);
}

void Servidor::_economia(int64_t id, const std::string& t, const base::Json& m) {
    Conta* c = _conta(id);
    if (!c) {
        if (t == "cash") _erro(id, "cash", "Entre com uma conta para ter cash.");
        return;
    }
    if (t == "cash") {
        _msg_cash(id, *c);
    } else if (t == "desbloquear") {
        const std::string k = base::texto(m, "classe");
        const int preco = k.size() == 1 ? DadosDuelo::preco(k[0]) : 0;
        if (preco <= 0 || c->liberadas.find(k) != std::string::npos) {
            _erro(id, "cash", "Essa classe não pode ser liberada.", {{"classe", k.substr(0, 1)}});
        } else if (c->cash < preco) {
            _erro(id, "cash", "Cash insuficiente para liberar " + DadosDuelo::nome_classe(k[0]) + ".", {{"classe", k}});
        } else {
            c->cash -= preco;
            c->liberadas += k;
            _gravar();
            _msg_cash(id, *c, {{"classe", k}});
        }
    } else if (t == "tutorial_ok") {
        if (!c->tutorial) {
            c->tutorial = true;
            c->cash += 500;
            _gravar();
            _msg_cash(id, *c,
                      {{"ganho",
                        {{"origem", "tutorial"},
                         {"total", 500},
                         {"linhas", {{{"texto", "Tutorial"}, {"valor", 500}}}},
                         {"cheio", false}}}});
        } else {
            _msg_cash(id, *c);
        }
    } else if (t == "cash_ia") {
        const std::string rid = base::texto(m, "id").substr(0, 40);
        const std::string r = base::texto(m, "resultado");
        const int valor = r == "v" ? 100 : r == "e" ? 50 : r == "d" ? 25 : 0;
        base::Json extra{{"id", rid}};
        if (valor > 0 && !rid.empty() && std::find(c->pagos.begin(), c->pagos.end(), rid) == c->pagos.end()) {
            c->pagos.push_back(rid);
            if (c->pagos.size() > 200) c->pagos.erase(c->pagos.begin());
            c->cash += valor;
            _gravar();
            extra["ganho"] = {{"origem", "ia"},
                              {"total", valor},
                              {"linhas", {{{"texto", "Partida contra a IA"}, {"valor", valor}}}},
                              {"cheio", false}};
        }
        _msg_cash(id, *c, extra);
    } else if (!_op.equipe) {
        if (t.starts_with("loja") || t.starts_with("skin_"))
            _erro(id, "loja", "A loja é só para contas da equipe.", {{"pedido", t}, {"motivo", "equipe"}});
    } else if (t == "loja") {
        _mandar(id, {{"t", "loja"},
                     {"gold", 0},
                     {"skins", base::Json::array()},
                     {"equipadas", base::Json::object()},
                     {"packs", base::Json::array()},
                     {"a_venda", base::Json::array()},
                     {"precos_packs", base::Json::object()},
                     {"ok", true}});
    } else if (t == "eventos") {
        _mandar(id, {{"t", "eventos"}, {"agora", 0}, {"lista", base::Json::array()}});
    } else if (t.starts_with("loja_") || t.starts_with("skin_")) {
        _erro(id, "loja", "Nada à venda neste servidor.", {{"pedido", t}, {"motivo", "indisponivel"}});
    } else if (t == "teste") {
        base::Json d = _dados_ranque(*c);
        d["t"] = "ranque";
        d["teste"] = true;
        d["teste_msg"] = "Ações de teste não existem neste servidor.";
        _mandar(id, d);
    }
}

// ---- the ranked ladder

base::Json Servidor::_dados_ranque(const Conta& c) const {
    const int tier = std::min(c.pos / 3, 6);
    std::string nome(ELOS[static_cast<size_t>(tier)]);
    if (tier < 6) nome += " " + std::string(DIVISOES[static_cast<size_t>(c.pos % 3)]);
    return {{"elo", c.classif > 0 ? -1 : tier},
            {"nome", c.classif > 0 ? "" : nome},
            {"classif", c.classif},
            {"pos", c.pos},
            {"lp", c.lp},
            {"vitorias", c.vitorias},
            {"derrotas", c.derrotas},
            {"seq", c.seq},
            {"maior_seq", c.maior_seq},
            {"estat", c.estat},
            {"historico", c.historico},
            {"temporada", {{"numero", 1}}}};
}

void Servidor::_acabar(Partida& p) {
    p.acabou = true;
    p.vez = -1;
    // The referee replays the whole record: the result that counts is its own.
    auto letras = [](const std::string& d) {
        base::Json l = base::Json::array();
        for (char k : d) l.push_back(std::string(1, k));
        return l;
    };
    const base::Json registro{{"balanco", p.balanco},
                              {"decks", {letras(p.decks[0]), letras(p.decks[1])}},
                              {"formas", {p.formas[0], p.formas[1]}},
                              {"semente", p.semente},
                              {"jogadas", p.jogadas}};
    const Veredito v = Juiz::julgar(registro);
    base::info("servidor", "partida " + std::to_string(p.id) + " acabou: " + std::to_string(v.fim) +
                               (v.invalida ? " (registro inválido: " + v.motivo + ")" : ""));
    if (p.e && v.fim != p.e->fim) base::aviso("servidor", "o juiz discorda do fim da partida " + std::to_string(p.id));
    if (!p.ranq || v.invalida) return;
    for (size_t i = 0; i < 2; ++i) {
        auto it = _contas.find(p.contas[i]);
        if (it == _contas.end()) continue;
        Conta& c = it->second;
        const bool venceu = v.fim == static_cast<int>(i);
        const bool empate = v.fim == 2;
        int delta = empate ? 0 : venceu ? 20 : -15;
        std::string evento = empate ? "empate" : venceu ? "vitoria" : "derrota";
        if (venceu) {
            ++c.vitorias;
            c.maior_seq = std::max(c.maior_seq, ++c.seq);
        } else if (!empate) {
            ++c.derrotas;
            c.seq = 0;
        }
        if (c.classif > 0) {
            --c.classif;
            delta = 0;
            if (c.classif == 0) {
                c.pos = std::clamp(3 + c.vitorias * 2 - c.derrotas, 0, 17);
                evento = "classificado";
            }
        } else {
            c.lp += delta;
            if (c.lp >= 100 && c.pos < 18) {
                c.lp -= 100;
                ++c.pos;
                evento = "subiu";
            } else if (c.lp < 0) {
                if (c.pos > 0) {
                    --c.pos;
                    c.lp += 100;
                    evento = "caiu";
                } else {
                    c.lp = 0;
                }
            }
        }
        c.elo = std::max(0, c.elo + delta);
        std::string biomanome = p.e && p.e->bioma ? std::string(p.e->bioma->nome) : "";
        c.historico.insert(c.historico.begin(), base::Json{{"resultado", empate   ? "E"
                                                                         : venceu ? "V"
                                                                                  : "D"},
                                                           {"contra", p.nicks[1 - i]},
                                                           {"bioma", biomanome},
                                                           {"deck", p.decks[i]},
                                                           {"lp", delta}});
        if (c.historico.size() > 20) c.historico.erase(c.historico.end() - 1);
        base::Json pontos = _dados_ranque(c);
        pontos["t"] = "pontos";
        pontos["evento"] = evento;
        pontos["lp_partida"] = delta;
        _mandar(p.conexoes[i], pontos);
    }
    _gravar();
}
