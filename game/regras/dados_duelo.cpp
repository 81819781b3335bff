/*
 * Holds the fixed class and special-ability tables and answers lookups on them by class letter or
 * id. The class tables share one order, the one indice maps a letter to, so a new class needs its
 * row at the same place in each. Moves are cell offsets in constant arrays, and the views handed
 * out point at static data that lasts for the whole run. Only dano_base reads a tunable number,
 * through the Ajustes snapshot in force.
 */
#include "game/regras/dados_duelo.hpp"

#include "game/regras/ajustes.hpp"

const std::array<Classe, DadosDuelo::NC> DadosDuelo::CLASSES{{
    {'T', "regras.classe_t", "castle", "regras.classe_t_desc"},
    {'G', "regras.classe_g", "sword", "regras.classe_g_desc"},
    {'L', "regras.classe_l", "move-up", "regras.classe_l_desc"},
    {'A', "regras.classe_a", "bow-arrow", "regras.classe_a_desc"},
    {'C', "regras.classe_c", "chess-knight", "regras.classe_c_desc"},
    {'M', "regras.classe_m", "wand-sparkles", "regras.classe_m_desc"},
    {'S', "regras.classe_s", "sparkles", "regras.classe_s_desc"},
    {'B', "regras.classe_b", "axe", "regras.classe_b_desc"},
    {'X', "regras.classe_x", "slice", "regras.classe_x_desc"},
    {'P', "regras.classe_p", "shield-half", "regras.classe_p_desc"},
    {'D', "regras.classe_d", "flame-kindling", "regras.classe_d_desc"},
    {'V', "regras.classe_v", "swords", "regras.classe_v_desc"},
    {'E', "regras.classe_e", "crown", "regras.classe_e_desc"},
    {'R', "regras.classe_r", "hammer", "regras.classe_r_desc"},
    {'N', "regras.classe_n", "hand-helping", "regras.classe_n_desc"},
    {'Z', "regras.classe_z", "hot-air-balloon", "regras.classe_z_desc"},
    {'Y', "regras.classe_y", "turtle", "regras.classe_y_desc"},
    {'O', "regras.classe_o", "hard-hat", "regras.classe_o_desc"},
    {'Q', "regras.classe_q", "landmark", "regras.classe_q_desc"},
    {'F', "regras.classe_f", "tower-control", "regras.classe_f_desc"},
    {'J', "regras.classe_j", "mountain", "regras.classe_j_desc"},
    {'W', "regras.classe_w", "tree-deciduous", "regras.classe_w_desc"},
    {'U', "regras.classe_u", "brick-wall", "regras.classe_u_desc"},
}};

// T G L A C M S B X P D V E R N Z Y O Q F J W U
const std::array<double, DadosDuelo::NC> DadosDuelo::VAL{0.0, 3.0, 3.0, 3.5, 4.0, 4.5, 3.0, 3.5, 3.5, 4.0, 5.0, 4.5,
                                                         5.0, 3.5, 4.0, 4.5, 5.0, 3.0, 6.0, 2.5, 2.5, 3.0, 1.5};

// DMG has entries for G L A C M B X P D V E R N Z Y (N with 0).
const std::array<bool, DadosDuelo::NC> DadosDuelo::TEM_DMG{false, true,  true,  true,  true,  true,  false, true,
                                                           true,  true,  true,  true,  true,  true,  true,  true,
                                                           true,  false, false, false, false, false, false};

