#pragma once
#include <optional>
#include <string_view>

#include "base/arquivos.hpp"

// The player's light-graphics choice. Costly drawing asks leve() and leaves
// itself out or draws less; changing the choice re-applies it at once to every
// arena in the group "arena3d".
class Graficos {
public:
    static constexpr std::string_view OPCOES = "opcoes.cfg";
    static constexpr std::string_view GRUPO_ARENA = "arena3d";
    static constexpr std::string_view SONDA = "sonda/leve";  // when set, its value is the answer

    // What a member of GRUPO_ARENA offers.
    class Aplicavel {
    public:
        virtual ~Aplicavel() = default;
        virtual void aplicar_graficos() = 0;
    };

    // Where the choice is stored; resets the kept answer.
    static void configurar(base::Armazem* usuario);

    static bool leve();
    static void salvar_leve(bool on);

private:
    static std::optional<bool> _leve;  // read from the options file on the first question
    static base::Armazem* _usuario;
};
