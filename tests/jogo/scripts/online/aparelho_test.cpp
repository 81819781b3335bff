/*
 * Plays several runs of the game over one stored file, to check the count of runs that were killed
 * and the id that lasts between runs. A run builds a scene tree, starts Aparelho, steps once and
 * drops the tree, which is a proper exit. To pass for a killed run, rodar copies the file while
 * the game is still running and matar then writes that copy back, so matar has to follow rodar
 * directly.
 */
#include <gtest/gtest.h>

#include "base/config.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/scripts/online/aparelho.hpp"

class AparelhoTest : public ::testing::Test {
protected:
    AparelhoTest() : usuario_(pasta_.caminho()) {}
    ~AparelhoTest() override { Aparelho::configurar(nullptr); }

    // One run of the game: start, then killed (the node stays, rodando true) or ended.
    void rodar(bool android, bool termina = false) {
        // Local on purpose: leaving rodar destroys the tree and ends the run, which is why the
        // text must be copied before that.
        eng::SceneTree arvore;
        Aparelho::configurar(&usuario_, android);
        Aparelho::iniciar();
        arvore.step(0.016);
        if (!termina) {
            // Killed: the file is left as it was while running.
            ASSERT_TRUE(Aparelho::rodando());
            texto_ = usuario_.ler(Aparelho::ARQUIVO).value_or("");
        }
    }
    void matar() {
        if (!texto_.empty()) usuario_.gravar(Aparelho::ARQUIVO, texto_);
    }
    int64_t quedas() { return base::ler_config(usuario_, Aparelho::ARQUIVO, "a", "quedas", 0).get<int64_t>(); }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    std::string texto_;
};

TEST_F(AparelhoTest, QuedasContadasNoAndroid) {
    for (int i = 0; i < 3; ++i) {
        rodar(true);
        matar();
    }
    // A kill is noticed by the next start: three starts see two kills, and the third is still
    // pending.
    EXPECT_EQ(quedas(), 2);
    // The pending kill and the one after it would make 22, but the count stops at 20.
    base::editar_config(usuario_, Aparelho::ARQUIVO, [](base::Config& c) { c.definir("a", "quedas", 20); });
    rodar(true);
    matar();
    rodar(true);
    EXPECT_EQ(Aparelho::quedas(), 20);
    // A negative confirmation changes nothing, 3 takes 20 to 17, and 30 stops at 0 instead of
    // going below it.
    Aparelho::confirmar(-1);
    EXPECT_EQ(Aparelho::quedas(), 20);
    Aparelho::confirmar(3);
    EXPECT_EQ(Aparelho::quedas(), 17);
    Aparelho::confirmar(30);
    EXPECT_EQ(quedas(), 0);
    const base::Json m = Aparelho::mensagem();
    EXPECT_EQ(base::texto(m, "t"), "aparelho");
    EXPECT_EQ(base::texto(m, "id"), Aparelho::id());
    EXPECT_TRUE(m["d"].contains("tela"));
}

TEST_F(AparelhoTest, NoDesktopNadaSeContaNemSeEnvia) {
    for (int i = 0; i < 3; ++i) {
        rodar(false);
        matar();
    }
    EXPECT_EQ(Aparelho::quedas(), 0);
    EXPECT_TRUE(Aparelho::mensagem().empty());
}

TEST_F(AparelhoTest, IdGuardadoOuRefeito) {
    rodar(false, true);
    const std::string id = Aparelho::id();
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    rodar(false, true);
    EXPECT_EQ(Aparelho::id(), id);
    EXPECT_FALSE(Aparelho::rodando()) << "a saída do jogo marca que não roda";
    // One character short and one too long: an id that is not 16 characters is replaced by a new
    // one.
    for (std::string ruim : {std::string(15, 'a'), std::string(17, 'a')}) {
        base::editar_config(usuario_, Aparelho::ARQUIVO, [&](base::Config& c) { c.definir("a", "id", ruim); });
        rodar(false, true);
        EXPECT_EQ(Aparelho::id().size(), 16u);
        EXPECT_NE(Aparelho::id(), ruim);
    }
}
