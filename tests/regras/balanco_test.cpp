/*
 * Checks the balance table from its list of tunable items to the copy kept for a server. Values
 * enter as JSON, are cleaned against Balanco::lista(), are applied, and are then read back through
 * an Ajustes snapshot, through Balanco::valor and through the text variables. The active table and
 * the configured store are shared by the whole process, so a test that changes them has to leave
 * the defaults and no store behind for the next one. Two helpers, ler_item and mesmas_tabelas,
 * read the tables independently of Balanco::valor, so a value that is recorded but not written to
 * the tables is caught.
 */
#include "game/regras/balanco.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sstream>
#include <thread>

#include "base/json.hpp"
#include "base/pcg32.hpp"
#include "comum/pasta_temporaria.hpp"
#include "regras_teste.hpp"

namespace {

using base::Json;

// What an item reads in a snapshot, found through the tables' own lookups.
int ler_item(const Ajustes& aj, const ItemBalanco& it) {
    // Scalar items have no key to look up, so their ids are mapped to the Ajustes fields here. A
    // new scalar item needs an entry here and a comparison in mesmas_tabelas.
    static const std::map<std::string_view, int Ajustes::*> escalares{
        {"orcamento", &Ajustes::ORCAMENTO},           {"tele_custo", &Ajustes::TELE_CUSTO},
        {"tele_min_torre", &Ajustes::TELE_MIN_TORRE}, {"templo_cura", &Ajustes::TEMPLO_CURA},
        {"templo_alcance", &Ajustes::TEMPLO_ALCANCE}, {"muro_vida", &Ajustes::MURO_VIDA},
        {"raizes_turnos", &Ajustes::RAIZES_TURNOS},   {"maldicao_turnos", &Ajustes::MALDICAO_TURNOS},
        {"maldicao_dano", &Ajustes::MALDICAO_DANO},   {"torre_alcance", &Ajustes::TORRE_ALCANCE},
        {"torre_tiro", &Ajustes::TORRE_TIRO},         {"torre_desmorona", &Ajustes::TORRE_DESMORONA},
        {"flecha_max", &Ajustes::FLECHA_MAX},         {"flecha_obra", &Ajustes::FLECHA_OBRA},
        {"flecha_alcance", &Ajustes::FLECHA_ALCANCE}, {"flecha_tiro", &Ajustes::FLECHA_TIRO},
        {"kayma_raizes", &Ajustes::KAYMA_RAIZES},     {"kayma_recarga", &Ajustes::KAYMA_RECARGA},
        {"barreira_obra", &Ajustes::BARREIRA_OBRA},
    };
    // The families looked up by one letter use k; qty takes the whole key, while cb and esc use
    // neither. An empty key gives 0 instead of a read past its end.
    char k = it.k.empty() ? 0 : it.k[0];
    switch (it.familia) {
        case ItemBalanco::Familia::qty:
            return aj.qty(it.k);
        case ItemBalanco::Familia::co:
            return aj.co(k);
        case ItemBalanco::Familia::lim:
            return aj.limite(k);
        case ItemBalanco::Familia::vida:
            return aj.vida_de(k);
        case ItemBalanco::Familia::dmg:
            return aj.dano_base(k);
        case ItemBalanco::Familia::tb:
            return aj.tb(k);
        // One cb item stands for several pairs, which must all hold the same number. The first
        // pair gives the answer, so pares must not be empty, and a pair that differs fails the
        // test under the item's id.
        case ItemBalanco::Familia::cb: {
            int v = aj.cb(it.pares[0].first, it.pares[0].second);
            for (auto [a, b] : it.pares) EXPECT_EQ(aj.cb(a, b), v) << it.id;
            return v;
        }
        case ItemBalanco::Familia::esc:
            // An id absent from the map makes at() throw, which fails the running test instead of
            // reading a wrong field.
            return aj.*escalares.at(it.id);
    }
    return -1;
}

// Compares the tables field by field but not versao. A field left out here could keep a changed
// value after Balanco::padrao() without a test of the whole set noticing.
bool mesmas_tabelas(const Ajustes& a, const Ajustes& b) {
    return a.vida == b.vida && a.DMG == b.DMG && a.TB == b.TB && a.CO == b.CO && a.LIM == b.LIM && a.CB == b.CB &&
           a.QTY == b.QTY && a.ORCAMENTO == b.ORCAMENTO && a.TELE_CUSTO == b.TELE_CUSTO &&
           a.TELE_MIN_TORRE == b.TELE_MIN_TORRE && a.TEMPLO_CURA == b.TEMPLO_CURA &&
           a.TEMPLO_ALCANCE == b.TEMPLO_ALCANCE && a.MURO_VIDA == b.MURO_VIDA && a.RAIZES_TURNOS == b.RAIZES_TURNOS &&
           a.MALDICAO_TURNOS == b.MALDICAO_TURNOS && a.MALDICAO_DANO == b.MALDICAO_DANO &&
           a.TORRE_ALCANCE == b.TORRE_ALCANCE && a.TORRE_TIRO == b.TORRE_TIRO &&
           a.TORRE_DESMORONA == b.TORRE_DESMORONA && a.FLECHA_MAX == b.FLECHA_MAX && a.FLECHA_OBRA == b.FLECHA_OBRA &&
           a.FLECHA_ALCANCE == b.FLECHA_ALCANCE && a.FLECHA_TIRO == b.FLECHA_TIRO && a.KAYMA_RAIZES == b.KAYMA_RAIZES &&
           a.KAYMA_RECARGA == b.KAYMA_RECARGA && a.BARREIRA_OBRA == b.BARREIRA_OBRA;
}

// Lets a braced list stand for a ValoresBalanco inside the test macros. Expected values are
// written in the order of Balanco::lista(), so lim.G comes before co.D and cb.ariete after both.
ValoresBalanco valores(std::initializer_list<std::pair<std::string, int>> v) {
    return ValoresBalanco(v);
}

// Gives each test a store in its own temporary folder. TearDown runs before the members are
// destroyed, so Balanco is detached from armazem while it still exists.
class BalancoCache : public ::testing::Test {
protected:
    // Must stay above armazem, which is built from its path. Members are destroyed in reverse
    // order, so the folder also outlives the store.
    PastaTemporaria pasta;
    base::PastaArmazem armazem{pasta.caminho()};
    BalancoRestaurado restaura;
    void SetUp() override { Balanco::configurar(&armazem); }
    void TearDown() override { Balanco::configurar(nullptr); }
};

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// TabelaBalanco and not in the unnamed one above. A failed comparison then shows the table as
// JSON.
void PrintTo(const TabelaBalanco& t, std::ostream* os) {
    *os << base::to_text(t.para_json());
}

// Pins the ids and their order. Adding an item means placing it in the literal at its position and
// raising the count here and in VarsDosTextos.
TEST(Balanco, ListaDerivadaDasTabelasEhALiteral) {
    const char* literal =
        "qty.furia qty.sac qty.esc qty.cura qty.raio qty.extra qty.grito qty.muro qty.conv qty.cata qty.chuva "
        "qty.armadura qty.fraq qty.cerco qty.reforco qty.formacao qty.dreno qty.exec qty.resu qty.gelo qty.tele "
        "qty.templo qty.volta qty.vendaval qty.protecao qty.raizes qty.maldicao qty.golem qty.kayma vida.T co.G "
        "lim.G vida.G dmg.G co.L lim.L vida.L dmg.L co.A lim.A vida.A dmg.A co.C lim.C vida.C dmg.C co.M lim.M "
        "vida.M dmg.M co.S lim.S vida.S co.B lim.B vida.B dmg.B co.X lim.X vida.X dmg.X co.P lim.P vida.P dmg.P "
        "co.D lim.D vida.D dmg.D co.V lim.V vida.V dmg.V co.E lim.E vida.E dmg.E co.R lim.R vida.R dmg.R tb.R "
        "co.N lim.N vida.N dmg.N co.Z lim.Z vida.Z dmg.Z co.Y lim.Y vida.Y dmg.Y co.O lim.O vida.O vida.J vida.W "
        "vida.U vida.Q vida.F cb.cavalaria cb.ariete cb.barreira orcamento tele_custo tele_min_torre templo_cura "
        "templo_alcance muro_vida raizes_turnos maldicao_turnos maldicao_dano torre_alcance torre_tiro "
        "torre_desmorona flecha_max flecha_obra flecha_alcance flecha_tiro kayma_raizes kayma_recarga barreira_obra";
    std::vector<std::string> esperado;
    std::istringstream in(literal);
    for (std::string s; in >> s;) esperado.push_back(s);
    std::vector<std::string> ids;
    for (const auto& it : Balanco::lista()) ids.push_back(it.id);
    EXPECT_EQ(ids.size(), 124u);
    EXPECT_EQ(ids, esperado);

    // Each default is what the built-in tables read.
    for (const auto& it : Balanco::lista()) {
        EXPECT_EQ(ler_item(*Ajustes::embutido(), it), it.padrao) << it.id;
        EXPECT_LE(it.min, it.padrao) << it.id;
        EXPECT_GE(it.max, it.padrao) << it.id;
    }
    // The 9 comes from limite(), which answers even without an entry: under the defaults
    // tem_lim('G') is false, as AplicarEscreveAsTabelas checks.
    EXPECT_EQ(Balanco::item("lim.G")->padrao, 9);
    EXPECT_EQ(Balanco::item("cb.ariete")->pares.size(), 3u);
    EXPECT_EQ(Balanco::item("orcamento")->min, 20);
    EXPECT_EQ(Balanco::item("nada"), nullptr);
}

// A value survives only if its id is listed exactly, it is a whole number within min and max, and
// it differs from the default. So 2.0 is kept as 2 and 1.5 is dropped, co.G 3 goes because 3 is
// its default, and orcamento 60 stays while 61 is out of range. Huge numbers such as 1e300 have to
// be refused, not wrapped into an int, and a root that is not an object gives an empty table.
TEST(Balanco, LimparGuardaSoValoresInteirosDentroDaFaixa) {
    struct Caso {
        const char* json;
        ValoresBalanco esperado;
    };
    const Caso casos[] = {
        {R"({"co.D":8,"co.G":3,"vida.T":25,"qty.furia":2.0,"qty.sac":1.5,"dmg.S":1,"lim.T":2})",
         valores({{"qty.furia", 2}, {"co.D", 8}})},
        {R"({"co.D":true,"co.G":"8","co.A":null,"co.C":[5],"co.M":{"v":5}})", {}},
        {R"({"co.D":1e300,"co.G":-1e300,"orcamento":1e19,"qty.furia":-0.0})", valores({{"qty.furia", 0}})},
        {R"({"orcamento":60,"orcamento ":50,"ORCAMENTO":50,"orcamento.":50})", valores({{"orcamento", 60}})},
        {R"({"orcamento":61,"tele_custo":-1,"flecha_obra":0,"vida.U":20})",
         valores({{"vida.U", 20}, {"flecha_obra", 0}})},
        {R"({"lim.G":9,"lim.S":9,"cb.ariete":6.0})", valores({{"lim.S", 9}, {"cb.ariete", 6}})},
        {R"([1,2,3])", {}},
        {R"("co.D")", {}},
        {R"(null)", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(Balanco::limpar(*base::parse_json(c.json)), c.esperado) << c.json;
    // With a repeated id the first valid value wins: co.D stays 8 and the 9 is ignored. The
    // default co.G and the unknown x are dropped as they are from JSON.
    EXPECT_EQ(Balanco::limpar(valores({{"co.D", 8}, {"co.D", 9}, {"co.G", 3}, {"x", 1}})), valores({{"co.D", 8}}));
}

TEST(Balanco, AplicarEscreveAsTabelas) {
    BalancoRestaurado r;
    // The single cb.ariete value must reach its three pairs, G, B and V against R, while L against
    // C keeps its 2.
    Balanco::aplicar(base::Json{{"versao", 3}, {"valores", {{"lim.G", 3}, {"cb.ariete", 3}, {"co.D", 8}}}});
    auto aj = Ajustes::atual();
    EXPECT_EQ(aj->limite('G'), 3);
    EXPECT_EQ(aj->cb('G', 'R'), 3);
    EXPECT_EQ(aj->cb('B', 'R'), 3);
    EXPECT_EQ(aj->cb('V', 'R'), 3);
    EXPECT_EQ(aj->cb('L', 'C'), 2);
    EXPECT_EQ(aj->co('D'), 8);
    EXPECT_EQ(Balanco::ativo(), (TabelaBalanco{3, valores({{"lim.G", 3}, {"co.D", 8}, {"cb.ariete", 3}})}));
    EXPECT_EQ(Balanco::valor("co.D"), 8);
    // An item the table does not name reads its default, and an unknown id reads 0.
    EXPECT_EQ(Balanco::valor("co.G"), 3);
    EXPECT_EQ(Balanco::valor("nada"), 0);

    Balanco::padrao();
    // Fetched again because aj still holds the snapshot taken before the defaults came back.
    aj = Ajustes::atual();
    EXPECT_FALSE(aj->tem_lim('G'));
    EXPECT_EQ(aj->lim('S'), 1);
    EXPECT_EQ(Balanco::ativo(), TabelaBalanco{});
}

TEST(Balanco, AplicarIgualNaoEscreveEVersaoRuimVale0) {
    BalancoRestaurado r;
    const Json tabela{{"versao", 2}, {"valores", {{"co.D", 8}}}};
    Balanco::aplicar(tabela);
    auto primeira = Ajustes::atual();
    Balanco::aplicar(tabela);
    EXPECT_EQ(Ajustes::atual(), primeira);
    // Cleaning turns 2.0 and 8.0 into integers and drops the default co.G, leaving the table
    // already active. The snapshot must therefore be the same object, not an equal copy.
    Balanco::aplicar(Json{{"versao", 2.0}, {"valores", {{"co.D", 8.0}, {"co.G", 3}}}});
    EXPECT_EQ(Ajustes::atual(), primeira);

    for (const char* t : {R"({"versao":-1})", R"({"versao":2.5})", R"({"versao":"3"})", R"({"versao":true})",
                          R"({"versao":1e300})", R"({})", R"(7)"}) {
        // Version 5 goes in first, so the 0 read below has to come from the bad version and not
        // from the previous round.
        Balanco::aplicar(Json{{"versao", 5}});
        Balanco::aplicar(*base::parse_json(t));
        EXPECT_EQ(Balanco::ativo().versao, 0) << t;
    }
}

// Any valid table reaches every table entry it names, and the defaults then
// restore every tunable number.
TEST(Balanco, PadraoRestauraTudoDepoisDeQualquerTabela) {
    BalancoRestaurado r;
    // The fixed seed makes a failing round repeatable.
    base::Pcg32 rng(7);
    for (int rodada = 0; rodada < 200; ++rodada) {
        Json v = Json::object();
        std::map<std::string, int> escolhidos;
        for (const auto& it : Balanco::lista())
            if (rng.range(0, 3) == 0) {
                // The draw may land on the default. Cleaning then drops the item, yet both reads
                // below still give n.
                int n = static_cast<int>(rng.range(it.min, it.max));
                v[it.id] = n;
                escolhidos[it.id] = n;
            }
        // The version is never 0 here, so the comparison with an empty table below also proves
        // that padrao() resets it.
        Balanco::aplicar(Json{{"versao", rodada + 1}, {"valores", v}});
        auto aj = Ajustes::atual();
        for (const auto& it : Balanco::lista()) {
            auto e = escolhidos.find(it.id);
            int esperado = e == escolhidos.end() ? it.padrao : e->second;
            ASSERT_EQ(ler_item(*aj, it), esperado) << it.id;
            ASSERT_EQ(Balanco::valor(it.id), esperado) << it.id;
        }
        Balanco::padrao();
        ASSERT_TRUE(mesmas_tabelas(*Ajustes::atual(), *Ajustes::embutido()));
        ASSERT_EQ(Balanco::ativo(), TabelaBalanco{});
    }
}

// Variable names are the ids with dots turned into underscores. The extra ones are derived:
// dmgtorre_R adds dmg.R and tb.R, so 5 and 6 give 11, and the _t texts choose singular or plural,
// as in "1 turno" and "3 turnos".
TEST(Balanco, VarsDosTextos) {
    auto vars = Balanco::vars();
    std::map<std::string, std::string> m;
    for (const auto& [k, v] : vars) m[k] = v.texto;
    EXPECT_EQ(m.at("dmgtorre_R"), "4");
    EXPECT_EQ(m.at("orcamento"), "36");
    EXPECT_EQ(m.at("cb_ariete"), "2");
    EXPECT_EQ(m.at("lim_G"), "9");
    EXPECT_EQ(m.at("qty_furia"), "3");
    EXPECT_EQ(m.at("flecha_obra_t"), "3 turnos");
    EXPECT_EQ(m.at("raizes_turnos_t"), "1 turno");
    EXPECT_EQ(vars.size(), 124u + 1u + 6u);

    BalancoRestaurado r;
    // No version is given, which counts as 0, and the values are applied all the same.
    Balanco::aplicar(Json{{"valores", {{"dmg.R", 5}, {"tb.R", 6}}}});
    std::map<std::string, std::string> depois;
    for (const auto& [k, v] : Balanco::vars()) depois[k] = v.texto;
    ASSERT_TRUE(depois.contains("dmgtorre_R"));
    EXPECT_EQ(depois["dmgtorre_R"], "11");
}

// Readers on another thread only ever see whole snapshots.
TEST(Balanco, LeitoresVeemTabelasInteiras) {
    BalancoRestaurado r;
    std::atomic<bool> parar{false};
    std::atomic<int> misturadas{0};
    std::thread leitor([&] {
        while (!parar.load()) {
            // One snapshot serves the three reads of a pass. Calling atual() for each could
            // straddle a change and count a mixture that no single snapshot had.
            auto aj = Ajustes::atual();
            bool a = aj->co('D') == 8, b = aj->vida_de('T') == 15;
            // Either co.D, vida.T and the version all belong to the applied table or none does. A
            // co.D of 8 beside the default vida.T would count as mixed.
            if (a != b || a != (aj->versao == 1)) ++misturadas;
        }
    });
    // Even rounds apply and odd rounds restore, so no round repeats the active table and is
    // skipped as equal. The last, 299, leaves the defaults.
    for (int i = 0; i < 300; ++i) {
        if (i % 2)
            Balanco::padrao();
        else
            Balanco::aplicar(Json{{"versao", 1}, {"valores", {{"co.D", 8}, {"vida.T", 15}}}});
    }
    // Must come before join(), since the reader loops until it sees the flag.
    parar = true;
    leitor.join();
    EXPECT_EQ(misturadas.load(), 0);
}

// The scheme, path and query are cut off, letters are lowercased, and other unfit characters
// become underscores, one per byte: the two UTF-8 bytes of "ã" give "p__o". With no host left the
// name is padrao.json, and ".." merely gains the extension.
TEST(Balanco, NomeDoArquivoDeCache) {
    struct Caso {
        const char* servidor;
        const char* arquivo;
    };
    const Caso casos[] = {
        {"Jogo.Exemplo.com", "jogo.exemplo.com.json"},
        {"wss://jogo.exemplo.com/sala", "jogo.exemplo.com.json"},
        {"ws://JOGO.exemplo.com", "jogo.exemplo.com.json"},
        {"jogo.exemplo.com:8767/sala?x=1", "jogo.exemplo.com_8767.json"},
        {"", "padrao.json"},
        {"/sala", "padrao.json"},
        {"ws://", "padrao.json"},
        {"192.168.0.9:8767", "192.168.0.9_8767.json"},
        {"..", "...json"},
        {"a b\\c", "a_b_c.json"},
        {"Pão.com", "p__o.com.json"},
    };
    for (const auto& c : casos) EXPECT_EQ(Balanco::arquivo_cache(c.servidor), c.arquivo) << c.servidor;
}

TEST_F(BalancoCache, GuardarSoQuandoMuda) {
    const Json msg{{"versao", 2.0}, {"valores", {{"co.D", 8}, {"co.G", 3}, {"lixo", 1}}}};
    EXPECT_TRUE(Balanco::guardar("wss://Srv.com/sala", msg));
    // Another spelling of the same host leads to the same file, so the table counts as already
    // stored.
    EXPECT_FALSE(Balanco::guardar("srv.com", msg));
    EXPECT_EQ(Balanco::versao_cache("ws://srv.com"), 2);
    EXPECT_EQ(Balanco::cache("srv.com"), (TabelaBalanco{2, valores({{"co.D", 8}})}));

    auto texto = armazem.ler("balanco/srv.com.json");
    ASSERT_TRUE(texto);
    auto json = base::parse_json(*texto);
    ASSERT_TRUE(json);
    // The file holds the cleaned table: co.G, being a default, and the unknown lixo are not
    // written.
    EXPECT_EQ(*json, (Json{{"versao", 2}, {"valores", {{"co.D", 8}}}}));

    // A new version alone counts as a change, and so do new values under the same version in the
    // next line.
    EXPECT_TRUE(Balanco::guardar("srv.com", Json{{"versao", 3}, {"valores", {{"co.D", 8}}}}));
    EXPECT_TRUE(Balanco::guardar("srv.com", Json{{"versao", 3}, {"valores", Json::object()}}));
    EXPECT_EQ(Balanco::versao_cache("srv.com"), 3);
    // A version that is missing or broken counts as 0.
    EXPECT_TRUE(Balanco::guardar("outro", Json{{"valores", {{"co.D", 8}}}}));
    EXPECT_EQ(Balanco::versao_cache("outro"), 0);
    // A version of -4 also becomes 0, so this equals the table just stored.
    EXPECT_FALSE(Balanco::guardar("outro", Json{{"versao", -4}, {"valores", {{"co.D", 8}}}}));
}

// guardar only stores; usar_cache makes the table active. For a server with nothing stored it goes
// back to the defaults, so the previous server's numbers do not linger.
TEST_F(BalancoCache, UsarCacheAplicaATabelaDoServidor) {
    Balanco::guardar("srv.com", Json{{"versao", 4}, {"valores", {{"orcamento", 40}}}});
    Balanco::usar_cache("SRV.com");
    EXPECT_EQ(Ajustes::atual()->ORCAMENTO, 40);
    EXPECT_EQ(Balanco::ativo().versao, 4);
    Balanco::usar_cache("sem-cache.com");
    EXPECT_EQ(Ajustes::atual()->ORCAMENTO, 36);
    EXPECT_EQ(Balanco::ativo(), TabelaBalanco{});
}

// Text that does not parse and JSON that is not an object both read as an empty table. In the
// third file only the bad parts are lost: version 7.5 becomes 0, co.G is dropped and co.D stays.
TEST_F(BalancoCache, ArquivoIlegivelValeComoAusenteELidoUmaVez) {
    armazem.gravar("balanco/a.com.json", "{isto nao e json");
    armazem.gravar("balanco/b.com.json", "[1,2]");
    armazem.gravar("balanco/c.com.json", R"({"versao":7.5,"valores":{"co.D":8,"co.G":true}})");
    EXPECT_EQ(Balanco::versao_cache("a.com"), 0);
    EXPECT_EQ(Balanco::cache("b.com"), TabelaBalanco{});
    EXPECT_EQ(Balanco::cache("c.com"), (TabelaBalanco{0, valores({{"co.D", 8}})}));
    // An unreadable file is absent: the first table received replaces it.
    EXPECT_TRUE(Balanco::guardar("a.com", Json{{"versao", 0}}));
    EXPECT_EQ(*base::parse_json(*armazem.ler("balanco/a.com.json")),
              (Json{{"versao", 0}, {"valores", Json::object()}}));

    // Read once per run: a file changed behind the cache's back is not read again.
    armazem.gravar("balanco/c.com.json", R"({"versao":9})");
    EXPECT_EQ(Balanco::versao_cache("c.com"), 0);
    // Configuring the store again forgets what was read, so the next lookup goes to the file and
    // finds 9.
    Balanco::configurar(&armazem);
    EXPECT_EQ(Balanco::versao_cache("c.com"), 9);
}

// Without a store the result of guardar still tells whether the table changed, not whether a file
// was written: true the first time, false for the same table again.
TEST(BalancoSemPasta, GuardarAindaServeDaMemoria) {
    Balanco::configurar(nullptr);
    EXPECT_TRUE(Balanco::guardar("x.com", Json{{"versao", 1}, {"valores", {{"co.D", 8}}}}));
    EXPECT_EQ(Balanco::versao_cache("x.com"), 1);
    EXPECT_FALSE(Balanco::guardar("x.com", Json{{"versao", 1}, {"valores", {{"co.D", 8}}}}));
    Balanco::configurar(nullptr);
}
