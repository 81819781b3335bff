/*
 * Plays whole actions on an EstadoDuelo and checks what they leave behind: piece values, turn,
 * pending attack, events and log lines. A test places pieces by column and row, passes the state
 * through comecar, then acts through mover, agir, nao_atacar and the special actions, looking
 * pieces up by id as it goes. An action that is carried out hands over the turn, except that a
 * move ending with an enemy in reach leaves pendente set until an attack, a refusal or a pass
 * settles it. Events are compared as an ordered list, so their order is part of what is checked.
 */
#include <gtest/gtest.h>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"
#include "tabuleiro_teste.hpp"

namespace {

using Tipos = std::vector<std::string>;

// A board in side 0's first turn, phase "acao", no cards.
EstadoDuelo comecar(EstadoDuelo e) {
    e._iniciar_turno();
    // Whatever the turn start recorded is dropped, so that index 0 of the event list is the first
    // event of the action under test.
    e.eventos.clear();
    return e;
}

// Fills the p and q slots of the expected log lines, so that no class name is spelled out in the
// tests.
std::string classe(char t) {
    return DadosDuelo::nome_classe(t);
}

}  // namespace

// A warrior steps from (2, 7) to (2, 6), where two lancers stand diagonally, at (1, 5) and (3, 5).
// Counter-attacks go by adjacency and not by the lancer's normal reach, which covers straight
// lines only. Each blow takes 1, so hp goes from 6 to 4 when both strike and to 5 when one is out.
TEST(Acoes, ContraAtaquesDosLanceiros) {
    struct Caso {
        const char* nome;
        int hp;
        bool protegido, l1_congelado, l1_preso, l1_aliado;
        Tipos eventos;
        int vida;
        // Also decides the expected turn: a pending attack keeps side 0 to play, while none means
        // the action is over and side 1 is next.
        bool pendente;
    };
    // In the last case hp 1 is used up by the first blow: the second lancer adds no events, no
    // attack is left pending, and the list ends with the turn change.
    const Caso casos[] = {
        {"dois golpes na ordem das pecas",
         6,
         false,
         false,
         false,
         false,
         {"mover", "contra_ataque", "ataque", "dano", "contra_ataque", "ataque", "dano", "pode_atacar"},
         4,
         true},
        {"protegido", 6, true, false, false, false, {"mover", "pode_atacar"}, 6, true},
        {"lanceiro congelado nao golpeia",
         6,
         false,
         true,
         false,
         false,
         {"mover", "contra_ataque", "ataque", "dano", "pode_atacar"},
         5,
         true},
        {"lanceiro preso golpeia",
         6,
         false,
         false,
         true,
         false,
         {"mover", "contra_ataque", "ataque", "dano", "contra_ataque", "ataque", "dano", "pode_atacar"},
         4,
         true},
        {"lanceiro aliado nao golpeia",
         6,
         false,
         false,
         false,
         true,
         {"mover", "contra_ataque", "ataque", "dano", "pode_atacar"},
         5,
         true},
        {"o primeiro mata",
         1,
         false,
         false,
         false,
         false,
         {"mover", "contra_ataque", "ataque", "dano", "morte", "turno"},
         0,
         false},
    };
    for (const auto& c : casos) {
        EstadoDuelo e = tabuleiro_com_torres();
        const int g = e.adicionar_peca('G', 0, 2, 7).id;
        // Only this lancer varies between cases. The second one stays a plain enemy, which shows
        // that a frozen or allied lancer does not silence its neighbour.
        const int l1 = e.adicionar_peca('L', c.l1_aliado ? 0 : 1, 1, 5).id;
        const int l2 = e.adicionar_peca('L', 1, 3, 5).id;
        e.adicionar_peca('L', 1, 4, 4);  // not adjacent to the new cell
        e.adicionar_peca('G', 1, 0, 1);  // neither side is ever left alone
        e.adicionar_peca('G', 0, 0, 9);
        e = comecar(std::move(e));
        // These values are set after comecar, so that the turn start has no chance to alter them
        // before the move.
        e.peca_por_id(g)->hp = c.hp;
        e.peca_por_id(g)->protegida = c.protegido ? 1 : 0;
        e.peca_por_id(l1)->congelada = c.l1_congelado ? 1 : 0;
        e.peca_por_id(l1)->presa = c.l1_preso ? 1 : 0;
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(e.mover(e.peca_por_id(g), {2, 6}));
        EXPECT_EQ(tipos(e), c.eventos);
        EXPECT_EQ(e.peca_por_id(g)->hp, c.vida);
        // pendente holds the id of the piece that may still attack, and -1 when there is none.
        EXPECT_EQ(e.pendente, c.pendente ? g : -1);
        EXPECT_EQ(e.turno, c.pendente ? 0 : 1);
        // Each counter-attack comes from a lancer, as an attack of class "L".
        for (size_t i = 0; i + 1 < e.eventos.size(); ++i)
            if (e.eventos[i].tipo == TipoEvento::contra_ataque) {
                // The loop runs while i + 1 is inside the list, so this index is valid, and an
                // empty list gives no pass at all.
                EXPECT_EQ(e.eventos[i + 1].tipo, TipoEvento::ataque);
                EXPECT_EQ(e.eventos[i + 1].classe, 'L');
                // The counter-attack event carries the lancer's id, so this also proves that the
                // third lancer, at (4, 4), stayed out.
                EXPECT_TRUE(e.eventos[i].id == l1 || e.eventos[i].id == l2);
            }
        // The move's entry first, then one line per counter-attack for the lancer's side.
        const auto n_contra = contar_tipo(e, TipoEvento::contra_ataque);
        // Must be an ASSERT, because the lines below index the log. With two blows it expects 1 +
        // 2 = 3 entries, and for the protected warrior just 1.
        ASSERT_EQ(e.log.size(), 1 + n_contra);
        // The expected text is built from the same key the rules use, so rewording a message
        // breaks nothing, while a wrong key or a wrong slot does.
        EXPECT_EQ(e.log[0].texto, Textos::t("regras.msg_moveu", {{"p", classe('G')}}));
        EXPECT_EQ(e.log[0].tipo, TipoLog::mover);
        for (size_t i = 1; i < e.log.size(); ++i) {
            EXPECT_EQ(e.log[i].texto, Textos::t("regras.msg_contra", {{"p", classe('L')}, {"q", classe('G')}}));
            // The entry belongs to side 1 although the blow falls during side 0's move.
            EXPECT_EQ(e.log[i].jogador, 1);
            EXPECT_EQ(e.log[i].tipo, TipoLog::ataque);
        }
    }
}

