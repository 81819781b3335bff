#pragma once
#include <string>

#include "base/json.hpp"
#include "base/sinal.hpp"

// What the wallet, the deck store and the deck builder ask of the server
// connection node "Rede": its account state, its queued send, the deck-set
// send and the four notifications they follow. By default it relays the
// live Rede node; tests install their own. Only `no` ever makes the node.
class ConexaoCash {
public:
    virtual ~ConexaoCash() = default;

    // Signed in on the account.
    virtual bool logado() const = 0;
    // A request: sent at once on an open socket, queued while one opens,
    // otherwise a connection is opened for it.
    virtual void mandar(const base::Json& msg) = 0;
    // Sends the whole deck set (only while signed in and connected).
    virtual void enviar_decks() = 0;
    // The player's text of a server error message {"codigo", "msg", ...}.
    virtual std::string texto_erro(const base::Json& erro) const = 0;

    base::Signal<bool> conta;                     // signed in or out
    base::Signal<const base::Json&> cash;         // a "cash" message
    base::Signal<const base::Json&> cash_erro;    // an "erro" with codigo "cash"
    base::Signal<const base::Json&> decks_conta;  // refused names, after each imported deck set

    // The connection when it exists; never creates it.
    static ConexaoCash* existente();
    // The connection, made when it does not exist yet.
    static ConexaoCash* no();
    // A connection that takes the place of the Rede node (nullptr gives it
    // back); the owner keeps it alive and calls instalar(nullptr) before it dies.
    static void instalar(ConexaoCash* conexao);
};
