#pragma once
#include <string_view>

#include "engine/core/node.hpp"
#include "engine/core/task.hpp"
#include "engine/gfx/color.hpp"
#include "engine/gfx/math3d.hpp"
#include "game/regras/casa.hpp"

class Efeitos3D;
class Partida;
class Peca3D;
struct EventoDuelo;
struct PecaDuelo;

// Plays one rule event as what the player sees and hears: the piece views'
// animations, the arena's effects, sounds, floating texts, HUD banners and
// HUD updates, with fixed waits (halved in the demo). The controller's child
// "Animador"; the controller drains the state's queue one event at a time
// and waits for each. It never changes the duel state and checks no
// generation: a view that disappears during a wait is looked up again
// before it is touched.
//
//   co_await animador->animar(e->eventos.pop_front());
class AnimadorEventos : public eng::Node {
public:
    static constexpr eng::Color COR_DANO = eng::Color::rgba8(0xff, 0x6b, 0x6b);
    static constexpr eng::Color COR_CURA = eng::Color::rgba8(0x6d, 0xff, 0xa0);
    static constexpr eng::Color COR_BUFF = eng::Color::rgba8(0xff, 0xd2, 0x3f);
    static constexpr eng::Color COR_TIRO_TORRE = eng::Color::rgba8(0xff, 0xc9, 0x4a);

    explicit AnimadorEventos(Partida& p);

    eng::Task<> animar(EventoDuelo ev);
    // s seconds, s/2 in the demo.
    eng::Task<> esperar(double s);

    // The last blow, kept between events.
    eng::Vec3 golpe_de, golpe_para;
    Casa golpe_casa{-99, -99};
    bool tem_golpe = false;

private:
    eng::Task<> _aguardar(eng::Task<> t);
    eng::Task<> _ataque(const EventoDuelo& ev);
    eng::Task<> _dano(const EventoDuelo& ev);
    eng::Task<> _morte(const EventoDuelo& ev);
    eng::Task<> _movimento(const EventoDuelo& ev);
    eng::Task<> _invocar(const EventoDuelo& ev);
    eng::Task<> _retroceder(const EventoDuelo& ev);
    eng::Task<> _obra(const EventoDuelo& ev);
    eng::Task<> _estado(const EventoDuelo& ev);
    eng::Task<> _carta(const EventoDuelo& ev);
    eng::Task<> _turno(const EventoDuelo& ev);
    eng::Task<> _partida(const EventoDuelo& ev);

    Peca3D* _modelo(int id) const;
    const PecaDuelo* _peca(int id) const;
    eng::Vec3 _mundo(Casa c) const;
    // The view's place, else its state piece's cell.
    eng::Vec3 _pos(const Peca3D* m, int id) const;
    Efeitos3D* _fx() const;
    // Life, maximum, shield and bonus of the view from its state piece.
    void _barras(int id) const;
    void _status(int id) const;
    bool _hud_visivel() const;
    bool _lado_local(int lado) const;
    void _texto(eng::Vec3 pos, std::string_view t, eng::Color cor, float tam = 64) const;
    void _tremer(float f) const;
    void _torres_vida() const;
    void _torres_estado() const;

    Partida& p_;
};
