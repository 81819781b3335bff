/*
 * Plays duels half-turn by half-turn and checks what the start and end of a turn do: status
 * countdowns, tower and arrow shots, building progress, healing, sudden death, crumbling towers,
 * and the ways a duel ends. Most tests place pieces by hand, call _iniciar_turno once to open
 * half-turn 1 for side 0, then advance with passar_sem_carta, so odd values of rodada belong to
 * side 0 and even ones to side 1. Results are read from the pieces, the event queue and the log.
 * The queue keeps growing until cleared, so tests that compare its content empty it first.
 */
#include <gtest/gtest.h>

#include "base/json.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"
#include "regras_teste.hpp"
#include "tabuleiro_teste.hpp"

namespace {

// Warriors far from both towers, so nothing shoots them.
struct Quadro {
    // Members are initialised in the order they are declared, so e has to come before the ids of
    // the pieces added to it.
    EstadoDuelo e = tabuleiro_com_torres();
    int a = e.adicionar_peca('G', 0, 0, 8).id;  // side 0
    int b = e.adicionar_peca('G', 1, 4, 2).id;  // side 1
    // The piece is looked up by id on each call, so no reference is held across turns.
    PecaDuelo& A() { return *e.peca_por_id(a); }
    PecaDuelo& B() { return *e.peca_por_id(b); }
};

}  // namespace

TEST(Turno, PrimeiroTurnoEFeDoMonge) {
    EstadoDuelo e = tabuleiro_com_torres();
    int monge = e.adicionar_peca('N', 1, 0, 1).id;
    e._iniciar_turno();
    EXPECT_EQ(e.rodada, 1);
    EXPECT_EQ(e.turno, 0);
    EXPECT_EQ(e.peca_por_id(monge)->fe, 1);  // not yet at half-turn 1
    EXPECT_EQ(e.fase, Fase::acao);           // no cards dealt on this board
    passar_sem_carta(e);
    EXPECT_EQ(e.rodada, 2);
    EXPECT_EQ(e.peca_por_id(monge)->fe, 1);  // its own turn
    passar_sem_carta(e);
    EXPECT_EQ(e.rodada, 3);
    // The first gain comes as half-turn 3 opens for side 0, the side that does not own this piece.
    // Half-turns 1 and 2 leave it at 1.
    EXPECT_EQ(e.peca_por_id(monge)->fe, 2);
}

// Statuses set during side 0's half-turn 1 on its own piece A and on the
// enemy piece B, read at each later turn start.
TEST(Turno, LinhaDoTempoDosEstados) {
    Quadro q;
    q.e._iniciar_turno();
    q.B().congelada = 1;
    q.e.prender(&q.B(), 1);
    q.B().maldicao = 3;
    q.A().sh = 2;
    q.A().protegida = 1;
    // One row is the state right after the start of the given half-turn, along with the complete
    // list of events from the pass that led to it.
    struct Linha {
        int rodada;
        int b_congelada, b_presa, b_maldicao, b_hp;
        int a_sh, a_protegida;
        std::vector<std::string> eventos;
    };
    // All the countdowns move at side 0's starts, none at half-turns 2, 4 or 6. A's shield and
    // protection end as its own side's turn comes round, B's freeze and hold as the enemy's does.
    // The curse of 3 takes one life at half-turns 3, 5 and 7, so hp goes 6, 5, 4, 3 and then
    // stays. The event order is part of the check.
    const Linha linhas[] = {
        {2, 1, 1, 3, 6, 2, 1, {"turno"}},
        {3, 0, 0, 2, 5, 0, 0, {"desproteger", "descongelar", "soltar", "maldicao", "dano", "turno"}},
        {4, 0, 0, 2, 5, 0, 0, {"turno"}},
        {5, 0, 0, 1, 4, 0, 0, {"maldicao", "dano", "turno"}},
        {6, 0, 0, 1, 4, 0, 0, {"turno"}},
        {7, 0, 0, 0, 3, 0, 0, {"maldicao", "dano", "turno"}},
        {9, 0, 0, 0, 3, 0, 0, {"turno"}},
    };
    for (const auto& l : linhas) {
        while (q.e.rodada < l.rodada) {
            // Clearing before each pass leaves the events of the last one. This matters for the
            // row of half-turn 9, which is two passes after the row before it.
            q.e.eventos.clear();
            ASSERT_TRUE(passar_sem_carta(q.e));
        }
        SCOPED_TRACE(l.rodada);
        EXPECT_EQ(q.B().congelada, l.b_congelada);
        EXPECT_EQ(q.B().presa, l.b_presa);
        EXPECT_EQ(q.B().maldicao, l.b_maldicao);
        EXPECT_EQ(q.B().hp, l.b_hp);
        EXPECT_EQ(q.A().sh, l.a_sh);
        EXPECT_EQ(q.A().protegida, l.a_protegida);
        EXPECT_EQ(tipos(q.e), l.eventos);
    }
    // The curse ticks were logged for the cursed piece's owner.
    int maldicoes = 0;
    for (size_t i = 0; i < q.e.log.size(); ++i)
        if (q.e.log[i].texto.find("maldição") != std::string::npos) {
            ++maldicoes;
            EXPECT_EQ(q.e.log[i].jogador, 1);
            EXPECT_EQ(q.e.log[i].tipo, TipoLog::ataque);
        }
    EXPECT_EQ(maldicoes, 3);
}

