/*
 * Pins down the online move protocol: which JSON moves are well formed, when a state accepts them,
 * and how a state becomes the canonical text whose hash both ends compare. Most tests walk a table
 * of cases, and those that change a state start each case from a fresh or cloned one so that no
 * case affects the next. Refusals are checked by comparing the canonical text before and after.
 * The fixed texts and hashes guard the format itself, while the mutation tables show which fields
 * take part in it.
 */
#include "game/regras/jogada_online.hpp"

#include <gtest/gtest.h>

#include "base/hash.hpp"
#include "base/json.hpp"
#include "tabuleiro_teste.hpp"

namespace {

using base::Json;

// A text that does not parse fails the test without stopping it, and the default value returned
// lets the remaining rows of a table still run.
Json json(std::string_view texto) {
    auto j = base::parse_json(texto);
    EXPECT_TRUE(j.has_value()) << texto;
    return j.value_or(Json());
}

// Splits on every bar and keeps empty parts, so an index is always the position of a field: "a||b"
// gives three parts, and an empty text gives one empty part.
std::vector<std::string> partes(const std::string& texto) {
    std::vector<std::string> r(1);
    for (char c : texto)
        if (c == '|')
            r.emplace_back();
        else
            r.back() += c;
    return r;
}

// Both main towers and one character each, side 0 to act with no cards.
EstadoDuelo em_acao() {
    // The order of these calls fixes the ids used in the move tables: the character of side 0 is
    // piece 3 and that of side 1 is piece 4.
    EstadoDuelo e = tabuleiro_com_torres();
    e.adicionar_peca('G', 0, 1, 9);
    e.adicionar_peca('G', 1, 1, 1);
    e._iniciar_turno();
    return e;
}

}  // namespace

TEST(JogadaOnline, InteiroSoParaNumerosSemFracao) {
    struct Caso {
        const char* valor;
        bool inteiro;
    };
    // What counts is the value, not how it is written: 3.0 and -0.0 are integers, and so are
    // numbers far too large for an int. The range is a separate check, made by forma_ok, which
    // refuses 1e300 as a piece id.
    const Caso casos[] = {
        {"3", true},      {"-1", true},    {"3.0", true},
        {"-0.0", true},   {"1e300", true}, {"18446744073709551615", true},
        {"3.5", false},   {"1e-9", false}, {"true", false},
        {"\"3\"", false}, {"null", false}, {"[3]", false},
        {"{}", false},
    };
    for (const auto& c : casos) EXPECT_EQ(JogadaOnline::inteiro(json(c.valor)), c.inteiro) << c.valor;
}

