#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "base/relogio.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/io/packaged_files.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scripts/som.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

// A headless scene tree with the packaged files, fonts and pictures on the
// null device, the style kit, the 3D resources and the sound on the silent
// device, and an effect library under the root. Time moves by `passo`.
class EfeitosTest : public ::testing::Test {
protected:
    static constexpr double DT = 1.0 / 200;

    EfeitosTest()
        : pacote_(eng::packaged_folders()),
          fontes_(device_, pacote_),
          imagens_(device_, pacote_),
          audio_({.backend = eng::AudioBackend::Null, .clock = &relogio_}) {
        Textos::configurar(&pacote_, nullptr);
        Som::configurar(&audio_, &pacote_, nullptr);
        Estilo::configurar(&pacote_, &fontes_, &imagens_);
        Recursos3D::definir_tela(false);
    }
    ~EfeitosTest() override {
        Recursos3D::definir_tela(false);
        Estilo::configurar(nullptr, nullptr, nullptr);
        Som::configurar(nullptr, nullptr, nullptr);
        Textos::configurar(nullptr, nullptr);
    }

    Efeitos3D& efeitos() {
        if (!efeitos_) efeitos_ = tree_.root().add<Efeitos3D>();
        return *efeitos_;
    }
    void passo(double segundos) {
        for (double t = 0; t < segundos - 1e-9; t += DT) {
            relogio_.avancar(int64_t(DT * 1000));
            tree_.step(DT);
        }
    }
    double agora() const { return tree_.time(); }
    // Steps until `feito` holds (at most `limite` seconds); the time it took.
    double ate(const std::function<bool()>& feito, double limite = 10) {
        const double inicio = agora();
        while (!feito() && agora() - inicio < limite) passo(DT);
        return agora() - inicio;
    }
    // Children of the library with that name (holders and others left out).
    int quantos(std::string_view nome) const {
        int n = 0;
        for (size_t i = 0; efeitos_ && i < efeitos_->child_count(); ++i)
            if (efeitos_->child(i)->name() == nome && !efeitos_->child(i)->is_queued_for_deletion()) ++n;
        return n;
    }

    eng::PackagedFiles pacote_;
    eng::Device device_;
    eng::Fonts fontes_;
    eng::Images imagens_;
    base::RelogioVirtual relogio_;
    eng::Audio audio_;
    eng::SceneTree tree_;
    Efeitos3D* efeitos_ = nullptr;
};
