// The lockstep on the virtual clock: the connection node on a scripted
// socket, the opponent's moves made here from the same start record.
#include <functional>

#include "engine/ui/label.hpp"
#include "game/scenes/duelo/controle_online.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "game/ui/duelo/hud/hud_duelo_partes.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"
#include "jogo/scripts/online/rede_fixture.hpp"
#include "regras/jogadas_aleatorias.hpp"
#include "comum/encaixe_telas.hpp"
#include "comum/valores_hostis.hpp"

namespace {

base::Json letras(std::string_view d) {
    base::Json l = base::Json::array();
    for (char c : d) l.push_back(std::string(1, c));
    return l;
}

}  // namespace

class ControleOnlineTest : public PartidaTest {
protected:
    ControleOnlineTest() {
        ControleOnline::instalar();
        SoqueteRede::fazer = [this] {
            linha = std::make_shared<LinhaFalsa>();
            return std::make_unique<SoqueteFalso>(linha);
        };
        rede = tree_.root().add_child(std::make_unique<Rede>(nullptr));
        rede->_carregar();
        inicio = {{"t", "inicio"},
                  {"token", "P1"},
                  {"voce", 1},
                  {"nicks", {"Ana", "Bia"}},
                  {"decks", {letras("GGLLAACMS"), letras("GGLLAACMS")}},
                  {"semente", 77},
                  {"formas", {"", ""}},
                  {"jogadas", base::Json::array()}};
        // The client is in the match, as after the server's "inicio".
        rede->conectar();
        linha->abrir();
        tree_.step(0.016);
        linha->chega(inicio);
        tree_.step(0.016);
        criar();
        // As the navigator wires an online match.
        c_ += rede->jogada.connect([this](int n, const base::Json& j, int64_t h, int srv) {
            if (partida) partida->receber_jogada(n, j, h, srv);
        });
        partida->iniciar_online(inicio);
        ate_livre();
        // The opponent (side 0) moves first: its first moves, made here.
        EstadoDuelo e = JogadaOnline::estado_de(inicio);
        base::Pcg32 rng(5);
        std::vector<Lance> lances;
        while (JogadaOnline::marca_vez(e) == 0 && jogadas.size() < 3) {
            lances_legais(e, lances);
            if (lances.empty()) break;
            const base::Json j =
                passo_na_rede(e, lances[static_cast<size_t>(rng.range(0, int64_t(lances.size()) - 1))]);
            if (!JogadaOnline::aplicar(e, j, 0)) break;
            e.eventos.clear();
            jogadas.push_back({{"t", "jogada"}, {"n", jogadas.size()}, {"j", j}, {"h", JogadaOnline::hash_estado(e)}});
        }
        depois = JogadaOnline::hash_estado(e);
    }
    ~ControleOnlineTest() override {
        if (partida) tree_.root().remove_child(*partida);
        partida = nullptr;
        tree_.root().remove_child(*rede);
        OnlinePartida::fazer = nullptr;
        SoqueteRede::fazer = nullptr;
    }
    void chega(const base::Json& m) { linha->chega(m); }
    // The opponent's first moves, applied, up to the local side's turn.
    bool ate_minha_vez() {
        for (const auto& m : jogadas) chega(m);
        return tree_.run_until(
            [&] { return partida->_n_jogadas == int(jogadas.size()) && partida->_livre() && partida->e->turno == 1; },
            60, 1.0 / 30);
    }
    int voltas() const {
        int n = 0;
        for (const auto& m : linha->enviados) n += base::texto(m, "t") == "voltar";
        return n;
    }
    std::string texto_de(const char* nome) {
        auto* l = dynamic_cast<eng::Label*>(hud->find_child(nome, true));
        return l ? l->shown_text() : "?";
    }
    ControleOnline& controle() { return *static_cast<ControleOnline*>(partida->controle); }
    bool pediu_voltar() const {
        for (const auto& m : linha->enviados)
            if (base::texto(m, "t") == "voltar") return true;
        return false;
    }

