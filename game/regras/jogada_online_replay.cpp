// Online duels: their setup, and their rebuilding from a match record.
#include "base/json.hpp"
#include "game/regras/balanco.hpp"
#include "game/regras/jogada_online.hpp"
#include "game/regras/semente_registro.hpp"

EstadoDuelo JogadaOnline::novo_estado(std::string_view deck0, std::string_view deck1, int64_t semente,
                                      const std::array<std::string, 2>& formas,
                                      std::shared_ptr<const Ajustes> ajustes) {
    EstadoDuelo e = EstadoDuelo::novo(deck0, deck1, false, semente, -1, {}, {formas[0], formas[1]}, std::move(ajustes));
    // Set on the finished state, before any move. The value is also part of the canonical text, so
    // a duel set up without it would hash differently.
    e.morte_subita = DadosDuelo::MORTE_SUBITA;
    return e;
}

EstadoDuelo JogadaOnline::estado_de(const RegistroPartida& r) {
    // Static, so that the lambda can return a reference for a missing key without it dangling.
    static const base::Json nulo;
    auto ou_nulo = [&](std::string_view chave) -> const base::Json& {
        const base::Json* v = base::campo(r, chave);
        return v ? *v : nulo;
    };
    // Has to run before novo_estado, which gets no snapshot here and therefore plays under the
    // tables in force.
    Balanco::aplicar(ou_nulo("balanco"));

    std::array<std::string, 2> decks;
    // With fewer than two entries both decks stay empty.
    if (const base::Json* d = base::lista(r, "decks"); d && d->size() >= 2)
        for (size_t i = 0; i < decks.size(); ++i) decks[i] = deck((*d)[i]);
    const base::Json* s = base::campo(r, "semente");
    // A missing or non-numeric seed becomes 1, where the referee rejects the record.
    const int64_t semente = s ? semente_registro(*s).value_or(1) : 1;
    EstadoDuelo e = novo_estado(decks[0], decks[1], semente, formas_rede(ou_nulo("formas")));

    if (const base::Json* jogadas = base::lista(r, "jogadas"))
        for (const auto& reg : *jogadas) {
            const base::Json* j = base::objeto(reg, "j");
            const auto lado = lado_registro(reg);
            // Unreadable entries are skipped and refused moves are ignored, so the replay gets as
            // far as it can.
            if (!j || !lado) continue;
            const base::Json* srv = base::campo(reg, "srv");
            const bool servidor = srv && srv->is_boolean() && srv->get<bool>();
            if (forma_ok(*j, servidor)) aplicar(e, *j, *lado, servidor);
        }
    e.eventos.clear();
    return e;
}
