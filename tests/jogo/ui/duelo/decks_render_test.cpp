// The deck builder, its formation window and the collection drawn by the
// real renderer offscreen at phone sizes and saved for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/arquivos.hpp"
#include "base/json.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/image.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/window.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/ui/ui.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/arsenal.hpp"
#include "game/ui/duelo/montar_deck.hpp"
#include "game/ui/tema/estilo.hpp"
#include "jogo/scripts/duelo/conexao_falsa.hpp"

namespace {

using namespace eng;

// The tests fail when the screens cannot be built, read back or written, but no image is compared
// with a reference: judging the look is left to whoever opens the files.
class DecksRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!window_.open({.title = "decks", .width = 64, .height = 64, .resizable = false, .vsync = false}))
            GTEST_SKIP() << "no GL ES 3 context here";
        device_ = std::make_unique<Device>();
        if (!device_->attach_gl()) GTEST_SKIP() << "the GL ES context lacks what the renderer needs";
        // Fonts and images are built on the device and the package, and the styles on fonts and
        // images, so this order cannot be shuffled. The stores are configured before the tree, the
        // wallet and the screens come to life.
        pacote_ = std::make_unique<PackagedFiles>(packaged_folders());
        fontes_ = std::make_unique<Fonts>(*device_, *pacote_);
        imagens_ = std::make_unique<Images>(*device_, *pacote_);
        Textos::configurar(pacote_.get(), nullptr);
        Estilo::configurar(pacote_.get(), fontes_.get(), imagens_.get());
        ArquivoDecks::configurar(&usuario_);
        Carteira::configurar(&usuario_);
        tree_ = std::make_unique<SceneTree>();
        ui_ = std::make_unique<Ui>(*tree_, *fontes_, imagens_.get());
        // A text that is not a known key is shown as it is, so plain strings can share the labels
        // with translated ones.
        ui_->set_translator([](std::string_view k) { return Textos::tem(k) ? Textos::t(k) : std::string(k); });
        ui_->set_default_theme(Estilo::tema());
        carteira_ = Cash::instalar(*tree_);
        rede_.entrou = true;
        tree_->step(1.0 / 60);
        // D and V are not in the unlocked list, and those are the classes whose sheets the tests
        // open.
        carteira_->_ao_cash(base::Json{{"saldo", 1200}, {"liberadas", "GLACMSB"}});
    }
    // Takes things down in the reverse direction: the interface and the tree first, then the
    // static holders let go of their pointers, and only then are the images, fonts and device
    // destroyed. The window is a member and outlives them all, keeping the GL context for their
    // cleanup.
    void TearDown() override {
        ui_.reset();
        tree_.reset();
        ArquivoDecks::configurar(nullptr);
        Carteira::configurar(nullptr);
        Estilo::configurar(nullptr, nullptr, nullptr);
        Textos::configurar(nullptr, nullptr);
        imagens_.reset();
        fontes_.reset();
        device_.reset();
    }
    // Advances in steps of 1/60 s and lays out after each one, so animations and sizes move
    // together as in a running game. Half a second is about 30 steps.
    void passar(double s) {
        for (double t = 0; t < s; t += 1.0 / 60) {
            tree_->step(1.0 / 60);
            ui_->layout();
        }
    }
    void salvar(Vec2 tamanho, const std::string& nome) {
        // The new size needs some steps to reach the whole tree before drawing. At scale 1, one
        // interface unit is one pixel of the picture.
        ui_->set_viewport(tamanho, 1);
        passar(0.1);
        Canvas canvas(*device_);
        device_->begin_frame(int(tamanho.x), int(tamanho.y), colors::black);
        canvas.begin(tamanho, 1, tree_->time());
        ui_->draw(canvas);
        canvas.submit();
        // The pixels are read before the frame is ended, while the drawing is still there.
        auto quadro = device_->read_pixels();
        device_->end_frame();
        ASSERT_TRUE(quadro);
        auto dir = std::filesystem::path(DUELO_RAIZ_GERADO).parent_path() / "capturas";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(save_png(*quadro, (dir / (nome + ".png")).string()));
    }
    Control& tela() {
        auto* t = tree_->root().add<Control>("Tela");
        t->fill_parent();
        // The full-size parent ignores the pointer so that it does not take touches meant for what
        // lies under it.
        t->set_mouse_filter(MouseFilter::Ignore);
        return *t;
    }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_{pasta_.caminho()};
    Window window_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<PackagedFiles> pacote_;
    std::unique_ptr<Fonts> fontes_;
    std::unique_ptr<Images> imagens_;
    std::unique_ptr<SceneTree> tree_;
    std::unique_ptr<Ui> ui_;
    ConexaoFalsa rede_;
    Carteira* carteira_ = nullptr;
};

TEST_F(DecksRender, MontarDeckEPosicoes) {
    // The mode and the deck are stored before the builder is created, because it reads them when
    // it opens.
    ArquivoDecks::_gravar_auto_ligado(true);
    ArquivoDecks::salvar_slot(1, DeckDuelo::deck_equilibrado(), false);
    auto* m = tela().add<MontarDeck>();
    ui_->set_viewport({390, 844}, 1);
    passar(1.0);
    salvar({390, 844}, "montar_deck_390x844");
    // An empty slot in auto-fill mode with two pins: gold places and silver ones.
    m->_trocar_slot(0);
    m->_somar('A', 1);
    m->_somar('B', 1);
    passar(1.0);
    salvar({390, 844}, "montar_deck_auto_390x844");
    // The same builder is resized without being rebuilt, so these pictures also show how the
    // layout adapts, from a small phone to a wide screen.
    salvar({360, 640}, "montar_deck_360x640");
    salvar({1280, 720}, "montar_deck_1280x720");
    m->abrir_posicoes();
    // Lets the window finish opening before the picture; the same pause follows each window below.
    passar(0.5);
    salvar({390, 844}, "posicoes_390x844");
    m->abrir_ficha('D');
    passar(0.5);
    salvar({390, 844}, "montar_deck_ficha_390x844");
    m->_abrir_ajuda();
    passar(0.5);
    salvar({390, 844}, "montar_deck_ajuda_390x844");
    m->_abrir_nome();
    passar(0.5);
    salvar({390, 844}, "montar_deck_nome_390x844");
}

TEST_F(DecksRender, Arsenal) {
    auto* a = tela().add<Arsenal>();
    ui_->set_viewport({390, 844}, 1);
    passar(1.0);
    salvar({390, 844}, "arsenal_390x844");
    salvar({360, 640}, "arsenal_360x640");
    a->abrir_ficha('V');
    passar(0.6);
    salvar({390, 844}, "arsenal_ficha_390x844");
}

}  // namespace
