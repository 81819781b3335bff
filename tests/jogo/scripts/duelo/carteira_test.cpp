/*
 * Tests the wallet and the static Cash calls that answer from it. Input arrives as stored config
 * text, as server messages handed to _ao_cash and _ao_cash_erro, or as a sign-in change emitted by
 * the fake connection. Results are read from the wallet, from the order of its signals, from the
 * messages recorded in rede_ and from the saved file. Most cases open the wallet through the
 * fixture; the last one runs without any wallet, where Cash must still answer.
 */
#include "game/scripts/duelo/carteira.hpp"

#include <gtest/gtest.h>

#include "base/arquivos.hpp"
#include "base/config.hpp"
#include "base/relogio.hpp"
#include "comum/pasta_temporaria.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/image_rect.hpp"
#include "game/scripts/duelo/cash.hpp"
#include "jogo/scripts/duelo/conexao_falsa.hpp"

namespace {

using base::Json;

// arvore_ is declared last, so it is destroyed first, while the connection, clock and storage that
// its wallet works with still exist.
class CarteiraTest : public ::testing::Test {
protected:
    CarteiraTest() : usuario_(pasta_.caminho()) {
        Carteira::configurar(&usuario_, &relogio_);
        // A fixed seed makes the wallet's random draws the same in every run.
        Carteira::sorteio().set_seed(3);
    }
    ~CarteiraTest() override { Carteira::configurar(nullptr); }

    // Installs the wallet and runs one frame. A test that needs a stored file has to write it
    // before this call.
    Carteira& abrir() {
        Carteira* c = Cash::instalar(arvore_);
        arvore_.step(0.016);
        return *c;
    }
    Json arquivo(std::string_view chave) { return base::ler_config(usuario_, Carteira::ARQUIVO, "cash", chave); }

