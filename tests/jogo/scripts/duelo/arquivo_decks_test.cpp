/*
 * Exercises the deck storage against a real file in a temporary folder, with a virtual clock and a
 * connection that counts deck sends. ArquivoDecks and Carteira are used through static calls, so
 * the fixture points both at its own storage and clock and takes them away again afterwards. A
 * test either writes raw config text or calls the public methods, then compares three things: what
 * is answered, what the file now holds and how many sends took place. The send count matters as
 * much as the deck, since a plain read must not cause one.
 */
#include "game/scripts/duelo/arquivo_decks.hpp"

#include <gtest/gtest.h>

#include "base/arquivos.hpp"
#include "base/config.hpp"
#include "base/relogio.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/scripts/duelo/carteira.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "jogo/scripts/duelo/conexao_falsa.hpp"

namespace {

using base::Json;

class ArquivoDecksTest : public ::testing::Test {
protected:
    // usuario_ is built from the path of pasta_, so pasta_ has to stay declared before it.
    ArquivoDecksTest() : usuario_(pasta_.caminho()) {
        ArquivoDecks::configurar(&usuario_, &relogio_);
        Carteira::configurar(&usuario_, &relogio_);
        // The draft is static and outlives a test, so it is cleared on the way in as well as on
        // the way out.
        ArquivoDecks::limpar_rascunho();
    }
    ~ArquivoDecksTest() override {
        // The body of the destructor runs before the members go, so the static pointers are
        // dropped while storage and clock still exist.
        ArquivoDecks::configurar(nullptr);
        Carteira::configurar(nullptr);
        ArquivoDecks::limpar_rascunho();
    }
    void escrever(std::string_view texto) { usuario_.gravar(ArquivoDecks::ARQUIVO, texto); }
    // Reads the file anew on each call and only from its "decks" section, which shows what was
    // saved rather than what is held in memory.
    Json ler(std::string_view chave) { return base::ler_config(usuario_, ArquivoDecks::ARQUIVO, "decks", chave); }
    static Contagem c(std::string_view letras) { return DeckDuelo::contar(letras); }
    static std::string l(const Contagem& x) { return DeckDuelo::para_lista(DeckDuelo::na_ordem(x)); }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    // The second number is the time of day that a rewritten file carries in "em".
    base::RelogioVirtual relogio_{0, 1800000000};
    ConexaoFalsa rede_;
};

// Without a file the answers are defaults: slot 0 active, five null slots on export. Asking must
// neither create the file nor send anything.
TEST_F(ArquivoDecksTest, SemArquivoDaOsPadroes) {
    EXPECT_EQ(l(ArquivoDecks::carregar()), l(DeckDuelo::deck_equilibrado()));
    EXPECT_EQ(ArquivoDecks::ativo(), 0);
    EXPECT_EQ(ArquivoDecks::em(), 0);
    EXPECT_EQ(ArquivoDecks::rev(), 0);
    EXPECT_EQ(ArquivoDecks::nome_salvo(2), "");
    EXPECT_EQ(ArquivoDecks::exportar(), Json::parse(R"({"ativo":0,"slots":[null,null,null,null,null]})"));
    EXPECT_FALSE(usuario_.existe(ArquivoDecks::ARQUIVO));
    EXPECT_EQ(rede_.envios_decks, 0);
}

// The older layout keeps one deck under [deck]. Loading it moves the deck to slot 0 of [decks],
// stamps it with the clock and sends once.
TEST_F(ArquivoDecksTest, ArquivoAntigoViraSlotZero) {
    escrever("[deck]\ncnt={\"G\":3,\"A\":3,\"S\":3}\n");
    EXPECT_EQ(l(ArquivoDecks::carregar()), "GGGAAASSS");
    EXPECT_EQ(ler("ativo"), 0);
    EXPECT_EQ(ler("slots")[0], Json::parse(R"({"G":3,"A":3,"S":3})"));
    EXPECT_EQ(ler("em"), 1800000000);
    EXPECT_EQ(rede_.envios_decks, 1);
    // The file is loaded whole here because ler() sees only [decks] and could not tell whether the
    // old section was removed.
    base::Config cfg;
    ASSERT_EQ(cfg.carregar(usuario_, ArquivoDecks::ARQUIVO), base::Carga::Ok);
    EXPECT_FALSE(cfg.tem_secao("deck"));
}

// Only the unknown T is dropped. The nine letters left still make a full deck, so the slot is
// kept, rewritten and sent once; a second load finds nothing to mend.
TEST_F(ArquivoDecksTest, LetraDesconhecidaSaiEOSlotEReescrito) {
    escrever("[decks]\nativo=0\nslots=[{\"G\":3,\"A\":3,\"S\":3,\"T\":1}]\n");
    EXPECT_EQ(l(ArquivoDecks::carregar()), "GGGAAASSS");
    EXPECT_EQ(ler("slots")[0], Json::parse(R"({"G":3,"A":3,"S":3})"));
    EXPECT_EQ(rede_.envios_decks, 1);
    // A clean slot is answered without any write.
    ArquivoDecks::carregar();
    EXPECT_EQ(rede_.envios_decks, 1);
}

// Slot 0 is active but holds eight cards, one short, so it is emptied and its cards go to the
// draft, marked with slot 0. Slots 1 and 2 are empty, which makes slot 3, with nine A, the next
// active one.
TEST_F(ArquivoDecksTest, SlotAtivoMalFormadoEDescartadoEGuardadoNoRascunho) {
    escrever("[decks]\nativo=0\nslots=[{\"G\":8},{},{},{\"A\":9}]\nnomes=[\"a\",\"\",\"\",\"d\"]\n");
    EXPECT_EQ(l(ArquivoDecks::carregar()), "AAAAAAAAA");
    EXPECT_EQ(ler("ativo"), 3);
    EXPECT_EQ(ler("slots")[0], Json::object());
    EXPECT_EQ(ArquivoDecks::_rascunho_slot, 0);
    EXPECT_EQ(l(ArquivoDecks::_rascunho), "GGGGGGGG");
    EXPECT_EQ(ArquivoDecks::nome_salvo(0), "a");  // names stay

    // With no other deck the file goes and the balanced deck is answered.
    ArquivoDecks::limpar_rascunho();
    escrever("[decks]\nativo=0\nslots=[{\"G\":8}]\n");
    EXPECT_EQ(l(ArquivoDecks::carregar()), l(DeckDuelo::deck_equilibrado()));
    EXPECT_FALSE(usuario_.existe(ArquivoDecks::ARQUIVO));
    EXPECT_EQ(ArquivoDecks::_rascunho_slot, 0);
}

TEST_F(ArquivoDecksTest, DeckForaDoOrcamentoVoltaComoEsta) {
    // Nine D have the right count, so loading hands them back as stored, with no rewrite and no
    // send.
    escrever("[decks]\nativo=0\nslots=[{\"D\":9}]\n");
    EXPECT_EQ(l(ArquivoDecks::carregar()), "DDDDDDDDD");
    EXPECT_EQ(rede_.envios_decks, 0);
}

TEST_F(ArquivoDecksTest, SalvarSemAtivarNumArquivoVazioAtivaOMenorSlotComDeck) {
    // Activation is declined, yet a file whose only deck sits in slot 3 needs an active slot, so 3
    // becomes it. The later save to slot 1 does not take over, although its number is lower.
    ArquivoDecks::salvar_slot(3, c("GGGAAASSS"), false);
    EXPECT_EQ(ArquivoDecks::ativo(), 3);
    ArquivoDecks::salvar_slot(1, c("GGGAAALLL"), false);
    EXPECT_EQ(ArquivoDecks::ativo(), 3);
    // Slot 0 holds no deck and 5 lies past the last slot, 4. Both choices are refused without a
    // send, so the count stays at the two saves until slot 1 is chosen.
    EXPECT_FALSE(ArquivoDecks::escolher(0));
    EXPECT_FALSE(ArquivoDecks::escolher(5));
    EXPECT_EQ(rede_.envios_decks, 2);
    EXPECT_TRUE(ArquivoDecks::escolher(1));
    EXPECT_EQ(ArquivoDecks::ativo(), 1);
    EXPECT_EQ(rede_.envios_decks, 3);
    auto s = ArquivoDecks::slots();
    EXPECT_EQ(l(s[3]), "GGGAAASSS");
    EXPECT_TRUE(s[0].empty());
}

// Names are trimmed at both ends and then cut to 16 characters. The accented case has 17
// characters of two bytes each in UTF-8, so a cut at 16 bytes would leave only eight of them.
TEST_F(ArquivoDecksTest, RenomearAparaECorta) {
    ArquivoDecks::salvar_slot(0, c("GGGAAASSS"));
    struct Caso {
        std::string_view dado, esperado;
    } casos[] = {
        {"   ", ""},
        {"  Ana  ", "Ana"},
        {"abcdefghijklmnopqrst", "abcdefghijklmnop"},
        {"ÁÉÍÓÚáéíóúçãõâêôà", "ÁÉÍÓÚáéíóúçãõâêô"},  // characters, not bytes
    };
    for (const auto& caso : casos) {
        ArquivoDecks::renomear(0, caso.dado);
        EXPECT_EQ(ArquivoDecks::nome_salvo(0), caso.esperado) << caso.dado;
    }
    // nome_salvo() gives the stored text, empty here, while nome() falls back to a default.
    ArquivoDecks::renomear(0, "");
    EXPECT_EQ(ArquivoDecks::nome(0), "regras.deck_padrao");  // the default name's key without a catalogue
}

TEST_F(ArquivoDecksTest, ImportarSubstituiTudo) {
    ArquivoDecks::salvar_slot(0, c("GGGAAASSS"));
    // The save above already sent once; resetting the counter lets the check below prove that
    // importing sends nothing.
    rede_.envios_decks = 0;
    ArquivoDecks::importar(Json::parse(R"({"ativo":1,"slots":[
        {"nome":"12345678901234567890","deck":"GGGAAALLL","pos":"GGTGAAALLL"},
        {"nome":"b","deck":"AAASSSGGG","pos":"AATSSSGGGX"},
        {"deck":"GG"},
        7]})"),
                           1700000000, -1);
    // The time comes from the argument, not from the clock of the fixture, and a revision of -1
    // leaves rev() at 0.
    EXPECT_EQ(ArquivoDecks::em(), 1700000000);
    EXPECT_EQ(ArquivoDecks::rev(), 0);
    EXPECT_EQ(ArquivoDecks::ativo(), 1);
    EXPECT_EQ(ArquivoDecks::nome_salvo(0), "1234567890123456");
    // A formation may carry a T beside the nine letters of the deck. In slot 1 an X stands where
    // the third A should be, so that whole formation is dropped while the deck stays.
    EXPECT_EQ(ArquivoDecks::formacao(0), "GGTGAAALLL");
    EXPECT_EQ(ArquivoDecks::formacao(1), "");  // a letter outside its deck: automatic placement
    // Two letters are no deck, so the slot is left empty instead of failing the import.
    EXPECT_TRUE(ArquivoDecks::slots()[2].empty());
    EXPECT_EQ(rede_.envios_decks, 0);

    ArquivoDecks::importar(Json::parse(R"({"slots":[{"deck":"GGGAAALLL"}]})"), 5, 7);
    EXPECT_EQ(ArquivoDecks::rev(), 7);
    EXPECT_EQ(ArquivoDecks::em(), 5);
    // "slots" is an object here, not an array, so no deck results and the file is removed, along
    // with the one imported just before.
    ArquivoDecks::importar(Json::parse(R"({"slots":{}})"), 6, -1);
    EXPECT_FALSE(usuario_.existe(ArquivoDecks::ARQUIVO));
}

