#pragma once
// What the arena's tests share: the packaged files set up for the style kit
// (so shaders, textures and models are read from the real tree), put back
// to nothing afterwards, and a few duel maps.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/io/packaged_files.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/regras/estado_duelo.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

class ComPacote : public ::testing::Test {
protected:
    void SetUp() override {
        pacote_ = std::make_unique<eng::PackagedFiles>(eng::packaged_folders());
        Estilo::configurar(pacote_.get(), nullptr, nullptr);
        Recursos3D::definir_tela(false);
    }
    void TearDown() override {
        Estilo::configurar(nullptr, nullptr, nullptr);
        Recursos3D::definir_tela(false);
    }

    std::unique_ptr<eng::PackagedFiles> pacote_;
    eng::SceneTree arvore_;
};

// A map of one terrain with a few cells set: {index, code}.
inline Mapa mapa_com(std::initializer_list<std::pair<int, int>> casas, int resto = 0) {
    Mapa m;
    m.fill(uint8_t(resto));
    for (auto [i, c] : casas) m[size_t(i)] = uint8_t(c);
    return m;
}

inline const CoresBioma& cores_do_bioma(int i) {
    return DadosDuelo::BIOMAS[size_t(i)].cores;
}
