// The online screens drawn by the real renderer (Mesa's software GL
// offscreen) at a phone's size, saved for people to look at: the lobby, a
// search, the versus presentation, the ranked screen's tabs and its locked
// state, the account panel and the nickname notice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/config.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/canvas.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/window.hpp"
#include "engine/io/packaged_files.hpp"
#include "engine/ui/image_rect.hpp"
#include "engine/ui/ui.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scripts/online/ranque_ui.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/decks_online.hpp"
#include "game/ui/duelo/lobby_online.hpp"
#include "game/ui/duelo/painel_aviso_nick.hpp"
#include "game/ui/duelo/painel_conta.hpp"
#include "game/ui/duelo/tela_ranqueada.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

using base::Json;

// A socket that never opens: the screens only ask.
class SoqueteTelasMudo final : public SoqueteRede {
public:
    // The attempt is accepted, but estado stays at conectando for good: neither an opening nor a
    // failure is ever reported. The screens therefore keep their waiting look, and data reaches
    // them only through the fields and signals the tests set.
    bool conectar(std::string_view, double, size_t) override { return true; }
    void poll() override {}
    Estado estado() const override { return Estado::conectando; }
    bool enviar(std::string_view) override { return false; }
    std::optional<std::string> receber() override { return std::nullopt; }
    void fechar(int, std::string_view) override {}
};

// Shared by the tests, so a variant is made on a copy. The history mixes row shapes on purpose: a
// promotion, a loss with an overlong name and negative LP, a draw without a deck, and a win
// without an event.
const Json PAYLOAD = {
    {"t", "ranque"},
    {"elo", 3},
    {"nome", "ouro II"},
    {"classif", 0},
    {"pos", 10},
    {"lp", 64},
    {"vitorias", 23},
    {"derrotas", 14},
    {"seq", 3},
    {"maior_seq", 7},
    {"protecao", 1},
    {"temporada", {{"numero", 3}, {"resta", 5 * 86400 + 3600}, {"nome", {{"pt", "Gelo Eterno"}}}}},
    {"recompensa", {{"elo", 2}, {"temporada", 2}, {"participacao", true}}},
    {"estat",
     {{"classes", {{"A", {9, 6}}, {"G", {5, 2}}, {"M", {4, 2}}, {"D", {3, 1}}}},
      {"biomas", {{"Deserto Rochoso", {6, 4}}, {"Floresta Densa", {8, 3}}}}}},
    {"historico", Json::array({{{"resultado", "V"},
                                {"contra", "Bia"},
                                {"bioma", "Floresta Densa"},
                                {"deck", "AAABBBDOO"},
                                {"lp", 18},
                                {"evento", "sobe_div"}},
                               {{"resultado", "D"},
                                {"contra", "Caio Comprido Demais"},
                                {"bioma", "Deserto Rochoso"},
                                {"deck", "GGLLAAMSS"},
                                {"lp", -12},
                                {"evento", ""}},
                               {{"resultado", "E"}, {"contra", "Duda"}, {"bioma", "Montanha Nevada"}, {"lp", 0}},
                               {{"resultado", "V"}, {"contra", "Eva"}, {"bioma", "Floresta Densa"}, {"lp", 20}}})},
};

