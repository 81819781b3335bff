/*
 * Finds or makes the connection node, loads and saves its options, and keeps the records from
 * which a search or match can be resumed. configurar has to run before the first node is made,
 * because the constructor takes the store from it and _carregar reads only once. The records live
 * both in memory and in the options file, and their age is measured in Unix time because it must
 * hold across a restart. The node is polled per frame only while it has a socket.
 */
#include "game/scripts/online/rede.hpp"

#include <algorithm>
#include <cctype>

#include "base/config.hpp"
#include "base/log.hpp"
#include "base/pcg32.hpp"
#include "base/relogio.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/settings.hpp"
#include "engine/os/app_events.hpp"
#include "game/regras/balanco.hpp"
#include "game/scripts/online/aparelho.hpp"
#include "game/scripts/online/decks_rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"

#ifndef DUELO_SERVIDOR_PADRAO
#define DUELO_SERVIDOR_PADRAO "wss://duelo.invalid/sala"
#endif
#ifndef DUELO_GOOGLE_CLIENTE_WEB
#define DUELO_GOOGLE_CLIENTE_WEB ""
#endif

// Store and clock are borrowed and must outlive the nodes that use them.
base::Armazem* Rede::_usuario = nullptr;
const base::Relogio* Rede::_relogio = nullptr;
// The node made last; a second one takes the place of the first.
Rede* Rede::_instancia = nullptr;

