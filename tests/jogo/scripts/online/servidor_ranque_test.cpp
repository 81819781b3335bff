// The real client against the local game server, for what a ranked, cash
// and shop player sees: the ranked road, a promotion series with the end
// panel's sentence, a season's end, the ranked tabs, the cash of an online
// match, the team shop, a tester action and a wss connection.
#include <chrono>
#include <thread>

#include "base/config.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/io/settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/scenes/duelo/controle_online.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/scripts/duelo/loja.hpp"
#include "game/scripts/online/rede.hpp"
#include "game/scripts/online/soquete_rede.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/loja/tela_loja.hpp"
#include "game/ui/duelo/online/painel_teste.hpp"
#include "game/ui/duelo/online/ranque_ui.hpp"
#include "game/ui/duelo/online/tela_ranqueada.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"
#include "jogo/scripts/online/servidor_teste.hpp"

namespace {

using base::Json;

const Json DECK = Json::array({"G", "G", "L", "L", "A", "A", "C", "M", "S"});
// Season 1 of the server's calendar; a test clock set near its end.
constexpr int64_t INICIO = 1767225600;
constexpr int64_t TEMPORADA = 3 * 86400 + 43200;  // three and a half days

void visitar(const eng::Node& n, const std::function<void(const eng::Node&)>& f) {
    f(n);
    for (size_t i = 0; i < n.child_count(); ++i) visitar(*n.child(i), f);
}
// Every text on show under a node, labels and buttons, translated.
std::vector<std::string> textos(const eng::Node* raiz) {
    std::vector<std::string> r;
    if (!raiz) return r;
    visitar(*raiz, [&](const eng::Node& n) {
        if (auto* c = dynamic_cast<const eng::Control*>(&n); c && !c->is_visible_in_tree()) return;
        if (auto* l = dynamic_cast<const eng::Label*>(&n)) r.push_back(l->translate(l->text()));
        if (auto* b = dynamic_cast<const eng::Button*>(&n)) r.push_back(b->translate(b->text()));
    });
    return r;
}
bool mostra(const eng::Node* raiz, const std::string& s) {
    for (const auto& t : textos(raiz))
        if (t.find(s) != std::string::npos) return true;
    return false;
}
// The other player: a connection node in a tree of its own, with its own
// user data folder (so its own test identity), resigning on request.
struct Outro {
    explicit Outro(const std::string& servidor) : arquivos(pasta.caminho()) {
        rede = arvore.root().add_child(std::make_unique<Rede>(&arquivos));
        rede->_carregar();
        rede->servidor = servidor;
        c += rede->inicio.connect([this](const Json& d) { ++inicios, inicio = d; });
        c += rede->pontos.connect([this](const Json& d) { pontos.push_back(d); });
    }
    void passo() { arvore.step(1.0 / 30); }

    PastaTemporaria pasta;
    base::PastaArmazem arquivos;
    eng::SceneTree arvore;
    Rede* rede = nullptr;
    Json inicio;
    int inicios = 0;
    std::vector<Json> pontos;
    base::ScopedConnections c;
};

}  // namespace

class ServidorRanqueTest : public PartidaTest {
protected:
    ServidorRanqueTest() {
        ControleOnline::instalar();
        Rede::configurar(&usuario_);
        RanqueUI::configurar(&usuario_);
        Carteira::configurar(&usuario_);
        SoqueteRede::fazer = nullptr;
    }
    ~ServidorRanqueTest() override {
        if (partida) tree_.root().remove_child(*partida);
        partida = nullptr;
        if (tela_ranq) tela().remove_child(*tela_ranq);
        if (tela_loja) tela().remove_child(*tela_loja);
        if (loja) tree_.root().remove_child(*loja);
        if (carteira) tree_.root().remove_child(*carteira);
        if (rede) tree_.root().remove_child(*rede);
        outro.reset();
        OnlinePartida::fazer = nullptr;
        eng::settings().erase("sonda/certificado");
        Carteira::configurar(nullptr);
        RanqueUI::configurar(nullptr);
        Rede::configurar(nullptr);
    }

