// Map generation: a layout drawn by weight, 40 symmetric candidates, the
// best valid one by score.
#include <algorithm>

#include "game/regras/estado_duelo.hpp"

namespace {

constexpr int W = DadosDuelo::W;
constexpr int H = DadosDuelo::H;

// Cells are stored row by row, and x and y are not checked, so callers must stay on the board.
uint8_t em(const Mapa& m, int x, int y) {
    return m[static_cast<size_t>(y * W + x)];
}

bool pedra(const Mapa& m, int x, int y) {
    return em(m, x, y) == DadosDuelo::PEDRA;
}

}  // namespace

// Draws the layout once, then lets 40 candidates of that layout compete. All chance comes from
// rng, so adding, removing or reordering a draw changes the map a given seed produces.
void EstadoDuelo::_gerar_mapa() {
    std::array<int, 4> pesos = DadosDuelo::WT(bioma ? bioma->nome : std::string_view{});
    double soma = 0;
    for (int p : pesos) soma += p;
    double x = rng.real() * soma;
    // Layout 3 is what remains when the first three weights do not use up x. With weights 1, 2, 3,
    // 4 and a roll of 0.35, x goes 3.5, 2.5, 0.5, -2.5 and layout 2 is chosen.
    int layout = 3;
    for (int k = 0; k < 3; ++k) {
        x -= pesos[static_cast<size_t>(k)];
        if (x < 0) {
            layout = k;
            break;
        }
    }

    double melhor = -1000000000.0;
    bool achou = false;
    Mapa melhor_mapa{};
    std::string_view melhor_nome;
    for (int i = 0; i < 40; ++i) {
        std::string_view nome = _candidato(layout);
        if (!mapa_ok(_cand)) continue;
        // The random part, below 3 points, lets a slightly lower-scoring map win now and then. It
        // is drawn for valid candidates only.
        double nota = nota_mapa(_cand) + rng.real() * 3.0;
        if (nota > melhor) {
            melhor = nota;
            melhor_mapa = _cand;
            melhor_nome = nome;
            achou = true;
        }
    }
    if (achou) {
        mapa = melhor_mapa;
        nome_mapa = melhor_nome;
    } else {
        // With no valid candidate among the 40, the duel gets plain grass, which needs no further
        // check.
        mapa.fill(static_cast<uint8_t>(DadosDuelo::GRAMA));
        nome_mapa = DadosDuelo::MAPA_CAMPO_LIMPO;
    }
}

// Overwrites _cand with one random map of layout k and returns its name. The result may break the
// rules, so _gerar_mapa has to pass it through mapa_ok.
std::string_view EstadoDuelo::_candidato(int k) {
    _cand.fill(static_cast<uint8_t>(DadosDuelo::GRAMA));
    std::string_view nome = DadosDuelo::NOMES_MAPA[3];
    // Every cell with its mirror under a half-turn about (2, 5).
    auto pintar = [&](int cx, int cy, int codigo) {
        _cand[static_cast<size_t>(cy * W + cx)] = static_cast<uint8_t>(codigo);
        // On this 5 by 11 board, painting (1, 4) also paints (3, 6), while the centre (2, 5) is
        // its own mirror.
        _cand[static_cast<size_t>((H - 1 - cy) * W + (W - 1 - cx))] = static_cast<uint8_t>(codigo);
    };
    auto embaralhar = [&](auto& v) {
        // Without this guard, size() - 1 would wrap around on an empty list.
        if (v.size() < 2) return;
        for (size_t i = v.size() - 1; i >= 1; --i) {
            auto j = static_cast<size_t>(rng.range(0, static_cast<int64_t>(i)));
            std::swap(v[i], v[j]);
        }
    };
    if (k == 0) {
        for (int cx = 0; cx < W; ++cx) pintar(cx, 5, DadosDuelo::AGUA);
        nome = DadosDuelo::NOMES_MAPA[0];
        if (rng.real() < 0.5) {
            auto c = static_cast<int>(rng.range(0, 2));
            // Opens the ford in the river together with its mirror: c = 0 clears columns 0 and 4,
            // while c = 2 clears just the centre.
            pintar(c, 5, DadosDuelo::GRAMA);
            nome = DadosDuelo::MAPA_VAU;
        }
    } else if (k == 1) {
        // The centre and (1, 5) with its mirror give three water cells. Each coin toss below can
        // add a pair, so the lake has 3 to 11 cells.
        pintar(2, 5, DadosDuelo::AGUA);
        pintar(1, 5, DadosDuelo::AGUA);
        for (Casa c : {Casa{2, 4}, Casa{1, 4}, Casa{0, 5}, Casa{1, 3}})
            if (rng.real() < 0.5) pintar(c.x, c.y, DadosDuelo::AGUA);
        nome = DadosDuelo::NOMES_MAPA[1];
    } else if (k == 2) {
        // Three of these four cells are used, each with its mirror, so this layout has six water
        // cells.
        std::array<Casa, 4> lagos{{{0, 4}, {1, 4}, {0, 3}, {1, 5}}};
        embaralhar(lagos);
        for (int i = 0; i < 3; ++i)
            pintar(lagos[static_cast<size_t>(i)].x, lagos[static_cast<size_t>(i)].y, DadosDuelo::AGUA);
        nome = DadosDuelo::NOMES_MAPA[2];
    }

    ListaFixa<Casa, 20> livres;
    // Rows 2 to 5 hold at most 20 cells, the capacity of livres, and their mirrors cover rows 5 to
    // 8. The two outer rows at each end stay grass, where posicionar puts the pieces.
    for (int cy = 2; cy <= 5; ++cy)
        for (int cx = 0; cx < W; ++cx)
            if (em(_cand, cx, cy) == DadosDuelo::GRAMA) livres.push_back({cx, cy});
    embaralhar(livres);
    std::array<int, 2> st{}, fo{};
    if (bioma) {
        st = bioma->st;
        fo = bioma->fo;
    }
    int pedras = static_cast<int>(rng.range(st[0], st[1]));
    int florestas = static_cast<int>(rng.range(fo[0], fo[1]));
    // Counts paintings, not cells, and one painting usually sets two. With 2 rocks and 3 forests,
    // the first two paintings are rock and the next three forest. If livres runs out first, fewer
    // are placed.
    int feitas = 0;
    for (Casa c : livres) {
        if (feitas >= pedras + florestas) break;
        if (em(_cand, c.x, c.y) != DadosDuelo::GRAMA) continue;  // already set as a mirror
        pintar(c.x, c.y, feitas < pedras ? DadosDuelo::PEDRA : DadosDuelo::FLORESTA);
        ++feitas;
    }
    return nome;
}

