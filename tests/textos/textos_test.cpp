/*
 * Checks text lookup, placeholder filling, plurals and language switching against small catalogues
 * written to temporary folders, then checks the packaged catalogues themselves. Textos is shared
 * static state: the fixture points it at its own folders before each test and detaches it
 * afterwards. A test that changes a catalogue or the options file from outside calls configurar
 * again to have it loaded. Log lines are captured, so warnings can be asserted like any other
 * result. The catalogue test stands apart from the fixture and reads the real files directly.
 */
#include "game/scripts/textos.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "base/config.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "comum/pasta_temporaria.hpp"

namespace {

// A packaged folder and a user folder of their own for each test.
class TextosTeste : public ::testing::Test {
protected:
    // Declared first because the stores below are built from these paths, and members are
    // initialised in declaration order.
    PastaTemporaria pacote_dir, usuario_dir;
    base::PastaArmazem pacote{pacote_dir.caminho()};  // written by the test, read as a Fonte
    base::PastaFonte fonte{pacote_dir.caminho()};
    base::PastaArmazem usuario{usuario_dir.caminho()};
    std::vector<std::string> avisos;

    void SetUp() override {
        // Installed before configurar so that warnings given while loading are captured too.
        base::set_log_sink([this](base::Nivel, const std::string& l) { avisos.push_back(l); });
        pacote.gravar("i18n/linguas.json", R"([{"codigo":"pt_BR","nome":"Português"},{"codigo":"en","nome":"English"}])");
        // The two Portuguese files overlap on purpose: comum.dup is in both, comum.vazio is empty,
        // and comum.so_outro has no _one form. English lacks all three, which exercises the
        // fallback.
        pacote.gravar("i18n/pt_BR/a.json", R"({"comum.oi":"Olá {{nome}}","comum.vidas_one":"{{count}} vida",
            "comum.vidas_other":"{{count}} vidas","comum.so_outro_other":"{{count}} coisas","comum.dup":"primeiro"})");
        pacote.gravar("i18n/pt_BR/b.json", R"({"comum.dup":"segundo","comum.vazio":""})");
        pacote.gravar("i18n/en/a.json", R"({"comum.oi":"Hi {{nome}}","comum.vidas_one":"{{count}} life",
            "comum.vidas_other":"{{count}} lives"})");
        Textos::configurar(&fonte, &usuario);
        Textos::set_depuracao(true);
    }
    void TearDown() override {
        // Textos and the log sink outlive the fixture, so both must let go of its members before
        // these are destroyed.
        Textos::configurar(nullptr, nullptr);
        base::set_log_sink(nullptr);
    }
};

}  // namespace

TEST(TextosCategoria, TabelaDePlurais) {
    struct Caso {
        int64_t qtd;
        const char* codigo;
        const char* esperado;
    };
    // Zero is singular in Portuguese and French but plural in English and German. The sign does
    // not matter: -1 counts as one and -2 as other.
    const Caso casos[] = {
        {0, "pt_BR", "one"}, {0, "fr", "one"},   {0, "en", "other"}, {0, "de_DE", "other"},
        {-1, "pt_BR", "one"}, {-1, "en", "one"}, {1, "en", "one"},   {2, "pt_BR", "other"},
        {2, "en", "other"},  {-2, "fr_CA", "other"},
    };
    for (const auto& c : casos) EXPECT_EQ(Textos::categoria(c.qtd, c.codigo), c.esperado) << c.qtd << c.codigo;
}

TEST_F(TextosTeste, TextoComValores) {
    // The user folder is still empty, so no saved choice exists and the default language is in
    // use.
    EXPECT_EQ(Textos::lingua(), "pt_BR");
    EXPECT_EQ(Textos::t("comum.oi", {{"nome", "Ana"}}), "Olá Ana");
    // A placeholder without a value stays visible, and a value that no placeholder names is
    // ignored.
    EXPECT_EQ(Textos::t("comum.oi"), "Olá {{nome}}");
    EXPECT_EQ(Textos::t("comum.oi", {{"outro", 3}}), "Olá {{nome}}");
    // One pass: a value holding a placeholder is shown as it is.
    EXPECT_EQ(Textos::t("comum.oi", {{"nome", "{{nome}}"}}), "Olá {{nome}}");
    EXPECT_EQ(Textos::preencher("{{v}} e {{v}}", {{"v", 3}}), "3 e 3");
    EXPECT_EQ(Textos::preencher("{{a}}{{b}} {{", {{"a", 1.5}, {"b", true}}), "1.5true {{");
    EXPECT_EQ(Textos::t("comum.dup"), "segundo");  // later file of the sorted list wins
    // An empty text counts as missing, so the key itself comes back.
    EXPECT_EQ(Textos::t("comum.vazio"), "comum.vazio");
}

