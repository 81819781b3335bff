#pragma once

class BotaoToque;

// Dressing for a seasonal event that the game server announces: lights on
// the buttons, the board and the main menu. No event is active yet, so every
// dressing is left undone.
class DecoracaoEvento {
public:
    // Every touch button registers as it enters the scene and leaves as it
    // leaves, so that an event can hang its lights on it.
    static void vestir_botao(BotaoToque& b);
    static void soltar_botao(BotaoToque& b);
};