TEST(Turno, MaldicaoMataEZera) {
    Quadro q;
    q.e._iniciar_turno();
    q.B().hp = 1;
    q.B().maldicao = 3;
    passar_sem_carta(q.e);
    passar_sem_carta(q.e);
    EXPECT_FALSE(q.B().viva());
    // The first tick, at half-turn 3, takes the last life. Two ticks were still due, and death
    // clears them.
    EXPECT_EQ(q.B().maldicao, 0);
    auto log = textos_log(q.e);
    // Both words must be in one entry: the tick and the death it causes share a single log line.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) {
                               return l.find("maldição") != std::string::npos && l.find("caiu") != std::string::npos;
                           }),
              log.end());
}

// Distance decides first, then lower hp, then the order of adding. In the first row the warrior at
// (2, 8) is two cells away and the one at (1, 9) one, so index 1 wins. In the second both are one
// cell away, and 4 hp beats 6.
TEST(Turno, TiroDaTorreEscolheOAlvo) {
    struct Inimigo {
        char t;
        int x, y, hp;
        bool protegida;
    };
    struct Caso {
        std::vector<Inimigo> inimigos;
        int alvo;  // index in inimigos, -1 for none
    };
    // The side-0 tower stands at (2, 10) and reaches 2 cells.
    const Caso casos[] = {
        {{{'G', 2, 8, 6, false}, {'G', 1, 9, 6, false}}, 1},   // the nearest
        {{{'G', 2, 9, 6, false}, {'L', 3, 9, 4, false}}, 1},   // then the weaker
        {{{'G', 2, 9, 4, false}, {'L', 3, 9, 4, false}}, 0},   // then the first
        {{{'G', 2, 9, 6, true}, {'G', 0, 8, 6, false}}, 1},    // protected ones are passed over
        {{{'F', 2, 9, 4, false}, {'G', 2, 7, 6, false}}, -1},  // constructions are no targets; out of reach
        {{{'J', 1, 9, 3, false}}, 0},                          // summoned pieces are characters
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        EstadoDuelo e = tabuleiro_com_torres();
        e.torre(0)->acordada = true;
        std::vector<int> ids;
        for (const auto& p : casos[i].inimigos) {
            // The fields are set through the reference before the next piece is added. What is
            // kept is the id, stored so that its index matches the row's list.
            PecaDuelo& n = e.adicionar_peca(p.t, 1, p.x, p.y);
            n.hp = p.hp;
            n.protegida = p.protegida ? 1 : 0;
            ids.push_back(n.id);
        }
        e.adicionar_peca('G', 0, 0, 6);  // side 0 keeps a character
        PecaDuelo* alvo = e.alvo_da_torre(*e.torre(0));
        // The row without a target is handled apart, since -1 cast to size_t would index far
        // outside ids.
        if (casos[i].alvo < 0)
            EXPECT_EQ(alvo, nullptr) << i;
        else
            EXPECT_EQ(alvo ? alvo->id : -1, ids[static_cast<size_t>(casos[i].alvo)]) << i;
    }
}

