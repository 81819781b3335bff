// The online screens drawn by the real renderer (Mesa's software GL
// offscreen) at a phone's size, saved for people to look at: the lobby, a
// search, the versus presentation, the ranked screen's tabs and its locked
// state, the account panel and the nickname notice.
#include <gtest/gtest.h>

#include <functional>

#include "base/config.hpp"
#include "comum/pasta_temporaria.hpp"
#include "comum/render_jogo.hpp"
#include "engine/ui/image_rect.hpp"
#include "game/comum/decks_online.hpp"
#include "game/scenes/duelo/partida.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/online/lobby_online.hpp"
#include "game/ui/duelo/online/painel_aviso_nick.hpp"
#include "game/ui/duelo/online/painel_conta.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/duelo/online/tela_ranqueada.hpp"
#include "game/ui/tema/estilo.hpp"

namespace {

using base::Json;

// A socket that never opens: the screens only ask.
class SoqueteTelasMudo final : public SoqueteRede {
public:
    // Claims the attempt has begun, while estado() stays at conectando for good and receber() has
    // nothing to hand over. Whatever the screens show as coming from the server is therefore put
    // into the Rede node or emitted on its signals by the tests.
    bool conectar(std::string_view, double, size_t) override { return true; }
    void poll() override {}
    Estado estado() const override { return Estado::conectando; }
    bool enviar(std::string_view) override { return false; }
    std::optional<std::string> receber() override { return std::nullopt; }
    void fechar(int, std::string_view) override {}
};

// A full ranked reply whose numbers the drawn bars are measured against, so the two must change
// together: 64 LP gives a bar of 0.64, and each pair in "estat" is matches then wins, so class A
// with {9, 6} gives 6/9. The history mixes a win, a loss and a draw, with a long rival name, and
// two entries lack "deck".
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

// Holds the scene each picture is taken of: a Rede node with a signed-in player on a mute socket,
// a gradient, and over it tela_, where each test adds its screen. The settings live in a temporary
// folder, so a test starts from the options it writes itself.
class OnlineRender : public comum::ComEstilo {
protected:
    void SetUp() override {
        comum::ComEstilo::SetUp();
        // A skip only returns from the function that issued it, so without this check the setup
        // would go on after the base had given up on the test.
        if (IsSkipped()) return;
        usuario_ = std::make_unique<base::PastaArmazem>(pasta_.caminho());
        RanqueUI::configurar(usuario_.get());
        Partida::configurar(usuario_.get());
        Rede::configurar(usuario_.get());
        // Set before the Rede node is made, so a socket it asks for is the mute one and the test
        // never reaches the network.
        SoqueteRede::fazer = [] { return std::make_unique<SoqueteTelasMudo>(); };
        nova_ui(TAMANHO);
        rede_ = tree_->root().add<Rede>();
        rede_->_carregar();
        rede_->nick = "Ana Clara";
        rede_->avatar = "mago";
        rede_->sessao = "s";
        rede_->recompensa = {{"elo", 4}, {"temporada", 2}, {"participacao", true}};
        // atuais() is shared by the whole program. The copy has to be taken before the loader is
        // replaced on the next line, or TearDown would put the test's own deck back.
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
        // The tree goes first, while the store and the socket factory its nodes were set up with
        // are still in place. The static pointers are cleared afterwards, since usuario_ dies with
        // the fixture and they would otherwise point at freed memory in the next test.
        tree_.reset();
        ui_.reset();
        SoqueteRede::fazer = nullptr;
        DecksOnline::atuais() = decks_antes_;
        Rede::configurar(nullptr);
        Partida::configurar(nullptr);
        RanqueUI::configurar(nullptr);
        comum::ComEstilo::TearDown();
    }
    // Writes the finished tutorial and three wins against the AI that open the ranked mode. The
    // tests call it before they add a screen, so the screen finds the options already there.
    void liberar() {
        base::editar_config(*usuario_, "opcoes.cfg", [](base::Config& c) {
            c.definir("tutorial", "visto", true);
            c.definir("ranqueada", "vitorias_ia", 3);
        });
    }
    // Runs the scene in fixed steps of 0.05 s with a layout after each, so positions are up to
    // date on return. passar(0.1) makes two steps; t is a running sum, so on longer waits rounding
    // can add one more.
    void passar(double seg) {
        for (double t = 0; t < seg; t += 0.05) {
            tree_->step(0.05);
            ui_->layout();
        }
    }
    // Takes one more step before drawing, so a change made just before the call gets a frame and a
    // layout. The picture is saved, "lobby" as online_lobby.png, and also returned for the pixel
    // checks.
    eng::Image capturar(const std::string& nome) {
        passar(0.05);
        eng::Image q = desenhar_ui(TAMANHO);
        comum::gravar(q, "online_" + nome + ".png");
        return q;
    }
    // The one control of that name under `raiz` that is not on its way out.
    static eng::Control* vivo(const eng::Node& raiz, std::string_view nome) {
        // Searches depth first and returns the first match. Skipping a node that is queued for
        // deletion skips all that hangs below it, so the remains of a page just replaced cannot be
        // mistaken for the new one. A hidden match is passed over too, which lets a null result
        // mean "not shown".
        for (size_t i = 0; i < raiz.child_count(); ++i) {
            eng::Node* n = raiz.child(i);
            if (n->is_queued_for_deletion()) continue;
            if (auto* c = dynamic_cast<eng::Control*>(n); c && c->name() == nome && c->is_visible_in_tree()) return c;
            if (eng::Control* c = vivo(*n, nome)) return c;
        }
        return nullptr;
    }
    // How far a bar of the ranked screen is drawn filled: the share of its
    // lower row drawn otherwise than its dark track at the right end.
    static float cheio(const eng::Image& q, const eng::Control& barra) {
        // The track's colour is sampled in the picture itself, so no theme colour is repeated
        // here. On a bar 20 high the row lies 5 above the bottom and the sample 12 left of the
        // right end. The bar must not be filled as far as that sample, or the fill would be taken
        // for the track.
        const eng::Rect r = barra.global_rect();
        const float y = r.bottom() - r.h * 0.25f;
        const auto trilho = comum::pixel(q, {r.right() - r.h * 0.6f, y});
        // The differences of the three channels are added up: 21 on each makes 63 and counts as
        // filled, 20 on each makes 60 and does not. This leaves room for slight shading of the
        // track.
        return comum::preenchido(q, r, y, [trilho](auto c) {
            return std::abs(c[0] - trilho[0]) + std::abs(c[1] - trilho[1]) + std::abs(c[2] - trilho[2]) > 60;
        });
    }