TEST(JogadaOnline, FormaOk) {
    struct Caso {
        const char* jogada;
        bool servidor;
        bool ok;
    };
    // A move must carry exactly the keys of its kind, in any order. Numbers run from -1 to 9999,
    // both accepted. A card id has 1 to 16 characters, counted as characters and not bytes:
    // sixteen "ç" pass although UTF-8 stores each in two bytes. The server flag splits the kinds
    // in two: with it "tempo" and "desistir" are valid and "passar" is not, without it the reverse
    // holds.
    const Caso casos[] = {
        {R"({"k":"passar"})", false, true},
        {R"({"k":"passar","p":3})", false, false},
        {R"({"k":"nao_atacar"})", false, true},
        {R"({"k":"mover","p":3,"x":2})", false, false},
        {R"({"k":"mover","p":3,"x":2,"y":9999})", false, true},
        {R"({"k":"mover","p":3,"x":2,"y":10000})", false, false},
        {R"({"k":"mover","p":-1,"x":-1,"y":-1})", false, true},
        {R"({"k":"mover","p":-2,"x":2,"y":1})", false, false},
        {R"({"k":"mover","p":3.0,"x":2,"y":1})", false, true},
        {R"({"k":"mover","p":3.5,"x":2,"y":1})", false, false},
        {R"({"y":1,"x":2,"p":3,"k":"mover"})", false, true},
        {R"({"k":"agir","p":1,"q":2})", false, true},
        {R"({"k":"agir","p":1,"q":2,"z":0})", false, false},
        {R"({"k":"barreira","p":5,"x":1,"y":4,"x2":2,"y2":4})", false, true},
        {R"({"k":"barreira","p":5,"x":1,"y":4,"x2":2})", false, false},
        {R"({"k":"alvo","p":7})", false, true},
        {R"({"k":"casa","x":0,"y":0})", false, true},
        {R"({"k":"enraizar","p":4})", false, true},
        {R"({"k":"quebrar","p":4,"x":1,"y":1})", false, true},
        {R"({"k":"construir","p":4,"x":1,"y":1})", false, true},
        {R"({"k":"carta","id":"furia"})", false, true},
        {R"({"k":"carta","id":""})", false, false},
        {R"({"k":"carta","id":"abcdefghijklmnop"})", false, true},
        {R"({"k":"carta","id":"abcdefghijklmnopq"})", false, false},
        {R"({"k":"carta","id":"ççççççççççççççççç"})", false, false},
        {R"({"k":"carta","id":"çççççççççççççççç"})", false, true},
        {R"({"k":"carta","id":7})", false, false},
        {R"({"k":"carta"})", false, false},
        {R"({"k":"tempo"})", false, false},
        {R"({"k":"tempo"})", true, true},
        {R"({"k":"desistir"})", true, true},
        {R"({"k":"desistir","p":1})", true, false},
        {R"({"k":"mover","p":3,"x":2,"y":1})", true, false},
        {R"({"k":"passar"})", true, false},
        // Values that a careless narrowing would turn into a valid number.
        {R"({"k":"alvo","p":18446744073709551615})", false, false},
        {R"({"k":"alvo","p":4294967299})", false, false},
        {R"({"k":"alvo","p":-4294967295})", false, false},
        {R"({"k":"alvo","p":1e300})", false, false},
        {R"({"k":"alvo","p":-1e300})", false, false},
        {R"({"k":"alvo","p":9999.5})", false, false},
        {R"({"k":"alvo","p":true})", false, false},
        {R"({"k":"alvo","p":"3"})", false, false},
        {R"({"k":"alvo","p":null})", false, false},
        {R"({"k":"alvo","p":[3]})", false, false},
        {R"({"k":"alvo","p":{"v":3}})", false, false},
        {R"({"k":"carta","id":["furia"]})", false, false},
        {R"({"k":["passar"]})", false, false},
        {R"({"k":5})", false, false},
        {R"({"k":"Passar"})", false, false},
        {R"({"k":"voar"})", false, false},
        {R"({})", false, false},
        {R"(["passar"])", false, false},
        {R"("passar")", false, false},
    };
    // The range has to be tested before any conversion to int. Cut to 32 bits, 4294967299 would
    // become 3, -4294967295 would become 1 and 18446744073709551615 would become -1, all of them
    // inside the accepted range.
    for (const auto& c : casos) EXPECT_EQ(JogadaOnline::forma_ok(json(c.jogada), c.servidor), c.ok) << c.jogada;
}

