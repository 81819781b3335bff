#include <gtest/gtest.h>

#include "base/arquivos.hpp"
#include "game/regras/balanco.hpp"
#include "game/scripts/textos.hpp"

namespace {

// The rules compose their texts from the packaged catalogues, in pt_BR.
class AmbienteRegras : public ::testing::Environment {
public:
    void SetUp() override {
        Textos::configurar(&fonte_, nullptr);
        Textos::carregar();
        Balanco::configurar(nullptr);
        Balanco::padrao();
    }
    void TearDown() override { Textos::configurar(nullptr, nullptr); }

private:
    base::PastaFonte fonte_{DUELO_RAIZ_FONTE};
};

const auto* registrado = ::testing::AddGlobalTestEnvironment(new AmbienteRegras);

}  // namespace
