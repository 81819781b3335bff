#pragma once
// What the card choreography's tests share: an arena under the root with a
// library, a choreographer, a camera, an environment and a sun, played on
// the virtual clock of the effect tests.
#include <optional>
#include <string_view>
#include <vector>

#include "efeitos_fixture.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/world_environment.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/regras/evento_duelo.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/efeitos_cartas.hpp"
#include "game/scenes/duelo/peca_3d.hpp"

// An arena under the root, with whatever of its parts it has not made itself.
class CartasTest : public EfeitosTest {
protected:
    CartasTest() {
        arena_ = tree_.root().add<Arena3D>();
        if (!arena_->efeitos) arena_->efeitos = arena_->add<Efeitos3D>();
        if (!arena_->cartas) arena_->cartas = arena_->add<EfeitosCartas>();
        arena_->cartas->arena = arena_;
        if (!arena_->camera) arena_->camera = arena_->add<CameraArena>();
        if (!arena_->ambiente) arena_->ambiente = arena_->add<eng::WorldEnvironment>("Ambiente");
        if (!arena_->sol) arena_->sol = arena_->add<eng::DirectionalLight3D>("Sol");
        arena_->ambiente->environment.brightness = 1.0f;
        arena_->sol->set_energy(1.4f);
        efeitos_ = arena_->efeitos;
        passo(DT);
    }

    EfeitosCartas& cartas() { return *arena_->cartas; }

    // Plays a card; the task runs on while the test steps time.
    eng::Task<> tocar(std::string_view carta, int jogador = 0, int alvo = -1, Casa casa = {-1, -1},
                      std::vector<EventoDuelo> seguintes = {}) {
        evento_ = evento::carta(jogador, carta, alvo, casa);
        seguintes_ = std::move(seguintes);
        return cartas().tocar(evento_, seguintes_, estado_);
    }
    // Seconds until a card's sequence returns, or nullopt when it does not within `limite`.
    std::optional<double> duracao(std::string_view carta, double ritmo, int alvo = -1, double limite = 4) {
        cartas().ritmo = ritmo;
        eng::Task<> t = tocar(carta, 0, alvo);
        const double d = ate([&] { return t.done(); }, limite);
        if (!t.done()) return std::nullopt;
        return d;
    }
    // A piece view of the arena, or nullptr while the arena makes none.
    Peca3D* peca(int id, char tipo, int dono, Casa c) { return arena_->criar_peca(id, tipo, dono, c, 5, 5); }

    float brilho() const { return arena_->ambiente->environment.brightness; }
    float sol() const { return arena_->sol->energy(); }

    Arena3D* arena_ = nullptr;
    EstadoDuelo estado_ = EstadoDuelo::vazio();
    EventoDuelo evento_;
    std::vector<EventoDuelo> seguintes_;
};