// Whose turn it is and who may make the server's kinds; a refusal leaves the
// whole canonical text as it was.
TEST(JogadaOnline, AplicarConfereLadoEServidor) {
    struct Caso {
        const char* jogada;
        int de;
        bool servidor;
        bool aceita;
    };
    // For a player's move, -1 stands for whichever side is to act, so piece 3 may move with it and
    // piece 4, of the other side, may not. The server's kinds need an explicit side: "tempo" must
    // name the side to act, while "desistir" takes either 0 or 1.
    const Caso casos[] = {
        {R"({"k":"passar"})", -1, false, true},
        {R"({"k":"passar"})", 0, false, true},
        {R"({"k":"passar"})", 1, false, false},
        {R"({"k":"passar"})", 2, false, false},
        {R"({"k":"passar"})", -2, false, false},
        {R"({"k":"passar"})", 0, true, false},
        {R"({"k":"tempo"})", 0, true, true},
        {R"({"k":"tempo"})", 1, true, false},
        {R"({"k":"tempo"})", -1, true, false},
        {R"({"k":"tempo"})", 0, false, false},
        {R"({"k":"desistir"})", 0, true, true},
        {R"({"k":"desistir"})", 1, true, true},
        {R"({"k":"desistir"})", -1, true, false},
        {R"({"k":"desistir"})", 2, true, false},
        {R"({"k":"desistir"})", 1, false, false},
        {R"({"k":"voar"})", 0, false, false},
        {R"({"k":"voar"})", 0, true, false},
        {R"({"p":1})", 0, false, false},
        {R"([1])", 0, false, false},
        {R"({"k":"mover","p":3,"x":1,"y":8})", -1, false, true},
        {R"({"k":"mover","p":3,"x":1,"y":8})", 0, false, true},
        {R"({"k":"mover","p":3,"x":1,"y":8})", 1, false, false},
        {R"({"k":"mover","p":3,"x":1,"y":8})", 0, true, false},
        {R"({"k":"mover","p":4,"x":1,"y":2})", -1, false, false},
        {R"({"k":"mover","p":3,"x":1})", 0, false, false},
        {R"({"k":"mover","x":1,"y":8})", 0, false, false},
        {R"({"k":"mover","p":3.0,"x":1.0,"y":8.0})", 0, false, true},
        {R"({"k":"mover","p":3.5,"x":1,"y":8})", 0, false, false},
        {R"({"k":"mover","p":4294967299,"x":1,"y":8})", 0, false, false},
        // Kinds of the other phases are refused in the action phase.
        {R"({"k":"carta","id":"furia"})", 0, false, false},
        {R"({"k":"alvo","p":3})", 0, false, false},
        {R"({"k":"casa","x":1,"y":5})", 0, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.jogada) + " de " + std::to_string(c.de) + (c.servidor ? " srv" : ""));
        // Built anew for each row, because an accepted move such as "passar" changes whose turn it
        // is and would alter the answer for the rows after it.
        EstadoDuelo e = em_acao();
        const std::string antes = JogadaOnline::texto_canonico(e);
        EXPECT_EQ(JogadaOnline::aplicar(e, json(c.jogada), c.de, c.servidor), c.aceita);
        // The whole text is compared rather than a few fields, so a move that is refused halfway
        // through, after changing something, is caught too.
        if (!c.aceita) {
            EXPECT_EQ(JogadaOnline::texto_canonico(e), antes);
        }
    }
}

// Each kind only in its own phase.
TEST(JogadaOnline, AplicarSoNaFaseDaJogada) {
    const EstadoDuelo inicio = JogadaOnline::novo_estado("GGLLAACMS", "AAABBBDOO", 3);
    ASSERT_EQ(inicio.fase, Fase::carta);
    // The hand depends on the seed, so the card to play is read from it instead of being written
    // here.
    const std::string carta(DadosDuelo::id_carta(inicio.mao[0]));
    // Picks a card that is not in the hand: "furia", or "esc" if the hand holds "furia". The
    // assertion below covers the case where both are held, which would make the refusal test
    // meaningless.
    const std::string fora =
        inicio.mao.contem(static_cast<int8_t>(DadosDuelo::indice_carta("furia"))) ? "esc" : "furia";
    ASSERT_FALSE(inicio.mao.contem(static_cast<int8_t>(DadosDuelo::indice_carta(fora))));
    const std::string texto = JogadaOnline::texto_canonico(inicio);
    // These moves are well formed, so the refusal must come from the phase or from the card: one
    // id exists but is not in the hand, the other is no card at all.
    const std::vector<std::string> recusadas{R"({"k":"passar"})",           R"({"k":"mover","p":6,"x":2,"y":8})",
                                             R"({"k":"nao_atacar"})",       R"({"k":"alvo","p":6})",
                                             R"({"k":"casa","x":2,"y":8})", R"({"k":"carta","id":")" + fora + R"("})",
                                             R"({"k":"carta","id":"nada"})"};
    for (const auto& j : recusadas) {
        EstadoDuelo e = inicio.clonar();
        EXPECT_FALSE(JogadaOnline::aplicar(e, json(j), 0)) << j;
        EXPECT_EQ(JogadaOnline::texto_canonico(e), texto) << j;
    }
    EstadoDuelo e = inicio.clonar();
    EXPECT_TRUE(JogadaOnline::aplicar(e, json(R"({"k":"carta","id":")" + carta + R"("})"), 0));
    EXPECT_NE(e.fase, Fase::carta);
    // The same card is refused the second time, since playing it has taken the duel out of the
    // card phase.
    EXPECT_FALSE(JogadaOnline::aplicar(e, json(R"({"k":"carta","id":")" + carta + R"("})"), 0));
}

