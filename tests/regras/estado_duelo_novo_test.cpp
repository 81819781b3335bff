#include <gtest/gtest.h>

#include <set>

#include "base/hash.hpp"
#include "base/json.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/regras/estado_duelo.hpp"
#include "regras_teste.hpp"
#include "tabuleiro_teste.hpp"

namespace {

constexpr std::string_view DECK_A = "GGLLAACMS";
constexpr std::string_view DECK_B = "AAABBBDOO";

uint8_t celula(const Mapa& m, int x, int y) {
    return m[static_cast<size_t>(y * 5 + x)];
}

Mapa grama() {
    Mapa m{};
    m.fill(DadosDuelo::GRAMA);
    return m;
}

Mapa de_linhas(std::initializer_list<const char*> linhas) {
    Mapa m{};
    size_t i = 0;
    for (const char* l : linhas)
        for (const char* c = l; *c; ++c) m[i++] = static_cast<uint8_t>(*c - '0');
    return m;
}

base::Pcg32 avancado(uint64_t estado, int passos) {
    base::Pcg32 r;
    r.set_state(estado);
    for (int i = 0; i < passos; ++i) r.next();
    return r;
}

}  // namespace

// Over many seeds: symmetric maps with grass home rows, valid or the
// fall-back, pieces on their home rows with no overlap, and setup is a
// function of its arguments.
TEST(EstadoDueloNovo, PropriedadesSobreMilSementes) {
    std::set<std::string_view> nomes;
    std::set<int> biomas;
    for (int64_t s = 0; s < 1000; ++s) {
        const bool ia = s % 2;
        EstadoDuelo e = EstadoDuelo::novo(DECK_A, ia ? "" : DECK_B, ia, s);
        SCOPED_TRACE(s);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 5; ++x) ASSERT_EQ(celula(e.mapa, x, y), celula(e.mapa, 4 - x, 10 - y));
        for (int y : {0, 1, 9, 10})
            for (int x = 0; x < 5; ++x) ASSERT_EQ(celula(e.mapa, x, y), DadosDuelo::GRAMA);
        if (e.nome_mapa == DadosDuelo::MAPA_CAMPO_LIMPO)
            ASSERT_EQ(e.mapa, grama());
        else
            ASSERT_TRUE(EstadoDuelo::mapa_ok(e.mapa));
        nomes.insert(e.nome_mapa);
        biomas.insert(e.bioma->indice);

        ASSERT_EQ(e.pecas.size(), 20u);
        std::set<int> casas;
        for (const auto& p : e.pecas) {
            ASSERT_GE(p.hp, 1);
            ASSERT_GE(p.mx, 1);
            int linha = p.o == 0 ? 10 - p.y : p.y;
            ASSERT_TRUE(linha == 0 || linha == 1) << p.texto();
            ASSERT_TRUE(casas.insert(p.y * 5 + p.x).second) << p.texto();
        }
        ASSERT_EQ(e.pecas[0].t, 'T');
        ASSERT_EQ(e.pecas[0].casa(), (Casa{2, 10}));
        ASSERT_EQ(e.pecas[10].t, 'T');
        ASSERT_EQ(e.pecas[10].casa(), (Casa{2, 0}));
        ASSERT_EQ(e.pecas[10].id, 11);
        ASSERT_EQ(e.rodada, 1);
        ASSERT_EQ(e.turno, 0);
        ASSERT_EQ(e.fase, Fase::carta);
        ASSERT_EQ(e.mao.size(), 3u);

        EstadoDuelo outra = EstadoDuelo::novo(DECK_A, ia ? "" : DECK_B, ia, s);
        ASSERT_TRUE(mesmo_duelo(e, outra));
    }
    // Every layout and biome turns up.
    EXPECT_EQ(biomas.size(), 6u);
    for (auto n : DadosDuelo::NOMES_MAPA) EXPECT_TRUE(nomes.count(n)) << n;
    EXPECT_TRUE(nomes.count(DadosDuelo::MAPA_VAU));
}

