#include "base/config.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "comum/pasta_temporaria.hpp"

TEST(Config, IdaEVolta) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    base::Config c;
    EXPECT_EQ(c.carregar(a, "opcoes.cfg"), base::Carga::Ausente);
    c.definir("textos", "lingua", "pt_BR");
    c.definir("tutorial", "visto", true);
    c.definir("online", "busca", base::Json{{"token", "x"}, {"n", 3}});
    c.definir("som", "musica", -6.5);
    ASSERT_TRUE(c.salvar(a, "opcoes.cfg"));

    base::Config d;
    ASSERT_EQ(d.carregar(a, "opcoes.cfg"), base::Carga::Ok);
    EXPECT_EQ(d.texto("textos", "lingua"), "pt_BR");
    EXPECT_TRUE(d.booleano("tutorial", "visto", false));
    EXPECT_EQ(d.valor("online", "busca", nullptr)["token"], "x");
    EXPECT_DOUBLE_EQ(d.real("som", "musica", 0), -6.5);
    EXPECT_EQ(d.texto(), c.texto());
    EXPECT_EQ(d.secoes(), (std::vector<std::string>{"textos", "tutorial", "online", "som"}));
}

TEST(Config, EditarMantemOutrasSecoes) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    ASSERT_TRUE(base::editar_config(a, "opcoes.cfg", [](base::Config& c) { c.definir("som", "mudo", false); }));
    ASSERT_TRUE(base::editar_config(a, "opcoes.cfg", [](base::Config& c) { c.definir("textos", "lingua", "en"); }));
    EXPECT_EQ(base::ler_config(a, "opcoes.cfg", "som", "mudo"), false);
    EXPECT_EQ(base::ler_config(a, "opcoes.cfg", "textos", "lingua"), "en");
    EXPECT_EQ(base::ler_config(a, "opcoes.cfg", "textos", "nada", 5), 5);
}

TEST(Config, ArquivoIlegivelVaiParaOLadoAntesDeGravar) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    const std::string estragado = "[som]\nmusica=-6\nlixo sem igual\n";
    ASSERT_TRUE(a.gravar("opcoes.cfg", estragado));
    base::Config c;
    EXPECT_EQ(c.carregar(a, "opcoes.cfg"), base::Carga::Ilegivel);
    ASSERT_TRUE(base::editar_config(a, "opcoes.cfg", [](base::Config& k) { k.definir("textos", "lingua", "en"); }));
    EXPECT_EQ(a.ler("opcoes.cfg.corrompido"), estragado);
    EXPECT_EQ(base::ler_config(a, "opcoes.cfg", "textos", "lingua"), "en");
}

TEST(Config, LinhasIlegiveis) {
    for (const char* t : {"[a\nx=1", "[a]\nx=", "[a]\n=1", "[a]\nx=nao_json", "[a]\nx=\"aberto"}) {
        base::Config c;
        EXPECT_EQ(c.ler_texto(t), base::Carga::Ilegivel) << t;
    }
    base::Config c;
    EXPECT_EQ(c.ler_texto("; nota\n\n[a]\n  x = 1 \r\n"), base::Carga::Ok);
    EXPECT_EQ(c.inteiro("a", "x", 0), 1);
}

TEST(Config, ArquivoPrivadoTemModo0600) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    base::Config c;
    c.definir("sessao", "token", "segredo");
    ASSERT_TRUE(c.salvar(a, "aparelho.cfg", true));
    struct stat st {};
    ASSERT_EQ(::stat(a.caminho("aparelho.cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
