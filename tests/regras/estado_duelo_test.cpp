/*
 * Checks the duel state as plain data: piece and terrain lookups, copying, the bounded log, and
 * the events handed to the animator. Boards are set up by hand, from tabuleiro_com_torres or an
 * empty duel, except where copying needs a duel that already has some history. Cloning is tested
 * from both ends, what has to be separate and what the two states share. Log entries go in at once
 * through _registrar or wait in _adiar until _soltar_pendentes, while events are built by the
 * evento functions, written out by para_json and taken in order from FilaEventos.
 */
#include "game/regras/estado_duelo.hpp"

#include <gtest/gtest.h>

#include <set>

#include "base/json.hpp"
#include "tabuleiro_teste.hpp"

namespace {

using base::Json;

// The two passes bring the turn back to side 0 and leave events in the queue and lines in the log.
// The clone tests assert both before relying on them.
EstadoDuelo duelo_tipico() {
    EstadoDuelo e = EstadoDuelo::novo("GGLLAACMS", "AAABBBDOO", false, 77);
    passar_sem_carta(e);
    passar_sem_carta(e);
    return e;
}

}  // namespace

TEST(EstadoDuelo, ConsultasDePecas) {
    EstadoDuelo e = tabuleiro_com_torres();
    PecaDuelo& morta = e.adicionar_peca('G', 0, 1, 5);
    morta.hp = 0;
    // The towers hold ids 1 and 2, so this piece gets 3 and the next one 4. The id is kept because
    // later lookups go by id, not through the reference.
    int id_morta = morta.id;
    PecaDuelo& viva = e.adicionar_peca('L', 1, 1, 5);
    EXPECT_EQ(viva.id, 4);
    EXPECT_EQ(viva.hp, 4);
    EXPECT_EQ(viva.mx, 4);
    EXPECT_EQ(viva.criador, -1);
    EXPECT_EQ(viva.fe, 1);
    EXPECT_EQ(e.peca_em(1, 5)->t, 'L');  // the dead one underneath is passed over
    EXPECT_EQ(e.peca_por_id(id_morta)->t, 'G');
    EXPECT_EQ(e.peca_por_id(99), nullptr);
    e.torre(1)->hp = 0;
    EXPECT_EQ(e.torre(1)->id, 2);  // dead towers are still found
    // Side 1's tower stands at (2, 0). With hp 0 it no longer occupies its cell, although torre()
    // still returns it.
    EXPECT_EQ(e.peca_em(2, 0), nullptr);
    EXPECT_TRUE(e.tem_personagens(1));
    // Side 0 has just its tower and the dead warrior left, and neither counts as a character.
    EXPECT_FALSE(e.tem_personagens(0));
    EXPECT_EQ(e.personagens(1).size(), 1u);
    // Ids keep counting past the dead.
    EXPECT_EQ(e.adicionar_peca('G', 0, 0, 5).id, 5);
    // The towers stand at (2, 10) and (2, 0), so the larger of the two axis distances is 10. The
    // second one being dead makes no difference here.
    EXPECT_EQ(EstadoDuelo::cheb(*e.peca_por_id(1), *e.peca_por_id(2)), 10);
    EXPECT_EQ(e.peca_pendente(), nullptr);
}

TEST(EstadoDuelo, TerrenoForaDoTabuleiro) {
    EstadoDuelo e = EstadoDuelo::vazio();
    // The map is stored row by row, five cells to a row: index 54 is 10 * 5 + 4, the cell (4, 10),
    // the last one on the board.
    e.mapa[54] = DadosDuelo::AGUA;
    e.mapa[0] = DadosDuelo::PEDRA;
    struct Caso {
        int x, y, terreno;
    };
    // Both coordinates have to be checked before the index is formed. Without that, (5, 0) would
    // give index 5 and read the cell (0, 1), and (0, 11) would give 55, one past the end.
    const Caso casos[] = {{0, 0, 1},   {4, 10, 3},  {2, 5, 0},    {-1, 0, -1}, {5, 0, -1},
                          {0, -1, -1}, {0, 11, -1}, {-1, -1, -1}, {4, 11, -1}, {1000000, 3, -1}};
    for (const auto& c : casos) EXPECT_EQ(e.terreno(c.x, c.y), c.terreno) << c.x << "," << c.y;
}