// A move followed by its attack is one action. The snapshot in _antes is taken at the move, and
// the attack that completes it must leave that snapshot in place.
TEST(Acoes, AtaquePendenteGuardaOQuadroDeAntesDoMovimento) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int g = e.adicionar_peca('G', 0, 2, 7).id;
    const int outro = e.adicionar_peca('G', 0, 0, 8).id;
    const int alvo = e.adicionar_peca('G', 1, 2, 5).id;
    e = comecar(std::move(e));
    ASSERT_TRUE(e.mover(e.peca_por_id(g), {2, 6}));
    ASSERT_EQ(e.pendente, g);
    // The move has not used up the action yet; it is settled together with the attack.
    EXPECT_EQ(e.acoes, 1);
    ASSERT_TRUE(e._antes[0]);
    // Kept aside to be compared with the entry found after the attack.
    const auto antes = e._antes[0];
    // While the attack is pending only the mover may act.
    EXPECT_FALSE(e.mover(e.peca_por_id(outro), {0, 7}));
    // The cell it has just left is free and one step away, so the refusal does not come from the
    // board.
    EXPECT_FALSE(e.mover(e.peca_por_id(g), {2, 7}));
    EXPECT_FALSE(e.agir(e.peca_por_id(outro), e.peca_por_id(alvo)));
    ASSERT_TRUE(e.agir(e.peca_por_id(g), e.peca_por_id(alvo)));
    EXPECT_EQ(e.pendente, -1);
    EXPECT_EQ(e._antes[0], antes);  // the attack took no snapshot of its own
    // Index 2 is the mover, as the two towers come first in the list. The snapshot still has it on
    // row 7, though by now it stands on row 6.
    EXPECT_EQ(antes->pecas[2].y, 7);
    EXPECT_EQ(e.turno, 1);
    // The warrior's blow takes 2, from 6 to 4.
    EXPECT_EQ(e.peca_por_id(alvo)->hp, 4);
}

