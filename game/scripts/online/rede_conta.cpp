// The account inside the connection node: sign-in, nickname, sign-out,
// deletion, push token and the deck sync.
#include <algorithm>
#include <cctype>

#include "base/log.hpp"
#include "engine/crypto/crypto.hpp"
#include "engine/os/device.hpp"
#include "game/scripts/online/decks_rede.hpp"
#include "game/scripts/online/plugins_conta.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"

namespace {

// An empty text marks a sign-in the player cancelled; a code not listed here falls to the general
// failure text.
std::string texto_plugin(std::string_view codigo) {
    if (codigo == "cancelado") return "";
    if (codigo == "sem_conta") return Textos::t("online.conta.google_sem_conta");
    if (codigo == "config") return Textos::t("online.conta.google_config");
    return Textos::t("online.conta.google_falhou");
}

std::string aparar(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

}  // namespace

// A message with "saiu" is skipped, because sair_conta has already cleared the account on this
// side. Otherwise a missing "sessao" or "recompensa" keeps the value held, while nick, equipe and
// troca_nick fall back to empty, false and 0.
void Rede::_conta_msg(const base::Json& m) {
    if (base::booleano(m, "saiu", false)) return;
    if (const base::Json* s = base::campo(m, "sessao"); s && s->is_string()) sessao = s->get<std::string>();
    nick = base::texto(m, "nick");
    equipe = base::booleano(m, "equipe", false);
    troca_nick = base::inteiro(m, "troca_nick", 0);
    if (const base::Json* r = base::objeto(m, "recompensa")) recompensa = *r;
    salvar();
    conta.emit(true);
    enviar_decks();
    if (const base::Json* a = base::objeto(m, "aviso_nick")) {
        const base::Json* novo = base::campo(*a, "novo");
        const base::Json* antigo = base::campo(*a, "antigo");
        // Accepts a name that did not come as a string: the number 123 becomes "123", and null or
        // a missing field becomes empty.
        auto como_texto = [](const base::Json* v) {
            if (!v || v->is_null()) return std::string();
            return v->is_string() ? v->get<std::string>() : base::to_text(*v);
        };
        const std::string n = como_texto(novo);
        if (!n.empty()) {
            const std::string o = como_texto(antigo);
            // Kept beside the signal until confirmar_aviso_nick clears it, so a screen opened
            // later can still show the notice.
            aviso_nick_pendente = {{"antigo", o}, {"novo", n}};
            aviso_nick.emit(o, n);
        }
    }
}

void Rede::_decks_msg(const base::Json& m) {
    int64_t rev = -1;
    if (const base::Json* r = base::campo(m, "rev"); r && inteiro(*r) && r->get<double>() >= 0)
        rev = static_cast<int64_t>(std::min(r->get<double>(), 9.0e15));
    DecksRede& d = DecksRede::atuais();
    // With local revision 7, a message at 6 is dropped whole, its refused list included, while one
    // at 7 still goes through.
    if (rev >= 0 && d.rev && rev < d.rev()) return;
    if (const base::Json* dados = base::objeto(m, "dados")) {
        const base::Json* em = base::campo(m, "em");
        const int64_t quando =
            em && em->is_number() ? static_cast<int64_t>(std::clamp(em->get<double>(), -9.0e15, 9.0e15)) : 0;
        if (d.importar) d.importar(*dados, quando, rev);
    }
    // Listeners are told even when no deck data came, with an empty list if nothing was refused.
    const base::Json* recusados = base::lista(m, "recusados");
    decks_conta.emit(recusados ? *recusados : base::Json::array());
}

// Sign-out and deletion pass true. A session refused by the server passes false, which leaves the
// local decks in place.
void Rede::_limpar_conta(bool apagar_decks) {
    sessao.clear();
    nick.clear();
    equipe = false;
    troca_nick = 0;
    aviso_nick_pendente = base::Json::object();
    recompensa = base::Json::object();
    ranque_dados = base::Json::object();
    salvar();
    if (apagar_decks) {
        if (auto& f = DecksRede::atuais().apagar_tudo) f();
    }
}

void Rede::entrar_google() {
    if (VaskoConta* p = VaskoConta::instancia()) {
        // The plugin's signals are connected a single time; connecting on each call would send one
        // "login" per earlier attempt for the same token.
        if (!_google_ligado) {
            _google_ligado = true;
            _conexoes_plugin += p->token.connect([this](const std::string& t) {
                _mandar({{"t", "login"}, {"google", t}});
            });
            _conexoes_plugin += p->erro.connect([this](const std::string& codigo, const std::string& msg) {
                base::aviso("rede", "login google: " + codigo + " " + msg);
                recusado.emit(codigo, texto_plugin(codigo));
            });
        }
        const std::string cliente = GOOGLE_CLIENTE_WEB();
        if (cliente.empty()) {
            recusado.emit("config", Textos::t("online.conta.google_config"));
            return;
        }
        p->entrar(cliente);
        return;
    }
    // Without the plugin a test identity stands for the account: stable per
    // user data folder, so two clients on one machine are two players.
    std::string id;
    if (_arquivos) id = eng::device_id(*_arquivos);
    _mandar({{"t", "login"}, {"google", "teste:" + eng::md5_hex(id).substr(0, 10)}});
}

void Rede::definir_nick(std::string_view n) {
    _mandar({{"t", "nick"}, {"nick", aparar(n)}});
}

// The decks go out first, while the session is still held and before _limpar_conta erases them
// here.
void Rede::sair_conta() {
    if (aberta()) {
        enviar_decks();
        _enviar({{"t", "sair_conta"}});
    }
    if (VaskoConta* p = VaskoConta::instancia()) p->sair();
    _limpar_conta(true);
    conta.emit(false);
}

// Nothing local changes yet: _despachar clears the account when "conta_excluida" arrives.
void Rede::excluir_conta() {
    _mandar({{"t", "excluir_conta"}});
}

void Rede::confirmar_aviso_nick() {
    if (aviso_nick_pendente.empty()) return;
    aviso_nick_pendente = base::Json::object();
    _enviar({{"t", "aviso_nick_ok"}});
}

// Sends the whole set with the revision it was built on as "base". A hook that is not set is
// replaced by an empty object or 0, so the message keeps its shape.
void Rede::enviar_decks() {
    if (!logado() || !aberta()) return;
    DecksRede& d = DecksRede::atuais();
    base::Json m{{"t", "decks"}};
    m["dados"] = d.exportar ? d.exportar() : base::Json::object();
    m["em"] = d.em ? d.em() : 0;
    m["base"] = d.rev ? d.rev() : 0;
    _enviar(m);
}

void Rede::_iniciar_push() {
    VaskoFcm* p = VaskoFcm::instancia();
    if (!p) return;
    _conexoes_plugin += p->token.connect([this](const std::string& t) {
        // _esperar already puts a known token in the entry message, so a separate "push" is needed
        // just for one that is new while a search is running.
        const bool novo = t != fcm;
        fcm = t;
        base::info("rede", "push: token do aparelho ok");
        if (novo && _na_fila) _enviar({{"t", "push"}, {"fcm", fcm}});
    });
    _conexoes_plugin += p->erro.connect([](const std::string& e) { base::aviso("rede", "push: " + e); });
    // Started after both connections are made, so a token or error reported at once still finds
    // its listener.
    p->iniciar();
}
