// The fall of a main tower.
#include <algorithm>
#include <cmath>

#include "game/regras/dados_duelo.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scenes/duelo/efeitos_cartas.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/ui/tema/estilo.hpp"

using eng::Color;
using eng::Vec3;

namespace {

constexpr Vec3 CIMA{0, 1, 0};

}  // namespace

// Its waits are plain timers, so it always completes; a
// cancel drops only the delayed calls scheduled before it.

eng::Task<> EfeitosCartas::queda_torre(Peca3D* torre, std::vector<Peca3D*> time) {
    // Held as references that can be checked later, since a piece may be freed during the wait
    // before the wave. Null entries are dropped here.
    std::vector<eng::NodeRef<Peca3D>> pecas;
    for (Peca3D* v : time)
        if (v) pecas.emplace_back(*v);
    // Both positions are copied now because the tower may be gone after the wait. p0 places the
    // effects, while p0_mundo serves for world distances. Without a tower, both stand for the
    // effects node's own origin.
    const Vec3 p0 = torre ? _pos(*torre) : Vec3{};
    const Vec3 p0_mundo = torre ? torre->global_position() : _fx()->to_global({});
    const Color cor = Estilo::COR_TIME[torre && torre->dono == 1 ? 1 : 0];
    const Color pedras[2] = {Color::hex("#8a8f99"), Color::hex("#5b6068")};

    _som("explosao", 0, 1.0f);
    _tremer(0.45f);
    _fx()->faiscas(p0 + CIMA * 1.1f, Efeitos3D::clarear(cor, 0.5f), 22, 0.7f, 2.6f, 0.35f, 3.0f, CIMA, 70, 0.14f);
    // Spawned, not awaited, so the collapse runs alongside the blasts timed below.
    if (torre) eng::spawn(torre->desabar(1.5));
    // Blasts running down its height.
    for (int i = 0; i < 9; ++i) {
        // Height falls from 1.5 at i = 0 through 0.8 at i = 4 to 0.1 at i = 8, while the delay
        // grows from 0.15 to 1.19.
        const float h = 1.5f - 1.4f * float(i) / 8;
        const Vec3 q = p0 + Vec3{_sortear(-0.2f, 0.2f), 0, _sortear(-0.2f, 0.2f)};
        std::vector<Color> cores =
            i % 3 == 2 ? std::vector<Color>{pedras[0], pedras[1]} : std::vector<Color>{cor, pedras[i % 2]};
        _depois(0.15 + 0.13 * i, [this, i, h, q, p0, cores = std::move(cores)] {
            Efeitos3D& fx = *_fx();
            fx.explosao(q + CIMA * (h - 0.35f), cores, 16, 1.3f);
            if (i % 3 == 0)
                fx.faiscas(q + CIMA * h, Color::hex("#ffc46b"), 10, 0.5f, 2.2f, 0.2f, 4.0f, CIMA, 80, 0.12f);
            if (i % 2 == 0) fx.poeira(p0, 0.9f);
        });
    }
    _depois(0.5, [this, p0] { _fx()->fumaca_subindo(p0 + CIMA * 0.4f, 14, 1.8f, 1.3f); });
    _depois(1.0, [this, p0] { _fx()->fumaca_subindo(p0 + CIMA * 0.2f, 10, 1.6f, 1.1f); });

    co_await eng::wait(ONDA_INICIO);

    _som("tremor", 0, 1.0f);
    _tremer(0.85f);
    // The ring's time is derived from ONDA_VEL, the same speed that sets the pieces' delays below,
    // so changing that constant keeps ring and falls in step.
    _fx()->choque(p0, Efeitos3D::clarear(cor, 0.55f), 9.0f, 9.0f / ONDA_VEL + 0.3f, 0.035f);
    _fx()->choque(p0, Color::hex("#fff1c4"), 2.2f, 0.35f, 0.08f);
    _fx()->poeira(p0, 1.6f);
    // Each piece falls as the wave reaches it.
    double ultimo = -1;
    for (const auto& ref : pecas) {
        Peca3D* v = ref.get();
        // Pieces freed, dead or about to be deleted since the start are passed over and don't
        // lengthen the final wait.
        if (!v || v->morta || v->is_queued_for_deletion()) continue;
        const double d =
            std::hypot(v->global_position().x - p0_mundo.x, v->global_position().z - p0_mundo.z) / ONDA_VEL;
        // The landing point comes back in world space and is converted, because the effects are
        // placed in their node's local space.
        const Vec3 pouso = _fx()->to_local(v->derrubar(p0_mundo, d));
        const bool pesada = v->tipo == 'Y';
        const bool obra = DadosDuelo::e_construcao(v->tipo);
        // Landing time is the wave's arrival plus the fall: with d = 0.5, a heavy piece lands at
        // 1.25 and another at 0.96.
        const double golpe = d + (pesada ? 0.75 : 0.46);
        ultimo = std::max(ultimo, golpe);
        _depois(
            golpe,
            [this, pouso, obra, pedras] {
                _fx()->poeira(pouso, 0.55f);
                if (obra) _fx()->explosao(pouso, {pedras[0], pedras[1]}, 10, 0.8f);
            },
            v);
        if (pesada) _depois(golpe, [this] { _tremer(0.35f); });
    }
    // ultimo is still -1 if no piece fell, which gives a bare 0.2; otherwise the task ends 0.2
    // after the last landing.
    co_await eng::wait(ultimo < 0 ? 0.2 : ultimo + 0.2);
}