// Covers two ways to give up a pending attack: nao_atacar and passar_turno. Both clear pendente
// and hand the turn to side 1.
TEST(Acoes, RecusarOAtaqueGastaAAcaoSemRegistro) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int g = e.adicionar_peca('G', 0, 2, 7).id;
    e.adicionar_peca('G', 1, 2, 5);
    e = comecar(std::move(e));
    EXPECT_FALSE(e.nao_atacar());  // nothing pending
    ASSERT_TRUE(e.mover(e.peca_por_id(g), {2, 6}));
    // The move has already written its entry, so the count is taken here to show that the refusal
    // adds none.
    const size_t n_log = e.log.size();
    // Leaves only the events of the refusal, which are expected to be the turn change alone.
    e.eventos.clear();
    ASSERT_TRUE(e.nao_atacar());
    EXPECT_EQ(e.pendente, -1);
    EXPECT_EQ(e.turno, 1);
    EXPECT_EQ(e.log.size(), n_log);
    EXPECT_EQ(tipos(e), (Tipos{"turno"}));
    // Passing with an attack pending is allowed too.
    ASSERT_TRUE(passar_sem_carta(e));
    // Side 1 has passed, so side 0 plays again. From (1, 6) the enemy at (2, 5) is still a
    // diagonal neighbour, which makes a new attack pending.
    ASSERT_TRUE(e.mover(e.peca_por_id(g), {1, 6}));
    ASSERT_EQ(e.pendente, g);
    ASSERT_TRUE(e.passar_turno());
    EXPECT_EQ(e.pendente, -1);
    EXPECT_EQ(e.turno, 1);
}

// Crosses six actions with seven ways to spoil the state, 42 refusals in all, and asks that each
// one leave the duel exactly as it was. The shared board is arranged so that all six actions are
// legal before anything is spoiled.
TEST(Acoes, RecusasComunsNaoMexemNoEstado) {
    EstadoDuelo base = tabuleiro_com_torres();
    const int g = base.adicionar_peca('G', 0, 2, 7).id;
    const int inimigo = base.adicionar_peca('G', 1, 2, 6).id;
    const int r = base.adicionar_peca('R', 0, 0, 6).id;
    // The map is stored row by row, five cells to a row, so this is the cell (0, 5), just above
    // the piece at (0, 6) that breaks it.
    base.mapa[5 * 5 + 0] = DadosDuelo::PEDRA;
    const int o = base.adicionar_peca('O', 0, 4, 8).id;
    const int j = base.adicionar_peca('J', 0, 0, 9).id;
    const int w = base.adicionar_peca('W', 0, 4, 5).id;
    // Stands next to the piece at (4, 5): roots need someone to hold, or enraizar would be refused
    // for that reason.
    base.adicionar_peca('G', 1, 4, 4);
    base = comecar(std::move(base));

    struct Acao {
        const char* nome;
        // A plain function pointer takes only lambdas without captures, so the target's id comes
        // in as an argument, which most rows ignore.
        bool (*fazer)(EstadoDuelo&, PecaDuelo*, int);
        // Id of the piece that acts. An id stays usable in each clone, where a pointer into base
        // would belong to another state.
        int peca;
    };
    const Acao acoes[] = {
        {"mover",
         [](EstadoDuelo& e, PecaDuelo* p, int) {
             return e.mover(p, {1, 8});
         },
         g},
        {"agir", [](EstadoDuelo& e, PecaDuelo* p, int alvo) { return e.agir(p, e.peca_por_id(alvo)); }, g},
        {"quebrar",
         [](EstadoDuelo& e, PecaDuelo* p, int) {
             return e.quebrar(p, {0, 5});
         },
         r},
        {"construir",
         [](EstadoDuelo& e, PecaDuelo* p, int) {
             return e.construir(p, {3, 8});
         },
         o},
        {"barreira",
         [](EstadoDuelo& e, PecaDuelo* p, int) {
             return e.erguer_barreira(p, {1, 8}, {1, 9});
         },
         j},
        {"enraizar", [](EstadoDuelo& e, PecaDuelo* p, int) { return e.enraizar(p); }, w},
    };
    struct Estrago {
        const char* nome;
        // Spoils the state and answers the piece to act with.
        PecaDuelo* (*estragar)(EstadoDuelo&, int peca, EstadoDuelo& outro);
    };
    const Estrago estragos[] = {
        {"sem peca", [](EstadoDuelo&, int, EstadoDuelo&) -> PecaDuelo* { return nullptr; }},
        {"peca de outro estado", [](EstadoDuelo&, int p, EstadoDuelo& outro) { return outro.peca_por_id(p); }},
        {"duelo acabado",
         [](EstadoDuelo& e, int p, EstadoDuelo&) {
             e.fim = 1;
             return e.peca_por_id(p);
         }},
        {"fase de carta",
         [](EstadoDuelo& e, int p, EstadoDuelo&) {
             e.fase = Fase::carta;
             return e.peca_por_id(p);
         }},
        {"sem acoes",
         [](EstadoDuelo& e, int p, EstadoDuelo&) {
             e.acoes = 0;
             return e.peca_por_id(p);
         }},
        {"peca morta",
         [](EstadoDuelo& e, int p, EstadoDuelo&) {
             e.peca_por_id(p)->hp = 0;
             return e.peca_por_id(p);
         }},
        {"vez do outro lado",
         [](EstadoDuelo& e, int p, EstadoDuelo&) {
             e.turno = 1;
             return e.peca_por_id(p);
         }},
    };
    for (const auto& a : acoes) {
        {
            // Control run on the untouched board. Without it, a refusal below could come from a
            // badly placed piece instead of from the spoiled condition.
            EstadoDuelo e = base.clonar();
            SCOPED_TRACE(a.nome);
            EXPECT_TRUE(a.fazer(e, e.peca_por_id(a.peca), inimigo));
        }
        for (const auto& k : estragos) {
            EstadoDuelo e = base.clonar();
            // Must live as long as p, since one of the spoilers returns a pointer into it.
            EstadoDuelo outro = base.clonar();
            // p may be null or may belong to outro. In the second case it has the same id and
            // values as the piece in e, so the refusal must depend on which state owns the
            // pointer.
            PecaDuelo* p = k.estragar(e, a.peca, outro);
            // Cloned after the spoiling, so that the comparison shows only what the refused action
            // changed.
            const EstadoDuelo antes = e.clonar();
            SCOPED_TRACE(std::string(a.nome) + ", " + k.nome);
            EXPECT_FALSE(a.fazer(e, p, inimigo));
            EXPECT_TRUE(mesmo_duelo(e, antes));
            EXPECT_TRUE(e.eventos.empty());
            // A refused action must not leave a snapshot behind either.
            EXPECT_FALSE(e._antes[0]);
        }
    }
}

