#pragma once
// On top of the GL context: the packaged tree with its fonts and pictures,
// the texts and the style kit (no safe area, the 3D resources at the desk's
// quality), put back to nothing afterwards; a scene tree, with a Ui set up
// as the game sets it up when a screen is drawn, and the frames of both.
#include <memory>
#include <optional>

#include "comum/janela_gl.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/renderer_3d.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/os/display.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

namespace comum {

class ComEstilo : public ComJanelaGl {
protected:
    void SetUp() override {
        ComJanelaGl::SetUp();
        if (IsSkipped()) return;
        eng::set_simulated_safe_area(eng::Insets{});
        pacote_ = std::make_unique<eng::PackagedFiles>(eng::packaged_folders());
        fontes_ = std::make_unique<eng::Fonts>(gpu_, *pacote_);
        imagens_ = std::make_unique<eng::Images>(gpu_, *pacote_);
        Textos::configurar(pacote_.get(), nullptr);
        Estilo::configurar(pacote_.get(), fontes_.get(), imagens_.get());
        Recursos3D::definir_tela(false);
        tree_ = std::make_unique<eng::SceneTree>();
    }
    void TearDown() override {
        ui_.reset();
        tree_.reset();
        renderer_.reset();
        Recursos3D::definir_tela(false);
        Estilo::configurar(nullptr, nullptr, nullptr);
        Textos::configurar(nullptr, nullptr);
        eng::set_simulated_safe_area(std::nullopt);
        imagens_.reset();
        fontes_.reset();
    }

    // A fresh tree with a Ui of `tamanho`, the game's texts and theme.
    eng::Ui& nova_ui(eng::Vec2 tamanho, float razao = 1) {
        ui_.reset();
        tree_ = std::make_unique<eng::SceneTree>();
        ui_ = std::make_unique<eng::Ui>(*tree_, *fontes_, imagens_.get());
        ui_->set_viewport(tamanho, razao);
        ui_->set_translator([](std::string_view k) { return Textos::tem(k) ? Textos::t(k) : std::string(k); });
        ui_->set_default_theme(Estilo::tema());
        return *ui_;
    }
    // The Ui laid out at `tamanho` and drawn at `razao` pixels a unit; over
    // the tree's 3D world when `com_3d`.
    eng::Image desenhar_ui(eng::Vec2 tamanho, float razao = 1, bool com_3d = false) {
        ui_->set_viewport(tamanho, razao);
        ui_->layout();
        eng::Canvas canvas(gpu_);
        gpu_.begin_frame(int(tamanho.x * razao), int(tamanho.y * razao), eng::colors::black);
        if (com_3d) {
            if (!renderer_) renderer_ = std::make_unique<eng::Renderer3D>(gpu_);
            renderer_->draw(tree_->root(), {.pixel_ratio = razao, .time = tree_->time()});
        }
        canvas.begin(tamanho, razao, tree_->time());
        ui_->draw(canvas);
        canvas.submit();
        auto quadro = gpu_.read_pixels();
        gpu_.end_frame();
        EXPECT_TRUE(quadro);
        return quadro ? std::move(*quadro) : eng::Image{};
    }
    // The 3D world of the tree after `passos` frames of w x h (the first
    // tells the cameras their viewport).
    eng::Image quadro_3d(int w, int h, int passos = 2) {
        if (!renderer_) renderer_ = std::make_unique<eng::Renderer3D>(gpu_);
        eng::Image img;
        for (int i = 0; i < passos; ++i) {
            tree_->step(1.0 / 60);
            gpu_.begin_frame(w, h, eng::colors::black);
            renderer_->draw(tree_->root(), {.time = tree_->time()});
            if (auto px = gpu_.read_pixels()) img = std::move(*px);
            gpu_.end_frame();
        }
        return img;
    }

    std::unique_ptr<eng::PackagedFiles> pacote_;
    std::unique_ptr<eng::Fonts> fontes_;
    std::unique_ptr<eng::Images> imagens_;
    std::unique_ptr<eng::SceneTree> tree_;
    std::unique_ptr<eng::Ui> ui_;
    std::unique_ptr<eng::Renderer3D> renderer_;
};

// The first visible label under `raiz` that shows `texto`.
inline eng::Label* rotulo_com(const eng::Node& raiz, std::string_view texto) {
    for (size_t i = 0; i < raiz.child_count(); ++i) {
        eng::Node* n = raiz.child(i);
        if (auto* l = dynamic_cast<eng::Label*>(n); l && l->is_visible_in_tree() && l->shown_text() == texto) return l;
        if (eng::Label* l = rotulo_com(*n, texto)) return l;
    }
    return nullptr;
}

}  // namespace comum
