// The frozen picture behind the lobby drawn by the real renderer (Mesa's
// software GL offscreen): 0.3 s after the lobby opens, the arena is drawn
// once into a picture, and the demo, the arena and the 3D pass stop.
#include <gtest/gtest.h>

#include "comum/pasta_temporaria.hpp"
#include "comum/render_jogo.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/ui.hpp"
#include "game/comum/telas_navegador.hpp"
#include "game/scenes/duelo/arena_3d.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scenes/navegador.hpp"
#include "game/scripts/duelo/arquivo_decks.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

class NavegadorRender : public comum::ComEstilo {};

TEST_F(NavegadorRender, FotoDoFundoAtrasDoLobby) {
    eng::Device& gpu = gpu_;
    PastaTemporaria pasta;
    base::PastaArmazem usuario(pasta.caminho());
    // Marks the tutorial as seen before the navigator starts, so that it does not stand in the way
    // of the menu and its demo.
    usuario.gravar("opcoes.cfg", "[tutorial]\nvisto=true\n");
    Partida::configurar(&usuario);
    Rede::configurar(&usuario);
    ArquivoDecks::configurar(&usuario);
    Recursos3D::definir_tela(true);
    eng::settings().set("sonda/semente", int64_t{7});
    TelasNavegador::atuais().lobby = [](Navegador& n) { return n.add<eng::Control>("LobbyOnline"); };
    {
        eng::Ui& ui = nova_ui({180, 320});
        eng::SceneTree& arvore = *tree_;
        eng::Renderer3D mundo(gpu);
        // The navigator switches the 3D pass through this pointer. It refers to a local object, so
        // it has to be withdrawn before the block ends.
        Navegador::definir_renderer(&mundo);
        auto* n = arvore.root().add<Navegador>();
        // One full frame in the order the picture depends on: advance the tree, lay out the
        // interface, then draw the 3D world.
        auto quadro = [&] {
            arvore.step(1.0 / 30);
            ui.layout();
            gpu.begin_frame(180, 320, eng::colors::black);
            mundo.draw(arvore.root(), {.time = arvore.time()});
            gpu.end_frame();
        };
        for (int i = 0; i < 10; ++i) quadro();
        gpu.begin_frame(180, 320, eng::colors::black);
        // Drawn again without stepping the tree, to have the live arena as a reference. The pixels
        // are read before end_frame, while the frame is still open.
        mundo.draw(arvore.root(), {.time = arvore.time()});
        auto vivo = gpu.read_pixels();
        gpu.end_frame();
        ASSERT_TRUE(vivo);
        n->abrir_lobby();
        ASSERT_TRUE(n->lobby_atual());
        // Eight frames of 1/30 s are about 0.27 s, just under the delay.
        for (int i = 0; i < 8; ++i) quadro();
        EXPECT_FALSE(n->_foto) << "not before 0.3 s";
        // Up to eight more frames pass the 0.3 s mark, and the loop stops as soon as the
        // background is covered.
        for (int i = 0; i < 8 && !n->_fundo_tapado; ++i) quadro();
        auto* foto = dynamic_cast<eng::ImageRect*>(n->_foto.get());
        ASSERT_TRUE(foto);
        EXPECT_TRUE(foto->is_visible());
        EXPECT_EQ(foto->layer(), Navegador::CAMADA_FOTO);
        EXPECT_TRUE(n->_fundo_tapado);
        EXPECT_FALSE(mundo.enabled()) << "the 3D pass is off behind the picture";
        EXPECT_FALSE(n->partida_atual()->can_process()) << "the demo stands still";
        // The interface alone now shows the arena: the picture.
        eng::Canvas tela(gpu);
        // The 3D world is not drawn here and the frame starts black, so anything bright must come
        // from the picture.
        gpu.begin_frame(180, 320, eng::colors::black);
        tela.begin({180, 320}, 1, arvore.time());
        ui.draw(tela);
        tela.submit();
        auto px = gpu.read_pixels();
        gpu.end_frame();
        ASSERT_TRUE(px);
        int claros = 0;
        // Each pixel takes four bytes, and its green value is tested. Of the 57600 pixels, more
        // than half must be above 40.
        for (size_t i = 0; i + 3 < px->pixels.size(); i += 4) claros += px->pixels[i + 1] > 40;
        EXPECT_GT(claros, int(px->pixels.size() / 4 / 2)) << "the picture shows the arena";
        // The same way up as the live view: side 1's red pieces in the same half.
        auto vermelhos_no_alto = [](const eng::Image& img) {
            int alto = 0, baixo = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    const uint8_t* c = img.at(x, y);
                    // Counts clearly red pixels in each half of the image. Comparing halves rather
                    // than pixels allows for the demo having moved on since the reference, yet an
                    // upside-down picture would still swap the result.
                    if (c[0] > 150 && c[1] < 90 && c[2] < 90) (y < img.height / 2 ? alto : baixo)++;
                }
            return alto > baixo;
        };
        EXPECT_EQ(vermelhos_no_alto(*px), vermelhos_no_alto(*vivo));
        comum::gravar(*px, "foto_fundo_lobby.png");

        // Closing the lobby undoes all of it: the picture goes, the 3D pass is on and the demo may
        // run again.
        n->fechar_lobby();
        EXPECT_FALSE(n->_foto);
        EXPECT_TRUE(mundo.enabled());
        EXPECT_TRUE(n->partida_atual()->can_process());
        // The navigator leaves first, then the renderer pointer is cleared, and the interface and
        // tree are dropped while the renderer still exists.
        arvore.root().remove_child(*n);
        Navegador::definir_renderer(nullptr);
        ui_.reset();
        tree_.reset();
    }
    // These settings are global, and the storage they point to is local to this test, so they are
    // reset before it goes out of scope.
    TelasNavegador::atuais() = {};
    eng::settings().erase("sonda/semente");
    Recursos3D::definir_tela(false);
    ArquivoDecks::configurar(nullptr);
    Rede::configurar(nullptr);
    Partida::configurar(nullptr);
}
