#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "base/arquivos.hpp"
#include "base/pcg32.hpp"
#include "base/relogio.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/input_event.hpp"
#include "game/regras/balanco.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/ui/duelo/hud/hud_duelo.hpp"
#include "jogo/ui/tema/tema_fixture.hpp"

// A search clock that moves a whole second at every read: each search does
// its first iteration only, so the computer answers at once and alike on
// every run, whatever the machine.
class RelogioDeSaltos final : public base::Relogio {
public:
    int64_t ms() const override { return leituras_.fetch_add(1) * 1000; }
    int64_t unix_s() const override { return 0; }

private:
    mutable std::atomic<int64_t> leituras_{0};
};

// A scene tree with the interface and the style kit (TemaTest), the options
// in a temporary folder, a fixed duel seed, the arena under the root and a
// match controller made the way the navigator makes it.
class PartidaTest : public TemaTest {
protected:
    static constexpr int64_t SEMENTE = 7;

    PartidaTest() : usuario_(pasta_.caminho()), ruido_(99) {
        Partida::configurar(&usuario_);
        Balanco::padrao();
        eng::settings().set("sonda/semente", SEMENTE);
        ui_.set_viewport({720, 1280});
        arena = tree_.root().add<Arena3D>();
        // The arena's parts, for as long as its own body does not make them.
        if (!arena->camera) arena->camera = arena->add<CameraArena>();
        if (!arena->tabuleiro) arena->tabuleiro = arena->add<Tabuleiro3D>();
        arena->camera->set_viewport_size(ui_.viewport_size());
    }
    ~PartidaTest() override {
        if (partida) tree_.root().remove_child(*partida);
        eng::settings().erase("sonda/semente");
        Partida::configurar(nullptr);
        Balanco::padrao();
    }

    // The controller; with a HUD unless it is the demo. Search clock and noise are lent.
    Partida& criar(bool demo = false, const std::function<void(Partida&)>& ajustar = {}) {
        auto p = std::make_unique<Partida>();
        if (demo) {
            p->set_name("Demo");
            p->demo = true;
            p->ms_ia = IADuelo::DEMO_MS;
        } else {
            hud = tela().add<HudDuelo>();
            p->hud = hud;
        }
        p->arena = arena;
        p->recursos_ia = {&relogio_ia_, &ruido_};
        if (ajustar) ajustar(*p);
        partida = tree_.root().add_child(std::move(p));
        if (hud) {
            conexoes_ += hud->carta_escolhida.connect([this](const std::string& id) { partida->_on_carta(id); });
            conexoes_ += hud->passar_turno.connect([this] { partida->_on_passar(); });
            conexoes_ += hud->construir_torre.connect([this] { partida->_on_construir(); });
            conexoes_ += hud->mao_medida.connect([this] { partida->_mao_medida(); });
        }
        return *partida;
    }

    // The camera still (no glide), so a cell's screen point is where a tap finds it.
    void firmar_camera() {
        CameraArena& cam = *arena->camera;
        if (cam.distancia() <= 0 || cam.global_position().y < 1.0f) {
            cam.set_position({0, 14, 9});
            cam.look_at({0, 0, 0});
        }
        for (int i = 0; i < 120 && cam.em_transicao(); ++i) quadro();
    }

    eng::Vec2 ponto_da_casa(Casa c) { return arena->camera->project(arena->mundo(c)); }

    // A tap as the interface hands it on: down and up at one point.
    void tocar(eng::Vec2 p) {
        partida->entrada({.type = eng::InputType::Press, .pointer = 0, .position = p, .touch = true, .pressed = true});
        partida->entrada({.type = eng::InputType::Release, .pointer = 0, .position = p, .touch = true});
    }
    void tocar_casa(Casa c) {
        firmar_camera();
        const eng::Vec2 p = ponto_da_casa(c);
        ASSERT_EQ(arena->tabuleiro->casa_na_tela(*arena->camera, p), c) << "o toque não cai na casa";
        tocar(p);
    }

    // One frame; a search under way is let finish first, so the virtual
    // clock does not run on while the worker thread thinks in real time.
    void passo(double dt = 1.0 / 30) {
        while (partida && partida->pensando()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        quadro(dt);
    }

    // Steps until the controller is free (or the limit in seconds passes).
    bool ate_livre(double limite = 60) {
        const double fim = tree_.time() + limite;
        while (tree_.time() < fim) {
            if (partida->_livre() && !partida->pensando()) return true;
            passo();
        }
        return false;
    }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    RelogioDeSaltos relogio_ia_;
    base::Pcg32 ruido_;
    Arena3D* arena = nullptr;
    HudDuelo* hud = nullptr;
    Partida* partida = nullptr;
    base::ScopedConnections conexoes_;
};
