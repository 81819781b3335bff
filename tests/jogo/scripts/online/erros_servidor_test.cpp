/*
 * Checks how an error message from the server becomes the text the player reads. In Portuguese the
 * server's own words pass, trimmed. In English they are matched against templates whose captured
 * words fill the translation, with the text of the code, the message itself and a general error as
 * the fallbacks. Textos and ErrosServidor both read the packaged files through the fixture, and a
 * test picks its language with trocar before it asks for any text.
 */
#include <gtest/gtest.h>

#include "engine/io/packaged_files.hpp"
#include "game/regras/dados_duelo.hpp"
#include "game/scripts/online/erros_servidor.hpp"
#include "game/scripts/textos.hpp"

class ErrosServidorTest : public ::testing::Test {
protected:
    ErrosServidorTest() : pacote_(eng::packaged_folders()) {
        Textos::configurar(&pacote_, nullptr);
        ErrosServidor::configurar(&pacote_);
    }
    // Both were given a pointer to pacote_, so they drop it here, before that member is destroyed.
    ~ErrosServidorTest() override {
        ErrosServidor::configurar(nullptr);
        Textos::configurar(nullptr, nullptr);
    }
    eng::PackagedFiles pacote_;
};

TEST_F(ErrosServidorTest, Esperas) {
    Textos::trocar("en");
    struct Caso {
        int64_t s;
        std::string esperado;
    };
    // Seconds round up to whole minutes, with a minimum of 1: 61 gives 2, and 3661 gives 62, shown
    // as 1 h 2 min. A full hour has no minutes part, and 36060, which is 10 h 1 min, shows the
    // hours alone.
    const Caso casos[] = {
        {0, Textos::t("online.srv_aux.espera_min", {{"m", 1}})},
        {30, Textos::t("online.srv_aux.espera_min", {{"m", 1}})},
        {61, Textos::t("online.srv_aux.espera_min", {{"m", 2}})},
        {3600, Textos::t("online.srv_aux.espera_h", {{"h", 1}})},
        {3661, Textos::t("online.srv_aux.espera_h_min", {{"h", 1}, {"m", 2}})},
        {36060, Textos::t("online.srv_aux.espera_h", {{"h", 10}})},
    };
    for (const Caso& c : casos) EXPECT_EQ(ErrosServidor::espera(c.s), c.esperado) << c.s;
}

TEST_F(ErrosServidorTest, Listas) {
    Textos::trocar("en");
    EXPECT_EQ(ErrosServidor::lista({}), "");
    EXPECT_EQ(ErrosServidor::lista({"A"}), "A");
    EXPECT_EQ(ErrosServidor::lista({"A", "B", "C"}), "A, B and C");
    // A name that is no known class letter comes back unchanged.
    EXPECT_EQ(ErrosServidor::nome_classe("Q9"), "Q9");
    EXPECT_EQ(ErrosServidor::nome_classe("G"), DadosDuelo::nome_classe('G'));
}

TEST_F(ErrosServidorTest, EmPortuguesOTextoDoServidorPassa) {
    Textos::trocar("pt_BR");
    // `versao` has a general text of its own, yet in Portuguese the server's message goes first.
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "versao"}, {"msg", " Versão velha "}}), "Versão velha");
    EXPECT_EQ(ErrosServidor::texto(base::Json::object()), Textos::t("online.srv_aux.erro"));
}

TEST_F(ErrosServidorTest, EmInglesPeloMolde) {
    Textos::trocar("en");
    // `bloqueadas` holds one class per letter: "DV" gives two names, joined as lista does, and the
    // 2 picks the plural form. The message "x" fits no template, so the fields alone decide.
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "deck_bloqueado"}, {"msg", "x"}, {"bloqueadas", "DV"}}),
              Textos::n("online.srv.deck_bloqueado", 2,
                        {{"lista", DadosDuelo::nome_classe('D') + " and " + DadosDuelo::nome_classe('V')}}));
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "deck"}, {"msg", "x"}, {"balanco", true}}),
              Textos::t("online.srv.deck_invalido"));
    // The template's captured words give way to the message's own fields.
    EXPECT_EQ(ErrosServidor::texto(
                  {{"codigo", "nick"}, {"msg", "Você poderá trocar de apelido daqui a 2 min."}, {"bloqueio", 125}}),
              Textos::t("online.srv.nick_espera", {{"tempo", ErrosServidor::espera(125)}}));
    // The captured "Dragão" is Portuguese; the letter in `classe` lets the name come out in the
    // current language.
    EXPECT_EQ(
        ErrosServidor::texto({{"codigo", "cash"}, {"msg", "A classe Dragão ainda está bloqueada."}, {"classe", "D"}}),
        Textos::t("online.srv.classe_bloqueada", {{"classe", DadosDuelo::nome_classe('D')}}));
    // Here `codigo` names two things: the error code in the message and the room in the template.
    // The captured "(X.Y)" must win, or the text would speak of a room called "sala".
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "sala"}, {"msg", "A sala (X.Y) não existe."}}),
              Textos::t("online.srv.sala_nao_existe", {{"codigo", "(X.Y)"}}));
    // Nothing matches: the generic text of the code, else the message itself.
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "versao"}, {"msg", "algo novo"}}), Textos::t("online.srv_cod.versao"));
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "zzz"}, {"msg", "algo novo"}}), "algo novo");
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "zzz"}}), Textos::t("online.srv_aux.erro"));
}

