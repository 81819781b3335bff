/*
 * Holds the constant tables for cards, target hints, biomes and cash prices, with the lookups that
 * read them. Lookups scan a table from the front and answer an unknown key with a neutral value
 * (-1, null, an empty text, an empty record, 0 or equal weights), so callers test the result
 * instead of catching errors. Positions in CARTAS and BIOMAS act as indices elsewhere, which makes
 * row order part of the data. Biome modifiers are stored at half strength, and bioma() hands out
 * the scaled copy that carries its own index.
 */
#include <algorithm>

#include "game/regras/dados_duelo.hpp"

// The stock copies of every card but the last are QTY of the tables in force.
const std::array<Carta, DadosDuelo::NCARTAS> DadosDuelo::CARTAS{{
    {"furia", "regras.carta_furia", "regras.carta_furia_desc", 'a', "flame", 0, false},
    {"sac", "regras.carta_sac", "regras.carta_sac_desc", 'a', "droplet", 0, false},
    {"esc", "regras.carta_esc", "regras.carta_esc_desc", 'A', "shield", 0, false},
    {"cura", "regras.carta_cura", "regras.carta_cura_desc", 'A', "heart", 0, false},
    {"raio", "regras.carta_raio", "regras.carta_raio_desc", 'E', "zap", 0, false},
    {"extra", "regras.carta_extra", "regras.carta_extra_desc", 'n', "fast-forward", 6, false},
    {"grito", "regras.carta_grito", "regras.carta_grito_desc", 'n', "megaphone", 0, false},
    {"muro", "regras.carta_muro", "regras.carta_muro_desc", 'n', "brick-wall", 0, false},
    {"conv", "regras.carta_conv", "regras.carta_conv_desc", 'n', "swords", 0, false},
    {"cata", "regras.carta_cata", "regras.carta_cata_desc", 'E', "circle-dot", 0, false},
    {"chuva", "regras.carta_chuva", "regras.carta_chuva_desc", 'n', "cloud-rain", 0, false},
    {"armadura", "regras.carta_armadura", "regras.carta_armadura_desc", 'a', "hard-hat", 0, false},
    {"fraq", "regras.carta_fraq", "regras.carta_fraq_desc", 'E', "trending-down", 0, false},
    {"cerco", "regras.carta_cerco", "regras.carta_cerco_desc", 'n', "crosshair", 0, false},
    {"reforco", "regras.carta_reforco", "regras.carta_reforco_desc", 'n', "stethoscope", 0, false},
    {"formacao", "regras.carta_formacao", "regras.carta_formacao_desc", 'n', "shield-check", 0, false},
    {"dreno", "regras.carta_dreno", "regras.carta_dreno_desc", 'E', "heart-pulse", 0, false},
    {"exec", "regras.carta_exec", "regras.carta_exec_desc", 'E', "skull", 0, false},
    {"resu", "regras.carta_resu", "regras.carta_resu_desc", 'n', "cross", 0, false},
    {"gelo", "regras.carta_gelo", "regras.carta_gelo_desc", 'e', "snowflake", 0, false},
    {"tele", "regras.carta_tele", "regras.carta_tele_desc", 'a', "move", 0, true},
    {"templo", "regras.carta_templo", "regras.carta_templo_desc", 'c', "landmark", 0, false},
    {"volta", "regras.carta_volta", "regras.carta_volta_desc", 'n', "rewind", 0, false},
    {"vendaval", "regras.carta_vendaval", "regras.carta_vendaval_desc", 'E', "wind", 0, false},
    {"protecao", "regras.carta_protecao", "regras.carta_protecao_desc", 'A', "shield-plus", 0, false},
    {"raizes", "regras.carta_raizes", "regras.carta_raizes_desc", 'E', "sprout", 0, false},
    {"maldicao", "regras.carta_maldicao", "regras.carta_maldicao_desc", 'E', "ghost", 0, false},
    {"golem", "regras.carta_golem", "regras.carta_golem_desc", 'p', "mountain", 0, false},
    {"kayma", "regras.carta_kayma", "regras.carta_kayma_desc", 'f', "tree-deciduous", 0, false},
    {"emerg", "regras.carta_emerg", "regras.carta_emerg_desc", 'n', "siren", 4, false},
}};

