#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "game/regras/bioma.hpp"
#include "game/regras/casa.hpp"

// One piece class: its text keys and icon. Its life is tunable and lives in
// the tables in force (Ajustes).
struct Classe {
    char letra;
    std::string_view nome;  // "regras.classe_g"
    std::string_view icone;
    std::string_view descricao;  // "regras.classe_g_desc"
};

// A special ability, shown on the class sheet and the piece panel.
struct Especial {
    std::string_view id;
    std::string_view icone;
    std::string_view nome;   // "regras.esp_voa"
    std::string_view texto;  // "regras.esp_voa_texto"
    std::string_view valor;  // "" when it has none
};

// One card. Its stock copies are tunable (Ajustes::QTY).
struct Carta {
    std::string_view id;
    std::string_view nome;       // "regras.carta_furia"
    std::string_view descricao;  // "regras.carta_furia_desc"
    char g;                      // target kind
    std::string_view icone;
    int b;      // worth the computer adds when it weighs its hand
    bool casa;  // after its piece target it also asks for a cell
};

// The static rule data of the duel: board, classes, cards, biomes, map
// layouts and cash. The tunable numbers are not here but in the snapshot of
// tables in force (Ajustes); the operations below that read them take the
// current snapshot. Classes are indexed in the order of CLASSES, cards in the
// order of CARTAS; every table keeps the row order of the rules, since seeded
// draws walk them in that order.
class DadosDuelo {
public:
    // Board and turn
    static constexpr int W = 5;
    static constexpr int H = 11;
    static constexpr int ACOES = 1;
    static constexpr int GRAMA = 0;
    static constexpr int PEDRA = 1;
    static constexpr int FLORESTA = 2;
    static constexpr int AGUA = 3;

    // Classes
    static constexpr int NC = 23;
    static constexpr std::string_view LETRAS = "TGLACMSBXPDVERNZYOQFJWU";  // CLASSES order
    static constexpr std::string_view ORDEM_CLASSES = "GLACMSBXPDVERNZYO";
    static constexpr std::string_view BK = "AMSNO";                 // back-row classes
    static constexpr std::string_view A_DISTANCIA_CLASSES = "AMD";  // ranged classes
    static constexpr char TORRE = 'T';
    static constexpr char CONSTRUTOR = 'O';
    static constexpr char FLECHA = 'F';
    static constexpr char GOLEM = 'J';
    static constexpr char GUARDIAO = 'W';
    static constexpr char BARREIRA = 'U';
    static constexpr char TEMPLO = 'Q';
    static constexpr int NP = 9;
    static constexpr std::array<std::pair<char, int>, 6> DECK_EQUILIBRADO{
        {{'G', 2}, {'L', 2}, {'A', 2}, {'C', 1}, {'M', 1}, {'S', 1}}};

    static const std::array<Classe, NC> CLASSES;
    static const std::array<double, NC> VAL;    // worth of a class
    static const std::array<bool, NC> TEM_DMG;  // whether DMG has an entry
    static const std::array<Especial, 18> ESPECIAIS;

    // Index of a class letter in CLASSES, -1 for a letter that is no class.
    static constexpr int indice(char letra) {
        for (int i = 0; i < NC; ++i)
            if (LETRAS[static_cast<size_t>(i)] == letra) return i;
        return -1;
    }
    static const Classe* classe(char letra);
    static bool e_classe(char letra) { return indice(letra) >= 0; }
    static bool e_classe_deck(char letra) { return letra != 0 && ORDEM_CLASSES.find(letra) != std::string_view::npos; }
    static bool e_tras(char letra) { return letra != 0 && BK.find(letra) != std::string_view::npos; }
    static bool e_distancia(char letra) {
        return letra != 0 && A_DISTANCIA_CLASSES.find(letra) != std::string_view::npos;
    }

    static bool e_personagem(char letra);  // every class but T, Q, F and U
    static bool e_construcao(char letra);  // Q, F and U
    static bool e_invocado(char letra);    // J and W
    static bool e_torre(char letra);       // T and F

