/*
 * Checks, edits, converts and draws decks, and lays their pieces out as formation strings. A deck
 * moves between two shapes: counts (Contagem), on which the rules are tested, and a run of
 * letters, which the random draws and formations use; contar and para_lista convert between them.
 * JSON from outside is first reduced to counts, either strictly, where one bad entry rejects the
 * whole, or leniently, where bad entries are dropped. Prices and limits come from the Ajustes
 * snapshot passed down through each call, so one check never mixes two sets of tables.
 */
#include "game/regras/deck_duelo.hpp"

#include <algorithm>

#include "base/json.hpp"
#include "game/scripts/textos.hpp"

namespace {

// A single-letter text naming a deck class, or 0.
char letra_deck(std::string_view k) {
    return k.size() == 1 && DadosDuelo::e_classe_deck(k[0]) ? k[0] : 0;
}

void juntar(std::string& alvo, const std::string& parte) {
    if (parte.empty()) return;
    if (!alvo.empty()) alvo += ' ';
    alvo += parte;
}

// Counts of an outside table whose whole parts lie in [lo, hi], keys checked;
// nothing when any key or count fails.
std::optional<Contagem> contagem_estrita(const base::Json& c, int64_t lo, int64_t hi) {
    // The range is checked before the cast to int, so a huge number in the input is refused, not
    // truncated.
    if (!c.is_object()) return std::nullopt;
    Contagem r;
    for (const auto& [k, v] : c.items()) {
        char letra = letra_deck(k);
        auto n = base::inteiro(v, lo, hi);
        if (!letra || !n) return std::nullopt;
        r.emplace_back(letra, static_cast<int>(*n));
    }
    return r;
}

}  // namespace

base::Json ResultadoCompletar::para_json() const {
    auto tabela = [](const Contagem& c) {
        base::Json j = base::Json::object();
        for (auto [k, n] : c) j[std::string(1, k)] = n;
        return j;
    };
    base::Json t = base::Json::array();
    for (char c : tirar) t.push_back(std::string(1, c));
    // Every inner list starts with a string, which makes the JSON library build an object here and
    // not an array.
    return base::Json{
        {"ok", ok}, {"deck", tabela(deck)}, {"auto", tabela(automatico)}, {"motivo", motivo}, {"tirar", std::move(t)}};
}

int DeckDuelo::copias(const Contagem& c, char letra) {
    for (auto [k, n] : c)
        if (k == letra) return n;
    return 0;
}

int DeckDuelo::custo(const Contagem& c, const Ajustes& aj) {
    int s = 0;
    for (auto [k, n] : c) s += n * aj.co(k);
    return s;
}

int DeckDuelo::total(const Contagem& c) {
    int s = 0;
    for (auto [k, n] : c) s += n;
    return s;
}

int DeckDuelo::limite(char letra, const Ajustes& aj) {
    return aj.limite(letra);
}

// Tests the deck as it would be after the change, by replacing the old count a with n in the total
// and the cost. With 8 pieces, 1 of them this letter, a delta of 2 gives 8 - 1 + 3 = 10, above NP,
// so it is refused. A negative delta passes through the same tests.
bool DeckDuelo::pode_somar(const Contagem& c, char letra, int delta, const Ajustes& aj) {
    int a = copias(c, letra);
    int n = a + delta;
    if (n < 0 || n > aj.limite(letra)) return false;
    if (total(c) - a + n > DadosDuelo::NP) return false;
    return custo(c, aj) + (n - a) * aj.co(letra) <= aj.ORCAMENTO;
}

// The table is left untouched on refusal. A count brought down to 0 keeps its entry; para_lista
// and na_ordem skip such entries and valido accepts them.
bool DeckDuelo::somar(Contagem& c, char letra, int delta, const Ajustes& aj) {
    if (!pode_somar(c, letra, delta, aj)) return false;
    int n = copias(c, letra) + delta;
    for (auto& [k, v] : c)
        if (k == letra) {
            v = n;
            return true;
        }
    c.emplace_back(letra, n);
    return true;
}