    Rede* rede = nullptr;
    std::shared_ptr<LinhaFalsa> linha;
    base::Json inicio;
    std::vector<base::Json> jogadas;
    uint32_t depois = 0;
    base::ScopedConnections c_;
};

TEST_F(ControleOnlineTest, ForaDeOrdemEsperaEAplicaUmaVez) {
    ASSERT_GE(jogadas.size(), 2u);
    for (size_t i = jogadas.size(); i-- > 1;) chega(jogadas[i]);  // the later ones first
    passo();
    passo();
    EXPECT_TRUE(controle().tem_remotas());
    EXPECT_GE(controle().lacuna_desde(), 0) << "a lacuna é vigiada";
    for (int i = 0; i < 60; ++i) passo(0.05);  // 3 s: within the watch
    chega(jogadas[0]);
    chega(jogadas[0]);  // twice
    const size_t n = jogadas.size();
    ASSERT_TRUE(tree_.run_until([&] { return partida->_n_jogadas == int(n) && partida->_livre(); }, 60, 1.0 / 30));
    EXPECT_EQ(JogadaOnline::hash_estado(*partida->e), depois);
    EXPECT_FALSE(controle().tem_remotas());
    EXPECT_FALSE(pediu_voltar());
}

// A server that floods moves far ahead fills a bounded wait: the moves due
// still find their place and are applied.
TEST_F(ControleOnlineTest, EnxurradaDeJogadasAdiantadasTemLimite) {
    ASSERT_GE(jogadas.size(), 2u);
    const base::Json lixo = {{"tipo", "passar"}};
    for (int i = 0; i < 20000; ++i) controle().receber_jogada(int(jogadas.size()) + 1 + i, lixo, 0, -1);
    EXPECT_EQ(controle().remotas.size(), ControleOnline::REMOTAS_MAX);
    for (size_t i = 1; i < controle().remotas.size(); ++i)
        ASSERT_LE(controle().remotas[i - 1].n, controle().remotas[i].n) << "in number order";
    const int primeira_adiantada = int(jogadas.size()) + 1;
    EXPECT_EQ(controle().remotas.front().n, primeira_adiantada);
    for (const auto& m : jogadas) chega(m);
    ASSERT_TRUE(tree_.run_until([&] { return partida->_n_jogadas >= int(jogadas.size()); }, 60, 1.0 / 30));
    EXPECT_EQ(partida->_n_jogadas, int(jogadas.size()));
}

TEST_F(ControleOnlineTest, LacunaSemProgressoPedeAPartida) {
    ASSERT_GE(jogadas.size(), 2u);
    chega(jogadas[1]);
    for (int i = 0; i < 70; ++i) passo(0.05);
    EXPECT_FALSE(pediu_voltar());
    for (int i = 0; i < 20; ++i) passo(0.05);  // past 4 s
    EXPECT_TRUE(pediu_voltar());
    EXPECT_TRUE(controle().sincronizando());
    chega(jogadas[0]);  // ignored while the match is asked for
    passo();
    EXPECT_EQ(partida->_n_jogadas, 0);
    // The server's answer starts a fresh match from the record.
    base::Json de_novo = inicio;
    de_novo["jogadas"] = base::Json::array();
    for (auto& m : jogadas) de_novo["jogadas"].push_back({{"j", m["j"]}, {"de", 0}, {"srv", false}});
    partida->iniciar_online(de_novo);
    EXPECT_FALSE(controle().sincronizando());
    EXPECT_EQ(partida->_n_jogadas, int(jogadas.size()));
    EXPECT_EQ(JogadaOnline::hash_estado(*partida->e), depois);
}

