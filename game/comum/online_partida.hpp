#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "base/json.hpp"
#include "engine/core/node.hpp"

class Partida;

// What the match controller asks of the online lockstep, its child
// "ControleOnline": the queue of remote moves, its flags and the
// connection's notifications. The lockstep implements it and sets the
// factory; without one an online match receives no remote move.
class OnlinePartida : public eng::Node {
public:
    OnlinePartida() : eng::Node("ControleOnline") {}

    virtual void reiniciar() = 0;
    // A move of the opponent (srv -1) or of the server on behalf of side srv.
    virtual void receber_jogada(int n, const base::Json& jogada, int64_t hash, int srv) = 0;
    // Applies what can be applied now.
    virtual void drenar() = 0;
    virtual void oponente(std::string_view estado) = 0;
    virtual void conexao(std::string_view estado) = 0;
    virtual void erro_rede(std::string_view mensagem) = 0;
    // The player confirmed resigning.
    virtual void desistir() = 0;
    // Stops the watch of a missing move number.
    virtual void parar_lacuna() = 0;

    virtual bool sem_rede() const = 0;
    virtual bool oponente_fora() const = 0;
    virtual bool tem_remotas() const = 0;

    static inline std::function<std::unique_ptr<OnlinePartida>(Partida&)> fazer;
};
