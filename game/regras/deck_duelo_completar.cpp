// The auto-fill of a partial deck: removals first, then a layered knapsack
// over the unlocked classes.
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "base/hash.hpp"
#include "game/regras/deck_duelo.hpp"

namespace {

// Walks the class order instead of liberadas, so a letter given twice still counts once, an
// unknown letter is dropped, and the result does not depend on the order of the input. The layers
// of mochila follow this order.
std::string pool_de(std::string_view liberadas) {
    std::string pool;
    for (char k : DadosDuelo::ORDEM_CLASSES)
        if (liberadas.find(k) != std::string_view::npos) pool += k;
    return pool;
}

// A letter outside the class order gives -1, since find answers npos, and so ranks before the
// known classes.
int ordem(char k) {
    return static_cast<int>(DadosDuelo::ORDEM_CLASSES.find(k));
}

// The dearer piece first; of equal costs, the class later in class order.
bool mais_cara(char a, char b, const Ajustes& aj) {
    if (aj.co(a) != aj.co(b)) return aj.co(a) > aj.co(b);
    return ordem(a) > ordem(b);
}

// The least points that fill the empty slots, or nothing when the unlocked
// classes cannot supply that many copies at all.
std::optional<int> menor_preenchimento(const Contagem& c, const std::string& pool, const Ajustes& aj) {
    // One entry for each copy that may still be added: the copies already in c use up part of the
    // class limit.
    std::vector<int> custos;
    for (char k : pool)
        for (int i = DeckDuelo::copias(c, k); i < aj.limite(k); ++i) custos.push_back(aj.co(k));
    int v = DadosDuelo::NP - DeckDuelo::total(c);
    if (v <= 0) return 0;
    if (static_cast<int>(custos.size()) < v) return std::nullopt;
    // With costs 3, 1, 2, 1 and three empty slots, the sorted list gives 1 + 1 + 2 = 4, and no
    // other choice of three costs less.
    std::sort(custos.begin(), custos.end());
    int s = 0;
    for (int i = 0; i < v; ++i) s += custos[static_cast<size_t>(i)];
    return s;
}

void tirar_uma(Contagem& c, char letra) {
    for (auto it = c.begin(); it != c.end(); ++it)
        if (it->first == letra) {
            // The erase invalidates it, so the function has to return at once and not go on with
            // the loop.
            if (--it->second <= 0) c.erase(it);
            return;
        }
}

// One way to have filled some slots after a number of classes. The first four numbers identify it;
// pai and copias let the chosen fill be read back from the last layer.
struct Estado {
    int pecas, pontos, tras, distancia;
    double valor;
    int pai;     // index in the previous layer
    int copias;  // copies of this layer's class
};

// Each layer decides how many copies of one pool class to add, and fills that agree in pieces,
// points, back pieces and distance are merged into the one of highest value. The result holds the
// added copies only. It is empty both when nothing needs adding and when no fill exists, so the
// caller has to tell these apart.
Contagem mochila(const Contagem& fixas, const std::string& pool, int variante, const Ajustes& aj) {
    const int v = DadosDuelo::NP - DeckDuelo::total(fixas);
    const int livre = aj.ORCAMENTO - DeckDuelo::custo(fixas, aj);
    if (v <= 0 || livre < 0) return {};
    int b0 = 0, r0 = 0;
    for (auto [k, n] : fixas) {
        if (DadosDuelo::e_tras(k)) b0 += n;
        if (DadosDuelo::e_distancia(k) && n > 0) r0 = 1;
    }

    // Place of each state in the layer being built, by its four numbers.
    auto chave = [&](int p, int pt, int t, int d) { return ((p * (livre + 1) + pt) * 6 + t) * 2 + d; };
    // The size is one more than the largest key. With v = 2 and livre = 3 there are 3 * 4 * 12 =
    // 144 places, and the largest key is ((2 * 4 + 3) * 6 + 5) * 2 + 1 = 143.
    std::vector<int> lugar(static_cast<size_t>((v + 1) * (livre + 1) * 6 * 2), -1);

    std::vector<std::vector<Estado>> camadas;
    // Pieces and points count only what is added, while the back count and the distance flag start
    // from the fixed pieces, because the final score judges the whole deck.
    camadas.push_back({{0, 0, std::min(b0, 5), r0, 0.0, -1, 0}});
    for (char k : pool) {
        const auto& ultima = camadas.back();
        std::vector<Estado> nova;
        const int c = aj.co(k);
        const int a = DeckDuelo::copias(fixas, k);
        // Relies on completar having refused fixed copies above the limit: a negative m would skip
        // even q = 0, and the states of the previous layer would be lost.
        const int m = std::min(aj.limite(k) - a, v);
        const double w = DeckDuelo::peso(k, variante);
        const bool tras = DadosDuelo::e_tras(k);
        const bool dist = DadosDuelo::e_distancia(k);
        double decai_a = 1.0;  // DECAI^a, exact by repeated products
        for (int i = 0; i < a; ++i) decai_a *= DeckDuelo::DECAI;
        for (size_t si = 0; si < ultima.size(); ++si) {
            const Estado& s = ultima[si];
            double ganho = 0.0;
            // Fixed copies have already used the first factors. With one fixed copy, the next two
            // are worth w * DECAI and w * DECAI * DECAI.
            double fator = decai_a;
            for (int q = 0; q <= m; ++q) {
                if (q > 0) {
                    ganho += w * fator;
                    fator *= DeckDuelo::DECAI;
                }
                Estado n{s.pecas + q,
                         s.pontos + q * c,
                         std::min(s.tras + (tras ? q : 0), 5),
                         (s.distancia || (dist && q > 0)) ? 1 : 0,
                         s.valor + ganho,
                         static_cast<int>(si),
                         q};
                // Must come before the table lookup, as a larger piece or point count would fall
                // outside the key range. Pieces grow with q and a cost is not expected to be
                // negative, so higher counts would not fit either.
                if (n.pecas > v || n.pontos > livre) break;
                int& pos = lugar[static_cast<size_t>(chave(n.pecas, n.pontos, n.tras, n.distancia))];
                if (pos < 0) {
                    pos = static_cast<int>(nova.size());
                    nova.push_back(n);
                } else if (n.valor > nova[static_cast<size_t>(pos)].valor + 0.000001) {
                    // Replaced only on a gain beyond the small margin, so rounding noise does not
                    // decide and the state found first wins a tie.
                    nova[static_cast<size_t>(pos)] = n;
                }
            }
        }
        // Clears just the places this layer used, which leaves the table all -1 for the next class
        // without refilling it.
        for (const auto& n : nova) lugar[static_cast<size_t>(chave(n.pecas, n.pontos, n.tras, n.distancia))] = -1;
        camadas.push_back(std::move(nova));
    }

    const auto& final = camadas.back();
    int melhor = -1;
    std::array<double, 3> melhor_nota{};
    for (size_t i = 0; i < final.size(); ++i) {
        const Estado& s = final[i];
        if (s.pecas != v) continue;
        // Arrays compare from the first element on: having a distance piece outranks a back count
        // within range, and that outranks value. Rounding to four decimals makes 12.34561 and
        // 12.34564 equal, and the earlier state then stays.
        std::array<double, 3> nota{static_cast<double>(s.distancia),
                                   s.tras >= DeckDuelo::TRAS_MIN && s.tras <= DeckDuelo::TRAS_MAX ? 1.0 : 0.0,
                                   std::round((s.valor + DeckDuelo::PESO_PONTO * s.pontos) * 10000.0)};
        if (melhor < 0 || nota > melhor_nota) {
            melhor = static_cast<int>(i);
            melhor_nota = nota;
        }
    }
    if (melhor < 0) return {};

    Contagem add;
    int pos = melhor;
    // Layer 0 is the starting state, so layer i belongs to pool[i - 1]. Following pai collects the
    // classes last to first.
    for (size_t camada = camadas.size() - 1; camada > 0; --camada) {
        const Estado& s = camadas[camada][static_cast<size_t>(pos)];
        if (s.copias > 0) add.emplace_back(pool[camada - 1], s.copias);
        pos = s.pai;
    }
    return DeckDuelo::na_ordem(add);
}

}  // namespace