    static double valor(char letra);  // VAL, 0 for a letter that is no class
    // The summoning card of a summoned class ("golem" for J, "kayma" for W), else "".
    static std::string_view carta_invoca(char letra);

    // Movement offsets of a class, in the order moves are listed; empty for
    // the constructions, the tower and unknown letters.
    static std::span<const Casa> MV(char letra);
    static std::array<Casa, 4> ortogonais();

    // Ability ids of a class in table order (empty when it has none).
    static std::span<const std::string_view> especiais_classe(char letra);
    static const Especial* especial(std::string_view id);

    // Tunable values of the tables in force
    static int dano_base(char letra);  // DMG, 0 when the class has no entry

    // Texts through Textos, safe from the computer's thread
    static std::string nome_classe(char letra);
    // The form of a phrase about the class that agrees with its name: the key
    // with "_f" when the name is feminine ("regras.classe_t_genero" is "f")
    // and that form exists, else the key itself.
    static std::string chave_com_genero(std::string_view chave, char letra);
    static std::string valor_especial(char letra, std::string_view id);
    static std::string desc_classe(char letra);
    static std::string desc_carta(std::string_view id);
    static std::string texto_especial(std::string_view id);
    static std::string nome_carta(std::string_view id);
    static std::string nome_bioma(const Bioma& b);

    // Cards
    static constexpr int NCARTAS = 30;
    static constexpr int NQTY = 29;  // every card but the emergency one has a stock
    static const std::array<Carta, NCARTAS> CARTAS;
    static constexpr std::string_view EMERGENCIA = "emerg";
    static constexpr std::string_view RETROCEDER = "volta";
    static constexpr std::string_view VENDAVAL = "vendaval";
    static constexpr int MAX_ID_CARTA = 16;
    // The refill stock, one copy each, in the order cards join a short pool.
    static const std::array<std::string_view, 8> REABASTECER;

    static int indice_carta(std::string_view id);  // -1 for an unknown id
    static const Carta* carta(std::string_view id);
    static std::string_view id_carta(int indice);  // "" out of range

    // Target kinds: the hint key of a kind letter ("" for an unknown letter).
    static std::string_view texto_alvo(char g);
    static const std::array<std::pair<char, std::string_view>, 8> TEXTO_ALVO;

    // Duel-wide constants
    static constexpr int ESTOUROS_DERROTA = 3;
    static constexpr int MORTE_SUBITA = 60;
    static constexpr double TEMPO_VEZ = 40.0;
    static constexpr double TEMPO_RESERVA = 120.0;

    // Biomes and map layouts
    static constexpr int NBIOMAS = 6;
    static const std::array<Bioma, NBIOMAS> BIOMAS;  // modifiers as stored (halves)
    static constexpr std::array<int, 3> BIOMAS_VERDES{0, 2, 3};
    // A copy of a biome with its modifiers doubled and clamped to -3..3; an
    // index out of range gives an empty record.
    static Bioma bioma(int indice);
    // Weights of layouts 0 to 3 for a biome name; 1, 1, 1, 1 when unknown.
    static std::array<int, 4> WT(std::string_view nome);
    static constexpr std::array<std::string_view, 4> NOMES_MAPA{"regras.mapa_rio_central", "regras.mapa_lago_central",
                                                                "regras.mapa_lagos_opostos", "regras.mapa_terra_firme"};
    static constexpr std::string_view MAPA_VAU = "regras.mapa_rio_vau";
    static constexpr std::string_view MAPA_CAMPO_LIMPO = "regras.mapa_campo_limpo";
    static constexpr std::string_view MAPA_TESTE = "regras.mapa_teste";

    // Cash economy
    static constexpr std::string_view CASH_INICIAIS = "GLACMS";
    static const std::array<std::pair<char, int>, 11> CASH_PRECO;
    static int preco(char letra);  // 0 for a class without a price
};
