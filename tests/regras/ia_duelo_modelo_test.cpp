// The computer's compact model: loading, the action rules it mirrors, the
// start of a turn, and taking every change back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"
#include "ia_teste.hpp"
#include "tabuleiro_teste.hpp"

namespace {

// Every array the search reads, for the slots in use.
void igual_ao_carregado(const IADuelo& a, const IADuelo& b) {
    // Checked first because the loops below index both models up to a._n.
    ASSERT_EQ(a._n, b._n);
    // Pointers to members let one loop compare every slot array. An array added to the model has
    // to be listed here too, or an undo that fails to restore it goes unnoticed.
    const IADuelo::Slots IADuelo::*arrays[] = {&IADuelo::_t,  &IADuelo::_o,   &IADuelo::_x,  &IADuelo::_y,
                                               &IADuelo::_hp, &IADuelo::_mx,  &IADuelo::_ab, &IADuelo::_sh,
                                               &IADuelo::_hv, &IADuelo::_mvd, &IADuelo::_id, &IADuelo::_fl,
                                               &IADuelo::_cg, &IADuelo::_pr,  &IADuelo::_pt, &IADuelo::_md,
                                               &IADuelo::_ob, &IADuelo::_fe,  &IADuelo::_vaga};
    for (size_t k = 0; k < std::size(arrays); ++k)
        for (int i = 0; i < a._n; ++i) ASSERT_EQ((a.*arrays[k])[i], (b.*arrays[k])[i]) << "array " << k << " slot " << i;
    EXPECT_EQ(a._mapa, b._mapa);
    EXPECT_EQ(a._occ, b._occ);
    EXPECT_EQ(a._tw0, b._tw0);
    EXPECT_EQ(a._tw1, b._tw1);
    // Only the first model is checked: it is the one that was changed and undone, and no record
    // may be left on its stack.
    EXPECT_EQ(a._und_top, 0);
}

// A move code has the slot from bit 6 up and the cell, row by row, in the low six bits, which is
// enough for 55 cells. Slot 3 to (2,5) is 3 * 64 + 27 = 219.
int codigo_mover(int slot, int x, int y) {
    return (slot << 6) | (y * 5 + x);
}

// Collects log lines for as long as it lives. The sink holds this object's address, so a Captura
// must stay where it was built and not be copied.
struct Captura {
    std::vector<std::string> linhas;
    Captura() {
        base::set_log_sink([this](base::Nivel, const std::string& l) { linhas.push_back(l); });
    }
    // The sink is removed before linhas is destroyed, so no later message is written to a dead
    // vector.
    ~Captura() { base::set_log_sink(nullptr); }
};

}  // namespace

TEST(ModeloIA, CarregaSoAsVivasNaOrdemEComVagas) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int morta = e.adicionar_peca('G', 0, 1, 5).id;
    // The dead warrior stays in the state's list ahead of the others; if the loader gave it a
    // slot, the builder and the warrior would each move up by one.
    e.peca_por_id(morta)->hp = 0;
    const int o = e.adicionar_peca('O', 1, 3, 1).id;
    const int g = e.adicionar_peca('G', 1, 0, 4).id;
    auto ia = carregado(e);
    ASSERT_EQ(ia->_n, 5);  // two towers, the builder, the warrior and the builder's spare
    EXPECT_EQ(slot_de(*ia, morta), -1);
    EXPECT_EQ(slot_de(*ia, o), 2);
    EXPECT_EQ(slot_de(*ia, g), 3);
    EXPECT_EQ(ia->_tw0, 0);
    EXPECT_EQ(ia->_tw1, 1);
    // Spares come after the living pieces, so the builder in slot 2 points to slot 4, past the
    // warrior in 3.
    EXPECT_EQ(ia->_vaga[2], 4);
    EXPECT_EQ(ia->_t[4], IADuelo::CF);
    EXPECT_EQ(ia->_hp[4], 0);
    EXPECT_EQ(ia->_mx[4], e.ajustes->vida_de('F'));
    EXPECT_EQ(ia->_id[4], -1);
    // The board stores slot + 1, which leaves 0 for an empty cell: the builder's slot 2 reads as
    // 3.
    EXPECT_EQ(ia->_occ[1 * 5 + 3], 3);
    EXPECT_EQ(ia->_occ[5 * 5 + 1], 0);  // the dead warrior's cell
}