double DeckDuelo::peso(char letra, int variante) {
    double w = DadosDuelo::e_classe(letra) ? DadosDuelo::valor(letra) : 3.0;
    if (variante == 0) return w;
    std::string texto = std::to_string(variante) + ":" + letra;
    // h runs from 0 to 1 and depends only on the variant and the letter, so a variant gives the
    // same weights each time. The factor lies between 1 - RUIDO / 2 and 1 + RUIDO / 2.
    double h = static_cast<double>(base::hash32(texto) % 1000u) / 999.0;
    return w * (1.0 + RUIDO * (h - 0.5));
}

ResultadoCompletar DeckDuelo::completar(const base::Json& fixas, std::string_view liberadas, int variante,
                                        const Ajustes& aj) {
    return completar(so_conhecidas(fixas), liberadas, variante, aj);
}

ResultadoCompletar DeckDuelo::completar(const Contagem& escolhidas, std::string_view liberadas, int variante,
                                        const Ajustes& aj) {
    ResultadoCompletar r;
    const Contagem fixas = so_conhecidas(escolhidas);
    const std::string pool = pool_de(liberadas);

    for (auto [k, n] : fixas)
        if (n > aj.limite(k)) r.tirar.append(static_cast<size_t>(n - aj.limite(k)), k);
    if (!r.tirar.empty()) {
        r.motivo = "limite";
    } else if (total(fixas) > DadosDuelo::NP) {
        std::string pecas = para_lista(fixas);
        // Dearest first, so the surplus over NP is simply the front of the list: with two pieces
        // too many, the first two go.
        std::stable_sort(pecas.begin(), pecas.end(), [&](char a, char b) { return mais_cara(a, b, aj); });
        r.tirar = pecas.substr(0, pecas.size() - static_cast<size_t>(DadosDuelo::NP));
        r.motivo = "pecas";
    } else {
        Contagem copia = fixas;
        // The cheapest fill is worked out again after each removal, because a removed piece opens
        // one more slot and may itself become available to the fill.
        while (total(copia) > 0) {
            // When the unlocked classes cannot fill the deck at all, removing
            // pins never helps; only pins over the budget on their own go.
            auto preencher = menor_preenchimento(copia, pool, aj);
            if (custo(copia, aj) + preencher.value_or(0) <= aj.ORCAMENTO) break;
            char cara = 0;
            for (auto [k, n] : copia)
                if (n > 0 && (!cara || mais_cara(k, cara, aj))) cara = k;
            tirar_uma(copia, cara);
            r.tirar += cara;
        }
        if (!r.tirar.empty()) r.motivo = "pontos";
    }
    if (!r.tirar.empty()) {
        r.deck = na_ordem(fixas);
        return r;
    }

    Contagem add = mochila(fixas, pool, variante, aj);
    // An empty result is fine for a full deck. Otherwise the classes are too few, since the loop
    // above has already made sure that a cheapest fill, if there is one, fits the budget.
    if (add.empty() && total(fixas) < DadosDuelo::NP) {
        r.motivo = "classes";
        r.deck = na_ordem(fixas);
        return r;
    }
    Contagem deck = fixas;
    for (auto [k, n] : add) {
        bool achou = false;
        for (auto& [dk, dn] : deck)
            if (dk == k) {
                dn += n;
                achou = true;
            }
        if (!achou) deck.emplace_back(k, n);
    }
    r.ok = true;
    r.deck = na_ordem(deck);
    r.automatico = add;
    return r;
}

int DeckDuelo::outra_variante(const Contagem& fixas, std::string_view liberadas, int variante, const Ajustes& aj) {
    const Contagem atual = completar(fixas, liberadas, variante, aj).automatico;
    // Counts in 64 bits so that adding 39 near INT_MAX cannot overflow. If none of these variants
    // changes the automatic pieces, the caller gets its own variant back.
    for (int64_t v = int64_t{variante} + 1; v <= int64_t{variante} + 39 && v <= INT_MAX; ++v)
        if (completar(fixas, liberadas, static_cast<int>(v), aj).automatico != atual) return static_cast<int>(v);
    return variante;
}