// Healing and conversion both go through agir: the class of the acting piece decides what happens
// to the target. Each starts with an "ataque" event, and the one that tells the effect comes
// second.
TEST(Acoes, CuraEConversao) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int s = e.adicionar_peca('S', 0, 2, 7).id;
    const int ferido = e.adicionar_peca('G', 0, 2, 5).id;
    e.peca_por_id(ferido)->hp = 5;
    e.adicionar_peca('G', 1, 0, 1);
    e = comecar(std::move(e));
    ASSERT_TRUE(e.agir(e.peca_por_id(s), e.peca_por_id(ferido)));
    EXPECT_EQ(e.peca_por_id(ferido)->hp, 6);  // at most its maximum
    EXPECT_EQ(tipos(e)[0], "ataque");
    EXPECT_EQ(e.eventos[0].classe, 'S');
    EXPECT_EQ(tipos(e)[1], "cura");
    // The value is what was really restored: from 5 to a maximum of 6 gives 1, and the log line
    // carries the same number.
    EXPECT_EQ(e.eventos[1].valor, 1);
    EXPECT_EQ(e.log.back().tipo, TipoLog::cura);
    EXPECT_EQ(e.log.back().texto, Textos::t("regras.msg_curou", {{"p", classe('S')}, {"q", classe('G')}, {"n", 1}}));

    EstadoDuelo c = tabuleiro_com_torres();
    const int n = c.adicionar_peca('N', 0, 2, 7).id;
    const int alvo = c.adicionar_peca('C', 1, 3, 5).id;
    c.adicionar_peca('G', 1, 0, 1);
    // Faith 3 just covers the target's hp of 3, the highest value that can still be converted.
    c.peca_por_id(n)->fe = 3;
    c.peca_por_id(alvo)->hp = 3;
    c.peca_por_id(alvo)->sh = 2;
    c = comecar(std::move(c));
    ASSERT_TRUE(c.agir(c.peca_por_id(n), c.peca_por_id(alvo)));
    EXPECT_EQ(c.peca_por_id(alvo)->o, 0);
    EXPECT_EQ(c.peca_por_id(alvo)->sh, 0);
    // The value goes 3, 0, 1: the conversion empties it and the following turn start adds one.
    EXPECT_EQ(c.peca_por_id(n)->fe, 1);  // spent, then one back at side 1's turn start
    EXPECT_EQ(tipos(c)[0], "ataque");
    EXPECT_EQ(tipos(c)[1], "converter");
    // The event names the new owner, side 0, and not the side that lost the piece.
    EXPECT_EQ(c.eventos[1].dono, 0);
    EXPECT_EQ(c.log.back().texto, Textos::t("regras.msg_converteu", {{"p", classe('N')}, {"q", classe('C')}}));
}

