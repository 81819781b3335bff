/*
 * Checks how hits, direct life loss, deaths and holds change a duel, by calling the rule methods
 * straight on a small board instead of playing whole turns. Most tests start from a board with the
 * two towers, set life, shield or terrain by hand, make a call, then read the event list, the log
 * and the end state. Events are appended as a call runs, so their exact order is part of what is
 * checked. Tower notices reach the log later than their events, and the end event comes from the
 * separate board check.
 */
#include <gtest/gtest.h>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"
#include "tabuleiro_teste.hpp"

TEST(Golpes, ReducaoEEscudo) {
    struct Caso {
        int dano, escudo;
        bool floresta, paladino;
        int valor, escudo_gasto, vida;
    };
    // Forest takes 1 off but never below 1: 2 becomes 1 and 1 stays 1. The paladin also takes 1
    // off, yet leaves a hit of 2 alone. With both, 3 ends at 1, so the forest's cut must not stop
    // the paladin's. Life is not clamped: 9 on 6 life gives -3.
    const Caso casos[] = {
        {1, 0, true, false, 1, 0, 5},   {2, 0, true, false, 1, 0, 5},  {3, 0, true, true, 1, 0, 5},
        {3, 0, false, true, 2, 0, 4},   {2, 0, false, true, 2, 0, 4},  {5, 2, false, false, 3, 2, 3},
        {5, 2, true, true, 1, 2, 5},    {2, 3, false, false, 0, 2, 6}, {0, 0, false, false, 0, 0, 6},
        {9, 0, false, false, 9, 0, -3},
    };
    for (const auto& c : casos) {
        EstadoDuelo e = tabuleiro_com_torres();
        PecaDuelo& q = e.adicionar_peca('G', 0, 1, 5);
        q.sh = c.escudo;
        const int id = q.id;  // adding pieces may move the list
        // Cells are stored row by row, five to a row, so this is (1, 5), where the piece stands.
        // The friendly paladin goes on a diagonal neighbour.
        if (c.floresta) e.mapa[5 * 5 + 1] = DadosDuelo::FLORESTA;
        if (c.paladino) e.adicionar_peca('P', 0, 2, 6);
        e.adicionar_peca('P', 1, 0, 5);  // an enemy paladin never helps
        e._golpe(e.peca_por_id(id), c.dano);
        SCOPED_TRACE(c.dano);
        // Even a hit of 0, or one the shield absorbs whole, must leave a damage event; stopping
        // here also keeps front() off an empty list.
        ASSERT_FALSE(e.eventos.empty());
        const auto& d = e.eventos.front();
        EXPECT_EQ(d.tipo, TipoEvento::dano);
        EXPECT_EQ(d.valor, c.valor);
        EXPECT_EQ(d.escudo, c.escudo_gasto);
        EXPECT_EQ(d.vida, c.vida);
        EXPECT_EQ(e.peca_por_id(id)->hp, c.vida);
        EXPECT_EQ(e.eventos.back().tipo, c.vida > 0 ? TipoEvento::dano : TipoEvento::morte);
    }
}

TEST(Golpes, TorreAcordaEDanifica) {
    // A hit wholly taken by the shield still wakes a sleeping tower.
    EstadoDuelo e = tabuleiro_com_torres();
    e.torre(1)->sh = 3;
    e._golpe(e.torre(1), 2);
    EXPECT_EQ(tipos(e), (std::vector<std::string>{"dano", "torre_acorda"}));
    EXPECT_EQ(e.eventos.front().valor, 0);
    EXPECT_TRUE(e.torre(1)->acordada);
    EXPECT_FALSE(e.emergencia[1]);
    // A hit that wakes and damages at once: wake first, then damage.
    e.eventos.clear();
    e.torre(0)->hp = 4;
    e._golpe(e.torre(0), 2);
    EXPECT_EQ(tipos(e), (std::vector<std::string>{"dano", "torre_acorda", "torre_danificada"}));
    EXPECT_TRUE(e.emergencia[0]);
    // Both notices wait for the entry of the step that caused them.
    EXPECT_TRUE(e.log.empty());
    // Clearing the events did not clear the waiting notices, so the release yields three: the wake
    // of tower 1 from the first hit, then the wake and damage of tower 0.
    e._registrar("golpe", 1, TipoLog::ataque);
    e._soltar_pendentes();
    EXPECT_EQ(textos_log(e), (std::vector<std::string>{"golpe", Textos::t("regras.msg_torre_acordou"),
                                                       Textos::t("regras.msg_torre_acordou"),
                                                       Textos::t("regras.msg_torre_danificada")}));
    // Damaged once: healing does not undo it, and it is not announced again.
    e.eventos.clear();
    // Ends at 2 life again, the same value that raised the damage notice before, so only the
    // remembered state can keep it silent.
    e.torre(0)->hp = 8;
    e._golpe(e.torre(0), 6);
    EXPECT_EQ(tipos(e), (std::vector<std::string>{"dano"}));
}

