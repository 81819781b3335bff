/*
 * Gives interface tests a ready scene tree and a 400 by 600 interface whose default theme sets one
 * font and size 20. Tests hang controls under a shared full-screen control, made on first use. The
 * event makers just build touch values; the test hands them to the interface itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "base/arquivos.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui.hpp"

// A scene tree with an interface on the null device and the packaged fonts.
class UiTest : public ::testing::Test {
protected:
    UiTest() : files_(DUELO_RAIZ_GERADO), fonts_(device_, files_), ui_(tree_, fonts_) {
        ui_.set_viewport({400, 600});
        body_ =
            fonts_.load({.files = {"assets/ui/fontes/Nunito.latin.woff2", "assets/ui/fontes/Nunito.latin-ext.woff2"},
                         .weight = 700});
        auto theme = std::make_shared<eng::Theme>();
        theme->set_default_font(body_);
        theme->set_default_font_size(20);
        ui_.set_default_theme(theme);
    }

    // A control filling the screen, under the tree's root.
    eng::Control& screen() {
        if (!screen_) {
            screen_ = tree_.root().add<eng::Control>("Tela");
            screen_->fill_parent();
            screen_->set_mouse_filter(eng::MouseFilter::Ignore);
        }
        return *screen_;
    }

    eng::InputEvent press(eng::Vec2 p, int pointer = 0) {
        return {.type = eng::InputType::Press, .pointer = pointer, .position = p, .touch = true};
    }
    eng::InputEvent move(eng::Vec2 p, int pointer = 0) {
        // Marked as pressed, so it stands for a finger dragging rather than a pointer hovering.
        return {.type = eng::InputType::Move, .pointer = pointer, .position = p, .touch = true, .pressed = true};
    }
    eng::InputEvent release(eng::Vec2 p, int pointer = 0) {
        return {.type = eng::InputType::Release, .pointer = pointer, .position = p, .touch = true};
    }

    // Declaration order is construction order: the fonts need the device and files, and the
    // interface needs the tree and fonts. Destruction runs backwards, so the interface goes before
    // what it was built on.
    eng::SceneTree tree_;
    eng::Device device_;
    base::PastaFonte files_;
    eng::Fonts fonts_;
    eng::Ui ui_;
    eng::Font body_;
    eng::Control* screen_ = nullptr;
};