TEST(Acoes, RespingosDoMagoEDaValquiria) {
    // The mage hits its target, then every enemy next to the target:
    // constructions, the protected and a tower too, never its own side.
    EstadoDuelo e = tabuleiro_com_torres();
    // The target is three rows away, the limit of the mage's reach. Its neighbours are the tower
    // at (2, 0) and the pieces at (1, 1), (3, 2) and (2, 2), the last being the mage's own ally.
    const int m = e.adicionar_peca('M', 0, 2, 4).id;
    const int alvo = e.adicionar_peca('G', 1, 2, 1).id;
    const int f = e.adicionar_peca('F', 1, 1, 1).id;
    const int prot = e.adicionar_peca('G', 1, 3, 2).id;
    e.adicionar_peca('G', 0, 2, 2);  // ally next to the target
    e.adicionar_peca('G', 1, 0, 2);  // two away from the target
    e.peca_por_id(alvo)->hp = 1;     // dies from the main hit: its neighbours still splash
    e = comecar(std::move(e));
    // A protected enemy cannot be chosen as a target, but the splash still hurts it.
    e.peca_por_id(prot)->protegida = 1;
    ASSERT_TRUE(e.agir(e.peca_por_id(m), e.peca_por_id(alvo)));
    std::vector<int> feridos;
    for (const auto& ev : e.eventos) {
        // Later events belong to the next side's turn start and must not be counted as splash.
        if (ev.tipo == TipoEvento::turno) break;
        if (ev.tipo == TipoEvento::dano) feridos.push_back(ev.id);
    }
    const int torre = e.torre(1)->id;
    // The main target comes first, then the splashed pieces in list order, which puts the tower
    // ahead of the others.
    EXPECT_EQ(feridos, (std::vector<int>{alvo, torre, f, prot}));
    // The blow and the fall share one entry, joined by a space. The splash is not mentioned in it.
    EXPECT_EQ(e.log[0].texto, Textos::t("regras.msg_atacou", {{"p", classe('M')}, {"q", classe('G')}, {"n", 1}}) + " " +
                                  Textos::t("regras.msg_caiu", {{"q", classe('G')}}));

    // The valkyrie splashes around itself, not around its target.
    EstadoDuelo v = tabuleiro_com_torres();
    const int val = v.adicionar_peca('V', 0, 2, 5).id;
    // Seen from (2, 5), a and b are neighbours and longe is two rows away. From an hp of 6, the
    // target ends at 3, b loses 1 to the splash and longe loses nothing.
    const int a = v.adicionar_peca('G', 1, 2, 4).id;
    const int b = v.adicionar_peca('G', 1, 1, 6).id;
    const int longe = v.adicionar_peca('G', 1, 2, 3).id;  // next to the target only
    v = comecar(std::move(v));
    ASSERT_TRUE(v.agir(v.peca_por_id(val), v.peca_por_id(a)));
    EXPECT_EQ(v.peca_por_id(a)->hp, 3);
    EXPECT_EQ(v.peca_por_id(b)->hp, 5);
    EXPECT_EQ(v.peca_por_id(longe)->hp, 6);
}