// Texts of hundreds of kilobytes, in every language: the matcher scans them
// without growing the stack, and every road still ends in a text.
TEST_F(ErrosServidorTest, TextosLongosEmQualquerLingua) {
    const std::string longo(300 * 1024, 'a');
    // Trimming leaves nothing of it, so it has to end in the general error like a message without
    // text.
    const std::string espacos(60 * 1024, ' ');
    struct Caso {
        const char* lingua;
        base::Json msg;
        std::string esperado;
    };
    // The expected texts are built now, because Textos::t answers in the language of the moment
    // and the loop below switches it.
    Textos::trocar("en");
    const std::string em_uso = Textos::t("online.srv.nick_em_uso", {{"nick", longo}});
    const std::string sala = Textos::t("online.srv.sala_nao_existe", {{"codigo", "X " + longo}});
    const std::string versao = Textos::t("online.srv_cod.versao");
    const Caso casos[] = {
        {"en", {{"codigo", "zzz"}, {"msg", longo}}, longo},
        {"en", {{"codigo", "versao"}, {"msg", longo}}, versao},
        {"en", {{"codigo", "nick"}, {"msg", "O apelido " + longo + " já está em uso."}}, em_uso},
        {"en", {{"codigo", "sala"}, {"msg", "A sala X " + longo + " não existe."}}, sala},
        {"en", {{"codigo", "zzz"}, {"msg", "A sala " + longo}}, "A sala " + longo},
        {"en", {{"codigo", "zzz"}, {"msg", espacos}}, Textos::t("online.srv_aux.erro")},
        {"pt_BR", {{"codigo", "zzz"}, {"msg", longo}}, longo},
        {"pt_BR", {{"codigo", "nick"}, {"msg", "O apelido " + longo + " já está em uso."}},
         "O apelido " + longo + " já está em uso."},
    };
    for (const Caso& c : casos) {
        Textos::trocar(c.lingua);
        // Prints just the first 20 bytes of the message, so that a failure does not flood the log.
        EXPECT_EQ(ErrosServidor::texto(c.msg), c.esperado) << c.lingua << " " << c.msg["msg"].get<std::string>().substr(0, 20);
    }
}

// A placeholder takes the shortest text that lets the rest of the template
// match the whole message, as a lazy capture does.
TEST_F(ErrosServidorTest, CapturasMaisCurtasQueCasam) {
    Textos::trocar("en");
    struct Caso {
        std::string msg;
        std::string chave;
        Textos::Vars vars;
    };
    // In the first case a capture of "a" would leave a second " já está em uso." unmatched, so it
    // grows to "a já está em uso.". In the last one, the template uses up two of the three spaces
    // and the middle one is the capture, which is not trimmed.
    const Caso casos[] = {
        {"O apelido a já está em uso. já está em uso.", "online.srv.nick_em_uso",
         {{"nick", "a já está em uso."}}},
        {"A sala A sala B não existe.", "online.srv.sala_nao_existe", {{"codigo", "A sala B"}}},
        {"A classe   ainda está bloqueada.", "online.srv.classe_bloqueada", {{"classe", " "}}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ErrosServidor::texto({{"codigo", "zzz"}, {"msg", c.msg}}), Textos::t(c.chave, c.vars)) << c.msg;
    // A placeholder never takes an empty text.
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "zzz"}, {"msg", "O apelido  já está em uso."}}),
              "O apelido  já está em uso.");
}
