// The piece models the build writes into the generated tree: one readable
// glTF file per class, with the part names the gestures move, standing on
// the ground inside its cell and coloured for the piece material.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/arquivos.hpp"
#include "engine/gfx/model.hpp"
#include "game/scenes/duelo/peca_3d.hpp"

namespace {

const base::PastaFonte& gerado() {
    static const base::PastaFonte f(DUELO_RAIZ_GERADO);
    return f;
}

// The parts each class's gestures and continuous motions look for.
const std::map<char, std::vector<std::string>>& partes() {
    static const std::map<char, std::vector<std::string>> p = {
        {'T', {"bandeira"}},
        {'G', {"espada", "escudo"}},
        {'L', {"lanca"}},
        {'A', {"arco", "corda", "flecha", "braco_d", "braco_e"}},
        {'C', {"montaria", "pata_d", "pata_e"}},
        {'E', {"montaria", "pata_d", "pata_e"}},
        {'M', {"cajado", "cristal"}},
        {'S', {"cajado", "sol"}},
        {'B', {"machado"}},
        {'X', {"adaga_d", "adaga_e"}},
        {'P', {"maca", "escudo"}},
        {'D', {"asa_e", "asa_d", "cauda"}},
        {'V', {"machado"}},
        {'R', {"tronco"}},
        {'N', {"bastao"}},
        {'Z', {"chama", "bomba"}},
        {'Y', {"braco_d", "braco_e"}},
        {'Q', {"orbe"}},
        {'O', {"tijolo", "martelo"}},
        {'F', {}},
        {'J', {"broto", "bloco", "braco_d", "braco_e"}},
        {'W', {"copa", "boca", "braco_d", "braco_e"}},
        {'U', {}},
    };
    return p;
}

void nomes(const eng::Model& m, int i, std::multiset<std::string>& saida) {
    const auto& p = m.parts()[size_t(i)];
    saida.insert(p.name);
    for (int c : p.children) nomes(m, c, saida);
}

// The box of every mesh in the model's frame.
void caixa(const eng::Model& m, int i, const eng::Transform3D& pai, eng::Aabb& saida) {
    const auto& p = m.parts()[size_t(i)];
    const eng::Transform3D t = pai * p.transform;
    if (p.mesh >= 0) saida.merge(m.meshes()[size_t(p.mesh)]->bounds().transformed(t));
    for (int c : p.children) caixa(m, c, t, saida);
}

TEST(Modelos, CadaClasseTemSeuModeloComAsPartesQueOsGestosMovem) {
    for (auto [letra, nome] : Peca3D::ARQUIVO) {
        SCOPED_TRACE(std::string(nome));
        const std::string arquivo = std::string(Peca3D::MODELOS) + std::string(nome) + ".glb";
        std::string erro;
        auto m = eng::Model::load(gerado(), arquivo, &erro);
        ASSERT_TRUE(m) << erro;
        std::multiset<std::string> achados;
        for (int r : m->roots()) nomes(*m, r, achados);
        for (const std::string& parte : partes().at(letra)) EXPECT_EQ(achados.count(parte), 1u) << parte;
        EXPECT_FALSE(m->meshes().empty());
    }
}

TEST(Modelos, PecasFicamDePeDentroDaCasa) {
    for (auto [letra, nome] : Peca3D::ARQUIVO) {
        SCOPED_TRACE(std::string(nome));
        auto m = eng::Model::load(gerado(), std::string(Peca3D::MODELOS) + std::string(nome) + ".glb");
        ASSERT_TRUE(m);
        eng::Aabb b;
        for (int r : m->roots()) caixa(*m, r, {}, b);
        ASSERT_FALSE(b.empty());
        // On the ground, tall enough to read, and (scaled) inside its cell.
        EXPECT_NEAR(b.lo.y, 0.0f, 0.02f);
        EXPECT_GT(b.hi.y, letra == 'U' ? 0.35f : 0.55f);
        EXPECT_LT(b.hi.y, 1.6f);
        SCOPED_TRACE(::testing::Message() << "x " << b.lo.x << ".." << b.hi.x << " z " << b.lo.z << ".." << b.hi.z);
        for (float v : {b.lo.x, b.lo.z, b.hi.x, b.hi.z})
            EXPECT_LT(std::abs(v) * Peca3D::ESCALA, 0.6f);  // thin tips may reach over a little
    }
}

TEST(Modelos, CoresDosVerticesDizemOndeVaiACorDoTime) {
    // The piece material reads the vertex alpha as 0 (team colour), 0.5 (dark
    // team colour) or 1 (the colour itself); every class shows its side.
    for (auto [letra, nome] : Peca3D::ARQUIVO) {
        SCOPED_TRACE(std::string(nome));
        auto m = eng::Model::load(gerado(), std::string(Peca3D::MODELOS) + std::string(nome) + ".glb");
        ASSERT_TRUE(m);
        size_t time = 0, total = 0;
        for (const auto& malha : m->meshes())
            for (size_t s = 0; s < malha->surface_count(); ++s)
                for (const eng::Vec4& c : malha->surface(s).arrays.colors) {
                    ++total;
                    EXPECT_TRUE(std::abs(c.w) < 1e-3f || std::abs(c.w - 0.5f) < 1e-3f || std::abs(c.w - 1) < 1e-3f)
                        << c.w;
                    if (c.w < 0.75f) ++time;
                }
        EXPECT_GT(time, total / 20) << "too little team colour to tell the sides apart";
    }
}

}  // namespace
