/*
 * Covers the virtual clock, the queue of deferred calls and the log sink.
 */
#include "base/relogio.hpp"

#include <gtest/gtest.h>

#include "base/diferido.hpp"
#include "base/log.hpp"

TEST(Relogio, VirtualAvancaOsDois) {
    base::RelogioVirtual r(100, 1000);
    r.avancar(600);
    EXPECT_EQ(r.ms(), 700);
    EXPECT_EQ(r.unix_s(), 1000);
    r.avancar(600);
    // The two steps add up to 1200 ms, so the seconds move once: part seconds carry over between
    // calls.
    EXPECT_EQ(r.unix_s(), 1001);
    EXPECT_GE(base::relogio_real().ms(), 0);
}

TEST(Diferido, ChamadasQueEnfileiramOutrasRodamNoMesmoPasso) {
    std::vector<int> ordem;
    base::defer([&] {
        ordem.push_back(1);
        base::defer([&] { ordem.push_back(3); });
    });
    base::defer([&] { ordem.push_back(2); });
    // Call 3 is queued while 1 runs, so it lands behind 2, yet this same run still reaches it and
    // counts it.
    EXPECT_EQ(base::run_deferred(), 3u);
    EXPECT_EQ(ordem, (std::vector<int>{1, 2, 3}));
    // The call requeues itself until the count reaches 0, so it runs 15 times: 10 under the cap,
    // then 5.
    int restam = 15;
    std::function<void()> de_novo = [&] {
        if (--restam > 0) base::defer(de_novo);
    };
    base::defer(de_novo);
    EXPECT_EQ(base::run_deferred(10), 10u);  // the cap stops a call that keeps queuing itself
    EXPECT_EQ(base::deferred_pending(), 1u);
    EXPECT_EQ(base::run_deferred(), 5u);
}

TEST(Log, PrefixoDoSubsistema) {
    std::vector<std::string> linhas;
    base::set_log_sink([&](base::Nivel, const std::string& l) { linhas.push_back(l); });
    base::aviso("Textos", "chave sem texto: x");
    base::info("", "sem prefixo");
    // The sink refers to the local list, so it must be removed before the test returns.
    base::set_log_sink(nullptr);
    EXPECT_EQ(linhas, (std::vector<std::string>{"Textos: chave sem texto: x", "sem prefixo"}));
}
