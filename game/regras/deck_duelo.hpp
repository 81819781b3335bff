#pragma once
#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/pcg32.hpp"
#include "game/regras/ajustes.hpp"

namespace base {
using Json = nlohmann::ordered_json;
}

// A deck as counts: class letter to copies, in the order of the entries.
// As a list (and as the string of files and messages) a deck is the letters
// run together, one per piece: "AAABBBDOO".
using Contagem = std::vector<std::pair<char, int>>;

// What the auto-fill answers.
struct ResultadoCompletar {
    bool ok = false;
    Contagem deck;        // the whole deck when ok, else the chosen pieces; class order
    Contagem automatico;  // what the fill added, class order; empty unless ok
    std::string motivo;   // "", "limite", "pecas", "pontos" or "classes"
    std::string tirar;    // letters the player must remove first, one per piece

    base::Json para_json() const;  // {"ok", "deck", "auto", "motivo", "tirar"}
};

// Deck rules and formations: legality under the tables in force, random and
// strong decks, the layered auto-fill of a partial deck and the 10-letter
// formation strings. Operations that price a deck read the tables in force
// unless given a snapshot; they expect deck classes only (clean outside
// decks with so_conhecidas or test them with valido first).
class DeckDuelo {
public:
    static constexpr int FORMA_TORRE = 2;
    static constexpr std::array<int, 4> FORMA_TRAS{1, 3, 0, 4};
    static constexpr std::array<int, 5> FORMA_FRENTE{7, 6, 8, 5, 9};
    static constexpr std::array<std::string_view, 4> DECKS_FORTES{"AAABBBDOO", "AASBBBDOO", "AASBBDNOO", "AAMSBBDOO"};
    static constexpr std::string_view A_DISTANCIA = DadosDuelo::A_DISTANCIA_CLASSES;
    static constexpr int TRAS_MIN = 2;
    static constexpr int TRAS_MAX = 4;
    static constexpr double DECAI = 0.75;
    static constexpr double PESO_PONTO = 0.3;
    static constexpr double RUIDO = 1.0;
    // Counts read from outside above this are dropped, so that a damaged file
    // can never ask for a removal list of millions of letters.
    static constexpr int MAX_COPIAS_LIDAS = 9999;

    static int copias(const Contagem& c, char letra);  // 0 when absent
    static int custo(const Contagem& c, const Ajustes& aj = *Ajustes::atual());
    static int total(const Contagem& c);
    static int limite(char letra, const Ajustes& aj = *Ajustes::atual());
    static bool pode_somar(const Contagem& c, char letra, int delta, const Ajustes& aj = *Ajustes::atual());
    static bool somar(Contagem& c, char letra, int delta, const Ajustes& aj = *Ajustes::atual());

    static bool valido(const Contagem& c, const Ajustes& aj = *Ajustes::atual());
    static bool valido(const base::Json& c, const Ajustes& aj = *Ajustes::atual());
    static bool bem_formado(const Contagem& c);
    static bool bem_formado(const base::Json& c);
    static std::string motivo_fora(const Contagem& c, const Ajustes& aj = *Ajustes::atual());
    static bool lista_valida(const base::Json& lista, const Ajustes& aj = *Ajustes::atual());
    static Contagem so_conhecidas(const base::Json& c);
    static Contagem so_conhecidas(const Contagem& c);

    static Contagem deck_equilibrado();
    static Contagem contar(std::string_view lista);
    static std::string para_lista(const Contagem& c);
    static Contagem na_ordem(const Contagem& c);

    // Random decks draw from the given generator: exactly 9 whole numbers.
    static std::string aleatorio(base::Pcg32& rng, const Ajustes& aj = *Ajustes::atual());
    static std::string aleatorio_liberado(base::Pcg32& rng, std::string_view liberadas = DadosDuelo::CASH_INICIAIS,
                                          const Ajustes& aj = *Ajustes::atual());
    static std::string aleatorio_entre(base::Pcg32& rng, std::string_view permitidas,
                                       const Ajustes& aj = *Ajustes::atual());
    static std::string forte(base::Pcg32& rng, const Ajustes& aj = *Ajustes::atual());

    static ResultadoCompletar completar(const Contagem& fixas, std::string_view liberadas, int variante = 0,
                                        const Ajustes& aj = *Ajustes::atual());
    static ResultadoCompletar completar(const base::Json& fixas, std::string_view liberadas, int variante = 0,
                                        const Ajustes& aj = *Ajustes::atual());
    static int outra_variante(const Contagem& fixas, std::string_view liberadas, int variante,
                              const Ajustes& aj = *Ajustes::atual());
    // The weight of a class in the auto-fill of a variant.
    static double peso(char letra, int variante);

    static bool formacao_valida(std::string_view lista, std::string_view forma);
    static std::string formacao_auto(std::string_view lista);
    static std::string formacao_para(std::string_view lista, std::string_view forma);
    // The same for any outside value (only a text can be a formation); a
    // template only so that a plain string never turns into JSON.
    template <class J>
    requires std::same_as<J, base::Json>
    static bool formacao_valida(std::string_view lista, const J& forma) { return _formacao_valida_json(lista, forma); }
    template <class J>
    requires std::same_as<J, base::Json>
    static std::string formacao_para(std::string_view lista, const J& forma) {
        return _formacao_para_json(lista, forma);
    }

private:
    static bool _formacao_valida_json(std::string_view lista, const base::Json& forma);
    static std::string _formacao_para_json(std::string_view lista, const base::Json& forma);
};
