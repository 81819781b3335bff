#pragma once
#include <string_view>

namespace base {
class Armazem;
}

// The saved options of the match in the user data folder's options file:
// whether the tutorial was seen and the computer level. The match controller
// (Partida) is one; the menu, the ranked screens and the guides read them
// here. The program sets the folder at start-up, tests point it at their own.
class OpcoesPartida {
public:
    static constexpr std::string_view OPCOES = "opcoes.cfg";

    static void configurar(base::Armazem* usuario);
    static base::Armazem* usuario();  // unset, nothing is read or written
    static bool tutorial_visto();
    static int nivel_salvo();  // [ia] nivel clamped to 0..3
    static void salvar_nivel(int n);
};