// The explicit order of the refill list, which is also the order in which
// cards join a pool that is still short after a refill.
const std::array<std::string_view, 8> DadosDuelo::REABASTECER{"furia", "raio", "cata", "chuva",
                                                              "cerco", "exec", "fraq", "dreno"};

// Each target letter used in CARTAS needs a row here, or texto_alvo gives no hint for that card.
// Case matters: 'a' and 'A' are different kinds, as are 'e' and 'E'.
const std::array<std::pair<char, std::string_view>, 8> DadosDuelo::TEXTO_ALVO{{
    {'a', "regras.alvo_aliada"},
    {'A', "regras.alvo_aliada_torre"},
    {'e', "regras.alvo_inimigo"},
    {'E', "regras.alvo_personagem"},
    {'c', "regras.alvo_casa"},
    {'p', "regras.alvo_pedra"},
    {'f', "regras.alvo_floresta"},
    {'n', "regras.alvo_nenhum"},
}};

// Row positions are fixed by BIOMAS_VERDES, whose 0, 2 and 3 mean Floresta Densa, Planície Aberta
// and Pântano here. The first string of each row is also the key WT compares, accents included, so
// a renamed biome must be renamed there too or it falls back to equal weights. The number after
// each modifier list equals its rows (5 for Floresta Densa, 6 for Deserto Rochoso); change both
// together, because bioma() scales just the first n_mod entries.
const std::array<Bioma, DadosDuelo::NBIOMAS> DadosDuelo::BIOMAS{{
    {"Floresta Densa",
     "trees",
     {0, 1},
     {3, 4},
     "regras.bioma_floresta",
     {{{'X', 1, 0}, {'A', 1, 0}, {'L', 0, 1}, {'C', -1, 0}, {'D', -1, 0}}},
     5,
     {"#3f7d3a", "#2f6130", "#488a42", "#356b34", "#2c6a30", "#1f4f25", "#2a6fb0", "#3f95d8", "floresta"},
     -1},
    {"Deserto Rochoso",
     "sun",
     {2, 3},
     {0, 1},
     "regras.bioma_deserto",
     {{{'D', 1, 0}, {'C', 1, 0}, {'B', 0, 1}, {'P', 0, -2}, {'G', 0, -1}, {'S', 0, -1}}},
     6,
     {"#d8b66a", "#c39a4e", "#e2c27a", "#cda55a", "#8c8a3a", "#66742c", "#1f8ca8", "#3fb6c9", "deserto"},
     -1},
    {"Planície Aberta",
     "wheat",
     {0, 1},
     {1, 2},
     "regras.bioma_planicie",
     {{{'C', 1, 1}, {'A', 1, 0}, {'D', 0, 1}, {'X', -1, 0}, {'L', 0, -1}}},
     5,
     {"#7fb04e", "#689a3e", "#8bbd58", "#72a444", "#3d7a3a", "#2d5f2b", "#2a6fb0", "#3f95d8", "planicie"},
     -1},
    {"Pântano",
     "waves",
     {0, 1},
     {2, 3},
     "regras.bioma_pantano",
     {{{'M', 1, 0}, {'S', 0, 1}, {'L', 0, 1}, {'C', -1, -1}, {'P', 0, -1}, {'G', 0, -1}}},
     6,
     {"#4f6b3a", "#3b5230", "#587446", "#435b35", "#2a4a2a", "#1b3320", "#4d6b3a", "#6e8f4d", "pantano"},
     -1},
    {"Montanha Nevada",
     "mountain-snow",
     {2, 3},
     {1, 2},
     "regras.bioma_montanha",
     {{{'B', 1, 2}, {'P', 0, 1}, {'A', -1, 0}, {'D', 0, -2}, {'X', 0, -1}}},
     5,
     {"#dfe9f2", "#c3d4e3", "#eaf1f7", "#cddcea", "#2f6b5a", "#21493e", "#7fb2d6", "#a9d3ee", "neve"},
     -1},
    {"Vulcão",
     "flame",
     {2, 3},
     {0, 1},
     "regras.bioma_vulcao",
     {{{'D', 1, 2}, {'M', 1, 0}, {'B', 1, 0}, {'S', 0, -1}, {'L', 0, -1}, {'P', -1, 0}}},
     6,
     {"#4a3a38", "#352826", "#54423f", "#3d2e2b", "#5a2a1e", "#3a1a12", "#d24a1a", "#ff8a2a", "vulcao"},
     -1},
}};

