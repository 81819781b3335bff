/*
 * Exercises the sectioned settings text, where values are JSON, both in memory and through a
 * folder store. The path under test is mostly the same: load or parse, change keys, save, then
 * read again with a fresh object or a one-key lookup. Text that breaks the syntax or passes a cap
 * loads as unreadable, and the next edit moves that file aside before writing a new one. An edit
 * that would itself pass a cap fails and leaves the file alone.
 */
#include "base/config.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "comum/pasta_temporaria.hpp"
#include "comum/pico_memoria.hpp"

TEST(Config, IdaEVolta) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    base::Config c;
    // A missing file has its own result, apart from unreadable, and the object can still be filled
    // and saved afterwards.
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
    // Equal text is stricter than equal values: it also pins the order of sections and keys and
    // the way numbers are written.
    EXPECT_EQ(d.texto(), c.texto());
    // Sections keep the order in which they were first defined, not alphabetical order.
    EXPECT_EQ(d.secoes(), (std::vector<std::string>{"textos", "tutorial", "online", "som"}));
}

TEST(Config, EditarMantemOutrasSecoes) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    // No file exists yet, so this edit also shows that editing starts from empty settings and
    // creates the file.
    ASSERT_TRUE(base::editar_config(a, "opcoes.cfg", [](base::Config& c) { c.definir("som", "mudo", false); }));
    ASSERT_TRUE(base::editar_config(a, "opcoes.cfg", [](base::Config& c) { c.definir("textos", "lingua", "en"); }));
    EXPECT_EQ(base::ler_config(a, "opcoes.cfg", "som", "mudo"), false);
    EXPECT_EQ(base::ler_config(a, "opcoes.cfg", "textos", "lingua"), "en");
    // The section exists but the key does not, so the caller's default comes back.
    EXPECT_EQ(base::ler_config(a, "opcoes.cfg", "textos", "nada", 5), 5);
}

TEST(Config, ArquivoIlegivelVaiParaOLadoAntesDeGravar) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    // The first two lines are valid; the last has neither "=" nor brackets, and that one line
    // makes the whole file unreadable.
    const std::string estragado = "[som]\nmusica=-6\nlixo sem igual\n";
    ASSERT_TRUE(a.gravar("opcoes.cfg", estragado));
    base::Config c;
    EXPECT_EQ(c.carregar(a, "opcoes.cfg"), base::Carga::Ilegivel);
    // The edit meets the unreadable file on its own load. It must keep the old bytes under
    // ".corrompido" before saving, or the player's earlier settings would be lost for good.
    ASSERT_TRUE(base::editar_config(a, "opcoes.cfg", [](base::Config& k) { k.definir("textos", "lingua", "en"); }));
    EXPECT_EQ(a.ler("opcoes.cfg.corrompido"), estragado);
    EXPECT_EQ(base::ler_config(a, "opcoes.cfg", "textos", "lingua"), "en");
}

