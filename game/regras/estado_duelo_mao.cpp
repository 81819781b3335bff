// Hands and card stock: which cards may be drawn, the weighted draw, the
// refill of an exhausted stock and the cells of cell cards.
#include <algorithm>

#include "game/regras/estado_duelo.hpp"
#include "game/scripts/textos.hpp"

namespace {

bool e_carta(int c, std::string_view id) {
    return DadosDuelo::id_carta(c) == id;
}

}  // namespace

// Lists the free cells where side o may place the card. An empty list also stands for a bad side,
// a missing tower or a card that takes no cell, so emptiness alone does not make a card
// unplayable; carta_disponivel relies on it just for golem and kayma.
std::vector<Casa> EstadoDuelo::casas_carta(int carta, int o) const {
    std::vector<Casa> r;
    if (o != 0 && o != 1) return r;
    const PecaDuelo* minha = torre(o);
    const PecaDuelo* inimiga = torre(1 - o);
    if (!minha || !inimiga) return r;
    const std::string_view id = DadosDuelo::id_carta(carta);
    const bool golem = id == "golem", kayma = id == "kayma", tele = id == "tele", templo = id == "templo";
    if (!golem && !kayma && !tele && !templo) return r;

    std::array<bool, NCASAS> ocupada{};
    // Fallen pieces stay in pecas, so the viva test keeps them from blocking a cell, and dentro
    // keeps the index inside the array.
    for (const auto& p : pecas)
        if (p.viva() && dentro(p.x, p.y)) ocupada[static_cast<size_t>(p.y * DadosDuelo::W + p.x)] = true;
    for (int y = 0; y < DadosDuelo::H; ++y)
        for (int x = 0; x < DadosDuelo::W; ++x) {
            if (ocupada[static_cast<size_t>(y * DadosDuelo::W + x)]) continue;
            const int t = terreno(x, y);
            const Casa c{x, y};
            if (golem || kayma) {
                if (t == (golem ? DadosDuelo::PEDRA : DadosDuelo::FLORESTA)) r.push_back(c);
                continue;
            }
            if (t == DadosDuelo::PEDRA) continue;
            // Water is open to tele but closed to templo; rock was ruled out for both above.
            if (tele && ::cheb(c, inimiga->casa()) >= ajustes->TELE_MIN_TORRE) r.push_back(c);
            if (templo && t != DadosDuelo::AGUA && ::cheb(c, minha->casa()) <= ajustes->TEMPLO_ALCANCE) r.push_back(c);
        }
    return r;
}

// Tells whether the card would have any effect for side o right now. Copies in stock are not
// looked at here; _sorteaveis adds that test.
bool EstadoDuelo::carta_disponivel(int carta, int o) const {
    if (carta < 0 || carta >= DadosDuelo::NCARTAS || (o != 0 && o != 1)) return false;
    if (e_carta(carta, DadosDuelo::RETROCEDER)) return tem_o_que_desfazer(o);
    if (e_carta(carta, "golem") || e_carta(carta, "kayma")) return !casas_carta(carta, o).empty();
    if (e_carta(carta, "resu"))
        return std::any_of(pecas.begin(), pecas.end(), [o](const PecaDuelo& p) {
            return p.o == o && !p.viva() && DadosDuelo::e_personagem(p.t) && !DadosDuelo::e_invocado(p.t);
        });
    return true;
}

// The side is used as an index without a check, so callers must pass 0 or 1.
std::vector<int> EstadoDuelo::_sorteaveis(int o) const {
    std::vector<int> r;
    const Estoque& est = estoque[static_cast<size_t>(o)];
    for (int c = 0; c < DadosDuelo::NCARTAS; ++c)
        if (est.copias(c) > 0 && carta_disponivel(c, o)) r.push_back(c);
    return r;
}

// Wipes the old stock first, so copies of cards that could not be drawn are lost too. Afterwards
// the cards of REABASTECER have one copy each.
void EstadoDuelo::_reabastecer(int o) {
    Estoque& est = estoque[static_cast<size_t>(o)];
    est.zerar();
    for (auto id : DadosDuelo::REABASTECER) est.definir(DadosDuelo::indice_carta(id), 1);
    _emitir(evento::reabastecer(o));
    _registrar(FrasesLog{{"regras.msg_reabastecer"}}, o, TipoLog::reabastecer);
}

void EstadoDuelo::comprar_cartas(int o) {
    if (o != 0 && o != 1) return;
    Estoque& est = estoque[static_cast<size_t>(o)];
    std::vector<int> pool = _sorteaveis(o);
    // Counts different drawable cards, not copies: ten copies of one card still trigger a refill.
    if (pool.size() < 3) {
        _reabastecer(o);
        pool = _sorteaveis(o);
        // A refilled card may still be unavailable, such as golem with no free rock, so the pool
        // is topped up to three without asking carta_disponivel again.
        for (auto id : DadosDuelo::REABASTECER) {
            if (pool.size() >= 3) break;
            int c = DadosDuelo::indice_carta(id);
            if (std::find(pool.begin(), pool.end(), c) != pool.end()) continue;
            if (est.copias(c) < 1) est.definir(c, 1);
            pool.push_back(c);
        }
    }
    mao.clear();
    const size_t tamanho = 3 + static_cast<size_t>(std::max(0, cartas_extra[static_cast<size_t>(o)]));
    while (mao.size() < tamanho && !pool.empty()) {
        double total = 0;
        for (int c : pool) total += est.copias(c);
        // Weighted pick. With copies 3, 1 and 2 and a roll of 0.6, x starts at 3.6, drops to 0.6,
        // then to -0.4, and index 1 is taken. The last entry is the default, which also absorbs
        // rounding.
        double x = rng.real() * total;
        size_t escolhida = pool.size() - 1;
        for (size_t i = 0; i + 1 < pool.size(); ++i) {
            x -= est.copias(pool[i]);
            if (x < 0) {
                escolhida = i;
                break;
            }
        }
        mao.push_back(static_cast<int8_t>(pool[escolhida]));
        // Removing the pick keeps the hand free of duplicates, and the total is summed again for
        // the next draw. The stock itself is not reduced here.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(escolhida));
    }
}
