#pragma once
#include <string_view>

// One computer level, as the match driver applies it. A field a level does
// not set stays 0, 0.0 or false.
struct NivelIA {
    std::string_view nome;  // text key of the level's name
    int ms = 0;             // budget of the move search per turn
    int prof = 0;           // deepest iteration, also in the card search
    double folga = 0.0;     // noise of the move search and of the one-ply card choice
    int feixe = 0;          // extra beam width, also in the card search
    int carta_ms = 0;       // above 0: the card is searched within this budget
    bool deck_forte = false;
    int vida = 0;    // extra tower life and maximum at setup
    int cartas = 0;  // extra cards in each hand
};
