// The computer against the rules: every move the model generates is a legal
// action of the duel state with the same outcome, the model misses none, and
// every plan step is accepted by the live state.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/regras/estado_duelo.hpp"
#include "game/regras/ia_duelo.hpp"
#include "ia_teste.hpp"
#include "relogios_teste.hpp"
#include "tabuleiro_teste.hpp"

namespace {

std::vector<int> codigos(IADuelo& ia, int s) {
    const int n = ia._gerar(s, 1000, 0);
    std::vector<int> r;
    for (int k = 0; k < n; ++k) r.push_back(static_cast<int>(ia._pilha[static_cast<size_t>(k)] & IADuelo::MASCARA_JOGADA));
    return r;
}

// Every piece of the state against its slot; a piece the state created
// against the spare slot on its cell.
void mesmas_pecas(const IADuelo& ia, const EstadoDuelo& e) {
    for (const PecaDuelo& p : e.pecas) {
        int i = slot_de(ia, p.id);
        if (i < 0 && p.viva())
            for (int k = 0; k < ia._n; ++k)
                if (ia._id[k] < 0 && ia._hp[k] > 0 && ia._x[k] == p.x && ia._y[k] == p.y) i = k;
        if (i < 0) {
            EXPECT_FALSE(p.viva()) << p.texto();
            continue;
        }
        ASSERT_EQ(ia._hp[i] > 0, p.viva()) << p.texto();
        if (!p.viva()) continue;
        EXPECT_EQ(IADuelo::CLASSES[static_cast<size_t>(ia._t[i])], p.t) << p.texto();
        EXPECT_EQ(ia._hp[i], p.hp) << p.texto();
        EXPECT_EQ(ia._sh[i], p.sh) << p.texto();
        EXPECT_EQ(ia._o[i], p.o) << p.texto();
        EXPECT_EQ(ia._x[i], p.x) << p.texto();
        EXPECT_EQ(ia._y[i], p.y) << p.texto();
        EXPECT_EQ(ia._mvd[i], p.mvd) << p.texto();
        if (p.t == 'N') {
            EXPECT_EQ(ia._fe[i], p.fe) << p.texto();
        }
        EXPECT_EQ(ia._ob[i], p.obra) << p.texto();
        EXPECT_EQ(ia._fl[i], (p.acordada ? 1 : 0) | (p.danificada ? 2 : 0)) << p.texto();
    }
    EXPECT_EQ(ia._mapa, e.mapa);
}

// The live actions of side s, as the model's codes would name them.
std::set<int> acoes_vivas(const EstadoDuelo& e, const IADuelo& ia, int s) {
    std::set<int> r;
    for (const PecaDuelo& p : e.pecas) {
        if (!p.viva() || p.o != s) continue;
        const int i = slot_de(ia, p.id);
        for (Casa c : e.movimentos(&p)) r.insert((i << 6) | (c.y * 5 + c.x));
        for (const PecaDuelo* q : e.alvos(&p)) r.insert(IADuelo::ACAO | (i << 6) | slot_de(ia, q->id));
        for (Casa c : e.pedras_quebraveis(&p))
            for (int d = 0; d < 4; ++d)
                if (p.casa() + IADuelo::ORT[static_cast<size_t>(d)] == c)
                    r.insert(IADuelo::ACAO | (i << 6) | (IADuelo::QUEBRA + d));
        if (ia._vaga[i] < 0) continue;  // a builder with its arrow towers all standing
        for (Casa c : e.casas_construir(&p))
            for (int d = 0; d < 8; ++d)
                if (p.casa() + IADuelo::VIZ8[static_cast<size_t>(d)] == c)
                    r.insert(IADuelo::ACAO | (i << 6) | (IADuelo::CONSTROI + d));
    }
    return r;
}

EstadoDuelo em_acao(uint64_t semente) {
    EstadoDuelo e = posicao_aleatoria(semente);
    e.acoes = 2;  // so a spent action does not start the other side's turn
    return e;
}

}  // namespace

TEST(IARegras, CodigosSaoAsAcoesDoEstado) {
    for (uint64_t semente = 1; semente <= 150; ++semente) {
        SCOPED_TRACE(semente);
        const EstadoDuelo e = em_acao(semente);
        auto ia = carregado(e);
        const std::vector<int> cs = codigos(*ia, e.turno);
        EXPECT_EQ(std::set<int>(cs.begin(), cs.end()), acoes_vivas(e, *ia, e.turno));
    }
}