// Builds the real drawing stack once per test and hands it to the game's static configuration.
// SetUp goes from window to device to fonts and images and then to the scene; TearDown undoes this
// from the scene back to the device.
class OnlineRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a value that is already set, so a caller can choose another driver. It
        // has to happen before the window opens, when SDL reads it.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The window only provides the GL context, so its 64 by 64 size does not matter; pictures
        // take their size from TAMANHO. After a skip TearDown still runs, and resetting the
        // pointers not yet filled does nothing.
        if (!window_.open({.title = "online", .width = 64, .height = 64, .resizable = false, .vsync = false}))
            GTEST_SKIP() << "no GL ES 3 context here";
        device_ = std::make_unique<eng::Device>();
        // Needs the window's context, and must succeed before fonts and images are built on the
        // device.
        if (!device_->attach_gl()) GTEST_SKIP() << "the GL ES context lacks what the renderer needs";
        pacote_ = std::make_unique<eng::PackagedFiles>(eng::packaged_folders());
        fontes_ = std::make_unique<eng::Fonts>(*device_, *pacote_);
        imagens_ = std::make_unique<eng::Images>(*device_, *pacote_);
        usuario_ = std::make_unique<base::PastaArmazem>(pasta_.caminho());
        Textos::configurar(pacote_.get(), nullptr);
        Estilo::configurar(pacote_.get(), fontes_.get(), imagens_.get());
        RanqueUI::configurar(usuario_.get());
        Partida::configurar(usuario_.get());
        Rede::configurar(usuario_.get());
        // Set before Rede joins the tree, so that a socket it asks for is the mute one and nothing
        // goes out to a network.
        SoqueteRede::fazer = [] { return std::make_unique<SoqueteTelasMudo>(); };
        tree_ = std::make_unique<eng::SceneTree>();
        ui_ = std::make_unique<eng::Ui>(*tree_, *fontes_, imagens_.get());
        ui_->set_viewport(TAMANHO, 1);
        // Text that is no known key is shown as it stands, which lets nicknames and room names go
        // through the same labels as translated texts.
        ui_->set_translator([](std::string_view k) { return Textos::tem(k) ? Textos::t(k) : std::string(k); });
        ui_->set_default_theme(Estilo::tema());
        rede_ = tree_->root().add<Rede>();
        // Loading comes first and the fields are filled afterwards, so what it reads from the
        // empty store cannot replace the account shown in the pictures.
        rede_->_carregar();
        rede_->nick = "Ana Clara";
        rede_->avatar = "mago";
        rede_->sessao = "s";
        rede_->recompensa = {{"elo", 4}, {"temporada", 2}, {"participacao", true}};
        // The hooks are shared static state; the copy lets TearDown put back what was there before
        // carregar is replaced.
        decks_antes_ = DecksOnline::atuais();
        DecksOnline::atuais().carregar = [] { return DeckDuelo::contar("AAABBBDOO"); };
        auto* fundo = tree_->root().add<eng::GradientRect>(
            eng::Gradient{.stops = {{0, eng::Color::hex("#2B4A6A")}, {1, eng::Color::hex("#0B1222")}},
                          .from = {0.5f, 0},
                          .to = {0.5f, 1}});
        fundo->fill_parent();
        tela_ = tree_->root().add<eng::Control>("Tela");
        tela_->fill_parent();
        tela_->set_mouse_filter(eng::MouseFilter::Ignore);
        tela_->set_theme(Estilo::tema());
    }
    void TearDown() override {
        // The scene goes first, while everything its nodes may use still exists. Next the static
        // pointers are cleared, and only then the objects behind them are freed, with the device
        // after the fonts and images that were built on it.
        tree_.reset();
        ui_.reset();
        SoqueteRede::fazer = nullptr;
        DecksOnline::atuais() = decks_antes_;
        Rede::configurar(nullptr);
        Partida::configurar(nullptr);
        RanqueUI::configurar(nullptr);
        Estilo::configurar(nullptr, nullptr, nullptr);
        Textos::configurar(nullptr, nullptr);
        imagens_.reset();
        fontes_.reset();
        device_.reset();
    }
    // Meets both conditions for ranked play, the tutorial seen and three wins, and must run before
    // a screen is added if its first draw is to be unlocked.
    void liberar() {
        base::editar_config(*usuario_, "opcoes.cfg", [](base::Config& c) {
            c.definir("tutorial", "visto", true);
            c.definir("ranqueada", "vitorias_ia", 3);
        });
    }
    // Moves time in steps of 0.05 seconds, with a layout after each, so animations and queued
    // deletions advance as in running frames. A call with 0.6 makes about twelve steps.
    void passar(double seg) {
        for (double t = 0; t < seg; t += 0.05) {
            tree_->step(0.05);
            ui_->layout();
        }
    }
    // Steps once more, so that a change made just before the call is laid out, then draws one
    // frame and saves it under the given name.
    void capturar(const std::string& nome) {
        passar(0.05);
        eng::Canvas canvas(*device_);
        device_->begin_frame(int(TAMANHO.x), int(TAMANHO.y), eng::colors::black);
        canvas.begin(TAMANHO, 1, tree_->time());
        ui_->draw(canvas);
        canvas.submit();
        // The pixels are read while the frame is still open, after submit has sent the drawing to
        // the device.
        auto quadro = device_->read_pixels();
        device_->end_frame();
        // Checked only after end_frame, so a failed read still leaves the frame closed. A failure
        // here leaves this helper but not the test that called it, which goes on to its next
        // picture.
        ASSERT_TRUE(quadro);
        auto dir = std::filesystem::path(DUELO_RAIZ_GERADO).parent_path() / "capturas";
        // Creates missing parent folders as well and accepts a folder that is already there, so
        // repeated runs overwrite the same files.
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(eng::save_png(*quadro, (dir / ("online_" + nome + ".png")).string()));
    }

    // One size for layout, frame and canvas; if they differed, the picture would be cropped or
    // padded.
    static constexpr eng::Vec2 TAMANHO{390, 844};
    // Declared first and so destroyed last: the GL context outlives the device and whatever was
    // built on it.
    eng::Window window_;
    std::unique_ptr<eng::Device> device_;
    std::unique_ptr<eng::PackagedFiles> pacote_;
    std::unique_ptr<eng::Fonts> fontes_;
    std::unique_ptr<eng::Images> imagens_;
    PastaTemporaria pasta_;
    std::unique_ptr<base::PastaArmazem> usuario_;
    std::unique_ptr<eng::SceneTree> tree_;
    std::unique_ptr<eng::Ui> ui_;
    // Owned by the tree, like tela_ below; both pointers are dead once tree_ is reset.
    Rede* rede_ = nullptr;
    eng::Control* tela_ = nullptr;
    DecksOnline decks_antes_;
};

