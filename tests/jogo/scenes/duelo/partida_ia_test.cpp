// The computer's turn in the match controller, its search held on a clock
// the test lets go: a plan whose first step the live duel refuses ends in a
// pass, and leaving the match during a search cancels it and waits for it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "jogo/scenes/duelo/partida_fixture.hpp"
#include "regras/partida_aleatoria.hpp"

namespace {

// A search clock that holds its first reader until let go, then moves a
// millisecond at every read; it counts the reads.
class RelogioPreso final : public base::Relogio {
public:
    int64_t ms() const override {
        const int64_t n = leituras.fetch_add(1);
        if (n == 0) {
            chegou = true;
            while (!solto) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return n;
    }
    int64_t unix_s() const override { return 0; }

    mutable std::atomic<int64_t> leituras{0};
    mutable std::atomic<bool> chegou{false};
    std::atomic<bool> solto{false};
};

class PartidaIA : public PartidaTest {
protected:
    ~PartidaIA() override { preso_.solto = true; }

    Partida& comecar(int nivel) {
        Partida& p = criar(false, [&](Partida& c) {
            c.nivel_ia = nivel;
            c.recursos_ia = {&preso_, &ruido_};
        });
        p.iniciar("GGLLAACMS", true);
        EXPECT_TRUE(ate_livre());
        return p;
    }
    // The player's turn played straight on the duel (passing wherever it
    // may), then the controller takes the next step: the computer's turn.
    void entregar_a_vez(Partida& p) {
        std::vector<Lance> lances;
        while (p.e->turno == 0 && p.e->fim < 0) {
            lances_legais(*p.e, lances);
            ASSERT_FALSE(lances.empty()) << nome_fase(p.e->fase);
            auto l = std::find_if(lances.begin(), lances.end(), [](const Lance& x) { return x.tipo == Lance::Tipo::passar; });
            aplicar_lance(*p.e, l != lances.end() ? *l : lances.front(), true);
        }
        p.e->eventos.clear();
        p._proximo_passo();
    }

    RelogioPreso preso_;
};

// The duel changes under the search (every piece of the computer frozen):
// the plan's first step is refused, nothing of it is applied and the turn
// passes back to the player.
TEST_F(PartidaIA, PassoRecusadoPassaAVez) {
    Partida& p = comecar(0);
    entregar_a_vez(p);
    ASSERT_TRUE(tree_.run_until([&] { return preso_.chegou.load(); }, 30, 1.0 / 30));
    ASSERT_EQ(p.e->turno, 1);
    ASSERT_EQ(p.e->fase, Fase::acao) << "the plan's search holds the clock";
    std::vector<Casa> casas;
    for (PecaDuelo& q : p.e->pecas)
        if (q.o == 1) {
            q.congelada = 2;
            casas.push_back(q.casa());
        }
    const int rodada = p.e->rodada;
    preso_.solto = true;
    ASSERT_TRUE(tree_.run_until([&] { return p.e->turno == 0 && p._livre() && !p.pensando(); }, 30, 1.0 / 30));
    EXPECT_EQ(p.e->rodada, rodada + 1);
    std::vector<Casa> depois;
    for (const PecaDuelo& q : p.e->pecas)
        if (q.o == 1) depois.push_back(q.casa());
    EXPECT_TRUE(depois == casas) << "the computer's pieces stayed where they were";
}

// Leaving the match while the computer searches cancels the search and
// waits for its thread: the search stops reading the clock as soon as it is
// let go, and not at all once the match is gone.
TEST_F(PartidaIA, SairDuranteABuscaCancelaEJunta) {
    Partida& p = comecar(3);
    entregar_a_vez(p);
    ASSERT_TRUE(tree_.run_until([&] { return preso_.chegou.load(); }, 30, 1.0 / 30));
    ASSERT_TRUE(p.pensando());
    std::atomic<bool> saindo{false};
    std::thread soltar([&] {
        while (!saindo) std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        preso_.solto = true;
    });
    saindo = true;
    tree_.root().remove_child(p);  // returns once the search has ended
    partida = nullptr;
    soltar.join();
    const int64_t lidas = preso_.leituras.load();
    EXPECT_LT(lidas, 100) << "a search left alone reads the clock for its whole 4 s budget";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(preso_.leituras.load(), lidas) << "no thread reads on after the match left";
}

}  // namespace
