#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "base/json.hpp"

// What the connection node asks of the deck store (MontarDeck): the store
// fills these in once it exists; an empty entry leaves that part of the deck
// sync off (no formation is added to a join, nothing is imported or erased).
struct DecksRede {
    // The active slot's formation fitted to a deck given as a list of letters; "" for automatic placement.
    std::function<std::string(const base::Json& deck)> formacao_para_jogar;
    std::function<base::Json()> exportar;  // the ConjuntoDecks of the five slots
    std::function<int64_t()> em;           // Unix time of the last local change
    std::function<int64_t()> rev;          // the server revision the local decks rest on
    // Replaces the local set with the account's (revision -1 keeps the local one); sends nothing.
    std::function<void(const base::Json& dados, int64_t em, int64_t rev)> importar;
    std::function<void()> apagar_tudo;

    static DecksRede& atuais() {
        static DecksRede d;
        return d;
    }
};
