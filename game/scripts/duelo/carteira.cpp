/*
 * Keeps the balance, the unlocked classes and the unconfirmed match results, on disk and in step
 * with the account. Requests leave through mandar; replies arrive as connection signals, and their
 * handlers update the fields, save, and emit this node's own signals. Results wait in pendentes_
 * until a reply carries their id, so one that got no answer goes out again later. configurar has
 * to run before the node enters the tree, because loading and saving need its folder.
 */
#include "game/scripts/duelo/carteira.hpp"

#include <cmath>
#include <limits>

#include "base/config.hpp"
#include "base/relogio.hpp"
#include "engine/ui/image_rect.hpp"
#include "game/comum/decks_online.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/conexao_cash.hpp"
#include "game/scripts/textos.hpp"

namespace {
base::Armazem* usuario = nullptr;
const base::Relogio* relogio = nullptr;

bool e_resultado(std::string_view r) {
    return r == "v" || r == "e" || r == "d";
}
}  // namespace

void Carteira::configurar(base::Armazem* u, const base::Relogio* r) {
    usuario = u;
    relogio = r;
    DecksOnline& o = DecksOnline::atuais();
    o.bloqueadas = [](const Contagem& c) { return Cash::bloqueadas(c); };
    o.marcar_retrato = [](eng::Control& c, char k) {
        if (auto* img = dynamic_cast<eng::ImageRect*>(&c)) Cash::marcar_retrato(*img, k);
    };
}

base::Pcg32& Carteira::sorteio() {
    // Seeded once, at the first call; later calls continue the same sequence.
    static base::Pcg32 g = [] {
        base::Pcg32 p;
        p.randomize();
        return p;
    }();
    return g;
}

Carteira::Carteira() : eng::Node(std::string(NOME)), liberadas_(DadosDuelo::CASH_INICIAIS) {}

void Carteira::on_enter_tree() {
    carregar();
    // Signed out, the balance and unlocks just loaded are replaced by the starting ones. The
    // pending results and the tutorial mark stay loaded for the next sign-in.
    if (!logado()) {
        saldo_ = 0;
        liberadas_ = std::string(DadosDuelo::CASH_INICIAIS);
    }
    // Tries to link at once instead of waiting for a frame. If no connection node exists yet,
    // on_process keeps trying until one does.
    on_process(0);
}

void Carteira::on_process(double) {
    if (ligada_) return;
    if (ConexaoCash* c = ConexaoCash::existente()) ligar(c);
}

void Carteira::ligar(ConexaoCash* c) {
    // mandar calls this before each message, so a connection already linked must be left alone, or
    // its replies would be handled twice.
    if (!c || c == ligada_) return;
    conexoes_.clear();
    ligada_ = c;
    conexoes_ += c->cash.connect([this](const base::Json& m) { _ao_cash(m); });
    conexoes_ += c->cash_erro.connect([this](const base::Json& m) { _ao_cash_erro(m); });
    conexoes_ += c->conta.connect([this](bool l) { _ao_conta(l); });
}