TEST(PecaDuelo, CopiaETexto) {
    PecaDuelo p;
    p.id = 3;
    p.t = 'G';
    p.o = 1;
    p.x = 2;
    p.y = 9;
    p.hp = 5;
    p.mx = 6;
    EXPECT_EQ(p.texto(), "G#3(o1 2,9 hp5/6)");
    PecaDuelo q = p.clonar();
    EXPECT_EQ(q, p);
    PecaDuelo r;
    r.id = 8;
    // copiar_de takes over all the compared fields except the id: r stays 8, and setting it to 3
    // is enough to make the two equal.
    r.copiar_de(p);
    EXPECT_EQ(r.id, 8);
    r.id = 3;
    EXPECT_EQ(r, p);
}

// A copy is independent: whatever is done to it leaves the source as it was,
// and it draws exactly what the source would draw next.
TEST(EstadoDuelo, ClonarEIndependente) {
    EstadoDuelo e = duelo_tipico();
    ASSERT_FALSE(e.eventos.empty());
    // A second clone serves as the baseline, since e itself could not show that it had been
    // changed.
    EstadoDuelo referencia = e.clonar();
    EstadoDuelo c = e.clonar();
    // The event queue is not carried over. mesmo_duelo still holds while e has events waiting, so
    // that comparison leaves the queue out.
    EXPECT_TRUE(c.eventos.empty());
    EXPECT_TRUE(mesmo_duelo(c, e));

    // From here on each step writes to a different part of the clone: pieces, map, hand, stock,
    // log, snapshots, flags, result and generator. A part still shared with e would show up in the
    // comparisons below.
    for (auto& p : c.pecas) {
        p.hp -= 1;
        p.congelada = 2;
        p.x = 4 - p.x;
    }
    c.adicionar_peca('J', 0, 2, 5);
    c.mapa.fill(DadosDuelo::AGUA);
    c.mao.clear();
    c.estoque[0].zerar();
    c.estoque[1].definir(0, 5);
    c._registrar("outra", 1, TipoLog::fim);
    c._guardar_antes();
    c.emergencia = {true, true};
    c._sozinha = {true, true};
    c.tempo_esgotado();
    c.desistir(0);
    for (int i = 0; i < 10; ++i) c.rng.next();

    EXPECT_TRUE(mesmo_duelo(e, referencia));
    EXPECT_EQ(e.log.back().texto, referencia.log.back().texto);
    EXPECT_EQ(e._antes[0], referencia._antes[0]);
    EXPECT_EQ(e.fim, -1);

    EstadoDuelo d = e.clonar();
    // d and e draw in step. The ten draws made on c must not have moved e's generator, and d must
    // have taken over its exact position.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(d.rng.next(), e.rng.next()) << i;
    EXPECT_EQ(d.rng.seed(), e.rng.seed());
}

TEST(EstadoDuelo, ClonarCompartilhaOQueNaoMuda) {
    EstadoDuelo e = duelo_tipico();
    EstadoDuelo c = e.clonar();
    EXPECT_EQ(c.bioma, e.bioma);
    EXPECT_EQ(c.ajustes, e.ajustes);
    ASSERT_FALSE(e.log.empty());
    // Equal addresses mean the clone refers to the same log entries and does not duplicate their
    // text. Entries added to one state must therefore not alter those already there.
    EXPECT_EQ(&c.log[0], &e.log[0]);
}

