/*
 * Replays a match record from its setup and turns the outcome into a Veredito. julgar goes through
 * record shape, decks, seed and moves in that order and returns at the first failure that decides
 * the result. Malformed data ends with no result and no blame, while a bad deck or move gives the
 * win to the other side. A differing state hash is noted without ending the replay.
 */
#include "game/regras/juiz.hpp"

#include "base/json.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/deck_duelo.hpp"
#include "game/regras/semente_registro.hpp"

namespace {

base::Json ou_nulo(const std::optional<int>& v) {
    return v ? base::Json(*v) : base::Json(nullptr);
}

// Whether a recorded hash differs from the replay's; a value that is no
// number says nothing.
bool hash_difere(const base::Json* h, uint32_t replay) {
    // A number outside 0 to 4294967295, such as -1, counts as different, since no replay hash can
    // equal it.
    if (!h || !base::numero(*h)) return false;
    const auto n = base::inteiro(*h, 0, UINT32_MAX);
    return !n || *n != static_cast<int64_t>(replay);
}

}  // namespace

base::Json Veredito::para_json() const {
    base::Json v{{"fim", fim},         {"invalida", ou_nulo(invalida)},
                 {"de", ou_nulo(de)},  {"motivo", motivo},
                 {"por", por},         {"rodada", rodada},
                 {"jogadas", jogadas}, {"hash_diverge", ou_nulo(hash_diverge)}};
    if (bioma) v["bioma"] = *bioma;
    return v;
}

Veredito Juiz::julgar(const RegistroPartida& r) {
    Veredito v;
    // Ends judging over a malformed record: no winner and no side at fault. Fields filled in
    // earlier, such as bioma, stay in the verdict.
    auto registro = [&v] {
        v.motivo = "registro";
        v.fim = -1;
        return v;
    };

    const base::Json* decks = base::lista(r, "decks");
    // Exactly two decks are required here, while estado_de accepts a longer list.
    if (!decks || decks->size() != 2) return registro();
    std::array<std::string, 2> formas;
    if (const base::Json* f = base::campo(r, "formas")) {
        // Formations may be missing, but if present they must be two texts.
        if (!f->is_array() || f->size() != 2 || !(*f)[0].is_string() || !(*f)[1].is_string()) return registro();
        formas = {(*f)[0].get<std::string>(), (*f)[1].get<std::string>()};
    }

    const base::Json* balanco = base::campo(r, "balanco");
    const auto aj = Balanco::ajustes_de(balanco ? *balanco : base::Json::object());
    std::array<std::string, 2> letras;
    std::array<bool, 2> culpa{};
    for (size_t i = 0; i < 2; ++i) {
        letras[i] = JogadaOnline::deck((*decks)[i]);
        // The original list is tested, not letras, because deck drops unfit entries and would hide
        // them.
        culpa[i] = !DeckDuelo::lista_valida((*decks)[i], *aj) ||
                   (!formas[i].empty() && !DeckDuelo::formacao_valida(letras[i], formas[i]));
    }
    if (culpa[0] || culpa[1]) {
        v.motivo = "deck";
        // Two bad decks make a draw with no side named. With one, side 0 at fault gives fim 1 and
        // the reverse.
        if (culpa[0] && culpa[1]) {
            v.fim = 2;
        } else {
            v.de = culpa[0] ? 0 : 1;
            v.fim = 1 - *v.de;
        }
        return v;
    }

    const base::Json* semente = base::campo(r, "semente");
    const auto s = semente ? semente_registro(*semente) : std::nullopt;
    // Negative seeds are rejected here, although estado_de replays them.
    if (!s || *s < 0) return registro();
    EstadoDuelo e = JogadaOnline::novo_estado(letras[0], letras[1], *s, formas, aj);
    v.bioma = std::string(e.bioma ? e.bioma->nome : "");

    const base::Json* jogadas = base::lista(r, "jogadas");
    if (!jogadas) return registro();
    int i = 0;
    // Reads i by reference at the time of the call. The bad move's position equals the number of
    // moves taken in before it, so both fields get i.
    auto culpado = [&](int lado, std::string_view motivo) {
        v.fim = 1 - lado;
        v.invalida = i;
        v.de = lado;
        v.motivo = motivo;
        v.jogadas = i;
        return v;
    };
    for (const auto& reg : *jogadas) {
        // Entries recorded after the duel has ended are not examined or counted.
        if (e.fim >= 0) break;
        const auto lado = lado_registro(reg);
        if (!lado || *lado < 0) return registro();  // a move must name its side
        const int o = *lado;
        const base::Json* j = base::campo(reg, "j");
        const base::Json* srv = base::campo(reg, "srv");
        if (srv && srv->is_boolean() && srv->get<bool>()) {
            // The outcome of a server move is ignored: a refused one still counts as taken in and
            // blames nobody, and its mark and hash are not compared.
            if (j && JogadaOnline::forma_ok(*j, true)) JogadaOnline::aplicar(e, *j, o, true);
            e.eventos.clear();
            ++i;
            continue;
        }
        // Taken before the move, so that a refused move is reported with the round it was tried
        // in.
        v.rodada = e.rodada;
        // The clients drop any move that fails the shape test, so it is never valid here.
        if (!j || !JogadaOnline::forma_ok(*j) || !JogadaOnline::aplicar(e, *j, o)) return culpado(o, "jogada");
        e.eventos.clear();
        const base::Json* marca = base::campo(reg, "v");
        const auto m = marca ? base::inteiro(*marca, -1, 1) : std::nullopt;
        // The mark is compared after the move. If side 0's move passes the turn, "v" must be 1; if
        // it ends the duel, -1.
        if (!m || *m != JogadaOnline::marca_vez(e)) {
            // The move has been applied by now and may have advanced the round, hence the second
            // reading.
            v.rodada = e.rodada;
            return culpado(o, "marca");
        }
        // Keeps the first differing position; later hashes are no longer computed once one is
        // noted.
        if (!v.hash_diverge && hash_difere(base::campo(reg, "h"), JogadaOnline::hash_estado(e))) v.hash_diverge = i;
        ++i;
    }
    v.jogadas = i;
    v.rodada = e.rodada;
    v.fim = e.fim;
    v.por = e.fim_por;
    return v;
}