TEST(JogadaOnline, TempoEDesistenciaDoServidor) {
    EstadoDuelo e = em_acao();
    ASSERT_TRUE(JogadaOnline::aplicar(e, json(R"({"k":"tempo"})"), 0, true));
    // A timeout is counted against the side that ran out of time and also ends its turn, so side 1
    // is now to act.
    EXPECT_EQ(e.estouros[0], 1);
    EXPECT_EQ(e.turno, 1);
    EXPECT_EQ(JogadaOnline::marca_vez(e), 1);
    // Side 0 may resign out of turn.
    ASSERT_TRUE(JogadaOnline::aplicar(e, json(R"({"k":"desistir"})"), 0, true));
    // fim holds the winning side, so the resignation of side 0 gives 1. From then on marca_vez
    // answers -1, as no side is to act.
    EXPECT_EQ(e.fim, 1);
    EXPECT_EQ(e.fim_por, "desistiu");
    EXPECT_EQ(JogadaOnline::marca_vez(e), -1);
}

TEST(JogadaOnline, DepoisDoFimNadaEntra) {
    EstadoDuelo e = em_acao();
    ASSERT_TRUE(e.desistir(1));
    // Taken after the resignation, so it is the finished state that every later attempt must leave
    // untouched.
    const uint32_t h = JogadaOnline::hash_estado(e);
    for (const char* j : {R"({"k":"desistir"})", R"({"k":"tempo"})"})
        for (int de : {0, 1}) EXPECT_FALSE(JogadaOnline::aplicar(e, json(j), de, true)) << j << de;
    for (int de : {-1, 0, 1}) EXPECT_FALSE(JogadaOnline::aplicar(e, json(R"({"k":"passar"})"), de));
    EXPECT_EQ(JogadaOnline::hash_estado(e), h);
    EXPECT_EQ(JogadaOnline::marca_vez(e), -1);
}

