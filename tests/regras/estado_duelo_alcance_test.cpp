/*
 * Checks the questions the rules ask before an action: who can be reached, for how much damage,
 * and which cells or pieces are open to a move or a special action. Most tests build an empty
 * board, place a few pieces and compare the full answer, order included. Reach and damage are also
 * asked about loose pieces made by sonda, which never join the state. Blocking conditions are
 * tried one at a time on clones of a board where the action is possible, so an empty answer can
 * only come from the change made.
 */
#include <gtest/gtest.h>

#include "base/json.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/estado_duelo.hpp"
#include "regras_teste.hpp"
#include "tabuleiro_teste.hpp"

namespace {

// A probe the way the reach diagram makes one: not part of the state.
PecaDuelo sonda(char t, int o, Casa c, int hp, int mx) {
    PecaDuelo q;
    // The probe needs an id that no piece on the board has, or it could be taken for one of them.
    // Fields not set here keep the defaults of PecaDuelo.
    q.id = 999;
    q.t = t;
    q.o = o;
    q.x = c.x;
    q.y = c.y;
    q.hp = hp;
    q.mx = mx;
    return q;
}

// EXPECT_EQ is a macro and would split a bare braced list at its commas. The parentheses of this
// call hold the list together and give it a type.
std::vector<Casa> celulas(std::initializer_list<Casa> cs) {
    return cs;
}

}  // namespace

