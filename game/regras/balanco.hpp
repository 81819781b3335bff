#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/arquivos.hpp"
#include "game/regras/ajustes.hpp"
#include "game/scripts/textos.hpp"

namespace base {
using Json = nlohmann::ordered_json;
}

// A balance table: its version and the item values it sets.
struct TabelaBalanco {
    int64_t versao = 0;
    ValoresBalanco valores;

    bool operator==(const TabelaBalanco&) const = default;
    base::Json para_json() const;  // {"versao": n, "valores": {...}}
};

// One number the game server may tune, with its accepted range and default.
struct ItemBalanco {
    enum class Familia { qty, co, lim, vida, dmg, tb, cb, esc };

    std::string id;  // "co.D", "cb.ariete", "orcamento"
    Familia familia;
    std::string_view tipo;  // the family's name: "qty", "co", ...
    std::string k;          // card id or class letter; empty for cb and esc
    int min = 0;
    int max = 0;
    int padrao = 0;
    std::vector<std::pair<char, char>> pares;  // cb only: (attacker, target)
    int alvo = -1;                             // card, class or scalar index
};

// Balance overrides from the game server: the list of tunable items, the
// filter for tables from outside, the tables in force (swapped whole as an
// Ajustes snapshot), the per-server cache in the user data folder and the
// placeholder values of the rule texts.
class Balanco {
public:
    static constexpr std::string_view PASTA = "balanco";
    static constexpr std::array<std::string_view, 6> TURNOS{"flecha_obra",  "raizes_turnos", "maldicao_turnos",
                                                            "kayma_raizes", "kayma_recarga", "barreira_obra"};

    // The 124 items, built on first use.
    static const std::vector<ItemBalanco>& lista();
    static const ItemBalanco* item(std::string_view id);

    // Only item ids with integral values inside their range that differ from
    // the default, in item-list order; anything but an object gives nothing.
    static ValoresBalanco limpar(const base::Json& valores);
    static ValoresBalanco limpar(const ValoresBalanco& valores);

    // Makes a table the balance in force (anything but an object counts as an
    // empty table). Nothing is written when it equals the one in force.
    static void aplicar(const base::Json& tabela);
    static void aplicar(const TabelaBalanco& tabela);
    static void padrao();
    // The tables a table sets, built without putting them in force: the
    // referee judges a record under them and leaves the current ones alone.
    static std::shared_ptr<const Ajustes> ajustes_de(const base::Json& tabela);
    static std::shared_ptr<const Ajustes> ajustes_de(const TabelaBalanco& tabela);
    static TabelaBalanco ativo();
    // The active value of an item, else its default; 0 for an unknown id.
    static int valor(std::string_view id);

    // Where cache files live; the engine sets it at start-up, tests point it
    // at a folder of their own. Forgets the cache read so far.
    static void configurar(base::Armazem* usuario);
    static std::string arquivo_cache(std::string_view servidor);  // "host_8767.json"
    static TabelaBalanco cache(std::string_view servidor);
    // Stores a table received from the server unless the cache already holds
    // it; answers whether it stored it.
    static bool guardar(std::string_view servidor, const base::Json& recebida);
    static int64_t versao_cache(std::string_view servidor);
    static void usar_cache(std::string_view servidor);

    // Placeholders of the rule texts: every item (dots as underscores), the
    // tower damage of classes with a tower bonus, and the turn counts as text.
    static Textos::Vars vars();
};