// The canonical text is the protocol: these values never change without a
// new VERSAO.
TEST(JogadaOnline, TextoCanonicoFixo) {
    // Each stock is written as id=count pairs sorted by id, and both sides start with the same
    // one, so a single string serves for the four places below.
    const std::string estoque =
        "armadura=3,cata=2,cerco=2,chuva=2,conv=2,cura=3,dreno=2,esc=3,exec=2,extra=2,formacao=2,fraq=2,furia=3,"
        "gelo=2,golem=1,grito=2,kayma=1,maldicao=1,muro=1,protecao=1,raio=3,raizes=2,reforco=2,resu=1,sac=2,tele=2,"
        "templo=1,vendaval=2,volta=1";
    const EstadoDuelo vazio = EstadoDuelo::vazio(1);
    // The text opens with 16 parts split by bars, and each piece then adds one more. An empty hand
    // and an unset target card are still written as empty parts. The number just before the stocks
    // is the next piece id, which is 1 here because no piece was added.
    EXPECT_EQ(JogadaOnline::texto_canonico(vazio),
              "0|acao|1|-1|-1|8240147227655269471||961434471|0|00||-1|1|" + estoque + "|" + estoque + "|0:0:0:");
    EXPECT_EQ(JogadaOnline::hash_estado(vazio), 3820432560u);

    const EstadoDuelo novo = JogadaOnline::novo_estado("GGLLAACMS", "AAABBBDOO", 20240611);
    // Checked first, so that a different map draw is reported by name instead of as a mismatch
    // somewhere in the long text.
    ASSERT_EQ(novo.nome_mapa, "regras.mapa_lagos_opostos");
    // Each side has its tower plus the nine pieces of its deck, so ids run from 1 to 20 and the
    // next id is 21. Pieces appear in list order, side 0 on rows 10 and 9, side 1 on rows 0 and 1.
    EXPECT_EQ(JogadaOnline::texto_canonico(novo),
              "0|carta|1|-1|-1|-7663341521616966873|cata,armadura,sac|122724295|1|00||-1|21|" + estoque + "|" +
                  estoque + "|60:0:0:" +
                  "|1:T:0:2:10:8:0:0:0:8:1:0:0:0:1:0:0:0:0:-1:0"
                  "|2:A:0:1:10:3:0:-2:0:3:1:0:0:0:1:0:0:0:0:-1:0"
                  "|3:A:0:3:10:3:0:-2:0:3:1:0:0:0:1:0:0:0:0:-1:0"
                  "|4:M:0:0:10:3:0:0:0:3:1:0:0:0:1:0:0:0:0:-1:0"
                  "|5:S:0:4:10:3:0:0:0:3:1:0:0:0:1:0:0:0:0:-1:0"
                  "|6:G:0:2:9:6:0:0:0:6:1:0:0:0:1:0:0:0:0:-1:0"
                  "|7:G:0:1:9:6:0:0:0:6:1:0:0:0:1:0:0:0:0:-1:0"
                  "|8:L:0:3:9:4:0:0:0:4:1:0:0:0:1:0:0:0:0:-1:0"
                  "|9:L:0:0:9:4:0:0:0:4:1:0:0:0:1:0:0:0:0:-1:0"
                  "|10:C:0:4:9:5:0:0:0:5:1:0:0:0:1:0:0:0:0:-1:0"
                  "|11:T:1:2:0:8:0:0:0:8:1:0:0:0:1:0:0:0:0:-1:0"
                  "|12:A:1:3:0:3:0:-2:0:3:1:0:0:0:1:0:0:0:0:-1:0"
                  "|13:A:1:1:0:3:0:-2:0:3:1:0:0:0:1:0:0:0:0:-1:0"
                  "|14:A:1:4:0:3:0:-2:0:3:1:0:0:0:1:0:0:0:0:-1:0"
                  "|15:O:1:0:0:4:0:0:0:4:1:0:0:0:1:0:0:0:0:-1:0"
                  "|16:O:1:2:1:4:0:0:0:4:1:0:0:0:1:0:0:0:0:-1:0"
                  "|17:B:1:3:1:9:0:2:0:9:1:0:0:0:1:0:0:0:0:-1:0"
                  "|18:B:1:1:1:9:0:2:0:9:1:0:0:0:1:0:0:0:0:-1:0"
                  "|19:B:1:4:1:9:0:2:0:9:1:0:0:0:1:0:0:0:0:-1:0"
                  "|20:D:1:0:1:2:0:0:0:2:1:0:0:0:1:0:0:0:0:-1:0");
    EXPECT_EQ(JogadaOnline::hash_estado(novo), 343450041u);
    // Ties the fixed number to its rule: the state hash is hash32 over exactly this text, so
    // whatever is missing from the text cannot affect the hash.
    EXPECT_EQ(JogadaOnline::hash_estado(novo), base::hash32(JogadaOnline::texto_canonico(novo)));
}