TEST_F(OnlineRender, LobbyBuscaEVersus) {
    liberar();
    auto* lobby = tela_->add<LobbyOnline>();
    passar(0.6);
    rede_->salas.emit(Json::array(
        {{{"codigo", "AB3CD"}, {"nome", "Sala da Ana"}, {"dono", "Ana"}, {"avatar", "mago"}},
         {{"codigo", "XY7ZQ"}, {"nome", "Treino de sábado à noite"}, {"dono", "Bia"}, {"avatar", "dragao"}}}));
    capturar("lobby");
    // The mute socket never answers the search, so the queue signal below supplies the numbers
    // that the picture shows.
    lobby->procurar_ranqueada();
    rede_->fila.emit(12, 3);
    passar(1.0);
    capturar("lobby_busca");
    // The lists run in parallel, one place per player, and voce picks place 0. The second player
    // has a null decoration and two placement matches left, so the picture shows a ranked player
    // beside one still being placed.
    auto t = lobby->mostrar_vs({{"voce", 0},
                                {"nicks", {"Ana Clara", "Bernardo"}},
                                {"avatares", {"mago", "cavaleiro"}},
                                {"ranq", true},
                                {"enfeites", Json::array({{{"elo", 4}}, Json()})},
                                {"elos", Json::array({{{"elo", 3}, {"classif", 0}, {"nome", "ouro II"}},
                                                      {{"elo", 2}, {"classif", 2}, {"nome", "prata I"}}})}});
    passar(1.2);
    capturar("versus");
}

TEST_F(OnlineRender, TelaRanqueadaEAbas) {
    liberar();
    // Stored before the screen is added, so it opens with the data and needs no signal for the
    // first picture.
    rede_->ranque_dados = PAYLOAD;
    auto* t = tela_->add<TelaRanqueada>();
    passar(0.8);
    capturar("ranqueada_partidas");
    t->trocar_aba("estat");
    passar(0.3);
    capturar("ranqueada_estat");
    t->trocar_aba("lenda");
    // A short wait lets the tab open before its list arrives.
    passar(0.1);
    Json lendas = Json::array();
    // Each legend takes a different portrait by index, so the count must not exceed the size of
    // AVATARES. The LP falls by 60 each time, from 900 to 540, as in a sorted ranking.
    for (int i = 0; i < 7; ++i)
        lendas.push_back({{"retrato", std::string(LobbyOnline::AVATARES[size_t(i)])},
                          {"nick", "Lenda " + std::to_string(i + 1)},
                          {"partidas", 40 - i},
                          {"lp", 900 - 60 * i}});
    rede_->lendas.emit(lendas, Json::object());
    passar(0.3);
    capturar("ranqueada_lenda");

    Json serie = PAYLOAD;
    serie["serie"] = "VD";
    serie["bloqueio"] = 600;
    // Without a history the tab shows its empty state, so one picture covers the series, the
    // closed queue of 600 seconds and the empty list.
    serie.erase("historico");
    // The stored data is replaced before the tab changes, so the tab is not rebuilt from the old
    // payload; the signal then refreshes the rest of the screen.
    rede_->ranque_dados = serie;
    t->trocar_aba("partidas");
    rede_->ranque.emit(serie);
    passar(0.3);
    capturar("ranqueada_serie");
}

TEST_F(OnlineRender, TelaRanqueadaTravada) {
    // The tutorial is done but only one of three wins is counted, so the picture shows one
    // requirement met and one open.
    base::editar_config(*usuario_, "opcoes.cfg", [](base::Config& c) {
        c.definir("tutorial", "visto", true);
        c.definir("ranqueada", "vitorias_ia", 1);
    });
    tela_->add<TelaRanqueada>();
    passar(0.8);
    capturar("ranqueada_travada");
}

TEST_F(OnlineRender, PaineisDeContaEApelido) {
    auto* p = tela_->add<PainelConta>();
    // Set before the first step, so the panel already has its reason when it is first laid out.
    p->motivo = "online";
    passar(0.5);
    capturar("conta");
    // The deletion is queued, so time must pass before the notice opens, or both panels would be
    // in the picture.
    p->queue_free();
    passar(0.1);
    PainelAvisoNick::abrir(*tela_, "Jogador123", "Jogador_45");
    passar(0.8);
    capturar("aviso_nick");
}

}  // namespace