// The target stands in forest at (2, 5). The warrior's 2 shrinks to 1, so hp goes from 6 to 5, yet
// the log line still says 2.
TEST(Acoes, DanoNoRegistroAntesDasReducoes) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int g = e.adicionar_peca('G', 0, 2, 6).id;
    const int alvo = e.adicionar_peca('G', 1, 2, 5).id;
    e.mapa[5 * 5 + 2] = DadosDuelo::FLORESTA;
    e = comecar(std::move(e));
    ASSERT_TRUE(e.agir(e.peca_por_id(g), e.peca_por_id(alvo)));
    EXPECT_EQ(e.peca_por_id(alvo)->hp, 5);
    EXPECT_EQ(e.log[0].texto, Textos::t("regras.msg_atacou", {{"p", classe('G')}, {"q", classe('G')}, {"n", 2}}));
}

TEST(Acoes, GolpeQueDerrubaATorreEncerraDepoisDoRegistro) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int r = e.adicionar_peca('R', 0, 2, 1).id;
    // Side 1 keeps a warrior on the board, so the fall of the tower is enough by itself to end the
    // duel.
    e.adicionar_peca('G', 1, 4, 4);
    e.torre(1)->hp = 1;
    e = comecar(std::move(e));
    ASSERT_TRUE(e.agir(e.peca_por_id(r), e.torre(1)));
    // fim holds the winning side, here 0, so it must not be read as a yes or no flag.
    EXPECT_EQ(e.fim, 0);
    // "fim" takes the place of the "turno" that normally closes an action.
    EXPECT_EQ(tipos(e), (Tipos{"ataque", "dano", "morte", "fim"}));
    EXPECT_EQ(e.acoes, 0);
    EXPECT_EQ(e.turno, 0);  // no next turn
    EXPECT_EQ(e.fase, Fase::acao);
    // The blow is still written to the log although it ended the duel.
    EXPECT_EQ(e.log.back().tipo, TipoLog::ataque);
    EXPECT_FALSE(e.passar_turno());
}

// A titan that walked in its last turn may not walk in the next one, but it may attack. The attack
// is declined first, so that the tower still stands to be hit a turn later.
TEST(Acoes, TitaQueAndouAindaAtacaTorre) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int y = e.adicionar_peca('Y', 0, 2, 2).id;
    e.adicionar_peca('G', 1, 4, 4);
    e = comecar(std::move(e));
    ASSERT_TRUE(e.mover(e.peca_por_id(y), {2, 1}));  // next to the tower: the attack is pending
    ASSERT_TRUE(e.nao_atacar());
    ASSERT_TRUE(passar_sem_carta(e));
    EXPECT_TRUE(e.movimentos(e.peca_por_id(y)).empty());
    // A refused move costs nothing, so the action is still there for the attack on the next line.
    EXPECT_FALSE(e.mover(e.peca_por_id(y), {1, 1}));
    EXPECT_TRUE(e.agir(e.peca_por_id(y), e.torre(1)));
}

TEST(Acoes, QuebrarEConstruir) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int r = e.adicionar_peca('R', 0, 1, 6).id;
    e.mapa[6 * 5 + 0] = DadosDuelo::PEDRA;
    e.adicionar_peca('G', 1, 4, 4);
    e = comecar(std::move(e));
    // The refusal leaves the turn with side 0, which the accepted call below depends on.
    EXPECT_FALSE(e.quebrar(e.peca_por_id(r), {1, 5}));  // grass
    ASSERT_TRUE(e.quebrar(e.peca_por_id(r), {0, 6}));
    // The broken stone turns into grass, so the cell can be entered from then on.
    EXPECT_EQ(e.terreno(0, 6), DadosDuelo::GRAMA);
    EXPECT_EQ(tipos(e)[0], "quebrar");
    EXPECT_EQ(e.eventos[0].casa, (Casa{0, 6}));
    EXPECT_EQ(e.log[0].tipo, TipoLog::ataque);
    EXPECT_EQ(e.turno, 1);

    EstadoDuelo c = tabuleiro_com_torres();
    const int o = c.adicionar_peca('O', 0, 2, 8).id;
    c.adicionar_peca('G', 1, 4, 4);
    c = comecar(std::move(c));
    ASSERT_TRUE(c.construir(c.peca_por_id(o), {1, 7}));
    // A new piece is appended, so it is the last one. The reference holds because nothing is added
    // to the list after this.
    const PecaDuelo& f = c.pecas.back();
    EXPECT_EQ(f.t, 'F');
    EXPECT_EQ(f.o, 0);
    EXPECT_EQ(f.casa(), (Casa{1, 7}));
    EXPECT_EQ(f.hp, 4);
    EXPECT_EQ(f.obra, 3);
    EXPECT_EQ(f.criador, o);
    EXPECT_EQ(tipos(c)[0], "construir");
    // The first event carries the builder's id and the second the id of the new tower.
    EXPECT_EQ(c.eventos[0].id, o);
    EXPECT_EQ(tipos(c)[1], "surgir");
    EXPECT_EQ(c.eventos[1].id, f.id);
    EXPECT_EQ(c.log[0].texto, Textos::t("regras.msg_construiu", {{"p", classe('O')}, {"n", 3}}));
    EXPECT_EQ(c.log[0].tipo, TipoLog::construir);
}