// Together with the six letters of CASH_INICIAIS these eleven cover the 17 letters of
// ORDEM_CLASSES with no overlap. A new deck class belongs in one of the two, since preco answers 0
// for a letter that has no row.
const std::array<std::pair<char, int>, 11> DadosDuelo::CASH_PRECO{{
    {'V', 1050},
    {'R', 1650},
    {'X', 1650},
    {'N', 1650},
    {'Z', 1650},
    {'B', 1650},
    {'P', 1650},
    {'E', 1650},
    {'D', 1650},
    {'Y', 1650},
    {'O', 1650},
}};

// Compares the text itself, not the pointer, so an id read from a message or a file matches as
// well. The result is the position in CARTAS: "furia" gives 0 and "emerg" gives 29, which equals
// NQTY, so an index below NQTY is a card with stock.
int DadosDuelo::indice_carta(std::string_view id) {
    for (int i = 0; i < NCARTAS; ++i)
        if (CARTAS[static_cast<size_t>(i)].id == id) return i;
    return -1;
}

// The pointer leads into the static table: the caller must not free it, and it stays valid for the
// whole run. It is null for an unknown id.
const Carta* DadosDuelo::carta(std::string_view id) {
    int i = indice_carta(id);
    return i < 0 ? nullptr : &CARTAS[static_cast<size_t>(i)];
}

// The inverse of indice_carta for 0 to NCARTAS - 1, as no id occurs twice. Both ends are tested
// because the -1 of a failed lookup may be passed straight in.
std::string_view DadosDuelo::id_carta(int indice) {
    return indice < 0 || indice >= NCARTAS ? std::string_view{} : CARTAS[static_cast<size_t>(indice)].id;
}

std::string_view DadosDuelo::texto_alvo(char g) {
    for (const auto& [letra, chave] : TEXTO_ALVO)
        if (letra == g) return chave;
    return {};
}

// Works on a copy, so BIOMAS keeps its stored halves and repeated calls never double twice.
Bioma DadosDuelo::bioma(int indice) {
    if (indice < 0 || indice >= NBIOMAS) return {};
    Bioma b = BIOMAS[static_cast<size_t>(indice)];
    b.indice = indice;
    for (int i = 0; i < b.n_mod; ++i) {
        auto& m = b.mod[static_cast<size_t>(i)];
        // Doubling comes before the clamp, so a stored 1 becomes 2 while a stored 2 becomes 4 and
        // is cut to 3. In Montanha Nevada the row {'B', 1, 2} therefore comes out as attack 2 and
        // life 3, and in Deserto Rochoso the -2 of 'P' ends at -3.
        m.ataque = std::clamp(m.ataque * 2, -3, 3);
        m.vida = std::clamp(m.vida * 2, -3, 3);
    }
    return b;
}

// Each row adds up to 100, but the fallback adds up to 4, so a caller should weigh against the
// actual sum and not assume percentages.
std::array<int, 4> DadosDuelo::WT(std::string_view nome) {
    struct Pesos {
        std::string_view nome;
        std::array<int, 4> pesos;
    };
    static constexpr std::array<Pesos, 6> TABELA{{
        {"Floresta Densa", {35, 25, 15, 25}},
        {"Deserto Rochoso", {10, 25, 20, 45}},
        {"Planície Aberta", {35, 25, 15, 25}},
        {"Pântano", {25, 35, 30, 10}},
        {"Montanha Nevada", {20, 30, 20, 30}},
        {"Vulcão", {40, 15, 30, 15}},
    }};
    for (const auto& p : TABELA)
        if (p.nome == nome) return p.pesos;
    return {1, 1, 1, 1};
}

// A 0 does not tell a starting class from a letter that is no class at all; a caller that cares
// must check the letter first.
int DadosDuelo::preco(char letra) {
    for (const auto& [l, p] : CASH_PRECO)
        if (l == letra) return p;
    return 0;
}
