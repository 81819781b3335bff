#pragma once
#include <functional>
#include <memory>

#include "engine/core/node.hpp"
#include "game/regras/casa.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"

class Partida;
struct EstadoDuelo;
struct PecaDuelo;

// What the match controller asks of a guide, the child that drives the
// scripted tutorial or a piece training: the state it starts from and its
// say at fixed points of the turn loop. The guides implement it and set
// their factory; without a factory the mode plays as a plain match.
class GuiaPartida : public eng::Node {
public:
    using eng::Node::Node;

    // The duel the guided match starts from.
    virtual EstadoDuelo criar_estado() = 0;
    // Before each step of the turn loop; true when the guide took the step.
    virtual bool antes_do_passo() = 0;
    // After each step and each tap, in place of the coach hints.
    virtual void atualizar() = 0;
    // A board tap outside the card phase; false refuses it.
    virtual bool pode_tocar(Casa casa, const PecaDuelo* peca) = 0;
    // The painting of the board, before it is shown.
    virtual void filtrar(Tabuleiro3D::Destaques& d) = 0;
    // The duel ended: the guide shows its own end.
    virtual void fim() = 0;
    // The skip button.
    virtual void pular() = 0;

    // Factories: the tutorial (GuiaDuelo) and the training of a class (GuiaPeca).
    static inline std::function<std::unique_ptr<GuiaPartida>(Partida&)> fazer_tutorial;
    static inline std::function<std::unique_ptr<GuiaPartida>(Partida&, char classe)> fazer_treino;
};
