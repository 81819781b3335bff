#include <gtest/gtest.h>

#include <set>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"
#include "tabuleiro_teste.hpp"

namespace {

int c(std::string_view id) {
    return DadosDuelo::indice_carta(id);
}

std::string mao(const EstadoDuelo& e) {
    std::string r;
    for (int8_t k : e.mao) r += (r.empty() ? "" : " ") + std::string(DadosDuelo::id_carta(k));
    return r;
}

}  // namespace

// A fixed seed and stock always deal the same hands; spending the first
// card of each hand runs the stock down into a refill.
TEST(Mao, SequenciaFixaDeMaos) {
    EstadoDuelo e = tabuleiro_com_torres(5);
    std::vector<std::string> maos;
    for (int i = 0; i < 22; ++i) {
        e.comprar_cartas(0);
        maos.push_back(mao(e));
        Estoque& est = e.estoque[0];
        for (int8_t k : e.mao) est.definir(k, est.copias(k) - 1);
    }
    const std::vector<std::string> esperado{
        "sac dreno raio",
        "esc vendaval raio",
        "furia raizes fraq",
        "protecao chuva fraq",
        "armadura muro tele",
        "raizes furia cata",
        "vendaval cata raio",
        "formacao conv chuva",
        "reforco sac tele",
        "extra cura maldicao",
        "grito cerco dreno",
        "cura conv gelo",
        "reforco armadura formacao",
        "grito furia armadura",
        "extra exec gelo",
        "esc cura templo",
        "cerco esc exec",
        "furia cata cerco",
        "raio dreno exec",
        "dreno cata chuva",
        "raio fraq cerco",
        "fraq cerco dreno",
    };
    EXPECT_EQ(maos, esperado);
    EXPECT_EQ(contar_tipo(e, TipoEvento::reabastecer), 3u);
}

TEST(Mao, UmSorteioPorCartaPeloPeso) {
    EstadoDuelo e = tabuleiro_com_torres(9);
    e.estoque[0].limpar();
    e.estoque[0].definir(c("furia"), 1);
    e.estoque[0].definir(c("raio"), 2);
    e.estoque[0].definir(c("cata"), 1);
    e.estoque[0].definir(c("chuva"), 0);
    for (int rodada = 0; rodada < 50; ++rodada) {
        base::Pcg32 r = e.rng;
        // The first card falls where the draw lands on the stacked counts.
        double x = r.real() * 4;
        int primeira = x < 1 ? c("furia") : x < 3 ? c("raio") : c("cata");
        e.comprar_cartas(0);
        ASSERT_EQ(e.mao.size(), 3u);
        EXPECT_EQ(e.mao[0], primeira);
        r.next();
        r.next();
        EXPECT_EQ(e.rng.state(), r.state());           // one draw per card
        EXPECT_EQ(e.estoque[0].copias(c("raio")), 2);  // drawing spends nothing
    }
}

TEST(Mao, ReabastecerQuandoFaltam) {
    EstadoDuelo e = tabuleiro_com_torres();
    e.estoque[0].limpar();
    e.estoque[0].definir(c("gelo"), 4);
    e.estoque[0].definir(c("furia"), 2);
    e.estoque[0].definir(c("sac"), 0);
    e.rodada = 3;
    e.comprar_cartas(0);
    // The copies of other cards are lost: the stock is the refill stock.
    for (int k = 0; k < DadosDuelo::NCARTAS; ++k) {
        const auto id = DadosDuelo::id_carta(k);
        bool na_lista = std::find(DadosDuelo::REABASTECER.begin(), DadosDuelo::REABASTECER.end(), id) !=
                        DadosDuelo::REABASTECER.end();
        EXPECT_EQ(e.estoque[0].copias(k), na_lista ? 1 : 0) << id;
    }
    EXPECT_TRUE(e.estoque[0].tem(c("sac")));  // entries stay, at zero
    EXPECT_FALSE(e.estoque[0].tem(c("cura")));
    EXPECT_EQ(tipos(e), (std::vector<std::string>{"reabastecer"}));
    EXPECT_EQ(e.log.back().texto, Textos::t("regras.msg_reabastecer"));
    EXPECT_EQ(e.log.back().tipo, TipoLog::reabastecer);
    EXPECT_EQ(e.mao.size(), 3u);
    for (int8_t k : e.mao) EXPECT_EQ(e.estoque[0].copias(k), 1);
    // The other side's stock is not touched.
    EXPECT_EQ(e.estoque[1].copias(c("furia")), 3);
}

TEST(Mao, EmergenciaNaFrenteEmpurraAUltima) {
    for (int extra : {0, 1}) {
        EstadoDuelo e = tabuleiro_com_torres(4);
        e.sem_cartas = false;
        e.adicionar_peca('G', 0, 0, 6);
        e.adicionar_peca('G', 1, 0, 2);
        e.emergencia[0] = true;
        e.cartas_extra[0] = extra;
        EstadoDuelo sem = e.clonar();
        sem.emergencia[0] = false;
        e._iniciar_turno();
        sem._iniciar_turno();
        ASSERT_EQ(e.mao.size(), 3u + static_cast<size_t>(extra));
        EXPECT_EQ(DadosDuelo::id_carta(e.mao[0]), "emerg");
        for (size_t i = 1; i < e.mao.size(); ++i) EXPECT_EQ(e.mao[i], sem.mao[i - 1]);
        EXPECT_EQ(e.fase, Fase::carta);
        // Still owed next turn: offered again.
        passar_sem_carta(e);
        passar_sem_carta(e);
        EXPECT_EQ(DadosDuelo::id_carta(e.mao[0]), "emerg");
    }
}

