#pragma once
// A GL ES context on SDL's offscreen driver for the tests that draw with the
// real renderer (a machine without one skips them), and what they do with a
// frame: read a pixel, count what failed shaders drew, save it under
// build/capturas for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/node.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/directional_light_3d.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/window.hpp"
#include "engine/gfx/world_environment.hpp"
#include "engine/gfx/geometry.hpp"

namespace comum {

class ComJanelaGl : public ::testing::Test {
protected:
    // A derived SetUp calls this first and returns when IsSkipped().
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!janela_.open({.title = "teste", .width = 64, .height = 64, .resizable = false, .vsync = false}))
            GTEST_SKIP() << "no GL ES 3 context here";
        if (!gpu_.attach_gl()) GTEST_SKIP() << "the GL ES context lacks what the renderer needs";
    }

    eng::Window janela_;
    eng::Device gpu_;
};

// The arena's sky and warm sun under `raiz`, which the 3D render tests light
// their scenes with; a test adjusts the environment further.
struct CeuESol {
    eng::WorldEnvironment* ambiente = nullptr;
    eng::DirectionalLight3D* sol = nullptr;
};
inline CeuESol ceu_e_sol(eng::Node& raiz) {
    auto* env = raiz.add<eng::WorldEnvironment>("Ambiente");
    eng::Environment& e = env->environment;
    e.sky_top = eng::Color::hex("#2f6fb3");
    e.sky_horizon = e.ground_horizon = eng::Color::hex("#a9d4f0");
    e.ground_bottom = eng::Color::hex("#3c5a3a");
    e.ambient_energy = 0.65f;
    e.exposure = 1.04f;
    e.adjustments = true;
    auto* sol = raiz.add<eng::DirectionalLight3D>("Sol");
    sol->set_rotation_degrees({-52, -32, 0});
    sol->set_energy(1.45f);
    sol->set_color(eng::Color::hex("#fff3dc"));
    sol->set_shadow(true);
    sol->set_shadow_blur(1.5f);
    return {env, sol};
}

// The colour at `p`, clamped into the frame.
inline std::array<int, 3> pixel(const eng::Image& img, eng::Vec2 p) {
    const int x = std::clamp(int(p.x), 0, img.width - 1), y = std::clamp(int(p.y), 0, img.height - 1);
    const uint8_t* c = img.at(x, y);
    return {c[0], c[1], c[2]};
}

// Shaders that failed draw magenta.
inline int magenta(const eng::Image& img) {
    int n = 0;
    for (size_t i = 0; i + 3 < img.pixels.size(); i += 4)
        n += img.pixels[i] > 240 && img.pixels[i + 1] < 20 && img.pixels[i + 2] > 240;
    return n;
}

// The pixels of `area` (frame pixels, clipped to the frame) whose colour
// `passa` accepts: how many, and the box they fill.
struct Mancha {
    int n = 0;
    eng::Rect caixa;
};
template <class F>
Mancha mancha(const eng::Image& img, eng::Rect area, F&& passa) {
    const int x0 = std::max(0, int(area.x)), y0 = std::max(0, int(area.y));
    const int x1 = std::min(img.width, int(area.right())), y1 = std::min(img.height, int(area.bottom()));
    Mancha m;
    int minx = x1, miny = y1, maxx = -1, maxy = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* c = img.at(x, y);
            if (!passa(std::array<int, 3>{c[0], c[1], c[2]})) continue;
            ++m.n;
            minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
    if (m.n) m.caixa = {float(minx), float(miny), float(maxx - minx + 1), float(maxy - miny + 1)};
    return m;
}

// The share of the columns of `area` whose pixel on row `y` `passa`
// accepts: how far a bar is drawn filled.
template <class F>
float preenchido(const eng::Image& img, eng::Rect area, float y, F&& passa) {
    int n = 0;
    for (int x = int(area.x); x < int(area.right()); ++x) n += passa(pixel(img, {float(x), y}));
    return area.w > 0 ? float(n) / area.w : 0;
}

// Pixels bright enough to be light text on the game's panels.
inline int claros(const eng::Image& img, eng::Rect area) {
    return mancha(img, area, [](auto c) { return c[0] + c[1] + c[2] > 600; }).n;
}

inline bool dentro(eng::Rect r, eng::Vec2 tela) {
    return r.x >= -0.5f && r.y >= -0.5f && r.right() <= tela.x + 0.5f && r.bottom() <= tela.y + 0.5f;
}

inline void gravar(const eng::Image& img, const std::string& nome) {
    const auto dir = std::filesystem::path(DUELO_RAIZ_GERADO).parent_path() / "capturas";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(eng::save_png(img, (dir / nome).string())) << nome;
}

}  // namespace comum