TEST(Golpes, PerdaDeVidaDanificaSemAcordar) {
    EstadoDuelo e = tabuleiro_com_torres();
    // Unlike a hit, direct loss leaves the tower asleep, though the damage notice and the
    // emergency flag still follow.
    e._perder_vida(e.torre(0), 5);
    EXPECT_EQ(tipos(e), (std::vector<std::string>{"dano", "torre_danificada"}));
    EXPECT_FALSE(e.torre(0)->acordada);
    EXPECT_TRUE(e.torre(0)->danificada);
    EXPECT_TRUE(e.emergencia[0]);
    // No shield and no reduction; nothing for zero or a dead piece.
    PecaDuelo& g = e.adicionar_peca('G', 1, 1, 5);
    g.sh = 4;
    e.mapa[5 * 5 + 1] = DadosDuelo::FLORESTA;
    e.eventos.clear();
    // Exactly 2 comes off, 6 to 4, despite the forest and a shield of 4.
    e._perder_vida(&g, 2);
    EXPECT_EQ(g.hp, 4);
    EXPECT_EQ(g.sh, 4);
    e._perder_vida(&g, 0);
    e._perder_vida(nullptr, 3);
    EXPECT_EQ(e.eventos.size(), 1u);
}

TEST(Golpes, MorteDaTorreDecideNaHora) {
    EstadoDuelo e = tabuleiro_com_torres();
    // One piece per side keeps the nobody-left and lone-tower rules out of this test.
    e.adicionar_peca('G', 0, 1, 5);
    e.adicionar_peca('G', 1, 1, 4);
    e.torre(1)->hp = 2;
    e._golpe(e.torre(1), 3);
    // The hit itself sets the winner; the end event waits for the board check, and a second check
    // must not repeat it.
    EXPECT_EQ(e.fim, 0);
    EXPECT_EQ(tipos(e), (std::vector<std::string>{"dano", "morte"}));
    EXPECT_TRUE(e.eventos.back().torre);
    e._checar();
    e._checar();
    EXPECT_EQ(tipos(e), (std::vector<std::string>{"dano", "morte", "fim"}));
    EXPECT_EQ(e.eventos.back().vencedor, 0);
    // A dead piece takes no more hits.
    e.eventos.clear();
    e._golpe(e.torre(1), 3);
    EXPECT_TRUE(e.eventos.empty());
}

TEST(Golpes, NinguemRestaEmpateOuMaisVida) {
    struct Caso {
        int vida0, vida1, turno, fim, jogador_log;
        const char* chave;
    };
    // An end value of 2 is a draw, otherwise it is the winning side. A draw is logged for the side
    // whose turn it is, a win for the winner. Lives of 0 and -2 still draw, so life below zero
    // counts no worse than zero.
    const Caso casos[] = {
        {5, 5, 1, 2, 1, "regras.msg_empate"},     {3, 7, 0, 1, 1, "regras.msg_vence_vida"},
        {6, 2, 1, 0, 0, "regras.msg_vence_vida"}, {4, -3, 0, 0, 0, "regras.msg_vence_vida"},
        {0, -2, 0, 2, 0, "regras.msg_empate"},
    };
    for (const auto& c : casos) {
        EstadoDuelo e = tabuleiro_com_torres();
        e.torre(0)->hp = c.vida0;
        e.torre(1)->hp = c.vida1;
        e.turno = c.turno;
        e._checar();
        SCOPED_TRACE(c.vida0 * 100 + c.vida1);
        EXPECT_EQ(e.fim, c.fim);
        EXPECT_EQ(e.log.back().texto, Textos::t(c.chave));
        EXPECT_EQ(e.log.back().jogador, c.jogador_log);
        EXPECT_EQ(e.log.back().tipo, TipoLog::fim);
        EXPECT_EQ(e.eventos.back().tipo, TipoEvento::fim);
        EXPECT_EQ(contar_tipo(e, TipoEvento::torre_sozinha), 0u);  // nobody left is not a lone tower
    }
}