bool DeckDuelo::valido(const Contagem& c, const Ajustes& aj) {
    for (auto [k, n] : c)
        if (!DadosDuelo::e_classe_deck(k) || n < 0 || n > aj.limite(k)) return false;
    return total(c) == DadosDuelo::NP && custo(c, aj) <= aj.ORCAMENTO;
}

bool DeckDuelo::valido(const base::Json& c, const Ajustes& aj) {
    auto contagem = contagem_estrita(c, 0, DadosDuelo::NP);
    return contagem && valido(*contagem, aj);
}

// Tests shape alone: deck classes, no negative count, exactly NP pieces. Limits and budget are
// left out because they change with the tables, so a well-formed deck may still fail valido.
bool DeckDuelo::bem_formado(const Contagem& c) {
    for (auto [k, n] : c)
        if (!DadosDuelo::e_classe_deck(k) || n < 0) return false;
    return total(c) == DadosDuelo::NP;
}

bool DeckDuelo::bem_formado(const base::Json& c) {
    // A count above NP can never sum to a deck, so it needs no wider range.
    auto contagem = contagem_estrita(c, 0, DadosDuelo::NP);
    return contagem && bem_formado(*contagem);
}

std::string DeckDuelo::motivo_fora(const Contagem& c, const Ajustes& aj) {
    // An empty answer means either a legal deck or a malformed one. Past this line only the budget
    // or a class limit can have failed, so at least one of the sentences below is added.
    if (valido(c, aj) || !bem_formado(c)) return {};
    std::string r;
    int pontos = custo(c, aj);
    if (pontos > aj.ORCAMENTO)
        juntar(r, Textos::t("menu.deck_balanco_pontos", {{"n", pontos}, {"total", aj.ORCAMENTO}}));
    for (auto [k, n] : c)
        if (n > aj.limite(k))
            juntar(r, Textos::t("menu.deck_balanco_limite",
                                {{"classe", DadosDuelo::nome_classe(k)}, {"n", aj.limite(k)}}));
    return r;
}

bool DeckDuelo::lista_valida(const base::Json& lista, const Ajustes& aj) {
    if (!lista.is_array()) return false;
    std::string letras;
    for (const auto& e : lista) {
        // The type test must come first, since get_ref throws on a value that is not a string.
        char letra = e.is_string() ? letra_deck(e.get_ref<const std::string&>()) : 0;
        if (!letra) return false;
        letras += letra;
    }
    return valido(contar(letras), aj);
}

// The lenient reading: entries with an unknown key or a count outside 1 to MAX_COPIAS_LIDAS are
// skipped. The result can still break the deck size, limits or budget, so it needs valido before
// play.
Contagem DeckDuelo::so_conhecidas(const base::Json& c) {
    Contagem r;
    if (!c.is_object()) return r;
    for (const auto& [k, v] : c.items()) {
        char letra = letra_deck(k);
        auto n = base::inteiro(v, 1, MAX_COPIAS_LIDAS);
        if (letra && n) r.emplace_back(letra, static_cast<int>(*n));
    }
    return r;
}

Contagem DeckDuelo::so_conhecidas(const Contagem& c) {
    Contagem r;
    // For a repeated letter the first acceptable entry wins, as copias(r, k) is then no longer 0.
    for (auto [k, n] : c)
        if (DadosDuelo::e_classe_deck(k) && n > 0 && n <= MAX_COPIAS_LIDAS && !copias(r, k)) r.emplace_back(k, n);
    return r;
}

Contagem DeckDuelo::deck_equilibrado() {
    return Contagem(DadosDuelo::DECK_EQUILIBRADO.begin(), DadosDuelo::DECK_EQUILIBRADO.end());
}