TEST(JogadaOnline, FormatosDoTextoCanonico) {
    EstadoDuelo e = EstadoDuelo::vazio(1);
    e.adicionar_peca('T', 0, 2, 10);
    e.estoque[1].limpar();
    // The entries are set out of order and one has a count of zero. The text must sort them and
    // still keep the zero: "cata=1,furia=1,sac=0".
    for (auto [id, n] : {std::pair{"sac", 0}, {"furia", 1}, {"cata", 1}})
        e.estoque[1].definir(DadosDuelo::indice_carta(id), n);
    e.emergencia = {false, true};
    // With just the top bit set, the state shows that the generator is written as a signed 64-bit
    // number: 2^63 comes out as -9223372036854775808.
    e.rng.set_state(0x8000000000000000ull);
    // Unlike the stock, the hand keeps its own order, so "muro" pushed before "esc" must be
    // written first.
    e.mao.push_back(static_cast<int8_t>(DadosDuelo::indice_carta("muro")));
    e.mao.push_back(static_cast<int8_t>(DadosDuelo::indice_carta("esc")));
    e.carta_alvo = DadosDuelo::indice_carta("tele");
    e.fim_por = "tempo";
    e.morte_subita = 60;
    e.estouros = {2, 1};
    const auto p = partes(JogadaOnline::texto_canonico(e));
    // 16 fixed parts and one for the tower, the single piece on the board.
    ASSERT_EQ(p.size(), 17u);
    EXPECT_EQ(p[5], "-9223372036854775808");
    EXPECT_EQ(p[6], "muro,esc");
    EXPECT_EQ(p[7], std::to_string(base::hash_mapa(e.mapa)));
    EXPECT_EQ(p[9], "01");
    EXPECT_EQ(p[10], "tele");
    EXPECT_EQ(p[14], "cata=1,furia=1,sac=0");
    EXPECT_EQ(p[15], "60:2:1:tempo");
    EXPECT_EQ(p[16], "1:T:0:2:10:8:0:0:0:8:1:0:0:0:1:0:0:0:0:-1:0");
    // An empty stock is an empty part, not a missing one.
    EXPECT_EQ(p[13].substr(0, 9), "armadura=");
    e.estoque[0].limpar();
    EXPECT_EQ(partes(JogadaOnline::texto_canonico(e))[13], "");
}