TEST(Mao, MaosSemRepeticaoNemExcesso) {
    for (int64_t s = 0; s < 200; ++s) {
        EstadoDuelo e = EstadoDuelo::novo("GGLLAACMS", "AAABBBDOO", true, s);
        e.cartas_extra[1] = static_cast<int>(s % 3);
        for (int turno = 0; turno < 12; ++turno) {
            size_t maximo = 3 + static_cast<size_t>(e.cartas_extra[static_cast<size_t>(e.turno)]);
            ASSERT_LE(e.mao.size(), maximo);
            ASSERT_GE(e.mao.size(), 3u);  // a refill always leaves enough to draw
            std::set<int> vistas(e.mao.begin(), e.mao.end());
            ASSERT_EQ(vistas.size(), e.mao.size());
            for (int8_t k : e.mao) ASSERT_NE(DadosDuelo::id_carta(k), "emerg");
            // Spend the first card, so stocks run down and refill.
            Estoque& est = e.estoque[static_cast<size_t>(e.turno)];
            est.definir(e.mao[0], est.copias(e.mao[0]) - 1);
            passar_sem_carta(e);
        }
    }
}

TEST(Mao, CartasDisponiveis) {
    EstadoDuelo e = tabuleiro_com_torres();
    EXPECT_FALSE(e.carta_disponivel("golem", 0));
    EXPECT_FALSE(e.carta_disponivel("kayma", 0));
    EXPECT_FALSE(e.carta_disponivel("resu", 0));
    EXPECT_FALSE(e.carta_disponivel("volta", 0));
    EXPECT_TRUE(e.carta_disponivel("furia", 0));
    EXPECT_FALSE(e.carta_disponivel("nada", 0));

    e.mapa[3 * 5 + 1] = DadosDuelo::PEDRA;
    EXPECT_TRUE(e.carta_disponivel("golem", 0));
    e.adicionar_peca('G', 1, 1, 3);  // a piece on the only stone
    EXPECT_FALSE(e.carta_disponivel("golem", 0));
    e.mapa[6 * 5 + 4] = DadosDuelo::FLORESTA;
    EXPECT_TRUE(e.carta_disponivel("kayma", 1));

    e.adicionar_peca('J', 0, 0, 5).hp = 0;  // a summoned piece does not come back
    EXPECT_FALSE(e.carta_disponivel("resu", 0));
    e.adicionar_peca('A', 0, 0, 6).hp = 0;
    EXPECT_TRUE(e.carta_disponivel("resu", 0));
    EXPECT_FALSE(e.carta_disponivel("resu", 1));

    e.turno = 1;
    e._guardar_antes();
    EXPECT_TRUE(e.carta_disponivel("volta", 0));
    EXPECT_FALSE(e.carta_disponivel("volta", 1));

    // Unavailable cards are never drawn, whatever their stock.
    EstadoDuelo so = tabuleiro_com_torres();
    so.estoque[0].limpar();
    for (auto id : {"golem", "kayma", "resu", "volta"}) so.estoque[0].definir(c(id), 5);
    so.estoque[0].definir(c("gelo"), 1);
    auto pool = so._sorteaveis(0);
    EXPECT_EQ(pool, (std::vector<int>{c("gelo")}));
}

TEST(Mao, CasasDasCartasDeCasa) {
    EstadoDuelo e = tabuleiro_com_torres();
    e.mapa[8 * 5 + 0] = DadosDuelo::AGUA;
    e.mapa[8 * 5 + 1] = DadosDuelo::PEDRA;
    e.adicionar_peca('G', 0, 2, 9);
    auto templo = e.casas_carta("templo", 0);
    // Within 3 of (2, 10), not water, not stone, not taken.
    EXPECT_EQ(templo.size(), 5u * 4 - 4);
    for (Casa k : templo) {
        EXPECT_LE(cheb(k, {2, 10}), 3);
        EXPECT_NE(e.terreno(k.x, k.y), DadosDuelo::AGUA);
        EXPECT_NE(e.terreno(k.x, k.y), DadosDuelo::PEDRA);
        EXPECT_EQ(e.peca_em(k.x, k.y), nullptr);
    }
    EXPECT_EQ(templo.front(), (Casa{0, 7}));  // row by row from row 0

    auto tele = e.casas_carta("tele", 0);
    for (Casa k : tele) EXPECT_GE(cheb(k, {2, 0}), 3);
    EXPECT_EQ(tele.size(), 55u - 15 - 3);  // rows 0 to 2 too close; a stone, a piece and the own tower
    EXPECT_NE(std::find(tele.begin(), tele.end(), Casa{0, 8}), tele.end());  // water is fine

    EXPECT_EQ(e.casas_carta("golem", 1), (std::vector<Casa>{{1, 8}}));
    EXPECT_TRUE(e.casas_carta("kayma", 1).empty());
    EXPECT_TRUE(e.casas_carta("furia", 0).empty());

    // Both main towers must exist, alive or not.
    e.torre(1)->hp = 0;
    EXPECT_FALSE(e.casas_carta("tele", 0).empty());
    e.pecas.erase(e.pecas.begin() + 1);
    EXPECT_TRUE(e.casas_carta("tele", 0).empty());
}