TEST_F(ArquivoDecksTest, ExportarLevaNomeEFormacaoSoQuandoHa) {
    ArquivoDecks::salvar_slot(0, c("GGGAAASSS"));
    const std::string forma = "SSTSAAAGGG";
    // The false keeps slot 0 active, which the exported "ativo" confirms.
    ArquivoDecks::salvar_slot(1, c("GGGAAASSS"), false, &forma);
    ArquivoDecks::renomear(1, "Ana");
    Json e = ArquivoDecks::exportar();
    EXPECT_EQ(e["ativo"], 0);
    EXPECT_EQ(e["slots"][1], Json::parse(R"({"nome":"Ana","deck":"GGGAAASSS","pos":"SSTSAAAGGG"})"));
    // The name is exported even when empty, but "pos" is left out when no formation was saved.
    EXPECT_EQ(e["slots"][0], Json::parse(R"({"nome":"","deck":"GGGAAASSS"})"));
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(e["slots"][i].is_null());
}

// Stored pins are trusted only while completing them with the classes now unlocked gives the same
// deck. The test saves a deck completed from a single D with variation 2, then widens the unlocked
// set.
TEST_F(ArquivoDecksTest, EscolhidasValemEnquantoReproduzemODeck) {
    eng::SceneTree arvore;
    rede_.entrou = true;
    Carteira* cart = Cash::instalar(arvore);
    cart->_ao_cash(Json{{"saldo", 0}, {"liberadas", "GLACMSD"}});
    const Contagem esc = c("D");
    ResultadoCompletar r = DeckDuelo::completar(esc, Cash::liberadas(), 2);
    ASSERT_TRUE(r.ok);
    ArquivoDecks::salvar_slot(0, r.deck);
    ArquivoDecks::_gravar_escolhidas(0, esc, 2);
    auto [pinos, var] = ArquivoDecks::escolhidas_de(0, ArquivoDecks::slots()[0]);
    EXPECT_EQ(l(pinos), "D");
    EXPECT_EQ(var, 2);
    EXPECT_EQ(l(ArquivoDecks::escolhidas_salvas(0)), "D");

    // Every class unlocked: the same pins complete otherwise, so the deck itself comes back.
    cart->_ao_cash(Json{{"liberadas", std::string(DadosDuelo::ORDEM_CLASSES)}});
    // Guards the premise: if the wider set completed to the same deck, the fallback checked below
    // would never be reached.
    ASSERT_NE(DeckDuelo::na_ordem(DeckDuelo::completar(esc, Cash::liberadas(), 2).deck), DeckDuelo::na_ordem(r.deck));
    auto [p2, v2] = ArquivoDecks::escolhidas_de(0, ArquivoDecks::slots()[0]);
    // Now all the cards of the saved deck count as pins and the variation falls to 0, so the
    // player's deck is not changed by an unlock.
    EXPECT_EQ(l(p2), l(r.deck));
    EXPECT_EQ(v2, 0);
    EXPECT_TRUE(ArquivoDecks::escolhidas_de(1, {}).first.empty());
}

