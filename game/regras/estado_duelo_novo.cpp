// Duel setup: biome, map, placement, biome modifiers and the first turn.
#include <algorithm>

#include "game/regras/deck_duelo.hpp"
#include "game/regras/estado_duelo.hpp"

namespace {

// One shared record per biome: states point at it and never change it.
const std::shared_ptr<const Bioma>& bioma_compartilhado(int i) {
    // Built on the first call and kept for the life of the program. The index is not checked; novo
    // passes values it has already filtered.
    static const auto todos = [] {
        std::array<std::shared_ptr<const Bioma>, DadosDuelo::NBIOMAS> r;
        for (int k = 0; k < DadosDuelo::NBIOMAS; ++k)
            r[static_cast<size_t>(k)] = std::make_shared<const Bioma>(DadosDuelo::bioma(k));
        return r;
    }();
    return todos[static_cast<size_t>(i)];
}

// Zero is a valid fixed seed; a negative value asks for a random start.
void semear(base::Pcg32& rng, int64_t semente) {
    if (semente >= 0)
        rng.set_seed(static_cast<uint64_t>(semente));
    else
        rng.randomize();
}

}  // namespace

// Skips unknown characters without counting them towards NP, so valid classes further on still get
// their place.
std::string EstadoDuelo::deck_de_partida(std::string_view deck) {
    std::string r;
    for (char c : deck) {
        if (static_cast<int>(r.size()) == DadosDuelo::NP) break;
        if (DadosDuelo::e_classe_deck(c)) r += c;
    }
    return r;
}

// Builds a complete duel and starts its first turn. The biome, the map and a random deck are drawn
// from one rng in that order, so the order must hold for equal seeds and inputs to give equal
// duels.
EstadoDuelo EstadoDuelo::novo(std::string_view deck0, std::string_view deck1, bool contra_ia_, int64_t semente,
                              int bioma_anterior, std::span<const int> biomas, std::array<std::string_view, 2> formas,
                              std::shared_ptr<const Ajustes> ajustes_) {
    EstadoDuelo e;
    e.ajustes = ajustes_ ? std::move(ajustes_) : Ajustes::atual();
    // The reference stays valid because e.ajustes keeps the record alive; the parameter may
    // already have been moved from.
    const Ajustes& aj = *e.ajustes;
    semear(e.rng, semente);
    e.contra_ia = contra_ia_;
    e.estoque = {Estoque::de_qty(aj), Estoque::de_qty(aj)};

    std::vector<int> candidatos;
    for (int b : biomas)
        if (b >= 0 && b < DadosDuelo::NBIOMAS) candidatos.push_back(b);
    // An empty list, or one with no valid index, means every biome may come up.
    if (candidatos.empty())
        for (int b = 0; b < DadosDuelo::NBIOMAS; ++b) candidatos.push_back(b);
    // Avoids repeating the previous biome unless it is the only choice. Duplicates are kept and
    // add weight: {1, 1, 3} picks biome 1 two times in three.
    std::vector<int> sem_anterior = candidatos;
    std::erase(sem_anterior, bioma_anterior);
    if (!sem_anterior.empty()) candidatos = std::move(sem_anterior);
    auto escolha = e.rng.range(0, static_cast<int64_t>(candidatos.size()) - 1);
    e.bioma = bioma_compartilhado(candidatos[static_cast<size_t>(escolha)]);

    e._gerar_mapa();

    // A deck longer than a deck (a damaged record) is cut here, where every
    // client and the referee set up alike.
    std::string d0 = deck_de_partida(deck0);
    std::string d1 = deck_de_partida(deck1);
    // An absent second deck becomes a random one against the AI and a copy of the first deck
    // otherwise.
    if (d1.empty()) d1 = contra_ia_ ? DeckDuelo::aleatorio(e.rng, aj) : d0;

    std::string_view f0 = formas[0];
    std::string_view f1 = contra_ia_ ? std::string_view{} : formas[1];
    auto p0 = posicionar(d0, 0, f0);
    auto p1 = posicionar(d1, 1, f1);
    e.pecas.reserve(p0.size() + p1.size());
    for (const auto* lado : {&p0, &p1})
        for (const auto& c : *lado) e.adicionar_peca(c.t, c.o, c.x, c.y);

    for (auto& p : e.pecas)
        if (const ModClasse* m = e.bioma->mod_de(p.t)) {
            p.ab += m->ataque;
            // The floor of 1 keeps a piece alive under a negative modifier: 2 hp with vida -3 ends
            // at 1.
            p.mx = std::max(1, p.mx + m->vida);
            p.hp = std::max(1, p.hp + m->vida);
        }

    // These fields have to be set before _iniciar_turno, which reads turno and skips the hand when
    // fim is not negative.
    e.turno = 0;
    e.acoes = DadosDuelo::ACOES;
    e.fim = -1;
    e._iniciar_turno();
    return e;
}