// Checks the hard rules a map must meet; nota_mapa only ranks the maps that pass.
bool EstadoDuelo::mapa_ok(const Mapa& m) {
    for (int y = 2; y <= 8; ++y) {
        int abertas = 0;
        // Anything but rock counts as open, water included.
        for (int x = 0; x < W; ++x) abertas += pedra(m, x, y) ? 0 : 1;
        if (abertas < 3) return false;
    }
    // Rejects any solid two by two block of rock.
    for (int y = 0; y + 1 < H; ++y)
        for (int x = 0; x + 1 < W; ++x)
            if (pedra(m, x, y) && pedra(m, x + 1, y) && pedra(m, x, y + 1) && pedra(m, x + 1, y + 1)) return false;
    int agua = static_cast<int>(std::count(m.begin(), m.end(), DadosDuelo::AGUA));
    if (agua > 16) return false;

    // Every open cell reachable from (2, 0) by orthogonal steps.
    std::array<bool, NCASAS> visto{};
    std::array<int, NCASAS> fila{};
    int ini = 0, fim_fila = 0;
    if (pedra(m, 2, 0)) return false;  // rows 2 to 8 hold open cells it cannot reach
    fila[static_cast<size_t>(fim_fila++)] = 2;
    // Index 2 is the cell (2, 0). Cells are marked when queued, not when visited, so none enters
    // twice and fila cannot overflow.
    visto[2] = true;
    while (ini < fim_fila) {
        int c = fila[static_cast<size_t>(ini++)];
        int cx = c % W, cy = c / W;
        for (Casa d : DadosDuelo::ortogonais()) {
            int nx = cx + d.x, ny = cy + d.y;
            if (!dentro(nx, ny) || pedra(m, nx, ny)) continue;
            int n = ny * W + nx;
            if (visto[static_cast<size_t>(n)]) continue;
            visto[static_cast<size_t>(n)] = true;
            fila[static_cast<size_t>(fim_fila++)] = n;
        }
    }
    for (int c = 0; c < NCASAS; ++c)
        if (!visto[static_cast<size_t>(c)] && m[static_cast<size_t>(c)] != DadosDuelo::PEDRA) return false;
    return true;
}

// Scores a map, higher being better. Results may be negative, which is why the search in
// _gerar_mapa starts from a very low value.
double EstadoDuelo::nota_mapa(const Mapa& m) {
    double nota = 0;
    int florestas = 0;
    for (int y = 3; y <= 7; ++y)
        for (int x = 0; x < W; ++x) florestas += em(m, x, y) == DadosDuelo::FLORESTA ? 1 : 0;
    // Forest counts in the five middle rows and stops paying after four cells, so four and nine
    // cells both give 12 points.
    nota += 3.0 * std::min(4, florestas);

    int tipos = 0;
    for (int t : {DadosDuelo::PEDRA, DadosDuelo::FLORESTA, DadosDuelo::AGUA})
        if (std::find(m.begin(), m.end(), t) != m.end()) ++tipos;
    nota += 2.0 * tipos;

    int colunas_livres = 0;
    for (int x = 0; x < W; ++x) {
        bool livre = true;
        // A single rock between rows 2 and 8 spoils the whole column.
        for (int y = 2; y <= 8; ++y) livre = livre && !pedra(m, x, y);
        colunas_livres += livre ? 1 : 0;
    }
    // Two clear columns are worth a swing of 12 points, the heaviest single step in the score.
    nota += colunas_livres >= 2 ? 4.0 : -8.0;

    // Each touching pair of rocks costs 2 points, so three in a line cost 4.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x + 1 < W; ++x)
            if (pedra(m, x, y) && pedra(m, x + 1, y)) nota -= 2.0;
    for (int y = 0; y + 1 < H; ++y)
        for (int x = 0; x < W; ++x)
            if (pedra(m, x, y) && pedra(m, x, y + 1)) nota -= 2.0;

    int agua = static_cast<int>(std::count(m.begin(), m.end(), DadosDuelo::AGUA));
    // Each water cell past 12 costs a point: 14 cells cost 2.
    if (agua > 12) nota -= agua - 12;
    return nota;
}