TEST(ModeloIA, LimiteDeSlots) {
    // Living pieces and spares count; the dead do not.
    auto montar = [](int guerreiros) {
        EstadoDuelo e = tabuleiro_com_torres();
        e.adicionar_peca('O', 0, 0, 9);
        e.adicionar_peca('O', 1, 4, 1);
        // Thirty dead pieces would push the count far past the limit if the loader counted them.
        for (int i = 0; i < 30; ++i) e.adicionar_peca('G', 0, 0, 0).hp = 0;
        for (int c = 0; c < 55 && guerreiros > 0; ++c) {
            if (e.peca_em(c % 5, c / 5)) continue;
            e.adicionar_peca('G', c % 2, c % 5, c / 5);
            --guerreiros;
        }
        return e;
    };
    {
        IADuelo ia(nullptr);
        // 45 warriors, 2 towers and 2 builders make 49, and one spare for each builder brings it
        // to 51. One more warrior gives the 52 refused below.
        EXPECT_TRUE(ia._carregar(montar(45)));  // 49 pieces and 2 spares
        EXPECT_EQ(ia._n, 51);
    }
    Captura log;
    IADuelo ia(nullptr);
    EXPECT_FALSE(ia._carregar(montar(46)));
    ASSERT_EQ(log.linhas.size(), 1u);
    EXPECT_NE(log.linhas[0].find("IADuelo: 52 peças, o código de jogada aceita até 51"), std::string::npos);
}

TEST(ModeloIA, ContraAtaquesDosLanceiros) {
    struct Caso {
        const char* nome;
        int escudo;
        bool protegida, lanceiro_congelado;
        int vida_depois;
    };
    // The warrior has 6 life and steps to (2,5), diagonal to both lancers, which strike for 1
    // each: 6 - 2 = 4. A shield of 1 takes the first strike, a frozen lancer does not strike, and
    // protection stops both.
    const Caso casos[] = {
        {"dois lanceiros", 0, false, false, 4},
        {"escudo primeiro", 1, false, false, 5},
        {"protegida", 0, true, false, 6},
        {"lanceiro congelado", 0, false, true, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstadoDuelo e = tabuleiro_com_torres();
        PecaDuelo& g = e.adicionar_peca('G', 0, 2, 6);
        g.sh = c.escudo;
        g.protegida = c.protegida ? 1 : 0;
        const int gid = g.id;
        e.adicionar_peca('L', 1, 1, 4);
        e.adicionar_peca('L', 1, 3, 4).congelada = c.lanceiro_congelado ? 1 : 0;
        auto ia = carregado(e);
        const int s = slot_de(*ia, gid);
        ia->_aplicar(codigo_mover(s, 2, 5));
        EXPECT_EQ(ia->_hp[s], c.vida_depois);
        // Zero in all four cases: the shield was never there or the first strike used it up.
        EXPECT_EQ(ia->_sh[s], 0);
        // Going back to mark 0 must restore the move, the lost life and the spent shield together,
        // so the result is compared with a fresh load.
        ia->_desfazer(0);
        igual_ao_carregado(*ia, *carregado(e));
    }
}

TEST(ModeloIA, ReducaoPorFlorestaEProtetor) {
    struct Caso {
        int golpe, vida_depois;
    };
    // Hits of 1, 2 and 3 all end at the same life, while a hit of 4 costs one point more. The
    // reduction therefore has a floor and does not make small hits differ.
    for (const Caso& c : {Caso{3, 7}, Caso{2, 7}, Caso{1, 7}, Caso{4, 6}}) {
        SCOPED_TRACE(c.golpe);
        EstadoDuelo e = tabuleiro_com_torres();
        e.mapa[5 * 5 + 2] = DadosDuelo::FLORESTA;
        const int alvo = e.adicionar_peca('P', 0, 2, 5).id;
        e.adicionar_peca('P', 0, 3, 5);
        auto ia = carregado(e);
        const int s = slot_de(*ia, alvo);
        // Damage is applied directly, with no attacker, so only the target's own reductions count.
        ia->_hd(s, c.golpe);
        EXPECT_EQ(ia->_hp[s], c.vida_depois);
    }
}

TEST(ModeloIA, TorreAcordaEDanificaNumRegistro) {
    EstadoDuelo e = tabuleiro_com_torres();
    auto ia = carregado(e);
    ASSERT_EQ(ia->_mx[ia->_tw1], 8);
    ia->_hd(ia->_tw1, 5);
    EXPECT_EQ(ia->_hp[ia->_tw1], 3);
    // Bit 1 is awake and bit 2 is damaged; the single hit sets both, giving 3. Writing them one at
    // a time would push a third record and fail the count below.
    EXPECT_EQ(ia->_fl[ia->_tw1], 3);
    EXPECT_EQ(ia->_und_top, 2);  // the life record and one flag record
    ia->_desfazer(0);
    igual_ao_carregado(*ia, *carregado(e));
}

TEST(ModeloIA, AlcanceDoArqueiroEInvestidaDoPrincipe) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int a = e.adicionar_peca('A', 0, 0, 9).id;
    const int alvo = e.adicionar_peca('G', 1, 0, 5).id;
    const int p = e.adicionar_peca('E', 0, 4, 6).id;
    const int alvo2 = e.adicionar_peca('G', 1, 4, 5).id;
    auto ia = carregado(e);
    const int sa = slot_de(*ia, a), sg = slot_de(*ia, alvo), se = slot_de(*ia, p), sg2 = slot_de(*ia, alvo2);
    EXPECT_TRUE(ia->_pode_alvo(sa, sg));  // rested and still: distance 4
    // From here the fields are written directly, with no undo record and without moving the piece
    // in _occ. That serves only because nothing but reach and damage is asked of this model
    // afterwards.
    ia->_mvd[sa] = 1;
    EXPECT_FALSE(ia->_pode_alvo(sa, sg));
    ia->_y[sg] = 6;
    EXPECT_TRUE(ia->_pode_alvo(sa, sg));  // distance 3 after moving
    // The plain damage is measured instead of written as a number, so the test checks the bonus of
    // 3 whatever the settings are.
    const int base = ia->_dano(se, sg2);
    ia->_mvd[se] = 1;
    EXPECT_EQ(ia->_dano(se, sg2), base + 3);
    // The first cause is cleared before the second is tried, to show that _hv at 0 gives the bonus
    // on its own.
    ia->_mvd[se] = 0;
    ia->_hv[se] = 0;
    EXPECT_EQ(ia->_dano(se, sg2), base + 3);
}