TEST(EstadoDuelo, LogGuardaOs40MaisRecentes) {
    EstadoDuelo e = EstadoDuelo::vazio();
    e.rodada = 7;
    // 41 entries go into a log of 40, so the first drops out. The numbering starts at 1 and is not
    // tied to the position: log[0] then carries n = 2.
    for (int i = 1; i <= 41; ++i) e._registrar("linha " + std::to_string(i), i % 2, TipoLog::carta);
    ASSERT_EQ(e.log.size(), 40u);
    EXPECT_EQ(e.log[0].n, 2);
    EXPECT_EQ(e.log[0].texto, "linha 2");
    EXPECT_EQ(e.log.back().n, 41);
    EXPECT_EQ(e.log.back().para_json(),
              (Json{{"n", 41}, {"texto", "linha 41"}, {"jogador", 1}, {"tipo", "carta"}, {"rodada", 7}}));
    e._registrar("mais", 0, TipoLog::fim);
    EXPECT_EQ(e.log[0].n, 3);
    EXPECT_EQ(e.log.back().n, 42);

    // Held entries wait for the step's own entry, in the order they arose.
    e._adiar("depois 1", 0, TipoLog::torre);
    e._adiar("depois 2", 1, TipoLog::torre);
    e._registrar("causa", 0, TipoLog::ataque);
    // Releasing appends the held entries behind "causa" and leaves the waiting list empty, so a
    // second release would not add them again.
    e._soltar_pendentes();
    EXPECT_EQ(e.log[e.log.size() - 3].texto, "causa");
    EXPECT_EQ(e.log[e.log.size() - 2].texto, "depois 1");
    EXPECT_EQ(e.log.back().texto, "depois 2");
    EXPECT_TRUE(e._log_pend.empty());
}

