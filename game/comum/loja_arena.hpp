#pragma once
#include <string>

#include "base/json.hpp"
#include "base/sinal.hpp"
#include "game/comum/skins_lado.hpp"

// What the arena asks of the shop node "Loja" under the root: the node that
// lives for the whole run implements this. Without such a node the arena
// preloads no skin and there is no event skin.
class LojaArena {
public:
    virtual ~LojaArena() = default;
    virtual bool visivel() const = 0;
    virtual SkinsLado equipadas() const = 0;
    virtual base::Json catalogo() const = 0;  // read: "skins", each {"id", "alvos"}
    virtual std::string skin_do_mapa() const = 0;
    base::Signal<> mudou;
};