namespace {

std::string aparar(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

bool ipv4(std::string_view h) {
    int partes = 0;
    size_t i = 0;
    while (true) {
        size_t j = i;
        while (j < h.size() && std::isdigit(static_cast<unsigned char>(h[j]))) ++j;
        // At most three digits per part, which also keeps stoi within range. An empty part, as in
        // "1..2" or after a final dot, fails here.
        if (j == i || j - i > 3) return false;
        if (std::stoi(std::string(h.substr(i, j - i))) > 255) return false;
        ++partes;
        if (j == h.size()) break;
        if (h[j] != '.') return false;
        i = j + 1;
    }
    return partes == 4;
}

}  // namespace

// ---- static operations

std::string Rede::PADRAO() {
    // The build's address is the fallback handed to the setting.
    return eng::settings().text("online/padrao", DUELO_SERVIDOR_PADRAO);
}

std::string Rede::GOOGLE_CLIENTE_WEB() {
    return eng::settings().text("online/google_cliente_web", DUELO_GOOGLE_CLIENTE_WEB);
}

void Rede::configurar(base::Armazem* usuario, const base::Relogio* relogio) {
    _usuario = usuario;
    _relogio = relogio;
}

Rede* Rede::existente() {
    // A node already queued for freeing counts as missing, so no() makes a new one instead of
    // returning a pointer about to die.
    return _instancia && !_instancia->is_queued_for_deletion() ? _instancia : nullptr;
}

Rede* Rede::no() {
    if (Rede* r = existente()) return r;
    auto novo = std::make_unique<Rede>();
    Rede* r = novo.get();
    // Loaded before it joins the tree, which happens only at the end of the frame: the caller can
    // use the account and server right away.
    r->_carregar();
    if (eng::SceneTree* arvore = eng::SceneTree::current())
        arvore->root().add_child_deferred(std::move(novo));
    else
        novo.release();  // no tree: lives for the run
    return r;
}

std::string Rede::servidor_salvo() {
    if (!_usuario) return PADRAO();
    base::Json v = base::ler_config(*_usuario, OPCOES, SECAO, "servidor", "");
    std::string s = v.is_string() ? v.get<std::string>() : "";
    // An empty entry stands for the default address; salvar writes it that way.
    return s.empty() ? PADRAO() : s;
}

void Rede::usar_balanco_salvo() {
    // Asks for the existing node only, so that choosing the table does not create a connection
    // node as a side effect.
    if (Rede* r = existente())
        r->usar_balanco();
    else
        Balanco::usar_cache(servidor_salvo());
}

void Rede::usar_balanco() {
    Balanco::usar_cache(servidor);
}

std::string Rede::normalizar(std::string_view texto) {
    std::string s = aparar(texto);
    if (s.starts_with("ws://") || s.starts_with("wss://")) return s;
    std::string host = s.substr(0, s.find('/'));
    host = host.substr(0, host.find(':'));
    if (ipv4(host)) {
        if (s.find(':') != std::string::npos) return "ws://" + s;
        // The port goes after the host, also when a path follows it.
        return "ws://" + host + ":" + std::to_string(PORTA_IP) + s.substr(host.size());
    }
    return "wss://" + s + (s.find('/') == std::string::npos ? "/sala" : "");
}

bool Rede::numero(const base::Json& v) {
    return v.is_number();
}

bool Rede::inteiro(const base::Json& v) {
    return JogadaOnline::inteiro(v);
}

bool Rede::da_equipe() {
    // The live node goes before the file, which may lag behind it. In the file the flag counts
    // only together with a session.
    if (Rede* r = existente()) return r->equipe;
    if (!_usuario) return false;
    base::Config c;
    if (c.carregar(*_usuario, OPCOES) != base::Carga::Ok) return false;
    return c.booleano(SECAO, "equipe", false) && !c.texto(SECAO, "sessao").empty();
}

// ---- the node

Rede::Rede() : Rede(_usuario) {}

Rede::Rede(base::Armazem* arquivos) : eng::Node(std::string(NOME)), _arquivos(arquivos) {
    _instancia = this;
    servidor = PADRAO();
    set_process_mode(eng::ProcessMode::Always);
    // Nothing to poll until there is a socket.
    set_process(false);
}

Rede::~Rede() {
    // Another node may have registered since; its entry must survive the end of this one.
    if (_instancia == this) _instancia = nullptr;
}

void Rede::on_enter_tree() {
    // Cleared first, so that entering the tree a second time does not make each event fire twice.
    _conexoes.clear();
    _conexoes += eng::app_events().paused.connect([this] { _pausou(); });
    _conexoes += eng::app_events().resumed.connect([this] { _voltou(); });
    // A desktop window's close is the pause a phone gives before it ends an app.
    _conexoes += eng::app_events().close_requested.connect([this] { _pausou(); });
    // A socket may have been opened before the node reached the tree, as no() adds it late;
    // polling then has to start here.
    set_process(_ws != nullptr);
}

void Rede::on_exit_tree() {
    // The handlers capture `this`, so they are let go while the node is out of the tree.
    _conexoes.clear();
}

void Rede::on_process(double) {
    if (!_ws) {
        set_process(false);
        return;
    }
    _poll();
}

double Rede::_agora() const {
    // Before the node is in a tree, the current tree's clock is used, and the real clock only when
    // there is none.
    const eng::SceneTree* arvore = tree() ? tree() : eng::SceneTree::current();
    const int64_t ms = arvore ? arvore->clock().ms() : base::relogio_real().ms();
    return static_cast<double>(ms) / 1000.0;
}

double Rede::_unix() const {
    return static_cast<double>((_relogio ? *_relogio : base::relogio_real()).unix_s());
}

void Rede::_carregar() {
    if (_carregado) return;
    // Set before the reading, so later calls cannot overwrite fields changed since, whether or not
    // the file could be read.
    _carregado = true;
    base::Config c;
    if (_arquivos && c.carregar(*_arquivos, OPCOES) == base::Carga::Ok) {
        sessao = c.texto(SECAO, "sessao");
        // Nickname and team flag belong to a session; without one, leftovers in the file are
        // ignored.
        nick = sessao.empty() ? "" : c.texto(SECAO, "nick");
        equipe = !sessao.empty() && c.booleano(SECAO, "equipe", false);
        avatar = c.texto(SECAO, "avatar");
        servidor = c.texto(SECAO, "servidor");
        if (servidor.empty()) servidor = PADRAO();
        const base::Json* b = c.valor(SECAO, "busca");
        // A value of another type becomes an empty object, so `_busca` holds an object whatever
        // the file contains.
        _busca = b && b->is_object() ? *b : base::Json::object();
        const base::Json* p = c.valor(SECAO, "partida");
        _partida = p && p->is_object() ? *p : base::Json::object();
        // A match too old to resume is erased from the file too. The search record is kept as
        // read, and busca_pendente judges its age.
        if (!_partida.empty() && !partida_pendente()) _esquecer_partida();
    }
    // A run may aim at another server without touching the saved choice.
    const std::string sonda = eng::settings().text("sonda/servidor");
    if (!sonda.empty()) servidor = sonda;
    // Also covers a first run with no avatar saved. The pick stays in memory until something calls
    // salvar.
    if (!avatar_valido(avatar)) {
        base::Pcg32 g;
        g.randomize();
        avatar = std::string(AVATARES[static_cast<size_t>(g.range(0, static_cast<int64_t>(AVATARES.size()) - 1))]);
    }
    _iniciar_push();
}

void Rede::salvar() {
    if (!_arquivos) return;
    // The default is saved as an empty text, so an installation that never chose a server follows
    // a later change of the default.
    const bool padrao = servidor == PADRAO();
    // The probe's address is this run's only: the saved choice stays.
    const std::string sonda = eng::settings().text("sonda/servidor");
    const bool da_sonda = !sonda.empty() && servidor == sonda;
    base::editar_config(
        *_arquivos, OPCOES,
        [&](base::Config& c) {
            c.definir(SECAO, "nick", nick);
            c.definir(SECAO, "sessao", sessao);
            c.definir(SECAO, "equipe", equipe);
            c.definir(SECAO, "avatar", avatar);
            if (!da_sonda) c.definir(SECAO, "servidor", padrao ? "" : servidor);
        },
        true);
}

// Returns whether the address changed. Only the field and the file are touched; an open socket
// stays as it is.
bool Rede::trocar_servidor(std::string_view s) {
    if (s == servidor) return false;
    servidor = std::string(s);
    salvar();
    return true;
}

// ---- the saved records

void Rede::_gravar_busca() {
    if (!_arquivos) return;
    base::editar_config(
        *_arquivos, OPCOES, [&](base::Config& c) { c.definir(SECAO, "busca", _busca); }, true);
}

void Rede::_esquecer_busca() {
    // Memory is cleared first, so the record is forgotten even for a node without a store.
    _busca = base::Json::object();
    if (!_arquivos) return;
    base::editar_config(
        *_arquivos, OPCOES, [&](base::Config& c) { c.apagar(SECAO, "busca"); }, true);
}

void Rede::_gravar_partida() {
    // Without a room or a token there is nothing to come back to, and an earlier record is left
    // untouched.
    if (!em_sala || _token.empty()) return;
    _partida = {{"token", _token}, {"desde", _unix()}};
    if (!_arquivos) return;
    base::editar_config(
        *_arquivos, OPCOES, [&](base::Config& c) { c.definir(SECAO, "partida", _partida); }, true);
}

void Rede::_esquecer_partida() {
    _partida = base::Json::object();
    if (!_arquivos) return;
    base::editar_config(
        *_arquivos, OPCOES, [&](base::Config& c) { c.apagar(SECAO, "partida"); }, true);
}

bool Rede::partida_pendente() const {
    const std::string t = base::texto(_partida, "token");
    const base::Json* d = base::campo(_partida, "desde");
    if (t.empty() || !d || !d->is_number()) return false;
    const double idade = _unix() - d->get<double>();
    // Accepts a clock set back by up to a minute. A record saved at 1000 is pending at 1129 (age
    // 129) and no longer at 1130.
    return idade >= -60.0 && idade < PARTIDA_MAX;
}

double Rede::busca_tempo() const {
    const base::Json* d = base::campo(_busca, "desde");
    if (!d || !d->is_number()) return 0;
    return _unix() - d->get<double>();
}

double Rede::busca_restante() const {
    const base::Json* d = base::campo(_busca, "desde");
    // No valid start time means 0 seconds left, which busca_pendente reads as expired. A search
    // begun 300 s ago has 900 left.
    if (!d || !d->is_number()) return 0;
    return BUSCA_MAX - busca_tempo();
}

bool Rede::busca_pendente() const {
    return partida_pendente() || (!base::texto(_busca, "token").empty() && busca_restante() > 0);
}

// ---- the application's life

void Rede::_pausou() {
    // Renews `desde`, so the 130 s of PARTIDA_MAX run from the pause and not from the start of the
    // match. An emptied record is not brought back.
    if (em_sala && !_partida.empty()) _gravar_partida();
}

void Rede::_voltou() {
    // Handles what arrived during the pause at once, without waiting for the next frame.
    if (_ws && (em_sala || _na_fila)) _poll();
}