// The animator's side of each kind: its "tipo" and exactly its fields.
TEST(EventoDuelo, ParaJson) {
    PecaDuelo p;
    p.id = 4;
    p.t = 'G';
    p.o = 1;
    p.x = 2;
    p.y = 3;
    p.hp = 5;
    p.mx = 6;
    // The expected values are compared as text, so key order counts as well as content. An
    // optional field appears only when given: cura has two rows, with and without "templo". In the
    // retroceder row the piece summary shows the fields set above and 0 for those left at their
    // defaults.
    const std::pair<EventoDuelo, const char*> casos[] = {
        {evento::mover(1, {0, 1}, {0, 2}), R"({"tipo":"mover","id":1,"de":[0,1],"para":[0,2]})"},
        {evento::teleporte(1, {0, 1}, {3, 2}), R"({"tipo":"teleporte","id":1,"de":[0,1],"para":[3,2]})"},
        {evento::empurrar(1, {0, 1}, {0, 0}), R"({"tipo":"empurrar","id":1,"de":[0,1],"para":[0,0]})"},
        {evento::pode_atacar(2), R"({"tipo":"pode_atacar","id":2})"},
        {evento::contra_ataque(2, 3), R"({"tipo":"contra_ataque","id":2,"alvo_id":3})"},
        {evento::ataque(-1, 3, 'K', {1, 13}, {1, 4}),
         R"({"tipo":"ataque","id":-1,"alvo_id":3,"classe":"K","de":[1,13],"para":[1,4]})"},
        {evento::dano(3, 2, 1, 4), R"({"tipo":"dano","id":3,"valor":2,"escudo":1,"vida":4})"},
        {evento::morte(1, true), R"({"tipo":"morte","id":1,"torre":true})"},
        {evento::cura(1, 0), R"({"tipo":"cura","id":1,"valor":0})"},
        {evento::cura(1, 1, 9), R"({"tipo":"cura","id":1,"valor":1,"templo":9})"},
        {evento::converter(5, 0), R"({"tipo":"converter","id":5,"dono":0})"},
        {evento::buff(5, "+2/+2"), R"({"tipo":"buff","id":5,"texto":"+2/+2"})"},
        {evento::congelar(5), R"({"tipo":"congelar","id":5})"},
        {evento::descongelar(5), R"({"tipo":"descongelar","id":5})"},
        {evento::prender(5, 2), R"({"tipo":"prender","id":5,"turnos":2})"},
        {evento::soltar(5), R"({"tipo":"soltar","id":5})"},
        {evento::proteger(5), R"({"tipo":"proteger","id":5})"},
        {evento::desproteger(5), R"({"tipo":"desproteger","id":5})"},
        {evento::amaldicoar(5, 3), R"({"tipo":"amaldicoar","id":5,"turnos":3})"},
        {evento::maldicao(5, 2), R"({"tipo":"maldicao","id":5,"restam":2})"},
        {evento::quebrar(5, {1, 2}), R"({"tipo":"quebrar","id":5,"casa":[1,2]})"},
        {evento::construir(5, {1, 2}), R"({"tipo":"construir","id":5,"casa":[1,2]})"},
        {evento::barreira(5, {{1, 2}, {2, 2}}), R"({"tipo":"barreira","id":5,"casas":[[1,2],[2,2]]})"},
        {evento::surgir(6), R"({"tipo":"surgir","id":6})"},
        {evento::invocar(6, {1, 2}, 1), R"({"tipo":"invocar","id":6,"casa":[1,2],"terreno":1})"},
        {evento::enraizar(6, {{1, 2}}), R"({"tipo":"enraizar","id":6,"casas":[[1,2]]})"},
        {evento::obra(6, 2), R"({"tipo":"obra","id":6,"obra":2})"},
        {evento::barreira_pronta(6), R"({"tipo":"barreira_pronta","id":6})"},
        {evento::flecha_pronta(6), R"({"tipo":"flecha_pronta","id":6})"},
        {evento::torre_acorda(1, 0), R"({"tipo":"torre_acorda","id":1,"dono":0})"},
        {evento::torre_danificada(1, 0), R"({"tipo":"torre_danificada","id":1,"dono":0})"},
        {evento::torre_sozinha(1), R"({"tipo":"torre_sozinha","dono":1})"},
        {evento::desmorona(1), R"({"tipo":"desmorona","id":1})"},
        {evento::morte_subita(1, true), R"({"tipo":"morte_subita","id":1,"primeira":true})"},
        {evento::carta(0, "tele", 4, {3, 3}),
         R"({"tipo":"carta","jogador":0,"carta":"tele","alvo_id":4,"casa":[3,3]})"},
        {evento::msg("+1"), R"({"tipo":"msg","texto":"+1"})"},
        {evento::retroceder(1, {ResumoPeca::de(p)}, {{0, 3}}, {}),
         R"({"tipo":"retroceder","jogador":1,"pecas":[{"id":4,"t":"G","o":1,"casa":[2,3],"hp":5,"mx":6,"sh":0,)"
         R"("ab":0,"congelada":0,"obra":0,"presa":0,"protegida":0,"maldicao":0,"recarga":0}],"pedras":[[0,3]],)"
         R"("florestas":[]})"},
        {evento::reabastecer(1), R"({"tipo":"reabastecer","jogador":1})"},
        {evento::turno(0), R"({"tipo":"turno","jogador":0})"},
        {evento::tempo(1), R"({"tipo":"tempo","jogador":1})"},
        {evento::fim(2), R"({"tipo":"fim","vencedor":2})"},
    };
    std::set<TipoEvento> vistos;
    for (const auto& [ev, json] : casos) {
        EXPECT_EQ(base::to_text(ev.para_json()), json);
        vistos.insert(ev.tipo);
    }
    // A set ignores repeats, so the two cura rows count once. The sizes match only if all the
    // kinds have a row, which makes a newly added kind fail here until it gets one.
    EXPECT_EQ(vistos.size(), static_cast<size_t>(N_TIPOS_EVENTO));
}

TEST(EventoDuelo, FilaTiraDaFrenteECopiaVazia) {
    FilaEventos f;
    f.push_back(evento::turno(0));
    f.push_back(evento::turno(1));
    // Copying yields an empty queue, whereas moving, further down, hands over what is still
    // waiting.
    FilaEventos copia = f;
    EXPECT_TRUE(copia.empty());
    EXPECT_EQ(f.pop_front().jogador, 0);
    EXPECT_EQ(f.size(), 1u);
    EXPECT_EQ(f.front().jogador, 1);
    FilaEventos movida = std::move(f);
    // turno(0) was popped before the move, so one entry is left to carry over. Entries already
    // taken must not come back.
    EXPECT_EQ(movida.size(), 1u);
    EXPECT_TRUE(f.empty());  // NOLINT: the moved-from queue is left empty
    movida.pop_front();
    EXPECT_TRUE(movida.empty());
    // A queue that was moved into and then drained has to accept new entries, with the new one at
    // the front.
    movida.push_back(evento::fim(1));
    EXPECT_EQ(movida.front().vencedor, 1);
}
