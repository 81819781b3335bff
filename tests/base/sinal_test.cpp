/*
 * Checks signals: receiver order, connection lifetime, one-shot and deferred delivery, and changes
 * made by a receiver during an emission.
 */
#include "base/sinal.hpp"

#include <gtest/gtest.h>

#include <memory>

TEST(Signal, ReceptoresNaOrdemEFimComODono) {
    base::Signal<int> s;
    std::vector<int> visto;
    auto dono = std::make_unique<base::ScopedConnections>();
    *dono += s.connect([&](int v) { visto.push_back(v); });
    s.connect([&](int v) { visto.push_back(v * 10); });
    s.emit(1);
    // Destroying the owner disconnects its receiver. The other one, whose returned connection was
    // dropped, stays connected and still adds 20.
    dono.reset();
    s.emit(2);
    EXPECT_EQ(visto, (std::vector<int>{1, 10, 20}));
}

TEST(Signal, UmaVezEDiferido) {
    base::Signal<std::string> s;
    int vezes = 0;
    std::string diferido;
    s.connect([&](const std::string&) { ++vezes; }, {.one_shot = true});
    s.connect([&](const std::string& v) { diferido += v; }, {.deferred = true});
    auto cancelado = s.connect([&](const std::string& v) { diferido += "!" + v; }, {.deferred = true});
    s.emit("a");
    s.emit("b");
    // Both emissions have already queued calls for this receiver; disconnecting before the queue
    // runs must cancel them, or "!a" and "!b" would appear.
    cancelado.disconnect();
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(diferido, "");
    base::run_deferred();
    EXPECT_EQ(diferido, "ab");
}

TEST(Signal, MudancasDuranteEmissao) {
    base::Signal<> s;
    int a = 0, b = 0;
    base::Connection ca;
    // Declared first and assigned here, so the receiver can disconnect itself while it is being
    // called.
    ca = s.connect([&] {
        ++a;
        ca.disconnect();
        s.connect([&] { ++b; });
    });
    s.emit();
    EXPECT_EQ(b, 0);  // connected during the emission: called next time
    s.emit();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(s.receivers(), 1u);
}

TEST(Signal, ReceptorQueApagaOSinal) {
    auto s = std::make_unique<base::Signal<>>();
    // The receiver clears the list that the emission is walking, its own entry included.
    base::Connection c = s->connect([&] { s->disconnect_all(); });
    s->emit();
    s.reset();
    EXPECT_FALSE(c.connected());
    c.disconnect();  // harmless after the signal died
}
