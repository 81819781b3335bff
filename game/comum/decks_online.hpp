#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "game/regras/deck_duelo.hpp"

namespace eng {
class Control;
}

// What the online screens ask of the deck store and of the cash facade: the
// active deck and the saved slots, choosing a slot, the notice naming locked
// classes, which classes of a deck are locked and the lock over a portrait.
// The deck store and the wallet set their entries; the operations below fall
// back when an entry is empty (the balanced deck, one slot, nothing locked).
struct DecksOnline {
    static constexpr int SLOTS = 5;

    std::function<Contagem()> carregar;                             // the active deck
    std::function<std::vector<base::Json>()> slots;                 // SLOTS records, {} for an empty slot
    std::function<int()> ativo;                                     // the active slot
    std::function<bool(int)> escolher;                              // make a non-empty slot active
    std::function<std::string(int)> nome;                           // a slot's name
    std::function<std::string(std::string_view)> aviso_bloqueadas;  // the notice for these locked classes
    std::function<std::string(const Contagem&)> bloqueadas;         // locked classes of a deck, as letters
    std::function<void(eng::Control&, char)> marcar_retrato;        // dims and locks a locked class's portrait

    static DecksOnline& atuais() {
        static DecksOnline d;
        return d;
    }

    static Contagem deck() {
        auto& d = atuais();
        return d.carregar ? d.carregar() : DeckDuelo::deck_equilibrado();
    }
    static std::string lista() { return DeckDuelo::para_lista(deck()); }
    // Indices of the non-empty slots, in slot order.
    static std::vector<int> validos() {
        std::vector<int> r;
        auto& d = atuais();
        if (!d.slots) return r;
        const std::vector<base::Json> s = d.slots();
        for (int i = 0; i < int(s.size()) && i < SLOTS; ++i)
            if (s[size_t(i)].is_object() && !s[size_t(i)].empty()) r.push_back(i);
        return r;
    }
    static int slot_ativo() { return atuais().ativo ? atuais().ativo() : 0; }
    static bool escolher_slot(int i) { return atuais().escolher && atuais().escolher(i); }
    static std::string nome_slot(int i) { return atuais().nome ? atuais().nome(i) : std::string(); }
    static std::string bloqueadas_de(const Contagem& c) { return atuais().bloqueadas ? atuais().bloqueadas(c) : ""; }
    static std::string aviso(std::string_view classes) {
        return atuais().aviso_bloqueadas ? atuais().aviso_bloqueadas(classes) : std::string();
    }
    static void marcar(eng::Control& retrato, char k) {
        if (atuais().marcar_retrato) atuais().marcar_retrato(retrato, k);
    }
};
