/*
 * Mirrors the shop state a server sends over the connection node and answers questions about it,
 * as an empty shop whenever visivel() is false. Entering the tree reads the packaged catalogue and
 * then the cache, and each frame looks for the connection node until _ligar has hooked up its
 * signals. Requests change nothing locally: the handlers replace the stored state when an answer
 * arrives, save the cache and only then emit. Signing out, or into an account outside the team,
 * empties both the state and the cache.
 */
#include "game/scripts/duelo/loja.hpp"

#include <cmath>
#include <limits>

#include "base/config.hpp"
#include "base/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/comum/modelos_peca.hpp"
#include "game/scripts/online/rede.hpp"

// Neither pointer is owned. Without _pacote the catalogue reads as an empty object; without
// _usuario nothing is cached. Both must be set before the node enters the tree, since that is when
// they are first read.
const base::Fonte* Loja::_pacote = nullptr;
base::Armazem* Loja::_usuario = nullptr;

namespace {

// A whole number: an integer, or a real without a fraction.
std::optional<int64_t> inteiro_exato(const base::Json* v) {
    if (!v || !v->is_number()) return std::nullopt;
    if (v->is_number_integer()) return base::inteiro(*v);
    const double d = v->get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
    // A real such as 3.0 passes and gives 3, while 3.5, infinity and NaN were refused above.
    return base::inteiro(*v);
}

// Gold: a whole number from zero to the int's end, else none.
int64_t ouro(const base::Json* v) {
    const auto n = inteiro_exato(v);
    // Out of range gives 0 instead of the nearest limit: 2'147'483'648 becomes 0, not
    // 2'147'483'647. As _gold is only set through here or to 0, the int cast in gold() loses
    // nothing.
    return n && *n >= 0 && *n <= std::numeric_limits<int>::max() ? *n : 0;
}

int64_t tempo(const base::Json& ev, std::string_view chave) {
    // A missing, non-numeric or fractional time counts as 0, so an event without an end time is
    // already over at any present-day clock.
    return inteiro_exato(base::campo(ev, chave)).value_or(0);
}

base::Json objeto_ou_vazio(const base::Json& m, std::string_view chave) {
    const base::Json* v = base::objeto(m, chave);
    return v ? *v : base::Json::object();
}

base::Json lista_ou_vazia(const base::Json& m, std::string_view chave) {
    const base::Json* v = base::lista(m, chave);
    return v ? *v : base::Json::array();
}

}  // namespace

void Loja::configurar(const base::Fonte* pacote, base::Armazem* usuario) {
    _pacote = pacote;
    _usuario = usuario;
}

Loja::Loja() : eng::Node(std::string(NOME)) {}

Loja* Loja::no() {
    eng::SceneTree* arvore = eng::SceneTree::current();
    return arvore ? arvore->service<Loja>(NOME) : nullptr;
}

// Queries ---------------------------------------------------------------

bool Loja::visivel() const {
    // The account flag is asked on every call, so a confirmed state, even one read from the cache,
    // shows nothing once the account is not a team account.
    return _confirmado && Rede::da_equipe();
}

int Loja::gold() const {
    return visivel() ? int(_gold) : 0;
}

bool Loja::tem_skin(std::string_view skin, std::string_view arquivo) const {
    if (!visivel()) return false;
    const base::Json* pecas = base::lista(_skins, skin);
    if (!pecas) return false;
    // A skin listed with no pieces does not count as owned.
    if (arquivo.empty()) return !pecas->empty();
    for (const base::Json& a : *pecas)
        if (a.is_string() && a.get_ref<const std::string&>() == arquivo) return true;
    return false;
}

std::string Loja::skin_equipada(std::string_view arquivo) const {
    return visivel() ? base::texto(_equipadas, arquivo) : std::string();
}

SkinsLado Loja::equipadas() const {
    SkinsLado s;
    if (!visivel()) return s;
    for (const auto& [arquivo, skin] : _equipadas.items())
        if (skin.is_string()) s[arquivo] = skin.get<std::string>();
    return s;
}