TEST(IARegras, CadaCodigoDaOMesmoQueAJogada) {
    for (uint64_t semente = 1; semente <= 150; ++semente) {
        SCOPED_TRACE(semente);
        const EstadoDuelo e = em_acao(semente);
        auto ia = carregado(e);
        for (int code : codigos(*ia, e.turno)) {
            SCOPED_TRACE(code);
            EstadoDuelo c = e.clonar();
            const PassoIA passo = ia->_jogada(code);
            ASSERT_TRUE(c.aplicar_jogada(passo)) << passo.acao;
            ia->_aplicar(code);
            mesmas_pecas(*ia, c);
            // After a move, each attack the root tries and the decline.
            const int p = (code >> 6) & 63;
            if (!(code & IADuelo::ACAO) && ia->_hp[p] > 0) {
                ASSERT_EQ(c.pendente >= 0, ia->_melhor_alvo(p) >= 0);
                for (int j = 0; j < ia->_n; ++j) {
                    if (!ia->_pode_alvo(p, j)) continue;
                    EstadoDuelo d = c.clonar();
                    const int marca = ia->_und_top;
                    const PassoIA ataque = ia->_jogada(IADuelo::ACAO | (p << 6) | j);
                    ASSERT_TRUE(d.aplicar_jogada(ataque));
                    ia->_aplicar(IADuelo::ACAO | (p << 6) | j);
                    mesmas_pecas(*ia, d);
                    ia->_desfazer(marca);
                }
                if (c.pendente >= 0) {
                    EXPECT_TRUE(c.aplicar_jogada({"nao_atacar", ia->_id[p]}));
                }
            }
            ia->_desfazer(0);
        }
    }
}

// Plans at every budget shape, applied step by step to the live state.
TEST(IARegras, PassosDoPlanoAceitosENuncaVazioComLance) {
    for (uint64_t semente = 1; semente <= 80; ++semente) {
        SCOPED_TRACE(semente);
        EstadoDuelo e = posicao_aleatoria(semente);
        e.acoes = 1 + static_cast<int>(semente % 2);
        auto ia = carregado(e);
        const bool ha_lance = !acoes_vivas(e, *ia, e.turno).empty();
        RelogioQueAnda anda(static_cast<int64_t>(semente % 3));
        const std::vector<PassoIA> plano =
            IADuelo::planejar(e, 5, IADuelo::PROF_MAX, 0.0, nullptr, static_cast<int>(semente % 3), {.relogio = &anda});
        EXPECT_EQ(plano.empty(), !ha_lance);
        const int s = e.turno;
        for (const PassoIA& p : plano) ASSERT_TRUE(e.aplicar_jogada(p)) << p.acao << " " << p.id;
        if (!plano.empty()) {
            EXPECT_TRUE(e.turno != s || e.fim >= 0);  // the plan spent the turn
        }
    }
}

TEST(IARegras, RaizesDoGuardiao) {
    // Two unrooted, unfrozen enemies of class value 3.0 next to the guardian: 8.0.
    auto montar = [] {
        EstadoDuelo e = tabuleiro_com_torres();
        e.adicionar_peca('W', 0, 2, 5);
        e.adicionar_peca('G', 1, 1, 4);
        e.adicionar_peca('G', 1, 3, 4);
        e.adicionar_peca('G', 0, 0, 9);
        return e;
    };
    {
        const EstadoDuelo e = montar();
        const std::vector<PassoIA> p = IADuelo::planejar(e, 1000, 1);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].acao, "enraizar");
        EXPECT_EQ(p[0].casa, (Casa{2, 5}));
        EstadoDuelo c = e.clonar();
        EXPECT_TRUE(c.aplicar_jogada(p[0]));
    }
    {
        // A pending attack: no power.
        EstadoDuelo e = montar();
        e.pendente = e.pecas.back().id;
        for (const PassoIA& p : IADuelo::planejar(e, 1000, 1)) {
            EXPECT_NE(p.acao, "enraizar");
        }
    }
    {
        // A plan that begins with an attack is kept: a rooted warrior next to the enemy tower.
        EstadoDuelo e = montar();
        e.adicionar_peca('G', 0, 2, 1).presa = 1;
        const std::vector<PassoIA> p = IADuelo::planejar(e, 1000, 1);
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p[0].acao, "agir");
    }
}

TEST(IARegras, BarreiraDoGolem) {
    // One enemy character near the tower; the golem's only pair has one cell
    // between them, within two cells of the enemy.
    EstadoDuelo e = tabuleiro_com_torres();
    for (int c = 0; c < 55; ++c) e.mapa[static_cast<size_t>(c)] = DadosDuelo::PEDRA;
    for (Casa c : {Casa{2, 10}, Casa{2, 0}, Casa{0, 10}, Casa{4, 0}, Casa{3, 8}, Casa{4, 8}, Casa{1, 6}})
        e.mapa[static_cast<size_t>(c.y * 5 + c.x)] = DadosDuelo::GRAMA;
    const int golem = e.adicionar_peca('J', 0, 4, 7).id;
    e.adicionar_peca('G', 0, 0, 10);
    e.adicionar_peca('G', 1, 1, 6);
    e.adicionar_peca('G', 1, 4, 0);
    const PecaDuelo* j = e.peca_por_id(golem);
    ASSERT_EQ(e.pares_barreira(j).size(), 1u);
    const std::vector<PassoIA> p = IADuelo::planejar(e, 1000, 1);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].acao, "barreira");
    EXPECT_EQ(p[0].id, golem);
    EstadoDuelo c = e.clonar();
    EXPECT_TRUE(c.aplicar_jogada(p[0]));
}
