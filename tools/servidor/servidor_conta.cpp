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

// Loads the shop catalogue, balance table, accounts and sessions into memory at start, then
// answers the account messages from there. Signing in opens or creates an account, issues a token
// and binds the connection to the account; a stored token binds a returning connection the same
// way. The nickname and deck handlers find their account through that binding, so they depend on
// one of the two having run. Changes are made in memory first and then written by _gravar, which
// rewrites the whole file, or does nothing when no data directory is set.
bool identidade_teste(std::string_view g) {
    // The length is the six characters of the prefix plus ten hex digits: "teste:0123456789"
    // passes, one digit more or less does not.
    if (!g.starts_with("teste:") || g.size() != 16) return false;
    return std::all_of(g.begin() + 6, g.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string aparar(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t a = 0;
    while (a < s.size() && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    // For a text of blanks only, a equals the size here, and substr then gives an empty string
    // instead of throwing.
    return s.substr(a);
}

// Characters of a nickname, counted as code points.
size_t letras(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "José" is five bytes but
    // counts as four.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// The keys must match those read by conta_de: a field added on one side only is lost at the next
// restart.
base::Json conta_json(const Servidor::Conta& c) {
    return {{"id", c.id},
            {"nick", c.nick},
            {"cash", c.cash},
            {"liberadas", c.liberadas},
            {"tutorial", c.tutorial},
            {"pagos", c.pagos},
            {"ranque", c.ranque.json()},
            {"avatar", c.avatar},
            {"nick_em", c.nick_em},
            {"aviso_nick", c.aviso_nick},
            {"hoje", c.hoje},
            {"conquistas", c.conquistas},
            {"gold", c.gold},
            {"skins", c.skins},
            {"equipadas", c.equipadas},
            {"packs", c.packs},
            {"decks", c.decks},
            {"decks_rev", c.decks_rev},
            {"decks_em", c.decks_em}};
}

// Fields read through a pointer keep their default when the key is absent or has another type, so
// an account saved before a field existed still loads.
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
    if (const base::Json* r = base::objeto(j, "ranque")) c.ranque = Ranque::de(*r);
    c.avatar = base::texto(j, "avatar").substr(0, 32);
    c.nick_em = base::inteiro(j, "nick_em", 0, 0);
    if (const base::Json* a = base::objeto(j, "aviso_nick")) c.aviso_nick = *a;
    if (const base::Json* h = base::objeto(j, "hoje")) c.hoje = *h;
    if (const base::Json* q = base::objeto(j, "conquistas")) c.conquistas = *q;
    // -1 marks an account without its opening gold; _loja replaces a negative balance with the
    // starting amount, while a saved 0 stays 0.
    c.gold = base::inteiro(j, "gold", -1, -1);
    if (const base::Json* s = base::objeto(j, "skins")) c.skins = *s;
    if (const base::Json* e = base::objeto(j, "equipadas")) c.equipadas = *e;
    if (const base::Json* p = base::lista(j, "packs")) c.packs = *p;
    if (const base::Json* d = base::objeto(j, "decks")) c.decks = *d;
    c.decks_rev = base::inteiro(j, "decks_rev", 0);
    c.decks_em = base::inteiro(j, "decks_em", 0);
    return c;
}

// Both sides of the forbidden-nickname test pass through here, which is what makes that test
// ignore case.
std::string minusculas(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

// ---- the file

void Servidor::_carregar() {
    {
        // The shop catalogue: the packaged one unless another is named.
        std::ifstream f(_op.catalogo.empty() ? std::string(DUELO_CATALOGO) : _op.catalogo);
        std::stringstream ss;
        ss << f.rdbuf();
        auto c = base::parse_json(ss.str());
        if (c && c->is_object()) _catalogo = *c;
        else base::aviso("servidor", "catálogo da loja ilegível: loja vazia");
    }
    // The season running at start: seasons follow one another from the first.
    const int64_t agora = _unix(), tam = std::max<int64_t>(1, _op.temporada);
    const int64_t desde = std::max<int64_t>(0, agora - _op.temporada_inicio);
    // Seasons count from 1. With a length of 100 and 250 seconds gone, this is season 3, ending
    // 300 seconds after the first began. A clock earlier than the first season gives season 1, and
    // the cap keeps the cast within int.
    _temporada_n = static_cast<int>(std::min<int64_t>(desde / tam + 1, 1 << 30));
    _temporada_fim = _op.temporada_inicio + (desde / tam + 1) * tam;
    // The catalogue and the season are set before this return, since a server without a data
    // directory needs them too.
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
    // The limits are 64 MiB and 32 levels of nesting.
    auto j = base::parse_json(ss.str(), {.max_bytes = 64u << 20, .max_depth = 32});
    if (!j || !j->is_object()) {
        base::aviso("servidor", "contas.json ilegível: começando sem contas");
        return;
    }
    if (const base::Json* cs = base::objeto(*j, "contas"))
        for (auto it = cs->begin(); it != cs->end(); ++it) _contas[it.key()] = conta_de(it.value());
    // A season that ended while the server was down ends now, with its rewards.
    const int n = static_cast<int>(base::inteiro(*j, "temporada", _temporada_n, 1, 1 << 30));
    if (n < _temporada_n)
        for (auto& [_, c] : _contas) escada::fim_da_temporada(c.ranque, n);
    // Sessions are read after the accounts because each is checked against them; one that names an
    // unknown account is dropped.
    if (const base::Json* ss2 = base::objeto(*j, "sessoes"))
        for (auto it = ss2->begin(); it != ss2->end(); ++it)
            if (it.value().is_string() && _contas.count(it.value().get<std::string>()))
                _sessoes[it.key()] = it.value().get<std::string>();
}

void Servidor::_gravar() {
    if (_op.dados.empty()) return;
    base::Json j{{"temporada", _temporada_n}, {"contas", base::Json::object()}, {"sessoes", base::Json::object()}};
    for (auto& [id, c] : _contas) j["contas"][id] = conta_json(c);
    for (auto& [t, id] : _sessoes) j["sessoes"][t] = id;
    // The file holds session tokens: owner-only, written whole and renamed.
    const fs::path final = fs::path(_op.dados) / "contas.json";
    // The temporary file sits in the same directory, so the rename stays within one file system
    // and can replace the old file in one step.
    const fs::path tmp = fs::path(_op.dados) / "contas.json.tmp";
    {
        std::ofstream f(tmp, std::ios::trunc);
        if (!f) return;
        std::error_code ec;
        // Permissions are narrowed while the file is still empty, before any token is written to
        // it.
        fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        f << j.dump(1);
    }
    // The scope above has ended, so the stream is flushed and closed. Renaming while it was open
    // could put a partly written file in place.
    std::error_code ec;
    fs::rename(tmp, final, ec);
}

// ---- sessions and sign-in

Servidor::Conta* Servidor::_conta(int64_t id) {
    // Null covers an unknown connection, one that has not signed in and one whose account is gone;
    // callers must test for it.
    auto c = _conexoes.find(id);
    if (c == _conexoes.end() || c->second.conta.empty()) return nullptr;
    auto it = _contas.find(c->second.conta);
    return it == _contas.end() ? nullptr : &it->second;
}

void Servidor::_msg_conta(int64_t id, const Conta& c) {
    _mandar(id, _msg_conta_de(c));
}

// The account as the client reads it: the nickname wait, the season reward
// and a nickname the server replaced, until the player acknowledges it.
base::Json Servidor::_msg_conta_de(const Conta& c) const {
    const int64_t espera = static_cast<int64_t>(_op.espera_nick_h * 3600);
    // nick_em 0 means no wait. With nick_em 1000, a wait of 3600 and the clock at 2000, 2600
    // seconds are left.
    const int64_t falta = c.nick_em > 0 ? std::max<int64_t>(0, c.nick_em + espera - _unix()) : 0;
    base::Json m{{"t", "conta"}, {"nick", c.nick}, {"equipe", _op.equipe}, {"troca_nick", falta}};
    if (c.ranque.recompensa.is_object()) m["recompensa"] = c.ranque.recompensa;
    if (c.aviso_nick.is_object()) m["aviso_nick"] = c.aviso_nick;
    return m;
}

bool Servidor::_nick_proibido(const std::string& n) const {
    const std::string baixo = minusculas(n);
    // A forbidden word matches anywhere in the name: "ban" also blocks "Urbano". Empty entries are
    // skipped because an empty string is found in every name.
    return std::any_of(_op.nicks_proibidos.begin(), _op.nicks_proibidos.end(),
                       [&](const std::string& p) { return !p.empty() && baixo.find(minusculas(p)) != std::string::npos; });
}

// A nickname that breaks the rules is replaced, and the player told once.
void Servidor::_conferir_nick(Conta& c) {
    if (c.nick.empty() || !_nick_proibido(c.nick)) return;
    std::string novo;
    for (int i = 1;; ++i) {
        // The number runs from 1000 to 9999 and starts from a hash of the account id; each taken
        // name moves i to the next one, going from 9999 back to 1000.
        novo = "Jogador" + std::to_string(1000 + (std::hash<std::string>{}(c.id) + i) % 9000);
        bool usado = false;
        for (auto& [_, x] : _contas) usado = usado || x.nick == novo;
        if (!usado) break;
    }
    base::info("servidor", "apelido trocado à força: " + c.nick + " -> " + novo);
    // The notice is kept in the account, so it is saved and goes out with the account message
    // until a new nickname clears it.
    c.aviso_nick = {{"antigo", c.nick}, {"novo", novo}};
    c.nick = novo;
    c.nick_em = 0;  // the player may choose another at once
    _gravar();
}

void Servidor::_sessao(int64_t id, const base::Json& m) {
    auto s = _sessoes.find(base::texto(m, "sessao"));
    // The account is checked here because the _contas[...] lookups below would otherwise create an
    // empty one.
    if (s == _sessoes.end() || !_contas.count(s->second)) {
        _erro(id, "sessao", "Sua sessão expirou. Entre de novo.");
        return;
    }
    _conexoes[id].conta = s->second;
    // This runs before the reply so that the client receives the replaced name and its notice
    // together.
    _conferir_nick(_contas[s->second]);
    _msg_conta(id, _contas[s->second]);
}

void Servidor::_login(int64_t id, const base::Json& m) {
    const std::string g = base::texto(m, "google");
    if (!_op.aceitar_teste || !identidade_teste(g)) {
        // Google tokens are not verified by this server, so they are refused.
        _erro(id, "login", "Não foi possível entrar com essa conta.");
        return;
    }
    // The identity doubles as the account id: the first sign-in creates the entry, later ones
    // reopen it.
    Conta& c = _contas[g];
    c.id = g;
    // Each sign-in adds a token and leaves the account's earlier ones in place, so signing in on a
    // second device does not end the first session.
    const std::string token = _novo_token("c");
    _sessoes[token] = g;
    _conexoes[id].conta = g;
    _conferir_nick(c);
    // _conferir_nick saves only when it replaces a name, so the new token needs its own save.
    _gravar();
    base::Json r = _msg_conta_de(c);
    r["sessao"] = token;
    _mandar(id, r);
}

void Servidor::_nick(int64_t id, const base::Json& m) {
    Conta* c = _conta(id);
    if (!c) {
        _erro(id, "nick", "Entre com uma conta antes de escolher um apelido.");
        return;
    }
    const std::string n = aparar(base::texto(m, "nick"));
    // The cast keeps bytes of accented letters, which may be negative as char, from counting as
    // control characters.
    const bool controle =
        std::any_of(n.begin(), n.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; });
    // The byte limit is 14 code points of four bytes each. It stops malformed text, where a long
    // run of continuation bytes would add nothing to the letter count.
    if (letras(n) < 3 || letras(n) > 14 || n.size() > 14 * 4 || controle) {
        _erro(id, "nick", "O apelido precisa ter de 3 a 14 caracteres.");
        return;
    }
    // Sending the current name again is only confirmed. Testing this before the wait means it
    // neither fails nor starts a new wait.
    if (n == c->nick) {
        _msg_conta(id, *c);
        return;
    }
    if (_nick_proibido(n)) {
        _erro(id, "nick", "Esse apelido não pode ser usado.");
        return;
    }
    // The first nickname is free; a change waits its hours after the last.
    const int64_t falta = c->nick.empty()
                              ? 0
                              : c->nick_em + static_cast<int64_t>(_op.espera_nick_h * 3600) - _unix();
    if (falta > 0) {
        // Rounded up, so 61 seconds read as 2 min. Minutes are shown beside hours only below ten
        // hours: 90 gives "1 h e 30 min", 630 gives "10 h".
        const int64_t min = (falta + 59) / 60;
        const std::string tempo = min < 60 ? std::to_string(min) + " min"
                                  : min % 60 && min < 600
                                      ? std::to_string(min / 60) + " h e " + std::to_string(min % 60) + " min"
                                      : std::to_string(min / 60) + " h";
        _erro(id, "nick", "Você poderá trocar de apelido daqui a " + tempo + ".", {{"bloqueio", falta}});
        return;
    }
    for (auto& [outro, x] : _contas)
        if (outro != c->id && x.nick == n) {
            base::Json sugestoes = base::Json::array();
            for (int i = 1; i <= 3; ++i) sugestoes.push_back(n.substr(0, 11) + std::to_string(i * 7 % 100));
            _erro(id, "nick", "O apelido " + n + " já está em uso.", {{"sugestoes", sugestoes}});
            return;
        }
    // The first nickname also sets the time, so only the change after it has to wait.
    c->nick_em = _unix();
    c->nick = n;
    c->aviso_nick = nullptr;
    _gravar();
    _msg_conta(id, *c);
}

void Servidor::_decks(int64_t id, const base::Json& m) {
    Conta* c = _conta(id);
    if (!c) return;
    // A message without "dados" changes nothing and simply reads the stored decks.
    const base::Json* dados = base::objeto(m, "dados");
    const int64_t em = base::inteiro(m, "em", 0);
    const int64_t base_rev = base::inteiro(m, "base", 0);
    // The newer side wins; a set based on an older revision loses to a newer change.
    if (dados && (base_rev >= c->decks_rev || em > c->decks_em)) {
        // An identical set does not raise the revision, except on the first upload, which must
        // leave revision 0. With revision 5 from time 1000 stored, base 5 is accepted; base 4 is
        // accepted with time 1100 but not with 900.
        if (*dados != c->decks || c->decks_rev == 0) {
            c->decks = *dados;
            c->decks_em = em;
            ++c->decks_rev;
            _gravar();
        }
    }
    // The stored state goes back whichever side won, so a client whose set lost receives the one
    // that replaced it.
    _mandar(id, {{"t", "decks"},
                 {"rev", c->decks_rev},
                 {"dados", c->decks},
                 {"em", c->decks_em},
                 {"recusados", base::Json::array()}});
}