TEST(Turno, EstadosDaTorre) {
    struct Caso {
        bool acordada, danificada;
        int congelada;
        bool atira;
    };
    // A shot needs a tower that is awake, undamaged and not frozen. One row meets all three, and
    // each of the others breaks a single condition.
    const Caso casos[] = {
        {false, false, 0, false}, {true, false, 0, true}, {true, true, 0, false}, {true, false, 1, false}};
    for (const auto& c : casos) {
        EstadoDuelo e = tabuleiro_com_torres();
        int alvo = e.adicionar_peca('G', 1, 2, 8).id;
        // Side 0 keeps a character here, because a side without one has its tower crumble at the
        // turn start, which would mix into the result.
        e.adicionar_peca('G', 0, 0, 6);
        PecaDuelo& t = *e.torre(0);
        t.acordada = c.acordada;
        t.danificada = c.danificada;
        t.congelada = c.congelada;
        e._iniciar_turno();
        // The target stands two cells from the tower, just within reach, and a shot takes one
        // life: 6 becomes 5.
        EXPECT_EQ(e.peca_por_id(alvo)->hp, c.atira ? 5 : 6) << c.acordada << c.danificada << c.congelada;
    }
    // A frozen tower skips one shot: it thaws at the other side's turn start.
    EstadoDuelo e = tabuleiro_com_torres();
    int alvo = e.adicionar_peca('G', 1, 2, 8).id;
    e.adicionar_peca('G', 0, 0, 6);
    e.torre(0)->acordada = true;
    e.torre(0)->congelada = 1;
    e._iniciar_turno();
    EXPECT_EQ(e.peca_por_id(alvo)->hp, 6);
    passar_sem_carta(e);
    passar_sem_carta(e);
    EXPECT_EQ(e.peca_por_id(alvo)->hp, 5);
    EXPECT_NE(textos_log(e).back().find("atirou"), std::string::npos);
}

TEST(Turno, ConstrucoesAvancamEFlechaAtira) {
    EstadoDuelo e = tabuleiro_com_torres();
    e.adicionar_peca('G', 0, 0, 6);
    PecaDuelo& f = e.adicionar_peca('F', 0, 1, 7);
    f.obra = 3;
    int flecha = f.id;
    PecaDuelo& u = e.adicionar_peca('U', 0, 3, 7);
    u.obra = 3;
    u.hp = 1;
    int barreira = u.id;
    int alvo = e.adicionar_peca('G', 1, 1, 4).id;  // 3 cells from the arrow tower
    e._iniciar_turno();                            // the half-turn it was built in: it already advances
    // The start above already moved the work on. Both buildings go back to 3 so that inicio counts
    // complete steps from a known value.
    e.peca_por_id(flecha)->obra = 3;
    e.peca_por_id(barreira)->obra = 3;
    for (int inicio = 1; inicio <= 4; ++inicio) {
        passar_sem_carta(e);
        e.eventos.clear();
        passar_sem_carta(e);  // side 0's next turn start
        SCOPED_TRACE(inicio);
        // From 3 the work left reads 2, 1, 0 and then stays at 0. The barrier gains its one life
        // on the third start and no more on the fourth. The arrow tower becomes ready on the third
        // and shoots from the fourth, so finishing and shooting do not share a turn start.
        EXPECT_EQ(e.peca_por_id(flecha)->obra, std::max(0, 3 - inicio));
        EXPECT_EQ(e.peca_por_id(barreira)->hp, inicio >= 3 ? 2 : 1);
        EXPECT_EQ(e.peca_por_id(alvo)->hp, inicio >= 4 ? 5 : 6);
        if (inicio == 3) {
            EXPECT_EQ(contar_tipo(e, TipoEvento::flecha_pronta), 1u);
            EXPECT_EQ(contar_tipo(e, TipoEvento::barreira_pronta), 1u);
        }
    }
}

