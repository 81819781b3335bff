#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "engine/core/task.hpp"
#include "engine/gfx/canvas_frame.hpp"

namespace eng {
class Control;
class Node;
}  // namespace eng

class Navegador;

// What the navigator asks of the screens that other parts of the game are
// still building: the shop screen, the lobby, the account panel and the
// nickname notice. Each fills its entries once it exists; an empty entry
// leaves that road off (the button does nothing, the avatar shows "user").
//
// A screen factory makes its screen as a child of the navigator on its
// drawing level, connects the screen's signals to the navigator's public
// operations (the table in navegador.hpp says which) and returns it.
struct TelasNavegador {
    // Screens.
    std::function<eng::Control*(Navegador&)> loja;                            // TelaLoja
    std::function<eng::Control*(Navegador&)> lobby;                           // LobbyOnline
    std::function<eng::Control*(Navegador&, std::string_view motivo)> conta;  // PainelConta
    std::function<eng::Control*(Navegador&, std::string_view antigo, std::string_view novo)>
        aviso_nick;  // PainelAvisoNick

    // What the navigator calls on them.
    std::function<base::Json(eng::Control& loja)> estado_loja;                      // TelaLoja::estado_volta
    std::function<void(eng::Control& loja, const base::Json& est)> restaurar_loja;  // TelaLoja::restaurar
    std::function<void(eng::Control& lobby)> retomar_busca;                         // LobbyOnline::retomar_busca
    std::function<void(eng::Control& lobby)> procurar_ranqueada;                    // LobbyOnline::procurar_ranqueada
    std::function<eng::Task<>(eng::Control& lobby, const base::Json& inicio)> mostrar_vs;  // LobbyOnline::mostrar_vs
    std::function<eng::Texture(std::string_view avatar)> textura_avatar;  // LobbyOnline::textura_avatar

    static TelasNavegador& atuais() {
        static TelasNavegador t;
        return t;
    }
};
