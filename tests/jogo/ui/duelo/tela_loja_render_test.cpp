// The shop screen drawn by the real renderer (Mesa's software GL offscreen)
// at phone sizes: the buy tab, the skins tab, a confirmation and the skin
// choice. Saved under build/capturas for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "comum/pasta_temporaria.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/window.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/os/display.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/ui.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/tela_loja.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

using namespace eng;

// Opens one hidden window and GL device per test, then builds on them what the shop screen needs.
// cena() builds a fresh scene for a size, passar() advances it and capturar() draws it to a PNG.
// The game's helper classes are configured through static calls with raw pointers, so the objects
// behind them must live until TearDown() clears those pointers.
class LojaRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a video driver already set in the environment, so the test can
        // still be run on another one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // A skip returns from SetUp() at once, but TearDown() still runs, so TearDown() has to
        // cope with pointers that were never filled.
        if (!window_.open({.title = "loja", .width = 64, .height = 64, .resizable = false, .vsync = false}))
            GTEST_SKIP() << "no GL ES 3 context here";
        device_ = std::make_unique<Device>();
        if (!device_->attach_gl()) GTEST_SKIP() << "the GL ES context lacks what the renderer needs";
        set_simulated_safe_area(Insets{});
        pacote_ = std::make_unique<PackagedFiles>(packaged_folders());
        fontes_ = std::make_unique<Fonts>(*device_, *pacote_);
        imagens_ = std::make_unique<Images>(*device_, *pacote_);
        Textos::configurar(pacote_.get(), nullptr);
        Estilo::configurar(pacote_.get(), fontes_.get(), imagens_.get());
        armazem_ = std::make_unique<base::PastaArmazem>(pasta_.caminho());
        Rede::configurar(armazem_.get());
        Loja::configurar(pacote_.get(), armazem_.get());
    }
    void TearDown() override {
        // Users go before what they use: the Ui before its tree, then the static pointers, then
        // images and fonts, and the device they were made on last.
        ui_.reset();
        tree_.reset();
        Loja::configurar(nullptr, nullptr);
        Rede::configurar(nullptr);
        Estilo::configurar(nullptr, nullptr, nullptr);
        Textos::configurar(nullptr, nullptr);
        set_simulated_safe_area(std::nullopt);
        imagens_.reset();
        fontes_.reset();
        device_.reset();
    }

    TelaLoja& cena(Vec2 tamanho) {
        tamanho_ = tamanho;
        // The old Ui was built on the old tree, so it goes before the tree is replaced. References
        // from an earlier cena() end here.
        ui_.reset();
        tree_ = std::make_unique<SceneTree>();
        ui_ = std::make_unique<Ui>(*tree_, *fontes_, imagens_.get());
        ui_->set_viewport(tamanho, 1);
        // A key with no text comes back as itself, so plain words given to a control are shown as
        // they are.
        ui_->set_translator([](std::string_view k) { return Textos::tem(k) ? Textos::t(k) : std::string(k); });
        ui_->set_default_theme(Estilo::tema());
        Rede* rede = tree_->root().add<Rede>();
        rede->equipe = true;
        Loja* loja = tree_->root().add<Loja>();
        passar(0.05);
        // The shop message is handed straight to the dispatcher, so no server takes part. With 640
        // gold, the pack at 450 is within reach and the one at 900 is not.
        rede->_despachar({{"t", "loja"},
                          {"gold", 640},
                          {"a_venda", {"natal", "ouro_real"}},
                          {"skins", {{"natal", {"guerreiro", "mago", "torre"}}}},
                          {"equipadas", {{"guerreiro", "natal"}}},
                          {"precos_packs", {{"pack_linha", 0}, {"pack_cavalaria", 450}, {"pack_arcano", 900}}}});
        (void)loja;
        auto* raiz = tree_->root().add<Control>("Tela");
        raiz->fill_parent();
        raiz->set_mouse_filter(MouseFilter::Ignore);
        TelaLoja* t = raiz->add<TelaLoja>();
        passar(0.6);
        return *t;
    }
    void passar(double seg) {
        // The small margin absorbs rounding in the summed time, which could otherwise add a frame:
        // 0.05 s gives three steps of 1/60.
        for (double t = 0; t < seg - 1e-9; t += 1.0 / 60) {
            tree_->step(1.0 / 60);
            ui_->layout();
        }
    }
    Image capturar(const std::string& nome) {
        // Takes in changes made since the last frame, such as a scroll or a new tab, before
        // drawing.
        ui_->layout();
        Canvas canvas(*device_);
        device_->begin_frame(int(tamanho_.x), int(tamanho_.y), colors::black);
        canvas.begin(tamanho_, 1, tree_->time());
        ui_->draw(canvas);
        canvas.submit();
        // The pixels are read while the frame is still open, before end_frame().
        auto quadro = device_->read_pixels();
        device_->end_frame();
        // ASSERT needs a void function, so a failed read is reported here and an empty image
        // returned below.
        EXPECT_TRUE(quadro);
        if (!quadro) return {};
        auto dir = std::filesystem::path(DUELO_RAIZ_GERADO).parent_path() / "capturas";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(save_png(*quadro, (dir / (nome + ".png")).string()));
        return std::move(*quadro);
    }

    Window window_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<PackagedFiles> pacote_;
    std::unique_ptr<Fonts> fontes_;
    std::unique_ptr<Images> imagens_;
    // Declared before armazem_, so the folder is destroyed after the store that works in it.
    PastaTemporaria pasta_;
    std::unique_ptr<base::PastaArmazem> armazem_;
    std::unique_ptr<SceneTree> tree_;
    std::unique_ptr<Ui> ui_;
    Vec2 tamanho_;
};

TEST_F(LojaRender, AbasJanelasEmTamanhosDeTelefone) {
    // Each size gets its own scene, so the tab, scroll and windows left by one size do not show in
    // the next.
    for (Vec2 tam : {Vec2{360, 640}, Vec2{412, 915}, Vec2{720, 1280}}) {
        const std::string sufixo = std::to_string(int(tam.x)) + "x" + std::to_string(int(tam.y));
        TelaLoja& t = cena(tam);
        capturar("loja_comprar_" + sufixo);
        // Whatever the width, the list fits the screen across.
        EXPECT_LE(t.conteudo()->global_rect().right(), tam.x + 0.5f) << sufixo;
        t.lista()->set_scroll(t.lista()->max_scroll());
        passar(0.1);
        capturar("loja_comprar_fim_" + sufixo);
        t.trocar_aba(1);
        passar(0.3);
        capturar("loja_skins_" + sufixo);
        EXPECT_LE(t.conteudo()->global_rect().right(), tam.x + 0.5f) << sufixo;
        t.abrir_escolha("mago", "natal");
        passar(0.4);
        capturar("loja_escolha_" + sufixo);
        // Asked for with the skin choice still open. The price repeats the 450 sent in cena().
        t.comprar("pack:pack_cavalaria", "Cavalaria", 450);
        passar(0.4);
        capturar("loja_confirmar_" + sufixo);
    }
}

}  // namespace
