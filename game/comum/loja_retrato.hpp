#pragma once
#include <string>
#include <string_view>

// What the piece portraits ask of the shop node "Loja" under the root: the
// node that lives for the whole run implements this. Without such a node
// every portrait shows the default look.
class LojaRetrato {
public:
    virtual ~LojaRetrato() = default;
    // The skin equipped on a model file, "" for the default look (and while
    // the shop is not shown to this account).
    virtual std::string skin_equipada(std::string_view arquivo) const = 0;
};
