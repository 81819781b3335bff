#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/pcg32.hpp"
#include "base/sinal.hpp"
#include "engine/core/node.hpp"
#include "engine/core/task.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/gfx/math3d.hpp"
#include "game/regras/casa.hpp"

namespace eng {
class Mesh3D;
class Node3D;
class StandardMaterial;
class Tween;
}  // namespace eng

class Arena3D;
class Efeitos3D;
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
    static constexpr float ONDA_VEL = 8.0f;     // units per second of the fall's shockwave
    static constexpr double ONDA_INICIO = 0.6;  // from the collapse to the shockwave
    static constexpr eng::Color COR_SEM_CARTA = eng::Color::rgba8(0xc7, 0x9b, 0xff);

    // The effect colour of a card id; COR_SEM_CARTA for an unknown id.
    static eng::Color cor(std::string_view id);

    EfeitosCartas();
    ~EfeitosCartas() override;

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
    // What a sequence needs of its card event, read when the card is played:
    // the event, the queue and the state may change before the sequence ends.
    struct Lance {
        std::string carta;
        int j = 0;     // the side that played it
        float s = 1;   // +1 for side 0, -1 for side 1: toward the enemy is -s along z
        eng::Color c;  // the card's colour
        Casa casa{-1, -1};
        Peca3D* alvo = nullptr;          // valid only until the first wait
        eng::Vec3 p;                     // the target's position
        eng::Vec3 t;                     // the player's tower point
        eng::Vec3 inimiga;               // the enemy's tower point
        std::vector<eng::Vec3> lugares;  // summoned places (conv, resu, templo)
        eng::Vec3 destino;               // where the drain's orb goes
        int alcance_torre = 2;
    };
    using Sequencia = eng::Task<> (EfeitosCartas::*)(Lance);

    // The arena's library (a library of its own when there is none).
    Efeitos3D* _fx();
    // Points in the library's frame.
    eng::Vec3 _pos(const eng::Node3D& n);
    eng::Vec3 _mundo(Casa c);
    // The living tower's position, else the middle of that side's back row.
    eng::Vec3 _ponto_torre(int lado);
    float _sortear(float a, float b);
    // A call after t seconds of real time (now for t <= 0), dropped when the
    // generation changes first or when `dono` (the choreographer when none)
    // is freed.
    void _depois(double t, std::function<void()> fn, eng::Node* dono = nullptr);
    // Waits w × ritmo; a cancel meanwhile leaves the chain waiting forever.
    eng::Task<> _esperar(double w);
    eng::Task<> _parar_se_cancelado(int g);
    void _escurecer(float quanto, float entra, float segura, float sai);
    void _varrer(int modo, eng::Vec2 origem, float dist, float dur, eng::Color cor, float dir, float largura,
                 eng::Vec2 faixa_z = {-99, 99}, float alcance = 99, float sombra = 0);
    void _tremer(float s);
    static void _som(std::string_view nome, float db, float tom);

    static Sequencia _sequencia(std::string_view carta, bool com_alvo);
    // At the player's own tower.
    eng::Task<> _grito(Lance l);
    eng::Task<> _chuva(Lance l);
    eng::Task<> _onda(Lance l);  // reforco and formacao
    eng::Task<> _muro(Lance l);
    eng::Task<> _cerco(Lance l);
    eng::Task<> _emerg(Lance l);
    eng::Task<> _extra(Lance l);
    eng::Task<> _volta(Lance l);
    // Summons.
    eng::Task<> _surgir(Lance l);   // conv, resu and templo
    eng::Task<> _invocar(Lance l);  // golem and kayma
    // On the target view.
    eng::Task<> _furia(Lance l);
    eng::Task<> _esc(Lance l);
    eng::Task<> _cura(Lance l);
    eng::Task<> _armadura(Lance l);
    eng::Task<> _raio(Lance l);
    eng::Task<> _vendaval(Lance l);
    eng::Task<> _protecao(Lance l);
    eng::Task<> _raizes(Lance l);
    eng::Task<> _maldicao(Lance l);
    eng::Task<> _gelo(Lance l);
    eng::Task<> _fraq(Lance l);
    eng::Task<> _exec(Lance l);
    eng::Task<> _cata(Lance l);
    eng::Task<> _sac(Lance l);
    eng::Task<> _dreno(Lance l);
    eng::Task<> _outra(Lance l);  // tele and any other card with a target
    eng::Task<> _sem_alvo(Lance l);

    int _geracao = 0;
    base::Signal<> _nunca;  // never emitted: a cancelled sequence waits on it
    std::shared_ptr<eng::Tween> _escuro;
    float _brilho_base = -1;
    float _sol_base = -1;
    std::shared_ptr<eng::StandardMaterial> _mat_muro;
    std::shared_ptr<eng::Mesh3D> _malha_muro;  // a unit box, scaled per stone
    Efeitos3D* _reserva = nullptr;
    base::Pcg32 _rng;
};
