/*
 * Sets up small duel boards by hand, plays cards on them and compares the resulting pieces,
 * terrain, events and log with exact expected values. Most cases start from one shared table whose
 * piece ids are fixed, change a detail or two, put the card in the hand and call the state's card
 * methods. Successful plays emit a "carta" event first, so effect events are read from index 1 on.
 * Refused plays must leave the state as it was. The last two tests cover the undo card, which
 * depends on a snapshot stored during the other side's turn and therefore on the order of turns,
 * moves and cards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"
#include "tabuleiro_teste.hpp"

namespace {

using Tipos = std::vector<std::string>;

// Hands and stocks hold card indexes while the play methods take text ids, so the tests convert
// through here whenever they fill a hand or count copies.
int carta(std::string_view id) {
    return DadosDuelo::indice_carta(id);
}

// The table's board, side 0 to play a card from a hand of just that card.
//   ids: 1 tower 0 (2,10), 2 tower 1 (2,0), 3 warrior 0 (2,6), 4 mage 0 (1,7),
//   5 and 6 warriors 1 at (2,4) and (3,4), 7 a dead knight 0 and 8 a dead
//   warrior 0 on the back row.
struct Mesa {
    // Ids run from 1 in the order pieces are added: the two towers get 1 and 2, then the
    // constructor's six calls get 3 to 8. Reordering those calls or adding one between them shifts
    // the names here and breaks the tests that use them. A piece added later by a test gets id 9
    // and sits at index 8 of pecas.
    enum { T0 = 1, T1, A, B, X, Y, CAVALEIRO, GUERREIRO };
    EstadoDuelo e = tabuleiro_com_torres();
    Mesa() {
        e.adicionar_peca('G', 0, 2, 6);
        e.adicionar_peca('M', 0, 1, 7);
        e.adicionar_peca('G', 1, 2, 4);
        e.adicionar_peca('G', 1, 3, 4);
        // Dead pieces stay in the list with hp 0, keeping their id and index. That is what lets
        // the revival cases bring one back without the list growing.
        e.adicionar_peca('C', 0, 0, 9).hp = 0;
        e.adicionar_peca('G', 0, 4, 9).hp = 0;
        // Starting the turn emits events of its own kind, so the list is emptied right after; the
        // tests then find the card's events from index 0.
        e._iniciar_turno();
        e.eventos.clear();
    }
    // Looks the piece up by id on every call, so it stays correct after an effect adds pieces or
    // swaps the whole list, as the undo card does. A reference kept across such a call might not.
    PecaDuelo& p(int id) { return *e.peca_por_id(id); }
    // Replaces the hand with one card and forces the card phase. Calling it after a case's setup
    // overrides any phase the setup chose, which is why the refusal test fills its hand by hand
    // instead.
    void na_mao(std::string_view id) {
        e.mao.clear();
        e.mao.push_back(static_cast<int8_t>(carta(id)));
        e.fase = Fase::carta;
    }
};

}  // namespace

// One row per card effect, some cards having a second row for an edge case. Each row runs on a
// fresh table through the full play call, so the event order is checked along with the effect.
TEST(Cartas, CadaEfeito) {
    using M = Mesa;
    struct Caso {
        const char* carta;
        // With -1 the play call receives a null piece, and the "carta" event must then carry -1 as
        // its target id.
        int alvo;  // piece id, or -1
        Casa casa;
        std::function<void(Mesa&)> preparar;
        // Exact list in order, without the leading "carta" entry, which the loop checks separately
        // and removes. An extra or missing event fails the row.
        Tipos eventos;  // after "carta"
        std::function<void(Mesa&)> conferir;
    };
    const std::function<void(Mesa&)> nada = [](Mesa&) {};
    const Caso casos[] = {
        {"furia",
         M::A,
         SEM_CASA,
         nada,
         {"buff"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::A).ab, 2);
             // The maximum rises together with the current life, 6 to 8 for an unhurt warrior, so
             // the bonus is usable at once.
             EXPECT_EQ(m.p(M::A).mx, 8);
             EXPECT_EQ(m.p(M::A).hp, 8);
             EXPECT_EQ(m.e.eventos[1].texto, "+2/+2");
         }},
        {"sac",
         M::A,
         SEM_CASA,
         nada,
         {"morte", "dano", "torre_acorda"},
         [](Mesa& m) {
             // The sacrificed piece dies before the tower is hit, so event 1 is the death, 2 the
             // damage and 3 the waking of the enemy tower.
             EXPECT_EQ(m.p(M::A).hp, 0);
             EXPECT_FALSE(m.e.eventos[1].torre);
             EXPECT_EQ(m.e.eventos[2].id, M::T1);
             EXPECT_EQ(m.p(M::T1).hp, 7);  // half of the warrior's 2, rounded up
         }},
        {"esc",
         M::T0,
         SEM_CASA,
         nada,
         {"buff"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::T0).sh, 2);
             EXPECT_EQ(m.e.eventos[1].texto, Textos::t("regras.buff_escudo", {{"n", 2}}));
         }},
        {"cura",
         M::B,
         SEM_CASA,
         [](Mesa& m) { m.p(M::B).hp = 1; },
         {"cura"},
         [](Mesa& m) {
             // The event reports the life really regained: 1 to 3 gives 2. The next row heals an
             // unhurt warrior, and the card is still played but reports 0.
             EXPECT_EQ(m.p(M::B).hp, 3);
             EXPECT_EQ(m.e.eventos[1].valor, 2);
         }},
        {"cura", M::A, SEM_CASA, nada, {"cura"}, [](Mesa& m) { EXPECT_EQ(m.e.eventos[1].valor, 0); }},
        {"raio", M::X, SEM_CASA, nada, {"dano"}, [](Mesa& m) { EXPECT_EQ(m.p(M::X).hp, 4); }},
        {"extra",
         -1,
         SEM_CASA,
         nada,
         {"msg"},
         [](Mesa& m) {
             EXPECT_EQ(m.e.acoes, 2);
             EXPECT_EQ(m.e.eventos[1].texto, Textos::t("regras.buff_acao"));
         }},
        {"grito",
         -1,
         SEM_CASA,
         nada,
         {"buff", "buff"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::A).ab, 1);
             EXPECT_EQ(m.p(M::B).ab, 1);
             EXPECT_EQ(m.p(M::X).ab, 0);
             EXPECT_EQ(m.e.eventos[1].texto, Textos::t("regras.buff_atq", {{"n", "+1"}}));
         }},
        {"muro",
         -1,
         SEM_CASA,
         nada,
         {"buff"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::T0).mx, 10);
             EXPECT_EQ(m.p(M::T0).hp, 10);
         }},
        {"conv",
         -1,
         SEM_CASA,
         [](Mesa& m) { m.e.mapa[10 * 5 + 1] = DadosDuelo::PEDRA; },
         {"surgir", "surgir"},
         [](Mesa& m) {
             // The table starts with 8 pieces, so the summoned warriors are at indexes 8 and 9.
             // Cells on the back row are tried from the middle outward: 2 is the tower, 1 is
             // stone, so 3 and then 0 are used.
             ASSERT_EQ(m.e.pecas.size(), 10u);
             for (size_t i : {8u, 9u}) {
                 const PecaDuelo& g = m.e.pecas[i];
                 EXPECT_EQ(g.t, 'G');
                 EXPECT_EQ(g.o, 0);
                 EXPECT_EQ(g.hp, 6);
                 EXPECT_EQ(g.mx, 6);
             }
             EXPECT_EQ(m.e.pecas[8].casa(), (Casa{3, 10}));  // (2, 10) holds the tower, (1, 10) is stone
             EXPECT_EQ(m.e.pecas[9].casa(), (Casa{0, 10}));
         }},
        {"cata",
         M::X,
         SEM_CASA,
         nada,
         {"ataque", "dano", "dano"},
         [](Mesa& m) {
             const EventoDuelo& a = m.e.eventos[1];
             // No piece fires this shot, so the attack event has id -1 and a class letter of its
             // own. Its origin, (2, 13), lies beyond row 10, behind side 0's tower.
             EXPECT_EQ(a.id, -1);
             EXPECT_EQ(a.classe, 'K');
             EXPECT_EQ(a.de, (Casa{2, 13}));
             // The target loses 4 (6 to 2) and the neighbour at (3, 4) loses 2 (6 to 4).
             EXPECT_EQ(m.p(M::X).hp, 2);
             EXPECT_EQ(m.p(M::Y).hp, 4);
         }},
        {"chuva",
         -1,
         SEM_CASA,
         nada,
         {"dano", "dano"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::X).hp, 5);
             EXPECT_EQ(m.p(M::Y).hp, 5);
             // The rain hits both enemy warriors for 1 but leaves the tower at its full 8.
             EXPECT_EQ(m.p(M::T1).hp, 8);
         }},
        {"armadura",
         M::A,
         SEM_CASA,
         nada,
         {"buff"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::A).mx, 9);
             EXPECT_EQ(m.p(M::A).hp, 9);
         }},
        {"fraq",
         M::X,
         SEM_CASA,
         nada,
         {"buff", "dano"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::X).ab, -1);
             EXPECT_EQ(m.p(M::X).hp, 4);
             EXPECT_EQ(m.e.eventos[1].texto, Textos::t("regras.buff_atq", {{"n", "-1"}}));
         }},
        {"cerco", -1, SEM_CASA, nada, {"dano", "torre_acorda"}, [](Mesa& m) { EXPECT_EQ(m.p(M::T1).hp, 6); }},
        {"reforco",
         -1,
         SEM_CASA,
         [](Mesa& m) { m.p(M::A).hp = 3; },
         {"cura"},
         [](Mesa& m) {
             // Only the hurt warrior gives a "cura" event (3 to 5); the mage at full life is
             // passed over instead of being reported with 0.
             EXPECT_EQ(m.p(M::A).hp, 5);
             EXPECT_EQ(m.e.eventos[1].id, M::A);
         }},
        {"formacao",
         -1,
         SEM_CASA,
         nada,
         {"buff", "buff"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::A).sh, 1);
             EXPECT_EQ(m.p(M::B).sh, 1);
         }},
        {"dreno",
         M::X,
         SEM_CASA,
         [](Mesa& m) {
             // The warrior has more life left than the mage but is further from its maximum. The
             // case therefore tells healing the most wounded by life missing apart from healing
             // the lowest life.
             m.p(M::A).hp = 4;
             m.p(M::B).hp = 2;
         },
         {"dano", "cura"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::X).hp, 4);
             EXPECT_EQ(m.e.eventos[2].id, M::A);  // the most life missing
             EXPECT_EQ(m.p(M::A).hp, 6);
             EXPECT_EQ(m.p(M::B).hp, 2);
         }},
        {"exec",
         M::X,
         SEM_CASA,
         [](Mesa& m) {
             // At 3 life the card kills outright, even with a shield point and a forest cell under
             // the target. The next row sets the other side of the limit: at 4 life the target
             // just takes 2 damage.
             m.p(M::X).hp = 3;
             m.p(M::X).sh = 1;
             m.e.mapa[4 * 5 + 2] = DadosDuelo::FLORESTA;
         },
         {"dano", "morte"},
         [](Mesa& m) { EXPECT_FALSE(m.p(M::X).viva()); }},
        {"exec",
         M::X,
         SEM_CASA,
         [](Mesa& m) { m.p(M::X).hp = 4; },
         {"dano"},
         [](Mesa& m) { EXPECT_EQ(m.p(M::X).hp, 2); }},
        {"resu",
         -1,
         SEM_CASA,
         [](Mesa& m) { m.p(M::CAVALEIRO).ab = 1; },
         {"surgir"},
         [](Mesa& m) {
             const PecaDuelo& c = m.p(M::CAVALEIRO);  // worth more than the warrior
             EXPECT_EQ(m.e.eventos[1].id, M::CAVALEIRO);
             EXPECT_EQ(c.casa(), (Casa{1, 10}));
             // Comes back with half its maximum, rounded down (5 gives 2), while the maximum and
             // the attack bonus it had when it died are kept.
             EXPECT_EQ(c.hp, 2);
             EXPECT_EQ(c.mx, 5);
             EXPECT_EQ(c.ab, 1);
             EXPECT_EQ(c.fe, 1);
             EXPECT_EQ(m.e.pecas.size(), 8u);
             EXPECT_FALSE(m.p(M::GUERREIRO).viva());
         }},
        {"resu",
         -1,
         SEM_CASA,
         [](Mesa& m) {
             // Turns the cells of rows 9 and 10 to stone where no piece stands, so there is
             // nowhere to return to. The card is still accepted and spent, with no effect event
             // and the knight still dead.
             for (int y : {9, 10})
                 for (int x = 0; x < 5; ++x)
                     if (!m.e.peca_em(x, y)) m.e.mapa[static_cast<size_t>(y * 5 + x)] = DadosDuelo::PEDRA;
         },
         {},
         [](Mesa& m) { EXPECT_FALSE(m.p(M::CAVALEIRO).viva()); }},
        {"gelo", M::X, SEM_CASA, nada, {"congelar"}, [](Mesa& m) { EXPECT_EQ(m.p(M::X).congelada, 1); }},
        {"gelo", M::T1, SEM_CASA, nada, {"congelar"}, [](Mesa& m) { EXPECT_EQ(m.p(M::T1).congelada, 1); }},
        {"tele",
         M::A,
         {0, 5},
         nada,
         {"teleporte", "dano"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::A).casa(), (Casa{0, 5}));
             EXPECT_EQ(m.e.eventos[1].de, (Casa{2, 6}));
             // Teleporting costs the player's own tower 1 life, 8 to 7. Unlike enemy damage, this
             // payment must not wake the tower.
             EXPECT_EQ(m.p(M::T0).hp, 7);
             EXPECT_FALSE(m.p(M::T0).acordada);
         }},
        {"templo",
         -1,
         {1, 9},
         nada,
         {"surgir"},
         [](Mesa& m) {
             const PecaDuelo& q = m.e.pecas.back();
             EXPECT_EQ(q.t, 'Q');
             EXPECT_EQ(q.o, 0);
             EXPECT_EQ(q.casa(), (Casa{1, 9}));
             EXPECT_EQ(q.hp, 4);
         }},
        {"volta",
         -1,
         SEM_CASA,
         [](Mesa& m) {
             // Builds the opponent's snapshot by hand: the enemy warrior one row back at (2, 3)
             // and a stone at (0, 5). It goes in slot 1 because side 0 undoes what side 1 did. Ids
             // start at 1, so the piece's index is its id minus 1.
             auto antes = std::make_shared<Antes>();
             antes->pecas = m.e.pecas;
             antes->pecas[M::X - 1].y = 3;
             antes->mapa = m.e.mapa;
             antes->mapa[5 * 5 + 0] = DadosDuelo::PEDRA;
             m.e._antes[1] = antes;
         },
         {"retroceder"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::X).casa(), (Casa{2, 3}));
             EXPECT_EQ(m.e.terreno(0, 5), DadosDuelo::PEDRA);
             EXPECT_EQ(m.e.eventos[1].pedras, (std::vector<Casa>{{0, 5}}));
             // The undo uses up the snapshot, so the same action cannot be undone twice.
             EXPECT_FALSE(m.e._antes[1]);
         }},
        {"vendaval",
         M::X,
         SEM_CASA,
         nada,
         {"empurrar"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::X).casa(), (Casa{2, 3}));  // toward side 1's back row
             EXPECT_EQ(m.e.eventos[1].para, (Casa{2, 3}));
         }},
        {"protecao", M::B, SEM_CASA, nada, {"proteger"}, [](Mesa& m) { EXPECT_EQ(m.p(M::B).protegida, 1); }},
        {"raizes",
         M::X,
         SEM_CASA,
         nada,
         {"prender"},
         [](Mesa& m) {
             EXPECT_EQ(m.p(M::X).presa, 1);
             EXPECT_EQ(m.e.eventos[1].turnos, 1);
         }},
        {"maldicao",
         M::X,
         SEM_CASA,
         [](Mesa& m) { m.p(M::X).maldicao = 1; },
         {"amaldicoar"},
         [](Mesa& m) {
             // A target already cursed for 1 turn ends at 3, not at 1 + 3: the card does not stack
             // the full duration on what is left.
             EXPECT_EQ(m.p(M::X).maldicao, 3);
             EXPECT_EQ(m.e.eventos[1].turnos, 3);
         }},
        {"golem",
         -1,
         {4, 6},
         [](Mesa& m) { m.e.mapa[6 * 5 + 4] = DadosDuelo::PEDRA; },
         {"invocar"},
         [](Mesa& m) {
             const PecaDuelo& j = m.e.pecas.back();
             EXPECT_EQ(j.t, 'J');
             EXPECT_EQ(j.o, 0);
             EXPECT_EQ(j.hp, 3);
             // Summoning consumes the stone it was cast on. The event keeps the former terrain,
             // since the map no longer tells what was there.
             EXPECT_EQ(m.e.terreno(4, 6), DadosDuelo::GRAMA);
             EXPECT_EQ(m.e.eventos[1].id, j.id);
             EXPECT_EQ(m.e.eventos[1].casa, (Casa{4, 6}));
             EXPECT_EQ(m.e.eventos[1].terreno, DadosDuelo::PEDRA);
         }},
        {"kayma",
         -1,
         {0, 6},
         [](Mesa& m) { m.e.mapa[6 * 5 + 0] = DadosDuelo::FLORESTA; },
         {"invocar"},
         [](Mesa& m) {
             EXPECT_EQ(m.e.pecas.back().t, 'W');
             EXPECT_EQ(m.e.terreno(0, 6), DadosDuelo::GRAMA);
             EXPECT_EQ(m.e.eventos[1].terreno, DadosDuelo::FLORESTA);
         }},
        {"emerg",
         -1,
         SEM_CASA,
         [](Mesa& m) {
             // From the tower at (2, 10), cell (3, 8) is 1 + 2 = 3 steps away and is hit for 3
             // despite the protection. Cell (0, 7) is 2 + 3 = 5 steps away and is left at 6.
             m.e.adicionar_peca('G', 1, 3, 8).protegida = 1;  // in range, protected or not
             m.e.adicionar_peca('G', 1, 0, 7);                // out of range
             m.e.emergencia[0] = true;
         },
         {"ataque", "dano", "buff"},
         [](Mesa& m) {
             EXPECT_EQ(m.e.eventos[1].classe, 'T');
             EXPECT_EQ(m.e.eventos[1].id, M::T0);
             EXPECT_EQ(m.e.pecas[8].hp, 3);
             EXPECT_EQ(m.e.pecas[9].hp, 6);
             EXPECT_EQ(m.p(M::T0).sh, 3);
             // The flag that made the card available is cleared by playing it.
             EXPECT_FALSE(m.e.emergencia[0]);
         }},
    };
    for (const auto& c : casos) {
        Mesa m;
        c.preparar(m);
        m.na_mao(c.carta);
        const int k = carta(c.carta);
        // Read before the play, because the stock is charged when the card is played and not when
        // it is drawn into the hand.
        const int copias = m.e.estoque[0].copias(k);
        SCOPED_TRACE(std::string(c.carta) + " em " + std::to_string(c.alvo));
        ASSERT_TRUE(m.e.jogar_carta(c.carta, c.alvo < 0 ? nullptr : m.e.peca_por_id(c.alvo), c.casa));
        ASSERT_FALSE(m.e.eventos.empty());
        EXPECT_EQ(m.e.eventos[0].tipo, TipoEvento::carta);
        EXPECT_EQ(m.e.eventos[0].alvo_id, c.alvo);
        EXPECT_EQ(m.e.eventos[0].casa, c.casa);
        Tipos depois = tipos(m.e);
        depois.erase(depois.begin());
        EXPECT_EQ(depois, c.eventos);
        c.conferir(m);
        EXPECT_EQ(m.e.fase, Fase::acao);
        EXPECT_TRUE(m.e.mao.empty());
        // The emergency card is left out of the stock check; the other cards must cost exactly one
        // copy.
        if (std::string_view(c.carta) != DadosDuelo::EMERGENCIA) {
            EXPECT_EQ(m.e.estoque[0].copias(k), copias - 1);
        }
    }
}

TEST(Cartas, RegistroDaCarta) {
    Mesa m;
    m.na_mao("cerco");
    ASSERT_TRUE(m.e.jogar_carta("cerco"));
    // The card's entry first, then the notice it caused.
    EXPECT_EQ(textos_log(m.e),
              (std::vector<std::string>{Textos::t("regras.hist_carta", {{"c", DadosDuelo::nome_carta("cerco")}}),
                                        Textos::t("regras.msg_torre_acordou")}));
    EXPECT_EQ(m.e.log[0].tipo, TipoLog::carta);
    EXPECT_EQ(m.e.log[0].jogador, 0);
    // Each entry belongs to the side it is about: the card to the player who used it, the waking
    // notice to the tower's owner, side 1.
    EXPECT_EQ(m.e.log[1].jogador, 1);
}

// The entry of a card played on a piece agrees with the piece's class, and its
// keys write it again in the other language.
TEST(Cartas, RegistroDaCartaNumaPeca) {
    // The Portuguese sentence changes its article and adjective with the class, as in "o Guerreiro
    // inimigo" and "a Valquíria inimiga", and its preposition with the side, so both are varied.
    struct Caso {
        const char* carta;
        char classe;
        int lado;
        const char* pt;
        const char* en;
    };
    const Caso casos[] = {
        {"raio", 'G', 1, "Jogou Raio contra o Guerreiro inimigo.", "Played Lightning against the enemy Warrior."},
        {"raio", 'V', 1, "Jogou Raio contra a Valquíria inimiga.", "Played Lightning against the enemy Valkyrie."},
        {"furia", 'M', 0, "Jogou Fúria no seu Mago.", "Played Fury on their own Mage."},
        {"furia", 'V', 0, "Jogou Fúria na sua Valquíria.", "Played Fury on their own Valkyrie."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.carta) + " " + c.classe);
        // The stored text is written in the language active when the card is played, so Portuguese
        // must be set again on each pass; the previous pass ended in English.
        Textos::trocar("pt_BR");
        Mesa m;
        PecaDuelo& alvo = m.e.adicionar_peca(c.classe, c.lado, 5, c.lado == 0 ? 6 : 4);
        m.na_mao(c.carta);
        ASSERT_TRUE(m.e.jogar_carta(c.carta, &alvo));
        const LinhaLog& l = m.e.log.back();
        EXPECT_EQ(l.texto, c.pt);
        EXPECT_EQ(l.traduzido(), c.pt);
        // After the switch, traduzido() builds the English sentence from the entry's keys, while
        // texto keeps the Portuguese one written at play time.
        Textos::trocar("en");
        EXPECT_EQ(l.traduzido(), c.en);
        EXPECT_EQ(l.texto, c.pt);
    }
    // The language is global to the process, so it is put back for the tests that run afterwards.
    Textos::trocar("pt_BR");
}

// A card can end the duel by killing a tower or by leaving only towers on the board. In the tower
// cases no "torre_acorda" appears: a tower that dies from the hit does not wake.
TEST(Cartas, CartasQuePodemEncerrar) {
    struct Caso {
        const char* carta;
        int alvo;
        void (*preparar)(Mesa&);
        Tipos eventos;
    };
    const Caso casos[] = {
        {"cerco", -1, [](Mesa& m) { m.p(Mesa::T1).hp = 2; }, {"carta", "dano", "morte", "fim"}},
        {"sac", Mesa::A, [](Mesa& m) { m.p(Mesa::T1).hp = 1; }, {"carta", "morte", "dano", "morte", "fim"}},
        {"cata",
         Mesa::X,
         [](Mesa& m) {
             // Puts the target at (2, 1), next to the tower at (2, 0). The 2 points of splash then
             // kill the tower, which has 2 life left, while the target itself survives with 2.
             m.p(Mesa::T1).hp = 2;
             m.p(Mesa::X).x = 2;
             m.p(Mesa::X).y = 1;
         },
         {"carta", "ataque", "dano", "dano", "morte", "fim"}},
        {"chuva",
         -1,
         [](Mesa& m) {
             m.p(Mesa::X).hp = 1;
             m.p(Mesa::Y).hp = 1;
             // Side 0's two living units are removed first, so when the rain kills the enemy
             // warriors only the towers remain and the duel ends.
             for (int id : {Mesa::A, Mesa::B}) m.p(id).hp = 0;
             m.p(Mesa::T0).hp = 3;
         },
         {"carta", "dano", "morte", "dano", "morte", "fim"}},
    };
    for (const auto& c : casos) {
        Mesa m;
        c.preparar(m);
        m.na_mao(c.carta);
        SCOPED_TRACE(c.carta);
        ASSERT_TRUE(m.e.jogar_carta(c.carta, c.alvo < 0 ? nullptr : m.e.peca_por_id(c.alvo)));
        EXPECT_EQ(tipos(m.e), c.eventos);
        // Only checks that an outcome was recorded, not which one. The phase still moves on to the
        // action phase, as after a play that ends nothing.
        EXPECT_GE(m.e.fim, 0);
        EXPECT_EQ(m.e.fase, Fase::acao);
    }
}

// Separates three results: refused with nothing changed, accepted but without effect, and accepted
// with effect. Giving a card no target at all is accepted and wastes it; giving a wrong target, or
// just one half of what the teleport needs, is refused.
TEST(Cartas, RecusasDeJogarCarta) {
    struct Caso {
        const char* nome;
        const char* carta;
        // The value 0 picks the same enemy warrior from a second table. Its id and values match,
        // so the row proves that the piece must belong to this very state.
        int alvo;  // -1 none, 0 a piece of another state
        Casa casa;
        void (*preparar)(Mesa&);
        bool aceita;
        bool com_efeito;
    };
    const auto nada = [](Mesa&) {};
    const Caso casos[] = {
        {"duelo acabado", "raio", Mesa::X, SEM_CASA, [](Mesa& m) { m.e.fim = 1; }, false, false},
        {"fase de acao", "raio", Mesa::X, SEM_CASA, [](Mesa& m) { m.e.fase = Fase::acao; }, false, false},
        {"fora da mao", "furia", Mesa::A, SEM_CASA, nada, false, false},
        {"carta desconhecida", "xyz", -1, SEM_CASA, nada, false, false},
        {"alvo aliado para raio", "raio", Mesa::A, SEM_CASA, nada, false, false},
        {"alvo morto", "raio", Mesa::X, SEM_CASA, [](Mesa& m) { m.p(Mesa::X).hp = 0; }, false, false},
        {"alvo protegido", "raio", Mesa::X, SEM_CASA, [](Mesa& m) { m.p(Mesa::X).protegida = 1; }, false, false},
        {"alvo de outro estado", "raio", 0, SEM_CASA, nada, false, false},
        {"alvo para carta sem alvo", "extra", Mesa::A, SEM_CASA, nada, false, false},
        {"casa fora das casas", "golem", -1, {0, 5}, nada, false, false},
        {"golem com peca", "golem", Mesa::A, SEM_CASA, nada, false, false},
        {"tele sem casa", "tele", Mesa::A, SEM_CASA, nada, false, false},
        {"tele sem peca", "tele", -1, {0, 5}, nada, false, false},
        {"tele perto da torre inimiga", "tele", Mesa::A, {2, 2}, nada, false, false},
        {"tele com a torre fraca", "tele", Mesa::A, {0, 5}, [](Mesa& m) { m.p(Mesa::T0).hp = 1; }, false, false},
        {"raio sem alvo", "raio", -1, SEM_CASA, nada, true, false},
        {"tele sem nada", "tele", -1, SEM_CASA, nada, true, false},
        {"tele completo", "tele", Mesa::A, {0, 5}, nada, true, true},
        {"golem na pedra", "golem", -1, {0, 5}, [](Mesa& m) { m.e.mapa[5 * 5] = DadosDuelo::PEDRA; }, true, true},
        {"extra", "extra", -1, SEM_CASA, nada, true, true},
        // A card that takes no cell ignores it in its effect but names it in its event.
        {"casa no evento do raio", "raio", Mesa::X, {0, 5}, nada, true, true},
        {"casa no evento do extra", "extra", -1, {1, 6}, nada, true, true},
        {"na fase de alvo", "raio", Mesa::X, SEM_CASA, [](Mesa& m) { m.e.fase = Fase::alvo; }, true, true},
    };
    for (const auto& c : casos) {
        Mesa m;
        Mesa outro;
        m.e.mao.clear();
        for (const char* id : {"raio", "tele", "golem", "extra"}) m.e.mao.push_back(static_cast<int8_t>(carta(id)));
        m.e.fase = Fase::carta;
        // Runs after the hand and phase are set, so that a row can break either of them, and
        // before the copy, so that the copy includes the row's changes.
        c.preparar(m);
        PecaDuelo* alvo = c.alvo < 0 ? nullptr : c.alvo == 0 ? &outro.p(Mesa::X) : m.e.peca_por_id(c.alvo);
        const EstadoDuelo antes = m.e.clonar();
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(m.e.jogar_carta(c.carta, alvo, c.casa), c.aceita);
        if (!c.aceita) {
            // A refusal must come before any change: no card spent, no phase moved, no tower
            // payment taken and no event emitted.
            EXPECT_TRUE(mesmo_duelo(m.e, antes));
            EXPECT_TRUE(m.e.eventos.empty());
            continue;
        }
        EXPECT_EQ(m.e.eventos.size() > 1, c.com_efeito);
        EXPECT_EQ(m.e.eventos[0].casa, c.casa);
        EXPECT_EQ(m.e.estoque[0].copias(carta(c.carta)), antes.estoque[0].copias(carta(c.carta)) - 1);
        // Playing one card empties the whole hand of four, yet only the played card is charged to
        // the stock.
        EXPECT_TRUE(m.e.mao.empty());
        EXPECT_EQ(m.e.fase, Fase::acao);
    }
}

// Follows the interactive path: escolher_carta picks the card and sets the next phase, then
// jogar_carta_em or jogar_carta_na_casa supplies the rest. A wrong step returns false and leaves
// the choice pending.
TEST(Cartas, JogoEmTresPassos) {
    // A cell card goes straight to "casa"; a piece card to "alvo".
    Mesa m;
    m.e.mapa[5 * 5] = DadosDuelo::PEDRA;
    m.na_mao("golem");
    m.e.escolher_carta("raio");  // not in the hand
    EXPECT_EQ(m.e.fase, Fase::carta);
    m.e.escolher_carta("golem");
    EXPECT_EQ(m.e.fase, Fase::casa);
    EXPECT_EQ(m.e.carta_alvo, carta("golem"));
    // A piece is refused because this card waits for a cell, and (1, 5) is refused because it
    // holds no stone. The right cell still works after both refusals.
    EXPECT_FALSE(m.e.jogar_carta_em(&m.p(Mesa::A)));
    EXPECT_FALSE(m.e.jogar_carta_na_casa({1, 5}));
    EXPECT_TRUE(m.e.jogar_carta_na_casa({0, 5}));
    EXPECT_EQ(m.e.pecas.back().t, 'J');
    EXPECT_EQ(m.e.carta_alvo, -1);

    // The teleport card asks for its piece, then for the cell.
    Mesa t;
    t.na_mao("tele");
    t.e.escolher_carta("tele");
    ASSERT_EQ(t.e.fase, Fase::alvo);
    EXPECT_FALSE(t.e.jogar_carta_em(&t.p(Mesa::X)));
    // The cell is accepted only after the piece, so a valid cell given too early is refused.
    EXPECT_FALSE(t.e.jogar_carta_na_casa({0, 5}));
    ASSERT_TRUE(t.e.jogar_carta_em(&t.p(Mesa::A)));
    EXPECT_EQ(t.e.fase, Fase::casa);
    EXPECT_EQ(t.e.carta_peca, Mesa::A);
    // Choosing the piece just remembers its id. Nothing is spent or announced until the cell is
    // given.
    EXPECT_TRUE(t.e.eventos.empty());
    {
        // The copy carries the half-made choice, so the failing branch can be tried on it without
        // disturbing the real sequence that continues below.
        EstadoDuelo c = t.e.clonar();
        c.peca_por_id(Mesa::A)->hp = 0;  // the chosen piece must still be valid
        EXPECT_FALSE(c.jogar_carta_na_casa({0, 5}));
    }
    EXPECT_FALSE(t.e.jogar_carta_na_casa({2, 2}));
    ASSERT_TRUE(t.e.jogar_carta_na_casa({0, 5}));
    EXPECT_EQ(t.p(Mesa::A).casa(), (Casa{0, 5}));
    EXPECT_EQ(t.e.carta_peca, -1);
    EXPECT_EQ(t.e.fase, Fase::acao);
    EXPECT_EQ(tipos(t.e), (Tipos{"carta", "teleporte", "dano"}));

    // A card with nothing to aim at is spent at once, with no effect.
    Mesa s;
    s.p(Mesa::X).protegida = 1;
    s.p(Mesa::Y).protegida = 1;
    s.na_mao("raio");
    const int copias = s.e.estoque[0].copias(carta("raio"));
    // The enemy tower is alive and unprotected, yet there is no target: this card cannot aim at
    // towers.
    EXPECT_FALSE(s.e.carta_tem_alvo("raio"));
    s.e.escolher_carta("raio");
    EXPECT_EQ(s.e.fase, Fase::acao);
    EXPECT_EQ(tipos(s.e), (Tipos{"carta"}));
    EXPECT_EQ(s.e.estoque[0].copias(carta("raio")), copias - 1);
    EXPECT_EQ(s.e.log.back().texto, Textos::t("regras.hist_carta", {{"c", DadosDuelo::nome_carta("raio")}}));

    // So is the teleport card while the tower cannot pay for it.
    Mesa f;
    // The teleport costs 1 life, which would kill a tower with 1 left. The card is spent without
    // asking for a piece and the tower pays nothing.
    f.p(Mesa::T0).hp = 1;
    f.na_mao("tele");
    f.e.escolher_carta("tele");
    EXPECT_EQ(f.e.fase, Fase::acao);
    EXPECT_EQ(f.p(Mesa::T0).hp, 1);
}

TEST(Cartas, AlvosDasCartas) {
    Mesa m;
    PecaDuelo& f = m.e.adicionar_peca('F', 0, 0, 8);
    // Only the id is kept, because the pieces added next may move the list's storage and leave the
    // reference behind.
    const int flecha = f.id;
    const int templo = m.e.adicionar_peca('Q', 0, 4, 8).id;
    const int barreira = m.e.adicionar_peca('U', 1, 0, 3).id;
    struct Caso {
        // Target kind. The rows show 'a' taking own units but no buildings, 'A' also the own tower
        // and arrow tower but not the temple, 'e' enemy units and the tower but not the barrier,
        // 'E' enemy units without the tower, and 'n' and 'c' no piece.
        char g;
        int peca;
        bool valido;
    };
    const Caso casos[] = {
        {'a', Mesa::A, true},          {'a', Mesa::T0, false}, {'a', flecha, false},   {'a', Mesa::X, false},
        {'A', Mesa::T0, true},         {'A', flecha, true},    {'A', templo, false},   {'A', Mesa::A, true},
        {'e', Mesa::X, true},          {'e', Mesa::T1, true},  {'e', barreira, false}, {'e', Mesa::A, false},
        {'E', Mesa::X, true},          {'E', Mesa::T1, false}, {'n', Mesa::X, false},  {'c', Mesa::A, false},
        {'E', Mesa::CAVALEIRO, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(1, c.g) + " " + std::to_string(c.peca));
        const PecaDuelo* p = m.e.peca_por_id(c.peca);
        const bool vivo = p->viva();
        // The function judges kind and side for player 0; life is combined with it here, as a
        // separate condition.
        EXPECT_EQ(EstadoDuelo::alvo_valido_tipo(c.g, *p, 0) && vivo, c.valido);
    }
    // The gust needs a free cell behind its target.
    EXPECT_TRUE(m.e.alvo_valido_carta("vendaval", &m.p(Mesa::X)));
    // The push goes toward the target's own back row: side 1's warrior goes from (3, 4) to (3, 3),
    // while side 0's below goes from (2, 6) to (2, 7). Water or a piece of either side on that
    // cell makes the target invalid for this card only.
    EXPECT_EQ(m.e.casa_vendaval(&m.p(Mesa::Y)), (Casa{3, 3}));
    m.e.mapa[3 * 5 + 3] = DadosDuelo::AGUA;
    EXPECT_FALSE(m.e.alvo_valido_carta("vendaval", &m.p(Mesa::Y)));
    m.e.adicionar_peca('G', 0, 2, 3);
    EXPECT_FALSE(m.e.alvo_valido_carta("vendaval", &m.p(Mesa::X)));
    EXPECT_TRUE(m.e.alvo_valido_carta("raio", &m.p(Mesa::X)));
    EXPECT_EQ(m.e.casa_vendaval(&m.p(Mesa::A)), (Casa{2, 7}));
    EXPECT_EQ(m.e.casa_vendaval(m.e.torre(1)), SEM_CASA);
    EXPECT_EQ(m.e.casa_vendaval(nullptr), SEM_CASA);
    EXPECT_TRUE(EstadoDuelo::carta_pede_casa("tele"));
    EXPECT_TRUE(EstadoDuelo::carta_pede_casa("templo"));
    EXPECT_FALSE(EstadoDuelo::carta_pede_casa("raio"));
    EXPECT_FALSE(m.e.carta_tem_alvo("extra"));
    EXPECT_EQ(EstadoDuelo::dano_sacrificio(m.p(Mesa::B)), 1);  // mage: 1
    // Works on a copy, so the class and bonus can be changed freely without touching the board.
    PecaDuelo s = m.p(Mesa::A);
    s.t = 'S';
    EXPECT_EQ(EstadoDuelo::dano_sacrificio(s), 1);  // none: counts 2
    s.t = 'N';
    s.ab = 3;
    EXPECT_EQ(EstadoDuelo::dano_sacrificio(s), 3);  // 0 counts as none: (2 + 3) / 2 up
    s.t = 'G';
    s.ab = -2;
    // The bonus counts before halving: (2 - 2) / 2 gives 0, so a weakened piece can be worth no
    // damage at all.
    EXPECT_EQ(EstadoDuelo::dano_sacrificio(s), 0);
}

// The bare effect is the inner step of a play. Spending the copy, clearing the hand, changing
// phase, logging, emitting "carta" and taking the snapshot belong to the caller, and this test
// keeps them out of it.
TEST(Cartas, EfeitoSozinhoNaoMexeNaMaoNemNoEstoque) {
    Mesa m;
    m.na_mao("raio");
    const EstadoDuelo antes = m.e.clonar();
    m.e.aplicar_efeito_carta("raio", 0, &m.p(Mesa::X));
    EXPECT_EQ(m.p(Mesa::X).hp, 4);
    EXPECT_EQ(tipos(m.e), (Tipos{"dano"}));
    EXPECT_EQ(m.e.mao, antes.mao);
    EXPECT_EQ(m.e.fase, Fase::carta);
    EXPECT_EQ(m.e.estoque, antes.estoque);
    EXPECT_EQ(m.e.log.size(), antes.log.size());
    EXPECT_FALSE(m.e._antes[0]);
    m.e.eventos.clear();
    // An unknown card and a missing target are both quiet: no event and no failure.
    m.e.aplicar_efeito_carta("xyz", 0, &m.p(Mesa::X));
    m.e.aplicar_efeito_carta("raio", 0, nullptr);
    EXPECT_TRUE(m.e.eventos.empty());
}

TEST(Cartas, RetrocederReconstroiOQuadro) {
    // Side 1 acted after its snapshot: it broke a stone, consumed a forest,
    // killed a piece of ours and built an arrow tower.
    EstadoDuelo e = tabuleiro_com_torres();
    const int vitima = e.adicionar_peca('C', 0, 0, 5).id;
    const int nosso = e.adicionar_peca('G', 0, 4, 8).id;
    const int perto = e.adicionar_peca('G', 1, 3, 9).id;  // in our tower's reach
    const int gelada = e.adicionar_peca('G', 1, 4, 1).id;
    e.peca_por_id(gelada)->congelada = 1;  // thaws at our turn start, again after the undo
    e.mapa[4 * 5 + 1] = DadosDuelo::PEDRA;
    e.mapa[4 * 5 + 4] = DadosDuelo::FLORESTA;
    e.torre(0)->acordada = true;
    e.turno = 1;
    // Taken while turno is 1, so it is stored as side 1's snapshot, the one side 0 can undo. The
    // changes that follow must come after it, or they would be part of the restored board.
    e._guardar_antes();
    e.mapa[4 * 5 + 1] = DadosDuelo::GRAMA;
    e.mapa[4 * 5 + 4] = DadosDuelo::GRAMA;
    e.peca_por_id(vitima)->hp = 0;
    const int flecha = e.adicionar_peca('F', 1, 3, 2).id;
    e.turno = 0;
    e._iniciar_turno();  // our tower shoots once at the turn start
    ASSERT_EQ(e.peca_por_id(perto)->hp, 5);
    ASSERT_TRUE(e.tem_o_que_desfazer(0));
    e.eventos.clear();
    // Changed after the snapshot on purpose: if the undo also restored stocks, this 0 would be
    // overwritten and the later comparison would fail.
    e.estoque[1].definir(carta("raio"), 0);
    e.mao.clear();
    e.mao.push_back(static_cast<int8_t>(carta("volta")));
    e.mao.push_back(static_cast<int8_t>(carta("raio")));
    e.fase = Fase::carta;
    // Baselines taken just before the card, covering what the undo must leave alone.
    const auto estoque = e.estoque;
    const int rodada = e.rodada, prox = e._prox_id;
    const auto rng = e.rng.state();
    const size_t n_log = e.log.size();

    ASSERT_TRUE(e.jogar_carta("volta"));
    // The restored pieces pass through side 0's turn start again, which explains the thaw and the
    // tower shot after "retroceder".
    EXPECT_EQ(tipos(e), (Tipos{"carta", "retroceder", "descongelar", "ataque", "dano"}));
    const EventoDuelo& r = e.eventos[1];
    EXPECT_EQ(r.jogador, 0);
    EXPECT_EQ(r.pedras, (std::vector<Casa>{{1, 4}}));
    EXPECT_EQ(r.florestas, (std::vector<Casa>{{4, 4}}));
    // Two towers and four warriors or knights: the event carries the restored board, without the
    // arrow tower built after the snapshot.
    ASSERT_EQ(r.pecas.size(), 6u);
    EXPECT_EQ(r.pecas[2].id, vitima);
    EXPECT_EQ(r.pecas[2].hp, 5);
    EXPECT_EQ(e.terreno(1, 4), DadosDuelo::PEDRA);
    EXPECT_EQ(e.terreno(4, 4), DadosDuelo::FLORESTA);
    // The piece is back under its id and in its place; the tower is gone for good.
    EXPECT_EQ(e.pecas[2].id, vitima);
    EXPECT_TRUE(e.peca_por_id(vitima)->viva());
    EXPECT_EQ(e.peca_por_id(flecha), nullptr);
    // The id counter does not go back, so the vanished tower's id is never given to a later piece.
    EXPECT_EQ(e._prox_id, prox);
    EXPECT_EQ(e.peca_por_id(nosso)->casa(), (Casa{4, 8}));
    // The restored board went through our turn start once more: one shot.
    EXPECT_EQ(e.peca_por_id(gelada)->congelada, 0);
    EXPECT_EQ(e.eventos[3].classe, 'T');
    // The snapshot has this warrior at 6 and the repeated turn start shoots it once, giving 5.
    // Keeping the first shot as well would give 4, and skipping the repeat would give 6.
    EXPECT_EQ(e.peca_por_id(perto)->hp, 5);
    // Hands, stock, half-turn, generator: as the card left them.
    EXPECT_TRUE(e.mao.empty());
    EXPECT_EQ(e.estoque[1], estoque[1]);
    EXPECT_EQ(e.estoque[0].copias(carta("volta")), estoque[0].copias(carta("volta")) - 1);
    EXPECT_EQ(e.estoque[0].copias(carta("raio")), estoque[0].copias(carta("raio")));
    EXPECT_EQ(e.rodada, rodada);
    // The generator is not rewound, so undoing does not replay the same random draws.
    EXPECT_EQ(e.rng.state(), rng);
    EXPECT_FALSE(e.tem_o_que_desfazer(0));
    EXPECT_FALSE(e._antes[0]);  // the undo card takes no snapshot
    // The card's entry comes before the undo notice.
    ASSERT_GE(e.log.size(), n_log + 2);
    EXPECT_EQ(e.log[n_log].texto, Textos::t("regras.hist_carta", {{"c", DadosDuelo::nome_carta("volta")}}));
    EXPECT_EQ(e.log[n_log + 1].texto, Textos::t("regras.msg_retroceder"));
    EXPECT_EQ(e.log[n_log + 1].tipo, TipoLog::carta);
}

// Checks where the snapshot is taken: before a move, not again before the attack that follows it,
// and after a card played earlier in the same turn.
TEST(Cartas, RetrocederDesfazSoAUltimaAcao) {
    // Side 1 moves and attacks with one piece: the undo goes back to before the move.
    EstadoDuelo e = tabuleiro_com_torres();
    const int nosso = e.adicionar_peca('G', 0, 2, 6).id;
    const int deles = e.adicionar_peca('G', 1, 2, 3).id;
    e.turno = 1;
    e._iniciar_turno();
    ASSERT_TRUE(e.mover(e.peca_por_id(deles), {2, 5}));
    ASSERT_TRUE(e.agir(e.peca_por_id(deles), e.peca_por_id(nosso)));
    // The attack ends side 1's turn, so the undo card below is played by side 0.
    ASSERT_EQ(e.turno, 0);
    e.mao.clear();
    e.mao.push_back(static_cast<int8_t>(carta("volta")));
    e.fase = Fase::carta;
    ASSERT_TRUE(e.jogar_carta("volta"));
    // Both halves of the action are gone: the attacker is back at (2, 3) instead of (2, 5), and
    // its victim is at 6 again.
    EXPECT_EQ(e.peca_por_id(deles)->casa(), (Casa{2, 3}));
    EXPECT_EQ(e.peca_por_id(nosso)->hp, 6);

    // A card and then an action: only the action is undone.
    EstadoDuelo c = tabuleiro_com_torres();
    c.adicionar_peca('G', 0, 0, 8);
    const int g = c.adicionar_peca('G', 1, 2, 3).id;
    c.turno = 1;
    c._iniciar_turno();
    c.mao.clear();
    c.mao.push_back(static_cast<int8_t>(carta("furia")));
    c.fase = Fase::carta;
    ASSERT_TRUE(c.jogar_carta("furia", c.peca_por_id(g)));
    // With side 0's warrior far away at (0, 8), the move alone completes the action and passes the
    // turn, so the next card is side 0's.
    ASSERT_TRUE(c.mover(c.peca_por_id(g), {2, 4}));
    c.mao.clear();
    c.mao.push_back(static_cast<int8_t>(carta("volta")));
    c.fase = Fase::carta;
    ASSERT_TRUE(c.jogar_carta("volta"));
    EXPECT_EQ(c.peca_por_id(g)->casa(), (Casa{2, 3}));
    // The bonus of 2 survives because the move's snapshot already contained it.
    EXPECT_EQ(c.peca_por_id(g)->ab, 2);
}
