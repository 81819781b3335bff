/*
 * Feeds synthetic touches to a live duel scene and checks whether they select, inspect, arm a
 * power or play a move. Most tests lay out a small board with base(), hand it to comecar(), which
 * installs it and waits until the scene is free, and then send input through entrada() or the tap
 * helpers. Results are read from the scene's selection fields and painted cells, and from the duel
 * state in partida->e. Ids are looked up after comecar(), because the board has been moved into
 * the scene by then. The card-phase test starts a whole match through iniciar() instead.
 */
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/os/app_events.hpp"
#include "game/regras/jogada_online.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"

namespace {

// A board of our own: both towers, and the pieces each test places, in the
// action phase of side 0 against the computer.
class ToqueTest : public PartidaTest {
protected:
    EstadoDuelo base() {
        // Pieces are given as class letter, side, column and row, so side 0's tower stands on row
        // 0 and side 1's on row 10, both in column 2.
        EstadoDuelo e = EstadoDuelo::vazio(5);
        e.contra_ia = true;
        e.adicionar_peca('T', 0, 2, 0);
        e.adicionar_peca('T', 1, 2, 10);
        return e;
    }
    // Takes the board by value and moves it into the scene. The scene is created on the first call
    // only, so a test may call this again to swap in a fresh board.
    void comecar(EstadoDuelo e) {
        if (!partida) criar(false, [](Partida& p) { p.contra_ia = true; });
        partida->contra_ia = true;
        partida->_comecar(std::make_unique<EstadoDuelo>(std::move(e)), false);
        ASSERT_TRUE(ate_livre());
        firmar_camera();
    }
    // A press and a release `d` px to the right of the cell's centre.
    void tocar_e_soltar(Casa c, float d) {
        firmar_camera();
        const eng::Vec2 a = ponto_da_casa(c);
        partida->entrada({.type = eng::InputType::Press, .pointer = 0, .position = a, .touch = true, .pressed = true});
        const eng::Vec2 b{a.x + d, a.y};
        // The Move already carries the release position, so the full distance is known before the
        // finger lifts. It is sent even when `d` is 0.
        partida->entrada({.type = eng::InputType::Move,
                          .pointer = 0,
                          .position = b,
                          .delta = {d, 0},
                          .touch = true,
                          .pressed = true});
        partida->entrada({.type = eng::InputType::Release, .pointer = 0, .position = b, .touch = true});
    }
    // Answers -1 for an empty cell, the value _sel and _insp also hold when nothing is chosen, so
    // ask only for cells known to hold a piece.
    int id_em(Casa c) {
        const PecaDuelo* p = partida->e->peca_em(c.x, c.y);
        return p ? p->id : -1;
    }
};

}  // namespace

// Pins the limit between tap and drag: a release 21 px away still selects, one 22 px away does
// not.
TEST_F(ToqueTest, ToqueOuArrastoPelaDistancia) {
    EstadoDuelo e = base();
    e.adicionar_peca('G', 0, 2, 4);
    comecar(std::move(e));
    // Cells are far wider than the threshold, so the release stays on the piece's cell.
    for (auto [d, toque] : {std::pair{0.0f, true}, {21.0f, true}, {22.0f, false}, {60.0f, false}}) {
        // Without this reset the 21 px round would tap a piece already selected by the 0 px round,
        // which deselects it and would look like a drag.
        partida->_sel = -1;
        tocar_e_soltar({2, 4}, d);
        EXPECT_EQ(partida->_sel >= 0, toque) << "soltar a " << d << " px";
    }
}