// The last string of a row is plain text such as +2, a text key as in so_torre, or empty.
const std::array<Especial, 18> DadosDuelo::ESPECIAIS{{
    {"voa", "feather", "regras.esp_voa", "regras.esp_voa_texto", ""},
    {"cura", "heart-plus", "regras.esp_cura", "regras.esp_cura_texto", "+2"},
    {"converte", "user-check", "regras.esp_converte", "regras.esp_converte_texto", ""},
    {"contra", "rotate-ccw", "regras.esp_contra", "regras.esp_contra_texto", "1"},
    {"cavalaria", "chess-knight", "regras.esp_cavalaria", "regras.esp_cavalaria_texto", ""},
    {"ariete", "hammer", "regras.esp_ariete", "regras.esp_ariete_texto", ""},
    {"torre", "castle", "regras.esp_torre", "regras.esp_torre_texto", ""},
    {"so_torre", "castle", "regras.esp_so_torre", "regras.esp_so_torre_texto", "regras.esp_so_torre_valor"},
    {"area", "bomb", "regras.esp_area", "regras.esp_area_texto", ""},
    {"investida", "zap", "regras.esp_investida", "regras.esp_investida_texto", "+3"},
    {"protege", "shield", "regras.esp_protege", "regras.esp_protege_texto", "-1"},
    {"quebra_pedra", "pickaxe", "regras.esp_quebra_pedra", "regras.esp_quebra_pedra_texto", ""},
    {"lento", "turtle", "regras.esp_lento", "regras.esp_lento_texto", ""},
    {"constroi", "hammer", "regras.esp_constroi", "regras.esp_constroi_texto", ""},
    {"parado", "hourglass", "regras.esp_parado", "regras.esp_parado_texto", "4"},
    {"invocado", "sparkles", "regras.esp_invocado", "regras.esp_invocado_texto", ""},
    {"barreira", "brick-wall", "regras.esp_barreira", "regras.esp_barreira_texto", "2"},
    {"enraiza", "sprout", "regras.esp_enraiza", "regras.esp_enraiza_texto", ""},
}};