// Fixed seeds give fixed duels on every machine: biome, map, first hand and
// generator state are pinned, so any change to a table's order or to a draw
// shows here.
TEST(EstadoDueloNovo, DuelosFixosPorSemente) {
    struct Caso {
        int64_t semente;
        int bioma;
        const char* nome_mapa;
        uint32_t hash_mapa;
        const char* mao;
        uint64_t estado;
    };
    const Caso casos[] = {
        {1, 1, "regras.mapa_lagos_opostos", 218913335u, "cerco reforco extra ", 5270337867323240416ull},
        {42, 4, "regras.mapa_lago_central", 1847600732u, "conv armadura grito ", 8007967140325941098ull},
        {2024, 3, "regras.mapa_lago_central", 1771461380u, "raizes conv reforco ", 18023183192106182176ull},
    };
    for (const auto& c : casos) {
        EstadoDuelo e = EstadoDuelo::novo(DECK_A, DECK_B, false, c.semente);
        std::string mao;
        for (int8_t k : e.mao) mao += std::string(DadosDuelo::id_carta(k)) + " ";
        EXPECT_EQ(e.bioma->indice, c.bioma) << c.semente;
        EXPECT_EQ(e.nome_mapa, c.nome_mapa) << c.semente;
        EXPECT_EQ(base::hash_mapa(e.mapa), c.hash_mapa) << c.semente;
        EXPECT_EQ(mao, c.mao) << c.semente;
        EXPECT_EQ(e.rng.state(), c.estado) << c.semente;
    }
}

TEST(EstadoDueloNovo, OrdemDosSorteios) {
    for (int64_t s = 0; s < 50; ++s) {
        // The computer's random deck is drawn after the map and before the
        // first hand: the hand's draws shift by the deck's nine.
        EstadoDuelo sem = EstadoDuelo::novo(DECK_A, "", true, s);
        std::string deck1;
        for (const auto& p : sem.pecas)
            if (p.o == 1 && p.t != 'T') deck1 += p.t;
        EstadoDuelo com = EstadoDuelo::novo(DECK_A, deck1, true, s);
        ASSERT_EQ(sem.mapa, com.mapa);
        ASSERT_EQ(sem.bioma, com.bioma);
        ASSERT_EQ(sem.rng.state(), avancado(com.rng.state(), 9).state());

        // A single candidate biome still takes its draw.
        const int um[] = {2};
        const int dois[] = {2, 2};
        EstadoDuelo a = EstadoDuelo::novo(DECK_A, DECK_B, false, s, -1, um);
        EstadoDuelo b = EstadoDuelo::novo(DECK_A, DECK_B, false, s, -1, dois);
        ASSERT_EQ(a.bioma->indice, 2);
        ASSERT_TRUE(mesmo_duelo(a, b));
    }
}

TEST(EstadoDueloNovo, EscolhaDoBioma) {
    const int so_um[] = {3};
    for (int64_t s = 0; s < 20; ++s) {
        EXPECT_EQ(EstadoDuelo::novo(DECK_A, DECK_B, false, s, 3, so_um).bioma->indice, 3);
        EXPECT_NE(EstadoDuelo::novo(DECK_A, DECK_B, false, s, 4).bioma->indice, 4);
        int verde = EstadoDuelo::novo(DECK_A, DECK_B, false, s, 0, DadosDuelo::BIOMAS_VERDES).bioma->indice;
        EXPECT_TRUE(verde == 2 || verde == 3) << verde;
    }
}

TEST(EstadoDueloNovo, ModificadoresDoBiomaNuncaDeixamAbaixoDe1) {
    BalancoRestaurado r;
    Balanco::aplicar(base::Json{{"valores", {{"vida.X", 1}}}});
    const int montanha[] = {4};  // X: 0 attack, -2 life; B: +2 attack, +3 life
    EstadoDuelo e = EstadoDuelo::novo("XXXBGGGGG", "XXXBGGGGG", false, 5, -1, montanha);
    for (const auto& p : e.pecas) {
        struct Esperado {
            char t;
            int hp, mx, ab;
        };
        for (Esperado x : {Esperado{'X', 1, 1, 0}, Esperado{'B', 9, 9, 2}, Esperado{'G', 6, 6, 0}}) {
            if (p.t != x.t) continue;
            EXPECT_EQ(p.hp, x.hp) << p.texto();
            EXPECT_EQ(p.mx, x.mx) << p.texto();
            EXPECT_EQ(p.ab, x.ab) << p.texto();
        }
    }
    // Pieces made later keep their class life.
    EXPECT_EQ(e.adicionar_peca('B', 0, 0, 5).mx, 6);
}