// Gives a grass board with no pieces, no biome and no turn started, ready to be filled by hand.
EstadoDuelo EstadoDuelo::vazio(int64_t semente) {
    EstadoDuelo e;
    e.ajustes = Ajustes::atual();
    semear(e.rng, semente);
    e.estoque = {Estoque::de_qty(*e.ajustes), Estoque::de_qty(*e.ajustes)};
    e.mapa.fill(static_cast<uint8_t>(DadosDuelo::GRAMA));
    e.fase = Fase::acao;
    e.nome_mapa = DadosDuelo::MAPA_TESTE;
    return e;
}

// Repeated calls add up for vida but replace the number of extra cards. comprar_cartas reads that
// number, so a hand already drawn keeps its size.
void EstadoDuelo::dar_vantagem(int o, int vida, int cartas) {
    if (o != 0 && o != 1) return;
    if (PecaDuelo* t = torre(o); t && vida > 0) {
        t->hp += vida;
        t->mx += vida;
    }
    cartas_extra[static_cast<size_t>(o)] = std::max(0, cartas);
}

// Works in each side's own view, with row 0 at the back, and no_tabuleiro turns that into board
// cells. The tower at column 2, row 0 lands on (2, 10) for side 0 and (2, 0) for side 1.
std::vector<Colocacao> EstadoDuelo::posicionar(std::string_view deck, int o, std::string_view forma) {
    auto no_tabuleiro = [o](char t, int coluna, int linha) {
        return o == 0 ? Colocacao{t, o, coluna, DadosDuelo::H - 1 - linha}
                      : Colocacao{t, o, DadosDuelo::W - 1 - coluna, linha};
    };
    std::vector<Colocacao> r;
    r.push_back(no_tabuleiro(DadosDuelo::TORRE, 2, 0));
    // Characters 0 to 4 of the formation are the back row and 5 to 9 the front row. The tower's
    // slot is skipped because the tower is already placed. A formation that does not fit the deck
    // falls through to automatic placement.
    if (!forma.empty() && DeckDuelo::formacao_valida(deck, forma)) {
        for (int i = 0; i < 10; ++i)
            if (i != DeckDuelo::FORMA_TORRE) r.push_back(no_tabuleiro(forma[static_cast<size_t>(i)], i % 5, i / 5));
        return r;
    }
    // Column 2 is missing from the back row because the tower stands there.
    static constexpr std::array<int, 4> TRAS{1, 3, 0, 4};
    static constexpr std::array<int, 5> FRENTE{2, 1, 3, 0, 4};
    size_t it = 0, jf = 0;
    // Past its nine cells a longer deck places nothing more.
    auto por_tras = [&](char t) {
        if (it < TRAS.size())
            r.push_back(no_tabuleiro(t, TRAS[it++], 0));
        else if (jf < FRENTE.size())
            r.push_back(no_tabuleiro(t, FRENTE[jf++], 1));
    };
    auto pela_frente = [&](char t) {
        if (jf < FRENTE.size())
            r.push_back(no_tabuleiro(t, FRENTE[jf++], 1));
        else if (it < TRAS.size())
            r.push_back(no_tabuleiro(t, TRAS[it++], 0));
    };
    // Back classes go first, so they claim the back cells before any front class spills over. A
    // fifth back class goes to the front row, column 2.
    for (char t : deck)
        if (DadosDuelo::e_tras(t)) por_tras(t);
    for (char t : deck)
        if (!DadosDuelo::e_tras(t)) pela_frente(t);
    return r;
}