    // The server with its options, the other player, then this client's
    // connection node (the last one made is the one the screens find), its
    // wallet and, for a team server, its shop.
    void iniciar(std::vector<std::string> extra, bool wss = false) {
        servidor = std::make_unique<ServidorTeste>(std::move(extra));
        ASSERT_TRUE(servidor->vivo());
        // A host name typed in the server dialog, as the client turns it into an address.
        const std::string url =
            wss ? Rede::normalizar("localhost:" + std::to_string(servidor->porta())) : servidor->endereco();
        outro = std::make_unique<Outro>(url);
        rede = tree_.root().add_child(std::make_unique<Rede>(&usuario_));
        rede->_carregar();
        rede->servidor = url;
        c_ += rede->pontos.connect([this](const Json& d) {
            pontos.push_back(d);
            if (partida) partida->pontos_ranqueada(d);
        });
        c_ += rede->inicio.connect([this](const Json& d) {
            ++inicios;
            inicio = d;
        });
        c_ += rede->jogada.connect([this](int n, const Json& j, int64_t h, int srv) {
            if (partida) partida->receber_jogada(n, j, h, srv);
        });
        c_ += rede->relogio.connect([this](const Json& d) {
            if (partida) partida->relogio(d);
        });
        c_ += rede->oponente.connect([this](const std::string& s) {
            if (partida) partida->oponente(s);
        });
        carteira = tree_.root().add<Carteira>();
    }
    // Both clients step; real time passes a little between frames.
    bool rodar(const std::function<bool()>& ate, int limite = 8000) {
        for (int i = 0; i < limite; ++i) {
            if (ate()) return true;
            quadro();
            if (outro) outro->passo();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return ate();
    }
    // Signs both in with their test identities and gives them nicknames.
    void entrar(const std::string& nick = "Ana", const std::string& nick_outro = "Beto") {
        rede->entrar_google();
        outro->rede->entrar_google();
        ASSERT_TRUE(rodar([&] { return rede->logado() && outro->rede->logado(); }));
        rede->definir_nick(nick);
        outro->rede->definir_nick(nick_outro);
        ASSERT_TRUE(rodar([&] { return rede->nick == nick && outro->rede->nick == nick_outro; }));
        base::editar_config(usuario_, "opcoes.cfg", [&](base::Config& c) {
            c.definir("tutorial", "visto", true);
            c.definir("ranqueada", "vitorias_ia", 3);
        });
    }
    // One match that the other player resigns at once; with `controlador`
    // this client plays it through a match controller with its HUD.
    void partida_ganha(bool ranqueada, bool controlador = false) {
        const int antes = inicios, antes_outro = outro->inicios;
        if (partida) tree_.root().remove_child(*partida);
        partida = nullptr;
        if (ranqueada) {
            rede->procurar_ranqueada(DECK);
            outro->rede->procurar_ranqueada(DECK);
        } else {
            rede->procurar(DECK);
            outro->rede->procurar(DECK);
        }
        ASSERT_TRUE(rodar([&] { return inicios > antes && outro->inicios > antes_outro; }));
        if (controlador) {
            criar();
            partida->iniciar_online(inicio);
        }
        const size_t feitos = pontos.size(), feitos_outro = outro->pontos.size();
        const int cash = mensagens_cash;
        outro->rede->desistir();
        // Ranked: both get their points; with a controller, its end brings the cash.
        ASSERT_TRUE(rodar([&] {
            return (!ranqueada || (pontos.size() > feitos && outro->pontos.size() > feitos_outro)) &&
                   (!controlador || mensagens_cash > cash);
        }));
    }
    void contar_cash() {
        c_ += carteira->mudou.connect([this] { ++mensagens_cash; });
    }
    // A tester action, answered by a ranked payload with its message.
    void teste(const std::string& acao, Json extra = Json::object()) {
        Json m{{"t", "teste"}, {"acao", acao}};
        for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
        rede->ranque_dados = Json::object();
        rede->_mandar(m);
        ASSERT_TRUE(rodar([&] { return !base::texto(rede->ranque_dados, "teste_msg").empty(); }));
    }
    TelaRanqueada& abrir_ranqueada() {
        tela_ranq = tela().add<TelaRanqueada>();
        quadro();
        return *tela_ranq;
    }

    std::unique_ptr<ServidorTeste> servidor;
    std::unique_ptr<Outro> outro;
    Rede* rede = nullptr;
    Carteira* carteira = nullptr;
    Loja* loja = nullptr;
    TelaRanqueada* tela_ranq = nullptr;
    TelaLoja* tela_loja = nullptr;
    Json inicio;
    int inicios = 0;
    int mensagens_cash = 0;
    std::vector<Json> pontos;
    base::ScopedConnections c_;
};

// Five placement matches won put the player in a tier, on the ranked screen.
TEST_F(ServidorRanqueTest, DaClassificacaoAteUmElo) {
    iniciar({});
    entrar();
    contar_cash();
    for (int i = 0; i < 5; ++i) partida_ganha(true);
    ASSERT_EQ(pontos.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(base::texto(pontos[size_t(i)], "evento"), "classificando") << i;
    EXPECT_EQ(base::inteiro(pontos[3], "classif", -1), 1);
    EXPECT_EQ(base::texto(pontos[4], "evento"), "classificado");
    EXPECT_EQ(RanqueUI::texto_evento(pontos[4]),
              Textos::t("online.ranq.ev_classificado", {{"elo", RanqueUI::nome_elo("ouro III", 3)}}));
    ASSERT_EQ(outro->pontos.size(), 5u);
    EXPECT_EQ(base::texto(outro->pontos[4], "nome"), "ferro III") << "five losses place at the bottom";

    TelaRanqueada& t = abrir_ranqueada();
    // The held payload keeps an older history; the screen asks for a fresh one.
    ASSERT_TRUE(rodar([&] { return t.mostrado()["historico"].size() == 5; }));
    auto* nome = dynamic_cast<eng::Label*>(t.find_child("NomeElo", true));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->shown_text(), RanqueUI::nome_elo("ouro III", 3));
    ASSERT_NE(t.find_child("BarraLP", true), nullptr);
    // The history: five lines against the other player, the last one placed.
    const Json& h = t.mostrado()["historico"];
    ASSERT_EQ(h.size(), 5u);
    EXPECT_EQ(base::texto(h[0], "evento"), "classificado");
    EXPECT_EQ(base::texto(h[0], "contra"), "Beto");
    EXPECT_NE(t.conteudo_aba()->find_child("Subiu", true), nullptr) << "a placement is shown as a rise";
    EXPECT_TRUE(mostra(t.conteudo_aba(), Textos::t("online.ranq.contra", {{"nick", "Beto"}})));
}

// A series from division I: the first win opens it, two more promote, and
// the end panel of the last match says so.
TEST_F(ServidorRanqueTest, SerieDePromocaoGanhaNoPainelDoFim) {
    iniciar({"--testador", "Ana"});
    entrar();
    contar_cash();
    teste("elo", {{"pos", 11}, {"lp", 95}, {"lenda", false}});
    EXPECT_EQ(base::texto(rede->ranque_dados, "nome"), "ouro I");
    partida_ganha(true);
    EXPECT_EQ(base::texto(pontos.back(), "evento"), "serie");
    EXPECT_EQ(base::texto(pontos.back(), "serie"), "");
    partida_ganha(true);
    EXPECT_EQ(base::texto(pontos.back(), "evento"), "serie_partida");
    EXPECT_EQ(base::texto(pontos.back(), "serie"), "V");
    partida_ganha(true, true);
    EXPECT_EQ(base::texto(pontos.back(), "evento"), "sobe_elo");
    EXPECT_EQ(base::texto(pontos.back(), "nome"), "platina III");
    EXPECT_GT(base::inteiro(pontos.back(), "protecao", 0), 0) << "a new tier is protected";
    ASSERT_TRUE(rodar([&] { return partida->_fim_mostrado == partida->_geracao; }));
    const std::string frase = Textos::t("online.ranq.ev_subiu", {{"elo", RanqueUI::nome_elo("platina III", 4)}});
    ASSERT_TRUE(rodar([&] { return mostra(hud, frase); }, 400)) << "the end panel's sentence";
}

// The season ends by the server's clock: the reward comes with the next
// payload, and the season line counts the new season's days.
TEST_F(ServidorRanqueTest, FimDaTemporadaComRecompensa) {
    iniciar({"--testador", "Ana", "--temporada", std::to_string(TEMPORADA), "--temporada-inicio",
             std::to_string(INICIO), "--relogio", std::to_string(INICIO + TEMPORADA - 6)});
    entrar();
    teste("elo", {{"pos", 9}, {"lp", 0}, {"lenda", false}});
    teste("resultado", {{"r", 1}});
    EXPECT_EQ(base::inteiro(rede->ranque_dados["temporada"], "numero", 0), 1);
    EXPECT_LE(base::inteiro(rede->ranque_dados["temporada"], "resta", -1), 6);
    EXPECT_FALSE(RanqueUI::tem_recompensa(rede->ranque_dados["recompensa"]));
    ASSERT_TRUE(rodar([&] { return base::inteiro(rede->ranque_dados["temporada"], "numero", 0) == 2; }, 20000));
    const Json& rec = rede->ranque_dados["recompensa"];
    EXPECT_EQ(base::inteiro(rec, "elo", -1), 3) << "ouro at the season's end";
    EXPECT_EQ(base::inteiro(rec, "temporada", 0), 1);
    EXPECT_EQ(base::inteiro(rede->ranque_dados, "reclass", 0), 3);

    TelaRanqueada& t = abrir_ranqueada();
    const std::string linha = Textos::t("online.ranq.temporada_termina",
                                        {{"n", 2}, {"quando", Textos::t("online.ranq.dias", {{"n", 3}})}});
    EXPECT_TRUE(mostra(t.find_child("Temporada", true), linha)) << "the season line's time left";
    EXPECT_TRUE(mostra(&t, RanqueUI::titulo(rec))) << "the reward's title";
}

// Legends with their matches, the history and the statistics by class,
// from tester results and a real match.
TEST_F(ServidorRanqueTest, AbasDeHistoricoLendasENumeros) {
    iniciar({"--testador", "Ana"});
    entrar();
    contar_cash();
    teste("elo", {{"pos", 18}, {"lp", 570}, {"lenda", true}});
    for (int i = 0; i < 19; ++i) teste("resultado", {{"r", i % 3 ? 1 : 0}, {"deck", "GGLLAACMS"}, {"bioma", "Deserto"}});
    TelaRanqueada& t = abrir_ranqueada();
    t.trocar_aba("lenda");
    ASSERT_TRUE(rodar([&] { return t.conteudo_aba() && t.conteudo_aba()->find_child("Carregando", true) == nullptr; }));
    EXPECT_EQ(t.conteudo_aba()->find_child("Lenda_1", true), nullptr) << "19 matches are not yet a legend";
    tela().remove_child(*tela_ranq);
    tela_ranq = nullptr;

    partida_ganha(true);  // the twentieth, against a real player
    TelaRanqueada& t2 = abrir_ranqueada();
    ASSERT_TRUE(rodar([&] { return t2.mostrado()["historico"].size() == 20; })) << "a fresh payload";
    EXPECT_TRUE(mostra(t2.conteudo_aba(), Textos::t("online.ranq.contra", {{"nick", "Beto"}})));
    t2.trocar_aba("estat");
    quadro();
    auto* g = t2.conteudo_aba()->find_child("Classe_G", true);
    ASSERT_NE(g, nullptr) << "statistics by class";
    EXPECT_TRUE(mostra(g, Textos::t("online.ranq.v_de_p", {{"v", 13}, {"p", 20}})));
    t2.trocar_aba("lenda");
    ASSERT_TRUE(rodar([&] { return t2.conteudo_aba() && t2.conteudo_aba()->find_child("Lenda_1", true); }));
    auto* l = t2.conteudo_aba()->find_child("Lenda_1", true);
    EXPECT_TRUE(mostra(l, "Ana"));
    EXPECT_TRUE(mostra(l, Textos::n("online.ranq.partidas", 20)));
    EXPECT_EQ(t2.conteudo_aba()->find_child("Lenda_2", true), nullptr) << "only legends are listed";
}

// After an online match the wallet's wait turns into the gain with its lines.
TEST_F(ServidorRanqueTest, CashDepoisDaPartidaOnline) {
    iniciar({});
    entrar();
    contar_cash();
    partida_ganha(false, true);
    ASSERT_TRUE(rodar([&] { return partida->_fim_mostrado == partida->_geracao; }));
    ASSERT_TRUE(rodar([&] { return partida->_cash_estado != "conferindo"; }, 400));
    EXPECT_EQ(partida->_cash_estado, "ganho");
    EXPECT_EQ(base::texto(partida->_cash_ganho, "origem"), "online");
    EXPECT_EQ(base::inteiro(partida->_cash_ganho, "total", 0), 110) << "a win and the day's first";
    EXPECT_EQ(carteira->saldo(), 110);
    EXPECT_TRUE(carteira->conquistas().is_object());
    EXPECT_EQ(base::inteiro(carteira->hoje(), "vitorias", 0), 1);
    EXPECT_TRUE(rodar([&] { return mostra(hud, Textos::t("partida.cash_l_primeira")); }, 400));
}

// The team shop from the packaged catalogue: a pack bought with gold
// unlocks its classes.
TEST_F(ServidorRanqueTest, LojaDaEquipeCompraUmPack) {
    iniciar({"--equipe", "--gold", "1000"});
    Loja::configurar(&arquivos_, &usuario_);
    loja = tree_.root().add<Loja>();
    entrar();
    outro.reset();  // the shop finds itself in the newest tree: this client's
    ASSERT_TRUE(rodar([&] { return loja->visivel(); }));
    EXPECT_GT(loja->agora_servidor(), INICIO) << "the server's clock, not 1970";
    ASSERT_TRUE(loja->a_venda("natal"));
    const int preco = loja->preco_pack("pack_cavalaria");
    EXPECT_GT(preco, 0);
    EXPECT_EQ(loja->preco_pack("pack_linha"), 0) << "its classes are all unlocked";
    ASSERT_FALSE(Cash::liberada('E'));

    tela_loja = tela().add<TelaLoja>();
    quadro();
    quadro();
    std::vector<std::string> respostas;
    c_ += loja->resposta.connect([&](const std::string& p, bool ok, const std::string&, int) {
        respostas.push_back(p + (ok ? " ok" : " recusado"));
    });
    tela_loja->pedir("loja_comprar", {"pack:pack_cavalaria"});
    ASSERT_TRUE(rodar([&] { return !respostas.empty(); }));
    EXPECT_EQ(respostas, std::vector<std::string>{"loja_comprar ok"});
    EXPECT_EQ(loja->gold(), 1000 - preco);
    ASSERT_TRUE(rodar([&] { return Cash::liberada('E'); }));
    EXPECT_TRUE(Cash::liberada('P'));
    EXPECT_EQ(loja->preco_pack("pack_cavalaria"), 0);
    EXPECT_TRUE(mostra(tela_loja->toast(), Textos::t("loja.ok_compra")));
}

// The tester panel's apply button moves the account on the ladder.
TEST_F(ServidorRanqueTest, AcaoDeTesteMudaOElo) {
    iniciar({"--testador", "Ana"});
    entrar();
    TelaRanqueada& t = abrir_ranqueada();
    auto* bug = dynamic_cast<eng::Button*>(t.find_child("BotaoTeste", true));
    ASSERT_NE(bug, nullptr);
    ASSERT_TRUE(rodar([&] { return bug->is_visible(); })) << "the server marks the account as a tester";
    bug->pressed.emit();
    quadro();
    auto* painel = t.find<PainelTeste>("PainelTeste");
    ASSERT_NE(painel, nullptr);
    auto* aplicar = dynamic_cast<eng::Button*>(painel->find_child("AplicarElo", true));
    ASSERT_NE(aplicar, nullptr);
    aplicar->pressed.emit();  // the defaults: ouro I, 95 LP
    ASSERT_TRUE(rodar([&] { return base::texto(t.mostrado(), "nome") == "ouro I"; }));
    EXPECT_EQ(base::inteiro(t.mostrado(), "lp", 0), 95);
    EXPECT_EQ(painel->status(), "Elo aplicado: ouro I");
    auto* nome = dynamic_cast<eng::Label*>(t.find_child("NomeElo", true));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->shown_text(), RanqueUI::nome_elo("ouro I", 3));
}

// A host name becomes wss://: the client reaches the test server only when
// told to trust its certificate.
TEST_F(ServidorRanqueTest, ConexaoWss) {
    PastaTemporaria pasta;
    const std::string cert = pasta.caminho() + "/servidor.pem";
    iniciar({"--wss", cert}, true);
    EXPECT_EQ(rede->servidor, "wss://localhost:" + std::to_string(servidor->porta()) + "/sala");
    outro.reset();
    rede->entrar_google();
    rodar([&] { return rede->logado(); }, 1500);
    EXPECT_FALSE(rede->logado()) << "an unknown certificate is never trusted by default";

    eng::settings().set("sonda/certificado", cert);
    rede->entrar_google();
    ASSERT_TRUE(rodar([&] { return rede->logado(); }, 8000));
    EXPECT_TRUE(rede->aberta());
}