int Loja::preco_pack(std::string_view id) const {
    // The bounds passed here keep the price within what an int can hold.
    return visivel() ? int(base::inteiro(_precos_packs, id, 0, 0, 1'000'000'000)) : 0;
}

bool Loja::a_venda(std::string_view skin) const {
    if (!visivel()) return false;
    for (const base::Json& s : _a_venda)
        if (s.is_string() && s.get_ref<const std::string&>() == skin) return true;
    return false;
}

base::Json Loja::catalogo() const {
    _renovar_catalogo();
    return visivel() ? _catalogo : base::Json::object();
}

const base::Json& Loja::catalogo_em_uso() const {
    _renovar_catalogo();
    return _catalogo;
}

// The packaged catalogue read again once a pack is mounted over the files;
// one the server sent stays while it is newer.
void Loja::_renovar_catalogo() const {
    // An unchanged generation costs one comparison, so the queries can call this every time.
    if (!_pacote || _pacote->geracao() == _geracao_catalogo) return;
    // Noted before reading, so an unreadable catalogue is not read again at every query of the
    // same generation.
    _geracao_catalogo = _pacote->geracao();
    base::Json novo = ler_catalogo();
    // On equal versions the packaged catalogue wins. An unreadable one counts as version 0 and so
    // cannot displace a catalogue with a positive version.
    if (base::inteiro(novo, "versao", 0) >= base::inteiro(_catalogo, "versao", 0)) _catalogo = std::move(novo);
}

int64_t Loja::_agora_local() const {
    eng::SceneTree* arvore = tree() ? tree() : eng::SceneTree::current();
    return arvore ? arvore->clock().unix_s() : base::relogio_real().unix_s();
}

int64_t Loja::agora_servidor() const {
    const base::Json* agora = base::campo(_eventos, "agora");
    if (!agora) return _agora_local();
    // The server's time at arrival plus the local time elapsed since. With agora 1000, recebido
    // 900 and a local clock at 930, the result is 1030, so a device clock that is wrong by a
    // constant amount does not matter.
    return tempo(_eventos, "agora") + (_agora_local() - tempo(_eventos, "recebido"));
}

base::Json Loja::evento_ativo() const {
    if (!visivel()) return base::Json::object();
    const int64_t t = agora_servidor();
    if (const base::Json* lista = base::lista(_eventos, "lista"))
        for (const base::Json& ev : *lista)
            if (ev.is_object() && tempo(ev, "libera_em") <= t && t < tempo(ev, "venda_ate")) return ev;
    return base::Json::object();
}

// Picks, among the events with a theme whose decoration period holds now, the one that started
// last: with starts at 100 and 150, both running at 160, the second decorates. The pointer leads
// into _eventos and must not be kept past the next change of it.
const base::Json* Loja::_evento_decorando() const {
    if (!visivel()) return nullptr;
    const int64_t t = agora_servidor();
    const base::Json* melhor = nullptr;
    if (const base::Json* lista = base::lista(_eventos, "lista"))
        for (const base::Json& ev : *lista) {
            if (!ev.is_object() || base::texto(ev, "tema_ui").empty()) continue;
            const int64_t inicio = tempo(ev, "libera_em");
            if (inicio > t || t >= tempo(ev, "decoracao_ate")) continue;
            if (!melhor || inicio > tempo(*melhor, "libera_em")) melhor = &ev;  // ties keep the earlier
        }
    return melhor;
}

std::string Loja::decoracao_ativa() const {
    const base::Json* ev = _evento_decorando();
    return ev ? base::texto(*ev, "tema_ui") : std::string();
}

std::string Loja::skin_do_mapa() const {
    const base::Json* ev = _evento_decorando();
    std::string skin = ev ? base::texto(*ev, "skin") : std::string();
    // The skin id comes from event data, so one that ModelosPeca does not accept is turned into no
    // skin.
    return ModelosPeca::skin_valida(skin) ? skin : std::string();
}

base::Json Loja::ler_catalogo() {
    if (!_pacote) return base::Json::object();
    auto texto = _pacote->ler(CATALOGO);
    if (!texto) return base::Json::object();
    auto j = base::parse_json(*texto);
    if (!j || !j->is_object()) {
        base::aviso("Loja", "catalogo ilegivel: " + std::string(CATALOGO));
        return base::Json::object();
    }
    return *j;
}

// Account ---------------------------------------------------------------

void Loja::_ligar(Rede* r) {
    // Linking the same node twice would deliver each signal twice, so a repeated call does
    // nothing.
    if (!r || _rede.get() == r) return;
    // The previous node's connections go first, or its signals would still change this shop.
    _conexoes.clear();
    _rede = *r;
    _conexoes += r->conta.connect([this](bool logado) { _ao_conta(logado); });
    _conexoes += r->loja_estado.connect([this](const base::Json& m) { _ao_estado(m); });
    _conexoes += r->loja_erro.connect([this](const base::Json& m) { _ao_erro(m); });
    _conexoes += r->eventos_estado.connect([this](const base::Json& m) { _ao_eventos(m); });
    // The per-frame search has done its work; a later change of connection node is picked up by
    // _mandar.
    set_process(false);
}

void Loja::_mandar(const base::Json& m) {
    Rede* r = Rede::no();
    // Linked before sending, so that the handlers are already in place when the answer comes.
    _ligar(r);
    r->_mandar(m);
}

// Lifecycle -------------------------------------------------------------

void Loja::on_enter_tree() {
    // The packaged catalogue must be in place before the cache is loaded, because _carregar_cache
    // compares versions against it.
    _catalogo = ler_catalogo();
    _geracao_catalogo = _pacote ? _pacote->geracao() : 0;
    _carregar_cache();
    set_process(true);
}

void Loja::on_process(double) {
    if (Rede* r = Rede::existente()) _ligar(r);
}

// Requests --------------------------------------------------------------

void Loja::equipar(std::string_view arquivo, std::string_view skin) {
    if (visivel()) _mandar({{"t", "skin_equipar"}, {"arquivo", arquivo}, {"skin", skin}});
}

void Loja::equipar_todos(std::string_view skin) {
    if (visivel()) _mandar({{"t", "skin_equipar_todos"}, {"skin", skin}});
}

void Loja::comprar(std::string_view item) {
    if (visivel()) _mandar({{"t", "loja_comprar"}, {"item", item}});
}

void Loja::cambio(int quanto) {
    if (visivel()) _mandar({{"t", "loja_cambio"}, {"gold", quanto}});
}

void Loja::atualizar() {
    Rede* r = Rede::existente();
    if (!r || !Rede::da_equipe() || !r->logado()) return;
    // "tenho" tells the server which catalogue version is held; _ao_estado accepts an answer
    // without a catalogue and keeps the present one.
    _mandar({{"t", "loja"}, {"tenho", base::inteiro(catalogo_em_uso(), "versao", 0)}});
    _mandar({{"t", "eventos"}});
}

// Handlers --------------------------------------------------------------

void Loja::_ao_conta(bool logado) {
    if (logado && Rede::da_equipe())
        atualizar();
    else
        _resetar();
}

void Loja::_resetar() {
    // Taken before the fields are cleared, so that listeners hear of a reset only if there was
    // something to lose. Events count on their own, as they can arrive before any shop state.
    const bool mostrava = _confirmado || !_eventos.empty();
    _confirmado = false;
    _gold = 0;
    _skins = base::Json::object();
    _equipadas = base::Json::object();
    _packs = base::Json::array();
    _a_venda = base::Json::array();
    _precos_packs = base::Json::object();
    _eventos = base::Json::object();
    // Drops a catalogue the server sent and goes back to the packaged one.
    _catalogo = ler_catalogo();
    _geracao_catalogo = _pacote ? _pacote->geracao() : 0;
    _apagar_cache();
    if (mostrava) {
        mudou.emit();
        eventos_mudou.emit();
    }
}

void Loja::_ao_estado(const base::Json& m) {
    if (!Rede::da_equipe() || !m.is_object()) return;
    _confirmado = true;
    _gold = ouro(base::campo(m, "gold"));
    // Each message is a full state: a field that is absent or of the wrong type empties its part
    // and does not keep the old value.
    _skins = objeto_ou_vazio(m, "skins");
    _equipadas = objeto_ou_vazio(m, "equipadas");
    _precos_packs = objeto_ou_vazio(m, "precos_packs");
    _packs = lista_ou_vazia(m, "packs");
    _a_venda = lista_ou_vazia(m, "a_venda");
    // The exception to the full replacement: without a catalogue in the message the one in use
    // stays.
    if (const base::Json* cat = base::objeto(m, "catalogo")) _catalogo = *cat;
    _salvar_cache();
    mudou.emit();
    // Sent after mudou, so whoever waits for the answer already finds the new state in the
    // queries.
    if (const std::string ok = base::texto(m, "ok"); !ok.empty()) resposta.emit(ok, true, "", 0);
}

void Loja::_ao_erro(const base::Json& m) {
    const int falta =
        int(std::clamp<int64_t>(inteiro_exato(base::campo(m, "falta")).value_or(0), -1'000'000'000, 1'000'000'000));
    resposta.emit(base::texto(m, "pedido"), false, base::texto(m, "motivo", "outro"), falta);
}

void Loja::_ao_eventos(const base::Json& m) {
    if (!Rede::da_equipe() || !m.is_object()) return;
    _eventos = {{"agora", inteiro_exato(base::campo(m, "agora")).value_or(0)},
                {"lista", lista_ou_vazia(m, "lista")},
                {"recebido", _agora_local()}};
    _salvar_cache();
    eventos_mudou.emit();
}

// Cache -----------------------------------------------------------------

void Loja::_carregar_cache() {
    if (!_usuario) return;
    if (!Rede::da_equipe()) {
        // A cache left by a team account is removed as soon as another kind of account starts.
        _apagar_cache();
        return;
    }
    base::Config c;
    if (c.carregar(*_usuario, CACHE) != base::Carga::Ok) return;
    const base::Json vazio_o = base::Json::object(), vazio_l = base::Json::array();
    // obj and lst replace a value of the wrong type with an empty one, so a damaged entry costs
    // only its own field and the other code can rely on the container types.
    auto obj = [&](std::string_view k) {
        base::Json v = c.valor(SECAO, k, vazio_o);
        return v.is_object() ? v : vazio_o;
    };
    auto lst = [&](std::string_view k) {
        base::Json v = c.valor(SECAO, k, vazio_l);
        return v.is_array() ? v : vazio_l;
    };
    const base::Json* conf = c.valor(SECAO, "confirmado");
    // A cached true shows the shop before the server has answered.
    _confirmado = conf && conf->is_boolean() && conf->get<bool>();
    const base::Json* g = c.valor(SECAO, "gold");
    _gold = ouro(g);
    _skins = obj("skins");
    _equipadas = obj("equipadas");
    _packs = lst("packs");
    _a_venda = lst("a_venda");
    _precos_packs = obj("precos_packs");
    _eventos = obj("eventos");
    const base::Json cat = obj("catalogo");
    // Only a strictly newer cached catalogue replaces the packaged one; on a tie the packaged one
    // stays, as in _renovar_catalogo.
    if (base::inteiro(cat, "versao", 0) > base::inteiro(catalogo_em_uso(), "versao", 0)) _catalogo = cat;
}

void Loja::_salvar_cache() const {
    if (!_usuario || !Rede::da_equipe()) return;
    base::Config c;  // written whole, never merged with what was there
    c.definir(SECAO, "confirmado", _confirmado);
    c.definir(SECAO, "gold", _gold);
    c.definir(SECAO, "skins", _skins);
    c.definir(SECAO, "equipadas", _equipadas);
    c.definir(SECAO, "packs", _packs);
    c.definir(SECAO, "a_venda", _a_venda);
    c.definir(SECAO, "precos_packs", _precos_packs);
    c.definir(SECAO, "catalogo", catalogo_em_uso());
    c.definir(SECAO, "eventos", _eventos);
    if (!c.salvar(*_usuario, CACHE)) base::aviso("Loja", "cache nao gravado: " + std::string(CACHE));
}

void Loja::_apagar_cache() const {
    // Called on every reset, so the file may well be gone already.
    if (_usuario && _usuario->existe(CACHE)) _usuario->remover(CACHE);
}
