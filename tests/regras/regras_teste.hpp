#pragma once
#include "game/regras/balanco.hpp"

// Puts the built-in tables back when a test that applied a balance ends.
struct BalancoRestaurado {
    BalancoRestaurado() = default;
    BalancoRestaurado(const BalancoRestaurado&) = delete;
    BalancoRestaurado& operator=(const BalancoRestaurado&) = delete;
    ~BalancoRestaurado() { Balanco::padrao(); }
};