// Entries appear in order of first occurrence: "AASBBBDOO" gives A 2, S 1, B 3, D 1, O 2.
Contagem DeckDuelo::contar(std::string_view lista) {
    Contagem r;
    for (char letra : lista) {
        auto it = std::find_if(r.begin(), r.end(), [&](const auto& e) { return e.first == letra; });
        if (it == r.end())
            r.emplace_back(letra, 1);
        else
            ++it->second;
    }
    return r;
}

std::string DeckDuelo::para_lista(const Contagem& c) {
    std::string r;
    for (auto [k, n] : c)
        if (n > 0) r.append(static_cast<size_t>(n), k);
    return r;
}

Contagem DeckDuelo::na_ordem(const Contagem& c) {
    Contagem r;
    for (char k : DadosDuelo::ORDEM_CLASSES)
        if (int n = copias(c, k); n > 0) r.emplace_back(k, n);
    // Letters outside the deck classes are kept, after the ordered ones, instead of being lost.
    for (auto [k, n] : c)
        if (n > 0 && !DadosDuelo::e_classe_deck(k) && !copias(r, k)) r.emplace_back(k, n);
    return r;
}

std::string DeckDuelo::aleatorio(base::Pcg32& rng, const Ajustes& aj) {
    return aleatorio_entre(rng, DadosDuelo::ORDEM_CLASSES, aj);
}

std::string DeckDuelo::aleatorio_liberado(base::Pcg32& rng, std::string_view liberadas, const Ajustes& aj) {
    return aleatorio_entre(rng, liberadas, aj);
}

std::string DeckDuelo::aleatorio_entre(base::Pcg32& rng, std::string_view permitidas, const Ajustes& aj) {
    std::string pool;
    // Walking ORDEM_CLASSES puts the pool in class order whatever the order of permitidas, so the
    // same seed and the same set of classes give the same deck.
    for (char k : DadosDuelo::ORDEM_CLASSES)
        if (permitidas.find(k) != std::string_view::npos) pool += k;
    if (pool.empty()) pool = DadosDuelo::ORDEM_CLASSES;
    int m = aj.co(pool[0]);
    for (char k : pool) m = std::min(m, aj.co(k));

    std::string deck;
    int resta = aj.ORCAMENTO;
    auto no_limite = [&](char k) { return static_cast<int>(std::count(deck.begin(), deck.end(), k)) >= aj.limite(k); };
    std::string opcoes;
    while (static_cast<int>(deck.size()) < DadosDuelo::NP) {
        int s = DadosDuelo::NP - static_cast<int>(deck.size()) - 1;
        opcoes.clear();
        // A class is offered only if the points left after it still pay the cheapest class for
        // each of the s later slots. With 10 points left, m = 2 and s = 3, it may cost at most 10
        // - 2 * 3 = 4.
        for (char k : pool)
            if (aj.co(k) <= resta - m * s && !(aj.tem_lim(k) && no_limite(k))) opcoes += k;
        if (opcoes.empty()) {
            // The budget or a limit gives: the cheapest class still under its limit.
            char escolha = 0;
            // The strict comparison keeps the earlier class on equal cost. If every class is at
            // its limit, pool[0] is taken, so the loop always ends with NP letters, though such a
            // deck may fail valido.
            for (char k : pool)
                if (!no_limite(k) && (!escolha || aj.co(k) < aj.co(escolha))) escolha = k;
            opcoes += escolha ? escolha : pool[0];
        }
        // The draw happens even with a single option, so the number of draws per deck does not
        // depend on the tables.
        auto i = rng.range(0, static_cast<int64_t>(opcoes.size()) - 1);
        char k = opcoes[static_cast<size_t>(i)];
        deck += k;
        resta -= aj.co(k);
    }
    return deck;
}

std::string DeckDuelo::forte(base::Pcg32& rng, const Ajustes& aj) {
    std::vector<std::string_view> candidatos;
    // Only the decks legal under the given tables compete. Choosing among them takes one draw,
    // while the random fallback takes nine, so the generator advances differently in the two
    // cases.
    for (auto d : DECKS_FORTES)
        if (valido(contar(d), aj)) candidatos.push_back(d);
    if (candidatos.empty()) return aleatorio(rng, aj);
    auto i = rng.range(0, static_cast<int64_t>(candidatos.size()) - 1);
    return std::string(candidatos[static_cast<size_t>(i)]);
}