TEST_F(TextosTeste, ChaveSemTextoAvisaUmaVez) {
    EXPECT_EQ(Textos::t("comum.nada"), "comum.nada");
    EXPECT_EQ(Textos::t("comum.nada"), "comum.nada");
    EXPECT_EQ(Textos::t("semponto"), "semponto");
    EXPECT_FALSE(Textos::tem("comum.outra"));
    EXPECT_EQ(std::count(avisos.begin(), avisos.end(), "Textos: chave sem texto: comum.nada"), 1);
    // The total of one shows that neither the key without a dot nor the question through tem adds
    // a warning.
    EXPECT_EQ(avisos.size(), 1u);
}

TEST_F(TextosTeste, Plurais) {
    EXPECT_EQ(Textos::n("comum.vidas", 0), "0 vida");
    EXPECT_EQ(Textos::n("comum.vidas", 1), "1 vida");
    EXPECT_EQ(Textos::n("comum.vidas", 5), "5 vidas");
    // With no _one form the _other text serves for 1 as well; when both are missing, the answer is
    // the key with _other appended.
    EXPECT_EQ(Textos::n("comum.so_outro", 1), "1 coisas");
    EXPECT_EQ(Textos::n("comum.nenhum", 1), "comum.nenhum_other");
    Textos::trocar("en");
    EXPECT_EQ(Textos::n("comum.vidas", 0), "0 lives");
    EXPECT_EQ(Textos::n("comum.vidas", -1), "-1 life");
}

TEST_F(TextosTeste, TrocarResolveGuardaEAvisa) {
    int mudou = 0;
    // Declared after mudou and so destroyed before it, while the counter that the callback refers
    // to still exists.
    base::ScopedConnections con;
    con += Textos::aviso().mudou.connect([&] { ++mudou; });

    Textos::trocar("en_US");
    EXPECT_EQ(Textos::lingua(), "en");
    EXPECT_EQ(Textos::t("comum.oi", {{"nome", "Bo"}}), "Hi Bo");
    EXPECT_EQ(mudou, 1);

    // Portugal's code is not in the list and resolves to pt_BR; the resolved code is what gets
    // stored, not the one asked for.
    Textos::trocar("pt_PT");
    EXPECT_EQ(Textos::lingua(), "pt_BR");
    EXPECT_EQ(base::ler_config(usuario, "opcoes.cfg", "textos", "lingua"), "pt_BR");
    EXPECT_EQ(mudou, 2);

    // Puts another value in the file behind the back of Textos, so that reading pt_BR afterwards
    // proves that trocar wrote it.
    base::editar_config(usuario, "opcoes.cfg", [](base::Config& c) { c.definir("textos", "lingua", "en"); });
    Textos::trocar("pt_BR");  // the current one: stored again, nothing announced
    EXPECT_EQ(base::ler_config(usuario, "opcoes.cfg", "textos", "lingua"), "pt_BR");
    EXPECT_EQ(mudou, 2);

    // No listed language matches, so the current one stays and no change is announced.
    Textos::trocar("ja");
    EXPECT_EQ(Textos::lingua(), "pt_BR");
    EXPECT_EQ(mudou, 2);
}

TEST_F(TextosTeste, LinguaSalvaEscolhidaAoCarregar) {
    base::editar_config(usuario, "opcoes.cfg", [](base::Config& c) {
        // An unrelated option: storing the language must rewrite the file without losing it, which
        // the last check confirms.
        c.definir("som", "musica", -3);
        c.definir("textos", "lingua", "en");
    });
    Textos::configurar(&fonte, &usuario);
    EXPECT_EQ(Textos::lingua(), "en");
    // A key missing in English falls back to the default language.
    EXPECT_EQ(Textos::t("comum.dup"), "segundo");
    Textos::trocar("pt_BR");
    EXPECT_EQ(base::ler_config(usuario, "opcoes.cfg", "som", "musica"), -3);
}

TEST_F(TextosTeste, OpcoesIlegiveisNaoSaoApagadasEmSilencio) {
    // The section header is never closed, so the file cannot be parsed. Its exact bytes must
    // survive in a side file before a new options file takes its place.
    usuario.gravar("opcoes.cfg", "[som\nmusica=-3\n");
    Textos::trocar("en");
    EXPECT_EQ(Textos::lingua(), "en");
    EXPECT_EQ(usuario.ler("opcoes.cfg.corrompido"), "[som\nmusica=-3\n");
    EXPECT_EQ(base::ler_config(usuario, "opcoes.cfg", "textos", "lingua"), "en");
}