// The order in which the two cells are given makes no difference to legality, but it is kept in
// the event and in the new pieces.
TEST(Acoes, BarreiraNasDuasOrdens) {
    for (bool invertida : {false, true}) {
        EstadoDuelo e = tabuleiro_com_torres();
        const int j = e.adicionar_peca('J', 0, 2, 7).id;
        e.adicionar_peca('G', 1, 4, 4);
        e = comecar(std::move(e));
        const Casa a{1, 6}, b{2, 6};
        // Both cells touch the golem but not each other, so they make no pair.
        EXPECT_FALSE(e.erguer_barreira(e.peca_por_id(j), {1, 6}, {3, 6}));
        ASSERT_TRUE(invertida ? e.erguer_barreira(e.peca_por_id(j), b, a) : e.erguer_barreira(e.peca_por_id(j), a, b));
        const Casa primeira = invertida ? b : a, segunda = invertida ? a : b;
        EXPECT_EQ(tipos(e), (Tipos{"barreira", "surgir", "surgir", "turno"}));
        EXPECT_EQ(e.eventos[0].casas, (std::vector<Casa>{primeira, segunda}));
        // Read only after the barrier is up, as raising it appends both segments, the first cell's
        // segment before the second's.
        const PecaDuelo& u1 = e.pecas[e.pecas.size() - 2];
        const PecaDuelo& u2 = e.pecas.back();
        EXPECT_EQ(u1.casa(), primeira);
        EXPECT_EQ(u2.casa(), segunda);
        for (const PecaDuelo* u : {&u1, &u2}) {
            EXPECT_EQ(u->t, 'U');
            EXPECT_EQ(u->hp, 1);
            EXPECT_EQ(u->mx, 2);
            EXPECT_EQ(u->obra, 3);
            EXPECT_EQ(u->criador, j);
        }
        EXPECT_EQ(e.eventos[1].id, u1.id);
        EXPECT_EQ(e.log[0].texto, Textos::t("regras.msg_barreira", {{"p", classe('J')}, {"n", 3}}));
        // One segment standing is enough to stop another barrier.
        e.pecas.back().hp = 0;
        EXPECT_TRUE(e.pares_barreira(e.peca_por_id(j)).empty());
    }
}

// Roots hold friend and foe alike, each through its own side's next turn. The hold on the enemy
// ends first, since side 1 plays next.
TEST(Acoes, RaizesSeguramCadaPecaPeloProximoTurnoDoDono) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int w = e.adicionar_peca('W', 0, 2, 5).id;
    const int amigo = e.adicionar_peca('G', 0, 1, 5).id;
    const int inimigo = e.adicionar_peca('G', 1, 3, 4).id;
    e = comecar(std::move(e));
    ASSERT_TRUE(e.enraizar(e.peca_por_id(w)));
    EXPECT_EQ(tipos(e)[0], "enraizar");
    EXPECT_EQ(e.eventos[0].casas, (std::vector<Casa>{{1, 5}, {3, 4}}));
    EXPECT_EQ(tipos(e)[1], "prender");
    EXPECT_EQ(tipos(e)[2], "prender");
    // With 2 to count down, side 0's next turn still refuses the roots and the one after it allows
    // them.
    EXPECT_EQ(e.peca_por_id(w)->recarga, 2);
    EXPECT_EQ(e.log[0].texto, Textos::t("regras.msg_enraizar", {{"p", classe('W')}, {"n", 2}}));
    EXPECT_EQ(e.log[0].tipo, TipoLog::ataque);
    // Side 1's turn: its piece is held; ours still counts down.
    ASSERT_EQ(e.turno, 1);
    EXPECT_TRUE(e.movimentos(e.peca_por_id(inimigo)).empty());
    // Our turn: our piece is held, theirs free; the guardian still recharges.
    ASSERT_TRUE(passar_sem_carta(e));
    EXPECT_TRUE(e.movimentos(e.peca_por_id(amigo)).empty());
    EXPECT_FALSE(e.movimentos(e.peca_por_id(inimigo)).empty());
    EXPECT_FALSE(e.pode_enraizar(e.peca_por_id(w)));
    // Two passes, side 1's and side 0's own being between them, lead back to side 0.
    ASSERT_TRUE(passar_sem_carta(e));
    ASSERT_TRUE(passar_sem_carta(e));
    EXPECT_FALSE(e.movimentos(e.peca_por_id(amigo)).empty());
    // Nobody has moved, so the neighbours are still there and the recharge alone decides.
    EXPECT_TRUE(e.pode_enraizar(e.peca_por_id(w)));
}