TEST_F(ToqueTest, DoisDedosSaoPincaAteTodosSairem) {
    EstadoDuelo e = base();
    e.adicionar_peca('G', 0, 2, 4);
    comecar(std::move(e));
    const eng::Vec2 a = ponto_da_casa({2, 4});
    auto ev = [&](eng::InputType t, int dedo, eng::Vec2 p) {
        partida->entrada(
            {.type = t, .pointer = dedo, .position = p, .touch = true, .pressed = t != eng::InputType::Release});
    };
    ev(eng::InputType::Press, 0, a);
    ev(eng::InputType::Press, 1, {a.x + 200, a.y});
    // The second finger leaves first and neither finger has moved, so finger 0's release looks
    // just like a tap on the piece. Only the memory of the second finger rules it out.
    ev(eng::InputType::Release, 1, {a.x + 200, a.y});
    ev(eng::InputType::Release, 0, a);
    EXPECT_EQ(partida->_sel, -1) << "uma pinça não é toque";
    tocar(a);
    EXPECT_GE(partida->_sel, 0) << "depois de todos os dedos saírem, um toque volta a ser toque";
}

// A finger down when the window loses its focus or the game goes to the
// background: its release is no tap.
TEST_F(ToqueTest, FocoPerdidoOuPausaEsquecemODedo) {
    EstadoDuelo e = base();
    e.adicionar_peca('G', 0, 2, 4);
    comecar(std::move(e));
    auto janela = [](Uint8 w) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = w;
        return ev;
    };
    auto app = [](Uint32 t) {
        SDL_Event ev{};
        ev.type = t;
        return ev;
    };
    const struct {
        const char* nome;
        SDL_Event antes, depois;
    } casos[] = {
        {"foco perdido", janela(SDL_WINDOWEVENT_FOCUS_LOST), janela(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {"pausa", app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND)},
    };
    const eng::Vec2 p = ponto_da_casa({2, 4});
    for (const auto& c : casos) {
        // Starts both cases from no selection, so a failure in the first cannot spill into the
        // second.
        partida->_sel = -1;
        partida->entrada({.type = eng::InputType::Press, .pointer = 0, .position = p, .touch = true, .pressed = true});
        // Loss and return both fall between press and release. The scene is active again when the
        // finger lifts, at the very point it pressed, so neither distance nor a paused state
        // explains the missing selection.
        eng::app_events().handle(c.antes);
        eng::app_events().handle(c.depois);
        partida->entrada({.type = eng::InputType::Release, .pointer = 0, .position = p, .touch = true});
        EXPECT_EQ(partida->_sel, -1) << c.nome;
    }
    tocar(p);
    EXPECT_GE(partida->_sel, 0) << "a new tap after it works";
}

TEST_F(ToqueTest, SelecaoInspecaoEDesmarcar) {
    EstadoDuelo e = base();
    e.adicionar_peca('G', 0, 2, 4);
    e.adicionar_peca('A', 1, 2, 8);
    comecar(std::move(e));
    const int g = id_em({2, 4}), a = id_em({2, 8});
    tocar_casa({2, 4});
    EXPECT_EQ(partida->_sel, g);
    EXPECT_EQ(partida->destaques().at({2, 4}), Tabuleiro3D::SELECIONADA);
    EXPECT_EQ(partida->destaques().at({2, 5}), Tabuleiro3D::MOVER);
    EXPECT_EQ(partida->aneis().count(g), 1u);
    tocar_casa({2, 4});
    EXPECT_EQ(partida->_sel, -1) << "o segundo toque desmarca";
    tocar_casa({2, 8});
    EXPECT_EQ(partida->_insp, a);
    EXPECT_EQ(partida->_sel, -1);
    EXPECT_EQ(partida->destaques().at({2, 8}), Tabuleiro3D::INSPECIONADA);
    EXPECT_EQ(partida->aneis().at(a), Partida::COR_INSPECAO);
    // {2, 8} is still inspected here, so this tap has something to clear.
    tocar_casa({0, 5});
    EXPECT_EQ(partida->_insp, -1) << "uma casa vazia limpa tudo";
    EXPECT_TRUE(partida->destaques().empty());
    EXPECT_EQ(partida->mensagem_atual(), "partida.msg_faca_acao");
}

