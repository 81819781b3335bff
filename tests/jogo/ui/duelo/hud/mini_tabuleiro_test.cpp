#include "game/ui/duelo/hud/mini_tabuleiro.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gfx/canvas.hpp"
#include "game/regras/dados_duelo.hpp"

namespace {

using Offset = MiniTabuleiro::Offset;
using Conjunto = std::set<Offset>;

Conjunto anel(int d) {  // every offset at Chebyshev distance d
    Conjunto c;
    for (int y = -d; y <= d; ++y)
        for (int x = -d; x <= d; ++x)
            if (std::max(std::abs(x), std::abs(y)) == d) c.insert({x, y});
    return c;
}

Conjunto uniao(Conjunto a, const Conjunto& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const Conjunto ORTO{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const Conjunto DIAG{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

TEST(MiniTabuleiro, AlcanceDasClassesVemDasRegras) {
    struct Caso {
        char t;
        Conjunto anda, ataca;
    };
    const Caso casos[] = {
        {'G', uniao(anel(1), {{2, 0}, {-2, 0}, {0, 2}, {0, -2}}), anel(1)},
        {'A', ORTO, uniao(anel(2), anel(3))},
        {'Y', ORTO, anel(1)},  // the probe is a tower: it strikes every neighbour
        {'T', {}, {}},
        {'Q', {}, {}},
        {'F', {}, {}},
        {'U', {}, {}},
    };
    for (const Caso& c : casos) {
        const auto& a = MiniTabuleiro::casas(c.t);
        EXPECT_EQ(a.anda, c.anda) << c.t;
        EXPECT_EQ(a.ataca, c.ataca) << c.t;
    }
}

TEST(MiniTabuleiro, CadaClasseCabeNoDiagramaESondadaUmaVez) {
    for (char t : DadosDuelo::LETRAS) {
        const auto& a = MiniTabuleiro::casas(t);
        for (const Conjunto* s : {&a.anda, &a.ataca})
            for (auto [x, y] : *s) EXPECT_LE(std::max(std::abs(x), std::abs(y)), MiniTabuleiro::R) << t;
        // Asked twice, the same entry: probed once for the run.
        EXPECT_EQ(&a, &MiniTabuleiro::casas(t));
    }
    // The healer and the converter reach someone: the probe is an ally to
    // heal, and weak enough to be converted.
    EXPECT_FALSE(MiniTabuleiro::casas('S').ataca.empty());
    EXPECT_FALSE(MiniTabuleiro::casas('N').ataca.empty());
    // The balloon acts on towers only: the probe is a tower.
    EXPECT_FALSE(MiniTabuleiro::casas('Z').ataca.empty());
}

TEST(MiniTabuleiro, CorDaAcao) {
    EXPECT_EQ(MiniTabuleiro::cor_acao('S'), MiniTabuleiro::COR_CURA);
    EXPECT_EQ(MiniTabuleiro::cor_acao('N'), MiniTabuleiro::COR_CONVERTE);
    EXPECT_EQ(MiniTabuleiro::cor_acao('G'), MiniTabuleiro::COR_ATACA);
    EXPECT_EQ(MiniTabuleiro::cor_acao('Z'), MiniTabuleiro::COR_ATACA);
}

// The boxes of the warrior's diagram at 96 x 96: a backing, 49 cells, the
// piece's disc and an inner mark on each of the eight neighbours (moved to
// and attacked).
TEST(MiniTabuleiro, DesenhoDoGuerreiro) {
    const auto cx = MiniTabuleiro::caixas('G', {96, 96});
    ASSERT_EQ(cx.size(), 1u + 49 + 1 + 8);
    EXPECT_EQ(cx[0].cor, MiniTabuleiro::COR_FUNDO);
    EXPECT_EQ(cx[0].r, (eng::Rect{-3, -3, 102, 102}));
    int amarelas = 0, marcas = 0, discos = 0;
    for (size_t i = 1; i < cx.size(); ++i) {
        if (cx[i].cor == MiniTabuleiro::COR_ANDA) ++amarelas;
        if (cx[i].cor == MiniTabuleiro::COR_ATACA) {
            ++marcas;
            // Inside the cell drawn just before it, by 0.24 of a cell on each side.
            const eng::Rect& casa = cx[i - 1].r;
            EXPECT_EQ(cx[i - 1].cor, MiniTabuleiro::COR_ANDA);
            EXPECT_NEAR(cx[i].r.x - casa.x, 0.24f * 96 / 7, 1e-3);
            EXPECT_NEAR(cx[i].raio, 0.6f * 0.22f * 96 / 7, 1e-3);
        }
        if (cx[i].cor == MiniTabuleiro::COR_PECA) ++discos;
    }
    EXPECT_EQ(amarelas, 12);
    EXPECT_EQ(marcas, 8);
    EXPECT_EQ(discos, 1);
}

TEST(MiniTabuleiro, DesenhoDeOutrasClasses) {
    auto contar = [](char t, eng::Color cor) {
        int n = 0;
        for (const auto& c : MiniTabuleiro::caixas(t, {224, 224})) n += c.cor == cor;
        return n;
    };
    EXPECT_EQ(contar('A', MiniTabuleiro::COR_ATACA), 16 + 24);  // distance 2 and 3, none at 1
    EXPECT_EQ(contar('A', MiniTabuleiro::COR_ANDA), 4);
    // The titan: orthogonal neighbours marked inside, diagonal ones plain red.
    EXPECT_EQ(contar('Y', MiniTabuleiro::COR_ANDA), 4);
    EXPECT_EQ(contar('Y', MiniTabuleiro::COR_ATACA), 8);
    EXPECT_EQ(MiniTabuleiro::caixas('Y', {224, 224}).size(), 1u + 49 + 1 + 4);
    EXPECT_GT(contar('S', MiniTabuleiro::COR_CURA), 0);
    EXPECT_EQ(contar('S', MiniTabuleiro::COR_ATACA), 0);
    EXPECT_GT(contar('N', MiniTabuleiro::COR_CONVERTE), 0);
    // A tower reaches nothing: empty cells and the disc.
    EXPECT_EQ(contar('T', MiniTabuleiro::COR_CASA), 49);
    EXPECT_EQ(MiniTabuleiro::caixas('T', {56, 56}).size(), 1u + 49 + 1);
}

TEST(MiniTabuleiro, QuadradoCentradoNaAlturaMenor) {
    const auto cx = MiniTabuleiro::caixas('G', {300, 140});
    ASSERT_FALSE(cx.empty());
    EXPECT_EQ(cx[0].r, (eng::Rect{80 - 3, -3, 146, 146}));
    for (const auto& c : cx) {
        EXPECT_GE(c.r.x, 77);
        EXPECT_LE(c.r.right(), 223);
    }
    EXPECT_TRUE(MiniTabuleiro::caixas('G', {0, 100}).empty());
}

}  // namespace
