// Counts heap allocations while a state is copied: the computer copies the
// state many times per decision, so a copy must stay one allocation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "game/regras/estado_duelo.hpp"
#include "tabuleiro_teste.hpp"

namespace {
thread_local bool contando = false;
thread_local size_t alocacoes = 0;
}  // namespace

// The sanitizers bring allocators of their own; the count runs without them.
#ifndef __SANITIZE_ADDRESS__
namespace {
void* alocar(std::size_t n) noexcept {
    if (contando) ++alocacoes;
    return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = alocar(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return alocar(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return alocar(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#endif

TEST(EstadoDuelo, ClonarAlocaUmaVez) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "allocations are counted only without the address sanitizer";
#endif
    EstadoDuelo e = EstadoDuelo::novo("GGLLAACMS", "AAABBBDOO", true, 12);
    for (int i = 0; i < 6; ++i) passar_sem_carta(e);
    for (int i = 0; i < 10; ++i) e.adicionar_peca('G', i % 2, i % 5, 4 + i / 5);
    e._guardar_antes();
    ASSERT_EQ(e.pecas.size(), 30u);
    ASSERT_FALSE(e.log.empty());
    ASSERT_FALSE(e.eventos.empty());

    alocacoes = 0;
    contando = true;
    EstadoDuelo c = e.clonar();
    contando = false;
    EXPECT_LE(alocacoes, 1u);
    EXPECT_EQ(c.pecas.size(), 30u);
}
