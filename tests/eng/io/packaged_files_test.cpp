/*
 * Checks how packaged folders and mounted zip packs combine into one view of files. Each test
 * writes real folders and archives into a temporary folder, then reads through PackagedFiles.
 * Later sources win over earlier ones file by file, and an archive with a bad entry name must
 * leave that view unchanged.
 */
#include "engine/io/packaged_files.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/log.hpp"
#include "comum/pasta_temporaria.hpp"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Writes a zip archive with libzip itself; a name ending in "/" is a folder.
std::string make_zip(const std::string& path, const Entries& entries) {
    int error = 0;
    // ZIP_TRUNCATE discards an archive already at this path, which matters where a test writes the
    // same name again in a loop.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    for (auto& [name, data] : entries) {
        if (name.ends_with('/')) {
            EXPECT_GE(zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8), 0) << name;
            continue;
        }
        // The source only points at the string's bytes, and libzip reads them in zip_close. The
        // entries must therefore live until then, which the caller's reference ensures.
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        EXPECT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE), 0) << name;
    }
    EXPECT_EQ(zip_close(z), 0);
    return path;
}

void write(const std::string& path, const std::string& data) {
    fs::create_directories(fs::path(path).parent_path());
    base::gravar_atomico(path, data);
}

// raiz is built from pasta, so pasta has to be declared first. Each test gets its own folder with
// the same three files.
struct Packs : ::testing::Test {
    PastaTemporaria pasta;
    std::string raiz = pasta.caminho() + "/pacote";
    void SetUp() override {
        write(raiz + "/i18n/pt_BR/comum.json", "base");
        write(raiz + "/i18n/pt_BR/menu.json", "menu");
        write(raiz + "/assets/a.txt", "a");
    }
    std::string zip(const std::string& name, const Entries& e) { return make_zip(pasta.caminho() + "/" + name, e); }
};

TEST_F(Packs, APackOverridesPackagedFiles) {
    eng::PackagedFiles files({raiz});
    EXPECT_EQ(files.ler("i18n/pt_BR/comum.json"), "base");
    ASSERT_TRUE(files.mount(zip("v2.pck", {{"i18n/", ""},
                                           {"i18n/pt_BR/", ""},
                                           {"i18n/pt_BR/comum.json", "pacote"},
                                           {"i18n/pt_BR/novo.json", "novo"},
                                           {"assets/modelos/torre.glb", "glb"}})));
    EXPECT_EQ(files.pack_count(), 1u);
    EXPECT_EQ(files.ler("i18n/pt_BR/comum.json"), "pacote");
    EXPECT_EQ(files.ler("i18n/pt_BR/menu.json"), "menu");  // untouched by the pack
    EXPECT_TRUE(files.existe("assets/modelos/torre.glb"));
    EXPECT_FALSE(files.existe("assets/modelos"));  // folders are not files
    // The listing merges folder and pack: comum.json is in both but appears once, and the names
    // come back sorted.
    EXPECT_EQ(files.listar("i18n/pt_BR"), (std::vector<std::string>{"comum.json", "menu.json", "novo.json"}));
    // Only files directly inside the folder are listed, so "modelos", which holds the pack's
    // torre.glb, is absent.
    EXPECT_EQ(files.listar("assets"), (std::vector<std::string>{"a.txt"}));
    // On disk this path would lead back to the existing a.txt, so the refusal comes from the ".."
    // and not from a missing file.
    EXPECT_FALSE(files.ler("../pacote/assets/a.txt"));

    // A later pack wins over an earlier one.
    ASSERT_TRUE(files.mount(zip("v3.pck", {{"i18n/pt_BR/comum.json", "v3"}})));
    EXPECT_EQ(files.ler("i18n/pt_BR/comum.json"), "v3");
    // The newer pack doesn't hide the older one as a whole: a file found only in v2 is still
    // served.
    EXPECT_EQ(files.ler("i18n/pt_BR/novo.json"), "novo");
}

TEST_F(Packs, APackWithAnyUnsafeEntryIsRefusedWhole) {
    // Silences the refusals these cases provoke; the sink is reset at the end so that later tests
    // log again.
    base::set_log_sink([](base::Nivel, const std::string&) {});
    const char* bad[] = {"../fora.json",     "i18n/../../fora.json", "/etc/passwd",       "i18n\\pt_BR\\comum.json",
                         "i18n//comum.json", "./comum.json",         "i18n/./comum.json", "../"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        eng::PackagedFiles files({raiz});
        // The valid entry comes first, so a mount that stopped halfway at the bad name would show
        // "pacote" in the check below.
        std::string path = zip("mau.pck", {{"i18n/pt_BR/comum.json", "pacote"}, {name, "x"}});
        EXPECT_FALSE(files.mount(path));
        EXPECT_EQ(files.pack_count(), 0u);
        EXPECT_EQ(files.ler("i18n/pt_BR/comum.json"), "base");  // nothing of it shows
    }
    eng::PackagedFiles files({raiz});
    // An unreadable archive and a missing one both make mount return false.
    write(pasta.caminho() + "/lixo.pck", "isto não é um zip");
    EXPECT_FALSE(files.mount(pasta.caminho() + "/lixo.pck"));
    EXPECT_FALSE(files.mount(pasta.caminho() + "/nao_existe.pck"));
    base::set_log_sink(nullptr);
}

TEST_F(Packs, LaterFoldersOverrideEarlierOnes) {
    std::string gerado = pasta.caminho() + "/gerado";
    write(gerado + "/assets/a.txt", "gerado");
    write(gerado + "/assets/b.txt", "b");
    eng::PackagedFiles files({raiz, gerado});
    // Both folders have a.txt and the last in the list wins, while b.txt exists only in the
    // second.
    EXPECT_EQ(files.ler("assets/a.txt"), "gerado");
    EXPECT_EQ(files.listar("assets"), (std::vector<std::string>{"a.txt", "b.txt"}));
}

}  // namespace
