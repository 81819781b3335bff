// The state hash: one canonical text of everything that decides the rest of
// a duel, hashed alike by both clients and the referee.
#include <algorithm>

#include "base/hash.hpp"
#include "game/regras/jogada_online.hpp"

namespace {

// Card indices in the character-code order of their ids.
const std::array<int, DadosDuelo::NCARTAS>& cartas_por_id() {
    // Sorted once, on first use. Ordering by id and not by index keeps the text the same when the
    // card table is rearranged.
    static const auto ordem = [] {
        std::array<int, DadosDuelo::NCARTAS> r{};
        for (int c = 0; c < DadosDuelo::NCARTAS; ++c) r[static_cast<size_t>(c)] = c;
        std::sort(r.begin(), r.end(), [](int a, int b) { return DadosDuelo::id_carta(a) < DadosDuelo::id_carta(b); });
        return r;
    }();
    return ordem;
}

// Builds the text by chained appends to one string. The order of the calls is the format, so
// moving one call changes the hash.
class Canonico {
public:
    Canonico& n(int64_t v) {
        t_ += std::to_string(v);
        return *this;
    }
    Canonico& b(bool v) {
        t_ += v ? '1' : '0';
        return *this;
    }
    Canonico& s(std::string_view v) {
        t_ += v;
        return *this;
    }
    Canonico& c(char sep) {
        t_ += sep;
        return *this;
    }
    // Moves the text out, so a builder is finished after this call.
    std::string fim() { return std::move(t_); }

private:
    std::string t_;
};

// Writes the cards in stock as "id=copies" joined by commas, for example "a=2,b=1"; an empty stock
// writes nothing.
void estoque(Canonico& k, const Estoque& est) {
    bool primeiro = true;
    for (int c : cartas_por_id()) {
        if (!est.tem(c)) continue;
        if (!primeiro) k.c(',');
        primeiro = false;
        k.s(DadosDuelo::id_carta(c)).c('=').n(est.copias(c));
    }
}

void peca(Canonico& k, const PecaDuelo& p) {
    k.n(p.id).c(':');
    // A class letter of 0 leaves the field empty, so that no zero byte enters the text.
    if (p.t) k.s(std::string_view(&p.t, 1));
    k.c(':').n(p.o).c(':').n(p.x).c(':').n(p.y).c(':').n(p.hp).c(':').n(p.sh).c(':').n(p.ab);
    k.c(':').n(p.congelada).c(':').n(p.mx).c(':').n(p.hv).c(':').n(p.mvd).c(':').b(p.acordada);
    k.c(':').b(p.danificada).c(':').n(p.fe).c(':').n(p.presa).c(':').n(p.protegida).c(':').n(p.maldicao);
    k.c(':').n(p.obra).c(':').n(p.criador).c(':').n(p.recarga);
}

}  // namespace

// Fields are parted by '|', and the pieces come last because their number varies.
std::string JogadaOnline::texto_canonico(const EstadoDuelo& e) {
    Canonico k;
    k.n(e.turno).c('|').s(nome_fase(e.fase)).c('|').n(e.acoes).c('|').n(e.pendente).c('|').n(e.fim).c('|');
    // The generator's 64 bits read as two's complement.
    k.n(static_cast<int64_t>(e.rng.state())).c('|');
    for (size_t i = 0; i < e.mao.size(); ++i) {
        if (i > 0) k.c(',');
        k.s(DadosDuelo::id_carta(e.mao[i]));
    }
    // The map goes in as its hash, and the two emergency flags as neighbouring digits, such as
    // "10" when just side 0 has it.
    k.c('|').n(base::hash_mapa(e.mapa)).c('|').n(e.rodada).c('|').b(e.emergencia[0]).b(e.emergencia[1]).c('|');
    k.s(DadosDuelo::id_carta(e.carta_alvo)).c('|').n(e.carta_peca).c('|').n(e._prox_id).c('|');
    estoque(k, e.estoque[0]);
    k.c('|');
    estoque(k, e.estoque[1]);
    k.c('|').n(e.morte_subita).c(':').n(e.estouros[0]).c(':').n(e.estouros[1]).c(':').s(e.fim_por);
    // Pieces are written in list order, so two states with the same pieces in another order hash
    // differently.
    for (const auto& p : e.pecas) {
        k.c('|');
        peca(k, p);
    }
    return k.fim();
}

uint32_t JogadaOnline::hash_estado(const EstadoDuelo& e) {
    return base::hash32(texto_canonico(e));
}
