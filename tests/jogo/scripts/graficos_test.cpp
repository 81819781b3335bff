/*
 * Exercises the `leve` choice of Graficos: read once from the options file after configurar,
 * written back by salvar_leve, and overruled by the SONDA setting for as long as that exists. The
 * fixture hands Graficos a store in a temporary folder. Both that pointer and the setting live
 * outside the fixture, so they are reset before and after a test. Fake arenas join GRUPO_ARENA in
 * a scene tree and record what leve() answers when salvar_leve reaches them.
 */
#include "game/scripts/graficos.hpp"

#include <gtest/gtest.h>

#include "base/config.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/settings.hpp"

namespace {

class ArenaFalsa : public eng::Node, public Graficos::Aplicavel {
public:
    ArenaFalsa() : eng::Node("Arena") { add_to_group(Graficos::GRUPO_ARENA); }
    // Asks leve() during the call, so the recorded value shows that the new choice already holds
    // when the arenas are told.
    void aplicar_graficos() override { leve_visto.push_back(Graficos::leve()); }
    std::vector<bool> leve_visto;
};

class GraficosTest : public ::testing::Test {
protected:
    GraficosTest() : usuario_(pasta_.caminho()) {
        eng::settings().erase(Graficos::SONDA);
        Graficos::configurar(&usuario_);
    }
    // Runs before the members are destroyed, so Graficos lets go of usuario_ while it still
    // exists.
    ~GraficosTest() override {
        eng::settings().erase(Graficos::SONDA);
        Graficos::configurar(nullptr);
    }
    // Loads the file into a fresh Config, so it tells what was stored and not what leve()
    // remembers. A missing key counts as false.
    bool salvo() {
        base::Config c;
        c.carregar(usuario_, Graficos::OPCOES);
        return c.booleano("graficos", "leve", false);
    }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
};

TEST_F(GraficosTest, EscolhaLidaUmaVezDoArquivo) {
    struct Caso {
        const char* arquivo;
        bool leve;
    };
    // A null text means no file at all. `leve=1` is not a boolean and the last text never closes
    // its section, so both fall back to false.
    const Caso casos[] = {{nullptr, false},
                          {"[graficos]\nleve=true\n", true},
                          {"[graficos]\nleve=false\n", false},
                          {"[graficos]\nleve=1\n", false},
                          {"[graficos\nleve=true", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo ? c.arquivo : "sem arquivo");
        usuario_.remover(Graficos::OPCOES);
        if (c.arquivo) usuario_.gravar(Graficos::OPCOES, c.arquivo);
        Graficos::configurar(&usuario_);
        EXPECT_EQ(Graficos::leve(), c.leve);
        // Writes the opposite value without calling configurar again; leve() must not notice it.
        usuario_.gravar(Graficos::OPCOES, c.leve ? "[graficos]\nleve=false\n" : "[graficos]\nleve=true\n");
        EXPECT_EQ(Graficos::leve(), c.leve) << "kept for the run";
    }
}

TEST_F(GraficosTest, SalvarGuardaEReaplicaEmCadaArena) {
    usuario_.gravar(Graficos::OPCOES, "[textos]\nlingua=\"en\"\n");
    eng::SceneTree arvore;
    auto* a = arvore.root().add<ArenaFalsa>();
    auto* b = arvore.root().add<ArenaFalsa>();
    // Belongs to the group but is no Aplicavel, so salvar_leve has to pass over it.
    arvore.root().add<eng::Node>("OutraCoisa")->add_to_group(Graficos::GRUPO_ARENA);
    Graficos::salvar_leve(true);
    EXPECT_TRUE(salvo());
    // Exactly one entry: a save tells an arena once.
    EXPECT_EQ(a->leve_visto, std::vector<bool>{true});
    EXPECT_EQ(b->leve_visto, std::vector<bool>{true});
    Graficos::salvar_leve(false);
    EXPECT_FALSE(salvo());
    EXPECT_EQ(a->leve_visto, (std::vector<bool>{true, false}));
    base::Config c;
    c.carregar(usuario_, Graficos::OPCOES);
    EXPECT_EQ(c.texto("textos", "lingua"), "en") << "the other sections stay";
}

TEST_F(GraficosTest, SondaMandaEmCadaPerguntaMasAEscolhaAindaSeGuarda) {
    usuario_.gravar(Graficos::OPCOES, "[graficos]\nleve=false\n");
    eng::settings().set(Graficos::SONDA, true);
    EXPECT_TRUE(Graficos::leve());
    Graficos::salvar_leve(false);
    EXPECT_TRUE(Graficos::leve());
    EXPECT_FALSE(salvo());
    // A SONDA of false still rules: true is saved next, yet leve() answers false until the setting
    // is erased.
    eng::settings().set(Graficos::SONDA, false);
    Graficos::salvar_leve(true);
    EXPECT_FALSE(Graficos::leve()) << "asked again on every call";
    EXPECT_TRUE(salvo());
    eng::settings().erase(Graficos::SONDA);
    EXPECT_TRUE(Graficos::leve()) << "the kept choice once the probe is gone";
}

TEST_F(GraficosTest, ArquivoIlegivelFicaDeLadoAoSalvar) {
    usuario_.gravar(Graficos::OPCOES, "[graficos\nlixo");
    EXPECT_FALSE(Graficos::leve());
    Graficos::salvar_leve(true);
    EXPECT_TRUE(salvo());
    EXPECT_TRUE(usuario_.existe(std::string(Graficos::OPCOES) + ".corrompido"));
}

}  // namespace