TEST_F(ControleOnlineTest, HashDiferentePedeAPartida) {
    base::Json m = jogadas[0];
    m["h"] = int64_t(m["h"].get<int64_t>()) + 1;
    chega(m);
    ASSERT_TRUE(tree_.run_until([&] { return pediu_voltar(); }, 5, 1.0 / 30));
    EXPECT_EQ(partida->_n_jogadas, 1) << "o número foi gasto";
    EXPECT_TRUE(controle().sincronizando());
}

TEST_F(ControleOnlineTest, PartidaAnuladaTerminaSemTabuleiro) {
    const int g = partida->_geracao;
    partida->oponente("anulada");
    EXPECT_TRUE(controle().oponente_fora());
    EXPECT_EQ(partida->_geracao, g + 1);
    EXPECT_EQ(partida->_fim_mostrado, partida->_geracao);
    chega(jogadas[0]);
    for (int i = 0; i < 30; ++i) passo();
    EXPECT_EQ(partida->_n_jogadas, 0) << "depois do fim nada mais se aplica";
}

// A move that arrives after the match ended is ignored: no resync, and the
// end panel stays.
TEST_F(ControleOnlineTest, JogadaDepoisDoFimEIgnorada) {
    chega({{"t", "jogada"}, {"n", 0}, {"j", {{"k", "desistir"}}}, {"de", 0}, {"srv", true}, {"h", 0}});
    ASSERT_TRUE(tree_.run_until(
        [&] { return partida->e->fim >= 0 && partida->_livre() && partida->_hud() && partida->_hud()->tem_fim(); },
        10, 1.0 / 30));
    const int g = partida->_geracao;
    base::Json tarde = jogadas[0];
    tarde["n"] = 1;
    chega(tarde);
    for (int i = 0; i < 200; ++i) passo(0.05);  // past the watch of a gap
    EXPECT_FALSE(pediu_voltar());
    EXPECT_FALSE(controle().sincronizando());
    EXPECT_FALSE(controle().tem_remotas());
    EXPECT_EQ(partida->_n_jogadas, 1);
    EXPECT_EQ(partida->_geracao, g) << "no new match from a resync";
    EXPECT_TRUE(partida->_hud()->tem_fim());
}