    // Used both for the scene and for the picture, so a control's global_rect can be looked up in
    // the image without scaling.
    static constexpr eng::Vec2 TAMANHO{390, 844};
    // Declared before usuario_ and so destroyed after it: the folder outlives the store that works
    // in it.
    PastaTemporaria pasta_;
    std::unique_ptr<base::PastaArmazem> usuario_;
    // The tree owns this node and tela_; both pointers are dead once TearDown resets the tree.
    Rede* rede_ = nullptr;
    eng::Control* tela_ = nullptr;
    DecksOnline decks_antes_;
};

// Takes one lobby through three states in a row, each captured before the next begins: the room
// list, the running search and the versus presentation.
TEST_F(OnlineRender, LobbyBuscaEVersus) {
    liberar();
    auto* lobby = tela_->add<LobbyOnline>();
    passar(0.6);
    rede_->salas.emit(Json::array(
        {{{"codigo", "AB3CD"}, {"nome", "Sala da Ana"}, {"dono", "Ana"}, {"avatar", "mago"}},
         {{"codigo", "XY7ZQ"}, {"nome", "Treino de sábado à noite"}, {"dono", "Bia"}, {"avatar", "dragao"}}}));
    eng::Image q = capturar("lobby");
    // Both rooms are listed, their names drawn inside the list.
    const eng::Rect lista = lobby->find<eng::Control>("ListaSalas")->global_rect();
    // Each name must lie within the list's height, with half a pixel allowed for rounding, and
    // must also leave more than 60 light pixels, since a label can be laid out without being
    // drawn.
    for (const char* nome : {"Sala da Ana", "Treino de sábado à noite"}) {
        eng::Label* l = comum::rotulo_com(*lobby, nome);
        ASSERT_TRUE(l) << nome;
        const eng::Rect r = l->global_rect();
        EXPECT_GE(r.y, lista.y - 0.5f) << nome;
        EXPECT_LE(r.bottom(), lista.bottom() + 0.5f) << nome;
        EXPECT_GT(comum::claros(q, r), 60) << nome;
    }
    lobby->procurar_ranqueada();
    // With a mute socket no queue news can arrive, so the test emits it after the search has
    // begun.
    rede_->fila.emit(12, 3);
    passar(1.0);
    q = capturar("lobby_busca");
    // The search's clock ticks on the stage.
    const eng::Control* relogio = vivo(*lobby, "Relogio");
    ASSERT_TRUE(relogio);
    EXPECT_GT(comum::claros(q, relogio->global_rect()), 40);
    // The lists hold one entry per player in the same order, and the first nick is the one the
    // fixture gave the connection. The second player's "enfeites" entry is null, so the case of a
    // player without any is drawn too.
    auto t = lobby->mostrar_vs({{"voce", 0},
                                {"nicks", {"Ana Clara", "Bernardo"}},
                                {"avatares", {"mago", "cavaleiro"}},
                                {"ranq", true},
                                {"enfeites", Json::array({{{"elo", 4}}, Json()})},
                                {"elos", Json::array({{{"elo", 3}, {"classif", 0}, {"nome", "ouro II"}},
                                                      {{"elo", 2}, {"classif", 2}, {"nome", "prata I"}}})}});
    passar(1.2);
    q = capturar("versus");
    // The two players face each other across the "VS", both on the screen.
    const eng::Control* versus = lobby->find<eng::Control>("Versus");
    std::vector<eng::Rect> molduras;
    // vivo() stops at its first match, so each child of the presentation is searched on its own to
    // get both frames. They come out in child order, which the checks below rely on: the first
    // must be the left one.
    for (size_t i = 0; i < versus->child_count(); ++i)
        if (auto* m = vivo(*versus->child(i), "MolduraVs")) molduras.push_back(m->global_rect());
    ASSERT_EQ(molduras.size(), 2u);
    const eng::Control* vs = vivo(*versus, "VS");
    ASSERT_TRUE(vs);
    EXPECT_LT(molduras[0].right(), vs->global_rect().center().x);
    EXPECT_GT(molduras[1].x, vs->global_rect().center().x);
    for (const eng::Rect& m : molduras) {
        EXPECT_TRUE(comum::dentro(m, TAMANHO));
        // More than 30% of the frame has to be lighter than a channel sum of 150, so a frame of
        // 100 by 100 needs over 3000 such pixels. An empty or unloaded portrait on the dark
        // background would fall short.
        EXPECT_GT(comum::mancha(q, m, [](auto c) { return c[0] + c[1] + c[2] > 150; }).n, int(m.w * m.h * 0.3f));
    }
    EXPECT_GT(comum::mancha(q, vs->global_rect(), [](auto c) { return c[0] > 200 && c[1] > 150 && c[2] < 120; }).n, 80)
        << "the gold VS";
}

TEST_F(OnlineRender, TelaRanqueadaEAbas) {
    liberar();
    // Stored before the screen is added and not emitted, so the first picture shows that the
    // screen reads what the node already holds.
    rede_->ranque_dados = PAYLOAD;
    auto* t = tela_->add<TelaRanqueada>();
    passar(0.8);
    eng::Image q = capturar("ranqueada_partidas");
    // The LP bar is drawn filled to the points held: 64 of 100.
    const eng::Control* lp = vivo(*t, "BarraLP");
    ASSERT_TRUE(lp);
    EXPECT_NEAR(cheio(q, *lp->find<eng::Control>("Barra")), 0.64f, 0.06f);
    t->trocar_aba("estat");
    passar(0.3);
    q = capturar("ranqueada_estat");
    // Each class and biome bar on the screen is filled to its share of wins
    // (those in sight in the list; the rest are scrolled away).
    const float partes[] = {6.0f / 9, 2.0f / 5, 2.0f / 4, 1.0f / 3, 4.0f / 6, 3.0f / 8};
    std::vector<const eng::Control*> barras;
    // A std::function because the lambda calls itself. Unlike vivo() it gathers every match, and
    // it leaves out bars that are not wholly on the screen, where there are no pixels to measure.
    std::function<void(const eng::Node&)> ver = [&](const eng::Node& n) {
        for (size_t i = 0; i < n.child_count(); ++i) {
            auto* c = dynamic_cast<const eng::Control*>(n.child(i));
            if (c && c->name() == "Progresso" && c->is_visible_in_tree() && comum::dentro(c->global_rect(), TAMANHO))
                barras.push_back(c);
            ver(*n.child(i));
        }
    };
    ver(*t);
    const eng::Control* area = vivo(*t, "Area");
    ASSERT_TRUE(area);
    const eng::Rect lista = area->global_rect();
    int inteiras = 0;
    for (const eng::Control* c : barras) {
        const eng::Rect r = c->global_rect();
        // A bar cut by the list's edge may lack the very row that cheio() reads, so only whole
        // ones are measured.
        if (r.y < lista.y || r.bottom() > lista.bottom()) continue;
        ++inteiras;
        const float f = cheio(q, *c);
        // Compares the bar with the nearest of the six shares: 0.49 is 0.01 away from 2/4 and
        // passes. Which bar belongs to which class or biome is not checked. Starting at 1 is
        // enough, as two shares cannot lie further apart.
        float perto = 1;
        for (float p : partes) perto = std::min(perto, std::abs(p - f));
        EXPECT_LT(perto, 0.06f) << f << " at y " << c->global_rect().y;
    }
    // Without this the loop above would pass with no bar measured at all.
    EXPECT_GE(inteiras, 2);
    t->trocar_aba("lenda");
    passar(0.1);
    Json lendas = Json::array();
    for (int i = 0; i < 7; ++i)
        lendas.push_back({{"retrato", std::string(LobbyOnline::AVATARES[size_t(i)])},
                          {"nick", "Lenda " + std::to_string(i + 1)},
                          {"partidas", 40 - i},
                          {"lp", 900 - 60 * i}});
    rede_->lendas.emit(lendas, Json::object());
    passar(0.3);
    q = capturar("ranqueada_lenda");
    eng::Label* primeira = comum::rotulo_com(*t, "Lenda 1");
    ASSERT_TRUE(primeira);
    EXPECT_GT(comum::claros(q, primeira->global_rect()), 60);

    // Works on a copy, as PAYLOAD is shared and constant. The history is removed as well, so the
    // matches tab is also drawn without one.
    Json serie = PAYLOAD;
    serie["serie"] = "VD";
    serie["bloqueio"] = 600;
    serie.erase("historico");
    // The node's data is replaced before the tab changes and the signal goes out, so the screen
    // gets the same series whether it reads the node or the signal's argument.
    rede_->ranque_dados = serie;
    t->trocar_aba("partidas");
    rede_->ranque.emit(serie);
    passar(0.3);
    q = capturar("ranqueada_serie");
    // In a promotion series the LP bar gives way to the series' boxes.
    EXPECT_FALSE(vivo(*t, "BarraLP"));
}

// One requirement is met and the other only in part, so a single picture shows both kinds of card.
TEST_F(OnlineRender, TelaRanqueadaTravada) {
    base::editar_config(*usuario_, "opcoes.cfg", [](base::Config& c) {
        c.definir("tutorial", "visto", true);
        c.definir("ranqueada", "vitorias_ia", 1);
    });
    auto* t = tela_->add<TelaRanqueada>();
    passar(0.8);
    const eng::Image q = capturar("ranqueada_travada");
    // The tutorial's card is done (green), the wins' card shows one of the
    // wins it asks for on its bar.
    const eng::Control* tutorial = vivo(*t, "ReqTutorial");
    const eng::Control* vitorias = vivo(*t, "ReqVitorias");
    ASSERT_TRUE(tutorial && vitorias);
    // Green must exceed red by more than 40 and blue by more than 20: (60, 180, 100) counts, a
    // grey or white pixel never does.
    EXPECT_GT(comum::mancha(q, tutorial->global_rect(), [](auto c) { return c[1] > c[0] + 40 && c[1] > c[2] + 20; }).n,
              300);
    EXPECT_NEAR(cheio(q, *vitorias->find<eng::Control>("Barra")), 1.0f / RanqueUI::VITORIAS_LIBERA, 0.06f);
}

TEST_F(OnlineRender, PaineisDeContaEApelido) {
    auto* p = tela_->add<PainelConta>();
    p->motivo = "online";
    passar(0.5);
    eng::Image q = capturar("conta");
    // The account card sits inside the screen with its title drawn.
    const eng::Control* cartao = p->find<eng::Control>("Cartao");
    ASSERT_TRUE(cartao);
    EXPECT_TRUE(comum::dentro(cartao->global_rect(), TAMANHO));
    EXPECT_GT(comum::claros(q, p->find<eng::Control>("Titulo")->global_rect()), 60);
    // Removal is deferred, so the steps after it let the panel go before the notice opens. Both
    // have a control named "Cartao", and the search below must find the notice's.
    p->queue_free();
    passar(0.1);
    PainelAvisoNick::abrir(*tela_, "Jogador123", "Jogador_45");
    passar(0.8);
    q = capturar("aviso_nick");
    // The old nickname struck through in red, the new one on its gold box.
    auto* aviso = vivo(*tela_, "Cartao");
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(comum::dentro(aviso->global_rect(), TAMANHO));
    const eng::Control* antigo = aviso->find<eng::Control>("NickAntigo");
    const eng::Control* novo = aviso->find<eng::Control>("Novo");
    ASSERT_TRUE(antigo && novo);
    EXPECT_GT(comum::mancha(q, antigo->global_rect(), [](auto c) { return c[0] > 180 && c[1] < 120 && c[2] < 120; }).n,
              20);
    const eng::Rect caixa = novo->global_rect();
    EXPECT_GT(comum::mancha(q, caixa, [](auto c) { return c[0] > 200 && c[1] > 150 && c[2] < 120; }).n,
              int(caixa.w * caixa.h * 0.2f));
}

}  // namespace
