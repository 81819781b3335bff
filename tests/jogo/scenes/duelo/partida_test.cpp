/*
 * Plays the match controller on the fixture's virtual clock: a full match by taps, the demo
 * restarting by itself, and shorter checks of a card's effects, the turn text's colour and the
 * hand after a language change. The tests act through the HUD's signals, the fixture's taps or an
 * event handed to the animator, and then step frames. Before acting as the player they wait until
 * the controller is free, with no search running. They read the duel state directly to choose
 * moves and to check results.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/label.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/regras/evento_duelo.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/scenes/duelo/animador_eventos.hpp"
#include "game/scenes/duelo/efeitos_3d.hpp"
#include "game/scripts/textos.hpp"
#include "game/ui/duelo/hud/carta_ui.hpp"
#include "game/ui/duelo/hud/hud_duelo_partes.hpp"
#include "game/ui/tema/estilo.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"

namespace {

// Writes to melhor the cell of casas with the smallest cheb distance to side 1's tower, and
// returns that tower so the caller can measure the distance again. On a tie the first cell wins:
// distances 4, 2, 2 give the second cell. With no tower or no cells it returns null and leaves
// melhor untouched.
const PecaDuelo* mais_perto_da_torre(const EstadoDuelo& e, const std::vector<Casa>& casas, Casa& melhor) {
    const PecaDuelo* t = e.torre(1);
    if (!t || casas.empty()) return nullptr;
    melhor = *std::min_element(casas.begin(), casas.end(),
                               [&](Casa a, Casa b) { return cheb(a, t->casa()) < cheb(b, t->casa()); });
    return t;
}

}  // namespace

// A whole match against the computer, played as a player would: the card
// through the HUD's notification, every board action by taps at the cells'
// screen points, the computer's turns on the worker thread, every event
// played on the virtual clock, up to the end panel.
TEST_F(PartidaTest, PartidaInteiraContraOComputadorPorToques) {
    Partida& p = criar(false, [](Partida& c) { c.nivel_ia = 0; });
    p.iniciar("GGLLAACMS", true);
    ASSERT_TRUE(p.e);
    EXPECT_TRUE(p._intro) << "a partida nova abre com o bioma";

    int jogadas = 0, vezes_pensando = 0, toques = 0;
    std::set<int> rodadas_da_ia;
    const double limite = 3000;  // seconds of match time
    // The match is over once the end has been shown for the current _geracao; the time limit stops
    // a stuck match from looping forever.
    while (tree_.time() < limite && p._fim_mostrado != p._geracao) {
        // Sampled before passo(), which waits for a running search to end; after that wait the
        // search would no longer be seen.
        if (p.pensando()) {
            ++vezes_pensando;
            rodadas_da_ia.insert(p.e->rodada);
        }
        passo();
        const EstadoDuelo& e = *p.e;
        // fim can be set some frames before the end panel shows, so a finished duel is skipped
        // here while the loop keeps stepping.
        if (!p._livre() || p.pensando() || e.fim >= 0 || e.turno != 0) continue;
        ++jogadas;
        switch (e.fase) {
            case Fase::carta: {
                const std::string id(DadosDuelo::id_carta(e.mao[0]));
                hud->carta_escolhida.emit(id);
                break;
            }
            case Fase::alvo: {
                const PecaDuelo* alvo = nullptr;
                // The loop has no break, so the last valid target in the list is the one tapped.
                for (const PecaDuelo& q : e.pecas)
                    if (q.viva() && e.alvo_valido_carta(e.carta_alvo, &q)) alvo = &q;
                ASSERT_NE(alvo, nullptr) << "uma carta de alvo sem alvo válido";
                tocar_casa(alvo->casa());
                ++toques;
                break;
            }
            case Fase::casa: {
                const auto casas = e.casas_carta(e.carta_alvo, e.turno);
                ASSERT_FALSE(casas.empty());
                tocar_casa(casas[0]);
                ++toques;
                break;
            }
            case Fase::acao: {
                // Attack when a piece can, else walk towards the enemy tower, else pass.
                const PecaDuelo* ator = nullptr;
                const PecaDuelo* alvo = nullptr;
                Casa destino;
                // The same state as e, without const, for the calls to alvos().
                EstadoDuelo& m = *p.e;
                // With a piece pending, only that piece may be the actor: it takes its first
                // target, or the turn is passed when it has none.
                if (e.pendente >= 0) {
                    ator = e.peca_por_id(e.pendente);
                    auto as = m.alvos(ator);
                    if (as.empty()) {
                        hud->passar_turno.emit();
                        break;
                    }
                    alvo = as[0];
                } else {
                    for (const PecaDuelo& q : e.pecas) {
                        if (!q.viva() || q.o != 0 || !DadosDuelo::e_personagem(q.t)) continue;
                        if (auto as = m.alvos(&q); !as.empty()) {
                            ator = &q;
                            alvo = as[0];
                            break;
                        }
                    }
                    if (!ator) {
                        // 99 means no walk found yet. The comparison is strict, so the first piece
                        // wins a tie: best cells at distances 5, 3 and 3 choose the second piece.
                        int melhor = 99;
                        for (const PecaDuelo& q : e.pecas) {
                            if (!q.viva() || q.o != 0 || !DadosDuelo::e_personagem(q.t)) continue;
                            Casa c;
                            if (const PecaDuelo* t = mais_perto_da_torre(e, e.movimentos(&q), c)) {
                                if (cheb(c, t->casa()) < melhor) {
                                    melhor = cheb(c, t->casa());
                                    ator = &q;
                                    destino = c;
                                }
                            }
                        }
                    }
                }
                if (!ator) {
                    hud->passar_turno.emit();
                    break;
                }
                // Cells and id are copied before the taps, because ator and alvo point into the
                // state that the taps change.
                const Casa de = ator->casa();
                const Casa para = alvo ? alvo->casa() : destino;
                const int id = ator->id;
                // A pending piece is not tapped again; the tap on the target alone completes its
                // move.
                if (e.pendente < 0) {
                    tocar_casa(de);
                    ASSERT_EQ(p._sel, id) << "o toque seleciona a peça da casa";
                    // Gives the paint of a cell, or -1 for a cell with no highlight, so a missing
                    // one fails the comparison.
                    const auto pintura = [&](Casa c) {
                        auto it = p.destaques().find(c);
                        return it == p.destaques().end() ? -1 : int(it->second);
                    };
                    // alvos() may also list the player's own pieces, and those are expected in the
                    // healing paint instead of the attack paint.
                    const int esperado = !alvo          ? Tabuleiro3D::MOVER
                                         : alvo->o == 0 ? Tabuleiro3D::CURAR
                                                        : Tabuleiro3D::ATACAR;
                    EXPECT_EQ(pintura(de), Tabuleiro3D::SELECIONADA);
                    EXPECT_EQ(pintura(para), esperado);
                }
                // The hash is compared right after the tap with no frame between, so the move has
                // to reach the state inside the tap itself.
                const uint32_t antes = JogadaOnline::hash_estado(e);
                tocar_casa(para);
                toques += 2;
                EXPECT_NE(JogadaOnline::hash_estado(*p.e), antes) << "a jogada mudou o estado";
                break;
            }
        }
    }
    ASSERT_EQ(p._fim_mostrado, p._geracao)
        << "a partida não acabou em " << limite << " s (rodada " << p.e->rodada << ", fase " << nome_fase(p.e->fase)
        << ", vez " << p.e->turno << ", ocupado " << p._ocupado << ", intro " << p._intro << ", pensando "
        << p.pensando() << ", tempo " << tree_.time() << ")";
    EXPECT_GE(p.e->fim, 0);
    EXPECT_EQ(p._fim_mostrado, p._geracao);
    EXPECT_GT(jogadas, 5);
    EXPECT_GT(toques, 5);
    EXPECT_GT(vezes_pensando, 0) << "o computador pensou na thread";
    EXPECT_FALSE(rodadas_da_ia.empty());
    // Turns alternate by round and the player has the odd ones, so a search seen in round 3 would
    // mean thinking out of turn.
    for (int r : rodadas_da_ia) EXPECT_EQ(r % 2, 0) << "o computador só pensa na vez dele";
    EXPECT_TRUE(p.e->eventos.empty()) << "todos os eventos foram tocados";
    EXPECT_EQ(p._cash_estado, estado_cash::SEM_CONTA) << "sem carteira o jogador conta como fora da conta";
    EXPECT_FALSE(p._ocupado);
}

// The demo behind the menu: the computer against itself without a HUD,
// restarting by itself with a new biome each time.
TEST_F(PartidaTest, DemoJogaSozinhaERecomeca) {
    Partida& p = criar(true);
    // The deck comes from a generator with its own fixed seed, so it is the same on every run.
    base::Pcg32 rng(3);
    p.iniciar(DeckDuelo::aleatorio(rng), true);
    std::set<int> lados;
    for (int partidas = 0; partidas < 2; ++partidas) {
        // Both values are taken while the match runs; the restart is then recognised by _geracao
        // moving away from g.
        const int g = p._geracao;
        const int bioma = p._bioma_anterior;
        EXPECT_TRUE(std::find(DadosDuelo::BIOMAS_VERDES.begin(), DadosDuelo::BIOMAS_VERDES.end(), bioma) !=
                    DadosDuelo::BIOMAS_VERDES.end());
        // The clock is not reset between matches, so the 4000 s are shared by both.
        while (p.e->fim < 0 && tree_.time() < 4000) {
            if (p.pensando()) lados.insert(p.e->turno);
            passo();
        }
        ASSERT_GE(p.e->fim, 0) << "a demo não acabou";
        // The end alone must not start a new match; that comes only after the wait below.
        EXPECT_EQ(p._geracao, g);
        // The wait runs from the end of the last events' animations (a tower's fall takes up to 3 s).
        ASSERT_TRUE(tree_.run_until([&] { return p._geracao != g; }, Partida::ESPERA_DEMO + 4, 1.0 / 30))
            << "a demo recomeça sozinha";
        EXPECT_NE(p._bioma_anterior, bioma) << "o bioma da partida anterior não se repete";
        EXPECT_LT(p.e->fim, 0);
    }
    EXPECT_EQ(lados, (std::set<int>{0, 1})) << "o computador joga pelos dois lados";
}

// Playing a card must raise its effects in the arena and keep the controller busy until they end.
// The card is written into the hand first, so the test does not depend on what was dealt. Once the
// controller is free again, the duel must have left the card phase.
TEST_F(PartidaTest, CartaJogadaTocaSuaSequenciaNaArena) {
    criar(false, [](Partida& p) { p.nivel_ia = 0; });
    partida->iniciar("GGLLAACMS", true);
    ASSERT_TRUE(ate_livre());
    ASSERT_EQ(partida->e->fase, Fase::carta);
    ASSERT_TRUE(arena->efeitos && arena->cartas);
    // The war cry needs no target: its rings and pillar rise at the player's tower.
    partida->e->mao[0] = DadosDuelo::indice_carta("grito");
    auto efeitos_vivos = [&] {
        int n = 0;
        // A node queued for deletion can still be among the children, so it is left out of the
        // count.
        for (size_t i = 0; i < arena->efeitos->child_count(); ++i)
            n += arena->efeitos->child(i)->name() == "Feixe" && !arena->efeitos->child(i)->is_queued_for_deletion();
        return n;
    };
    const int antes = efeitos_vivos();
    hud->carta_escolhida.emit("grito");
    // One short step: long enough for the effects to appear, short enough for the sequence to be
    // still running when _ocupado is checked.
    passo(0.1);
    EXPECT_GT(efeitos_vivos(), antes);
    EXPECT_TRUE(partida->_ocupado) << "the playback waits for the sequence";
    ASSERT_TRUE(ate_livre());
    EXPECT_NE(partida->e->fase, Fase::carta);
}

// A "turno" event paints the turn text in the colour of the side it names,
// whatever side the state has reached meanwhile.
TEST_F(PartidaTest, EventoDeTurnoPintaAVezComOLadoDoEvento) {
    criar(false, [](Partida& p) { p.nivel_ia = 0; });
    partida->iniciar("GGLLAACMS", true);
    ASSERT_TRUE(ate_livre());
    ASSERT_EQ(partida->e->turno, 0);
    auto* vez = hud->find<eng::Control>("Vez", true);
    ASSERT_NE(vez, nullptr);
    auto* texto = vez->find<eng::Label>("Label");
    ASSERT_NE(texto, nullptr);
    // Side 0's colour is confirmed first, so the change below can only come from the event.
    EXPECT_EQ(texto->theme_color("font_color"), hud::clarear(Estilo::COR_TIME[0], 0.25f));
    // The event goes straight to the animator and the state is not touched, so the event names
    // side 1 while the duel is still on side 0's turn.
    eng::spawn(partida->animador->animar(evento::turno(1)));
    passo();
    EXPECT_EQ(texto->theme_color("font_color"), hud::clarear(Estilo::COR_TIME[1], 0.25f));
}

// The language changed from the options sheet opened in a match: the cards
// of the hand dealt before say their names and copies left in the new one.
TEST_F(PartidaTest, TrocarALinguaRefazOsTextosDaMao) {
    Partida& p = criar(false, [](Partida& c) { c.nivel_ia = 0; });
    p.iniciar("GGLLAACMS", true);
    ASSERT_TRUE(ate_livre());
    ASSERT_EQ(p.e->fase, Fase::carta);
    // 60 frames of 1/30 s give the dealt hand two seconds to settle before its texts are read.
    for (int i = 0; i < 60; ++i) passo();
    // Gathers the text of every label below the hand's cards, passed through the label's own
    // translation so that it matches what is displayed. Cards whose reference is already empty are
    // skipped.
    auto textos = [&] {
        std::vector<std::string> r;
        for (const auto& ref : hud->cartas_mao())
            if (CartaUI* c = ref.get()) {
                std::function<void(eng::Node&)> ver = [&](eng::Node& n) {
                    if (auto* l = dynamic_cast<eng::Label*>(&n)) r.push_back(l->translate(l->text()));
                    for (size_t i = 0; i < n.child_count(); ++i) ver(*n.child(i));
                };
                ver(*c);
            }
        return r;
    };
    auto tem = [](const std::vector<std::string>& v, std::string_view s) {
        return std::any_of(v.begin(), v.end(), [&](const std::string& t) { return t.find(s) != std::string::npos; });
    };
    const std::string id(DadosDuelo::id_carta(p.e->mao[0]));
    const std::vector<std::string> antes = textos();
    ASSERT_TRUE(tem(antes, "Restam"));
    Textos::trocar("en");
    passo();
    const std::vector<std::string> depois = textos();
    // Read while English is still active, since the description follows the current language.
    const std::string desc_en = DadosDuelo::desc_carta(id);
    // The language is global, so it goes back before the checks; a failed ASSERT returns at once
    // and would otherwise leave English to the tests that follow.
    Textos::trocar("pt_BR");
    EXPECT_FALSE(tem(depois, "Restam"));
    EXPECT_TRUE(tem(depois, " left"));
    // Were the two descriptions equal, finding the English one afterwards would prove nothing.
    ASSERT_FALSE(tem(antes, desc_en)) << "the description reads the same in both languages";
    EXPECT_TRUE(tem(depois, desc_en));
}
