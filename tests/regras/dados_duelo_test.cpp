/*
 * Compares the DadosDuelo tables and lookups with values written out by hand: class predicates,
 * moves, specials, cards, biomes, prices and texts. Most tests walk a local array of cases and
 * stream the letter or id into the check, so a failure names its row. The balance and the current
 * language are shared by the whole program. The test that applies a balance therefore holds a
 * BalancoRestaurado, and the two tests that switch language end in pt_BR, which checks elsewhere
 * expect.
 */
#include "game/regras/dados_duelo.hpp"

#include <gtest/gtest.h>

#include <set>

#include "base/json.hpp"
#include "game/regras/ajustes.hpp"
#include "game/scripts/textos.hpp"
#include "regras_teste.hpp"

namespace {

// Copies the moves into a vector so that whole sets compare with one ==. The comparison is by
// position, so the order of the offsets is tested along with their values.
std::vector<Casa> offs(char letra) {
    auto mv = DadosDuelo::MV(letra);
    return {mv.begin(), mv.end()};
}

}  // namespace

TEST(DadosDuelo, PredicadosEDanoBase) {
    struct Caso {
        char letra;
        bool personagem, construcao, invocado, torre;
        int dano;
    };
    // The flags are independent of one another: F is both a building and a tower, T is a tower but
    // no building, and J and W are characters as well as summoned. The row for '?' fixes the
    // answer for an unknown letter: false for each predicate and damage 0.
    const Caso casos[] = {
        {'T', false, false, false, true, 0}, {'G', true, false, false, false, 2}, {'S', true, false, false, false, 0},
        {'N', true, false, false, false, 0}, {'O', true, false, false, false, 0}, {'Y', true, false, false, false, 3},
        {'Q', false, true, false, false, 0}, {'F', false, true, false, true, 0},  {'U', false, true, false, false, 0},
        {'J', true, false, true, false, 0},  {'W', true, false, true, false, 0},  {'?', false, false, false, false, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DadosDuelo::e_personagem(c.letra), c.personagem) << c.letra;
        EXPECT_EQ(DadosDuelo::e_construcao(c.letra), c.construcao) << c.letra;
        EXPECT_EQ(DadosDuelo::e_invocado(c.letra), c.invocado) << c.letra;
        EXPECT_EQ(DadosDuelo::e_torre(c.letra), c.torre) << c.letra;
        EXPECT_EQ(DadosDuelo::dano_base(c.letra), c.dano) << c.letra;
    }
    // N has an entry of 0, S none: only the entry lets the balance tune it.
    EXPECT_TRUE(DadosDuelo::TEM_DMG[DadosDuelo::indice('N')]);
    EXPECT_FALSE(DadosDuelo::TEM_DMG[DadosDuelo::indice('S')]);
}

TEST(DadosDuelo, ClassesDeDeckSaoAsQueTemCusto) {
    const auto& aj = *Ajustes::embutido();
    std::string com_custo;
    for (char letra : DadosDuelo::LETRAS)
        if (aj.co(letra) > 0) com_custo += letra;
    // The string is built by walking LETRAS, so this checks the order of that table as well as
    // which classes have a cost. Its 17 letters and the 6 refused below make up the 23 classes.
    EXPECT_EQ(com_custo, "GLACMSBXPDVERNZYO");
    for (char letra : std::string_view("TQFJWU")) EXPECT_FALSE(DadosDuelo::e_classe_deck(letra)) << letra;
    EXPECT_EQ(DadosDuelo::CLASSES.size(), 23u);
    // The table holds text keys, not words to show; nome_classe turns the key into "Guerreiro".
    EXPECT_EQ(DadosDuelo::classe('G')->nome, "regras.classe_g");
    EXPECT_EQ(DadosDuelo::classe('G')->descricao, "regras.classe_g_desc");
    EXPECT_EQ(aj.vida_de('T'), 8);
    EXPECT_EQ(aj.vida_de('Y'), 12);
}

