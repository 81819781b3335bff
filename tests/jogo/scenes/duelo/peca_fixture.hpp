#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/arquivos.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/gfx/device.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/images.hpp"
#include "engine/gfx/node_3d.hpp"
#include "engine/io/packaged_files.hpp"
#include "game/scenes/duelo/peca_3d.hpp"
#include "game/ui/tema/estilo.hpp"
#include "game/ui/tema/recursos_3d.hpp"

// The packaged files with some hidden and a few made up, as on a build that
// lacks a model or ships a skin.
class FonteTeste final : public base::Fonte {
public:
    explicit FonteTeste(const base::Fonte& f) : f_(f) {}
    bool existe(std::string_view p) const override {
        if (ocultos.count(std::string(p))) return false;
        return extras.count(std::string(p)) || f_.existe(p);
    }
    std::optional<std::string> ler(std::string_view p) const override {
        if (ocultos.count(std::string(p))) return std::nullopt;
        if (auto it = extras.find(std::string(p)); it != extras.end()) return it->second;
        return f_.ler(p);
    }
    std::vector<std::string> listar(std::string_view d) const override { return f_.listar(d); }
    std::set<std::string> ocultos;
    std::map<std::string, std::string> extras;

private:
    const base::Fonte& f_;
};

// A headless scene tree with the packaged models, fonts and icons, and a
// "Pecas" holder at the world's origin where views are made as the arena
// makes them: placed at their cell, then configured.
class PecaTest : public ::testing::Test {
protected:
    static constexpr double DT = 1.0 / 60.0;

    PecaTest()
        : pacote_(eng::packaged_folders()),
          arquivos_(pacote_),
          fontes_(device_, arquivos_),
          imagens_(device_, arquivos_) {
        Estilo::configurar(&arquivos_, &fontes_, &imagens_);
        Recursos3D::definir_tela(false);
        Recursos3D::esquecer();
        Peca3D::esquecer_materiais();
        Peca3D::vista_virada = false;
        tree_ = std::make_unique<eng::SceneTree>();
        pecas_ = tree_->root().add<eng::Node3D>("Pecas");
    }
    ~PecaTest() override {
        tree_.reset();
        Peca3D::esquecer_materiais();
        Estilo::configurar(nullptr, nullptr, nullptr);
        Recursos3D::esquecer();
    }

    static eng::Vec3 mundo(Casa c) { return {float(c.x) - 2, 0, float(c.y) - 5}; }

    Peca3D* criar(int id, char tipo, int dono, Casa casa, int hp = 5, int mx = 5) {
        auto* p = pecas_->add<Peca3D>("Peca" + std::to_string(id));
        p->set_position(mundo(casa));
        p->configurar(id, tipo, dono, casa, hp, mx);
        return p;
    }

    // Steps the tree by whole frames for about `s` seconds.
    void passar(double s) {
        for (int i = 0, n = int(s / DT + 0.5); i < n; ++i) tree_->step(DT);
    }
    double agora() const { return tree_->time(); }

    eng::Device device_;
    eng::PackagedFiles pacote_;
    FonteTeste arquivos_;
    eng::Fonts fontes_;
    eng::Images imagens_;
    std::unique_ptr<eng::SceneTree> tree_;
    eng::Node3D* pecas_ = nullptr;
};

// A material parameter of a view as a number (-1 when never set).
inline float param(const Peca3D& p, std::string_view nome) {
    return eng::param_float(p.parametro(nome), -1);
}
