#pragma once
#include <concepts>
#include <functional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "game/comum/registros_partida.hpp"
#include "game/regras/deck_duelo.hpp"

namespace eng {
class ImageRect;
class SceneTree;
}  // namespace eng

class Carteira;

// The cash facade every screen uses: static questions and requests over the
// wallet node "Carteira" under the root of the current tree. Without that
// node it answers from the rule tables alone (balance 0, the initial classes).
//
//   if (Cash::falta('D') == 0) Cash::desbloquear('D');
//   conexoes_ += Cash::ligar_mudou([this] { atualizar(); });
class Cash {
public:
    // Puts the wallet node under the root when it is missing; answers it.
    static Carteira* instalar(eng::SceneTree& arvore);

    static Carteira* carteira();  // nullptr without the node
    static bool logado();
    static int saldo();
    static std::string liberadas();
    static bool liberada(char k);
    static int preco(char k);
    static int falta(char k);
    static int podem_liberar();  // locked deck classes affordable now; 0 signed out
    // The locked classes of a deck (letters, counts or a Json of either).
    static std::string bloqueadas(std::string_view letras);
    static std::string bloqueadas(const Contagem& deck);
    template <class J>
    requires std::same_as<J, base::Json>
    static std::string bloqueadas(const J& deck) { return _bloqueadas_json(deck); }
    static std::string _bloqueadas_json(const base::Json& deck);

    // The wallet's notifications; an empty connection without the node.
    static base::Connection ligar_mudou(std::function<void()> f);
    static base::Connection ligar_ganho(std::function<void(const Ganho&)> f);
    static base::Connection ligar_desbloqueio(std::function<void(const std::string&, bool, const std::string&)> f);

    static void atualizar();
    static void desbloquear(char k);
    // Dims the portrait of a locked class and lays a lock over its middle
    // (in game/ui/duelo/decks/cash_retrato.cpp, with the style kit).
    static void marcar_retrato(eng::ImageRect& r, char k);
};
