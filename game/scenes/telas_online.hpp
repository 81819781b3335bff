#pragma once

// Puts the shop screen, the lobby, the account panel, the nickname notice
// and the ranked vocabulary into the navigator's table of screens
// (TelasNavegador) and hands the tester panel the navigator. Called once at
// start-up.
class TelasOnline {
public:
    static void instalar();
};