TEST_F(ToqueTest, PecaQueAndouInspecionaOuAtaca) {
    EstadoDuelo e = base();
    e.adicionar_peca('G', 0, 2, 4);
    e.adicionar_peca('A', 1, 2, 9);  // out of the warrior's reach
    e.adicionar_peca('L', 1, 3, 6);
    comecar(std::move(e));
    const int g = id_em({2, 4}), arq = id_em({2, 9}), lan = id_em({3, 6});
    tocar_casa({2, 4});
    // From {2, 5} the lancer at {3, 6} is one column and one row away, while the archer at {2, 9}
    // is four rows off.
    tocar_casa({2, 5});  // moves next to the lancer: may still attack
    ASSERT_TRUE(ate_livre());
    // A piece that has walked but may still attack is kept as `pendente`; the next taps must not
    // lose it.
    ASSERT_EQ(partida->e->pendente, g);
    EXPECT_EQ(partida->_sel, g);
    tocar_casa({2, 9});
    EXPECT_EQ(partida->_insp, arq) << "um inimigo fora de alcance só é inspecionado";
    EXPECT_EQ(partida->_sel, g) << "sem perder a peça pendente";
    EXPECT_EQ(partida->e->pendente, g);
    const int vida = partida->e->peca_por_id(lan)->hp;
    tocar_casa({3, 6});
    ASSERT_TRUE(ate_livre());
    // Compares with the life noted before, not a fixed damage. The lancer must survive the blow,
    // since it is looked up again by id.
    EXPECT_LT(partida->e->peca_por_id(lan)->hp, vida) << "um inimigo ao alcance é atacado";
}

TEST_F(ToqueTest, ComOPoderArmadoUmaCasaDeAndarNaoEJogada) {
    EstadoDuelo e = base();
    e.adicionar_peca('W', 0, 2, 4);
    e.adicionar_peca('G', 1, 2, 5);
    comecar(std::move(e));
    const int w = id_em({2, 4}), inimigo = id_em({2, 5});
    tocar_casa({2, 4});
    ASSERT_EQ(partida->_poder(partida->sel()), "enraizar");
    // Emitting the HUD's signal stands for pressing its button. _construindo then holds the id of
    // the piece whose power is armed, or -1 for none.
    hud->construir_torre.emit();
    ASSERT_EQ(partida->_construindo, w);
    EXPECT_EQ(partida->mensagem_atual(), "partida.msg_enraizar");
    EXPECT_EQ(partida->destaques().at({2, 5}), Tabuleiro3D::ALVO_CARTA) << "a peça que as raízes prendem";
    // Asks the rules for a legal step, so the tap below would be a real move if the power were not
    // armed.
    const auto movs = partida->e->movimentos(partida->sel());
    ASSERT_FALSE(movs.empty());
    EXPECT_EQ(partida->destaques().count(movs[0]), 0u) << "armado, as casas de andar não são pintadas";
    tocar_casa(movs[0]);
    EXPECT_EQ(partida->e->peca_por_id(w)->casa(), (Casa{2, 4})) << "armado, uma casa de andar não é jogada";
    EXPECT_EQ(partida->_sel, -1);
    EXPECT_EQ(partida->_construindo, -1) << "a seleção limpa desarma";

    tocar_casa({2, 4});
    hud->construir_torre.emit();
    hud->construir_torre.emit();
    EXPECT_EQ(partida->_construindo, -1) << "o botão desarma o que armou";
    // The two emits above cancel out and leave the piece selected, so one more arms it without a
    // new tap.
    hud->construir_torre.emit();
    tocar_casa({2, 5});
    // Checked before waiting: the rules state holds the roots at once, whatever is still being
    // shown.
    EXPECT_GT(partida->e->peca_por_id(inimigo)->presa, 0) << "armado, a casa do poder solta as raízes";
    ASSERT_TRUE(ate_livre());
}