TEST(Turno, TemplosCuramForaDaMorteSubita) {
    for (bool subita : {false, true}) {
        EstadoDuelo e = tabuleiro_com_torres();
        e.adicionar_peca('G', 0, 0, 6);
        e.adicionar_peca('G', 1, 0, 2);
        int t1 = e.adicionar_peca('Q', 0, 1, 10).id;
        e.adicionar_peca('Q', 0, 3, 10);
        e.adicionar_peca('Q', 0, 3, 9);
        e.torre(0)->hp = 6;
        if (subita) {
            // Sudden death begins at the half-turn stored here. _iniciar_turno opens half-turn 1,
            // so it applies at once: the tower loses one life, 6 to 5, and the temples do not
            // heal.
            e.morte_subita = 1;
        }
        e._iniciar_turno();
        if (subita) {
            EXPECT_EQ(e.torre(0)->hp, 5);
            EXPECT_EQ(contar_tipo(e, TipoEvento::cura), 0u);
        } else {
            EXPECT_EQ(e.torre(0)->hp, 8);  // two temples fill it; the third finds it full
            EXPECT_EQ(contar_tipo(e, TipoEvento::cura), 2u);
            // One event comes before the first cure, hence index 1. The temples act in the order
            // they were added.
            EXPECT_EQ(e.eventos[1].templo, t1);
        }
    }
}

TEST(Turno, MorteSubitaPrimeiraDuasVezes) {
    EstadoDuelo e = tabuleiro_com_torres();
    e.adicionar_peca('G', 0, 0, 6);
    e.adicionar_peca('G', 1, 0, 2);
    // 20 life keeps both towers standing through all the losses, so the duel does not end partway.
    e.torre(0)->hp = e.torre(0)->mx = 20;
    e.torre(1)->hp = e.torre(1)->mx = 20;
    e.morte_subita = 4;
    e._iniciar_turno();
    std::vector<std::pair<int, bool>> vistos;
    // Six passes open half-turns 2 to 7. The loss begins at 4, and a start costs the tower of the
    // side to move one life. Each side thus gets its own first time, at 4 and at 5, and each tower
    // loses two in all, 20 to 18.
    for (int i = 0; i < 6; ++i) {
        e.eventos.clear();
        passar_sem_carta(e);
        for (const auto& ev : e.eventos)
            if (ev.tipo == TipoEvento::morte_subita) vistos.emplace_back(e.rodada, ev.primeira);
    }
    EXPECT_EQ(vistos, (std::vector<std::pair<int, bool>>{{4, true}, {5, true}, {6, false}, {7, false}}));
    EXPECT_EQ(e.torre(0)->hp, 18);
    EXPECT_EQ(e.torre(1)->hp, 18);
    EXPECT_FALSE(e.torre(0)->acordada);  // a life loss never wakes a tower
}