// aplicar_jogada turns a PassoIA, made of an action name, a piece id, up to two cells and a target
// id, into the matching call. An unknown name with a valid target is treated as an attack, while a
// missing target or an unknown piece id is refused.
TEST(Acoes, AplicarJogada) {
    EstadoDuelo base = tabuleiro_com_torres();
    const int g = base.adicionar_peca('G', 0, 2, 7).id;
    const int alvo = base.adicionar_peca('G', 1, 2, 6).id;
    const int r = base.adicionar_peca('R', 0, 0, 6).id;
    base.mapa[5 * 5 + 0] = DadosDuelo::PEDRA;
    const int o = base.adicionar_peca('O', 0, 4, 8).id;
    const int j = base.adicionar_peca('J', 0, 0, 9).id;
    const int w = base.adicionar_peca('W', 0, 4, 5).id;
    base.adicionar_peca('G', 1, 4, 4);
    base = comecar(std::move(base));
    struct Caso {
        PassoIA passo;
        bool aceito;
        // Read only in accepted rows; the refused ones carry msg as a filler.
        TipoEvento primeiro;
    };
    const Caso casos[] = {
        {{"mover", g, {1, 8}}, true, TipoEvento::mover},
        {{"agir", g, {2, 6}, SEM_CASA, alvo}, true, TipoEvento::ataque},
        {{"qualquer", g, SEM_CASA, SEM_CASA, alvo}, true, TipoEvento::ataque},
        {{"agir", g}, false, TipoEvento::msg},
        {{"quebrar", r, {0, 5}}, true, TipoEvento::quebrar},
        {{"construir", o, {3, 8}}, true, TipoEvento::construir},
        {{"barreira", j, {1, 9}, {1, 8}}, true, TipoEvento::barreira},
        {{"enraizar", w, {4, 5}}, true, TipoEvento::enraizar},
        {{"mover", 77, {1, 8}}, false, TipoEvento::msg},
        {{"nao_atacar"}, false, TipoEvento::msg},
    };
    for (const auto& c : casos) {
        EstadoDuelo e = base.clonar();
        SCOPED_TRACE(c.passo.acao);
        EXPECT_EQ(e.aplicar_jogada(c.passo), c.aceito);
        if (c.aceito) {
            // Guards the index on the next line.
            ASSERT_FALSE(e.eventos.empty());
            EXPECT_EQ(e.eventos[0].tipo, c.primeiro);
        } else {
            EXPECT_TRUE(e.eventos.empty());
        }
    }
    // A decline needs a piece by id, although it does not use it.
    EstadoDuelo p = base.clonar();
    // From (1, 7) the enemy at (2, 6) is a diagonal neighbour, so the move leaves an attack
    // pending.
    ASSERT_TRUE(p.mover(p.peca_por_id(g), {1, 7}));
    ASSERT_EQ(p.pendente, g);
    // This refusal leaves the attack pending, which is why the same step with an id can succeed
    // next.
    EXPECT_FALSE(p.aplicar_jogada({"nao_atacar"}));
    EXPECT_TRUE(p.aplicar_jogada({"nao_atacar", g}));
}
