#pragma once

// Puts the deck builder, the collection, the deck store and the wallet into
// the navigator's table of screens and services (TelasNavegador). Called
// once at start-up, after the store and the wallet are configured.
class TelasDecks {
public:
    static void instalar();
};