// Each row puts one attacker at (2, 5) and one probe at an offset from it, then asks alcanca for a
// yes or no. Rows come in pairs or groups that differ in one value, so a failure points to the
// rule that changed.
TEST(Alcance, TabelaDeClasses) {
    struct Caso {
        char classe;
        int dx, dy;
        // The archer's rows show how hv and mvd work together: the fourth cell is reached with 1
        // and 0, but not with 0 and 0 or with 1 and 1. At three cells, 0 and 1 is still enough.
        int hv, mvd, fe;
        char alvo;
        bool aliado;
        // The cleric needs hp below mx, so 6 of 6 is refused and 1 of 6 accepted. A target with hp
        // 0 is out of reach.
        int hp, mx;
        // The first flag goes on the target and the second on the attacker.
        bool protegido, congelado;
        bool esperado;
    };
    const Caso casos[] = {
        // adjacent classes, the knight included
        {'G', 1, 0, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'G', 1, 1, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'G', 2, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'C', -1, 1, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'C', 1, 2, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'B', 0, 1, 1, 0, 1, 'T', false, 8, 8, false, false, true},
        {'X', -1, -1, 1, 0, 1, 'U', false, 1, 2, false, false, true},
        {'P', 0, -1, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'V', 1, -1, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'E', 0, 2, 1, 1, 1, 'G', false, 6, 6, false, false, false},
        {'R', 1, 0, 1, 0, 1, 'T', false, 8, 8, false, false, true},
        // in line up to 2
        {'L', 2, 0, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'L', 0, -2, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'L', 1, 1, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'L', 2, 1, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'D', -2, 0, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'D', 2, 2, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'D', 3, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        // the archer: never adjacent; 4 only after standing still
        {'A', 1, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'A', 2, 2, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'A', 3, -1, 0, 1, 1, 'G', false, 6, 6, false, false, true},
        {'A', 0, 4, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'A', 0, 4, 0, 0, 1, 'G', false, 6, 6, false, false, false},
        {'A', 0, 4, 1, 1, 1, 'G', false, 6, 6, false, false, false},
        {'A', 0, 5, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        // the mage
        {'M', 3, 3, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'M', 0, 1, 1, 0, 1, 'G', false, 6, 6, false, false, true},
        {'M', 0, 4, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        // towers only
        {'Z', 1, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'Z', 1, 1, 1, 0, 1, 'T', false, 8, 8, false, false, true},
        {'Z', 0, 1, 1, 0, 1, 'F', false, 4, 4, false, false, true},
        {'Y', 2, 0, 1, 0, 1, 'T', false, 8, 8, false, false, false},
        {'Y', -1, 0, 0, 1, 1, 'T', false, 8, 8, false, false, true},
        // the monk: characters within its faith
        {'N', 2, 2, 1, 0, 1, 'G', false, 1, 6, false, false, true},
        {'N', 1, 0, 1, 0, 1, 'G', false, 2, 6, false, false, false},
        {'N', 1, 0, 1, 0, 3, 'G', false, 3, 6, false, false, true},
        {'N', 1, 0, 1, 0, 9, 'T', false, 1, 8, false, false, false},
        {'N', 3, 0, 1, 0, 9, 'G', false, 1, 6, false, false, false},
        // the cleric: hurt allies within 2, characters and arrow towers
        {'S', 2, -2, 1, 0, 1, 'G', true, 1, 6, false, false, true},
        {'S', 1, 0, 1, 0, 1, 'G', true, 6, 6, false, false, false},
        {'S', 1, 0, 1, 0, 1, 'G', false, 1, 6, false, false, false},
        {'S', 1, 0, 1, 0, 1, 'F', true, 1, 4, false, false, true},
        {'S', 1, 0, 1, 0, 1, 'T', true, 1, 8, false, false, false},
        {'S', 1, 0, 1, 0, 1, 'U', true, 1, 2, false, false, false},
        {'S', 3, 0, 1, 0, 1, 'G', true, 1, 6, false, false, false},
        {'S', 1, 0, 1, 0, 1, 'G', true, 1, 6, true, false, true},  // protection bars enemies only
        // no other class acts on allies, and some never act
        {'G', 1, 0, 1, 0, 1, 'G', true, 1, 6, false, false, false},
        {'T', 1, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'Q', 1, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'F', 1, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'U', 1, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'O', 1, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'J', 1, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        {'W', 1, 0, 1, 0, 1, 'G', false, 6, 6, false, false, false},
        // protected enemy, frozen attacker, dead target
        {'G', 1, 0, 1, 0, 1, 'G', false, 6, 6, true, false, false},
        {'M', 2, 0, 1, 0, 1, 'G', false, 6, 6, false, true, false},
        {'G', 1, 0, 1, 0, 1, 'G', false, 0, 6, false, false, false},
    };
    for (const auto& c : casos) {
        EstadoDuelo e = EstadoDuelo::vazio();
        PecaDuelo& p = e.adicionar_peca(c.classe, 0, 2, 5);
        p.hv = c.hv;
        p.mvd = c.mvd;
        // The monk's limit is inclusive: hp 3 against 3 is reached, hp 2 against 1 is not. A tower
        // stays out even with 9.
        p.fe = c.fe;
        p.congelada = c.congelado ? 1 : 0;
        // The probe may lie off the board: an offset of 3 gives column 5, past the last column, 4.
        // The mage still reaches it at (3, 3), so alcanca measures distance and leaves the edges
        // to others.
        PecaDuelo q = sonda(c.alvo, c.aliado ? 0 : 1, {2 + c.dx, 5 + c.dy}, c.hp, c.mx);
        q.protegida = c.protegido ? 1 : 0;
        SCOPED_TRACE(std::string(1, c.classe) + " (" + std::to_string(c.dx) + "," + std::to_string(c.dy) + ") " +
                     c.alvo);
        EXPECT_EQ(e.alcanca(p, q), c.esperado);
    }
}

TEST(Alcance, NinguemAlcancaASiMesmo) {
    EstadoDuelo e = EstadoDuelo::vazio();
    PecaDuelo& m = e.adicionar_peca('M', 0, 2, 5);
    m.hp = 1;
    // The copy has another address but the same id and values, so comparing pointers would not be
    // enough to recognise it.
    PecaDuelo copia = m;
    EXPECT_FALSE(e.alcanca(m, m));
    EXPECT_FALSE(e.alcanca(m, copia));
}

// The answer follows the piece list and not the distance: a, two rows away, comes before b, which
// is adjacent, because it was added first.
TEST(Alcance, AlvosNaOrdemDaListaENadaParaMortaOuAusente) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int m = e.adicionar_peca('M', 0, 2, 5).id;
    const int a = e.adicionar_peca('G', 1, 3, 3).id;
    e.adicionar_peca('G', 0, 1, 5);  // an ally
    const int b = e.adicionar_peca('G', 1, 1, 4).id;
    e.adicionar_peca('G', 1, 2, 1);  // too far
    std::vector<int> ids;
    for (const PecaDuelo* q : e.alvos(e.peca_por_id(m))) ids.push_back(q->id);
    EXPECT_EQ(ids, (std::vector<int>{a, b}));
    // A null piece is a valid question with an empty answer, so callers may pass on a failed
    // lookup by id.
    EXPECT_TRUE(e.alvos(nullptr).empty());
    e.peca_por_id(m)->hp = 0;
    EXPECT_TRUE(e.alvos(e.peca_por_id(m)).empty());
}

// Damage between two loose pieces. ab is added to the class's value and the result never drops
// below 1: a warrior's 2 becomes 3 with 1, and with -5 it would be -3 but counts as 1.
TEST(Alcance, Dano) {
    struct Caso {
        char classe;
        int ab, hv, mvd;
        char alvo;
        int dano;
    };
    // The 'E' rows show that its two conditions do not add up: 3 becomes 6 with mvd 1 or with hv
    // 0, and with both it is still 6.
    const Caso casos[] = {
        {'G', 0, 1, 0, 'G', 2}, {'G', 1, 1, 0, 'G', 3}, {'G', -5, 1, 0, 'G', 1}, {'G', 0, 1, 0, 'R', 4},
        {'B', 0, 1, 0, 'R', 5}, {'R', 0, 1, 0, 'T', 4}, {'R', 0, 1, 0, 'F', 4},  {'R', 0, 1, 0, 'U', 4},
        {'R', 0, 1, 0, 'G', 2}, {'L', 0, 1, 0, 'C', 4}, {'L', 0, 1, 0, 'E', 4},  {'E', 0, 1, 0, 'G', 3},
        {'E', 0, 1, 1, 'G', 6}, {'E', 0, 0, 0, 'G', 6}, {'E', 0, 0, 1, 'R', 6},  {'N', 0, 1, 0, 'G', 1},
        {'Y', 0, 1, 0, 'T', 3}, {'M', 0, 1, 0, 'T', 1}, {'Z', 2, 1, 0, 'F', 4},
    };
    // One state serves all the rows, since the pieces are probes and nothing is ever added to it.
    EstadoDuelo e = EstadoDuelo::vazio();
    for (const auto& c : casos) {
        PecaDuelo p = sonda(c.classe, 0, {2, 5}, 5, 5);
        p.ab = c.ab;
        p.hv = c.hv;
        p.mvd = c.mvd;
        const PecaDuelo q = sonda(c.alvo, 1, {2, 6}, 5, 5);
        SCOPED_TRACE(std::string(1, c.classe) + " -> " + c.alvo);
        EXPECT_EQ(e.dano_de(p, q), c.dano);
    }
}

TEST(Alcance, DanoLeAsTabelasDoDuelo) {
    // Must be a named local: a temporary would be gone before the balance is changed. Being
    // declared first, it is also destroyed last, after both states.
    BalancoRestaurado restaura;
    EstadoDuelo e = EstadoDuelo::vazio();
    // The change reaches only duels created afterwards: e was built before it and keeps 2, while
    // depois answers 5. A running duel is therefore not disturbed by new balance values.
    Balanco::aplicar(base::Json{{"versao", 1}, {"valores", {{"dmg.G", 5}}}});
    EstadoDuelo depois = EstadoDuelo::vazio();
    const PecaDuelo g = sonda('G', 0, {2, 5}, 6, 6), alvo = sonda('G', 1, {2, 6}, 6, 6);
    EXPECT_EQ(e.dano_de(g, alvo), 2);
    EXPECT_EQ(depois.dano_de(g, alvo), 5);
}

// deslocamentos answers offsets from the piece, not cells, and their order is checked too. The
// terrain under the piece decides: on water the knight trades its leaps for the four orthogonal
// steps, while the warrior keeps all eight directions.
TEST(Alcance, DeslocamentosNaAgua) {
    struct Caso {
        char classe;
        bool agua;
        std::vector<Casa> esperado;
    };
    const std::vector<Casa> rei{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const std::vector<Casa> orto{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // On water the dragon has the same eight offsets as rei, but column by column, so it needs a
    // list of its own.
    const Caso casos[] = {
        {'C', false, {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}}},
        {'C', true, orto},
        {'X', true, orto},
        {'G', true, rei},
        {'D', true, {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}},
        {'M', true, {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}},
        {'A', true, orto},
        {'T', true, {}},
        {'F', true, {}},
    };
    for (const auto& c : casos) {
        EstadoDuelo e = EstadoDuelo::vazio();
        // Index 5 * 5 + 2 is the cell (2, 5), the very one the piece is placed on.
        if (c.agua) e.mapa[5 * 5 + 2] = DadosDuelo::AGUA;
        const PecaDuelo& p = e.adicionar_peca(c.classe, 0, 2, 5);
        SCOPED_TRACE(std::string(1, c.classe) + (c.agua ? " na agua" : ""));
        EXPECT_EQ(e.deslocamentos(p), c.esperado);
    }
    // Unbounded by the board: a dragon in a corner keeps all 24.
    EstadoDuelo e = EstadoDuelo::vazio();
    EXPECT_EQ(e.deslocamentos(e.adicionar_peca('D', 0, 0, 0)).size(), 24u);
}

TEST(Alcance, MovimentosDescartamPedraOcupadaEForaDoTabuleiro) {
    EstadoDuelo e = EstadoDuelo::vazio();
    // A warrior in the corner (0, 10): stone at (1, 10), water at (0, 9),
    // a live piece at (0, 8) and a dead one at (1, 9).
    e.mapa[10 * 5 + 1] = DadosDuelo::PEDRA;
    e.mapa[9 * 5 + 0] = DadosDuelo::AGUA;
    e.adicionar_peca('G', 1, 0, 8);
    e.adicionar_peca('G', 0, 1, 9).hp = 0;
    const int g = e.adicionar_peca('G', 0, 0, 10).id;
    // (2, 10) is open although the stone at (1, 10) lies between: only the landing cell counts,
    // not what is passed over. Water can be entered, and the dead piece at (1, 9) does not block.
    EXPECT_EQ(e.movimentos(e.peca_por_id(g)), celulas({{0, 9}, {2, 10}, {1, 9}}));
    struct Caso {
        const char* nome;
        void (*mudar)(PecaDuelo&);
    };
    const Caso bloqueios[] = {
        {"congelada", [](PecaDuelo& p) { p.congelada = 1; }},
        {"presa", [](PecaDuelo& p) { p.presa = 1; }},
        {"morta", [](PecaDuelo& p) { p.hp = 0; }},
    };
    for (const auto& b : bloqueios) {
        // A fresh clone for each case keeps one block from hiding the next.
        EstadoDuelo c = e.clonar();
        b.mudar(*c.peca_por_id(g));
        SCOPED_TRACE(b.nome);
        EXPECT_TRUE(c.movimentos(c.peca_por_id(g)).empty());
    }
    EXPECT_TRUE(e.movimentos(nullptr).empty());
}

// The titan walks only with hv 1 and mvd 0; changing either one stops it. anda_neste_turno and
// movimentos are asked side by side because they must agree.
TEST(Alcance, TitaDescansaDepoisDeAndar) {
    struct Caso {
        int hv, mvd;
        bool anda;
    };
    for (const Caso c : {Caso{1, 0, true}, Caso{0, 0, false}, Caso{1, 1, false}}) {
        EstadoDuelo e = EstadoDuelo::vazio();
        PecaDuelo& y = e.adicionar_peca('Y', 0, 2, 5);
        y.hv = c.hv;
        y.mvd = c.mvd;
        EXPECT_EQ(EstadoDuelo::anda_neste_turno(y), c.anda);
        EXPECT_EQ(e.movimentos(&y).empty(), !c.anda);
        // The copy differs only in its class, which shows that the same values do not hold back a
        // warrior.
        PecaDuelo g = y;
        g.t = 'G';
        EXPECT_TRUE(EstadoDuelo::anda_neste_turno(g));
    }
}

TEST(Alcance, PedrasDoArieteNaOrdemOrtogonal) {
    EstadoDuelo e = EstadoDuelo::vazio();
    const int r = e.adicionar_peca('R', 0, 0, 5).id;
    // The cast avoids mixing a signed result with the unsigned index. The bare 1 counts as stone,
    // as the cells come back as breakable.
    for (Casa c : {Casa{0, 4}, Casa{1, 5}, Casa{0, 6}, Casa{1, 6}}) e.mapa[static_cast<size_t>(c.y * 5 + c.x)] = 1;
    // The order is right, down, up; left would be off the board. The stone at (1, 6) is diagonal
    // and is left out.
    EXPECT_EQ(e.pedras_quebraveis(e.peca_por_id(r)), celulas({{1, 5}, {0, 6}, {0, 4}}));
    // A pending attack blocks breaking even for the very piece that has it pending.
    e.pendente = r;
    EXPECT_TRUE(e.pedras_quebraveis(e.peca_por_id(r)).empty());
    e.pendente = -1;
    e.peca_por_id(r)->congelada = 1;
    EXPECT_TRUE(e.pedras_quebraveis(e.peca_por_id(r)).empty());
    // This warrior has stones beside it at (0, 4) and (1, 5), so the empty answer is due to its
    // class.
    const PecaDuelo& g = e.adicionar_peca('G', 0, 1, 4);
    EXPECT_TRUE(e.pedras_quebraveis(&g).empty());
}

TEST(Alcance, CasasDeConstruirNaBorda) {
    // A builder at (4, 6): the scan is by row then column over the 5 cells
    // on the board; stone, water and a live piece are left out.
    EstadoDuelo e = EstadoDuelo::vazio();
    const int o = e.adicionar_peca('O', 0, 4, 6).id;
    e.mapa[5 * 5 + 3] = DadosDuelo::PEDRA;
    e.mapa[6 * 5 + 3] = DadosDuelo::AGUA;
    // Forest does not prevent building, so (4, 7) is in the answer.
    e.mapa[7 * 5 + 4] = DadosDuelo::FLORESTA;
    e.adicionar_peca('G', 1, 4, 5);
    e.adicionar_peca('G', 1, 3, 7).hp = 0;  // the dead do not block
    EXPECT_EQ(e.casas_construir(e.peca_por_id(o)), celulas({{3, 7}, {4, 7}}));

    // Three live towers stop it; one destroyed frees it again.
    EstadoDuelo c = EstadoDuelo::vazio();
    const int b = c.adicionar_peca('O', 0, 2, 5).id;
    std::vector<int> torres;
    // The towers stand on row 8, out of the builder's neighbourhood, so they stop it by their
    // number and not by taking up cells.
    for (int x : {0, 1, 3}) {
        PecaDuelo& f = c.adicionar_peca('F', 0, x, 8);
        // This is the link the count goes by; without it the tower would not weigh on this
        // builder.
        f.criador = b;
        torres.push_back(f.id);
    }
    EXPECT_EQ(c.torres_do_construtor(c.peca_por_id(b)), 3);
    EXPECT_TRUE(c.casas_construir(c.peca_por_id(b)).empty());
    c.peca_por_id(torres[1])->hp = 0;
    EXPECT_EQ(c.torres_do_construtor(c.peca_por_id(b)), 2);
    // With two towers left, all eight cells around (2, 5) are open.
    EXPECT_EQ(c.casas_construir(c.peca_por_id(b)).size(), 8u);
    // Moved this turn, frozen, or an attack pending: nothing.
    struct Caso {
        const char* nome;
        void (*mudar)(EstadoDuelo&, int);
    };
    const Caso bloqueios[] = {
        {"andou", [](EstadoDuelo& s, int id) { s.peca_por_id(id)->mvd = 1; }},
        {"congelado", [](EstadoDuelo& s, int id) { s.peca_por_id(id)->congelada = 1; }},
        {"pendente", [](EstadoDuelo& s, int id) { s.pendente = id; }},
    };
    // Each clone starts from the board that has just offered eight cells.
    for (const auto& k : bloqueios) {
        EstadoDuelo s = c.clonar();
        k.mudar(s, b);
        SCOPED_TRACE(k.nome);
        EXPECT_TRUE(s.casas_construir(s.peca_por_id(b)).empty());
    }
}

TEST(Alcance, ParesDeBarreira) {
    // A golem at (0, 3): its free neighbours are (1, 2), (0, 4) and (1, 4)
    // ((0, 2) is stone, (1, 3) holds a piece).
    EstadoDuelo e = EstadoDuelo::vazio();
    const int j = e.adicionar_peca('J', 0, 0, 3).id;
    e.mapa[2 * 5 + 0] = DadosDuelo::PEDRA;
    e.adicionar_peca('G', 1, 1, 3);
    // (1, 2) is free but finds no partner: (2, 2) does not touch the golem and (1, 3) is taken.
    // That leaves a single pair.
    const std::vector<ParCasas> esperado{{Casa{0, 4}, Casa{1, 4}}};
    EXPECT_EQ(e.pares_barreira(e.peca_por_id(j)), esperado);
    // Water takes one cell out of the only pair, and (0, 4) alone is not enough.
    e.mapa[4 * 5 + 1] = DadosDuelo::AGUA;
    EXPECT_TRUE(e.pares_barreira(e.peca_por_id(j)).empty());

    // In the open: each neighbour with its right and lower partner when that
    // one is also next to the golem.
    EstadoDuelo c = EstadoDuelo::vazio();
    const int g = c.adicionar_peca('J', 0, 2, 5).id;
    // The eight cells form a ring, which gives eight pairs of neighbours. Looking only to the
    // right and below lists each pair once.
    const std::vector<ParCasas> todos{
        {Casa{1, 4}, Casa{2, 4}}, {Casa{1, 4}, Casa{1, 5}}, {Casa{2, 4}, Casa{3, 4}}, {Casa{3, 4}, Casa{3, 5}},
        {Casa{1, 5}, Casa{1, 6}}, {Casa{3, 5}, Casa{3, 6}}, {Casa{1, 6}, Casa{2, 6}}, {Casa{2, 6}, Casa{3, 6}},
    };
    EXPECT_EQ(c.pares_barreira(c.peca_por_id(g)), todos);
    // The cells of the pairs without repeats, in order of first appearance: the first pair gives
    // (1, 4) and (2, 4), the second adds only (1, 5), and so on. That is why (3, 6) comes before
    // (2, 6).
    EXPECT_EQ(c.casas_barreira(c.peca_por_id(g)),
              celulas({{1, 4}, {2, 4}, {1, 5}, {3, 4}, {3, 5}, {1, 6}, {3, 6}, {2, 6}}));
    // A live segment of its own stops it; a dead one does not.
    PecaDuelo& u = c.adicionar_peca('U', 0, 0, 0);
    // The segment lies in the far corner, so it blocks through its creator and not through the
    // cell it fills.
    u.criador = g;
    EXPECT_EQ(c.barreira_do_golem(c.peca_por_id(g)), 1);
    EXPECT_TRUE(c.pares_barreira(c.peca_por_id(g)).empty());
    // The segment was the last piece added, so back() is the one created above.
    c.pecas.back().hp = 0;
    EXPECT_EQ(c.pares_barreira(c.peca_por_id(g)).size(), 8u);
    c.peca_por_id(g)->mvd = 1;
    EXPECT_TRUE(c.pares_barreira(c.peca_por_id(g)).empty());
}

TEST(Alcance, RaizesPegamDosDoisLados) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int w = e.adicionar_peca('W', 0, 2, 1).id;
    const int amigo = e.adicionar_peca('G', 0, 1, 1).id;
    e.adicionar_peca('F', 1, 3, 1);  // constructions and the tower at (2, 0) are left out
    const int inimigo = e.adicionar_peca('C', 1, 1, 2).id;
    e.adicionar_peca('G', 1, 3, 2).hp = 0;
    std::vector<int> ids;
    for (const PecaDuelo* q : e.pecas_enraizar(e.peca_por_id(w))) ids.push_back(q->id);
    // Both sides are caught, in list order. The dead piece at (3, 2) is also a neighbour but is
    // left out.
    EXPECT_EQ(ids, (std::vector<int>{amigo, inimigo}));
    EXPECT_TRUE(e.pode_enraizar(e.peca_por_id(w)));
    // At the edge, terrain does not matter: pieces on water and forest are caught.
    EstadoDuelo b = EstadoDuelo::vazio();
    const int borda = b.adicionar_peca('W', 1, 0, 5).id;
    b.mapa[4 * 5 + 0] = DadosDuelo::AGUA;
    b.mapa[6 * 5 + 1] = DadosDuelo::FLORESTA;
    b.mapa[5 * 5 + 1] = DadosDuelo::PEDRA;
    const int na_floresta = b.adicionar_peca('G', 0, 1, 6).id;
    const int na_agua = b.adicionar_peca('J', 1, 0, 4).id;
    // Two columns away, so out of reach of the roots.
    b.adicionar_peca('G', 0, 2, 5);
    ids.clear();
    for (const PecaDuelo* q : b.pecas_enraizar(b.peca_por_id(borda))) ids.push_back(q->id);
    // The piece on row 6 comes before the one on row 4, so the order is that of the list and not a
    // scan of the board.
    EXPECT_EQ(ids, (std::vector<int>{na_floresta, na_agua}));
    struct Caso {
        const char* nome;
        void (*mudar)(EstadoDuelo&, int);
    };
    const Caso bloqueios[] = {
        {"recarga", [](EstadoDuelo& s, int id) { s.peca_por_id(id)->recarga = 1; }},
        {"andou", [](EstadoDuelo& s, int id) { s.peca_por_id(id)->mvd = 1; }},
        {"congelado", [](EstadoDuelo& s, int id) { s.peca_por_id(id)->congelada = 1; }},
        {"pendente", [](EstadoDuelo& s, int id) { s.pendente = id; }},
        {"sozinho", [](EstadoDuelo& s, int id) { s.peca_por_id(id)->x = 4, s.peca_por_id(id)->y = 5; }},
    };
    // The last case changes no condition of the piece itself: it moves it to (4, 5), where no one
    // is adjacent and there is nothing to hold.
    for (const auto& k : bloqueios) {
        EstadoDuelo s = e.clonar();
        k.mudar(s, w);
        SCOPED_TRACE(k.nome);
        EXPECT_FALSE(s.pode_enraizar(s.peca_por_id(w)));
    }
}
