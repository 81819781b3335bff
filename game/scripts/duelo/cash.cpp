/*
 * Forwards questions and requests to the wallet node, which is looked up at call time, so no
 * pointer to it is kept between calls. Without the node, questions fall back to the initial
 * classes, the price table and a balance of 0, while requests do nothing. Call instalar before
 * connecting listeners: a connection asked for without the node is empty and does not attach
 * itself later.
 */
#include "game/scripts/duelo/cash.hpp"

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/duelo/carteira.hpp"

namespace {
constexpr std::string_view INICIAIS = DadosDuelo::CASH_INICIAIS;

// Without the node: the deck's own letters outside the initial classes, in
// the deck's order, each once (also letters of no class).
std::string fora_das_iniciais(std::string_view letras) {
    std::string r;
    for (char k : letras)
        if (INICIAIS.find(k) == std::string_view::npos && r.find(k) == std::string::npos) r += k;
    return r;
}

}  // namespace

// Calling it again finds the existing node by name, so one tree does not end up with two wallets.
Carteira* Cash::instalar(eng::SceneTree& arvore) {
    if (auto* c = arvore.service<Carteira>(Carteira::NOME)) return c;
    return arvore.root().add<Carteira>();
}

Carteira* Cash::carteira() {
    eng::SceneTree* t = eng::SceneTree::current();
    return t ? t->service<Carteira>(Carteira::NOME) : nullptr;
}

bool Cash::logado() {
    Carteira* c = carteira();
    return c && c->logado();
}

int Cash::saldo() {
    Carteira* c = carteira();
    return c ? c->saldo() : 0;
}

std::string Cash::liberadas() {
    Carteira* c = carteira();
    return c ? c->liberadas() : std::string(INICIAIS);
}

bool Cash::liberada(char k) {
    if (Carteira* c = carteira()) return c->liberada(k);
    // The zero letter counts as locked.
    return k != 0 && INICIAIS.find(k) != std::string_view::npos;
}

int Cash::preco(char k) {
    return DadosDuelo::preco(k);
}

int Cash::falta(char k) {
    Carteira* c = carteira();
    // With no balance to subtract, the whole price is missing.
    return c ? c->falta(k) : preco(k);
}

int Cash::podem_liberar() {
    Carteira* c = carteira();
    if (!c || !c->logado()) return 0;
    // Each class is measured against the full balance on its own: with 100 in cash and two locked
    // classes at 80, the answer is 2 although one purchase uses up the money for the other.
    int n = 0;
    for (char k : DadosDuelo::ORDEM_CLASSES)
        if (!c->liberada(k) && c->falta(k) == 0) ++n;
    return n;
}

std::string Cash::bloqueadas(std::string_view letras) {
    if (Carteira* c = carteira()) return c->bloqueadas(letras);
    return fora_das_iniciais(letras);
}

std::string Cash::bloqueadas(const Contagem& deck) {
    // One letter per class is enough, since the answer names a class once: counts A=3, D=0, G=1
    // become the letters A and G.
    std::string letras;
    for (const auto& [k, n] : deck)
        if (n > 0) letras += k;
    return bloqueadas(letras);
}

std::string Cash::_bloqueadas_json(const base::Json& deck) {
    return bloqueadas(Carteira::letras_json(deck));
}

base::Connection Cash::ligar_mudou(std::function<void()> f) {
    Carteira* c = carteira();
    return c ? c->mudou.connect(std::move(f)) : base::Connection();
}

base::Connection Cash::ligar_ganho(std::function<void(const Ganho&)> f) {
    Carteira* c = carteira();
    return c ? c->ganho.connect(std::move(f)) : base::Connection();
}

base::Connection Cash::ligar_desbloqueio(std::function<void(const std::string&, bool, const std::string&)> f) {
    Carteira* c = carteira();
    return c ? c->desbloqueio.connect(std::move(f)) : base::Connection();
}

void Cash::atualizar() {
    if (Carteira* c = carteira()) c->atualizar();
}

void Cash::desbloquear(char k) {
    if (Carteira* c = carteira()) c->desbloquear(k);
}