bool DeckDuelo::formacao_valida(std::string_view lista, std::string_view forma) {
    if (forma.size() != 10 || lista.size() != static_cast<size_t>(DadosDuelo::NP)) return false;
    if (forma[FORMA_TORRE] != 'T') return false;
    Contagem resta = contar(lista);
    for (size_t i = 0; i < forma.size(); ++i) {
        if (i == FORMA_TORRE) continue;
        // Each cell uses up one copy. Nine cells besides the tower against nine letters in the
        // list means that success uses every piece exactly once.
        auto it = std::find_if(resta.begin(), resta.end(), [&](const auto& e) { return e.first == forma[i]; });
        if (it == resta.end() || it->second <= 0) return false;
        --it->second;
    }
    return true;
}

bool DeckDuelo::_formacao_valida_json(std::string_view lista, const base::Json& forma) {
    return forma.is_string() && formacao_valida(lista, forma.get_ref<const std::string&>());
}

namespace {

// Fills the 10 cells: what fits of the given formation first, then the
// deck's other pieces in the default orders. An empty cell adds nothing.
std::string preencher_formacao(std::string_view lista, std::string_view forma) {
    std::array<char, 10> casas{};
    casas[DeckDuelo::FORMA_TORRE] = 'T';
    Contagem resta = DeckDuelo::contar(lista);
    auto pegar = [&](char letra) {
        for (auto& [k, n] : resta)
            if (k == letra && n > 0) {
                --n;
                return true;
            }
        return false;
    };
    // Given letters that the deck cannot supply leave their cell empty for the later passes. A
    // formation of another length is ignored entirely.
    if (forma.size() == 10)
        for (size_t i = 0; i < 10; ++i)
            if (i != DeckDuelo::FORMA_TORRE && pegar(forma[i])) casas[i] = forma[i];
    auto colocar = [&](char letra, bool tras_primeiro) {
        auto tentar = [&](auto ordem) {
            for (int c : ordem)
                if (!casas[static_cast<size_t>(c)]) {
                    casas[static_cast<size_t>(c)] = letra;
                    return true;
                }
            return false;
        };
        // The second order is tried only when the first has no empty cell, so surplus back-row
        // pieces spill to the front and the reverse.
        if (tras_primeiro)
            tentar(DeckDuelo::FORMA_TRAS) || tentar(DeckDuelo::FORMA_FRENTE);
        else
            tentar(DeckDuelo::FORMA_FRENTE) || tentar(DeckDuelo::FORMA_TRAS);
    };
    // Back-row classes go first, so the others cannot take their cells; pegar skips copies already
    // placed. With no given formation, "AAABBBDOO" puts A, A, A, O in cells 1, 3, 0, 4 and the
    // last O in 7, then B, B, B, D in 6, 8, 5, 9, giving "AATAOBBOBD".
    for (bool tras : {true, false})
        for (char letra : lista)
            if (DadosDuelo::e_tras(letra) == tras && pegar(letra)) colocar(letra, tras);
    std::string r;
    for (char c : casas)
        if (c) r += c;
    return r;
}

}  // namespace

std::string DeckDuelo::formacao_auto(std::string_view lista) {
    return preencher_formacao(lista, {});
}

// An empty formation or a list that is not NP long gives an empty string, while a formation that
// fits only partly is repaired with the remaining pieces.
std::string DeckDuelo::formacao_para(std::string_view lista, std::string_view forma) {
    if (forma.empty() || lista.size() != static_cast<size_t>(DadosDuelo::NP)) return {};
    return preencher_formacao(lista, forma);
}

std::string DeckDuelo::_formacao_para_json(std::string_view lista, const base::Json& forma) {
    return forma.is_string() ? formacao_para(lista, forma.get_ref<const std::string&>()) : std::string();
}
