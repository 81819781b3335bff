/*
 * Checks the path rule and the folder-backed file stores against a real temporary folder. One test
 * runs a table of paths through the path check; the others write through the read-write store and
 * then look at the result through the store, a read-only source on the same folder, or the file
 * system itself. Each of those builds its own folder, so no files pass between tests.
 */
#include "base/arquivos.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "comum/pasta_temporaria.hpp"
#include "comum/pico_memoria.hpp"

TEST(Arquivos, CaminhosSeguros) {
    struct Caso {
        const char* caminho;
        bool seguro;
    };
    const Caso casos[] = {
        {"opcoes.cfg", true}, {"balanco/servidor.json", true},
        {"", false},          {"/etc/passwd", false},
        {"../fora", false},   {"a/../b", false},
        {"a/./b", false},     {"a\\b", false},
        {"a//b", false},      {"a/", false},
        {"..", false},        {"...", true},
    };
    for (const auto& c : casos) EXPECT_EQ(base::caminho_seguro(c.caminho), c.seguro) << c.caminho;
    // The explicit length 3 keeps the NUL inside the view; built from the bare literal, the view
    // would end after "a" and the NUL would go untested.
    EXPECT_FALSE(base::caminho_seguro(std::string_view("a\0b", 3)));
}

TEST(Arquivos, ArmazemGravaListaRenomeiaRemove) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    EXPECT_TRUE(a.gravar("balanco/b.json", "{}"));
    EXPECT_TRUE(a.gravar("balanco/a.json", "[]"));
    EXPECT_FALSE(a.gravar("../fora.txt", "x"));
    // b.json was written first, so this order shows that listings are sorted by name.
    EXPECT_EQ(a.listar("balanco"), (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_TRUE(a.renomear("balanco/a.json", "outro/c.json"));
    EXPECT_EQ(a.ler("outro/c.json"), "[]");
    EXPECT_FALSE(a.existe("balanco/a.json"));
    EXPECT_TRUE(a.remover("outro/c.json"));
    EXPECT_FALSE(a.ler("outro/c.json"));
    EXPECT_TRUE(a.listar("nada").empty());
    // No temporary file is left behind.
    EXPECT_EQ(a.listar("balanco"), (std::vector<std::string>{"b.json"}));

    base::PastaFonte f(pasta.caminho());
    EXPECT_TRUE(f.existe("balanco/b.json"));
    EXPECT_FALSE(f.existe("balanco"));
    EXPECT_FALSE(f.ler("../x"));
}

// The folder holds small files: one that claims gigabytes (damaged) reads
// as nothing, without holding them.
TEST(Arquivos, ArquivoEnormeNaoELido) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    ASSERT_TRUE(a.gravar("balanco/servidor.json", ""));
    std::filesystem::resize_file(a.caminho("balanco/servidor.json"), uintmax_t{2} << 30);  // sparse
    const long antes = pico_memoria_kb();
    EXPECT_FALSE(a.ler("balanco/servidor.json"));
    // Both sides are in KB: the read cap plus 64 MB of slack, far below the 2,097,152 KB a full
    // read would hold.
    EXPECT_LT(pico_memoria_kb() - antes, long{base::PastaArmazem::LER_MAX / 1024} + 64 * 1024);
    // Exactly LER_MAX bytes still read back whole, so the cap is inclusive.
    ASSERT_TRUE(a.gravar("balanco/servidor.json", std::string(base::PastaArmazem::LER_MAX, 'x')));
    EXPECT_EQ(a.ler("balanco/servidor.json").value_or("").size(), base::PastaArmazem::LER_MAX);
}

// The options file holds the session token: a later writer that does not ask
// for a private file must not open it up again.
TEST(Arquivos, ArquivoPrivadoContinuaPrivado) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    auto modo = [&](const char* nome) {
        struct stat st {};
        ::stat((pasta.caminho() + "/" + nome).c_str(), &st);
        // Keeps only the permission bits; st_mode also carries the file type.
        return st.st_mode & 0777;
    };
    ASSERT_TRUE(a.gravar("opcoes.cfg", "sessao", true));
    EXPECT_EQ(modo("opcoes.cfg"), 0600u);
    ASSERT_TRUE(a.gravar("opcoes.cfg", "outra chave"));
    EXPECT_EQ(modo("opcoes.cfg"), 0600u);
}
