#pragma once
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "engine/core/task.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/math3d.hpp"

namespace eng {
class StandardMaterial;
class Tween;
}  // namespace eng

class Arena3D;
class Peca3D;
struct EstadoDuelo;
struct EventoDuelo;

// The 3D sequence of a played card, between the play and the showing of its
// rule effects: library effects, sweeps of light over the board, camera
// shakes, piece reactions, sounds and a short dimming of the scene. Also a
// main tower's fall. It only reads the duel state and its queue.
//
//   cartas->ritmo = demo ? 0.5 : 1.0;
//   co_await cartas->tocar(ev, {fila.begin(), fila.end()}, estado);
//
// Every wait of a sequence is scaled by `ritmo` (effects, delayed calls and
// dimmings keep their length) and checks the generation: after cancelar a
// running sequence never resumes, and neither does its caller. The tower
// fall waits on plain timers instead and always completes.
class EfeitosCartas : public eng::Node {
public:
    static constexpr float ONDA_VEL = 8.0f;      // units per second of the fall's shockwave
    static constexpr double ONDA_INICIO = 0.6;   // from the collapse to the shockwave
    static constexpr eng::Color COR_SEM_CARTA = eng::Color::rgba8(0xc7, 0x9b, 0xff);

    // The effect colour of a card id; COR_SEM_CARTA for an unknown id.
    static eng::Color cor(std::string_view id);

    EfeitosCartas() : eng::Node("EfeitosCartas") {}

    // The arena whose library, board, camera, light and piece views it drives.
    Arena3D* arena = nullptr;
    // The factor of every sequence wait: 0.5 in the demo match, 1.0 otherwise.
    double ritmo = 1.0;

    // Plays the sequence of the card event `ev` ("carta"). `seguintes` are the
    // events queued behind it; they are read at once (the summoned places and
    // the healed piece, up to the next "carta" or "turno") and never kept, so
    // the queue may change while the sequence runs. Resumes after the
    // sequence's last wait; never when cancelled meanwhile.
    eng::Task<> tocar(const EventoDuelo& ev, std::span<const EventoDuelo> seguintes, const EstadoDuelo& e);
    // Stops every running sequence at its next wait, drops the delayed calls
    // not yet run and puts the light back at once.
    void cancelar();
    // The shared stone material of the wall card.
    std::shared_ptr<eng::StandardMaterial> material_muro();

    // The fall of a main tower: the collapse with its blasts and smoke, then
    // a shockwave that knocks over each view of `time` as it reaches it.
    // Views freed or dead by then are skipped. Resumes 0.2 s after the last
    // piece lands (0.8 s in all with nobody to knock over).
    eng::Task<> queda_torre(Peca3D* torre, std::vector<Peca3D*> time);

    int geracao() const { return _geracao; }

private:
    int _geracao = 0;
    base::Signal<> _nunca;  // never emitted: a cancelled sequence waits on it
    std::shared_ptr<eng::Tween> _escuro;
    float _brilho_base = -1;
    float _sol_base = -1;
    std::shared_ptr<eng::StandardMaterial> _mat_muro;
};