namespace {

using Offs = std::span<const Casa>;

// The king set; the orthogonal set is its first four, the diagonal its last four.
constexpr std::array<Casa, 8> REI{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
constexpr std::array<Casa, 8> CAVALO{{{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}}};

// The 5 by 5 square around the piece without its centre: 25 - 1 = 24 offsets, so n fills the array
// exactly.
constexpr std::array<Casa, 24> montar_voo() {
    std::array<Casa, 24> r{};
    size_t n = 0;
    for (int a = -2; a <= 2; ++a)
        for (int b = -2; b <= 2; ++b)
            if (a != 0 || b != 0) r[n++] = {a, b};
    return r;
}
constexpr auto VOO = montar_voo();

// Steps of 1 to N along each of the first four REI directions, grouped by direction and nearest
// first: N = 3 gives (1,0), (2,0), (3,0), then (-1,0) and so on, 12 in all.
template <size_t N>
constexpr std::array<Casa, 4 * N> montar_linha() {
    std::array<Casa, 4 * N> r{};
    size_t n = 0;
    for (size_t i = 0; i < 4; ++i)
        for (int k = 1; k <= static_cast<int>(N); ++k) r[n++] = {REI[i].x * k, REI[i].y * k};
    return r;
}
constexpr auto LINHA3 = montar_linha<3>();
constexpr auto LINHA2 = montar_linha<2>();

// The cells whose column and row distances add up to 1 or 2: four neighbours, four cells two steps
// straight and four diagonals.
constexpr std::array<Casa, 12> CONJUNTO_G{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

// Both views depend on the order inside REI. Moving an entry from one half to the other would
// change the moves of 'R', 'Y', 'A' and 'M', the straight lines built from REI and the result of
// ortogonais.
constexpr Offs ORTO{REI.data(), 4};
constexpr Offs DIAG{REI.data() + 4, 4};

// n counts the ids in use; the second slot is an empty filler when n is 1, and especiais_classe
// leaves it out of its view.
struct EspeciaisDe {
    char letra;
    std::array<std::string_view, 2> ids;
    size_t n;
};
// Classes without a row, such as 'C' and 'X', have no specials. Each id must match one in
// ESPECIAIS, or especial gives null for it.
constexpr std::array<EspeciaisDe, 17> ESPECIAIS_CLASSE{{
    {'G', {"ariete", ""}, 1},
    {'L', {"contra", "cavalaria"}, 2},
    {'A', {"parado", ""}, 1},
    {'M', {"area", ""}, 1},
    {'S', {"cura", ""}, 1},
    {'B', {"ariete", ""}, 1},
    {'P', {"protege", ""}, 1},
    {'D', {"voa", ""}, 1},
    {'V', {"area", "ariete"}, 2},
    {'E', {"investida", ""}, 1},
    {'R', {"torre", "quebra_pedra"}, 2},
    {'N', {"converte", ""}, 1},
    {'Z', {"voa", "so_torre"}, 2},
    {'Y', {"lento", "so_torre"}, 2},
    {'O', {"constroi", ""}, 1},
    {'J', {"invocado", "barreira"}, 2},
    {'W', {"invocado", "enraiza"}, 2},
}};

}  // namespace

const Classe* DadosDuelo::classe(char letra) {
    int i = indice(letra);
    return i < 0 ? nullptr : &CLASSES[static_cast<size_t>(i)];
}

// 'J' and 'W' count here although they are also summoned. The e_classe test keeps out unknown
// letters, which the four exclusions alone would let in.
bool DadosDuelo::e_personagem(char letra) {
    return e_classe(letra) && letra != 'T' && letra != 'Q' && letra != 'F' && letra != 'U';
}
// 'T' is not in this set, so it is neither a character nor a construction, while 'F' is both a
// construction and a tower.
bool DadosDuelo::e_construcao(char letra) {
    return letra == 'Q' || letra == 'F' || letra == 'U';
}
bool DadosDuelo::e_invocado(char letra) {
    return letra == 'J' || letra == 'W';
}
bool DadosDuelo::e_torre(char letra) {
    return letra == 'T' || letra == 'F';
}

// 0.0 does not tell an unknown letter from 'T', whose entry is also 0.0.
double DadosDuelo::valor(char letra) {
    int i = indice(letra);
    return i < 0 ? 0.0 : VAL[static_cast<size_t>(i)];
}

std::string_view DadosDuelo::carta_invoca(char letra) {
    if (letra == GOLEM) return "golem";
    if (letra == GUARDIAO) return "kayma";
    return {};
}

// Offsets only: board edges and occupied cells are not considered here. 'T', 'Q', 'F' and 'U'
// reach the default and get no moves; they are the letters e_personagem leaves out, so a new
// character class needs a case here.
std::span<const Casa> DadosDuelo::MV(char letra) {
    switch (letra) {
        case 'B':
        case 'P':
        case 'V':
        case 'N':
        case 'L':
        case 'S':
        case 'O':
        case 'J':
        case 'W':
            return REI;
        case 'R':
        case 'Y':
        case 'A':
            return ORTO;
        case 'M':
            return DIAG;
        case 'C':
            return CAVALO;
        case 'D':
        case 'Z':
            return VOO;
        case 'X':
            return LINHA3;
        case 'E':
            return LINHA2;
        case 'G':
            return CONJUNTO_G;
        default:
            return {};
    }
}

std::array<Casa, 4> DadosDuelo::ortogonais() {
    return {REI[0], REI[1], REI[2], REI[3]};
}

std::span<const std::string_view> DadosDuelo::especiais_classe(char letra) {
    for (const auto& e : ESPECIAIS_CLASSE)
        if (e.letra == letra) return {e.ids.data(), e.n};
    return {};
}

const Especial* DadosDuelo::especial(std::string_view id) {
    for (const auto& e : ESPECIAIS)
        if (e.id == id) return &e;
    return nullptr;
}

// The value comes from the table in force at this call, without tower or class bonuses. Code that
// keeps a snapshot must ask that snapshot instead, or a balance applied in between can change the
// number.
int DadosDuelo::dano_base(char letra) {
    return Ajustes::atual()->dano_base(letra);
}