TEST(ModeloIA, ConstrutorComVagaConstroiUmaVez) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int o = e.adicionar_peca('O', 0, 2, 8).id;
    auto ia = carregado(e);
    const int s = slot_de(*ia, o);
    const int v = ia->_vaga[s];
    ASSERT_GE(v, 0);
    // A build code has the ACAO flag, the builder's slot, and CONSTROI plus a direction in the low
    // six bits. Direction 1 leads from (2,8) to (2,7).
    ia->_aplicar(IADuelo::ACAO | (s << 6) | (IADuelo::CONSTROI + 1));  // the cell above it
    // The spare was loaded with life 0 and its full life in _mx, so building brings it to life in
    // place and the number of slots does not change.
    EXPECT_EQ(ia->_hp[v], ia->_mx[v]);
    EXPECT_EQ(ia->_ob[v], e.ajustes->FLECHA_OBRA);
    EXPECT_EQ(ia->_occ[7 * 5 + 2], v + 1);
    const int top = ia->_pilha_top;
    const int n = ia->_gerar(0, 64, top);
    for (int k = 0; k < n; ++k) {
        const int code = static_cast<int>(ia->_pilha[static_cast<size_t>(top + k)] & IADuelo::MASCARA_JOGADA);
        // The builder's only spare is now standing, so no action code may fall in the build range.
        EXPECT_FALSE((code & IADuelo::ACAO) && (code & 63) >= IADuelo::CONSTROI) << code;
    }
    ia->_desfazer(0);
    igual_ao_carregado(*ia, *carregado(e));
}

