/*
 * Builds the default rule tables once and holds the pointer to the snapshot in force. That pointer
 * starts at the defaults, is copied out by atual and replaced by _publicar, both under one mutex.
 * A published snapshot is const, so only the pointer needs the lock and a reader works on its copy
 * without one.
 */
#include "game/regras/ajustes.hpp"

#include <mutex>

namespace {

Ajustes montar_embutido() {
    Ajustes a;
    struct PorClasse {
        char letra;
        int valor;
    };
    // Classes not listed keep the 0 from the member initialiser, as 'S' does in DMG. The letter
    // must be a known one: indice gives a negative number otherwise, and the cast would turn it
    // into a huge index.
    auto por = [](std::array<int, Ajustes::NC>& t, std::initializer_list<PorClasse> linhas) {
        for (const auto& l : linhas) t[static_cast<size_t>(DadosDuelo::indice(l.letra))] = l.valor;
    };
    por(a.vida, {{'T', 8},  {'G', 6}, {'L', 4}, {'A', 3}, {'C', 5}, {'M', 3}, {'S', 3}, {'B', 6},
                 {'X', 3},  {'P', 8}, {'D', 5}, {'V', 6}, {'E', 6}, {'R', 8}, {'N', 3}, {'Z', 5},
                 {'Y', 12}, {'O', 4}, {'Q', 4}, {'F', 4}, {'J', 3}, {'W', 3}, {'U', 2}});
    por(a.DMG, {{'G', 2},
                {'L', 2},
                {'A', 2},
                {'C', 3},
                {'M', 1},
                {'B', 3},
                {'X', 3},
                {'P', 2},
                {'D', 3},
                {'V', 3},
                {'E', 3},
                {'R', 2},
                {'N', 0},
                {'Z', 2},
                {'Y', 3}});
    por(a.TB, {{'R', 2}});
    por(a.CO, {{'G', 3},
               {'L', 3},
               {'A', 3},
               {'C', 4},
               {'M', 4},
               {'S', 3},
               {'B', 4},
               {'X', 4},
               {'P', 4},
               {'D', 7},
               {'V', 5},
               {'E', 5},
               {'R', 4},
               {'N', 4},
               {'Z', 4},
               {'Y', 6},
               {'O', 4}});
    por(a.LIM, {{'S', 1}, {'N', 1}, {'Z', 2}, {'Y', 1}, {'O', 2}});
    struct Bonus {
        char atacante, alvo;
        int valor;
    };
    for (const auto& b : {Bonus{'L', 'C', 2}, Bonus{'L', 'E', 2}, Bonus{'G', 'R', 2}, Bonus{'B', 'R', 2},
                          Bonus{'V', 'R', 2}, Bonus{'R', 'U', 2}})
        a.CB[static_cast<size_t>(DadosDuelo::indice(b.atacante))][static_cast<size_t>(DadosDuelo::indice(b.alvo))] =
            b.valor;
    // Card stock in card order: furia to kayma.
    a.QTY = {3, 2, 3, 3, 3, 2, 2, 1, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 1, 2, 2, 1, 1, 2, 1, 2, 1, 1, 1};
    return a;
}

std::mutex trava;
// Hands out a reference to the pointer itself, so the caller must hold trava for as long as it
// uses it.
std::shared_ptr<const Ajustes>& em_vigor() {
    static std::shared_ptr<const Ajustes> atual = Ajustes::embutido();
    return atual;
}

}  // namespace

const std::shared_ptr<const Ajustes>& Ajustes::embutido() {
    static const std::shared_ptr<const Ajustes> e = std::make_shared<const Ajustes>(montar_embutido());
    return e;
}

std::shared_ptr<const Ajustes> Ajustes::atual() {
    std::lock_guard lock(trava);
    return em_vigor();
}

// Whoever copied the old pointer keeps the old snapshot alive; it is freed with its last holder.
void Ajustes::_publicar(std::shared_ptr<const Ajustes> novo) {
    std::lock_guard lock(trava);
    em_vigor() = std::move(novo);
}