TEST_F(ToqueTest, BarreiraDoGolemComUmaOuDuasParceiras) {
    // The one-partner round goes first because it finishes its move. The other stops with the
    // first cell marked, and no later round starts from that.
    for (bool uma : {true, false}) {
        SCOPED_TRACE(uma ? "uma parceira" : "duas parceiras");
        EstadoDuelo e = base();
        e.adicionar_peca('J', 0, 0, 4);
        comecar(std::move(e));
        const int id = id_em({0, 4});
        const PecaDuelo* golem = partida->e->peca_por_id(id);
        tocar_casa(golem->casa());
        ASSERT_EQ(partida->_poder(golem), "barreira");
        hud->construir_torre.emit();
        Casa c;
        bool achou = false;
        for (Casa k : partida->e->casas_barreira(golem)) {
            // Takes the first cell whose partner count fits the round: exactly one when `uma`, any
            // other count otherwise.
            if ((partida->_parceiras(golem, k).size() == 1) == uma) {
                c = k;
                achou = true;
                break;
            }
        }
        ASSERT_TRUE(achou);
        tocar_casa(c);
        if (uma) {
            // With a single partner there is nothing left to choose, so one tap plays the whole
            // move.
            ASSERT_TRUE(ate_livre());
            EXPECT_EQ(partida->e->barreira_do_golem(partida->e->peca_por_id(id)), 2)
                << "uma só parceira: a barreira sobe já";
        } else {
            EXPECT_EQ(partida->_barreira_a, c) << "o primeiro toque marca a primeira casa";
            EXPECT_EQ(partida->mensagem_atual(), "partida.msg_barreira_2");
            for (Casa k : partida->_parceiras(golem, c))
                EXPECT_EQ(partida->destaques().at(k), Tabuleiro3D::CURAR) << "as parceiras ficam pintadas";
            EXPECT_EQ(partida->destaques().at(c), Tabuleiro3D::ALVO_CARTA);
            EXPECT_EQ(partida->e->barreira_do_golem(golem), 0);
        }
    }
}

TEST_F(ToqueTest, NaFaseDeCartaUmaPecaChamaAMao) {
    criar(false, [](Partida& p) { p.nivel_ia = 0; });
    partida->iniciar("GGLLAACMS", true);
    ASSERT_TRUE(ate_livre());
    ASSERT_EQ(partida->e->fase, Fase::carta);
    audio_.clear_played();
    const PecaDuelo* minha = nullptr;
    // There is no break, so the last matching warrior wins; either would do.
    for (const PecaDuelo& q : partida->e->pecas)
        if (q.o == 0 && q.t == 'G') minha = &q;
    ASSERT_NE(minha, nullptr);
    tocar_casa(minha->casa());
    EXPECT_EQ(partida->mensagem_atual(), "partida.msg_primeiro_carta");
    EXPECT_EQ(partida->_sel, -1);
    EXPECT_EQ(partida->e->fase, Fase::carta);

    // A card that is not in the hand is no move.
    const uint32_t antes = JogadaOnline::hash_estado(*partida->e);
    std::string fora;
    // The hand holds card indices, so each id is turned into its index before the search. The last
    // card not in hand is kept.
    for (const Carta& c : DadosDuelo::CARTAS)
        if (std::find(partida->e->mao.begin(), partida->e->mao.end(), DadosDuelo::indice_carta(c.id)) ==
            partida->e->mao.end())
            fora = std::string(c.id);
    hud->carta_escolhida.emit(fora);
    hud->carta_escolhida.emit("nao_existe");
    EXPECT_EQ(JogadaOnline::hash_estado(*partida->e), antes);
    EXPECT_FALSE(partida->_ocupado);
}

TEST_F(ToqueTest, TorreInspecionadaMostraOAlcance) {
    EstadoDuelo e = base();
    comecar(std::move(e));
    tocar_casa({2, 10});
    const auto& d = partida->destaques();
    EXPECT_EQ(d.at({2, 10}), Tabuleiro3D::INSPECIONADA);
    // {0, 8} and {4, 8} are two columns and two rows from the tower, so its reach is a square of
    // two cells that includes the corners.
    EXPECT_EQ(d.at({0, 8}), Tabuleiro3D::INSP_MOVER);
    EXPECT_EQ(d.at({4, 8}), Tabuleiro3D::INSP_MOVER);
    EXPECT_EQ(d.count({2, 7}), 0u) << "três linhas já estão fora do alcance da torre";
}
