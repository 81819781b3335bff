/*
 * Takes the place of the server connection in the duel tests, so sign-in is steered by a plain
 * field and sent messages can be read back in order.
 */
#pragma once
#include <string>
#include <vector>

#include "base/json.hpp"
#include "game/scripts/duelo/conexao_cash.hpp"

// A connection that records what is sent; installed for its lifetime.
class ConexaoFalsa final : public ConexaoCash {
public:
    ConexaoFalsa() { instalar(this); }
    ~ConexaoFalsa() override { instalar(nullptr); }
    bool logado() const override { return entrou; }
    void mandar(const base::Json& msg) override { enviados.push_back(msg); }
    void enviar_decks() override { ++envios_decks; }
    std::string texto_erro(const base::Json& erro) const override { return "srv:" + base::texto(erro, "msg"); }

    std::vector<std::string> tipos() const {
        std::vector<std::string> r;
        for (const auto& m : enviados) r.push_back(base::texto(m, "t"));
        return r;
    }

    // Changing this emits nothing; a test that needs the wallet to react must also emit conta.
    bool entrou = false;
    std::vector<base::Json> enviados;
    int envios_decks = 0;
};