TEST(Golpes, TorreSozinhaAnunciadaDeNovoSoDepoisDeVoltar) {
    EstadoDuelo e = tabuleiro_com_torres();
    PecaDuelo& g = e.adicionar_peca('G', 1, 1, 4);
    // Keep the id, since adding a piece later may leave the reference dangling.
    int id = g.id;
    e._checar();
    e._checar();
    EXPECT_EQ(contar_tipo(e, TipoEvento::torre_sozinha), 1u);
    EXPECT_EQ(e.eventos.front().dono, 0);
    EXPECT_EQ(e.log.back().jogador, 0);
    EXPECT_EQ(e.log.back().texto, Textos::t("regras.msg_so_torre", {{"n", 2}}));
    e.adicionar_peca('G', 0, 1, 6);
    e._checar();
    EXPECT_FALSE(e._sozinha[0]);
    // Zero life is enough for the piece to stop counting as company, so the tower is announced a
    // second time.
    e.pecas.back().hp = 0;
    e._checar();
    EXPECT_EQ(contar_tipo(e, TipoEvento::torre_sozinha), 2u);
    EXPECT_EQ(e.peca_por_id(id)->o, 1);
    EXPECT_EQ(e.fim, -1);
}

TEST(Golpes, PrenderEVizinhos) {
    EstadoDuelo e = tabuleiro_com_torres();
    const int gid = e.adicionar_peca('G', 1, 2, 9).id;
    const int fid = e.adicionar_peca('F', 1, 1, 9).id;
    // Towers and the 'F' piece can't be held, and the attempt leaves no event.
    e.prender(e.torre(0), 2);
    e.prender(e.peca_por_id(fid), 2);
    EXPECT_TRUE(e.eventos.empty());
    e.prender(e.peca_por_id(gid), 2);
    // A shorter hold never cuts a longer one, so 2 stays 2, but it still emits its event; that
    // makes three in all.
    e.prender(e.peca_por_id(gid), 1);
    EXPECT_EQ(e.peca_por_id(gid)->presa, 2);
    e.prender(e.peca_por_id(gid), 3);
    EXPECT_EQ(e.peca_por_id(gid)->presa, 3);
    EXPECT_EQ(tipos(e), (std::vector<std::string>{"prender", "prender", "prender"}));
    EXPECT_EQ(e.eventos.back().turnos, 3);

    // Every kind of enemy piece next to the centre, towers and constructions included.
    auto perto = e._inimigos_ao_lado({2, 10}, 0, nullptr);
    ASSERT_EQ(perto.size(), 2u);
    EXPECT_EQ(perto[0]->id, gid);
    EXPECT_EQ(perto[1]->id, fid);
    // The last argument leaves one piece out of the result.
    EXPECT_EQ(e._inimigos_ao_lado({2, 10}, 0, e.peca_por_id(gid)).size(), 1u);
    // Both neighbours here belong to side 1 itself, and the enemy tower is two rows away.
    EXPECT_EQ(e._inimigos_ao_lado({1, 8}, 1, nullptr).size(), 0u);
    EXPECT_EQ(e._inimigos_ao_lado({3, 9}, 1, nullptr)[0]->t, 'T');
}

TEST(Golpes, InstantaneosDeDesfazer) {
    EstadoDuelo e = tabuleiro_com_torres();
    e.adicionar_peca('G', 0, 1, 6);
    e.adicionar_peca('G', 1, 1, 4);
    e._iniciar_turno();
    EXPECT_FALSE(e.tem_o_que_desfazer(1));
    e._guardar_antes();
    ASSERT_TRUE(e._antes[0]);
    EXPECT_EQ(e._antes[0]->pecas, e.pecas);
    // The question is asked from the other side: player 1 can undo because side 0 has a snapshot.
    EXPECT_TRUE(e.tem_o_que_desfazer(1));
    EXPECT_FALSE(e.tem_o_que_desfazer(0));
    // Index 2 is side 0's piece, as the towers fill the first two places.
    e.pecas[2].hp = 1;
    EXPECT_EQ(e._antes[0]->pecas[2].hp, 6);  // the snapshot keeps the board from before
    passar_sem_carta(e);
    EXPECT_TRUE(e.tem_o_que_desfazer(1));  // still there during the opponent's turn
    passar_sem_carta(e);
    EXPECT_FALSE(e.tem_o_que_desfazer(1));  // dropped when its owner's next turn starts
}