// Deleting clears the decks, the pins of the first and last slot and the draft. The automatic mode
// is switched off beforehand because on is what an unreadable setting gives, so a lost value would
// show.
TEST_F(ArquivoDecksTest, ApagarTudoGuardaOModoAutomatico) {
    ArquivoDecks::salvar_slot(0, c("GGGAAASSS"));
    ArquivoDecks::_gravar_auto_ligado(false);
    ArquivoDecks::_gravar_escolhidas(0, c("G"), 1);
    ArquivoDecks::_gravar_escolhidas(4, c("A"), 0);
    ArquivoDecks::_rascunho = c("GG");
    ArquivoDecks::apagar_tudo();
    EXPECT_FALSE(usuario_.existe(ArquivoDecks::ARQUIVO));
    EXPECT_FALSE(ArquivoDecks::auto_ligado());
    EXPECT_TRUE(ArquivoDecks::escolhidas_salvas(0).empty());
    EXPECT_TRUE(ArquivoDecks::escolhidas_salvas(4).empty());
    EXPECT_FALSE(ArquivoDecks::tem_rascunho());
}

TEST_F(ArquivoDecksTest, ArquivoIlegivelNuncaSePerde) {
    // A damaged file reads as no decks; whatever write follows moves it aside
    // first, also a write that leaves no deck (which would delete the file).
    escrever("[decks\nslots=[{\"G\":9}");
    EXPECT_EQ(l(ArquivoDecks::carregar()), l(DeckDuelo::deck_equilibrado()));
    // No deck exists at this point, so this write ends in removing the file; the damaged text must
    // be copied aside before that.
    ArquivoDecks::renomear(0, "x");
    EXPECT_TRUE(usuario_.existe("deck.cfg.corrompido"));
    EXPECT_FALSE(usuario_.existe(ArquivoDecks::ARQUIVO));

    // Later damage goes beside the earlier copies, by either road.
    escrever("lixo sem secao");
    ArquivoDecks::salvar_slot(2, c("GGGAAASSS"));
    EXPECT_EQ(ArquivoDecks::ativo(), 2);
    escrever("[decks\nterceiro");
    ArquivoDecks::renomear(0, "y");
    // The first copy has no number and later ones count from 2, so no copy overwrites another.
    // Each is compared with the exact text written, and a missing copy reads as empty and fails.
    EXPECT_EQ(usuario_.ler("deck.cfg.corrompido").value_or(""), "[decks\nslots=[{\"G\":9}");
    EXPECT_EQ(usuario_.ler("deck.cfg.corrompido.2").value_or(""), "lixo sem secao");
    EXPECT_EQ(usuario_.ler("deck.cfg.corrompido.3").value_or(""), "[decks\nterceiro");
    // An unreadable auto-fill file reads as auto-fill on.
    usuario_.gravar(ArquivoDecks::ARQUIVO_AUTO, "[auto");
    EXPECT_TRUE(ArquivoDecks::auto_ligado());
}

}  // namespace
