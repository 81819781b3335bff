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
    EXPECT_EQ(ErrosServidor::nome_classe("Q9"), "Q9");
    EXPECT_EQ(ErrosServidor::nome_classe("G"), DadosDuelo::nome_classe('G'));
}

TEST_F(ErrosServidorTest, EmPortuguesOTextoDoServidorPassa) {
    Textos::trocar("pt_BR");
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "versao"}, {"msg", " Versão velha "}}), "Versão velha");
    EXPECT_EQ(ErrosServidor::texto(base::Json::object()), Textos::t("online.srv_aux.erro"));
}

TEST_F(ErrosServidorTest, EmInglesPeloMolde) {
    Textos::trocar("en");
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "deck_bloqueado"}, {"msg", "x"}, {"bloqueadas", "DV"}}),
              Textos::n("online.srv.deck_bloqueado", 2,
                        {{"lista", DadosDuelo::nome_classe('D') + " and " + DadosDuelo::nome_classe('V')}}));
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "deck"}, {"msg", "x"}, {"balanco", true}}),
              Textos::t("online.srv.deck_invalido"));
    // The template's captured words give way to the message's own fields.
    EXPECT_EQ(ErrosServidor::texto(
                  {{"codigo", "nick"}, {"msg", "Você poderá trocar de apelido daqui a 2 min."}, {"bloqueio", 125}}),
              Textos::t("online.srv.nick_espera", {{"tempo", ErrosServidor::espera(125)}}));
    EXPECT_EQ(
        ErrosServidor::texto({{"codigo", "cash"}, {"msg", "A classe Dragão ainda está bloqueada."}, {"classe", "D"}}),
        Textos::t("online.srv.classe_bloqueada", {{"classe", DadosDuelo::nome_classe('D')}}));
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "sala"}, {"msg", "A sala (X.Y) não existe."}}),
              Textos::t("online.srv.sala_nao_existe", {{"codigo", "(X.Y)"}}));
    // Nothing matches: the generic text of the code, else the message itself.
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "versao"}, {"msg", "algo novo"}}), Textos::t("online.srv_cod.versao"));
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "zzz"}, {"msg", "algo novo"}}), "algo novo");
    EXPECT_EQ(ErrosServidor::texto({{"codigo", "zzz"}}), Textos::t("online.srv_aux.erro"));
}