// Losing the server for good, or a network error, ends the match on the
// panel that says the connection is gone and why.
TEST_F(ControleOnlineTest, SemServidorTerminaSemRede) {
    struct Caso {
        const char* nome;
        std::function<void()> perder;
        std::string motivo;
    };
    const Caso casos[] = {
        {"caiu e sem servidor",
         [&] {
             partida->conexao("caiu");
             EXPECT_TRUE(controle().sem_rede());
             partida->conexao("sem_servidor");
         },
         Textos::t("online.jogo.sem_voltar")},
        {"erro de rede mudo",
         [&] {
             rede->em_sala = false;
             partida->erro_rede("");
         },
         Textos::t("online.jogo.acabou")},
        {"erro de rede",
         [&] {
             rede->em_sala = false;
             partida->erro_rede("A sala fechou");
         },
         "A sala fechou"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        partida->iniciar_online(inicio);
        ate_livre();
        ASSERT_FALSE(hud->tem_fim());
        const int g = partida->_geracao;
        c.perder();
        EXPECT_FALSE(controle().sem_rede());
        EXPECT_EQ(partida->_geracao, g + 1);
        ASSERT_TRUE(hud->tem_fim());
        auto* titulo = dynamic_cast<eng::Label*>(hud->find_child("Titulo", true));
        auto* sub = dynamic_cast<eng::Label*>(hud->find_child("Sub", true));
        ASSERT_TRUE(titulo && sub);
        EXPECT_EQ(titulo->text(), hud::maiusculas(Textos::t("online.jogo.sem_conexao")));
        EXPECT_EQ(sub->shown_text(), c.motivo);
    }
}

// After a ranked match the panel keeps the result's reason under the title
// and its ranked button, whatever the opponent does: there is no rematch to
// wait for. A casual match still tells the player about the opponent.
TEST_F(ControleOnlineTest, FimRanqueadoGuardaOMotivoQuandoOOponenteSai) {
    struct Caso {
        bool ranq;
        const char* estado;
        bool muda_sub;
    };
    for (Caso c : {Caso{true, "caiu", false}, Caso{true, "voltou", false}, Caso{true, "saiu", false},
                   Caso{false, "caiu", true}, Caso{false, "saiu", true}}) {
        rede->ranqueada_atual_ = c.ranq;
        partida->iniciar_online(inicio);
        ate_livre();
        chega({{"t", "jogada"}, {"n", 0}, {"j", {{"k", "desistir"}}}, {"h", 0}, {"srv", true}, {"de", 0}});
        ASSERT_TRUE(tree_.run_until([&] { return hud->tem_fim(); }, 10, 1.0 / 30)) << c.estado;
        auto* sub = dynamic_cast<eng::Label*>(hud->find_child("Sub", true));
        auto* botao = dynamic_cast<eng::Control*>(hud->find_child("JogarDeNovo", true));
        ASSERT_TRUE(sub && botao);
        const std::string motivo = sub->text();
        EXPECT_NE(motivo.find("Ana"), std::string::npos) << "o motivo nomeia quem desistiu: " << motivo;
        partida->oponente(c.estado);
        EXPECT_EQ(sub->text() != motivo, c.muda_sub) << c.ranq << " " << c.estado << ": " << sub->text();
        EXPECT_TRUE(botao->is_visible() || !c.ranq) << "o botão da ranqueada fica: " << c.estado;
        hud->limpar_fim();
    }
}

// A fresh match's HUD, while its opening plays, never offers the local player
// a turn that is the opponent's: no "your turn" and no pass button.
TEST_F(ControleOnlineTest, AberturaNaoMostraAVezDoOutroComoSua) {
    tree_.root().remove_child(*partida);
    partida = nullptr;
    hud->parent()->remove_child(*hud);
    hud = nullptr;
    criar();
    partida->iniciar_online(inicio);
    ASSERT_EQ(partida->e->turno, 0) << "Ana (side 0) moves first";
    auto* pilula = hud->find<eng::Control>("Vez");
    auto* passar = hud->find<eng::Control>("Passar");
    ASSERT_TRUE(pilula && passar);
    const std::string sua = Textos::t("partida.vez_sua");
    auto textos_da_pilula = [&] {
        std::string s;
        std::function<void(eng::Node&)> juntar = [&](eng::Node& n) {
            if (auto* l = dynamic_cast<eng::Label*>(&n)) s += l->text() + "|";
            for (size_t i = 0; i < n.child_count(); ++i) juntar(*n.child(i));
        };
        juntar(*pilula);
        return s;
    };
    int quadros = 0;
    for (; quadros < 600 && !(partida->_livre() && !partida->_intro); ++quadros) {
        EXPECT_FALSE(passar->is_visible_in_tree()) << "quadro " << quadros;
        const std::string t = textos_da_pilula();
        EXPECT_TRUE(t.find(sua) == std::string::npos && t.find("partida.vez_sua") == std::string::npos)
            << "quadro " << quadros << ": " << t;
        if (HasFailure()) break;
        passo();
    }
    EXPECT_GT(quadros, 10) << "the opening took some frames";
}

// A move of the opponent that arrives on the local side's turn cannot be
// right: the match is asked for again, and again every 6 s while no answer
// comes.
TEST_F(ControleOnlineTest, JogadaDoOponenteNaMinhaVezPedeAPartida) {
    ASSERT_TRUE(ate_minha_vez());
    ASSERT_EQ(voltas(), 0);
    base::Json fora = jogadas[0];
    fora["n"] = partida->_n_jogadas;
    chega(fora);
    ASSERT_TRUE(tree_.run_until([&] { return voltas() == 1; }, 2, 1.0 / 30));
    EXPECT_TRUE(controle().sincronizando());
    EXPECT_EQ(partida->_n_jogadas, int(jogadas.size())) << "nothing of it applied";
    EXPECT_FALSE(tree_.run_until([&] { return voltas() == 2; }, 5.8, 0.05));
    EXPECT_TRUE(tree_.run_until([&] { return voltas() == 2; }, 0.4, 0.05)) << "asked again at 6 s";
    EXPECT_FALSE(tree_.run_until([&] { return voltas() == 3; }, 5.8, 0.05));
    EXPECT_TRUE(tree_.run_until([&] { return voltas() == 3; }, 0.4, 0.05)) << "and at 12 s";
}

// The server's "tempo" for the local side, queued on its turn, is applied
// before the player can act: the turn passes.
TEST_F(ControleOnlineTest, TempoDoServidorNaMinhaVez) {
    ASSERT_TRUE(ate_minha_vez());
    const int n = partida->_n_jogadas, rodada = partida->e->rodada;
    chega({{"t", "jogada"}, {"n", n}, {"j", {{"k", "tempo"}}}, {"h", 0}, {"srv", true}, {"de", 1}});
    ASSERT_TRUE(tree_.run_until([&] { return partida->_n_jogadas == n + 1 && partida->_livre(); }, 10, 1.0 / 30));
    EXPECT_GT(partida->e->rodada, rodada);
    EXPECT_EQ(partida->e->turno, 0);
    EXPECT_FALSE(pediu_voltar());
}

// The opponent leaving a running match while the controller is free ends it
// at once as a win, without a board.
TEST_F(ControleOnlineTest, OponenteSaiuEVitoria) {
    ASSERT_TRUE(ate_minha_vez());
    const int g = partida->_geracao;
    partida->oponente("saiu");
    EXPECT_TRUE(controle().oponente_fora());
    EXPECT_EQ(partida->_geracao, g + 1);
    ASSERT_TRUE(hud->tem_fim());
    auto* titulo = dynamic_cast<eng::Label*>(hud->find_child("Titulo", true));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), hud::maiusculas(Textos::t("online.jogo.vitoria")));
    EXPECT_EQ(texto_de("Sub"), Textos::t("online.jogo.saiu_partida", {{"nick", "Ana"}}));
}