TEST(ModeloIA, MaldicaoMataNoTurnoDoOutroLado) {
    EstadoDuelo e = tabuleiro_com_torres();
    PecaDuelo& g = e.adicionar_peca('G', 1, 2, 5);
    g.hp = 1;
    g.maldicao = 2;
    const int gid = g.id;
    e.adicionar_peca('G', 0, 4, 9);  // so side 0's tower does not crumble
    auto ia = carregado(e);
    const int s = slot_de(*ia, gid);
    ia->_turno_torre(1);  // its own side: nothing
    EXPECT_EQ(ia->_hp[s], 1);
    ia->_turno_torre(0);
    // The curse takes the last point of life, its counter drops from 2 to 1, and the cell is freed
    // at once so that others can enter it.
    EXPECT_LE(ia->_hp[s], 0);
    EXPECT_EQ(ia->_md[s], 1);
    EXPECT_EQ(ia->_occ[5 * 5 + 2], 0);
    const int marca = ia->_und_top;
    ia->_turno_torre(0);  // a dead piece loses no more
    EXPECT_EQ(ia->_md[s], 1);
    // An unchanged top means that the whole second turn start recorded nothing, not just that the
    // counter held.
    EXPECT_EQ(ia->_und_top, marca);
    ia->_desfazer(0);
    igual_ao_carregado(*ia, *carregado(e));
}

TEST(ModeloIA, TorreSozinhaDesmoronaDepoisDoTiro) {
    EstadoDuelo e = tabuleiro_com_torres();
    PecaDuelo& k = *e.torre(0);
    // Woken by hand, since nothing has hit the tower and it would otherwise start asleep.
    k.acordada = true;
    const int inimigo = e.adicionar_peca('G', 1, 2, 8).id;
    auto ia = carregado(e);
    // One call must do both: the tower shoots the enemy at (2,8), then loses life because its side
    // has no other piece.
    ia->_turno_torre(0);
    EXPECT_EQ(ia->_hp[slot_de(*ia, inimigo)], 6 - e.ajustes->TORRE_TIRO);
    EXPECT_EQ(ia->_hp[ia->_tw0], 8 - e.ajustes->TORRE_DESMORONA);
}

// The turn start of the model against the state's own, over many positions.
TEST(ModeloIA, ComecoDeTurnoComoORegras) {
    for (uint64_t semente = 1; semente <= 300; ++semente) {
        EstadoDuelo e = posicao_aleatoria(semente);
        auto ia = carregado(e);
        const int s = e.turno;
        // The model does in one call what the state does in the two below, in that order; both
        // start from the same position, so any difference is the model's.
        ia->_turno_torre(s);
        e._preparar_pecas();
        e._efeitos_do_comeco();
        SCOPED_TRACE(semente);
        for (const PecaDuelo& p : e.pecas) {
            const int i = slot_de(*ia, p.id);
            if (i < 0) {
                // A piece without a slot was dead when the model was loaded, and a turn start must
                // not revive it.
                EXPECT_FALSE(p.viva()) << p.texto();
                continue;
            }
            ASSERT_EQ(ia->_hp[i] > 0, p.viva()) << p.texto();
            // For the dead only the sign of life has to agree; their other fields may differ.
            if (!p.viva()) continue;
            EXPECT_EQ(ia->_hp[i], p.hp) << p.texto();
            EXPECT_EQ(ia->_sh[i], p.sh) << p.texto();
            EXPECT_EQ(ia->_hv[i], p.hv) << p.texto();
            EXPECT_EQ(ia->_mvd[i], p.mvd) << p.texto();
            EXPECT_EQ(ia->_cg[i], p.congelada) << p.texto();
            EXPECT_EQ(ia->_pr[i], p.presa) << p.texto();
            EXPECT_EQ(ia->_pt[i], p.protegida) << p.texto();
            EXPECT_EQ(ia->_md[i], p.maldicao) << p.texto();
            EXPECT_EQ(ia->_ob[i], p.obra) << p.texto();
            EXPECT_EQ(ia->_fe[i], p.fe) << p.texto();
            EXPECT_EQ(ia->_fl[i], (p.acordada ? 1 : 0) | (p.danificada ? 2 : 0)) << p.texto();
        }
    }
}

// Random moves, follow-up attacks and turn starts, then one undo to the
// first mark: the model is exactly as loaded.
TEST(ModeloIA, FazerEDesfazerVoltaAoCarregado) {
    for (uint64_t semente = 1; semente <= 200; ++semente) {
        SCOPED_TRACE(semente);
        const EstadoDuelo e = posicao_aleatoria(semente);
        auto ia = carregado(e);
        base::Pcg32 g(semente * 7919);
        int s = e.turno;
        int registros = 0;
        for (int passo = 0; passo < 40; ++passo) {
            // About one step in four passes the turn, so the records of turn starts are mixed with
            // those of moves.
            if (g.range(0, 3) == 0) {
                s = 1 - s;
                ia->_turno_torre(s);
                continue;
            }
            const int base = ia->_pilha_top;
            const int n = ia->_gerar(s, 64, base);
            // With nothing generated there is no index to draw, and n - 1 would be negative.
            if (n == 0) continue;
            const int code = static_cast<int>(ia->_pilha[static_cast<size_t>(base + g.range(0, n - 1))] &
                                              IADuelo::MASCARA_JOGADA);
            ia->_aplicar(code);
            if (g.range(0, 1)) ia->_seguir_ataque(code);
            registros = std::max(registros, ia->_und_top);
        }
        // Makes sure the walk recorded something, or the undo below would have nothing to prove.
        EXPECT_GT(registros, 0);
        ia->_desfazer(0);
        igual_ao_carregado(*ia, *carregado(e));
    }
}

