#pragma once
#include "base/json.hpp"
#include "base/sinal.hpp"

// What the shop node asks of the connection node "Rede" under the root: the
// node that lives for the whole run implements this. Without such a node
// the shop sends nothing and hears nothing.
class RedeLoja {
public:
    virtual ~RedeLoja() = default;
    // The account is a team account (the live node's flag).
    virtual bool da_equipe() const = 0;
    // An account token is stored.
    virtual bool logado() const = 0;
    // Sends now when the socket is open, queues while one is being opened,
    // else opens a connection with this message first.
    virtual void _mandar(const base::Json& m) = 0;

    base::Signal<bool> conta;                        // signed in or not, after each change
    base::Signal<const base::Json&> loja_estado;     // a "loja" message, team accounts only
    base::Signal<const base::Json&> loja_erro;       // an "erro" with codigo "loja"
    base::Signal<const base::Json&> eventos_estado;  // an "eventos" message, team accounts only
};
