#pragma once
#include <cstddef>

// Heap allocations made on this thread while counting is on. The count runs
// only without the address sanitizer, which brings an allocator of its own.
namespace contador_alocacoes {
void ligar();                 // starts counting from 0
std::size_t desligar();       // stops and answers the count
constexpr bool ativo() {
#ifdef __SANITIZE_ADDRESS__
    return false;
#else
    return true;
#endif
}
}  // namespace contador_alocacoes
