// How a match against the computer starts through Partida::iniciar: what
// the level gives the computer, and the biomes a first match may draw.
#include <algorithm>
#include <string>

#include "engine/io/settings.hpp"
#include "game/regras/deck_duelo.hpp"
#include "jogo/scenes/duelo/partida_fixture.hpp"

namespace {

class PartidaInicio : public PartidaTest {
protected:
    Partida& comecar(const std::function<void(Partida&)>& ajustar, bool demo = false) {
        if (partida) {
            tree_.root().remove_child(*partida);
            if (hud) hud->queue_free();
            hud = nullptr;
            quadro();
        }
        Partida& p = criar(demo, ajustar);
        p.iniciar("GGLLAACMS", true);
        return p;
    }
    // The computer's deck, its letters in order.
    static std::string deck_do_lado(const EstadoDuelo& e, int lado) {
        std::string d;
        for (const PecaDuelo& q : e.pecas)
            if (q.o == lado && q.t != DadosDuelo::TORRE) d += q.t;
        std::sort(d.begin(), d.end());
        return d;
    }
    static bool forte(std::string d) {
        return std::any_of(DeckDuelo::DECKS_FORTES.begin(), DeckDuelo::DECKS_FORTES.end(), [&](std::string_view f) {
            std::string s(f);
            std::sort(s.begin(), s.end());
            return s == d;
        });
    }
};

// Only the top level gives the computer a strong deck, three more tower
// life and a card more in hand; the demo gets none of it at any level.
TEST_F(PartidaInicio, NivelTresDaVantagemAoComputador) {
    struct Caso {
        int nivel;
        bool demo;
        bool deck_forte;
        int vida, cartas;
    };
    for (Caso c : {Caso{0, false, false, 0, 0}, Caso{1, false, false, 0, 0}, Caso{2, false, false, 0, 0},
                   Caso{3, false, true, 3, 1}, Caso{3, true, false, 0, 0}}) {
        SCOPED_TRACE("nivel " + std::to_string(c.nivel) + (c.demo ? " demo" : ""));
        for (int64_t semente : {3, 11, 19, 27}) {
            eng::settings().set("sonda/semente", semente);
            Partida& p = comecar([&](Partida& x) { x.nivel_ia = c.nivel; }, c.demo);
            ASSERT_TRUE(p.e);
            const PecaDuelo* t0 = p.e->torre(0);
            const PecaDuelo* t1 = p.e->torre(1);
            ASSERT_TRUE(t0 && t1);
            EXPECT_EQ(t1->hp - t0->hp, c.vida);
            EXPECT_EQ(t1->mx - t0->mx, c.vida);
            EXPECT_EQ(p.e->cartas_extra[1], c.cartas);
            EXPECT_EQ(p.e->cartas_extra[0], 0);
            const std::string deck = deck_do_lado(*p.e, 1);
            EXPECT_EQ(forte(deck), c.deck_forte) << deck;
        }
    }
}

// The first match after the tutorial draws its biome from the green ones
// only, whatever the seed; without the flag other biomes come up.
TEST_F(PartidaInicio, SoVerdeSorteiaBiomaVerde) {
    const auto verde = [](int b) {
        return std::find(DadosDuelo::BIOMAS_VERDES.begin(), DadosDuelo::BIOMAS_VERDES.end(), b) !=
               DadosDuelo::BIOMAS_VERDES.end();
    };
    int fora = 0;
    for (bool so_verde : {true, false})
        for (int64_t semente = 1; semente <= 12; ++semente) {
            eng::settings().set("sonda/semente", semente);
            Partida& p = comecar([&](Partida& x) { x.so_verde = so_verde; });
            ASSERT_TRUE(p.e && p.e->bioma);
            if (so_verde) {
                EXPECT_TRUE(verde(p.e->bioma->indice)) << "semente " << semente;
            } else {
                fora += !verde(p.e->bioma->indice);
            }
        }
    EXPECT_GT(fora, 0);
}

}  // namespace
