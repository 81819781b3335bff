#pragma once
#include <functional>
#include <string_view>

// What the match controller asks of static facades of other screens: the
// offline match counts (FluxoPartidas), the ranked vocabulary (RanqueUI) and
// the tester panel (PainelTeste). Each facade sets its entry once it
// exists; an empty entry leaves that feature off.
struct FachadasPartida {
    std::function<void(std::string_view modo)> contar_partida;  // FluxoPartidas::contar
    std::function<void()> enviar_partidas;                      // FluxoPartidas::enviar
    std::function<void(int nivel)> somar_vitoria_ia;            // RanqueUI::somar_vitoria_ia
    // PainelTeste::mandar_resultado: winner, the player's deck, the biome's index.
    std::function<void(int vencedor, std::string_view deck, int bioma)> mandar_resultado;

    static FachadasPartida& atuais() {
        static FachadasPartida f;
        return f;
    }
};
