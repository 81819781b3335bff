#pragma once
#include <cstdint>

#include "base/json.hpp"

struct EstadoDuelo;

// What the match controller asks of the connection node "Rede" under the
// root: the node that lives for the whole run implements this. Without such
// a node the cached balance is not applied and nothing is sent.
class RedePartida {
public:
    virtual ~RedePartida() = default;
    // Puts the balance table cached for the current server in force.
    virtual void usar_balanco() = 0;
    // One local move of an online match, with its number, the state hash
    // after it and the side to move after it.
    virtual void enviar_jogada(int n, const base::Json& jogada, uint32_t hash, int vez) = 0;
    // The local side is ready for this half-turn.
    virtual void pronto() = 0;
    // The duel of the running online match ended: sends "fim" and forgets the resumable match.
    virtual void avisar_fim(const EstadoDuelo& e) = 0;
    // The socket is open.
    virtual bool aberta() const = 0;
    // The running online match is a ranked one.
    virtual bool ranqueada_atual() const = 0;
};