    PastaTemporaria pasta_;
    base::PastaArmazem usuario_;
    base::RelogioVirtual relogio_{0, 1800000000};
    ConexaoFalsa rede_;
    eng::SceneTree arvore_;
};

// Signed out, the stored 500 and the extra classes D and V are ignored, but the pending result and
// the tutorial flag survive, since they still have to reach the server.
TEST_F(CarteiraTest, ForaDaContaZeraSaldoMasGuardaPendentes) {
    usuario_.gravar(Carteira::ARQUIVO,
                    "[cash]\nsaldo=500\nliberadas=\"GLACMSDV\"\n"
                    "pendentes=[{\"id\":\"1-2\",\"resultado\":\"v\",\"rodada\":30,\"nivel\":2},7]\ntutorial=true\n");
    Carteira& c = abrir();
    EXPECT_EQ(c.saldo(), 0);
    EXPECT_EQ(c.liberadas(), "GLACMS");
    ASSERT_EQ(c.pendentes().size(), 1u);  // the entry that is no dictionary is dropped
    EXPECT_TRUE(c.tutorial_pendente());
    EXPECT_TRUE(rede_.enviados.empty());

    // The flag is set before the signal so that a listener asking logado() already sees the new
    // state.
    rede_.entrou = true;
    rede_.conta.emit(true);
    // The tutorial notice goes out before the pending results, and the stored result is sent under
    // its old id "1-2".
    ASSERT_EQ(rede_.tipos(), (std::vector<std::string>{"tutorial_ok", "cash_ia"}));
    EXPECT_EQ(rede_.enviados[1], Json::parse(R"({"t":"cash_ia","resultado":"v","rodada":30,"nivel":2,"id":"1-2"})"));
}

TEST_F(CarteiraTest, GuardaNoMaximoDozeResultados) {
    rede_.entrou = true;
    Carteira& c = abrir();
    // Rounds 0 to 12 make 13 results for 12 places, so the oldest, round 0, is pushed out and
    // round 1 comes first.
    for (int i = 0; i < 13; ++i) c.resultado_ia("v", i, 1);
    ASSERT_EQ(c.pendentes().size(), 12u);
    EXPECT_EQ(base::inteiro(c.pendentes()[0], "rodada", -1), 1);
    EXPECT_EQ(arquivo("pendentes").size(), 12u);
    // An id starts with the clock's time, followed by a dash and a part that is not checked.
    const std::string id = base::texto(c.pendentes()[0], "id");
    EXPECT_EQ(id.rfind("1800000000-", 0), 0u);
    // Every result is sent again, always under its own id; a cash message naming it confirms it.
    rede_.enviados.clear();
    c.resultado_ia("x", 1, 1);  // not a result
    EXPECT_TRUE(rede_.enviados.empty());
    c._ao_cash(Json{{"id", id}});
    EXPECT_EQ(c.pendentes().size(), 11u);
    rede_.entrou = false;
    // A result reported while signed out is not queued, so the count stays at 11.
    c.resultado_ia("v", 1, 1);
    EXPECT_EQ(c.pendentes().size(), 11u);
}

// A stored balance outside the whole numbers the game counts in is unreadable.
TEST_F(CarteiraTest, SaldoGuardadoForaDoAlcance) {
    rede_.entrou = true;
    // 2147483648 and -2147483649 lie just one step outside a signed 32-bit number; 12.5 is in
    // range but not whole. Each reads as 0 instead of wrapping or being rounded.
    for (const char* saldo : {"99999999999", "2147483648", "-2147483649", "1e300", "12.5"}) {
        usuario_.gravar(Carteira::ARQUIVO, std::string("[cash]\nsaldo=") + saldo + "\n");
        Carteira& c = abrir();
        EXPECT_EQ(c.saldo(), 0) << saldo;
        c.queue_free();
        // queue_free only asks for removal; this step carries it out, so the next round opens a
        // fresh wallet that reads the new file.
        arvore_.step(0.016);
    }
    usuario_.gravar(Carteira::ARQUIVO, "[cash]\nsaldo=2147483647\n");
    // The largest value that fits is still accepted.
    EXPECT_EQ(abrir().saldo(), 2147483647);
}

// Only the 12 newest pending results are kept from the file.
TEST_F(CarteiraTest, PendentesDoArquivoNoMaximoDoze) {
    base::Json pendentes = base::Json::array();
    // Ids 1-0 to 1-19 are written oldest first; keeping the last 12 leaves 1-8 to 1-19.
    for (int i = 0; i < 20; ++i)
        pendentes.push_back({{"id", "1-" + std::to_string(i)}, {"resultado", "v"}, {"rodada", i}, {"nivel", 1}});
    usuario_.gravar(Carteira::ARQUIVO, "[cash]\npendentes=" + base::to_text(pendentes) + "\n");
    Carteira& c = abrir();
    ASSERT_EQ(c.pendentes().size(), static_cast<size_t>(Carteira::PENDENTES_MAX));
    EXPECT_EQ(base::texto(c.pendentes()[0], "id"), "1-8");
    EXPECT_EQ(base::texto(c.pendentes().back(), "id"), "1-19");
}

// The cases share one wallet, so each expected value builds on the messages before it. A field of
// the wrong type, out of range or an empty class list leaves the earlier value standing, while a
// balance of 0 is valid and is taken.
TEST_F(CarteiraTest, MensagemDeCashCampoACampo) {
    rede_.entrou = true;
    Carteira& c = abrir();
    struct Caso {
        const char* msg;
        int saldo;
        const char* liberadas;
    } casos[] = {
        {R"({"saldo":1200.0,"liberadas":"GLACMSD"})", 1200, "GLACMSD"},
        {R"({"saldo":1200.5,"liberadas":""})", 1200, "GLACMSD"},
        {R"({"saldo":"900","liberadas":5})", 1200, "GLACMSD"},
        {R"({"saldo":1e300})", 1200, "GLACMSD"},
        {R"({"saldo":0})", 0, "GLACMSD"},
    };
    int mudou = 0;
    // Declared after the counter, so the connections are cut before the variable their lambda
    // refers to goes away.
    base::ScopedConnections cx;
    cx += c.mudou.connect([&] { ++mudou; });
    for (const auto& caso : casos) {
        c._ao_cash(Json::parse(caso.msg));
        EXPECT_EQ(c.saldo(), caso.saldo) << caso.msg;
        EXPECT_EQ(c.liberadas(), caso.liberadas) << caso.msg;
    }
    EXPECT_EQ(mudou, 5);  // malformed fields are skipped, the message still counts
    // The last accepted balance has also reached the file.
    EXPECT_EQ(arquivo("saldo"), 0);
}

// Listeners hear "mudou" first, so the wallet is already up to date when the more specific signal
// arrives. A gain whose origin is "desbloqueio" is reported as an unlock and not as a gain.
TEST_F(CarteiraTest, OrdemDosAvisosEDesbloqueioNaoEGanho) {
    rede_.entrou = true;
    Carteira& c = abrir();
    std::vector<std::string> ordem;
    base::ScopedConnections cx;
    cx += c.mudou.connect([&] { ordem.push_back("mudou"); });
    cx += c.ganho.connect([&](const Ganho&) { ordem.push_back("ganho"); });
    cx += c.desbloqueio.connect([&](const std::string& k, bool ok, const std::string& msg) {
        ordem.push_back("desbloqueio " + k + (ok ? " ok" : " nao") + msg);
    });
    c._ao_cash(Json::parse(R"({"liberadas":"GLACMSD","classe":"D","ganho":{"origem":"desbloqueio","total":0}})"));
    EXPECT_EQ(ordem, (std::vector<std::string>{"mudou", "desbloqueio D ok"}));
    ordem.clear();
    c._ao_cash(Json::parse(R"({"saldo":40,"ganho":{"origem":"ia","total":40},"tutorial":true})"));
    EXPECT_EQ(ordem, (std::vector<std::string>{"mudou", "ganho"}));
    EXPECT_EQ(base::inteiro(c.ultimo_ganho(), "total", 0), 40);
    ordem.clear();
    // The "srv:" prefix shows that the text passed through texto_erro() of the connection. The
    // second error has neither class nor text, so listeners get an empty class and a general
    // message key.
    c._ao_cash_erro(Json::parse(R"({"codigo":"cash","classe":"V","msg":"sem saldo"})"));
    c._ao_cash_erro(Json::parse(R"({"codigo":"cash"})"));
    EXPECT_EQ(ordem,
              (std::vector<std::string>{"desbloqueio V naosrv:sem saldo", "desbloqueio  naoonline.cash.nao_deu"}));
}

TEST_F(CarteiraTest, DesbloquearRespondeNaHoraQuandoNaoPrecisaDoServidor) {
    abrir();
    std::vector<std::string> r;
    base::ScopedConnections cx;
    cx += Cash::ligar_desbloqueio(
        [&](const std::string& k, bool ok, const std::string& msg) { r.push_back(k + (ok ? "+" : "-") + msg); });
    // Signed out, the request is refused at once with a message key, and a class already unlocked
    // succeeds at once. Neither reaches the server; only the signed-in request for D does.
    Cash::desbloquear('D');  // signed out
    rede_.entrou = true;
    Cash::desbloquear('G');  // already unlocked
    EXPECT_EQ(r, (std::vector<std::string>{"D-online.cash.entrar_google", "G+"}));
    EXPECT_TRUE(rede_.enviados.empty());
    Cash::desbloquear('D');
    ASSERT_EQ(rede_.enviados.size(), 1u);
    EXPECT_EQ(rede_.enviados[0], Json::parse(R"({"t":"desbloquear","classe":"D"})"));
}

// Signing out resets balance, classes and achievements with a single "mudou", and the zero balance
// is saved too. The tutorial flag is kept in memory and in the file because nothing has confirmed
// it yet.
TEST_F(CarteiraTest, SairDaContaVoltaAoInicio) {
    rede_.entrou = true;
    Carteira& c = abrir();
    c._ao_cash(Json::parse(R"({"saldo":900,"liberadas":"GLACMSD","conquistas":{"a":1}})"));
    c.tutorial_concluido();
    int mudou = 0;
    base::ScopedConnections cx;
    cx += c.mudou.connect([&] { ++mudou; });
    rede_.entrou = false;
    rede_.conta.emit(false);
    EXPECT_EQ(mudou, 1);
    EXPECT_EQ(c.saldo(), 0);
    EXPECT_EQ(c.liberadas(), "GLACMS");
    EXPECT_TRUE(c.conquistas().empty());
    EXPECT_TRUE(c.tutorial_pendente());
    EXPECT_EQ(arquivo("saldo"), 0);
    EXPECT_EQ(arquivo("tutorial"), true);
}

TEST_F(CarteiraTest, PrecosFaltaEBloqueadas) {
    rede_.entrou = true;
    abrir()._ao_cash(Json{{"saldo", 1000}});
    // falta() is the price minus the balance: 50 short at 1000 puts V at 1050. For G, already
    // unlocked, it is 0.
    EXPECT_EQ(Cash::falta('V'), 50);
    EXPECT_EQ(Cash::falta('G'), 0);
    EXPECT_EQ(Cash::podem_liberar(), 0);
    Cash::carteira()->_ao_cash(Json{{"saldo", 1650}});
    // The count covers locked classes that the balance can pay for: none at 1000, eleven at 1650.
    EXPECT_EQ(Cash::podem_liberar(), 11);
    // In a dictionary a class counts only with a number above zero, so D:0 is passed over. An
    // array gives each class once, in class order rather than the order given, and other JSON
    // types give nothing.
    EXPECT_EQ(Cash::bloqueadas(Json::parse(R"({"G":2,"R":1,"D":0})")), "R");
    EXPECT_EQ(Cash::bloqueadas(Json::parse(R"(["Y","B","Y"])")), "BY");
    EXPECT_EQ(Cash::bloqueadas(std::string_view("GTQ")), "");  // only deck classes are reported
    EXPECT_EQ(Cash::bloqueadas(Json(5)), "");
    rede_.entrou = false;
    EXPECT_EQ(Cash::podem_liberar(), 0);
}

// With no wallet installed, Cash gives the starting classes and a zero balance, so what is missing
// for D is its full price.
TEST(CashSemCarteira, RespondeDasTabelas) {
    eng::SceneTree arvore;
    EXPECT_EQ(Cash::carteira(), nullptr);
    EXPECT_FALSE(Cash::logado());
    EXPECT_EQ(Cash::saldo(), 0);
    EXPECT_EQ(Cash::liberadas(), "GLACMS");
    EXPECT_EQ(Cash::falta('D'), Cash::preco('D'));
    EXPECT_EQ(Cash::preco('G'), 0);
    // The deck's own order, each once, letters of no class included.
    EXPECT_EQ(Cash::bloqueadas(std::string_view("YBYQG")), "YBQ");
    // There is no signal to attach to, so the caller gets a connection that is not connected
    // instead of a failure.
    EXPECT_FALSE(Cash::ligar_mudou([] {}).connected());
    eng::ImageRect r;
    // An unlocked class leaves the portrait untouched; a locked one adds one child and darkens the
    // image.
    Cash::marcar_retrato(r, 'G');
    EXPECT_EQ(r.child_count(), 0u);
    Cash::marcar_retrato(r, 'D');
    EXPECT_EQ(r.child_count(), 1u);
    EXPECT_FLOAT_EQ(r.modulate().r, 0.45f);
}

}  // namespace
