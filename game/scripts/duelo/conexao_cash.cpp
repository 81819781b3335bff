/*
 * Chooses the connection the callers get: the installed one if there is one, otherwise a single
 * relay over the Rede node. The relay re-emits the node's four signals as its own, so listeners
 * stay connected to the relay when the node is replaced. It moves to a new node only when
 * existente or no is called.
 */
#include "game/scripts/duelo/conexao_cash.hpp"

#include "game/scripts/online/erros_servidor.hpp"
#include "game/scripts/online/rede.hpp"

namespace {

// Relays the live Rede node: follows whichever node is live when asked.
class ConexaoRede final : public ConexaoCash {
public:
    ConexaoCash* de(Rede* r) {
        if (!r) return nullptr;
        // The pointer alone is not enough: a new node can be created at the address of a dead one,
        // and then only the expired vivo_ shows that the signals must be connected again. Clearing
        // first keeps a replaced node from being relayed too.
        if (r != rede_ || !vivo_) {
            conexoes_.clear();
            rede_ = r;
            vivo_ = eng::NodeRef<Rede>(*r);
            conexoes_ += r->conta.connect([this](bool l) { conta.emit(l); });
            conexoes_ += r->cash.connect([this](const base::Json& m) { cash.emit(m); });
            conexoes_ += r->cash_erro.connect([this](const base::Json& m) { cash_erro.emit(m); });
            conexoes_ += r->decks_conta.connect([this](const base::Json& m) { decks_conta.emit(m); });
        }
        return this;
    }
    bool logado() const override { return vivo_ && vivo_->logado(); }
    void mandar(const base::Json& msg) override {
        // With the node gone the message is dropped, not queued here.
        if (vivo_) vivo_->_mandar(msg);
    }
    void enviar_decks() override {
        if (vivo_) vivo_->enviar_decks();
    }
    std::string texto_erro(const base::Json& erro) const override { return ErrosServidor::texto(erro); }

private:
    Rede* rede_ = nullptr;
    eng::NodeRef<Rede> vivo_;
    base::ScopedConnections conexoes_;
};

// Borrowed, not owned.
ConexaoCash* instalada = nullptr;

ConexaoRede& rede() {
    static ConexaoRede r;
    return r;
}

}  // namespace

ConexaoCash* ConexaoCash::existente() {
    return instalada ? instalada : rede().de(Rede::existente());
}

ConexaoCash* ConexaoCash::no() {
    return instalada ? instalada : rede().de(Rede::no());
}

void ConexaoCash::instalar(ConexaoCash* conexao) {
    instalada = conexao;
}
