/*
 * Checks the hourly counts of matches, kept in a file and sent to the server in batches. contar
 * adds to the line of the current hour; enviar sends a batch, and its numbers are subtracted once
 * the server confirms them, so a failed send loses nothing. The hour and the pause between sends
 * come from a virtual clock, while the exchange with the server takes real time, so esperar_envio
 * moves both along.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/config.hpp"
#include "base/relogio.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/settings.hpp"
#include "game/scripts/online/fluxo_partidas.hpp"
#include "game/scripts/online/rede.hpp"
#include "jogo/scripts/online/servidor_teste.hpp"

class FluxoPartidasTest : public ::testing::Test {
protected:
    FluxoPartidasTest() : usuario_(pasta_.caminho()) {
        // The true switches the counting on. With false, nothing is counted unless a test server
        // is set.
        FluxoPartidas::configurar(&usuario_, true, &relogio_);
        Rede::configurar(&usuario_);
    }
    ~FluxoPartidasTest() override {
        FluxoPartidas::configurar(nullptr);
        Rede::configurar(nullptr);
    }
    // A line's key is the start of its hour in Unix seconds plus the kind, and a missing line
    // reads as 0, the same as one that was dropped.
    int64_t conta(int64_t hora) {
        return base::ler_config(usuario_, FluxoPartidas::ARQUIVO, "p", std::to_string(hora) + "|ia", 0).get<int64_t>();
    }
    size_t linhas() {
        base::Config c;
        c.carregar(usuario_, FluxoPartidas::ARQUIVO);
        return c.chaves("p").size();
    }
    // Writes past contar, so its limit on lines does not apply until the next count.
    void encher(int n, int64_t desde) {
        base::editar_config(usuario_, FluxoPartidas::ARQUIVO, [&](base::Config& c) {
            for (int i = 0; i < n; ++i) c.definir("p", std::to_string(desde + i * 3600) + "|ia", 1);
        });
    }
    // Steps the tree in real time until the send is over.
    bool esperar_envio(double limite_s = 12) {
        // Also true when no send ever began, so tests that need one look at em_curso first.
        for (double t = 0; t < limite_s; t += 0.01) {
            arvore_.step(0.01);
            relogio_.avancar(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!FluxoPartidas::em_curso()) return true;
        }
        return false;
    }
    int64_t hora() const { return relogio_.unix_s() / 3600 * 3600; }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    // Starts half past an hour, so the waits in these tests, of about two minutes at most, do not
    // cross into the next one.
    base::RelogioVirtual relogio_{1000000, 1767225600 + 1800};
    eng::SceneTree arvore_;
};

TEST_F(FluxoPartidasTest, ContagemLimitada) {
    // The 61st call is lost: a line stops at 60.
    for (int i = 0; i < 61; ++i) FluxoPartidas::contar("ia");
    EXPECT_EQ(conta(hora()), 60);
    // A kind that is not counted adds no line.
    FluxoPartidas::contar("online");
    EXPECT_EQ(linhas(), 1u);
    // With the current hour this makes 101 lines; the next count cuts them to 96, dropping the
    // five oldest.
    encher(100, hora() - 200 * 3600);
    FluxoPartidas::contar("ia");
    EXPECT_EQ(linhas(), 96u);
    EXPECT_EQ(conta(hora() - 200 * 3600), 0) << "as horas mais velhas saem";
    EXPECT_EQ(conta(hora()), 60);
}

TEST_F(FluxoPartidasTest, DesligadoNadaConta) {
    FluxoPartidas::configurar(&usuario_, false, &relogio_);
    FluxoPartidas::contar("ia");
    FluxoPartidas::enviar();
    EXPECT_FALSE(usuario_.existe(FluxoPartidas::ARQUIVO));
    EXPECT_EQ(FluxoPartidas::em_curso(), nullptr);
}

TEST_F(FluxoPartidasTest, EnvioConfirmadoSubtraiOQueFoi) {
    ServidorTeste servidor;
    ASSERT_TRUE(servidor.vivo());
    base::editar_config(usuario_, Rede::OPCOES,
                        [&](base::Config& c) { c.definir("online", "servidor", servidor.endereco()); });
    encher(70, hora() - 100 * 3600);
    // Lines without a valid hour and kind: they cannot be sent and must not stay behind.
    base::editar_config(usuario_, FluxoPartidas::ARQUIVO, [](base::Config& c) {
        c.definir("p", "x|ia", 3);
        c.definir("p", "5|outro", 3);
    });
    for (int i = 0; i < 5; ++i) FluxoPartidas::contar("ia");
    FluxoPartidas::enviar();
    arvore_.step(0.01);
    ASSERT_NE(FluxoPartidas::em_curso(), nullptr);
    FluxoPartidas::contar("ia");  // counted while the batch travels
    FluxoPartidas::contar("ia");
    ASSERT_TRUE(esperar_envio());
    // 70 old hours and the current one make 71 good lines. The 64 oldest go, leaving six old ones
    // and the current hour with its 5 + 2 counts.
    EXPECT_EQ(linhas(), 71u - 64u) << "64 linhas foram e confirmadas; as erradas sumiram";
    EXPECT_EQ(conta(hora()), 7) << "a hora atual ficou de fora do lote (é a mais nova no arquivo)";
    // Acknowledged: the next send may start at once.
    FluxoPartidas::enviar();
    arvore_.step(0.01);
    EXPECT_NE(FluxoPartidas::em_curso(), nullptr);
    ASSERT_TRUE(esperar_envio());
    EXPECT_EQ(linhas(), 0u);
}

TEST_F(FluxoPartidasTest, SemServidorFicaTudoEEsperaOIntervalo) {
    base::editar_config(usuario_, Rede::OPCOES,
                        [&](base::Config& c) { c.definir("online", "servidor", "127.0.0.1:1"); });
    FluxoPartidas::contar("ia");
    FluxoPartidas::enviar();
    arvore_.step(0.01);
    ASSERT_TRUE(esperar_envio());
    EXPECT_EQ(conta(hora()), 1);
    FluxoPartidas::enviar();
    arvore_.step(0.01);
    EXPECT_EQ(FluxoPartidas::em_curso(), nullptr) << "menos de 120 s desde o último envio";
    relogio_.avancar(121 * 1000);
    FluxoPartidas::enviar();
    arvore_.step(0.01);
    EXPECT_NE(FluxoPartidas::em_curso(), nullptr);
}

// Off the phone the counts run only with a test server set, and go to it.
TEST_F(FluxoPartidasTest, ComServidorDeTesteContaEEnviaParaEle) {
    ServidorTeste servidor;
    ASSERT_TRUE(servidor.vivo());
    FluxoPartidas::configurar(&usuario_, false, &relogio_);
    // The options file points to an address where no server is expected, so a confirmed batch
    // shows that the setting goes before it.
    base::editar_config(usuario_, Rede::OPCOES,
                        [&](base::Config& c) { c.definir("online", "servidor", "127.0.0.1:1"); });
    eng::settings().set("sonda/servidor", servidor.endereco());
    FluxoPartidas::contar("ia");
    FluxoPartidas::contar("ia");
    EXPECT_EQ(conta(hora()), 2);
    FluxoPartidas::enviar();
    arvore_.step(0.01);
    EXPECT_NE(FluxoPartidas::em_curso(), nullptr);
    const bool acabou = esperar_envio();
    // Erased before the ASSERT, which returns at once on failure and would leave the setting to
    // later tests.
    eng::settings().erase("sonda/servidor");
    ASSERT_TRUE(acabou);
    EXPECT_EQ(linhas(), 0u) << "o servidor de teste confirmou o lote";
}