TEST(EstadoDueloNovo, Formacoes) {
    const std::array<std::string_view, 2> formas{"BBTDAAAOOB", "BBTDAAAOOB"};
    EstadoDuelo e = EstadoDuelo::novo(DECK_B, DECK_B, false, 3, -1, {}, formas);
    EXPECT_EQ(e.peca_em(0, 10)->t, 'B');
    EXPECT_EQ(e.peca_em(3, 10)->t, 'D');
    EXPECT_EQ(e.peca_em(4, 9)->t, 'B');
    EXPECT_EQ(e.peca_em(4, 0)->t, 'B');  // mirrored for side 1
    EXPECT_EQ(e.peca_em(1, 0)->t, 'D');

    // Against the computer side 1 is placed automatically, valid formation or not.
    EstadoDuelo ia = EstadoDuelo::novo(DECK_B, DECK_B, true, 3, -1, {}, formas);
    auto automatica = EstadoDuelo::posicionar(DECK_B, 1);
    for (const auto& c : automatica) EXPECT_EQ(ia.peca_em(c.x, c.y)->t, c.t);

    // A formation that does not fit the deck falls back to automatic placement.
    for (std::string_view ruim : {"BBTDAAAOOX", "BBADAAAOOB", "BBTDAAAOO", ""})
        EXPECT_EQ(EstadoDuelo::posicionar(DECK_B, 0, ruim), EstadoDuelo::posicionar(DECK_B, 0)) << ruim;
}

TEST(EstadoDueloNovo, Posicionar) {
    // Back-row classes first on the back cells 1, 3, 0, 4, then the others
    // on the front cells 2, 1, 3, 0, 4; side 1 mirrored.
    auto p0 = EstadoDuelo::posicionar("GGLLAACMS", 0);
    const std::vector<Colocacao> esperado0{
        {'T', 0, 2, 10}, {'A', 0, 1, 10}, {'A', 0, 3, 10}, {'M', 0, 0, 10}, {'S', 0, 4, 10},
        {'G', 0, 2, 9},  {'G', 0, 1, 9},  {'L', 0, 3, 9},  {'L', 0, 0, 9},  {'C', 0, 4, 9},
    };
    EXPECT_EQ(p0, esperado0);
    auto p1 = EstadoDuelo::posicionar("AAAAAAG", 1);
    const std::vector<Colocacao> esperado1{
        {'T', 1, 2, 0}, {'A', 1, 3, 0}, {'A', 1, 1, 0}, {'A', 1, 4, 0},
        {'A', 1, 0, 0}, {'A', 1, 2, 1}, {'A', 1, 3, 1}, {'G', 1, 1, 1},
    };
    EXPECT_EQ(p1, esperado1);
    // A list longer than the home rows places nine and stops.
    auto longa = EstadoDuelo::posicionar("GGGGGGGGGGGGAAAAA", 0);
    EXPECT_EQ(longa.size(), 10u);
    std::set<std::pair<int, int>> casas;
    for (const auto& c : longa) EXPECT_TRUE(casas.emplace(c.x, c.y).second);
}

TEST(EstadoDueloNovo, DeckLongoECortadoEmUmLugar) {
    EXPECT_EQ(EstadoDuelo::deck_de_partida("GGLLAACMSDDD"), "GGLLAACMS");
    EXPECT_EQ(EstadoDuelo::deck_de_partida("TGG?LLAACMSD"), "GGLLAACMS");
    EstadoDuelo e = EstadoDuelo::novo("GGLLAACMSDDD", "AAABBBDOOYYY", false, 9);
    EXPECT_EQ(e.pecas.size(), 20u);
    EstadoDuelo curto = EstadoDuelo::novo("GGLLAACMS", "AAABBBDOO", false, 9);
    EXPECT_TRUE(mesmo_duelo(e, curto));
    // Empty decks: only the towers; an empty side 1 copies side 0 in a local duel.
    EstadoDuelo vazio = EstadoDuelo::novo("", "", false, 9);
    EXPECT_EQ(vazio.pecas.size(), 2u);
    EstadoDuelo copia = EstadoDuelo::novo(DECK_A, "", false, 9);
    std::string lado1;
    for (const auto& p : copia.pecas)
        if (p.o == 1) lado1 += p.t;
    EXPECT_EQ(lado1, "TAAMSGGLLC");
}