TEST(DadosDuelo, ConjuntosDeMovimentoNaOrdem) {
    // The order matters here: orto is cut from the first four entries and diag from the last four,
    // so moving a pair would change three expected sets at once.
    const std::vector<Casa> rei{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const std::vector<Casa> orto(rei.begin(), rei.begin() + 4);
    const std::vector<Casa> diag(rei.begin() + 4, rei.end());
    for (char c : std::string_view("BPVNLSOJW")) EXPECT_EQ(offs(c), rei) << c;
    for (char c : std::string_view("RYA")) EXPECT_EQ(offs(c), orto) << c;
    EXPECT_EQ(offs('M'), diag);
    EXPECT_EQ(offs('C'), (std::vector<Casa>{{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}}));
    // G lists its orthogonal single steps, then the double steps, then the diagonals. It has no
    // diagonal double step, which gives 12 offsets.
    EXPECT_EQ(
        offs('G'),
        (std::vector<Casa>{
            {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}));
    auto voo = offs('D');
    // A 5 by 5 square without its centre: 25 - 1 = 24. The first coordinate is the outer loop, so
    // {-2, -2} is followed by {-2, -1} and not by {-1, -2}.
    ASSERT_EQ(voo.size(), 24u);
    EXPECT_EQ(voo[0], (Casa{-2, -2}));
    EXPECT_EQ(voo[1], (Casa{-2, -1}));
    EXPECT_EQ(voo[2], (Casa{-2, 0}));
    EXPECT_EQ(voo.back(), (Casa{2, 2}));
    EXPECT_EQ(offs('Z'), voo);
    auto l3 = offs('X');
    // Four directions of three steps each. A direction is finished before the next begins, so the
    // fourth entry is already {-1, 0}.
    ASSERT_EQ(l3.size(), 12u);
    EXPECT_EQ((std::vector<Casa>(l3.begin(), l3.begin() + 4)), (std::vector<Casa>{{1, 0}, {2, 0}, {3, 0}, {-1, 0}}));
    EXPECT_EQ(offs('E'), (std::vector<Casa>{{1, 0}, {2, 0}, {-1, 0}, {-2, 0}, {0, 1}, {0, 2}, {0, -1}, {0, -2}}));
    // These four have no moves at all, while the summoned J and W move like the king set above.
    for (char c : std::string_view("TQFU")) EXPECT_TRUE(offs(c).empty()) << c;
    auto o = DadosDuelo::ortogonais();
    EXPECT_EQ(std::vector<Casa>(o.begin(), o.end()), orto);
}

TEST(DadosDuelo, ValorEspecial) {
    struct Caso {
        char letra;
        const char* id;
        const char* valor;
    };
    // The value comes back as text ready to show. A bonus of zero still prints as "+0", while a
    // special without a value (voa) and an unknown id (nada) both give an empty string. "Torres"
    // is a Portuguese word, so that row needs pt_BR to be the current language.
    const Caso casos[] = {
        {'R', "torre", "+2"},  {'L', "cavalaria", "+2"}, {'G', "ariete", "+2"},       {'B', "ariete", "+2"},
        {'V', "ariete", "+2"}, {'J', "barreira", "2"},   {'A', "parado", "4"},        {'D', "torre", "+0"},
        {'S', "cura", "+2"},   {'D', "voa", ""},         {'Z', "so_torre", "Torres"}, {'G', "nada", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(DadosDuelo::valor_especial(c.letra, c.id), c.valor) << c.letra << c.id;

    BalancoRestaurado r;
    // The barreira value of J follows the life of U: the case above reads "2", and with vida.U at
    // 3 the same call reads "3". It is looked up in the balance at each call, not fixed in the
    // specials table.
    Balanco::aplicar(base::Json{{"valores", {{"vida.U", 3}}}});
    EXPECT_EQ(DadosDuelo::valor_especial('J', "barreira"), "3");
}

TEST(DadosDuelo, EspeciaisDasClasses) {
    auto ids = [](char c) {
        auto s = DadosDuelo::especiais_classe(c);
        return std::vector<std::string_view>(s.begin(), s.end());
    };
    // Order is part of the expectation: the same two ids the other way round would fail.
    EXPECT_EQ(ids('L'), (std::vector<std::string_view>{"contra", "cavalaria"}));
    EXPECT_EQ(ids('V'), (std::vector<std::string_view>{"area", "ariete"}));
    EXPECT_EQ(ids('R'), (std::vector<std::string_view>{"torre", "quebra_pedra"}));
    EXPECT_EQ(ids('W'), (std::vector<std::string_view>{"invocado", "enraiza"}));
    EXPECT_TRUE(ids('C').empty());
    EXPECT_TRUE(ids('T').empty());
    EXPECT_EQ(DadosDuelo::ESPECIAIS.front().id, "voa");
    EXPECT_EQ(DadosDuelo::ESPECIAIS.back().id, "enraiza");
}

TEST(DadosDuelo, CartasEEstoque) {
    EXPECT_EQ(DadosDuelo::CARTAS.front().id, "furia");
    EXPECT_EQ(DadosDuelo::CARTAS.back().id, DadosDuelo::EMERGENCIA);
    std::set<std::string_view> ids;
    for (const auto& c : DadosDuelo::CARTAS) {
        EXPECT_LE(c.id.size(), 16u);
        // Both keys derive from the id: "furia" must have "regras.carta_furia" and
        // "regras.carta_furia_desc". A renamed card therefore needs its texts renamed too.
        EXPECT_EQ(c.nome, "regras.carta_" + std::string(c.id));
        EXPECT_EQ(c.descricao, std::string(c.nome) + "_desc");
        // Exactly one card, tele, has this flag set; a second one has to be added to this
        // condition.
        EXPECT_EQ(c.casa, c.id == "tele") << c.id;
        EXPECT_FALSE(DadosDuelo::texto_alvo(c.g).empty()) << c.id;
        ids.insert(c.id);
    }
    // The set drops repeats, so two cards sharing an id would bring the number below the count of
    // cards.
    EXPECT_EQ(ids.size(), 30u);
    EXPECT_EQ(DadosDuelo::carta("extra")->b, 6);
    EXPECT_EQ(DadosDuelo::carta("emerg")->b, 4);
    // The emergency card has no stock: QTY stops before it.
    EXPECT_EQ(DadosDuelo::indice_carta("emerg"), DadosDuelo::NQTY);
    EXPECT_EQ(Ajustes::embutido()->qty("emerg"), 0);
    EXPECT_EQ(Ajustes::embutido()->qty("furia"), 3);
    EXPECT_EQ(Ajustes::embutido()->qty("kayma"), 1);
    // An id in the restock list that matches no card would fail here, as it must resolve to an
    // index of 0 or more.
    for (auto id : DadosDuelo::REABASTECER) EXPECT_GE(DadosDuelo::indice_carta(id), 0) << id;
    EXPECT_EQ(DadosDuelo::TEXTO_ALVO.size(), 8u);
}

TEST(DadosDuelo, BiomaDobraELimitaOsModificadores) {
    using M = std::vector<std::tuple<char, int, int>>;
    // One row for each biome, in table order, since the loop below indexes this array up to
    // NBIOMAS: a new biome needs a new row. The numbers are those after doubling and limiting. No
    // attack goes beyond 2 and no life beyond 3, in either direction.
    const M esperado[] = {
        {{'X', 2, 0}, {'A', 2, 0}, {'L', 0, 2}, {'C', -2, 0}, {'D', -2, 0}},
        {{'D', 2, 0}, {'C', 2, 0}, {'B', 0, 2}, {'P', 0, -3}, {'G', 0, -2}, {'S', 0, -2}},
        {{'C', 2, 2}, {'A', 2, 0}, {'D', 0, 2}, {'X', -2, 0}, {'L', 0, -2}},
        {{'M', 2, 0}, {'S', 0, 2}, {'L', 0, 2}, {'C', -2, -2}, {'P', 0, -2}, {'G', 0, -2}},
        {{'B', 2, 3}, {'P', 0, 2}, {'A', -2, 0}, {'D', 0, -3}, {'X', 0, -2}},
        {{'D', 2, 3}, {'M', 2, 0}, {'B', 2, 0}, {'S', 0, -2}, {'L', 0, -2}, {'P', -2, 0}},
    };
    for (int i = 0; i < DadosDuelo::NBIOMAS; ++i) {
        Bioma b = DadosDuelo::bioma(i);
        EXPECT_EQ(b.indice, i);
        M obtido;
        // n_mod tells how many entries of mod are in use, so the loop stops there and the rest
        // stay out of the comparison.
        for (int j = 0; j < b.n_mod; ++j) obtido.emplace_back(b.mod[j].classe, b.mod[j].ataque, b.mod[j].vida);
        EXPECT_EQ(obtido, esperado[i]) << i;
    }
    // A copy: changing it changes neither the table nor the next copy.
    Bioma b = DadosDuelo::bioma(4);
    b.mod[0].vida = 99;
    // The table keeps 2 for this life, as the next check shows. Doubled it would be 4, and the
    // limit brings it to 3.
    EXPECT_EQ(DadosDuelo::bioma(4).mod[0].vida, 3);
    EXPECT_EQ(DadosDuelo::BIOMAS[4].mod[0].vida, 2);
    // Valid indexes run from 0 to 5. One past the end gives a biome whose index is -1, which is
    // how a caller can tell.
    EXPECT_EQ(DadosDuelo::bioma(6).indice, -1);
}

TEST(DadosDuelo, NomesEPesosDeBiomas) {
    EXPECT_EQ(DadosDuelo::nome_bioma(DadosDuelo::bioma(5)), "Vulcão");
    // Without a key the stored name is shown as it is, and with neither the answer is empty.
    Bioma sem_chave;
    sem_chave.nome = "Vulcão";
    EXPECT_EQ(DadosDuelo::nome_bioma(sem_chave), "Vulcão");
    EXPECT_EQ(DadosDuelo::nome_bioma(Bioma{}), "");
    EXPECT_EQ(DadosDuelo::WT("Pântano"), (std::array<int, 4>{25, 35, 30, 10}));
    // An unknown name gets four equal weights of 1. The loop below relies on that: a first weight
    // other than 1 proves that the biome has a row of its own under its table name.
    EXPECT_EQ(DadosDuelo::WT("Nenhum"), (std::array<int, 4>{1, 1, 1, 1}));
    for (const auto& b : DadosDuelo::BIOMAS) EXPECT_NE(DadosDuelo::WT(b.nome)[0], 1) << b.nome;
    EXPECT_EQ(DadosDuelo::preco('V'), 1050);
    EXPECT_EQ(DadosDuelo::preco('O'), 1650);
    EXPECT_EQ(DadosDuelo::preco('G'), 0);
}

// Every key the tables name has a text in both languages, and the rule texts
// fill every placeholder they use from the balance values.
TEST(DadosDuelo, TextosDasTabelasExistemEPreenchem) {
    std::vector<std::string_view> chaves;
    for (const auto& c : DadosDuelo::CLASSES) chaves.insert(chaves.end(), {c.nome, c.descricao});
    for (const auto& c : DadosDuelo::CARTAS) chaves.insert(chaves.end(), {c.nome, c.descricao});
    for (const auto& e : DadosDuelo::ESPECIAIS) chaves.insert(chaves.end(), {e.nome, e.texto});
    for (const auto& [g, chave] : DadosDuelo::TEXTO_ALVO) chaves.push_back(chave);
    for (const auto& b : DadosDuelo::BIOMAS) chaves.push_back(b.chave);
    for (auto n : DadosDuelo::NOMES_MAPA) chaves.push_back(n);
    // These keys belong to none of the tables walked above, so they are listed by hand. A text
    // with a singular and a plural form needs both endings present.
    chaves.insert(chaves.end(), {DadosDuelo::MAPA_VAU, DadosDuelo::MAPA_CAMPO_LIMPO, DadosDuelo::MAPA_TESTE,
                                 "regras.esp_so_torre_valor", "regras.n_turnos_one", "regras.n_turnos_other"});
    // pt_BR comes last on purpose of the checks after the loop, which read Portuguese names and
    // run in whatever language the loop leaves behind.
    for (const char* lingua : {"en", "pt_BR"}) {
        Textos::trocar(lingua);
        for (auto k : chaves) EXPECT_TRUE(Textos::tem(k)) << lingua << " " << k;
        // An opening "{{" that survives in the finished text is a placeholder that got no value.
        for (const auto& c : DadosDuelo::CLASSES)
            EXPECT_EQ(DadosDuelo::desc_classe(c.letra).find("{{"), std::string::npos) << lingua << c.letra;
        for (const auto& c : DadosDuelo::CARTAS)
            EXPECT_EQ(DadosDuelo::desc_carta(c.id).find("{{"), std::string::npos) << lingua << c.id;
        for (const auto& e : DadosDuelo::ESPECIAIS)
            EXPECT_EQ(DadosDuelo::texto_especial(e.id).find("{{"), std::string::npos) << lingua << e.id;
    }
    EXPECT_EQ(Textos::lingua(), "pt_BR");
    EXPECT_EQ(DadosDuelo::nome_classe('G'), "Guerreiro");
    EXPECT_EQ(DadosDuelo::nome_carta("furia"), "Fúria");
    EXPECT_NE(DadosDuelo::desc_carta("muro").find("2"), std::string::npos);
    EXPECT_EQ(DadosDuelo::nome_classe('?'), "");
}

// Composed phrases read as a player writes them: the class name agrees with
// its words and counts of one take the singular.
TEST(DadosDuelo, FrasesConcordamComClasseENumero) {
    struct Classe {
        const char* lingua;
        const char* chave;
        char letra;
        const char* esperado;
    };
    const Classe classes[] = {
        {"pt_BR", "partida.info_sua", 'T', "Sua Torre"},
        {"pt_BR", "partida.info_sua", 'G', "Seu Guerreiro"},
        {"pt_BR", "partida.info_inimiga", 'V', "Valquíria inimiga"},
        {"pt_BR", "partida.info_inimiga", 'F', "Torre de flecha inimiga"},
        {"pt_BR", "partida.info_inimiga", 'J', "Golem inimigo"},
        {"pt_BR", "regras.guia_toque_no_seu", 'V', "Toque na sua Valquíria."},
        {"pt_BR", "regras.guia_toque_no_seu", 'O', "Toque no seu Construtor."},
        {"en", "partida.info_sua", 'T', "Your Tower"},
        {"en", "partida.info_inimiga", 'V', "Enemy Valkyrie"},
        {"en", "regras.guia_toque_no_seu", 'U', "Tap your Barrier."},
    };
    for (const auto& c : classes) {
        Textos::trocar(c.lingua);
        const std::string nome = DadosDuelo::nome_classe(c.letra);
        // The name is passed under both "classe" and "p", so one call serves phrases that use
        // either placeholder. chave_com_genero picks the key by the letter: T gives "Sua Torre"
        // and G gives "Seu Guerreiro".
        EXPECT_EQ(Textos::t(DadosDuelo::chave_com_genero(c.chave, c.letra), {{"classe", nome}, {"p", nome}}),
                  c.esperado)
            << c.lingua << " " << c.chave << " " << c.letra;
    }
    struct Numero {
        const char* lingua;
        const char* chave;
        int qtd;
        const char* esperado;
    };
    const Numero numeros[] = {
        {"pt_BR", "regras.carta_restam", 1, "Resta 1"},
        {"pt_BR", "regras.carta_restam", 3, "Restam 3"},
        {"pt_BR", "regras.ficha_faltam", 1, "Falta 1 cash"},
        {"pt_BR", "regras.ficha_pontos", 1, "1 ponto"},
        {"pt_BR", "partida.dica_construir_casa", 1,
         "Toque numa casa marcada: a torre de flecha fica pronta em 1 turno."},
        {"pt_BR", "partida.dica_barreira_casa", 2,
         "Toque em duas casas vizinhas: a barreira fica pronta em 2 turnos."},
        {"pt_BR", "loja.cambio_resumo", 1, "1 gold vira 1 cash"},
        {"en", "regras.ficha_pontos", 1, "1 point"},
        {"en", "regras.ficha_faltam", 2, "Need 2 more cash"},
        {"en", "partida.dica_construir_casa", 1, "Tap a marked cell: the arrow tower's ready in 1 turn."},
        {"en", "partida.dica_barreira_casa", 1, "Tap two neighbouring cells: the barrier's ready in 1 turn."},
        {"en", "loja.cambio_resumo", 1, "1 gold becomes 1 cash"},
    };
    for (const auto& c : numeros) {
        Textos::trocar(c.lingua);
        // The count does two jobs: it selects the singular or plural text, and it fills the
        // placeholders. It goes in under three names because the exchange text speaks of gold and
        // cash where others use n.
        EXPECT_EQ(Textos::n(c.chave, c.qtd, {{"n", c.qtd}, {"gold", c.qtd}, {"cash", c.qtd}}), c.esperado)
            << c.lingua << " " << c.chave << " " << c.qtd;
    }
    // The last row leaves English active, and tests in other files compare with Portuguese names.
    Textos::trocar("pt_BR");
}
