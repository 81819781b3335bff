#pragma once
#include <string_view>

#include "base/sinal.hpp"
#include "game/comum/registros_partida.hpp"

// What the match controller asks of the wallet node "Carteira" under the
// root (and of its facade Cash): the node that lives for the whole run
// implements this. Without such a node no result is recorded, the balance
// shown is 0 and the player counts as signed out.
class CarteiraPartida {
public:
    virtual ~CarteiraPartida() = default;
    // Queues the result of a match against the computer ("v", "e" or "d").
    virtual void resultado_ia(std::string_view resultado, int rodada, int nivel) = 0;
    virtual void tutorial_concluido() = 0;
    virtual int saldo() const = 0;
    // The tutorial reward is still waiting for the server's word.
    virtual bool tutorial_pendente() const = 0;
    // Signed in (Cash.logado).
    virtual bool logado() const = 0;

    // A gain arrived; mudou comes first when one server message carries both.
    base::Signal<const Ganho&> ganho;
    base::Signal<> mudou;
};