// A side without characters: its tower shoots first, then crumbles, and the
// crumble can end the duel before any hand is dealt.
TEST(Turno, TorreSozinhaDesmoronaEUmFim) {
    EstadoDuelo e = tabuleiro_com_torres();
    // Dealing is switched on, otherwise the empty hand checked below would say nothing about the
    // order of steps.
    e.sem_cartas = false;
    e.adicionar_peca('G', 0, 2, 2);  // next to side 1's tower
    // Two life is little enough for a single crumble to bring the tower down.
    e.torre(1)->hp = 2;
    e.torre(1)->acordada = true;
    e._iniciar_turno();
    EXPECT_EQ(contar_tipo(e, TipoEvento::torre_sozinha), 1u);
    e.eventos.clear();
    passar_sem_carta(e);
    // The shot comes right after the turn event and before the crumble, so a tower about to fall
    // still hits the warrior two cells away.
    EXPECT_EQ(tipos(e), (std::vector<std::string>{"turno", "ataque", "dano", "desmorona", "dano", "morte", "fim"}));
    EXPECT_EQ(e.fim, 0);
    // A fallen tower leaves the reason empty; "tempo" and "desistiu" are set by the other two
    // endings.
    EXPECT_EQ(e.fim_por, "");
    EXPECT_TRUE(e.mao.empty());
    EXPECT_EQ(e.fase, Fase::acao);
    // Later checks and refused operations add nothing.
    e._checar();
    EXPECT_FALSE(e.passar_turno());
    EXPECT_FALSE(e.tempo_esgotado());
    EXPECT_FALSE(e.desistir(1));
    EXPECT_EQ(contar_tipo(e, TipoEvento::fim), 1u);
}

TEST(Turno, SequenciasDeEstouro) {
    struct Caso {
        const char* jogadas;  // t: the side to act runs out of time; p: it passes
        int estouros0, estouros1, fim;
    };
    // Letters alternate between the sides, beginning with side 0. Three overruns on a side's own
    // consecutive turns lose the duel: in "tptpt" side 0 overruns at letters 1, 3 and 5, so side 1
    // wins. A pass in one's own turn resets the count: in "tptpppt" side 0 goes 1, 2, 0, 1. The
    // other side's letters do not touch it, as "tttt" shows with 2 each.
    const Caso casos[] = {
        {"tptpt", 3, 0, 1},  {"tptpppt", 1, 0, -1}, {"tttt", 2, 2, -1}, {"ttttt", 3, 2, 1},
        {"ptptpt", 0, 3, 0}, {"tpt", 2, 0, -1},     {"p", 0, 0, -1},
    };
    for (const auto& c : casos) {
        Quadro q;
        q.e._iniciar_turno();
        for (const char* j = c.jogadas; *j; ++j) {
            if (*j == 't')
                ASSERT_TRUE(q.e.tempo_esgotado());
            else
                ASSERT_TRUE(passar_sem_carta(q.e));
        }
        SCOPED_TRACE(c.jogadas);
        EXPECT_EQ(q.e.estouros[0], c.estouros0);
        EXPECT_EQ(q.e.estouros[1], c.estouros1);
        EXPECT_EQ(q.e.fim, c.fim);
        EXPECT_EQ(q.e.fim_por, c.fim >= 0 ? "tempo" : "");
        EXPECT_EQ(contar_tipo(q.e, TipoEvento::fim), c.fim >= 0 ? 1u : 0u);
        if (c.fim >= 0) {
            EXPECT_EQ(q.e.log.back().tipo, TipoLog::fim);
        }
    }
}

TEST(Turno, EstouroLimpaACartaEscolhida) {
    for (Fase f : {Fase::carta, Fase::alvo, Fase::casa, Fase::acao}) {
        Quadro q;
        q.e._iniciar_turno();
        // The phase and the half-made choice are written in directly, so the timeout meets
        // leftovers in all four phases. It has to be accepted in each, where passar_turno is
        // refused in the card phase.
        q.e.fase = f;
        q.e.mao.push_back(0);
        q.e.carta_alvo = 0;
        q.e.carta_peca = q.a;
        q.e.pendente = q.a;
        q.e.eventos.clear();
        EXPECT_TRUE(q.e.tempo_esgotado());
        EXPECT_EQ(q.e.turno, 1);
        EXPECT_EQ(q.e.carta_alvo, -1);
        EXPECT_EQ(q.e.carta_peca, -1);
        EXPECT_EQ(q.e.pendente, -1);
        // The timeout is announced before the events of the turn it opens.
        EXPECT_EQ(tipos(q.e).front(), "tempo");
    }
}

