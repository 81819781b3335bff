// The lockstep on the virtual clock: the connection node on a scripted
// socket, the opponent's moves made here from the same start record.
#include "engine/ui/label.hpp"
#include "game/scenes/duelo/controle_online.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"
#include "jogo/scripts/online/rede_fixture.hpp"
#include "regras/jogadas_aleatorias.hpp"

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

TEST_F(ControleOnlineTest, SemServidorTerminaSemRede) {
    partida->conexao("caiu");
    EXPECT_TRUE(controle().sem_rede());
    const int g = partida->_geracao;
    partida->conexao("sem_servidor");
    EXPECT_FALSE(controle().sem_rede());
    EXPECT_EQ(partida->_geracao, g + 1);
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