TEST_F(TextosTeste, SemListaDeLinguasEArquivoInvalido) {
    pacote.remover("i18n/linguas.json");
    // This is valid JSON but an array, where a catalogue must be an object. It is reported and
    // skipped, and the other files of the language still load.
    pacote.gravar("i18n/pt_BR/c.json", "[1, 2]");
    Textos::configurar(&fonte, &usuario);
    auto lista = Textos::linguas();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].codigo, "pt_BR");
    // Without the list, the default language stands alone and its code doubles as its name.
    EXPECT_EQ(lista[0].nome, "pt_BR");
    EXPECT_EQ(Textos::t("comum.dup"), "segundo");
    EXPECT_NE(std::find(avisos.begin(), avisos.end(), "Textos: JSON inválido: i18n/pt_BR/c.json"), avisos.end());
}

TEST_F(TextosTeste, LinguaSemTextosContinuaNaLista) {
    // French is listed but has no folder: it draws a warning, yet can still be chosen and shows
    // the default language's texts.
    pacote.gravar("i18n/linguas.json", R"([{"codigo":"pt_BR","nome":"P"},{"codigo":"fr","nome":"F"}])");
    Textos::configurar(&fonte, &usuario);
    EXPECT_EQ(Textos::linguas().size(), 2u);
    EXPECT_NE(std::find(avisos.begin(), avisos.end(), "Textos: sem textos em i18n/fr/"), avisos.end());
    Textos::trocar("fr");
    EXPECT_EQ(Textos::lingua(), "fr");
    EXPECT_EQ(Textos::t("comum.oi", {{"nome", "A"}}), "Olá A");  // the default language's text
}

TEST_F(TextosTeste, ConsultasEmOutraThreadDuranteTrocas) {
    Textos::carregar();
    std::atomic<bool> parar{false};
    std::atomic<int> estranhos{0};
    std::thread leitor([&] {
        while (!parar.load()) {
            std::string s = Textos::t("comum.oi", {{"nome", "X"}});
            // Each answer must come whole from one language; a key, an empty string or a mixture
            // counts as strange. The count is atomic and is asserted on the main thread after the
            // join.
            if (s != "Olá X" && s != "Hi X") ++estranhos;
            if (Textos::n("comum.vidas", 2).find('2') == std::string::npos) ++estranhos;
        }
    });
    // Starts from pt_BR and goes to en at i = 0, back at i = 1 and so on, so each of the 200 calls
    // is a real change.
    for (int i = 0; i < 200; ++i) Textos::trocar(i % 2 ? "pt_BR" : "en");
    // Must precede the join, since the reader loops until it sees this flag.
    parar = true;
    leitor.join();
    EXPECT_EQ(estranhos.load(), 0);
}

// The packaged catalogues themselves: every file parses, no key is in two
// files of one language (the later file would win in silence) and both
// languages offer the same keys.
TEST(Catalogos, LinguasEmbaladasTemAsMesmasChaves) {
    base::PastaFonte fonte(DUELO_RAIZ_FONTE);
    auto lista = base::parse_json(fonte.ler("i18n/linguas.json").value_or(""));
    ASSERT_TRUE(lista && lista->is_array());
    std::map<std::string, std::set<std::string>> chaves;
    // Maps language and key, as in pt_BR/comum.oi, to the first file holding it. A second emplace
    // leaves that entry alone and returns false, so the message can name both files.
    std::map<std::string, std::string> arquivo_da_chave;
    for (const auto& l : *lista) {
        std::string codigo = base::texto(l, "codigo");
        for (const auto& nome : fonte.listar("i18n/" + codigo)) {
            // An unreadable file becomes an empty string, which fails to parse and stops the test
            // with the file's name.
            auto json = base::parse_json(fonte.ler("i18n/" + codigo + "/" + nome).value_or(""));
            ASSERT_TRUE(json && json->is_object()) << codigo << "/" << nome;
            for (const auto& [k, v] : json->items()) {
                EXPECT_TRUE(v.is_string() && !v.get<std::string>().empty()) << k;
                const auto [ja, nova] = arquivo_da_chave.emplace(codigo + "/" + k, nome);
                EXPECT_TRUE(nova) << codigo << " " << k << " em " << ja->second << " e " << nome;
                chaves[codigo].insert(k);
            }
        }
    }
    // Without this, operator[] below would add an empty pt_BR set to the map while it is being
    // walked.
    ASSERT_TRUE(chaves.count("pt_BR"));
    // Both directions are compared against pt_BR, so languages that match it also match one
    // another.
    for (const auto& [codigo, conjunto] : chaves) {
        for (const auto& k : chaves["pt_BR"]) EXPECT_TRUE(conjunto.count(k)) << codigo << " sem " << k;
        for (const auto& k : conjunto) EXPECT_TRUE(chaves["pt_BR"].count(k)) << "pt_BR sem " << k;
    }
}
