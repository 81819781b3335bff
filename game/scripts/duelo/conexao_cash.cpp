#include "game/scripts/duelo/conexao_cash.hpp"

namespace {
ConexaoCash* atual = nullptr;
}

ConexaoCash* ConexaoCash::existente() {
    return atual;
}

ConexaoCash* ConexaoCash::no() {
    if (!atual && fabrica) atual = fabrica();
    return atual;
}

void ConexaoCash::instalar(ConexaoCash* conexao) {
    atual = conexao;
}
