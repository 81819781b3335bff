// One replaced operator new for the whole test program, counting the
// allocations of the thread that asked while it asks.
#include "contador_alocacoes.hpp"

#include <cstdlib>
#include <new>

namespace {
// Flag and count are per thread, so allocations made by other threads leave this thread's number
// alone and no lock is needed.
thread_local bool contando = false;
thread_local std::size_t alocacoes = 0;
}  // namespace

void contador_alocacoes::ligar() {
    alocacoes = 0;
    contando = true;
}

std::size_t contador_alocacoes::desligar() {
    contando = false;
    return alocacoes;
}

#ifndef __SANITIZE_ADDRESS__
namespace {
// Answers null on failure instead of throwing, so the throwing and the nothrow forms of new can
// share one counting place.
void* alocar(std::size_t n) noexcept {
    if (contando) ++alocacoes;
    // malloc(0) may answer null, which operator new would take for exhausted memory, so a request
    // for 0 bytes asks for 1.
    return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = alocar(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    // Goes through the single-object form, which counts the request once.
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