TEST(Turno, PassarSoNaFaseDeAcao) {
    EstadoDuelo e = EstadoDuelo::novo("GGLLAACMS", "AAABBBDOO", true, 3);
    // The duel opens with a card to choose, which is why a bare pass is refused and must leave the
    // turn where it was.
    ASSERT_EQ(e.fase, Fase::carta);
    EXPECT_FALSE(e.passar_turno());
    EXPECT_EQ(e.turno, 0);
    ASSERT_TRUE(passar_sem_carta(e));
    EXPECT_EQ(e.log.back().texto, Textos::t("regras.msg_passou"));
    EXPECT_EQ(e.log.back().jogador, 0);
    ASSERT_TRUE(passar_sem_carta(e));
    // With novo's third argument true, side 1's pass gets a text of its own, while side 0's above
    // used the plain one.
    EXPECT_EQ(e.log.back().texto, Textos::t("regras.msg_ia_passou"));
    EXPECT_EQ(e.log.back().tipo, TipoLog::passar);
    // A pending attack is dropped by a pass.
    e.mao.clear();
    // The hand is emptied and the phase forced, so passar_turno is allowed without playing a card.
    // The pending id just has to belong to an existing piece.
    e.fase = Fase::acao;
    e.pendente = e.pecas[1].id;
    EXPECT_TRUE(e.passar_turno());
    EXPECT_EQ(e.pendente, -1);
}

TEST(Turno, DesistirAQualquerMomento) {
    EstadoDuelo e = EstadoDuelo::novo("GGLLAACMS", "AAABBBDOO", false, 3);
    // Sides are 0 and 1; another value is refused and must leave the duel running for the next
    // call.
    EXPECT_FALSE(e.desistir(2));
    // The winner is the side that did not resign, whoever's turn it is.
    EXPECT_TRUE(e.desistir(1));  // during side 0's turn
    EXPECT_EQ(e.fim, 0);
    EXPECT_EQ(e.fim_por, "desistiu");
    EXPECT_TRUE(e.mao.empty());
    EXPECT_EQ(e.fase, Fase::acao);
    EXPECT_EQ(e.log.back().jogador, 1);
    EXPECT_EQ(e.log.back().texto, Textos::t("regras.msg_desistiu"));
    EXPECT_EQ(e.eventos.back().tipo, TipoEvento::fim);
    EXPECT_FALSE(e.desistir(0));
    EXPECT_EQ(contar_tipo(e, TipoEvento::fim), 1u);
}

TEST(Turno, GastarAUltimaAcaoPassaAVezEZeraEstouros) {
    Quadro q;
    q.e._iniciar_turno();
    q.e.tempo_esgotado();
    q.e.tempo_esgotado();
    // The two timeouts count one overrun for each side and bring the turn back to side 0.
    ASSERT_EQ(q.e.estouros[0], 1);
    q.e.acoes = 2;
    q.e._gastar({{"primeira"}}, TipoLog::mover);
    EXPECT_EQ(q.e.turno, 0);
    EXPECT_EQ(q.e.acoes, 1);
    q.e._adiar("acordou", 1, TipoLog::torre);
    // Spending the last action hands over the turn, refills the actions and clears the overruns of
    // the side that acted. The log takes the action's own entry first, then the extra ones passed
    // along with it, and last the held one, although that was queued earlier.
    q.e._gastar({{"segunda"}}, TipoLog::ataque, {{"revide", 1, TipoLog::ataque}});
    EXPECT_EQ(q.e.turno, 1);
    EXPECT_EQ(q.e.acoes, DadosDuelo::ACOES);
    EXPECT_EQ(q.e.estouros[0], 0);
    auto log = textos_log(q.e);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(log.end() - 3, log.end())),
              (std::vector<std::string>{"segunda", "revide", "acordou"}));
}