// Online, from four half-turns before sudden death the coach counts down to
// it on both sides' turns; on the local side's first half-turns it tells the
// clock rule.
TEST_F(ControleOnlineTest, CoachContaAteAMorteSubita) {
    EstadoDuelo& e = *partida->e;
    e.morte_subita = 30;
    for (int f : {4, 3, 2, 1, 0})
        for (int vez : {0, 1}) {
            e.rodada = e.morte_subita - f;
            e.turno = vez;
            EXPECT_EQ(partida->dica_do_momento(),
                      f > 0 ? Textos::n("partida.morte_subita_em", f) : Textos::t("partida.morte_subita_agora"))
                << f << " vez " << vez;
        }
    e.rodada = 1;
    e.turno = partida->local;
    EXPECT_EQ(partida->dica_do_momento(), Textos::t("partida.online_relogio", {{"s", 40}, {"min", 2}, {"n", 3}}));
    e.turno = 1 - partida->local;
    EXPECT_EQ(partida->dica_do_momento(), Textos::t("partida.dm_vez_adversario"));
}

// The match's gain arriving after the duel ended but before the end panel
// opens is shown in the panel's cash box when it opens.
TEST_F(ControleOnlineTest, GanhoAntesDoPainel) {
    // The wallet is there before the match, as in the game.
    Carteira::configurar(&usuario_);
    Carteira* carteira = Cash::instalar(tree_);
    tree_.root().remove_child(*partida);
    criar();
    partida->iniciar_online(inicio);
    ate_livre();
    chega({{"t", "jogada"}, {"n", 0}, {"j", {{"k", "desistir"}}}, {"h", 0}, {"srv", true}, {"de", 0}});
    ASSERT_TRUE(tree_.run_until([&] { return partida->e->fim >= 0; }, 10, 1.0 / 60));
    ASSERT_FALSE(hud->tem_fim());
    carteira->_ao_cash(base::Json{{"saldo", 90}, {"ganho", {{"origem", "online"}, {"total", 30}}}});
    ASSERT_TRUE(tree_.run_until([&] { return hud->tem_fim(); }, 10, 1.0 / 30));
    passo();
    EXPECT_EQ(partida->_cash_estado, "ganho");
    auto* cash = hud->find<eng::Control>("Cash");
    ASSERT_TRUE(cash);
    EXPECT_TRUE(cash->find<eng::Label>("Total")) << "the gain's total, not a notice";
    EXPECT_FALSE(cash->find<eng::Control>("Aviso"));
    tree_.root().remove_child(*carteira);
    Carteira::configurar(nullptr);
}