// The deepest line a search walks (the root's actions with their follow-up
// attacks, then a ply for each level down to the deepest search), on a full
// board where every piece has every status to tick, each step taking the
// move that pushes the most records: the undo stack holds it.
TEST(ModeloIA, PilhaDeDesfazerNoPiorCaso) {
    // Fills the free cells in order, alternating sides and cycling through the classes, so both
    // sides have every kind of piece in reach of the other.
    auto montar = [](size_t pecas) {
        EstadoDuelo e = tabuleiro_com_torres();
        size_t k = 0;
        for (int c = 0; c < 55 && e.pecas.size() < pecas; ++c) {
            if (e.peca_em(c % 5, c / 5)) continue;
            const char t = DadosDuelo::ORDEM_CLASSES[k++ % DadosDuelo::ORDEM_CLASSES.size()];
            PecaDuelo& p = e.adicionar_peca(t, c % 2, c % 5, c / 5);
            // Counters this high keep ticking deep into the line instead of running out, and each
            // tick is a change to record.
            p.congelada = p.presa = p.maldicao = 50;
            p.sh = 3;
            p.mvd = 1;
            p.hv = 0;
        }
        e.fase = Fase::acao;
        return e;
    };
    // As many pieces as the model takes, with the spare slots some of them bring.
    size_t cabem = IADuelo::MAX_SLOTS;
    {
        // Starts from the most slots and drops one piece at a time until the load succeeds, as
        // spares use slots too. The capture keeps the refusals out of the test's output.
        Captura log;
        while (cabem > 0 && !IADuelo(nullptr)._carregar(montar(cabem))) --cabem;
    }
    const EstadoDuelo e = montar(cabem);
    auto ia = carregado(e);
    // Guards the premise: a board well short of full would make the stack check too easy.
    ASSERT_GE(ia->_n, IADuelo::MAX_SLOTS - 2);
    int topo = 0;
    // Plays each code with its follow-up attack, counts the records, and undoes to its own mark
    // before trying the next. The heaviest is then played again and left in place; on a tie the
    // first one stays.
    auto passo = [&](int lado) {
        const int base = ia->_pilha_top;
        const int n = ia->_gerar(lado, 64, base);
        int melhor = -1, mais = -1;
        for (int i = 0; i < n; ++i) {
            const int code = static_cast<int>(ia->_pilha[static_cast<size_t>(base + i)] & IADuelo::MASCARA_JOGADA);
            const int marca = ia->_und_top;
            ia->_aplicar(code);
            ia->_seguir_ataque(code);
            if (ia->_und_top - marca > mais) {
                mais = ia->_und_top - marca;
                melhor = code;
            }
            ia->_desfazer(marca);
        }
        if (melhor >= 0) {
            ia->_aplicar(melhor);
            ia->_seguir_ataque(melhor);
        }
        topo = std::max(topo, ia->_und_top);
    };
    int s = e.turno;
    for (int a = 0; a < IADuelo::ACOES_MAX; ++a) passo(s);
    // Each level costs a turn start and a move for the other side, with nothing undone between
    // levels, so the records pile up as they would along one search line.
    for (int d = 0; d <= IADuelo::PROF_MAX; ++d) {
        s = 1 - s;
        ia->_turno_torre(s);
        passo(s);
    }
    // The lower bound shows that the line was heavy enough to test the stack; the upper one is
    // strict, so one entry is always left free.
    EXPECT_GT(topo, IADuelo::MAX_SLOTS);
    EXPECT_LT(topo, IADuelo::UNDO_MAX);
    ia->_desfazer(0);
    igual_ao_carregado(*ia, *carregado(e));
}
