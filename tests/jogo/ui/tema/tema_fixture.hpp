#pragma once
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "base/arquivos.hpp"
#include "base/relogio.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/os/display.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/estilo.hpp"

// The packaged files with some of them hidden, as on a build that lacks them.
class FonteSem final : public base::Fonte {
public:
    explicit FonteSem(const base::Fonte& f) : f_(f) {}
    bool existe(std::string_view p) const override { return !ocultos.count(std::string(p)) && f_.existe(p); }
    std::optional<std::string> ler(std::string_view p) const override {
        if (ocultos.count(std::string(p))) return std::nullopt;
        return f_.ler(p);
    }
    std::vector<std::string> listar(std::string_view d) const override { return f_.listar(d); }
    uint64_t geracao() const override { return f_.geracao(); }
    std::set<std::string> ocultos;

private:
    const base::Fonte& f_;
};

// A scene tree with an interface on the null device, the packaged fonts,
// pictures and texts, the style kit over them and the sound on the silent
// device. The viewport is 411 wide, so one dp is one unit and the touch
// target is 48.
class TemaTest : public ::testing::Test {
protected:
    TemaTest()
        : pacote_(eng::packaged_folders()),
          arquivos_(pacote_),
          fontes_(device_, arquivos_),
          imagens_(device_, arquivos_),
          audio_({.backend = eng::AudioBackend::Null, .clock = &relogio_}),
          ui_(tree_, fontes_, &imagens_) {
        eng::set_simulated_safe_area(eng::Insets{});
        Textos::configurar(&arquivos_, nullptr);
        Som::configurar(&audio_, &arquivos_, nullptr);
        Estilo::configurar(&arquivos_, &fontes_, &imagens_);
        ui_.set_viewport({411, 800});
        ui_.set_translator([](std::string_view k) { return Textos::tem(k) ? Textos::t(k) : std::string(k); });
    }
    ~TemaTest() override {
        eng::set_simulated_safe_area(std::nullopt);
        Estilo::configurar(nullptr, nullptr, nullptr);
        Som::configurar(nullptr, nullptr, nullptr);
        Textos::configurar(nullptr, nullptr);
    }

    // A control filling the screen, under the tree's root, with the shared theme.
    eng::Control& tela() {
        if (!tela_) {
            tela_ = tree_.root().add<eng::Control>("Tela");
            tela_->fill_parent();
            tela_->set_mouse_filter(eng::MouseFilter::Ignore);
            tela_->set_theme(Estilo::tema());
        }
        return *tela_;
    }
    void quadro(double dt = 1.0 / 60) {
        tree_.step(dt);
        ui_.layout();
    }

    eng::InputEvent toque(eng::InputType tipo, eng::Vec2 p) {
        return {.type = tipo, .pointer = 0, .position = p, .touch = true, .pressed = tipo != eng::InputType::Release};
    }

    eng::PackagedFiles pacote_;
    FonteSem arquivos_;
    eng::Device device_;
    eng::Fonts fontes_;
    eng::Images imagens_;
    base::RelogioVirtual relogio_;
    eng::Audio audio_;
    eng::SceneTree tree_;
    eng::Ui ui_;
    eng::Control* tela_ = nullptr;
};