// Every field the hash reads changes it; nothing else does.
TEST(JogadaOnline, HashLeSoOQueDecideODuelo) {
    const EstadoDuelo base_ = JogadaOnline::novo_estado("GGLLAACMS", "AAABBBDOO", 5);
    const uint32_t h = JogadaOnline::hash_estado(base_);
    EXPECT_EQ(JogadaOnline::hash_estado(base_.clonar()), h);

    using Mudar = void (*)(EstadoDuelo&);
    // Each row makes one change that is certain to differ from the start. The map row writes 2
    // where the cell holds 1 and 1 otherwise. The two rows on entry 3 of the stock show that a
    // count of zero and a removed entry both differ from the original count.
    const std::pair<const char*, Mudar> lidos[] = {
        {"turno", [](EstadoDuelo& e) { e.turno = 1; }},
        {"fase", [](EstadoDuelo& e) { e.fase = Fase::acao; }},
        {"acoes", [](EstadoDuelo& e) { e.acoes = 2; }},
        {"pendente", [](EstadoDuelo& e) { e.pendente = 3; }},
        {"fim", [](EstadoDuelo& e) { e.fim = 2; }},
        {"rng", [](EstadoDuelo& e) { e.rng.next(); }},
        {"mao", [](EstadoDuelo& e) { e.mao.pop_back(); }},
        {"mao em ordem", [](EstadoDuelo& e) { std::swap(e.mao[0], e.mao[1]); }},
        {"mapa", [](EstadoDuelo& e) { e.mapa[27] = e.mapa[27] == 1 ? 2 : 1; }},
        {"rodada", [](EstadoDuelo& e) { ++e.rodada; }},
        {"emergencia 0", [](EstadoDuelo& e) { e.emergencia[0] = true; }},
        {"emergencia 1", [](EstadoDuelo& e) { e.emergencia[1] = true; }},
        {"carta_alvo", [](EstadoDuelo& e) { e.carta_alvo = 0; }},
        {"carta_peca", [](EstadoDuelo& e) { e.carta_peca = 4; }},
        {"_prox_id", [](EstadoDuelo& e) { ++e._prox_id; }},
        {"estoque 0", [](EstadoDuelo& e) { e.estoque[0].definir(0, 1); }},
        {"estoque 1 zerado", [](EstadoDuelo& e) { e.estoque[1].definir(3, 0); }},
        {"estoque 1 sem entrada", [](EstadoDuelo& e) { e.estoque[1].remover(3); }},
        {"morte_subita", [](EstadoDuelo& e) { e.morte_subita = 0; }},
        {"estouros 0", [](EstadoDuelo& e) { e.estouros[0] = 1; }},
        {"estouros 1", [](EstadoDuelo& e) { e.estouros[1] = 1; }},
        {"fim_por", [](EstadoDuelo& e) { e.fim_por = "tempo"; }},
        {"pecas", [](EstadoDuelo& e) { e.adicionar_peca('F', 0, 0, 5); }},
        {"ordem das pecas", [](EstadoDuelo& e) { std::swap(e.pecas[1], e.pecas[2]); }},
    };
    for (const auto& [nome, mudar] : lidos) {
        // A new clone for each row keeps the changes apart, so a difference can come from the
        // named field alone.
        EstadoDuelo e = base_.clonar();
        mudar(e);
        EXPECT_NE(JogadaOnline::hash_estado(e), h) << nome;
    }

    using Campo = int PecaDuelo::*;
    // Member pointers let one loop cover all the integer fields. On failure the message gives the
    // index in this list, so a new field is best added at the end.
    const Campo inteiros[] = {&PecaDuelo::id,      &PecaDuelo::o,         &PecaDuelo::x,        &PecaDuelo::y,
                              &PecaDuelo::hp,      &PecaDuelo::sh,        &PecaDuelo::ab,       &PecaDuelo::congelada,
                              &PecaDuelo::mx,      &PecaDuelo::hv,        &PecaDuelo::mvd,      &PecaDuelo::fe,
                              &PecaDuelo::presa,   &PecaDuelo::protegida, &PecaDuelo::maldicao, &PecaDuelo::obra,
                              &PecaDuelo::criador, &PecaDuelo::recarga};
    for (size_t i = 0; i < std::size(inteiros); ++i) {
        EstadoDuelo e = base_.clonar();
        // Adding 1 changes the field whatever value it started with, so no row depends on the
        // initial position.
        e.pecas[5].*inteiros[i] += 1;
        EXPECT_NE(JogadaOnline::hash_estado(e), h) << "campo inteiro " << i;
    }
    for (bool PecaDuelo::*b : {&PecaDuelo::acordada, &PecaDuelo::danificada}) {
        EstadoDuelo e = base_.clonar();
        e.pecas[0].*b = true;
        EXPECT_NE(JogadaOnline::hash_estado(e), h);
    }
    {
        EstadoDuelo e = base_.clonar();
        e.pecas[5].t = 'X';
        EXPECT_NE(JogadaOnline::hash_estado(e), h) << "t";
    }
    {
        EstadoDuelo e = base_.clonar();
        e.pecas[3].hp = 0;
        // Hashed again after the death, so the next comparison measures presa alone and not the
        // drop in life. Dead pieces therefore stay in the text with all their fields.
        const uint32_t morta = JogadaOnline::hash_estado(e);
        e.pecas[3].presa = 2;
        EXPECT_NE(JogadaOnline::hash_estado(e), morta) << "the dead count too";
    }

    // State that can differ between two ends without changing the duel: logs, events, display
    // names and working data. The map is hashed by its cells, so its name does not count, and a
    // null biome passes because the text never reads it.
    const std::pair<const char*, Mudar> ignorados[] = {
        {"log", [](EstadoDuelo& e) { e._registrar("x", 0, TipoLog::passar); }},
        {"_log_pend", [](EstadoDuelo& e) { e._adiar("x", 1, TipoLog::torre); }},
        {"eventos", [](EstadoDuelo& e) { e._emitir(evento::msg("x")); }},
        {"bioma", [](EstadoDuelo& e) { e.bioma = nullptr; }},
        {"nome_mapa", [](EstadoDuelo& e) { e.nome_mapa = DadosDuelo::MAPA_TESTE; }},
        {"contra_ia", [](EstadoDuelo& e) { e.contra_ia = true; }},
        {"cartas_extra",
         [](EstadoDuelo& e) {
             e.cartas_extra = {1, 2};
         }},
        {"sem_cartas", [](EstadoDuelo& e) { e.sem_cartas = true; }},
        {"_antes", [](EstadoDuelo& e) { e._guardar_antes(); }},
        {"_sozinha",
         [](EstadoDuelo& e) {
             e._sozinha = {true, true};
         }},
        {"_fim_emitido", [](EstadoDuelo& e) { e._fim_emitido = true; }},
        {"_cand", [](EstadoDuelo& e) { e._cand.fill(3); }},
        {"semente",
         [](EstadoDuelo& e) {
             // Reseeding also moves the generator's state, which is hashed, so the old state is
             // put back and the seed alone is left different.
             const uint64_t s = e.rng.state();
             e.rng.set_seed(99);
             e.rng.set_state(s);
         }},
    };
    for (const auto& [nome, mudar] : ignorados) {
        EstadoDuelo e = base_.clonar();
        mudar(e);
        EXPECT_EQ(JogadaOnline::hash_estado(e), h) << nome;
    }
}