// A resumed match (moves already recorded) goes straight on with no banner;
// a fresh one opens with the biome's banner.
TEST_F(ControleOnlineTest, RetomadaSemFaixa) {
    for (bool retomada : {false, true}) {
        SCOPED_TRACE(retomada ? "retomada" : "nova");
        base::Json r = inicio;
        if (retomada)
            for (auto& m : jogadas) r["jogadas"].push_back({{"j", m["j"]}, {"de", 0}, {"srv", false}});
        partida->iniciar_online(r);
        EXPECT_EQ(partida->_n_jogadas, retomada ? int(jogadas.size()) : 0);
        bool faixa = false;
        for (int i = 0; i < 75; ++i) {
            passo();
            const eng::Node* b = hud->find_child("Banner", true);
            faixa = faixa || (b && !b->is_queued_for_deletion());
        }
        EXPECT_EQ(faixa, !retomada);
        if (retomada) {
            EXPECT_EQ(JogadaOnline::hash_estado(*partida->e), depois);
        }
    }
}

// The opponent's nickname, however long or strange, stays inside a phone's
// screen wherever the match shows it: the turn pill, the waiting line, the
// banners and the end panel.
TEST_F(ControleOnlineTest, NickHostilCabeNoHud) {
    constexpr eng::Vec2 TELA[] = {{360, 640}};
    // The end panel's rays may run past the screen's edge.
    const auto raios = [](const eng::Control& k) { return k.name() == "Raios"; };
    for (const auto& [nome, s] : comum::textos_hostis()) {
        SCOPED_TRACE(nome);
        inicio["nicks"] = {s, s};
        partida->iniciar_online(inicio);
        ate_livre();
        auto falhas = comum::conferir_telas(ui_, *hud, TELA, raios);
        EXPECT_TRUE(falhas.empty()) << "vez\n" << comum::descrever(falhas);
        partida->oponente("caiu");
        for (int i = 0; i < 20; ++i) passo(0.05);
        falhas = comum::conferir_telas(ui_, *hud, TELA, raios);
        EXPECT_TRUE(falhas.empty()) << "caiu\n" << comum::descrever(falhas);
        partida->oponente("voltou");
        chega({{"t", "jogada"}, {"n", 0}, {"j", {{"k", "desistir"}}}, {"h", 0}, {"srv", true}, {"de", 0}});
        ASSERT_TRUE(tree_.run_until([&] { return hud->tem_fim(); }, 10, 1.0 / 30));
        for (int i = 0; i < 40; ++i) passo(0.05);
        falhas = comum::conferir_telas(ui_, *hud, TELA, raios);
        EXPECT_TRUE(falhas.empty()) << "fim\n" << comum::descrever(falhas);
        partida->oponente("saiu");
        for (int i = 0; i < 10; ++i) passo(0.05);
        falhas = comum::conferir_telas(ui_, *hud, TELA, raios);
        EXPECT_TRUE(falhas.empty()) << "saiu\n" << comum::descrever(falhas);
        hud->limpar_fim();
    }
}