TEST(Config, LinhasIlegiveis) {
    // In order: an unclosed section header, an empty value, an empty key, a value that is not
    // JSON, and a string without its closing quote.
    for (const char* t : {"[a\nx=1", "[a]\nx=", "[a]\n=1", "[a]\nx=nao_json", "[a]\nx=\"aberto"}) {
        base::Config c;
        EXPECT_EQ(c.ler_texto(t), base::Carga::Ilegivel) << t;
    }
    base::Config c;
    // Comment lines, blank lines, spaces around key and value, and a Windows line ending are all
    // accepted.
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
    // Asserted, because after a failed call the zeroed struct would make the mode check below
    // report a misleading 0.
    ASSERT_EQ(::stat(a.caminho("aparelho.cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A file past the size or key cap reads as unreadable, so it is moved aside
// like any damaged file instead of being parsed at length.
TEST(Config, ArquivoAlemDoLimiteEIlegivel) {
    std::string muitas = "[a]\n";
    // The "<=" gives CHAVES_MAX + 1 keys, just past the cap. The next loop does the same with
    // empty sections, so headers count towards the cap even when they hold no keys.
    for (size_t i = 0; i <= base::Config::CHAVES_MAX; ++i) muitas += "k" + std::to_string(i) + "=1\n";
    std::string secoes;
    for (size_t i = 0; i <= base::Config::CHAVES_MAX; ++i) secoes += "[s" + std::to_string(i) + "]\n";
    // Well-formed text whose value alone is TAMANHO_MAX bytes; the header, key, quotes and line
    // ends add 9 more, so size is the only ground for refusing it.
    const std::string grande = "[a]\nx=\"" + std::string(base::Config::TAMANHO_MAX, 'x') + "\"\n";
    for (const std::string* t : {&std::as_const(muitas), &std::as_const(secoes), &grande}) {
        base::Config c;
        EXPECT_EQ(c.ler_texto(*t), base::Carga::Ilegivel) << t->substr(0, 12);
    }
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    ASSERT_TRUE(a.gravar("deck.cfg", muitas));
    ASSERT_TRUE(base::editar_config(a, "deck.cfg", [](base::Config& k) { k.definir("decks", "ativo", 1); }));
    // Compared inside EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print both huge
    // texts.
    EXPECT_TRUE(a.ler("deck.cfg.corrompido") == muitas);
    EXPECT_EQ(base::ler_config(a, "deck.cfg", "decks", "ativo"), 1);
}

// A file far past the cap (a damaged one can claim gigabytes) is refused
// without being read, and the save after it moves it aside whole.
TEST(Config, ArquivoEnormeNemELido) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    constexpr uintmax_t ENORME = uintmax_t{2} << 30;
    ASSERT_TRUE(a.gravar("deck.cfg", ""));
    std::filesystem::resize_file(a.caminho("deck.cfg"), ENORME);  // sparse: no disk used
    const long antes = pico_memoria_kb();
    base::Config c;
    EXPECT_EQ(c.carregar(a, "deck.cfg"), base::Carga::Ilegivel);
    // The one-key lookup falls back to its default on an unreadable file, just as it does for an
    // absent key.
    EXPECT_EQ(base::ler_config(a, "deck.cfg", "decks", "ativo", 7), 7);
    EXPECT_LT(pico_memoria_kb() - antes, 64 * 1024) << "KB held while refusing it";
    ASSERT_TRUE(base::editar_config(a, "deck.cfg", [](base::Config& k) { k.definir("decks", "ativo", 1); }));
    // The full size under the new name shows that the file was moved aside, not cut to the cap.
    EXPECT_EQ(std::filesystem::file_size(a.caminho("deck.cfg.corrompido")), ENORME);
    EXPECT_EQ(base::ler_config(a, "deck.cfg", "decks", "ativo"), 1);
}

// What the reader would refuse is never written: the file keeps its last
// good contents, and saving says it failed.
TEST(Config, GravarAlemDoLimiteNaoApagaOArquivo) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    ASSERT_TRUE(base::editar_config(a, "opcoes.cfg", [](base::Config& k) { k.definir("tutorial", "visto", true); }));
    const std::string antes = *a.ler("opcoes.cfg");
    EXPECT_FALSE(base::editar_config(a, "opcoes.cfg", [](base::Config& k) {
        // The value alone is as long as the whole file may be, so with its section, key and quotes
        // the text must pass the cap.
        k.definir("rede", "token", std::string(base::Config::TAMANHO_MAX, 't'));
    }));
    EXPECT_TRUE(a.ler("opcoes.cfg") == antes);
    EXPECT_EQ(base::ler_config(a, "opcoes.cfg", "tutorial", "visto"), true);
    // A file at the key cap takes no more keys.
    std::string cheio = "[rede]\n";
    // Starting at 1 leaves CHAVES_MAX - 1 keys; with the "[rede]" header that makes exactly
    // CHAVES_MAX entries. The file is still readable, as the k1 lookup below shows, but one more
    // key would pass the cap.
    for (size_t i = 1; i < base::Config::CHAVES_MAX; ++i) cheio += "k" + std::to_string(i) + "=1\n";
    ASSERT_TRUE(a.gravar("cheio.cfg", cheio));
    EXPECT_FALSE(base::editar_config(a, "cheio.cfg", [](base::Config& k) { k.definir("rede", "mais", 1); }));
    EXPECT_TRUE(a.ler("cheio.cfg") == cheio);
    EXPECT_EQ(base::ler_config(a, "cheio.cfg", "rede", "k1"), 1);
    // A refused save is not corruption: the files on disk were readable, so nothing may be moved
    // aside.
    EXPECT_FALSE(a.existe("opcoes.cfg.corrompido") || a.existe("cheio.cfg.corrompido"));
}

// A key or section met again keeps its first place and takes the last value.
TEST(Config, ChaveRepetidaFicaNoPrimeiroLugar) {
    base::Config c;
    // Keys before any header belong to the section with the empty name, and "[ ]" trims to that
    // same name, so y joins x there. The second "[a]" reopens the first one: k goes from 1 to 4
    // but stays ahead of j.
    ASSERT_EQ(c.ler_texto("x=0\n[a]\nk=1\nj=2\n[b]\nk=3\n[a]\nk=4\n[ ]\ny=5\n"), base::Carga::Ok);
    EXPECT_EQ(c.secoes(), (std::vector<std::string>{"", "a", "b"}));
    EXPECT_EQ(c.chaves("a"), (std::vector<std::string>{"k", "j"}));
    EXPECT_EQ(c.chaves(""), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(c.inteiro("a", "k", -1), 4);
    EXPECT_EQ(c.inteiro("b", "k", -1), 3);
}

// Each new corruption keeps the earlier copies, numbered, up to a small cap;
// past it the last copy holds the newest.
TEST(Config, CopiasIlegiveisNumeradas) {
    PastaTemporaria pasta;
    base::PastaArmazem a(pasta.caminho());
    std::vector<std::string> estragados;
    // Runs CORROMPIDOS_MAX + 1 times, one corruption more than there are copies to hold them. Each
    // edit leaves a readable file, which the next pass damages again.
    for (size_t i = 0; i <= base::Config::CORROMPIDOS_MAX; ++i) {
        estragados.push_back("lixo " + std::to_string(i) + "\n");
        ASSERT_TRUE(a.gravar("opcoes.cfg", estragados.back()));
        ASSERT_TRUE(base::editar_config(a, "opcoes.cfg", [](base::Config& k) { k.definir("som", "mudo", true); }));
    }
    EXPECT_EQ(a.ler("opcoes.cfg.corrompido"), estragados[0]);
    // The first copy has no number, so numbering starts at 2 and copy n holds text n - 1:
    // ".corrompido.2" holds "lixo 1".
    for (size_t n = 2; n < base::Config::CORROMPIDOS_MAX; ++n)
        EXPECT_EQ(a.ler("opcoes.cfg.corrompido." + std::to_string(n)), estragados[n - 1]) << n;
    // The final pass overwrote this copy, so the text at index CORROMPIDOS_MAX - 1 is the one that
    // was lost.
    EXPECT_EQ(a.ler("opcoes.cfg.corrompido." + std::to_string(base::Config::CORROMPIDOS_MAX)), estragados.back());
    EXPECT_FALSE(a.existe("opcoes.cfg.corrompido." + std::to_string(base::Config::CORROMPIDOS_MAX + 1)));
    EXPECT_EQ(base::ler_config(a, "opcoes.cfg", "som", "mudo"), true);
}