TEST(EstadoDueloNovo, VazioEVantagem) {
    EstadoDuelo v = EstadoDuelo::vazio();
    EXPECT_TRUE(v.pecas.empty());
    EXPECT_EQ(v.mapa, grama());
    EXPECT_EQ(v.fase, Fase::acao);
    EXPECT_EQ(v.nome_mapa, "regras.mapa_teste");
    EXPECT_EQ(v.rodada, 0);
    EXPECT_TRUE(v.mao.empty());
    EXPECT_FALSE(v.bioma);
    EXPECT_EQ(v.rng.seed(), 1u);
    EXPECT_EQ(v.estoque[1].copias(DadosDuelo::indice_carta("furia")), 3);
    EXPECT_FALSE(v.estoque[0].tem(DadosDuelo::indice_carta("emerg")));

    EstadoDuelo e = EstadoDuelo::novo(DECK_A, "", true, 4);
    e.dar_vantagem(1, 3, 1);
    EXPECT_EQ(e.torre(1)->hp, 11);
    EXPECT_EQ(e.torre(1)->mx, 11);
    EXPECT_EQ(e.cartas_extra[1], 1);
    e.dar_vantagem(1, -2, -5);
    EXPECT_EQ(e.torre(1)->hp, 11);
    EXPECT_EQ(e.cartas_extra[1], 0);
}

TEST(EstadoDueloNovo, ValidadeDoMapa) {
    struct Caso {
        Mapa m;
        bool ok;
    };
    const Caso casos[] = {
        {grama(), true},
        // A row of stones with three cells open.
        {de_linhas({"00000", "00000", "00000", "00000", "00000", "11000", "00000", "00000", "00000", "00000", "00000"}),
         true},
        // A full wall of stone.
        {de_linhas({"00000", "00000", "00000", "00000", "00000", "11111", "00000", "00000", "00000", "00000", "00000"}),
         false},
        // A row with only two open cells.
        {de_linhas({"00000", "00000", "00000", "11010", "00000", "00000", "00000", "01011", "00000", "00000", "00000"}),
         false},
        // A 2 x 2 square of stone.
        {de_linhas({"00000", "00000", "00000", "01100", "01100", "00000", "00000", "00000", "00000", "00000", "00000"}),
         false},
        // An open cell closed in by stones.
        {de_linhas({"00000", "00000", "01000", "10100", "01000", "00000", "00000", "00000", "00000", "00000", "00000"}),
         false},
        // Water is crossed; 16 water cells are allowed, 17 are not.
        {de_linhas({"00000", "00000", "33333", "33333", "33333", "30000", "00000", "00000", "00000", "00000", "00000"}),
         true},
        {de_linhas({"00000", "00000", "33333", "33333", "33333", "33000", "00000", "00000", "00000", "00000", "00000"}),
         false},
    };
    for (size_t i = 0; i < std::size(casos); ++i) EXPECT_EQ(EstadoDuelo::mapa_ok(casos[i].m), casos[i].ok) << i;
}

TEST(EstadoDueloNovo, NotaDoMapa) {
    struct Caso {
        Mapa m;
        double nota;
    };
    const Caso casos[] = {
        {grama(), 4.0},
        // Forests in rows 3 to 7 count up to four.
        {de_linhas({"00000", "00000", "22000", "22200", "00000", "00000", "00000", "00222", "00022", "00000", "00000"}),
         3.0 * 4 + 2.0 + 4.0},
        // Stones side by side and one above the other; only one column free of stone.
        {de_linhas({"00000", "00000", "11001", "10010", "01100", "00000", "00000", "00000", "00000", "00000", "00000"}),
         2.0 - 8.0 - 2.0 * 2 - 2.0 * 1},
        // Water beyond 12 cells costs one point each.
        {de_linhas({"00000", "00000", "33333", "33333", "33330", "00000", "00000", "00000", "00000", "00000", "00000"}),
         2.0 + 4.0 - 2.0},
    };
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_DOUBLE_EQ(EstadoDuelo::nota_mapa(casos[i].m), casos[i].nota) << i;
}

TEST(EstadoDueloNovo, SemCandidatoValidoOCampoELimpo) {
    EstadoDuelo e = EstadoDuelo::vazio(3);
    Bioma pedregoso = DadosDuelo::bioma(1);
    pedregoso.st = {12, 12};
    e.bioma = std::make_shared<const Bioma>(pedregoso);
    e._gerar_mapa();
    EXPECT_EQ(e.nome_mapa, DadosDuelo::MAPA_CAMPO_LIMPO);
    EXPECT_EQ(e.mapa, grama());
}