namespace {

// A stored balance: a whole number within an int, else unreadable (0).
int saldo_lido(const base::Json* v) {
    // The integer is compared with the number as stored, so 12.5 gives 0 even if inteiro accepts
    // it as 12.
    const auto n = v ? base::inteiro(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                     : std::nullopt;
    return n && base::numero(*v) == static_cast<double>(*n) ? static_cast<int>(*n) : 0;
}

}  // namespace

void Carteira::carregar() {
    if (!usuario) return;
    base::Config cfg;
    if (cfg.carregar(*usuario, ARQUIVO) != base::Carga::Ok) return;
    saldo_ = saldo_lido(cfg.valor("cash", "saldo"));
    std::string lib = cfg.texto("cash", "liberadas");
    // An empty or missing list means the starting classes, so a loaded wallet is not left with
    // none.
    liberadas_ = lib.empty() ? std::string(DadosDuelo::CASH_INICIAIS) : lib;
    pendentes_ = base::Json::array();
    // The newest are last; only PENDENTES_MAX of them are kept.
    if (const base::Json* p = cfg.valor("cash", "pendentes"); p && p->is_array()) {
        std::vector<const base::Json*> lidos;
        for (const auto& e : *p)
            if (e.is_object()) lidos.push_back(&e);
        const size_t max = static_cast<size_t>(PENDENTES_MAX);
        // Skips the oldest entries: with a limit of 3 and 5 entries read, i starts at 2 and the
        // last three are kept.
        for (size_t i = lidos.size() > max ? lidos.size() - max : 0; i < lidos.size(); ++i)
            pendentes_.push_back(*lidos[i]);
    }
    const base::Json* t = cfg.valor("cash", "tutorial");
    tutorial_pendente_ = t && t->is_boolean() && t->get<bool>();
}

void Carteira::salvar() const {
    if (!usuario) return;
    // Written whole: only these four keys, so nothing stale survives. An
    // unreadable old file is moved aside by the save.
    base::Config cfg;
    cfg.definir("cash", "saldo", saldo_);
    cfg.definir("cash", "liberadas", liberadas_);
    cfg.definir("cash", "pendentes", pendentes_);
    cfg.definir("cash", "tutorial", tutorial_pendente_);
    cfg.salvar(*usuario, ARQUIVO);
}

bool Carteira::liberada(char k) const {
    return k != 0 && liberadas_.find(k) != std::string::npos;
}

int Carteira::preco(char k) {
    return DadosDuelo::preco(k);
}

int Carteira::falta(char k) const {
    // With a price of 500 and a balance of 180 this gives 320. A balance above the price gives 0,
    // not a negative number.
    return liberada(k) ? 0 : std::max(0, preco(k) - saldo_);
}

std::string Carteira::bloqueadas(std::string_view letras) const {
    std::string r;
    // Walks the game's class order and not the deck, so the result has a fixed order, a letter
    // repeated in the deck appears once, and unknown letters drop out.
    for (char k : DadosDuelo::ORDEM_CLASSES)
        if (letras.find(k) != std::string_view::npos && !liberada(k)) r += k;
    return r;
}

// The two shapes treat counts differently: {"a": 2, "b": 0} gives "a", one letter per class
// present, while ["a", "a"] gives "aa".
std::string Carteira::letras_json(const base::Json& deck) {
    std::string letras;
    if (deck.is_object()) {
        for (const auto& [chave, v] : deck.items())
            if (chave.size() == 1 && base::inteiro(v).value_or(0) > 0) letras += chave[0];
    } else if (deck.is_array()) {
        for (const auto& e : deck)
            if (e.is_string() && e.get_ref<const std::string&>().size() == 1)
                letras += e.get_ref<const std::string&>()[0];
    }
    return letras;
}

bool Carteira::logado() const {
    // An existing connection node decides. Without one, a non-empty saved session counts as signed
    // in, so the stored balance can be shown before the connection is there.
    if (ConexaoCash* c = ConexaoCash::existente()) return c->logado();
    if (!usuario) return false;
    base::Json s = base::ler_config(*usuario, OPCOES, "online", "sessao", "");
    return s.is_string() && !s.get_ref<const std::string&>().empty();
}

void Carteira::mandar(const base::Json& msg) {
    ConexaoCash* c = ConexaoCash::no();
    if (!c) return;
    // Linked before sending, so the handlers are in place when the reply comes.
    ligar(c);
    c->mandar(msg);
}

void Carteira::atualizar() {
    if (logado()) mandar({{"t", "cash"}});
}

// Signed out or already unlocked, the answer is emitted before this returns. Otherwise it only
// sends the request, and desbloqueio follows from _ao_cash or _ao_cash_erro.
void Carteira::desbloquear(char k) {
    const std::string classe(1, k);
    if (!logado()) {
        desbloqueio.emit(classe, false, Textos::t("online.cash.entrar_google"));
        return;
    }
    if (liberada(k)) {
        desbloqueio.emit(classe, true, "");
        return;
    }
    mandar({{"t", "desbloquear"}, {"classe", classe}});
}

void Carteira::resultado_ia(std::string_view resultado, int rodada, int nivel) {
    if (!logado() || !e_resultado(resultado)) return;
    const base::Relogio& r = relogio ? *relogio : base::relogio_real();
    // The random part tells apart two results from the same second. A reply quotes this id, and
    // _ao_cash uses it to find the entry to remove.
    std::string id = std::to_string(r.unix_s()) + "-" + std::to_string(sorteio().range(0, 999999));
    pendentes_.push_back({{"id", id}, {"resultado", std::string(resultado)}, {"rodada", rodada}, {"nivel", nivel}});
    while (pendentes_.size() > static_cast<size_t>(PENDENTES_MAX)) pendentes_.erase(pendentes_.begin());
    // Saved before sending, so the result is still there if the game closes before the reply.
    salvar();
    enviar_pendentes();
}

void Carteira::enviar_pendentes() {
    if (pendentes_.empty() || !logado()) return;
    // A copy: a reply handled during a send may confirm entries.
    const base::Json lista = pendentes_;
    // Each call sends the whole list again under the original ids; entries leave it when _ao_cash
    // sees their id or when newer results push them out.
    for (const auto& p : lista)
        mandar({{"t", "cash_ia"},
                {"resultado", base::texto(p, "resultado")},
                {"rodada", base::inteiro(p, "rodada", 0)},
                {"nivel", base::inteiro(p, "nivel", 0)},
                {"id", base::texto(p, "id")}});
}

void Carteira::tutorial_concluido() {
    // Marked and saved even when signed out: _ao_conta reports it at the next sign-in, and a reply
    // with "tutorial" true clears it.
    tutorial_pendente_ = true;
    salvar();
    if (logado()) mandar({{"t", "tutorial_ok"}});
}

void Carteira::_ao_conta(bool sim) {
    if (sim) {
        if (tutorial_pendente_) mandar({{"t", "tutorial_ok"}});
        enviar_pendentes();
        return;
    }
    // Signing out resets what belongs to the account but keeps pendentes_ and tutorial_pendente_,
    // which still have to be delivered.
    saldo_ = 0;
    liberadas_ = std::string(DadosDuelo::CASH_INICIAIS);
    conquistas_ = base::Json::object();
    hoje_ = base::Json::object();
    salvar();
    mudou.emit();
}

// A reply may carry just some of the fields; those absent or of the wrong type leave the present
// values alone.
void Carteira::_ao_cash(const base::Json& msg) {
    if (!msg.is_object()) return;
    if (const base::Json* s = base::campo(msg, "saldo")) {
        // In range before the cast: 1e300 or 2^64 never reaches it.
        auto n = base::numero(*s);
        if (n && *n >= -2e9 && *n <= 2e9 && *n == std::trunc(*n)) saldo_ = static_cast<int>(*n);
    }
    if (std::string lib = base::texto(msg, "liberadas"); !lib.empty()) liberadas_ = lib;
    if (const base::Json* c = base::objeto(msg, "conquistas")) conquistas_ = *c;
    if (const base::Json* h = base::objeto(msg, "hoje")) hoje_ = *h;
    if (std::string id = base::texto(msg, "id"); !id.empty()) {
        base::Json resto = base::Json::array();
        for (const auto& p : pendentes_)
            if (base::texto(p, "id") != id) resto.push_back(p);
        pendentes_ = std::move(resto);
    }
    if (const base::Json* t = base::campo(msg, "tutorial"); t && t->is_boolean() && t->get<bool>())
        tutorial_pendente_ = false;
    // The new state is complete and saved before a signal goes out, so a listener that reads the
    // wallet sees the new balance and unlocks.
    salvar();
    mudou.emit();
    if (std::string classe = base::texto(msg, "classe"); !classe.empty())
        desbloqueio.emit(classe, classe.size() == 1 && liberada(classe[0]), "");
    // A gain whose origin is "desbloqueio" is neither announced nor kept as the last one.
    if (const base::Json* g = base::objeto(msg, "ganho"); g && base::texto(*g, "origem") != "desbloqueio") {
        ultimo_ganho_ = *g;
        ganho.emit(ultimo_ganho_);
    }
}

// Reports a failure on the same signal as a success. The text is the connection's wording if there
// is one, else the message itself, and a general text when both are empty.
void Carteira::_ao_cash_erro(const base::Json& erro) {
    std::string msg;
    if (!base::texto(erro, "msg").empty()) {
        ConexaoCash* c = ConexaoCash::existente();
        msg = c ? c->texto_erro(erro) : base::texto(erro, "msg");
    }
    if (msg.empty()) msg = Textos::t("online.cash.nao_deu");
    desbloqueio.emit(base::texto(erro, "classe"), false, msg);
}