TEST(JogadaOnline, DeckEFormasDeFora) {
    struct CasoDeck {
        const char* lista;
        const char* deck;
    };
    // A deck is read from a list, keeping the one-letter strings that name a piece allowed in
    // decks and skipping the rest. In the second row "G" and "O" survive, while "T" and "Q" are
    // dropped although they are single letters.
    const CasoDeck decks[] = {
        {R"(["G","L","A"])", "GLA"},
        {R"(["G","x","GG","",5,true,null,["A"],"O","T","Q"])", "GO"},
        {R"("GLA")", ""},
        {R"({"G":1})", ""},
        {R"([])", ""},
    };
    for (const auto& c : decks) EXPECT_EQ(JogadaOnline::deck(json(c.lista)), c.deck) << c.lista;

    struct CasoFormas {
        const char* valor;
        std::array<std::string, 2> formas;
    };
    // Each side is read on its own and keeps its position, so a null first entry still leaves
    // "GGT" to side 1. The limit is 10 characters, not bytes: ten "ç" are kept, while a form of 11
    // letters becomes empty rather than being cut short.
    const CasoFormas formas[] = {
        {R"(["AAT", "GGTGG"])", {"AAT", "GGTGG"}},
        {R"(["AATAAAAAAA", "AATAAAAAAAA"])", {"AATAAAAAAA", ""}},
        {R"(["çççççççççç", 5])", {"çççççççççç", ""}},
        {R"(["AAT"])", {"AAT", ""}},
        {R"([null, "GGT"])", {"", "GGT"}},
        {R"("AAT")", {"", ""}},
        {R"(null)", {"", ""}},
    };
    for (const auto& c : formas) EXPECT_EQ(JogadaOnline::formas_rede(json(c.valor)), c.formas) << c.valor;
}
