/*
 * Plays seeded random duels through the rules and checks what must hold after each move. One test
 * watches whole playouts through the callback of jogar_partida, running invariantes on the state
 * and looking at the queued events and the log. Another walks playouts itself and tries each
 * listed move on two clones, one per road. The last two pin repeatability: one seed played twice
 * gives equal event dumps, and the legal moves of a fixed set of seeds add up to a stored number.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/regras/estado_duelo.hpp"
#include "partida_aleatoria.hpp"
#include "tabuleiro_teste.hpp"

namespace {

// Seeds 1 to 300; duelo_da_semente passes semente % 3 == 0 to the new duel, so 100 of them play
// with that setting on.
constexpr int SEMENTES = 300;

// The invariants of the duel state; answers what is broken, "" when nothing.
std::string invariantes(const EstadoDuelo& e) {
    std::array<int, EstadoDuelo::NCASAS> vivas{};
    std::set<int> ids;
    // Starting from 0 forces ids to be positive and strictly rising, which also rules out
    // duplicates.
    int anterior = 0;
    std::array<int, 2> torres{};
    for (const auto& p : e.pecas) {
        if (p.id <= anterior) return "ids fora de ordem: " + p.texto();
        anterior = p.id;
        if (p.id >= e._prox_id) return "id nao reservado: " + p.texto();
        // Must come before the cell index y * W + x below, which would leave the array for a piece
        // off the board.
        if (!EstadoDuelo::dentro(p.x, p.y)) return "fora do tabuleiro: " + p.texto();
        // Counted before dead pieces are skipped, so a fallen tower still counts for its side.
        if (p.t == DadosDuelo::TORRE && (p.o == 0 || p.o == 1)) ++torres[static_cast<size_t>(p.o)];
        if (!p.viva()) continue;
        if (++vivas[static_cast<size_t>(p.y * DadosDuelo::W + p.x)] > 1) return "duas pecas na casa: " + p.texto();
        if (e.terreno(p.x, p.y) == DadosDuelo::PEDRA) return "peca na pedra: " + p.texto();
        if (p.sh < 0 || p.congelada < 0 || p.presa < 0 || p.maldicao < 0 || p.obra < 0 || p.recarga < 0)
            return "contador negativo: " + p.texto();
    }
    if (torres != std::array<int, 2>{1, 1}) return "torres por lado";
    if (e.pendente != -1 && e.fase != Fase::acao) return "pendente fora da fase de acao";
    if (e.carta_alvo != -1 && e.fase != Fase::alvo && e.fase != Fase::casa) return "carta esperando fora de alvo/casa";
    if (e.fim >= 0 && (e.fase != Fase::acao || !e.mao.empty())) return "duelo acabado com mao ou fase";
    std::set<int> mao(e.mao.begin(), e.mao.end());
    if (mao.size() != e.mao.size()) return "carta repetida na mao";
    // An allowance of 1 extra card for the side to act lets the hand reach 4.
    if (e.mao.size() > 3u + static_cast<size_t>(e.cartas_extra[static_cast<size_t>(e.turno)])) return "mao grande";
    if (e.fim < 0 && (e.turno != 0 && e.turno != 1)) return "lado invalido";
    return {};
}

}  // namespace

TEST(PartidaAleatoria, PropriedadesDeCadaLance) {
    for (int s = 1; s <= SEMENTES; ++s) {
        SCOPED_TRACE(s);
        int fins = 0;
        // Holds the failure of the first bad move: later calls return at once, while the playout
        // itself runs on.
        std::string falha;
        auto observar = [&](const EstadoDuelo& e, const Lance&, const std::vector<EventoDuelo>& evs) {
            if (!falha.empty()) return;
            for (size_t i = 0; i < evs.size(); ++i) {
                if (evs[i].tipo == TipoEvento::fim) {
                    ++fins;
                    if (i + 1 != evs.size()) falha = "fim nao e o ultimo evento do lance";
                }
                if (evs[i].tipo == TipoEvento::contra_ataque &&
                    (i + 1 == evs.size() || evs[i + 1].tipo != TipoEvento::ataque || evs[i + 1].classe != 'L' ||
                     evs[i + 1].id != evs[i].id))
                    falha = "contra-ataque sem o ataque do lanceiro";
            }
            // With MAX + 5 entries written, the log must hold MAX of them, numbered 6 to MAX + 5.
            if (e.log.size() > ListaLog::MAX || e.log.size() != std::min<size_t>(ListaLog::MAX, e._log_n))
                falha = "tamanho do registro";
            for (size_t i = 0; i + 1 < e.log.size(); ++i)
                if (e.log[i + 1].n != e.log[i].n + 1) falha = "numeracao do registro";
            if (!e.log.empty() && e.log.back().n != e._log_n) falha = "ultimo numero do registro";
            if (std::string r = invariantes(e); !r.empty()) falha = r;
            if (e.fim >= 0) {
                // The calls below would change the state if one were accepted, so they run on a
                // clone.
                EstadoDuelo c = e.clonar();
                std::vector<Lance> ls;
                lances_legais(c, ls);
                if (!ls.empty() || c.passar_turno() || c.tempo_esgotado() || c.desistir(0) || c.nao_atacar() ||
                    c.jogar_carta(0) || c.mover(&c.pecas[2], {c.pecas[2].x, c.pecas[2].y - 1}))
                    falha = "lance aceito depois do fim";
            }
        };
        const ResultadoPartida r = jogar_partida(s, observar);
        EXPECT_EQ(falha, "");
        EXPECT_FALSE(r.recusado);
        // A playout stopped by LANCES_MAX still has fim at -1 and fails here.
        EXPECT_GE(r.fim, 0);
        EXPECT_EQ(fins, 1);
        if (!falha.empty()) break;
    }
}

// Every listed move is accepted, and both roads into the state (three card
// steps and the named actions, or one card call and the plan steps) leave the
// same duel and the same events.
TEST(PartidaAleatoria, CadaLanceLegalEAceitoPelosDoisCaminhos) {
    std::vector<Lance> ls;
    for (int s = 1; s <= 40; ++s) {
        SCOPED_TRACE(s);
        base::Pcg32 rng;
        EstadoDuelo e = duelo_da_semente(s, rng);
        int passos = 0;
        bool ok = true;
        while (e.fim < 0 && passos++ < LANCES_MAX && ok) {
            lances_legais(e, ls);
            ASSERT_FALSE(ls.empty());
            for (const Lance& l : ls) {
                // Fresh clones for each move keep e as the common starting point of the whole
                // list.
                EstadoDuelo a = e.clonar(), b = e.clonar();
                const bool ra = aplicar_lance(a, l, false), rb = aplicar_lance(b, l, true);
                ok = ra && rb && mesmo_duelo(a, b) && tipos(a) == tipos(b);
                if (!ok) {
                    ADD_FAILURE() << "lance " << static_cast<int>(l.tipo) << " carta " << l.carta << " p " << l.p
                                  << " q " << l.q << " rodada " << e.rodada;
                    break;
                }
            }
            // No draw is spent on choosing a road here, so these playouts part from those of
            // jogar_partida with the same seed.
            const Lance l = ls[static_cast<size_t>(rng.range(0, static_cast<int64_t>(ls.size()) - 1))];
            ASSERT_TRUE(aplicar_lance(e, l, false));
            e.eventos.clear();
        }
        EXPECT_GE(e.fim, 0);
    }
}

TEST(PartidaAleatoria, MesmaSementeMesmaPartida) {
    std::vector<std::string> a, b;
    auto gravar = [](std::vector<std::string>& saida) {
        return [&saida](const EstadoDuelo&, const Lance&, const std::vector<EventoDuelo>& evs) {
            for (const auto& ev : evs) saida.push_back(ev.para_json().dump());
        };
    };
    const ResultadoPartida ra = jogar_partida(7, gravar(a));
    const ResultadoPartida rb = jogar_partida(7, gravar(b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(ra.legais, rb.legais);
    // Keeps the comparison above from passing on two empty or very short lists.
    EXPECT_GT(a.size(), 100u);
}

// A change of the rules changes this number; when the change is meant, the
// playout tool prints the new one.
TEST(PartidaAleatoria, AssinaturaDasRegras) {
    // Moves are picked by index, so merely reordering the list of legal moves can also change the
    // sum.
    EXPECT_EQ(assinatura_regras(), 148895);
}
