#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <string>
#include <string_view>

#include "engine/gfx/window.hpp"
#include "engine/os/app_events.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sdl_input.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/camera_arena.hpp"
#include "game/scenes/duelo/tabuleiro_3d.hpp"
#include "game/scenes/telas_online.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/guia_duelo.hpp"
#include "jogo/scenes/navegador_fixture.hpp"

// The program's own input road under the real navigator and its real
// screens: SDL mouse and finger events go into the offscreen window's queue
// and come out of its poll into the app events and eng::SdlInput, as in the
// program's main loop, then through the interface's routing to the screens
// and to the board. Frames run on the virtual clock.
class PercursoTest : public NavegadorTest {
protected:
    PercursoTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        aberta_ = janela_.open({.title = "percurso", .width = 412, .height = 915, .resizable = false, .vsync = false});
        TelasNavegador::atuais() = {};
        TelasOnline::instalar();
        Carteira::configurar(&usuario_);
        Cash::instalar(tree_);
        GuiaDuelo::configurar(&usuario_);
        ui_.set_viewport(janela_.size());
        conexoes_ += eng::app_events().back_requested.connect(
            [this] { ui_.feed({.type = eng::InputType::Key, .key = eng::Key::Back}); });
        while (aberta_ && SDL_PollEvent(nullptr)) janela_.poll();  // the window's own opening events
    }
    ~PercursoTest() override {
        if (nav) tree_.root().remove_child(*nav);
        nav = nullptr;
        GuiaDuelo::configurar(nullptr);
        Carteira::configurar(nullptr);
    }
    void SetUp() override {
        if (!aberta_) GTEST_SKIP() << "no offscreen window here";
    }

    // One frame of the program: the window's events, then a step of the tree.
    void frame(double dt = 1.0 / 60) {
        // A search under way ends first: the virtual clock must not run on
        // while the worker thread thinks in real time.
        while (Partida* p = nav ? nav->partida_atual() : nullptr) {
            if (!p->pensando()) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        janela_.poll([this](const SDL_Event& e) {
            eng::app_events().handle(e);
            entrada_.feed(e, janela_.size());
        });
        passo(dt);
        // The program's renderer gives the camera the screen's size as it draws.
        if (nav && nav->arena && nav->arena->camera) nav->arena->camera->set_viewport_size(ui_.viewport_size());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void segundos(double s) { frames(int(s * 60 + 0.5)); }

    // The mouse, with its left button.
    void botao_mouse(eng::Vec2 p, bool desce) {
        SDL_Event e{};
        e.type = desce ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = desce ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(p.x);
        e.button.y = int(p.y);
        empurrar(e);
        mouse_ = p;
        mouse_desce_ = desce;
    }
    void mover_mouse(eng::Vec2 p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = int(p.x);
        e.motion.y = int(p.y);
        e.motion.xrel = int(p.x - mouse_.x);
        e.motion.yrel = int(p.y - mouse_.y);
        e.motion.state = mouse_desce_ ? SDL_BUTTON_LMASK : 0;
        empurrar(e);
        mouse_ = p;
    }
    // A click: press, a frame held, release, a frame.
    void clicar(eng::Vec2 p) {
        mover_mouse(p);
        botao_mouse(p, true);
        frame();
        botao_mouse(p, false);
        frame();
    }
    void clicar(const eng::Control& c) { clicar(centro(c)); }
    // A press held for a while before the release.
    void segurar(eng::Vec2 p, double s) {
        mover_mouse(p);
        botao_mouse(p, true);
        segundos(s);
        botao_mouse(p, false);
        frame();
    }
    // A drag with the mouse in steps of one frame.
    void arrastar_mouse(eng::Vec2 de, eng::Vec2 para, int passos = 8) {
        mover_mouse(de);
        botao_mouse(de, true);
        frame();
        for (int i = 1; i <= passos; ++i) {
            mover_mouse(de + (para - de) * (float(i) / float(passos)));
            frame();
        }
        botao_mouse(para, false);
        frame();
    }

    // A finger, in window units (SDL gives it as fractions of the window).
    void dedo(Uint32 tipo, eng::Vec2 p, SDL_FingerID id = 1) {
        SDL_Event e{};
        e.type = tipo;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / janela_.size().x;
        e.tfinger.y = p.y / janela_.size().y;
        e.tfinger.dx = (p.x - dedo_.x) / janela_.size().x;
        e.tfinger.dy = (p.y - dedo_.y) / janela_.size().y;
        e.tfinger.pressure = 1;
        empurrar(e);
        dedo_ = p;
    }
    void tocar(eng::Vec2 p) {
        dedo_ = p;
        dedo(SDL_FINGERDOWN, p);
        frame();
        dedo(SDL_FINGERUP, p);
        frame();
    }
    void tocar(const eng::Control& c) { tocar(centro(c)); }
    void arrastar_dedo(eng::Vec2 de, eng::Vec2 para, int passos = 8) {
        dedo_ = de;
        dedo(SDL_FINGERDOWN, de);
        frame();
        for (int i = 1; i <= passos; ++i) {
            dedo(SDL_FINGERMOTION, de + (para - de) * (float(i) / float(passos)));
            frame();
        }
        dedo(SDL_FINGERUP, para);
        frame();
    }
    void tecla_voltar() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        e.key.state = SDL_PRESSED;
        empurrar(e);
        frame();
    }

    static eng::Vec2 centro(const eng::Control& c) {
        const eng::Rect r = c.global_rect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    // The first visible control under `raiz` that answers `quer`.
    static eng::Control* achar(eng::Node& raiz, const std::function<bool(eng::Control&)>& quer) {
        for (size_t i = 0; i < raiz.child_count(); ++i) {
            eng::Node* n = raiz.child(i);
            auto* c = dynamic_cast<eng::Control*>(n);
            if (c && !c->is_visible_in_tree()) continue;
            if (c && quer(*c)) return c;
            if (eng::Control* f = achar(*n, quer)) return f;
        }
        return nullptr;
    }
    // A visible button by its text key, anywhere in the tree.
    eng::Button* botao(std::string_view chave) {
        return static_cast<eng::Button*>(achar(tree_.root(), [&](eng::Control& c) {
            auto* b = dynamic_cast<eng::Button*>(&c);
            return b && b->text() == chave;
        }));
    }
    // A visible label by its text key or text, anywhere in the tree.
    eng::Label* rotulo(std::string_view texto) {
        return static_cast<eng::Label*>(achar(tree_.root(), [&](eng::Control& c) {
            auto* l = dynamic_cast<eng::Label*>(&c);
            return l && (l->text() == texto || l->shown_text() == texto);
        }));
    }
    static eng::Control* por_nome(eng::Node& raiz, std::string_view nome) {
        return achar(raiz, [&](eng::Control& c) { return c.name() == nome; });
    }

    // The navigator open on the main menu after the warm-up frames.
    Navegador& menu() {
        tutorial_visto();
        Navegador& n = abrir();
        frames(30);
        return n;
    }

    // A match against the computer started from the menu's play button,
    // then put on the board `e` (side 0 to act), the biome notice closed by
    // a tap on its veil; `no_menu` runs on the menu before the play button.
    Partida& partida_em(EstadoDuelo e, const std::function<void(Navegador&)>& no_menu = {}) {
        Navegador& n = menu();
        if (no_menu) no_menu(n);
        clicar(*botao("menu.jogar"));
        for (int i = 0; i < 120 && !(n.partida_atual() && n.hud_atual()); ++i) frame();
        Partida* p = n.partida_atual();
        EXPECT_NE(p, nullptr);
        if (!p) throw std::runtime_error("no match");
        e.contra_ia = true;
        p->contra_ia = true;
        p->_comecar(std::make_unique<EstadoDuelo>(std::move(e)), false);
        ate([&] {
            if (n.hud_atual()->aviso_bioma_aberto()) tocar({20, janela_.size().y - 80});
            return p->_livre() && !n.hud_atual()->aviso_bioma_aberto() && !p->arena->camera->em_transicao();
        });
        return *p;
    }
    // Frames until `feito` answers true, at most `limite` seconds.
    bool ate(const std::function<bool()>& feito, double limite = 30) {
        for (int i = 0; i < int(limite * 60); ++i) {
            if (feito()) return true;
            frame();
        }
        return feito();
    }
    eng::Vec2 ponto_da_casa(Casa c) {
        Partida* p = nav->partida_atual();
        return p->arena->camera->project(p->arena->mundo(c));
    }
    // A board with both towers and nothing else, side 0 to act.
    static EstadoDuelo tabuleiro() {
        EstadoDuelo e = EstadoDuelo::vazio(5);
        e.contra_ia = true;
        e.adicionar_peca('T', 0, 2, 0);
        e.adicionar_peca('T', 1, 2, 10);
        return e;
    }

    eng::Window janela_;
    bool aberta_ = false;
    eng::SdlInput entrada_{ui_};
    base::ScopedConnections conexoes_;

private:
    static void empurrar(SDL_Event& e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    eng::Vec2 mouse_{};
    eng::Vec2 dedo_{};
    bool mouse_desce_ = false;
};
